#pragma once
// Floating mixed subdivisions and lifted supports as text: the machine
// format (generic_mixed_subdivisions_io), written and read back exactly,
// and the incremental readers, which catch every exception, write one line
// on the current output and return a failure flag.
//
// A lifted point line holds every coordinate but the last in the short
// layout (" 1.0"), then the lifting in the default double layout after one
// blank (so "  2.50000000000000E-01" for a nonnegative lifting); a normal is
// written one entry per line in the double layout.
#include "numbers/text_files.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/generic_mixed_subdivisions_io.hpp"
#include "vectors/standard_floating_vecvecs.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::floating_mixed_subdivisions_io {

using text_files::file_type;
using vector = floating_mixed_subdivisions::vector;
using mixed_cell = floating_mixed_subdivisions::mixed_cell;
using mixed_subdivision = floating_mixed_subdivisions::mixed_subdivision;
using array_of_lists = floating_mixed_subdivisions::array_of_lists;
using integer_vector = standard_integer_vectors::vector;
using generic_mixed_subdivisions_io::max_dimension;
using generic_mixed_subdivisions_io::max_nesting;

// One lifted point without the end of the line; the point lines of a list;
// every list of an array followed by an empty line.
void put(file_type& file, const vector& p);
void put(file_type& file, const lists_of_floating_vectors::list& l);
void put(file_type& file, const array_of_lists& a);
void put(const vector& p);
void put(const lists_of_floating_vectors::list& l);
void put(const array_of_lists& a);

// A cell, and a subdivision, in the machine format.
void put(file_type& file, integer n, const integer_vector& mix, const mixed_cell& c);
void put(file_type& file, integer n, const integer_vector& mix, const mixed_subdivision& s);
void put(integer n, const integer_vector& mix, const mixed_cell& c);
void put(integer n, const integer_vector& mix, const mixed_subdivision& s);

// One cell of n+1 coordinates and r components into c; a whole
// subdivision with its n, r and mix. They raise what the number readers
// raise, and data_error for sizes or nesting beyond the limits and for a
// refinement whose n, r or type of mixture is not its subdivision's (the
// message names its line).
void get(file_type& file, integer n, integer r, mixed_cell& c);
void get(integer n, integer r, mixed_cell& c);
mixed_subdivision get(file_type& file, integer& n, integer& r, integer_vector& mix);
mixed_subdivision get(integer& n, integer& r, integer_vector& mix);

// Lines 1 to 4, and lines 1 to 3, of the machine format.
void write_dimensions(file_type& file, integer n, integer r, const integer_vector& mix,
                      integer cells);
void write_dimensions(file_type& file, integer n, integer r, const integer_vector& mix);

// n, r, mix (1..r) and, in the first form, the number of cells; on failure
// "An exception occurred when reading the dimensions." and fail true, the
// values read before the failure kept.
void read_dimensions(file_type& file, integer& n, integer& r, integer& cells, integer_vector& mix,
                     bool& fail);
void read_dimensions(file_type& file, integer& n, integer& r, integer_vector& mix, bool& fail);
// One cell, as get does; on failure "An exception occurred while reading a
// mixed cell." and fail true.
void read_next(file_type& file, integer n, integer r, mixed_cell& c, bool& fail);

// The user format (a report; nothing reads it back): every cell with its
// normal, points and volume, computed here (mixed_volume_computation), so
// that a cell that is not fine gets a refinement, kept in the subdivision
// and written after its points. The cell form gives the cell's volume and
// the subdivision form the sum; the marked form ends every volume line
// with " original.", " stable." or " superfluous." for the stable-lifting
// bound b and gives the mixed, the stable mixed and the total volume.
// (These are the design's user-format put, named apart from the machine
// format's put of the same arguments.)
integer put_user(file_type& file, integer n, const integer_vector& mix, mixed_cell& c);
integer put_user(file_type& file, integer n, const integer_vector& mix, mixed_subdivision& s);
integer put_user(integer n, const integer_vector& mix, mixed_cell& c);
integer put_user(integer n, const integer_vector& mix, mixed_subdivision& s);
void put_user(file_type& file, integer n, double b, const integer_vector& mix, mixed_subdivision& s,
              integer& mv, integer& smv, integer& tmv);

// Per support a count line and its lifted point lines.
void write_lifted_supports(file_type& file, const standard_floating_vecvecs::array_of_vecvecs& s);
// For every index of s: a count c and c points of n+1 doubles, as a new
// vecvec 1..c of new vectors (gathered as they are read, so a count sizes
// nothing before its points are there; a negative count reads none); on
// failure "An exception occurred when reading the lifted point sets." and
// fail true.
void read_lifted_supports(file_type& file, integer n,
                          standard_floating_vecvecs::array_of_vecvecs& s, bool& fail);

// The labelled form. A labelled cell: the n+1 entries of its normal one
// per line, per component a line with the number of labels and a line of
// the labels (each after one blank), then "0", or "1" and the labelled
// refinement. A labelled subdivision: n, r, mix, then (when the points are
// present) per support a count line and its lifted point lines, the number
// of cells and every cell.
using floating_mixed_subdivisions::mixed_labels;
using floating_mixed_subdivisions::mixed_sublabeling;
void put(file_type& file, integer n, const integer_vector& mix, const mixed_labels& m);
void put(file_type& file, integer n, const integer_vector& mix, const mixed_sublabeling& s);
// One labelled cell of n+1 coordinates and r components into m; a whole
// labelled subdivision (its points always read) with its n, r and mix.
// They raise what the number readers raise, and data_error for sizes or
// nesting of refinements beyond the limits, a negative count, or a
// refinement whose n, r or type of mixture is not its subdivision's.
void get(file_type& file, integer n, integer r, mixed_labels& m);
void get(file_type& file, mixed_sublabeling& s, integer& n, integer& r, integer_vector& mix);
// One labelled cell, as get does; on failure "An exception occurred when
// reading cell " k "." and fail true.
void read_next(file_type& file, integer n, integer r, integer k, mixed_labels& m, bool& fail);

}  // namespace quellix::floating_mixed_subdivisions_io
