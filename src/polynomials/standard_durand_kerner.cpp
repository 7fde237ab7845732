/*
 * Approximates the roots of a polynomial together by repeated sweeps, and offers Newton steps for
 * refining single approximations. silent_durand_kerner makes the polynomial monic and calls dk
 * until the residuals are small enough or the sweeps run out; dk and newton both evaluate through
 * horner. Coefficients are read by position, while the result vectors are addressed by the indices
 * of z, which is why their ranges are checked first.
 */
#include "polynomials/standard_durand_kerner.hpp"

#include <cstdint>
#include <exception>

namespace quellix::standard_durand_kerner {

using standard_complex_numbers::absval;

namespace {

// Every index of z is an index of v.
template <class V>
void require_range_of(const vector& z, const V& v) {
  // Index ranges have no gaps, so testing both ends covers all indices between them; an empty z
  // asks nothing of v.
  if (!z.empty() && !(v.contains(z.first()) && v.contains(z.last())))
    throw constraint_error("a vector does not hold the indices of the approximations");
}

complex_number one() { return standard_complex_numbers::create(integer{1}); }

}  // namespace

// Works from the leading coefficient down: for p = (1, 2, 3) and x = 2, r goes 3, 3*2 + 2 = 8, 8*2
// + 1 = 17.
complex_number horner(const vector& p, const complex_number& x) {
  if (p.empty()) throw constraint_error("a polynomial without coefficients");
  const complex_number* c = p.data();
  const std::int64_t d = p.length() - 1;
  complex_number r = c[d];
  for (std::int64_t i = d - 1; i >= 0; --i) r = r * x + c[i];
  return r;
}

vector derivative(const vector& p) {
  if (p.empty()) throw constraint_error("a polynomial without coefficients");
  const std::int64_t d = p.length() - 1;
  vector r(0, static_cast<integer>(d - 1));
  // Coefficient i moves to position i - 1 multiplied by i: (5, 3, 2) gives (3, 4).
  for (std::int64_t i = 1; i <= d; ++i) r.data()[i - 1] = static_cast<double>(i) * p.data()[i];
  return r;
}

void newton(const vector& p, const vector& dp, complex_number& z, double& err, double& rco,
            double& res) {
  const complex_number y = horner(p, z);
  const complex_number dy = horner(dp, z);
  const complex_number dx = y / dy;
  err = absval(dx);
  rco = absval(dy);
  res = absval(y);
  z = z - dx;
}

void newton(const vector& p, const vector& dp, vector& z, standard_floating_vectors::vector& err,
            standard_floating_vectors::vector& rco, standard_floating_vectors::vector& res) {
  require_range_of(z, err);
  require_range_of(z, rco);
  require_range_of(z, res);
  for (std::int64_t k = 0; k < z.length(); ++k) {
    const auto i = static_cast<integer>(z.first() + k);
    newton(p, dp, z.data()[k], err.unchecked(i), rco.unchecked(i), res.unchecked(i));
  }
}

void dk(const vector& p, vector& z, vector& res) {
  require_range_of(z, res);
  const std::int64_t n = z.length();
  complex_number* x = z.data();
  for (std::int64_t i = 0; i < n; ++i) {
    // q is the product of the differences to the other approximations, so the values in z must be
    // distinct or q becomes zero. For x^2 - 3x + 2 and z = (0, 3), the first step is 0 - 2/(-3) =
    // 0.667, and the second already uses it: 3 - 2/2.333 = 2.143.
    complex_number q = one();
    for (std::int64_t j = 0; j < n; ++j)
      if (j != i) q = q * (x[i] - x[j]);
    x[i] = x[i] - horner(p, x[i]) / q;
    res.unchecked(z.first() + i) = horner(p, x[i]);
  }
}

void silent_durand_kerner(const vector& p, vector& z, vector& res, natural max, double eps,
                          natural& nb, bool& fail) {
  // These checks stand before the try block so that wrong arguments reach the caller as exceptions
  // instead of ending as fail.
  if (p.empty()) throw constraint_error("a polynomial without coefficients");
  require_range_of(z, res);
  nb = 0;
  fail = true;
  try {
    const complex_number lead = p.data()[p.length() - 1];
    vector monic;
    // Division by the leading coefficient keeps the roots but scales the residuals: with a leading
    // 4, res and the test against eps see a quarter of the values of p.
    const bool normalise = !(lead.re == 1.0 && lead.im == 0.0);
    if (normalise) {
      monic = p;
      for (complex_number& c : monic) c = c / lead;
    }
    const vector& q = normalise ? monic : p;
    for (natural k = 0; k < max;) {
      // Counted before the sweep runs, so a sweep that ends in an exception is included in nb.
      nb = ++k;
      dk(q, z, res);
      double largest = 0.0;
      for (std::int64_t i = 0; i < z.length(); ++i) {
        const double size = absval(res.unchecked(z.first() + i));
        if (i == 0 || size > largest) largest = size;
      }
      if (largest <= eps) {
        fail = false;
        return;
      }
    }
  } catch (const std::exception&) {
    fail = true;
  }
}

}  // namespace quellix::standard_durand_kerner
