#pragma once
// Tests by which refined solutions in double precision are classified: the
// instance of generic_solution_diagnostics (real, clustered, multiplicity),
// and whether a solution is at infinity. The magnitude absval raises
// constraint_error for a part that is not finite.
#include "numbers/standard_natural_numbers.hpp"
#include "solutions/generic_solution_diagnostics.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::standard_solution_diagnostics {

using standard_complex_solutions::solution;
using standard_complex_solutions::solution_array;
using standard_complex_solutions::solution_list;

// is_real, equal, is_clustered and multiplicity.
using namespace generic_solution_diagnostics::operations;

// With prj, s is in projective coordinates, the last one homogenising: true
// when absval(v(n)) < 1/tol. Without, true when some coordinate has
// absval(v(k)) > tol.
bool at_infinity(const solution& s, bool prj, double tol);

}  // namespace quellix::standard_solution_diagnostics
