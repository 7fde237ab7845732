// The path-tracking jobs 150 to 163: the systems and the homotopy of the
// operations state, one path tracked silently or with a report (jobs 155,
// 156), the end point written with its diagnosis (job 157), strings, ints
// and doubles on the defined output file and the readers of named files.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../common/scratch_folder.hpp"
#include "continuation/standard_homotopy.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/use_track.hpp"
#include "gateway_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"

namespace {

using namespace quellix;
using namespace gateway_test;
using test_support::scratch_folder;
namespace qo = quellix_operations;

// The number that follows the label in the text.
double number_after(const std::string& text, const std::string& label) {
  // A missing label is reported by EXPECT_NE, which does not stop the function, so the early
  // return is needed: npos plus the label's size would wrap round and point near the start of the
  // text. The NaN then fails the caller's EXPECT_NEAR as well.
  const auto at = text.find(label);
  EXPECT_NE(at, std::string::npos) << label << " in " << text;
  if (at == std::string::npos) return std::nan("");
  return std::strtod(text.c_str() + at + label.size(), nullptr);
}

// x^2 + y^2 = 5, x y = 2 from x^2 = 1, y^2 = 1.
class TrackJobs : public Gateway {
 protected:
  void SetUp() override {
    Gateway::SetUp();
    symbol_table::init(2);
    // The four start solutions (±1, ±1) face four target solutions: (1, 2), (2, 1) and their
    // negatives.
    qo::store_target_system(standard_complex_poly_strings::parse(2, 2, "x^2 + y^2 - 5; x*y - 2;"));
    qo::store_start_system(standard_complex_poly_strings::parse(2, 2, "x^2 - 1; y^2 - 1;"));
  }
  static void make_homotopy() {
    // The constant 0.6 - 0.8i has modulus 1, as 0.36 + 0.64 = 1. Passing a fixed one through job
    // 153 keeps the paths the same from run to run. The ASSERT leaves only this helper, so a
    // failure here does not end the calling test.
    double gamma[2] = {0.6, -0.8};
    ASSERT_EQ(run(153, nullptr, nullptr, gamma).result, 0);
  }
  // Job 155 (or 156) from (1, 1) at the given t with m = 3: the counters
  // in a, b = [n, m] and c.
  struct path {
    // The -1 entries show whether a job wrote its counters.
    int a[4] = {-1, -1, -1, -1};
    int b[2] = {2, 3};
    // For n = 2 the array has 2n + 5 = 9 doubles: t, x and y as real and imaginary parts, then
    // err, rco and res.
    double c[9] = {0.7, 0.3, 1.0, 0.0, 1.0, 0.0, 0.0, 1.0, 0.0};
    outcome r{};
  };
  static path track(int job = 155, double re_t = 0.7, double im_t = 0.3) {
    path p;
    p.c[0] = re_t;
    p.c[1] = im_t;
    p.r = run(job, p.a, p.b, p.c);
    return p;
  }
};

TEST_F(TrackJobs, ARegularPathEndsAtOneWithItsLength) {
  make_homotopy();
  const path p = track();
  EXPECT_EQ(p.r.result, 0) << p.r.output;
  EXPECT_EQ(p.r.output, "");
  EXPECT_NEAR(p.c[0], 1.0, 1e-12);
  // On return c[1] holds the length of the path, in the place where the imaginary part of t went
  // in.
  EXPECT_GT(p.c[1], 0.0);
  EXPECT_GE(p.a[0], 1);
  EXPECT_GE(p.a[2], p.a[0]);
  EXPECT_EQ(p.b[0], 3);
  EXPECT_EQ(p.b[1], 3);  // b[1] is not written
  // The end point is checked by its residual in the target system, so the test does not depend on
  // which of the four solutions the path reaches.
  const std::complex<double> x{p.c[2], p.c[3]}, y{p.c[4], p.c[5]};
  EXPECT_LT(std::abs(x * x + y * y - 5.0) + std::abs(x * y - 2.0), 1e-10);
  EXPECT_LT(p.c[6], 1e-8);  // err
  EXPECT_GT(p.c[7], 1e-3);  // rco
  // The t given on input plays no part.
  const path again = track(155, 0.2, -4.0);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(again.c[i], p.c[i]) << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(again.a[i], p.a[i]) << i;
}

TEST_F(TrackJobs, TheReportingTrackerEndsWhereTheSilentOneDoes) {
  make_homotopy();
  const path silent = track(155);
  const path reporting = track(156);
  EXPECT_EQ(reporting.r.result, 0);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(reporting.c[i], silent.c[i]) << i;
}

// Without a homotopy, and with a point of another dimension, the tracker
// crashes inside: 5 or 6, no exception, the outputs written.
TEST_F(TrackJobs, ACrashIsAFailedPath) {
  // SetUp stores both systems but makes no homotopy, so these calls must come before
  // make_homotopy. The result is the local number, 155 - 150 = 5 or 156 - 150 = 6.
  for (int job : {155, 156}) {
    const path p = track(job);
    EXPECT_EQ(p.r.result, job - 150) << job;
    EXPECT_EQ(p.b[0], 3);
    EXPECT_EQ(p.a[0], 0);
  }
  make_homotopy();
  // Here n = 3 while the homotopy has two unknowns; c needs 2 * 3 + 5 = 11 doubles.
  int a[4] = {}, b[2] = {3, 1};
  double c[11] = {};
  EXPECT_EQ(run(155, a, b, c).result, 5);
  // A null b gives the full number 155 instead of the local 5, which tells this failure apart from
  // a failed path.
  EXPECT_EQ(run(155, a, nullptr, c).result, 155);  // no b: the gateway's
}

TEST_F(TrackJobs, Job157WritesTheEndPointWithItsDiagnosis) {
  make_homotopy();
  path p = track();
  ASSERT_EQ(p.r.result, 0);
  // The fifth entry of a is the number of the path, printed in the opening "== 7 = ". The m of the
  // end point goes in as b[1], although the tracker returned it in b[0].
  int a[5] = {p.a[0], p.a[1], p.a[2], p.a[3], 7}, b[2] = {2, p.b[0]};
  const outcome r = run(157, a, b, p.c);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.output.rfind("== 7 = ", 0), 0u) << r.output;
  EXPECT_NE(r.output.find(" = regular solution\n"), std::string::npos) << r.output;
  EXPECT_NEAR(number_after(r.output, "Length of path : "), p.c[1], 1e-13 * p.c[1]);
  const auto t_line = r.output.find("\nt : ");
  ASSERT_NE(t_line, std::string::npos);
  char* end = nullptr;
  // The offset 5 skips the line end and "t : ". The first strtod leaves end just behind the real
  // part, where the second call reads on.
  const double re = std::strtod(r.output.c_str() + t_line + 5, &end);
  EXPECT_NEAR(re, 1.0, 1e-12);
  // The imaginary part is exactly zero although c[1] holds the length, so job 157 does not print
  // c[1] as part of t.
  EXPECT_EQ(std::strtod(end, nullptr), 0.0);  // the imaginary part of t
}

