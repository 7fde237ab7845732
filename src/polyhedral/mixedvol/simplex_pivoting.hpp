#pragma once
// The pivoting primitives of the small linear programs of the MixedVol
// search. The choice of the basis position that leaves, the ratio tests that
// choose the constraint row that enters, and the exchange of the two in an
// explicit basis inverse.
//
// The program: minimise <c, x> over x in d dimensions subject to the rows r
// of a matrix A, <a_r, x> <= b_r, with a_r = (A(r, 0), ..., A(r, d-1)) and
// b_r = A(r, h) for the right-hand-side column h. A basis has d positions;
// the basis index list holds for each position the row that holds it, or -1
// for a free position. Row p of the basis inverse is the edge direction of
// position p: for every position q that holds a row, <a_(row of q), row p>
// is 1 when q = p and 0 otherwise. Moving x to x - t row p keeps the other
// held rows active and changes the cost by -t s_p, s_p = <row p, c> being
// the reduced cost of position p.
//
// Every vector and matrix is indexed from 0; each routine checks at entry
// that its arrays cover the indices it reads (constraint_error) and then
// works on the raw entries. Nothing allocates, and none of the routines
// moves x: the caller moves it along the direction before update_base.
#include "numbers/errors.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::simplex_pivoting {

using standard_floating_matrices::matrix;
using fvector = standard_floating_vectors::vector;
using ivector = standard_integer_vectors::vector;

// The pivot and reduced-cost tolerance, and the start of the ratio tests
// (its negative starts the maxima).
inline constexpr double eps = 1.0E-06;
inline constexpr double dbl_max = 1.0E+20;

// A pivot below eps in absolute value: the entering row is nearly a
// combination of the rows that stay in the basis.
class singular_base : public error {
 public:
  explicit singular_base(const std::string& where) : error(where) {}
};

// No row blocks the move along the chosen direction.
class unbounded_lp : public error {
 public:
  explicit unbounded_lp(const std::string& where) : error(where) {}
};

// The largest reduced cost <row p, c> over the positions p = 0..d-1 and its
// position (ties keep the first). best starts at -dbl_max and position at
// -1; the position means something only when best rose above the start.
void search_outgoing(integer d, const fvector& c, const matrix& binv, double& best,
                     integer& position);
// The same over the positions that hold a row; never a free position.
void search_outgoing(integer d, const fvector& c, const ivector& basis, const matrix& binv,
                     double& best, integer& position);

// The ratio test along row p of the basis inverse over the candidate rows
// list(0..m-1) that no position holds: a row blocks when its delta
// <row p, a_r> is below -eps, at the step t = (<x, a_r> - b_r) / delta; the
// smallest step wins, ties to the first candidate. Returns the step and the
// row (not its place in the list); raises unbounded_lp when no row blocks.
void search_incoming(integer m, integer d, integer h, integer p, const ivector& list,
                     const ivector& basis, const fvector& x, const matrix& a, const matrix& binv,
                     double& step, integer& row);
// The same along the given direction; the integer argument is not read.
// When no row blocks: row -1 and step dbl_max, nothing raised.
void search_incoming(integer m, integer d, integer h, integer unused, const ivector& list,
                     const ivector& basis, const fvector& x, const fvector& direction,
                     const matrix& a, double& step, integer& row);
// Along row p of the basis inverse over the rows 0..m-1 that no position
// holds, with the non-strict rules: a row blocks when delta <= -eps, and a
// step equal to the smallest so far replaces it (ties to the last row).
// Raises unbounded_lp when no row blocks.
void search_incoming(integer m, integer d, integer h, integer p, const ivector& basis,
                     const fvector& x, const matrix& a, const matrix& binv, double& step,
                     integer& row);

// Exchanges the row of position p for row k: with piv = <row p, a_k>, row p
// becomes row p / piv and every other row q becomes row q - <row q, a_k>
// times the new row p; then basis(p) = k. Raises singular_base, changing
// nothing, when |piv| < eps.
void update_base(ivector& basis, matrix& binv, integer d, integer p, integer k, const matrix& a);

}  // namespace quellix::simplex_pivoting
