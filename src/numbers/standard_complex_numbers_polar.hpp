#pragma once
// The polar view of a complex number: its modulus, its argument and its
// k-th roots.
#include "numbers/standard_complex_numbers.hpp"

namespace quellix::standard_complex_numbers_polar {

using standard_complex_numbers::complex_number;

// sqrt(im*im + re*re).
double radius(const complex_number& c);
// The argument in [-pi, pi]; (0, 0) raises argument_error.
double angle(const complex_number& c);
// The i-th of the k k-th roots of c (k >= 1, else constraint_error); i = 0
// gives the principal root, i = 0 .. k-1 all of them, other i repeat them.
complex_number root(const complex_number& c, natural k, natural i);

}  // namespace quellix::standard_complex_numbers_polar
