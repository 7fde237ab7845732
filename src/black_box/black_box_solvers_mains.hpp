#pragma once
// The file-driven entries of black_box_solvers. A system read from a named
// input file is solved without questions but the choice of an output file,
// a report and the solutions go to that file (or to the current output),
// and the solutions can be appended to the input file.
//
// Names of files are strings; an empty one means that none was given.
// Choosing the output: a given output name is used as it is (an existing
// file is destroyed only after the user agrees); without one the user is
// asked "Do you want the output to file ? (y/n) " and, on y, for a name.
// Appending: when the list is not empty and append is set (and, in the
// mains, the output went to a file), the input file receives a line end,
// "THE SOLUTIONS :" and the list with its length and dimension, in one
// step (locked_appends): a signal leaves it as it was or with the whole
// list, and solvers appending to it at once append one after the other.
// When it cannot take them the user is told why and asked for another name,
// as when opening for appending. Integers are written without leading
// blanks.
#include <string>

#include "numbers/text_files.hpp"
#include "numbers/time_stamps.hpp"
#include "numbers/timing_package.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::black_box_solvers {

using standard_complex_poly_systems::link_to_poly_sys;
using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_solutions::solution_list;
using text_files::file_type;
using timing_package::duration;

// With a name, lp := the system read from that file (opened in file); any
// failure writes "Something is wrong with argument file..." on the current
// output and makes lp null. Without a name nothing changes.
void read_system(file_type& file, const std::string& name, link_to_poly_sys& lp);

// Chooses the output (above); true when it goes to file.
bool ask_output_file(file_type& file, const std::string& name);

// Appends sols to the file of the name (above).
void append_solutions_to_input_file(const std::string& name, const solution_list& sols,
                                    bool append);

// The seven lines of the timing summary, the four durations in hours,
// minutes, seconds and milliseconds under their headings.
void timing_summary(file_type& file, duration roco, duration hoco, duration poco, duration total);

// One polynomial. In one unknown its roots by Durand-Kerner: with a file
// the report of the iteration there and the roots appended; else "THE
// SOLUTIONS :" and the roots on the current output. A degree above the
// highest of the univariate solver is refused (constraint_error naming it)
// after the output is chosen, with nothing written. When the input file
// names the polynomial and its expansion from the text in multiprecision
// has coefficients that a double does not hold
// (multprec_univariate_solvers::needs_multiprecision), the roots are those
// of that expansion by the multiprecision solver, its report on the file;
// else those of p in double precision. The roots are tested on p as the
// end points of the general road are (black_box_solvers::keep_solutions_of):
// the others are neither written nor appended, and the line of the failed
// paths follows the report or the roots. Without unknowns the
// line "Number of unknowns = 0..." on the file or the current output. In
// several unknowns p is factored (black_box_factorization): its report on
// the file or the current output, its factors in the files named after the
// input, nothing appended. False when that factorization is not
// certified (its report says so); true otherwise.
bool single_main(const std::string& infilename, const std::string& outfilename, const poly& p,
                 bool append);

// A square linear system in n unknowns, solved at once: fail is true, with
// nothing asked nor written, when p is not one. A singular matrix gives no
// solution: the list after "THE SOLUTIONS :" is empty (length 0, dimension
// n) and nothing is appended. With a file: the system, the solutions and
// the timing "Solving the polynomial system"; the file is closed.
bool linear_main(const std::string& infilename, const std::string& outfilename, const poly_sys& p,
                 integer n, bool append);

// Any square system: as a simplex system when every polynomial has a
// nonzero constant term and that gives solutions, else by the general road
// of black_box_solvers (solve_by_continuation: root counting, a start
// system, the scaling and path tracking with refinement, the end points
// tested on p as given, and the lines of the failed paths and of the roots
// that may be missing after the report or the solutions). The polynomials
// of p are scaled in place when the paths are tracked; p is not reordered. With a file: the system
// first, the reports of the solving routines, the timing "Solving the polynomial system", the
// timing summary and the time stamps; the file is closed, then the
// solutions are appended. Without one: "THE SOLUTIONS :", the solutions and
// the timing summary on the current output. An exception is reported on
// the current output by "Exception raised in Black_Box_Solvers.Square_Main"
// and "rc = " with the root count (0 before one is known), and raised
// again.
void square_main(const std::string& infilename, const std::string& outfilename,
                 const time_stamps::calendar_time& start_moment, link_to_poly_sys& p, bool append);

}  // namespace quellix::black_box_solvers
