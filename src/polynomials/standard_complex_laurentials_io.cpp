/*
 * Converts Laurent polynomials from and to text. For reading, a file source feeds characters to
 * the generic grammar, which takes its types and its exponent arithmetic from laurent_kind. For
 * writing, a namer is chosen first, from the symbol table or from an array of symbols, and then
 * passed down to put_with for the default layout or to put_lines and put_term for one term per
 * line. The forms without a file forward to those with one.
 */
#include "polynomials/standard_complex_laurentials_io.hpp"

#include <cstdint>

#include "numbers/parse_polynomial_exceptions.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/symbol_table_io.hpp"
#include "polynomials/generic_polynomial_grammar.hpp"
#include "polynomials/generic_polynomial_writer.hpp"
#include "polynomials/line_breaks.hpp"
#include "polynomials/polynomial_file_source.hpp"
#include "polynomials/standard_write_numbers.hpp"

namespace quellix::standard_complex_laurentials_io {

namespace {

namespace scl = standard_complex_laurentials;
using generic_polynomial_writer::namer;

// The grammar over Laurent polynomials: integer exponents that add up
// within the 32-bit integers.
struct laurent_kind {
  using poly = scl::poly;
  using term = scl::term;
  using term_list = scl::term_list;
  using exponents = standard_integer_vectors::vector;
  // The sum is formed in 64 bits, so two exponents within 32 bits cannot overflow before the range
  // test. For example, 2147483647 + 1 gives 2147483648 and raises, while 2147483647 + (-1) gives
  // 2147483646 and is returned.
  static integer exponent_sum(std::int64_t e, std::int64_t f) {
    const std::int64_t sum = e + f;
    if (sum < INT32_MIN || sum > INT32_MAX) throw parse_polynomial_exceptions::illegal_character();
    return static_cast<integer>(sum);
  }
};

// One namer serves the whole polynomial, chosen by its number of unknowns, whereas term_names
// chooses by a single term.
namer table_names(const poly& p) { return namer::for_unknowns(scl::number_of_unknowns(p)); }

// The default layout, then ";", counted before it is written.
void put_with(file_type& f, const poly& p, const namer& nm) {
  generic_polynomial_writer::put_terms(f, p, nm, power::caret);
  line_breaks::line(f, 1);
  text_files::put(f, symbol_table::delimiter);
}

void put_term(file_type& f, const term& t, const namer& nm) {
  standard_write_numbers::write_plus(f, t.cf);
  standard_write_numbers::write_number(f, t.cf);
  // A constant ends after its coefficient; going on would leave a "*" with no factor behind it,
  // since zero exponents give no factor.
  if (generic_polynomial_writer::is_constant(t.dg)) return;
  text_files::put(f, '*');
  generic_polynomial_writer::put_factors(f, t.dg, nm, power::caret);
}

namer term_names(const term& t) {
  // A null exponent vector has no length to ask for and counts as 0 unknowns.
  return namer::for_unknowns(t.dg ? static_cast<integer>(t.dg->length()) : 0);
}

// Names is a callable that gives the namer for a term: the table form works it out from the term's
// own length, the array form ignores the term. Because the line end comes before each term, a
// polynomial without terms gives just ";" and a line end.
template <class Names>
void put_lines(file_type& f, const poly& p, Names names) {
  scl::walk_terms(p, [&](const term& t) {
    text_files::new_line(f);
    put_term(f, t, names(t));
  });
  text_files::put(f, symbol_table::delimiter);
  text_files::new_line(f);
}

}  // namespace

void get(file_type& f, natural& n, poly& p) {
  // This must come before the polynomial: it may create the symbol table, and the get below passes
  // the table's maximal size on to the grammar.
  n = polynomial_file_source::read_unknowns(f);
  get(f, p);
}
void get(natural& n, poly& p) { get(text_files::current_input(), n, p); }

void get(file_type& f, poly& p) {
  polynomial_file_source::file_source<polynomial_file_source::exponents::bracketed> src(f);
  // Loads the first character, which the grammar expects to find in the source when it starts.
  src.next();
  // p is assigned only once the whole polynomial has been read, so it keeps its old value when the
  // grammar raises.
  p = generic_polynomial_grammar::read_polynomial<laurent_kind>(src, symbol_table::maximal_size());
}
void get(poly& p) { get(text_files::current_input(), p); }

void put_terms(file_type& f, const poly& p, power pow) {
  generic_polynomial_writer::put_terms(f, p, table_names(p), pow);
}

void put(file_type& f, const poly& p) { put_with(f, p, table_names(p)); }
void put(const poly& p) { put(text_files::current_output(), p); }
void put(file_type& f, const poly& p, const array_of_symbols& s) { put_with(f, p, namer::from(s)); }
void put(const poly& p, const array_of_symbols& s) { put(text_files::current_output(), p, s); }

void put_line(file_type& f, const poly& p) { put_lines(f, p, term_names); }
void put_line(const poly& p) { put_line(text_files::current_output(), p); }
void put_line(file_type& f, const poly& p, const array_of_symbols& s) {
  // Capturing s by reference is enough, as the lambda is used only during this call.
  put_lines(f, p, [&s](const term&) { return namer::from(s); });
}
void put_line(const poly& p, const array_of_symbols& s) {
  put_line(text_files::current_output(), p, s);
}

void put(file_type& f, const term& t) { put_term(f, t, term_names(t)); }
void put(const term& t) { put(text_files::current_output(), t); }
void put(file_type& f, const term& t, const array_of_symbols& s) { put_term(f, t, namer::from(s)); }
void put(const term& t, const array_of_symbols& s) { put(text_files::current_output(), t, s); }

// The name is written whatever d is, so exponents 0 and 1 look the same: with standard names and i
// = 3, both give x3, while d = -2 gives x3^-2 with the caret. A caller that wants no factor for
// exponent 0 has to test for it first.
void put(file_type& f, integer d, integer i, bool standard, power pow) {
  (standard ? namer::standard() : namer::table()).put(f, i);
  if (d != 0 && d != 1) generic_polynomial_writer::put_power(f, d, pow);
}
void put(integer d, integer i, bool standard, power pow) {
  put(text_files::current_output(), d, i, standard, pow);
}
// Follows the same rule for d, but writes sb directly without looking anything up in the table.
void put(file_type& f, integer d, const symbol_table::symbol& sb, power pow) {
  symbol_table_io::put(f, sb);
  if (d != 0 && d != 1) generic_polynomial_writer::put_power(f, d, pow);
}
void put(integer d, const symbol_table::symbol& sb, power pow) {
  put(text_files::current_output(), d, sb, pow);
}
void put(file_type& f, const degrees& d, bool standard, power pow) {
  generic_polynomial_writer::put_factors(f, d, standard ? namer::standard() : namer::table(), pow);
}
void put(const degrees& d, bool standard, power pow) {
  put(text_files::current_output(), d, standard, pow);
}
void put(file_type& f, const degrees& d, const array_of_symbols& s, power pow) {
  generic_polynomial_writer::put_factors(f, d, namer::from(s), pow);
}
void put(const degrees& d, const array_of_symbols& s, power pow) {
  put(text_files::current_output(), d, s, pow);
}

void display_format() { text_files::put_line("no information available yet ..."); }

}  // namespace quellix::standard_complex_laurentials_io
