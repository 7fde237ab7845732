#pragma once
// Predictors in double precision: the kernels and the dispatch of
// generic_predictors (see there) over the double-precision numbers of
// standard_path_numbers, and the banners of the predictor types. Here the
// real step snaps to the target when it would come within tol of it or
// reach it (equality included), may go in powers of t, and the geometric
// step snaps within tol, equality included.
#include "continuation/generic_predictors.hpp"
#include "continuation/path_homotopy.hpp"
#include "continuation/path_workspace.hpp"
#include "continuation/standard_continuation_data.hpp"
#include "continuation/standard_path_numbers.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_predictors {

using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution_array;
using standard_complex_vectors::vector;

// The banner of a predictor type, "( x:Sec,t:Rea )" and so on; "" outside
// 0..6.
const char* banner(natural type);

using namespace generic_predictors::operations;

// x := x + f v, part by part: the point kernel the path followers move along a tangent with.
using generic_predictors::move_along;

}  // namespace quellix::standard_predictors
