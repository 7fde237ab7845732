#pragma once
// Matrices of random numbers drawn from the one generator of
// standard_random_numbers, and matrices with orthonormal columns. The
// entries are filled row by row, each row column by column, and every entry
// takes its draws when it is filled, so the same seed gives the same
// matrices. A matrix with no rows or no columns draws nothing.
//
// The forms that differ only in their result type carry it in their name.
#include "numbers/standard_integer_numbers.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_integer_matrices.hpp"

namespace quellix::standard_random_matrices {

// n-by-m (rows 1..n, columns 1..m), every entry an integer in [low, high].
standard_integer_matrices::matrix random_integer_matrix(integer n, integer m, integer low,
                                                        integer high);
// n-by-m, every entry a double in [-1, 1).
standard_floating_matrices::matrix random_floating_matrix(integer n, integer m);
// n-by-m, every entry a complex number of modulus 1.
standard_complex_matrices::matrix random_complex_matrix(integer n, integer m);
// Rows r1..r2 and columns c1..c2, every entry a complex number of modulus 1.
standard_complex_matrices::matrix random_complex_matrix(integer r1, integer r2, integer c1,
                                                        integer c2);

// For an n-by-m matrix a with m <= n (any index ranges): an n-by-m matrix
// indexed from 1 whose columns are an orthonormal basis of the column space
// of a, in the order of a's columns (QR without pivoting, then the columns
// of Q). m > n raises constraint_error. Linearly dependent columns give the
// quotients by zero of the number operations.
standard_floating_matrices::matrix orthogonalize(const standard_floating_matrices::matrix& a);
standard_complex_matrices::matrix orthogonalize(const standard_complex_matrices::matrix& a);

// orthogonalize of the random matrix of the same kind and shape.
standard_floating_matrices::matrix random_orthogonal_floating_matrix(integer n, integer m);
standard_complex_matrices::matrix random_orthogonal_complex_matrix(integer n, integer m);

}  // namespace quellix::standard_random_matrices
