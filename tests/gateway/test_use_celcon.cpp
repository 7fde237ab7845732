// The cell jobs 80 to 104 and the in-place job 78: a configuration built by
// hand and read back, one computed or read from a file, its random
// coefficient system, and the failures of the jobs; then a C caller that
// solves a random coefficient system cell by cell (celcon_caller.c).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "../common/scratch_folder.hpp"
#include "cells_test_helpers.hpp"
#include "gateway/cells_container.hpp"
#include "gateway/systems_container.hpp"
#include "gateway/use_celcon.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions_io.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"

// Drives the cell jobs through run, which hands them the arrays a, b and c and gives back a result
// code with the text written. One group of tests stores a mixture, then points, then cells, and
// reads them back through other jobs; another lets a mixed volume computation or a file fill the
// same container. The later jobs depend on that state: a random coefficient system needs a
// configuration, and the path jobs need that system. The last two tests hand the whole sequence to
// a C function and judge it by solution counts and residuals.
extern "C" int celcon_caller_solve(int n, const char* const* polynomials, int take_system, int* mv,
                                   int* solutions);

namespace {

using namespace quellix;
using namespace cells_test;
namespace cc = cells_container;

// The line carries the number local to use_celcon, which is the job minus 80: a failure of job 93
// is reported as 13.
inline std::string celcon_exception_line(int job) {
  return "Exception raised in use_celcon handling job " + std::to_string(job) +
         ".  Will try to ignore...\n";
}

// The continuation parameters (jobs 72 and 73), put back as they were when
// the test ends.
class parameters_kept_for_the_test {
 public:
  // kept_ already has its 34 elements when this body runs, because members are initialised first,
  // so job 72 has room to write.
  parameters_kept_for_the_test() { EXPECT_EQ(run(72, nullptr, nullptr, kept_.data()).result, 0); }
  ~parameters_kept_for_the_test() { restore(); }
  void set(int k, double value) {
    // Starts from the kept values and not from the current ones, so a second call of set undoes
    // the first. k counts from 1.
    std::vector<double> c = kept_;
    c[static_cast<std::size_t>(k - 1)] = value;
    EXPECT_EQ(run(73, nullptr, nullptr, c.data()).result, 0);
  }
  // May run in the middle of a test and again in the destructor: both calls write the same kept
  // values.
  void restore() { EXPECT_EQ(run(73, nullptr, nullptr, kept_.data()).result, 0); }

