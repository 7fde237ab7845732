#pragma once
// The minimum of c . x over the x in n-space with a_j . x >= b(j), j = 1..m,
// by a primal simplex method that walks from vertex to vertex: a vertex is
// the point of a basis of n tight constraints, whose inverse (rows by basis
// position, basis_exchanges) is updated at every exchange. Row k of the
// inverse is the edge that raises constraint basis(k) off its bound; the
// multiplier of position k (row k times c) is the rate of the cost along
// it, and the vertex is optimal when no multiplier is below -tol. A phase
// one finds a first vertex by minimising one artificial variable s with
// a_j . x + s >= b(j).
//
// A has rows 1..n and columns 1..m, b 1..m, c, x 1..n; the nonbasic list
// holds the other m - n constraints (in increasing order from complement,
// unordered after exchanges). Every test uses the one absolute tolerance
// tol; ties go to the first position.
//
// The pivot rule has no rule against cycling. minimize records the bases it
// reaches (visited_bases) and raises constraint_error when an exchange comes
// back to one of them (the basis, nonbasic list, x and inverse then stand
// at that basis). A fallback exchange (a tight constraint parallel to the
// edge) always fails its inverse update, its rate being within tol of 0:
// minimize then leaves the basis, x and inverse as they were and ends as
// when no constraint gives a step, unbounded when none blocks the edge.
// The forms with a workspace allocate nothing once it has grown; the module
// keeps no state.
#include "polyhedral/polytopes/basis_exchanges.hpp"
#include "polyhedral/polytopes/visited_bases.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::linear_minimization {

using matrix = standard_floating_matrices::matrix;
using vector = standard_floating_vectors::vector;
using integer_vector = standard_integer_vectors::vector;

// The outcome of the ratio test: a position in the nonbasic list, the step
// along the edge and whether the position is a fallback (a tight constraint
// parallel to the edge, taken with step 0). A position one past the last
// says that no constraint blocks the edge, one before the first that the
// scan met a negative step.
struct entering {
  integer position;
  double step;
  bool fallback;
};

// The outcome of one simplex step.
struct pivot_outcome {
  bool done;
  bool unbounded;
  bool singular;
};

// The scratch of minimize: the nonbasic list, the moved vertex, the update
// column and the visited bases.
struct workspace {
  integer_vector nonbasic;
  vector moved;
  basis_exchanges::workspace update;
  visited_bases::record visited;
};

// The numbers 1..m not among basis(1..n), increasing (1..m - n); the second
// form writes them into nonbasic.
integer_vector complement(integer n, integer m, const integer_vector& basis);
void complement(integer n, integer m, const integer_vector& basis, integer_vector& nonbasic);

// The first position with the smallest multiplier when that is below -tol,
// else 0 (optimal).
integer leave_variable(const vector& c, const matrix& inverse, double tol);

// The ratio test along the edge of position k: the first nonbasic position
// with the smallest ratio slack / rate among the constraints whose rate is
// below -tol; the scan stops when the smallest ratio drops below -tol. No
// such position: the first tight constraint parallel to the edge (slack
// and rate within tol of 0) as fallback, else a position outside the list.
entering enter_variable(const matrix& a, const matrix& inverse, const vector& b, const vector& x,
                        const integer_vector& nonbasic, integer k, double tol);

// One simplex step: leave_variable, enter_variable, then the exchange of the
// two labels, x moved by the step along the edge and the inverse updated
// (singular when that update fails; labels and x have moved then). Done,
// nothing changed, when the vertex is optimal or no position was found.
pivot_outcome pivoting(integer n, integer m, const matrix& a, const vector& c, const vector& b,
                       matrix& inverse, vector& x, integer_vector& basis, integer_vector& nonbasic,
                       double tol);

// a_j . x over rows 1..n; c . x over 1..n; the residuals a_j . x - b(j),
// j = 1..m, into residuals (1..m), returning c . x.
double eval(integer n, integer j, const matrix& a, const vector& x);
double eval(integer n, const vector& c, const vector& x);
double eval(integer n, integer m, const matrix& a, const vector& b, const vector& c,
            const vector& x, vector& residuals);

// a_j . x >= b(j) - tol for every j of b's range.
bool valid_solution(integer n, const matrix& a, const vector& b, const vector& x, double tol);

// a is one of v(1..n).
bool is_in(integer n, const integer_vector& v, integer a);
// v(i) < a for every position i of v other than k.
bool minimum(const integer_vector& v, integer k, integer a);

// The phase-one problem in (x, s), the caller having set basis(n + 1) to
// m + 1 and x(n + 1) to 0: a2 (rows 1..n + 1, columns 1..m + 1) holds
// (a_j, 1) for the constraints not in basis(1..n), (a_j, 0) for those in it
// and (0, ..., 0, 1) for s >= 0; b2 = (b, 0), c2 = (0, ..., 0, 1). s starts
// at the largest violation at x and its constraint (the first on ties)
// takes basis position n + 1.
void feasibility_model(integer n, integer m, const matrix& a, const vector& b,
                       integer_vector& basis, vector& x, matrix& a2, vector& b2, vector& c2);

// The problem whose vertex of basis 1..n is x0: the constraints
// -x(i) >= -x0(i) (columns -e_i) followed by those of a, with inverse -I.
void initialize(integer n, integer m, const matrix& a, const vector& b, const vector& x0,
                integer_vector& basis, matrix& extended, matrix& inverse, vector& rhs);

// Phase one: failure when a has rank below n within tol or no point lies
// within tol of the constraints; otherwise x is a vertex that satisfies
// them, and the second form gives its basis and inverse. The outputs are
// written only on success.
bool feasible(integer n, integer m, const matrix& a, const vector& b, double tol, vector& x);
bool feasible(integer n, integer m, const matrix& a, const vector& b, double tol, vector& x,
              matrix& inverse, integer_vector& basis);

// The simplex from the vertex x with its basis and inverse, until optimal
// or no step is found; true when unbounded.
bool minimize(integer n, integer m, const matrix& a, const vector& c, const vector& b, vector& x,
              matrix& inverse, integer_vector& basis, double tol);
bool minimize(integer n, integer m, const matrix& a, const vector& c, const vector& b, vector& x,
              matrix& inverse, integer_vector& basis, double tol, workspace& ws);
// The same from a feasible point x, made a vertex by the constraints
// -x(i) >= -x(i) of initialize.
bool minimize(integer n, integer m, const matrix& a, const vector& c, const vector& b, vector& x,
              double tol);

}  // namespace quellix::linear_minimization
