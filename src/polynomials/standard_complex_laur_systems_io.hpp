#pragma once
// Laurent systems in the text of ordinary systems: a dimension line, then
// the polynomials, each ended by ";". The readers are those of
// standard_complex_poly_systems_io over Laurent polynomials (the same
// reports of a polynomial that fails, then the exception raised again),
// except that the heap reader skips the rest of the line of the last ";",
// the dialogue's "i" answer gives no description of the format, and a
// failed attempt echoes the polynomials with the Laurent writer. The forms
// without a file read the current input or write the current output.
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"

namespace quellix::standard_complex_laur_systems_io {

using standard_complex_laur_systems::laur_sys;
using standard_complex_laur_systems::link_to_laur_sys;
using symbol_table::array_of_symbols;
using text_files::file_type;

// One polynomial for every index of p, in index order.
void get(file_type& f, laur_sys& p);
void get(laur_sys& p);
// n, then n polynomials into p from its first index on; an n that p cannot
// hold raises constraint_error before any polynomial is read.
void get(file_type& f, natural& n, laur_sys& p);
void get(natural& n, laur_sys& p);
// n and, on the same line, m; a table made when there is none (capacity m
// when m > 0, else n); n polynomials into a new system 1..n; then the rest
// of the line.
void get(file_type& f, link_to_laur_sys& lp);
// The dialogue: from a file the user names or typed in, asked again until
// the polynomials read.
void get(link_to_laur_sys& lp);

// Every polynomial with its ";" and a line end.
void put(file_type& f, const laur_sys& p);
void put(const laur_sys& p);
// n without leading blanks and a line end, then the polynomials.
void put(file_type& f, natural n, const laur_sys& p);
void put(natural n, const laur_sys& p);
// The same with the names from s.
void put(file_type& f, const laur_sys& p, const array_of_symbols& s);
void put(const laur_sys& p, const array_of_symbols& s);
void put(file_type& f, natural n, const laur_sys& p, const array_of_symbols& s);
void put(natural n, const laur_sys& p, const array_of_symbols& s);

// The number of polynomials in a field of 2 (and, when the first polynomial
// has another number of unknowns, a blank and that number), a line end,
// then every polynomial one term per line, each followed by an empty line.
void put_line(file_type& f, const laur_sys& p);
void put_line(const laur_sys& p);
void put_line(file_type& f, const laur_sys& p, const array_of_symbols& s);
void put_line(const laur_sys& p, const array_of_symbols& s);

}  // namespace quellix::standard_complex_laur_systems_io
