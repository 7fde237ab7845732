#pragma once
// The end of a path on an affine chart of projective space. A path whose
// step control gave up short of its target often passes near infinity:
// its coordinates grow, its Jacobian becomes ill-conditioned, and the
// affine tracker cannot follow it, whether it diverges or ends at a large
// but finite root. On the chart c . (x, x0) = 1 (c fixed complex numbers of
// modulus one, the same in every run, drawn from a generator of this module
// so that no other random number changes) the point (x, 1)/(c . (x, 1))
// stays bounded in both cases: the homotopy of p and q made homogeneous in
// the unknown x0 (appended last), with the chart's equation appended, takes
// the path on from where it stopped, and the homogenizing coordinate x0
// tells the two apart: a finite root keeps it away from 0, a diverging path
// drives it to 0.
//
// A path goes on along the chart in legs, each a decade of the distance
// |target - t| closer than where the one before ended, from where the path
// stopped, while the size of its point back in affine coordinates x/x0
// grows as a negative power of the distance (a first-order estimate of the
// valuation of the path's largest coordinate over each leg), then to the
// target. The verdict: at infinity as soon as that point lies beyond the
// threshold at infinity, or when two legs in a row show a steady negative
// valuation (a diverging path is left there, before the end game at the
// target, where its Jacobian becomes singular), at or below firm_valuation,
// or above it and growing again over the next leg or ending at a singular
// point at the target; a leg that ends at its distance, even where its last
// correction did not converge, counts as taken; a path whose leg fails
// short of its distance is at infinity when the newest estimate up to that
// point keeps the valuation of the leg before; finite when the path reaches
// the target within the threshold; failed otherwise. A path to a finite
// root, however large, levels off: its valuation goes to 0 from leg to leg.
// Near a singular point at infinity the legs end at points whose size is
// not known (sized): there the verdict is diverging where the size keeps
// growing over three legs.
//
// A leg short of the target ends at a point along the path, not at its end
// point, so where the end game's tolerances are not met it may be
// corrected to those of the path part (leg_parameters), the last leg to the
// target only to those of the end game. Near a singular point at infinity
// (paths of a cycle that come together there, a Jacobian whose condition
// grows as the path goes on) Newton's method converges slowly, and the end
// game's tolerances are not met within its iterations: the step control
// would give up in the first leg and leave no estimate of the valuation.
// Near a large ill-conditioned root, on the other hand, paths to distinct
// roots pass close to one another, and a leg under the looser tolerances
// of the path part can jump from one onto the other.
#include "continuation/continuation_parameters.hpp"
#include "continuation/increment_and_fix_continuation.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::affine_chart_paths {

using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution;
using standard_complex_vectors::vector;

// The coefficients c(1..n+1) of the chart in n affine unknowns.
[[nodiscard]] vector chart(integer n);
// The chart of a path of its own at its affine point x: c the conjugate of
// (x, 1) over its 2-norm, so that x lies on the chart as (x, 1) over that
// norm, a point of norm one, far from the chart's hyperplane at infinity
// c . (x, x0) = 0. A fixed chart serves every path, but a path that passes
// near its hyperplane at infinity, where the chart's points grow without
// bound, is lost there; the direction of its point changes slowly as it
// goes on, so on its own chart it stays away from that hyperplane.
[[nodiscard]] vector chart_at(const solution& x);

// cp and cq: p and q homogeneous in one unknown more, the last, each
// followed by c . y - 1; where a polynomial of q is of higher degree than
// its twin in p (a multi-homogeneous start system: a product of degree 3
// in x1 and x2 and 2 in x3 against a cubic), that of p is multiplied by the
// power of the last unknown that makes it of q's degree, so that their
// homotopy is homogeneous and, off the hyperplane at infinity, the
// homotopy of p and q (q itself, or its product form on the chart, is left
// as it is). False, with nothing made, where a polynomial of p is zero or
// of higher degree than its twin, or the chart has not n + 1
// coefficients.
bool chart_systems(const poly_sys& p, const poly_sys& q, const vector& c, poly_sys& cp,
                   poly_sys& cq);

// The point of x on the chart c, with the t, m, err, rco and res of x.
[[nodiscard]] solution on_chart(const solution& x, const vector& c);
// The affine point of y: its first n coordinates over its last.
[[nodiscard]] solution off_chart(const solution& y);

// The largest magnitude |re| + |im| of the coordinates of x (affine), or of
// y's first n over its last (on the chart): the size of the affine point.
[[nodiscard]] double affine_size(const solution& x);
[[nodiscard]] double affine_size_on_chart(const solution& y);

