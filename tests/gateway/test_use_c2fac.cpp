// The factorization jobs 40 to 65 one by one, through the gateway: the
// menu, the lines and results of their failures, the witness set files,
// the copies between the sampler, the monodromy grid and the containers,
// the slice sets that cross as doubles, and the jobs on the groups.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "components/monodromy_partitions.hpp"
#include "components/witness_sets.hpp"
#include "factorization_test_helpers.hpp"
#include "gateway/use_c2fac.hpp"

namespace {

using namespace factorization_test;
namespace qx = quellix;

std::string file_bytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The open file descriptors of the process.
std::size_t open_descriptors() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// The circle x1^2 + x2^2 = 1: 2 witness points, 3 equations in x1, x2,
// zz1, dimension 1.
const char* const unit_circle = "x1^2 + x2^2 - 1;";

using FactorizationJobs = Factorization;

TEST_F(FactorizationJobs, TheMenuEqualsItsGoldenFile) {
  const outcome r = run(40);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.output, text_capture::golden("factorization_menu.expected"));
}

// Local numbers past 25 (no gateway number reaches them) and negative ones.
TEST_F(FactorizationJobs, ALocalNumberOutsideTheBandIsInvalid) {
  for (int job : {26, 27, -1, 1000}) {
    int result = 0;
    const std::string said =
        text_capture::messages([&] { result = qx::use_c2fac(job, nullptr, nullptr, nullptr); });
    EXPECT_EQ(result, 1) << job;
    EXPECT_EQ(said, invalid_line) << job;
  }
}

// With no arrays, no sampler and no breakup, every job with a handler of
// its own fails with its line and its code (49 with 59); the lines of 53,
// 59 and 60 have no full stop, and the line of 43 names the gamma
// constant.
TEST_F(FactorizationJobs, EveryFailureWritesTheLineOfItsJob) {
  const struct {
    int job;
    const char* line;
    int code;
  } cases[] = {
      {41, "Exception raised when reading witness set.", 41},
      {42, "Exception raised when initializing sampling machine.", 42},
      {43, "Exception raised when assigning gamma constant.", 43},
      {44, "Exception raised when storing gamma constant.", 44},
      {47, "Exception raised when copying from sampler to container.", 47},
      {49, "Exception when copying from grid to container.", 59},
      {50, "Exception when initializing Monodromy_Permutations.", 50},
      {51, "Exception when storing solutions to Monodromy_Permutations.", 51},
      {52, "Exception when computing a monodromy permutation.", 52},
      {53, "Exception raised when updating with permutation", 53},
      {55, "Exception raised when applying linear trace test.", 55},
      {56, "Exception when returning diagnostics from trace grid.", 56},
      {57, "Exception when comparing trace sum differences.", 57},
      {58, "Exception when finding index of a solution label.", 58},
      {59, "Exception when initializing slices in Sampling_Operations", 59},
      {60, "Exception when adding new slice to Sampling_Operations", 60},
      {61, "Exception when returning coefficients of a slice.", 61},
      {62, "Exception raised when setting target slices.", 62},
      {63, "Exception raised when sampling one loop.", 63},
      {64, "Exception when reading witness set from file.", 64},
      {65, "Exception when writing witness set to file.", 65},
  };
  for (const auto& k : cases) {
    const outcome r = run(k.job);
    EXPECT_EQ(r.result, k.code) << k.job;
    EXPECT_EQ(r.output, std::string(k.line) + "\n") << k.job;
  }
}

// Jobs 45 and 46 have no handler: sampling or swapping before job 42 gives
// the gateway's line and number.
TEST_F(FactorizationJobs, SamplingAndSwappingFailThroughTheGateway) {
  for (int job : {45, 46}) {
    const outcome r = run(job);
    EXPECT_EQ(r.result, job);
    EXPECT_EQ(r.output, exception_line(job));
  }
}

TEST_F(FactorizationJobs, Job47BeforeJob42Fails) {
  const outcome r = run(47);
  EXPECT_EQ(r.result, 47);
  EXPECT_EQ(r.output, "Exception raised when copying from sampler to container.\n");
  EXPECT_EQ(qx::systems_container::dimension(), 0);
}

// ---------------------------------------------------------------------------
// Witness set files.

