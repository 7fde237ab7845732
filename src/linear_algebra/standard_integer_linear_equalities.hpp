#pragma once
// Sign-preserving elimination in systems of linear equalities and
// inequalities over 32-bit integers: a row is only ever multiplied by a
// positive number before a multiple of another row is added to it, so the
// sense of an inequality is kept. The arithmetic is that of
// standard_integer_linear_solvers: exact in 64 bits and beyond, with only the
// entries stored back into the 32-bit matrix required to fit (else
// constraint_error, the matrix unchanged); every operation checks the
// entries it addresses before it changes anything.
#include "vectors/standard_integer_matrices.hpp"

namespace quellix::standard_integer_linear_equalities {

using matrix = standard_integer_matrices::matrix;

// Removes m(r, i) with row i of l, whose pivot is l(i, i): row r of m
// becomes u (row r) - t (row i of l) over the columns i .. the last column of
// m, with u > 0 and u m(r, i) = t l(i, i) = |lcm|. Nothing when m(r, i) = 0.
void triangulate(integer i, const matrix& l, integer r, matrix& m);
// The same for every row r1..r2 of m.
void triangulate(integer i, const matrix& l, integer r1, integer r2, matrix& m);

// Eliminates, from column start on, the leading entries of row r of l (whose
// last column holds constant terms) with positive multiples of rows above it
// that have an entry of the opposite sign in that column and zeros before it
// from start on; a row that would turn a negative constant term nonnegative
// is passed over.
void triangulate(integer r, integer start, matrix& l);

}  // namespace quellix::standard_integer_linear_equalities
