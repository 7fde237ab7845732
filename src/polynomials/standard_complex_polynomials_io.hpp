#pragma once
// Reading polynomials with complex coefficients from text, as in
//   x^2*y + 1/2*z*y**2 - 2*z + 3;
// The grammar is that of generic_polynomial_grammar; the names of the
// unknowns are looked up in (and appended to) the symbol table, so unknown k
// is the k-th name that the table received. The number of unknowns is the
// capacity of the symbol table: every term gets that many exponents, and a
// name beyond it raises parse_polynomial_exceptions::overflow_of_unknowns.
//
// A reader consumes the text up to and including the ";" that ends the
// polynomial (or a ")" that no bracket opened). The end of the file before
// it raises end_error; the other failures raise the exceptions of
// parse_polynomial_exceptions, symbol_table::invalid_symbol or
// standard_parse_numbers::infinite_number, with the input left where the
// error was found and the names read so far kept in the symbol table.
//
// Exponents: "^" or "**" and an integer, which may carry a sign and blanks
// before its digits ("x^ 2", "x^-1*x^2"); an exponent that makes the
// unknown's exponent negative, or one beyond the 32-bit naturals, raises
// parse_polynomial_exceptions::illegal_character.
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_polynomials.hpp"

namespace quellix::standard_complex_polynomials_io {

using standard_complex_polynomials::poly;
using text_files::file_type;

// Reads the number of unknowns n (blanks and line ends before it are passed
// over); an empty symbol table (no table at all) is then made with capacity
// n; then p as below. n is given back whatever the table.
void get(file_type& f, natural& n, poly& p);
void get(natural& n, poly& p);

// One polynomial in as many unknowns as the symbol table holds.
void get(file_type& f, poly& p);
void get(poly& p);

}  // namespace quellix::standard_complex_polynomials_io
