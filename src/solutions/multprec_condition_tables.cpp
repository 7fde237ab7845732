#include "solutions/multprec_condition_tables.hpp"

#include <cmath>

#include "numbers/errors.hpp"
#include "numbers/multprec_mathematical_functions.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "vectors/multprec_complex_norms_equals.hpp"

namespace quellix::multprec_condition_tables {

using namespace multprec_complex_solutions::list_of_solutions;
using multprec_complex_solutions::detail::record;

namespace {

enum class measure { bounded_by_one, distance };

// The slot of v in t, by the rule of the module.
integer slot(const table& t, const floating_number& v, measure kind) {
  const integer last = t.last();
  if (kind == measure::bounded_by_one && v > 1.0) return 0;
  const double theta = std::pow(10.0, -static_cast<double>(last));
  if (v < theta || !multprec_floating_numbers::positive(v)) return last;
  floating_number logarithm = multprec_mathematical_functions::log10(v);
  multprec_floating_numbers::min(logarithm);
  const double minus_log10 = multprec_floating_numbers::round(logarithm);
  multprec_floating_numbers::clear(logarithm);
  return standard_condition_tables::detail::slot_of_logarithm(minus_log10, last);
}

void count(table& t, const floating_number& v, measure kind) {
  const integer k = slot(t, v, kind);
  t(k) = standard_integer_numbers::plus(t(k), 1);
}

template <class F>
void for_each_record(const solution_list& sols, F f) {
  for (solution_list l = sols; !is_null(l); l = tail_of(l)) f(record(head_of(l)));
}

}  // namespace

void update_corrector(table& t, const floating_number& v) { count(t, v, measure::bounded_by_one); }
void update_corrector(table& t, const solution& s) { update_corrector(t, s.err); }
void update_residuals(table& t, const floating_number& v) { count(t, v, measure::bounded_by_one); }
void update_residuals(table& t, const solution& s) { update_residuals(t, s.res); }
void update_condition(table& t, const floating_number& v) { count(t, v, measure::bounded_by_one); }
void update_condition(table& t, const solution& s) { update_condition(t, s.rco); }
void update_distance(table& t, const floating_number& v) { count(t, v, measure::distance); }

void corrector_table(table& t, const solution_list& sols) {
  for_each_record(sols, [&](const solution& s) { update_corrector(t, s); });
}
void residuals_table(table& t, const solution_list& sols) {
  for_each_record(sols, [&](const solution& s) { update_residuals(t, s); });
}
void condition_table(table& t, const solution_list& sols) {
  for_each_record(sols, [&](const solution& s) { update_condition(t, s); });
}

void distances_table(table& t, const solution_list& sols) {
  if (is_null(sols)) return;
  const multprec_complex_vectors::vector& v1 = record(head_of(sols)).v;
  for_each_record(sols, [&](const solution& s) {
    if (!s.v.same_range(v1)) throw constraint_error("solutions of different dimensions");
  });
  integer i = 0;
  for_each_record(sols, [&](const solution& si) {
    ++i;
    floating_number min = multprec_floating_numbers::create(1.0E16);
    integer j = 0;
    for_each_record(sols, [&](const solution& sj) {
      if (++j == i) return;
      multprec_complex_vectors::vector difference = sj.v - si.v;
      floating_number distance = multprec_complex_norms_equals::norm2(difference);
      if (distance < min) multprec_floating_numbers::copy(distance, min);
      multprec_floating_numbers::clear(distance);
    });
    update_distance(t, min);
    multprec_floating_numbers::clear(min);
  });
}

void write_distances_table(file_type& file, const table& t) {
  text_files::put_line(file, standard_condition_tables::detail::distances_title);
  standard_condition_tables::detail::write_counts(file, "FreqDist : ", t);
  text_files::put_line(file, standard_condition_tables::detail::explanation("-log10(distance)"));
}

}  // namespace quellix::multprec_condition_tables
