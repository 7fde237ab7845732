#pragma once
// The feasibility test of floating_linear_inequalities on an integer
// tableau: is its last column (the right-hand side) a nonnegative
// combination of its columns 1..lastcol? The entries are converted to
// doubles and the test runs with the tolerance 1.0E-8; the integer tableau
// is not changed.
#include "polyhedral/polytopes/floating_linear_inequalities.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::integer_linear_inequalities {

using matrix = standard_integer_matrices::matrix;

// The fixed tolerance of the test.
inline constexpr double tolerance = 1.0E-8;

// The double copies of a tableau, the scratch outputs and the workspace of
// the floating test, made once for tableaux of one shape.
class workspace {
 public:
  standard_floating_matrices::matrix a;
  standard_floating_vectors::vector rhs, solution;
  standard_integer_vectors::vector columns;
  floating_linear_inequalities::workspace feasibility;
};

// True when the right-hand side is, within 1.0E-8, a nonnegative
// combination of the columns 1..lastcol of tableau (the system A x = rhs,
// x >= 0, has a solution).
bool integer_complementary_slackness(const matrix& tableau, integer lastcol);
// The same with every column but the right-hand side taking part.
bool integer_complementary_slackness(const matrix& tableau);
// The same in the caller's workspace.
bool integer_complementary_slackness(const matrix& tableau, integer lastcol, workspace& w);

}  // namespace quellix::integer_linear_inequalities
