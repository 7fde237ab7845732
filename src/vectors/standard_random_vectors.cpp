/*
 * Builds vectors of random hardware numbers by handing a scalar generator to one shared loop,
 * which alone decides the order of the draws.
 */
#include "vectors/standard_random_vectors.hpp"

#include "numbers/standard_random_numbers.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::standard_random_vectors {

namespace {

// A vector over first..last whose entries are draw() in increasing index order.
template <class Vector, class Draw>
Vector filled(integer first, integer last, Draw draw) {
  // The storage is left unset because the loop assigns every entry before anything reads it.
  Vector v(first, last, ranged_arrays::for_overwrite);
  for (auto& x : v) x = draw();
  return v;
}

}  // namespace

standard_integer_vectors::vector random_vector(integer first, integer last, integer low,
                                               integer high) {
  return filled<standard_integer_vectors::vector>(
      first, last, [=] { return standard_random_numbers::random(low, high); });
}

// Chosen over the integer overload by argument count: random_vector(1, 3) gives three doubles,
// random_vector(1, 3, 0, 9) three integers.
standard_floating_vectors::vector random_vector(integer first, integer last) {
  return filled<standard_floating_vectors::vector>(
      first, last, [] { return standard_random_numbers::random(); });
}

standard_complex_vectors::vector random_complex_vector(integer first, integer last) {
  return filled<standard_complex_vectors::vector>(first, last, standard_random_numbers::random1);
}

}  // namespace quellix::standard_random_vectors
