/*
 * Flags solutions at infinity by the magnitude of their coordinates.
 */
#include "solutions/standard_solution_diagnostics.hpp"

namespace quellix::standard_solution_diagnostics {

using standard_complex_numbers::absval;

bool at_infinity(const solution& s, bool prj, double tol) {
  // With tol 1e8, a last coordinate below 1e-8 qualifies.
  if (prj) return absval(s.v(s.n)) < 1.0 / tol;
  for (const auto& x : s.v)
    if (absval(x) > tol) return true;
  return false;
}

}  // namespace quellix::standard_solution_diagnostics
