/*
 * Re-evaluates polynomial systems in double-double arithmetic to judge whether a point is really a
 * root, and rescales ill-scaled Jacobians before factoring them. The accurate evaluation yields a
 * residual together with the size of the summed terms, and the tests accept or reject a point from
 * that pair. The scaling functions work in place on the matrix and the row and column factors of
 * the workspace, so the Jacobian must be evaluated afresh after each use.
 */
#include "newton/standard_root_judgement.hpp"

#include <cmath>

#include "numbers/standard_complex_numbers.hpp"

namespace quellix::standard_root_judgement {

namespace {

// A double-double number: hi + lo with |lo| at most half an ulp of hi.
struct twofold {
  double hi = 0.0, lo = 0.0;
};

// Exact only when a is at least as large as b in magnitude, or zero. With a = 2^53 and b = 1, s
// rounds to 2^53 and the lost 1 comes back as lo.
twofold quick_two_sum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// Needs no ordering of a and b, at the cost of more operations. The parentheses carry the result:
// simplified algebraically, the error term would be zero.
twofold two_sum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

twofold operator+(const twofold& a, const twofold& b) {
  const twofold s = two_sum(a.hi, b.hi);
  const twofold t = two_sum(a.lo, b.lo);
  const twofold u = quick_two_sum(s.hi, s.lo + t.hi);
  return quick_two_sum(u.hi, u.lo + t.lo);
}

twofold operator-(const twofold& a) { return {-a.hi, -a.lo}; }

twofold operator*(const twofold& a, const twofold& b) {
  const double p = a.hi * b.hi;
  // The fused operation rounds once, so e is the rounding error of p; a.lo * b.lo is dropped as
  // too small to matter.
  const double e = std::fma(a.hi, b.hi, -p);
  return quick_two_sum(p, e + (a.hi * b.lo + a.lo * b.hi));
}

// A complex number of double-double parts.
struct twofold_complex {
  twofold re, im;
};

twofold_complex operator*(const twofold_complex& a, const twofold_complex& b) {
  return {a.re * b.re + -(a.im * b.im), a.re * b.im + a.im * b.re};
}

twofold_complex lift(const standard_complex_numbers::complex_number& c) {
  return {{standard_complex_numbers::real_part(c), 0.0},
          {standard_complex_numbers::imag_part(c), 0.0}};
}

double magnitude(const twofold_complex& c) {
  return std::abs(c.re.hi + c.re.lo) + std::abs(c.im.hi + c.im.lo);
}

// The value of p(i) at x summed in double-double, and the size of its terms
// added to size.
twofold_complex accurate_value(const standard_complex_polynomials::poly& pi, const vector& x,
                               double& size) {
  twofold_complex value{};
  for (const auto& t : standard_complex_polynomials::terms(pi)) {
    twofold_complex term = lift(t.cf);
    if (t.dg)
      for (integer j = t.dg->first(); j <= t.dg->last(); ++j) {
        const twofold_complex xj = lift(x(j));
        for (natural e = (*t.dg)(j); e > 0; --e) term = term * xj;
      }
    value.re = value.re + term.re;
    value.im = value.im + term.im;
    // Sizes add up without cancellation: x^2 - 1 at x = 1 has value 0 but size 2, which shows how
    // much rounding a plain evaluation may suffer.
    size += magnitude(term);
  }
  return value;
}

}  // namespace

void accurate_values(const poly_sys& p, const vector& x, vector& y) {
  double size = 0.0;
  for (integer i = p.first(); i <= p.last(); ++i) {
    const twofold_complex v = accurate_value(p(i), x, size);
    y(i) = standard_complex_numbers::create(v.re.hi + v.re.lo, v.im.hi + v.im.lo);
  }
}

residual accurate_residual(const poly_sys& p, const vector& x) {
  residual r;
  for (integer i = p.first(); i <= p.last(); ++i) {
    r.value += magnitude(accurate_value(p(i), x, r.size));
  }
  return r;
}

// A regular point may also pass relative to the size of its terms. Both comparisons are strict, so
// a NaN value fails.
bool vouched(const residual& r, bool regular) {
  if (r.value < residual_gate) return true;
  return regular && r.value < relative_residual_tolerance * r.size;
}

bool equilibrate(newton_workspace& w) {
  using standard_complex_numbers::absval;
  const integer n = w.n;
  for (integer i = 1; i <= n; ++i) {
    double largest = 0.0;
    for (integer j = 1; j <= n; ++j) largest = std::fmax(largest, absval(w.jac.unchecked(i, j)));
    // Rejects a zero row, whose factor would be infinite, and a row with an infinite entry.
    if (!(largest > 0.0) || !std::isfinite(largest)) return false;
    w.rows[static_cast<std::size_t>(i - 1)] = 1.0 / largest;
  }
  // Column factors are taken after row scaling: rows (4, 2) and (8, 0) get 1/4 and 1/8, then the
  // columns get 1 and 2, leaving (1, 1) and (1, 0).
  for (integer j = 1; j <= n; ++j) {
    double largest = 0.0;
    for (integer i = 1; i <= n; ++i)
      largest = std::fmax(largest,
                          absval(w.jac.unchecked(i, j)) * w.rows[static_cast<std::size_t>(i - 1)]);
    if (!(largest > 0.0)) return false;
    w.cols[static_cast<std::size_t>(j - 1)] = 1.0 / largest;
  }
  for (integer i = 1; i <= n; ++i)
    for (integer j = 1; j <= n; ++j)
      w.jac.unchecked(i, j) = w.jac.unchecked(i, j) * (w.rows[static_cast<std::size_t>(i - 1)] *
                                                       w.cols[static_cast<std::size_t>(j - 1)]);
  return true;
}

double equilibrated_rco(newton_workspace& w) {
  if (!equilibrate(w)) return 0.0;
  double rco = 0.0;
  standard_complex_linear_solvers::lufco(w.jac, w.n, w.ipvt, rco, w.work);
  return rco;
}

// Expects the Jacobian in w.jac and the system's value at x in w.y. On false x is unchanged, but
// w.jac may already be scaled and factored.
bool equilibrated_step(newton_workspace& w, vector& x, double& rco) {
  const integer n = w.n;
  rco = 0.0;
  if (!equilibrate(w)) return false;
  standard_complex_linear_solvers::lufco(w.jac, n, w.ipvt, rco, w.work);
  if (rco < standard_root_refiners::singular_threshold) return false;
  // Solves (R J C) z = -R y, then recovers the step as dx = C z.
  for (integer k = 1; k <= n; ++k)
    w.dx.unchecked(k) = -w.y.unchecked(k) * w.rows[static_cast<std::size_t>(k - 1)];
  standard_complex_linear_solvers::lusolve(w.jac, n, w.ipvt, w.dx);
  for (integer k = 1; k <= n; ++k)
    w.dx.unchecked(k) = w.dx.unchecked(k) * w.cols[static_cast<std::size_t>(k - 1)];
  standard_complex_vectors::add(x, w.dx);
  return true;
}

bool judge::worth_on_its_terms(const solution& ls) const {
  return vouched(accurate_residual(p, ls.v), true);
}

void judge::before(newton_workspace& w, const solution& ls) {
  for (integer k = 1; k <= ls.n; ++k) w.start.unchecked(k) = ls.v.unchecked(k);
}

// Writes rco and the residual into ls only when the point is accepted.
bool judge::regular_again(solution& ls, double rco) const {
  const residual r = accurate_residual(p, ls.v);
  if (!vouched(r, true)) return false;
  ls.rco = rco;
  ls.res = r.value;
  return true;
}

// Returns the corrected failure flag. A first verdict is kept where rounding in the evaluation is
// small against epsfa, except a success that the accurate residual does not vouch for, which
// becomes a failure.
bool judge::first_stands(solution& ls, bool fail) const {
  const residual r = accurate_residual(p, ls.v);
  if (r.size * evaluation_precision < s.epsfa) {
    if (fail || vouched(r, false)) return fail;  // the residual it was judged on holds
  } else if (fail) {
    // The negated comparison also replaces a NaN residual.
    if (!(ls.res >= 0.5 * r.value)) ls.res = r.value;  // not the underestimate
    return true;
  } else if (r.value <= s.epsfa) {
    ls.res = r.value;
    return false;
  }
  ls.res = r.value;
  return true;
}

}  // namespace quellix::standard_root_judgement
