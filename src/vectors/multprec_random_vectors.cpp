/*
 * Builds vectors of random multiprecision numbers: each public function binds the size sz into a
 * callable around one scalar generator, and a shared loop calls it once per entry in increasing
 * index order.
 */
#include "vectors/multprec_random_vectors.hpp"

#include "numbers/multprec_random_numbers.hpp"

namespace quellix::multprec_random_vectors {

namespace {

template <class Vector, class Draw>
Vector filled(integer first, integer last, Draw draw) {
  // Entries start as zero here, and the loop then replaces each one; for first > last the loop
  // body never runs.
  Vector v(first, last);
  for (auto& x : v) x = draw();
  return v;
}

}  // namespace

multprec_integer_vectors::vector random_integer_vector(integer first, integer last, natural sz) {
  return filled<multprec_integer_vectors::vector>(
      first, last, [sz] { return multprec_random_numbers::random_integer(sz); });
}

multprec_floating_vectors::vector random_floating_vector(integer first, integer last, natural sz) {
  return filled<multprec_floating_vectors::vector>(
      first, last, [sz] { return multprec_random_numbers::random_floating(sz); });
}

multprec_complex_vectors::vector random_complex_vector(integer first, integer last, natural sz) {
  return filled<multprec_complex_vectors::vector>(
      first, last, [sz] { return multprec_random_numbers::random_complex(sz); });
}

}  // namespace quellix::multprec_random_vectors
