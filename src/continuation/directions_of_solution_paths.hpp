#pragma once
// The direction in which a path approaches its end, estimated in the end
// game: for every coordinate x_i the leading exponent of |x_i| as a power
// of s = |target - t|^(1/m), m the winding number of the path. The samples
// of the end game enter a window; every update extrapolates, coordinate by
// coordinate, log10 |x_i| against log10 s by vLpRs (standard_vlprs_*); the
// reporting affine update also estimates m from the changes of the
// estimates, and re-expresses the window in the new s when m changes.
//
// The module keeps nothing: one path's samples, estimates and tables are
// the caller's extrapolation_data, made once per path. Its vectors are made
// on first use and then reused (the links never move while the window
// slides), so an update allocates nothing once the window has filled.
//
// Logarithms are base 10 (standard_mathematical_functions.log10, which
// raises at 0 and below); magnitudes of complex numbers are |re| + |im|. A
// coordinate that is exactly zero, or t at the target, makes an update
// raise after the window has been partly updated; the caller decides what
// the path does then. Divisions are not checked: equal samples give
// infinite or NaN estimates, which pass on.
#include <memory>
#include <vector>

#include "continuation/standard_vlprs_algorithm.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/text_files.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_floating_vecvecs.hpp"

namespace quellix::directions_of_solution_paths {

using standard_complex_numbers::complex_number;
using standard_floating_vectors::vector;
using standard_floating_vecvecs::vecvec;
using text_files::file_type;
using complex_vector = standard_complex_vectors::vector;

// The sum of |v(i)| over the range of v (0 when it is empty).
double norm1(const vector& v);

// The window of the samples of one path, for an order N of extrapolation:
// distances |target - t_k|, s_k = distance^(1/m), log10 s_k (0..N, zero at
// the start), and the logarithms of the moduli of the coordinates of each
// sample (0..N, null until the slot is first used). The index of the
// newest sample is the order r in use.
struct window {
  explicit window(natural order);
  natural order() const { return s_values.last(); }
  vector target_distances, s_values, log_s_values;
  vecvec log_moduli;
};

// The direction estimates of each order 1..N from the update before the
// previous one, the previous and the current update; order j is made,
// zero, when the window index first reaches j.
struct estimates {
  explicit estimates(natural order);
  vecvec older, previous, current;
};

// The vLpRs tables of each order r (1..N), with the samples 0..r they read,
// each made at its first use.
class extrapolator {
 public:
  struct of_order {
    explicit of_order(natural r) : s(0, r), l(0, r), w(0, r), t(r) {}
    vector s, l, w;
    standard_vlprs_algorithm::tables t;
  };
  explicit extrapolator(natural order);
  of_order& tables(natural r);

