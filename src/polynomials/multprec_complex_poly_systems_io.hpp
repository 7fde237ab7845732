#pragma once
// Systems of polynomials with multiprecision complex coefficients in text.
//
// Reading takes the polynomials with multprec_complex_polynomials_io in as
// many unknowns as the symbol table holds, with the reports of the ordinary
// system readers (standard_complex_poly_systems_io): when polynomial i
// fails, "NAME raised while reading polynomial i." goes to the current
// output (INFINITE_NUMBER for a coefficient that cannot be formed, such as
// a quotient by zero) and the exception is raised again. Only the heap
// reader and the dialogue make a symbol table (when there is none).
//
// Writing puts every polynomial on a line of its own with its coefficients
// in full, and no line with the number of polynomials: to read such text
// back with the readers that take the count first, write the count before.
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/multprec_complex_poly_systems.hpp"

namespace quellix::multprec_complex_poly_systems_io {

using multprec_complex_poly_systems::link_to_poly_sys;
using multprec_complex_poly_systems::poly_sys;
using symbol_table::array_of_symbols;
using text_files::file_type;

// One polynomial for every index of p, in index order.
void get(file_type& f, poly_sys& p);
void get(poly_sys& p);
// n, then n polynomials into p from its first index on; an n that p cannot
// hold raises constraint_error before any polynomial is read.
void get(file_type& f, natural& n, poly_sys& p);
void get(natural& n, poly_sys& p);
// The dialogue: the system from a file the user names or typed in, asked
// again until it reads; a new system.
void get(link_to_poly_sys& lp);
// n, the number of unknowns m on the rest of its line (a table of capacity
// m, or n when m is 0, made when there is none), n polynomials into a new
// system 1..n; then the rest of the line after the last ";" is passed over.
void get(file_type& f, link_to_poly_sys& lp);

// Every polynomial, powers with "**", each followed by a line end.
void put(file_type& f, const poly_sys& p);
void put(const poly_sys& p);
void put(file_type& f, const poly_sys& p, const array_of_symbols& s);
void put(const poly_sys& p, const array_of_symbols& s);
// Every polynomial one term per line, each followed by a line end.
void put_line(file_type& f, const poly_sys& p);
void put_line(const poly_sys& p);
void put_line(file_type& f, const poly_sys& p, const array_of_symbols& s);
void put_line(const poly_sys& p, const array_of_symbols& s);

}  // namespace quellix::multprec_complex_poly_systems_io
