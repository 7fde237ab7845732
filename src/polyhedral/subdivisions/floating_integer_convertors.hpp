#pragma once
// Supports, lifted supports, mixed cells and mixed subdivisions between the
// integer and the floating twins: every overload is convert, returning a
// new value of the other twin with the same index ranges, list order and
// nesting. Doubles become integers by rounding to the nearest, halves away
// from zero; a value beyond the 32-bit integers gives the nearest of them
// (large normals of stable cells convert without error) and a NaN raises
// constraint_error.
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::floating_integer_convertors {

// x rounded to the nearest integer, halves away from zero, saturated at
// the ends of the 32-bit range; a NaN raises constraint_error.
integer round(double x);

standard_floating_vectors::vector convert(const standard_integer_vectors::vector& v);
standard_integer_vectors::vector convert(const standard_floating_vectors::vector& v);
lists_of_floating_vectors::list convert(const lists_of_integer_vectors::list& l);
lists_of_integer_vectors::list convert(const lists_of_floating_vectors::list& l);
arrays_of_floating_vector_lists::array_of_lists convert(
    const arrays_of_integer_vector_lists::array_of_lists& a);
arrays_of_integer_vector_lists::array_of_lists convert(
    const arrays_of_floating_vector_lists::array_of_lists& a);
floating_mixed_subdivisions::mixed_cell convert(const integer_mixed_subdivisions::mixed_cell& c);
integer_mixed_subdivisions::mixed_cell convert(const floating_mixed_subdivisions::mixed_cell& c);
floating_mixed_subdivisions::mixed_subdivision convert(
    const integer_mixed_subdivisions::mixed_subdivision& s);
integer_mixed_subdivisions::mixed_subdivision convert(
    const floating_mixed_subdivisions::mixed_subdivision& s);

}  // namespace quellix::floating_integer_convertors
