#include "polyhedral/mixedvol/black_mixed_volume_computations.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "continuation/continuation_parameters.hpp"
#include "continuation/increment_and_fix_continuation.hpp"
#include "continuation/list_continuation.hpp"
#include "numbers/errors.hpp"
#include "numbers/parallel_jobs.hpp"
#include "polyhedral/continuation/floating_polyhedral_continuation.hpp"
#include "polyhedral/continuation/integer_polyhedral_continuation.hpp"
#include "polyhedral/continuation/laurent_coefficient_forms.hpp"
#include "polyhedral/continuation/polyhedral_cell_solving.hpp"
#include "polyhedral/continuation/random_coefficient_systems.hpp"
#include "polyhedral/continuation/stable_polyhedral_continuation.hpp"
#include "polyhedral/mixedvol/drivers_for_mixedvol_algorithm.hpp"
#include "polyhedral/mixedvol/drivers_for_static_lifting.hpp"
#include "polyhedral/polytopes/vertices.hpp"
#include "polyhedral/subdivisions/cayley_trick.hpp"
#include "polyhedral/subdivisions/dynamic_triangulations.hpp"
#include "polyhedral/subdivisions/flatten_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/floating_integer_convertors.hpp"
#include "polyhedral/subdivisions/floating_lifting_functions.hpp"
#include "polyhedral/subdivisions/floating_lifting_utilities.hpp"
#include "polyhedral/subdivisions/integer_lifting_utilities.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"
#include "polyhedral/subdivisions/supports_of_polynomial_systems.hpp"
#include "polyhedral/subdivisions/triangulations.hpp"
#include "polyhedral/subdivisions/triangulations_and_subdivisions.hpp"
#include "polynomials/standard_complex_laur_sysfun.hpp"
#include "polynomials/standard_complex_poly_randomizers.hpp"
#include "polynomials/standard_laur_poly_convertors.hpp"
#include "polynomials/standard_poly_laur_convertors.hpp"

