#include "black_box/rescaled_rounds.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "black_box/end_point_reports.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "polynomials/standard_complex_polynomials.hpp"

namespace quellix::rescaled_rounds {

namespace {

namespace rp = road_paths;
namespace cp = standard_complex_polynomials;
namespace scs = standard_complex_solutions;
using road_paths::path_class;
using standard_complex_numbers::absval;
using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::poly_sys;
using factors = std::vector<double>;  // indexed 1..n, entry 0 unused

// The power of two nearest to x > 0 in its logarithm: a product with it,
// or a quotient by it, is exact.
double power_of_two_near(double x) {
  return std::ldexp(1.0, static_cast<int>(std::lround(std::log2(x))));
}

// The scale of the unknowns at x: the power of two nearest to each
// coordinate's magnitude, 1 for those below 1.
factors unknown_scales(const standard_complex_vectors::vector& x) {
  factors d(static_cast<std::size_t>(x.last() + 1), 1.0);
  for (integer j = x.first(); j <= x.last(); ++j)
    d[static_cast<std::size_t>(j)] = power_of_two_near(std::max(1.0, absval(x(j))));
  return d;
}

// The factors that bring the largest coefficient of each equation of
// p(d * y) near 1: a term's coefficient there is its coefficient in p
// times the product of d_j^(its exponent j).
factors equation_scales(const poly_sys& p, const factors& d) {
  factors rows(static_cast<std::size_t>(p.last() + 1), 1.0);
  for (integer i = p.first(); i <= p.last(); ++i) {
    double largest = 0.0;
    cp::walk_terms(p(i), [&](const cp::term& t) {
      double product = absval(t.cf);
      if (t.dg)
        for (integer j = t.dg->first(); j <= t.dg->last(); ++j)
          product *= std::pow(d[static_cast<std::size_t>(j)], t.dg->unchecked(j));
      largest = std::max(largest, product);
    });
    if (largest > 0.0 && std::isfinite(largest))
      rows[static_cast<std::size_t>(i)] = 1.0 / power_of_two_near(largest);
  }
  return rows;
}

// The homotopy h in the unknowns y = x / d, equation i times rows_i:
// R H(D y, t), its Jacobian matrix R J(D y, t) D. The factors are powers
// of two, so the scaling is exact; h itself is made once for all paths.
template <class H>
class scaled_homotopy {
 public:
  using vector = standard_complex_vectors::vector;
  // like: a vector of the range of the unknowns.
  scaled_homotopy(const H& h, const factors& d, const factors& rows, const vector& like)
      : h_(h), d_(d), rows_(rows), x_(like) {}
  void eval(vector& y, const vector& x, const complex_number& t) const {
    h_.eval(y, unscaled(x), t);
    scale_rows(y);
  }
  void diff_t(vector& y, const vector& x, const complex_number& t) const {
    h_.diff_t(y, unscaled(x), t);
    scale_rows(y);
  }
  void diff_x(standard_complex_matrices::matrix& a, const vector& x,
              const complex_number& t) const {
    h_.diff_x(a, unscaled(x), t);
    for (integer i = a.first_row(); i <= a.last_row(); ++i)
      for (integer j = a.first_column(); j <= a.last_column(); ++j)
        a(i, j) = a(i, j) * complex_number{rows_[index(i)] * d_[index(j)], 0.0};
  }

