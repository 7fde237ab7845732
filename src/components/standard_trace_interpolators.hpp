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
#include <memory>

#include "components/sample_point_lists.hpp"
#include "components/standard_nvariate_interpolators.hpp"
#include "components/standard_stacked_sample_grids.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_nesvecs.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"
#include "vectors/standard_floating_matrices.hpp"

namespace quellix::standard_trace_interpolators {

using sample_point_lists::array_of_standard_sample_lists;
using sample_point_lists::standard_sample_list;
using standard_complex_matrices::matrix;
using standard_complex_numbers::complex_number;
using standard_complex_polynomials::poly;
using standard_complex_vectors::vector;
using standard_complex_vecvecs::vecvec;

struct trace_interpolator1_rep {
  trace_interpolator1_rep(integer n_, integer d_)
      : n(n_), d(d_), slice_normal(1, n_), traces(1, d_) {}
  integer n;
  integer d;
  vector slice_normal;  // 1..n
  vecvec traces;        // 1..d, traces(i) the coefficients 0..i
};
using trace_interpolator1 = std::shared_ptr<trace_interpolator1_rep>;

// ---------------------------------------------------------------------------
// The linear trace test.

// The coefficients c(0..i) of the trace of degree i, interpolated from
// lists 0..i.
[[nodiscard]] vector create(const array_of_standard_sample_lists& grid, integer i);
// val := c at the abscissa of s, ps := the trace of degree i of the values
// y of s (with s's own first slice).
void eval_trace(const vector& c, integer i, const standard_sample_list& s, complex_number& val,
                complex_number& ps);
// The largest absval(val - ps) over the lists of grid, from 0.0.
[[nodiscard]] double maximal_error(const vector& c, integer i,
                                   const array_of_standard_sample_lists& grid);

// ---------------------------------------------------------------------------
// Elementary symmetric functions of the columns of a matrix.

// e_k of m(first .. last row, col); the reporting form writes the terms of
// its own loop on one line.
[[nodiscard]] complex_number power_sum(integer first, integer k, integer col, const matrix& m);
[[nodiscard]] complex_number power_sum(text_files::file_type& file, integer first, integer k,
                                       integer col, const matrix& m);
// Entry j of 0..i: (-1)^i e_i of column j.
[[nodiscard]] vector power_sums(integer i, const matrix& m);
// T(i, j) = (-1)^i e_i of column j, for j = 0..i (the others zero); the
// reporting form fills every column.
[[nodiscard]] matrix power_sums(const matrix& m);
[[nodiscard]] matrix power_sums(text_files::file_type& file, const matrix& m);
// Every row with an odd index negated.
void adjust_signs(matrix& m);

// ---------------------------------------------------------------------------
// The curve interpolator.

// traces(i), i = 1..d (the last row of t): the power form through the
// points (x(j), t(i, j)), j = 0..i.
[[nodiscard]] vecvec interpolate(const vector& x, const matrix& t);
[[nodiscard]] vecvec interpolate(text_files::file_type& file, const vector& x, const matrix& t);
// From a grid of lists 0..d of d samples each; the reporting form writes
// the symmetric functions, the interpolation and test_residuals.
[[nodiscard]] trace_interpolator1_rep create_rep(const array_of_standard_sample_lists& grid);
[[nodiscard]] trace_interpolator1 create(const array_of_standard_sample_lists& grid);
[[nodiscard]] trace_interpolator1 create(text_files::file_type& file,
                                         const array_of_standard_sample_lists& grid);
// The trace of degree 1 at every abscissa against its sampled value.
void test_residuals(text_files::file_type& file, const vector& x, const matrix& t,
                    const vecvec& traces);

// y^d + t_1(a) y^(d-1) + ... + t_d(a) at x.
[[nodiscard]] complex_number eval(const trace_interpolator1_rep& t, const vector& x);
[[nodiscard]] complex_number eval(const trace_interpolator1& t, const vector& x);
[[nodiscard]] vector trace(const trace_interpolator1_rep& t, integer i);
[[nodiscard]] integer degree(const trace_interpolator1& t);
[[nodiscard]] integer dimension(const trace_interpolator1& t);
// The equation as a polynomial in x1 .. x(n-1), scaled by its first
// coefficient above 1e-10.
[[nodiscard]] poly expand(const trace_interpolator1_rep& t);
[[nodiscard]] poly expand(const trace_interpolator1& t);

// Rows over the grid's range, columns 1..the length of its first list:
// absval of eval at every sample (0.0 where a list is shorter).
[[nodiscard]] standard_floating_matrices::matrix errors(const trace_interpolator1& t,
                                                        const array_of_standard_sample_lists& grid);
// "(i,j) : " and eval at sample j of list i, a line each.
void write_errors(text_files::file_type& file, const trace_interpolator1& t,
                  const array_of_standard_sample_lists& grid);
[[nodiscard]] double maximal_error(const standard_floating_matrices::matrix& m);
[[nodiscard]] double maximal_error(const trace_interpolator1& t,
                                   const array_of_standard_sample_lists& grid);
void clear(trace_interpolator1& t);

// ---------------------------------------------------------------------------
// Triangular grids: list i (i >= 2) holds d - i + 1 samples; the missing
// values of list i come from the traces of degrees below i by Newton's
// identities and a root finder (random unit-circle start values).

[[nodiscard]] trace_interpolator1 create_on_triangle(text_files::file_type& file,
                                                     const array_of_standard_sample_lists& grid);
[[nodiscard]] trace_interpolator1 create_on_triangle(const array_of_standard_sample_lists& grid);
// Rows d - i + 2 .. d of column i of r from traces(1..i-1) at x(i).
void newton_samples(text_files::file_type& file, matrix& r, const vector& x, integer i,
                    const vecvec& traces);
void newton_samples(matrix& r, const vector& x, integer i, const vecvec& traces);
// The roots 1..m of p(0) + p(1) z + ... + p(m) z^m after at most 10 m
// Durand-Kerner sweeps to 1e-14, whatever the sweeps reached.
[[nodiscard]] vector roots(text_files::file_type& file, const vector& p);
[[nodiscard]] vector roots(const vector& p);

// ---------------------------------------------------------------------------
// Stacked grids.

using standard_nvariate_interpolators::newton_form;
using standard_stacked_sample_grids::stacked_sample_grid;
using nesvec = standard_complex_nesvecs::nesvec;
using link_to_nesvec = standard_complex_nesvecs::link_to_nesvec;

struct trace_interpolator_rep {
  trace_interpolator_rep(integer k_, integer n_, integer d_)
      : k(k_),
        n(n_),
        d(d_),
        curve(n_, k_ == 1 ? d_ : 0),
        slices(1, k_ == 1 ? 0 : k_),
        trace_forms(1, k_ == 1 ? 0 : d_) {}
  integer k;
  integer n;
  integer d;
  trace_interpolator1_rep curve;                         // k = 1
  vecvec slices;                                         // 1..k, the grid's own
  ranged_arrays::ranged_array<newton_form> trace_forms;  // 1..d when k /= 1
};
using trace_interpolator = std::shared_ptr<trace_interpolator_rep>;

// Equal sizes and, for k = 1, equal normals and trace links, else equal
// links of slices and forms (compared by identity).
[[nodiscard]] bool operator==(const trace_interpolator_rep& a, const trace_interpolator_rep& b);

// Entry i (1..k): a copy of the abscisses 0..d of the level of slice i.
[[nodiscard]] vecvec grid_points(const stacked_sample_grid& grid);
// Depth k + 1, 0..d at every grid level, and at each grid point the vector
// 1..d of coordinate k + 1 of the first d samples.
[[nodiscard]] link_to_nesvec samples_on_grid(const stacked_sample_grid& grid, integer d);
// e_k of v(first..last).
[[nodiscard]] complex_number power_sum(integer first, integer k, const vector& v);
// One depth less than s, 0..i at every level: (-1)^i e_i of the samples at
// every grid point of positions 0..i.
[[nodiscard]] link_to_nesvec power_sums(const nesvec& s, integer i);

// The trace of degree i; the reporting form writes the samples, power sums,
// grid points and differences (made on the square grid).
[[nodiscard]] newton_form create(const stacked_sample_grid& grid, integer d, integer i);
[[nodiscard]] newton_form create(text_files::file_type& file, const stacked_sample_grid& grid,
                                 integer d, integer i);
// Every trace of a grid with k >= 2 (constraint_error otherwise); the
// reporting form makes the differences on the square grid and writes their
// fit on the grid.
[[nodiscard]] trace_interpolator_rep create_rep(const stacked_sample_grid& grid, integer d);
[[nodiscard]] trace_interpolator_rep create_rep(text_files::file_type& file,
                                                const stacked_sample_grid& grid, integer d);
// Any k; for k = 1 the curve interpolator of the bottom grid (silent in
// both forms).
[[nodiscard]] trace_interpolator create(const stacked_sample_grid& grid, integer d);
[[nodiscard]] trace_interpolator create(text_files::file_type& file,
                                        const stacked_sample_grid& grid, integer d);

// A copy of trace_forms(i); constraint_error for k = 1.
[[nodiscard]] newton_form trace(const trace_interpolator_rep& t, integer i);

[[nodiscard]] complex_number eval(const trace_interpolator_rep& t, const vector& x);
[[nodiscard]] complex_number eval(text_files::file_type& file, const trace_interpolator_rep& t,
                                  const vector& x);
[[nodiscard]] complex_number eval(const trace_interpolator& t, const vector& x);
[[nodiscard]] complex_number eval(text_files::file_type& file, const trace_interpolator& t,
                                  const vector& x);
// val := the form at the slice values of the first sample of s, ps := the
// trace of degree i of coordinate n + 1 (n the form's variables) of s.
void eval_trace(const newton_form& f, integer i, const standard_sample_list& s, complex_number& val,
                complex_number& ps);

// The equation as a polynomial in k + 1 unknowns, scaled by its first
// coefficient above 1e-10; the expansion of the curve for k = 1.
[[nodiscard]] poly expand(const trace_interpolator_rep& t);
[[nodiscard]] poly expand(const trace_interpolator& t);

// The largest absval of eval at the samples of the grid, -1.0 without
// samples; write_errors writes a header per level and every value.
[[nodiscard]] double maximal_error(const trace_interpolator& t, const stacked_sample_grid& grid);
double write_errors(text_files::file_type& file, const trace_interpolator& t,
                    const stacked_sample_grid& grid);
// The largest difference between the power sums of degree i and the form
// on the grid points of positions 0..i, each written.
double maximal_error(text_files::file_type& file, const newton_form& f, integer d, integer i,
                     const stacked_sample_grid& grid);
// Drops this holder's references; the link becomes null.
void clear(trace_interpolator& t);

}  // namespace quellix::standard_trace_interpolators
