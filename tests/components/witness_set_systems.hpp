#pragma once
// Small embedded systems of witness sets, written out by hand, for the
// tests of the sampling machine. Unknowns x, y and the slack z (n = 3,
// k = 1): the original equations f1 = g h1 and f2 = g h2 of a curve g = 0
// in the plane, each with its slack term a_i z, and one slice
// c0 + c1 x + c2 y + c3 z = 0. The witness points lie on the curve with
// z = 0: for the line g = x - 1 one point, for the circle
// g = x^2 + y^2 - 1 two.
#include <complex>
#include <initializer_list>
#include <memory>
#include <vector>

#include "components/sampling_machine.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "polynomials/multprec_complex_poly_systems.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "polynomials/standard_to_multprec_convertors.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace witness_sets_for_tests {

using namespace quellix;
using complex_number = standard_complex_numbers::complex_number;
using cvector = standard_complex_vectors::vector;
namespace scp = standard_complex_polynomials;
namespace sm = sampling_machine;

// A term c x^a y^b z^e of a polynomial in the unknowns 1..n.
struct monomial {
  complex_number c;
  std::vector<natural> exponents;
};

inline scp::poly poly_of(std::initializer_list<monomial> terms) {
  scp::poly p;
  for (const monomial& m : terms) {
    scp::term t;
    t.cf = m.c;
    t.dg = std::make_shared<standard_natural_vectors::vector>(
        1, static_cast<integer>(m.exponents.size()));
    for (std::size_t j = 0; j < m.exponents.size(); ++j)
      (*t.dg)(static_cast<integer>(j + 1)) = m.exponents[j];
    scp::add(p, t);
  }
  return p;
}

// The slack coefficients and a first slice.
inline const complex_number a1{0.31, -0.72}, a2{-0.56, 0.43};
inline cvector first_slice() {
  return cvector(0, {{0.2, 0.7}, {0.9, -0.3}, {-0.4, 0.6}, {0.5, 0.5}});
}
inline cvector second_slice() {
  return cvector(0, {{-0.6, 0.1}, {0.3, 0.8}, {0.7, 0.2}, {-0.2, 0.9}});
}

inline standard_complex_vecvecs::vecvec slices_of(const cvector& c) {
  standard_complex_vecvecs::vecvec v(1, 1);
  v(1) = std::make_shared<cvector>(c);
  return v;
}

// The original equations of the curve in x, y: f1 = g (x + 2) and
// f2 = g (y + 3) for the circle, f1 = g (x + y), f2 = g (x - y) for the
// line; in three unknowns when with_z, the z exponent 0.
inline scp::poly circle_equation(int i, bool with_z) {
  const natural w = with_z ? 1 : 0;
  auto e = [&](natural a, natural b) {
    std::vector<natural> d{a, b};
    if (w) d.push_back(0);
    return d;
  };
  // g = x^2 + y^2 - 1
  if (i == 1)  // (x^2 + y^2 - 1)(x + 2)
    return poly_of({{{1, 0}, e(3, 0)},
                    {{2, 0}, e(2, 0)},
                    {{1, 0}, e(1, 2)},
                    {{2, 0}, e(0, 2)},
                    {{-1, 0}, e(1, 0)},
                    {{-2, 0}, e(0, 0)}});
  return poly_of({{{1, 0}, e(2, 1)},  // (x^2 + y^2 - 1)(y + 3)
                  {{3, 0}, e(2, 0)},
                  {{1, 0}, e(0, 3)},
                  {{3, 0}, e(0, 2)},
                  {{-1, 0}, e(0, 1)},
                  {{-3, 0}, e(0, 0)}});
}

inline scp::poly line_equation(int i, bool with_z) {
  const natural w = with_z ? 1 : 0;
  auto e = [&](natural a, natural b) {
    std::vector<natural> d{a, b};
    if (w) d.push_back(0);
    return d;
  };
  const double s = i == 1 ? 1.0 : -1.0;  // (x - 1)(x + s y)
  return poly_of({{{1, 0}, e(2, 0)}, {{s, 0}, e(1, 1)}, {{-1, 0}, e(1, 0)}, {{-s, 0}, e(0, 1)}});
}

