#pragma once
// The terminal dialogues around polynomial continuation. The choice of how
// much the trackers write (the output code of process_io), the loop that
// shows and changes the continuation parameters, the check offered when
// the start solutions already sit at t = 1, the timed runs, and the whole
// dialogue from a start system on a file to the end points. Questions go
// to the current output and answers come from the current input; what
// documents the run goes to the file the caller hands in.
#include "continuation/process_io.hpp"
#include "numbers/multprec_complex_numbers.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/multprec_complex_solutions.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::drivers_for_poly_continuation {

// The menu of the nine output levels: sets the output code of process_io
// (0 and 1 both NIL; 2..8 S, P, C, SP, SC, PC, SPC), writes the chosen line
// on file and returns the number chosen, 0 for the silent continuation.
natural driver_for_process_io(text_files::file_type& file);

// The output code of each answer 0..8.
process_io::output_code output_code_of(natural answer);

// Shows the parameters and changes one at a time until the answer 0; the
// second form then writes the final parameters on file.
void driver_for_continuation_parameters();
void driver_for_continuation_parameters(text_files::file_type& file);

// When the first solution has t = 1 + 0i exactly, offers to give every
// solution another t; otherwise, and for an empty list, nothing happens.
void check_continuation_parameter(standard_complex_solutions::solution_list& sols);

// One timed continuation run on the current homotopy: the reporting list
// continuation on file when report holds, else the silent one; sols
// becomes the end points. Then an empty line and the times tagged
// "continuation" on file. The double form runs on standard_homotopy, the
// multiprecision one on multprec_homotopy.
void continue_(text_files::file_type& file, standard_complex_solutions::solution_list& sols,
               bool proj, bool report, const standard_complex_numbers::complex_number& target);
void continue_(text_files::file_type& file, multprec_complex_solutions::solution_list& sols,
               bool proj, bool report, const multprec_complex_numbers::complex_number& target);

// The dialogue of a run on the current homotopy: the parameter loop (the
// last table on file), the output level, "No more input expected.  See
// output file for results.", then the run. In double precision with
// endext_order positive the run also estimates the direction of every path
// and lists the directions on file; otherwise it is continue_. The
// multiprecision form first tunes the parameters for condition 0 and d
// decimal places, and estimates no directions. sols becomes the end points.
void driver_for_polynomial_continuation(text_files::file_type& file,
                                        standard_complex_solutions::solution_list& sols, bool proj,
                                        const standard_complex_numbers::complex_number& target);
void driver_for_polynomial_continuation(text_files::file_type& file,
                                        multprec_complex_solutions::solution_list& sols, bool proj,
                                        natural d,
                                        const standard_complex_numbers::complex_number& target);

// The whole dialogue on the target system p (n equations, unknowns named
// by the symbol table): the start system q of n equations from a file the
// user names (the number on its first line is passed over; a file that
// does not read is reported and another name asked), its solutions from
// the same file after "SOLUTIONS" or else from a file of their own, the
// check on t, the homotopy settings and the homotopy on a copy of p and
// on q, a name for the added unknown when the systems were made
// projective, then the run dialogue in the precision chosen. sols := the
// end points of a run in double precision, mpsols := those of a run in
// multiprecision; the other list is left as it was. target := the chosen
// end value of t. An empty start list raises list_is_null.
void driver_for_polynomial_continuation(text_files::file_type& file,
                                        const standard_complex_poly_systems::poly_sys& p,
                                        standard_complex_solutions::solution_list& sols,
                                        multprec_complex_solutions::solution_list& mpsols,
                                        standard_complex_numbers::complex_number& target);

// Natural-parameter continuation of p, n equations in n+1 unknowns, with
// unknown k as the parameter: the start solutions from a file the user
// names, the homotopy of p and k, then the run dialogue in double
// precision to target. Returns the end points.
[[nodiscard]] standard_complex_solutions::solution_list driver_for_polynomial_continuation(
    text_files::file_type& file, const standard_complex_poly_systems::poly_sys& p, integer k,
    const standard_complex_numbers::complex_number& target);

}  // namespace quellix::drivers_for_poly_continuation
