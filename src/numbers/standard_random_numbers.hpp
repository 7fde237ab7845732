#pragma once
// The one pseudo-random generator of the library. A multiplicative
// congruential generator with multiplier 16807 and modulus 2^31 - 1 whose
// product wraps in 32-bit two's complement before it is reduced (so seeds of
// 127774 and more follow the wrapped product, not the exact one). Its one
// piece of state, the seed, starts as the process identifier, so two runs
// draw different sequences unless the caller fixes the seed, or the
// environment does: QUELLIX_SEED=<n> makes n the seed of initialise, so
// that one seed gives one run on every road that initialises the library
// (a program, the command line, the gateway, the Java bridge).
#include "numbers/standard_complex_numbers.hpp"

namespace quellix::standard_random_numbers {

using standard_complex_numbers::complex_number;

// The seed that QUELLIX_SEED names: true, with s, when it is a nonzero
// whole number from -2147483648 to 2147483647 (an optional sign, then
// digits only); false when it is unset, empty, 0 (whose draws are all -1)
// or anything else.
bool environment_seed(integer& s);

// Module initialisation: the seed becomes that of QUELLIX_SEED, or, without
// one, the process identifier.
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
