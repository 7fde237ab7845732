#pragma once
// The arithmetic of multiprecision floating numbers into a destination: the
// sum, the product and the quotient of numbers with nonzero fractions,
// written into the destination's words and brought to the result's size
// there. The destination may be an operand. The exact intermediates (the
// aligned operands and their sum, the full product, the scaled dividend
// and the quotient words) live in per-thread word arrays that keep their
// capacity, so that operands of a working size allocate nothing after the
// first call.
#include <span>

#include "numbers/multprec_floating_numbers.hpp"

namespace quellix::multprec_floating_arithmetic {

using multprec_floating_numbers::floating_number;
using multprec_integer_numbers::integer_number;

// A signed fraction read in place.
struct signed_words {
  bool plus;
  std::span<const natural> w;
};

// dst := f1 + (plus2, F2) * 10^expo2 for nonzero fractions; dst may be f1,
// and F2 and expo2 may lie in dst. An operand 16(S + 1) or more places
// below the other (S the larger size) is dropped; a sum that cancels keeps
// its exponent, with the null fraction.
void sum_into(floating_number& dst, const floating_number& f1, signed_words f2,
              const integer_number& expo2);

// dst := f1 * f2 for nonzero fractions; dst may be either operand. The
// exact product keeps the longer operand's length at least; when it is
// longer, it is left-normalised and rounded to that length (the first
// dropped word from 50000000 up rounds), and then brought to normal form.
void product_into(floating_number& dst, const floating_number& f1, const floating_number& f2);

// dst := f1 / f2 for nonzero fractions, rounded to r + 1 words, r the larger
// size: the leading 8(r + 1) digits of the quotient of the magnitudes,
// rounded up when the next digit is 5 or more. dst may be either operand.
void quotient_into(floating_number& dst, const floating_number& f1, const floating_number& f2);

}  // namespace quellix::multprec_floating_arithmetic
