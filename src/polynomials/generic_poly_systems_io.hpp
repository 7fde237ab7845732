#pragma once
// The readers of systems, written once over the kind of polynomial. A Kind
// gives the system type and the text forms of its polynomials,
//   using system = ...;                       an array of polynomials
//   static void get(file_type&, poly&);       one polynomial up to its ";"
//   static void display_format();             the dialogue's "i" answer
//   static void echo(const system&);          the polynomials read so far,
//                                             after a failed attempt
// The report of a polynomial that fails to read is
// standard_complex_poly_systems_io::report_failure.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "numbers/communications_with_user.hpp"
#include "numbers/errors.hpp"
#include "numbers/numbers_io.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/polynomial_file_source.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"

namespace quellix::generic_poly_systems_io {

using text_files::file_type;

// A count of the dimension line beyond the 32-bit integers (the text of
// its digits, as reading_limits::count_text shows it): the line
// "the dimension line declares <count> <what>; at most 1048576 are read"
// on the current output, then data_error.
[[noreturn]] inline void refuse_count(const std::string& count, std::string_view what,
                                      std::string_view name) {
  reading_limits::write_declared("the dimension line", count, what, reading_limits::max_dimension);
  throw data_error(std::string(name) + " " + count + " is beyond the limit " +
                   std::to_string(reading_limits::max_dimension));
}

// A number of polynomials: a decimal integer in 0..max_dimension (2^20);
// beyond it the line "the dimension line declares <n> polynomials; at most
// 1048576 are read" on the current output, then data_error with the value,
// also for a count past the 32-bit integers, which the line names as
// written.
inline natural read_count(file_type& f) {
  namespace sfio = standard_floating_numbers_io;
  sfio::literal lit;
  sfio::read_literal(f, sfio::literal_kind::integer, lit);
  std::string text = lit.negative ? "-" : "";
  text += lit.based ? std::to_string(lit.base) + "#" + lit.whole + "#" : lit.whole;
  if (!lit.exponent.empty()) text += "E" + lit.exponent;
  integer n = 0, last = 0;
  try {
    standard_integer_numbers_io::get(text, n, last);
  } catch (const data_error&) {
    refuse_count(lit.based || !lit.exponent.empty()
                     ? text
                     : (lit.negative ? "-" : "") + reading_limits::count_text(lit.whole),
                 "polynomials", "the number of polynomials");
  }
  return reading_limits::declared(n, reading_limits::max_dimension, "the dimension line",
                                  "polynomials", "the number of polynomials");
}

// The number on the rest of the line, every decimal digit on it taken as
// a digit of it (file_scanning::scan_line_for_number), 0 for none; a
// number past the 32-bit integers is refused as refuse_count does, named
// by its digits.
inline natural read_unknowns_count(file_type& f) {
  std::string first;  // the first significant digits
  std::size_t count = 0;
  std::int64_t value = 0;
  while (!text_files::end_of_line(f)) {
    char c = 0;
    text_files::get(f, c);
    if (c < '0' || c > '9' || (count == 0 && c == '0')) continue;
    if (++count <= reading_limits::shown_digits) first += c;
    if (value <= INT32_MAX) value = value * 10 + (c - '0');
  }
  if (value > INT32_MAX)
    refuse_count(reading_limits::count_text(first, count), "unknowns", "the number of unknowns");
  return static_cast<natural>(value);
}

// The line of a file that ends before polynomial i + 1 of n: "the file
// declares <n> polynomials and holds <i>" when the file gave n, else "the
// file holds <i> of the <n> polynomials to read".
inline void report_end(natural n, natural i, bool declared) {
  const std::string held = std::to_string(i), all = std::to_string(n);
  text_files::put_line(declared
                           ? "the file declares " + all + " polynomials and holds " + held
                           : "the file holds " + held + " of the " + all + " polynomials to read");
}

// Whether f holds more than blanks from where it stands: the blanks, which
// a polynomial's reader passes over first, are taken.
inline bool text_ahead(file_type& f) {
  for (int c = f.look(); c == ' ' || c == '\r' || c == '\n'; c = f.look()) f.skip();
  return f.look() >= 0;
}

// n polynomials into p(p.first()), ..., each failure reported and raised
// again. A file that ends before polynomial i + 1 starts gives the line of
// report_end (declared: n came from the file), one that ends inside it "the
// file ends inside polynomial i + 1 at line L, column C, before its ";"",
// both raising end_error with no report line. An n that p cannot hold raises
// constraint_error before reading. The polynomials read hold together at
// most max_exponent_slots exponent slots (each reading counts its own as it
// goes; this sum counts those kept), beyond which
// reading_limits::beyond_exponent_slots is raised.
template <class Kind>
void read_polynomials(file_type& f, natural n, typename Kind::system& p, bool declared = true) {
  if (n < 0 || n > p.length())
    throw constraint_error("more polynomials to read than the system holds");
  const std::int64_t unknowns = std::max<std::int64_t>(symbol_table::maximal_size(), 1);
  std::int64_t terms = 0;
  for (natural k = 0; k < n; ++k) {
    const integer i = p.first() + k;
    if (!text_ahead(f)) {
      report_end(n, k, declared);
      text_files::raise_end_of_file();
    }
    try {
      Kind::get(f, p(i));
      terms += static_cast<std::int64_t>(generic_polynomials::number_of_terms(p(i)));
      if (terms > reading_limits::max_exponent_slots / unknowns)
        throw reading_limits::beyond_exponent_slots(
            reading_limits::exponent_slots_message(terms, symbol_table::maximal_size()));
    } catch (const end_error&) {
      text_files::put_line("the file ends inside polynomial " + std::to_string(i) + " at " +
                           polynomial_file_source::place_of_last(f) + ", before its \";\"");
      throw;
    } catch (...) {
      standard_complex_poly_systems_io::report_failure(i);
      throw;
    }
  }
}

// The table, when there is none, of capacity m when m > 0, else n. Since
// the capacity sizes every term read, an m above max_dimension (2^20) writes
// "the dimension line declares <m> unknowns; at most 1048576 are read" and
// raises data_error with the value.
inline void make_table(natural n, natural m) {
  reading_limits::declared(m, reading_limits::max_dimension, "the dimension line", "unknowns",
                           "the number of unknowns");
  if (symbol_table::empty()) symbol_table::init(m > 0 ? m : n);
}

// The dimension line and n polynomials into a new system 1..n.
template <class Kind>
std::shared_ptr<typename Kind::system> read_heap_system(file_type& f) {
  const natural n = read_count(f);
  const natural m = read_unknowns_count(f);
  make_table(n, m);
  auto lp = std::make_shared<typename Kind::system>(1, n);
  read_polynomials<Kind>(f, n, *lp);
  return lp;
}

// The dialogue that reads a system from a file that the user names or from
// what the user types, again until the polynomials read.
template <class Kind>
void read_system_dialogue(std::shared_ptr<typename Kind::system>& lp) {
  for (;;) {
    char answer = 0;
    for (;;) {
      text_files::put("Is the system on a file ? (y/n/i=info) ");
      answer = communications_with_user::ask_alternative("yni");
      if (answer != 'i') break;
      text_files::new_line();
      Kind::display_format();
      text_files::new_line();
    }
    text_files::new_line();
    const bool on_file = answer == 'y';
    file_type file;
    natural n = 0;
    if (on_file) {
      for (int attempt = 1;; ++attempt) {
        text_files::put_line("Reading the name of the input file.");
        communications_with_user::read_name_and_open_file(file);
        try {
          n = read_count(file);
          break;
        } catch (const error&) {
          if (attempt == 2) throw;
          text_files::put_line("The data on the file is not correct.");
          text_files::put_line("A natural number is expected first.");
          text_files::put_line("Supply another file name.");
          text_files::close(file);
        }
      }
    } else {
      text_files::put("Give the number of polynomials : ");
      n = numbers_io::read_natural(reading_limits::max_dimension);
    }
    lp = std::make_shared<typename Kind::system>(1, n);
    try {
      if (on_file) {
        make_table(n, read_unknowns_count(file));
        read_polynomials<Kind>(file, n, *lp);
      } else {
        text_files::put("Give the number of unknowns : ");
        const natural m = numbers_io::read_natural(reading_limits::max_dimension);
        if (symbol_table::empty()) symbol_table::init(m);
        text_files::put("Give ");
        standard_integer_numbers_io::put(n, 2);
        text_files::put_line(n == 1 ? " polynomial : " : " polynomials : ");
        read_polynomials<Kind>(text_files::current_input(), n, *lp);
      }
    } catch (...) {
      if (text_files::is_open(file)) text_files::close(file);
      text_files::put_line("Polynomial system read : ");
      Kind::echo(*lp);
      lp.reset();
      symbol_table::clear();
      text_files::put_line(on_file ? "The polynomials on the file are incorrect. Try again..."
                                   : "The polynomials are incorrect. Try again...");
      continue;
    }
    if (on_file) {
      text_files::close(file);
    } else if (!text_files::end_of_file()) {
      text_files::skip_line();
    }
    return;
  }
}

// Every polynomial of p written by w, each followed by a line end.
template <class System, class W>
void put_each(file_type& f, const System& p, W w) {
  for (const auto& pi : p) {
    w(pi);
    text_files::new_line(f);
  }
}

// The number of polynomials in a field of 2 and, when the first polynomial
// has another number of unknowns, a blank and that number; a line end.
template <class System>
void put_dimension_line(file_type& f, const System& p) {
  const natural n = static_cast<natural>(p.length());
  standard_integer_numbers_io::put(f, n, 2);
  const natural m = p.empty() ? 0 : number_of_unknowns(p(p.first()));
  if (m != n) {
    text_files::put(f, ' ');
    standard_integer_numbers_io::put(f, m);
  }
  text_files::new_line(f);
}

}  // namespace quellix::generic_poly_systems_io
