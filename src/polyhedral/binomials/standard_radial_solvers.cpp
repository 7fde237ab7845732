#include "polyhedral/binomials/standard_radial_solvers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers_polar.hpp"
#include "numbers/standard_mathematical_functions.hpp"

namespace quellix::standard_radial_solvers {

namespace {

namespace smf = standard_mathematical_functions;

// x ** k by repeated multiplication, the reciprocal of x ** -k for k < 0.
double integer_power(double x, integer k) {
  if (k == 0) return 1.0;
  const std::int64_t m = k < 0 ? -std::int64_t{k} : std::int64_t{k};
  double r = x;
  for (std::int64_t i = 1; i < m; ++i) r = r * x;
  return k < 0 ? 1.0 / r : r;
}

// The rows and columns of a lie inside the range of v.
template <class V>
void require_square_inside(const matrix& a, const V& v) {
  if (a.rows() != a.columns() || a.first_row() != a.first_column())
    throw constraint_error("matrix not square");
  if (a.rows() > 0 && (!v.contains(a.first_row()) || !v.contains(a.last_row())))
    throw constraint_error("matrix rows outside the vector range");
}

template <class V>
void require_holds(const V& r, integer first, integer last) {
  if (first <= last && (!r.contains(first) || !r.contains(last)))
    throw constraint_error("factors without the range of the vector");
}

}  // namespace

namespace {

using standard_complex_numbers::complex_number;

// Outside these magnitudes of the larger part, re^2 + im^2 leaves the
// normal doubles (beyond about 1.34e154 it overflows, below about 1e-154 it
// underflows), so the modulus is taken on the parts divided by the larger.
constexpr double squares_overflow = 1.0e150;
constexpr double squares_underflow = 1.0e-150;

// sqrt(re^2 + im^2) without overflow or underflow of the squares: the
// plain formula inside the range where the squares are normal doubles (the
// same bits as the radius of the polar form), else on the parts scaled by
// the larger one. A modulus beyond the largest double, or a part that is
// not a number, raises constraint_error naming the entry.
double modulus(const complex_number& z, integer i) {
  const double m = std::max(std::fabs(z.re), std::fabs(z.im));
  double r = 0.0;
  if (m <= squares_overflow && m >= squares_underflow) {
    r = standard_complex_numbers_polar::radius(z);
  } else if (m > 0.0 && std::isfinite(m)) {
    const double a = z.re / m, b = z.im / m;
    r = m * smf::sqrt(a * a + b * b);
  } else if (m == 0.0) {
    r = 0.0;
  } else {
    r = m;  // infinite or not a number
  }
  if (!std::isfinite(r)) {
    std::ostringstream text;
    text.precision(16);
    text << "coefficient " << i << " of the binomial system, " << z.re << " + " << z.im
         << "*i, has a modulus beyond the doubles";
    throw constraint_error(text.str());
  }
  return r;
}

}  // namespace

fvector radii(const cvector& c) {
  fvector r(c.first(), c.last());
  for (integer i = c.first(); i <= c.last(); ++i) r.unchecked(i) = modulus(c.unchecked(i), i);
  return r;
}

cvector scale(const cvector& c, const fvector& r) {
  require_holds(r, c.first(), c.last());
  cvector s(c.first(), c.last());
  for (integer i = c.first(); i <= c.last(); ++i) s.unchecked(i) = c.unchecked(i) / r.unchecked(i);
  return s;
}

fvector log10(const fvector& v) {
  fvector r(v.first(), v.last());
  for (integer i = v.first(); i <= v.last(); ++i) r.unchecked(i) = smf::log10(v.unchecked(i));
  return r;
}

fvector exp10(const fvector& v) {
  fvector r(v.first(), v.last());
  for (integer i = v.first(); i <= v.last(); ++i) r.unchecked(i) = smf::power(10.0, v.unchecked(i));
  return r;
}

fvector radial_upper_solve(const matrix& u, const fvector& logc) {
  fvector x(logc.first(), logc.last());
  if (u.rows() == 0) return x;
  require_square_inside(u, logc);
  if (u.first_row() != 1) throw constraint_error("matrix not indexed from 1");
  for (integer j = u.first_row(); j <= u.last_row(); ++j) {
    double s = logc.unchecked(j);
    for (integer i = 1; i < j; ++i) s = s - static_cast<double>(u.unchecked(i, j)) * x.unchecked(i);
    x.unchecked(j) = s / static_cast<double>(u.unchecked(j, j));
  }
  return x;
}

fvector multiply(const matrix& a, const fvector& x) {
  require_square_inside(a, x);
  fvector y(x.first(), x.last());
  for (integer i = x.first(); i <= x.last(); ++i) y.unchecked(i) = 0.0;
  for (integer i = a.first_row(); i <= a.last_row(); ++i)
    for (integer j = a.first_column(); j <= a.last_column(); ++j)
      y.unchecked(i) = y.unchecked(i) + static_cast<double>(a.unchecked(j, i)) * x.unchecked(j);
  return y;
}

fvector eval(const matrix& a, const fvector& x) {
  require_holds(x, a.first_row(), a.last_row());
  require_holds(x, a.first_column(), a.last_column());
  fvector y(x.first(), x.last());
  for (integer i = x.first(); i <= x.last(); ++i) y.unchecked(i) = 1.0;
  for (integer j = a.first_column(); j <= a.last_column(); ++j)
    for (integer i = a.first_row(); i <= a.last_row(); ++i)
      y.unchecked(j) = y.unchecked(j) * integer_power(x.unchecked(i), a.unchecked(i, j));
  return y;
}

void multiply(cvector& x, const fvector& r) {
  require_holds(r, x.first(), x.last());
  for (integer i = x.first(); i <= x.last(); ++i) x.unchecked(i) = x.unchecked(i) * r.unchecked(i);
}

void multiply(solution& s, const fvector& r) { multiply(s.v, r); }

void multiply(solution_list& sols, const fvector& r) {
  for (auto& s : standard_complex_solutions::records(sols)) multiply(s, r);
}

}  // namespace quellix::standard_radial_solvers
