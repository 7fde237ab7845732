/*
 * Moves path points onto a chart of projective space and back, builds the systems that go with it,
 * and judges from the growth of a point whether its path goes to infinity. The coefficients from
 * chart or chart_at have to be the same ones in chart_systems and on_chart, or the point does not
 * satisfy the appended equation. The growth tests work on results of valuation, whose 0 for an
 * unusable pair reads as no growth. Nothing is kept between calls.
 */
#include "continuation/affine_chart_paths.hpp"

#include <cmath>
#include <cstdint>
#include <memory>

#include "polynomials/homogenization.hpp"
#include "polynomials/projective_transformations.hpp"
#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::affine_chart_paths {

namespace {

using standard_complex_numbers::absval;
using standard_complex_polynomials::poly;
using standard_complex_polynomials::term;

// The chart's own generator: the multiplier 16807 modulo 2^31 - 1 from a
// fixed seed, so that every run has the same chart.
class chart_draws {
 public:
  complex_number next() {
    // The seed stays below 2^31, so the product stays below 2^46 and fits 64 bits. The first draw
    // takes 1234567 to 1422014746, an angle of about 1.019.
    seed_ = (seed_ * 16807) % modulus;
    const double angle = (2.0 * static_cast<double>(seed_) / modulus - 1.0) * M_PI;
    return {std::cos(angle), std::sin(angle)};
  }

 private:
  static constexpr std::int64_t modulus = 2147483647;
  std::int64_t seed_ = 1234567;
};

// c . y - 1 in the n + 1 unknowns of c.
poly chart_equation(const vector& c) {
  const integer n = c.last();
  // Each term needs an exponent vector of its own: the 1 written below would otherwise show in
  // every term sharing it.
  auto zeros = [n] { return std::make_shared<standard_natural_vectors::vector>(1, n); };
  poly res = standard_complex_polynomials::create(term{{-1.0, 0.0}, zeros()});
  for (integer i = 1; i <= n; ++i) {
    term t{c(i), zeros()};
    (*t.dg)(i) = 1;
    standard_complex_polynomials::add(res, t);
  }
  return res;
}

}  // namespace

vector chart(integer n) {
  vector c(1, n + 1);
  chart_draws draws;
  for (integer i = 1; i <= n + 1; ++i) c(i) = draws.next();
  return c;
}

vector chart_at(const solution& x) {
  vector c(1, x.n + 1);
  // Starts at 1 for the appended coordinate, so the norm is at least 1 even at the origin; x = (2,
  // 2) has norm 3 and c = (2/3, 2/3, 1/3).
  double norm = 1.0;
  for (integer i = 1; i <= x.n; ++i) norm += x.v(i).re * x.v(i).re + x.v(i).im * x.v(i).im;
  norm = std::sqrt(norm);
  for (integer i = 1; i <= x.n; ++i) c(i) = {x.v(i).re / norm, -x.v(i).im / norm};
  c(x.n + 1) = {1.0 / norm, 0.0};
  return c;
}

bool chart_systems(const poly_sys& p, const poly_sys& q, const vector& c, poly_sys& cp,
                   poly_sys& cq) {
  if (p.first() != q.first() || p.last() != q.last() || c.first() != 1 ||
      c.last() != static_cast<integer>(p.length()) + 1)
    return false;
  // cp and cq are written only after every pair has passed the degree test, so a false return
  // leaves both untouched.
  poly_sys hp = projective_transformations::projective_transformation(p);
  poly_sys hq = projective_transformations::projective_transformation(q);
  for (integer i = p.first(); i <= p.last(); ++i) {
    const integer dp = standard_complex_polynomials::degree(p(i));
    const integer dq = standard_complex_polynomials::degree(q(i));
    if (dp < 0 || dq < dp) return false;
    if (dp == dq) continue;
    term x0{{1.0, 0.0}, std::make_shared<standard_natural_vectors::vector>(1, c.last())};
    (*x0.dg)(c.last()) = static_cast<natural>(dq - dp);
    standard_complex_polynomials::mul(hp(i), x0);
  }
  const poly h = chart_equation(c);
  cp = homogenization::add_equation(hp, h);
  cq = homogenization::add_equation(hq, h);
  return true;
}

