// The C functions of syscon, solcon and quellix: the arrays they build for
// their jobs, what they copy back, and the plain helpers of the diagonal
// homotopies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../common/scratch_folder.hpp"
#include "gateway/quellix.h"
#include "gateway/solcon.h"
#include "gateway/syscon.h"
#include "gateway_test_helpers.hpp"

namespace {

using namespace gateway_test;

using CWrappers = Gateway;

TEST_F(CWrappers, TermsGoInAndComeBack) {
  ASSERT_EQ(syscon_initialize_number(1), 0);
  // The exponents 2 and 1 with the coefficient 1.5 - 2i stand for the term (1.5 - 2i)*x^2*y; the
  // coefficient crosses as a real and an imaginary double.
  int exp[2] = {2, 1};
  double c[2] = {1.5, -2.0};
  ASSERT_EQ(syscon_add_term(1, 2, exp, c), 0);
  int nt = -1;
  ASSERT_EQ(syscon_number_of_terms(1, &nt), 0);
  EXPECT_EQ(nt, 1);
  // The -1 entries are no valid exponents, so a call that succeeds without copying anything back
  // is noticed.
  int back[2] = {-1, -1};
  double cb[2] = {};
  ASSERT_EQ(syscon_retrieve_term(1, 1, 2, back, cb), 0);
  EXPECT_EQ(back[0], 2);
  EXPECT_EQ(back[1], 1);
  EXPECT_EQ(cb[1], -2.0);
  // One polynomial was initialized, so index 2 is out of range and the call returns 24 instead of
  // 0. The capture keeps its message out of the test output.
  text_capture::messages([&] { EXPECT_EQ(syscon_number_of_terms(2, &nt), 24); });
}

TEST_F(CWrappers, AnEmptyTextIsPassedAndRefused) {
  ASSERT_EQ(syscon_initialize_number(1), 0);
  char text[] = "x;";
  int r = 0;
  // The first argument is the number of characters passed: 0 hands over none of "x;", while 2
  // below hands over both.
  const std::string said =
      text_capture::messages([&] { r = syscon_store_polynomial(0, 1, 1, text); });
  EXPECT_EQ(r, 76);
  EXPECT_EQ(said, exception_line(76));
  EXPECT_EQ(syscon_store_polynomial(2, 1, 1, text), 0);
  char accented[] = "\xe9;";  // a character above 127 crosses as a negative int
  EXPECT_EQ(text_capture::messages([&] { r = syscon_store_polynomial(2, 1, 1, accented); }).empty(),
            false);
  EXPECT_EQ(r, 76);
}

TEST_F(CWrappers, SolutionsGoInAndComeOut) {
  // One unknown takes 2*1 + 5 = 7 doubles: two for t, two for the coordinate and three closing
  // figures. The multiplicity travels apart from the array.
  double sol[7] = {0.0, 0.0, 1.25, -1.0, 1e-9, 0.5, 1e-12};
  ASSERT_EQ(solcon_append_solution(1, 3, sol), 0);
  int len = 0, n = 0, m = 0;
  ASSERT_EQ(solcon_number_of_solutions(&len), 0);
  ASSERT_EQ(solcon_dimension_of_solutions(&n), 0);
  EXPECT_EQ(len, 1);
  EXPECT_EQ(n, 1);
  double back[7] = {};
  ASSERT_EQ(solcon_retrieve_solution(1, 1, &m, back), 0);
  EXPECT_EQ(m, 3);
  // The comparison is exact, since the numbers are stored and copied back without any arithmetic.
  EXPECT_EQ(std::vector<double>(back, back + 7), std::vector<double>(sol, sol + 7));
  sol[2] = 4.0;
  ASSERT_EQ(solcon_replace_solution(1, 1, 5, sol), 0);
  ASSERT_EQ(solcon_retrieve_solution(1, 1, &m, back), 0);
  EXPECT_EQ(m, 5);
  EXPECT_EQ(back[2], 4.0);
  // The list holds one solution, so position 2 fails with 34.
  EXPECT_EQ(solcon_retrieve_solution(1, 2, &m, back), 34);
  EXPECT_EQ(solcon_clear_solutions(), 0);
}

TEST_F(CWrappers, TheSolverThroughItsFunction) {
  char p[] = "x^2 - 4;";
  ASSERT_EQ(syscon_initialize_number(1), 0);
  ASSERT_EQ(syscon_store_polynomial(8, 1, 1, p), 0);
  int rc = 0, d = 0;
  ASSERT_EQ(syscon_total_degree(&d), 0);
  EXPECT_EQ(d, 2);
  ASSERT_EQ(solve_system(&rc), 0);
  // The root count equals the total degree 2, and both roots of x^2 - 4 end up in the solutions
  // container.
  EXPECT_EQ(rc, 2);
  int len = 0;
  ASSERT_EQ(solcon_number_of_solutions(&len), 0);
  EXPECT_EQ(len, 2);
}

TEST_F(CWrappers, TheContinuationParametersRoundTrip) {
  double c[34] = {};
  ASSERT_EQ(retrieve_continuation_parameters(c), 0);
  double again[34] = {};
  // The values just read are set again, so the test needs no knowledge of what the 34 entries
  // mean.
  ASSERT_EQ(set_continuation_parameters(c), 0);
  ASSERT_EQ(retrieve_continuation_parameters(again), 0);
  EXPECT_EQ(std::vector<double>(c, c + 34), std::vector<double>(again, again + 34));
}

TEST_F(CWrappers, TheOutputFileByItsName) {
  quellix::test_support::scratch_folder folder("qcw");
  const std::string name = (folder / "out").string();
  // The vector holds the characters without a closing zero; the length passed along tells where
  // the name ends.
  std::vector<char> s(name.begin(), name.end());
  EXPECT_EQ(define_output_file_with_string(static_cast<int>(s.size()), s.data()), 0);
  EXPECT_TRUE(quellix::quellix_operations::is_file_defined());
  EXPECT_EQ(close_output_file(), 0);
  // The file is closed already, so the second close returns 192 and prints its message.
  EXPECT_EQ(text_capture::messages([] { EXPECT_EQ(close_output_file(), 192); }),
            "Exception raised when closing defined output file.\n");
}

// The count of the written paths grows after a written path only: on a
// closed output file the job fails and k stays.
TEST_F(CWrappers, ACountThatAFailedJobLeavesAlone) {
  quellix::test_support::scratch_folder folder{"c_wrappers"};
  std::string name = (folder / "paths").string();
  int k = 4;
  double sol[7] = {1.0, 0.5, 1.0, 0.0, 1e-15, 0.5, 1e-15};
  text_capture::messages([&] {
    ASSERT_EQ(define_output_file_with_string(static_cast<int>(name.size()), name.data()), 0);
    EXPECT_EQ(write_next_solution_with_diagnostics(&k, 1, 1, sol, 1, 2, 3, 4), 0);
  });
  EXPECT_EQ(k, 5);
  text_capture::messages([&] {
    ASSERT_EQ(close_output_file(), 0);
    EXPECT_EQ(write_next_solution_with_diagnostics(&k, 1, 1, sol, 1, 2, 3, 4), 157);
  });
  EXPECT_EQ(k, 5);
}

TEST_F(CWrappers, TheLoopsWithoutJobsGiveZero) {
  EXPECT_EQ(new_slices(0, 3), 0);
  // With a count of 0 no element is read, which is why null pointers are accepted here.
  EXPECT_EQ(store_gamma(0, nullptr, nullptr), 0);
}

// Of modulus 1, at an angle between 0 and 1 radian: a positive real part
// of at least cos 1 and an imaginary part between 0 and sin 1.
TEST_F(CWrappers, RandomComplexNumbersHaveModulusOne) {
  for (int k = 0; k < 100; ++k) {
    // The start values give 4 + 4 = 8 for the squared modulus, so outputs left unwritten fail the
    // first check.
    double re = 2.0, im = 2.0;
    random_complex(&re, &im);
    EXPECT_NEAR(re * re + im * im, 1.0, 1e-15);
    EXPECT_GE(re, std::cos(1.0));
    EXPECT_GE(im, 0.0);
    EXPECT_LE(im, std::sin(1.0));
  }
}

// The inner counter j steps up and, on reaching m, goes back to 0 while i steps up; the result is
// 1 once i reaches n. For n = 1, m = 3 and (0, 2), j would be 3, so the pair becomes (1, 0) and
// the loop is done.
TEST(DoubleLoopCounters, TheInnerCounterWrapsIntoTheOuter) {
  const struct {
    int n, m, i, j;
    int i_after, j_after, done;
  } cases[] = {
      {1, 3, 0, 2, 1, 0, 1},  // the last step of a loop of one row
      {2, 3, 0, 2, 1, 0, 0},  // the end of the first of two rows
      {2, 3, 0, 0, 0, 1, 0},  // within a row
      {2, 1, 0, 0, 1, 0, 0},  // rows of one
      {2, 1, 1, 0, 2, 0, 1},
  };
  for (const auto& k : cases) {
    int i = k.i, j = k.j;
    EXPECT_EQ(add_one_to_double_loop_counters(&i, &j, k.n, k.m), k.done);
    EXPECT_EQ(i, k.i_after);
    EXPECT_EQ(j, k.j_after);
  }
}

TEST(ExtrinsicProduct, TheCoordinatesOfBothPointsThenZeros) {
  double s1[11], s2[11], ps[13];
  for (int k = 0; k < 11; ++k) {
    s1[k] = 10 + k;
    s2[k] = 20 + k;
  }
  for (double& x : ps) x = -1.0;
  // Each point has 3 unknowns of which the last 1 is dropped, leaving 2 + 2 = 4 coordinates in a
  // product of 2*4 + 5 = 13 doubles. Entries 12 to 15 and 22 to 25 are copied; t and the closing
  // figures become zero.
  ASSERT_EQ(solcon_extrinsic_product(1, 1, 3, 3, s1, s2, 4, ps), 0);
  EXPECT_EQ(std::vector<double>(ps, ps + 13),
            (std::vector<double>{0, 0, 12, 13, 14, 15, 22, 23, 24, 25, 0, 0, 0}));
}

TEST(ExtrinsicProduct, APointThatDoesNotFitWritesNothing) {
  double s1[11] = {}, s2[11] = {}, ps[13];
  for (double& x : ps) x = -1.0;
  EXPECT_EQ(solcon_extrinsic_product(1, 1, 3, 3, s1, s2, 3, ps), 1);
  // The target dimension 9 would need 23 doubles where ps has 13, so the refusal must come before
  // any write.
  EXPECT_EQ(solcon_extrinsic_product(4, 1, 3, 3, s1, s2, 9, ps), 1);  // a negative count
  EXPECT_EQ(solcon_extrinsic_product(1, 1, 3, 3, s1, s2, -1, ps), 1);
  for (double x : ps) EXPECT_EQ(x, -1.0);
}

}  // namespace