namespace quellix::black_mixed_volume_computations {

namespace {

namespace gl = generic_lists;
namespace liv = lists_of_integer_vectors;
namespace aiv = arrays_of_integer_vector_lists;
namespace afv = arrays_of_floating_vector_lists;
namespace ims = integer_mixed_subdivisions;
namespace fms = floating_mixed_subdivisions;
namespace tas = triangulations_and_subdivisions;
namespace scs = standard_complex_solutions;
using iarray = aiv::array_of_lists;
using farray = afv::array_of_lists;
using ivector = standard_integer_vectors::vector;
using triangulation = triangulations::triangulation;

// Releases an array of lists deeply unless it was handed on.
template <class Array>
struct array_guard {
  Array& a;
  ~array_guard() { generic_arrays_of_vector_lists::deep_clear(a); }
};
template <class Subdivision>
struct subdivision_guard {
  Subdivision& s;
  bool keep = false;
  ~subdivision_guard() {
    if (!keep) generic_mixed_subdivisions::deep_clear(s);
  }
};

// The supports of p, a term without exponent vector giving n zeros.
iarray supports_of(integer n, const poly_sys& p) {
  iarray s = supports_of_polynomial_systems::create(p);
  for (integer i = s.first(); i <= s.last(); ++i)
    for (auto& v : items(s(i)))
      if (v->length() == 0) v = std::make_shared<ivector>(1, n);
  return s;
}

// p with position i holding the polynomial that was at position
// old_position(i), the polynomials moved.
template <class Position>
void reorder(poly_sys& p, Position old_position) {
  poly_sys q(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) q(i) = std::move(p(old_position(i)));
  for (integer i = p.first(); i <= p.last(); ++i) p(i) = std::move(q(i));
}

// ---------------------------------------------------------------------------
// The integer form.

// The head cell of s (the flat cell) followed by the cells of rest.
ims::mixed_subdivision behind_head(const ims::mixed_subdivision& s,
                                   const ims::mixed_subdivision& rest) {
  ims::mixed_subdivision result = rest;
  gl::construct(gl::head_of(s), result);
  return result;
}

// The cells of t, behind the flat cell of flattened when there is one.
ims::mixed_subdivision cells_of(integer n, const triangulation& t,
                                const ims::mixed_subdivision& flattened) {
  return gl::is_null(flattened) ? tas::deep_create(n, t)
                                : behind_head(flattened, tas::non_flat_deep_create(n, t));
}

// Dynamic lifting of the points of l in random extreme order into lifted
// and t; before every flattening the cells found so far are collected
// into one flat cell (flattened), whose refinement holds them. The
// dynamic lifting puts a point whose placement failed back in front of
// the points still to place, and passes a second failure on it.
void c_dynamic_lifting(integer n, const liv::list& l, liv::list& lifted, liv::list& lifted_last,
                       triangulation& t, ims::mixed_subdivision& flattened) {
  const auto collect_flattening = [&](const triangulation& u) {
    ims::mixed_subdivision cells = cells_of(n, u, flattened);
    flatten_mixed_subdivisions::flatten(cells);
    gl::clear(flattened);  // its node only: the flat cell is held by cells now
    flattened = cells;
  };
  dynamic_triangulations::dynamic_lifting(l, false, false, 0, lifted, lifted_last, t,
                                          collect_flattening);
}

// r = 1: the lifted vertex set and the subdivision of its triangulation.
void dynamic_subdivision(integer n, const liv::list& vertices, iarray& lifted,
                         ims::mixed_subdivision& s) {
  liv::list points, points_last;
  triangulation t;
  ims::mixed_subdivision flattened;
  try {
    c_dynamic_lifting(n, vertices, points, points_last, t, flattened);
    s = cells_of(n, t, flattened);
    gl::clear(flattened);
  } catch (...) {
    ims::deep_clear(flattened);
    triangulations::clear(t);
    liv::deep_clear(points);
    throw;
  }
  triangulations::clear(t);
  lifted(lifted.first()) = points;
}

}  // namespace

void check_square_system(const poly_sys& p) {
  if (p.empty()) return;
  if (p.first() != 1) throw constraint_error("a system not indexed from 1");
  const integer n = p.last();
  for (integer i = p.first(); i <= p.last(); ++i)
    generic_polynomials::walk_terms(p(i), [n](const auto& t) {
      if (t.dg && !(t.dg->first() == 1 && t.dg->last() == n))
        throw constraint_error("an exponent vector of another length than the system");
    });
}

void black_box_mixed_volume_computation(poly_sys& p, link_to_vector& mix, integer_lifted& lifsup,
                                        integer_subdivision& mixsub, natural& mv) {
  const integer n = static_cast<integer>(p.length());
  iarray vertex_sets(p.first(), p.last());
  array_guard<iarray> vertex_guard{vertex_sets};
  {
    iarray supports = supports_of(n, p);
    array_guard<iarray> support_guard{supports};
    for (integer i = supports.first(); i <= supports.last(); ++i)
      vertex_sets(i) = vertices::vertex_points(supports(i));
  }
  const mixed_volume_computation::mixture grouping =
      mixed_volume_computation::compute_mixture(vertex_sets);
  const ivector& m = *grouping.mix;
  const integer r = m.length();
  iarray lifted(m.first(), m.last());
  array_guard<iarray> lifted_guard{lifted};
  ims::mixed_subdivision s;
  subdivision_guard<ims::mixed_subdivision> s_guard{s};
  integer volume = 0;
  if (r == 1) {
    dynamic_subdivision(n, vertex_sets(vertex_sets.first()), lifted, s);
    mixed_volume_computation::mixed_volume(n, m, s, volume);
  } else if (r <= n / 2) {
    iarray typed = mixed_volume_computation::typed_lists(m, vertex_sets);
    cayley_trick::dynamic_cayley(n, m, typed, false, false, 0, lifted, s);
    mixed_volume_computation::mixed_volume(n, m, s, volume);
  } else {
    mixed_volume_computation::mixed_volume(n, m, vertex_sets, lifted, s, volume);
  }
  const ivector& perm = *grouping.perm;
  reorder(p, [&](integer i) { return p.first() + perm(perm.first() + i - p.first()) - 1; });
  mix = grouping.mix;
  lifsup = std::make_shared<iarray>(std::move(lifted));  // the guard keeps an empty array
  mixsub = s;
  s_guard.keep = true;
  mv = volume;
}

namespace {

// The MixedVol cells of p with the stable lifting bound stlb, the lifted
// supports read off them, and the new order of the polynomials; p itself
// is not changed.
struct mixedvol_run {
  integer n = 0, r = 0;
  link_to_vector mix, perm;
  fms::mixed_subdivision sub;
  natural mv = 0;
  floating_lifted lifsup;

