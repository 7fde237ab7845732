#pragma once
// The polyhedral continuation menu that follows the mixed cells of static
// lifting: no continuation, a random coefficient system with the monomials
// of the target system p solved as start system, or p itself solved. It
// only gathers the answers: it creates the file of the random coefficient
// system (answer 1) or of the solutions (answer 2), builds q, and lets the
// user set the continuation parameters and the output level, which stay in
// force afterwards. The caller runs the continuation and owns the files.
//
// Questions go to the current output and answers come from the current
// input; what documents the run goes to the caller's file. After answer 2
// q holds the polynomials of p as copies of its own, so clearing q leaves
// p intact. Nothing is caught.
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"

namespace quellix::drivers_for_coefficient_systems {

using file_type = text_files::file_type;

// The menu "0,1, or 2", then on 1 the name of the file for q, a random
// coefficient system like p (written under "RANDOM COEFFICIENT START
// SYSTEM :" on file and alone on qfile when option is 0), on 2 the name
// of the file for the solutions and q as p; after 1 and 2 the continuation
// parameters and the output level. With close the dialogue ends with "No
// more input expected.  See output file for results." whatever the answer.
// tosolve: answer 1 or 2; ranstart: answer 1; contrep: an output level
// other than 0 (false after answer 0). After answer 0, q and both files
// stay as passed.
void driver_for_coefficient_system(file_type& file,
                                   const standard_complex_poly_systems::poly_sys& p, natural option,
                                   bool close, standard_complex_poly_systems::poly_sys& q,
                                   file_type& qfile, file_type& solsfile, bool& tosolve,
                                   bool& ranstart, bool& contrep);
void driver_for_coefficient_system(file_type& file,
                                   const standard_complex_laur_systems::laur_sys& p, natural option,
                                   bool close, standard_complex_laur_systems::laur_sys& q,
                                   file_type& qfile, file_type& solsfile, bool& tosolve,
                                   bool& ranstart, bool& contrep);

}  // namespace quellix::drivers_for_coefficient_systems
