#pragma once
// Helpers of the tests of the polynomial and system text forms: what a
// writer puts into a string file, a symbol table preset to given names, a
// dialogue run on a given input with its output kept also when it raises,
// and random polynomials for round trips (names, exponents and coefficients
// of every kind the writers tell apart) with their comparison after reading
// back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "parse_test_helpers.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"

namespace quellix_test {

namespace tf = quellix::text_files;

// What w writes into a fresh string file.
inline std::string written(const std::function<void(tf::file_type&)>& w) {
  tf::file_type out;
  tf::create_string(out);
  w(out);
  return out.text();
}

// The polynomial of the text, read in the unknowns of the table.
inline scp::poly read_polynomial(const std::string& text) {
  tf::file_type f;
  tf::open_string(f, text);
  scp::poly p;
  quellix::standard_complex_polynomials_io::get(f, p);
  return p;
}

// A table of exactly these names.
inline void set_symbols(const std::vector<std::string>& names) {
  st::init(static_cast<natural>(names.size()));
  for (const auto& n : names) st::add(st::create(n));
}

// The output of run on the given current input, and whether it raised.
struct run_result {
  std::string output;
  bool raised = false;
};
inline run_result run_with_input(const std::string& input, const std::function<void()>& run) {
  tf::file_type in, out;
  tf::open_string(in, input);
  tf::create_string(out);
  run_result r;
  {
    tf::redirect_input reading(in);
    tf::redirect_output writing(out);
    try {
      run();
    } catch (...) {
      r.raised = true;
    }
  }
  r.output = out.text();
  return r;
}

// A generator of random polynomials over n unknowns with its seed.
struct text_generator {
  unsigned seed;
  std::mt19937 gen;
  explicit text_generator(unsigned s) : seed(s), gen(s) {}

  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); }
  double real() {
    switch (below(6)) {
      case 0:
        return below(2001) - 1000;  // integral
      case 1:
        return below(2) ? 1.0 : -1.0;  // units
      case 2:
        return std::ldexp(std::uniform_real_distribution<double>(-1, 1)(gen), below(200) - 100);
      default:
        return std::uniform_real_distribution<double>(-100, 100)(gen);
    }
  }
  cnum coefficient() {
    double re = 0, im = 0;
    while (re == 0 && im == 0) {
      switch (below(4)) {
        case 0:
          re = real();
          break;
        case 1:
          im = real();
          break;
        default:
          re = real();
          im = real();
      }
    }
    return {re, im};
  }
  // Up to m terms in n unknowns of degree up to d; lo is the least exponent
  // (negative for Laurent polynomials).
  template <class Poly, class Term, class Vector>
  Poly polynomial(integer n, int m, int d, int lo = 0) {
    Poly p;
    for (int k = 0; k < m; ++k) {
      auto e = std::make_shared<Vector>(1, n);
      for (integer j = 1; j <= n; ++j) (*e)(j) = below(3) == 0 ? 0 : lo + below(d - lo + 1);
      add(p, Term{coefficient(), e});
    }
    return p;
  }
};

// Names that the reader takes as names wherever they stand (no i, I, e or E
// first: those begin the imaginary unit or an exponent of a number).
inline std::vector<std::string> unknown_names(int n) {
  static const char* pool[] = {"x",    "y",      "z",  "w", "alpha", "b2",
                               "cc_d", "lambda", "t'", "u", "v10",   "k"};
  std::vector<std::string> r;
  for (int j = 0; j < n; ++j) r.emplace_back(pool[j % 12] + std::string(j >= 12 ? "_" : ""));
  return r;
}

// The coefficient read back from the written digits: exact for integral
// parts, to 15 significant digits (and the parser's last places) for others.
inline ::testing::AssertionResult same_written(double original, double read) {
  if (original == std::round(original) && std::fabs(original) < 2147483647.0) {
    if (read == original) return ::testing::AssertionSuccess();
  } else if (std::fabs(read - original) <= 1e-14 * std::fabs(original)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "written " << original << " read " << read;
}

// p and q have the same terms in the same order, q's coefficients those
// that p's written digits give.
struct plain_term {
  cnum cf;
  std::vector<integer> dg;  // empty for an absent exponent vector
};
template <class Poly>
std::vector<plain_term> plain_terms(const Poly& p) {
  std::vector<plain_term> r;
  walk_terms(p, [&](const auto& t) {
    r.push_back({t.cf, {}});
    if (t.dg)
      for (integer x : *t.dg) r.back().dg.push_back(x);
  });
  return r;
}

template <class Poly>
::testing::AssertionResult same_terms(const Poly& p, const Poly& q) {
  const std::vector<plain_term> a = plain_terms(p), b = plain_terms(q);
  if (a.size() != b.size())
    return ::testing::AssertionFailure() << a.size() << " terms written, " << b.size() << " read";
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k].dg != b[k].dg) return ::testing::AssertionFailure() << "term " << k << " exponents";
    auto re = same_written(a[k].cf.re, b[k].cf.re);
    if (!re) return re << " (term " << k << ", real part)";
    auto im = same_written(a[k].cf.im, b[k].cf.im);
    if (!im) return im << " (term " << k << ", imaginary part)";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace quellix_test
