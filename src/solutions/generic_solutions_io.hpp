#pragma once
// The text format of solutions and solution lists, over the solutions of
// generic_solutions: standard_complex_solutions_io is the double instance,
// multprec_complex_solutions_io the multiprecision one. Both write the same
// lines; only the numbers differ, and the multiprecision reader reads whole
// lines where the double reader reads single characters.
//
// One solution:
//   t : <t>
//   m : <m>
//   the solution for t :
//    <name 1> : <v(1)>            (one line per coordinate)
//   == err : <err> = rco : <rco> = res : <res> =      (not ended)
// A list: the header "<len> <dim>", then (for a non-empty list) a banner of
// 75 '=' and every solution after the line "solution <i> :", each closed by
// "=" and a line end (so every diagnostics line ends in " ==").
//
// Names of coordinates are the symbols of the symbol table when it holds at
// least n of them, else x1, x2, ... The reader places every coordinate by
// its name (the table's index of it); with fewer than n symbols in the
// table it makes the table anew from the names of the solution being read.
//
// An instance specialises number_text<N> (N the solution numbers):
//   put(file, complex)           t and the coordinates,
//   put_diagnostic(file, real)   err, rco and res in the short layout,
//   get(file, complex), get_diagnostic(file, real),
//   carriage_returns             whether the readers pass over the extra
//                                line of a carriage return (double reader),
//   whole_lines                  whether the solution reader discards the
//                                rest of the lines of t and of the last
//                                coordinate and the list reader consumes the
//                                rest of the last diagnostics line
//                                (multiprecision reader).
//
// Readers report a failure on the current output (after a line end) and let
// the exception propagate; a list reader that fails leaves the caller's list
// as it was and releases what it read. A header's length sizes nothing (the
// solutions are appended as they are read); its dimension, which sizes every
// solution, is at most reading_limits::max_dimension (2^20): a negative
// length or dimension, or a larger dimension, raises data_error (with the
// value) before a solution is read.
#include <memory>
#include <string>

#include "numbers/abstract_ring.hpp"
#include "numbers/errors.hpp"
#include "numbers/file_scanning.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "solutions/generic_solutions.hpp"

