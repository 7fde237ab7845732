#pragma once
// Random multiprecision numbers of a given size s (words 0 .. s). Every
// random word is one integer draw 0 .. 99999999 of the library's generator,
// word 0 first, so the numbers follow its seed. The functions are told apart
// by the type of their result.
#include "numbers/multprec_complex_numbers.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/multprec_integer_numbers.hpp"
#include "numbers/multprec_natural_numbers.hpp"

namespace quellix::multprec_random_numbers {

// s + 1 random words.
multprec_natural_numbers::natural_number random_natural(natural s);
// One double draw for the sign (negative when the draw is), then the s + 1
// words of a random natural: a zero drawn with a negative sign is a
// minus-flagged zero.
multprec_integer_numbers::integer_number random_integer(natural s);
// n * 10^(-d) for a random natural n of size s with d digits: a value in
// [0.1, 1), or zero; s + 1 draws.
multprec_floating_numbers::floating_number random_floating(natural s);
// A random floating real part, then a random floating imaginary part.
multprec_complex_numbers::complex_number random_complex(natural s);

}  // namespace quellix::multprec_random_numbers
