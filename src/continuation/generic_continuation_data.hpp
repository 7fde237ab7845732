#pragma once
// The records that the path trackers pass around, over the numbers of one
// precision. The predictor and corrector settings of one stage of a path
// (pred_pars, corr_pars over the real type R of step sizes and
// tolerances), one path's solution with its diagnostics and statistics
// (solu_info over the solution numbers N of generic_solutions), arrays of
// them, and the conversions between them and the solution records, arrays
// and lists. standard_continuation_data is the double instance (with the
// lists of arrays), multprec_continuation_data the multiprecision one.
//
// A solu_info holds a link to its solution record. "shallow" operations put
// the caller's link into the result, so both share the record; "deep" ones
// put a new copy there. Links are shared pointers: releasing a record
// through one holder never frees a record another holder still reaches.
// Numbers are values: a copy of a record copies its numbers.
//
// Whenever a solution is made from a solu_info, the linked record first
// takes the path's diagnostics: err := abs_correction, rco := rcond,
// res := abs_residual; t, m and the coordinates stay as the tracker left
// them. Null solution links are refused (constraint_error) wherever a
// record is read.
#include <memory>
#include <utility>

#include "numbers/abstract_ring.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "solutions/generic_solutions.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::generic_continuation_data {

// Predictor settings of one stage (path or end game).
template <class R>
struct pred_pars {
  R min_step_size{};
  R max_step_size{};
  R expansion_factor{};
  R reduction_factor{};
  natural success_steps = 0;
  natural predictor_type = 0;
  R end_game_distance{};  // zero in the end-game record
  natural power_of_t = 0;
};

// Corrector settings of one stage.
template <class R>
struct corr_pars {
  R rel_correction_tol{};
  R abs_correction_tol{};
  R rel_residual_tol{};
  R abs_residual_tol{};
  natural max_iterations = 0;
  natural max_total_iterations = 0;
};

// One path: its solution, the last corrector measures and the statistics.
template <class N>
struct solu_info {
  using numbers = N;
  using real = typename N::real;
  generic_solutions::link_to_solution<N> solution;
  real rel_correction{};
  real abs_correction{};
  real rel_residual{};
  real abs_residual{};
  real rcond{};
  real path_length{};
  natural step_count = 0;
  natural failure_count = 0;
  natural iteration_count = 0;
  natural system_count = 0;
};

template <class N>
class solu_info_array : public ranged_arrays::ranged_array<solu_info<N>> {
 public:
  using ranged_arrays::ranged_array<solu_info<N>>::ranged_array;
};

namespace detail {

template <class N>
const generic_solutions::solution<N>& record(const generic_solutions::link_to_solution<N>& s) {
  if (!s) throw constraint_error("a path record without its solution");
  return *s;
}

}  // namespace detail

// The link rules the instances share: the diagnostics written into a linked
// record, and the two ways a link enters a new holder.

// The linked record, after it took the path's diagnostics.
template <class N>
generic_solutions::solution<N>& with_diagnostics(const solu_info<N>& s) {
  if (!s.solution) throw constraint_error("a path record without its solution");
  generic_solutions::solution<N>& r = *s.solution;
  r.err = s.abs_correction;
  r.rco = s.rcond;
  r.res = s.abs_residual;
  return r;
}

// The two ways a link enters a new holder: shared, or a new copy.
struct shared {
  template <class N>
  generic_solutions::link_to_solution<N> operator()(
      const generic_solutions::link_to_solution<N>& s) const {
    detail::record(s);
    return s;
  }
};
struct copied {
  template <class N>
  generic_solutions::link_to_solution<N> operator()(
      const generic_solutions::link_to_solution<N>& s) const {
    return std::make_shared<generic_solutions::solution<N>>(detail::record(s));
  }
};

namespace detail {

template <class A, class B>
void require_same_range(const A& a, const B& b) {
  if (a.first() != b.first() || a.last() != b.last())
    throw constraint_error("arrays of different index ranges");
}

// Path records over 1..length of sols, entry k holding make(k-th link).
template <class N, class Make>
solu_info_array<N> from_list(const generic_solutions::solution_list<N>& sols, Make make) {
  namespace lists = generic_solutions::list_operations;
  solu_info_array<N> r(1, lists::length_of(sols));
  integer k = 1;
  for (const auto& ls : items(sols)) r.unchecked(k++).solution = make(ls);
  return r;
}

template <class N, class Make>
solu_info_array<N> from_array(const generic_solutions::solution_array<N>& sa, Make make) {
  solu_info_array<N> r(sa.first(), sa.last());
  for (integer i = sa.first(); i <= sa.last(); ++i) r.unchecked(i).solution = make(sa.unchecked(i));
  return r;
}

// The solutions of s in index order, each link made by make after the
// diagnostics were written.
template <class N, class Make>
generic_solutions::solution_list<N> to_list(const solu_info_array<N>& s, Make make) {
  generic_solutions::solution_list<N> first, last;
  for (const solu_info<N>& e : s) {
    with_diagnostics(e);
    generic_solutions::operations::append(first, last, make(e.solution));
  }
  return first;
}

template <class N, class Make>
generic_solutions::solution_array<N> to_array(const solu_info_array<N>& s, Make make) {
  generic_solutions::solution_array<N> r(s.first(), s.last());
  for (integer i = s.first(); i <= s.last(); ++i) {
    with_diagnostics(s.unchecked(i));
    r.unchecked(i) = make(s.unchecked(i).solution);
  }
  return r;
}

}  // namespace detail

