/*
 * Solves a system by polyhedral continuation over the cells of a mixed subdivision and adds the
 * solutions to a list given by the caller. Two templates, for integer and for floating lifting,
 * bring the system into Laurent form, derive the coefficient data that the solver needs and time
 * the solver, with or without its own output. The public functions only select the template for
 * polynomial or Laurent systems. New solutions are collected in a separate list and joined to the
 * caller's list after the solver has finished.
 */
#include "polyhedral/mixedvol/drivers_for_static_lifting_continuation.hpp"

#include "numbers/timing_package.hpp"
#include "polyhedral/continuation/floating_polyhedral_continuation.hpp"
#include "polyhedral/continuation/integer_polyhedral_continuation.hpp"
#include "polyhedral/continuation/laurent_coefficient_forms.hpp"
#include "polyhedral/subdivisions/integer_lifting_utilities.hpp"
#include "polynomials/standard_complex_laur_sysfun.hpp"
#include "polynomials/standard_laur_poly_convertors.hpp"
#include "polynomials/standard_poly_laur_convertors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::drivers_for_static_lifting {

namespace {

namespace tf = text_files;
namespace tp = timing_package;
namespace gl = generic_lists;
namespace ipc = integer_polyhedral_continuation;
namespace fpc = floating_polyhedral_continuation;
using standard_complex_laur_systems::laur_sys;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;

using laurent_coefficient_forms::coefficient_form;

// A polynomial system yields a new Laurent system by value, whereas a Laurent system is passed
// through by reference, without a copy. The templates can so treat both alike.
laur_sys laurent_of(const poly_sys& q) {
  return standard_poly_laur_convertors::polynomial_to_laurent_system(q);
}
const laur_sys& laurent_of(const laur_sys& q) { return q; }

// The counterpart of laurent_of: the result is converted back for a polynomial system and simply
// moved into a Laurent one. Either way the caller gives up l.
void store(poly_sys& q, laur_sys&& l) {
  q = standard_laur_poly_convertors::laurent_to_polynomial_system(l);
}
void store(laur_sys& q, laur_sys&& l) { q = std::move(l); }

// The nodes of more appended after the last node of sols; more becomes
// empty. Nothing is allocated, so nothing can fail.
void append(solution_list& sols, solution_list& more) {
  if (gl::is_null(more)) return;
  if (gl::is_null(sols)) {
    sols = more;
    // Both handles now name the same nodes, so more is emptied to leave one owner.
    more = solution_list();
    return;
  }
  // The walk takes time linear in the length of sols. The last node has a null tail, so the swap
  // hangs the new nodes there and leaves more with that null.
  solution_list last = sols;
  while (!gl::is_null(gl::tail_of(last))) last = gl::tail_of(last);
  gl::swap_tail(last, more);
}

// The solutions that solve(found) gives, appended after those of sols;
// on an exception they are released and sols is as it came.
template <class Solve>
void solve_cells(solution_list& sols, Solve solve) {
  // Solutions found before an exception sit only in this list, which is why they can be released
  // without touching those the caller already had.
  solution_list found;
  try {
    solve(found);
  } catch (...) {
    standard_complex_solutions::deep_clear(found);
    throw;
  }
  append(sols, found);
}

void write_heading(tf::file_type& file) {
  tf::new_line(file);
  tf::put_line(file, "POLYHEDRAL HOMOTOPY CONTINUATION :");
}

// Stops the timer itself, so it must be called directly after the timed work, before other output.
void write_times(tf::file_type& file, tp::timing_widget& timer, const char* tag) {
  tp::tstop(timer);
  tf::new_line(file);
  tp::print_times(file, timer, tag);
}

template <class System>
solution_list integer_continuation(tf::file_type& file, bool report, integer n,
                                   const standard_integer_vectors::vector& mix, System& q,
                                   solution_list& sols,
                                   const arrays_of_integer_vector_lists::array_of_lists& lifted,
                                   const integer_mixed_subdivisions::mixed_subdivision& mixsub) {
  write_heading(file);
  // The lifting adds a variable, number n + 1, whose exponents carry the lifting values.
  const laur_sys lifted_q =
      integer_lifting_utilities::perform_lifting(n, mix, lifted, laurent_of(q));
  // Setting that variable to 1 removes it, since each of its powers becomes 1: a term c*x*t^3
  // turns into c*x. The result is the unlifted system at the end of the homotopy.
  laur_sys covered =
      standard_complex_laur_sysfun::eval(lifted_q, standard_complex_numbers::create(1.0), n + 1);
  // Must be built before the next line, which moves covered away. As q is overwritten before the
  // solver starts, it keeps the new system even if the solver throws.
  const coefficient_form form(covered);
  store(q, std::move(covered));
  tp::timing_widget timer;
  tp::tstart(timer);
  // Both branches hand over the same system and coefficient data; report only adds the file for
  // the solver's output.
  solve_cells(sols, [&](solution_list& found) {
    if (report)
      ipc::mixed_solve(file, lifted_q, lifted, form.hq, form.coeffv, form.expvec, form.jacmat,
                       form.mulfac, mix, mixsub, found);
    else
      ipc::mixed_solve(lifted_q, lifted, form.hq, form.coeffv, form.expvec, form.jacmat,
                       form.mulfac, mix, mixsub, found);
  });
  write_times(file, timer, "Polyhedral Continuation");
  return sols;
}

template <class System>
solution_list floating_continuation(tf::file_type& file, bool report,
                                    const standard_integer_vectors::vector& mix, const System& q,
                                    solution_list& sols,
                                    const arrays_of_floating_vector_lists::array_of_lists& lifted,
                                    const floating_mixed_subdivisions::mixed_subdivision& mixsub) {
  // For a polynomial system this reference binds to a temporary and extends its life to the end of
  // the function; for a Laurent system it names q itself.
  const laur_sys& lq = laurent_of(q);
  write_heading(file);
  const coefficient_form form(lq);
  tp::timing_widget timer;
  tp::tstart(timer);
  solve_cells(sols, [&](solution_list& found) {
    if (report)
      fpc::mixed_solve(file, lq, lifted, form.hq, form.coeffv, form.expvec, form.jacmat,
                       form.mulfac, mix, mixsub, found);
    else
      fpc::mixed_solve(lq, lifted, form.hq, form.coeffv, form.expvec, form.jacmat, form.mulfac, mix,
                       mixsub, found);
  });
  write_times(file, timer, "Polyhedral Homotopy Continuation");
  return sols;
}

}  // namespace

