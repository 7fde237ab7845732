#pragma once
// Tracking the paths of a homotopy one at a time. The start solutions are
// never held as a list: each one is made (total degree: from its number;
// linear product: the next one of the enumeration of the linear-product
// system), or read (cheater: from a file of start solutions), just before
// its path is tracked; the end point is classified and written to the
// output file as soon as the path ends, and its record is freed before the
// next start solution is made.
//
// The three drivers run one loop. It replaces the homotopy of
// standard_homotopy by gamma (1 - t)^2 q + t^2 p with a new random gamma
// (and leaves it in place), takes the path and end-game settings from the
// continuation parameters once, and for every path: sets t := 0, follows
// the path to the end-game distance and runs the end game to t = 1 (both
// with tolerance 1e-12, affine correction, no direction estimate), tracing
// on the output file at the output level of process_io; then writes the
// path end under its number with its class (write_path_end). After the
// last path it writes
//    Number of path failures      : f
//    Number of regular solutions  : r
//    Number of singular solutions : s
// an empty line and the times tagged "tracking <len> paths". With report
// on, every path gives one line on the current output: its number (and,
// for the made start solutions, its choice), then the kind of its end.
// Exceptions pass to the caller; the output file then keeps the paths
// written so far, without the summary.
//
// The output file of the dialogue holds the target system, "THE START
// SYSTEM :" and the start system, the continuation parameters, the output
// level, "THE SOLUTIONS :" with the header of a list of len solutions of
// dimension n, the path ends and the summary.
#include <functional>
#include <string_view>

#include "continuation/standard_continuation_data.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::drivers_to_track_paths {

using standard_complex_poly_systems::link_to_poly_sys;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::link_to_solution;
using standard_continuation_data::solu_info;
using text_files::file_type;
using natural_vector = standard_natural_vectors::vector;

// The tolerance on t of both stages of every path.
inline constexpr double tracking_tolerance = 1.0E-12;
// The tolerance of the classification of a path end, on t, correction and
// residual, and the bound on rcond below which an end is singular.
inline constexpr double classification_tolerance = 1.0E-8;
// The tolerance of the linear-product driver on pivots and rcond.
inline constexpr double linear_product_tolerance = 1.0E-10;

// The counts of path ends by kind.
struct path_counts {
  natural failures = 0;
  natural regulars = 0;
  natural singulars = 0;
};

// The kind of a path end as one line of the current output: 0 "  diverged",
// 1 "  regular", 2 "  singular", any other "  kind unknown".
void report_kind(integer kind);

// The end of path k on file: "== k = " with the counters of s and its
// class ("failure" when |Re t - 1| > 1e-8 or both the absolute correction
// and the absolute residual exceed 1e-8; else "singular solution" when
// rcond < 1e-8; else "regular solution"), then the solution block. The
// class is counted in counts; with report on, report_kind ends the screen
// line of the path. Returns the kind: 0 failure, 1 regular, 2 singular.
natural write_path_end(file_type& file, bool report, natural k, const solu_info& s,
                       path_counts& counts);

// What a start-solution step hands to the loop: the next start solution
// (null when there is none), its number, whether the loop may go on after
// its path, and how many choices were passed over before it without a
// start solution (each counted as a path failure).
struct start_solution {
  link_to_solution ls;
  natural k = 0;
  bool cont = true;
  natural skipped = 0;
};
// A step next(n) gives the next start solution of dimension n.
using start_step = std::function<start_solution(natural)>;

// The loop of the drivers below (see the head of this file), over at most
// len start solutions of dimension n given by next; p is the target and q
// the start system. With from_zero off a start solution keeps the t that
// next gave it (a start solution at t = 1 is only corrected there).
void homotopy_track(file_type& file, bool report, const poly_sys& p, const poly_sys& q, natural len,
                    natural n, const start_step& next, bool from_zero = true);

// The drivers. len is the number of paths to track at most, n the
// dimension of the start solutions; p and q have as many equations. With
// report on, the numbers on the screen take as many places as len has
// digits.

// The start solutions read one at a time from infile, which stands at the
// first solution of a list of dimension n; the paths are numbered 1, 2, ...
// in file order, and exactly len are tracked (a missing or malformed
// solution raises the reader's exception).
void cheater_track(file_type& file, file_type& infile, bool report, const poly_sys& p,
                   const poly_sys& q, natural len, natural n);

// q a total-degree start system, equation i a x_i^d(i) + b (leading term
// first): start solution k has the d(i)-th roots of -b/a of choice
// root_map(n, k, d, ...), the last unknown fastest; the screen line of
// path k shows k and "  s = " with the choice. A start system of another
// form is refused: a line on the current output and on file names the
// first equation that is not of that form, and no path is tracked.
void total_degree_track(file_type& file, bool report, const poly_sys& p, const poly_sys& q,
                        natural len, natural n);
// 0 when the i-th equation of q, for every i, is a x_i^d + b with d >= 1
// and a, b nonzero, or a nonzero constant (which leaves no start
// solution); otherwise the number i of the first equation that is neither.
natural equation_not_of_total_degree_form(const poly_sys& q);
// "Equation i of the start system is not of the form a*x^d + b in unknown
// i; no path is tracked." as one line on file.
void report_not_of_total_degree_form(file_type& file, natural i);

