#pragma once
// Mixed homotopy continuation by implicit lifting: a square Laurent system
// solved for its solutions with all coordinates nonzero along the tree of
// useful directions of the recursive mixed-volume computation.
//
// For every useful direction d the unknowns change by the unimodular
// transformation T of d (d becomes the direction of unknown x_k, k the
// pivot of d); the face system (the terms of polynomials 2..n of largest
// degree in x_k, without x_k) is solved one level down the tree; every of
// its solutions is extended by the roots in x_k of the face of the first
// polynomial; these start solutions are continued to the transformed
// system along the homotopy that inverts x_k, mapped back by T, refined
// and appended. A system whose first support is a segment is solved by
// its binomial; one polynomial in one unknown by Durand-Kerner. Every
// solver returns a root count computed along the recursion: c * m(first)
// per direction (c the count of its face system), the sum of the reduced
// systems for a binomial, the number of roots for one polynomial.
//
// Reports: one line per useful direction, "++++  considering direction "
// with its entries and "  ++++", then the lines of its face system, the
// report of its continuation and that of its refinement.
//
// Solutions are appended at the end of the list given to receive them.
// Nothing is caught: an exception ends the solve, and what was appended so
// far stays in the caller's list. The module keeps no state; it draws from
// standard_random_numbers (the Durand-Kerner start points, the scaling of
// a face homotopy) and the continuation reads and may change the
// continuation parameters.
#include <vector>

#include "continuation/path_homotopy.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/polytopes/trees_of_vectors.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_laurentials.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::mixed_homotopy_continuation {

using standard_complex_numbers::complex_number;
using poly = standard_complex_laurentials::poly;
using laur_sys = standard_complex_laur_systems::laur_sys;
using vector = standard_integer_vectors::vector;
using link_to_vector = standard_integer_vectors::link_to_vector;
using complex_vector = standard_complex_vectors::vector;
using list = lists_of_integer_vectors::list;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;
using standard_complex_solutions::solution_list;
using text_files::file_type;
using trees_of_vectors::tree_of_vectors;

// ---------------------------------------------------------------------------
// Univariate, binomial and bookkeeping operations.

// A new copy of the exponent vector of the first term; null for zero (a
// term without one gives the zero vector of the others' range).
link_to_vector initial_degrees(const poly& p);
// A copy of p made by adding its terms one by one into zero.
poly re_arrange(const poly& p);
// The values x(last), x(last-1), .., x(first) put for the unknowns of p
// other than k, from the highest down: with n-1 values for p in n
// unknowns, a polynomial in the one unknown that was k. No value: a copy.
poly substitute(const poly& p, const complex_vector& x, integer k);
// For p = c1*x^a1 + c2*x^a2 (terms in order): d = a1 - a2 (a new vector),
// k the first index with d(k) /= 0 (d'first - 1 when there is none) and
// c = -c2/c1, so that p vanishes at a nonzero x exactly when x^d = c. The
// zero polynomial raises constraint_error.
void binomial(const poly& p, link_to_vector& d, integer& k, complex_number& c);
// The coefficients cp(0..deg) of p in one unknown divided by y^lo, lo its
// smallest exponent: cp(e - lo) is the coefficient of y^e; deg is the
// leading exponent minus lo (cp is empty, 0..-1, for the zero polynomial).
complex_vector polynomial_to_vector(const poly& p, integer& lo);
// The deg roots of p in one unknown after at most 10 Durand-Kerner sweeps
// (tolerance 1.0E-10) from deg random start points (one complex draw
// each), converged or not; indexed 1..deg. Nothing is drawn for deg <= 0.
complex_vector one_unknown_solve(const poly& p);
// The roots as solutions of dimension 1, in order: t = 0, m = 1, err 0.0,
// rco 1.0 and res |p(root)| (|re| + |im|), so that an unconverged root
// shows in its residual.
solution_list one_unknown_solve_list(const poly& p);
// Brings the origin into the common support l of an unmixed system p:
// when l holds the origin, q := p and shifted := false; otherwise every
// point of l is shifted by the graded maximum of l (in place), q := p with
// every polynomial shifted by the exponent vector of its first term, and
// shifted := true. Then the origin is moved to the head of l.
void normalize(const laur_sys& p, list& l, laur_sys& q, bool& shifted);
// A new system: v with the polynomials at v'first and i exchanged.
laur_sys interchange2(const laur_sys& v, integer i);
// A new system w with the range of v and w(i) = v(perm(i)).
laur_sys permute(const vector& perm, const laur_sys& v);
// newsols refined by Newton's method against p made polynomial
// (tolerances 1.0E-12 on the correction and the residual, 1.0E-8 on the
// inverse condition number, at most 5 iterations, no deflation), the
// refined solutions appended after last (sols, last: both empty or last
// the last node of sols); newsols becomes empty. The first form writes
// nothing, the second the refiner's report on file.
void refine_and_concat(const laur_sys& p, solution_list& newsols, solution_list& sols,
                       solution_list& last);
