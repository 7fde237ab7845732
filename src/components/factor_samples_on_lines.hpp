#pragma once
// The points of one factor of q on lines parallel to a given line, found
// by root finding on each line instead of path tracking: the finder that
// the full grid of the factor's interpolation takes.
//
// On parallel lines b' + t v the sum of the parameters t of the points of
// a factor of degree e is an affine function of b' (its linear trace), and
// so of the constants c of the n - 1 hyperplanes that cut out the line,
// whose base point is offset(c): sigma(c) = sigma0 + sum a_r (c_r - c0_r).
// The finder learns sigma0 from the factor's witness points w on the given
// line and each slope a_r by implicit differentiation at those points
// (the sum of dt/dc_r = -(grad q . db/dc_r) / (grad q . v)), with no path
// tracked, instead of the e (e + 1)^(n - 1) tracked samples of a full
// grid. On a new line it runs Durand-Kerner sweeps on the dense
// restriction of q to it (plane_restrictions; from the roots found on the
// line before, with the leading coefficient that all parallel lines
// share), takes the e roots whose sum is closest to sigma,
// and refines them by Newton steps on the line.
//
// It vouches for the points (returns true) only when that sum is within
// 1.0e-6 of sigma and every other choice of e roots misses it by 1.0e-3
// at least (both relative to 1 + e times the largest root), the points lie
// on q (relative residual at most 1.0e-8) and no two coincide; else the
// grid tracks them (and the next sweeps start from the roots of unity).
// No finder is made (an empty function) when q has fewer than e + 1 roots
// on a line, a witness point is singular along the line, or there are
// more than 5000 choices of e roots.
#include "components/hypersurface_sample_grids.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::factor_samples_on_lines {

using standard_complex_polynomials::poly;
using standard_complex_vectors::vector;

// A factor of q through the points b + w(i) v.
struct factor_points {
  const poly& q;
  const vector& b;
  const vector& v;
  const vector& w;
};

[[nodiscard]] hypersurface_sample_grids::line_finder finder(const factor_points& f);

// A factor of degree e <= 3 needs no grid: its C(n + e, e) coefficients
// (every monomial of degree at most e) solve, by least squares (QR), the
// linear equations of its values at its points on C(n - 1 + e, e) + 1
// random parallel lines found by find (each hyperplane of the line with a
// random constant), and one random normalisation. Null when too few lines
// are found (twice as many tried), the solve fails, or the result misses
// the points of one more line (relative residual above 1.0e-8); the
// caller then builds the full grid.
// The grid 0..2 of the linear trace test of the points b + t(i) v of q,
// without the fixed small steps of the hypersurface sampler: list 0 on the
// line, lists 1 and 2 on the lines whose first hyperplane has a new
// random constant (drawn as that sampler's grid draws it), every point
// followed there by steps along the straight move of the base point with
// the tangent as predictor and Newton steps on the line as corrector, both
// on the dense restriction of q to the plane of the move (the step doubled
// after three easy corrections, up to 0.25, halved after a hard one, down
// to 1.0e-4), and at the end by at most three Newton steps on q itself. The lists are vouched for
// only when every point ends on q (relative residual at most 1.0e-8) and no two end within 1.0e-6
// (relative) of each other; else false, and the caller samples the grid with the hypersurface
// sampler. Points i of the lists are images of one another, as the trace test needs.
[[nodiscard]] bool trace_grid(const poly& q, const vector& b, const vector& v, const vector& t,
                              sample_point_lists::array_of_standard_sample_lists& grid);

[[nodiscard]] poly dense_interpolation(const factor_points& f,
                                       const hypersurface_sample_grids::line_finder& find);

}  // namespace quellix::factor_samples_on_lines
