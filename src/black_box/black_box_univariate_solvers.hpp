#pragma once
// All complex roots of one polynomial in one unknown. The coefficient vector
// of the polynomial, made monic (divided by its leading coefficient, the
// top entry set to 1), the Durand-Kerner iteration from random start values
// on the unit circle (at most 10*d sweeps, tolerance 1.0E-13 on the largest
// residual), then one Newton step on every root. The iteration runs on the
// monic polynomial of x / 2^e, 2^e the power of two nearest to the largest
// |c(d-k)|^(1/k) of the monic coefficients c (the size of the largest
// roots), so that its values stay finite however large or small the roots
// are; its approximations are multiplied back by 2^e (exactly) before the
// Newton step on the monic polynomial itself. For large roots (e > 0) the
// tolerance is divided by 2^(ed) with the values, so that it holds on the
// monic polynomial as before; for small ones it holds on the scaled one. A degree above max_degree
// (after the shift of a Laurent polynomial) is refused with a
// constraint_error that names it, before anything is written or drawn. The roots come back as
// solutions of dimension 1 with t = 1 and m = 1, in the order of their start
// values; err is the size of the last Newton correction, rco the size of the
// derivative and res the size of the monic polynomial at the root before
// that correction (sizes |re| + |im|). A polynomial of degree 1 gives its
// root directly, with err = 0, rco = 1 and res = 0, and draws no number.
//
// Only the exponent of the first unknown of a term is read (a term without
// exponents has exponent 0): the caller passes a polynomial in one unknown.
// A Laurent polynomial with lowest exponent mindeg and highest maxdeg is
// solved as its product with x^-mindeg, so it has maxdeg - mindeg roots
// (and 0 is no root of it when mindeg > 0).
//
// A coefficient that is no longer a finite double once divided by the
// leading one raises constraint_error with that cause (the file forms have
// then written the system).
//
// Non-convergence is no error: the approximations as they are come back,
// and the file forms write "precision insufficient to reach results" before
// the table of results. Nothing is caught. No state; every search of d roots
// draws d numbers from standard_random_numbers.
//
// A multiple root stalls the iteration: its k approximations surround it at
// about the k-th root of the rounding, each its own simple root to the
// Newton step. So the approximations are grouped first: each lies in a disc
// of radius d (|p(z)| + rounding of p(z)) / |prod (z - z_j)|, and the
// approximations of overlapping discs are one group. A group of k > 1 is
// one root of multiplicity k when multiple_root_clusters confirms it by
// the derivatives of p (a group that it does not is split by distance)
// and the derivative of order k keeps half the digits at its centre (more
// than 1.0E-8 of the moduli of its terms: else the rounding of p, as near
// the roots of an expanded product of many factors, makes any cluster look
// multiple); it is written once, in the place of its first
// approximation, with m = k at its centre (the root of the derivative of
// order k - 1 near the group's mean), err the last Newton step to that
// centre, rco and res the sizes of the derivative and of p there. Every
// other approximation is a simple root, with the record above, except that
// a Newton step that raises the residual beyond the rounding of p, or that
// moves the point farther than its nearest neighbour, is not taken: the
// approximation itself is written, with err the size of that step.
#include <functional>

#include "numbers/text_files.hpp"
#include "polynomials/multiple_root_clusters.hpp"
#include "polynomials/standard_complex_laurentials.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"

namespace quellix::black_box_univariate_solvers {

using standard_complex_solutions::solution_list;
using standard_complex_vectors::vector;
using text_files::file_type;
using poly = standard_complex_polynomials::poly;
using laur = standard_complex_laurentials::poly;

// The highest degree solved: the iteration multiplies d - 1 differences of
// approximations, and 2^1023 bounds the product of differences of points
// of the unit disk only while d - 1 stays below 1024.
constexpr integer max_degree = 1024;

// The roots of p. Below degree 1 (a constant, or the zero polynomial) sols
// is left as it was given.
void black_box_durand_kerner(const poly& p, solution_list& sols);
// The maxdeg - mindeg roots of p; an empty list for a single term. The zero
// polynomial has no roots: sols is left as it was given.
void black_box_durand_kerner(const laur& p, solution_list& sols);

// The same, with the report on file: "1 1" and p (a system of one equation
// in one unknown), then either an empty line, "There are no roots to
// compute." and an empty line (degree below 1, a single Laurent term, or the
// zero polynomial), or the coefficient vector, the table of results (not
// for an ordinary polynomial of degree 1), the solutions and the timing.
void black_box_durand_kerner(file_type& file, const poly& p, solution_list& sols);
void black_box_durand_kerner(file_type& file, const laur& p, solution_list& sols);

// The steps of the entries.

// A degree above max_degree raises constraint_error naming it.
void require_degree(integer d);
// The report of the file forms from the coefficient vector on: an empty
// line, "The coefficient vector :" and what coefficients writes, then the
// roots that find gives (it may write their table of results), an empty
// line, "THE SOLUTIONS :" and the roots, an empty line and the timing of
// both.
solution_list report_roots(file_type& file, const std::function<void(file_type&)>& coefficients,
                           const std::function<solution_list()>& find);

// The monic coefficient vector 0..d of p (empty for d = -1).
vector coefficient_vector(integer d, const poly& p);
// The monic coefficient vector mindeg..maxdeg of p.
vector coefficient_vector(integer mindeg, integer maxdeg, const laur& p);
// The entries of c indexed 0..c.last() - c.first().
vector shift(const vector& c);
// The d roots of the monic c(0..d).
solution_list find_roots(integer d, const vector& c);
solution_list find_roots(file_type& file, integer d, const vector& c);
// The table of the approximations z after nb sweeps with their residuals r.
void write_results(file_type& file, natural nb, const vector& z, const vector& r);
// The approximations z(1..d) of the iteration and what one Newton step
// made of each: stepped(i), with err(i), rco(i) and res(i) as in a solution
// record, and after(i) the size of p at stepped(i).
struct approximations {
  vector z, stepped;
  standard_floating_vectors::vector err, rco, res, after;
};
// derivative(j, x): the derivative of order j of the monic polynomial at x,
// with the sum of the moduli of its terms.
using derivative_values = std::function<multiple_root_clusters::term_sums(
    integer, const standard_complex_numbers::complex_number&)>;
// The solutions of a: groups confirmed as multiple roots once, the other
// approximations as simple roots, in the order of their first
// approximations; unit is the rounding unit of the evaluation of p.
solution_list grouped_solutions(const approximations& a, double unit,
                                const derivative_values& derivative);
// One solution per index of z, in index order.
solution_list create_solution_list(const vector& z, const standard_floating_vectors::vector& err,
                                   const standard_floating_vectors::vector& rco,
                                   const standard_floating_vectors::vector& res);

}  // namespace quellix::black_box_univariate_solvers
