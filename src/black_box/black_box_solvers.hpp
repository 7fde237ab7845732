#pragma once
// The solver that asks nothing: a root count rc and the solutions of a
// polynomial system p, which stays unchanged (everything that changes
// polynomials works on a deep copy). The first road that applies decides:
//  1. one polynomial f: rc = 0 when f has no unknowns (the zero polynomial,
//     or a constant without exponents); else rc = the degree of f, and in
//     one unknown its roots by Durand-Kerner (of dimension 1), those that
//     pass the test on p (below), in several none (one equation in several
//     unknowns has no isolated solutions);
//  2. a square linear system (the first polynomial in as many unknowns as
//     p has polynomials, none of degree above 1): rc = 1 and its solution,
//     unless the matrix is singular: then there is no isolated solution,
//     rc = 0 and no solution;
//  3. every polynomial with a nonzero constant term: the black-box simplex
//     solver, taken when it solves p as a simplex system with at least one
//     solution; rc = the number of its solutions;
//  4. else (solve_by_continuation) root counting on a copy (with the mixed
//     volumes; its unknowns scaled first when its coefficients span more
//     than largest_span), and for rc > 0 the copy scaled (each equation
//     times the number of its terms over the sum of the sizes of its
//     coefficients), the paths from the start solutions tracked with one
//     random gamma by the black-box continuation and the end points
//     refined: the solutions from the start solutions with zero
//     coordinates first (in the reverse of their order), then the others,
//     scaled back where the unknowns were scaled (and refined again on p
//     where they miss it) and each tested on p (below). rc is the root
//     count, so the list can be shorter.
// The simplex and the general road need a square system: a system whose
// number of equations differs from its number of unknowns is refused
// there, before any work, by require_square. A system without polynomials
// has rc = 0 and no solution. Nothing is caught; the general road changes
// the continuation parameters (tuned to level 2), the homotopy and the
// random generator of the layers below.
// sols must be empty on entry.
#include "numbers/text_files.hpp"
#include "numbers/timing_package.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::black_box_solvers {

using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_solutions::solution_list;

// Whether p has a constant term whose real or imaginary part is not 0.0
// (a part that is not a number counts as not 0.0).
bool is_constant_in(const poly& p);
// Whether every polynomial of p has one, tested in index order; true for a
// system without polynomials.
bool are_constants_in(const poly_sys& p);

// The number of unknowns of p: the most exponents a polynomial of p has,
// unless the symbol table names fewer unknowns (a system read from text
// without its number of unknowns has as many exponents as polynomials,
// whatever it names).
integer number_of_unknowns(const poly_sys& p);
// Raises constraint_error, naming both numbers, unless p has as many
// equations as unknowns, and no polynomial has more exponents than p has
// equations (the unknowns declared beyond those named count then).
void require_square(const poly_sys& p);

// The end points of the general road are refined on the scaled copy of the
// system, and the roots of one polynomial come from an iteration on its
// monic form; before they are returned, each is tested on p itself: its
// residual relative to the size of the terms at it, the largest over the
// equations of |p_i(x)| / max(sum over the terms c x^d of p_i of |c x^d|,
// the smallest |c|) (sizes |re| + |im|; 0 for the zero polynomial), must
// be at most 1.0E-8, the residual tolerance of the refinement. (Where
// every term is smaller than the smallest coefficient, the point is near
// the zeros of the unknowns in them, as a point near an axis for x y = 0,
// and the residual is measured against that coefficient.) The others are
// not solutions of p: they are taken out, and each counts as a failure of
// the paths that reached it (its multiplicity, at least 1).
double relative_residual(const poly_sys& p, const standard_complex_solutions::solution& s);
// The same, infinite where a term is not finite.
double tested_residual(const poly_sys& p, const standard_complex_solutions::solution& s);
// The test of the written solutions: the residual tolerance of the
// refinement, on the relative residual.
inline constexpr double residual_tolerance = 1.0E-8;
// sols := its solutions that pass the test (a point at which a term is not
// finite fails it); returns the number of failed paths.
natural keep_solutions_of(const poly_sys& p, solution_list& sols);
// With failed > 0, the line "<failed> paths failed: their end points do not
// satisfy the system." ("1 path failed: its end point does not ...").
void write_failed_paths(text_files::file_type& file, natural failed);
// With missing > 0, the line "<missing> roots may be missing: their paths
// ended at regular roots that other paths reached." ("1 root may be
// missing: its path ended at a regular root that another path reached.").
void write_missing_roots(text_files::file_type& file, natural missing);

// The account of the paths of a general solve: every one of the rc paths
// ended at a root written (paths, the sum of the multiplicities of the
// roots written, each at least 1), at a regular root that another path
// reached (missing: its own root may be missing), at infinity, or failed;
// failed is what the others leave of rc.
struct path_account {
  natural rc = 0, roots = 0, paths = 0, missing = 0, at_infinity = 0, failed = 0;
  natural on_sets = 0;  // paths that ended on solution sets of positive dimension
};
// The records of a solve that lie on solution sets of positive dimension
// (written m : 0) and the paths that ended at them.
struct set_points {
  natural records = 0;
  natural paths = 0;
};
[[nodiscard]] path_account account_of(natural rc, const solution_list& sols, natural missing,
                                      natural at_infinity, const set_points& on_sets = {});
