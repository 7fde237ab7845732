// The gateway's entry: the invalid numbers, the bands and the jobs their
// first and last numbers reach (by the lines and results those jobs
// write), the line and result of an exception, the menu, the
// continuation-parameter jobs and the output-file jobs.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../common/allocation_counting.hpp"
#include "../common/scratch_folder.hpp"
#include "continuation/drivers_for_poly_continuation.hpp"
#include "continuation/pack_continuation_parameters.hpp"
#include "continuation/process_io.hpp"
#include "gateway_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"

namespace {

using namespace quellix;
using namespace gateway_test;

// The numbers that no job has, listed apart from the table.
bool is_invalid(int job) {
  if (job < 0 || job > 292) return true;
  const std::pair<int, int> ranges[] = {{38, 39},   {66, 69},   {74, 75},   {105, 129},
                                        {146, 149}, {172, 190}, {193, 199}, {210, 290}};
  for (auto [first, last] : ranges)
    if (first <= job && job <= last) return true;
  return false;
}

using Dispatch = Gateway;

TEST_F(Dispatch, EveryInvalidNumberWritesTheLineAndGivesOne) {
  int a[4] = {}, b[4] = {};
  double c[4] = {};
  for (int job = -300; job <= 600; ++job) {
    if (!is_invalid(job)) continue;
    const outcome r = run(job, a, b, c);
    EXPECT_EQ(r.result, 1) << job;
    EXPECT_EQ(r.output, invalid_line) << job;
  }
  for (int job : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    const outcome r = run(job, a, b, c);
    EXPECT_EQ(r.result, 1) << job;
    EXPECT_EQ(r.output, invalid_line) << job;
  }
}

// The first and the last number of every band run the jobs that its
// sub-dispatcher numbers from the band's offset: each case gives the lines
// and the result that only that job writes, on the empty state and an empty
// input (with the arrays a = {a0, a1, a2} and zeroed others, or null ones).
// Where a line or a result names the local number (the cells' exception
// line, the last tracking job's 21, the string jobs' local number plus
// 170), it shows the rebasing; the sub-dispatcher's result is the gateway's.
TEST_F(Dispatch, EveryBandEndReachesItsOwnJobRebased) {
  const std::string cells_line = "Exception raised in use_celcon handling job ";
  // A dialogue's line, its prompt, and the exception of the empty input.
  auto asked = [](const std::string& line, int job) {
    return line + "Give a string of characters : " + exception_line(job);
  };
  const struct {
    int job;
    bool arrays;
    std::array<int, 3> a;
    int result;
    std::string output;
  } cases[] = {
      {10, true, {}, 0, ""},  // the core menu, compared below
      {11, true, {}, 11, asked("\nReading the target system...\n", 11)},
      {13, true, {}, 13, asked("\nReading the start system...\n", 13)},
      {16, true, {}, 1, ""},  // no systems to solve
      {19, true, {}, 19, asked("\nReading the name of the output file...\n", 19)},
      {20,
       true,
       {},
       20,
       "\nReading a polynomial system...\nIs the system on a file ? (y/n/i=info) " +
           exception_line(20)},
      {29, true, {}, 0, ""},  // the symbol table cleared: the test below
      {30, true, {}, 30, asked("Reading the name of the file for the solutions.\n", 30)},
      {37, true, {}, 0, ""},  // the solutions cleared: the test below
      {130, true, {}, 130, asked("Reading the name of the input file for solutions.\n", 130)},
      {145, true, {}, 145, "Reading next witness point from set 0 raised exception.\n"},
      {200, true, {}, 200, ""},
      {209, true, {1, 1, 0}, 209, ""},
      {65, false, {}, 65, "Exception when writing witness set to file.\n"},
      {80,
       true,
       {},
       1,
       "\nReading the file name for a mixed-cell configuration.\nGive a string of characters : " +
           cells_line + "0.  Will try to ignore...\n"},
      {104, false, {}, 1, cells_line + "24.  Will try to ignore...\n"},
      {150, true, {}, 150, asked("\nReading the name of the file for the target system.\n", 150)},
      {171, true, {1, 0, 0}, 21, "Exception raised when removing last slack variable.\n"},
  };
  for (const auto& k : cases) {
    std::array<int, 3> a = k.a;
    int b[4] = {};
    double c[4] = {};
    const outcome r =
        k.arrays ? run_with_input("", k.job, a.data(), b, c) : run_with_input("", k.job);
    EXPECT_EQ(r.result, k.result) << k.job;
    if (k.job == 10)
      EXPECT_EQ(r.output.rfind("\nMENU to the operations in Quellix :\n", 0), 0u) << r.output;
    else
      EXPECT_EQ(r.output, k.output) << k.job;
  }
  // Both ends of the factorization band: the menu of job 40 too.
  const outcome menu = run(40);
  EXPECT_EQ(menu.result, 0);
  EXPECT_EQ(menu.output.rfind("\nGeneral MENU to use factorization in Quellix from C :\n", 0), 0u);
}

// The band ends that write nothing: job 29 clears the symbol table, and of
// the solutions, job 30 reads a list by dialogue and job 37 empties it.
TEST_F(Dispatch, TheSilentBandEndsChangeTheirState) {
  store_system(2, {"x + y - 1;", "x - y;"});
  ASSERT_EQ(symbol_table::number(), 2u);
  EXPECT_EQ(run(29).result, 0);
  EXPECT_EQ(symbol_table::number(), 0u);

  test_support::scratch_folder folder("qgd");
  const std::string name = (folder / "sols").string();
  write_file(name,
             "2 1\n===========\nsolution 1 :\nt : 0.0 0.0\nm : 1\nthe solution for t :\n"
             " x : 1.0 0.0\n== err : 0.0 = rco : 1.0 = res : 0.0 ==\nsolution 2 :\n"
             "t : 0.0 0.0\nm : 1\nthe solution for t :\n x : 2.0 0.0\n"
             "== err : 0.0 = rco : 1.0 = res : 0.0 ==\n");
  int b[1] = {-1};
  EXPECT_EQ(run_with_input(name + "\n", 30).result, 0);
  EXPECT_EQ(run(32, nullptr, b).result, 0);
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(run(37).result, 0);
  EXPECT_EQ(run(32, nullptr, b).result, 0);
  EXPECT_EQ(b[0], 0);
}

TEST_F(Dispatch, AnExceptionGivesTheGatewayNumberAndItsLine) {
  // Null arrays for jobs that read or write one: constraint errors that
  // every band lets pass to the entry.
  for (int job : {22, 24, 32, 34}) {
    const outcome r = run(job);
    EXPECT_EQ(r.result, job);
    EXPECT_EQ(r.output, exception_line(job)) << job;
  }
}

TEST_F(Dispatch, ALookupAllocatesNothing) {
  int a[4] = {}, b[4] = {};
  double c[4] = {};
  quellix_test::counting_scope scope;
  for (int job : {22, 32, 82, 158, 206}) EXPECT_EQ(use_c2qlx(job, a, b, c), 0) << job;
  EXPECT_EQ(scope.count(), 0u);
}

// Job 79 seeds both generators the jobs draw from, the library's and
// rand(): after it, the same draws follow whatever was drawn before; a
// null array a is the job's failure.
TEST_F(Dispatch, Job79GivesOneSeedToBothGenerators) {
  const auto draws = [] {
    std::vector<double> d;
    for (int k = 0; k < 4; ++k) {
      d.push_back(quellix::standard_random_numbers::random());
      d.push_back(static_cast<double>(std::rand()));
    }
    return d;
  };
  std::vector<double> first;
  for (int seed : {2026, 2026, 7}) {
    (void)draws();  // whatever came before
    int a[1] = {seed};
    EXPECT_EQ(run(79, a).result, 0);
    const std::vector<double> d = draws();
    if (first.empty())
      first = d;
    else if (seed == 2026)
      EXPECT_EQ(d, first);
    else
      EXPECT_NE(d, first);
  }
  const outcome r = run(79);
  EXPECT_EQ(r.result, 79);
  EXPECT_EQ(r.output, exception_line(79));
}

// ---------------------------------------------------------------------------
// The menu.

using Menu = Gateway;

TEST_F(Menu, EqualsItsGoldenFile) {
  const outcome r = run(0);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.output, text_capture::golden("gateway_menu.expected"));
}