  mixedvol_run(const poly_sys& p, double stlb) {
    check_square_system(p);
    n = p.last();
    iarray supports = supports_of(n, p);
    array_guard<iarray> support_guard{supports};
    subdivision_guard<fms::mixed_subdivision> sub_guard{sub};
    drivers_for_mixedvol_algorithm::mixed_volume_computation(n, supports, stlb, r, mix, perm, sub,
                                                             mv);
    if (r < n) {
      iarray ordered(supports.first(), supports.last());
      for (integer i = 1; i <= n; ++i) std::swap(ordered(i), supports(old_position(i)));
      std::swap(ordered, supports);
    }
    farray converted = floating_integer_convertors::convert(supports);
    array_guard<farray> converted_guard{converted};
    lifsup = std::make_shared<farray>(
        floating_lifting_utilities::occurred_lifting(n, *mix, converted, sub));
    sub_guard.keep = true;
  }
  mixedvol_run(const mixedvol_run&) = delete;
  mixedvol_run& operator=(const mixedvol_run&) = delete;
  // Releases what was not handed on.
  ~mixedvol_run() {
    fms::deep_clear(sub);
    if (lifsup) afv::deep_clear(*lifsup);
  }

  integer old_position(integer i) const { return (*perm)(i - 1) + 1; }

