#include "solutions/standard_solution_diagnostics.hpp"

#include <cmath>

namespace quellix::standard_solution_diagnostics {

using standard_complex_numbers::absval;
using standard_complex_solutions::link_to_solution;
using standard_complex_solutions::detail::record;

namespace {

bool coincide(const solution& s1, const solution& s2, double tol) {
  for (integer k = 1; k <= s1.n; ++k)
    if (!(absval(s1.v(k) - s2.v(k)) < tol)) return false;
  return true;
}

}  // namespace
using namespace standard_complex_solutions::list_of_solutions;

bool is_real(const solution& s, double tol) {
  for (const auto& x : s.v)
    if (!(std::fabs(x.im) <= tol)) return false;
  return true;
}

bool equal(const solution& s1, const solution& s2, double tol) { return coincide(s1, s2, tol); }

natural is_clustered(const solution& s, natural nb, const solution_list& sols, double tol) {
  natural position = 1;
  for (solution_list t = sols; !is_null(t); t = tail_of(t), ++position)
    if (position != nb && coincide(s, record(head_of(t)), tol)) return position;
  return nb;
}

integer is_clustered(const solution& s, integer nb, const solution_array& sa, double tol) {
  for (std::int64_t k = 0; k < sa.length(); ++k) {
    const auto i = static_cast<integer>(sa.first() + k);
    if (i != nb && coincide(s, record(sa.data()[k]), tol)) return i;
  }
  return nb;
}

natural multiplicity(const solution& s, const solution_list& sols, double tol) {
  natural count = 0;
  for (solution_list t = sols; !is_null(t); t = tail_of(t))
    if (coincide(s, record(head_of(t)), tol)) ++count;
  return count;
}

natural multiplicity(const solution& s, const solution_array& sa, double tol) {
  natural count = 0;
  for (const link_to_solution& ls : sa)
    if (coincide(s, record(ls), tol)) ++count;
  return count;
}

bool at_infinity(const solution& s, bool prj, double tol) {
  if (prj) return absval(s.v(s.n)) < 1.0 / tol;
  for (const auto& x : s.v)
    if (absval(x) > tol) return true;
  return false;
}

}  // namespace quellix::standard_solution_diagnostics