TEST_F(FactorizationJobs, Job64ReadsTheSizesOfAWitnessSet) {
  const witness_sizes w = load(unit_circle);
  ASSERT_EQ(w.result, 0) << w.output;
  EXPECT_EQ(w.output, "");
  EXPECT_EQ(w.equations, 3);
  EXPECT_EQ(w.dimension, 1);
  EXPECT_EQ(w.points, 2);
  EXPECT_EQ(qx::systems_container::dimension(), 3);
  EXPECT_EQ(qx::solutions_container::length(), 2);
}

TEST_F(FactorizationJobs, Job41ReadsTheFileNamedOnTheInput) {
  write_witness_set(unit_circle, path("witness"), 7);
  int a[1] = {0}, b[2] = {0, 0};
  // A name that opens no file is asked again.
  const outcome r = run_with_input(path("nothing") + "\n" + path("witness") + "\n", 41, a, b);
  ASSERT_EQ(r.result, 0) << r.output;
  EXPECT_NE(r.output.find("Reading the name of the file for the embedded system.\n"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(a[0], 3);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[1], 2);
}

// Reading twice appends; jobs 48 and 49 replace the container's list.
TEST_F(FactorizationJobs, ReadingAppendsAndTheCopiesReplace) {
  ASSERT_EQ(load(unit_circle).result, 0);
  int a[1] = {0}, b[2] = {0, 0};
  ASSERT_EQ(run_with_input(path("witness") + "\n", 41, a, b).result, 0);
  EXPECT_EQ(qx::solutions_container::length(), 4);
  ok(37);
  ASSERT_EQ(read_witness_set(path("witness")).result, 0);
  with_int(42, 1);  // the sampler keeps these 2 points
  ASSERT_EQ(read_witness_set(path("witness")).result, 0);
  EXPECT_EQ(qx::solutions_container::length(), 4);
  ok(48);
  EXPECT_EQ(qx::solutions_container::length(), 2);

  int n[1] = {1}, dk[2] = {2, 1};
  ok(50, n, dk);
  ok(51);
  ASSERT_EQ(read_witness_set(path("witness")).result, 0);
  EXPECT_EQ(qx::solutions_container::length(), 4);
  with_int(49, 0);
  ASSERT_EQ(qx::solutions_container::length(), 2);
  // Slot 0 holds the witness points labelled 1, 2 in their order.
  const auto sols = qx::solutions_container::retrieve();
  EXPECT_EQ(qx::generic_lists::head_of(sols)->m, 1);
  EXPECT_EQ(qx::generic_lists::head_of(qx::generic_lists::tail_of(sols))->m, 2);
  // An empty slot empties the container; a negative one fails with 59.
  with_int(49, 2);
  EXPECT_EQ(qx::solutions_container::length(), 0);
  int slot[1] = {-1};
  const outcome r = run(49, slot);
  EXPECT_EQ(r.result, 59);
  EXPECT_EQ(r.output, "Exception when copying from grid to container.\n");
}

// A name that names no file and a file that is no witness set fail with
// 64; the containers stay as they were and no file stays open.
TEST_F(FactorizationJobs, Job64FailsOnAMissingOrBrokenFile) {
  const std::size_t before = open_descriptors();
  const witness_sizes missing = read_witness_set(path("nothing"));
  EXPECT_EQ(missing.result, 64);
  EXPECT_EQ(missing.output, "Exception when reading witness set from file.\n");
  std::ofstream(path("broken")) << "3\n x1 + ;\n";
  const witness_sizes broken = read_witness_set(path("broken"));
  EXPECT_EQ(broken.result, 64);
  const std::string line = "Exception when reading witness set from file.\n";
  ASSERT_GE(broken.output.size(), line.size());  // after the reader's own note
  EXPECT_EQ(broken.output.substr(broken.output.size() - line.size()), line);
  EXPECT_EQ(open_descriptors(), before);
  EXPECT_EQ(qx::systems_container::dimension(), 0);
  EXPECT_EQ(qx::solutions_container::length(), 0);
}

// Job 65 writes the containers as a witness set file that job 64 reads
// back into the same file.
TEST_F(FactorizationJobs, Job65WritesAWitnessSetThatReadsBack) {
  ASSERT_EQ(load(unit_circle).result, 0);
  auto name = codes(path("copy"));
  int a[1] = {static_cast<int>(name.size())};
  ok(65, a, name.data());
  const std::string first = file_bytes(path("copy"));
  EXPECT_EQ(first.rfind(" 3\n", 0), 0u) << first;
  EXPECT_NE(first.find("\nTHE SOLUTIONS : \n"), std::string::npos) << first;
  ok(27);
  ok(37);
  const witness_sizes again = read_witness_set(path("copy"));
  ASSERT_EQ(again.result, 0) << again.output;
  EXPECT_EQ(again.points, 2);
  EXPECT_EQ(again.dimension, 1);
  auto second = codes(path("second"));
  int a2[1] = {static_cast<int>(second.size())};
  ok(65, a2, second.data());
  EXPECT_EQ(file_bytes(path("second")), first);
  // No system in the container: nothing to write.
  ok(27);
  const outcome r = run(65, a2, second.data());
  EXPECT_EQ(r.result, 65);
  EXPECT_EQ(r.output, "Exception when writing witness set to file.\n");
}

// ---------------------------------------------------------------------------
// The sampler and the slice sets.

TEST_F(FactorizationJobs, Job47GivesTheSamplersSystem) {
  ASSERT_EQ(load(unit_circle).result, 0);
  with_int(42, 1);
  ok(27);
  ok(47);
  EXPECT_EQ(qx::systems_container::dimension(), 3);
}

// Section 0 holds the slices of the witness set, the last equation of its
// system; a section added by job 60 comes back bit for bit from job 61.
TEST_F(FactorizationJobs, SectionsCrossAsDoubles) {
  ASSERT_EQ(load(unit_circle).result, 0);
  with_int(42, 1);
  with_int(59, 2);
  const std::vector<double> s0 = section(0, 8);
  const auto slices = qx::witness_sets::slices(*qx::systems_container::retrieve(), 1);
  for (int j = 0; j <= 3; ++j) {
    EXPECT_EQ(s0[2 * j], (*slices(1))(j).re) << j;
    EXPECT_EQ(s0[2 * j + 1], (*slices(1))(j).im) << j;
  }
  std::vector<double> v(8);
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = std::sin(1.0 + static_cast<double>(i)) / 3.0;
  int a[3] = {8, 1, 3};
  ok(60, a, nullptr, v.data());
  EXPECT_EQ(section(1, 8), v);
}

TEST_F(FactorizationJobs, ASectionNeverAddedWritesNothing) {
  ASSERT_EQ(load(unit_circle).result, 0);
  with_int(42, 1);
  with_int(59, 2);
  for (int s : {1, 2, 3, 40}) {
    int a[3] = {8, 1, 3}, b[1] = {s};
    double c[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    ok(61, a, b, c);
    for (double x : c) EXPECT_EQ(x, 7.0) << s;
  }
}

// Sizes that do not fit the slice set are refused: job 60 adds nothing,
// job 61 writes nothing.
TEST_F(FactorizationJobs, SizesThatDoNotFitAreRefused) {
  ASSERT_EQ(load(unit_circle).result, 0);
  with_int(42, 1);
  with_int(59, 2);
  std::vector<double> v(10, 0.5);
  const int sizes[][3] = {{6, 1, 3}, {10, 1, 3}, {-8, -1, 3}, {8, 1, -5}, {0, 0, -1}};
  for (const auto& s : sizes) {
    int a[3] = {s[0], s[1], s[2]};
    const outcome r = run(60, a, nullptr, v.data());
    EXPECT_EQ(r.result, 60) << s[0];
    EXPECT_EQ(r.output, "Exception when adding new slice to Sampling_Operations\n");
  }
  int a[3] = {8, 1, 3};
  ok(60, a, nullptr, v.data());  // section 1, the first one added
  for (int m : {6, 10, -2}) {
    int am[3] = {m, 1, 3}, b[1] = {1};
    double c[10] = {};
    const outcome r = run(61, am, b, c);
    EXPECT_EQ(r.result, 61) << m;
    EXPECT_EQ(r.output, "Exception when returning coefficients of a slice.\n");
    for (double x : c) EXPECT_EQ(x, 0.0);
  }
  int b[1] = {-1};
  EXPECT_EQ(run(61, a, b, v.data()).result, 61);
}

TEST_F(FactorizationJobs, IndicesOutsideTheSlicesOrTheEquationsAreRefused) {
  ASSERT_EQ(load(unit_circle).result, 0);
  with_int(42, 1);
  double c[2] = {1.0, 0.0};
  const int slices[][2] = {{1, 0}, {-1, 0}, {0, 4}, {0, -1}};
  for (const auto& s : slices) {
    int a[1] = {s[0]}, b[1] = {s[1]};
    const outcome r = run(43, a, b, c);
    EXPECT_EQ(r.result, 43) << s[0] << " " << s[1];
    EXPECT_EQ(r.output, "Exception raised when assigning gamma constant.\n");
  }
  for (int i : {3, -1}) {
    int a[1] = {i};
    const outcome r = run(44, a, nullptr, c);
    EXPECT_EQ(r.result, 44) << i;
    EXPECT_EQ(r.output, "Exception raised when storing gamma constant.\n");
  }
  int a[1] = {0}, b[1] = {3};
  ok(43, a, b, c);
  ok(44, a, nullptr, c);
  for (int d : {-1}) {
    int ad[1] = {d};
    EXPECT_EQ(run(42, ad).result, 42);
  }
}

// ---------------------------------------------------------------------------
// The monodromy state.

TEST_F(FactorizationJobs, Job54BeforeJob50WritesNothing) {
  const outcome r = run(54);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.output, "");
}

// Job 53 merges along a permutation and writes its line; job 54 writes the
// groups as the partitions' writer does.
TEST_F(FactorizationJobs, Job53MergesTheGroupsOfAPermutation) {
  int n[1] = {0}, dk[2] = {3, 1};
  ok(50, n, dk);
  int a[2] = {3, -1}, identity[3] = {1, 2, 3};
  outcome r = run(53, a, identity);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.output, "the permutation :  1 2 3 : 3 -> 3\n");
  EXPECT_EQ(a[0], 3);
  EXPECT_EQ(a[1], 3);
  int a2[2] = {3, 0}, swap[3] = {2, 1, 3};
  r = run(53, a2, swap);
  EXPECT_EQ(r.output, "the permutation :  2 1 3 : 3 -> 2\n");
  EXPECT_EQ(a2[0], 3);
  EXPECT_EQ(a2[1], 2);

  auto deco = qx::monodromy_partitions::init_factors(3);
  qx::natural nf = 0;
  qx::standard_natural_vectors::vector p(1, 3);
  p(1) = 2;
  p(2) = 1;
  p(3) = 3;
  qx::monodromy_partitions::add_map(deco, nf, p);
  const std::string expected =
      text_capture::written([&](auto& f) { qx::monodromy_partitions::write_factors(f, *deco); });
  r = run(54);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.output, expected);
  EXPECT_EQ(r.output, "2\n2 :  1 2\n1 :  3\n");

  int bad[2] = {3, 0}, negative[3] = {1, -2, 3};
  EXPECT_EQ(run(53, bad, negative).result, 53);
}

