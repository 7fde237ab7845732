#pragma once
// The table of the face-face combinations that a pruning method tried per
// support, with and without success, their ratio and their totals, every
// number in the form fore 2, aft 3, exp 3 (12.0 as " 1.200E+01").
#include "numbers/text_files.hpp"
#include "vectors/standard_floating_vectors.hpp"

namespace quellix::pruning_statistics {

using file_type = text_files::file_type;
using counts = standard_floating_vectors::vector;

// One row per index of successes, the failures read at the same index (an
// index that failures lacks raises constraint_error before anything is
// written); a support without success shows the ratio "1/0".
void pruning_statistics(file_type& file, const counts& successes, const counts& failures);

}  // namespace quellix::pruning_statistics
