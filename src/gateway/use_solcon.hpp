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
//
// Another number, and a number whose job is not built yet, writes "invalid
// operation" and gives 1. Exceptions pass to the gateway.
namespace quellix {

int use_solcon(int job, int* a, int* b, double* c);

}  // namespace quellix