// A length outside 0..the witness points of job 50 is refused before the
// permutation is made, with a line naming both counts; a label beyond the
// witness points is refused by the merge. The groups stay as they were.
TEST_F(FactorizationJobs, Job53RefusesAPermutationBeyondTheWitnessPoints) {
  int n[1] = {0}, dk[2] = {3, 1};
  ok(50, n, dk);
  int entries[3] = {2, 1, 3};
  const struct {
    int length;
    const char* line;
  } lengths[] = {
      {4, "a permutation of 4 entries for 3 witness points\n"},
      {973078528, "a permutation of 973078528 entries for 3 witness points\n"},
      {-1, "a permutation of -1 entries for 3 witness points\n"},
  };
  for (const auto& k : lengths) {
    int a[2] = {k.length, 0};
    const outcome r = run(53, a, entries);
    EXPECT_EQ(r.result, 53) << k.length;
    EXPECT_EQ(r.output, std::string(k.line) + "Exception raised when updating with permutation\n");
  }
  int a[2] = {3, 0}, beyond[3] = {2, 4, 3};
  EXPECT_EQ(run(53, a, beyond).result, 53);
  EXPECT_EQ(run(54).output, "3\n1 :  1\n1 :  2\n1 :  3\n");
}

// The first store labels the points 1..N; its permutation is the
// identity; job 58 finds labels in the stored slots.
TEST_F(FactorizationJobs, TheFirstStoreLabelsThePoints) {
  ASSERT_EQ(load(unit_circle).result, 0);
  with_int(42, 1);
  int n[1] = {1}, dk[2] = {2, 1};
  ok(50, n, dk);
  ok(51);
  int p[2] = {0, 0};
  ok(52, nullptr, p);
  EXPECT_EQ(p[0], 1);
  EXPECT_EQ(p[1], 2);
  const struct {
    int label, slot, position;
  } cases[] = {{1, 0, 1}, {2, 0, 2}, {3, 0, 0}, {1, 1, 0}, {2, 3, 0}};
  for (const auto& k : cases) {
    int a[2] = {k.label, k.slot}, b[1] = {-1};
    ok(58, a, b);
    EXPECT_EQ(b[0], k.position) << k.label << " " << k.slot;
  }
  int a[2] = {1, -1}, b[1] = {0};
  const outcome r = run(58, a, b);
  EXPECT_EQ(r.result, 58);
  EXPECT_EQ(r.output, "Exception when finding index of a solution label.\n");
}

