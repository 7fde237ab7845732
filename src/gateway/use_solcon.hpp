#pragma once
// The sub-dispatcher of the solutions: the gateway's jobs 30 to 37 (local
// 0 to 7) on the solutions container, 130 to 145 (local 10 to 25) on the
// solution files and 200 to 209 (local 30 to 39) on the string form of
// solutions, through one table over the local numbers 0 to 39.
//
//   0 (30) reads a solution list by dialogue and appends it
//   1 (31) writes the solutions on the output file of the operations state
//   2 (32) b[0] := the number of solutions
//   3 (33) b[0] := the dimension of the first solution
//   4 (34) solution a[0] out: b[0] := m, c[0..2n+4]; 34 when there is none
//   5 (35) solution a[0] := the one of b[0..1], c; 35 when there is none,
//          or when its dimension differs from the stored one
//   6 (36) appends the solution of b[0..1], c
//   7 (37) empties the container
//  30 to 39 (200 to 209) the string form of solution a[0]: its length
//          (200), the first a[1] of its characters (201), the same for the
//          introduction (202, 203), the coordinates (204, 205) and the
//          diagnostics (206: always 59, 207); a solution of dimension
//          n parsed from the characters of b, appended (208: a = n, nc) or
//          in place of solution k (209: a = k, n, nc). Each gives its
//          gateway number on failure: a missing solution (the lengths
//          then write 0), a count beyond the part or negative (nothing
//          written), a string that does not parse, a dimension other than
//          solution k's; an exception after a (and b) are read too.
//
// Another number, and a number whose job is not built yet, writes "invalid
// operation" and gives 1. Exceptions pass to the gateway.
namespace quellix {

int use_solcon(int job, int* a, int* b, double* c);

}  // namespace quellix