// q the expansion of the linear-product system held by
// standard_linear_product_system: the start solutions are those of its
// nonsingular choices in the order of get_next_linear_product_start_solution
// (tolerance 1e-10), path k the k-th choice examined. A choice that passes
// the row reduction but whose rcond is below the tolerance has no start
// solution: it is passed over, its number used up, and counted among the
// path failures, so that the last number equals the sum of the three
// counts. The loop ends after len choices or at the end of the enumeration.
// n is not used: a start solution has one coordinate per equation of q.
void linear_product_track(file_type& file, bool report, const poly_sys& p, const poly_sys& q,
                          natural len, natural n);

// Start solutions of the linear-product system, one at a time. d holds the
// numbers of hyperplanes per equation, cp = consecutive_products(d); a
// start solution is a new record with t = 0, m = 1, err = 0, res = 0. With
// report on, every choice solved writes on the current output: its number
// right-aligned in width places, the separator ("  s = " for get_lex,
// "  s =" otherwise), the entries of the choice each after a blank, " fail "
// or " okay ", " rcond =" and rcond (3 places before the point, 3 after,
// exponent 3); a failed choice then ends the line with "  no path" (" no
// path" for get_next). A choice that cannot be formed shows rcond 0. A
// failure leaves ls as it came.

// The choice of number i (root_map: 0 gives d, a number beyond the product
// of d fails) with rco = 1; fails when rcond < tol.
bool get_lex_linear_product_start_solution(bool report, natural n, const natural_vector& d,
                                           const natural_vector& cp, natural i, natural width,
                                           double tol, link_to_solution& ls);
// The first choice after number i whose rcond is at least tol, i set to its
// number, with rco = rcond; fails with i = len when there is none (at once
// when i >= len).
bool next_lex_linear_product_start_solution(bool report, natural n, const natural_vector& d,
                                            const natural_vector& cp, natural& i, natural len,
                                            natural width, double tol, link_to_solution& ls);
// The enumeration of standard_linear_product_system: i = 0 starts it
// (get_first), i > 0 continues it (get_next) from the choice s and the
// degrees d; the first overload leaves the choice in s, the second keeps it
// in the module. Fails, with i and ls as they came and nothing written,
// when no choice follows or when no enumeration was started. Otherwise i
// grows by one and the choice is solved: rco = rcond, and a failure when
// rcond < tol (the next call goes on after that choice). n and len are not
// used by the first overload, len not by the second.
bool get_next_linear_product_start_solution(bool report, natural n, natural_vector& s,
                                            const natural_vector& d, natural& i, natural len,
                                            natural width, double tol, link_to_solution& ls);
bool get_next_linear_product_start_solution(bool report, natural n, natural& i, natural len,
                                            natural width, double tol, link_to_solution& ls);

// Readers and writers of the dialogue. The systems are read with
// standard_complex_poly_systems_io (a symbol table is made when there is
// none); an exception writes "Exception raised while reading target
// system." (or "... start system.", "... linear-product start system.")
// as a line of the current output and is raised again.
void read_target_system(file_type& file, link_to_poly_sys& p);
void read_start_system(file_type& file, link_to_poly_sys& q);
// Reads a product form, stores its factors as the hyperplanes of the
// linear-product system and gives its expansion in q. A factor that is not
// linear fails: the lines "Storing the system as a linear product-system
// failed!" and "Please check start system on file and try again later." on
// the current output, fail = true and q as it came.
void read_linear_product_start_system(file_type& file, link_to_poly_sys& q, bool& fail);
// The stored linear-product system in product form: n on a line, then each
// equation as its factors joined by stars, closed by a semicolon.
void write_linear_product_start_system(file_type& file, natural n);
// From the current position, the text "SOLUTIONS" and the rest of its line,
// then the number and the dimension of the solutions; both 0 when the text
// is not found. A malformed or negative number writes "Exception raised
// while scanning for solutions." and raises.
void scan_for_start_solutions(file_type& file, natural& len, natural& dim);

// The dialogue: the target system from target, written to out (its number
// of equations, then its polynomials); the menu of the kind of start
// system, answered with 1, 2 or 3; then the second form.
void read_systems_and_track(file_type& target, file_type& start, file_type& out);
// From the start system on: kind '1' a total-degree start system, '2' a
// linear-product start system in product form, '3' a start system with its
// solutions after "SOLUTIONS". The start system is read (a product form
// that cannot be stored, or a start system for '1' that is not of
// total-degree form, ends the dialogue with its message, nothing more asked
// or written); the question whether to monitor the progress; "THE START
// SYSTEM :" and q on out; len and n (the product of the degrees of q and
// its number of equations, or the numbers after "SOLUTIONS"); the
// continuation parameters and the output level; "THE SOLUTIONS :" and the
// header of the list on out; then the driver of the kind. Another kind
// raises constraint_error.
void read_systems_and_track(const poly_sys& p, file_type& start, file_type& out, char kind);

}  // namespace quellix::drivers_to_track_paths
