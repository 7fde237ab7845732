#pragma once
// A polynomial and a system as one string, the form in which polynomials
// cross the gateway. parse reads the polynomial text of
// standard_complex_polynomials_io from a string, write gives the compact
// string of a polynomial, such as x^2*y - 3*y + 2.5;.
//
// Parsing differs from reading a file in these points:
//  - the number of unknowns n is the caller's: every term gets n exponents
//    and a name whose index in the symbol table exceeds n raises
//    parse_polynomial_exceptions::overflow_of_unknowns (new names are still
//    appended to the table, in order of first appearance);
//  - an exponent is the run of decimal digits right after "^" or "**",
//    without blanks or sign ("x^ 2;" raises illegal_character, "x^-2;" is
//    x^0 - 2); a run beyond the 32-bit naturals raises illegal_character;
//  - the end of the string ends the reading: a text that stops before its
//    ";" raises parse_polynomial_exceptions::illegal_character, or
//    bad_bracket when a bracket is still open. Nothing past the string is
//    read.
//
// Positions are indices into the string, from 0.
//
// Writing: the terms in their order, each by its coefficient and its
// factors (the names of the symbol table, a power as x^3), then ";". Real
// coefficients are written as strings_and_numbers gives them; complex ones
// in brackets ((1.5 - 2*i)*x), so that every string parses back. A factor
// whose unknown the symbol table does not name raises
// symbol_table::index_out_of_range.
#include <string>
#include <string_view>

#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_complex_poly_strings {

using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;

// Reads one polynomial in n unknowns from s[k]; k gives back the position
// of the ";" or ")" that ended it.
void parse(std::string_view s, integer& k, natural n, poly& p);
// The polynomial that starts at the first character of s.
poly parse(natural n, std::string_view s);
// The system 1..m: polynomial i is read from the text after the (i-1)-th
// ";" up to and including the i-th. Fewer than m ";" raise
// parse_polynomial_exceptions::illegal_character.
poly_sys parse(natural m, natural n, std::string_view s);

// Entry i (1..m) the position of the i-th ";" of s; -1 where s has fewer.
standard_integer_vectors::vector delimiters(natural m, std::string_view s);

std::string write(const poly& p);
// The strings of the polynomials in index order, with nothing between
// them; "" for an empty system.
std::string write(const poly_sys& p);

// s followed by the name of sb (its characters before the first blank).
std::string concat_symbol0(std::string_view s, const symbol_table::symbol& sb);
// s followed by "*" and the name of sb.
std::string concat_symbol1(std::string_view s, const symbol_table::symbol& sb);

}  // namespace quellix::standard_complex_poly_strings