 private:
  std::vector<double> kept_ = std::vector<double>(34);
};

class CellJobs : public CellsGateway {
 protected:
  static int count(int job) {
    // Starts at -1 so that a job that leaves a untouched is not mistaken for a count of 0.
    int a[1] = {-1};
    EXPECT_EQ(run(job, a).result, 0);
    return a[0];
  }
  // Job 92: the point x appended to support s.
  static int append_point(int s, std::vector<double> x) {
    // The result is returned unchecked, since the callers decide what to expect of it. Here x
    // holds the exponents and the lifting, so its size is one more than the number of unknowns.
    int a[1] = {s};
    int b[1] = {static_cast<int>(x.size())};
    return run(92, a, b, x.data()).result;
  }
  // Job 93: a cell of r supports, its counts, labels and normal.
  static outcome append_cell(std::vector<int> counts, std::vector<int> labels,
                             std::vector<double> normal) {
    // b is packed as the number of labels L, then the r counts, then the L labels. Counts {2, 2}
    // with labels {1, 2, 1, 2} give b = {4, 2, 2, 1, 2, 1, 2} and a = {2, 3, 7}, where 7 = 1 + 2 +
    // 4.
    std::vector<int> b = {static_cast<int>(labels.size())};
    b.insert(b.end(), counts.begin(), counts.end());
    b.insert(b.end(), labels.begin(), labels.end());
    int a[3] = {static_cast<int>(counts.size()), static_cast<int>(normal.size()),
                static_cast<int>(b.size())};
    return run(93, a, b.data(), normal.data());
  }
  static void set_mixture(std::vector<int> mix) {
    int a[1] = {static_cast<int>(mix.size())};
    // A fatal failure leaves only this helper; the test that called it runs on.
    ASSERT_EQ(run(91, a, mix.data()).result, 0);
  }
  // Two supports of three lifted points in two unknowns; cell 1 spans the
  // edges (2, 0) and (1, 3), of volume 6.
  static void build_configuration() {
    // The order matters: job 92 refuses points as long as there is no mixture, and the labels of a
    // cell must name points already stored in their support.
    set_mixture({1, 1});
    for (const auto& x : {std::vector<double>{0, 0, 0}, {2, 0, 0}, {0, 1, 1}})
      ASSERT_EQ(append_point(1, x), 0);
    for (const auto& x : {std::vector<double>{0, 0, 0}, {1, 3, 0}, {0, 1, 0}})
      ASSERT_EQ(append_point(2, x), 0);
    // The values of the normal are exact in binary, so the tests can compare them with == after
    // the round trip.
    ASSERT_EQ(append_cell({2, 2}, {1, 2, 1, 2}, {0.25, -0.5, 1}).result, 0);
  }
  // The largest |p(i)(x)| over the solutions of the solutions container.
  static double largest_residual(const standard_complex_poly_systems::poly_sys& p) {
    // An empty list gives 0, which looks like a perfect residual, so a test must also check the
    // number of solutions.
    double r = 0.0;
    for (auto t = solutions_container::retrieve(); !generic_lists::is_null(t);
         t = generic_lists::tail_of(t))
      for (integer i = p.first(); i <= p.last(); ++i)
        r = std::max(r, standard_complex_numbers::absval(standard_complex_poly_functions::eval(
                            p(i), generic_lists::head_of(t)->v)));
    return r;
  }
};

TEST_F(CellJobs, InvalidNumbers) {
  // 25 is the first local number past job 104, whose local number is 24. The sub-dispatcher is
  // called directly here, without the gateway.
  for (int job : {25, -1}) {
    int r = 0;
    EXPECT_EQ(text_capture::messages([&] { r = use_celcon(job, nullptr, nullptr, nullptr); }),
              "invalid operation\n");
    EXPECT_EQ(r, 1);
  }
}

TEST_F(CellJobs, AnEmptyContainer) {
  const outcome w = run(81);
  EXPECT_EQ(w.result, 0);
  EXPECT_EQ(w.output, "");
  EXPECT_EQ(count(82), 0);
  EXPECT_EQ(count(83), 0);
  // With no mixture and no supports, jobs 84 and 85 succeed with the number 0 and leave b alone,
  // which the -7 entries show.
  int a[1] = {-1}, b[2] = {-7, -7};
  EXPECT_EQ(run(84, a, b).result, 0);
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(b[0], -7);
  a[0] = -1;
  EXPECT_EQ(run(85, a, b).result, 0);
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(b[0], -7);
  int k[1] = {1};
  double c[3] = {};
  // The jobs that read one point or one cell fail with 1 and write no exception line: asking for
  // an item that is not there is a quiet failure.
  for (int job : {86, 87, 88, 89, 90, 95}) {
    int bb[2] = {1, 1};
    const outcome r = run(job, k, bb, c);
    EXPECT_EQ(r.result, 1) << job;
    EXPECT_EQ(r.output, "") << job;
  }
  // Job 102 differs from the jobs above: for a cell that does not exist it succeeds and reports 0
  // start solutions.
  int cell[1] = {1};
  int m[1] = {-1};
  EXPECT_EQ(run(102, cell, m).result, 0);
  EXPECT_EQ(m[0], 0);
}

TEST_F(CellJobs, TheMixtureOfJob91) {
  // The mixture alone is enough for job 84; no points or cells are stored yet.
  set_mixture({3, 1});
  int a[1] = {-1}, b[2] = {-1, -1};
  EXPECT_EQ(run(84, a, b).result, 0);
  EXPECT_EQ(a[0], 2);
  EXPECT_EQ(b[0], 3);
  EXPECT_EQ(b[1], 1);
}

TEST_F(CellJobs, AConfigurationBuiltByHandReadBack) {
  build_configuration();
  EXPECT_EQ(count(82), 1);
  // Two unknowns and the lifting make points of length 3.
  EXPECT_EQ(count(83), 3);
  int a[1] = {-1}, b[3] = {-1, -1, -1};
  ASSERT_EQ(run(85, a, b).result, 0);
  EXPECT_EQ(a[0], 2);
  EXPECT_EQ(b[0], 3);
  EXPECT_EQ(b[1], 3);

  // Job 86: position 0 is the first point; one past the last fails.
  int s[1] = {2};
  int j[1] = {0};
  double c[3] = {-9, -9, -9};
  ASSERT_EQ(run(86, s, j, c).result, 0);
  EXPECT_EQ(std::vector<double>(c, c + 3), (std::vector<double>{0, 0, 0}));
  // The second point of support 2, (1, 3, 0), sits at position 2.
  j[0] = 2;
  ASSERT_EQ(run(86, s, j, c).result, 0);
  EXPECT_EQ(std::vector<double>(c, c + 3), (std::vector<double>{1, 3, 0}));
  // The support has three points, so 4 is the first position past its end. The failure leaves c
  // with the point read before.
  j[0] = 4;
  const outcome past = run(86, s, j, c);
  EXPECT_EQ(past.result, 1);
  EXPECT_EQ(past.output, "");
  EXPECT_EQ(std::vector<double>(c, c + 3), (std::vector<double>{1, 3, 0}));

  int k[1] = {1};
  ASSERT_EQ(run(87, k, nullptr, c).result, 0);
  EXPECT_EQ(std::vector<double>(c, c + 3), (std::vector<double>{0.25, -0.5, 1}));
  int counts[2] = {-1, -1};
  ASSERT_EQ(run(88, k, counts).result, 0);
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(counts[1], 2);
  // The cell number in k is input only; it is checked after several jobs because the same array is
  // passed on to the next one.
  EXPECT_EQ(k[0], 1);
  // The support comes first, then the place within the cell. Support 1 has three points but the
  // cell uses two of them, so place 3 fails below.
  int sj[2] = {1, 2};
  ASSERT_EQ(run(89, k, sj, c).result, 0);
  EXPECT_EQ(std::vector<double>(c, c + 3), (std::vector<double>{2, 0, 0}));
  sj[1] = 3;
  EXPECT_EQ(run(89, k, sj, c).result, 1);

  // Job 90: |det((2, 0), (1, 3))| = 6 into b[0], a unchanged.
  int mv[1] = {-1};
  ASSERT_EQ(run(90, k, mv).result, 0);
  EXPECT_EQ(mv[0], 6);
  EXPECT_EQ(k[0], 1);

  // Job 95 gives back what job 93 got.
  int cell[7] = {};
  double normal[3] = {};
  ASSERT_EQ(run(95, k, cell, normal).result, 0);
  EXPECT_EQ(std::vector<int>(cell, cell + 7), (std::vector<int>{4, 2, 2, 1, 2, 1, 2}));
  EXPECT_EQ(std::vector<double>(normal, normal + 3), (std::vector<double>{0.25, -0.5, 1}));
  EXPECT_EQ(k[0], 1);
  k[0] = 2;
  EXPECT_EQ(run(95, k, cell, normal).result, 1);
}

TEST_F(CellJobs, InconsistentCellsAndPointsAreRefused) {
  int s[1] = {1}, m[1] = {3};
  double x[3] = {0, 0, 0};
  EXPECT_EQ(run(92, s, m, x).result, 1);  // no mixture
  build_configuration();
  // The mixture has two supports, so support 3 is refused without an exception line.
  s[0] = 3;
  const outcome outside = run(92, s, m, x);
  EXPECT_EQ(outside.result, 1);
  EXPECT_EQ(outside.output, "");

  // a[2] other than 1 + r + L, and L other than the sum of the counts.
  int a[3] = {2, 3, 7};
  int b[7] = {4, 2, 2, 1, 2, 1, 2};
  double normal[3] = {0, 0, 1};
  // The size that fits is 7 = 1 + 2 + 4. One less, one more, zero and a negative size must all be
  // turned down before the job appends anything.
  for (int size : {6, 8, 0, -1}) {
    a[2] = size;
    const outcome r = run(93, a, b, normal);
    EXPECT_EQ(r.result, 1) << size;
    EXPECT_EQ(r.output, "") << size;
  }
  a[2] = 7;
  b[1] = 3;  // counts 3 + 2 for 4 labels
  EXPECT_EQ(run(93, a, b, normal).result, 1);
  EXPECT_EQ(count(82), 1);
  // A label past its support is an exception of the job.
  b[1] = 2;
  // With the counts consistent again, the label is the only thing wrong: 4 in support 2, which has
  // three points.
  b[6] = 4;
  const outcome past = run(93, a, b, normal);
  EXPECT_EQ(past.result, 1);
  EXPECT_EQ(past.output, celcon_exception_line(13));
  // Neither the quiet refusals nor the exception added a cell; the one of build_configuration is
  // still alone.
  EXPECT_EQ(count(82), 1);
}

TEST_F(CellJobs, TheRandomSystemWrittenAndCopied) {
  // These jobs throw when there is no random coefficient system, and job 96 throws as well, having
  // no configuration to make one from.
  const outcome none = run(98);
  EXPECT_EQ(none.result, 1);
  EXPECT_EQ(none.output, celcon_exception_line(18));
  EXPECT_EQ(run(99).output, celcon_exception_line(19));
  EXPECT_EQ(run(100).output, celcon_exception_line(20));
  EXPECT_EQ(run(101).output, celcon_exception_line(21));
  EXPECT_EQ(run(96).output, celcon_exception_line(16));

  build_configuration();
  ASSERT_EQ(run(96).result, 0);
  const auto q = cc::retrieve_random_coefficient_system();
  ASSERT_NE(q, nullptr);
  // The coefficients are random, so the expected text is made from the stored system itself by the
  // library's own writer.
  const std::string system = text_capture::written(
      [&](text_files::file_type& f) { standard_complex_poly_systems_io::put_line(f, *q); });
  const outcome w = run(98);
  EXPECT_EQ(w.result, 0);
  EXPECT_EQ(w.output, system + "\nTHE SOLUTIONS :\n");
  EXPECT_EQ(system.substr(0, 3), " 2\n");

  ASSERT_EQ(run(99).result, 0);
  const auto p = systems_container::retrieve();
  ASSERT_NE(p, nullptr);
  // Different pointers with equal polynomials: job 99 puts a copy in the systems container and
  // does not share the system of the cells container.
  EXPECT_NE(p, q);
  EXPECT_TRUE(generic_polynomials::equal((*p)(1), (*q)(1)));
  EXPECT_TRUE(generic_polynomials::equal((*p)(2), (*q)(2)));
}

TEST_F(CellJobs, Job97ReadsTheSystemByDialogue) {
  const outcome r = run_with_input("n\n2\n2\nx^2 + y - 1;\nx - y;\n", 97);
  EXPECT_EQ(r.result, 0) << r.output;
  // rfind with position 0 tests for a prefix; the text after the first line is left open.
  EXPECT_EQ(r.output.rfind("\nReading a random coefficient polynomial system ...\n", 0), 0u)
      << r.output;
  const auto q = cc::retrieve_random_coefficient_system();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->length(), 2);
}

