/*
 * Zeroes doubles too small to change 1.0, testing the real and imaginary parts separately.
 */
#include "vectors/handle_underflow_gracefully.hpp"

namespace quellix::handle_underflow_gracefully {

double underflow_to_zero(double x) {
  // Storing the sum in a double drops any extra precision before the comparison.
  const double sum = 1.0 + x;
  return sum == 1.0 ? 0.0 : x;
}

void underflow_to_zero(standard_complex_numbers::complex_number& c) {
  c = {underflow_to_zero(c.re), underflow_to_zero(c.im)};
}

void underflow_to_zero(standard_complex_vectors::vector& v) {
  for (auto& c : v) underflow_to_zero(c);
}

}  // namespace quellix::handle_underflow_gracefully
