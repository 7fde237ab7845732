#pragma once
// Sets of unknowns in text: "{", then every element by its name and a blank,
// then "}", as {x z }. The names are those of the symbol table; without
// symbols unknown k is written as "x" with k right-aligned in two places and
// a blank only after an index above 9, as {x 1x 2} and {x10 x11 }. No line
// end is written. The forms without a file use the current input or output.
#include "numbers/text_files.hpp"
#include "start_systems/sets_of_unknowns.hpp"

namespace quellix::sets_of_unknowns_io {

using sets_of_unknowns::set;
using text_files::file_type;

// Reads into the existing set s: characters before the first "{" or "}" are
// skipped ("}" first leaves s as it is); after "{" each name up to "}" adds
// its unknown, a name that the symbol table does not hold being added to the
// table first. An unknown beyond the dimension of s raises constraint_error
// (s keeps what was read before it).
void get(file_type& f, set& s);
void get(set& s);

void put(file_type& f, const set& s);
void put(const set& s);

}  // namespace quellix::sets_of_unknowns_io
