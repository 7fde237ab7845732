#pragma once
// Divided-difference interpolators of plane curves, the base of the Newton-
// Taylor forms on stacked grids (stacked_newton_taylor_forms). From a
// rectangular grid of samples (lists 0..d of d samples each on parallel
// slices), the polynomial of degree d that vanishes on the curve's image in
// the rotated coordinates y1 = v . x and y2 = v(2) x1 - v(1) x2, v the
// linear part of the first slice of list 0.
//
// Row i of the grid gives f_i(y2) = g_i prod_k (y2 - y(i,k)) / (c - y(i,k)),
// with g_0 = 1 and g_i = prod_k (c - y(i,k)) / (c - y(0,k)) for a
// normalisation point c; the interpolator is the Newton form in y1 through
// the rows, its nodes taken from x_d downwards:
//  - newton_interpolator1 keeps the grid's values and recomputes the
//    divided differences at every point;
//  - newton_form_evaluator1 holds them once as polynomials P_j in y2 and
//    expands into a polynomial in x1, x2;
//  - newton_taylor_form1 is the bivariate Newton form on nodes in y1 and
//    y2 with a triangular table of divided differences.
// Links are shared pointers; the null link evaluates to 0. Nothing guards
// against equal abscissae or a normalisation point equal to a sample
// coordinate: the quotients are then not finite and the next checked
// product raises constraint_error. Lists shorter than d raise list_is_null.
#include <memory>

#include "components/sample_point_lists.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"
#include "vectors/standard_floating_matrices.hpp"

namespace quellix::standard_divided_differences {

using sample_point_lists::array_of_standard_sample_lists;
using standard_complex_matrices::matrix;
using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_vectors::vector;
using standard_complex_vecvecs::vecvec;

struct newton_interpolator1_rep {
  newton_interpolator1_rep(integer n_, integer d_)
      : n(n_), d(d_), last_column(d_ + 1), rot(1, n_), grid_values(0, d_, 0, d_ + 1) {}
  integer n;
  integer d;
  integer last_column;  // d + 1
  vector rot;           // 1..n
  // Row i: the abscissa x_i, the y2 of the first d samples of list i, and
  // in column d + 1 the factor g_i (c in row 0).
  matrix grid_values;  // 0..d x 0..d+1
};

struct newton_form_evaluator1_rep {
  newton_form_evaluator1_rep(integer n_, integer d_)
      : n(n_), d(d_), rot(1, n_), abscisses(0, d_), poly_coeffs(0, d_) {}
  integer n;
  integer d;
  vector rot;          // 1..n
  vector abscisses;    // 0..d
  vecvec poly_coeffs;  // 0..d, P_j(y2) by increasing powers 0..d
};

struct newton_taylor_form1_rep {
  newton_taylor_form1_rep(integer n_, integer d_)
      : n(n_), d(d_), rot(1, n_), abscisses(0, d_), ordinates(0, d_), dd_table(0, d_, 0, d_) {}
  integer n;
  integer d;
  vector rot;        // 1..n
  vector abscisses;  // 0..d, nodes in y1
  vector ordinates;  // 0..d, nodes in y2
  matrix dd_table;   // (i, j) with i + j <= d: f[a_0..a_i; b_0..b_j]
};

using newton_interpolator1 = std::shared_ptr<newton_interpolator1_rep>;
using newton_form_evaluator1 = std::shared_ptr<newton_form_evaluator1_rep>;
using newton_taylor_form1 = std::shared_ptr<newton_taylor_form1_rep>;

// Creation: c drawn by random1 in the first form; the evaluator and the
// Taylor form (on the ordinates y(0..d)) from a non-null interpolator.
[[nodiscard]] newton_interpolator1 create(const array_of_standard_sample_lists& grid);
[[nodiscard]] newton_interpolator1 create(const array_of_standard_sample_lists& grid,
                                          const complex_number& c);
[[nodiscard]] newton_form_evaluator1 create(const newton_interpolator1& q);
[[nodiscard]] newton_taylor_form1 create(const newton_interpolator1& q, const vector& y);

[[nodiscard]] complex_number eval(const newton_interpolator1& q, const vector& x);
[[nodiscard]] complex_number eval(const newton_form_evaluator1& q, const vector& x);
[[nodiscard]] complex_number eval(const newton_taylor_form1& q, const vector& x);
// The same on the form itself, for the forms on stacked grids.
[[nodiscard]] complex_number eval_form1(const newton_taylor_form1_rep& q, const vector& x);

// P_j(v(2) x1 - v(1) x2), j = 0..d, in the unknowns x1 and x2.
[[nodiscard]] poly_sys expand_coefficients(const newton_form_evaluator1& q);
// The polynomial of q in x1, x2 from its expanded coefficients s (read only).
[[nodiscard]] poly expand(const newton_form_evaluator1& q, const poly_sys& s);
[[nodiscard]] poly expand(const newton_form_evaluator1& q);

// (i, j): absval of eval at sample j of list i, j = 1..the length of the
// first list (zeros for a null q).
[[nodiscard]] standard_floating_matrices::matrix errors(const newton_interpolator1& q,
                                                        const array_of_standard_sample_lists& grid);
// The first entry, replaced only by a strictly greater one.
[[nodiscard]] double maximal_error(const standard_floating_matrices::matrix& m);
[[nodiscard]] double maximal_error(const newton_interpolator1& q,
                                   const array_of_standard_sample_lists& grid);

// d and n of a non-null link.
[[nodiscard]] integer degree(const newton_interpolator1& q);
[[nodiscard]] integer degree(const newton_taylor_form1& q);
[[nodiscard]] integer dimension(const newton_interpolator1& q);
[[nodiscard]] integer dimension(const newton_taylor_form1& q);

void clear(newton_interpolator1& q);
void clear(newton_form_evaluator1& q);
void clear(newton_taylor_form1& q);

// ---------------------------------------------------------------------------
// The steps, also used by the forms on stacked grids.

// One step (i, j) on the work vector f(0..d) at y2.
void numerical_divided_differences(vector& f, const complex_number& y2, const matrix& grid_values,
                                   integer i, integer j, integer d);
// The same step on the coefficient vectors; i = j replaces the vector.
void symbolic_divided_differences(vecvec& poly_coeffs, const matrix& grid_values, integer i,
                                  integer j, integer d);
// p(y) (y - a) / (b - a) over p's range; the power above the range is lost.
void mul_fac(vector& p, const complex_number& a, const complex_number& b);
// p(b x1 - a x2) by Horner, in two unknowns.
[[nodiscard]] poly substitute(const vector& p, const complex_number& a, const complex_number& b);
// The terms of p of total degree <= t, in n unknowns; entry j of the system
// form keeps the terms of degree <= j in 2 unknowns.
[[nodiscard]] poly extend_and_trunc(const poly& p, integer n, integer t);
[[nodiscard]] poly_sys extend_and_trunc(const poly_sys& s);
// Divided differences down column i (rows 0..d-i) on the abscisses, and
// along row i (columns 0..d-i) on the ordinates.
void column_divided_differences(matrix& dd_table, const vector& abscisses, integer d, integer i);
void row_divided_differences(matrix& dd_table, const vector& ordinates, integer d, integer i);
// The form of degree d2 <= d on the first nodes.
[[nodiscard]] newton_taylor_form1_rep truncate(integer d2, const newton_taylor_form1_rep& q1);
[[nodiscard]] newton_taylor_form1_rep truncate(text_files::file_type& file, integer d2,
                                               const newton_taylor_form1_rep& q1);

}  // namespace quellix::standard_divided_differences
