#pragma once
// Vectors of random numbers from the one generator of standard_random_numbers:
// one draw per entry, entry first first, so the same seed gives the same
// vector and an empty range draws nothing.
#include "numbers/standard_integer_numbers.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_random_vectors {

// Entries first..last, each an integer in low..high.
standard_integer_vectors::vector random_vector(integer first, integer last, integer low,
                                               integer high);
// Entries first..last, each a double in [-1, 1).
standard_floating_vectors::vector random_vector(integer first, integer last);
// Entries first..last, each a complex number of modulus 1.
standard_complex_vectors::vector random_complex_vector(integer first, integer last);

}  // namespace quellix::standard_random_vectors
