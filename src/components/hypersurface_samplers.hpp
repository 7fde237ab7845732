#pragma once
// Witness points of one hypersurface p = 0 on a line b + t v. The d roots
// t of f(t) = p(b + t v) by Durand-Kerner sweeps from the roots of unity,
// their multiplicities and clusters, and their Newton refinement along the
// line (on random derivatives of p for multiple roots).
//
// ep is the array ep(0..n) of evaluation forms: ep(0) of p, ep(i) of the
// partial derivative of p in unknown i, built and owned by the caller. The
// vectors t, res, err (and m) share t's index range: res(i) is f at the
// iterate before the last step of root i, err(i) that step itself.
// Magnitudes are absval.
//
// A zero derivative along the line: at an exact root (f = 0) the step is 0
// and t stays; else the step raises constraint_error before t changes. In
// the refiners that ends the loop of that root as a failure, its t, res and
// err keeping their values from before that step, and the next root is
// refined.
//
// Witness points per set of unknowns: along a special direction, random
// (of modulus 1) in the unknowns of one set and zero elsewhere, f(t) has
// the degree of p in that set, and its roots are found set by set.
#include "components/hypersurface_path_trackers.hpp"
#include "components/newton_on_lines.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "start_systems/partitions_of_sets_of_unknowns.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::hypersurface_samplers {

using partitions_of_sets_of_unknowns::partition;
using standard_complex_numbers::complex_number;
using standard_complex_poly_sysfun::eval_poly_sys;
using standard_complex_poly_systems::link_to_poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_vectors::vector;
using standard_complex_vecvecs::vecvec;
using natural_vector = standard_natural_vectors::vector;
using double_vector = standard_floating_vectors::vector;
using boolean_array = ranged_arrays::ranged_array<bool>;

// ---------------------------------------------------------------------------
// Witness points of p of degree d on the line b + t v. ep is the form of p.
// Every member starts at the d-th roots of unity and runs at most maxit
// Durand-Kerner sweeps to tolerance eps (restarting at a random point of the
// unit circle a root whose update raises constraint_error). The roots-only
// members return the verdict of the sweeps. The others take approximations
// within 0.1 of each other as a cluster, and a cluster of k as one root of
// multiplicity k only when the derivatives of f of orders below k - 1
// vanish, to the rounding of their terms and of the point, at the nearby
// root of the one of order k - 1; a cluster that does not is split at a tenth of its
// tolerance (down to 1e-6), so that simple roots close to each other stay
// simple. They analyse the clusters (r, R as in cluster_analysis), refine
// the roots with refine_roots with multiplicities and fail when it fails
// or when a refined point is not on_hypersurface with tolerance 1e-8; rdp
// receives the random derivatives. The reporting members write the
// sweeps' report, the cluster analysis and the refiner's lines. With
// d < 1 there are no witness points: every member returns true at once,
// leaving its out arguments.

[[nodiscard]] bool generic_points(text_files::file_type& file, const poly& p,
                                  const eval_poly_sys& ep, natural d, const vector& b,
                                  const vector& v, double eps, natural maxit, vector& t);
[[nodiscard]] bool generic_points(text_files::file_type& file, const poly& p,
                                  const eval_poly_sys& ep, natural d, const vector& b,
                                  const vector& v, double eps, natural maxit, vector& t,
                                  natural_vector& m);
[[nodiscard]] bool generic_points(text_files::file_type& file, const poly& p,
                                  const eval_poly_sys& ep, natural d, const vector& b,
                                  const vector& v, double eps, natural maxit, vector& t,
                                  natural_vector& m, link_to_poly_sys& rdp);
[[nodiscard]] bool generic_points(text_files::file_type& file, const poly& p,
                                  const eval_poly_sys& ep, natural d, const vector& b,
                                  const vector& v, double eps, natural maxit, vector& t,
                                  natural_vector& m, link_to_poly_sys& rdp, double_vector& r,
                                  double_vector& R);
[[nodiscard]] bool generic_points(const poly& p, const eval_poly_sys& ep, natural d,
                                  const vector& b, const vector& v, double eps, natural maxit,
                                  vector& t);
[[nodiscard]] bool generic_points(const poly& p, const eval_poly_sys& ep, natural d,
                                  const vector& b, const vector& v, double eps, natural maxit,
                                  vector& t, natural_vector& m);
[[nodiscard]] bool generic_points(const poly& p, const eval_poly_sys& ep, natural d,
                                  const vector& b, const vector& v, double eps, natural maxit,
                                  vector& t, natural_vector& m, link_to_poly_sys& rdp);
[[nodiscard]] bool generic_points(const poly& p, const eval_poly_sys& ep, natural d,
                                  const vector& b, const vector& v, double eps, natural maxit,
                                  vector& t, natural_vector& m, link_to_poly_sys& rdp,
                                  double_vector& r, double_vector& R);

// Over z's range: r(i) the largest modulus distance from z(i) to another
// z(j) closer than tol, else 0.0; R(i) the smallest distance at or beyond
// tol, else -1.0.
void cluster_analysis(const vector& z, double tol, double_vector& r, double_vector& R);
// Over z's range: m(i) is 1 plus the number of other z(j) within modulus
// distance tol, boundary included.
[[nodiscard]] natural_vector multiplicities(const vector& z, double tol);

// The Durand-Kerner iteration itself, with lc the leading coefficient of f:
// at most maxit sweeps over z, res(i) := f(z(i)) / lc after each update (an
// update that raises restarts z(i) on the unit circle and keeps res(i)).
// The silent driver stops once the max norm mx of res is at most eps and
// above the one of the sweep before (which starts at 1.0), the reporting
// driver once it is at most eps and not below it, and then writes mx, the
// verdict and every z(i) with |res(i)|. Without a stop, fail is mx > eps;
// maxit = 0 runs no sweep and fails.
struct sweeps {
  natural count;
  bool fail;
};
sweeps silent_durand_kerner(const eval_poly_sys& ep, const vector& b, const vector& v,
                            const complex_number& lc, vector& z, vector& res, natural maxit,
                            double eps);
sweeps reporting_durand_kerner(text_files::file_type& file, const eval_poly_sys& ep,
                               const vector& b, const vector& v, const complex_number& lc,
                               vector& z, vector& res, natural maxit, double eps);

// ---------------------------------------------------------------------------
// Witness points for sets of unknowns.

// Over z's range, set by set: a new vector 1..n, entry j a random1 draw
// when unknown j is in z(k), else zero (drawn unknown by unknown).
[[nodiscard]] vecvec random_multihomogeneous_directions(natural n, const partition& z);
// The same over the sets 1..(number of sets of equation i) of the set
// structure; empty when equation i has no sets.
[[nodiscard]] vecvec random_set_structure_directions(natural n, natural i);

// For each set k of z in turn, with d the degree of p in z(k): nothing for
// d <= 0, else the d roots on the line b + t v(k) by the roots-only member
// above, stored as a new vector in t(k) on success. Returns true at the
// first set that fails, leaving t(k) and the later links alone; false after
// the last set. The reporting form writes per set the direction and what it
// computes, and the verdict.
[[nodiscard]] bool generic_points(const poly& p, const eval_poly_sys& ep, const partition& z,
                                  const vector& b, const vecvec& v, double eps, natural maxit,
                                  vecvec& t);
[[nodiscard]] bool generic_points(text_files::file_type& file, const poly& p,
                                  const eval_poly_sys& ep, const partition& z, const vector& b,
                                  const vecvec& v, double eps, natural maxit, vecvec& t);

}  // namespace quellix::hypersurface_samplers