TEST_F(Menu, NumbersStandRightAlignedAndFourJobsHaveNoLine) {
  std::istringstream lines(run(0).output);
  std::string line;
  std::set<int> listed;
  while (std::getline(lines, line)) {
    const auto dot = line.find(". ");
    if (dot == std::string::npos || dot > 3 || line.find(':') != std::string::npos) continue;
    const int job = std::stoi(line.substr(0, dot));
    EXPECT_EQ(dot, 3u) << line;  // "  0.", " 10.", "100."
    listed.insert(job);
  }
  for (int job : {78, 145, 291, 292}) EXPECT_FALSE(listed.count(job)) << job;
  for (int job : {0, 9, 10, 19, 191, 192, 37, 65, 73, 76, 77, 104, 144, 171, 209})
    EXPECT_TRUE(listed.count(job)) << job;
  EXPECT_NE(run(0).output.find(" 41. reads a witness set respresented as embedded system;\n"),
            std::string::npos);
}

// ---------------------------------------------------------------------------
// The continuation parameters and the output level.

class ContinuationJobs : public Gateway {
 protected:
  void SetUp() override {
    Gateway::SetUp();
    saved_ = pack_continuation_parameters::get();
  }
  void TearDown() override {
    pack_continuation_parameters::set(saved_);
    process_io::set_output_code(process_io::output_code::nil);
    Gateway::TearDown();
  }
  static std::array<double, 34> current() {
    std::array<double, 34> c{};
    EXPECT_EQ(run(72, nullptr, nullptr, c.data()).result, 0);
    return c;
  }

