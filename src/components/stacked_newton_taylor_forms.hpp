#pragma once
// Newton-Taylor forms of solution sets on stacked grids, with the steps of
// their construction and their test writers.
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

#include "components/sample_points.hpp"
#include "components/standard_divided_differences.hpp"
#include "components/standard_stacked_sample_grids.hpp"
#include "numbers/text_files.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_divided_differences {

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