namespace quellix::generic_solutions_io {

using generic_solutions::link_to_solution;
using generic_solutions::solution;
using generic_solutions::solution_list;
using text_files::file_type;

template <class N>
struct number_text;

// The parts that do not depend on the numbers.

// 75 '=' and a line end.
void put_bar(file_type& file);
// The header and the banner, for a list written one solution at a time.
void write_first(file_type& file, natural len, natural dim);
// The next name: blanks and carriage returns (and line ends) are skipped,
// then characters are collected up to the next blank (which is consumed), at
// most 80.
symbol_table::symbol read_symbol(file_type& file);
// The header "len dim"; on failure "Exception raised when reading
// dimensions." is written (no line end) and the exception propagates.
void read_first(file_type& file, natural& len, natural& dim);
// The help text on the format, on the current output.
void display_format();

namespace detail {

// The messages of failing readers, each after a line end.
void report(std::string_view message);
void report_solution(natural i);
void report_list(natural len, natural dim);
// data_error unless len >= 0 and 0 <= dim <= max_dimension.
void check_header(integer len, integer dim);

// Read one character (passing over line ends) and discard the rest of its
// line; with carriage_returns, a carriage return read so discards one more
// line.
void skip_step(file_type& file, bool carriage_returns);
inline void skip_to_next_solution(file_type& file, bool carriage_returns) {
  skip_step(file, carriage_returns);
  skip_step(file, carriage_returns);
}
// Reads k characters, passing over line ends.
void read_characters(file_type& file, int k);
// Reads up to and including the next ':'.
void skip_to_colon(file_type& file);
// The name of coordinate i of a solution of dimension n.
void put_name(file_type& file, integer i, integer n);
// The index of the name sb in names (its position from 1), 0 when absent.
natural position(const symbol_table::array_of_symbols& names, const symbol_table::symbol& sb);

// The coordinates of s, placed by name: through names when given, else
// through the symbol table (made anew from the names read when it holds
// fewer than n symbols).
template <class N>
void get_vector(file_type& file, solution<N>& s, const symbol_table::array_of_symbols* names) {
  const bool define = names == nullptr && symbol_table::number() < static_cast<natural>(s.n);
  if (define) symbol_table::init(static_cast<natural>(s.n));
  for (integer i = 1; i <= s.n; ++i) {
    const symbol_table::symbol sb = read_symbol(file);
    natural k = 0;
    if (names != nullptr) {
      k = position(*names, sb);
    } else if (define) {
      symbol_table::add(sb);
      k = static_cast<natural>(i);
    } else {
      k = symbol_table::get(sb);
    }
    if (k < 1 || k > s.n) throw data_error("no coordinate of the solution has this name");
    skip_to_colon(file);
    number_text<N>::get(file, s.v(k));
  }
}

// The diagnostics from the rest of the current line: each label found gives
// its value; a missing label makes its value and the later ones zero.
template <class N>
void get_diagnostics(file_type& file, solution<N>& s) {
  using R = typename N::real;
  s.err = abstract_ring::zero<R>();
  s.rco = abstract_ring::zero<R>();
  s.res = abstract_ring::zero<R>();
  if (!file_scanning::scan_line(file, "err :")) return;
  number_text<N>::get_diagnostic(file, s.err);
  if (!file_scanning::scan_line(file, "rco :")) return;
  number_text<N>::get_diagnostic(file, s.rco);
  if (!file_scanning::scan_line(file, "res :")) return;
  number_text<N>::get_diagnostic(file, s.res);
}

// t, m and the coordinates of one solution; carriage_return_test as the
// double reader without a symbol array makes it.
template <class N>
void get_up_to_diagnostics(file_type& file, solution<N>& s,
                           const symbol_table::array_of_symbols* names, bool carriage_return_test) {
  char c = 0;
  text_files::get(file, c);
  if (carriage_return_test && c == '\r') text_files::get(file, c);
  read_characters(file, 3);  // "t : "
  number_text<N>::get(file, s.t);
  if (number_text<N>::whole_lines) text_files::skip_line(file);
  read_characters(file, 4);  // "m : "
  standard_integer_numbers_io::get(file, s.m);
  if (!text_files::end_of_line(file)) {
    text_files::get(file, c);
    text_files::skip_line(file);
  }
  text_files::get(file, c);  // "the solution for t :"
  text_files::skip_line(file);
  get_vector(file, s, names);
}

template <class N>
void get(file_type& file, solution<N>& s, const symbol_table::array_of_symbols* names) {
  using T = number_text<N>;
  get_up_to_diagnostics(file, s, names, T::carriage_returns && names == nullptr);
  if (T::whole_lines) {
    // The rest of the line of the last coordinate; a solution without
    // coordinates has its diagnostics line next already.
    if (s.n > 0) text_files::skip_line(file);
  } else {
    char c = 0;
    text_files::get(file, c);
  }
  get_diagnostics(file, s);
}

// len solutions of dimension dim, each after the skipping steps, appended
// to a list of their own (first, last); released when one fails.
template <class N>
void get_solutions(file_type& file, natural len, natural dim, bool carriage_returns,
                   solution_list<N>& first, solution_list<N>& last, natural& nbr) {
  nbr = 0;
  check_header(len, dim);
  natural i = 0;
  try {
    for (i = 1; i <= len; ++i) {
      skip_to_next_solution(file, carriage_returns);
      solution<N> s(static_cast<integer>(dim));
      get(file, s, nullptr);
      generic_solutions::append(first, last, std::make_shared<solution<N>>(std::move(s)));
      ++nbr;
    }
  } catch (...) {
    generic_solutions::deep_clear(first);
    last = first;
    report_solution(i);
    throw;
  }
}

// Appends the list (f, l) to the list (first, last) in constant time.
template <class N>
void join(solution_list<N>& first, solution_list<N>& last, solution_list<N> f, solution_list<N> l) {
  if (generic_lists::is_null(f)) return;
  if (generic_lists::is_null(first)) {
    first = f;
  } else {
    generic_lists::swap_tail(last, f);
  }
  last = l;
}

template <class N>
solution_list<N> last_of(solution_list<N> l) {
  if (generic_lists::is_null(l)) return l;
  while (!generic_lists::is_null(generic_lists::tail_of(l))) l = generic_lists::tail_of(l);
  return l;
}

// The header and the first solution in a new record, with its message.
template <class N>
void read_first(file_type& file, natural& len, natural& dim, link_to_solution<N>& ls,
                const symbol_table::array_of_symbols* names) {
  generic_solutions_io::read_first(file, len, dim);
  try {
    skip_to_next_solution(file, false);
    auto s = std::make_shared<solution<N>>(static_cast<integer>(dim));
    get(file, *s, names);
    ls = std::move(s);
  } catch (...) {
    report("Exception raised while reading first solution.");
    text_files::new_line(text_files::current_output());
    throw;
  }
}

// The next solution into s, with its message.
template <class N>
void read_next(file_type& file, solution<N>& s, const symbol_table::array_of_symbols* names) {
  try {
    skip_to_next_solution(file, false);
    get(file, s, names);
  } catch (...) {
    report("Exception raised while reading next solution.");
    text_files::new_line(text_files::current_output());
    throw;
  }
}

}  // namespace detail

// The next solution in a new record of dimension n (the instance modules'
// read_next).
template <class N>
link_to_solution<N> read_next_link(file_type& file, natural n,
                                   const symbol_table::array_of_symbols* names) {
  auto s = std::make_shared<solution<N>>(static_cast<integer>(n));
  detail::read_next(file, *s, names);
  return s;
}

// Writers.

// The coordinate lines of s.
template <class N>
void put_vector(file_type& file, const solution<N>& s) {
  for (integer i = 1; i <= s.n; ++i) {
    text_files::put(file, ' ');
    detail::put_name(file, i, s.n);
    text_files::put(file, " : ");
    number_text<N>::put(file, s.v(i));
    text_files::new_line(file);
  }
}

// "== err : <err> = rco : <rco> = res : <res> =", not ended.
template <class N>
void put_diagnostics(file_type& file, const solution<N>& s) {
  text_files::put(file, "== err : ");
  number_text<N>::put_diagnostic(file, s.err);
  text_files::put(file, " = rco : ");
  number_text<N>::put_diagnostic(file, s.rco);
  text_files::put(file, " = res : ");
  number_text<N>::put_diagnostic(file, s.res);
  text_files::put(file, " =");
}

// The text of one solution, its last line not ended.
template <class N>
void put(file_type& file, const solution<N>& s) {
  text_files::put(file, "t : ");
  number_text<N>::put(file, s.t);
  text_files::new_line(file);
  text_files::put(file, "m : ");
  standard_integer_numbers_io::put(file, s.m);
  text_files::new_line(file);
  text_files::put_line(file, "the solution for t :");
  put_vector(file, s);
  put_diagnostics(file, s);
}

// cnt := cnt + 1, then "solution <cnt> :", the solution and its closing "=".
template <class N>
void write_next(file_type& file, natural& cnt, const solution<N>& s) {
  cnt = standard_integer_numbers::plus(cnt, 1);
  text_files::put(file, "solution ");
  standard_integer_numbers_io::put(file, cnt);
  text_files::put_line(file, " :");
  put(file, s);
  text_files::put_line(file, "=");
}

template <class N>
void write_next(file_type& file, natural& cnt, const link_to_solution<N>& ls) {
  write_next(file, cnt, generic_solutions::record(ls));
}

// Up to n solutions of the list, numbered from cnt + 1; cnt is advanced by
// the number written, which is also the result.
template <class N>
natural write_next(file_type& file, natural n, natural& cnt, const solution_list<N>& sols) {
  natural count = 0;
  for (const auto& ls : items(sols)) {
    if (count >= n) break;
    write_next(file, cnt, ls);
    ++count;
  }
  return count;
}

// The banner and the numbered solutions; nothing for an empty list.
template <class N>
void put(file_type& file, const solution_list<N>& sols) {
  if (generic_lists::is_null(sols)) return;
  put_bar(file);
  natural cnt = 0;
  for (const auto& ls : items(sols)) write_next(file, cnt, ls);
}

// The header "len dim", then the banner and the numbered solutions.
template <class N>
void put(file_type& file, natural len, natural dim, const solution_list<N>& sols) {
  standard_integer_numbers_io::put(file, len);
  text_files::put(file, ' ');
  standard_integer_numbers_io::put(file, dim);
  text_files::new_line(file);
  put(file, sols);
}

// Nothing for an empty list; else the header with the length of the list
// and the dimension of its first solution, the banner and the solutions.
template <class N>
void write(file_type& file, const solution_list<N>& sols) {
  if (generic_lists::is_null(sols)) return;
  put(file, generic_lists::length_of(sols),
      static_cast<natural>(generic_solutions::record(generic_lists::head_of(sols)).n), sols);
}

// The header, the banner and s numbered 1.
template <class N>
void write_first(file_type& file, natural len, natural dim, const solution<N>& s) {
  write_first(file, len, dim);
  natural cnt = 0;
  write_next(file, cnt, s);
}

template <class N>
void write_first(file_type& file, natural len, natural dim, const link_to_solution<N>& ls) {
  write_first(file, len, dim, generic_solutions::record(ls));
}

// The header, the banner and the first n solutions of the list numbered
// from 1; the result is the number written.
template <class N>
natural write_first(file_type& file, natural n, natural len, natural dim,
                    const solution_list<N>& sols) {
  write_first(file, len, dim);
  natural cnt = 0;
  return write_next(file, n, cnt, sols);
}

// Readers.

// The coordinates of s (whose n the caller has set), placed by name.
template <class N>
void get_vector(file_type& file, solution<N>& s) {
  detail::get_vector(file, s, nullptr);
}

// One solution into s, whose n the caller has set.
template <class N>
void get(file_type& file, solution<N>& s) {
  detail::get(file, s, nullptr);
}

// len solutions of dimension dim, the header read by the caller, appended
// to (first, last).
template <class N>
void get(file_type& file, natural len, natural dim, solution_list<N>& first,
         solution_list<N>& last) {
  using T = number_text<N>;
  solution_list<N> f, l;
  natural nbr = 0;
  detail::get_solutions(file, len, dim, T::carriage_returns, f, l, nbr);
  // The rest of the last diagnostics line (or the line after the header),
  // unless the file ends there: the end of the file after the last solution
  // is no error, so the header of an empty list alone reads back.
  if (T::whole_lines && !text_files::end_of_file(file)) detail::skip_step(file, false);
  detail::join(first, last, f, l);
}

template <class N>
void get(file_type& file, natural len, natural dim, solution_list<N>& sols) {
  solution_list<N> last = detail::last_of(sols);
  get(file, len, dim, sols, last);
}

// A header and that many solutions, appended to (first, last).
template <class N>
void get(file_type& file, solution_list<N>& first, solution_list<N>& last) {
  integer len = 0, dim = 0;
  try {
    standard_integer_numbers_io::get(file, len);
    standard_integer_numbers_io::get(file, dim);
    detail::check_header(len, dim);
    get(file, len, dim, first, last);
  } catch (...) {
    detail::report_list(len, dim);
    throw;
  }
}

template <class N>
void get(file_type& file, solution_list<N>& sols) {
  solution_list<N> last = detail::last_of(sols);
  get(file, sols, last);
}

// The header and the first solution, in a new record.
template <class N>
void read_first(file_type& file, natural& len, natural& dim, link_to_solution<N>& ls) {
  detail::read_first(file, len, dim, ls, nullptr);
}

// The header and the first min(n, len) solutions, appended to (first,
// last); nbr is the number read.
template <class N>
void read_first(file_type& file, natural n, solution_list<N>& first, solution_list<N>& last,
                natural& len, natural& dim, natural& nbr) {
  nbr = 0;
  try {
    read_first(file, len, dim);
  } catch (...) {
    detail::report_solution(0);
    throw;
  }
  solution_list<N> f, l;
  detail::get_solutions(file, n < len ? n : len, dim, false, f, l, nbr);
  detail::join(first, last, f, l);
}

// The next solution of the file into s.
template <class N>
void read_next(file_type& file, solution<N>& s) {
  detail::read_next(file, s, nullptr);
}

// The next n solutions of dimension dim, appended; nbr is the number read.
template <class N>
void read_next(file_type& file, natural n, natural dim, solution_list<N>& first,
               solution_list<N>& last, natural& nbr) {
  solution_list<N> f, l;
  detail::get_solutions(file, n, dim, false, f, l, nbr);
  detail::join(first, last, f, l);
}

// Interactive: asks for the name of a file and reads the list from it, until
// a file reads without error. The end of the input ends the dialogue with
// end_error.
template <class N>
void read(solution_list<N>& sols);

// The forms on the current input and output.
template <class N>
void put(const solution<N>& s) {
  put(text_files::current_output(), s);
}
template <class N>
void put(natural len, natural dim, const solution_list<N>& sols) {
  put(text_files::current_output(), len, dim, sols);
}
template <class N>
void put(const solution_list<N>& sols) {
  put(text_files::current_output(), sols);
}
template <class N>
void put_vector(const solution<N>& s) {
  put_vector(text_files::current_output(), s);
}
template <class N>
void put_diagnostics(const solution<N>& s) {
  put_diagnostics(text_files::current_output(), s);
}
template <class N>
void get(solution<N>& s) {
  get(text_files::current_input(), s);
}
template <class N>
void get(solution_list<N>& sols) {
  get(text_files::current_input(), sols);
}
template <class N>
void get(solution_list<N>& first, solution_list<N>& last) {
  get(text_files::current_input(), first, last);
}
template <class N>
void get_vector(solution<N>& s) {
  get_vector(text_files::current_input(), s);
}

// The forms that name the coordinates by an array of symbols instead of the
// symbol table (the double instance has them).
namespace named {

template <class N>
void get_vector(file_type& file, solution<N>& s, const symbol_table::array_of_symbols& names) {
  detail::get_vector(file, s, &names);
}

template <class N>
void get(file_type& file, solution<N>& s, const symbol_table::array_of_symbols& names) {
  detail::get(file, s, &names);
}

template <class N>
void read_first(file_type& file, const symbol_table::array_of_symbols& names, natural& len,
                natural& dim, link_to_solution<N>& ls) {
  detail::read_first(file, len, dim, ls, &names);
}

template <class N>
void read_next(file_type& file, solution<N>& s, const symbol_table::array_of_symbols& names) {
  detail::read_next(file, s, &names);
}

}  // namespace named

// t, m and the coordinates of the next solution in a new record of
// dimension n; the diagnostics line is left unread (the multiprecision get).
template <class N>
link_to_solution<N> get_link(file_type& file, natural n) {
  auto s = std::make_shared<solution<N>>(static_cast<integer>(n));
  detail::get_up_to_diagnostics(file, *s, nullptr, false);
  return s;
}

namespace detail {

// The dialogue of read: asks for a name and opens the file; the end of the
// input raises end_error.
void open_solutions_file(file_type& file);
// After a file failed to read: closes it and writes the help.
void explain_failure(file_type& file);

}  // namespace detail

template <class N>
void read(solution_list<N>& sols) {
  for (;;) {
    file_type file;
    detail::open_solutions_file(file);
    try {
      get(file, sols);
      text_files::close(file);
      return;
    } catch (...) {
      generic_solutions::deep_clear(sols);
      detail::explain_failure(file);
    }
  }
}

}  // namespace quellix::generic_solutions_io
