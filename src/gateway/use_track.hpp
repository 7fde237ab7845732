#pragma once
// The sub-dispatcher of the path-tracking and witness-set jobs: the
// gateway's jobs 150 to 171, numbered 0 to 21.
//
//   19 (169) the witness set of polynomial k = a[0] of the systems
//            container, written to the file named by the n = a[1] character
//            codes in b (created anew): the witness points on a random line
//            found silently to the accuracy 1e-10, then the root finder's
//            report; 19 on any failure, after the line "Exception raised at
//            hypersurface witness set computation." (also for a k outside
//            the container, an empty name, or a polynomial of degree below 1;
//            a null a reaches the gateway's handler)
//
// The other numbers of the band answer as invalid numbers until they are
// built, and so does a number outside 0 to 21: the line "  Sorry.  Invalid
// operation." and the result 1.
namespace quellix {

int use_track(int job, int* a, int* b, double* c);

}  // namespace quellix
