#pragma once
// Block arithmetic of deflation matrices. The value of a derivative
// operator (m, d) of a deflated system (standard_evaluate_deflation) is
// assembled in place, in one zero matrix of its final size, from the
// values of its children, the remember table of Jacobian derivatives and
// the random matrices B(m), vectors Bl(m) = B(m) x(m) and h(m).
//
// Column groups: the unknowns of level m are group 0 (the nm(0) unknowns of
// the given system) and groups 1..m (the nm(i) multipliers of level i). A(m)
// has nq(m) = 2 nq(m-1) + 1 rows: A(m-1) over the columns of groups 0..m-1;
// then C(m), whose column of an unknown v is (dA(m-1)/dv) Bl(m), and
// A(m-1) B(m) in the columns of group m; then h(m) at the end of the last
// row. The value of (m, d) lists, for each column group L of A(m), for each
// derivative tuple of d (d(0) indices in 1..nm(0), then d(1) in 1..nm(1),
// ..., first index slowest), the nm(L) columns of group L of that
// derivative.
//
// Matrices and vectors are indexed from 1 (arrays of links by level or
// place); entries are reached with checked access, so an argument of the
// wrong size raises constraint_error instead of reaching past its storage.
// The guards that the operations have (the alternating permutation, the
// column-p right multiplication, the second-order right multiplication)
// stop or skip as documented.
//
// Order values: a level-0 operator (0, d) whose entry of order d(0) of the
// remember table has more than one place is evaluated as an order value,
// which says "the derivatives of order d(0) from the remember table". It is
// a derivative_value of its own (order >= 0), never a 1-by-1 matrix, so a
// genuine 1-by-1 value (one equation in one unknown) stays a matrix.
//
// Every operation with a reporting form exists twice: silent, and with a
// text file first that receives the trace lines and otherwise computes the
// same. Integers are written in their shortest form.
#include "newton/monomial_hashing.hpp"
#include "newton/standard_jacobian_trees.hpp"
#include "numbers/text_files.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vecmats.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"
#include "vectors/standard_natural_vectors.hpp"
#include "vectors/standard_natural_vecvecs.hpp"

