#pragma once
// The right multiplications and the column permutations of deflation
// matrices, with their traces. They are the products of a derivative JM of
// A(m-1) with Bl(m), with a column of B(m) or with all of B(m), added into
// a block of A, the second-order products with Bl(m), and the alternating
// permutation that regroups the columns of a block by their position
// modulo a number of unknowns. standard_deflation_matrices assembles its
// matrices with them and describes the column groups.
#include "newton/standard_deflation_traces.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_deflation_products {

using standard_complex_matrices::link_to_matrix;
using standard_complex_matrices::matrix;
using standard_complex_vectors::vector;
using standard_deflation_traces::naturals;
using standard_deflation_traces::trace;

// The columns before group k-1: nm(0) + ... + nm(k-2), 0 for k = 1.
integer offset_of_group(integer k, const naturals& nm);

// Regroups the columns of the nbrows-by-nbcols block at (row, col) by their
// position modulo nbvars; nothing for nbvars <= 1, and it stops at the
// first entry past A.
void alternating(trace& t, matrix& A, integer row, integer col, integer nbrows, integer nbcols,
                 integer nbvars);
// A copy of V whose band of nbrows rows after the first nbrows has its
// nm(0)^2 nm(1) first columns permuted, in one sweep (k = 1) or in nm(0).
link_to_matrix permuted(trace& t, const matrix& V, integer nbrows, integer k, const naturals& nm);

// Where a block of products goes: the trace, the matrix A and the row r
// and column c of the block's first entry.
struct place {
  trace& t;
  matrix& A;
  integer r, c;
};

// Column c+j-1 += (dA(m-1)/dv_j) Bl, v_j the j-th unknown of group k-1.
void right_with_bl(const place& at, integer m, integer k, const naturals& nm, const matrix& JM,
                   const vector& Bl);
// The same with column p of B for Bl; stops at the first index past JM's
// columns, B's rows or A.
void right_with_column(const place& at, integer m, integer k, integer p, const naturals& nm,
                       const matrix& JM, const matrix& B);
// The column-p form for every column of B from column c, with stride
// nm(k-1), then the permutation into the layout of a product with B.
void right_with_b(const place& at, integer m, integer k, const naturals& nm, const matrix& JM,
                  const matrix& B);
// The second-order derivative of A(m-1) Bl of the tuples of d, n places
// each; additions past A are skipped.
void multi_right(const place& at, integer m, integer k, integer n, const naturals& d,
                 const naturals& nm, const matrix& JM, const vector& Bl);

}  // namespace quellix::standard_deflation_products
