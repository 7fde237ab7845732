#pragma once
// The sub-dispatcher of the solutions. The gateway's jobs 30 to 37 (local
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
//  10 to 25 (130 to 145) the solution files, one solution at a time: opens
//          the solution input file (130) or creates the output file (131)
//          by dialogue; passes "SOLUTIONS" (132); reads the header into
//          a[0], b[0] (133: zeros on failure); writes the header a[0],
//          b[0] (134); reads the next solution of dimension a[0] (135);
//          writes the solution of b, c as number a[0] + 1 and raises a[0]
//          (136); closes input file a[0] (137: 0 the solution input file,
//          1 and 2 the witness files, nothing for another k) or the output
//          file (138); on the output file of the operations state: a line
//          end and "THE SOLUTIONS" (139), the header (140), the next
//          solution (141). Start solutions of the stored start system with
//          a[0] = n polynomials: number a[1] of the total-degree system
//          (142: 1 to the product of the degrees); the next nonsingular
//          choice of the linear-product system after the a[1] delivered
//          (143: a[1] = 0 starts anew, a[0] and a[1] written back); choice
//          a[1] of it (144, rco = 1). The next point of dimension a[1] of
//          witness file a[0], placed by symbol array 0 (145: fails before
//          that array is stored). Each gives its gateway number on failure
//          (but 130, 131, 138, 139, which pass every exception on).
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
// Every other number (local 8, 9 and 26 to 29 among them, which name no
// job) writes "invalid operation" and gives 1. Exceptions pass to the
// gateway.
namespace quellix {

int use_solcon(int job, int* a, int* b, double* c);

}  // namespace quellix
