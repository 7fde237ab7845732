#pragma once
// Names of the multiplier unknowns of deflated systems in the symbol table,
// so that written polynomials show readable names: multiplier j of
// deflation level k is "lm[k,j]" (decimal digits, no blanks inside).
#include "numbers/standard_natural_numbers.hpp"

namespace quellix::standard_deflation_trees_io {

// Adds the nm symbols lm[k,1] .. lm[k,nm] after the symbols of the table,
// its capacity grown by nm (a table is made when there is none). They stay
// until the caller removes them.
void add_multiplier_symbols(natural k, natural nm);

}  // namespace quellix::standard_deflation_trees_io