// Here q is not const, because it is replaced by the lifted system evaluated at 1.
solution_list integer_polyhedral_homotopy_continuation(
    tf::file_type& file, bool report, integer n, const standard_integer_vectors::vector& mix,
    poly_sys& q, solution_list& sols, const arrays_of_integer_vector_lists::array_of_lists& lifted,
    const integer_mixed_subdivisions::mixed_subdivision& mixsub) {
  return integer_continuation(file, report, n, mix, q, sols, lifted, mixsub);
}

solution_list integer_polyhedral_homotopy_continuation(
    tf::file_type& file, bool report, integer n, const standard_integer_vectors::vector& mix,
    laur_sys& q, solution_list& sols, const arrays_of_integer_vector_lists::array_of_lists& lifted,
    const integer_mixed_subdivisions::mixed_subdivision& mixsub) {
  return integer_continuation(file, report, n, mix, q, sols, lifted, mixsub);
}

// The floating route works on q as given and leaves it unchanged. The dimension n is accepted but
// not used.
solution_list floating_polyhedral_homotopy_continuation(
    tf::file_type& file, bool report, integer /*n*/, const standard_integer_vectors::vector& mix,
    const poly_sys& q, solution_list& sols,
    const arrays_of_floating_vector_lists::array_of_lists& lifted,
    const floating_mixed_subdivisions::mixed_subdivision& mixsub) {
  return floating_continuation(file, report, mix, q, sols, lifted, mixsub);
}

solution_list floating_polyhedral_homotopy_continuation(
    tf::file_type& file, bool report, integer /*n*/, const standard_integer_vectors::vector& mix,
    const laur_sys& q, solution_list& sols,
    const arrays_of_floating_vector_lists::array_of_lists& lifted,
    const floating_mixed_subdivisions::mixed_subdivision& mixsub) {
  return floating_continuation(file, report, mix, q, sols, lifted, mixsub);
}

}  // namespace quellix::drivers_for_static_lifting