 private:
  std::vector<std::unique_ptr<of_order>> orders_;
};

// The storage of extrapolate_on_errors: e and the ratios, 0..N.
struct winding_work {
  explicit winding_work(natural order) : e(0, order), ratio(0, order) {}
  vector e, ratio;
};

// Everything one path's updates need besides its direction: the window,
// the estimates per order, the history of the changes of the first-order
// estimate (0..N, newest at 0, zero at the start), the tables, and the
// vectors of the new estimate, of its changes and of the previous
// direction (made at their first use with the range of the direction).
struct extrapolation_data {
  explicit extrapolation_data(natural order)
      : w(order), e(order), error_history(0, order), x(order), em(order) {}
  window w;
  estimates e;
  vector error_history;
  extrapolator x;
  winding_work em;
  vector fresh, changes, previous_direction;
};

// The building blocks.

// Enters sample r (t, at the winding number m) into the window: slides the
// window one place down first when r is its last index and that slot has
// been filled before.
void extrapolation_window(natural r, natural m, const complex_number& t,
                          const complex_number& target, window& w);
// s_values and log_s_values of the samples first..r recomputed with m.
void refresh_window(natural r, natural m, window& w);
// The window step, the estimates of order r made when new (r > 0), and
// log10 |x_i| of the sample over the range of x.
void affine_update_extrapolation_data(natural r, natural m, const complex_number& t,
                                      const complex_number& target, const complex_vector& x,
                                      window& w, estimates& e);
// The window step and log10 |x_i| - log10 |x_last| for i = first..last-1.
void projective_update_extrapolation_data(natural r, natural m, const complex_number& t,
                                          const complex_number& target, const complex_vector& x,
                                          window& w);
// errors(i) := |current(j)(i) - previous(j)(i)| with j = 1 for r = 1, else
// r - 1; returns norm1(errors); then for j = 1..r older(j) := previous(j)
// and previous(j) := current(j) (the contents).
double update_errors(natural r, vector& errors, estimates& e);

// The winding number extrapolated from the changes errors(0..r+1), newest
// first, h the ratio of the two newest distances to the target; writes
// "em(0..r) : " and the ratios of every order. An exception while it
// computes or writes (a zero change makes a logarithm fail) is caught: the
// result is then NaN, which estimate turns into the candidate 1.
double extrapolate_on_errors(file_type& file, natural r, double h, const vector& errors,
                             winding_work& work);

struct estimate_result {
  double ratio = 0.0;
  double accuracy = 0.0;
  bool m_changed = false;
};
// The winding-number rule on the ratio of extrapolate_on_errors: the
// candidate is the nearest integer (halves away from zero), 1 when that is
// 0 or less or the ratio is no finite 32-bit value; a candidate found
// threshold times in a row becomes m.
estimate_result estimate(file_type& file, natural r, natural threshold, natural& m, natural& est_m,
                         natural& est_count, double h, const vector& errors, winding_work& work);
// The same rule on |log10(distances(r) / distances(r-1)) / (log10 e_new -
// log10 e_old)|, with only a candidate 0 turned into 1 and the accuracy
// taken before that.
estimate_result estimate0(natural r, natural threshold, natural& m, natural& est_m,
                          natural& est_count, const vector& distances, double e_old, double e_new);

// The direction from the samples 0..r (r >= 1) of the window: per
// coordinate v(r) / L(r) of the vLpRs tables, into direction, which has the
// range of log_moduli(r). The full driver; with a file the pipelined one,
// which writes nothing.
void vlprs_extrapolate(vector& direction, natural r, const vector& s_values,
                       const vector& log_s_values, const vecvec& log_moduli, extrapolator& x);
void vlprs_extrapolate(file_type& file, vector& direction, natural r, const vector& s_values,
                       const vector& log_s_values, const vecvec& log_moduli, extrapolator& x);
// The pipelined driver filling current(j)(i) := v(j) / L(j) for j = 1..r,
// and writing per coordinate the direction and |current(j)(i) -
// previous(j)(i)| for j = 1..r (fore 2, aft 3, exp 3) on a line. The L and
// v tables of the last coordinate stay in x.tables(r).
void vlprs_extrapolate(file_type& file, natural r, const vector& s_values,
                       const vector& log_s_values, const vecvec& log_moduli,
                       const vecvec& previous_estimates, vecvec& current_estimates,
                       vector& direction, extrapolator& x);

// The updates of the end game. r is the order in use, grown by one per
// update up to N; the first update (r = 0) only records its sample, and
// leaves direction and error as they are. direction has the range of x
// (affine) or x'first..x'last-1 (projective).

// Silent affine: error := norm1(new - direction), direction := new; m,
// est_m, est_count, error_count and the history pass through unchanged.
void affine_update_direction(natural& r, natural& m, natural& est_m, natural& est_count,
                             natural threshold, integer& error_count, const complex_number& t,
                             const complex_number& target, const complex_vector& x,
                             extrapolation_data& d, vector& direction, double& error);
// Reporting affine: also the history of the changes of the first-order
// estimate, the estimate of m when the newest change is smaller than the
// one before, and on a change of m the window in the new s, the estimate
// again and error_count := -2; error := update_errors.
void affine_update_direction(file_type& file, natural& r, natural& m, natural& est_m,
                             natural& est_count, natural threshold, integer& error_count,
                             const complex_number& t, const complex_number& target,
                             const complex_vector& x, extrapolation_data& d, vector& direction,
                             double& error);
// Projective: error := norm1(new - direction), previous_direction :=
// direction, direction := new; m is never estimated.
void projective_update_direction(natural& r, natural& m, natural& est_m, natural& est_count,
                                 natural threshold, integer& error_count, const complex_number& t,
                                 const complex_number& target, const complex_vector& x,
                                 extrapolation_data& d, vector& previous_direction,
                                 vector& direction, double& error);
void projective_update_direction(file_type& file, natural& r, natural& m, natural& est_m,
                                 natural& est_count, natural threshold, integer& error_count,
                                 const complex_number& t, const complex_number& target,
                                 const complex_vector& x, extrapolation_data& d,
                                 vector& previous_direction, vector& direction, double& error);

// First order from the last two points, without a window: the differences
// of log10 |x_i| (projective: relative to the last coordinate) against the
// change of log10 |target - t|, corrected by the previous differences
// once a previous change is known.
void affine_update_direction(const complex_number& t, const complex_number& prev_t,
                             const complex_number& target, const complex_vector& x,
                             const complex_vector& prev_x, double& previous_log_distance_change,
                             double& previous_step, vector& previous_differences,
                             vector& direction);
void projective_update_direction(const complex_number& t, const complex_number& prev_t,
                                 const complex_number& target, const complex_vector& x,
                                 const complex_vector& prev_x, double& previous_log_distance_change,
                                 double& previous_step, vector& previous_differences,
                                 vector& direction);

}  // namespace quellix::directions_of_solution_paths