// A second list whose points all carry the label 1 (as read from the file)
// has no point of label 2: the store is refused.
TEST_F(FactorizationJobs, ASecondListWithoutALabelIsRefused) {
  ASSERT_EQ(load(unit_circle).result, 0);
  with_int(42, 1);
  int n[1] = {1}, dk[2] = {2, 1};
  ok(50, n, dk);
  ok(51);
  const outcome r = run(51);
  EXPECT_EQ(r.result, 51);
  EXPECT_EQ(r.output, "Exception when storing solutions to Monodromy_Permutations.\n");
}

// ---------------------------------------------------------------------------
// Job 63, one point between sections.

class OnePointLoops : public Factorization {
 protected:
  void SetUp() override {
    Factorization::SetUp();
    ASSERT_EQ(load("x1^3 + x2^3 - 2*x1*x2 - 1;").result, 0);
    with_int(42, 1);
    int n[1] = {2}, dk[2] = {3, 1};
    ok(50, n, dk);
    ok(51);
    with_int(59, 2);
  }
};

// From section 0 back to section 0 every point reaches itself.
TEST_F(OnePointLoops, AroundSectionZeroEveryPointKeepsItsLabel) {
  for (int label = 1; label <= 3; ++label) {
    int a[2] = {0, 0}, b[1] = {label};
    ok(63, a, b);
    EXPECT_EQ(b[0], label);
  }
}

