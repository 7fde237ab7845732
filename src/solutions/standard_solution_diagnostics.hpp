#pragma once
// Tests by which refined solutions are classified: real, at infinity,
// clustered with another solution, and their multiplicity.
//
// Only the coordinates are read. Coordinates are compared one by one with
// the magnitude |Re z| + |Im z| (absval, which raises constraint_error for a
// part that is not finite): x and y coincide within tol when
// absval(x - y) < tol, strictly. Two solutions coincide when their
// coordinates coincide for k = 1..n, n being the dimension of the solution
// s that a test is about; the others must have at least n coordinates
// (else constraint_error).
#include "numbers/standard_natural_numbers.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::standard_solution_diagnostics {

using standard_complex_solutions::solution;
using standard_complex_solutions::solution_array;
using standard_complex_solutions::solution_list;

// Every coordinate has |Im v(k)| <= tol; true for n = 0.
bool is_real(const solution& s, double tol);
// s1 and s2 coincide within tol over k = 1..s1.n; t and n are not compared.
bool equal(const solution& s1, const solution& s2, double tol);
// The position (from 1) of the first solution of sols, other than the one at
// position nb, that coincides with s; nb when there is none.
natural is_clustered(const solution& s, natural nb, const solution_list& sols, double tol);
// The first index of sa, in increasing order and other than nb, whose
// solution coincides with s; nb when there is none.
integer is_clustered(const solution& s, integer nb, const solution_array& sa, double tol);
// The number of solutions of sols (of sa) that coincide with s, s itself
// included when it is there.
natural multiplicity(const solution& s, const solution_list& sols, double tol);
natural multiplicity(const solution& s, const solution_array& sa, double tol);
// With prj, s is in projective coordinates, the last one homogenising: true
// when absval(v(n)) < 1/tol. Without, true when some coordinate has
// absval(v(k)) > tol.
bool at_infinity(const solution& s, bool prj, double tol);

}  // namespace quellix::standard_solution_diagnostics
