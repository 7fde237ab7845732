#pragma once
// The measurements that the verdicts on the end points of the black-box
// continuation (end_point_verdicts) take of a point. Each is of the given
// system, as the user wrote it, neither deflated nor with its unknowns
// scaled:
//  - diverging (below): the exponents d_i of the path where it
//    stopped, x_i(t) about c (1 - t)^d_i, from its tangent there
//    (d_i = -(1 - t) x_i'/x_i); the path diverges when the exponent of its
//    largest coordinate is at most -least_growth there and half a decade of
//    1 - t earlier, and that growth holds: the exponent at the stop keeps
//    held_growth of the one half a decade back, or the exponents shrink by
//    ever smaller moves to a geometric limit still at most -least_growth.
//    A path to a finite root has exponents that go to 0 however large the
//    root (one that grows into a root of multiplicity m, about
//    (1 - t)^(1/m), a third in half a decade for m = 3); one to infinity
//    has the negative exponent of its direction, at least 1/w in size for
//    a winding number w.
//  - well conditioned: the inverse condition number of the Jacobian matrix
//    (the estimate of its LU factors), its columns scaled by
//    the sizes of their coordinates (at least 1) and its rows to one size
//    (that of the terms of their entries, before they cancel), at least the
//    solver's singular tolerance, taken where the coordinates that are zero
//    next to the point's size are 0. The scaling keeps a large simple root
//    regular; a coordinate near zero is not scaled up, nor a row that
//    vanishes at the point, so a column or a row that vanishes with it
//    stays singular.
//  - on a set: the local dimension test. A random hyperplane at a distance
//    of set_offset of the point's size cuts the system; Gauss-Newton steps
//    on the system with the hyperplane, from the point moved along the
//    null vector of the Jacobian matrix onto the hyperplane, reach a point
//    within three offsets that satisfies the system to the rounding of its
//    terms (a relative residual below set_residual): a solution set
//    through the point. Near an isolated root of multiplicity m the
//    residual on such a hyperplane is about the offset to the power m, far
//    above the rounding for m up to 8 at an offset of 1e-1. Two
//    hyperplanes are tried, from the point moved either way; the point
//    reached must lie on its hyperplane too. Where more singular values
//    vanish, their null vectors are tried after the first, to a residual
//    of second_set_residual.
#include <memory>

#include "continuation/standard_homotopy.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::end_point_measures {

using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution;
using standard_complex_vectors::vector;

inline constexpr double least_growth = 1.0 / 16.0;
inline constexpr double held_growth = 0.9;
// A coordinate at most this fraction of the point's size (size_of) is zero.
inline constexpr double zero_coordinate = 1.0E-12;
inline constexpr double set_offset = 1.0E-1;
inline constexpr double set_residual = 1.0E-12;
// The relative residual a point reached along a later null vector must
// reach: near a root of multiplicity 7 whose equations have large terms
// (where the whole Jacobian matrix is small next to them) the residual on
// the hyperplane falls to 1e-14 of them, where points of a set reach the
// rounding, 1e-16.
inline constexpr double second_set_residual = 1.0E-15;
// A singular value that vanishes next to the terms of the Jacobian's
// entries (at most this fraction of their largest size).
inline constexpr double vanishing = 1.0E-4;

// The size of x: its largest coordinate, at least 1.
[[nodiscard]] double size_of(const vector& x);

// Whether the path whose end point x stopped short of t = 1 diverges on
// the homotopy h (created by the caller): x is at least least_size, the
// exponent of its largest coordinate at x is at most -least_growth, and so
// it stays back along the path over half a decade of 1 - t, at points that the
// power law predicts and Newton's method corrects, its growth holding
// (above); false where a
// measurement fails (a singular scaled Jacobian matrix, no convergence):
// no evidence.
[[nodiscard]] bool diverging(const standard_homotopy::functions& h, const solution& x,
                             double least_size);

// The measurements of the points of one given system, its values and
// Jacobian matrix made once, at the first point asked about.
class measures {
 public:
  explicit measures(const poly_sys& p);
  measures(const measures&) = delete;
  measures& operator=(const measures&) = delete;
  ~measures();
  // The inverse condition number of the scaled Jacobian matrix at x.
  [[nodiscard]] double rco(const vector& x);
  // The size of the Newton correction of p at x relative to the size of x
  // (0 where the Jacobian matrix is singular to the precision).
  [[nodiscard]] double correction(const vector& x);
  // The local dimension test at x.
  [[nodiscard]] bool on_a_set(const vector& x);

 private:
  class state;
  state& made();
  const poly_sys& p_;
  std::unique_ptr<state> state_;
};

}  // namespace quellix::end_point_measures
