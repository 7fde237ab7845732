/*
 * Fills, converts and clears lists whose entries are themselves sample lists, in double precision
 * and in multiprecision. The public overloads only fix the types and pass on to a shared
 * operation, so a change made in a template reaches both precisions. New entries go behind last,
 * so the caller keeps grid and last together as one pair between calls. Entries are shared
 * handles, which is why clearing the lists themselves needs a guard against meeting one list
 * twice.
 */
#include "components/sample_point_grids.hpp"

#include <algorithm>
#include <vector>

namespace quellix::sample_point_grids {

namespace {

namespace spl = sample_point_lists;

template <class Array, class Grid>
Array to_array(const Grid& grid) {
  Array a(1, static_cast<integer>(length_of(grid)));
  integer i = 1;
  for (const auto& samples : items(grid)) a(i++) = samples;
  return a;
}

template <class Array, class Grid>
void append_entries(const Array& a, Grid& grid, Grid& last) {
  for (integer i = a.first(); i <= a.last(); ++i) append(grid, last, a(i));
}

// One list per sample of samples, of m samples of it, the reporting forms
// when file is given.
template <class Grid>
void sample_rows(text_files::file_type* file, bool output, const standard_sample_list& samples,
                 natural m, Grid& grid, Grid& last) {
  for (const auto& spt : items(samples)) {
    // Fresh ends for this row, so that the rows do not run together. With 3 samples and m = 2 the
    // grid grows by 3 lists of 2; with m = 0 it still grows by 3, but the lists are empty and
    // clear_lists_once passes over them.
    typename Grid::item_type first, row_last;
    if (file)
      spl::sample(*file, output, spt, m, first, row_last);
    else
      spl::sample(spt, m, first, row_last);
    append(grid, last, first);
  }
}

template <class Grid>
void clear_lists_once(Grid& grid) {
  std::vector<typename Grid::item_type> seen;
  for (auto l : items(grid)) {
    if (is_null(l) || std::find(seen.begin(), seen.end(), l) != seen.end()) continue;
    // Recorded before the clear, while l still names the list, so that a later entry with the same
    // handle is recognised.
    seen.push_back(l);
    spl::deep_clear(l);
  }
  // The grid's nodes go last, since the loop above walks over them.
  clear(grid);
}

}  // namespace

array_of_standard_sample_lists create(const standard_sample_grid& grid) {
  return to_array<array_of_standard_sample_lists>(grid);
}

array_of_multprec_sample_lists create(const multprec_sample_grid& grid) {
  return to_array<array_of_multprec_sample_lists>(grid);
}

void create(const array_of_standard_sample_lists& a, standard_sample_grid& grid,
            standard_sample_grid& last) {
  append_entries(a, grid, last);
}

void create(const array_of_multprec_sample_lists& a, multprec_sample_grid& grid,
            multprec_sample_grid& last) {
  append_entries(a, grid, last);
}

void sample(const standard_sample_list& samples, natural m, standard_sample_grid& grid,
            standard_sample_grid& last) {
  sample_rows(nullptr, false, samples, m, grid, last);
}

void sample(text_files::file_type& file, bool output, const standard_sample_list& samples,
            natural m, standard_sample_grid& grid, standard_sample_grid& last) {
  sample_rows(&file, output, samples, m, grid, last);
}

void sample(const standard_sample_list& samples, natural m, multprec_sample_grid& grid,
            multprec_sample_grid& last) {
  sample_rows(nullptr, false, samples, m, grid, last);
}

void sample(text_files::file_type& file, bool output, const standard_sample_list& samples,
            natural m, multprec_sample_grid& grid, multprec_sample_grid& last) {
  sample_rows(&file, output, samples, m, grid, last);
}

void shallow_clear(standard_sample_grid& grid) { clear(grid); }
void shallow_clear(multprec_sample_grid& grid) { clear(grid); }
void deep_clear(standard_sample_grid& grid) { clear_lists_once(grid); }
void deep_clear(multprec_sample_grid& grid) { clear_lists_once(grid); }

}  // namespace quellix::sample_point_grids
