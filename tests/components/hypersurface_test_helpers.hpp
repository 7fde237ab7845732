#pragma once
// Helpers of the tests of the witness points of one hypersurface on a line:
// polynomials from text, lines and parameter vectors from lists of numbers,
// and the evaluation forms of a polynomial and its partial derivatives.
#include <complex>
#include <initializer_list>
#include <string>
#include <vector>

#include "components/hypersurface_samplers.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "witness_test_helpers.hpp"

namespace hypersurface_test {

using witness_test::complex_number;
using witness_test::integer;
using witness_test::natural;
using witness_test::poly;
namespace hs = quellix::hypersurface_samplers;
using vector = hs::vector;
using natural_vector = hs::natural_vector;

// The vector over 1..size of these numbers.
inline vector vec(std::initializer_list<complex_number> c) {
  vector v(1, static_cast<integer>(c.size()));
  integer i = 0;
  for (const complex_number& x : c) v(++i) = x;
  return v;
}
inline natural_vector nats(std::initializer_list<natural> c) {
  natural_vector v(1, static_cast<integer>(c.size()));
  integer i = 0;
  for (natural x : c) v(++i) = x;
  return v;
}

// ep(0) the form of p, ep(i) the form of its derivative in unknown i.
inline hs::eval_poly_sys forms(natural n, const poly& p) {
  hs::eval_poly_sys ep(0, static_cast<integer>(n));
  ep(0) = quellix::standard_complex_poly_functions::create(p);
  for (integer i = 1; i <= static_cast<integer>(n); ++i)
    ep(i) = quellix::standard_complex_poly_functions::create(
        quellix::standard_complex_polynomials::diff(std::as_const(p), i));
  return ep;
}

// The names x1 .. xn.
inline std::vector<std::string> xs(natural n) {
  std::vector<std::string> r;
  for (natural i = 1; i <= n; ++i) r.push_back("x" + std::to_string(i));
  return r;
}

// The sphere x1^2 + ... + xn^2 - 1 as text.
inline std::string sphere(natural n) {
  std::string s;
  for (natural i = 1; i <= n; ++i) s += "x" + std::to_string(i) + "^2 + ";
  return s.substr(0, s.size() - 2) + "- 1;";
}

// The parameters of the sphere's points on the line b + t v: the two
// roots of (v.v) t^2 + 2 (b.v) t + b.b - 1 (no conjugation).
inline vector sphere_points(const vector& b, const vector& v) {
  using cd = std::complex<double>;
  cd vv = 0, bv = 0, bb = 0;
  for (integer i = b.first(); i <= b.last(); ++i) {
    const cd bi{b(i).re, b(i).im}, vi{v(i).re, v(i).im};
    vv += vi * vi;
    bv += bi * vi;
    bb += bi * bi;
  }
  const cd d = std::sqrt(bv * bv - vv * (bb - 1.0));
  const cd t1 = (-bv + d) / vv, t2 = (-bv - d) / vv;
  return vec({{t1.real(), t1.imag()}, {t2.real(), t2.imag()}});
}

}  // namespace hypersurface_test
