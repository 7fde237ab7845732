#pragma once
// The menu for removing the points that contribute nothing to the mixed
// volume, shown on the current output and answered on the current input.
// 0 keeps the vertex points of every support, 1 leaves the supports alone,
// 2 keeps the vertex points and then makes one pass of the simple
// criterion, 3 repeats such passes until one removes nothing. The
// reductions write their reports on the file; the supports (one list per
// distinct support) are replaced in place.
#include "numbers/text_files.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"

namespace quellix::driver_for_criterion {

using file_type = text_files::file_type;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;

// Shows the menu and returns the choice, one of "0123".
char menu_for_criterion();
// Runs the choice on the supports; any other character does nothing.
void dispatch_criterion(file_type& file, char choice, array_of_lists& supports);
// The menu, then its choice.
void driver(file_type& file, array_of_lists& supports);

void driver_for_criterion(file_type& file, array_of_lists& supports);

}  // namespace quellix::driver_for_criterion