 private:
  static std::size_t index(integer i) { return static_cast<std::size_t>(i); }
  const vector& unscaled(const vector& y) const {
    for (integer j = y.first(); j <= y.last(); ++j)
      x_(j) = y(j) * complex_number{d_[index(j)], 0.0};
    return x_;
  }
  void scale_rows(vector& y) const {
    for (integer i = y.first(); i <= y.last(); ++i)
      y(i) = y(i) * complex_number{rows_[index(i)], 0.0};
  }
  const H& h_;
  const factors& d_;
  const factors& rows_;
  mutable vector x_;
};

// Whether every coordinate of x is a finite number of magnitude below
// bound.
bool finite_below(const standard_complex_vectors::vector& x, double bound) {
  return std::all_of(x.begin(), x.end(), [bound](const complex_number& c) {
    return std::isfinite(c.re) && std::isfinite(c.im) && absval(c) < bound;
  });
}

// x := x * d (up) or x / d, coordinate by coordinate.
void rescale(standard_complex_vectors::vector& x, const factors& d, bool up) {
  for (integer j = x.first(); j <= x.last(); ++j) {
    const complex_number f{d[static_cast<std::size_t>(j)], 0.0};
    x(j) = up ? x(j) * f : x(j) / f;
  }
}

// An end point of a path tracked again and its class.
struct tracked_end {
  scs::solution end{0};
  path_class class_of = path_class::failure;
};

// The path of start on the homotopy h of call in the coordinates y = x / d,
// d the scales of the unknowns at x, its equations scaled (equation_scales
// of the target system's) under the parameters cp; the end point back in
// the user's coordinates.
template <class H>
tracked_end rescaled_path(const rp::roads& call, const H& h, const scs::solution& start,
                          const standard_complex_vectors::vector& x,
                          continuation_parameters::parameters cp) {
  const factors d = unknown_scales(x);
  const factors rows = equation_scales(call.p, d);
  const scaled_homotopy<H> sh(h, d, rows, x);
  tracked_end result;
  result.end = start;
  rescale(result.end.v, d, false);
  result.class_of = rp::track_one(sh, result.end, cp);
  rescale(result.end.v, d, true);
  return result;
}

// Whether end is finite (below the threshold at infinity), at the target
// and refines to a root.
bool vouched(const scs::solution& end, double threshold,
             const simple_root_copies::refinement& refine) {
  return finite_below(end.v, threshold) &&
         absval(rp::target - end.t) < list_continuation::tolerance && refine(end.v).has_value();
}

// Whether y lies within copy_candidates of the size of x of x.
bool near(const standard_complex_vectors::vector& x, const standard_complex_vectors::vector& y) {
  double size = 1.0;
  double distance = 0.0;
  for (integer j = x.first(); j <= x.last(); ++j) {
    size = std::max(size, absval(x(j)));
    distance = std::max(distance, absval(x(j) - y(j)));
  }
  return distance < copy_candidates * size;
}

// Whether the end point of r takes part in the check: neither failed nor
// at infinity.
bool compared(const rp::road_path& r) {
  return r.class_of && *r.class_of != path_class::at_infinity && *r.class_of != path_class::failure;
}

// The first path other than k that takes part in the check whose end point
// lies near x: none where there is no such path.
std::optional<std::size_t> end_at(const std::vector<rp::road_path>& paths, std::size_t k,
                                  const standard_complex_vectors::vector& x) {
  for (std::size_t i = 0; i < paths.size(); ++i)
    if (i != k && compared(paths[i]) && near(x, paths[i].end->v)) return i;
  return std::nullopt;
}

// The new end points of one round: those of the paths of tracked, in
// order, none for a path tracked on no job.
using new_ends = std::vector<std::optional<tracked_end>>;

// The paths of which (indices into paths) tracked again under cp, at once
// as jobs on the pool: a path tracked once more in the coordinates of its
// new end point where that is finite but not vouched.
new_ends tracked_ends(const rp::roads& call, const std::vector<rp::road_path>& paths,
                      const std::vector<std::size_t>& which,
                      const simple_root_copies::refinement& refine,
                      const continuation_parameters::parameters& cp) {
  const double threshold = cp.tol_endg_at_infinity;
  new_ends ends(which.size());
  if (which.empty()) return ends;
  const rp::homotopy_scope scope(call.p, call.q, call.gamma, call.form);
  const standard_homotopy::functions f;
  const unsigned k = rp::rerun_workers(which.size());
  if (k > 1) f.prepare_threads(k);
  rp::jobs_in_order(
      nullptr, which.size(), k,
      [&](std::size_t i, unsigned w, text_files::file_type*) {
        const rp::road_path& r = paths[which[i]];
        const auto h = f.view(w);
        const standard_complex_vectors::vector* at = &r.end->v;
        for (natural a = 0; a < attempts && rp::is_finite(*at); ++a) {
          ends[i] = rescaled_path(call, h, r.start, *at, cp);
          if (vouched(ends[i]->end, threshold, refine) || !finite_below(ends[i]->end.v, threshold))
            return;
          at = &ends[i]->end.v;
        }
      },
      [&](std::size_t i) { ends[i].reset(); });
  return ends;
}

// End point and class of r := those of e, a failure taken as regular or
// singular by the inverse condition of the end game (tolerance of cp).
void replace(rp::road_path& r, const tracked_end& e,
             const continuation_parameters::parameters& cp) {
  *r.end = e.end;
  r.class_of = e.class_of;
  if (e.class_of == path_class::failure)
    r.class_of =
        e.end.rco < cp.tol_endg_inverse_condition ? path_class::singular : path_class::regular;
}

// The paths of which tracked again as above under cp; returns the paths
// whose end points were replaced.
natural round_under(const rp::roads& call, std::vector<rp::road_path>& paths,
                    const std::vector<std::size_t>& which,
                    const simple_root_copies::refinement& refine,
                    const continuation_parameters::parameters& cp) {
  const double threshold = cp.tol_endg_at_infinity;
  const auto trackable = [&](std::size_t k) {
    return !paths[k].stable && finite_below(paths[k].end->v, threshold);
  };
  std::vector<std::size_t> tracked;
  for (const std::size_t k : which)
    if (trackable(k) && tracked.size() < most_paths) tracked.push_back(k);
  const new_ends ends = tracked_ends(call, paths, tracked, refine, cp);
  // The paths at whose end points new ones arrived, not tracked yet: one of
  // them may be the path that jumped.
  std::vector<std::size_t> holders;
  for (std::size_t i = 0; i < tracked.size(); ++i) {
    if (!vouched(ends[i]->end, threshold, refine)) continue;
    const std::optional<std::size_t> j = end_at(paths, tracked[i], ends[i]->end.v);
    if (j && trackable(*j) && holders.size() < most_paths &&
        std::find(tracked.begin(), tracked.end(), *j) == tracked.end() &&
        std::find(holders.begin(), holders.end(), *j) == holders.end())
      holders.push_back(*j);
  }
  const new_ends again = tracked_ends(call, paths, holders, refine, cp);
  // The new end point of path j, null where j was not tracked again.
  const auto new_end_of = [&](std::size_t j) -> const tracked_end* {
    for (const auto& [list, found] : {std::pair{&holders, &again}, std::pair{&tracked, &ends}})
      for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i] == j) return (*found)[i] ? &*(*found)[i] : nullptr;
    return nullptr;
  };
  // Whether the end point of path k is a root: taking part in the check and
  // refined to a root.
  const auto at_root = [&](std::size_t k) {
    return compared(paths[k]) && refine(paths[k].end->v).has_value();
  };
  natural replaced = 0;
  for (std::size_t i = 0; i < tracked.size(); ++i) {
    const std::size_t k = tracked[i];
    rp::road_path& r = paths[k];
    const tracked_end& e = *ends[i];
    if (!vouched(e.end, threshold, refine)) continue;
    const std::optional<std::size_t> j = end_at(paths, k, e.end.v);
    if (j && r.class_of == path_class::at_infinity) continue;
    // A root that no other path reached stays.
    if (!end_at(paths, k, r.end->v) && at_root(k)) continue;
    if (j) {
      // The new end point is that of path j: j jumped where its own path,
      // tracked again, ends at a root that no path reached, and path k
      // takes the root of j; else a path at a root keeps it.
      const tracked_end* f = new_end_of(*j);
      if (f && vouched(f->end, threshold, refine) && !end_at(paths, *j, f->end.v) &&
          !near(paths[*j].end->v, f->end.v)) {
        replace(paths[*j], *f, cp);
        ++replaced;
      } else if (at_root(k)) {
        continue;
      }
    }
    replace(r, e, cp);
    ++replaced;
  }
  return replaced;
}

