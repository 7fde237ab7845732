#pragma once
// Trace interpolators of stacked grids: the traces of the samples of a
// component of dimension k >= 2 as Newton forms in the k slice values, and
// the equation they make; standard_trace_interpolators gathers this header
// and curve_trace_interpolators.
#include <memory>

#include "components/curve_trace_interpolators.hpp"
#include "components/sample_point_lists.hpp"
#include "components/standard_nvariate_interpolators.hpp"
#include "components/standard_stacked_sample_grids.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_nesvecs.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::standard_trace_interpolators {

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