TEST_F(CellJobs, Job78OnAnEmptyContainerChangesNothing) {
  build_configuration();
  int a[1] = {-1};
  // Job 78 runs in the dispatcher, so its failure returns the job number and the gateway's line,
  // where the cell jobs return 1.
  const outcome r = run(78, a);
  EXPECT_EQ(r.result, 78);
  EXPECT_EQ(r.output, exception_line(78));
  EXPECT_EQ(a[0], -1);
  EXPECT_EQ(count(82), 1);
  EXPECT_EQ(cc::type_of_mixture()->last(), 2);
}

TEST_F(CellJobs, Job81WritesTheMixedVolume) {
  store_system(2, {"x^2*y + 3*x - 2*y + 1;", "x*y^2 - x + 5*y - 3;"});
  const int mv = mixed_volume();
  const outcome w = run(81);
  EXPECT_EQ(w.result, 0);
  EXPECT_NE(w.output.find("The cells in the subdivision :"), std::string::npos);
  const std::string tail = "The mixed volume is " + std::to_string(mv) + ".\n";
  // Without this check a shorter output would make the subtraction below wrap around and substr
  // throw.
  ASSERT_GE(w.output.size(), tail.size());
  EXPECT_EQ(w.output.substr(w.output.size() - tail.size()), tail);
}

