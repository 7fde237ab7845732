/*
 * Writes sample lists as text and reads them back, with or without three leading numbers: the
 * length, the number of unknowns and the number of slices. Both precisions run through the same
 * templates, and the overloads without a file use the current input or output. Reading needs n and
 * k before the first sample, as they size it, so a list written without its header is read by the
 * forms that take the three numbers as arguments. Samples read are appended behind (first, last).
 */
#include "components/sample_point_lists_io.hpp"

#include <cstdint>
#include <string_view>

#include "components/sample_points_io.hpp"
#include "numbers/errors.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"

namespace quellix::sample_point_lists_io {

namespace {

namespace tf = text_files;
namespace spl = sample_point_lists;
namespace ion = standard_integer_numbers_io;

template <class List>
void put_list(tf::file_type& file, std::string_view after_number, const List& l) {
  // The number is the position in this list, counted from 1; get_list does not use it when
  // reading.
  integer i = 1;
  for (const auto& item : items(l)) {
    tf::put(file, "Sample ");
    ion::put(file, i);
    tf::put_line(file, after_number);
    sample_points_io::put(file, item);
    ++i;
  }
}

// The numbers are written as given, so they have to fit the list for get_with_header to read it
// back, and their order must stay the one used there.
void put_header(tf::file_type& file, integer len, integer n, integer k) {
  ion::put(file, len);
  tf::put(file, ' ');
  ion::put(file, n);
  tf::put(file, ' ');
  ion::put(file, k);
  tf::new_line(file);
}

template <class List>
void get_list(tf::file_type& file, integer len, integer n, integer k, List& first, List& last) {
  // Negative values are refused first; zero passes, and len = 0 reads no sample.
  if (len < 0 || n < 0 || k < 0)
    throw data_error("sample point lists: a negative length, number of unknowns or slices");
  // Every sample sizes its k slices of n + 1 coefficients before it reads
  // them: the header passes the readers' ceilings first.
  namespace rl = reading_limits;
  rl::bounded(len, rl::max_count, "sample point lists: the length");
  rl::bounded(n, rl::max_dimension, "sample point lists: the number of unknowns");
  rl::bounded(k, rl::max_dimension, "sample point lists: the number of slices");
  // n and k may each pass their own ceiling while the product does not, hence a separate check.
  // For k = 2 and n = 3 it is 2 * 4 = 8 coefficients in one sample. The 64-bit factor keeps the
  // product out of a narrower type.
  const std::int64_t coefficients = std::int64_t{k} * (n + 1);
  if (!rl::within(coefficients, rl::max_count))
    throw data_error(rl::message("sample point lists: the coefficients of the slices", coefficients,
                                 rl::max_count));
  for (integer i = 1; i <= len; ++i) {
    // The numbering line is passed over whatever it says, so the order of the samples comes from
    // their place in the file.
    char c = 0;
    tf::get(file, c);  // the numbering line, unread
    tf::skip_line(file);
    typename List::item_type s;
    sample_points_io::get(file, n, k, s);
    // A sample joins the list only once it has been read; when a later one fails, the earlier ones
    // stay in (first, last).
    spl::append(first, last, s);
  }
}

template <class List>
void get_with_header(tf::file_type& file, List& first, List& last) {
  integer len = 0, n = 0, k = 0;
  ion::get(file, len);
  ion::get(file, n);
  ion::get(file, k);
  get_list(file, len, n, k, first, last);
}

void put_summary_number(tf::file_type& file, double x) {
  standard_floating_numbers_io::put(file, x, 3, 3, 3);
}

}  // namespace

void put(tf::file_type& file, const standard_sample_list& l) { put_list(file, " :", l); }
void put(const standard_sample_list& l) { put(tf::current_output(), l); }

void put(tf::file_type& file, integer len, integer n, integer k, const standard_sample_list& l) {
  put_header(file, len, n, k);
  put(file, l);
}

void put(integer len, integer n, integer k, const standard_sample_list& l) {
  put(tf::current_output(), len, n, k, l);
}

// Unlike the standard form, the numbering line ends in a space, which the reader skips with the
// rest.
void put(tf::file_type& file, const multprec_sample_list& l) { put_list(file, " : ", l); }
void put(const multprec_sample_list& l) { put(tf::current_output(), l); }

void put(tf::file_type& file, integer len, integer n, integer k, const multprec_sample_list& l) {
  put_header(file, len, n, k);
  put(file, l);
}

void put(integer len, integer n, integer k, const multprec_sample_list& l) {
  put(tf::current_output(), len, n, k, l);
}

void get(tf::file_type& file, standard_sample_list& first, standard_sample_list& last) {
  get_with_header(file, first, last);
}
void get(standard_sample_list& first, standard_sample_list& last) {
  get(tf::current_input(), first, last);
}
void get(tf::file_type& file, integer len, integer n, integer k, standard_sample_list& first,
         standard_sample_list& last) {
  get_list(file, len, n, k, first, last);
}
void get(integer len, integer n, integer k, standard_sample_list& first,
         standard_sample_list& last) {
  get(tf::current_input(), len, n, k, first, last);
}

void get(tf::file_type& file, multprec_sample_list& first, multprec_sample_list& last) {
  get_with_header(file, first, last);
}
void get(multprec_sample_list& first, multprec_sample_list& last) {
  get(tf::current_input(), first, last);
}
void get(tf::file_type& file, integer len, integer n, integer k, multprec_sample_list& first,
         multprec_sample_list& last) {
  get_list(file, len, n, k, first, last);
}
void get(integer len, integer n, integer k, multprec_sample_list& first,
         multprec_sample_list& last) {
  get(tf::current_input(), len, n, k, first, last);
}

// Prints the err, rco and res stored with each point; nothing is computed again here, and an empty
// list writes nothing.
void write_summaries(tf::file_type& file, const standard_sample_list& l) {
  integer i = 1;
  for (const auto& sample : items(l)) {
    const sample_points::standard_solution s = sample_points::sample_point(sample);
    ion::put(file, i, 4);
    tf::put(file, " : ");
    tf::put(file, " err : ");
    put_summary_number(file, s.err);
    tf::put(file, "   rco : ");
    put_summary_number(file, s.rco);
    tf::put(file, "   res : ");
    put_summary_number(file, s.res);
    tf::new_line(file);
    ++i;
  }
}

}  // namespace quellix::sample_point_lists_io