TEST_F(TrackJobs, Job157ClassifiesByTAndTheDiagnostics) {
  // The first row fails on t = 0.5 alone, its diagnostics being perfect. The second and third
  // differ only in err: with the same residual 1e-3, an err of 1e-15 is enough for a solution and
  // 1e-3 is not. Between the accepted rows, rco 1e-10 gives singular and 0.5 regular.
  const struct {
    double t, err, rco, res;
    const char* word;
  } cases[] = {
      {0.5, 0.0, 1.0, 0.0, " = failure\n"},
      {1.0, 1e-15, 1e-10, 1e-3, " = singular solution\n"},
      {1.0, 1e-3, 1e-10, 1e-3, " = failure\n"},
      {1.0, 1e-15, 0.5, 1e-15, " = regular solution\n"},
  };
  for (const auto& t : cases) {
    int a[5] = {1, 0, 2, 2, 1}, b[2] = {1, 1};
    double c[7] = {t.t, 0.25, 1.0, 0.0, t.err, t.rco, t.res};
    const outcome r = run(157, a, b, c);
    EXPECT_EQ(r.result, 0);
    EXPECT_NE(r.output.find(t.word), std::string::npos) << t.t << r.output;
  }
}

TEST_F(TrackJobs, StringsIntegersAndDoublesWithoutLineEnds) {
  int n = 3;
  int ints[3] = {1, -20, 300};
  EXPECT_EQ(run(159, &n, ints).output, "1 -20 300");
  auto ab = codes("ab"), c = codes("c");
  int two = 2, one = 1;
  // Both calls share one capture, so a line end or blank written between them would show up in
  // "abc".
  const std::string letters = text_capture::messages([&] {
    EXPECT_EQ(use_c2qlx(158, &two, ab.data(), nullptr), 0);
    EXPECT_EQ(use_c2qlx(158, &one, c.data(), nullptr), 0);
  });
  EXPECT_EQ(letters, "abc");
  double doubles[2] = {1.5, -0.25};
  int nd = 2;
  // Each double brings its own leading blank, the first one too, unlike the integers of job 159.
  EXPECT_EQ(run(160, &nd, nullptr, doubles).output, " 1.50000000000000E+00 -2.50000000000000E-01");
  int none = 0;
  for (int job : {158, 159, 160}) {
    const outcome r = run(job, &none);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.output, "");
  }
}

