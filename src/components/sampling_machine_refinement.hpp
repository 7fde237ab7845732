#pragma once
// Multiprecision refinement of the sampling machine's samples: the point at
// the machine's size mpsize, corrected by Newton's method in multiprecision
// (mpepsxa, mpepsfa, mpmaxit) on the machine's multiprecision system whose
// last k equations are the slices mphyp (1..k, each indexed 0..n).
//
// The forms with a file write the Newton steps when report holds and, in
// any case, the line "  err : ..  rco : ..  res : ..  #it : " with the
// count. Checked before anything is built, with constraint_error: the
// machine's multiprecision part, the slices and a point of n coordinates.
#include "numbers/text_files.hpp"
#include "solutions/multprec_complex_solutions.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/multprec_complex_vecvecs.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::sampling_machine {

// s and hyp converted to mpsize (mps and mphyp new), then mps corrected.
void refine(const standard_complex_solutions::solution& s,
            const standard_complex_vecvecs::vecvec& hyp, multprec_complex_solutions::solution& mps,
            multprec_complex_vecvecs::vecvec& mphyp);
void refine(text_files::file_type& file, bool report, const standard_complex_solutions::solution& s,
            const standard_complex_vecvecs::vecvec& hyp, multprec_complex_solutions::solution& mps,
            multprec_complex_vecvecs::vecvec& mphyp);
// mps and mphyp brought to mpsize in place, then mps corrected.
void refine(multprec_complex_solutions::solution& mps, multprec_complex_vecvecs::vecvec& mphyp);
void refine(text_files::file_type& file, bool report, multprec_complex_solutions::solution& mps,
            multprec_complex_vecvecs::vecvec& mphyp);
// On the given slices, which keep their numbers and sizes.
void refine_on_slices(const standard_complex_solutions::solution& s,
                      const multprec_complex_vecvecs::vecvec& mphyp,
                      multprec_complex_solutions::solution& mps);
void refine_on_slices(text_files::file_type& file, bool report,
                      const standard_complex_solutions::solution& s,
                      const multprec_complex_vecvecs::vecvec& mphyp,
                      multprec_complex_solutions::solution& mps);
void refine_on_slices(multprec_complex_solutions::solution& mps,
                      const multprec_complex_vecvecs::vecvec& mphyp);
void refine_on_slices(text_files::file_type& file, bool report,
                      multprec_complex_solutions::solution& mps,
                      const multprec_complex_vecvecs::vecvec& mphyp);

}  // namespace quellix::sampling_machine
