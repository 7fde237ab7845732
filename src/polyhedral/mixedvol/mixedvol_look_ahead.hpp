#pragma once
// The look ahead of the MixedVol search: the test that no mixed cell lies
// below a node of the index tree, which lets the search skip the node.
//
// The test runs below a node at level l >= 3, before its
// program is formed: a cell below the node has an inner normal in the
// region of the parent's program (the program of level l - 1, whose rows
// are among the cell's conditions) with the node's own row tight, and at
// that normal mixture(j) + 1 >= 2 points of every later support j are
// lowest together, all of them related to the points fixed so far. When
// the lowest of those points is the same one all over that region, no cell
// lies below the node, and the search may skip it: the cells and their
// order stay the same. The region is the parent's program with the
// position that holds the node's row locked, so that row stays tight; the
// parent's matrix and the rows of the later supports with the parent's
// eliminations are there before the node's program is formed, so a
// skipped node costs no forming at all. Each test starts from the state
// that the parent's program stored with the node and minimises, for one
// other point q, its height above the lowest point v at the state; a
// minimum at or below the tolerance (or no minimum) keeps the node. Every
// doubt (a singular pivot, a run of pivots too long, no locked position)
// keeps it.
//
// A test costs programs and pivots of its own, so the search runs it at a
// level only while it pays there: while the nodes it skipped, times the
// work that the search did per node at and below that level, exceed the
// work of the tests (programs and pivots, weighted). Every level runs the
// first tests, and one node in probe_period keeps running them while the
// tests do not pay, so that the measures follow the search. The choice
// changes the work, never the cells.
#include <cstdint>

#include "numbers/standard_integer_numbers.hpp"
#include "polyhedral/mixedvol/form_lp.hpp"
#include "polyhedral/mixedvol/index_tree_lp.hpp"
#include "polyhedral/mixedvol/relation_table.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::mixedvol_look_ahead {

using ivector = standard_integer_vectors::vector;
using standard_floating_matrices::matrix;

class look_ahead {
 public:
  explicit look_ahead(form_lp::level_tables& t)
      : n_(static_cast<integer>(t.ahead.point.length())), w_(t.ahead) {}

  // The work (programs and pivots) of the search's own programs at a node
  // of level l that it did not skip.
  void searched(integer l, std::int64_t work);

  // Whether to test the node at level l now.
  bool worth_testing(integer l);

  // Whether no cell lies below the node at level l >= 3, whose fixed row
  // t.fixed_index(l) of level l - 1 the parent's program found with the
  // state parent; supports level_support(l) + 1 .. nsup - 1 are to come.
  bool no_cell_below(integer nsup, const ivector& mixture, const ivector& sup_start,
                     const relation_table::boolean_matrix& relation, form_lp::level_tables& t,
                     integer l, const index_tree_lp::lpdata& parent);

 private:
  static constexpr double tolerance = 1.0E-6;
  static constexpr int most_pivots = 1000;
  static constexpr std::int64_t first_tests = 64, probe_period = 16;
  // A program or pivot of a test against one of the search (measured on
  // katsura 8 and cyclic 8: 0.5 to 1.5 cost about the same).
  static constexpr double test_weight = 1.0;

  // The points of support j related to the points fixed at levels 1..up
  // and to the node's point, each row the point's row of level 0 with the
  // eliminations of level up applied as form_lp applies them; their number.
  // All but the node's point are the same for the siblings below one
  // parent, so they are kept with the parent's level.
  integer rows_of_support(integer j, const ivector& sup_start,
                          const relation_table::boolean_matrix& relation, form_lp::level_tables& t,
                          integer up);

  // The lifted height of point p (a row of the support's rows) at the normal x.
  double height(integer p, const double* x) const;
  double height(integer p) const { return height(p, w_.point.data()); }

  // The heights of points p .. p + 3 at x, each sum in the order of height's,
  // the four at once so that their products overlap.
  void heights(integer p, const double* x, double* h) const;

  // The state is kept as a witness: a point of the region, the state's
  // own until the state moves.
  void witness();

  // Whether some witness has a point of the count within the tolerance of
  // v or below it: then v is not the one lowest point over the region.
  // The heights h at the state are those at its witness.
  bool witnessed_below(integer count, integer v, const double* h) const;

  // The points by height h, the lowest first, ties by index (an insertion sort).
  static void sort(integer count, const double* h, integer* order);

  // Whether one of the count points is lowest over the whole region.
  bool one_lowest(integer count);

  // Whether point q stays above point v over the region: the minimum of
  // its height above v, from the current state.
  bool stays_above(integer q, integer v);

  // The height of the point of row rq above that of row rv at the state,
  // both sums as height makes them, side by side.
  double gap(const double* rq, const double* rv) const;

  // One step of the minimisation of <cost, x>: a free position moves either
  // way, a held one other than the locked one only where it loosens its
  // row. No exception where no row blocks, since that is a common answer:
  // raising it would allocate.
  enum class step { moved, optimal, unbounded };
  step pivot();

  // The ratio test along the direction over the rows of the region that
  // no position holds, as the programs of the search make it (a row blocks
  // below -eps, ties to the earlier row); -1 when no row blocks. The rows go
  // in blocks of 64, in order: a mask of the rows that positions hold, the
  // rate of every row along the direction, then the slack and ratio of the
  // rows that block. The sums go four rows at a time, each in its own order,
  // so that the products of one row overlap those of the next and every sum
  // keeps its bits; no storage beyond the stack.
  integer blocking_row(double& step) const;

  double reduced_cost(integer p) const;

  // The state := the one the parent's program stored with the node: its
  // point now, its basis when a program first needs it.
  void restart();

  static constexpr integer most_witnesses = form_lp::look_ahead_witnesses;
  void take_basis();

  integer n_, d_ = 0, m_ = 0, k_ = 0, alpha_ = 0, lock_ = -1, p_ = 0;
  integer witnesses_ = 0, next_witness_ = 0, at_state_ = -1;
  std::int64_t work_ = 0;
  const matrix* a_ = nullptr;
  const index_tree_lp::lpdata* parent_ = nullptr;
  bool fresh_ = false, based_ = false;
  form_lp::look_ahead_tables& w_;
};

}  // namespace quellix::mixedvol_look_ahead
