/*
 * Moves points of a hypersurface from one line to another, one path at a time. A sampler passes
 * t(i) by reference to a tracker, which alternates predict (the intermediate line at s, next to a
 * secant guess for t) with correct (Newton steps on that line) and adapts the step to the outcome.
 * The loop exists once, as a template; the silent and reporting variants differ in the callbacks
 * they pass, so both take the same steps. The tracker keeps nothing between paths, so a failed
 * path does not change the start of the next one.
 */
#include "components/hypersurface_path_trackers.hpp"

#include <cmath>
#include <string>

#include "components/hypersurface_samplers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_floating_numbers_io.hpp"

namespace quellix::hypersurface_samplers {

namespace {

namespace tf = text_files;
namespace scn = standard_complex_numbers;

void write_natural(tf::file_type& file, natural n) { tf::put(file, std::to_string(n)); }
void write_double(tf::file_type& file, double x) {
  standard_floating_numbers_io::put(file, x, 3, 3, 3);
}

constexpr double largest_step = 0.01;
constexpr natural corrector_steps = 4;
constexpr double corrector_tolerance = 1e-8;
constexpr double shrink_factor = 0.5;
constexpr double growth_factor = 1.25;
constexpr natural steps_per_path = 5000;

struct path_result {
  natural steps;
  bool fail;
};

// The work vectors of one path.
struct path_work {
  // Sized once from b's range and reused for the whole path; predict overwrites bs and vs before
  // each correction reads them.
  vector bs, vs, x;
  explicit path_work(const vector& b)
      : bs(b.first(), b.last()), vs(b.first(), b.last()), x(b.first(), b.last()) {}
};

// bs := (1 - s) b0 + s b1 and vs := (1 - s) v0 + s v1.
void predict(const vector& b0, const vector& v0, const vector& b1, const vector& v1,
             const complex_number& s, vector& bs, vector& vs) {
  // At s = 0.01 the old line weighs 0.99; at s = 1 the weight r is exactly 0, so the final
  // correction runs on the target line. The other vectors must cover b0's range.
  const complex_number r = scn::create(1.0) - s;
  for (integer i = b0.first(); i <= b0.last(); ++i) {
    bs(i) = r * b0(i) + s * b1(i);
    vs(i) = r * v0(i) + s * v1(i);
  }
}

bool finite(const complex_number& z) { return std::isfinite(z.re) && std::isfinite(z.im); }

// At most maxit Newton steps of t along (w.bs, w.vs), stopping when |f| or
// |dt| is below eps; each step given to after(f, dt). A step that raises,
// or that overflows into a value or a step that is not finite, fails the
// correction.
template <class After>
path_result correct(const eval_poly_sys& ep, path_work& w, complex_number& t, natural maxit,
                    double eps, After after) {
  for (natural j = 1; j <= maxit; ++j) {
    complex_number f, dt;
    try {
      newton(ep, w.bs, w.vs, t, f, dt, w.x);
    } catch (const constraint_error&) {
      return {j, true};
    }
    // Tested before the tolerances because comparisons with NaN are false: a NaN would otherwise
    // count as not yet converged and enter the next step.
    if (!finite(f) || !finite(dt)) return {j, true};
    after(f, dt);
    if (scn::absval(f) < eps || scn::absval(dt) < eps) return {j, false};
  }
  return {maxit, true};
}

// One path; on_step(k, s, h) before each correction, on_newton(f, dt) after
// each Newton step.
template <class OnStep, class OnNewton>
path_result track(const eval_poly_sys& ep, const vector& b0, const vector& v0, const vector& b1,
                  const vector& v1, complex_number& t, OnStep on_step, OnNewton on_newton) {
  path_work w(b0);
  double h = largest_step;
  complex_number s = scn::create(largest_step), s_prev = scn::create(0.0);
  // t_back is the last accepted point and t_prev the one before it. Both start at t, so the first
  // secant guess adds nothing.
  complex_number t_back = t, t_prev = t;
  natural c = 0;
  for (natural k = 1;; ++k) {
    predict(b0, v0, b1, v1, s, w.bs, w.vs);
    t = t + h * (t_back - t_prev);
    on_step(k, s, h);
    if (correct(ep, w, t, corrector_steps, corrector_tolerance, on_newton).fail) {
      // Retries from the last accepted state: correct has already altered t, so it is put back,
      // and s is measured again from s_prev. After a failure at s = 0.01 the next try is at 0.005.
      h = h * shrink_factor;
      c = 0;
      t = t_back;
      s = s_prev + scn::create(h);
    } else {
      ++c;
      // After a halving to 0.005, three successes leave h alone; the fourth gives 0.00625, the
      // fifth 0.0078125, the sixth 0.009765625, and the seventh is capped at 0.01. The new h takes
      // effect in the next s.
      if (c > 3) {
        h = h * growth_factor;
        if (h > largest_step) h = largest_step;
      }
      // The exact comparison works because the clamp below assigns 1.0 itself. It comes after the
      // correction, so t has converged on the target line before success is returned.
      if (s.re == 1.0) return {k, false};
      t_prev = t_back;
      t_back = t;
      s_prev = s;
      s = s + scn::create(h);
      if (s.re > 1.0) s = scn::create(1.0);
    }
    // A path that ends on step 5000 has already returned above, so this refuses step 5001.
    if (k + 1 > steps_per_path) return {steps_per_path, true};
  }
}

path_result silent_path_tracker(const eval_poly_sys& ep, const vector& b0, const vector& v0,
                                const vector& b1, const vector& v1, complex_number& t) {
  return track(
      ep, b0, v0, b1, v1, t, [](natural, const complex_number&, double) {},
      [](const complex_number&, const complex_number&) {});
}

path_result reporting_path_tracker(tf::file_type& file, const eval_poly_sys& ep, const vector& b0,
                                   const vector& v0, const vector& b1, const vector& v1,
                                   bool output, complex_number& t) {
  if (!output) return silent_path_tracker(ep, b0, v0, b1, v1, t);
  return track(
      ep, b0, v0, b1, v1, t,
      [&file](natural k, const complex_number& s, double h) {
        tf::put(file, "Step ");
        write_natural(file, k);
        tf::put(file, " at ");
        write_double(file, s.re);
        tf::put(file, " with step ");
        write_double(file, h);
        tf::new_line(file);
      },
      [&file](const complex_number& f, const complex_number& dt) {
        tf::put(file, "  |ft| : ");
        write_double(file, scn::absval(f));
        tf::put(file, "  |dt| : ");
        write_double(file, scn::absval(dt));
        tf::new_line(file);
      });
}

}  // namespace

void silent_hypersurface_sampler(const eval_poly_sys& ep, const vector& b0, const vector& v0,
                                 const vector& b1, const vector& v1, vector& t) {
  for (integer i = t.first(); i <= t.last(); ++i)
    (void)silent_path_tracker(ep, b0, v0, b1, v1, t(i));
}

void silent_hypersurface_sampler(const eval_poly_sys& ep, const vector& b0, const vector& v0,
                                 const vector& b1, const vector& v1, vector& t,
                                 boolean_array& failed) {
  for (integer i = t.first(); i <= t.last(); ++i)
    failed(i) = silent_path_tracker(ep, b0, v0, b1, v1, t(i)).fail;
}

void reporting_hypersurface_sampler(tf::file_type& file, const eval_poly_sys& ep, const vector& b0,
                                    const vector& v0, const vector& b1, const vector& v1,
                                    bool output, vector& t) {
  // This form has no use for the flags beyond the call; the verdicts still reach the file.
  boolean_array failed(t.first(), t.last());
  reporting_hypersurface_sampler(file, ep, b0, v0, b1, v1, output, t, failed);
}

void reporting_hypersurface_sampler(tf::file_type& file, const eval_poly_sys& ep, const vector& b0,
                                    const vector& v0, const vector& b1, const vector& v1,
                                    bool output, vector& t, boolean_array& failed) {
  for (integer i = t.first(); i <= t.last(); ++i) {
    tf::put(file, "Path ");
    write_natural(file, static_cast<natural>(i));
    // Without output the verdict continues the line begun by "Path i"; with output the step lines
    // come first and the verdict gets a line of its own.
    if (output) {
      tf::put(file, " :");
      tf::new_line(file);
    }
    const path_result r = reporting_path_tracker(file, ep, b0, v0, b1, v1, output, t(i));
    failed(i) = r.fail;
    if (r.fail) {
      tf::put(file, " failed to reach the end.");
    } else {
      tf::put(file, " reached end in ");
      write_natural(file, r.steps);
      tf::put(file, " steps.");
    }
    tf::new_line(file);
  }
}

}  // namespace quellix::hypersurface_samplers
