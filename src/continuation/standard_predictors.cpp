#include "continuation/standard_predictors.hpp"

#include <memory>

#include "numbers/errors.hpp"
#include "numbers/standard_mathematical_functions.hpp"

namespace quellix::standard_predictors {

namespace {

constexpr double quarter_pi = 0.7853981633974483;

// x := x + f (x - prev_x), part by part.
void extrapolate(vector& x, const vector& prev_x, double f) {
  if (x.first() != prev_x.first() || x.last() != prev_x.last())
    throw constraint_error("points of different index ranges");
  for (integer i = x.first(); i <= x.last(); ++i) {
    const complex_number d = x.unchecked(i) - prev_x.unchecked(i);
    x.unchecked(i) = x.unchecked(i) + d * f;
  }
}

void require_block(const solution_array& sa, const solution_array& other) {
  if (sa.first() != other.first() || sa.last() != other.last())
    throw constraint_error("blocks of different index ranges");
  for (integer i = sa.first(); i <= sa.last(); ++i)
    if (!sa.unchecked(i) || !other.unchecked(i))
      throw constraint_error("a block without one of its solutions");
}

// The angle of d off the real axis, by the one-argument arctangent; 0 when
// the quotient is undefined.
double slope_angle(const complex_number& d) {
  const double q = d.im / d.re;
  return std::isnan(q) ? 0.0 : std::atan(q);
}

}  // namespace

const char* banner(natural type) {
  static const char* const banners[7] = {"( x:Sec,t:Rea )", "( x:Sec,t:Com )", "( x:Sec,t:Geo )",
                                         "( x:Tan,t:Rea )", "( x:Tan,t:Com )", "( x:Tan,t:Geo )",
                                         "( x:Her,t:Rea )"};
  return type >= 0 && type <= 6 ? banners[type] : "";
}

double real_predictor(complex_number& t, const complex_number& target, double h, double tol,
                      natural pow) {
  complex_number candidate = t;
  if (pow == 1) {
    candidate.re = t.re + h;
  } else {
    double base = 1.0;
    for (natural k = 0; k < pow; ++k) base = base * t.re;
    candidate = {standard_mathematical_functions::power(base + h, 1.0 / pow), 0.0};
  }
  if (candidate.re < target.re && target.re - candidate.re > tol) {
    t = candidate;
    return h;
  }
  const double step = target.re - t.re;
  t = target;
  return step;
}

double complex_predictor(complex_number& t, const complex_number& target, double h, double tol,
                         double dist, natural trial) {
  const complex_number d = target - t;
  const double a = absval(d);
  if (a < tol) {
    const complex_number old = t;
    t = target - dist;
    return absval(t - old);
  }
  complex_number step{};
  switch (trial % 3) {
    case 0: {
      const complex_number u = d / a;
      step = a - h > dist ? u * h : u * (a - dist);
      break;
    }
    default: {
      const bool up = trial % 3 == 1;
      const double theta = slope_angle(d) + (up ? quarter_pi : -quarter_pi);
      const double hs = h * std::sin(theta);
      step = {h * std::cos(theta), hs};
      const complex_number candidate = t + step;
      if (absval(candidate) > absval(target) || absval(candidate - target) < dist)
        step = {0.0, up ? h * hs : -(h * hs)};
      break;
    }
  }
  t = t + step;
  return absval(step);
}

void geometric_predictor(complex_number& t, const complex_number& target, double ratio,
                         double tol) {
  const complex_number candidate = target - (target - t) * ratio;
  t = std::fabs(candidate.re - target.re) <= tol ? target : candidate;
}

void circular_predictor(complex_number& t, double& theta, const complex_number& radius,
                        const complex_number& centre, double h) {
  theta = theta + h;
  t = centre + radius * complex_number{std::cos(theta), std::sin(theta)};
}

namespace detail {

void move_along(vector& x, double f, const vector& v) {
  if (x.first() != v.first() || x.last() != v.last())
    throw constraint_error("vectors of different index ranges");
  for (integer i = x.first(); i <= x.last(); ++i)
    x.unchecked(i) = x.unchecked(i) + v.unchecked(i) * f;
}

double geometric_step(complex_number& t, const complex_number& target, double ratio, double tol) {
  const complex_number old = t;
  geometric_predictor(t, target, ratio, tol);
  return absval(t - old);
}

double tangent_step(natural type, complex_number& t, const complex_number& target, double h,
                    double tol, natural pow, double dist, natural trial) {
  switch (type) {
    case 3:
      return real_predictor(t, target, h, tol, pow);
    case 4:
      return complex_predictor(t, target, h, tol, dist, trial);
    default:
      return geometric_step(t, target, h, tol);
  }
}

}  // namespace detail

void secant_single_real_predictor(vector& x, const vector& prev_x, complex_number& t,
                                  const complex_number& prev_t, const complex_number& target,
                                  double h, double tol, natural pow) {
  const double d = absval(t - prev_t);
  const double step = real_predictor(t, target, h, tol, pow);
  if (d > tol) extrapolate(x, prev_x, step / d);
}

void secant_single_complex_predictor(vector& x, const vector& prev_x, complex_number& t,
                                     const complex_number& prev_t, const complex_number& target,
                                     double h, double tol, double dist, natural trial) {
  const double d = absval(t - prev_t);
  const double step = complex_predictor(t, target, h, tol, dist, trial);
  if (d > tol) extrapolate(x, prev_x, step / d);
}

void secant_geometric_predictor(vector& x, const vector& prev_x, complex_number& t,
                                const complex_number& prev_t, const complex_number& target,
                                double ratio, double tol) {
  const double d = absval(t - prev_t);
  const double step = detail::geometric_step(t, target, ratio, tol);
  if (d > tol) extrapolate(x, prev_x, step / d);
}

void secant_circular_predictor(vector& x, const vector& prev_x, complex_number& t, double& theta,
                               const complex_number& prev_t, const complex_number& radius,
                               const complex_number& centre, double h, double tol) {
  const double d = absval(t - prev_t);
  circular_predictor(t, theta, radius, centre, h);
  if (d > tol) extrapolate(x, prev_x, h / d);
}

void secant_predictor(solution_array& sa, const solution_array& prev_sa,
                      const complex_number& factor, double tol, solution_array& kept) {
  require_block(sa, prev_sa);
  require_block(sa, kept);
  for (integer i = sa.first(); i <= sa.last(); ++i) *kept.unchecked(i) = *sa.unchecked(i);
  for (integer i = sa.first(); i <= sa.last(); ++i) {
    vector& v = sa.unchecked(i)->v;
    const vector& pv = prev_sa.unchecked(i)->v;
    if (v.first() != pv.first() || v.last() != pv.last())
      throw constraint_error("points of different index ranges");
    for (integer k = v.first(); k <= v.last(); ++k)
      v.unchecked(k) = v.unchecked(k) + factor * (v.unchecked(k) - pv.unchecked(k));
    integer j = sa.first();
    standard_complex_solutions::equals(kept, v, i, tol, j);
    if (j != i) {
      for (integer r = sa.first(); r <= sa.last(); ++r) *sa.unchecked(r) = *kept.unchecked(r);
      return;
    }
  }
}

void secant_predictor(solution_array& sa, const solution_array& prev_sa,
                      const complex_number& factor, double tol) {
  solution_array kept(sa.first(), sa.last());
  for (integer i = sa.first(); i <= sa.last(); ++i)
    if (sa.unchecked(i))
      kept.unchecked(i) = std::make_shared<standard_complex_solutions::solution>(*sa.unchecked(i));
  secant_predictor(sa, prev_sa, factor, tol, kept);
}

namespace {

void shared_t(solution_array& sa, const complex_number& t) {
  for (auto& s : sa)
    if (s) s->t = t;
}

}  // namespace

void secant_multiple_real_predictor(solution_array& sa, const solution_array& prev_sa,
                                    complex_number& t, const complex_number& prev_t,
                                    const complex_number& target, double h, double tol,
                                    double tol_equal, natural pow, solution_array& kept) {
  const double d = absval(t - prev_t);
  const double step = real_predictor(t, target, h, tol, pow);
  if (d > tol) secant_predictor(sa, prev_sa, {step / d, 0.0}, tol_equal, kept);
  shared_t(sa, t);
}

void secant_multiple_complex_predictor(solution_array& sa, const solution_array& prev_sa,
                                       complex_number& t, const complex_number& prev_t,
                                       const complex_number& target, double h, double tol,
                                       double tol_equal, double dist, natural trial,
                                       solution_array& kept) {
  const double d = absval(t - prev_t);
  const double step = complex_predictor(t, target, h, tol, dist, trial);
  if (d > tol) secant_predictor(sa, prev_sa, {step / d, 0.0}, tol_equal, kept);
  shared_t(sa, t);
}

complex_number hermite(const complex_number& t0, const complex_number& t1, const complex_number& t,
                       const complex_number& x0, const complex_number& x1,
                       const complex_number& dx0, const complex_number& dx1) {
  const complex_number dt = t1 - t0;
  const complex_number s = (x1 - x0) / dt;
  const complex_number a3 = (dx0 + dx1 - 2.0 * s) / (dt * dt);
  const complex_number a2 = (s - dx0 - a3 * (t1 * t1 + t1 * t0 - 2.0 * (t0 * t0))) / dt;
  const complex_number a1 = dx0 - (3.0 * a3 * t0 + 2.0 * a2) * t0;
  const complex_number a0 = x0 - ((a3 * t0 + a2) * t0 + a1) * t0;
  return ((a3 * t + a2) * t + a1) * t + a0;
}

void hermite(vector& r, const complex_number& t0, const complex_number& t1, const complex_number& t,
             const vector& x0, const vector& x1, const vector& dx0, const vector& dx1) {
  for (const vector* v : {static_cast<const vector*>(&r), &x1, &dx0, &dx1})
    if (v->first() != x0.first() || v->last() != x0.last())
      throw constraint_error("vectors of different index ranges");
  for (integer i = x0.first(); i <= x0.last(); ++i)
    r.unchecked(i) =
        hermite(t0, t1, t, x0.unchecked(i), x1.unchecked(i), dx0.unchecked(i), dx1.unchecked(i));
}

vector hermite(const complex_number& t0, const complex_number& t1, const complex_number& t,
               const vector& x0, const vector& x1, const vector& dx0, const vector& dx1) {
  vector r(x0.first(), x0.last());
  hermite(r, t0, t1, t, x0, x1, dx0, dx1);
  return r;
}

}  // namespace quellix::standard_predictors
