#pragma once
// Affine planes of dimension k in complex n-space, by equations or by
// generators, and the conversions between them.
//
// By equations: n - k hyperplanes c(0..n), each for c(0) + c(1) x1 + ...
// + c(n) xn = 0, as a vecvec over 1..n-k or as a matrix over (1..n-k,
// 0..n). By generators: a point b(1..n) and k directions v(1..k), each over
// 1..n, for the points b + t1 v(1) + ... + tk v(k), or one matrix over
// (1..n, 0..k) whose column 0 is the point and column j direction j.
//
// Pivots compare the polar radius of the entries: the pivot of a vector is
// the last index whose entry has a larger modulus than entry 1, else 1.
// The conversions between equations and generators take the first k
// unknowns (or coordinates of the directions) as the block they factor, the
// last n - k as free parameters; a singular block, and a hyperplane without
// unknowns, raise constraint_error. Results are new values; only the output
// arguments change.
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::standard_plane_representations {

using standard_complex_matrices::matrix;
using standard_complex_vectors::vector;
using standard_complex_vecvecs::vecvec;

// ---------------------------------------------------------------------------
// Storage.

// The matrix over (range of c, 0..n) with entry (i, j) = c(i)(j); without
// n, n is the last index of the first vector of c.
[[nodiscard]] matrix equations_to_matrix(const vecvec& c, natural n);
[[nodiscard]] matrix equations_to_matrix(const vecvec& c);
// Over the rows of m, each a new vector over 0..(last column of m).
[[nodiscard]] vecvec equations_to_vecvec(const matrix& m);
// The matrix over (range of b, 0..last index of v): column 0 the point,
// column j direction j.
[[nodiscard]] matrix generators_to_matrix(const vector& b, const vecvec& v);
// b(i) := g(i, 0) over the range of b; v(j) := a new vector over the range
// of b of column j of g, for every j of the range of v.
void generators_to_vecvec(const matrix& g, vector& b, vecvec& v);

// ---------------------------------------------------------------------------
// Conversions.

// A random point of the hyperplane c(0..n) (its coordinates but the pivot
// of c(1..n) unit-circle numbers) and n - 1 directions spanning it.
void generators1(const vector& c, vector& b, vecvec& v);
// A point (zeros in coordinates k+1..n) and n - k directions of the plane
// of the k equations c(1..k), direction j - k with a 1 in coordinate j.
void generators(natural n, natural k, const vecvec& c, vector& b, vecvec& v);
// The same from the equations as a matrix over (1..k, 0..n), as a matrix
// over (1..n, 0..n-k).
[[nodiscard]] matrix generators(const matrix& c);
// The line b + t v as n - 1 hyperplanes: for every i other than the pivot
// p of v, x(i) - (v(i)/v(p)) x(p) = b(i) - (v(i)/v(p)) b(p).
[[nodiscard]] vecvec equations1(const vector& b, const vector& v);
// The plane of b and k directions as n - k hyperplanes (none for k = n).
[[nodiscard]] vecvec equations(const vector& b, const vecvec& v);
[[nodiscard]] matrix equations(const matrix& g);
// Column 0 as it is, columns 1..k an orthonormal basis of the span of the
// directions; the vecvec form gives new vectors over 1..n.
[[nodiscard]] matrix orthogonalize(const matrix& g);
[[nodiscard]] vecvec orthogonalize(const vecvec& v);

}  // namespace quellix::standard_plane_representations