inline namespace operations {

// Conversions into path records: every statistic 0.

template <class N>
solu_info<N> shallow_create(const generic_solutions::link_to_solution<N>& s) {
  solu_info<N> r;
  r.solution = shared{}(s);
  return r;
}
template <class N>
solu_info<N> deep_create(const generic_solutions::solution<N>& s) {
  solu_info<N> r;
  r.solution = std::make_shared<generic_solutions::solution<N>>(s);
  return r;
}
template <class N>
solu_info_array<N> shallow_create(const generic_solutions::solution_array<N>& sa) {
  return detail::from_array(sa, shared{});
}
template <class N>
solu_info_array<N> deep_create(const generic_solutions::solution_array<N>& sa) {
  return detail::from_array(sa, copied{});
}
// Indexed 1..length.
template <class N>
solu_info_array<N> shallow_create(const generic_solutions::solution_list<N>& sols) {
  return detail::from_list(sols, shared{});
}
template <class N>
solu_info_array<N> deep_create(const generic_solutions::solution_list<N>& sols) {
  return detail::from_list(sols, copied{});
}

// Conversions back into solutions, after writing the diagnostics into the
// linked records.

template <class N>
generic_solutions::link_to_solution<N> shallow_create(const solu_info<N>& s) {
  with_diagnostics(s);
  return s.solution;
}
template <class N>
generic_solutions::solution<N> deep_create(const solu_info<N>& s) {
  return with_diagnostics(s);
}
template <class N>
generic_solutions::solution_array<N> shallow_create(const solu_info_array<N>& s) {
  return detail::to_array(s, shared{});
}
template <class N>
generic_solutions::solution_array<N> deep_create(const solu_info_array<N>& s) {
  return detail::to_array(s, copied{});
}
// In index order.
template <class N>
generic_solutions::solution_list<N> shallow_create_list(const solu_info_array<N>& s) {
  return detail::to_list(s, shared{});
}
template <class N>
generic_solutions::solution_list<N> deep_create_list(const solu_info_array<N>& s) {
  return detail::to_list(s, copied{});
}

// Copies between records and arrays (equal index ranges, else
// constraint_error before anything changes).

// sa's records released, then sa(i) := a new copy of the solution of s(i).
template <class N>
void copy(const solu_info_array<N>& s, generic_solutions::solution_array<N>& sa) {
  detail::require_same_range(s, sa);
  for (const solu_info<N>& e : s) detail::record(e.solution);
  generic_solutions::operations::clear(sa);
  for (integer i = s.first(); i <= s.last(); ++i)
    sa.unchecked(i) = copied{}(s.unchecked(i).solution);
}
// The solution of s(i) replaced by a new copy of sa(i); the other fields
// stay.
template <class N>
void copy(const generic_solutions::solution_array<N>& sa, solu_info_array<N>& s) {
  detail::require_same_range(sa, s);
  for (const auto& e : sa) detail::record(e);
  for (integer i = sa.first(); i <= sa.last(); ++i)
    s.unchecked(i).solution = copied{}(sa.unchecked(i));
}
// The six numbers and four counters; s2's link stays.
template <class N>
void copy_info(const solu_info<N>& s1, solu_info<N>& s2) {
  generic_solutions::link_to_solution<N> keep = std::move(s2.solution);
  s2 = s1;
  s2.solution = std::move(keep);
}
// s2's solution replaced by a new copy of s1's.
template <class N>
void copy_solu(const solu_info<N>& s1, solu_info<N>& s2) {
  s2.solution = copied{}(s1.solution);
}
// copy_info, then copy_solu.
template <class N>
void copy(const solu_info<N>& s1, solu_info<N>& s2) {
  copy_info(s1, s2);
  copy_solu(s1, s2);
}

// Statistics.

// The six numbers zero, the four counters 0; the link stays.
template <class N>
void init_info(solu_info<N>& s) {
  using R = typename N::real;
  s.rel_correction = s.abs_correction = s.rel_residual = s.abs_residual = abstract_ring::zero<R>();
  s.rcond = s.path_length = abstract_ring::zero<R>();
  s.step_count = s.failure_count = s.iteration_count = s.system_count = 0;
}
// s1's path length and counters grow by s2's; its diagnostics stay.
template <class N>
void add_info(solu_info<N>& s1, const solu_info<N>& s2) {
  using standard_integer_numbers::plus;
  s1.path_length = s1.path_length + s2.path_length;
  s1.step_count = plus(s1.step_count, s2.step_count);
  s1.failure_count = plus(s1.failure_count, s2.failure_count);
  s1.iteration_count = plus(s1.iteration_count, s2.iteration_count);
  s1.system_count = plus(s1.system_count, s2.system_count);
}
// s1 takes s2's five diagnostics; path length and counters accumulate.
template <class N>
void update_info(solu_info<N>& s1, const solu_info<N>& s2) {
  s1.rel_correction = s2.rel_correction;
  s1.abs_correction = s2.abs_correction;
  s1.rel_residual = s2.rel_residual;
  s1.abs_residual = s2.abs_residual;
  s1.rcond = s2.rcond;
  add_info(s1, s2);
}

// Clearing: the record released, the link null (of every entry).
template <class N>
void clear(solu_info<N>& s) {
  s.solution.reset();
}
template <class N>
void clear(solu_info_array<N>& s) {
  for (solu_info<N>& e : s) e.solution.reset();
}

}  // namespace operations

}  // namespace quellix::generic_continuation_data
