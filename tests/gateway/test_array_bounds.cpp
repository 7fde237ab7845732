// Jobs and wrappers called with arrays exactly as long as their headers
// say (bounds_caller.c): what a job writes is checked against the dimension
// the caller announced, and a count out of range fails before anything is
// read or computed on it.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "factorization_test_helpers.hpp"
#include "gateway/solcon.h"

extern "C" {
int bounds_caller_linear_product(const char* product, const char* start, int* intact);
int bounds_caller_mixed_dimensions(int k, int* intact);
int bounds_caller_permutation(const char* witness, int d, int* done);
int bounds_caller_negative_product(int* intact);
}

namespace test_array_bounds {

using namespace factorization_test;

using ArrayBounds = Factorization;

// The linear-product system has 3 unknowns, the caller's c room for 2.
TEST_F(ArrayBounds, LinearProductSolutionOfAnotherDimensionFails) {
  std::ofstream(path("product")) << "3\n (x - 1)*(y + 2);\n (x - 3)*(y - 1);\n (z - 2);\n";
  std::ofstream(path("start")) << "2\n x^2 - 1;\n y^2 - 1;\n";
  int intact = 0, r = 0;
  text_capture::messages([&] {
    r = bounds_caller_linear_product(path("product").c_str(), path("start").c_str(), &intact);
  });
  EXPECT_EQ(r, 143);
  EXPECT_EQ(intact, 1);
}

TEST_F(ArrayBounds, StoredSolutionOfAnotherDimensionIsNotRetrieved) {
  int intact = 0;
  EXPECT_EQ(bounds_caller_mixed_dimensions(2, &intact), 34);
  EXPECT_EQ(intact, 1);
  quellix::solutions_container::initialise();
  EXPECT_EQ(bounds_caller_mixed_dimensions(1, &intact), 0);
  EXPECT_EQ(intact, 1);
  // The wrapper refuses a dimension other than the container's.
  double c[11] = {};
  int m = 0;
  EXPECT_EQ(solcon_retrieve_solution(3, 1, &m, c), 34);
  EXPECT_EQ(solcon_retrieve_solution(1, 1, &m, c), 0);
}

// Two witness points: a d up to them runs the jobs; a d outside 0..2 runs
// none, and is refused at once with a line naming d and the points (no
// array of d ints is made).
TEST_F(ArrayBounds, PermutationWrapperTakesTheSizeFromTheStoredPoints) {
  write_witness_set("x1^2 + x2^2 - 1;", path("witness"), 91);
  const struct {
    int d, result;
  } cases[] = {{1, 0}, {0, 0}, {2, 0}, {-1, 53}, {3, 53}, {973078528, 53}, {INT_MAX, 53}};
  for (const auto& k : cases) {
    quellix::solutions_container::clear();  // the reading appends the points
    quellix::sampling_operations::clear();
    quellix::monodromy_permutations::clear();
    int done = -1, r = -1;
    const std::string said = text_capture::messages(
        [&] { r = bounds_caller_permutation(path("witness").c_str(), k.d, &done); });
    EXPECT_EQ(r, k.result) << k.d;
    const std::string refusal = "monodromy_permutation: d = " + std::to_string(k.d) +
                                " is not a count of the 2 witness points stored (0..2)\n";
    if (k.result == 0) {
      EXPECT_NE(said.find("the permutation : "), std::string::npos) << k.d;
    } else {
      EXPECT_EQ(said.find("the permutation : "), std::string::npos) << k.d;
      EXPECT_NE(said.find(refusal), std::string::npos) << said;
      EXPECT_EQ(done, -1);
    }
  }
}

TEST_F(ArrayBounds, ProductWithANegativeCountReadsNothing) {
  int intact = 0;
  EXPECT_EQ(bounds_caller_negative_product(&intact), 1);
  EXPECT_EQ(intact, 1);
}

// Job 168 on counts whose formula leaves the ints, or that no witness set
// can have: the job's failure, a[0] unchanged.
TEST_F(ArrayBounds, CascadeDimensionOutOfRangeFails) {
  const int cases[][4] = {{10, 10, INT_MAX, 0}, {INT_MAX, 0, INT_MAX, 0}, {INT_MAX, INT_MAX, 0, 0},
                          {10, 12, 11, 3},      {10, 10, -1, 0},          {-5, 10, 0, 0}};
  for (const auto& k : cases) {
    int a[2] = {k[0], k[1]}, b[2] = {k[2], k[3]};
    const outcome r = run(168, a, b);
    EXPECT_EQ(r.result, 18) << k[0] << ' ' << k[1] << ' ' << k[2] << ' ' << k[3];
    EXPECT_EQ(r.output, "Exception raised when computing cascade dimension.\n");
    EXPECT_EQ(a[0], k[0]);
  }
  int a[2] = {10, 12}, b[2] = {2, 3};
  EXPECT_EQ(run(168, a, b).result, 0);
  EXPECT_EQ(a[0], 20);
}

}  // namespace test_array_bounds
