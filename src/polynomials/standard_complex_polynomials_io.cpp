/*
 * Reads one polynomial through the shared grammar and writes it in a running layout or with line
 * ends before the terms. The many writing overloads vary in three ways: file or current output,
 * names from the symbol table or from an array, and with or without a leading number. They all
 * come down to the generic put_terms or to the local put_lines, each given a namer that hides
 * where the names come from. The put_terms forms stop after the last term; the put forms add the
 * delimiter and finish the line.
 */
#include "polynomials/standard_complex_polynomials_io.hpp"

#include "numbers/standard_integer_numbers_io.hpp"
#include "polynomials/generic_polynomial_grammar.hpp"
#include "polynomials/generic_polynomial_writer.hpp"
#include "polynomials/line_breaks.hpp"
#include "polynomials/polynomial_file_source.hpp"
#include "polynomials/standard_write_numbers.hpp"

namespace quellix::standard_complex_polynomials_io {

void get(file_type& f, natural& n, poly& p) {
  // The number is read first because it stands before the polynomial. It is only handed back: the
  // reading that follows takes its bound from the symbol table, not from n.
  n = polynomial_file_source::read_unknowns(f);
  get(f, p);
}

void get(natural& n, poly& p) { get(text_files::current_input(), n, p); }

void get(file_type& f, poly& p) {
  polynomial_file_source::file_source<polynomial_file_source::exponents::plain> src(f);
  // Brings in the first character, as the grammar expects the source to stand on one already. The
  // string source has no such step because its position is an index into text that is at hand.
  src.next();
  // The bound is the table's maximal size, not the number of names it has so far, so new names may
  // still appear while reading. p changes only when the reading succeeds.
  p = generic_polynomial_grammar::read_polynomial(src, symbol_table::maximal_size());
}

void get(poly& p) { get(text_files::current_input(), p); }

// ---------------------------------------------------------------------------
// Writing.

namespace {

using generic_polynomial_writer::namer;
using standard_complex_polynomials::term;

// The number of unknowns is taken from p, so the namer covers the exponents that occur in its
// terms.
namer table_names(const poly& p) {
  return namer::for_unknowns(standard_complex_polynomials::number_of_unknowns(p));
}

void put_with(file_type& f, const poly& p, const namer& nm, power pow) {
  generic_polynomial_writer::put_terms(f, p, nm, pow);
  text_files::put(f, symbol_table::delimiter);
  // The delimiter just written counts as one more character on the current line.
  line_breaks::line(f, 1);
}

void put_number_line(file_type& f, natural n) {
  standard_integer_numbers_io::put(f, n);
  // Writes a blank and then the line end, so the polynomial starts on a line of its own.
  text_files::put_line(f, " ");
}

// The line layout with a line end before every term, or before every other
// term (per_line 2): each term signed, its coefficient always written and
// counted on a line of its own, then its factors, not counted.
void put_lines(file_type& f, const poly& p, const namer& nm, power pow, int per_line) {
  int k = 0;
  standard_complex_polynomials::walk_terms(p, [&](const term& t) {
    // k counts the terms from 0. With per_line 2 and five terms, line ends come before terms 0, 2
    // and 4, which gives lines of two, two and one. The first term gets one too, so the output
    // never continues the line before it.
    if (k++ % per_line == 0) text_files::new_line(f);
    // Finds out whether the number will bring its own minus: a negative real or a negative purely
    // imaginary coefficient does. A coefficient with both parts nonzero gets a "+" whatever its
    // signs, so 2 - 3i is added as a whole.
    const bool minus = standard_write_numbers::is_real(t.cf)
                           ? t.cf.re < 0.0
                           : standard_write_numbers::is_imag(t.cf) && t.cf.im < 0.0;
    if (!minus) text_files::put(f, '+');
    // Restarts the character count for every term; without this the lengths of earlier
    // coefficients would add up although a line end may lie between them.
    line_breaks::init_line();
    // write_number runs first, as an argument, and returns the length of what it wrote, so the
    // count is updated after the coefficient is out.
    line_breaks::line(f, standard_write_numbers::write_number(f, t.cf));
    // A constant term ends with its coefficient; a "*" here would leave a product without its
    // second factor.
    if (!generic_polynomial_writer::is_constant(t.dg)) {
      text_files::put(f, '*');
      generic_polynomial_writer::put_factors(f, t.dg, nm, pow);
    }
  });
}

// Closes both line layouts. For a polynomial without terms the layout writes nothing, and these
// two calls give the entire output.
void end_lines(file_type& f) {
  text_files::put(f, symbol_table::delimiter);
  text_files::new_line(f);
}

}  // namespace

void put_terms(file_type& f, const poly& p, power pow) {
  // No delimiter follows, so a caller can append more terms or its own ending.
  generic_polynomial_writer::put_terms(f, p, table_names(p), pow);
}
void put_terms(const poly& p, power pow) { put_terms(text_files::current_output(), p, pow); }
void put_terms(file_type& f, const poly& p, const array_of_symbols& s, power pow) {
  // The array decides the names and the symbol table is not consulted for them, which allows
  // writing under other names without changing the table.
  generic_polynomial_writer::put_terms(f, p, namer::from(s), pow);
}
void put_terms(const poly& p, const array_of_symbols& s, power pow) {
  put_terms(text_files::current_output(), p, s, pow);
}

void put(file_type& f, const poly& p, power pow) { put_with(f, p, table_names(p), pow); }
void put(const poly& p, power pow) { put(text_files::current_output(), p, pow); }
void put(file_type& f, const poly& p, const array_of_symbols& s, power pow) {
  put_with(f, p, namer::from(s), pow);
}
void put(const poly& p, const array_of_symbols& s, power pow) {
  put(text_files::current_output(), p, s, pow);
}

// In these four forms the number has no name and no effect: the output is the same as without it,
// with the default power sign.
void put_terms(file_type& f, const poly& p, natural) { put_terms(f, p); }
void put_terms(const poly& p, natural) { put_terms(p); }
void put(file_type& f, const poly& p, natural) { put(f, p); }
void put(const poly& p, natural) { put(p); }

void put_terms(file_type& f, natural n, const poly& p, power pow) {
  // n is printed as the caller gives it and is not checked against the number of unknowns in p.
  put_number_line(f, n);
  put_terms(f, p, pow);
}
void put_terms(natural n, const poly& p, power pow) {
  put_terms(text_files::current_output(), n, p, pow);
}
void put_terms(file_type& f, natural n, const poly& p, const array_of_symbols& s, power pow) {
  put_number_line(f, n);
  put_terms(f, p, s, pow);
}
void put_terms(natural n, const poly& p, const array_of_symbols& s, power pow) {
  put_terms(text_files::current_output(), n, p, s, pow);
}
void put(file_type& f, natural n, const poly& p, power pow) {
  // The number line has to come first, since the matching get reads the number before the
  // polynomial.
  put_number_line(f, n);
  put(f, p, pow);
}
void put(natural n, const poly& p, power pow) { put(text_files::current_output(), n, p, pow); }
void put(file_type& f, natural n, const poly& p, const array_of_symbols& s, power pow) {
  put_number_line(f, n);
  put(f, p, s, pow);
}
void put(natural n, const poly& p, const array_of_symbols& s, power pow) {
  put(text_files::current_output(), n, p, s, pow);
}

void put_terms_line(file_type& f, const poly& p, power pow) {
  // One term per line: with per_line 1 the remainder is 0 for every term, so each is preceded by a
  // line end.
  put_lines(f, p, table_names(p), pow, 1);
}
void put_terms_line(const poly& p, power pow) {
  put_terms_line(text_files::current_output(), p, pow);
}
void put_terms_line(file_type& f, const poly& p, const array_of_symbols& s, power pow) {
  put_lines(f, p, namer::from(s), pow, 1);
}
void put_terms_line(const poly& p, const array_of_symbols& s, power pow) {
  put_terms_line(text_files::current_output(), p, s, pow);
}
void put_line(file_type& f, const poly& p, power pow) {
  // The terms go through the public form, so put_line and put_terms_line cannot differ in anything
  // but the ending.
  put_terms_line(f, p, pow);
  end_lines(f);
}
void put_line(const poly& p, power pow) { put_line(text_files::current_output(), p, pow); }
void put_line(file_type& f, const poly& p, const array_of_symbols& s, power pow) {
  put_terms_line(f, p, s, pow);
  end_lines(f);
}
void put_line(const poly& p, const array_of_symbols& s, power pow) {
  put_line(text_files::current_output(), p, s, pow);
}

void put_terms_pair(file_type& f, const poly& p, power pow) {
  // Two terms per line, by the same routine; a last term without a partner stands alone on its
  // line.
  put_lines(f, p, table_names(p), pow, 2);
}
void put_terms_pair(const poly& p, power pow) {
  put_terms_pair(text_files::current_output(), p, pow);
}
void put_terms_pair(file_type& f, const poly& p, const array_of_symbols& s, power pow) {
  put_lines(f, p, namer::from(s), pow, 2);
}
void put_terms_pair(const poly& p, const array_of_symbols& s, power pow) {
  put_terms_pair(text_files::current_output(), p, s, pow);
}
void put_pair(file_type& f, const poly& p, power pow) {
  put_terms_pair(f, p, pow);
  // Needed after an odd and an even number of terms alike, because put_lines writes line ends only
  // before terms.
  end_lines(f);
}
void put_pair(const poly& p, power pow) { put_pair(text_files::current_output(), p, pow); }
void put_pair(file_type& f, const poly& p, const array_of_symbols& s, power pow) {
  put_terms_pair(f, p, s, pow);
  end_lines(f);
}
void put_pair(const poly& p, const array_of_symbols& s, power pow) {
  put_pair(text_files::current_output(), p, s, pow);
}

void display_format() {
  // One entry is one line of output. The commas matter: two literals without one between them
  // would be joined by the language into a single long line, with no error.
  static constexpr const char* lines[] = {
      "  A complex multivariate polynomial is denoted as a  sequence  of",
      "terms, separated by `+' and terminated by the semicolon `;'.  The",
      "brackets '(' and ')' must be used to isolate a sequence of  terms",
      "as a factor in a complex multivariate polynomial.",
      "  A term can be either a coefficient or a  coefficient,  followed",
      "by  '*'  and  a  monomial.  If in the latter case the coefficient",
      "equals one, then it may be omitted.",
      "  A coefficient may be denoted  as  an  integer,  a  rational,  a",
      "floating-point or a complex number.",
      "  A monomial is a sequence of powers of  unknowns,  separated  by",
      "'*'.   The power operator is represented by '**' or '^'.  It must",
      "be followed by a positive natural number.  If  the  power  equals",
      "one, then it may be omitted.",
      "  An unknown can be denoted by at most 80 characters.  The  first",
      "character  must  be a letter and the other two characters must be",
      "different from '+', '-', '*', '^', '/', ';', '('  and  ')'.   The",
      "letter i means sqrt(-1), whence it does not represent an unknown.",
      "The number of unknowns may not  exceed  the  declared  dimension.",
      "  Some  examples  of  valid  notations  of  complex  multivariate",
      "polynomials:",
      "  x**2*y + 1/2*z*y**2 - 2*z + y**3 + x - 1E9/-8.E-6* y + 3;",
      "  x^2*y + z*y^2 - 2*z + y^3 + x - y + 3;",
      "  (1.01 + 2.8*i)*x1**2*x2 + x3**2*x1 - 3*x1 + 2*x2*x3 - 3;",
      "  (x1^2*x2 + x3^2*x1 - 3*x1 + 2*x2*x3 - 3)*x2**2*(x2-1+i);"};
  for (const char* line : lines) generic_polynomial_writer::put_format_line(line);
}

}  // namespace quellix::standard_complex_polynomials_io