TEST_F(TrackJobs, TheWritesGoToTheDefinedOutputFile) {
  scratch_folder folder{"track_jobs"};
  const std::string name = (folder / "out").string();
  auto b = codes(name);
  int nb = static_cast<int>(b.size());
  ASSERT_EQ(run(191, &nb, b.data()).result, 0);
  int n = 2, ints[2] = {4, 5};
  EXPECT_EQ(run(159, &n, ints).output, "");
  // Job 192 closes the file before it is read, so that no text is still waiting in a buffer.
  ASSERT_EQ(run(192).result, 0);
  EXPECT_EQ(contents(name), "4 5");
}

TEST_F(TrackJobs, NamedReadersReportTheFileThatFailed) {
  scratch_folder folder{"track_jobs"};
  const std::string missing = (folder / "missing").string();
  auto b = codes(missing);
  int n = static_cast<int>(b.size());
  const outcome target = run(161, &n, b.data());
  EXPECT_EQ(target.result, 161);
  EXPECT_EQ(target.output, "Exception raised when opening " + missing + " for target system.\n");
  const outcome start = run(162, &n, b.data());
  // Job 162 answers with its local number, 162 - 150 = 12, where jobs 161 and 163 give the
  // gateway's number.
  EXPECT_EQ(start.result, 12);
  EXPECT_EQ(start.output, "Exception raised when opening " + missing + " for start system.\n");
  const outcome product = run(163, &n, b.data());
  EXPECT_EQ(product.result, 163);
  EXPECT_EQ(product.output, "Exception raised when reading linear-product start system.\n");
  int zero = 0;
  EXPECT_EQ(run(161, &zero, nullptr).result, 161);  // the empty name
}

TEST_F(TrackJobs, NamedReadersStoreTheSystems) {
  scratch_folder folder{"track_jobs"};
  // The temporary stream closes at the end of the statement, so the file is complete before a job
  // opens it.
  std::ofstream(folder / "target") << "1\n x^2 - 2;\n";
  std::ofstream(folder / "start") << "1\n x^2 - 1;\n\nTHE SOLUTIONS :\n2 1\n"
                                  << std::string(75, '=') << "\n";
  auto tb = codes((folder / "target").string()), sb = codes((folder / "start").string());
  int tn = static_cast<int>(tb.size()), sn = static_cast<int>(sb.size());
  ASSERT_EQ(run(161, &tn, tb.data()).result, 0);
  ASSERT_EQ(run(162, &sn, sb.data()).result, 0);
  EXPECT_EQ(qo::retrieve_target_system()->length(), 1u);
  EXPECT_EQ(qo::retrieve_start_system()->length(), 1u);
  // The start file stays open behind the system.
  EXPECT_EQ(run(132).result, 0);
  // Jobs 132 and 133 get no file name and read on from the file that job 162 opened. The length 2
  // comes from its line "2 1"; no solutions need to follow it.
  int len = 0, dim = 0;
  EXPECT_EQ(run(133, &len, &dim).result, 0);
  EXPECT_EQ(len, 2);
}

TEST_F(TrackJobs, TheHomotopyJobs) {
  // Job 152 is given no constant, unlike job 153, so the seed fixes whatever it draws.
  standard_random_numbers::set_seed(152);
  EXPECT_EQ(run(152).result, 0);
  EXPECT_TRUE(standard_homotopy::exists());
  EXPECT_EQ(run(154).result, 0);
  EXPECT_FALSE(standard_homotopy::exists());
  make_homotopy();
  EXPECT_TRUE(standard_homotopy::exists());
  // The same job 152 succeeded above with the systems of SetUp; after the clear it fails with its
  // own number.
  qo::clear();
  const outcome r = run(152);
  EXPECT_EQ(r.result, 152);
  EXPECT_NE(r.output.find("exception raised when creating a homotopy\n"), std::string::npos);
}

TEST_F(TrackJobs, NumbersOutsideTheBandAreInvalid) {
  // use_track takes local numbers, so it is called directly: 22 would be gateway number 172, just
  // past the band.
  for (int k : {22, -1}) {
    int result = 0;
    const std::string said =
        text_capture::messages([&] { result = use_track(k, nullptr, nullptr, nullptr); });
    EXPECT_EQ(result, 1) << k;
    EXPECT_EQ(said, invalid_line) << k;
  }
}

}  // namespace
