/*
 * Computes the modulus from the parts, hands the argument to the mathematical functions, and lifts
 * a double root to higher precision by Newton steps, each worked out in place on a copy of the
 * iterate.
 */
#include "numbers/multprec_complex_numbers_polar.hpp"

#include <cmath>

#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/multprec_mathematical_functions.hpp"
#include "numbers/standard_complex_numbers_polar.hpp"

namespace quellix::multprec_complex_numbers_polar {

namespace mc = multprec_complex_numbers;
namespace mf = multprec_floating_numbers;
namespace mmf = multprec_mathematical_functions;
namespace tools = multprec_complex_number_tools;

floating_number radius(const complex_number& c) {
  floating_number sum = c.re * c.re;
  mf::add(sum, c.im * c.im);
  return mmf::sqrt(sum);
}

floating_number angle(const complex_number& c) { return mmf::angle(c.im, c.re); }

complex_number root(const complex_number& c, natural k, natural i) {
  if (k < 2) return c;
  const natural s = mf::size_fraction(c.re);
  complex_number z = tools::create(standard_complex_numbers_polar::root(tools::round(c), k, i));
  tools::set_size(z, s);
  const complex_number K = mc::create(static_cast<integer>(k));
  const double tol = mf::power_of_ten(-mf::size_to_decimal(s));
  // A size s = 7 gives 3 steps (2.65 + 0.5, cut down); s = 0 gives none, and the double root comes
  // back unrefined.
  const natural steps = static_cast<natural>(std::sqrt(static_cast<double>(s)) + 0.5);
  for (natural step = 0; step < steps; ++step) {
    complex_number r = z;
    for (natural j = 2; j < k; ++j) mc::mul(r, z);
    // r is z^(k-1) here, so q holds the derivative k z^(k-1); it is taken before r becomes z^k -
    // c.
    const complex_number q = K * r;
    mc::mul(r, z);
    mc::sub(r, c);
    mc::div(r, q);
    mc::sub(z, r);
    if (mc::absval(r) < tol) break;
  }
  return z;
}

}  // namespace quellix::multprec_complex_numbers_polar
