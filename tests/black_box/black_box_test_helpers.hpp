#pragma once
// Helpers of the tests of the black-box solver, beside those of the simplex
// solvers (systems from text in x1, x2, ..., coordinates of solutions):
// Laurent polynomials in one unknown from their terms, records of lists,
// the lines of a report.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../common/text_capture.hpp"
#include "../polyhedral/simplex_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/continuation_parameters_io.hpp"
#include "continuation/process_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_laurentials.hpp"

namespace black_box_test {

using namespace simplex_test;
using poly = quellix::standard_complex_polynomials::poly;
using laur = quellix::standard_complex_laurentials::poly;
using solution = quellix::standard_complex_solutions::solution;
namespace sl = quellix::standard_complex_solutions::list_of_solutions;

// One polynomial in n unknowns in text.
inline poly poly_of(natural n, std::string_view text) { return system_of(1, n, text)(1); }

// The Laurent polynomial in one unknown with the given (coefficient,
// exponent) terms.
inline laur laurent_of(std::initializer_list<std::pair<cplx, integer>> terms) {
  namespace lp = quellix::standard_complex_laurentials;
  laur p;
  for (const auto& [c, e] : terms) {
    auto dg = std::make_shared<quellix::standard_integer_vectors::vector>(1, 1);
    (*dg)(1) = e;
    lp::add(p, lp::term{{c.real(), c.imag()}, dg});
  }
  return p;
}

// A solution of dimension n with the given coordinates and t = 0, m = 1.
inline solution start_point(const std::vector<cplx>& x) {
  solution s(static_cast<integer>(x.size()));
  s.t = {0.0, 0.0};
  s.m = 1;
  for (integer i = 1; i <= s.n; ++i)
    s.v(i) = {x[static_cast<std::size_t>(i - 1)].real(), x[static_cast<std::size_t>(i - 1)].imag()};
  return s;
}

// The records of a list, in order (copies).
inline std::vector<solution> records(const solution_list& l) {
  std::vector<solution> r;
  for (auto t = l; !sl::is_null(t); t = sl::tail_of(t)) r.push_back(*sl::head_of(t));
  return r;
}

// A new list holding copies of the given records.
inline solution_list list_of(const std::vector<solution>& ss) {
  solution_list first, last;
  for (const solution& s : ss) quellix::standard_complex_solutions::append(first, last, s);
  return first;
}

// The continuation parameters as their display writes them.
inline std::string parameters_text() {
  return text_capture::written(
      [](quellix::text_files::file_type& f) { quellix::continuation_parameters_io::put(f); });
}

// p with a constant term c (exponents 0 in n unknowns) stored after its last
// term as it is, even when c is zero: the term list is taken as given.
inline void store_constant(poly& p, integer n, const complex_number& c) {
  auto zero = std::make_shared<quellix::standard_natural_vectors::vector>(1, n);
  for (natural& e : *zero) e = 0;
  namespace gp = quellix::generic_polynomials;
  poly::terms_type first, last;
  gp::walk_terms(p, [&](const auto& t) { gp::append_copy(first, last, t); });
  gp::append_copy(first, last, quellix::standard_complex_polynomials::term{c, zero});
  p = poly(first);
}

// The lines of a text, without their line ends.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> r;
  std::string::size_type b = 0;
  while (b < text.size()) {
    const auto e = text.find('\n', b);
    if (e == std::string::npos) {
      r.push_back(text.substr(b));
      break;
    }
    r.push_back(text.substr(b, e - b));
    b = e + 1;
  }
  return r;
}

// Whether some point of pts lies within tol of z.
inline bool has_point(const std::vector<std::vector<cplx>>& pts, const std::vector<cplx>& z,
                      double tol) {
  for (const auto& p : pts) {
    if (p.size() != z.size()) continue;
    bool near = true;
    for (std::size_t i = 0; i < z.size(); ++i) near = near && std::abs(p[i] - z[i]) < tol;
    if (near) return true;
  }
  return false;
}

// A test that starts and ends with no homotopy and no symbols, from the
// continuation parameters and output levels as initialised.
class fresh_continuation_state : public ::testing::Test {
 protected:
  void SetUp() override {
    quellix::continuation_parameters::initialise();
    quellix::process_io::initialise();
    quellix::standard_homotopy::clear();
    quellix::symbol_table::clear();
  }
  void TearDown() override {
    quellix::standard_homotopy::clear();
    quellix::symbol_table::clear();
  }
};

}  // namespace black_box_test
