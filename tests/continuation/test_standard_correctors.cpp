// Correctors: convergence, divergence, singular Jacobians, the condition
// estimate of the end-game stage, the projective form, the lock-step search.
#include <gtest/gtest.h>

#include <stdexcept>

#include "continuation/path_reports.hpp"
#include "continuation/standard_correctors.hpp"
#include "continuation_test_helpers.hpp"
#include "test_homotopies.hpp"
#include "vectors/standard_complex_norms_equals.hpp"

namespace test_standard_correctors {

using namespace quellix;
using namespace quellix_test;
using namespace quellix::standard_correctors;
using standard_continuation_data::corr_pars;
using standard_continuation_data::solu_info;

// Tolerances this small end a run only at convergence to about rounding level. The total of 1000
// is far above what these runs use, so the number passed in is the limit that counts.
corr_pars tight(natural iterations) {
  corr_pars c;
  c.rel_correction_tol = c.abs_correction_tol = 1.0E-14;
  c.rel_residual_tol = c.abs_residual_tol = 1.0E-14;
  c.max_iterations = iterations;
  c.max_total_iterations = 1000;
  return c;
}

// Builds a path record at the point x with indices from 1. deep_create copies the solution, so the
// local one may go out of scope.
solu_info path_at(std::initializer_list<complex_number> x, const complex_number& t) {
  standard_complex_solutions::solution s(static_cast<integer>(x.size()));
  integer i = 1;
  for (const complex_number& c : x) s.v(i++) = c;
  s.t = t;
  return standard_continuation_data::deep_create(s);
}

const path_reports::silent quiet;

// Starting 0.1 above the root 1, the error goes 0.1, -0.2, 0.4 and x goes 1.1, 0.8, 1.4. The
// second correction, 0.6, exceeds the first, 0.3, so the run stops after two of its four
// iterations and the recorded measures remain those of the first.
TEST(Corrector, StopsWithTheFirstMeasuresWhenTheSecondIterationGrows) {
  scaled_homotopy h;  // the error doubles and flips each iteration
  path_workspace::workspace w(1);
  solu_info s = path_at({{1.1, 0.0}}, {0.5, 0.0});
  affine_corrector(h, quiet, w, s, tight(4), stage::path);
  EXPECT_NEAR(s.abs_correction, 0.3, 1.0E-14);
  EXPECT_NEAR(s.abs_residual, 0.6, 1.0E-14);
  EXPECT_NEAR(s.rel_correction, 0.3 / 0.8, 1.0E-14);  // x was 0.8 after it
  EXPECT_NEAR(s.solution->v(1).re, 1.4, 1.0E-14);     // the second update stays
  EXPECT_EQ(s.iteration_count, 2);
  EXPECT_EQ(s.system_count, 2);
  EXPECT_NEAR(s.path_length, 0.0 + 0.3, 1.0E-15);  // the recorded correction before each
  EXPECT_EQ(s.solution->t.re, 0.5);
}

// Newton's method is exact on a linear equation: one correction of 1.0 takes x from 1 to the root
// 2 with residual 0. The end-game stage is used so that the condition estimate is written as well.
TEST(Corrector, ConvergesOnALinearEquationInOneIteration) {
  line_homotopy h;
  path_workspace::workspace w(1);
  solu_info s = path_at({{1.0, 0.0}}, {0.5, 0.0});
  affine_corrector(h, quiet, w, s, tight(4), stage::end_game);
  EXPECT_NEAR(s.solution->v(1).re, 2.0, 1.0E-15);
  EXPECT_EQ(s.iteration_count, 1);
  EXPECT_EQ(s.abs_correction, 1.0);
  EXPECT_EQ(s.abs_residual, 0.0);
  EXPECT_EQ(s.rcond, 1.0);
  // An exact solution: zero measures after one iteration.
  solu_info e = path_at({{2.0, 0.0}}, {0.5, 0.0});
  affine_corrector(h, quiet, w, e, tight(4), stage::path);
  EXPECT_EQ(e.iteration_count, 1);
  EXPECT_EQ(e.abs_correction, 0.0);
  EXPECT_EQ(e.abs_residual, 0.0);
}

// Divergence is judged against the previous iteration of the same call. The second call moves x
// from 0.8 to 1.4 with correction 0.6, twice the 0.3 before it, and still records it. The
// iteration count adds up over calls.
TEST(Corrector, OneIterationAllowedMakesNoDivergenceTest) {
  scaled_homotopy h;
  path_workspace::workspace w(1);
  solu_info s = path_at({{1.1, 0.0}}, {0.0, 0.0});
  affine_corrector(h, quiet, w, s, tight(1), stage::path);
  EXPECT_EQ(s.iteration_count, 1);
  affine_corrector(h, quiet, w, s, tight(1), stage::path);  // grows, but alone in its call
  EXPECT_EQ(s.iteration_count, 2);
  EXPECT_NEAR(s.abs_correction, 0.6, 1.0E-14);
}

TEST(Corrector, SingularJacobianChangesNothingButRcond) {
  scaled_homotopy h;
  // A zero 1 by 1 Jacobian cannot be solved with, so no update is made and no iteration counted.
  h.j = {0.0, 0.0};
  path_workspace::workspace w(1);
  solu_info s = path_at({{1.1, 0.0}}, {0.0, 0.0});
  // A nonzero mark that tells the stages apart: on the path rcond keeps its 0.5, in the end game
  // the singular matrix is reported as 0.
  s.rcond = 0.5;
  affine_corrector(h, quiet, w, s, tight(4), stage::path);
  EXPECT_EQ(s.iteration_count, 0);
  EXPECT_EQ(s.solution->v(1).re, 1.1);
  EXPECT_EQ(s.rcond, 0.5);
  affine_corrector(h, quiet, w, s, tight(4), stage::end_game);
  EXPECT_EQ(s.system_count, 0);
  EXPECT_EQ(s.rcond, 0.0);
}

// Only the ratio of the coordinates matters here, and at t = 0.5 it must be 2. The start (2.5 +
// 0.3i, 1) is off that ratio and has norm above 1; afterwards the larger coordinate has modulus 1
// and the other about 0.5.
TEST(Corrector, ProjectiveFormNormalisesThePoint) {
  projective_line h;
  path_workspace::workspace w(2);
  solu_info s = path_at({{2.5, 0.3}, {1.0, 0.0}}, {0.5, 0.0});
  projective_corrector(h, quiet, w, s, tight(3), stage::end_game);
  ASSERT_GE(s.iteration_count, 1);
  EXPECT_NEAR(standard_complex_norms_equals::max_norm(s.solution->v), 1.0, 1.0E-15);
  const cvector& x = s.solution->v;
  EXPECT_TRUE(near(x(1), 2.0 * x(2), 1.0E-14));
  EXPECT_GT(s.rcond, 0.0);
}

TEST(Corrector, ReportingFormTracesEveryIteration) {
  process_io::set_output_code(process_io::output_code::c);
  scaled_homotopy h;
  path_workspace::workspace w(1);
  solu_info s = path_at({{1.1, 0.0}}, {0.0, 0.0});
  text_files::file_type f;
  text_files::create_string(f);
  affine_corrector(h, path_reports::reporting(f), w, s, tight(4), stage::path);
  // The code is set apart from the file f, so it is put back before the checks; otherwise later
  // runs would go on with output enabled.
  process_io::set_output_code(process_io::output_code::nil);
  const std::string& text = f.text();
  // One line for each iteration, and this start stops at its second. The rfind from position 0
  // asks whether the text begins with the given words.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  EXPECT_EQ(text.rfind("correction (a&r):", 0), 0u);
  // The silent form computes the same.
  solu_info q = path_at({{1.1, 0.0}}, {0.0, 0.0});
  affine_corrector(h, quiet, w, q, tight(4), stage::path);
  EXPECT_TRUE(same_bits(q.solution->v(1), s.solution->v(1)));
  EXPECT_EQ(q.abs_residual, s.abs_residual);
}

TEST(LockStepSearch, FindsTheFirstPathOnAPoint) {
  standard_continuation_data::solu_info_array sa(1, 3);
  // The remainder i % 2 gives the paths the points 1, 0, 1, so the first and third agree and the
  // second does not.
  for (integer i = 1; i <= 3; ++i) sa(i) = path_at({{static_cast<double>(i % 2), 0.0}}, {0.0, 0.0});
  const cvector one = vector_of({{1.0, 0.0}});
  // The search starts at the last argument and stops at the first match; reaching the third
  // argument means that none was found before it. From 1 the point 1 is found at once; from 2 it
  // passes path 2 and ends at 3.
  EXPECT_EQ(equals(sa, one, 3, 1.0E-8, 1), 1);
  EXPECT_EQ(equals(sa, one, 3, 1.0E-8, 2), 3);
  EXPECT_EQ(equals(sa, vector_of({{0.0, 0.0}}), 3, 1.0E-8, 1), 2);
  EXPECT_EQ(equals(sa, one, 2, 1.0E-8, 2), 2);  // j = i: no comparison
  // Strict: a difference equal to tol is not equal.
  EXPECT_EQ(equals(sa, vector_of({{1.5, 0.0}}), 3, 0.5, 1), 3);
}

}  // namespace test_standard_correctors
