#pragma once
// Continuation of a solution list on the module's homotopy that also estimates,
// in the end game of every path, the direction of the path and the error of
// that direction. The module stores the directions, lists them on a file and
// scales a direction by its largest entry.
//
// Slot i of the directions and of the errors belongs to the i-th solution
// of the list given to toric_continue, whether its path is tracked alone,
// in a lock-step block or again as a clustered path. The end games run at
// the order endext_order of the continuation parameters (0: no direction
// is estimated and the slots keep their values).
#include "continuation/standard_homotopy.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/text_files.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_floating_vecvecs.hpp"

namespace quellix::drivers_for_path_directions {

using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution_list;
using standard_floating_vectors::vector;
using standard_floating_vecvecs::vecvec;

// directions := nv new zero vectors 1..n over 1..nv, errors := 1..nv all
// 1.0; the previous arrays are replaced.
void init_path_directions(natural n, natural nv, vecvec& directions, vector& errors);

// The tracking of the list on the module's homotopy, silent; sols := the end
// points in input order. directions and errors need one slot per solution
// (constraint_error before anything changes).
void sil_cont(solution_list& sols, bool proj, vecvec& directions, vector& errors,
              const complex_number& target);
// The same, writing the report of every path to file.
void rep_cont(text_files::file_type& file, solution_list& sols, bool proj, vecvec& directions,
              vector& errors, const complex_number& target);

// The reporting form when report, else the silent one, timed: a line end,
// the timing tagged "toric continuation" and a line end on file.
void toric_continue(text_files::file_type& file, solution_list& sols, bool proj, bool report,
                    vecvec& directions, vector& errors, const complex_number& target);

// Per slot i in index order: "Computed direction of path " i " :", each
// entry of direction i on its own line, "with error : " and error i.
void write_directions(text_files::file_type& file, const vecvec& directions, const vector& errors);

// x divided by its largest absolute entry when that exceeds 1.0E-12 (NaN
// entries are passed over in finding it), x itself otherwise.
[[nodiscard]] vector scale(const vector& x);

}  // namespace quellix::drivers_for_path_directions
