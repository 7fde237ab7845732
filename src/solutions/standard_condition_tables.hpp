#pragma once
// Frequency tables of the decimal orders of magnitude of the quality
// measures of solutions: the last Newton correction (err, the corrector),
// the residual (res), the estimate of the inverse condition number (rco) and
// the distance to the nearest other solution.
//
// A table is a natural vector indexed 0..last; entry k counts the values
// that fall in slot k. With theta = 10.0 ** (-last), a value v goes to
//   slot 0     when v > 1 (distances: when -log10 v <= 0, so from 1 up),
//   slot last  when v <= theta (0 and negative values included),
//   slot floor(-log10 v) otherwise, which lies in 0..last-1.
// A value that is not a number is counted at the end of the table that
// marks bad solutions: slot 0 for correctors and residuals (large), slot
// last for the condition and distance tables (ill-conditioned, clustered).
//
// The distance of a solution is the smallest Euclidean distance of its
// coordinate vector to those of the other solutions of the list, starting
// from 1.0E16 and replaced only by a strictly smaller one; the vectors of
// one list must share their index range (else constraint_error, before the
// table changes).
//
// The writers print the counts in index order, each after one blank, then
// " : " and their sum.
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

#include "numbers/errors.hpp"
#include "numbers/standard_natural_numbers.hpp"
#include "numbers/text_files.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::standard_condition_tables {

using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using table = standard_natural_vectors::vector;
using text_files::file_type;

// A table indexed 0..last with all counts 0; last >= 0 (else
// constraint_error).
table create(natural last);

void update_corrector(table& t, double v);
void update_corrector(table& t, const solution& s);
void update_residuals(table& t, double v);
void update_residuals(table& t, const solution& s);
void update_condition(table& t, double v);
void update_condition(table& t, const solution& s);
void update_distance(table& t, double v);
// The Euclidean norm of y - x, summed as the 2-norm of the difference: the
// distance that distances_table measures.
inline double distance(const standard_complex_vectors::vector& x,
                       const standard_complex_vectors::vector& y) {
  double sum = 0.0;
  for (integer k = x.first(); k <= x.last(); ++k) {
    const double re = y(k).re - x(k).re;
    const double im = y(k).im - x(k).im;
    sum = sum + re * re;
    sum = sum + im * im;
  }
  return std::sqrt(sum);
}

// The matching update for every solution of sols, in list order.
void corrector_table(table& t, const solution_list& sols);
void residuals_table(table& t, const solution_list& sols);
void condition_table(table& t, const solution_list& sols);
void distances_table(table& t, const solution_list& sols);

// The smallest index with a positive count, t.last() + 1 when there is none;
// the largest such index, -1 when there is none.
integer first_index_of_nonzero(const table& t);
integer last_index_of_nonzero(const table& t);

// One table with its explanation, four lines (the distances three).
void write_corrector_table(file_type& file, const table& t);
void write_residuals_table(file_type& file, const table& t);
void write_condition_table(file_type& file, const table& t);
void write_distances_table(file_type& file, const table& t);

// The compact report of the four tables, seven lines.
void write_tables(file_type& file, const table& t_corr, const table& t_resi, const table& t_cond,
                  const table& t_dist);

// The kernels and writers of these tables, which the multiprecision tables
// (multprec_condition_tables) share.
//
// The slot of a value above theta from its -log10: the floor, kept inside
// 0..last (a rounded logarithm may land on a neighbouring slot's bound).
integer slot_of_logarithm(double minus_log10, integer last);
// The slot of the distance v in a table indexed 0..last, as update_distance
// counts it.
integer distance_slot(double v, integer last);
// The title of the distance report.
inline constexpr const char* distances_title =
    "Frequency table of logarithms of distances to roots :";
// "k-th number counts #solutions with k-1 <= " measure " < k".
std::string explanation(std::string_view measure);
// "  FreqCorr : " and such: the label, then the counts and their sum.
void write_counts(file_type& file, const char* label, const table& t);

// update(d) for every solution of sols in list order, d the smallest
// norm_of_difference(v_i, v_j) over the other solutions j, starting from
// start (1.0E16) and replaced only by a strictly smaller one. The coordinate
// vectors must share their index range (else constraint_error, before any
// update).
template <class Real, class List, class Norm, class Update>
void nearest_distances(const List& sols, const Real& start, Norm norm_of_difference,
                       Update update) {
  const void* first_range = nullptr;
  bool same = true;
  for (const auto& s : generic_solutions::records(sols)) {
    using vector = std::remove_cvref_t<decltype(s.v)>;
    if (first_range == nullptr)
      first_range = &s.v;
    else if (!s.v.same_range(*static_cast<const vector*>(first_range)))
      same = false;
  }
  if (!same) throw constraint_error("solutions of different dimensions");
  integer i = 0;
  for (const auto& si : generic_solutions::records(sols)) {
    ++i;
    Real min = start;
    integer j = 0;
    for (const auto& sj : generic_solutions::records(sols)) {
      if (++j == i) continue;
      const Real d = norm_of_difference(si.v, sj.v);
      if (d < min) min = d;
    }
    update(min);
  }
}

}  // namespace quellix::standard_condition_tables
