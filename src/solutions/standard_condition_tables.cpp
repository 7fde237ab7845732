/*
 * Sorts the quality measures of double-precision solutions into slots by decimal order of
 * magnitude and prints the resulting counts. A table comes from create, is filled by the update
 * functions or by the list functions that call them, and is then read by the writers. Values at
 * the extremes get their slot directly; the others go through slot_of_logarithm. Updates add to
 * the existing counts, so several lists can be gathered in one table.
 */
#include "solutions/standard_condition_tables.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/errors.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "numbers/standard_mathematical_functions.hpp"

namespace quellix::standard_condition_tables {

namespace {

double theta(integer last) { return std::pow(10.0, -static_cast<double>(last)); }

double minus_log10(double v) { return -standard_mathematical_functions::log10(v); }

void count(table& t, integer slot) { t(slot) = standard_integer_numbers::plus(t(slot), 1); }

// Correctors and residuals: values not a number count as large ones.
void update_large_is_bad(table& t, double v) {
  const integer last = t.last();
  // Comparisons with a NaN are false, so it needs its own test to join the large values.
  if (v > 1.0 || std::isnan(v)) {
    count(t, 0);
  } else if (v <= theta(last)) {
    count(t, last);
  } else {
    // For example, v = 3.0E-5 with last = 15 has -log10 v near 4.52 and is counted in slot 4.
    count(t, slot_of_logarithm(minus_log10(v), last));
  }
}

void write_line(file_type& file, const std::string& text) { text_files::put_line(file, text); }

}  // namespace

integer slot_of_logarithm(double minus_log10, integer last) {
  // The negated comparison also sends a NaN to slot 0. Together with the next test it leaves only
  // values strictly between 0 and last, so the cast below stays in range.
  if (!(minus_log10 > 0.0)) return 0;
  if (minus_log10 >= static_cast<double>(last)) return last;
  return static_cast<integer>(std::floor(minus_log10));
}

std::string explanation(std::string_view measure) {
  // The text counts from 1 but slots count from 0, so the k-th number printed belongs to slot k-1.
  return "k-th number counts #solutions with k-1 <= " + std::string(measure) + " < k";
}

void write_counts(file_type& file, const char* label, const table& t) {
  std::int64_t sum = 0;
  std::string text = label;
  for (integer k = t.first(); k <= t.last(); ++k) {
    // The blank comes before each count: label "FreqCorr : " with counts 2, 0, 1 gives "FreqCorr :
    // 2 0 1 : 3".
    text += ' ';
    text += std::to_string(t(k));
    sum += t(k);
  }
  text += " : ";
  text += std::to_string(sum);
  write_line(file, text);
}

table create(natural last) {
  // last is the highest index, not the size, so last = 0 is valid and gives a single slot.
  if (last < 0) throw constraint_error("a table needs at least one slot");
  return table(0, last);
}

void update_corrector(table& t, double v) { update_large_is_bad(t, v); }
void update_corrector(table& t, const solution& s) { update_corrector(t, s.err); }
void update_residuals(table& t, double v) { update_large_is_bad(t, v); }
void update_residuals(table& t, const solution& s) { update_residuals(t, s.res); }

// An rco that is not a number counts as singular.
void update_condition(table& t, double v) {
  const integer last = t.last();
  // Here slot 0 is the good end, so a NaN is left for the next branch instead of joining the
  // values above 1.
  if (v > 1.0) {
    count(t, 0);
  } else if (v <= theta(last) || std::isnan(v)) {
    count(t, last);
  } else {
    count(t, slot_of_logarithm(minus_log10(v), last));
  }
}
void update_condition(table& t, const solution& s) { update_condition(t, s.rco); }

// A distance that is not a number counts as a clustered root.
integer distance_slot(double v, integer last) {
  // No test for values above 1 is needed: v = 2.0 has a negative -log10, which slot_of_logarithm
  // maps to 0.
  if (v <= theta(last) || std::isnan(v)) return last;
  return slot_of_logarithm(minus_log10(v), last);
}

void update_distance(table& t, double v) { count(t, distance_slot(v, t.last())); }

void corrector_table(table& t, const solution_list& sols) {
  for (const solution& s : standard_complex_solutions::records(sols)) update_corrector(t, s);
}
void residuals_table(table& t, const solution_list& sols) {
  for (const solution& s : standard_complex_solutions::records(sols)) update_residuals(t, s);
}
void condition_table(table& t, const solution_list& sols) {
  for (const solution& s : standard_complex_solutions::records(sols)) update_condition(t, s);
}

void distances_table(table& t, const solution_list& sols) {
  // A solution without any other in the list keeps the start value 1.0E16, whose -log10 is -16,
  // and is counted in slot 0 as well separated.
  nearest_distances(sols, 1.0E16, distance, [&](double d) { update_distance(t, d); });
}

integer first_index_of_nonzero(const table& t) {
  for (integer k = t.first(); k <= t.last(); ++k)
    if (t(k) > 0) return k;
  return t.last() + 1;
}

integer last_index_of_nonzero(const table& t) {
  // integer is signed, so k can step below index 0 and end the loop when every count is zero.
  for (integer k = t.last(); k >= t.first(); --k)
    if (t(k) > 0) return k;
  return -1;
}

namespace {

// Title, counts and the meaning of a slot: the lines every single-table
// report starts with.
void write_head(file_type& file, std::string_view title, const char* label,
                std::string_view measure, const table& t) {
  write_line(file, std::string(title));
  write_counts(file, label, t);
  // The indentation is added here and not in explanation, because the multiprecision distance
  // report prints the same text without it.
  write_line(file, "  " + explanation(measure));
}

void write_bound(file_type& file, std::string_view text, integer k) {
  write_line(file, std::string(text) + std::to_string(k) + ".");
}

}  // namespace

void write_corrector_table(file_type& file, const table& t) {
  write_head(file,
             "Frequency table of logarithms of corrector :", "  FreqCorr : ", "-log10(corrector)",
             t);
  // The lowest occupied slot holds the largest corrector, so a first count in slot 4 prints the
  // bound 1.0E-4.
  write_bound(file, "  the largest corrector error is smaller than 1.0E-",
              first_index_of_nonzero(t));
}

void write_residuals_table(file_type& file, const table& t) {
  write_head(file, "Frequency table of absolute logarithms of residuals :", "  FreqResi : ",
             "-log10(residual)", t);
  write_bound(file, "  the largest residual is smaller than 1.0E-", first_index_of_nonzero(t));
}

void write_condition_table(file_type& file, const table& t) {
  write_head(file, "Frequency table of logarithms of condition numbers :", "  FreqCond : ",
             "log10(cond#)", t);
  // The highest occupied slot holds the smallest rco. An rco of 2.0E-5 lies in slot 4 and means a
  // condition number of 5.0E+4, reported as the next power, 1.0E+5; an empty table gives -1 + 1 =
  // 0.
  write_bound(file, "  the largest condition number is about 1.0E+", last_index_of_nonzero(t) + 1);
}

void write_distances_table(file_type& file, const table& t) {
  write_head(file, distances_title, "  FreqDist : ", "-log10(distance)", t);
}

void write_tables(file_type& file, const table& t_corr, const table& t_resi, const table& t_cond,
                  const table& t_dist) {
  write_line(file, "Frequency tables for correction, residual, condition, and distances :");
  // The labels carry no leading blanks here, unlike those of the single-table reports.
  write_counts(file, "FreqCorr : ", t_corr);
  write_counts(file, "FreqResi : ", t_resi);
  write_counts(file, "FreqCond : ", t_cond);
  write_counts(file, "FreqDist : ", t_dist);
  write_line(file, "Small correction terms and residuals counted to the right.");
  write_line(file, "Well conditioned and distinct roots counted to the left.");
}

}  // namespace quellix::standard_condition_tables
