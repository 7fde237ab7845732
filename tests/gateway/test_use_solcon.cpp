// The jobs on the solutions container (30 to 37) and the ones the
// dispatcher runs in place on it: the copies to and from the operations
// state (5 to 8), the validation by Newton's method (9) and the black-box
// solve (77).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../common/scratch_folder.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/solutions_container.hpp"
#include "gateway/use_solcon.hpp"
#include "gateway_test_helpers.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

namespace {

using namespace quellix;
using namespace gateway_test;
namespace sc = solutions_container;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;

// Wraps the jobs on the solutions container so that a test works with one solution at a time. A
// solution of dimension n crosses the gateway as its multiplicity in b and 2n + 5 doubles in c:
// the coordinates start at c[2] as pairs of real and imaginary parts, and three more doubles
// follow them. Solutions are numbered from 1. The results start at -1 or -99, so a job that writes
// nothing can be seen.
class SolutionJobs : public Gateway {
 protected:
  // Job 36 with a solution of dimension n and multiplicity m whose doubles
  // are base, base + 1, ...
  static int append(int n, int m, double base) {
    int b[2] = {n, m};
    // For n = 2 and base 0.5 these are nine doubles, 0.5 to 8.5, all different, so a swapped
    // position would show.
    std::vector<double> c(2 * n + 5);
    for (std::size_t k = 0; k < c.size(); ++k) c[k] = base + k;
    return run(36, nullptr, b, c.data()).result;
  }
  static int count() {
    int b[1] = {-1};
    EXPECT_EQ(run(32, nullptr, b).result, 0);
    return b[0];
  }
  // The value comes from the first solution in the list and is 0 for an empty list.
  static int dimension() {
    int b[1] = {-1};
    EXPECT_EQ(run(33, nullptr, b).result, 0);
    return b[0];
  }
  // The multiplicity and doubles of solution k by job 34, for dimension n.
  static std::pair<int, std::vector<double>> retrieve(int k, int n, int* result = nullptr) {
    // The arrays are returned whether or not the job succeeded, so a test can check that a failure
    // left them alone; result is optional.
    int a[1] = {k};
    int b[1] = {-99};
    std::vector<double> c(2 * n + 5, -99.0);
    const int r = run(34, a, b, c.data()).result;
    if (result) *result = r;
    return {b[0], c};
  }
};

TEST_F(SolutionJobs, AnEmptyContainer) {
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(dimension(), 0);
  // Writing an empty list is no failure, while reading or replacing a solution in it is.
  const outcome w = run(31);
  EXPECT_EQ(w.result, 0);
  EXPECT_EQ(w.output, "");
  for (int k : {-1, 0, 1, 2}) {
    int result = 0;
    const auto [m, c] = retrieve(k, 1, &result);
    // These failures return the job number, here 34, and not 1.
    EXPECT_EQ(result, 34) << k;
    EXPECT_EQ(m, -99);
    EXPECT_EQ(c[0], -99.0);
    int a[1] = {k};
    int b[2] = {1, 1};
    double d[7] = {};
    EXPECT_EQ(run(35, a, b, d).result, 35) << k;
  }
}

TEST_F(SolutionJobs, SolutionsGoInAndComeOutBitForBit) {
  ASSERT_EQ(append(2, 3, 0.5), 0);
  ASSERT_EQ(append(2, 4, 10.25), 0);
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(dimension(), 2);
  const auto [m, c] = retrieve(2, 2);
  EXPECT_EQ(m, 4);
  // The comparison is exact: quarters and small integers have no rounding in binary.
  for (std::size_t k = 0; k < c.size(); ++k) EXPECT_EQ(c[k], 10.25 + k);
  int result = 0;
  // 0 and 3 lie just outside the two stored solutions.
  retrieve(0, 2, &result);
  EXPECT_EQ(result, 34);
  retrieve(3, 2, &result);
  EXPECT_EQ(result, 34);

  // Job 35 overwrites solution 1; another dimension changes nothing.
  int a[1] = {1};
  int b[2] = {2, 9};
  std::vector<double> d(9, 1.5);
  EXPECT_EQ(run(35, a, b, d.data()).result, 0);
  EXPECT_EQ(retrieve(1, 2).first, 9);
  EXPECT_EQ(retrieve(1, 2).second, d);
  int b3[2] = {3, 11};
  std::vector<double> d3(11, 2.5);
  // Solution 1 has dimension 2 and the new one has 3, so the job fails before it changes the
  // multiplicity or a double.
  EXPECT_EQ(run(35, a, b3, d3.data()).result, 35);
  EXPECT_EQ(retrieve(1, 2).first, 9);
  EXPECT_EQ(retrieve(1, 2).second, d);

  EXPECT_EQ(run(37).result, 0);
  EXPECT_EQ(count(), 0);
  retrieve(1, 2, &result);
  EXPECT_EQ(result, 34);
}

TEST_F(SolutionJobs, ASolutionOfDimensionZeroCrossesAsFiveDoubles) {
  ASSERT_EQ(append(0, 2, 3.0), 0);
  // An empty container gives 0 as well; only job 32 tells the two apart.
  EXPECT_EQ(dimension(), 0);
  const auto [m, c] = retrieve(1, 0);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(c, (std::vector<double>{3, 4, 5, 6, 7}));
}

// The caller sizes c from job 33: the solution of the other dimension is
// not written there, job 34 fails on it and leaves b and c as they were.
TEST_F(SolutionJobs, AnotherDimensionIsAppendedAndTheFirstOneCounts) {
  ASSERT_EQ(append(2, 1, 0.0), 0);
  // Job 36 does not compare the dimension with that of the solutions already there.
  ASSERT_EQ(append(3, 1, 0.0), 0);
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(dimension(), 2);
  int result = 0;
  // Solution 2 needs 2 * 3 + 5 = 11 doubles, and c has room for nine.
  const auto [m, c] = retrieve(2, 2, &result);
  EXPECT_EQ(result, 34);
  EXPECT_EQ(m, -99);
  EXPECT_EQ(c, std::vector<double>(9, -99.0));
  // The last of the nine doubles 0, 1, ..., 8.
  EXPECT_EQ(retrieve(1, 2, &result).second.back(), 8.0);
  EXPECT_EQ(result, 0);
}

TEST_F(SolutionJobs, MissingArraysEndInTheGatewayLine) {
  ASSERT_EQ(append(1, 1, 0.0), 0);
  // Each of these jobs needs at least one of the arrays, and run passes none here.
  for (int job : {32, 33, 34, 35, 36}) {
    const outcome r = run(job);
    EXPECT_EQ(r.result, job);
    EXPECT_EQ(r.output, exception_line(job));
  }
  int b[2] = {-1, 1};
  double c[5] = {};
  EXPECT_EQ(run(36, nullptr, b, c).result, 36);  // a negative dimension
  EXPECT_EQ(count(), 1);
}

TEST_F(SolutionJobs, UnknownLocalNumbersWriteTheSubDispatchersLine) {
  // Called directly, use_solcon takes the job minus 30: 0 to 7 stand for jobs 30 to 37, so 8 is
  // the first number past them. The result is 1, not a job number.
  for (int job : {-1, 8, 9, 26, 29, 40}) {
    int result = 0;
    const std::string said =
        text_capture::messages([&] { result = use_solcon(job, nullptr, nullptr, nullptr); });
    EXPECT_EQ(result, 1) << job;
    EXPECT_EQ(said, "invalid operation\n") << job;
  }
}

TEST_F(SolutionJobs, Job31WritesTheListWithItsHeader) {
  ASSERT_EQ(append(1, 1, 0.0), 0);
  ASSERT_EQ(append(1, 1, 7.0), 0);
  const outcome r = run(31);
  EXPECT_EQ(r.result, 0);
  const std::string expected = text_capture::written([](text_files::file_type& f) {
    standard_complex_solutions_io::put(f, 2, 1, sc::retrieve());
  });
  EXPECT_EQ(r.output, expected);
  // The header gives the number of solutions, then their dimension.
  EXPECT_EQ(r.output.substr(0, 4), "2 1\n");
}

TEST_F(SolutionJobs, Job30AppendsWhatItReads) {
  ASSERT_EQ(append(1, 1, 0.0), 0);
  ASSERT_EQ(append(1, 1, 7.0), 0);
  test_support::scratch_folder folder("qsj");
  const std::string name = (folder / "sols").string();
  {
    // The stream lives in its own block, so the file is closed before job 30 opens it.
    std::ofstream out(name);
    out << text_capture::written([](text_files::file_type& f) {
      standard_complex_solutions_io::put(f, 2, 1, sc::retrieve());
    });
  }
  // With the container emptied, the four solutions counted below come from the two readings alone.
  EXPECT_EQ(run(37).result, 0);
  ASSERT_EQ(run_with_input(name + "\n", 30).result, 0);
  ASSERT_EQ(run_with_input(name + "\n", 30).result, 0);
  EXPECT_EQ(count(), 4);
  // The second reading went behind the first, so solutions 3 and 4 repeat 1 and 2 in the same
  // order.
  EXPECT_EQ(retrieve(1, 1).second, retrieve(3, 1).second);
  EXPECT_EQ(retrieve(2, 1).second, retrieve(4, 1).second);
  EXPECT_EQ(retrieve(2, 1).second[0], 7.0);
}

TEST_F(SolutionJobs, CopiesToAndFromTheOperationsState) {
  // Neither side has solutions yet, so the copies fail in both directions.
  for (int job : {5, 6, 7, 8}) EXPECT_EQ(run(job).result, job);
  ASSERT_EQ(append(1, 1, 0.0), 0);
  // The multiplicities 1 and 2 differ so that the order of the copies can be checked.
  ASSERT_EQ(append(1, 2, 1.0), 0);
  // Jobs 6 and 8 each store the list in the operations state, which keeps it when job 37 empties
  // the container; jobs 5 and 7 bring it back.
  EXPECT_EQ(run(6).result, 0);
  EXPECT_EQ(run(8).result, 0);
  EXPECT_EQ(run(37).result, 0);
  EXPECT_EQ(run(5).result, 0);
  EXPECT_EQ(run(5).result, 0);  // appends again behind the first copy
  EXPECT_EQ(count(), 4);
  EXPECT_EQ(retrieve(3, 1).first, 1);
  EXPECT_EQ(retrieve(4, 1).first, 2);
  EXPECT_EQ(run(37).result, 0);
  EXPECT_EQ(run(7).result, 0);
  EXPECT_EQ(count(), 2);
  // The solution at the head of the container is an object of its own, not the one held as a start
  // solution.
  EXPECT_NE(generic_lists::head_of(sc::retrieve()).get(),
            generic_lists::head_of(quellix_operations::retrieve_start_solutions()).get());
}

TEST_F(SolutionJobs, Job77SolvesTheSystemIntoTheContainer) {
  store_system(2, {"x^2 + y^2 - 5;", "x - y - 1;"});
  int a[1] = {-1};
  ASSERT_EQ(run(77, a).result, 0);
  EXPECT_EQ(a[0], 2);
  ASSERT_EQ(count(), 2);
  EXPECT_EQ(dimension(), 2);
  std::vector<std::pair<double, double>> roots;
  for (int k = 1; k <= 2; ++k) {
    const auto c = retrieve(k, 2).second;
    roots.emplace_back(c[2], c[4]);
    EXPECT_NEAR(c[3], 0.0, 1e-10);
    EXPECT_NEAR(c[5], 0.0, 1e-10);
  }
  // Sorted because the order of the solver's roots is not fixed. With x = y + 1 the system becomes
  // y^2 + y - 2 = 0, which gives (-1, -2) and (2, 1).
  std::sort(roots.begin(), roots.end());
  EXPECT_NEAR(roots[0].first, -1.0, 1e-10);
  EXPECT_NEAR(roots[0].second, -2.0, 1e-10);
  EXPECT_NEAR(roots[1].first, 2.0, 1e-10);
  EXPECT_NEAR(roots[1].second, 1.0, 1e-10);

  ASSERT_EQ(run(77, a).result, 0);  // the second list behind the first
  EXPECT_EQ(count(), 4);
}

TEST_F(SolutionJobs, Job77WritesAMultipleRootOnceWithItsMultiplicity) {
  // (x - 10)^8 written out: one root of multiplicity 8, whose
  // approximations scatter around 10 at the eighth root of the rounding.
  store_system(1, {"x^8 - 80*x^7 + 2800*x^6 - 56000*x^5 + 700000*x^4 - 5600000*x^3"
                   " + 28000000*x^2 - 80000000*x + 100000000;"});
  int a[1] = {-1};
  ASSERT_EQ(run(77, a).result, 0);
  // a counts roots with their multiplicity, 8, while the container holds one solution for all of
  // them.
  EXPECT_EQ(a[0], 8);
  ASSERT_EQ(count(), 1);
  const auto [m, c] = retrieve(1, 1);
  EXPECT_EQ(m, 8);
  // With a rounding near 1e-16 the eighth root is about 1e-2, so this tolerance is tighter than
  // the scatter of a single approximation.
  EXPECT_NEAR(c[2], 10.0, 1e-3);
  EXPECT_NEAR(c[3], 0.0, 1e-3);
  EXPECT_LT(c[4], 1.0);  // err
}

TEST_F(SolutionJobs, Job77WithoutASystemChangesNothing) {
  // Stored first so that the count at the end shows whether the failed job touched the container.
  ASSERT_EQ(append(1, 1, 0.0), 0);
  int a[1] = {-1};
  const outcome r = run(77, a);
  EXPECT_EQ(r.result, 77);
  EXPECT_EQ(r.output, exception_line(77));
  EXPECT_EQ(a[0], -1);
  EXPECT_EQ(count(), 1);
}

TEST_F(SolutionJobs, Job9RefinesTheSolutionsOnTheSystem) {
  EXPECT_EQ(run(9).result, 9);
  store_system(2, {"x^2 + y^2 - 5;", "x - y - 1;"});
  EXPECT_EQ(run(9).result, 9);  // no solutions
  EXPECT_EQ(count(), 0);
  int b[2] = {2, 1};
  // A point close to the root (2, 1): x = 2.001 in c[2] and y = 0.999 in c[4], near enough for
  // Newton's method to converge.
  double c[9] = {0.0, 0.0, 2.001, 0.0, 0.999, 0.0, 0.0, 0.0, 0.0};
  ASSERT_EQ(run(36, nullptr, b, c).result, 0);
  const outcome r = run(9);
  EXPECT_EQ(r.result, 0);
  // Without an output file the job refines silently.
  EXPECT_EQ(r.output, "");
  ASSERT_EQ(count(), 1);
  const auto v = retrieve(1, 2).second;
  EXPECT_NEAR(v[2], 2.0, 1e-12);
  EXPECT_NEAR(v[4], 1.0, 1e-12);
  EXPECT_LT(v[8], 1e-12);  // the residual

  // With an output file, the system and the report go there.
  test_support::scratch_folder folder("qsj");
  const std::string name = (folder / "report").string();
  // The file name crosses as integer codes, with their number in a.
  auto nc = codes(name);
  int a[1] = {static_cast<int>(nc.size())};
  ASSERT_EQ(run(191, a, nc.data()).result, 0);
  EXPECT_EQ(run(9).output, "");
  // The file must be closed before it is read back, or part of the report could still sit in a
  // buffer.
  ASSERT_EQ(run(192).result, 0);
  std::ifstream in(name);
  std::stringstream text;
  text << in.rdbuf();
  // The report starts with the system, whose first line is its number of polynomials.
  EXPECT_EQ(text.str().substr(0, 3), " 2\n");
  EXPECT_GT(text.str().size(), 40u);
}

}  // namespace
