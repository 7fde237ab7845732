#pragma once
// Vectors of random multiprecision numbers of size sz, one random number per
// entry, entry first first, so the same seed gives the same vector and an
// empty range draws nothing. Told apart by the type of their result.
#include "vectors/multprec_complex_vectors.hpp"
#include "vectors/multprec_floating_vectors.hpp"
#include "vectors/multprec_integer_vectors.hpp"

namespace quellix::multprec_random_vectors {

// Entries first..last, random integers of size sz with random signs.
multprec_integer_vectors::vector random_integer_vector(integer first, integer last, natural sz);
// Entries first..last, random floating numbers of size sz in [0.1, 1) or 0.
multprec_floating_vectors::vector random_floating_vector(integer first, integer last, natural sz);
// Entries first..last, random complex numbers with parts of size sz.
multprec_complex_vectors::vector random_complex_vector(integer first, integer last, natural sz);

}  // namespace quellix::multprec_random_vectors
