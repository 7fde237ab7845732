/*
 * Computes the Euclidean norm by summing the squared parts in multiprecision, with one root at the
 * end.
 */
#include "vectors/multprec_complex_norms_equals.hpp"

#include "numbers/multprec_mathematical_functions.hpp"

namespace quellix::multprec_complex_norms_equals {

namespace mf = multprec_floating_numbers;

floating_number norm2(const multprec_complex_vectors::vector& v) {
  floating_number sum = mf::create(0);
  for (const auto& c : v) {
    // mul works in place, so the square is built in a separate number while c.re stays the second
    // factor.
    floating_number square = c.re;
    mf::mul(square, c.re);
    mf::add(sum, square);
    square = c.im;
    mf::mul(square, c.im);
    mf::add(sum, square);
  }
  return multprec_mathematical_functions::sqrt(sum);
}

}  // namespace quellix::multprec_complex_norms_equals