TEST_F(CellJobs, ADroppedPathAppendsNothing) {
  store_system(2, {"x^2*y + 3*x - 2*y + 1;", "x*y^2 - x + 5*y - 3;"});
  mixed_volume();
  // The order is fixed: job 96 makes the random system, which job 101 requires, and job 102 then
  // tells how many start solutions cell 1 has.
  ASSERT_EQ(run(96).result, 0);
  ASSERT_EQ(run(101).result, 0);
  int k[1] = {1};
  int b[2] = {0, 0};
  ASSERT_EQ(run(102, k, b).result, 0);
  ASSERT_GE(b[0], 1);
  // One step allowed: the path ends short of t = 1, and the continuation
  // drops it.
  parameters_kept_for_the_test parameters;
  parameters.set(3, 1.0);
  // b still holds the count from job 102, so it is set again to name start solution 1.
  b[0] = 1;
  b[1] = 0;
  const outcome r = run(103, k, b);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.output, celcon_exception_line(23));
  EXPECT_EQ(cc::retrieve_target_solution(1, 1), nullptr);
  // The path left no target solution behind, so job 104 has nothing to move and the solutions
  // container stays empty.
  const outcome moved = run(104, k, b);
  EXPECT_EQ(moved.result, 1);
  EXPECT_EQ(moved.output, celcon_exception_line(24));
  EXPECT_EQ(solutions_container::length(), 0);
  // With the steps back the same path is tracked.
  parameters.restore();
  EXPECT_EQ(run(103, k, b).result, 0);
  EXPECT_NE(cc::retrieve_target_solution(1, 1), nullptr);
}

