#pragma once
// Helpers of the tests of the binomial and simplex solvers: systems from
// text in both twins, complex vectors and matrices from brace lists, and
// the solutions of a list as coordinate vectors.
#include <gtest/gtest.h>

#include <complex>
#include <string_view>
#include <vector>

#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_poly_laur_convertors.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_integer_matrices.hpp"

namespace simplex_test {

using quellix::integer;
using quellix::natural;
using complex_number = quellix::standard_complex_numbers::complex_number;
using cvector = quellix::standard_complex_vectors::vector;
using cmatrix = quellix::standard_complex_matrices::matrix;
using imatrix = quellix::standard_integer_matrices::matrix;
using poly_sys = quellix::standard_complex_poly_systems::poly_sys;
using laur_sys = quellix::standard_complex_laur_systems::laur_sys;
using solution_list = quellix::standard_complex_solutions::solution_list;
using cplx = std::complex<double>;

// The system of m polynomials in n unknowns x1, x2, ... in text.
inline poly_sys system_of(natural m, natural n, std::string_view text) {
  namespace st = quellix::symbol_table;
  st::clear();
  st::init(n);
  auto p = quellix::standard_complex_poly_strings::parse(m, n, text);
  st::clear();
  return p;
}
inline laur_sys laurent_of(natural m, natural n, std::string_view text) {
  return quellix::standard_poly_laur_convertors::polynomial_to_laurent_system(
      system_of(m, n, text));
}

inline cvector cvec(const std::vector<cplx>& v) {
  cvector r(1, static_cast<integer>(v.size()));
  for (integer i = 1; i <= r.last(); ++i)
    r(i) = {v[static_cast<std::size_t>(i - 1)].real(), v[static_cast<std::size_t>(i - 1)].imag()};
  return r;
}

inline cplx as_std(const complex_number& c) { return {c.re, c.im}; }

// The integer matrix with rows 1..r listed.
inline imatrix imat(const std::vector<std::vector<integer>>& rows) {
  imatrix a(1, static_cast<integer>(rows.size()), 1,
            rows.empty() ? 0 : static_cast<integer>(rows[0].size()));
  for (integer i = 1; i <= a.last_row(); ++i)
    for (integer j = 1; j <= a.last_column(); ++j)
      a(i, j) = rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
  return a;
}
inline cmatrix cmat(const std::vector<std::vector<cplx>>& rows) {
  cmatrix a(1, static_cast<integer>(rows.size()), 1,
            rows.empty() ? 0 : static_cast<integer>(rows[0].size()));
  for (integer i = 1; i <= a.last_row(); ++i)
    for (integer j = 1; j <= a.last_column(); ++j) {
      const cplx& z = rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
      a(i, j) = {z.real(), z.imag()};
    }
  return a;
}

// The coordinates of every solution of sols, in list order.
inline std::vector<std::vector<cplx>> coordinates(const solution_list& sols) {
  std::vector<std::vector<cplx>> r;
  for (const auto& ls : items(sols)) {
    const auto& s = *ls;
    std::vector<cplx> x;
    for (integer i = 1; i <= s.n; ++i) x.push_back(as_std(s.v(i)));
    r.push_back(x);
  }
  return r;
}

// Deep-clears its list at the end of the scope.
struct owned_list {
  solution_list sols;
  ~owned_list() { quellix::standard_complex_solutions::deep_clear(sols); }
};

inline void expect_near(const std::vector<cplx>& x, const std::vector<cplx>& y, double tol) {
  ASSERT_EQ(x.size(), y.size());
  for (std::size_t i = 0; i < x.size(); ++i)
    EXPECT_LT(std::abs(x[i] - y[i]), tol) << "entry " << i + 1 << ": " << x[i] << " vs " << y[i];
}

}  // namespace simplex_test
