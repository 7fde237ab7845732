#pragma once
// Trace interpolators of curves. The traces of the witness points of a
// curve of degree d, as polynomials in the abscissa a = -c(0) of parallel
// slices, interpolated from a rectangular grid of samples (lists 0..d) or
// from a triangular one whose missing values are computed; the linear
// trace test of a group of witness points on three parallel lists.
//
// A point x maps to y = v(2) x1 - v(1) x2 with v the normal c(1..n) of the
// first slice of list 0; the trace of degree i of the d values y of a list
// is (-1)^i e_i (the elementary symmetric functions are computed by the
// direct recursion over increasing row sequences), and the interpolated
// equation of the curve is y^d + t_1(a) y^(d-1) + ... + t_d(a) = 0 with
// a = v . x.
//
// An interpolator is a shared link to its record; the null link is none:
// eval gives 0, degree and dimension -1, expand the zero polynomial, clear
// does nothing. expand needs n >= 3 (constraint_error below) and scales by
// the first coefficient of the expansion whose absval exceeds 1e-10, by 1
// when there is none. Grids are read, never changed; nothing here checks
// their shapes beyond the checked access of lists and vectors.
//
// The interpolators of a component of dimension k >= 2 are made from a full
// stacked grid (every position of every level holds its sub-grid): the
// trace of degree i of coordinate k + 1 of the d samples at every grid
// point, as a Newton form in the k slice values r = rotate(slices, x) of
// degree i, interpolated on positions 0..i of every direction. The equation
// is y^d + t_1(r) y^(d-1) + ... + t_d(r) with y = x(k+1). The record shares
// the grid's slices and one set of grid-point vectors among its forms;
// everything is a shared link, so the grid and the interpolator may be
// cleared in either order. For k = 1 the record holds the curve
// interpolator of the bottom rectangular grid.
#include "components/curve_trace_interpolators.hpp"
#include "components/stacked_trace_interpolators.hpp"
