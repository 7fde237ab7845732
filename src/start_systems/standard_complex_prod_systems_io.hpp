#pragma once
// Product systems in text: a header line (nothing, n, or n, two blanks and
// the number of unknowns m), then every product polynomial followed by a
// line end, in the one-line form (f1)*(f2)*...; or in the line form of
// standard_complex_poly_lists_io. The forms without a file read the current
// input or write the current output. The readers take n and m in
// 0..reading_limits::max_dimension (2^20): a number outside raises
// data_error with the value before anything is sized.
#include "numbers/text_files.hpp"
#include "start_systems/standard_complex_prod_systems.hpp"

namespace quellix::standard_complex_prod_systems_io {

using standard_complex_prod_systems::link_to_prod_sys;
using standard_complex_prod_systems::prod_sys;
using text_files::file_type;

// Asks whether the system is on a file, then reads it from the file named
// or, with its number of equations and unknowns, from the current input.
void get(link_to_prod_sys& p);
// n, the rest of its line scanned for m, then n product polynomials into a
// new system 1..n. An empty symbol table is first made for m symbols (n
// when m < 1).
void get(file_type& f, link_to_prod_sys& p);
// p'length product polynomials into p.
void get(file_type& f, prod_sys& p);
void get(prod_sys& p);

void put(file_type& f, const prod_sys& p);
void put(const prod_sys& p);
void put(file_type& f, natural n, const prod_sys& p);
void put(natural n, const prod_sys& p);
void put(file_type& f, natural n, natural m, const prod_sys& p);
void put(natural n, natural m, const prod_sys& p);
void put_line(file_type& f, const prod_sys& p);
void put_line(const prod_sys& p);
void put_line(file_type& f, natural n, const prod_sys& p);
void put_line(natural n, const prod_sys& p);
void put_line(file_type& f, natural n, natural m, const prod_sys& p);
void put_line(natural n, natural m, const prod_sys& p);

}  // namespace quellix::standard_complex_prod_systems_io