  // p reordered and the results handed on.
  void hand_on(poly_sys& p, link_to_vector& m, link_to_vector& pm, floating_lifted& l,
               fms::mixed_subdivision& s, natural& v) {
    if (r < n) reorder(p, [this](integer i) { return old_position(i); });
    m = mix;
    pm = perm;
    l = std::exchange(lifsup, nullptr);
    s = std::exchange(sub, fms::mixed_subdivision{});
    v = mv;
  }
};

}  // namespace

void black_box_mixed_volume_computation(poly_sys& p, link_to_vector& mix, link_to_vector& perm,
                                        floating_lifted& lifsup, floating_subdivision& mixsub,
                                        natural& mv) {
  mixedvol_run run(p, 0.0);
  run.hand_on(p, mix, perm, lifsup, mixsub, mv);
}

void black_box_mixed_volume_computation(poly_sys& p, link_to_vector& mix, link_to_vector& perm,
                                        double& stlb, floating_lifted& lifsup,
                                        floating_subdivision& mixsub, floating_subdivision& orgmcc,
                                        floating_subdivision& stbmcc, natural& mv, natural& smv,
                                        natural& tmv, natural& orgcnt, natural& stbcnt) {
  check_square_system(p);
  const double bound = floating_lifting_functions::lifting_bound(p, 1.0E+8);
  mixedvol_run run(p, bound);
  natural volume = 0, stable = 0, other = 0;
  drivers_for_static_lifting::floating_volume_computation(run.n, bound, *run.mix, run.sub, volume,
                                                          stable, other);
  fms::split_cells split = fms::split_original_cells(run.sub, bound);
  run.hand_on(p, mix, perm, lifsup, mixsub, mv);
  stlb = bound;
  orgmcc = split.original;
  stbmcc = split.stable;
  mv = volume;
  smv = stable;
  tmv = other;
  orgcnt = split.original_count;
  stbcnt = split.stable_count;
}

// ---------------------------------------------------------------------------
// Black-box polyhedral continuation.

namespace {

// Every solution of sols at t = 0 exactly.
void set_start(solution_list& sols) {
  for (const auto& ls : items(sols)) ls->t = standard_complex_numbers::complex_number{0.0, 0.0};
}

// The solutions of one original cell of the random coefficient system, its
// homotopy evaluating in the workspaces shared.
solution_list cell_solutions(const standard_complex_laur_systems::laur_sys& lq,
                             const farray& lifsup,
                             const laurent_coefficient_forms::coefficient_form& form,
                             const ivector& mix, const fms::mixed_cell& cell,
                             floating_polyhedral_continuation::cell_workspaces& shared) {
  solution_list first, last;
  floating_polyhedral_continuation::mixed_solve(lq, lifsup, form.hq, form.coeffv, form.expvec,
                                                form.jacmat, form.mulfac, mix, cell, first, last,
                                                &shared);
  return first;
}

// The solutions of the original cells, the paths of all of them tracked
// at once and the cells taken in cell order, appended to qsols (the
// records shared); the cells of solutions that coincide solved again under
// the tuning of re-runs (polyhedral_cell_solving::solve_with_reruns).
void original_cells(const standard_complex_laur_systems::laur_sys& lq, const farray& lifsup,
                    const laurent_coefficient_forms::coefficient_form& form, const ivector& mix,
                    const floating_subdivision& orgmcc, solution_list& qsols) {
  std::vector<const fms::mixed_cell*> cells;
  for (const fms::mixed_cell& c : items(orgmcc)) cells.push_back(&c);
  std::vector<solution_list> parts(cells.size());
  // The homotopies of all cells, in every round, evaluate in one workspace
  // per worker.
  floating_polyhedral_continuation::cell_workspaces shared(form.hq, form.coeffv, form.jacmat,
                                                           form.mulfac, parallel_jobs::threads());
  // The cells of the list `which` (its k-th at k), solved into parts.
  const auto solve = [&](const auto& which) {
    polyhedral_cell_solving::solve_paths_at_once(
        which.size(), text_files::current_output(),
        [&](std::size_t k) {
          return floating_polyhedral_continuation::staged_cell::stage(
              lq, lifsup, form.hq, form.coeffv, form.expvec, form.jacmat, form.mulfac, mix,
              *cells[which[k]], &shared);
        },
        [&](std::size_t k, text_files::file_type&) {
          return cell_solutions(lq, lifsup, form, mix, *cells[which[k]], shared);
        },
        [&](std::size_t k, solution_list& l) {
          scs::deep_clear(parts[which[k]]);
          parts[which[k]] = l;
        });
  };
  polyhedral_cell_solving::solve_with_reruns(parts, solve, [](const auto&) { return true; });
  solution_list last = qsols;
  while (!gl::is_null(last) && !gl::is_null(gl::tail_of(last))) last = gl::tail_of(last);
  for (solution_list& l : parts) {
    scs::list_of_solutions::concat(qsols, last, l);
    scs::deep_clear(l);  // the list's share: qsols keeps the records
  }
}

}  // namespace

void black_box_polyhedral_continuation(
    const poly_sys& p, const standard_integer_vectors::vector& mix, const link_to_vector& perm,
    double stlb, const arrays_of_floating_vector_lists::array_of_lists& lifsup,
    const floating_subdivision& orgmcc, const floating_subdivision& stbmcc, poly_sys& q,
    solution_list& qsols, solution_list& qsols0) {
  (void)perm;
  const integer n = p.last();
  q = random_coefficient_systems::create(n, mix, lifsup);
  const auto lq = standard_poly_laur_convertors::polynomial_to_laurent_system(q);
  const laurent_coefficient_forms::coefficient_form form(lq);
  original_cells(lq, lifsup, form, mix, orgmcc, qsols);
  set_start(qsols);
  if (gl::is_null(stbmcc)) return;
  stable_polyhedral_continuation::silent_polyhedral_continuation(lq, stlb, mix, lifsup, stbmcc,
                                                                 qsols0);
  set_start(qsols0);
}

void black_box_polyhedral_continuation(const poly_sys& p,
                                       const standard_integer_vectors::vector& mix,
                                       const arrays_of_integer_vector_lists::array_of_lists& lifsup,
                                       const integer_subdivision& mixsub, poly_sys& q,
                                       solution_list& qsols) {
  const integer n = static_cast<integer>(p.length());
  const auto lifted = integer_lifting_utilities::perform_lifting(
      n, mix, lifsup,
      standard_poly_laur_convertors::polynomial_to_laurent_system(
          standard_complex_poly_randomizers::complex_randomize1(p)));
  const auto lq = standard_complex_laur_sysfun::eval(
      lifted, standard_complex_numbers::complex_number{1.0, 0.0}, n + 1);
  q = standard_laur_poly_convertors::laurent_to_polynomial_system(lq);
  continuation_parameters::tune(0);
  const laurent_coefficient_forms::coefficient_form form(lq);
  integer_polyhedral_continuation::mixed_solve(lifted, lifsup, form.hq, form.coeffv, form.expvec,
                                               form.jacmat, form.mulfac, mix, mixsub, qsols);
  set_start(qsols);
}

}  // namespace quellix::black_mixed_volume_computations
