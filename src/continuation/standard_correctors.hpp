#pragma once
// Correctors in double precision: the Newton corrector of
// generic_correctors (see there) over the double-precision numbers of
// standard_path_numbers, in its affine and projective kinds and its path
// and end-game stages, and the clash test of the lock-step correctors.
// Nothing is allocated.
#include "continuation/generic_correctors.hpp"
#include "continuation/path_homotopy.hpp"
#include "continuation/path_workspace.hpp"
#include "continuation/standard_continuation_data.hpp"
#include "continuation/standard_path_numbers.hpp"
#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "vectors/standard_complex_norms_equals.hpp"

namespace quellix::standard_correctors {

using standard_complex_numbers::complex_number;
using standard_complex_vectors::vector;

using generic_correctors::stage;

// equals (the clash test), correct, affine_corrector, projective_corrector.
using namespace generic_correctors::operations;

// The convergence test of a correction, for the lock-step correctors.
using generic_correctors::converged;

}  // namespace quellix::standard_correctors
