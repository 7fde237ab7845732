/*
 * Counts multiprecision quality measures of solutions in frequency tables by decimal order of
 * magnitude. The table functions walk a list and pass err, rco or res of each solution, or its
 * nearest distance, to an update function. Each update goes through count, which asks slot for the
 * index and adds one to that entry. Only the final logarithm is rounded to a double, and the slot
 * is then chosen by the double-precision kernel.
 */
#include "solutions/multprec_condition_tables.hpp"

#include <cmath>

#include "numbers/errors.hpp"
#include "numbers/multprec_mathematical_functions.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "vectors/multprec_complex_norms_equals.hpp"

namespace quellix::multprec_condition_tables {

namespace {

enum class measure { bounded_by_one, distance };

// The slot of v in t, by the rule of the module.
integer slot(const table& t, const floating_number& v, measure kind) {
  // With last = 15, v = 2.5E-4 has -log10 v near 3.6 and lands in slot 3, while v = 1.0E-20 lies
  // below theta and lands in slot 15.
  const integer last = t.last();
  if (kind == measure::bounded_by_one && v > 1.0) return 0;
  const double theta = std::pow(10.0, -static_cast<double>(last));
  // Zero and negative values must leave before the logarithm is taken. The positive test still
  // catches zero when last is so large that theta underflows to 0.
  if (v < theta || !multprec_floating_numbers::positive(v)) return last;
  floating_number logarithm = multprec_mathematical_functions::log10(v);
  // Negates the logarithm in place, before it is rounded to a double.
  multprec_floating_numbers::min(logarithm);
  const double minus_log10 = multprec_floating_numbers::round(logarithm);
  multprec_floating_numbers::clear(logarithm);
  return standard_condition_tables::slot_of_logarithm(minus_log10, last);
}

void count(table& t, const floating_number& v, measure kind) {
  // The slot is found before the table is touched, so an exception from the logarithm leaves the
  // counts unchanged.
  const integer k = slot(t, v, kind);
  t(k) = standard_integer_numbers::plus(t(k), 1);
}

// The Euclidean norm of y - x in multiprecision.
floating_number distance(const multprec_complex_vectors::vector& x,
                         const multprec_complex_vectors::vector& y) {
  const multprec_complex_vectors::vector difference = y - x;
  return multprec_complex_norms_equals::norm2(difference);
}

}  // namespace

void update_corrector(table& t, const floating_number& v) { count(t, v, measure::bounded_by_one); }
void update_corrector(table& t, const solution& s) { update_corrector(t, s.err); }
void update_residuals(table& t, const floating_number& v) { count(t, v, measure::bounded_by_one); }
void update_residuals(table& t, const solution& s) { update_residuals(t, s.res); }
void update_condition(table& t, const floating_number& v) { count(t, v, measure::bounded_by_one); }
void update_condition(table& t, const solution& s) { update_condition(t, s.rco); }
// Distances above 1 skip the early exit and reach slot 0 through their negative -log10.
void update_distance(table& t, const floating_number& v) { count(t, v, measure::distance); }

void corrector_table(table& t, const solution_list& sols) {
  for (const solution& s : multprec_complex_solutions::records(sols)) update_corrector(t, s);
}
void residuals_table(table& t, const solution_list& sols) {
  for (const solution& s : multprec_complex_solutions::records(sols)) update_residuals(t, s);
}
void condition_table(table& t, const solution_list& sols) {
  for (const solution& s : multprec_complex_solutions::records(sols)) update_condition(t, s);
}

void distances_table(table& t, const solution_list& sols) {
  standard_condition_tables::nearest_distances(
      sols, multprec_floating_numbers::create(1.0E16), distance,
      [&](const floating_number& d) { update_distance(t, d); });
}

void write_distances_table(file_type& file, const table& t) {
  text_files::put_line(file, standard_condition_tables::distances_title);
  standard_condition_tables::write_counts(file, "FreqDist : ", t);
  text_files::put_line(file, standard_condition_tables::explanation("-log10(distance)"));
}

}  // namespace quellix::multprec_condition_tables
