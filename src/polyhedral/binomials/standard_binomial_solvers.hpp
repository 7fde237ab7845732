#pragma once
// Solving a binomial system x^A = c (standard_binomial_systems: the rows of
// A are the unknowns, the columns the equations) when A has full column
// rank. A is brought to Hermite normal form M*A = U with M unimodular; the
// triangular system y^U = c is solved by enumerating every combination of
// roots, equation by equation, and each root is mapped back by x = y^M,
// since (y^M)^A = y^U. A square system is solved for the coefficients
// scaled to modulus 1, the moduli of its solutions found apart on a
// logarithmic scale (standard_radial_solvers); with fewer equations than
// unknowns the triangular matrix is completed to a square one and the free
// unknowns take random values of modulus 1, one point of each component.
//
// The Hermite step is exact: the elimination runs in 64-bit integers and,
// when a step would leave 64 bits, again in multiprecision integers; then
// the entries above every pivot of U are reduced modulo the pivot by the
// same row operations on U and M, so that M and U stay small. Only an entry
// of M or U outside the 32-bit integers raises constraint_error.
//
// The silent and reporting forms share one body; the reporting forms write
// their trace to the file they are given. No state.
#include <cstdint>

#include "numbers/text_files.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_integer_matrices.hpp"

namespace quellix::standard_binomial_solvers {

using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using text_files::file_type;
using matrix = standard_integer_matrices::matrix;
using vector = standard_complex_vectors::vector;

// The number of leading nonzero diagonal entries of U: the first column i
// that lies past the last row or has U(i, i) = 0 gives i - 1, else the last
// column index. The rank of a full-rank U is the smaller of its dimensions.
integer rank(const matrix& u);
// The signed product of U(i, i) for i from the first column while i does
// not pass the last row (constraint_error when it leaves 32 bits).
integer degree(const matrix& u);
// The solution with coordinates r (indexed 1..n), t = 0, m = 1, err = 0,
// rco = 1, res = 0.
solution create(const vector& r);

// M*A = U with M (over the rows of A, square) unimodular and U upper
// triangular (row echelon form), the entries above each pivot of U in
// 0 .. |pivot| - 1. M has as many entries as the square of A's rows: for
// an A with more rows than columns (fewer equations than unknowns) whose
// square of rows passes max_transform_entries, constraint_error names the
// limit before anything is allocated. A square A is never refused: M is no
// larger than A itself.
inline constexpr std::int64_t max_transform_entries = std::int64_t{1} << 24;
void hermite_normal_form(const matrix& a, matrix& m, matrix& u);

// The enumeration keeps every root: the product of |U(k, k)| roots of n
// coordinates each. Before any root is made, a product whose coordinates
// (roots times n) pass max_root_coordinates raises constraint_error with
// the number of roots and the limit: "the binomial system has <count>
// roots; at most <m> roots of <n> coordinates are enumerated (<limit>
// coordinates)", the count exact up to 36 digits, else "about 1.2E+345".
// With a zero on the diagonal there are no roots: the silent form returns
// the empty list at once, and the reporting form, which traces the stages
// above the zero, counts the roots of those stages against the same limit.
inline constexpr std::int64_t max_root_coordinates = std::int64_t{1} << 22;

// Every root of y^U = c for a square upper triangular U indexed from 1 (a
// zero diagonal entry gives no roots through its stage), in lexicographic
// order of the root indices (j1, ..., jn) with j1 varying slowest.
solution_list solve_upper_square(const matrix& u, const vector& c);
solution_list solve_upper_square(file_type& file, const matrix& u, const vector& c);

// U (n x r, r <= n) with the columns r+1..n of the identity added.
matrix extend_to_square(const matrix& u);
// c followed by v, over c'first .. c'last + length of v.
vector extend_with_vector(const vector& c, const vector& v);

// The roots of the completed system: rv := n - r random complex numbers of
// modulus 1, eU := extend_to_square(U), ec := extend_with_vector(c, rv).
solution_list solve_upper_general(const matrix& u, const vector& c, vector& rv, matrix& eu,
                                  vector& ec);
// The same with the caller's rv.
solution_list solve_upper_general(const matrix& u, const vector& c, const vector& rv, matrix& eu,
                                  vector& ec);
solution_list solve_upper_general(file_type& file, const matrix& u, const vector& c, vector& rv,
                                  matrix& eu, vector& ec);
solution_list solve_upper_general(file_type& file, const matrix& u, const vector& c,
                                  const vector& rv, matrix& eu, vector& ec);

// The full solver: r := the rank of U after the Hermite step; when r is the
// number of equations, usols := the roots of y^U (of the scaled c in the
// square case, of the completed system otherwise) and xsols := their images
// y^M (with their moduli in the square case). Otherwise usols and xsols are
// left as they are. A zero entry of c raises the logarithm's error first.
void solve(const matrix& a, const vector& c, integer& r, matrix& m, matrix& u, solution_list& usols,
           solution_list& xsols);
void solve(file_type& file, const matrix& a, const vector& c, integer& r, matrix& m, matrix& u,
           solution_list& usols, solution_list& xsols);
// The same returning only the solutions x.
void solve(const matrix& a, const vector& c, integer& r, matrix& m, matrix& u, solution_list& sols);
void solve(file_type& file, const matrix& a, const vector& c, integer& r, matrix& m, matrix& u,
           solution_list& sols);

// The sum over the solutions of the largest |re| + |im| of x^A - c.
double sum_residuals(const matrix& a, const vector& c, const solution_list& sols);
// That largest entry of every solution, one per line.
void write_residuals(file_type& file, const matrix& a, const vector& c, const solution_list& sols);

}  // namespace quellix::standard_binomial_solvers
