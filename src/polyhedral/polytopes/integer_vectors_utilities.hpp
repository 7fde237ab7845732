#pragma once
// Coordinates of integer vectors: the pivot, the removal and insertion of
// one coordinate, and an insertion followed by a transformation. Results
// are new vectors; the forms on a link (in out) replace the link's vector.
// Where the design has a function and a procedure on the same link, the
// function is named in the past tense (reduced, inserted,
// inserted_and_transformed).
#include "polyhedral/polytopes/transformations.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::integer_vectors_utilities {

using vector = standard_integer_vectors::vector;
using link_to_vector = standard_integer_vectors::link_to_vector;
using transformations::transformation;

// The first index k with v(k) /= 0, v'last + 1 when there is none; 0 for
// a null link.
integer pivot(const vector& v);
integer pivot(const link_to_vector& v);

// v without coordinate i, indexed v'first .. v'last - 1 (i in v's range).
vector reduce(const vector& v, integer i);
link_to_vector reduced(const link_to_vector& v, integer i);
void reduce(link_to_vector& v, integer i);

// v with a as coordinate i, indexed v'first .. v'last + 1 (i in
// v'first .. v'last + 1); a null link gives the vector i..i holding a,
// and stays null in place.
vector insert(const vector& v, integer i, integer a);
link_to_vector inserted(const link_to_vector& v, integer i, integer a);
void insert(link_to_vector& v, integer i, integer a);

// t times the vector with a inserted at i; a null link stands for the
// empty vector (so the result is t applied to the vector i..i).
vector insert_and_transform(const vector& v, integer i, integer a, const transformation& t);
link_to_vector inserted_and_transformed(const link_to_vector& v, integer i, integer a,
                                        const transformation& t);
void insert_and_transform(link_to_vector& v, integer i, integer a, const transformation& t);

}  // namespace quellix::integer_vectors_utilities
