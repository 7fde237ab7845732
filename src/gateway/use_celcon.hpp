#pragma once
// The sub-dispatcher of the cells container: the gateway's jobs 80 to 104
// as local jobs 0 to 24. Below, n + 1 is the length of a lifted point and
// of a normal, r the number of supports, k a cell, positions count from 1:
//
//   0 (80)  reads a configuration from a file named on the current input
//   1 (81)  writes the configuration and "The mixed volume is <mv>."
//   2 (82)  a[0] := number of cells      3 (83) a[0] := dimension (n + 1)
//   4 (84)  a[0] := r, b := the type of mixture (a[0] := 0 without one)
//   5 (85)  a[0] := r, b := the number of points of every lifted support
//   6 (86)  c := point b[0] of lifted support a[0]
//   7 (87)  c := the normal of cell a[0]
//   8 (88)  b := the number of points in every component of cell a[0]
//   9 (89)  c := point b[1] of component b[0] of cell a[0]
//  10 (90)  b[0] := the mixed volume of cell a[0]
//  11 (91)  the type of mixture b[0..a[0]-1]
//  12 (92)  appends the point c[0..b[0]-1] to lifted support a[0]
//  13 (93)  appends the cell of a[0] = r, a[1] = n + 1, a[2] = 1 + r + L
//           ints in b: b[0] = L, b[1..r] the counts, then the L labels;
//           c the normal
//  14 (94)  clears the lifted supports and the cells
//  15 (95)  cell a[0] into b and c in the layout of job 93 (a unchanged)
//  16 (96)  makes a random coefficient system
//  17 (97)  reads one by dialogue       18 (98) writes it, "THE SOLUTIONS :"
//  19 (99)  copies it to the systems container
//  20 (100) takes it from the systems container
//  21 (101) creates the polyhedral homotopy
//  22 (102) b[0] := number of start solutions of cell a[0]
//  23 (103) tracks start solution b[0] of cell a[0] (b[1] /= 0: reporting)
//  24 (104) appends target solution b[0] of cell a[0] to the solutions
//
// Every failure gives 1: those the jobs find themselves silently, and an
// exception of a job after the line "Exception raised in use_celcon
// handling job <local number>.  Will try to ignore..." on the current
// output; another number writes "invalid operation". Nothing escapes.
namespace quellix {

int use_celcon(int job, int* a, int* b, double* c);

}  // namespace quellix
