/*
 * Estimates in which direction a solution path goes as t nears the target, from the logarithms of
 * the moduli of its coordinates at successive points. Each new point enters a sliding window of
 * samples; an extrapolation of order r over the window then gives one component of the direction
 * per coordinate, and r grows until the window is full. The samples are taken at s, the distance
 * to the target to the power 1/m, so the result depends on the winding number m. The reporting
 * affine form also estimates m from the way successive changes shrink, and repeats its
 * extrapolation when m changes. Window, estimates and histories live in the caller's data between
 * calls, so the points of one path must be passed in the order in which they were computed. Two
 * further forms do without a window and combine just the last two steps.
 */
#include "continuation/directions_of_solution_paths.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "numbers/errors.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/standard_mathematical_functions.hpp"
#include "vectors/standard_floating_vectors_io.hpp"

namespace quellix::directions_of_solution_paths {

namespace {

using standard_complex_numbers::absval;
using standard_mathematical_functions::log10;
using standard_mathematical_functions::power;

void put(file_type& file, double x, natural fore) {
  standard_floating_numbers_io::put(file, x, fore, 3, 3);
}

// v with the range first..last, made anew only when its range differs.
vector& sized(vector& v, integer first, integer last) {
  // When the range already fits, the old entries stay, so a caller has to write every entry before
  // reading it.
  if (v.first() != first || v.last() != last) v = vector(first, last);
  return v;
}

// A vector with v's range and zero entries, on the heap.
standard_floating_vectors::link_to_vector zeros(integer first, integer last) {
  return std::make_shared<vector>(first, last);
}

void require_order(natural r, const window& w) {
  if (r < 0 || r > w.order()) throw constraint_error("order of extrapolation outside the window");
}

// The ranges have to agree in both bounds and not merely in length, because the loops use one
// index for the direction and for the coordinates.
void require_range(const vector& v, integer first, integer last) {
  if (v.first() != first || v.last() != last)
    throw constraint_error("a direction of another range than its coordinates");
}

// sum |a(i) - b(i)|, a and b of one range.
double distance(const vector& a, const vector& b) {
  double sum = 0.0;
  for (integer i = a.first(); i <= a.last(); ++i) sum += std::fabs(a(i) - b(i));
  return sum;
}

// The samples 0..r of the window in the tables of order r.
extrapolator::of_order& gather(natural r, const vector& s_values, const vector& log_s_values,
                               const vecvec& log_moduli, const vector& direction, extrapolator& x) {
  // The window may hold more samples than the r + 1 needed here, but its moduli must cover the
  // same range as its s values. Order 0 is refused because there are no tables for it.
  if (r < 1 || s_values.first() != 0 || s_values.last() < r || !log_s_values.same_range(s_values) ||
      log_moduli.first() != 0 || log_moduli.last() != s_values.last())
    throw constraint_error("a window without the samples of the order");
  extrapolator::of_order& o = x.tables(r);
  for (integer k = 0; k <= r; ++k) {
    const auto& lm = log_moduli(k);
    if (!lm) throw constraint_error("a sample of the window not yet entered");
    require_range(*lm, direction.first(), direction.last());
    // s and its logarithm are the same for every coordinate, so they are copied once here;
    // extrapolate fills in the moduli per coordinate.
    o.s(k) = s_values(k);
    o.l(k) = log_s_values(k);
  }
  return o;
}

// direction(i) := v(r) / L(r) of run on the samples of coordinate i, then
// each(i, tables).
template <class Run, class Each>
void extrapolate(vector& direction, natural r, const vector& s_values, const vector& log_s_values,
                 const vecvec& log_moduli, extrapolator& x, Run run, Each each) {
  extrapolator::of_order& o = gather(r, s_values, log_s_values, log_moduli, direction, x);
  for (integer i = direction.first(); i <= direction.last(); ++i) {
    // One set of tables serves all coordinates in turn. The samples w are loaded afresh before
    // each run, and whatever is wanted from the results must be taken in each, before the next
    // coordinate overwrites them.
    for (integer k = 0; k <= r; ++k) o.w(k) = (*log_moduli(k))(i);
    run(o);
    direction(i) = o.t.v(r) / o.t.l(r);
    each(i, o);
  }
}

// The candidate of a ratio q: q rounded, halves away from zero, or 1 when q
// is no finite 32-bit value.
bool integral(double q, natural& c) {
  const double k = std::round(q);
  // The range is tested before the cast because converting a double that does not fit an integer
  // is undefined. On false c is left as it was, which is why the callers set it to 1 beforehand.
  if (!std::isfinite(k) || k < INT32_MIN || k > INT32_MAX) return false;
  c = static_cast<natural>(k);
  return true;
}

void count(natural c, natural threshold, natural& m, natural& est_m, natural& est_count,
           estimate_result& result) {
  // A new value of m has to win threshold times in a row. With m = 1 and a threshold of 2, the
  // candidates 2, 2 change m at the second one, while 2, 3, 2 start the count again each time and
  // leave m alone. A count of 0 means there is no candidate yet, whatever est_m holds.
  if (est_count == 0 || c != est_m) {
    est_m = c;
    est_count = 1;
  } else {
    ++est_count;
  }
  result.m_changed = est_m != m && est_count >= threshold;
  if (result.m_changed) m = est_m;
}

void write_order_and_m(file_type& file, natural r, natural m) {
  text_files::put(file, "extrapolation with r = ");
  standard_integer_numbers_io::put(file, r);
  text_files::put(file, " and m = ");
  standard_integer_numbers_io::put(file, m);
  text_files::new_line(file);
}

// The reporting extrapolation into d.fresh, filling the current estimates.
void extrapolate_and_report(file_type& file, natural r, extrapolation_data& d) {
  vlprs_extrapolate(file, r, d.w.s_values, d.w.log_s_values, d.w.log_moduli, d.e.previous,
                    d.e.current, d.fresh, d.x);
}

// d.changes(i) := the change of the first-order estimate of coordinate i;
// its norm pushed onto the history.
void push_change(extrapolation_data& d) {
  // Needs the current estimates of this point and the previous ones of the point before, so it
  // must run before update_errors moves them along.
  const vector& current = *d.e.current(1);
  const vector& previous = *d.e.previous(1);
  for (integer i = d.changes.first(); i <= d.changes.last(); ++i)
    d.changes(i) = std::fabs(current(i) - previous(i));
  vector& h = d.error_history;
  // The shift runs from the end downwards so that no entry is overwritten before it is copied. The
  // newest norm ends up first and the oldest drops out.
  for (integer k = h.last() - 1; k >= h.first(); --k) h(k + 1) = h(k);
  h(h.first()) = norm1(d.changes);
}

template <class Log>
void first_order(const complex_number& t, const complex_number& prev_t,
                 const complex_number& target, double& previous_log_distance_change,
                 double& previous_step, vector& previous_differences, vector& direction,
                 Log log_change) {
  if (!previous_differences.same_range(direction))
    throw constraint_error("previous differences of another range than the direction");
  const double step = absval(t - prev_t);
  // Positive when t has come closer to the target: from distance 0.2 to 0.1 it is log10(2), about
  // 0.301.
  const double g = log10(absval(target - prev_t)) - log10(absval(target - t));
  // A NaN counts as a known change.
  const bool known = !(previous_log_distance_change == 0.0);
  // Weighting the new step by q cancels an error proportional to the step size. Take distances
  // 0.2, 0.1, 0.05 and changes of 2g + step: the steps 0.1 and 0.05 give q = 2, the changes are
  // 0.702 and 0.652, and (0.702 - 1.304) / (0.301 - 0.602) = 2, the factor of g without the step
  // term.
  const double q = previous_step / step;
  for (integer i = direction.first(); i <= direction.last(); ++i) {
    const double change = log_change(i);
    if (known)
      direction(i) =
          (previous_differences(i) - q * change) / (previous_log_distance_change - q * g);
    // Overwritten after its use in the quotient. On a first step, marked by a previous logarithmic
    // change of exactly 0, this is all that happens to a coordinate, and the direction keeps its
    // value.
    previous_differences(i) = change;
  }
  // These two are replaced after the loop because every coordinate needs the values of the
  // previous step.
  previous_log_distance_change = g;
  previous_step = step;
}

}  // namespace

double norm1(const vector& v) {
  double sum = 0.0;
  for (const double x : v) sum += std::fabs(x);
  return sum;
}

window::window(natural order)
    : target_distances(0, order), s_values(0, order), log_s_values(0, order), log_moduli(0, order) {
  if (order < 0) throw constraint_error("a negative order of extrapolation");
}

// The ranges start at 1 since a single sample, order 0, gives no estimate. The vectors themselves
// are made when an order is first reached.
estimates::estimates(natural order) : older(1, order), previous(1, order), current(1, order) {}

extrapolator::extrapolator(natural order) {
  if (order < 0) throw constraint_error("a negative order of extrapolation");
  orders_.resize(static_cast<std::size_t>(order));
}

extrapolator::of_order& extrapolator::tables(natural r) {
  if (r < 1 || static_cast<std::size_t>(r) > orders_.size())
    throw constraint_error("no vLpRs tables of that order");
  // Tables of order r sit at index r - 1, are built on first request and then reused. Each set has
  // its own heap storage, so a returned reference stays good when other orders are built.
  auto& o = orders_[static_cast<std::size_t>(r - 1)];
  if (!o) o = std::make_unique<of_order>(r);
  return *o;
}

void extrapolation_window(natural r, natural m, const complex_number& t,
                          const complex_number& target, window& w) {
  require_order(r, w);
  const integer n = w.order();
  // A sample in the last slot means the window is full. With order 2, the calls with r = 0, 1, 2
  // fill the slots without a shift; the next call, again with r = 2, drops the oldest sample and
  // frees slot 2. The moduli are copied entry by entry, not by pointer, since two slots sharing
  // one vector would both change when the new point is written.
  if (r == n && w.log_moduli(r)) {
    for (integer k = 1; k <= n; ++k) {
      w.s_values(k - 1) = w.s_values(k);
      w.target_distances(k - 1) = w.target_distances(k);
      w.log_s_values(k - 1) = w.log_s_values(k);
      *w.log_moduli(k - 1) = *w.log_moduli(k);
    }
  }
  w.target_distances(r) = absval(target - t);
  // With m = 2 a distance of 0.01 becomes s = 0.1, with logarithm -1. m must not be 0.
  w.s_values(r) = power(w.target_distances(r), 1.0 / static_cast<double>(m));
  w.log_s_values(r) = log10(w.s_values(r));
}

void refresh_window(natural r, natural m, window& w) {
  require_order(r, w);
  // The raw distances are kept in the window for this purpose: when m changes, s and its logarithm
  // can be recomputed for the samples already held, while the moduli do not depend on m.
  for (integer k = w.s_values.first(); k <= r; ++k) {
    w.s_values(k) = power(w.target_distances(k), 1.0 / static_cast<double>(m));
    w.log_s_values(k) = log10(w.s_values(k));
  }
}

void affine_update_extrapolation_data(natural r, natural m, const complex_number& t,
                                      const complex_number& target, const complex_vector& x,
                                      window& w, estimates& e) {
  // Must come before the slot for the moduli is made: the window takes a filled last slot as the
  // sign to shift, and would otherwise drop a sample on first reaching its full order.
  extrapolation_window(r, m, t, target, w);
  auto& lm = w.log_moduli(r);
  if (!lm) lm = zeros(x.first(), x.last());
  // The three vectors of an order are created together, so testing one of them covers all. They
  // start at zero, which makes the first change of an order equal to the size of its estimate.
  if (r > 0 && !e.older(r)) {
    e.older(r) = zeros(x.first(), x.last());
    e.previous(r) = zeros(x.first(), x.last());
    e.current(r) = zeros(x.first(), x.last());
  }
  for (integer i = x.first(); i <= x.last(); ++i) (*lm)(i) = log10(absval(x(i)));
}

void projective_update_extrapolation_data(natural r, natural m, const complex_number& t,
                                          const complex_number& target, const complex_vector& x,
                                          window& w) {
  extrapolation_window(r, m, t, target, w);
  auto& lm = w.log_moduli(r);
  if (!lm) lm = zeros(x.first(), x.last() - 1);
  // Dividing by the last coordinate becomes a subtraction of logarithms: moduli 100 and 0.01 give
  // 2 - (-2) = 4. The stored vectors are therefore one entry shorter than x.
  const double last = log10(absval(x(x.last())));
  for (integer i = x.first(); i < x.last(); ++i) (*lm)(i) = log10(absval(x(i))) - last;
}

double update_errors(natural r, vector& errors, estimates& e) {
  // When order r has just been reached, its previous estimate is still the zero vector, so the
  // change is taken from order r - 1, which already has one from the point before. Order 1 has
  // nothing below it and uses its own.
  const integer j = r == 1 ? 1 : r - 1;
  const vector& current = *e.current(j);
  const vector& previous = *e.previous(j);
  for (integer i = errors.first(); i <= errors.last(); ++i)
    errors(i) = std::fabs(current(i) - previous(i));
  const double result = norm1(errors);
  // The estimates move one place back, the older ones first so that none is lost. After this,
  // current and previous are equal until the next extrapolation, so it must be the last use of
  // both for this point.
  for (integer k = 1; k <= r; ++k) {
    *e.older(k) = *e.previous(k);
    *e.previous(k) = *e.current(k);
  }
  return result;
}

double extrapolate_on_errors(file_type& file, natural r, double h, const vector& errors,
                             winding_work& work) {
  if (r < 0 || errors.first() != 0 || errors.last() < r + 1 || work.e.first() != 0 ||
      work.e.last() < r || !work.ratio.same_range(work.e))
    throw constraint_error("changes or storage too short for the order");
  vector& e = work.e;
  vector& ratio = work.ratio;
  try {
    // The changes come newest first, so e(k) compares a change with the one before it. If changes
    // shrink like the distance to the power 1/m, this is log10(h) / m, and dividing log10(h) by it
    // returns m: h = 0.25 with changes that halve gives 2.
    for (integer k = 0; k <= r; ++k) e(k) = log10(errors(k)) - log10(errors(k + 1));
    const double log_h = log10(h);
    ratio(0) = log_h / e(0);
    double p = power(h, 1.0 / ratio(0));
    for (integer j = 1; j <= r; ++j) {
      // Removes an error term that shrinks by the factor p from one entry to the next newer one.
      // With p = 0.5, e(0) = -0.35 and e(1) = -0.40, the result is -0.40 + (-0.05) / (-0.5) =
      // -0.30. Going up in k lets this happen in place, as e(k) is still the old value when it is
      // read.
      for (integer k = 1; k <= r - j + 1; ++k) e(k - 1) = e(k) + (e(k) - e(k - 1)) / (p - 1.0);
      ratio(j) = log_h / e(0);
      p = power(h, static_cast<double>(j + 1) / ratio(j));
    }
    text_files::put(file, "em(0..");
    standard_integer_numbers_io::put(file, r);
    text_files::put(file, ") : ");
    for (integer j = 0; j <= r; ++j) put(file, ratio(j), 3);
    text_files::new_line(file);
    return ratio(r);
  } catch (...) {
    // No estimate: a zero change (a logarithm of 0), or a failing write.
    return std::numeric_limits<double>::quiet_NaN();
  }
}

estimate_result estimate(file_type& file, natural r, natural threshold, natural& m, natural& est_m,
                         natural& est_count, double h, const vector& errors, winding_work& work) {
  estimate_result result;
  result.ratio = extrapolate_on_errors(file, r, h, errors, work);
  natural c = 1;
  // A ratio that is not finite, or rounds to 0 or less, counts as a vote for 1. Otherwise the
  // nearest integer is the candidate: 1.93 gives 2 with accuracy 0.07. For a NaN the accuracy is
  // NaN as well.
  if (!integral(result.ratio, c) || c <= 0) c = 1;
  result.accuracy = std::fabs(static_cast<double>(c) - result.ratio);
  count(c, threshold, m, est_m, est_count, result);
  return result;
}

estimate_result estimate0(natural r, natural threshold, natural& m, natural& est_m,
                          natural& est_count, const vector& distances, double e_old, double e_new) {
  estimate_result result;
  // Uses two points and two errors: if the distance shrinks by 0.25 while the error halves, the
  // ratio is log 0.25 / log 0.5 = 2. Needs r of at least 1.
  result.ratio = std::fabs(log10(distances(r) / distances(r - 1)) / (log10(e_new) - log10(e_old)));
  natural c = 1;
  if (integral(result.ratio, c)) {
    // The accuracy is measured against the rounded value before a 0 is raised to 1, so a ratio of
    // 0.3 reports 0.3 and not 0.7.
    result.accuracy = std::fabs(static_cast<double>(c) - result.ratio);
    if (c == 0) c = 1;
  } else {
    result.accuracy = std::fabs(1.0 - result.ratio);
  }
  count(c, threshold, m, est_m, est_count, result);
  return result;
}

void vlprs_extrapolate(vector& direction, natural r, const vector& s_values,
                       const vector& log_s_values, const vecvec& log_moduli, extrapolator& x) {
  extrapolate(
      direction, r, s_values, log_s_values, log_moduli, x,
      [r](extrapolator::of_order& o) {
        standard_vlprs_algorithm::vlprs_full(r, o.s, o.l, o.w, o.t);
      },
      [](integer, const extrapolator::of_order&) {});
}

void vlprs_extrapolate(file_type& file, vector& direction, natural r, const vector& s_values,
                       const vector& log_s_values, const vecvec& log_moduli, extrapolator& x) {
  extrapolate(
      direction, r, s_values, log_s_values, log_moduli, x,
      [&file, r](extrapolator::of_order& o) {
        standard_vlprs_algorithm::vlprs_pipe(file, r, o.s, o.l, o.w, o.t);
      },
      [](integer, const extrapolator::of_order&) {});
}

void vlprs_extrapolate(file_type& file, natural r, const vector& s_values,
                       const vector& log_s_values, const vecvec& log_moduli,
                       const vecvec& previous_estimates, vecvec& current_estimates,
                       vector& direction, extrapolator& x) {
  // All orders are checked before the first coordinate is computed, so a missing vector raises an
  // error with direction and estimates still unchanged.
  for (integer j = 1; j <= r; ++j) {
    if (!previous_estimates(j) || !current_estimates(j))
      throw constraint_error("estimates of an order not yet made");
    require_range(*current_estimates(j), direction.first(), direction.last());
    require_range(*previous_estimates(j), direction.first(), direction.last());
  }
  extrapolate(
      direction, r, s_values, log_s_values, log_moduli, x,
      [&file, r](extrapolator::of_order& o) {
        standard_vlprs_algorithm::vlprs_pipe(file, r, o.s, o.l, o.w, o.t);
      },
      [&](integer i, const extrapolator::of_order& o) {
        put(file, direction(i), 2);
        for (integer j = 1; j <= r; ++j) {
          double& current = (*current_estimates(j))(i);
          // One run of order r also yields the lower orders, so the estimate of each order j is
          // read from the same tables. The row written for a coordinate is its direction, followed
          // by the change of each order since the previous point.
          current = o.t.v(j) / o.t.l(j);
          put(file, std::fabs(current - (*previous_estimates(j))(i)), 2);
        }
        text_files::new_line(file);
      });
}

void affine_update_direction(natural& r, natural& m, natural&, natural&, natural, integer&,
                             const complex_number& t, const complex_number& target,
                             const complex_vector& x, extrapolation_data& d, vector& direction,
                             double& error) {
  require_range(direction, x.first(), x.last());
  affine_update_extrapolation_data(r, m, t, target, x, d.w, d.e);
  if (r > 0) {
    vector& fresh = sized(d.fresh, x.first(), x.last());
    vlprs_extrapolate(fresh, r, d.w.s_values, d.w.log_s_values, d.w.log_moduli, d.x);
    // The error is the distance to the old direction, so it is taken before the assignment.
    // Working in fresh also keeps the old direction intact if the extrapolation raises.
    error = distance(fresh, direction);
    direction = fresh;
  }
  // The first call, with r = 0, just records a sample. Once r equals the order of the window it
  // stays there, and the window slides instead.
  if (r < d.w.order()) ++r;
}

void affine_update_direction(file_type& file, natural& r, natural& m, natural& est_m,
                             natural& est_count, natural threshold, integer& error_count,
                             const complex_number& t, const complex_number& target,
                             const complex_vector& x, extrapolation_data& d, vector& direction,
                             double& error) {
  require_range(direction, x.first(), x.last());
  affine_update_extrapolation_data(r, m, t, target, x, d.w, d.e);
  write_order_and_m(file, r, m);
  sized(d.fresh, x.first(), x.last());
  sized(d.changes, x.first(), x.last());
  vector& history = d.error_history;
  if (r > 0) {
    extrapolate_and_report(file, r, d);
    // While r is 1, push_change moves this 1.0 to history(1), so the test below compares the new
    // change with 1.0.
    if (r == 1) history(0) = 1.0;
    push_change(d);
    // estimate reads the changes 0 to error_count + 1, so the count stops one short of the last
    // index of the history.
    if (error_count < history.last() - 1) ++error_count;
  }
  // m is estimated only if the newest change is smaller than the one before; growing changes say
  // nothing about a rate of convergence.
  if (r > 0 && error_count > 0 && history(1) > history(0)) {
    const double h = d.w.target_distances(r) / d.w.target_distances(r - 1);
    const estimate_result e =
        estimate(file, error_count, threshold, m, est_m, est_count, h, history, d.em);
    text_files::put(file, "Ratio for m : ");
    put(file, e.ratio, 3);
    text_files::put(file, " and accuracy : ");
    put(file, e.accuracy, 3);
    text_files::new_line(file);
    if (e.m_changed) {
      // The samples held so far were scaled with the old m, so they are rescaled before the second
      // extrapolation. That one still compares with the estimates of the point before, because
      // update_errors has not yet run.
      refresh_window(r, m, d.w);
      text_files::put_line(file, "Extrapolation after adjusting the m-value :");
      extrapolate_and_report(file, r, d);
      push_change(d);
      // The next two calls raise the count to -1 and 0 and skip the estimation. The third reaches
      // 1 and reads three changes, all of them computed with the new m.
      error_count = -2;
      text_files::put(file, "old direction : ");
      standard_floating_vectors_io::put(file, direction);
      text_files::new_line(file);
      text_files::put(file, "new direction : ");
      standard_floating_vectors_io::put(file, d.fresh);
      text_files::new_line(file);
    }
  }
  if (r > 0) {
    direction = d.fresh;
    // Comes after both possible extrapolations, since it replaces the previous estimates they
    // compare with. It also overwrites d.changes, now with the changes of the order it selects.
    error = update_errors(r, d.changes, d.e);
  }
  if (r < d.w.order()) ++r;
}

namespace {

// The caller's estimate of a path's direction: the direction before, the
// current one and the error of the last update.
struct direction_estimate {
  vector& previous_direction;
  vector& direction;
  double& error;
};

// The projective update; with a file the reporting form.
void projective_update(file_type* file, natural& r, natural m, const complex_number& t,
                       const complex_number& target, const complex_vector& x, extrapolation_data& d,
                       const direction_estimate& estimate) {
  auto& [previous_direction, direction, error] = estimate;
  if (x.empty()) throw constraint_error("projective coordinates without a last one");
  // Both directions are one entry shorter than x, as the last coordinate serves as the common
  // divisor.
  require_range(direction, x.first(), x.last() - 1);
  require_range(previous_direction, x.first(), x.last() - 1);
  projective_update_extrapolation_data(r, m, t, target, x, d.w);
  if (file) write_order_and_m(*file, r, m);
  if (r > 0) {
    vector& fresh = sized(d.fresh, x.first(), x.last() - 1);
    if (file)
      vlprs_extrapolate(*file, fresh, r, d.w.s_values, d.w.log_s_values, d.w.log_moduli, d.x);
    else
      vlprs_extrapolate(fresh, r, d.w.s_values, d.w.log_s_values, d.w.log_moduli, d.x);
    error = distance(fresh, direction);
    // The old direction is saved between measuring the error and replacing it; any other order
    // would lose it or make the error 0. For r = 0 all three keep their values.
    previous_direction = direction;
    direction = fresh;
  }
  if (r < d.w.order()) ++r;
}

}  // namespace

void projective_update_direction(natural& r, natural& m, natural&, natural&, natural, integer&,
                                 const complex_number& t, const complex_number& target,
                                 const complex_vector& x, extrapolation_data& d,
                                 vector& previous_direction, vector& direction, double& error) {
  projective_update(nullptr, r, m, t, target, x, d, {previous_direction, direction, error});
}

void projective_update_direction(file_type& file, natural& r, natural& m, natural&, natural&,
                                 natural, integer&, const complex_number& t,
                                 const complex_number& target, const complex_vector& x,
                                 extrapolation_data& d, vector& previous_direction,
                                 vector& direction, double& error) {
  projective_update(&file, r, m, t, target, x, d, {previous_direction, direction, error});
}

void affine_update_direction(const complex_number& t, const complex_number& prev_t,
                             const complex_number& target, const complex_vector& x,
                             const complex_vector& prev_x, double& previous_log_distance_change,
                             double& previous_step, vector& previous_differences,
                             vector& direction) {
  require_range(direction, x.first(), x.last());
  if (!prev_x.same_range(x)) throw constraint_error("points of different ranges");
  // The caller keeps the four previous values between calls and starts with
  // previous_log_distance_change at 0, so the first step is stored without giving a direction.
  first_order(t, prev_t, target, previous_log_distance_change, previous_step, previous_differences,
              direction, [&](integer i) { return log10(absval(x(i))) - log10(absval(prev_x(i))); });
}

void projective_update_direction(const complex_number& t, const complex_number& prev_t,
                                 const complex_number& target, const complex_vector& x,
                                 const complex_vector& prev_x, double& previous_log_distance_change,
                                 double& previous_step, vector& previous_differences,
                                 vector& direction) {
  if (x.empty()) throw constraint_error("projective coordinates without a last one");
  require_range(direction, x.first(), x.last() - 1);
  if (!prev_x.same_range(x)) throw constraint_error("points of different ranges");
  const integer n = x.last();
  first_order(t, prev_t, target, previous_log_distance_change, previous_step, previous_differences,
              direction, [&](integer i) {
                // The change of the logarithm of |x(i) / x(n)|, so a common scaling of all
                // coordinates at either point cancels out.
                return (log10(absval(x(i))) - log10(absval(x(n)))) -
                       (log10(absval(prev_x(i))) - log10(absval(prev_x(n))));
              });
}

}  // namespace quellix::directions_of_solution_paths
