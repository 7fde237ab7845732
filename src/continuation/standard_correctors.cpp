/*
 * Looks through a range of path records for the first whose solution agrees with a given point.
 */
#include "continuation/standard_correctors.hpp"

namespace quellix::standard_correctors {

natural equals(const standard_continuation_data::solu_info_array& sa, const vector& x, integer i,
               double tol, integer j) {
  for (; j < i; ++j) {
    const auto& s = sa(j).solution;
    if (!s) throw constraint_error("a path record without its solution");
    bool close = true;
    // Every coordinate must differ by strictly less than tol; the first that does not ends the
    // scan.
    for (integer k = x.first(); k <= x.last() && close; ++k) close = absval(s->v(k) - x(k)) < tol;
    if (close) return j;
  }
  return i;
}

}  // namespace quellix::standard_correctors
