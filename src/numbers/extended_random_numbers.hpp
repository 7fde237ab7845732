#pragma once
// Lengthens a multiprecision number to size s by random words below its
// digits, or cuts it to size s. The words of a number of size t move up by
// s - t places and the words below them are random words drawn from word 0
// up; for s < t only the top s + 1 words stay, chopped without rounding and
// without a draw; s = t copies. A floating number keeps its value's digits:
// its exponent drops (or rises) by 8 for every word added (or dropped).
#include "numbers/multprec_complex_numbers.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/multprec_integer_numbers.hpp"
#include "numbers/multprec_natural_numbers.hpp"

namespace quellix::extended_random_numbers {

multprec_natural_numbers::natural_number extended_random(
    const multprec_natural_numbers::natural_number& n, natural s);
multprec_integer_numbers::integer_number extended_random(
    const multprec_integer_numbers::integer_number& i, natural s);
multprec_floating_numbers::floating_number extended_random(
    const multprec_floating_numbers::floating_number& f, natural s);
multprec_complex_numbers::complex_number extended_random(
    const multprec_complex_numbers::complex_number& c, natural s);

}  // namespace quellix::extended_random_numbers
