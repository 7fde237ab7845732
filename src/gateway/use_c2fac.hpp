#pragma once
// The sub-dispatcher of the factorization jobs. The gateway's jobs 40 to 65
// as local jobs 0 to 25, which sample a witness set and break it up into
// irreducible factors by monodromy loops, through the sampling operations
// and the monodromy state. Below, k is the dimension of the witness set, n
// the number of unknowns of its embedded system, N the number of witness
// points (or of equations, in job 44); a slice set crosses as 2 k (n + 1)
// doubles, slice after slice, each coefficient 0..n as (re, im):
//
//    0 (40) writes the menu
//    1 (41) a witness set read by dialogue into both containers (appended):
//           a[0] := equations, b[0] := k, b[1] := points
//    2 (42) the sampling operations from both containers, of dimension a[0]
//    3 (43) coefficient b[0] of new slice a[0] (from 0) := c[0] + c[1] i
//    4 (44) gamma constant a[0] (from 0) := c[0] + c[1] i
//    5 (45) the points on the new slices replace the solutions container
//    6 (46) start and new slices and points exchanged
//    7 (47) the sampler's embedded system into the systems container
//    8 (48) the witness points of job 42 replace the solutions container
//    9 (49) a copy of grid slot a[0] replaces the solutions container
//   10 (50) the monodromy state for a[0] loops, b[0] points, dimension b[1]
//   11 (51) the solutions container's list stored in the next grid slot
//   12 (52) b[0..N-1] := the permutation of the last stored list
//   13 (53) the groups merged along b[0..a[0]-1]: a[0], a[1] := the number
//           of groups before and after; a[0] within 0..the witness points
//           of job 50
//   14 (54) the groups on the output file (nothing before job 50)
//   15 (55) a[0] := 1 when the linear trace certifies every group, else 0
//   16 (56) c[0], c[1] := the trace grid's maximal error, minimal distance
//   17 (57) c[0] := the linear-trace difference of the a[0] labels of b
//   18 (58) b[0] := position of label a[0] in grid slot a[1], or 0
//   19 (59) a table of sections 0..a[0], section 0 the start slices
//   20 (60) the a[0] = 2 a[1] (a[2] + 1) doubles of c as the next section
//   21 (61) c := the a[0] doubles of section b[0] (nothing when it is not
//           there); a[0] must be twice its number of coefficients
//   22 (62) start slices := section 0, new slices := section a[0]
//   23 (63) the point labelled b[0] moved from section a[0] to section
//           a[1]: b[0] := the label of the stored point it reaches, or 0
//           (section s lies in grid slot 0 for s = 0, else s + 2)
//   24 (64) a witness set from the file named by the a[0] codes of b into
//           both containers (appended), as job 41 gives it back
//   25 (65) the containers' system and solutions written to the file named
//           by the a[0] codes of b
//
// Every job but 40, 45 and 46 catches the exceptions of all its work, the
// reading of its arrays included, writes its own line on standard output
// and returns its gateway number (job 49 returns 59); what it changed
// before stays changed. Jobs 45 and 46 let theirs pass to the gateway.
// Indices, counts and sizes from C are checked, and a bad one is such an
// exception. A number outside 0 to 25 writes "  Sorry.  Invalid
// operation." and gives 1.
namespace quellix {

int use_c2fac(int job, int* a, int* b, double* c);

}  // namespace quellix