// To a section whose slot holds no points the end point matches nothing.
TEST_F(OnePointLoops, AnEndPointThatMatchesNothingGivesZero) {
  std::vector<double> v(8);
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = std::cos(2.0 + static_cast<double>(i));
  int m[3] = {8, 1, 3};
  ok(60, m, nullptr, v.data());
  int a[2] = {0, 1}, b[1] = {2};
  ok(63, a, b);
  EXPECT_EQ(b[0], 0);
}

// A section whose slices do not fit the witness set's (one slice in one
// unknown, or none) is refused when a loop or job 62 reads it; a section
// above the table leaves the point where it is, and its slot (beyond the
// grid, also for the largest int) matches nothing.
TEST_F(OnePointLoops, SectionsThatDoNotFitAreRefusedWhenRead) {
  double v[4] = {1.0, 0.0, 0.5, 0.5};
  int small[3] = {4, 1, 1}, none[3] = {0, 0, 3};
  ok(60, small, nullptr, v);
  ok(60, none, nullptr, v);
  for (int s : {1, 2}) {
    int a[2] = {0, s}, b[1] = {1};
    EXPECT_EQ(run(63, a, b).result, 63) << s;
    int t[1] = {s};
    EXPECT_EQ(run(62, t).result, 62) << s;
  }
  for (int target : {3, std::numeric_limits<int>::max()}) {
    int a[2] = {0, target}, b[1] = {2};
    ok(63, a, b);
    EXPECT_EQ(b[0], 0) << target;
  }
}

// A label that no stored point carries, and negative sections, are refused.
TEST_F(OnePointLoops, AbsentLabelsAndNegativeSectionsAreRefused) {
  const int cases[][3] = {{0, 0, 4}, {0, 0, 0}, {-1, 0, 1}, {0, -1, 1}};
  for (const auto& k : cases) {
    int a[2] = {k[0], k[1]}, b[1] = {k[2]};
    const outcome r = run(63, a, b);
    EXPECT_EQ(r.result, 63) << k[0] << " " << k[1] << " " << k[2];
    EXPECT_EQ(r.output, "Exception raised when sampling one loop.\n");
  }
  int s[1] = {-1};
  const outcome r = run(62, s);
  EXPECT_EQ(r.result, 62);
  EXPECT_EQ(r.output, "Exception raised when setting target slices.\n");
}

}  // namespace
