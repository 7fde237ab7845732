#pragma once
// The coordinate changes of integer_vectors_utilities and transformations
// on every point of a list, and translation. Results are new lists of new
// vectors in the order of the points; the in-place forms leave the list
// with new vectors (shift changes the points' own vectors). Where the
// design has a function and a procedure on the same list, the function is
// named in the past tense (shifted, reduced, inserted,
// transformed_and_reduced, inserted_and_transformed).
#include "polyhedral/polytopes/transformations.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::transforming_integer_vector_lists {

using list = lists_of_integer_vectors::list;
using vector = standard_integer_vectors::vector;
using link_to_vector = standard_integer_vectors::link_to_vector;
using transformations::transformation;

// Every point x becomes x - v in its own vector (nothing for a null link).
void shift(list& l, const vector& v);
void shift(list& l, const link_to_vector& v);
// New lists of the points x - v (a copy of l for a null link).
list shifted(const list& l, const vector& v);
list shifted(const list& l, const link_to_vector& v);

// New lists of the points t*x; every point replaced by t*x.
list operator*(const transformation& t, const list& l);
list operator*(const list& l, const transformation& t);
void apply(list& l, const transformation& t);

// Coordinate i removed from, or a inserted as coordinate i of, every point.
list reduced(const list& l, integer i);
void reduce(list& l, integer i);
list inserted(const list& l, integer i, integer a);
void insert(list& l, integer i, integer a);

// The points t*x with coordinate i removed; the points t times (x with a
// inserted at i).
list transformed_and_reduced(const transformation& t, integer i, const list& l);
void transform_and_reduce(const transformation& t, integer i, list& l);
list inserted_and_transformed(const list& l, integer i, integer a, const transformation& t);
void insert_and_transform(list& l, integer i, integer a, const transformation& t);

}  // namespace quellix::transforming_integer_vector_lists
