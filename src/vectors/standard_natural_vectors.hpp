#pragma once
// Vectors of naturals. The values that an operation hands to the ring are
// checked to be nonnegative (constraint_error otherwise); the operators and
// min compute unchecked and may make negative entries. The distinct check
// makes natural vectors a type of their own, apart from integer vectors.
#include "numbers/standard_natural_numbers.hpp"
#include "vectors/generic_vectors.hpp"

namespace quellix::standard_natural_vectors {

struct natural_checks {
  static void check(natural x) {
    if (x < 0) throw constraint_error("natural number is negative");
  }
};

using namespace generic_vectors::operations;
using vector = generic_vectors::vector<natural, natural_checks>;
using link_to_vector = generic_vectors::link_to_vector<natural, natural_checks>;

}  // namespace quellix::standard_natural_vectors