void refine_and_concat(file_type& file, const laur_sys& p, solution_list& newsols,
                       solution_list& sols, solution_list& last);

// ---------------------------------------------------------------------------
// Continuation of a face system.

// The parts of mixed_continue. With y for unknown k and u = y*t, the
// homotopy polynomial i is u^m_i * p_i(x', x_k := 1/u), x' the other
// unknowns, except for the constant term c0 of the first polynomial,
// which stands as c0*y^m_first: at t = 0 it vanishes on the face system
// and the face of the first polynomial (after y := 1/x_k), at t = 1 on p.
namespace face_continuation {

using complex_matrix = standard_complex_matrices::matrix;

// A term c*x^a of pp becomes c times the monomial with exponents a, but
// max - a(k) at k, and the power max - a(k) of t as unknown last + 1 (its
// index range first..last + 1, that of a extended by one). In the first
// polynomial the term whose a equals zeroes (the constant term) gets t^0.
poly construct_first_polynomial(const poly& pp, integer k, integer max, const vector& zeroes);
poly construct_polynomial(const poly& pp, integer k, integer max);
// The homotopy of p, k and m (m covers the range of p; the first
// polynomial takes the first entry of m, polynomial i > first takes
// m(i)), in n + 1 unknowns. When the constant term of the first
// polynomial of p has an imaginary part b with b + 1.0 = 1.0, every
// polynomial is then multiplied by its own random complex number, drawn
// in index order; without a constant term nothing is drawn.
laur_sys construct_homotopy(const laur_sys& p, integer k, const vector& m);

// The homotopy of one call made once in its evaluation forms: its value,
// its derivative in t (the last column of the Jacobian form) and its
// Jacobian matrix in the n unknowns, at x and t, into the caller's y and a
// (y with the range of p, a with those of p and x), allocating nothing
// after the first call at a dimension. prepare_threads(k) gives each of k
// workers of a loop a point (x, t) of its own, so that the list
// continuation tracks the paths at once.
class homotopy : public path_homotopy::worker_evaluations<homotopy> {
 public:
  homotopy(const laur_sys& p, integer k, const vector& m);
  const laur_sys& laurent_system() const { return h_; }
  // eval, diff_t and diff_x (as worker 0) and view(w) from the base; as
  // worker w (its point (x, t)):
  void eval_as(unsigned w, complex_vector& y, const complex_vector& x, const complex_number& t);
  void diff_t_as(unsigned w, complex_vector& y, const complex_vector& x, const complex_number& t);
  void diff_x_as(unsigned w, complex_matrix& a, const complex_vector& x, const complex_number& t);
  // A point (x, t) for each of k workers 0..k-1.
  void prepare_threads(unsigned k);
  std::size_t workers() const { return xt_.size(); }

