/*
 * Builds, replaces and solves polynomial homotopies between one stored start system and one stored
 * target system, all kept in variables of this file from call to call. The store functions fill
 * that state, the create functions turn it into the module-level homotopy of standard_homotopy,
 * and the solver tracks copies of the start solutions along it into the target solutions. Two
 * flags, empty_homotopy and stale_homotopy, decide whether a solve makes its homotopy anew or uses
 * the one already there, so code that replaces a system must go through a store function. Both
 * systems must be stored before a homotopy is created or solved.
 */
#include "gateway/quellix_operations.hpp"

#include <memory>
#include <string>

#include "components/extrinsic_diagonal_homotopies.hpp"
#include "components/witness_sets.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/standard_homotopy.hpp"
#include "newton/standard_reporting_root_refiners.hpp"
#include "newton/standard_root_refiners.hpp"
#include "numbers/communications_with_user.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/timing_package.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"

namespace quellix::quellix_operations {

namespace {

link_to_poly_sys start_sys;
link_to_poly_sys target_sys;
solution_list start_sols;
solution_list target_sols;
// Meaningful only while zero_constant is false. The separate flag lets a stored gamma of 0 still
// count as given.
complex_number gamma_constant{};
bool zero_constant = true;
text_files::file_type output_file;
// Set once a file was created, and put back only by initialise.
bool file_okay = false;
// False once make_solver_homotopy has succeeded. The create functions leave it alone, so clear
// does not remove a homotopy that they made while it was true.
bool empty_homotopy = true;
// A system was stored after the solver's homotopy was made from the ones
// before: the next solve makes the homotopy anew.
bool stale_homotopy = false;
// The public functions state the opposite: tuned parameters means auto_tune is false, and the
// solver then leaves the parameters as the caller set them.
bool auto_tune = true;

// Allocates a new object over p's own index range, so holders of an earlier link keep the system
// they were given.
link_to_poly_sys deep_copy(const poly_sys& p) {
  auto q = std::make_shared<poly_sys>(p.first(), p.last());
  standard_complex_poly_systems::copy(p, *q);
  return q;
}

// The first index from first to last (both within p) of a zero polynomial
// of p, or last + 1 when there is none.
integer first_zero(const poly_sys& p, integer first, integer last) {
  for (integer i = first; i <= last; ++i)
    if (p.unchecked(i).is_null()) return i;
  // An empty range, first > last, also ends here.
  return last + 1;
}

// Refuses, with its line, an equation that is zero in both systems of a
// homotopy: that row of the Jacobian would be zero at every point, and a
// system of N zero polynomials would build N x N evaluators for nothing.
void require_equations(integer zero) {
  const std::string line = "polynomial " + std::to_string(zero) +
                           " is zero in the start and the target system: the homotopy has no "
                           "equation there";
  text_files::put_line(line);
  throw constraint_error(line);
}

void require_equations(const poly_sys& start, const poly_sys& target) {
  // Systems with different ranges have no matching rows to compare, so they pass this check
  // untouched.
  if (start.first() != target.first() || start.last() != target.last()) return;
  for (integer i = start.first(); i <= start.last(); ++i)
    if (start.unchecked(i).is_null() && target.unchecked(i).is_null()) require_equations(i);
}

}  // namespace

void initialise() {
  auto_tune = true;
  file_okay = false;
  // Only the flag is reset here; the homotopy in standard_homotopy stays, and the next solve
  // replaces it.
  empty_homotopy = true;
  stale_homotopy = false;
  zero_constant = true;
  // The test is needed because closing a file that is not open raises status_error.
  if (text_files::is_open(output_file)) text_files::close(output_file);
  start_sys.reset();
  target_sys.reset();
  standard_complex_solutions::shallow_clear(start_sols);
  standard_complex_solutions::shallow_clear(target_sols);
}

void store_start_system(const poly_sys& p) {
  try {
    // The copy is complete before the link is replaced, so a failed copy leaves the old system
    // stored, and p may be the stored system itself.
    start_sys = deep_copy(p);
    stale_homotopy = true;
  } catch (...) {
    text_files::put_line("Exception raised in Store_Start_System");
    text_files::put_line("The system p is ");
    standard_complex_poly_systems_io::put(p);
    throw;
  }
}

void store_target_system(const poly_sys& p) {
  target_sys = deep_copy(p);
  stale_homotopy = true;
}

void store_start_solutions(const solution_list& sols) {
  standard_complex_solutions::copy(sols, start_sols);
}

void store_target_solutions(const solution_list& sols) {
  standard_complex_solutions::copy(sols, target_sols);
}

// The link shares the stored object. Only the two system stores mark the homotopy stale, so a
// change made to the object by another route is not noticed by the solver.
link_to_poly_sys retrieve_start_system() { return start_sys; }
link_to_poly_sys retrieve_target_system() { return target_sys; }
solution_list retrieve_start_solutions() { return start_sols; }
solution_list retrieve_target_solutions() { return target_sols; }

void store_gamma_constant(const complex_number& g) {
  gamma_constant = g;
  // A homotopy already made keeps its gamma; the stored value is read when the solver next makes
  // one.
  zero_constant = false;
}

void create_homotopy(const complex_number& gamma) {
  standard_homotopy::clear();
  try {
    // These checks stand inside the try so that a missing system also gets the line about creating
    // a homotopy.
    require(start_sys != nullptr, "no start system stored for the homotopy");
    require(target_sys != nullptr, "no target system stored for the homotopy");
    require_equations(*start_sys, *target_sys);
    // The target goes first and the start second, the reverse of the order in require_equations.
    standard_homotopy::create(*target_sys, *start_sys, 2, gamma);
  } catch (...) {
    text_files::put_line("exception raised when creating a homotopy");
    throw;
  }
}

void create_homotopy() { create_homotopy(standard_random_numbers::random1()); }

void clear_homotopy() {
  try {
    standard_homotopy::clear();
  } catch (...) {
    text_files::put_line("exception raised when clearing a homotopy");
    throw;
  }
}

void create_cascade_homotopy() {
  const complex_number gamma = standard_complex_numbers::create(1.0);
  // The new target keeps every equation of the start but the last: a zero
  // one there is zero in both, and refused before anything changes.
  const link_to_poly_sys& from = start_sys ? start_sys : target_sys;
  if (from && !from->empty()) {
    // The search stops one short of the end, so finding nothing gives last itself. For a system
    // 1..3, polynomials 1 and 2 are examined and 3 means that neither is zero.
    const integer zero = first_zero(*from, from->first(), from->last() - 1);
    if (zero < from->last()) require_equations(zero);
  }
  if (start_sys) {
    // Dropped before the slice is removed: if that fails, the start system remains and no target
    // system is stored.
    target_sys.reset();
    try {
      store_target_system(witness_sets::remove_slice(*start_sys));
    } catch (...) {
      text_files::put_line("raised exception when removing slice...");
      throw;
    }
  } else if (target_sys) {
    // The slice is removed from start_sys in both branches, so the lone target is first copied
    // there.
    store_start_system(*target_sys);
    target_sys.reset();
    store_target_system(witness_sets::remove_slice(*start_sys));
  } else {
    return;
  }
  create_homotopy(gamma);
}

void create_diagonal_homotopy(integer a, integer b) {
  namespace edh = extrinsic_diagonal_homotopies;
  const complex_number gamma = standard_complex_numbers::create(1.0);
  text_files::new_line();
  text_files::put_line("Intersecting sets of dimension " + std::to_string(a) + " and " +
                       std::to_string(b) + ".");
  // Must precede the casts to natural below, which would turn a negative dimension into a huge
  // one.
  require(a >= 0 && b >= 0, "a negative dimension of a witness set");
  require(start_sys != nullptr && target_sys != nullptr,
          "no witness sets stored for a diagonal homotopy");
  const auto na = static_cast<natural>(a), nb = static_cast<natural>(b);
  // The witness set of the larger dimension comes first.
  const poly_sys& first = a >= b ? *target_sys : *start_sys;
  const poly_sys& second = a >= b ? *start_sys : *target_sys;
  // The dimensions are swapped together with the systems. With a = 1 and b = 2, first is the start
  // system, da is 2 and db is 1.
  const natural da = a >= b ? na : nb, db = a >= b ? nb : na;
  const natural d = edh::cascade_dimension(first, second, da, db);
  if (a >= b) {
    text_files::put_line("The dimension of the cascade : " + std::to_string(d));
    text_files::put_line("before extrinsic cascade homotopy...");
  }
  // Both results are built in local systems because first and second refer to the stored ones,
  // which the stores below may release.
  poly_sys start(1, static_cast<integer>(d)), target(1, static_cast<integer>(d));
  edh::extrinsic_cascade_homotopy(first, second, da, db, start, target);
  if (a >= b) text_files::put_line("after extrinsic cascade : ");
  try {
    store_start_system(start);
    store_target_system(target);
  } catch (...) {
    if (a >= b) text_files::put_line("exception raised in clear");
    throw;
  }
  create_homotopy(gamma);
}

void define_output_file() {
  text_files::new_line();
  text_files::put_line("Reading the name of the output file...");
  communications_with_user::read_name_and_create_file(output_file);
  // Reached only when the file was created, so a failure leaves the flag as it was.
  file_okay = true;
}

void define_output_file(const std::string& name) {
  text_files::create(output_file, text_files::file_mode::out_file, name);
  file_okay = true;
}

bool is_file_defined() { return file_okay; }

text_files::file_type& retrieve_output_file() {
  return file_okay ? output_file : text_files::current_output();
}

void close_output_file() { text_files::close(output_file); }

void tuned_continuation_parameters() { auto_tune = false; }

bool are_continuation_parameters_tuned() { return !auto_tune; }

void clear() {
  // The gamma constant, the tuning flag and the output file survive; initialise resets those as
  // well.
  start_sys.reset();
  standard_complex_solutions::shallow_clear(start_sols);
  target_sys.reset();
  standard_complex_solutions::shallow_clear(target_sols);
  if (!empty_homotopy) {
    standard_homotopy::clear();
    empty_homotopy = true;
  }
}

namespace {

// The homotopy of the solver from the stored systems, and its parameters on
// the output file.
void make_solver_homotopy(const complex_number& gamma) {
  // All checks come before the old homotopy is cleared, so a refused system leaves it in place.
  require(start_sys != nullptr, "no start system stored to solve from");
  require(target_sys != nullptr, "no target system stored to solve");
  require_equations(*start_sys, *target_sys);
  // The homotopy's Jacobian has n by n+1 entries for the n equations.
  generic_jacobian_matrices::require_entries(target_sys->length(), target_sys->length() + 1,
                                             "solve by homotopy continuation");
  standard_homotopy::clear();
  standard_homotopy::create(*target_sys, *start_sys, 2, gamma);
  // The flags change only after create returns. If it raises, the flag that asked for a new
  // homotopy still stands and the next solve tries again.
  empty_homotopy = false;
  stale_homotopy = false;
  if (!file_okay) return;
  text_files::new_line(output_file);
  text_files::put_line(output_file, "HOMOTOPY PARAMETERS :");
  text_files::put(output_file, "  k : ");
  // The k written is the power passed to create above; the two must be changed together.
  standard_integer_numbers_io::put(output_file, 2, 2);
  text_files::new_line(output_file);
  text_files::put(output_file, "  gamma : ");
  standard_complex_numbers_io::put(output_file, gamma);
  text_files::new_line(output_file);
  text_files::new_line(output_file);
}

// A target solution whose start solution has m > 1 and which came back
// with m = 1 takes the start's m.
void restore_multiplicities() {
  // Solutions are paired by position, so this relies on target_sols keeping the order of
  // start_sols; the walk ends with the shorter list.
  solution_list s = start_sols, t = target_sols;
  for (; !generic_lists::is_null(s) && !generic_lists::is_null(t);
       s = generic_lists::tail_of(s), t = generic_lists::tail_of(t)) {
    const auto& ls = generic_lists::head_of(s);
    const auto& lt = generic_lists::head_of(t);
    // With a start m of 3, a target m of 1 becomes 3, while a target m of 2 is kept.
    if (ls && lt && ls->m > 1 && lt->m == 1) lt->m = ls->m;
  }
}

}  // namespace

int solve_by_homotopy_continuation() {
  try {
    // The fixed default has modulus one up to rounding and makes repeated solves use the same
    // gamma.
    const complex_number gamma =
        zero_constant ? standard_complex_numbers::create(0.793450603947633, -0.608634651572795)
                      : gamma_constant;
    // The exists test catches a homotopy removed elsewhere, as by clear_homotopy, which leaves
    // both flags unchanged.
    if (empty_homotopy || stale_homotopy || !standard_homotopy::exists())
      make_solver_homotopy(gamma);
    if (auto_tune) continuation_parameters::tune(2);
    // Tracking and refinement work in place on this copy, so the start solutions stay available
    // for another solve and for restore_multiplicities. The copies start at t = 0 and are tracked
    // to 1.
    standard_complex_solutions::copy(start_sols, target_sols);
    standard_complex_solutions::set_continuation_parameter(target_sols,
                                                           standard_complex_numbers::create(0.0));
    // Needed when an existing homotopy is reused, since make_solver_homotopy and its checks are
    // then skipped. A cascade step that failed in removing the slice leaves such a state.
    require(target_sys != nullptr, "no target system stored to refine against");
    const standard_homotopy::functions h;
    const complex_number one = standard_complex_numbers::create(1.0);
    // Both branches below share these values, so defining an output file does not change the
    // refinement settings.
    constexpr double epsxa = 1.0e-13, epsfa = 1.0e-13, tolsing = 1.0e-8;
    constexpr natural max = 4;
    natural numit = 0;
    if (file_okay) {
      timing_package::timing_widget timer;
      timing_package::tstart(timer);
      list_continuation::track(output_file, h, target_sols, false, one);
      standard_root_refiners::reporting_root_refiner(output_file, *target_sys, target_sols, epsxa,
                                                     epsfa, tolsing, numit, max, false, false);
      timing_package::tstop(timer);
      text_files::new_line(output_file);
      timing_package::print_times(output_file, timer, "Solving by Homotopy Continuation");
    } else {
      list_continuation::track(h, target_sols, false, one);
      standard_root_refiners::silent_root_refiner(*target_sys, target_sols, epsxa, epsfa, tolsing,
                                                  numit, max, false);
    }
    restore_multiplicities();
    return 0;
  } catch (...) {
    // The target solutions may by now be unfinished: if the check for a target system fails, they
    // are still copies of the start solutions with t = 0.
    return 1;
  }
}

}  // namespace quellix::quellix_operations
