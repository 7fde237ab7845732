#pragma once
// Divided-difference interpolators of plane curves, and Newton-Taylor forms
// of solution sets on stacked grids (below). From a rectangular grid
// of samples (lists 0..d of d samples each on parallel slices), the
// polynomial of degree d that vanishes on the curve's image in the rotated
// coordinates y1 = v . x and y2 = v(2) x1 - v(1) x2, v the linear part of
// the first slice of list 0.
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
//
// Newton-Taylor forms interpolate a solution set of dimension k sampled on
// a stacked grid: a Newton form of degree d in the linear coordinate of
// slice k, on the abscissae c(d-1), ..., c(0) of its sub-grids, whose
// coefficients are forms of dimension k - 1, down to Taylor forms 1 at
// k = 1. The coefficients are divided differences across the sub-grids,
// each bottom table first rescaled to its neighbour's normalisation; the
// top coefficient is the constant that makes the form vanish at the last
// sample. A form owns every form it reaches. The reporting twins take the
// file first and write every step; their adjusting leaves in the tables of
// degree e + 1 the differences it prints, where the silent one puts zeros.
#include <memory>

#include "components/sample_point_lists.hpp"
#include "components/standard_stacked_sample_grids.hpp"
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

// ---------------------------------------------------------------------------
// Newton-Taylor forms on stacked grids.

using standard_stacked_sample_grids::stacked_sample_grid;

struct newton_taylor_form_rep;
using newton_taylor_form = std::shared_ptr<newton_taylor_form_rep>;
using newton_taylor_forms = ranged_arrays::ranged_array<newton_taylor_form>;

struct newton_taylor_form_rep {
  // form1 of degree d at k = 1; rot 1..n, abscisses 0..d, qp 0..d (null
  // links) at k > 1; the fields of the other case are empty.
  newton_taylor_form_rep(integer k_, integer n_, integer d_)
      : k(k_),
        n(n_),
        d(d_),
        form1(k_ == 1 ? n_ : 0, k_ == 1 ? d_ : -1),
        rot(1, k_ > 1 ? n_ : 0),
        abscisses(0, k_ > 1 ? d_ : -1),
        qp(0, k_ > 1 ? d_ : -1) {}
  integer k;
  integer n;
  integer d;
  newton_taylor_form1_rep form1;  // k = 1
  vector rot;                     // k > 1: the linear part of slice k
  vector abscisses;               // k > 1: c(0..d)
  newton_taylor_forms qp;         // k > 1: qp(d - m) of order m
};

// The form of the grid, c the normalisation point of every bottom
// interpolator and y(0..d) the ordinates of every Taylor form 1.
[[nodiscard]] newton_taylor_form create(const stacked_sample_grid& grid, const complex_number& c,
                                        const vector& y);
[[nodiscard]] newton_taylor_form create(text_files::file_type& file,
                                        const stacked_sample_grid& grid, const complex_number& c,
                                        const vector& y);
[[nodiscard]] complex_number eval(const newton_taylor_form& q, const vector& x);
// The largest absval of eval over the grid's samples, -1.0 for none.
[[nodiscard]] double maximal_error(const newton_taylor_form& q, const stacked_sample_grid& grid);
void clear(newton_taylor_form& q);
// q of degree d2: coefficient qp(i) cut to degree i; q is left unchanged.
[[nodiscard]] newton_taylor_form_rep truncate(integer d2, const newton_taylor_form_rep& q);
[[nodiscard]] newton_taylor_form_rep truncate(text_files::file_type& file, integer d2,
                                              const newton_taylor_form_rep& q);

// The steps of the construction. c holds the abscissae of a level.
void combine_divided_differences(integer k, integer d, const vector& c, newton_taylor_forms& qp);
void combine_divided_differences(text_files::file_type& file, integer k, integer d, const vector& c,
                                 newton_taylor_forms& qp);
// q2 := (q1 - q2 rescaled to q1) / h on the entries of degree <= e.
void adjust_divided_differences(integer e, const complex_number& h,
                                const newton_taylor_form1_rep& q1, newton_taylor_form1_rep& q2);
void adjust_divided_differences(text_files::file_type& file, integer e, const complex_number& h,
                                const newton_taylor_form1_rep& q1, newton_taylor_form1_rep& q2);
newton_taylor_form access_to_adjust(integer e, const complex_number& h,
                                    const newton_taylor_form& q1, const newton_taylor_form& q2);
newton_taylor_form access_to_adjust(text_files::file_type& file, integer e, const complex_number& h,
                                    const newton_taylor_form& q1, const newton_taylor_form& q2);
// A form of degree d2 from q (k >= 2): the coefficients of orders below
// d2 moved from q, a constant on top; q keeps no coefficient.
[[nodiscard]] newton_taylor_form shift_truncate(const newton_taylor_form& q, integer d2);
[[nodiscard]] complex_number get_constant(const newton_taylor_form_rep& q, integer j);
// The constant form that makes the form on qp(1..d) vanish at sample s.
[[nodiscard]] newton_taylor_form create_constant(integer n, integer d, const vector& c,
                                                 const sample_points::standard_sample& s,
                                                 const newton_taylor_forms& qp);

// Test writers.
void test_degrees(text_files::file_type& file, const newton_taylor_form& q);
void test_evaluation1(text_files::file_type& file, const stacked_sample_grid& grid,
                      const newton_taylor_form1_rep& q1);
void test_evaluation(text_files::file_type& file, const stacked_sample_grid& grid,
                     const newton_taylor_form& q);
void write_divided_differences(text_files::file_type& file, const newton_taylor_form& q);

}  // namespace quellix::standard_divided_differences