 private:
  const complex_vector& extended(unsigned w, const complex_vector& x, const complex_number& t);
  laur_sys h_;
  standard_complex_poly_systems::poly_sys hp_;
  standard_complex_poly_sysfun::eval_poly_sys hpe_;
  standard_complex_jaco_matrices::jaco_mat j_;
  standard_complex_jaco_matrices::eval_jaco_mat je_;
  std::vector<complex_vector> xt_;  // of worker 0, 1, ...
};

// v(k) := 1/v(k) and t := 0 in every solution, in place.
void invert(integer k, solution_list& sols);
// True when a multiplicity differs from 1.
bool to_be_removed(integer flag);
// Only the solutions with m = 1 stay, in their order; the others go.
void extract_regular_solutions(solution_list& sols);

}  // namespace face_continuation

// The start solutions sols of the face system of k (coordinate k nonzero)
// tracked with coordinate k inverted from t = 0 to t = 1 along the
// homotopy of p, k and m (the paths reported on file); the end points that
// did not reach t = 1, went beyond tol_endg_at_infinity or failed are
// dropped; the others come back with coordinate k inverted again and t = 0,
// and sols keeps those with m = 1.
void mixed_continue(file_type& file, const laur_sys& p, integer k, const vector& m,
                    solution_list& sols);

// ---------------------------------------------------------------------------
// The recursion along the tree of useful directions. p is square (n
// polynomials in n unknowns, indexed from 1) and only read; the tree
// belongs to the supports of p as the operation sees them. Each operation
// returns its root count and appends its solutions to sols.

// The tree of the mixed volume of the supports of p computed first.
natural solve(file_type& file, const laur_sys& p, solution_list& sols);
// One polynomial: its roots in its one unknown (nothing written, the tree
// unused). Supports equal by identity (arrays_of_lists_utilities): the
// unmixed solver on the normalized common support, with the tree of its
// volume when tv is empty. Otherwise the mixed solver, with the tree of
// the mixed volume of the supports when tv is empty.
natural solve(file_type& file, const laur_sys& p, const tree_of_vectors& tv, solution_list& sols);
// Every polynomial with the support l, the origin at its head: the sum of
// the direction steps over the top level of tv, m(first) the largest
// inner product of l with the direction.
natural unmixed_solve(file_type& file, const laur_sys& p, const list& l, const tree_of_vectors& tv,
                      solution_list& sols);
// The first support with at most two points goes to the front (supports
// exchanged in place): with two points the binomial step on p with the
// same two polynomials exchanged; with fewer the count 0; otherwise the
// polynomials grouped by mixture, the first one shifted when it has no
// constant term, and the sum of the direction steps over tv, m(first) the
// maximal support of the first polynomial along the direction.
natural mixed_solve(file_type& file, const laur_sys& p, array_of_lists& supports,
                    const tree_of_vectors& tv, solution_list& sols);
// The first polynomial of p has two terms: x^d = c solved exactly after a
// rotation that makes d the direction of one unknown; each root put in p
// leaves a system of one unknown fewer, solved with the same tree, whose
// solutions get the root inserted, are mapped back and refined against p.
natural two_terms_solve(file_type& file, const laur_sys& p, const tree_of_vectors& tv,
                        solution_list& sols);
// The start solutions (t = 0) of one direction of the transformed system
// p: m(i+1) := the largest degree of x_k in p(i+1) and the face system of
// those terms without x_k, solved along the node's subtree (or a tree of
// its own when the node has none); every of its solutions extended by the
// roots in x_k of the face of the first polynomial (its terms of degree
// m(first) in x_k, and its constant term). The count is c * m(first).
natural project_and_solve(file_type& file, const laur_sys& p, integer k, vector& m,
                          const trees_of_vectors::node& nd, solution_list& sols);
// A new list: every solution of fs, in order, extended at position k by
// each root of f with the coordinates of the solution put for its other
// unknowns (exact roots of a binomial, Durand-Kerner for more terms,
// nothing for fewer than two terms or a binomial without nonzero root).
solution_list project_on_first_and_solve(const poly& f, integer k, const solution_list& fs);

}  // namespace quellix::mixed_homotopy_continuation
