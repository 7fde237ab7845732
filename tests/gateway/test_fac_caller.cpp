// The C program fac_caller.c: a monodromy breakup through the C functions
// of the factorization jobs (track_paths, new_slices, store_gamma and
// monodromy_permutation among them), and the single functions on a witness
// set whose trace grid is complete.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "factorization_test_helpers.hpp"
#include "gateway/quellix.h"

extern "C" {
int fac_caller_breakup(const char* name, unsigned seed, int max_rounds, int* rounds);

struct fac_probe {
  int equations, dimension, degree;
  int position_of_2, position_in_empty_slot;
  int own_label;
  double maximal_error, minimal_distance;
  double difference_of_all;
  double section[8];
  int copied_points;
  int written;
};

int fac_caller_probe(const char* name, const char* copy, struct fac_probe* p);
}

namespace {

using namespace factorization_test;

class FacCaller : public Factorization {
 protected:
  // The result of the breakup of p and what the jobs wrote.
  int break_up(const std::string& p) {
    write_witness_set(p, path("witness"), 64);
    int r = 0;
    said = text_capture::messages(
        [&] { r = fac_caller_breakup(path("witness").c_str(), 91, 8, &rounds); });
    return r;
  }
  // Whether the last job, 54 of the last round, wrote these groups.
  bool ends_with_groups(const std::string& groups) const {
    return said.size() >= groups.size() && said.substr(said.size() - groups.size()) == groups;
  }
  std::string said;
  int rounds = 0;
};

TEST_F(FacCaller, TwoLinesAreTwoFactors) {
  ASSERT_EQ(break_up("(x1 + x2 - 1)*(x1 - x2 + 2);"), 1) << said;
  EXPECT_EQ(rounds, 1);
  EXPECT_TRUE(ends_with_groups("\n2\n1 :  1\n1 :  2\n")) << said;
}

TEST_F(FacCaller, TheCircleIsOneFactor) {
  ASSERT_EQ(break_up("x1^2 + x2^2 - 1;"), 1) << said;
  EXPECT_GE(rounds, 1);
  EXPECT_TRUE(ends_with_groups("\n1\n2 :  1 2\n")) << said;
  EXPECT_NE(said.find(" : 2 -> 1\n"), std::string::npos) << said;
}

TEST_F(FacCaller, TheSingleFunctionsRunTheirJobs) {
  write_witness_set("x1^2 + x2^2 - 1;", path("witness"), 64);
  fac_probe p{};
  int r = -1;
  const std::string out = text_capture::messages(
      [&] { r = fac_caller_probe(path("witness").c_str(), path("copy").c_str(), &p); });
  ASSERT_EQ(r, 0) << out;
  EXPECT_EQ(p.equations, 3);
  EXPECT_EQ(p.dimension, 1);
  EXPECT_EQ(p.degree, 2);
  EXPECT_EQ(p.position_of_2, 2);
  EXPECT_EQ(p.position_in_empty_slot, 0);
  EXPECT_EQ(p.own_label, 1);
  EXPECT_LT(p.maximal_error, 1.0e-8);
  EXPECT_GT(p.minimal_distance, 1.0e-4);
  EXPECT_LT(p.difference_of_all, 1.0e-8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p.section[i], 0.125 * (i + 1)) << i;
  EXPECT_EQ(p.copied_points, 2);
  EXPECT_EQ(p.written, 0);
  EXPECT_TRUE(std::filesystem::exists(path("copy")));
}

// new_slices draws every coefficient of every new slice with
// random_complex (an angle between 0 and 1); store_gamma stores each
// constant in its place, and the result of the last job when one fails.
TEST_F(FacCaller, NewSlicesAndGammaConstantsGoWhereTheJobsPutThem) {
  ASSERT_EQ(load("x1^2 + x2^2 - 1;").result, 0);
  with_int(42, 1);
  EXPECT_EQ(new_slices(1, 3), 0);
  const auto slices = quellix::sampling_operations::retrieve_target_slices();
  const auto start = quellix::sampling_operations::retrieve_start_slices();
  for (int j = 0; j <= 3; ++j) {
    const auto z = (*slices(1))(j);
    EXPECT_NEAR(z.re * z.re + z.im * z.im, 1.0, 1e-15) << j;
    EXPECT_GE(z.im, 0.0) << j;
    EXPECT_LE(z.im, std::sin(1.0)) << j;
    EXPECT_NE(z.re, (*start(1))(j).re) << j;
  }
  said = text_capture::messages([] { EXPECT_EQ(new_slices(2, 3), 43); });
  EXPECT_EQ(said.size(),
            4 * std::string("Exception raised when assigning gamma constant.\n").size())
      << said;  // the second slice, which the witness set lacks
  double re[4] = {0.5, 0.25, -1.0, 9.0}, im[4] = {-0.5, 2.0, 0.0, 9.0};
  EXPECT_EQ(store_gamma(3, re, im), 0);
  const auto gamma = quellix::sampling_operations::retrieve_gamma();
  ASSERT_EQ(gamma.last(), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(gamma(i).re, re[i - 1]);
    EXPECT_EQ(gamma(i).im, im[i - 1]);
  }
  said = text_capture::messages([&] { EXPECT_EQ(store_gamma(4, re, im), 44); });
  EXPECT_EQ(said, "Exception raised when storing gamma constant.\n");
}

}  // namespace
