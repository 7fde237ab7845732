// A monodromy breakup of a witness set driven step by step through the
// factorization jobs, as a C caller drives it: the witness set read from
// its file, the labelled points stored, the trace grid completed on two
// slice sets parallel to the witness set's slices, then monodromy loops of
// whole lists or of single points between stored sections, each followed
// by the merge of the groups and the linear trace test, until the test
// certifies the groups.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "factorization_test_helpers.hpp"

namespace {

using namespace factorization_test;
namespace qx = quellix;

enum class loops { whole_lists, single_points };

class Breakup : public Factorization {
 protected:
  // Reads the witness set of p, stores its labelled points and completes
  // the trace grid.
  // With p empty, the witness set is the one written before.
  void start(const std::string& p, int rounds) {
    ok(37);  // no solutions and no symbols left of an earlier witness set
    ok(29);
    const witness_sizes w = p.empty() ? read_witness_set(path("witness")) : load(p);
    ASSERT_EQ(w.result, 0) << w.output;
    n = w.equations;
    k = w.dimension;
    d = w.points;
    doubles = 2 * k * (n + 1);
    with_int(42, k);
    int a[1] = {rounds + 1}, b[2] = {d, k};
    ok(50, a, b);
    ok(51);           // slot 0: the witness points, labelled 1..d
    with_int(49, 0);  // the labelled points into the container
    with_int(42, k);  // and into the sampler
    with_int(59, 2);  // section 0: the slices of the witness set
    witness_slices = section(0, doubles);
    // Two slice sets parallel to the witness set's: only the constants
    // move. After the swap the slices of the points are the start slices.
    for (const double shift : {0.25, -0.5}) {
      for (int i = 0; i < k; ++i) {
        const std::size_t at = static_cast<std::size_t>(2 * i * (n + 1));
        assign_coefficient(i, 0, witness_slices[at] + shift, witness_slices[at + 1] - shift);
      }
      random_gammas(n);
      ok(45);
      ok(46);
      ok(51);
    }
    double c[2] = {-1.0, -1.0};
    ok(56, nullptr, nullptr, c);
    EXPECT_LT(c[0], 1.0e-8);  // the maximal error on the trace grid
    EXPECT_GT(c[1], 1.0e-4);  // the minimal distance between its samples
  }

  // Every coefficient of the new slices := the doubles of v.
  void assign_slices(const std::vector<double>& v) {
    for (int i = 0; i < k; ++i)
      for (int j = 0; j <= n; ++j) {
        const std::size_t at = static_cast<std::size_t>(2 * (i * (n + 1) + j));
        assign_coefficient(i, j, v[at], v[at + 1]);
      }
  }

  std::vector<double> random_slices() const {
    std::vector<double> v(static_cast<std::size_t>(doubles));
    for (std::size_t i = 0; i < v.size(); i += 2) {
      const auto z = qx::standard_random_numbers::random1();
      v[i] = z.re;
      v[i + 1] = z.im;
    }
    return v;
  }

  // A whole-list loop: the points to random slices and back to the
  // witness set's, stored; the permutation of job 52.
  std::vector<int> list_loop() {
    assign_slices(random_slices());
    random_gammas(n);
    ok(45);
    ok(46);
    assign_slices(witness_slices);
    random_gammas(n);
    ok(45);
    ok(46);
    ok(51);
    std::vector<int> p(static_cast<std::size_t>(d), -1);
    ok(52, nullptr, p.data());
    return p;
  }

  // Section 1 random, its points stored in slot 3 (moved from the witness
  // points, which the sampler starts from again).
  void prepare_single_points() {
    const std::vector<double> v = random_slices();
    int a[3] = {doubles, k, n};
    ok(60, a, nullptr, const_cast<double*>(v.data()));
    ok(48);
    with_int(42, k);
    with_int(62, 1);
    ok(45);
    ok(51);
  }

  // Every point from section 0 to section 1 with new gamma constants: the
  // label of the stored point it reaches there.
  std::vector<int> single_point_loops() {
    std::vector<int> p(static_cast<std::size_t>(d));
    for (int label = 1; label <= d; ++label) {
      int a[2] = {0, 1}, b[1] = {label};
      ok(63, a, b);
      p[static_cast<std::size_t>(label - 1)] = b[0];
    }
    return p;
  }

  // Loops until job 55 certifies the groups; what job 54 writes then.
  std::string break_up(const std::string& p, loops kind) {
    constexpr int rounds = 8;
    start(p, rounds);
    if (HasFatalFailure()) return {};
    if (kind == loops::single_points) prepare_single_points();
    for (int round = 1; round <= rounds; ++round) {
      std::vector<int> perm = kind == loops::whole_lists ? list_loop() : single_point_loops();
      for (const int e : perm) made += std::to_string(e) + ' ';
      made += '\n';
      int a[2] = {d, 0};
      ok(53, a, perm.data());
      EXPECT_GE(a[0], a[1]);
      int certified[1] = {-1};
      ok(55, certified);
      const outcome groups = run(54);
      EXPECT_EQ(groups.result, 0);
      if (certified[0] == 1) return groups.output;
      EXPECT_EQ(certified[0], 0);
    }
    ADD_FAILURE() << "not certified after " << rounds << " rounds";
    return {};
  }

