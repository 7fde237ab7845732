/*
 * Moves the points of a solution list to k target slices by path tracking. The public entries,
 * with or without a file, a given gamma or a stop point, all lead to continue_to_slices, which
 * checks its input, builds a moving_slices_homotopy and hands it with the list to the list
 * continuation. The dimension n is not passed in but read from forms_in_use(), so those forms must
 * be in place before a call. The points are tracked in the caller's own list.
 */
#include "components/moving_slices_homotopy.hpp"

#include "continuation/list_continuation.hpp"
#include "continuation/path_reports.hpp"
#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace quellix::sampling_machine {

namespace {

namespace tf = text_files;

}  // namespace

void check_target(const standard_eval_poly_sys& ep, const standard_eval_jaco_mat& jf, integer k) {
  const integer n = forms_in_use().n;
  // k is tested first because the row bounds below are computed from it.
  if (k < 0 || k > n)
    throw constraint_error("moving-slices homotopy: the number of slices is not in 0..n");
  // For n = 5 and k = 2 the rows must be 4..5 and the columns 1..5. For k = 0 the rows must be the
  // empty range 6..5, and the columns are not looked at, as there is no row to use them.
  if (ep.first() != n - k + 1 || ep.last() != n || jf.first_row() != n - k + 1 ||
      jf.last_row() != n || (k > 0 && (jf.first_column() != 1 || jf.last_column() != n)))
    throw constraint_error("moving-slices homotopy: target rows not the k rows n - k + 1 .. n");
}

moving_slices_homotopy::moving_slices_homotopy(const standard_eval_poly_sys& ep,
                                               const standard_eval_jaco_mat& jf, integer k,
                                               const vector& gamma)
    : g_(ep), jg_(jf), n_(forms_in_use().n), k_(k), gamma_(gamma) {
  // Checked here as well as in continue_to_slices, because a homotopy can also be constructed on
  // its own. n_ was read just before from the same forms that the check consults.
  check_target(ep, jf, k);
  require(gamma.first() == 1 && gamma.last() == n_,
          "moving-slices homotopy: gamma not indexed 1..n");
}

namespace {

// The entries' one body: checks, gamma (given or drawn), t := 0, then the
// list continuation on the homotopy towards t = 1; with the stop test when
// x is given.
template <class Report>
void continue_to_slices(const Report& report, const standard_eval_poly_sys& ep,
                        const standard_eval_jaco_mat& jf, integer k, const vector* gamma,
                        solution_list& sols, const vector* x = nullptr, double tol = 0.0) {
  // Every check, those of the homotopy's constructor included, comes before the first change to
  // sols, so a rejected call leaves the list as it was.
  check_target(ep, jf, k);
  const integer n = forms_in_use().n;
  if (gamma) require(gamma->first() == 1 && gamma->last() == n, "gamma not indexed 1..n");
  if (x) require(x->first() == 1 && x->last() == n, "the stop point not indexed 1..n");
  namespace sl = standard_complex_solutions::list_of_solutions;
  // All points are checked before the first is tracked, and a null one is refused like one of the
  // wrong dimension; an empty list passes.
  for (const auto& s : items(sols)) {
    require(s && s->n == n, "sampling machine: a point without n coordinates");
  }
  // drawn stays empty when the caller gives gamma. It is a named object so that it lives until the
  // tracking ends. A drawn gamma changes from call to call, so the same points may take other
  // paths to the same slices.
  const vector drawn = gamma ? vector() : standard_random_vectors::random_complex_vector(1, n);
  const moving_slices_homotopy h(ep, jf, k, gamma ? *gamma : drawn);
  // Points from an earlier run may still carry another t, while the paths here have to start at 0
  // to run towards 1.
  standard_complex_solutions::set_continuation_parameter(sols, complex_number{0.0, 0.0});
  const complex_number one{1.0, 0.0};
  if (x) {
    // The test compares the coordinates of a point with x and ignores its t. x is captured as a
    // pointer, so the caller's vector must last for the whole call.
    const auto stop = [x, tol](const standard_complex_solutions::solution& s) {
      return standard_complex_norms_equals::equal(s.v, *x, tol);
    };
    // The branch not taken is discarded for each report type, so the silent report needs no file
    // member.
    if constexpr (Report::writes)
      list_continuation::track_with_stop(*report.file, h, sols, false, one, stop);
    else
      list_continuation::track_with_stop(h, sols, false, one, stop);
  } else if constexpr (Report::writes) {
    list_continuation::track(*report.file, h, sols, false, one);
  } else {
    list_continuation::track(h, sols, false, one);
  }
}

// A null gamma asks for a drawn one; the public forms pass either the address of their argument or
// null.
void silent(const standard_eval_poly_sys& ep, const standard_eval_jaco_mat& jf, integer k,
            const vector* gamma, solution_list& sols) {
  continue_to_slices(path_reports::silent{}, ep, jf, k, gamma, sols);
}

void reporting(tf::file_type& file, const standard_eval_poly_sys& ep,
               const standard_eval_jaco_mat& jf, integer k, const vector* gamma,
               solution_list& sols) {
  continue_to_slices(path_reports::reporting(file), ep, jf, k, gamma, sols);
}

}  // namespace

void silent_homotopy_continuation(const standard_eval_poly_sys& ep,
                                  const standard_eval_jaco_mat& jf, integer k, const vector& gamma,
                                  solution_list& sols) {
  silent(ep, jf, k, &gamma, sols);
}

void silent_homotopy_continuation(const standard_eval_poly_sys& ep,
                                  const standard_eval_jaco_mat& jf, integer k,
                                  solution_list& sols) {
  silent(ep, jf, k, nullptr, sols);
}

void reporting_homotopy_continuation(tf::file_type& file, const standard_eval_poly_sys& ep,
                                     const standard_eval_jaco_mat& jf, integer k,
                                     const vector& gamma, solution_list& sols) {
  reporting(file, ep, jf, k, &gamma, sols);
}

void reporting_homotopy_continuation(tf::file_type& file, const standard_eval_poly_sys& ep,
                                     const standard_eval_jaco_mat& jf, integer k,
                                     solution_list& sols) {
  reporting(file, ep, jf, k, nullptr, sols);
}

void silent_homotopy_continuation_with_stop(const standard_eval_poly_sys& ep,
                                            const standard_eval_jaco_mat& jf, integer k,
                                            const vector& x, double tol, solution_list& sols) {
  // Passing the address of x is what turns the stop test on. gamma is null, so the forms with a
  // stop point draw theirs on each call.
  continue_to_slices(path_reports::silent{}, ep, jf, k, nullptr, sols, &x, tol);
}

void reporting_homotopy_continuation_with_stop(tf::file_type& file,
                                               const standard_eval_poly_sys& ep,
                                               const standard_eval_jaco_mat& jf, integer k,
                                               const vector& x, double tol, solution_list& sols) {
  // Takes the same steps as the silent form, with the tracker writing to file.
  continue_to_slices(path_reports::reporting(file), ep, jf, k, nullptr, sols, &x, tol);
}

}  // namespace quellix::sampling_machine