// The parameters cp for a leg of the given length |to - t|, the same
// steps without repeats. The end game starts from its largest step h and
// multiplies it by its reduction factor r after each failure; a real step
// beyond the leg's end is cut there, and after a failure x is not
// predicted again, so the trials from every h r^i >= length but the first
// are one and the same, and fail alike. Its largest step becomes
// h r^(k-1), h r^k the last of those (k >= 1): the same trials and steps
// without the repeats, but where a step grows past h r^(k-1) later in the
// leg (the steps then differ, in a few legs of a few runs). Geometric and
// complex steps, and a leg of length 0, keep cp's.
[[nodiscard]] continuation_parameters::parameters leg_steps(
    const continuation_parameters::parameters& cp, double length);

// The parameters of a leg short of the target: those of cp with the
// corrector tolerances of its end game set to those of its path part.
[[nodiscard]] continuation_parameters::parameters leg_parameters(
    const continuation_parameters::parameters& cp);

// Whether every coordinate of y is finite: a leg that breaks down leaves a
// point that is not, whose size says nothing.
[[nodiscard]] bool finite_point(const solution& y);

// Whether the size of y, a point on the chart where a leg ended, is known:
// its last correction is at most lost_size times its homogenizing
// coordinate. A correction far above that coordinate leaves the point's
// distance to the hyperplane at infinity, and so its affine size, unknown:
// near a large ill-conditioned root the residual there can be tiny while
// the point is nowhere near its path.
[[nodiscard]] bool sized(const solution& y);
inline constexpr double lost_size = 1.0E3;

// at_infinity and diverging both say the path goes to infinity; diverging
// on its growth alone, over points whose size is not known (follow).
enum class verdict { finite, at_infinity, diverging, failed };

// A point of a path: its distance |target - t| and the size of its affine
// point.
struct sample {
  double distance = 0.0;
  double size = 0.0;
};
// Whether the path from a to b, at least least_progress times closer to
// the target, grew as a negative power of the distance: the valuation
// log(b.size / a.size) / log(b.distance / a.distance) below
// diverging_valuation.
[[nodiscard]] bool diverging(const sample& a, const sample& b);

// The valuation log(b.size / a.size) / log(b.distance / a.distance) of
// the path from a to b; 0 where b is not least_progress times closer to the
// target or a size is not positive.
[[nodiscard]] double valuation(const sample& a, const sample& b);
// Whether the valuation w of a leg, below diverging_valuation, keeps at
// least half of the valuation before it, previous (also below it): a
// diverging path keeps its valuation from decade to decade, while a path
// to a finite root, however large, levels off and its valuation shrinks
// about tenfold per decade.
[[nodiscard]] bool steady(double previous, double w);
// Whether the valuation w of a leg repeats the one before it, previous
// (below diverging_valuation), to within repeated_valuation of its size. A
// path to a singular point at infinity (paths of a cycle that come together
// there) keeps a rational valuation from decade to decade, even where
// Newton's method converges there too slowly to size its points (sized); a
// point off its path near a large ill-conditioned root does not repeat the
// growth of the leg before to two digits.
[[nodiscard]] bool repeats(double previous, double w);
inline constexpr double repeated_valuation = 0.01;
// Whether the valuations of three legs in a row, oldest, previous and w,
// each at most firm_valuation, converge: they move the same way and the
// newest move is at most converging_ratio of the one before. The estimate
// of a path to a singular point at infinity with winding number m comes in
// as a power series in (1 - t)^(1/m), its error shrinking some 10^(1/m) a
// decade, too slowly to repeat to two digits where m is large; a ratio of
// 0.8 admits winding numbers up to 10.
[[nodiscard]] bool converges(double oldest, double previous, double w);
inline constexpr double converging_ratio = 0.8;

// Of three samples, each closer to the target than the one before, the
// newest pair apart by least_progress: (b, c), else (a, c), else (a, b).
struct pair {
  sample from, to;
};
[[nodiscard]] pair newest_pair(const sample& a, const sample& b, const sample& c);
[[nodiscard]] inline double valuation(const pair& p) { return valuation(p.from, p.to); }

// The smallest decrease of the valuation estimate that says the path
// diverges: its size grows at least as |1 - t|^-0.1.
inline constexpr double diverging_valuation = -0.1;
// The valuation at or below which one steady leg says the path diverges.
// Above it, the paths of a large root of high multiplicity m can look
// steady over a few decades, their valuation shrinking only about
// 10^(1/m) a decade while the path comes in: a path steady above it goes
// on, at infinity where its valuation grows again over the next leg or a
// leg fails short of its distance, not where it shrinks or levels off.
inline constexpr double firm_valuation = -0.25;
// The least ratio of the distances of two samples for an estimate.
inline constexpr double least_progress = 5.0;
// The ratio of the distances at the ends of a leg; the legs stop twice the
// tolerance on t away from the target.
inline constexpr double leg_ratio = 10.0;
// The legs in a row, each diverging, over which a path whose points are not
// sized, grown at least tenfold a decade since before, is diverging.
inline constexpr int diverging_legs = 3;
inline constexpr double diverging_growth = -1.0;

