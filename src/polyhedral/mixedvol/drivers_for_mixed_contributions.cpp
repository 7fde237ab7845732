/*
 * Applies a sweep routine to a tuple of supports, reports on file how many points each support
 * lost, and replaces the supports by the reduced ones. The public sweep functions only choose the
 * routine and the timing tags. They hand these to once for a single pass, or to full, which calls
 * once again on the already reduced supports until a pass returns 0. Counting goes through
 * count_zero_contributions in both cases.
 */
#include "polyhedral/mixedvol/drivers_for_mixed_contributions.hpp"

#include <string>

#include "numbers/errors.hpp"
#include "numbers/timing_package.hpp"
#include "polyhedral/subdivisions/contributions_to_mixed_volume.hpp"

namespace quellix::drivers_for_mixed_contributions {

namespace {

namespace ail = arrays_of_integer_vector_lists;
namespace gl = generic_lists;
namespace tf = text_files;
namespace tp = timing_package;

using sweep_routine = array_of_lists (*)(const array_of_lists&);

natural once(file_type& file, array_of_lists& supports, sweep_routine sweep, const char* tag) {
  // A pass needs a first point of the first support (the length of the
  // points): an empty first support raises list_is_null of the lists here,
  // before anything is written or changed. The sweep routines themselves
  // pass over empty supports.
  static_cast<void>(lists_of_integer_vectors::head_of(supports(supports.first())));
  tp::timing_widget timer;
  tp::tstart(timer);
  // The sweep runs before the try block: if it throws, there is no reduced list to clear yet.
  array_of_lists reduced = sweep(supports);
  tp::tstop(timer);
  natural eliminated = 0;
  try {
    eliminated = count_zero_contributions(file, supports, reduced);
    tf::new_line(file);
    tp::print_times(file, timer, tag);
    tf::new_line(file);
    // The copy comes last, because the count needs the old supports and a failed write must leave
    // them as they were.
    ail::copy(reduced, supports);
  } catch (...) {
    ail::deep_clear(reduced);
    throw;
  }
  ail::deep_clear(reduced);
  return eliminated;
}

// Passes that remove 3, 1 and 0 points give 4; the last one is still reported and timed.
natural full(file_type& file, array_of_lists& supports, sweep_routine sweep, const char* once_tag,
             const char* tag) {
  tp::timing_widget timer;
  tp::tstart(timer);
  natural total = 0;
  for (;;) {
    const natural eliminated = once(file, supports, sweep, once_tag);
    if (eliminated == 0) break;
    total += eliminated;
  }
  tp::tstop(timer);
  tf::new_line(file);
  tp::print_times(file, timer, tag);
  tf::new_line(file);
  return total;
}

}  // namespace

natural count_zero_contributions(file_type& file, const array_of_lists& before,
                                 const array_of_lists& after) {
  // Holding both end indices is enough, since the index range has no gaps.
  if (!before.empty() && !(after.contains(before.first()) && after.contains(before.last())))
    throw constraint_error("the supports after the sweep lack an index of those before");
  tf::new_line(file);
  tf::put_line(file, "#Eliminated points per component : ");
  natural sum = 0;
  for (integer i = before.first(); i <= before.last(); ++i) {
    // A support going from 7 points to 5 is written as 2; after(i) must not be longer than
    // before(i).
    const natural lost = gl::length_of(before(i)) - gl::length_of(after(i));
    tf::put(file, "  " + std::to_string(lost));
    sum += lost;
  }
  tf::new_line(file);
  return sum;
}

natural once_simple_sweep(file_type& file, array_of_lists& supports) {
  return once(file, supports, contributions_to_mixed_volume::simple_sweep, "one simple sweep");
}

natural once_exhaustive_sweep(file_type& file, array_of_lists& supports) {
  return once(file, supports, contributions_to_mixed_volume::exhaustive_sweep, "exhaustive sweep");
}

natural full_simple_sweep(file_type& file, array_of_lists& supports) {
  return full(file, supports, contributions_to_mixed_volume::simple_sweep, "one simple sweep",
              "full simple sweep");
}

natural full_exhaustive_sweep(file_type& file, array_of_lists& supports) {
  return full(file, supports, contributions_to_mixed_volume::exhaustive_sweep, "exhaustive sweep",
              "full exhaustive sweep");
}

}  // namespace quellix::drivers_for_mixed_contributions
