/*
 * Converts and resizes complex numbers by applying the matching operation of
 * multprec_floating_numbers to the real and imaginary parts separately, so neither part affects
 * the rounding of the other.
 */
#include "numbers/multprec_complex_number_tools.hpp"

namespace quellix::multprec_complex_number_tools {

namespace mf = multprec_floating_numbers;

standard_complex_numbers::complex_number round(const multprec_complex_numbers::complex_number& c) {
  return {mf::round(c.re), mf::round(c.im)};
}

multprec_complex_numbers::complex_number create(const standard_complex_numbers::complex_number& c) {
  return {mf::create(c.re), mf::create(c.im)};
}

void set_size(multprec_complex_numbers::complex_number& c, natural s) {
  mf::set_size(c.re, s);
  mf::set_size(c.im, s);
}

}  // namespace quellix::multprec_complex_number_tools
