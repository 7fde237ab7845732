#pragma once
// Reading polynomials with complex coefficients from text.
//
// A polynomial reads as in
//   x^2*y + 1/2*z*y**2 - 2*z + 3;
// The grammar is that of generic_polynomial_grammar; the names of the
// unknowns are looked up in (and appended to) the symbol table, so unknown k
// is the k-th name that the table received. The number of unknowns is the
// capacity of the symbol table: every term gets that many exponents, and a
// name beyond it raises parse_polynomial_exceptions::overflow_of_unknowns.
// A number of unknowns read before a polynomial is at most
// reading_limits::max_dimension (2^20); a larger one, or a negative one,
// raises data_error with the value.
//
// A reader consumes the text up to and including the ";" that ends the
// polynomial (or a ")" that no bracket opened). The end of the file before
// it raises end_error; the other failures raise the exceptions of
// parse_polynomial_exceptions, symbol_table::invalid_symbol or
// standard_parse_numbers::infinite_number (a coefficient, or a sum or a
// product of coefficients, that overflows), with the input left where the
// error was found and the names read so far kept in the symbol table.
//
// Exponents: "^" or "**" and an integer, which may carry a sign and blanks
// before its digits ("x^ 2", "x^-1*x^2"); an exponent that makes the
// unknown's exponent negative, or one beyond the 32-bit naturals, raises
// parse_polynomial_exceptions::illegal_character.
//
// Writing puts a polynomial into text that the reader reads back, in one of
// three layouts:
//  - the default one (put_terms, put): the terms one after the other, a
//    line end after the term whose counted characters pass column 48 (the
//    count of line_breaks; constant terms are not counted), as in
//      3*x^2*y-y+ 2.50000000000000E+00*z-1;
//  - the line layout (put_terms_line, put_line): every term on a line of its
//    own, its coefficient always written, signed: +3*x^2*y, -1*y;
//  - the pair layout (put_terms_pair, put_pair): two terms to a line.
// Coefficients are written by standard_write_numbers. The unknowns are named
// by the symbols of the table, or x1, x2, ... when the table holds fewer
// symbols than the polynomial has unknowns; the forms with an array of
// symbols s name unknown j by s(j) (s must name every unknown that occurs).
// pow chooses "^" (caret, the default) or "**" (star). The forms without a
// file write the current output.
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_polynomials.hpp"

namespace quellix::standard_complex_polynomials_io {

using standard_complex_polynomials::poly;
using symbol_table::array_of_symbols;
using symbol_table::power;
using text_files::file_type;

// Reads the number of unknowns n (blanks and line ends before it are passed
// over); an empty symbol table (no table at all) is then made with capacity
// n; then p as below. n is given back whatever the table.
void get(file_type& f, natural& n, poly& p);
void get(natural& n, poly& p);

// One polynomial in as many unknowns as the symbol table holds.
void get(file_type& f, poly& p);
void get(poly& p);

// The default layout without ";".
void put_terms(file_type& f, const poly& p, power pow = power::caret);
void put_terms(const poly& p, power pow = power::caret);
void put_terms(file_type& f, const poly& p, const array_of_symbols& s, power pow = power::caret);
void put_terms(const poly& p, const array_of_symbols& s, power pow = power::caret);
// put_terms, then ";", counted as one more character on the line.
void put(file_type& f, const poly& p, power pow = power::caret);
void put(const poly& p, power pow = power::caret);
void put(file_type& f, const poly& p, const array_of_symbols& s, power pow = power::caret);
void put(const poly& p, const array_of_symbols& s, power pow = power::caret);
// The same, with a further argument that is not used.
void put_terms(file_type& f, const poly& p, natural unused);
void put_terms(const poly& p, natural unused);
void put(file_type& f, const poly& p, natural unused);
void put(const poly& p, natural unused);

// n in decimal, a blank and a line end, then the polynomial.
void put_terms(file_type& f, natural n, const poly& p, power pow = power::caret);
void put_terms(natural n, const poly& p, power pow = power::caret);
void put_terms(file_type& f, natural n, const poly& p, const array_of_symbols& s,
               power pow = power::caret);
void put_terms(natural n, const poly& p, const array_of_symbols& s, power pow = power::caret);
void put(file_type& f, natural n, const poly& p, power pow = power::caret);
void put(natural n, const poly& p, power pow = power::caret);
void put(file_type& f, natural n, const poly& p, const array_of_symbols& s,
         power pow = power::caret);
void put(natural n, const poly& p, const array_of_symbols& s, power pow = power::caret);

// The line layout; put_line ends with ";" and a line end.
void put_terms_line(file_type& f, const poly& p, power pow = power::caret);
void put_terms_line(const poly& p, power pow = power::caret);
void put_terms_line(file_type& f, const poly& p, const array_of_symbols& s,
                    power pow = power::caret);
void put_terms_line(const poly& p, const array_of_symbols& s, power pow = power::caret);
void put_line(file_type& f, const poly& p, power pow = power::caret);
void put_line(const poly& p, power pow = power::caret);
void put_line(file_type& f, const poly& p, const array_of_symbols& s, power pow = power::caret);
void put_line(const poly& p, const array_of_symbols& s, power pow = power::caret);

// The pair layout; put_pair ends with ";" and a line end.
void put_terms_pair(file_type& f, const poly& p, power pow = power::caret);
void put_terms_pair(const poly& p, power pow = power::caret);
void put_terms_pair(file_type& f, const poly& p, const array_of_symbols& s,
                    power pow = power::caret);
void put_terms_pair(const poly& p, const array_of_symbols& s, power pow = power::caret);
void put_pair(file_type& f, const poly& p, power pow = power::caret);
void put_pair(const poly& p, power pow = power::caret);
void put_pair(file_type& f, const poly& p, const array_of_symbols& s, power pow = power::caret);
void put_pair(const poly& p, const array_of_symbols& s, power pow = power::caret);

// The description of the text of a polynomial, on the current output.
void display_format();

}  // namespace quellix::standard_complex_polynomials_io
