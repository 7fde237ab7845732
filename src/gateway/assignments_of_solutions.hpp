#pragma once
// A solution across the C arrays of the gateway. A solution of dimension n
// crosses as ints [n, m] when it enters the library ([m] alone when it
// leaves, the caller knows n) and as 2n + 5 doubles: re t, im t, re v(1),
// im v(1), ..., re v(n), im v(n), err, rco, res. So t is c[0..1],
// coordinate i is c[2i] and c[2i + 1], err c[2n + 2], rco c[2n + 3] and res
// c[2n + 4]. Null arrays and an n that is negative or beyond
// reading_limits::max_dimension raise constraint_error before anything is
// read or written.
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::assignments_of_solutions {

// A new record from b[0] = n, b[1] = m and c[0 .. 2n + 4].
standard_complex_solutions::link_to_solution convert_to_solution(const int* b, const double* c);

// b[0] := m and c[0 .. 2n + 4] := the doubles of s; s does not change and
// n is not written.
void assign_solution(const standard_complex_solutions::solution& s, int* b, double* c);

// The same into the arrays of a caller that gave c room for a solution of
// dimension n: a solution of another dimension is not written at all and
// gives false, so that no job writes past the 2n + 5 doubles its caller
// announced.
[[nodiscard]] bool assign_solution(const standard_complex_solutions::solution& s, integer n, int* b,
                                   double* c);

}  // namespace quellix::assignments_of_solutions
