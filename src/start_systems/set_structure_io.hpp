#pragma once
// The set structure in text. Per equation one line of five blanks and its
// sets, each "{ ", the names of its unknowns each followed by a blank, and
// "}", as
//      { x }{ y }
// The names are those of the symbol table. The forms without a file use the
// current input or output.
#include "numbers/standard_natural_numbers.hpp"
#include "numbers/text_files.hpp"

namespace quellix::set_structure_io {

using text_files::file_type;

// Fills the sets of the structure, which init made with its numbers of
// sets: for each equation and set in order, blanks are skipped and a "{"
// opens the set, whose names up to "}" add their unknowns; any other
// character uses up the set, which stays as it was. A name that the symbol
// table does not hold raises data_error, an unknown beyond the dimension
// constraint_error.
void get(file_type& f);
void get();

// Set j of equation i.
void put(file_type& f, natural i, natural j);
void put(natural i, natural j);
// The sets of equation i, with nothing between them.
void put(file_type& f, natural i);
void put(natural i);
// The whole structure, one line per equation.
void put(file_type& f);
void put();

}  // namespace quellix::set_structure_io
