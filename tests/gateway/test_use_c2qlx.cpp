// The gateway's entry: the invalid numbers, the bands and what each
// sub-dispatcher receives (watched by probes put into the table), the line
// and result of an exception, the menu, the continuation-parameter jobs and
// the output-file jobs.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <set>
#include <sstream>
#include <string>

#include "../common/allocation_counting.hpp"
#include "../common/scratch_folder.hpp"
#include "continuation/drivers_for_poly_continuation.hpp"
#include "continuation/pack_continuation_parameters.hpp"
#include "continuation/process_io.hpp"
#include "gateway/handle_jobs.hpp"
#include "gateway_test_helpers.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"

namespace {

using namespace quellix;
using namespace gateway_test;
namespace hj = handle_jobs;

// What the last probe received.
struct received {
  int job = -1000;
  const int* a = nullptr;
  const int* b = nullptr;
  const double* c = nullptr;
  int calls = 0;
};
received last;

int probe(int job, int* a, int* b, double* c) {
  last = {job, a, b, c, last.calls + 1};
  return 0;
}
int core_probe(int job) {
  last = {job, nullptr, nullptr, nullptr, last.calls + 1};
  return 0;
}

// Probes in the place of every sub-dispatcher while the guard lives.
class probes {
 public:
  explicit probes(hj::sub_dispatcher fn = probe, hj::core_dispatcher core = core_probe) {
    for (std::size_t k = 0; k < bands.size(); ++k) before_[k] = hj::plug(bands[k], fn);
    core_before_ = hj::plug(core);
    last = {};
  }
  ~probes() {
    for (std::size_t k = 0; k < bands.size(); ++k) hj::plug(bands[k], before_[k]);
    hj::plug(core_before_);
  }
  probes(const probes&) = delete;
  probes& operator=(const probes&) = delete;

  static constexpr std::array<hj::band, 5> bands = {hj::band::use_syscon, hj::band::use_solcon,
                                                    hj::band::use_c2fac, hj::band::use_celcon,
                                                    hj::band::use_track};

 private:
  std::array<hj::sub_dispatcher, 5> before_{};
  hj::core_dispatcher core_before_ = nullptr;
};

// The numbers that no job has, listed apart from the table.
bool is_invalid(int job) {
  if (job < 0 || job > 292) return true;
  const std::pair<int, int> ranges[] = {{38, 39},   {66, 69},   {74, 75},   {79, 79},  {105, 129},
                                        {146, 149}, {172, 190}, {193, 199}, {210, 290}};
  for (auto [first, last_] : ranges)
    if (first <= job && job <= last_) return true;
  return false;
}

using Dispatch = Gateway;

TEST_F(Dispatch, InvalidNumbersWriteTheLineAndGiveOne) {
  for (int job : {-1, 38, 74, 79, 290, 293}) {
    const outcome r = run(job);
    EXPECT_EQ(r.result, 1) << job;
    EXPECT_EQ(r.output, invalid_line) << job;
  }
}

TEST_F(Dispatch, NoInvalidNumberReachesASubDispatcher) {
  probes watch;
  int a[4] = {}, b[4] = {};
  double c[4] = {};
  for (int job = -300; job <= 600; ++job) {
    if (!is_invalid(job)) continue;
    const outcome r = run(job, a, b, c);
    EXPECT_EQ(r.result, 1) << job;
    EXPECT_EQ(r.output, invalid_line) << job;
  }
  for (int job : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
    EXPECT_EQ(run(job, a, b, c).result, 1);
  EXPECT_EQ(last.calls, 0);
}

TEST_F(Dispatch, EveryBandNumberArrivesRebasedWithTheArraysUnchanged) {
  probes watch;
  int a[1] = {}, b[1] = {};
  double c[1] = {};
  const struct {
    int job, arrives;
  } cases[] = {{20, 0},   {29, 9}, {30, 0},  {37, 7}, {130, 10}, {145, 25}, {200, 30},
               {209, 39}, {40, 0}, {65, 25}, {80, 0}, {104, 24}, {150, 0},  {171, 21}};
  for (const auto& k : cases) {
    last = {};
    EXPECT_EQ(run(k.job, a, b, c).result, 0) << k.job;
    EXPECT_EQ(last.calls, 1) << k.job;
    EXPECT_EQ(last.job, k.arrives) << k.job;
    EXPECT_EQ(last.a, a);
    EXPECT_EQ(last.b, b);
    EXPECT_EQ(last.c, c);
  }
}

TEST_F(Dispatch, TheCoreBandReceivesTheNumberAlone) {
  probes watch;
  for (int job = 10; job <= 19; ++job) {
    last = {};
    EXPECT_EQ(run(job).result, 0);
    EXPECT_EQ(last.calls, 1);
    EXPECT_EQ(last.job, job - 10);
  }
}

TEST_F(Dispatch, ASubDispatcherGivesItsResultUnchanged) {
  probes watch([](int job, int*, int*, double*) { return 1000 + job; });
  EXPECT_EQ(run(131).result, 1011);
  EXPECT_EQ(run(22).result, 1002);
}

TEST_F(Dispatch, AnExceptionGivesTheGatewayNumberAndItsLine) {
  const hj::sub_dispatcher throwers[] = {
      [](int, int*, int*, double*) -> int { throw constraint_error("probe"); },
      [](int, int*, int*, double*) -> int { throw std::bad_alloc(); },
      [](int, int*, int*, double*) -> int { throw 7; }};
  for (const hj::sub_dispatcher thrower : throwers) {
    probes watch(thrower);
    const outcome r = run(131);
    EXPECT_EQ(r.result, 131);
    EXPECT_EQ(r.output, "Exception raised in use_c2qlx handling job 131.  Will not ignore.\n");
  }
}

TEST_F(Dispatch, ACallThatReachesAProbeAllocatesNothing) {
  probes watch;
  int a[1] = {}, b[1] = {};
  double c[1] = {};
  quellix_test::counting_scope scope;
  EXPECT_EQ(use_c2qlx(130, a, b, c), 0);
  EXPECT_EQ(use_c2qlx(15, a, b, c), 0);
  EXPECT_EQ(scope.count(), 0u);
  EXPECT_EQ(last.job, 5);
}

// Both ends of the factorization band reach its jobs: the menu of job 40,
// and the line of job 65 for its missing arrays.
TEST_F(Dispatch, TheFactorizationBandReachesItsJobs) {
  const outcome menu = run(40);
  EXPECT_EQ(menu.result, 0);
  EXPECT_EQ(menu.output.rfind("\nGeneral MENU to use factorization in Quellix from C :\n", 0), 0u);
  const outcome last_job = run(65);
  EXPECT_EQ(last_job.result, 65);
  EXPECT_EQ(last_job.output, "Exception when writing witness set to file.\n");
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
