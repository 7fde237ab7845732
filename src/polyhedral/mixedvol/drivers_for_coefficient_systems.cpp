/*
 * Turns one menu answer into the system to start from, the file to write on and three flags that
 * tell the caller what to run next. One template holds the dialogue for polynomial and Laurent
 * systems, and small overloads of put_line and randomize pick the library routine for the system
 * type. The questions come in a fixed order: the answer, a file name, the continuation parameters,
 * the output level.
 */
#include "polyhedral/mixedvol/drivers_for_coefficient_systems.hpp"

#include "continuation/drivers_for_poly_continuation.hpp"
#include "numbers/communications_with_user.hpp"
#include "polynomials/standard_complex_laur_randomizers.hpp"
#include "polynomials/standard_complex_laur_systems_io.hpp"
#include "polynomials/standard_complex_poly_randomizers.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"

namespace quellix::drivers_for_coefficient_systems {

namespace tf = text_files;

namespace {

// The unqualified calls in driver resolve to this overload or the next by the type of q, while
// plain text goes through the put_line of tf.
void put_line(file_type& file, const standard_complex_poly_systems::poly_sys& q) {
  standard_complex_poly_systems_io::put_line(file, q);
}
void put_line(file_type& file, const standard_complex_laur_systems::laur_sys& q) {
  standard_complex_laur_systems_io::put_line(file, q);
}
standard_complex_poly_systems::poly_sys randomize(
    const standard_complex_poly_systems::poly_sys& p) {
  return standard_complex_poly_randomizers::complex_randomize1(p);
}
standard_complex_laur_systems::laur_sys randomize(
    const standard_complex_laur_systems::laur_sys& p) {
  return standard_complex_laur_randomizers::complex_randomize1(p);
}

template <class S>
void driver(file_type& file, const S& p, natural option, bool close, S& q, file_type& qfile,
            file_type& solsfile, bool& tosolve, bool& ranstart, bool& contrep) {
  tf::new_line();
  tf::put_line("MENU for Polyhedral Continuation : ");
  tf::put_line("  0. No polyhedral continuation, leave the menu.");
  tf::put_line("  1. Create and solve random coefficient system.");
  tf::put_line("  2. Solve given system by polyhedral continuation.");
  tf::put("Type 0,1, or 2 to choose : ");
  const char answer = communications_with_user::ask_alternative("012");
  // The three flags get their values before the branches, so answer 0 leaves none of them
  // undefined; contrep alone can change again below.
  tosolve = answer != '0';
  ranstart = answer == '1';
  contrep = false;
  if (answer == '1') {
    tf::put_line("Reading a file name to write random coefficient system.");
    communications_with_user::read_name_and_create_file(qfile);
    q = randomize(p);
    // Another option still builds q and creates its file, but the system is then written on
    // neither file here.
    if (option == 0) {
      tf::new_line(file);
      tf::put_line(file, "RANDOM COEFFICIENT START SYSTEM :");
      tf::new_line(file);
      put_line(file, q);
      put_line(qfile, q);
    }
  } else if (answer == '2') {
    q = p;
    tf::put_line("Reading a name of a file to write start solutions on.");
    communications_with_user::read_name_and_create_file(solsfile);
  }
  if (tosolve) {
    tf::new_line();
    drivers_for_poly_continuation::driver_for_continuation_parameters(file);
    tf::new_line();
    // Only whether the level differs from 0 is kept: 0 gives false, 1 and 2 alike give true.
    contrep = drivers_for_poly_continuation::driver_for_process_io(file) != 0;
  }
  // Does not depend on the answer; a caller that still has questions of its own passes false.
  if (close) {
    tf::new_line();
    tf::put_line("No more input expected.  See output file for results.");
    tf::new_line();
  }
}

}  // namespace

void driver_for_coefficient_system(file_type& file,
                                   const standard_complex_poly_systems::poly_sys& p, natural option,
                                   bool close, standard_complex_poly_systems::poly_sys& q,
                                   file_type& qfile, file_type& solsfile, bool& tosolve,
                                   bool& ranstart, bool& contrep) {
  driver(file, p, option, close, q, qfile, solsfile, tosolve, ranstart, contrep);
}

void driver_for_coefficient_system(file_type& file,
                                   const standard_complex_laur_systems::laur_sys& p, natural option,
                                   bool close, standard_complex_laur_systems::laur_sys& q,
                                   file_type& qfile, file_type& solsfile, bool& tosolve,
                                   bool& ranstart, bool& contrep) {
  driver(file, p, option, close, q, qfile, solsfile, tosolve, ranstart, contrep);
}

}  // namespace quellix::drivers_for_coefficient_systems