// The account after the lines above: "Root count <rc> : <paths> paths ended
// at <roots> finite roots written, <a> paths at infinity, <f> paths
// failed." with ", <missing> paths whose roots may be missing" after the
// roots written when there are such paths (singular forms for 1), and with
// failed > 0 also "At most <f> roots may be missing: their paths failed."
// ("At most 1 root may be missing: its path failed."). The records on
// solution sets of positive dimension are no roots written: their paths
// follow the missing part as "<k> paths on solution sets of positive
// dimension, ". Nothing where every path ended at a root of its own (rc,
// paths and roots equal).
void write_path_counts(text_files::file_type& file, const path_account& a);
// With paths > 0, the line "<paths> end points lie on a solution set of
// positive dimension." ("1 end point lies ...").
void write_set_points(text_files::file_type& file, natural paths);
// The lines after a general solve of rc paths that left sols: the failed
// paths, the roots that may be missing, the end points on solution sets of
// positive dimension and the account of the paths, in that order.
void write_road_account(text_files::file_type& file, natural rc, const solution_list& sols,
                        natural failed, natural missing, natural at_infinity,
                        const set_points& on_sets);

// The durations of the general road: root counting, start system and
// continuation (with the refinement).
struct general_road_times {
  timing_package::duration roco{}, hoco{}, poco{};
};
// Coefficients whose sizes span more than this factor (the largest over
// the smallest nonzero |c|) make the general road scale the unknowns.
constexpr double largest_span = 1.0E+6;
// The general road (4. above) on the square system p, with the reports of
// the root counting and the continuation on file unless it is null; the
// end points are tested on p and the number of failed paths is returned
// (and written nowhere): the finite end points that the refinement drops,
// and those that then fail the test; missing is the number of roots that
// may be missing: the end points that the check of the continuation took
// out as second ones at a regular root, where paths still ended together
// after their re-runs, and the paths at simple roots that the judgement of
// the records found (end_point_verdicts::judge_records). A system whose coefficients span more than
// largest_span is first scaled in its equations and unknowns (the
// least-squares exponents, no reduction of variability, as integer powers
// of 2; not where the scaled coefficients still span more than the
// precision of a double), solved so (its root count, start system, paths
// and refinement, so that the classes and the rco, err and res written
// are those of the scaled copy) and its end points scaled back; those that then
// fail the test but lie near the zeros of p (a relative residual below
// 1.0E-4) are refined again on p itself (the report of that refiner on
// file), and the paths of the points this refinement drops count as
// failed too. With a file, the report of such a solve then ends with a
// line that says the unknowns were scaled and by what rule, the returned
// solutions of p under "THE SOLUTIONS :" (as the mains append them) and
// the summary of their classes (m = 1 regular, else singular; real where
// the refinement of the scaled copy saw a real point). Where that scaling
// does not apply or fails, p is solved as it is.
natural solve_by_continuation(text_files::file_type* file, const poly_sys& p, natural& rc,
                              solution_list& sols, general_road_times& times, natural& missing);
// The same, with at_infinity the number of paths that the continuation
// found at infinity (classed so by its end-point check, or with an end
// point beyond the refiner's bound on infinity).
natural solve_by_continuation(text_files::file_type* file, const poly_sys& p, natural& rc,
                              solution_list& sols, general_road_times& times, natural& missing,
                              natural& at_infinity);
// The same, with on_sets the records of the solutions that lie on solution
// sets of positive dimension, judged on p (end_point_verdicts): written
// m : 0 with the inverse condition number of p there.
natural solve_by_continuation(text_files::file_type* file, const poly_sys& p, natural& rc,
                              solution_list& sols, general_road_times& times, natural& missing,
                              natural& at_infinity, set_points& on_sets);

void solve(const poly_sys& p, natural& rc, solution_list& sols);

// The refinement of the solver counts a root singular when rco, its
// estimate of the inverse condition number of the Jacobian matrix there,
// is below this.
constexpr double singular_tolerance = 1.0E-8;
// What a solution of solve is, read from its multiplicity m and its rco:
//  - multiple: m >= 2, the number of paths that ended at the root (a root
//    of multiplicity m, or a point of a component of positive dimension
//    that several paths reached);
//  - singular: m <= 1 and rco below singular_tolerance (a multiple root or
//    a point of a component that one path reached);
//  - failure: m = 0 and rco at least singular_tolerance, the mark of a
//    point whose refinement failed (solve itself returns none; the lists
//    of the gateway and of the refiners may hold them);
//  - regular: the rest, m = 1 (or m < 0, the index of another path that
//    reached the same regular root) and rco at least singular_tolerance.
enum class root_status { regular, singular, multiple, failure };
root_status status_of(const standard_complex_solutions::solution& s);
// "regular", "singular", "multiple" or "failure".
const char* status_name(root_status status);
// The same roads, the same results; the root counting and the continuation
// of the general road write their reports on file, the other roads write
// nothing.
void solve(text_files::file_type& file, const poly_sys& p, natural& rc, solution_list& sols);

}  // namespace quellix::black_box_solvers
