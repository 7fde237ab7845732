#pragma once
// The linear program of one level of the MixedVol search, formed from the
// program of the level above. The rows of the points related to the newly
// fixed point are kept, one variable is removed with the equation of that
// point (or, at the first level of a support, the height variable of the
// support), and the parent's optimal basis becomes the starting basis of
// the new program, so that the program of the level starts warm. At a level
// that completes a support the rows of the next support are added with its
// height variable as the last variable.
//
// The tables of the walk are made once by the search (level_tables) and
// passed in; nothing here allocates. Levels run 0 .. cell size - 1, rows
// and point indices from 0. An inconsistency writes one of the lines
// "form_LP : cannot find a variable to eliminate.", "form_LP : no index
// match for reused info" or "FormLP : no ell" through the message log of
// the tables' workspace (at once on the current output unless the log
// keeps it) and gives status 1, as too few candidates do without a message: the search
// then solves nothing at the node.
#include <cstdint>
#include <vector>

#include "numbers/standard_integer_numbers.hpp"
#include "polyhedral/mixedvol/index_tree_lp.hpp"
#include "polyhedral/mixedvol/one_level_lp.hpp"
#include "polyhedral/mixedvol/relation_table.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vecmats.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::form_lp {

using fvector = standard_floating_vectors::vector;
using ivector = standard_integer_vectors::vector;
using standard_floating_matrices::matrix;

// The working storage of the search, for n unknowns, N points, cell size
// cs and row bound R: per level 0..cs-1 the level table (level_support,
// level_lp_dim, level_codim, level_min_points, level_first, level_last),
// the fixed point as the tree holds it and as a point index, the block of
// candidate rows, the rows' marks, points and map from the parent's rows
// (vectors 0..N-1), the level's matrix (rows 0..R-1, columns 0..n, the
// right-hand side in column n); the recorded eliminations (rows from 1);
// the source of every row of a level being formed; the warm-start state of
// the level's program, the scratch row W, the work of one_level_lp, and
// the storage of the look ahead.
// The storage of the search's look ahead below a node, made with the
// tables: the rows of one later support (up to N rows of the eliminated
// rows, columns 0..n) with their heights and order, a few points of the
// region seen (witnesses), the state of its programs (point, cost, direction,
// basis inverse and index, 0..n-1), and per level its measures.
struct look_ahead_level {
  std::int64_t nodes = 0, tests = 0, skips = 0, spent = 0, searched = 0, work = 0;
  integer failed = -1;
  // As the parent of the nodes below it, the node of the level (its
  // generation, formed_generation) with, per later support j made for it
  // (made(j)), the points of j related to its fixed points and their rows
  // with its eliminations, entries begin(j) .. end(j) - 1.
  std::int64_t parent = -1;
  integer fill = 0;
  std::vector<integer> point, begin, end;
  std::vector<const double*> row;
  std::vector<std::int64_t> made;
};
constexpr integer look_ahead_witnesses = 8;
struct look_ahead_tables {
  std::vector<const double*> rows;
  fvector height, point, cost, direction;
  ivector order, basis;
  matrix inverse, witnesses;
  std::vector<look_ahead_level> levels;

  look_ahead_tables(integer n, integer npoints, integer cell_size);
};

struct level_tables {
  ivector level_support, level_lp_dim, level_codim, level_min_points, level_first, level_last;
  ivector fixed_index, fixed_point, first_cand, last_cand;
  ivector elim_var;
  matrix elim_rows;
  // The rows of level 0 with the first j recorded eliminations applied
  // (matrix j, a row per point), each row kept with the generation of
  // equation j it was made under: equation j gets a new generation each
  // time it is recorded, so a row made under the current one was made from
  // the current equations 1..j (they all lie on the walk's current path).
  standard_floating_vecmats::vecmat eliminated;
  std::vector<std::int64_t> elim_generation, eliminated_generation;
  // Per level, the generation of its node: new each time one is formed.
  std::vector<std::int64_t> formed_generation;
  std::int64_t generations = 0;
  standard_floating_vecmats::vecmat level_matrix;
  standard_integer_vecvecs::vecvec active_rows, row_point, row_map;
  ivector row_source;
  fvector lp_point;
  matrix basis_inverse;
  ivector basis_index;
  fvector scratch;
  one_level_lp::workspace work;
  look_ahead_tables ahead;

  level_tables(integer n, integer npoints, integer cell_size, integer row_bound);
};

// The row of level 0 of point q (columns 0..dim) with the first k
// eliminations recorded in t applied, as the rows of the next support are
// formed (the eliminated columns shift left): kept in t and made again only
// when one of those equations changed since, so the siblings of a node
// share the work of the equations of their common path.
const double* eliminated_row(level_tables& t, integer dim, integer k, integer q);

// Level 1, fixing the point fixed_index(1) of support 0: its rows are the
// other points of support 0 related to it. Status 0, or 1 when fewer than
// level_min_points(1) of them come after it.
integer form_lp1(integer dim, integer nsup, const ivector& mixture, const ivector& sup_start,
                 const relation_table::boolean_matrix& relation, level_tables& t);

// Level l >= 2 from the level above and the parent's LP record. Returns the
// status (0: formed, 1: nothing to solve at this node) and, for status 0,
// the first test row, the last row and the dimension of the program.
integer form_lp(integer dim, integer nsup, const ivector& mixture, const ivector& sup_start,
                const relation_table::boolean_matrix& relation, level_tables& t, integer level,
                const index_tree_lp::lpdata& parent, integer& first_test, integer& last_row,
                integer& lp_dim);

}  // namespace quellix::form_lp
