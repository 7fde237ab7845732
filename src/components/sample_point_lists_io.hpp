#pragma once
// The text of a sample list: optionally a header line "len n k", then for
// every sample its numbering line ("Sample i :", in multiprecision
// "Sample i : ") and its text. The readers skip the numbering lines unread
// and trust len, n and k: a negative one raises data_error before any
// sample is read. When reading fails part-way, (first, last) hold the
// samples read before, last being their last node.
#include "components/sample_point_lists.hpp"
#include "numbers/text_files.hpp"

namespace quellix::sample_point_lists_io {

using sample_point_lists::multprec_sample_list;
using sample_point_lists::standard_sample_list;

void put(text_files::file_type& file, const standard_sample_list& l);
void put(const standard_sample_list& l);
void put(text_files::file_type& file, integer len, integer n, integer k,
         const standard_sample_list& l);
void put(integer len, integer n, integer k, const standard_sample_list& l);
void put(text_files::file_type& file, const multprec_sample_list& l);
void put(const multprec_sample_list& l);
void put(text_files::file_type& file, integer len, integer n, integer k,
         const multprec_sample_list& l);
void put(integer len, integer n, integer k, const multprec_sample_list& l);

// The header, then len samples appended to (first, last); or len samples
// with n unknowns and k slices.
void get(text_files::file_type& file, standard_sample_list& first, standard_sample_list& last);
void get(standard_sample_list& first, standard_sample_list& last);
void get(text_files::file_type& file, integer len, integer n, integer k,
         standard_sample_list& first, standard_sample_list& last);
void get(integer len, integer n, integer k, standard_sample_list& first,
         standard_sample_list& last);
void get(text_files::file_type& file, multprec_sample_list& first, multprec_sample_list& last);
void get(multprec_sample_list& first, multprec_sample_list& last);
void get(text_files::file_type& file, integer len, integer n, integer k,
         multprec_sample_list& first, multprec_sample_list& last);
void get(integer len, integer n, integer k, multprec_sample_list& first,
         multprec_sample_list& last);

// One line per sample: its position in 4 columns, then err, rco and res of
// its point ("   1 :  err :   1.234E-15   rco :   4.567E-01   res :   8.910E-16").
void write_summaries(text_files::file_type& file, const standard_sample_list& l);

}  // namespace quellix::sample_point_lists_io