TEST_F(CellJobs, AConfigurationFromAFileTakesAppends) {
  store_system(2, {"x^2*y + 3*x - 2*y + 1;", "x*y^2 - x + 5*y - 3;"});
  mixed_volume();
  // Taken before the container is cleared, as the number to expect from the file.
  const natural cells = cc::length();
  const auto mix = cc::type_of_mixture();
  test_support::scratch_folder folder("qlx_cells");
  const std::string name = (folder / "cells").string();
  {
    text_files::file_type f;
    text_files::create(f, text_files::file_mode::out_file, name);
    floating_mixed_subdivisions_io::put(f, 2, *mix, *cc::retrieve());
    // Closed before job 80 opens the same file by name, so that everything written is there to be
    // read.
    text_files::close(f);
  }
  // Emptied so that the counts below can come only from the file.
  cc::initialise();
  const outcome r = run_with_input(name + "\n", 80);
  ASSERT_EQ(r.result, 0) << r.output;
  EXPECT_EQ(r.output.rfind("\nReading the file name for a mixed-cell configuration.\n", 0), 0u);
  EXPECT_EQ(count(82), static_cast<int>(cells));
  EXPECT_EQ(count(83), 3);
  int a[1] = {-1}, b[2] = {-1, -1};
  ASSERT_EQ(run(85, a, b).result, 0);
  ASSERT_EQ(a[0], 2);
  // The appended points get the labels just past these lengths: after four points, the next one is
  // label 5.
  const int points1 = b[0], points2 = b[1];

  // Appends after job 80 extend the stored lists at their ends.
  ASSERT_EQ(append_point(1, {5, 5, 5}), 0);
  ASSERT_EQ(append_point(2, {6, 6, 6}), 0);
  ASSERT_EQ(append_cell({2, 2}, {points1 + 1, 1, points2 + 1, 2}, {0, 0, 1}).result, 0);
  EXPECT_EQ(count(82), static_cast<int>(cells) + 1);
  int k[1] = {static_cast<int>(cells) + 1};
  int cell[7] = {};
  double normal[3] = {};
  ASSERT_EQ(run(95, k, cell, normal).result, 0);
  // The labels come back in the order given, the new point before point 1, and are not sorted.
  EXPECT_EQ(std::vector<int>(cell, cell + 7),
            (std::vector<int>{4, 2, 2, points1 + 1, 1, points2 + 1, 2}));

  // After job 94 the appends start new supports.
  ASSERT_EQ(run(94).result, 0);
  EXPECT_EQ(count(82), 0);
  // The mixture outlives job 94, since no job 91 is needed here, and support 2 may be filled
  // before support 1.
  ASSERT_EQ(append_point(2, {0, 1, 0}), 0);
  ASSERT_EQ(append_point(1, {1, 0, 0}), 0);
  ASSERT_EQ(append_cell({1, 1}, {1, 1}, {0, 0, 1}).result, 0);
  ASSERT_EQ(run(85, a, b).result, 0);
  // One point, not points1 + 2: the lists read from the file are no longer extended.
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[1], 1);
  EXPECT_EQ(count(82), 1);
}

