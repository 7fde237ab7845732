#pragma once
// Linear systems of doubles: LU factorisation with partial pivoting and a
// condition estimate, the solve with the factors, row-echelon forms and the
// incremental triangulation with column pivoting. Every number that lufac,
// lufco and lusolve read or form must be a finite double (constraint_error
// otherwise).
#include "linear_algebra/generic_floating_linear_solvers.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_floating_linear_solvers {
using namespace generic_floating_linear_solvers::operations;
}  // namespace quellix::standard_floating_linear_solvers
