#pragma once
// The moduli of the solutions of a square binomial system x^U = c apart from
// their arguments, on a base-10 logarithmic scale. log10 of the moduli turns
// x^U = c into U^T * log10|x| = log10|c|, which an upper triangular U
// solves by forward substitution. The binomial solver chains radii, scale,
// log10, radial_upper_solve, multiply, exp10 and then multiplies its
// solutions by the moduli. Pure functions but the three multiply
// procedures; no state.
#include "numbers/standard_complex_numbers.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_matrices.hpp"

namespace quellix::standard_radial_solvers {

using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using cvector = standard_complex_vectors::vector;
using fvector = standard_floating_vectors::vector;
using matrix = standard_integer_matrices::matrix;

// The moduli sqrt(re^2 + im^2) of the entries of c, computed on the parts
// scaled by the larger one where the squares would overflow or underflow
// (a part beyond about 1.0e150 or below about 1.0e-150), so a coefficient
// of 1.0e200 has the modulus 1.0e200; an entry whose modulus passes the
// largest double, or that is not a number, raises constraint_error naming
// its index and value.
fvector radii(const cvector& c);
// c(i) / r(i), complex divided by double, over the range of c (r must hold
// it); a zero r(i) gives an entry that is not a number, unchecked.
cvector scale(const cvector& c, const fvector& r);
// The base-10 logarithm of every entry; a zero or negative one raises the
// logarithm's error (constraint_error for 0, argument_error below).
fvector log10(const fvector& v);
// 10 raised to every entry.
fvector exp10(const fvector& v);

// The solution x of U^T * x = logc by forward substitution, over the range
// of logc, for U square and upper triangular with a nonzero diagonal over
// the rows and columns 1..n of logc's range (constraint_error when U does
// not hold them).
fvector radial_upper_solve(const matrix& u, const fvector& logc);

// A^T * x: y(i) = sum over j of A(j, i) * x(j), over the range of x.
fvector multiply(const matrix& a, const fvector& x);
// y(j) = the product over the rows i of x(i) ** A(i, j), over the range of
// x: the real counterpart of the monomial vector x^A.
fvector eval(const matrix& a, const fvector& x);

// x(i) := x(i) * r(i) for every index of x (r must hold them).
void multiply(cvector& x, const fvector& r);
// The coordinates of s multiplied as above.
void multiply(solution& s, const fvector& r);
// Every solution of sols multiplied as above, in list order, in place.
void multiply(solution_list& sols, const fvector& r);

}  // namespace quellix::standard_radial_solvers