// The path of the end point x (in the unknowns scaled by sh) taken on from
// its t to the target in halving legs (road_paths::in_halving_legs) under
// cp; whether every halving leg got to its end and the last to a finite
// point.
template <class H>
bool legs_to_target(const scaled_homotopy<H>& sh, scs::solution& x,
                    const continuation_parameters::parameters& cp) {
  const auto leg = [&](scs::solution& y, const complex_number& to) {
    continuation_parameters::parameters steps = rp::halved_steps(cp, absval(to - y.t));
    return rp::track_one(sh, y, steps);
  };
  return rp::in_halving_legs(x, rp::target, leg).reached && rp::is_finite(x.v);
}

// The paths of which continued from their stops as continue_from_stops
// says, in one batch; the paths so settled, in the order of which.
std::vector<std::size_t> settled_from_stops(const rp::roads& call,
                                            std::vector<rp::road_path>& paths,
                                            const std::vector<std::size_t>& which) {
  std::vector<std::size_t> torus, settled;
  for (const std::size_t k : which)
    if (!paths[k].stable && rp::is_finite(paths[k].end->v)) torus.push_back(k);
  if (torus.empty()) return settled;
  continuation_parameters::parameters cp = continuation_parameters::current();
  cp.max_reruns = 0;
  const rp::homotopy_scope scope(call.p, call.q, call.gamma, call.form);
  const standard_homotopy::functions f;
  const unsigned k = rp::rerun_workers(torus.size());
  if (k > 1) f.prepare_threads(k);
  // The simple roots of p per worker, its evaluators made once.
  std::vector<std::unique_ptr<simple_root_copies::simple_roots>> roots(k);
  std::vector<scs::solution> ends(torus.size(), scs::solution{0});
  std::vector<std::optional<simple_root_copies::simple_root>> found(torus.size());
  rp::jobs_in_order(
      nullptr, torus.size(), k,
      [&](std::size_t i, unsigned w, text_files::file_type*) {
        const scs::solution& stop = *paths[torus[i]].end;
        const auto h = f.view(w);
        const factors d = unknown_scales(stop.v);
        const factors rows = equation_scales(call.p, d);
        const scaled_homotopy<decltype(h)> sh(h, d, rows, stop.v);
        ends[i] = stop;
        rescale(ends[i].v, d, false);
        if (!legs_to_target(sh, ends[i], cp)) return;
        rescale(ends[i].v, d, true);
        if (!roots[w]) roots[w] = std::make_unique<simple_root_copies::simple_roots>(call.p);
        found[i] = roots[w]->near(ends[i].v);
        if (found[i] && !near(ends[i].v, found[i]->x)) found[i].reset();
      },
      [&](std::size_t i) { found[i].reset(); });
  for (std::size_t i = 0; i < torus.size(); ++i) {
    if (!found[i]) continue;
    rp::road_path& r = paths[torus[i]];
    *r.end = ends[i];
    r.end->t = rp::target;
    r.end->v = found[i]->x;
    r.end->rco = found[i]->rco;
    r.class_of = path_class::regular;
    settled.push_back(torus[i]);
  }
  return settled;
}

}  // namespace