inline scp::poly slice_polynomial(const cvector& c) {
  return poly_of({{c(1), {1, 0, 0}}, {c(2), {0, 1, 0}}, {c(3), {0, 0, 1}}, {c(0), {0, 0, 0}}});
}

// The embedded system of the curve with the slice c.
template <class Equation>
standard_complex_poly_systems::poly_sys embedded(Equation equation, const cvector& c) {
  standard_complex_poly_systems::poly_sys p(1, 3);
  p(1) = equation(1, true) + poly_of({{a1, {0, 0, 1}}});
  p(2) = equation(2, true) + poly_of({{a2, {0, 0, 1}}});
  p(3) = slice_polynomial(c);
  return p;
}

inline standard_complex_poly_systems::poly_sys embedded_circle(const cvector& c) {
  return embedded(circle_equation, c);
}
inline standard_complex_poly_systems::poly_sys embedded_line(const cvector& c) {
  return embedded(line_equation, c);
}

// The original system of the curve in multiprecision, in x and y.
template <class Equation>
multprec_complex_poly_systems::poly_sys original(Equation equation) {
  standard_complex_poly_systems::poly_sys p(1, 2);
  p(1) = equation(1, false);
  p(2) = equation(2, false);
  return standard_to_multprec_convertors::convert(p);
}

// The witness points (x, y, 0) on the slice c: for the line x = 1, for the
// circle the two roots of (c1^2 + c2^2) x^2 + 2 c0 c1 x + c0^2 - c2^2.
inline std::complex<double> cx(const complex_number& c) { return {c.re, c.im}; }
inline complex_number qx(const std::complex<double>& c) { return {c.real(), c.imag()}; }

inline std::vector<cvector> line_points(const cvector& c) {
  const std::complex<double> y = -(cx(c(0)) + cx(c(1))) / cx(c(2));
  return {cvector(1, {{1.0, 0.0}, qx(y), {0.0, 0.0}})};
}

inline std::vector<cvector> circle_points(const cvector& c) {
  const std::complex<double> c0 = cx(c(0)), c1 = cx(c(1)), c2 = cx(c(2));
  const std::complex<double> qa = c1 * c1 + c2 * c2, qb = 2.0 * c0 * c1, qc = c0 * c0 - c2 * c2;
  const std::complex<double> d = std::sqrt(qb * qb - 4.0 * qa * qc);
  std::vector<cvector> r;
  for (const std::complex<double> x : {(-qb + d) / (2.0 * qa), (-qb - d) / (2.0 * qa)}) {
    const std::complex<double> y = -(c0 + c1 * x) / c2;
    r.push_back(cvector(1, {qx(x), qx(y), {0.0, 0.0}}));
  }
  return r;
}

inline standard_complex_solutions::solution_list list_of(const std::vector<cvector>& points) {
  standard_complex_solutions::solution_list first, last;
  for (const cvector& p : points) {
    standard_complex_solutions::solution s(p.last());
    s.v = p;
    standard_complex_solutions::append(first, last, s);
  }
  return first;
}

inline std::vector<standard_complex_solutions::solution> records(
    const standard_complex_solutions::solution_list& l) {
  std::vector<standard_complex_solutions::solution> r;
  for (const auto& item : items(l)) r.push_back(*item);
  return r;
}

// The k target rows of the slices hyp over the system in use.
struct target {
  standard_complex_poly_systems::poly_sys h;
  sm::standard_eval_poly_sys ep;
  sm::standard_eval_jaco_mat jf;
  explicit target(const standard_complex_vecvecs::vecvec& hyp)
      : h(sm::embed(hyp)), ep(sm::standard_evaluator(h)), jf(sm::standard_jacobi_evaluator(h)) {}
  integer k() const { return static_cast<integer>(h.length()); }
};

inline double distance(const cvector& a, const cvector& b) {
  double d = 0.0;
  for (integer i = a.first(); i <= a.last(); ++i) d = std::max(d, std::abs(cx(a(i)) - cx(b(i))));
  return d;
}

}  // namespace witness_sets_for_tests
