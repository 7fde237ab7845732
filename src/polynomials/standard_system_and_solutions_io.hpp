#pragma once
// A file that holds a polynomial system and then, when there are any, its
// solutions: the system with its dimension line, an empty line, the banner
// "THE SOLUTIONS : " and the solution list in its text format. The reader
// finds the solutions by the word "SOLUTIONS" anywhere after the system and
// skips the rest of that line; a file without the word holds no solutions,
// and the list is then left as it was.
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::standard_system_and_solutions_io {

using standard_complex_laur_systems::laur_sys;
using standard_complex_laur_systems::link_to_laur_sys;
using standard_complex_poly_systems::link_to_poly_sys;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;
using text_files::file_type;

// Asks for the name of a file (on the current input and output), reads the
// system with the heap reader (a symbol table made when there is none) and
// appends the solutions of the file, when it has any, to sols.
void get(link_to_poly_sys& lp, solution_list& sols);
void get(link_to_laur_sys& lp, solution_list& sols);

// The system with its dimension line (the last index of p), then, for a
// non-empty list, an empty line, the banner and the solutions.
void put(file_type& f, const poly_sys& p, const solution_list& sols);
void put(file_type& f, const laur_sys& p, const solution_list& sols);
// The same with the system one term per line.
void put_line(file_type& f, const poly_sys& p, const solution_list& sols);
void put_line(file_type& f, const laur_sys& p, const solution_list& sols);

}  // namespace quellix::standard_system_and_solutions_io