namespace quellix::standard_deflation_matrices {

using standard_complex_matrices::link_to_matrix;
using standard_complex_matrices::matrix;
using standard_complex_vecmats::vecmat;
using standard_complex_vectors::vector;
using standard_complex_vecvecs::vecvec;
using text_files::file_type;
using naturals = standard_natural_vectors::vector;
using keys_table = monomial_hashing::keys_table;
using remember_table = standard_jacobian_trees::jacobian_remember_table;

// The value of a child place: a matrix, an order value, or nothing (a zero
// place).
struct derivative_value {
  link_to_matrix value;
  integer order = -1;  // >= 0 for an order value
  bool is_order() const { return order >= 0; }
  bool present() const { return value != nullptr || order >= 0; }
};

class derivative_values : public ranged_arrays::ranged_array<derivative_value> {
 public:
  using ranged_arrays::ranged_array<derivative_value>::ranged_array;
};

// Sizes and zeros.

// nv(m) nv(0)^d(0) nm(1)^d(1) ... nm(e)^d(e), e the last index of d, nm(i)
// the entry of index i of nm; constraint_error when it passes 2^31 - 1.
natural number_of_columns(const naturals& d, const naturals& nv, const naturals& nm, integer m);
matrix zero_matrix(integer rows, integer cols);

// Products.

// Entry i the new vector B(i) x(i), over B's range; both must be present.
vecvec multiply(const vecmat& B, const vecvec& x);
// A(r+i-1, c+j-1) := sum over q of M(i, q) N(q, j).
void multiply(matrix& A, integer r, integer c, const matrix& M, const matrix& N);
// Column c+b of A from row r := block b of JM (last(v) columns wide) times
// v, for b = 0 .. last2(JM) / last(v) - 1.
void multiply(matrix& A, integer r, integer c, const matrix& JM, const vector& v);
// The same with a given column count, tracing every term on the current
// output.
void multiply(matrix& A, integer r, integer c, integer count, const matrix& JM, const vector& Bl);

// Permutations.

// Regroups the columns of the nbrows-by-nbcols block at (row, col) by their
// position modulo nbvars (1, 1+nbvars, ..., then 2, 2+nbvars, ...).
// Nothing for nbvars <= 1, nor when the block reaches past A.
void alternating_permute(matrix& A, integer row, integer col, integer nbrows, integer nbcols,
                         integer nbvars);
void alternating_permute(file_type& file, matrix& A, integer row, integer col, integer nbrows,
                         integer nbcols, integer nbvars);
// A copy of V whose band of nbrows rows after the first nbrows has its
// nm(0)^2 nm(1) first columns permuted: in one sweep (k = 1) or in nm(0)
// sweeps of nm(0) nm(1) columns.
link_to_matrix permute(const matrix& V, integer nbrows, integer k, const naturals& nm);
link_to_matrix permute(file_type& file, const matrix& V, integer nbrows, integer k,
                       const naturals& nm);

// More than one entry of d is nonzero.
bool is_mixed(const naturals& d);

// Right multiplications: m the level being assembled (JM a derivative of
// A(m-1)), k the child place (group k-1 carries the extra derivative),
// (r, c) the corner in A, nm = nm(0..k). They add into A.

// Column c+j-1 += (dA(m-1)/dv_j) Bl, v_j the j-th unknown of group k-1.
void one_right_multiply_deflation(matrix& A, integer m, integer r, integer c, integer k,
                                  const naturals& nm, const matrix& JM, const vector& Bl);
void one_right_multiply_deflation(file_type& file, matrix& A, integer m, integer r, integer c,
                                  integer k, const naturals& nm, const matrix& JM,
                                  const vector& Bl);
// The same with column p of B for Bl; stops at the first index past JM's
// columns, B's rows or A, keeping what it added.
void one_right_multiply_deflation(matrix& A, integer m, integer r, integer c, integer k, integer p,
                                  const naturals& nm, const matrix& JM, const matrix& B);
void one_right_multiply_deflation(file_type& file, matrix& A, integer m, integer r, integer c,
                                  integer k, integer p, const naturals& nm, const matrix& JM,
                                  const matrix& B);
// Every column of B in turn, then one alternating permutation into the
// derivative layout of a product with B.
void one_right_multiply_deflation(matrix& A, integer m, integer r, integer c, integer k,
                                  const naturals& nm, const matrix& JM, const matrix& B);
void one_right_multiply_deflation(file_type& file, matrix& A, integer m, integer r, integer c,
                                  integer k, const naturals& nm, const matrix& JM, const matrix& B);
// The forms above shifted to the columns of group k-1.
void one_right_multiply(matrix& A, integer m, integer r, integer c, integer k, const naturals& nm,
                        const matrix& JM, const vector& Bl);
void one_right_multiply(file_type& file, matrix& A, integer m, integer r, integer c, integer k,
                        const naturals& nm, const matrix& JM, const vector& Bl);
void one_right_multiply(matrix& A, integer m, integer r, integer c, integer k, const naturals& nm,
                        const matrix& JM, const matrix& B);
void one_right_multiply(file_type& file, matrix& A, integer m, integer r, integer c, integer k,
                        const naturals& nm, const matrix& JM, const matrix& B);
// A second-order derivative of A(m-1) Bl: the tuple (t1, t2, ...) of d goes
// to column c + (t1-1) nm(pivot-1) + t2 - 1, pivot = k+1 when d(k) /= 0,
// else k; n (at least 2) is the number of places of a tuple. Additions past
// A are skipped.
void multi_right_multiply_deflation(matrix& A, integer m, integer r, integer c, integer k,
                                    integer n, const naturals& d, const naturals& nm,
                                    const matrix& JM, const vector& Bl);
void multi_right_multiply_deflation(file_type& file, matrix& A, integer m, integer r, integer c,
                                    integer k, integer n, const naturals& d, const naturals& nm,
                                    const matrix& JM, const vector& Bl);

// Assembly. A column cursor c passed by reference comes back after the
// columns filled; absent matrices fill nothing but take their columns.

// The matrices of jm side by side from column c, rows unshifted; c advances
// by stride per entry.
void assign_from_jacobian_matrices(matrix& A, integer& c, const vecmat& jm, integer stride);
// jm(i) B side by side from (r, c); c advances by last2(B) per entry.
void assign_from_jacobian_matrices(matrix& A, integer r, integer& c, const vecmat& jm,
                                   const matrix& B);
// jm(i) Bl, one column per entry, from (r, c).
void assign_lower_jacobian_matrices(matrix& A, integer r, integer c, const vecmat& jm,
                                    const vector& Bl);
// jm(i) B side by side from (r, c).
void assign_lower_jacobian_matrices(matrix& A, integer r, integer c, const vecmat& jm,
                                    const matrix& B);
// The derivatives of order j of A(0) (entry jrt_j of the remember table, n
// unknowns), one block per ordered tuple of j unknowns (n^j blocks, first
// index slowest), copied / times Bl (one column each) / times B. A monomial
// that the keys do not hold raises constraint_error.
void assign_higher_jacobian_matrices(matrix& A, integer r, integer& c, const vecmat& jrt_j,
                                     const keys_table& keys, integer j, integer n);
void assign_higher_jacobian_matrices(file_type& file, matrix& A, integer r, integer& c,
                                     const vecmat& jrt_j, const keys_table& keys, integer j,
                                     integer n);
void assign_higher_jacobian_matrices(matrix& A, integer r, integer& c, const vecmat& jrt_j,
                                     const keys_table& keys, const vector& Bl, integer j,
                                     integer n);
void assign_higher_jacobian_matrices(file_type& file, matrix& A, integer r, integer& c,
                                     const vecmat& jrt_j, const keys_table& keys, const vector& Bl,
                                     integer j, integer n);
void assign_higher_jacobian_matrices(matrix& A, integer r, integer& c, const vecmat& jrt_j,
                                     const keys_table& keys, const matrix& B, integer j, integer n);
void assign_higher_jacobian_matrices(file_type& file, matrix& A, integer r, integer& c,
                                     const vecmat& jrt_j, const keys_table& keys, const matrix& B,
                                     integer j, integer n);

// The top rows (V, the value of child place 0) and the part A(m-1) B(m), or
// its derivative, of the middle rows.
void assign_root_child(matrix& A, integer d0, integer m, const naturals& nm,
                       const derivative_value& V, const keys_table& keys, const remember_table& jrt,
                       const matrix& B);
void assign_root_child(file_type& file, matrix& A, integer d0, integer m, const naturals& nm,
                       const derivative_value& V, const keys_table& keys, const remember_table& jrt,
                       const matrix& B);
// The middle-row columns of a child with the order value ind, from column c
// (times B when place 0, V0, is zero, else times Bl).
void assign_jacobian_child(matrix& A, integer m, const naturals& nm, const derivative_value& V0,
                           const keys_table& keys, const remember_table& jrt, const matrix& B,
                           const vector& Bl, integer ind, integer& c);
void assign_jacobian_child(file_type& file, matrix& A, integer m, const naturals& nm,
                           const derivative_value& V0, const keys_table& keys,
                           const remember_table& jrt, const matrix& B, const vector& Bl,
                           integer ind, integer& c);
// The value of a node whose place 0 is zero and m > 1 (mats 0..m).
void assign_children(matrix& A, integer m, const naturals& nm, const derivative_values& mats,
                     const matrix& B);
void assign_children(file_type& file, matrix& A, integer m, const naturals& nm,
                     const derivative_values& mats, const matrix& B);
// The value of a node in every other case; ders(i) the derivative vector
// of child i (null for a zero place), order the sum of the last present one.
void assign_children(matrix& A, integer nq0, integer d0, integer m, integer order,
                     const standard_natural_vecvecs::vecvec& ders, const naturals& nm,
                     const derivative_values& mats, const keys_table& keys,
                     const remember_table& jrt, const matrix& B, const vector& Bl);
void assign_children(file_type& file, matrix& A, integer nq0, integer d0, integer m, integer order,
                     const standard_natural_vecvecs::vecvec& ders, const naturals& nm,
                     const derivative_values& mats, const keys_table& keys,
                     const remember_table& jrt, const matrix& B, const vector& Bl);

// The last row of A ends with h.
void assign_scaling_coefficients(matrix& A, const vector& h);

}  // namespace quellix::standard_deflation_matrices
