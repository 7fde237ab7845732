#pragma once
// The text of a sample: its point in the solution format, the end of the
// diagnostics line, then its k slices, one coefficient c(0), ..., c(n) per
// line and an empty line after each slice. The readers trust n and k
// (negative ones raise data_error before anything is read); text cut short
// or not a number fails with the error of the number or solution reader,
// and no sample is made.
#include "components/sample_points.hpp"
#include "numbers/text_files.hpp"

namespace quellix::sample_points_io {

void put(text_files::file_type& file, const sample_points::standard_sample& s);
void put(const sample_points::standard_sample& s);
void put(text_files::file_type& file, const sample_points::multprec_sample& s);
void put(const sample_points::multprec_sample& s);

// One sample with n unknowns and k slices (each read into 0..n); its
// coordinates placed by the names of the symbol table.
void get(text_files::file_type& file, integer n, integer k, sample_points::standard_sample& s);
void get(integer n, integer k, sample_points::standard_sample& s);
void get(text_files::file_type& file, integer n, integer k, sample_points::multprec_sample& s);
void get(integer n, integer k, sample_points::multprec_sample& s);

}  // namespace quellix::sample_points_io
