#pragma once
// Integer mixed subdivisions in the machine format
// (generic_mixed_subdivisions_io): a normal and every point as one line of
// blanks and integers.
#include "numbers/text_files.hpp"
#include "polyhedral/subdivisions/generic_mixed_subdivisions_io.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::integer_mixed_subdivisions_io {

using text_files::file_type;
using vector = integer_mixed_subdivisions::vector;
using mixed_cell = integer_mixed_subdivisions::mixed_cell;
using mixed_subdivision = integer_mixed_subdivisions::mixed_subdivision;
using generic_mixed_subdivisions_io::max_dimension;
using generic_mixed_subdivisions_io::max_nesting;

void put(file_type& file, integer n, const vector& mix, const mixed_cell& c);
void put(file_type& file, integer n, const vector& mix, const mixed_subdivision& s);
void put(integer n, const vector& mix, const mixed_cell& c);
void put(integer n, const vector& mix, const mixed_subdivision& s);

// As the floating readers: the number readers' exceptions, and data_error
// for sizes or nesting beyond the limits and for a refinement whose header
// is not its subdivision's.
void get(file_type& file, integer n, integer r, mixed_cell& c);
void get(integer n, integer r, mixed_cell& c);
mixed_subdivision get(file_type& file, integer& n, integer& r, vector& mix);
mixed_subdivision get(integer& n, integer& r, vector& mix);

// The user format, as the floating one: the normal follows
// " normal to cell : " on its line; the cell form gives the cell's volume
// (a refinement made for it kept), the subdivision form the sum.
integer put_user(file_type& file, integer n, const vector& mix, mixed_cell& c);
integer put_user(file_type& file, integer n, const vector& mix, mixed_subdivision& s);
integer put_user(integer n, const vector& mix, mixed_cell& c);
integer put_user(integer n, const vector& mix, mixed_subdivision& s);

}  // namespace quellix::integer_mixed_subdivisions_io
