/*
 * Folds over a complex vector part by part, for its Euclidean length and for a finiteness test.
 */
#include "vectors/standard_complex_norms_equals.hpp"

#include <cmath>

namespace quellix::standard_complex_norms_equals {

double norm2(const standard_complex_vectors::vector& v) {
  double sum = 0.0;
  for (const auto& c : v) {
    // Two separate additions fix the rounding order; 3+4i takes sum through 9 to 25, giving 5.
    sum = sum + c.re * c.re;
    sum = sum + c.im * c.im;
  }
  return std::sqrt(sum);
}

bool is_finite(const standard_complex_vectors::vector& v) {
  for (const auto& c : v)
    if (!std::isfinite(c.re) || !std::isfinite(c.im)) return false;
  return true;
}

}  // namespace quellix::standard_complex_norms_equals
