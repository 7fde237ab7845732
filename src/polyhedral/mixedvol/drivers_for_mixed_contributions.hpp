#pragma once
// The points that contribute nothing to the mixed volume removed from a
// tuple of supports, with a report on an output file. Per pass the number
// of points each support lost ("#Eliminated points per component : ") and
// the time of the pass, and for a repeated sweep the time of all passes.
//
// A pass applies the simple or the exhaustive sweep of
// contributions_to_mixed_volume, which reduces every support to its
// vertices first. Afterwards every support of the caller is a new list of
// copies of its kept points, in their order. When the sweep itself fails
// nothing of the pass is written and the supports are unchanged; an empty
// first support fails so (list_is_null of the integer vector lists). A
// repeated sweep makes passes until one removes nothing; an exception
// stops it, the supports keeping the passes completed before.
#include "numbers/standard_integer_numbers.hpp"
#include "numbers/text_files.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"

namespace quellix::drivers_for_mixed_contributions {

using file_type = text_files::file_type;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;

// Writes the line of the points lost from before(i) to after(i), for every
// index of before (each count after two blanks); returns their sum.
natural count_zero_contributions(file_type& file, const array_of_lists& before,
                                 const array_of_lists& after);

// One pass; the number of points it removed.
natural once_simple_sweep(file_type& file, array_of_lists& supports);
natural once_exhaustive_sweep(file_type& file, array_of_lists& supports);

// Passes until one removes nothing; the number of points removed by all.
natural full_simple_sweep(file_type& file, array_of_lists& supports);
natural full_exhaustive_sweep(file_type& file, array_of_lists& supports);

}  // namespace quellix::drivers_for_mixed_contributions
