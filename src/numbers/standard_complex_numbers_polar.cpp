/*
 * Derives modulus and argument from the two parts and builds a root from them, by taking the k-th
 * root of the modulus and dividing the argument by k.
 */
#include "numbers/standard_complex_numbers_polar.hpp"

#include "numbers/standard_mathematical_functions.hpp"

namespace quellix::standard_complex_numbers_polar {

namespace smf = standard_mathematical_functions;

double radius(const complex_number& c) { return smf::sqrt(c.im * c.im + c.re * c.re); }

double angle(const complex_number& c) { return smf::angle(c.im, c.re); }

complex_number root(const complex_number& c, natural k, natural i) {
  if (k < 1) throw constraint_error("root of an order below 1");
  const double dk = static_cast<double>(k);
  const double t = (static_cast<double>(i) * 6.283185307179586) / dk;
  const double r = smf::sqrt(c.im * c.im + c.re * c.re);
  const double rho = smf::power(r, 1.0 / dk);
  // For c = -4 and k = 2, rho is 2 and a is pi/2, so i = 0 gives 2i.
  const double a = angle(c) / dk;
  const complex_number x = complex_number{rho, 0.0} * complex_number{smf::cos(a), smf::sin(a)};
  return complex_number{smf::cos(t), smf::sin(t)} * x;
}

}  // namespace quellix::standard_complex_numbers_polar
