#pragma once
// Product polynomials in text: the factors in brackets joined by "*" and
// ended by ";", as (x+1)*(y-2);. The forms without a file read the current
// input or write the current output.
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_lists.hpp"

namespace quellix::standard_complex_poly_lists_io {

using standard_complex_poly_lists::prod_poly;
using text_files::file_type;

// Reads up to ";": every "(" starts a factor, read as a polynomial up to its
// ")"; blanks and "*" are passed over; any other character is reported on
// the current output ("read character c unexpected, will skip it...") and
// skipped. pp is cleared first.
void get(file_type& f, prod_poly& pp);
void get(prod_poly& pp);

// The factors in the default layout of polynomials, (f1)*(f2)*...; and ";"
// alone for the empty product; no line end.
void put(file_type& f, const prod_poly& pp);
void put(const prod_poly& pp);
// The factors in the line layout, "*" and a line end between them, then ";"
// and a line end.
void put_line(file_type& f, const prod_poly& pp);
void put_line(const prod_poly& pp);

}  // namespace quellix::standard_complex_poly_lists_io