 private:
  standard_floating_vectors::vector saved_;
};

// The integer-valued parameters of the packed form: the two-sided counts,
// the predictor types, the block size, the reruns and the step counts.
constexpr std::array<int, 11> natural_entries = {1, 2, 3, 5, 6, 7, 8, 17, 18, 19, 20};

bool is_natural_entry(int k) {
  for (int e : natural_entries)
    if (e == k) return true;
  return false;
}

TEST_F(ContinuationJobs, Job72GivesThePackedParameters) {
  const auto v = pack_continuation_parameters::get();
  const auto c = current();
  for (int k = 1; k <= 34; ++k) EXPECT_EQ(c[k - 1], v(k)) << k;
}

TEST_F(ContinuationJobs, Job73SetsWhatJob72GivesBackWithTheCountsRounded) {
  std::array<double, 34> c{};
  for (int k = 1; k <= 34; ++k) c[k - 1] = is_natural_entry(k) ? k + 0.4 : 1.0 / (k + 7);
  c[5] = 6.6;  // entry 6 rounds up
  EXPECT_EQ(run(73, nullptr, nullptr, c.data()).result, 0);
  const auto back = current();
  for (int k = 1; k <= 34; ++k) {
    const double expected = is_natural_entry(k) ? (k == 6 ? 7.0 : k) : 1.0 / (k + 7);
    EXPECT_EQ(back[k - 1], expected) << k;
  }
}

TEST_F(ContinuationJobs, Job73RefusesABlockSizeOfZeroAndChangesNothing) {
  const auto before = current();
  auto c = before;
  c[1] = 0.0;
  c[0] = before[0] + 5;
  const outcome r = run(73, nullptr, nullptr, c.data());
  EXPECT_EQ(r.result, 73);
  EXPECT_EQ(r.output, exception_line(73));
  EXPECT_EQ(current(), before);
}

TEST_F(ContinuationJobs, NullArraysEndInTheGatewayLine) {
  for (int job : {72, 73}) {
    const outcome r = run(job);
    EXPECT_EQ(r.result, job);
    EXPECT_EQ(r.output, exception_line(job));
  }
}

TEST_F(ContinuationJobs, Job71SetsTheOutputLevelByDialogue) {
  const outcome r = run_with_input("4\n", 71);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(process_io::get_output_code(), drivers_for_poly_continuation::output_code_of(4));
  EXPECT_NE(process_io::get_output_code(), process_io::output_code::nil);
}

// What the dialogue of the continuation parameters says on the current
// output, and writes on a file when it has one, for the given answers.
outcome dialogue(const std::string& answers, text_files::file_type* file) {
  text_files::file_type in;
  text_files::open_string(in, answers);
  text_files::redirect_input guard(in);
  return {0, text_capture::messages([&] {
            if (file)
              drivers_for_poly_continuation::driver_for_continuation_parameters(*file);
            else
              drivers_for_poly_continuation::driver_for_continuation_parameters();
          })};
}

TEST_F(ContinuationJobs, Job70RunsTheDialogueOfTheParameters) {
  const std::string answers = "6\n5\n0\n";  // parameter 6 becomes 5, then done
  const auto before = current();
  const outcome r = run_with_input(answers, 70);
  EXPECT_EQ(r.result, 0);
  EXPECT_NE(current(), before);
  const auto after = current();

  auto c = before;
  ASSERT_EQ(run(73, nullptr, nullptr, c.data()).result, 0);
  EXPECT_EQ(r.output, dialogue(answers, nullptr).output);
  EXPECT_EQ(current(), after);
}

