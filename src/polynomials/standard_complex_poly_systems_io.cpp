/*
 * Reads and writes whole systems by plugging the reader and writer of single polynomials into the
 * generic system routines. The readers take the counts from the dimension line where their form
 * has one, then pass the work on with the struct ordinary as the description of this kind of
 * polynomial. The writers emit their dimension line, if any, and then the polynomials. Forms
 * without a file forward to the current input or output, except the dialogue, which chooses its
 * own source. A failed read is put into words by report_failure, which works from the exception in
 * flight.
 */
#include "polynomials/standard_complex_poly_systems_io.hpp"

#include <string>
#include <string_view>

#include "numbers/multprec_parse_numbers.hpp"
#include "numbers/parse_polynomial_exceptions.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/standard_parse_numbers.hpp"
#include "numbers/symbol_table_io.hpp"
#include "polynomials/generic_poly_systems_io.hpp"
#include "polynomials/generic_polynomial_writer.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"

namespace quellix::standard_complex_poly_systems_io {

namespace {

namespace ppe = parse_polynomial_exceptions;
namespace scpio = standard_complex_polynomials_io;

// The hooks through which the generic readers handle this kind of system: its type, the reading of
// one polynomial, the format description and an echo, which writes powers with "**". The functions
// are static because the struct is passed as a template argument and no object of it is needed.
struct ordinary {
  using system = poly_sys;
  static void get(file_type& f, standard_complex_polynomials::poly& p) { scpio::get(f, p); }
  static void display_format() { standard_complex_poly_systems_io::display_format(); }
  static void echo(const system& p) { put(p, power::star); }
};

void put_dimension(file_type& f, natural n) {
  standard_integer_numbers_io::put(f, n, 2);
  text_files::new_line(f);
}

// The blank between the fields keeps the two numbers apart even when the second fills its whole
// field.
void put_dimensions(file_type& f, natural n, natural m) {
  standard_integer_numbers_io::put(f, n, 2);
  text_files::put(f, ' ');
  standard_integer_numbers_io::put(f, m, 2);
  text_files::new_line(f);
}

}  // namespace

using generic_poly_systems_io::put_dimension_line;
using generic_poly_systems_io::put_each;

// Sorts the exception by throwing it again inside a local try block, which lets one function serve
// the catch blocks of several readers. The clauses swallow only this rethrow: the caller is still
// inside its own handler and can raise the exception onwards afterwards.
void report_failure(integer i) {
  auto line = [i](const char* name) {
    text_files::put(name);
    text_files::put(" raised while reading polynomial ");
    standard_integer_numbers_io::put(i);
    text_files::put_line(".");
  };
  // A refusal that says more than its name: that message on a line of its
  // own after the report line.
  const auto detail = [](const ppe::parse_exception& e) {
    // The comparison is by content, through string_view, not by pointer; a message equal to the
    // name would add nothing to the report line.
    if (std::string_view(e.what()) != e.name()) text_files::put_line(e.what());
  };
  try {
    // Outside a catch block there is nothing to rethrow, and this statement would end the program
    // through std::terminate.
    throw;
  } catch (const ppe::illegal_character& e) {
    line("ILLEGAL_CHARACTER");
    detail(e);
  } catch (const symbol_table::invalid_symbol&) {
    line("INVALID_SYMBOL");
  } catch (const ppe::illegal_operation&) {
    line("ILLEGAL_OPERATION");
  } catch (const standard_parse_numbers::infinite_number&) {
    line("INFINITE_NUMBER");
  } catch (const multprec_parse_numbers::infinite_number&) {
    // The two number parsers have separate exception types of this name; both give the same report
    // line.
    line("INFINITE_NUMBER");
  } catch (const ppe::overflow_of_unknowns&) {
    line("OVERFLOW_OF_UNKNOWNS");
    text_files::put("Current symbols : ");
    // Lists the names in index order, which shows the user which ones took up the places, for
    // instance a mistyped name standing beside the right one.
    for (natural k = 1; k <= symbol_table::number(); ++k) {
      symbol_table_io::put(symbol_table::get(k));
      text_files::put(' ');
    }
    text_files::new_line();
  } catch (const ppe::bad_bracket&) {
    line("BAD_BRACKET");
  } catch (const reading_limits::beyond_exponent_slots& e) {
    // Written out here because the sentence has another shape than the one line() builds: for i =
    // 2 it starts with "polynomial 2 refused: ".
    text_files::put("polynomial ");
    standard_integer_numbers_io::put(i);
    text_files::put_line(std::string(" refused: ") + e.what());
  } catch (...) {
    // Takes whatever matched no clause above, so that the rethrow does not leave this function.
    line("UNKNOWN ERROR");
  }
}

void get(file_type& f, natural& n, poly_sys& p) {
  // n is set before the polynomials are read, so it holds the declared count even when a later
  // polynomial raises.
  n = generic_poly_systems_io::read_count(f);
  generic_poly_systems_io::read_polynomials<ordinary>(f, n, p);
}
void get(natural& n, poly_sys& p) { get(text_files::current_input(), n, p); }

void get(file_type& f, natural& n, natural& m, poly_sys& p) {
  n = generic_poly_systems_io::read_count(f);
  // Must follow the reading of n, since m is what remains on the same line. It is handed back to
  // the caller and not passed to the reading of the polynomials.
  m = generic_poly_systems_io::read_unknowns_count(f);
  generic_poly_systems_io::read_polynomials<ordinary>(f, n, p);
}
void get(natural& n, natural& m, poly_sys& p) { get(text_files::current_input(), n, m, p); }

void get(file_type& f, poly_sys& p) {
  // No dimension line is expected here: the count is the length of p, so the caller fixes it by
  // the range given to p.
  generic_poly_systems_io::read_polynomials<ordinary>(f, static_cast<natural>(p.length()), p,
                                                      false);
}
void get(poly_sys& p) { get(text_files::current_input(), p); }

void get(file_type& f, link_to_poly_sys& lp) {
  // lp is assigned only after the whole system has been read; if the reading raises, it still
  // links to what it did before.
  lp = generic_poly_systems_io::read_heap_system<ordinary>(f);
}

void get(link_to_poly_sys& lp) { generic_poly_systems_io::read_system_dialogue<ordinary>(lp); }

void put(file_type& f, natural n, const poly_sys& p, power pow) {
  // n is written as given and not compared with the length of p; for a text that is to be read
  // back, the caller must pass the number of polynomials.
  put_dimension(f, n);
  put(f, p, pow);
}
void put(natural n, const poly_sys& p, power pow) { put(text_files::current_output(), n, p, pow); }
void put(file_type& f, natural n, natural m, const poly_sys& p, power pow) {
  put_dimensions(f, n, m);
  put(f, p, pow);
}
void put(natural n, natural m, const poly_sys& p, power pow) {
  put(text_files::current_output(), n, m, p, pow);
}
void put(file_type& f, const poly_sys& p, power pow) {
  // The lambda carries the power sign, so put_each needs to know only how to call it with a
  // polynomial.
  put_each(f, p, [&](const auto& pi) { scpio::put(f, pi, pow); });
}
void put(const poly_sys& p, power pow) { put(text_files::current_output(), p, pow); }

void put(file_type& f, natural n, const poly_sys& p, const array_of_symbols& s, power pow) {
  put_dimension(f, n);
  put(f, p, s, pow);
}
void put(natural n, const poly_sys& p, const array_of_symbols& s, power pow) {
  put(text_files::current_output(), n, p, s, pow);
}
void put(file_type& f, natural n, natural m, const poly_sys& p, const array_of_symbols& s,
         power pow) {
  put_dimensions(f, n, m);
  put(f, p, s, pow);
}
void put(natural n, natural m, const poly_sys& p, const array_of_symbols& s, power pow) {
  put(text_files::current_output(), n, m, p, s, pow);
}
void put(file_type& f, const poly_sys& p, const array_of_symbols& s, power pow) {
  // The names come from s instead of the symbol table, so s needs an entry for each unknown that
  // occurs.
  put_each(f, p, [&](const auto& pi) { scpio::put(f, pi, s, pow); });
}
void put(const poly_sys& p, const array_of_symbols& s, power pow) {
  put(text_files::current_output(), p, s, pow);
}

void put_line(file_type& f, const poly_sys& p, power pow) {
  // Unlike put without counts, this layout starts with a dimension line, and its numbers are taken
  // from p itself, so they cannot disagree with the system.
  put_dimension_line(f, p);
  for (const auto& pi : p) scpio::put_line(f, pi, pow);
}
void put_line(const poly_sys& p, power pow) { put_line(text_files::current_output(), p, pow); }
void put_line(file_type& f, const poly_sys& p, const array_of_symbols& s, power pow) {
  put_dimension_line(f, p);
  for (const auto& pi : p) scpio::put_line(f, pi, s, pow);
}
void put_line(const poly_sys& p, const array_of_symbols& s, power pow) {
  put_line(text_files::current_output(), p, s, pow);
}

void put_pair(file_type& f, const poly_sys& p, power pow) {
  // Same frame as put_line; only the number of terms on a line differs, and that is settled in the
  // writer of the single polynomial.
  put_dimension_line(f, p);
  for (const auto& pi : p) scpio::put_pair(f, pi, pow);
}
void put_pair(const poly_sys& p, power pow) { put_pair(text_files::current_output(), p, pow); }
void put_pair(file_type& f, const poly_sys& p, const array_of_symbols& s, power pow) {
  put_dimension_line(f, p);
  for (const auto& pi : p) scpio::put_pair(f, pi, s, pow);
}
void put_pair(const poly_sys& p, const array_of_symbols& s, power pow) {
  put_pair(text_files::current_output(), p, s, pow);
}

void display_format() {
  generic_polynomial_writer::put_format_line(
      "  A  complex  polynomial  system  is  denoted  by  the  dimension");
  generic_polynomial_writer::put_format_line(
      "followed  by  as  many  complex  multivariate  polynomials as the");
  generic_polynomial_writer::put_format_line(
      "dimension.  The dimension is a positive natural number.");
  // The polynomial part comes from its own module, so the two descriptions cannot drift apart.
  scpio::display_format();
}

}  // namespace quellix::standard_complex_poly_systems_io
