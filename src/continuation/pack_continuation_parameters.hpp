#pragma once
// The 34 continuation parameters as one array of doubles indexed 1..34,
// entry k holding parameter k (naturals converted exactly): what the
// gateway reads and writes, and its text form.
//
// Natural entries are taken rounded to the nearest integer, halves away
// from zero (2.5 gives 3, -2.5 gives -3). set checks before it stores
// anything: an array not indexed 1..34, a natural entry that is not a
// finite number within the 32-bit integers, a block size (entry 2) below 1
// (which would make a list continuation take no path at a time) and a
// tol_path_inverse_condition (entry 29) that is 0.0 or not a number (tune
// with a working precision divides by it) raise constraint_error, and no
// parameter changes. Every other value is stored as given; set calls no
// tune and leaves power_of_t.
#include "numbers/text_files.hpp"
#include "vectors/standard_floating_vectors.hpp"

namespace quellix::pack_continuation_parameters {

// A new array 1..34 of the current parameters.
standard_floating_vectors::vector get();
// Parameter k := c(k), in index order.
void set(const standard_floating_vectors::vector& c);

// Four lines: c(1..3) as integers, c(4) as a double and a blank, c(5..8) as
// integers; c(9..16) as doubles; c(17..20) as integers, c(21..27) as
// doubles; c(28..34) as doubles. Integers in their shortest form followed
// by one blank, doubles with fore, aft and exponent widths 2.
void write(text_files::file_type& file, const standard_floating_vectors::vector& c);
void write(const standard_floating_vectors::vector& c);

}  // namespace quellix::pack_continuation_parameters