// The path of y (a point on the chart at its t) taken on towards target in
// legs by leg(y, to), which tracks y from its t to to and returns the class
// of its end point; y becomes the last point reached and the class of the
// last leg is returned in last. before is the sample where the affine
// tracker stopped; tolerance is the tolerance on t, threshold the bound on
// the size of a finite point.
template <class Leg>
verdict follow(solution& y, const sample& before, const complex_number& target, double tolerance,
               double threshold, Leg leg, increment_and_fix_continuation::path_class& last) {
  using increment_and_fix_continuation::path_class;
  sample older = before, newer = before;
  double previous = 0.0;  // the valuation over the leg before, 0 before the first
  double oldest = 0.0;    // the one before that
  // Whether a leg ended below the threshold at a point whose size is not
  // known (sized): past it no verdict at infinity stands, but where the
  // valuation w of the newest leg repeats the one before or the last three
  // converge (converges); the path is diverging where diverging_legs legs
  // in a row each diverge and its size grew at least as
  // |1 - t|^diverging_growth since before (the noise of such points spoils
  // the estimate of one leg, not the growth over three decades).
  bool lost = false;
  int legs = 0;
  // Whether a leg over such points was steady without repeating: then only
  // that growth says the path diverges, not the estimate over a failed
  // leg, which repeats the one before it where the leg did not move.
  bool pending = false;
  // Whether the newest leg was steady at a valuation above firm_valuation:
  // at infinity once the valuation grows again or a leg fails. Whether any
  // leg was (slow): such a path that levels off is finite where it reaches
  // a regular point at the target; where it ends at a singular point (a
  // cycle to a singular point at infinity whose estimates came in slowly
  // looks the same as the paths of a multiple root) it keeps the verdict of
  // its steady legs; where the last leg fails it is failed, and wound.
  bool weak = false;
  bool slow = false;
  const auto infinite = [&lost, &previous, &oldest](double w) {
    return lost && !repeats(previous, w) && !converges(oldest, previous, w) ? verdict::failed
                                                                            : verdict::at_infinity;
  };
  const auto growing = [&](const sample& now) {
    lost = lost || !sized(y);
    if (weak) return verdict::at_infinity;
    const double w = valuation(newest_pair(older, newer, now));
    return steady(previous, w) && !pending ? infinite(w) : verdict::failed;
  };
  // Whether count diverging legs in a row over points of unknown size
  // (unsized) grew the path at least as |1 - t|^diverging_growth since
  // before.
  const auto grown = [&before](const sample& now, bool unsized, int count) {
    return unsized && count >= diverging_legs && valuation(before, now) < diverging_growth;
  };
  const double closest = 2.0 * tolerance;
  for (double d = before.distance / leg_ratio; d > closest; d /= leg_ratio) {
    last = leg(y, target - complex_number{d, 0.0});
    const sample now{standard_complex_numbers::absval(target - y.t), affine_size_on_chart(y)};
    if (!finite_point(y)) return verdict::failed;  // a leg that broke down
    const double w = valuation(newer, now);
    if (!(now.size <= threshold)) {
      // Past the threshold the growth counts as below it: a path that grew
      // diverging_legs legs in a row is diverging, whatever its valuations.
      const verdict v = infinite(w);
      const bool grew = w < diverging_valuation && grown(now, lost || !sized(y), legs + 1);
      return v == verdict::failed && grew ? verdict::diverging : v;
    }
    if (last == path_class::failure && !(now.distance < 2.0 * d))  // short of the leg's end
      return growing(now);
    lost = lost || !sized(y);
    older = newer;
    newer = now;
    if (!(w < diverging_valuation)) {  // levelling off: on to the target
      weak = false;
      break;
    }
    ++legs;
    if (weak && w <= previous) return verdict::at_infinity;
    weak = false;
    if (steady(previous, w)) {
      if (infinite(w) != verdict::at_infinity)
        pending = true;
      else if (w <= firm_valuation)
        return verdict::at_infinity;
      else
        weak = slow = true;
    }
    if (grown(now, lost, legs)) return verdict::diverging;
    oldest = previous;
    previous = w;
  }
  last = leg(y, target);
  if (!finite_point(y)) return verdict::failed;
  if (!(affine_size_on_chart(y) <= threshold)) return infinite(0.0);
  if (last == path_class::regular || (last != path_class::failure && !slow)) return verdict::finite;
  if (last != path_class::failure) return verdict::at_infinity;
  return growing({standard_complex_numbers::absval(target - y.t), affine_size_on_chart(y)});
}

}  // namespace quellix::affine_chart_paths
