#pragma once
// The operations state of the gateway, kept from one call to the next: a
// start system, a target system, a list of start solutions, a list of
// target solutions, an optional gamma constant and an optional output file
// for reports. The gateway's copy jobs move systems and solutions between
// this state and the containers; the jobs that create homotopies and track
// paths take their systems from here, and the jobs that write reports ask
// for their file here (retrieve_output_file).
//
// Ownership. The store operations keep deep copies. The systems are held by
// links (shared pointers): a store replaces the link, so a system handed
// out before stays valid for its holder and is released when the last
// holder lets go. The retrieve operations hand out the stored objects
// themselves; a solution list handed out stays valid until the next store
// of that list or clear.
//
// Failures are exceptions; the operations that the design gives a note
// write it on the current output first.
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::quellix_operations {

using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::link_to_poly_sys;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;

// Module initialisation: auto tuning on, no output file, no homotopy made
// by the solver, no gamma constant, no systems and empty lists.
void initialise();

// The stored system becomes a deep copy of p over p's range. An exception
// while copying the start system writes "Exception raised in
// Store_Start_System", "The system p is " and the polynomials of p, and
// passes on.
void store_start_system(const poly_sys& p);
void store_target_system(const poly_sys& p);
// The old list's nodes are released (the records stay with any other
// holder); the stored list becomes a deep copy of sols.
void store_start_solutions(const solution_list& sols);
void store_target_solutions(const solution_list& sols);

// The stored systems (null when none) and lists (empty when none).
link_to_poly_sys retrieve_start_system();
link_to_poly_sys retrieve_target_system();
solution_list retrieve_start_solutions();
solution_list retrieve_target_solutions();

void store_gamma_constant(const complex_number& g);

// Clears the homotopy of standard_homotopy, then makes it from the target
// to the start system with power 2 and gamma. A missing system, or any
// other failure, writes "exception raised when creating a homotopy" and
// raises (constraint_error for a missing system); no homotopy is left.
// An equation that is zero in both systems is refused so, with the line
// "polynomial <i> is zero in the start and the target system: the homotopy
// has no equation there" before that one.
void create_homotopy(const complex_number& gamma);
// The same with a random gamma of modulus one.
void create_homotopy();
// One step down a cascade, with gamma 1: the target system becomes the
// start system with its last equation replaced by its last unknown alone
// (the last slack unknown set to zero), and the homotopy is made. With only
// a target system stored, that system becomes the start system first;
// with neither, nothing happens. A failure to make the new target from a
// stored start system writes "raised exception when removing slice..."
// and passes on. A zero polynomial of the system the step starts from,
// before its last, is refused with the line of create_homotopy before any
// system changes.
void create_cascade_homotopy();
// The extrinsic diagonal cascade homotopy of the witness sets of dimension
// a (stored as target system) and b (stored as start system), the one of
// the larger dimension taken first, becomes the pair of stored systems and
// the homotopy, with gamma 1. On the current output an empty line and
// "Intersecting sets of dimension a and b."; for a >= b also the dimension
// of the cascade and the lines "before extrinsic cascade homotopy..." and
// "after extrinsic cascade : ", and a failure to store the new systems
// writes "exception raised in clear". Missing systems or a negative
// dimension raise constraint_error after the first two lines.
void create_diagonal_homotopy(integer a, integer b);
// Clears the homotopy; a failure writes "exception raised when clearing a
// homotopy" and passes on.
void clear_homotopy();

// Asks for the name of the output file on the current input and creates
// it, asking again while it cannot be created.
void define_output_file();
// Creates the output file under that name; a name that cannot be created,
// or an output file still open, raises the error of text_files.
void define_output_file(const std::string& name);
// Whether an output file has been defined (closing it does not change
// this).
bool is_file_defined();
// The output file once one is defined (open or closed), else the current
// output.
text_files::file_type& retrieve_output_file();
// Closes the output file; a file that is not open raises status_error.
void close_output_file();

// The caller has set the continuation parameters itself.
void tuned_continuation_parameters();
bool are_continuation_parameters_tuned();

// Releases both systems and both lists; the homotopy only when the solver
// of the state made it.
void clear();

// Solves the target system from the start system and the start solutions
// by homotopy continuation (power 2; the stored gamma constant, else the
// fixed gamma 0.793450603947633 - 0.608634651572795 i); the end points,
// refined by Newton's method, become the target solutions, and a target
// solution whose start solution had m > 1 and that comes back with m = 1
// takes the start's m. The homotopy is made by the first call, again
// after clear, after a new start or target system was stored, and when
// the module-level homotopy no longer exists; otherwise the one made
// before is used. With auto tuning the continuation parameters are tuned
// to level 2. An equation that is zero in both systems is refused before
// the homotopy is made, with the line of create_homotopy on the current
// output. With an output file defined, the homotopy's parameters (when
// made here), the reports of the tracker and the refiner and the timing go
// there; else nothing is written. 0 on success, 1 after any exception
// (what was done before it stays done).
int solve_by_homotopy_continuation();

}  // namespace quellix::quellix_operations
