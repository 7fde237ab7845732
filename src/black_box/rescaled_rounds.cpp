#include "black_box/rescaled_rounds.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "continuation/continuation_parameters.hpp"
#include "continuation/list_continuation.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "polynomials/standard_complex_polynomials.hpp"

namespace quellix::rescaled_rounds {

namespace {

namespace epc = end_point_checks;
namespace cp = standard_complex_polynomials;
namespace scs = standard_complex_solutions;
using end_point_checks::path_class;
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

// p(d * y): every term's coefficient times the product of d_j^(its
// exponent j).
poly_sys substituted(const poly_sys& p, const factors& d) {
  poly_sys r(p);
  for (cp::poly& f : r)
    cp::transform_terms(f, [&](cp::term& t, bool&) {
      double product = 1.0;
      if (t.dg)
        for (integer j = t.dg->first(); j <= t.dg->last(); ++j)
          product *= std::pow(d[static_cast<std::size_t>(j)], t.dg->unchecked(j));
      t.cf = t.cf * complex_number{product, 0.0};
    });
  return r;
}

// Equation i of p times rows_i.
void scale_equations(poly_sys& p, const factors& rows) {
  for (integer i = p.first(); i <= p.last(); ++i)
    cp::transform_terms(p(i), [&](cp::term& t, bool&) {
      t.cf = t.cf * complex_number{rows[static_cast<std::size_t>(i)], 0.0};
    });
}

// The factors that bring the largest coefficient of each equation of p
// near 1.
factors equation_scales(const poly_sys& p) {
  factors rows(static_cast<std::size_t>(p.last() + 1), 1.0);
  for (integer i = p.first(); i <= p.last(); ++i) {
    double largest = 0.0;
    cp::walk_terms(p(i), [&](const cp::term& t) { largest = std::max(largest, absval(t.cf)); });
    if (largest > 0.0 && std::isfinite(largest))
      rows[static_cast<std::size_t>(i)] = 1.0 / power_of_two_near(largest);
  }
  return rows;
}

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

// The path of start on the homotopy of call in the coordinates y = x / d,
// d the scales of the unknowns at x, its equations scaled (equation_scales
// of the target system's) on worker w under the parameters cp; the end
// point back in the user's coordinates.
tracked_end rescaled_path(const epc::roads& call, const scs::solution& start,
                          const standard_complex_vectors::vector& x, unsigned w,
                          continuation_parameters::parameters cp) {
  const factors d = unknown_scales(x);
  poly_sys sp = substituted(call.p, d);
  poly_sys sq = substituted(call.q, d);
  const factors rows = equation_scales(sp);
  scale_equations(sp, rows);
  scale_equations(sq, rows);
  const epc::own_homotopy h(sp, sq, call.gamma, w);
  tracked_end result;
  result.end = start;
  rescale(result.end.v, d, false);
  scs::solution_list l, last;
  scs::append(l, last, result.end);
  result.class_of = epc::track_with_classes(nullptr, h, l, cp).front();
  result.end = *scs::list_of_solutions::head_of(l);
  scs::deep_clear(l);
  rescale(result.end.v, d, true);
  return result;
}

// Whether end is finite (below the threshold at infinity), at the target
// and refines to a root.
bool vouched(const scs::solution& end, double threshold,
             const simple_root_copies::refinement& refine) {
  return finite_below(end.v, threshold) &&
         absval(epc::target - end.t) < list_continuation::tolerance && refine(end.v).has_value();
}

// Whether x lies within copy_candidates of its size of the end point of
// another path than k that takes part in the check.
bool near_another_end(const std::vector<epc::road_path>& paths, std::size_t k,
                      const standard_complex_vectors::vector& x) {
  double size = 1.0;
  for (const complex_number& c : x) size = std::max(size, absval(c));
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const epc::road_path& r = paths[i];
    if (i == k || !r.class_of || *r.class_of == path_class::at_infinity ||
        *r.class_of == path_class::failure)
      continue;
    double distance = 0.0;
    for (integer j = x.first(); j <= x.last(); ++j)
      distance = std::max(distance, absval(x(j) - r.end->v(j)));
    if (distance < copy_candidates * size) return true;
  }
  return false;
}

}  // namespace

natural track_again(const epc::roads& call, std::vector<epc::road_path>& paths,
                    const std::vector<std::size_t>& which,
                    const simple_root_copies::refinement& refine) {
  continuation_parameters::parameters cp = continuation_parameters::current();
  continuation_parameters::tune(cp, standard_integer_numbers::plus(cp.condition, 1));
  cp.max_reruns = 0;
  const double threshold = cp.tol_endg_at_infinity;
  std::vector<std::size_t> tracked;
  for (const std::size_t k : which)
    if (!paths[k].stable && tracked.size() < most_paths && finite_below(paths[k].end->v, threshold))
      tracked.push_back(k);
  std::vector<std::optional<tracked_end>> ends(tracked.size());
  epc::jobs_in_order(
      nullptr, tracked.size(), epc::rerun_workers(tracked.size()),
      [&](std::size_t i, unsigned w, text_files::file_type*) {
        const epc::road_path& r = paths[tracked[i]];
        const standard_complex_vectors::vector* at = &r.end->v;
        for (natural a = 0; a < attempts; ++a) {
          ends[i] = rescaled_path(call, r.start, *at, w, cp);
          if (vouched(ends[i]->end, threshold, refine) || !finite_below(ends[i]->end.v, threshold))
            return;
          at = &ends[i]->end.v;
        }
      });
  natural replaced = 0;
  for (std::size_t i = 0; i < tracked.size(); ++i) {
    epc::road_path& r = paths[tracked[i]];
    const tracked_end& e = *ends[i];
    if (!vouched(e.end, threshold, refine)) continue;
    if (r.class_of == path_class::at_infinity && near_another_end(paths, tracked[i], e.end.v))
      continue;
    *r.end = e.end;
    r.class_of = e.class_of;
    if (e.class_of == path_class::failure)
      r.class_of =
          e.end.rco < cp.tol_endg_inverse_condition ? path_class::singular : path_class::regular;
    ++replaced;
  }
  return replaced;
}

}  // namespace quellix::rescaled_rounds
