#pragma once
// The hypersurface sampler's path tracker: it moves witness points t of
// p = 0 from one line to another by a predictor-corrector of its own.
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::hypersurface_samplers {

using standard_complex_poly_sysfun::eval_poly_sys;
using standard_complex_vectors::vector;
using boolean_array = ranged_arrays::ranged_array<bool>;

// ---------------------------------------------------------------------------
// Sampler: moves every t(i), by increasing i, from the line b0 + t v0 to the
// line b1 + t v1 along b(s) = (1 - s) b0 + s b1, v(s) = (1 - s) v0 + s v1,
// s from 0 to 1, by a predictor-corrector tracker of its own: step size
// 0.01 at most and at the start, at most 4 Newton steps of tolerance 1e-8
// per correction, the step halved after a failed correction (a Newton step
// that raises, or whose value or step is not finite, fails it) and grown by 1.25 from the fourth
// success in a row on, at most 5000 steps per path. A failed path leaves t(i) at its last iterate.
// The reporting form writes a verdict per path ("Path i reached end in k steps." or "Path i failed
// to reach the end."), with output also every step and Newton step.

void silent_hypersurface_sampler(const eval_poly_sys& ep, const vector& b0, const vector& v0,
                                 const vector& b1, const vector& v1, vector& t);
// The same, with failed(i) true when the path of t(i) failed; failed has
// t's range (also for the reporting form below).
void silent_hypersurface_sampler(const eval_poly_sys& ep, const vector& b0, const vector& v0,
                                 const vector& b1, const vector& v1, vector& t,
                                 boolean_array& failed);
void reporting_hypersurface_sampler(text_files::file_type& file, const eval_poly_sys& ep,
                                    const vector& b0, const vector& v0, const vector& b1,
                                    const vector& v1, bool output, vector& t);
void reporting_hypersurface_sampler(text_files::file_type& file, const eval_poly_sys& ep,
                                    const vector& b0, const vector& v0, const vector& b1,
                                    const vector& v1, bool output, vector& t,
                                    boolean_array& failed);

}  // namespace quellix::hypersurface_samplers
