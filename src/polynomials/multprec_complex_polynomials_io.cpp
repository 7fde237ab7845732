/*
 * Converts between polynomials and text. Reading runs the shared grammar over a file source that
 * takes its coefficients from the multiprecision number parser. Writing goes from the put and
 * put_line overloads into put_terms, which walks the terms and calls put_term for each; the
 * overloads differ in where the names come from, in the power sign and in whether a line end
 * follows each term. The number of unknowns has to be read before the polynomial, because the
 * polynomial is read against the symbol table.
 */
#include "polynomials/multprec_complex_polynomials_io.hpp"

#include "numbers/multprec_floating_numbers_io.hpp"
#include "numbers/multprec_parse_numbers.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polynomials/generic_polynomial_grammar.hpp"
#include "polynomials/generic_polynomial_writer.hpp"
#include "polynomials/multprec_write_numbers.hpp"
#include "polynomials/polynomial_file_source.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"

namespace quellix::multprec_complex_polynomials_io {

namespace {

namespace mwn = multprec_write_numbers;
using generic_polynomial_writer::namer;
using multprec_complex_numbers::complex_number;

// The coefficients of the text: the multiprecision number reader.
struct multprec_numbers {
  using number = complex_number;
  static void parse(file_type& f, char& ch, number& c) { multprec_parse_numbers::parse(f, ch, c); }
};

using file_source =
    polynomial_file_source::file_source<polynomial_file_source::exponents::plain, multprec_numbers>;
using kind = generic_polynomial_grammar::natural_kind<complex_number>;

// The coefficient and a "*" before every factor.
void put_term(file_type& f, const term& t, const namer& nm, power pow) {
  // The coefficient in full: (2.0+3.0*i), (2.0-3.0*i).
  mwn::write_number(f, t.cf);
  // A constant term may have no exponent vector at all; its coefficient is then the whole text.
  if (!t.dg) return;
  for (integer j = t.dg->first(); j <= t.dg->last(); ++j) {
    const natural e = t.dg->unchecked(j);
    // An unknown with exponent 0 leaves no trace, not even its "*": coefficient 1.0 with exponents
    // 2, 0, 1 in x, y, z gives 1.0*x**2*z.
    if (e == 0) continue;
    text_files::put(f, '*');
    nm.put(f, j);
    if (e != 1) generic_polynomial_writer::put_power(f, e, pow);
  }
}

// The terms of p, a "+" before every one but the first that needs it, and
// after every term the line end of the one-term-per-line forms.
void put_terms(file_type& f, const poly& p, const namer& nm, power pow, bool lines) {
  // The first term gets no "+". A later negative real coefficient gets none either, since its
  // digits bring the minus sign: terms with 1.0 and -3.0 come out as 1.0*x-3.0*y**2;.
  bool first = true;
  multprec_complex_polynomials::walk_terms(p, [&](const term& t) {
    if (!first) mwn::write_plus(f, t.cf);
    first = false;
    put_term(f, t, nm, pow);
    if (lines) text_files::new_line(f);
  });
  // Written whether or not there were terms, so a polynomial without terms is just ";".
  text_files::put(f, ';');
}

void put_count(file_type& f, natural n) {
  standard_integer_numbers_io::put(f, n, 3);
  text_files::new_line(f);
}

namer names_for(const poly& p) {
  return namer::for_unknowns(multprec_complex_polynomials::number_of_unknowns(p));
}

}  // namespace

void get(file_type& f, natural& n, poly& p) {
  // This comes first because it makes the symbol table when there is none, and the get that
  // follows takes its number of unknowns from that table.
  n = polynomial_file_source::read_unknowns(f);
  get(f, p);
}
void get(natural& n, poly& p) { get(text_files::current_input(), n, p); }

void get(file_type& f, poly& p) {
  file_source src(f);
  src.next();
  // p is assigned only after the grammar has returned, so a failure while reading leaves the old p
  // in place.
  p = generic_polynomial_grammar::read_polynomial<kind>(src, symbol_table::maximal_size());
}
void get(poly& p) { get(text_files::current_input(), p); }

void put(file_type& f, const poly& p, power pow) { put_terms(f, p, names_for(p), pow, false); }
void put(const poly& p, power pow) { put(text_files::current_output(), p, pow); }

void put(file_type& f, natural n, const poly& p, power pow) {
  put_count(f, n);
  put(f, p, pow);
}
void put(natural n, const poly& p, power pow) { put(text_files::current_output(), n, p, pow); }

// No power argument here: "**" is fixed. s needs a name for every unknown that occurs in p.
void put(file_type& f, const poly& p, const array_of_symbols& s) {
  put_terms(f, p, namer::from(s), power::star, false);
}
void put(const poly& p, const array_of_symbols& s) { put(text_files::current_output(), p, s); }

void put(file_type& f, natural n, const poly& p, const array_of_symbols& s) {
  put_count(f, n);
  put(f, p, s);
}
void put(natural n, const poly& p, const array_of_symbols& s) {
  put(text_files::current_output(), n, p, s);
}

// Writes neither a "+" before the term nor a ";" after it; a caller that joins terms has to add
// them.
void put(file_type& f, const term& t, const array_of_symbols& s, power pow) {
  put_term(f, t, namer::from(s), pow);
}

void put_line(file_type& f, const poly& p, power pow) { put_terms(f, p, names_for(p), pow, true); }
void put_line(const poly& p, power pow) { put_line(text_files::current_output(), p, pow); }
void put_line(file_type& f, const poly& p, const array_of_symbols& s, power pow) {
  put_terms(f, p, namer::from(s), pow, true);
}
void put_line(const poly& p, const array_of_symbols& s, power pow) {
  put_line(text_files::current_output(), p, s, pow);
}

void display_format() { standard_complex_polynomials_io::display_format(); }

}  // namespace quellix::multprec_complex_polynomials_io
