#pragma once
// The small vector routines of the integer face tests: zero tests, gcds and
// scaling, membership of an index, and whether a point lies on a segment or
// in a simplex spanned by points of a configuration.
#include "vectors/standard_integer_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::face_enumerators_utilities {

using vector = standard_integer_vectors::vector;
using matrix = standard_integer_matrices::matrix;
using vecvec = standard_integer_vecvecs::vecvec;

// True when every entry of v is 0 (true for an empty vector).
bool is_zero(const vector& v);

// The gcd of the absolute values of the entries of v, from the first on,
// stopping as soon as it is 1; 0 for a vector of zeros. An empty v, or an
// entry -2147483648, raises constraint_error.
integer gcd(const vector& v);

// Every entry of v divided by gcd(v) when that exceeds 1.
void scale(vector& v);

// True when some entry of v equals k.
bool is_in(integer k, const vector& v);

// Does x, known to lie on the line through a and b, lie on the closed
// segment [a, b]? Only the first coordinate where a and b differ is
// compared; when a = b the answer is whether x = a.
bool in_edge(const vector& x, const vector& a, const vector& b);

// True when every entry of the rows i..last of a is 0 (true when i is
// beyond the last row).
bool last_rows_zero(const matrix& a, integer i);

// Does x lie in the simplex spanned by the affinely independent points
// pts(face(0..k))? For k >= 2 the differences with the base point
// pts(face(0)) are triangulated exactly (standard_integer_linear_solvers),
// and x is inside when its coefficients are nonnegative and sum to at most
// 1. The base point itself is inside for every k.
bool in_face(integer k, const vector& face, const vector& x, const vecvec& pts);

}  // namespace quellix::face_enumerators_utilities
