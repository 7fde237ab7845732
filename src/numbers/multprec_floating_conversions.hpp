#pragma once
// Conversions between doubles and multiprecision floating numbers. A double
// becomes 16 significant digits, truncated, counted digit by digit from the
// powers of ten; a number becomes a double from the top three words of its
// fraction, rounded or truncated, scaled by its exponent one power of ten
// at a time.
#include "numbers/multprec_floating_numbers.hpp"

namespace quellix::multprec_floating_conversions {

using multprec_floating_numbers::floating_number;

// f := create(x), in f's storage; a NaN or an infinity raises
// constraint_error.
void create_into(floating_number& f, double x);

// The conversion of a double operand, in a per-thread workspace: valid
// until the next call on the same thread.
const floating_number& converted(double x);

// The double of f: its third word rounds up only when it exceeds 50000000
// (rounding) or never; beyond the doubles an infinity, below them 0.0.
double to_double(const floating_number& f, bool rounding);

}  // namespace quellix::multprec_floating_conversions
