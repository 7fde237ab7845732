#pragma once
// The sub-dispatcher of the path-tracking and witness-set jobs: the
// gateway's jobs 150 to 171, numbered 0 to 21.
//
//    0, 1 (150, 151) the target system, the start system (its file left
//          open as the solution input file) read by dialogue
//    2, 3 (152, 153) the homotopy of the stored systems with a random gamma
//          or with gamma = c[0] + i c[1]; 4 (154) clears it
//    5, 6 (155, 156) tracks the start solution of b = [n, m], c from t = 0
//          silently or with a report on the output file: a[0..3] := steps,
//          failed steps, iterations, linear systems; b[0] := m, c := the
//          end point with t = (re t, length of the path); 5 or 6 after a
//          crash (no homotopy included), the outputs written all the same
//    7 (157) on the output file: the statistics a[0..3] of path a[4], the
//          diagnosis (tolerances 1e-12, 1e-8) and the solution of b, c with
//          t made real and the length of the path from im t
//    8, 9, 10 (158 to 160) the a[0] characters of b, ints of b or doubles
//          of c on the output file, with no line end; nothing for a[0] <= 0
//   11, 12, 13 (161 to 163) the target, start or linear-product start
//          system read from the file named by the a[0] codes of b; 161, 12
//          or 13 after "Exception raised when opening <name> for target
//          system." (start system.); 163 when the linear-product reader
//          fails
//   14 (164) the homotopy one step down the cascade (gamma 1)
//   15 (165) the diagonal homotopy of witness sets of dimensions a[0]
//          (target system) and b[0] (start system); 15 on failure
//   16 (166) witness set a[0] (1 or 2) read by dialogue: a[0] := points'
//          dimension, b[0] := its dimension, b[1] := its degree; 16 on
//          failure ("Wrong value on input : k" for another k)
//   17 (167) witness file a[0] rewound to its first point: b[0] := degree,
//          b[1] := dimension; 17 on failure
//   18 (168) a[0] := the top dimension of the diagonal cascade of
//          a = [na, nb] unknowns and b = [da, db] dimensions, the larger
//          dimension first; 18 on failure
//   19 (169) the witness set of polynomial k = a[0] of the systems
//          container, written to the file named by the n = a[1] character
//          codes in b (created anew): the witness points on a random line
//          found silently to the accuracy 1e-10, then the root finder's
//          report; 19 when that accuracy is not reached, and 19 after the
//          line "Exception raised at hypersurface witness set computation."
//          on any failure (also for a k outside the container, an empty
//          name, or a polynomial of degree below 1; a null a reaches the
//          gateway's handler)
//   20 (170) the diagonal with a[0] slack unknowns collapsed and embedded
//          with a[0] + a[1] slack unknowns, in both containers
//   21 (171) for a[0] > 0: the last equation and unknown dropped from the
//          system of the systems container and the last coordinate from
//          every solution of the solutions container
// Jobs 20 and 21 make the new system and solutions first and replace both
// containers only when both are made: a failure (empty containers
// included) leaves them as they were, after its line, with 20 or 21.
//
// Exceptions of jobs 0 to 10 and 14 pass to the gateway. A number outside
// 0 to 21 writes "  Sorry.  Invalid operation." and gives 1.
namespace quellix {

int use_track(int job, int* a, int* b, double* c);

}  // namespace quellix
