#pragma once
// Trace interpolators of curves, from rectangular and triangular grids of
// samples on parallel slices, and the linear trace test of a group of
// witness points; standard_trace_interpolators gathers this header and
// stacked_trace_interpolators and describes the traces.
#include <memory>

#include "components/sample_point_lists.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_matrices.hpp"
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
// What the stacked interpolators share with the curve's.

// x(0..i) of a vector over 0..d.
[[nodiscard]] vector head(const vector& x, integer i);
// The all-zero exponent vector of n unknowns, so that constants merge.
[[nodiscard]] standard_complex_polynomials::degrees zeros(integer n);
// The first coefficient in term order with absval above tol; 1 when there
// is none.
[[nodiscard]] complex_number leading_coefficient(const poly& p, double tol);

}  // namespace quellix::standard_trace_interpolators
