#pragma once
// Numerical factorization of one polynomial p in n unknowns. The d = deg p
// witness points on a random line b + t v (the hypersurface root finder,
// tolerance 1.0e-13, at most 20 d sweeps, a second line after a failure),
// grouped into irreducible factors by monodromy loops (factor) or by the
// combinatorial linear-trace search on three parallel lines (trace_factor);
// repeated factors one multiplicity k at a time on the random derivative
// rdp(k) of p along v, in which their points are simple. Then the linear
// trace test of every factor (certify), its interpolation into a
// normalised polynomial (interpolate: divided differences in the plane, a
// trace interpolator on a full stacked grid in more unknowns), and the
// product of the factors with their multiplicities (multiply). In more
// than two unknowns interpolate takes a factor of one point as the tangent
// hyperplane there and the largest factor of multiplicity 1 as the
// quotient of p by the others (factor_quotients), and a full grid finds
// the points on its moved lines by root finding where the linear trace of
// the factor tells them apart, and the three lines of the trace test follow
// the points in large steps where their ends are vouched for
// (factor_samples_on_lines); else the hypersurface sampler.
//
// Results: factors, the compacted partition (every slot a group) of the
// labels of wp; wp the distinct witness points (parameters on the line,
// points within 1.0e-8 counting as one) and mw their multiplicities; mf the
// multiplicity of each factor; rdp the random derivatives (rdp(1) a copy of
// p, normalised when some point is multiple). When fail is true (no
// witness points, as for a constant), factors holds the d singletons, wp,
// mw and mf are empty and rdp is null. b and v receive the line; r and R
// the cluster radii of the roots.
//
// remove_duplicates keeps a point, and with m its multiplicity, unless it
// lies within tol of a point kept before it, so wp and mw have equal
// lengths. leading_coefficient gives 1 when no coefficient passes tol, and
// normalize then divides nothing. The trace route leaves the state of the
// hypersurface sample grids set; the certification and the interpolation
// of a factor set it and clear it again. Magnitudes are absval.
//
// The combinatorial search tries up to 2^k subsets of k points, so
// trace_factor leaves more than 14 points of one multiplicity to silent
// monodromy loops, with the line "More than 14 points: grouped by
// monodromy loops." in its reporting form.
//
// The trace test is only as good as its samples: a grid with a sample off
// the hypersurface (relative residual above 1.0e-8, or a path the sampler
// did not finish) or two coinciding samples is not used; the combinatorial
// route then leaves those points as singletons and certify_factor returns
// infinity, with the line "The samples of the trace test are off the
// hypersurface or coincide." in the reporting forms, so that the
// validation of the product fails instead of a wrong group passing.
#include "components/factorization_operations.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"
#include "vectors/standard_natural_vecvecs.hpp"

namespace quellix::multivariate_factorization {

using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::link_to_poly_sys;
using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_vectors::vector;
using standard_natural_vecvecs::link_to_vecvec;
using standard_natural_vecvecs::vecvec;
using natural_vector = standard_natural_vectors::vector;
using double_vector = standard_floating_vectors::vector;

// ---------------------------------------------------------------------------
// Grouping the witness points. The reporting factor writes the root
// finder's report, the breakup's (with output) and the groups; the
// reporting trace_factor the combinatorial search.

void factor(const poly& p, natural n, natural d, link_to_vecvec& factors, natural_vector& mf,
            vector& b, vector& v, vector& wp, natural_vector& mw, link_to_poly_sys& rdp,
            double_vector& r, double_vector& R, bool& fail);
void factor(const poly& p, natural n, natural d, link_to_vecvec& factors, natural_vector& mf,
            vector& b, vector& v, vector& wp, natural_vector& mw, link_to_poly_sys& rdp,
            bool& fail);
void factor(text_files::file_type& file, bool output, const poly& p, natural n, natural d,
            link_to_vecvec& factors, natural_vector& mf, vector& b, vector& v, vector& wp,
            natural_vector& mw, link_to_poly_sys& rdp, double_vector& r, double_vector& R,
            bool& fail);
void factor(text_files::file_type& file, bool output, const poly& p, natural n, natural d,
            link_to_vecvec& factors, natural_vector& mf, vector& b, vector& v, vector& wp,
            natural_vector& mw, link_to_poly_sys& rdp, bool& fail);
void trace_factor(const poly& p, natural n, natural d, link_to_vecvec& factors, natural_vector& mf,
                  vector& b, vector& v, vector& wp, natural_vector& mw, link_to_poly_sys& rdp,
                  double_vector& r, double_vector& R, bool& fail);
void trace_factor(text_files::file_type& file, const poly& p, natural n, natural d,
                  link_to_vecvec& factors, natural_vector& mf, vector& b, vector& v, vector& wp,
                  natural_vector& mw, link_to_poly_sys& rdp, double_vector& r, double_vector& R,
                  bool& fail);

// ---------------------------------------------------------------------------
// Certification, interpolation and multiplication of the factors (the
// values above, unchanged; mw is not used). A factor of multiplicity k > 1
// is sampled on rdp(k), one of multiplicity 1 on p.

// |value of the linear trace - sum| of the points w of q on a third
// parallel line; the largest over all factors (0.0 for none). The
// reporting forms write the values of every factor.
[[nodiscard]] double certify_factor(const poly& q, const vector& b, const vector& v,
                                    const vector& w);
[[nodiscard]] double certify_factor(text_files::file_type& file, const poly& q, const vector& b,
                                    const vector& v, const vector& w);
[[nodiscard]] double certify(const poly& p, const vector& b, const vector& v, const vector& wp,
                             const natural_vector& mw, const vecvec& factors,
                             const natural_vector& mf, const link_to_poly_sys& rdp);
[[nodiscard]] double certify(text_files::file_type& file, const poly& p, const vector& b,
                             const vector& v, const vector& wp, const natural_vector& mw,
                             const vecvec& factors, const natural_vector& mf,
                             const link_to_poly_sys& rdp);
// The normalised polynomial through the points w of q; one per factor,
// over the range of factors. One factor of multiplicity 1 holding deg p
// points is p itself, normalised, without interpolation (the reporting
// form says "One factor of degree deg(p): p itself."). The reporting
// forms write the fit on the grid and, in more than two unknowns, the size
// of the grid first. A full grid past 1,000,000 samples is not made: the
// factor is then zero, with the line "The full grid of this factor is past
// the limit of 1000000 samples: the factor is not interpolated.", and the
// product of the factors fails its validation.
[[nodiscard]] poly interpolate_factor(const poly& q, const vector& b, const vector& v,
                                      const vector& w);
[[nodiscard]] poly interpolate_factor(text_files::file_type& file, const poly& q, const vector& b,
                                      const vector& v, const vector& w);
[[nodiscard]] link_to_poly_sys interpolate(const poly& p, const vector& b, const vector& v,
                                           const vector& wp, const natural_vector& mw,
                                           const vecvec& factors, const natural_vector& mf,
                                           const link_to_poly_sys& rdp);
[[nodiscard]] link_to_poly_sys interpolate(text_files::file_type& file, const poly& p,
                                           const vector& b, const vector& v, const vector& wp,
                                           const natural_vector& mw, const vecvec& factors,
                                           const natural_vector& mf, const link_to_poly_sys& rdp);

}  // namespace quellix::multivariate_factorization
