#pragma once
// Systems of polynomials in text: a dimension line with the number of
// polynomials n and, optionally, the number of unknowns m, then the
// polynomials, each ended by ";":
//
//    3 3
//    x^2 + y - 1;
//    x*y*z - 2;
//    x - y + z;
//
// Reading. The polynomials are read with standard_complex_polynomials_io in
// as many unknowns as the symbol table holds. Only the heap reader and the
// dialogue make a table (when there is none, of capacity m, or n when the
// dimension line gives no m); callers of the other readers make it first.
// When polynomial i fails to read, the line
//    NAME raised while reading polynomial i.
// goes to the current output (NAME the exception's name in capitals:
// ILLEGAL_CHARACTER, INVALID_SYMBOL, ILLEGAL_OPERATION, INFINITE_NUMBER,
// OVERFLOW_OF_UNKNOWNS followed by a line "Current symbols : " with the
// symbols, BAD_BRACKET, else UNKNOWN ERROR) and the exception is raised
// again; the polynomials read before i stay in the system. A refusal with a
// message of its own (text the grammar would misread, such as e + x) writes
// that message, which names its line and column, on the next line. A file
// that ends before its polynomials writes "the file declares 3 polynomials
// and holds 2" (for the forms that read no count: "the file holds 2 of the
// 3 polynomials to read"), one that ends inside polynomial i "the file ends
// inside polynomial 2 at line 3, column 6, before its ";"", and raises
// end_error, with no report line after. A count of the dimension line
// beyond 2^20 (however many digits it has) writes "the dimension line
// declares 4294967298 unknowns; at most 1048576 are read" (or polynomials)
// and raises data_error.
//
// The forms that read n polynomials into a given system p fill
// p(p.first()) onwards; an n that p cannot hold (or a negative n) raises
// constraint_error before any polynomial is read.
//
// Writing. pow chooses "^" (the default) or "**"; the forms with an array of
// symbols s name unknown j by s(j). The forms without a file read the
// current input or write the current output.
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"

namespace quellix::standard_complex_poly_systems_io {

using standard_complex_poly_systems::link_to_poly_sys;
using standard_complex_poly_systems::poly_sys;
using symbol_table::array_of_symbols;
using symbol_table::power;
using text_files::file_type;

// n, then n polynomials into p from its first index on.
void get(file_type& f, natural& n, poly_sys& p);
void get(natural& n, poly_sys& p);
// n, the number on the rest of its line as m (every digit of the line
// counts: "2  1 0" gives m = 10, no digit 0), then n polynomials into p.
void get(file_type& f, natural& n, natural& m, poly_sys& p);
void get(natural& n, natural& m, poly_sys& p);
// One polynomial for every index of p, in index order.
void get(file_type& f, poly_sys& p);
void get(poly_sys& p);
// n and m from the dimension line, a table made when there is none, and n
// polynomials into a new system 1..n.
void get(file_type& f, link_to_poly_sys& lp);
// The dialogue: the system from a file the user names or typed in, asked
// again until it reads.
void get(link_to_poly_sys& lp);

// n in a field of 2 and a line end, then every polynomial with its ";" and
// a line end.
void put(file_type& f, natural n, const poly_sys& p, power pow = power::caret);
void put(natural n, const poly_sys& p, power pow = power::caret);
// n and m in fields of 2 apart by a blank, a line end, then the polynomials.
void put(file_type& f, natural n, natural m, const poly_sys& p, power pow = power::caret);
void put(natural n, natural m, const poly_sys& p, power pow = power::caret);
// The polynomials alone.
void put(file_type& f, const poly_sys& p, power pow = power::caret);
void put(const poly_sys& p, power pow = power::caret);
// The same three with the names from s.
void put(file_type& f, natural n, const poly_sys& p, const array_of_symbols& s,
         power pow = power::caret);
void put(natural n, const poly_sys& p, const array_of_symbols& s, power pow = power::caret);
void put(file_type& f, natural n, natural m, const poly_sys& p, const array_of_symbols& s,
         power pow = power::caret);
void put(natural n, natural m, const poly_sys& p, const array_of_symbols& s,
         power pow = power::caret);
void put(file_type& f, const poly_sys& p, const array_of_symbols& s, power pow = power::caret);
void put(const poly_sys& p, const array_of_symbols& s, power pow = power::caret);

// The dimension line (the number of polynomials in a field of 2 and, when
// the first polynomial has another number of unknowns, a blank and that
// number), then every polynomial one term per line (put_line) or two terms
// per line (put_pair).
void put_line(file_type& f, const poly_sys& p, power pow = power::caret);
void put_line(const poly_sys& p, power pow = power::caret);
void put_line(file_type& f, const poly_sys& p, const array_of_symbols& s, power pow = power::caret);
void put_line(const poly_sys& p, const array_of_symbols& s, power pow = power::caret);
void put_pair(file_type& f, const poly_sys& p, power pow = power::caret);
void put_pair(const poly_sys& p, power pow = power::caret);
void put_pair(file_type& f, const poly_sys& p, const array_of_symbols& s, power pow = power::caret);
void put_pair(const poly_sys& p, const array_of_symbols& s, power pow = power::caret);

// The description of the system text, then that of a polynomial, on the
// current output.
void display_format();

// The report of a failure to read polynomial i, for the exception in
// flight (call it inside a catch block): a text beyond the budget of
// exponent slots gives the line "polynomial i refused: " and its message.
// The readers of other polynomial kinds give the same reports.
void report_failure(integer i);

}  // namespace quellix::standard_complex_poly_systems_io