TEST_F(ContinuationJobs, Job70WritesTheFinalParametersOnTheOutputFile) {
  const std::string answers = "6\n5\n0\n";
  const auto before = current();
  test_support::scratch_folder folder("qgw");
  const std::string name = (folder / "report").string();
  auto nc = codes(name);
  int a[1] = {static_cast<int>(nc.size())};
  ASSERT_EQ(run(191, a, nc.data()).result, 0);
  const outcome r = run_with_input(answers, 70);
  EXPECT_EQ(r.result, 0);
  ASSERT_EQ(run(192).result, 0);

  auto c = before;
  ASSERT_EQ(run(73, nullptr, nullptr, c.data()).result, 0);
  std::string on_file;
  const std::string said = text_capture::written(
      [&](text_files::file_type& f) { on_file = dialogue(answers, &f).output; });
  EXPECT_EQ(r.output, on_file);
  std::ifstream in(name);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_FALSE(text.str().empty());
  EXPECT_EQ(text.str(), said);
}

// ---------------------------------------------------------------------------
// The output file.

class OutputFileJobs : public Gateway {
 protected:
  static int define(const std::string& name, std::string* output = nullptr) {
    auto nc = codes(name);
    int a[1] = {static_cast<int>(nc.size())};
    const outcome r = run(191, a, nc.data());
    if (output) *output = r.output;
    return r.result;
  }
  static std::string content(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  test_support::scratch_folder folder{"qgw"};
};

TEST_F(OutputFileJobs, ReportsGoToTheCurrentOutputUntilAFileIsDefined) {
  EXPECT_FALSE(quellix_operations::is_file_defined());
  EXPECT_EQ(&quellix_operations::retrieve_output_file(), &text_files::standard_output());
  EXPECT_EQ(define((folder / "one").string()), 0);
  EXPECT_TRUE(quellix_operations::is_file_defined());
  EXPECT_NE(&quellix_operations::retrieve_output_file(), &text_files::standard_output());
}

TEST_F(OutputFileJobs, AfterClosingAndDefiningAgainReportsGoToTheNewFile) {
  int n[1] = {1};
  ASSERT_EQ(run(23, n).result, 0);
  auto p = codes("x - 1;");
  int a[3] = {static_cast<int>(p.size()), 1, 1};
  ASSERT_EQ(run(76, a, p.data()).result, 0);

  ASSERT_EQ(define((folder / "one").string()), 0);
  EXPECT_EQ(run(21).output, "");
  ASSERT_EQ(run(192).result, 0);
  EXPECT_TRUE(quellix_operations::is_file_defined());
  // The closed file still counts as defined: a report to it fails.
  EXPECT_EQ(run(21).result, 21);
  ASSERT_EQ(define((folder / "two").string()), 0);
  EXPECT_EQ(run(21).result, 0);
  ASSERT_EQ(run(192).result, 0);
  const std::string report = text_capture::written([](text_files::file_type& f) {
    standard_complex_poly_systems_io::put(f, 1, *systems_container::retrieve());
  });
  EXPECT_EQ(content(folder / "one"), report);
  EXPECT_EQ(content(folder / "two"), report);
}

TEST_F(OutputFileJobs, DefiningTwiceWithoutClosingFails) {
  ASSERT_EQ(define((folder / "one").string()), 0);
  std::string output;
  EXPECT_EQ(define((folder / "two").string(), &output), 191);
  EXPECT_EQ(output, "Exception raised when defining output file from string.\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "two"));
}

TEST_F(OutputFileJobs, ANameThatCannotBeCreatedFails) {
  std::string output;
  EXPECT_EQ(define((folder / "no such folder" / "f").string(), &output), 191);
  EXPECT_EQ(output, "Exception raised when defining output file from string.\n");
  EXPECT_FALSE(quellix_operations::is_file_defined());
  EXPECT_EQ(run(191).result, 191);  // no arrays
}

TEST_F(OutputFileJobs, ClosingTwiceFailsTheSecondTime) {
  ASSERT_EQ(define((folder / "one").string()), 0);
  EXPECT_EQ(run(192).result, 0);
  const outcome r = run(192);
  EXPECT_EQ(r.result, 192);
  EXPECT_EQ(r.output, "Exception raised when closing defined output file.\n");
}

}  // namespace
