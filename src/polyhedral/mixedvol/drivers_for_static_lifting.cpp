/*
 * Adds up the volumes of the cells of a mixed subdivision, either silently or while writing the
 * cells to a file. The silent form walks the cells, measures each on a private copy and sorts its
 * volume into totals by the lifting bound. The reporting forms leave measuring and summing to the
 * output routines of the subdivisions and place headings, totals and times around them. Results
 * gather in local variables and reach the reference parameters as the last step, so a call that
 * throws leaves the caller's totals as they were.
 */
#include "polyhedral/mixedvol/drivers_for_static_lifting.hpp"

#include <string>

#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "numbers/timing_package.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions_io.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions_io.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"

namespace quellix::drivers_for_static_lifting {

namespace {

namespace fms = floating_mixed_subdivisions;
namespace ims = integer_mixed_subdivisions;
using arithmetic = standard_integer_linear_solvers::arithmetic;

// The volume of the cell, measured on a copy of its record: a refinement
// that the measurement builds belongs to the copy and is released here.
natural contribution(integer n, const ivector& mix, const fms::mixed_cell& c) {
  fms::mixed_cell copy = c;
  natural v = 0;
  try {
    mixed_volume_computation::mixed_volume(n, mix, copy, v);
  } catch (...) {
    // A pointer equal to c.sub still belongs to the caller's cell, so only a refinement that the
    // measurement put in its place is released. The same test guards the normal path below.
    if (copy.sub != c.sub) fms::deep_clear(copy.sub);
    throw;
  }
  if (copy.sub != c.sub) fms::deep_clear(copy.sub);
  return v;
}

void write_total(text_files::file_type& file, const char* label, natural value) {
  text_files::put(file, label);
  text_files::put_line(file, std::to_string(value));
}

}  // namespace

// Passes the bound 0.0, which sends every volume into mv; the two other totals stay 0 and are
// dropped.
void floating_volume_computation(integer n, const ivector& mix,
                                 floating_mixed_subdivisions::mixed_subdivision& mixsub,
                                 natural& mv) {
  natural smv = 0, tmv = 0;
  floating_volume_computation(n, 0.0, mix, mixsub, mv, smv, tmv);
}

void floating_volume_computation(integer n, double stlb, const ivector& mix,
                                 floating_mixed_subdivisions::mixed_subdivision& mixsub,
                                 natural& mv, natural& smv, natural& tmv) {
  // The three sums are kept apart from the parameters because plus may throw halfway through the
  // cells.
  natural mixed = 0, stable = 0, other = 0;
  for (const fms::mixed_cell& c : items(mixsub)) {
    const natural v = contribution(n, mix, c);
    if (stlb == 0.0) {
      mixed = arithmetic::plus(mixed, v);
    } else if (fms::is_original(c, stlb)) {
      // An original cell counts in both mixed and stable, a stable one in stable alone. With
      // volumes 3 (original), 2 (stable) and 4 (neither), the results are mv = 3, smv = 5 and tmv
      // = 4.
      mixed = arithmetic::plus(mixed, v);
      stable = arithmetic::plus(stable, v);
    } else if (fms::is_stable(*c.nor, stlb, *c.pts)) {
      stable = arithmetic::plus(stable, v);
    } else {
      other = arithmetic::plus(other, v);
    }
  }
  mv = mixed;
  smv = stable;
  tmv = other;
}

void floating_volume_computation(text_files::file_type& file, integer n, double stlb,
                                 const ivector& mix,
                                 floating_mixed_subdivisions::mixed_subdivision& mixsub,
                                 natural& mv, natural& smv, natural& tmv) {
  text_files::new_line(file);
  text_files::put_line(file, "THE MIXED SUBDIVISION : ");
  text_files::new_line(file);
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  natural mixed = 0, stable = 0, total = 0;
  // With the zero bound only mixed is set. Then stable remains 0, which also suppresses the two
  // extra lines below.
  if (stlb == 0.0)
    mixed = floating_mixed_subdivisions_io::put_user(file, n, mix, mixsub);
  else
    floating_mixed_subdivisions_io::put_user(file, n, stlb, mix, mixsub, mixed, stable, total);
  timing_package::tstop(timer);
  write_total(file, "common mixed volume : ", mixed);
  if (stable != 0) {
    write_total(file, "stable mixed volume : ", stable);
    write_total(file, " total mixed volume : ", total);
  }
  text_files::new_line(file);
  timing_package::print_times(file, timer, "Volume computation of mixed cells");
  mv = mixed;
  smv = stable;
  tmv = total;
}

namespace {
// The heading, the cells with their volumes and the total, timed.
natural report_integer_volumes(text_files::file_type& file, const char* heading, integer n,
                               const ivector& mix, ims::mixed_subdivision& s) {
  text_files::new_line(file);
  text_files::put_line(file, heading);
  text_files::new_line(file);
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  // Writing and measuring happen in this one call, so the reported time covers both.
  const natural mv = integer_mixed_subdivisions_io::put_user(file, n, mix, s);
  timing_package::tstop(timer);
  write_total(file, "The total mixed volume equals ", mv);
  text_files::new_line(file);
  timing_package::print_times(file, timer, "Volume computation of mixed cells");
  return mv;
}
}  // namespace

void integer_volume_computation(text_files::file_type& file, integer n, const ivector& mix,
                                bool compmisu,
                                const arrays_of_integer_vector_lists::array_of_lists& lifted,
                                integer_mixed_subdivisions::mixed_subdivision& mixsub,
                                natural& mv) {
  natural volume = report_integer_volumes(file, "VOLUMES OF MIXED CELLS :", n, mix, mixsub);
  if (compmisu) {
    // The rebuilt subdivision is owned here until it is handed to mixsub. If its report throws, it
    // is released and mixsub still refers to the first subdivision, which the first report has
    // already measured.
    ims::mixed_subdivision rebuilt = ims::create(lifted, mixsub);
    try {
      volume = report_integer_volumes(file, "VOLUMES OF MIXED CELLS, AFTER REFINEMENT :", n, mix,
                                      rebuilt);
    } catch (...) {
      ims::deep_clear(rebuilt);
      throw;
    }
    mixsub = rebuilt;
  }
  // Holds the volume of the last report made, that is, the one after refinement when compmisu is
  // set.
  mv = volume;
}

}  // namespace quellix::drivers_for_static_lifting
