#pragma once
// Polynomials with multiprecision complex coefficients in text. The readers
// take the grammar of the ordinary reader (generic_polynomial_grammar) with
// the multiprecision number reader for the coefficients, so every digit of
// a coefficient is kept: a coefficient read has the precision its digits
// need, and a quotient a/b is formed at the precision of its operands. A
// zero divisor or a coefficient that cannot be formed raises
// multprec_parse_numbers::infinite_number; the other failures are those of
// the ordinary reader.
//
// The writers write every coefficient in full (multprec_write_numbers),
// 1 and -1 included, and every factor after a "*":
//   1.0*x+3.0*y**2;     (2.0-3.0*i)*x;     5.0;
// A polynomial stays on one line: the writers count no columns and write
// no line end, except the one-term-per-line forms (put_line), which end
// every term with a line end and write the ";" after the last one. A
// coefficient with two nonzero parts is written in brackets, its imaginary
// part right after the real part, so that a negative one reads back
// ("(2.0-3.0*i)", where "+-" would not).
//
// Names: the symbols of the table, or x1, x2, ... when the table holds fewer
// symbols than the polynomial has unknowns; the forms with an array of
// symbols s take s(j) for unknown j. Reading a writer's text with the
// table holding those names gives back the same terms and coefficients.
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/multprec_complex_polynomials.hpp"

namespace quellix::multprec_complex_polynomials_io {

using multprec_complex_polynomials::poly;
using multprec_complex_polynomials::term;
using symbol_table::array_of_symbols;
using symbol_table::power;
using text_files::file_type;

// Reads the number of unknowns n; an empty symbol table (no table at all)
// is then made with capacity n; then p as below.
void get(file_type& f, natural& n, poly& p);
void get(natural& n, poly& p);

// One polynomial up to and including its ";", in as many unknowns as the
// symbol table holds.
void get(file_type& f, poly& p);
void get(poly& p);

// p and ";" on the current line; pow chooses "^" or "**" (the default).
void put(file_type& f, const poly& p, power pow = power::star);
void put(const poly& p, power pow = power::star);
// n in a field of 3 characters and a line end, then p.
void put(file_type& f, natural n, const poly& p, power pow = power::star);
void put(natural n, const poly& p, power pow = power::star);
// p with s(j) naming unknown j, powers with "**".
void put(file_type& f, const poly& p, const array_of_symbols& s);
void put(const poly& p, const array_of_symbols& s);
void put(file_type& f, natural n, const poly& p, const array_of_symbols& s);
void put(natural n, const poly& p, const array_of_symbols& s);
// One term, its coefficient and its factors, with the names from s.
void put(file_type& f, const term& t, const array_of_symbols& s, power pow);

// One term per line, each ended by a line end, then ";".
void put_line(file_type& f, const poly& p, power pow = power::star);
void put_line(const poly& p, power pow = power::star);
void put_line(file_type& f, const poly& p, const array_of_symbols& s, power pow = power::star);
void put_line(const poly& p, const array_of_symbols& s, power pow = power::star);

// The description of the polynomial text, on the current output.
void display_format();

}  // namespace quellix::multprec_complex_polynomials_io
