#pragma once
// Helpers of the tests of the sample grids: the slices the sampling machine
// holds, samples made directly from points (no sampler), and a surface of
// degree 3 in 3-space, the union of the planes x1 = 1, x2 = 2, x3 = 3,
// embedded with two slack unknowns and two slices, whose witness points
// are exact.
#include <gtest/gtest.h>

#include <array>
#include <complex>
#include <memory>
#include <vector>

#include "components/sample_point_lists.hpp"
#include "components/sample_points.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "solutions/multprec_complex_solutions.hpp"
#include "vectors/multprec_complex_vector_tools.hpp"
#include "witness_set_systems.hpp"

namespace witness_sets_for_tests {

namespace sp = sample_points;

// The largest |slice(i)(x) - row(x)| over the last k rows of the machine's
// embedded system at a fixed point x, against the slices hyp (1..k).
inline double machine_slice_gap(const standard_complex_vecvecs::vecvec& hyp) {
  const standard_complex_poly_systems::poly_sys sys = sm::embedded_system();
  const integer n = sys.last();
  cvector x(1, n);
  for (integer j = 1; j <= n; ++j) x(j) = complex_number{0.3 * j - 0.7, 0.11 * j * j - 0.5};
  double gap = 0.0;
  const integer k = hyp.last();
  for (integer i = 1; i <= k; ++i) {
    std::complex<double> want = cx((*hyp(i))(0));
    for (integer j = 1; j <= n; ++j) want += cx((*hyp(i))(j)) * cx(x(j));
    const std::complex<double> got = cx(standard_complex_poly_functions::eval(sys(n - k + i), x));
    gap = std::max(gap, std::abs(got - want));
  }
  return gap;
}

// The value of the hyperplane c at the first n coordinates of x.
inline std::complex<double> slice_value(const cvector& c, const cvector& x) {
  std::complex<double> v = cx(c(0));
  for (integer j = 1; j <= x.last() && j <= c.last(); ++j) v += cx(c(j)) * cx(x(j));
  return v;
}

// A standard sample at the point x (1..n) with error err on the slices
// hyp, or on one slice over 0..n with the given constant and fixed normal.
inline sp::standard_sample sample_at(const cvector& x, double err,
                                     const standard_complex_vecvecs::vecvec& hyp) {
  standard_complex_solutions::solution s(x.last());
  s.v = x;
  s.err = err;
  return sp::create(s, hyp);
}
inline standard_complex_vecvecs::vecvec one_slice(integer n, complex_number constant) {
  cvector c(0, n);
  c(0) = constant;
  for (integer j = 1; j <= n; ++j) c(j) = complex_number{0.5 + 0.1 * j, -0.2 * j};
  return slices_of(c);
}

// The multiprecision twin of a standard sample.
inline sp::multprec_sample multprec_twin(const sp::standard_sample& s) {
  multprec_complex_solutions::solution mps =
      multprec_complex_solutions::create(sp::sample_point(s));
  return sp::create(std::move(mps),
                    multprec_complex_vector_tools::create(sp::hyperplane_sections(s)));
}

// The samples of one kind, from standard ones.
template <class Sample>
Sample as(const sp::standard_sample& s);
template <>
inline sp::standard_sample as(const sp::standard_sample& s) {
  return s;
}
template <>
inline sp::multprec_sample as(const sp::standard_sample& s) {
  return multprec_twin(s);
}

// The surface (x1 - 1)(x2 - 2)(x3 - 3) = 0 with slack z1, z2: rows
// f + a1 z1 + a2 z2, z1, z2 and two slices over 0..5.
namespace surface {

inline scp::poly equation(bool with_z) {
  auto e = [&](std::vector<natural> d) {
    if (with_z) {
      d.push_back(0);
      d.push_back(0);
    }
    return d;
  };
  // (x1 - 1)(x2 - 2)(x3 - 3) expanded.
  return poly_of({{{1, 0}, e({1, 1, 1})},
                  {{-3, 0}, e({1, 1, 0})},
                  {{-2, 0}, e({1, 0, 1})},
                  {{6, 0}, e({1, 0, 0})},
                  {{-1, 0}, e({0, 1, 1})},
                  {{3, 0}, e({0, 1, 0})},
                  {{2, 0}, e({0, 0, 1})},
                  {{-6, 0}, e({0, 0, 0})}});
}

inline standard_complex_vecvecs::vecvec slices() {
  standard_complex_vecvecs::vecvec v(1, 2);
  v(1) = std::make_shared<cvector>(
      0, std::initializer_list<complex_number>{
             {0.2, 0.7}, {0.9, -0.3}, {-0.4, 0.6}, {0.5, 0.5}, {0.3, -0.1}, {-0.6, 0.2}});
  v(2) = std::make_shared<cvector>(
      0, std::initializer_list<complex_number>{
             {-0.6, 0.1}, {0.3, 0.8}, {0.7, 0.2}, {-0.2, 0.9}, {0.4, 0.4}, {0.1, -0.7}});
  return v;
}

inline standard_complex_poly_systems::poly_sys embedded(const standard_complex_vecvecs::vecvec& s) {
  standard_complex_poly_systems::poly_sys p(1, 5);
  p(1) = equation(true) + poly_of({{a1, {0, 0, 0, 1, 0}}, {a2, {0, 0, 0, 0, 1}}});
  p(2) = poly_of({{{1, 0}, {0, 0, 0, 1, 0}}});
  p(3) = poly_of({{{1, 0}, {0, 0, 0, 0, 1}}});
  for (integer i = 1; i <= 2; ++i) {
    const cvector& c = *s(i);
    p(3 + i) = poly_of({{c(1), {1, 0, 0, 0, 0}},
                        {c(2), {0, 1, 0, 0, 0}},
                        {c(3), {0, 0, 1, 0, 0}},
                        {c(4), {0, 0, 0, 1, 0}},
                        {c(5), {0, 0, 0, 0, 1}},
                        {c(0), {0, 0, 0, 0, 0}}});
  }
  return p;
}

// The original system f, 0, 0 in x1, x2, x3.
inline multprec_complex_poly_systems::poly_sys original() {
  standard_complex_poly_systems::poly_sys p(1, 3);
  p(1) = equation(false);
  return standard_to_multprec_convertors::convert(p);
}

// The three witness points (x, 0, 0) on the slices s: x_i = i + 0 and the
// two slices, solved by Cramer's rule.
inline std::vector<cvector> points(const standard_complex_vecvecs::vecvec& s) {
  std::vector<cvector> r;
  for (int i = 1; i <= 3; ++i) {
    std::array<std::array<std::complex<double>, 3>, 3> a{};
    std::array<std::complex<double>, 3> b{};
    a[0][static_cast<std::size_t>(i - 1)] = 1.0;
    b[0] = static_cast<double>(i);
    for (int row = 1; row <= 2; ++row) {
      for (int j = 1; j <= 3; ++j)
        a[static_cast<std::size_t>(row)][static_cast<std::size_t>(j - 1)] = cx((*s(row))(j));
      b[static_cast<std::size_t>(row)] = -cx((*s(row))(0));
    }
    auto det = [](const std::array<std::array<std::complex<double>, 3>, 3>& m) {
      return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
             m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
             m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const std::complex<double> d = det(a);
    cvector x(1, 5);
    for (std::size_t j = 0; j < 3; ++j) {
      auto m = a;
      for (std::size_t row = 0; row < 3; ++row) m[row][j] = b[row];
      x(static_cast<integer>(j + 1)) = qx(det(m) / d);
    }
    r.push_back(x);
  }
  return r;
}

// The residual of the witness equations at the point x of a sample on its
// slices: the largest of |f|, |z1|, |z2| and the slice values.
inline double residual(const cvector& x, const standard_complex_vecvecs::vecvec& s) {
  const std::complex<double> f = (cx(x(1)) - 1.0) * (cx(x(2)) - 2.0) * (cx(x(3)) - 3.0);
  double r = std::max({std::abs(f), std::abs(cx(x(4))), std::abs(cx(x(5)))});
  for (integer i = s.first(); i <= s.last(); ++i) r = std::max(r, std::abs(slice_value(*s(i), x)));
  return r;
}

}  // namespace surface

}  // namespace witness_sets_for_tests
