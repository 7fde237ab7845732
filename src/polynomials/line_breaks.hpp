#pragma once
// The column count by which the polynomial writers break their lines: the
// writers add what they count of a term, and a line end follows once the
// count passes 48. One count per thread serves every writer on it, so one
// output at a time on each thread.
#include "numbers/standard_natural_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"

namespace quellix::line_breaks {

// A line is broken when the count reaches this.
inline constexpr natural right = 49;

// Module initialisation: the count is 0.
void initialise();

// The count becomes 0.
void init_line();
// Adds k to the count; when it passes 48, a line end is written to f and the
// count becomes 0.
void line(text_files::file_type& f, natural k);
// The count now.
natural column();

// The count of one factor of unknown i with exponent d: its name (2 for the
// standard names x1 .. x9, 3 for x10 and beyond, else the length of symbol i
// of the table), plus, when d > 1, the power sign (1 for "^", 2 for "**")
// and 1 digit for d <= 9, 2 for larger d.
natural length(natural d, integer i, bool standard, symbol_table::power pow);

}  // namespace quellix::line_breaks