bool continue_from_stops(const rp::roads& call, std::vector<rp::road_path>& paths,
                         const std::vector<std::size_t>& stops, std::size_t stable_paths) {
  std::vector<std::size_t> settled;
  const bool all = rp::in_batches(call, stops.size(), [&](std::size_t from, std::size_t to) {
    const auto at = stops.begin();
    for (const std::size_t k : settled_from_stops(
             call, paths,
             {at + static_cast<std::ptrdiff_t>(from), at + static_cast<std::ptrdiff_t>(to)}))
      settled.push_back(k);
  });
  if (!call.file || stops.empty()) return all;
  std::vector<std::size_t> failed;
  std::set_difference(stops.begin(), stops.end(), settled.begin(), settled.end(),
                      std::back_inserter(failed));
  text_files::new_line(*call.file);
  text_files::put_line(*call.file, "FAILED PATHS CONTINUED IN SCALED UNKNOWNS :");
  text_files::put(*call.file, "converged :");
  end_point_reports::write_paths(*call.file, settled, stable_paths);
  text_files::put(*call.file, "failed :");
  end_point_reports::write_paths(*call.file, failed, stable_paths);
  return all;
}

natural track_again(const rp::roads& call, std::vector<rp::road_path>& paths,
                    const std::vector<std::size_t>& which,
                    const simple_root_copies::refinement& refine) {
  continuation_parameters::parameters cp = continuation_parameters::current();
  cp.max_reruns = 0;
  continuation_parameters::parameters above = cp;
  rp::tune_round(above, standard_integer_numbers::plus(cp.condition, 1));
  natural replaced = round_under(call, paths, which, refine, above);
  std::vector<std::size_t> copies;
  for (const std::size_t k : which)
    if (compared(paths[k]) && end_at(paths, k, paths[k].end->v)) copies.push_back(k);
  if (!copies.empty()) replaced += round_under(call, paths, copies, refine, cp);
  return replaced;
}

}  // namespace quellix::rescaled_rounds
