#pragma once
// Predictors in multiprecision: the kernels and the dispatch of
// generic_predictors (see there) over the multiprecision numbers of
// multprec_path_numbers. Where the double-precision twins differ: the real
// step has no form in powers of t (pow is accepted and ignored) and snaps
// to the target only when it passes Re target or comes strictly within tol
// of it; the geometric step snaps strictly within tol; the circular secant
// moves x when d equals tol too. Every kernel computes fresh numbers; the
// vectors it updates keep their storage.
#include "continuation/generic_predictors.hpp"
#include "continuation/multprec_continuation_data.hpp"
#include "continuation/multprec_path_numbers.hpp"
#include "numbers/multprec_complex_numbers.hpp"
#include "solutions/multprec_complex_solutions.hpp"
#include "vectors/multprec_complex_norms_equals.hpp"
#include "vectors/multprec_complex_vectors.hpp"

namespace quellix::multprec_predictors {

using multprec_complex_numbers::complex_number;
using multprec_complex_solutions::solution_array;
using multprec_complex_vectors::vector;
using multprec_floating_numbers::floating_number;

using namespace generic_predictors::operations;

// x := x + factor (x - prev_x), part by part.
inline void secant_update(vector& x, const vector& prev_x, const floating_number& factor) {
  generic_predictors::extrapolate(x, prev_x, factor);
}

}  // namespace quellix::multprec_predictors