solution on_chart(const solution& x, const vector& c) {
  solution y = projective_transformations::projective_transformation(x);
  complex_number d{0.0, 0.0};
  // No conjugate is taken, as in the chart's equation; dividing by d, which must not be 0, makes c
  // . y equal 1.
  for (integer i = 1; i <= y.n; ++i) d = d + c(i) * y.v(i);
  for (integer i = 1; i <= y.n; ++i) y.v(i) = y.v(i) / d;
  return y;
}

solution off_chart(const solution& y) {
  return projective_transformations::affine_transformation(y);
}

double affine_size(const solution& x) {
  double size = 0.0;
  for (integer i = 1; i <= x.n; ++i) size = std::fmax(size, absval(x.v(i)));
  return size;
}

bool finite_point(const solution& y) { return standard_complex_norms_equals::is_finite(y.v); }

bool sized(const solution& y) { return y.err <= lost_size * absval(y.v(y.n)); }

double affine_size_on_chart(const solution& y) {
  const complex_number last = y.v(y.n);
  if (last.re == 0.0 && last.im == 0.0) return HUGE_VAL;
  double size = 0.0;
  for (integer i = 1; i < y.n; ++i) size = std::fmax(size, absval(y.v(i) / last));
  return size;
}

continuation_parameters::parameters leg_steps(const continuation_parameters::parameters& cp,
                                              double length) {
  continuation_parameters::parameters leg = cp;
  const natural type = cp.predictor_endg_type;
  const double r = cp.reduction_endg_factor;
  // A factor outside (0, 1) or a length of 0 could keep the loop below from ending. With a largest
  // step of 0.1, r = 0.5 and length 0.01 it stops at 0.025, whose next trial, 0.0125, still
  // reaches past the leg's end.
  if (!(type == 0 || type == 3 || type == 6) || !(r > 0.0 && r < 1.0) || !(length > 0.0))
    return leg;
  while (leg.max_endg_step_size * r * r >= length) leg.max_endg_step_size *= r;
  return leg;
}

continuation_parameters::parameters leg_parameters(const continuation_parameters::parameters& cp) {
  continuation_parameters::parameters leg = cp;
  leg.relative_endg_residual = cp.relative_path_residual;
  leg.absolute_endg_residual = cp.absolute_path_residual;
  leg.relative_endg_correction = cp.relative_path_correction;
  leg.absolute_endg_correction = cp.absolute_path_correction;
  return leg;
}

pair newest_pair(const sample& a, const sample& b, const sample& c) {
  if (c.distance * least_progress <= b.distance) return {b, c};
  // Distances 1e-2, 1e-3 and 9e-4 end up here. The last resort (a, b) is not checked, since
  // valuation gives 0 for a pair too close together.
  if (c.distance * least_progress <= a.distance) return {a, c};
  return {a, b};
}

double valuation(const sample& a, const sample& b) {
  if (!(b.distance * least_progress <= a.distance) || !(a.size > 0.0) || !(b.size > 0.0))
    return 0.0;
  return std::log10(b.size / a.size) / std::log10(b.distance / a.distance);
}

bool diverging(const sample& a, const sample& b) { return valuation(a, b) < diverging_valuation; }

bool steady(double previous, double w) {
  // Both are negative, so after -1 a leg at -0.6 is steady and one at -0.4 is not.
  return previous < diverging_valuation && w < diverging_valuation && w <= 0.5 * previous;
}

bool repeats(double previous, double w) {
  return previous < diverging_valuation && std::abs(w - previous) <= repeated_valuation * -previous;
}

bool converges(double oldest, double previous, double w) {
  const double before = previous - oldest, now = w - previous;
  // The run -1, -0.6, -0.3 passes, as 0.3 is within 0.8 times 0.4. The zeros that follow starts
  // with fail the firm_valuation test until three legs are in.
  return oldest <= firm_valuation && previous <= firm_valuation && w <= firm_valuation &&
         before * now >= 0.0 && std::abs(now) <= converging_ratio * std::abs(before);
}

}  // namespace quellix::affine_chart_paths
