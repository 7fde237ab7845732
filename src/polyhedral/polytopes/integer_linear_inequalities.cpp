/*
 * Decides whether the last column of an integer tableau is a nonnegative combination of columns
 * 1..lastcol, by copying both into doubles and handing them to the floating-point test with its
 * tolerance. The shorter overloads supply a workspace or lastcol and end in the first.
 */
#include "polyhedral/polytopes/integer_linear_inequalities.hpp"

#include "numbers/errors.hpp"

namespace quellix::integer_linear_inequalities {

bool integer_complementary_slackness(const matrix& tableau, integer lastcol, workspace& w) {
  require(tableau.first_row() == 1 && tableau.first_column() == 1, "tableau not indexed from 1");
  require(1 <= lastcol && lastcol < tableau.last_column(),
          "no column before the right-hand side of the tableau");
  const integer rows = tableau.last_row(), rhs = tableau.last_column();
  // The copy keeps the tableau's shape: columns after lastcol are not read.
  if (w.a.last_row() != rows || w.a.last_column() != rhs || w.a.first_row() != 1 ||
      w.a.first_column() != 1)
    w.a = standard_floating_matrices::matrix(1, rows, 1, rhs);
  if (w.rhs.first() != 1 || w.rhs.last() != rows)
    w.rhs = standard_floating_vectors::vector(1, rows);
  for (index i = 1; i <= rows; ++i) {
    const integer* from = tableau.row(i);
    double* to = w.a.row(i);
    // Row pointers start at offset 0: with lastcol 4 and six columns, offsets 0..3 are copied and
    // from[5] is the right-hand side. A 32-bit integer converts to double exactly.
    for (index j = 0; j < lastcol; ++j) to[j] = from[j];
    w.rhs.unchecked(i) = from[rhs - 1];
  }
  return floating_linear_inequalities::complementary_slackness(
      w.a, lastcol, w.rhs, tolerance, w.solution, w.columns, w.feasibility);
}

bool integer_complementary_slackness(const matrix& tableau, integer lastcol) {
  workspace w;
  return integer_complementary_slackness(tableau, lastcol, w);
}

// A tableau of one column gives lastcol 0 and raises.
bool integer_complementary_slackness(const matrix& tableau) {
  return integer_complementary_slackness(tableau, tableau.last_column() - 1);
}

}  // namespace quellix::integer_linear_inequalities