TEST_F(CellJobs, ANameThatIsNoConfigurationFails) {
  test_support::scratch_folder folder("qlx_cells");
  const std::string name = (folder / "junk").string();
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // job 80 reads it.
  std::ofstream(name) << "not a configuration\n";
  const outcome r = run_with_input(name + "\n", 80);
  EXPECT_EQ(r.result, 1);
  // Searched for and not compared whole, because the prompt for the file name is in the output
  // too.
  EXPECT_NE(r.output.find(celcon_exception_line(0)), std::string::npos) << r.output;
  EXPECT_EQ(count(82), 0);
}

// The road of a C caller: as many solutions as the mixed volume, each a
// solution of the random coefficient system.
TEST_F(CellJobs, ACCallerSolvesARandomSystemCellByCell) {
  const char* const polys[] = {"x^2*y + 3*x - 2*y + 1;", "x*y^2 - x + 5*y - 3;"};
  int mv = -1, sols = -1;
  int r = 0;
  text_capture::messages([&] { r = celcon_caller_solve(2, polys, 0, &mv, &sols); });
  ASSERT_EQ(r, 0);
  // Rules out an agreement of 0 with 0, for which the residual would be 0 as well.
  EXPECT_GT(mv, 0);
  EXPECT_EQ(sols, mv);
  EXPECT_LT(largest_residual(*cc::retrieve_random_coefficient_system()), 1.0e-8);
}

// Job 100 after job 78, whose computation brought the polynomials of equal
// supports (1 and 3) together: the system is solved as the container holds
// it.
TEST_F(CellJobs, ACCallerSolvesTheContainersSystemAfterItsReordering) {
  // Complex coefficients: along the real t of the polyhedral homotopy a
  // system of real coefficients may have paths that meet.
  const char* const polys[] = {"(1.7 + 0.4*i)*x*y + 2.1*z - (3.3 - 1.2*i)*x + 1.5*i;",
                               "1.3*x^2 + (0.7 - 0.8*i)*y^2 - 1.1*z^2 + 0.9*i*x*z - 2.3;",
                               "-(0.6 + 1.1*i)*x*y - 1.9*z + 0.45*x - (2.2 - 0.5*i);"};
  int mv = -1, sols = -1;
  int r = 0;
  const std::string said =
      text_capture::messages([&] { r = celcon_caller_solve(3, polys, 1, &mv, &sols); });
  ASSERT_EQ(r, 0) << said;
  int a[1] = {-1}, b[2] = {-1, -1};
  ASSERT_EQ(run(84, a, b).result, 0);
  EXPECT_EQ(a[0], 2);
  // Three polynomials but two different supports: the first occurs twice, the second once.
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(b[1], 1);
  // The quadric is the only polynomial of five terms, the other two have four, so the count tells
  // where it went.
  EXPECT_EQ(systems_container::number_of_terms(3), 5);  // the quadric moved last
  EXPECT_GT(mv, 0);
  EXPECT_EQ(sols, mv);
  EXPECT_LT(largest_residual(*systems_container::retrieve()), 1.0e-8);
}

}  // namespace
