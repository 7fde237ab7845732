#pragma once
// Tests by which refined multiprecision solutions are classified, with
// multiprecision tolerances: the instance of generic_solution_diagnostics
// (is_real, equal, is_clustered, multiplicity).
#include "solutions/generic_solution_diagnostics.hpp"
#include "solutions/multprec_complex_solutions.hpp"

namespace quellix::multprec_solution_diagnostics {

using multprec_complex_solutions::solution;
using multprec_complex_solutions::solution_array;
using multprec_complex_solutions::solution_list;

using namespace generic_solution_diagnostics::operations;

}  // namespace quellix::multprec_solution_diagnostics
