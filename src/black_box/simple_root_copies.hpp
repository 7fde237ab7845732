#pragma once
// The copies of one simple root among the refined end points of one road
// of the black-box continuation. Two paths of a generic homotopy never end
// at one simple root: where they do, one of them jumped, and a root is
// missing. Where the roots are large and ill-conditioned (coordinates of
// 1e6, a condition of 1e11), the refiners leave the copies apart by more
// than their distance on clustering (each within 1e-8 of its size of the
// root), so both would be written as regular roots; or, refined to the
// same point, they would be written as one root of multiplicity 2.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::simple_root_copies {

using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;

// The relative distance below which two refined points may be copies.
inline constexpr double copy_distance = 1.0E-6;
// The relative distance of two polished points at one root.
inline constexpr double rounding_distance = 1.0E-10;

// A refinement of an end point: the refined point, none where it refines
// to no root.
using refinement = std::function<std::optional<standard_complex_vectors::vector>(
    const standard_complex_vectors::vector&)>;

// The same test groups the end points of paths before they are refined
// (copy_groups): the end-point check tracks the paths of a group again, so
// that the root the jumping path missed is found.
// The groups of points (indices into x, increasing, each of two or more:
// the first stays, the others are copies of it) that are copies of one
// simple root of p. With a refinement, the points within candidates of
// their size are refined (each once, the points of x left as they are) and
// tested as their refined points, so that the end points of paths, before
// they are refined, are tested as the refined list is.
std::vector<std::vector<std::size_t>> copy_groups(
    const poly_sys& p, const std::vector<const standard_complex_vectors::vector*>& x,
    const refinement& refine = nullptr, double candidates = copy_distance);

// The most steps of relative Newton's method in simple_root_near.
inline constexpr natural approach_steps = 8;

// The simple root of p that relative Newton's method (equilibrated, on the
// values in double precision, then once more from x on the accurate ones)
// brings x to within approach_steps, polished as in copy_groups, with the
// equilibrated rco where relative Newton's method converged (at least
// that of a simple root, standard_root_judgement::simple_rco): none where
// it does not converge or the point reached does not polish as a simple
// root. Free of the units of the unknowns and of the equations: a point
// near a root with coordinates of 1e6, whose residual in absolute terms is
// far above the refiners' gate, is brought to it. The root and the
// equilibrated inverse condition number there.
struct simple_root {
  standard_complex_vectors::vector x;
  double rco = 0.0;
};
std::optional<simple_root> simple_root_near(const poly_sys& p,
                                            const standard_complex_vectors::vector& x);

// simple_root_near on the points of one system, its values and Jacobian
// matrix made once, at the first point, for all the points it is asked
// about (one object per thread).
class simple_roots {
 public:
  explicit simple_roots(const poly_sys& p);
  simple_roots(const simple_roots&) = delete;
  simple_roots& operator=(const simple_roots&) = delete;
  ~simple_roots();
  std::optional<simple_root> near(const standard_complex_vectors::vector& x);
  // The simple root that Newton's method on the accurate values brings x
  // to from both offsets (standard_root_judgement::polish, from side 1
  // and -1), whatever the condition of p there: none where either polish
  // fails or the two reach points farther apart than rounding_distance (two
  // simple roots closer than the offset, as a double root whose
  // coefficients were rounded). Near a multiple root of a system given
  // exactly the corrections only shrink by a constant factor, and the
  // polish fails. Each polish comes back within half its offset of x, or
  // within `within` of the size of x, where the root of x may lie (a point
  // refined in scaled unknowns, or whose refinement stalled, can lie
  // farther from an ill-conditioned root than the offset).
  std::optional<standard_complex_vectors::vector> polished_alone(
      const standard_complex_vectors::vector& x, double within);

 private:
  class state;
  state& made(const standard_complex_vectors::vector& x);
  const poly_sys& p_;
  std::unique_ptr<state> state_;
};

// The copies of simple roots of p in sols taken out, and the multiplicity
// fields above 1 at simple roots set to 1; returns the paths so counted.
// Two refined points are copies when they lie within copy_distance of
// their size apart (sum norms, sizes at least 1) and Newton's method on
// the accurate values, as at a simple root (standard_root_judgement::
// polish; from where simple_root_near brings a point that lies farther
// from its root than the polish's offset), brings both to one point,
// within rounding_distance of its size.
// The first in list order stays, the others are taken out. A point of
// multiplicity field m > 1 that polishes as a simple root, there (within
// copy_distance of its size), is one root reached by m paths: its field
// becomes 1; not where its polish from the
// opposite offset reaches another simple root (two roots closer than the
// offset, as a double root that the rounding of the coefficients split).
// Either way the paths that reached a root another path reached are
// counted: roots that may be missing. Points alone at a singular point
// (m = 0) are left alone, and nothing changes in a list of points farther
// apart that are not of a multiplicity above 1 at a simple root.
natural take_out_copies(const poly_sys& p, solution_list& sols);

}  // namespace quellix::simple_root_copies
