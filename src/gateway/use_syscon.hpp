#pragma once
// The sub-dispatcher of the systems container: the gateway's jobs 20 to 29,
// numbered 0 to 9, on the container and on the symbol table.
//
//   0 (20) reads a system interactively into the container
//   1 (21) writes the system on the output file of the operations state
//   2 (22) a[0] := the number of polynomials
//   3 (23) room for n = a[0] polynomials, and a new symbol table of n places;
//          an n beyond 2^20 writes "the system declares <n> polynomials; at
//          most 1048576 are read" and fails
//   4 (24) a[0] := the number of terms of polynomial a[1]
//   5 (25) term a[2] of polynomial a[1]: coefficient to c[0..1], exponents
//          to b (a[0] places)
//   6 (26) adds the term of coefficient c[0..1] and exponents b[0..a[0]-1]
//          to polynomial a[1]
//   7 (27) clears the container
//   8 (28) a[0] := the total degree; 1 when the container is empty
//   9 (29) clears the symbol table
//
// Another number writes "invalid operation" and gives 1. Exceptions pass to
// the gateway, which reports them with its own number. The arrays a job
// uses must be there (a null one raises constraint_error before anything
// changes), and counts and exponents from C must be nonnegative.
namespace quellix {

int use_syscon(int job, int* a, int* b, double* c);

}  // namespace quellix
