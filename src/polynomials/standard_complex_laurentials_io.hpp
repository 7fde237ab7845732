#pragma once
// Laurent polynomials in the text of ordinary polynomials, with exponents
// that may be negative: x^-2*y + 3; (also x^(-2), x**( - 2 )).
//
// Reading is the grammar of standard_complex_polynomials_io with one
// difference: an exponent may stand in round brackets, whose closing
// bracket may be missing; the exponents of an unknown add up (x^2*x^-3 is
// x^-1). A sum beyond the 32-bit integers raises
// parse_polynomial_exceptions::illegal_character.
//
// Writing uses standard_write_numbers and the column count of line_breaks
// as the ordinary writers do. The default layout (put) writes a factor for
// every non-zero exponent and a power for every exponent other than 0 and 1
// (x^-1*y); a term whose exponents are all 0 is a constant. The final ";"
// is counted before it is written: when the count passes 48 the ";" begins a
// new line. The names are the symbols of the table, or x1, x2, ... when the
// table holds fewer symbols than there are unknowns; the forms with an array
// of symbols s name unknown j by s(j). The forms without a file read the
// current input or write the current output.
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_laurentials.hpp"

namespace quellix::standard_complex_laurentials_io {

using standard_complex_laurentials::degrees;
using standard_complex_laurentials::poly;
using standard_complex_laurentials::term;
using symbol_table::array_of_symbols;
using symbol_table::power;
using text_files::file_type;

// The number of unknowns n (an empty table is made with capacity n), then
// one polynomial.
void get(file_type& f, natural& n, poly& p);
void get(natural& n, poly& p);
// One polynomial up to and including its ";".
void get(file_type& f, poly& p);
void get(poly& p);

// The terms in the default layout, without ";".
void put_terms(file_type& f, const poly& p, power pow = power::caret);
// put_terms with "^", then ";".
void put(file_type& f, const poly& p);
void put(const poly& p);
// The default layout with the names from s, then ";".
void put(file_type& f, const poly& p, const array_of_symbols& s);
void put(const poly& p, const array_of_symbols& s);

// Every term on a line of its own, after a line end, then ";" and a line
// end.
void put_line(file_type& f, const poly& p);
void put_line(const poly& p);
void put_line(file_type& f, const poly& p, const array_of_symbols& s);
void put_line(const poly& p, const array_of_symbols& s);

// One term: the "+" it needs, its full coefficient and, when an exponent is
// not 0, "*" and its factors with the power sign "^". Counts nothing.
void put(file_type& f, const term& t);
void put(const term& t);
void put(file_type& f, const term& t, const array_of_symbols& s);
void put(const term& t, const array_of_symbols& s);

// One factor with exponent d: the name of unknown i ("x" and i when
// standard, else symbol i of the table), or the symbol sb, and the power
// when d is neither 0 nor 1.
void put(file_type& f, integer d, integer i, bool standard, power pow);
void put(integer d, integer i, bool standard, power pow);
void put(file_type& f, integer d, const symbol_table::symbol& sb, power pow);
void put(integer d, const symbol_table::symbol& sb, power pow);
// The factors of the exponent vector d joined by "*".
void put(file_type& f, const degrees& d, bool standard, power pow);
void put(const degrees& d, bool standard, power pow);
void put(file_type& f, const degrees& d, const array_of_symbols& s, power pow);
void put(const degrees& d, const array_of_symbols& s, power pow);

// "no information available yet ..." on the current output.
void display_format();

}  // namespace quellix::standard_complex_laurentials_io