  // Job 57 on the labels.
  double trace_difference(std::vector<int> labels) {
    int a[1] = {static_cast<int>(labels.size())};
    double c[1] = {-1.0};
    ok(57, a, labels.data(), c);
    return c[0];
  }

  int n = 0, k = 0, d = 0, doubles = 0;
  std::vector<double> witness_slices;
  std::string made;  // the permutation of every round of break_up
};

const char* const two_lines = "(x1 + x2 - 1)*(x1 - x2 + 2);";
const char* const circle = "x1^2 + x2^2 - 1;";

TEST_F(Breakup, TwoLinesAreTwoFactorsByWholeListLoops) {
  EXPECT_EQ(break_up(two_lines, loops::whole_lists), "2\n1 :  1\n1 :  2\n");
}

TEST_F(Breakup, TheCircleIsOneFactorByWholeListLoops) {
  EXPECT_EQ(break_up(circle, loops::whole_lists), "1\n2 :  1 2\n");
}

TEST_F(Breakup, TwoLinesAreTwoFactorsBySinglePointLoops) {
  EXPECT_EQ(break_up(two_lines, loops::single_points), "2\n1 :  1\n1 :  2\n");
}

TEST_F(Breakup, TheCircleIsOneFactorBySinglePointLoops) {
  EXPECT_EQ(break_up(circle, loops::single_points), "1\n2 :  1 2\n");
}

// One seed, one run: after job 79 with one seed, whatever the generators
// drew before, the breakup of one witness set makes the same permutations
// round by round and ends in the same groups, by whole-list loops (slices
// and gammas from the generators) and by single-point loops (whose job 63
// draws its gammas itself).
TEST_F(Breakup, OneSeedGivesOneRunOfEitherLoops) {
  write_witness_set("(x1^2 + x2^2 - 1)*(x1 - x2 + 2)*(x1 + 2*x2 - 3);", path("witness"), 91);
  for (const loops kind : {loops::whole_lists, loops::single_points}) {
    std::string first, first_groups;
    for (int run = 0; run < 10; ++run) {
      for (int k = 0; k <= run; ++k) {
        (void)qx::standard_random_numbers::random();
        (void)std::rand();
      }
      with_int(79, 2026);
      made.clear();
      const std::string groups = break_up("", kind);
      ASSERT_EQ(groups.rfind("3\n", 0), 0u) << groups;  // the circle and the two lines
      if (run == 0) {
        first = made;
        first_groups = groups;
        continue;
      }
      EXPECT_EQ(made, first) << "run " << run;
      EXPECT_EQ(groups, first_groups) << "run " << run;
    }
  }
}

// On the trace grid each line is a factor by itself and the two points of
// the circle only together: the linear trace of one point of a conic is
// no trace of the curve.
TEST_F(Breakup, TheTraceDifferencesTellFactorsApart) {
  start(two_lines, 1);
  EXPECT_LT(trace_difference({1}), 1.0e-8);
  EXPECT_LT(trace_difference({2}), 1.0e-8);
  EXPECT_LT(trace_difference({2, 1}), 1.0e-8);
  start(circle, 1);
  EXPECT_GT(trace_difference({1}), 1.0e-4);
  EXPECT_GT(trace_difference({2}), 1.0e-4);
  EXPECT_LT(trace_difference({1, 2}), 1.0e-8);
  // Labels the grid does not have, and a negative count, are refused.
  for (std::vector<int> f : {std::vector<int>{3}, std::vector<int>{0}, std::vector<int>{-1}}) {
    int a[1] = {1};
    double c[1] = {-1.0};
    const outcome r = run(57, a, f.data(), c);
    EXPECT_EQ(r.result, 57) << f[0];
    EXPECT_NE(r.output.find("Exception when comparing trace sum differences.\n"), std::string::npos)
        << r.output;
    EXPECT_EQ(c[0], -1.0);
  }
  int minus[1] = {-1}, f[1] = {1};
  double c[1] = {0.0};
  EXPECT_EQ(run(57, minus, f, c).result, 57);
}

// The trace grid is complete after the third store: the singletons of the
// circle fail the test, the singletons of the two lines pass it.
TEST_F(Breakup, TheLinearTraceTestNeedsTheRightGroups) {
  start(circle, 1);
  int certified[1] = {-1};
  ok(55, certified);
  EXPECT_EQ(certified[0], 0);
  start(two_lines, 1);
  ok(55, certified);
  EXPECT_EQ(certified[0], 1);
}

}  // namespace
