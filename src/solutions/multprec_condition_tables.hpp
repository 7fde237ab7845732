#pragma once
// Condition tables of multiprecision solutions: the tables, writers and
// slots of standard_condition_tables, with the measures taken as
// multiprecision floats. With theta = 10.0 ** (-last) a double, a value v
// goes to
//   slot 0     when v > 1 (distances: when -log10 v <= 0, so from 1 up),
//   slot last  when v < theta, strictly, or v is not positive,
//   slot floor(-log10 v) otherwise, the logarithm computed in multiprecision
//              and rounded to the nearest double before the floor.
// Distances are the Euclidean norms of the multiprecision differences of
// the coordinate vectors, which must share their index range (else
// constraint_error, before the table changes).
#include "numbers/multprec_floating_numbers.hpp"
#include "solutions/multprec_complex_solutions.hpp"
#include "solutions/standard_condition_tables.hpp"

namespace quellix::multprec_condition_tables {

using multprec_complex_solutions::solution;
using multprec_complex_solutions::solution_list;
using multprec_floating_numbers::floating_number;
using standard_condition_tables::create;
using standard_condition_tables::file_type;
using standard_condition_tables::table;
using standard_condition_tables::write_condition_table;
using standard_condition_tables::write_corrector_table;
using standard_condition_tables::write_residuals_table;
using standard_condition_tables::write_tables;

void update_corrector(table& t, const floating_number& v);
void update_corrector(table& t, const solution& s);
void update_residuals(table& t, const floating_number& v);
void update_residuals(table& t, const solution& s);
void update_condition(table& t, const floating_number& v);
void update_condition(table& t, const solution& s);
void update_distance(table& t, const floating_number& v);

void corrector_table(table& t, const solution_list& sols);
void residuals_table(table& t, const solution_list& sols);
void condition_table(table& t, const solution_list& sols);
void distances_table(table& t, const solution_list& sols);

// As the double-precision writer, with "FreqDist : " at the start of its
// second line and the explanation without leading blanks.
void write_distances_table(file_type& file, const table& t);

}  // namespace quellix::multprec_condition_tables
