#pragma once
// The one pseudo-random generator of the library. A multiplicative
// congruential generator with multiplier 16807 and modulus 2^31 - 1 whose
// product wraps in 32-bit two's complement before it is reduced (so seeds of
// 127774 and more follow the wrapped product, not the exact one). Its one
// piece of state, the seed, starts as the process identifier, so two runs
// draw different sequences unless the caller fixes the seed.
#include "numbers/standard_complex_numbers.hpp"

namespace quellix::standard_random_numbers {

using standard_complex_numbers::complex_number;

// Module initialisation: the seed becomes the process identifier.
void initialise();

void set_seed(integer s);

// An integer from a to b, both included (a and b about half as often as the
// values between them).
integer random(integer a, integer b);
// One draw in [-1, 1).
double random();
// (second draw, first draw).
complex_number random_complex();
// (r cos(pi d), r sin(pi d)) for one draw d.
complex_number random(double r);
// (cos(pi d), sin(pi d)) for one draw d: a point on the unit circle.
complex_number random1();

}  // namespace quellix::standard_random_numbers
