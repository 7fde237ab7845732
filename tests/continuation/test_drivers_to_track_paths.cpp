// Path-by-path tracking: the classification and the screen line of a path
// end, the summary of an empty run, the start solutions of total-degree
// start systems by number and the refusal of a start system of another
// form, the linear-product start solutions by number and one at a time, the
// linear-product driver over an ill-conditioned choice, the cheater driver
// on a file of start solutions, and the dialogue with its three kinds of
// start system (katsura-4 from its total-degree start system end to end).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "continuation/continuation_parameters.hpp"
#include "continuation/drivers_to_track_paths.hpp"
#include "continuation/process_io.hpp"
#include "continuation_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "start_systems/lexicographic_root_enumeration.hpp"
#include "start_systems/standard_linear_product_system.hpp"
#include "start_systems/total_degree_start_systems.hpp"

namespace test_drivers_to_track_paths {

using namespace quellix;
using namespace quellix_test;
namespace dtp = drivers_to_track_paths;
namespace lps = standard_linear_product_system;
using standard_complex_poly_systems::link_to_poly_sys;
using standard_complex_solutions::link_to_solution;
using standard_complex_solutions::solution;
using natural_vector = standard_natural_vectors::vector;

// Reseeds the generator before each fixture test, so that the gamma a driver draws is the same in
// every run. Tests that compare two runs set it a second time, and some print it with SCOPED_TRACE
// so that a failure can be repeated.
constexpr integer fixed_seed = 20261215;

// The continuation parameters, the process output settings, the symbol table and the
// linear-product system are state shared by the whole program, not arguments of the drivers. The
// fixture resets them around each test, so a test may change them freely and has to build for
// itself whatever it needs.
class PathByPath : public ::testing::Test {
 protected:
  // The symbol table must be empty before the first parse, because the first system read fixes the
  // order of the unknowns. A leftover name from another test would shift the positions that the
  // drivers and the expected coordinates rely on.
  void SetUp() override {
    continuation_parameters::initialise();
    process_io::initialise();
    symbol_table::clear();
    lps::clear();
    lps::get_clear();
    standard_random_numbers::set_seed(fixed_seed);
    text_files::create_string(out);
  }
  // Undoes what a test did to the shared state, for instance max_steps = 1, so that tests outside
  // this fixture do not inherit it. The seed is not put back here; SetUp sets it for the next
  // fixture test.
  void TearDown() override {
    continuation_parameters::initialise();
    process_io::initialise();
    symbol_table::clear();
    lps::clear();
    lps::get_clear();
  }
  // Output file held in memory; out.text() gives what the driver has written so far. A test that
  // runs a driver twice must call create_string in between, or the second check would also see the
  // first run.
  text_files::file_type out;
};

// A system parsed from its text (the first one read makes the symbols).
poly_sys parsed(const std::string& text) {
  // The text starts with the number of equations, and each polynomial ends with a semicolon.
  // Unknowns met in an earlier parse keep their positions, so the order in which a test parses its
  // systems matters.
  text_files::file_type f;
  text_files::open_string(f, text);
  link_to_poly_sys p;
  standard_complex_poly_systems_io::get(f, p);
  return *p;
}

// The lines of a text.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> r;
  std::istringstream in(text);
  // A newline at the very end adds no extra line, so "a\n" gives one line and "a\n\n" gives two,
  // the second empty. The size checks on the result depend on this.
  for (std::string l; std::getline(in, l);) r.push_back(l);
  return r;
}

// Moves on by one character after each hit, so overlapping hits count too: "aa" occurs twice in
// "aaa". The patterns used in the tests cannot overlap themselves.
std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

// The end points written to an output file: the coordinates after every
// "the solution for t : " line, n per point.
std::vector<std::vector<complex_number>> end_points(const std::string& text, integer n) {
  std::vector<std::vector<complex_number>> r;
  const std::vector<std::string> ls = lines_of(text);
  for (std::size_t i = 0; i < ls.size(); ++i) {
    if (ls[i] != "the solution for t : ") continue;
    std::vector<complex_number> x;
    for (integer j = 1; j <= n; ++j) {
      // A coordinate line has the name of the unknown, a colon, then the real and the imaginary
      // part; the text after the first colon is what gets read. The n lines after the heading must
      // exist, because the index is not checked against the end of the text.
      std::istringstream in(ls[i + static_cast<std::size_t>(j)].substr(
          ls[i + static_cast<std::size_t>(j)].find(':') + 1));
      double re = 0.0, im = 0.0;
      in >> re >> im;
      x.push_back({re, im});
    }
    // The points stay in the order in which they were written, so the position in the result is
    // the position among the written paths, not the path number. The two differ when a path has no
    // end point, as in the ill-conditioned case further down.
    r.push_back(x);
  }
  return r;
}

// The statistics lines ("== k = ...") of an output file.
std::vector<std::string> path_lines(const std::string& text) {
  // Both marks are required: the prefix alone would also accept any other line that begins with
  // "== ", and "#step" ties the line to the statistics of one path. The number of lines returned
  // is therefore the number of paths written.
  std::vector<std::string> r;
  for (const std::string& l : lines_of(text))
    if (l.rfind("== ", 0) == 0 && l.find("#step") != std::string::npos) r.push_back(l);
  return r;
}

// The exact text of the three counts, in the order failures, regulars, singulars, which is also
// the argument order of expect_summary_at_end. The double newline leaves an empty line before the
// timing heading.
std::string summary(natural failures, natural regulars, natural singulars) {
  return "Number of path failures      : " + std::to_string(failures) +
         "\nNumber of regular solutions  : " + std::to_string(regulars) +
         "\nNumber of singular solutions : " + std::to_string(singulars) + "\n\n";
}

// The summary of a run of len paths, the timing line included, at the end
// of the text (the elapsed time on the last line is not compared).
void expect_summary_at_end(const std::string& text, natural failures, natural regulars,
                           natural singulars, natural len) {
  const std::string tail = summary(failures, regulars, singulars) +
                           "TIMING INFORMATION for tracking " + std::to_string(len) + " paths\n";
  // Searches from the back, so the last summary in the text is the one compared. If there is none,
  // the ASSERT leaves only this helper and the calling test goes on.
  const std::size_t at = text.rfind("Number of path failures");
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_EQ(text.substr(at, tail.size()), tail);
  // Exactly one line may follow the timing heading. This is how the helper proves that the summary
  // closes the file, while the elapsed time itself, which changes from run to run, stays out of
  // the comparison.
  const std::vector<std::string> rest = lines_of(text.substr(at + tail.size()));
  ASSERT_EQ(rest.size(), 1u) << text;
  EXPECT_EQ(rest[0].rfind("The elapsed time in seconds was ", 0), 0u) << rest[0];
}

// Modulus of the difference of two complex numbers. It gives one tolerance for both parts, and the
// expected value can be written as a braced pair of real and imaginary part.
double distance(const complex_number& a, const complex_number& b) {
  return std::hypot(a.re - b.re, a.im - b.im);
}

// Kinds 0, 1 and 2 are the ones write_path_end returns in the next test. The values 3 and -1 lie
// just outside that range on either side and must both fall through to the unknown line.
TEST(ReportKind, EveryKindHasItsLine) {
  const struct {
    integer kind;
    const char* line;
  } cases[] = {{0, "  diverged\n"},
               {1, "  regular\n"},
               {2, "  singular\n"},
               {3, "  kind unknown\n"},
               {-1, "  kind unknown\n"}};
  for (const auto& c : cases)
    EXPECT_EQ(transcript("", [&] { dtp::report_kind(c.kind); }), c.line) << "kind " << c.kind;
}

// End points made by hand: t, correction, residual and rcond, classified at
// the tolerance 1e-8 of the loop, strictly.
TEST_F(PathByPath, PathEndsAreClassifiedAtTheTolerance) {
  // The rows pin each border. A path fails if t is off by more than 1e-8 (0.9, or 1 + 1e-7), or if
  // correction and residual are both too large (1e-6 and 1e-6). One small value of the two is
  // enough, and a correction of exactly 1e-8 still counts as small. An rcond of 1e-9 is singular,
  // while exactly 1e-8 is regular.
  const struct {
    double t, correction, residual, rcond;
    natural kind;
    const char* text;
    const char* screen;
  } cases[] = {
      {0.9, 1.0E-14, 1.0E-15, 0.5, 0, "failure", "  diverged\n"},
      {1.0, 1.0E-14, 1.0E-15, 1.0E-9, 2, "singular solution", "  singular\n"},
      {1.0, 1.0E-14, 1.0E-15, 1.0E-8, 1, "regular solution", "  regular\n"},
      {1.0, 1.0E-6, 1.0E-15, 0.5, 1, "regular solution", "  regular\n"},
      {1.0, 1.0E-15, 1.0E-6, 0.5, 1, "regular solution", "  regular\n"},
      {1.0, 1.0E-8, 1.0E-6, 0.5, 1, "regular solution", "  regular\n"},
      {1.0, 1.0E-6, 1.0E-6, 0.5, 0, "failure", "  diverged\n"},
      {1.0 + 1.0E-7, 1.0E-14, 1.0E-15, 0.5, 0, "failure", "  diverged\n"},
  };
  // One set of counts runs through all the rows, so the totals checked after the loop also prove
  // that write_path_end adds to the counts and does not start them again.
  dtp::path_counts counts;
  natural k = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + std::string(" at t = ") + std::to_string(c.t));
    auto s = std::make_shared<solution>(1);
    s->t = {c.t, 0.0};
    s->v(1) = {2.0, -1.0};
    standard_continuation_data::solu_info info = standard_continuation_data::shallow_create(s);
    // No tracker runs here, so the values that decide the classification are written straight into
    // the record. This has to come after shallow_create and before write_path_end, which gets
    // nothing but the record to judge by.
    info.abs_correction = c.correction;
    info.abs_residual = c.residual;
    info.rcond = c.rcond;
    k = k + 3;  // the number written is the one given, whatever came before
    text_files::create_string(out);
    // 99 is not a kind, so the comparison below can only succeed with a value that the call
    // returned.
    natural kind = 99;
    const std::string said =
        transcript("", [&] { kind = dtp::write_path_end(out, true, k, info, counts); });
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(said, c.screen);
    const std::string first = lines_of(out.text()).at(0);
    EXPECT_EQ(first.rfind("== " + std::to_string(k) + " = ", 0), 0u) << first;
    // The words for the kind must end the line, so the tail of that length is compared and the
    // step statistics in between are left open.
    EXPECT_EQ(first.substr(first.size() - std::string(c.text).size()), c.text) << first;
    // Without report nothing goes to the screen.
    text_files::create_string(out);
    // The repeated call adds to counts of its own. Passing the shared ones would double every
    // total checked after the loop.
    dtp::path_counts ignored;
    EXPECT_EQ(transcript("", [&] { dtp::write_path_end(out, false, k, info, ignored); }), "");
  }
  // Rows 1, 7 and 8 are the failures, rows 3 to 6 the regular ones and row 2 the singular one: 3 +
  // 4 + 1 gives the eight rows.
  EXPECT_EQ(counts.failures, 3);
  EXPECT_EQ(counts.regulars, 4);
  EXPECT_EQ(counts.singulars, 1);
}

// The three drivers share the rule that zero paths still give a complete summary and timing line,
// and nothing on the screen even though report is on.
TEST_F(PathByPath, NoPathGivesTheZeroCountsAndTheTimingOfZeroPaths) {
  const poly_sys q = parsed("2\n x^2 - 1;\n y - 2;\n");
  const poly_sys p = parsed("2\n x^2 + y - 3;\n x - y;\n");
  text_files::file_type infile;
  // The file of start solutions is empty on purpose: if the cheater driver tried to read a
  // solution before comparing with the number of paths, it would throw, as in the test of a start
  // file that ends too soon.
  text_files::open_string(infile, "");
  // Prepares the product structure for two equations but adds no hyperplane, so the linear-product
  // driver has no choice to solve if it looks for one.
  lps::init(2);
  const struct {
    const char* name;
    std::function<void()> run;
  } drivers[] = {
      {"cheater", [&] { dtp::cheater_track(out, infile, true, p, q, 0, 2); }},
      {"total degree", [&] { dtp::total_degree_track(out, true, p, q, 0, 2); }},
      {"linear product", [&] { dtp::linear_product_track(out, true, p, q, 0, 2); }},
  };
  for (const auto& d : drivers) {
    SCOPED_TRACE(d.name);
    text_files::create_string(out);
    EXPECT_EQ(transcript("", d.run), "");
    // The summary must stand at position 0. Together with the check at the end of the text this
    // leaves no room for any other output.
    EXPECT_EQ(out.text().rfind(summary(0, 0, 0) + "TIMING INFORMATION for tracking 0 paths\n", 0),
              0u)
        << out.text();
    expect_summary_at_end(out.text(), 0, 0, 0, 0);
  }
}

// With p = q the homotopy is a nonzero multiple of q at every t, so every
// path stays at its start solution: the end points written are the start
// solutions, in the order of their numbers.
TEST_F(PathByPath, TotalDegreeStartSolutionsByTheirNumbers) {
  // The start solutions of x^3 = 8 are 2 exp(2 pi i k / 3). Number 1 is about -1 + 1.732i, number
  // 2 its conjugate and number 3 the real root 2, so the real root comes last and not first.
  const poly_sys cubic = parsed("1\n x^3 - 8;\n");
  const std::string said =
      transcript("", [&] { dtp::total_degree_track(out, true, cubic, cubic, 3, 1); });
  // The screen line has the path number, the choice of root for each unknown and the kind. With
  // one unknown, the path number and the choice are the same.
  EXPECT_EQ(said, "1  s =  1  regular\n2  s =  2  regular\n3  s =  3  regular\n");
  const auto x = end_points(out.text(), 1);
  ASSERT_EQ(x.size(), 3u) << out.text();
  const double pi = std::acos(-1.0);
  for (integer k = 1; k <= 3; ++k) {
    const complex_number root{2.0 * std::cos(2.0 * pi * k / 3.0),
                              2.0 * std::sin(2.0 * pi * k / 3.0)};
    EXPECT_LT(distance(x[static_cast<std::size_t>(k - 1)][0], root), 1.0E-10) << "k = " << k;
  }
  EXPECT_LT(distance(x[2][0], {2.0, 0.0}), 1.0E-10);
  EXPECT_GT(std::abs(x[0][0].im), 1.0);  // k = 1 and 2: the two non-real roots
  EXPECT_GT(std::abs(x[1][0].im), 1.0);
  expect_summary_at_end(out.text(), 0, 3, 0, 3);
}

// A path that gives up counts as a failure but must not end the loop, so the second path still
// gets its screen line and its statistics line. The degrees 2 and 1 give two choices, (1,1) and
// (2,1).
TEST_F(PathByPath, PathsThatStopShortAreFailuresAndTheLoopGoesOn) {
  // One step per path: the trackers give up long before t = 1.
  continuation_parameters::current().max_steps = 1;
  const poly_sys q = parsed("2\n x^2 - 1;\n y - 2;\n");
  const poly_sys p = parsed("2\n x^2 + y^2 - 5;\n x*y - 3;\n");
  const std::string said = transcript("", [&] { dtp::total_degree_track(out, true, p, q, 2, 2); });
  EXPECT_EQ(said, "1  s =  1 1  diverged\n2  s =  2 1  diverged\n");
  const std::vector<std::string> numbered = path_lines(out.text());
  ASSERT_EQ(numbered.size(), 2u) << out.text();
  for (const std::string& l : numbered) EXPECT_EQ(l.substr(l.size() - 9), "= failure") << l;
  expect_summary_at_end(out.text(), 2, 0, 0, 2);
}

TEST_F(PathByPath, EveryCallDrawsANewGamma) {
  SCOPED_TRACE("seed " + std::to_string(fixed_seed));
  const poly_sys q = parsed("2\n x^2 - 1;\n y - 2;\n");
  const poly_sys p = parsed("2\n x^2 + y^2 - 5;\n x*y - 3;\n");
  dtp::total_degree_track(out, false, p, q, 2, 2);
  // A copy is needed, as out is made anew before the second run and the first text is compared
  // twice later on.
  const std::string first = out.text();
  text_files::create_string(out);
  dtp::total_degree_track(out, false, p, q, 2, 2);
  const std::string second = out.text();
  // The same end points along other paths: the statistics differ.
  const auto a = end_points(first, 2), b = end_points(second, 2);
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_NE(path_lines(first), path_lines(second));
  for (std::size_t k = 0; k < 2; ++k) {
    // Another gamma may lead the start solutions to the same end points in another order, so the
    // points are compared as sets: each one of the first run must match exactly one of the second
    // in both coordinates.
    std::size_t same = 0;
    for (std::size_t j = 0; j < 2; ++j)
      same += distance(a[k][0], b[j][0]) < 1.0E-8 && distance(a[k][1], b[j][1]) < 1.0E-8;
    EXPECT_EQ(same, 1u) << "end point " << k + 1;
  }
  // The same seed gives the same gamma and the same text up to the times.
  standard_random_numbers::set_seed(fixed_seed);
  text_files::create_string(out);
  dtp::total_degree_track(out, false, p, q, 2, 2);
  // Everything before the timing heading must be equal, counts included. The third run repeats the
  // first and not the second, since SetUp had set the same seed just before the first draw.
  const std::size_t at = first.find("TIMING");
  EXPECT_EQ(out.text().substr(0, at), first.substr(0, at));
}

// The degrees 2 and 3 give 2 * 3 = 6 paths. With p = q the end points are the start solutions, so
// the coordinates show whether the choice printed on the screen is the one that was tracked.
TEST_F(PathByPath, TotalDegreeChoicesRunWithTheLastUnknownFastest) {
  const poly_sys q = parsed("2\n x^2 - 1;\n y^3 - 1;\n");
  const std::string said = transcript("", [&] { dtp::total_degree_track(out, true, q, q, 6, 2); });
  EXPECT_EQ(said,
            "1  s =  1 1  regular\n2  s =  1 2  regular\n3  s =  1 3  regular\n"
            "4  s =  2 1  regular\n5  s =  2 2  regular\n6  s =  2 3  regular\n");
  const auto x = end_points(out.text(), 2);
  ASSERT_EQ(x.size(), 6u);
  const double pi = std::acos(-1.0);
  for (std::size_t k = 0; k < 6; ++k) {
    // Turns the path index back into the two root numbers. For k = 3, the fourth path, k / 3 + 1 =
    // 2 and k % 3 + 1 = 1, so x = exp(2 pi i) = 1 and y = exp(2 pi i / 3), which is the screen
    // line "2 1".
    const double a = 2.0 * pi * static_cast<double>(k / 3 + 1) / 2.0;
    const double b = 2.0 * pi * static_cast<double>(k % 3 + 1) / 3.0;
    EXPECT_LT(distance(x[k][0], {std::cos(a), std::sin(a)}), 1.0E-10) << "path " << k + 1;
    EXPECT_LT(distance(x[k][1], {std::cos(b), std::sin(b)}), 1.0E-10) << "path " << k + 1;
  }
  const std::vector<std::string> numbered = path_lines(out.text());
  ASSERT_EQ(numbered.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k)
    EXPECT_EQ(numbered[k].rfind("== " + std::to_string(k + 1) + " = ", 0), 0u) << numbered[k];
}

TEST_F(PathByPath, TheConstantOfALeadingCoefficientIsDividedOut) {
  // The roots satisfy x^2 = -8 / 2 = -4 and have modulus 2. If the leading 2 were left in, the
  // start solutions would have modulus sqrt(8), about 2.83, and would not solve q.
  const poly_sys q = parsed("1\n 2*x^2 + 8;\n");
  // Without report nothing goes to the screen.
  EXPECT_EQ(transcript("", [&] { dtp::total_degree_track(out, false, q, q, 2, 1); }), "");
  const auto x = end_points(out.text(), 1);
  ASSERT_EQ(x.size(), 2u);
  // c = -4: the two square roots +2i and -2i (which comes first depends on
  // the sign of the zero imaginary part of c).
  EXPECT_LT(std::abs(x[0][0].re) + std::abs(std::abs(x[0][0].im) - 2.0), 1.0E-10);
  // The second root must be the negative of the first, which holds in either order and rules out
  // the same root being given twice.
  EXPECT_LT(distance(x[1][0], {-x[0][0].re, -x[0][0].im}), 1.0E-10);
}

// Ten paths need two digits, so the numbers 1 to 9 get a leading blank. Only the path number is
// padded this way; the root number after "s =" keeps the same two blanks in front for 9 and for
// 10.
TEST_F(PathByPath, ScreenNumbersTakeTheWidthOfTheNumberOfPaths) {
  const poly_sys q = parsed("1\n x^10 - 1;\n");
  const std::vector<std::string> ten =
      lines_of(transcript("", [&] { dtp::total_degree_track(out, true, q, q, 10, 1); }));
  ASSERT_EQ(ten.size(), 10u);
  EXPECT_EQ(ten[0], " 1  s =  1  regular");
  EXPECT_EQ(ten[8], " 9  s =  9  regular");
  EXPECT_EQ(ten[9], "10  s =  10  regular");
  text_files::create_string(out);
  // The system still has ten roots but only nine paths are asked for. The width follows the number
  // of paths passed in, not the degree, and the loop stops at that number.
  const std::vector<std::string> nine =
      lines_of(transcript("", [&] { dtp::total_degree_track(out, true, q, q, 9, 1); }));
  ASSERT_EQ(nine.size(), 9u);
  EXPECT_EQ(nine[8], "9  s =  9  regular");
}

// Equation i has to be a*x^d + b in unknown i itself. The refused texts have a middle term, the
// wrong unknown, two unknowns, a mixed product, no constant term or no term at all. The result is
// the number of the offending equation, or 0 if every equation fits.
TEST_F(PathByPath, StartSystemsOfAnotherFormAreRecognised) {
  const struct {
    const char* text;
    natural bad;
  } cases[] = {
      {"2\n x^2 - 1;\n 3*y^3 + 2;\n", 0},
      {"2\n x^2 - 1;\n 5;\n", 0},  // a constant: no start solution at all
      {"2\n x^2 + x - 1;\n y^3 - 1;\n", 1},
      {"2\n x^2 - 1;\n x^3 - 1;\n", 2},
      {"2\n x + y;\n y^2 - 1;\n", 1},
      {"2\n x*y - 1;\n y - 1;\n", 1},
      {"2\n x^2 - 1;\n y^2;\n", 2},
      {"2\n x^2 - 1;\n 0;\n", 2},
  };
  for (const auto& c : cases) {
    // Each text has to name its unknowns afresh, with x first. Names left over from the case
    // before would otherwise decide the positions, and the check compares the position of the
    // unknown with that of the equation.
    symbol_table::clear();
    EXPECT_EQ(dtp::equation_not_of_total_degree_form(parsed(c.text)), c.bad) << c.text;
  }
  // Equations are counted from the first index of the system.
  symbol_table::clear();
  const poly_sys q = parsed("2\n x^2 - 1;\n y^3 - 1;\n");
  // The indices run from 0 to 1 here, so an index and an equation number differ by one.
  poly_sys shifted(0, 1);
  shifted(0) = q(1);
  shifted(1) = q(2);
  EXPECT_EQ(dtp::equation_not_of_total_degree_form(shifted), 0);
  // Puts y^3 - 1 in first place, where unknown 1 is expected. The answer must be 1 and not the
  // index 0, because 0 already means that every equation fits.
  shifted(0) = q(2);
  EXPECT_EQ(dtp::equation_not_of_total_degree_form(shifted), 1);
}

// The same message must be all there is on the screen and all there is in the file: no path, no
// counts and no timing line. Equation 2 is refused for its linear term y.
TEST_F(PathByPath, AStartSystemNotOfTotalDegreeFormIsReportedAndNotTracked) {
  const poly_sys p = parsed("2\n x^2 + y^2 - 4;\n x - y;\n");
  const poly_sys q = parsed("2\n x^2 - 1;\n y^2 + y - 2;\n");
  const std::string message =
      "Equation 2 of the start system is not of the form a*x^d + b in unknown 2; no path is "
      "tracked.\n";
  EXPECT_EQ(transcript("", [&] { dtp::total_degree_track(out, true, p, q, 4, 2); }), message);
  EXPECT_EQ(out.text(), message);
}

// Equation 1: x1 - 1, x1 + x2; equation 2: x2 - 2, x1 - x2 - 3.
void four_regular_choices() {
  lps::init(2);
  // Coefficients of the hyperplane c + a*x1 + b*x2 = 0, with the constant at index 0. The order in
  // which hyperplanes are added to an equation gives them the numbers that a choice refers to.
  auto plane = [](double c, double a, double b) {
    standard_complex_vectors::vector h(0, 2);
    h(0) = {c, 0.0};
    h(1) = {a, 0.0};
    h(2) = {b, 0.0};
    return h;
  };
  lps::add_hyperplane(1, plane(-1.0, 1.0, 0.0));
  lps::add_hyperplane(1, plane(0.0, 1.0, 1.0));
  lps::add_hyperplane(2, plane(-2.0, 0.0, 1.0));
  lps::add_hyperplane(2, plane(-3.0, 1.0, -1.0));
}

// Solutions of the choices (1,1), (1,2), (2,1), (2,2) in this order. For (2,2), x1 + x2 = 0 and x1
// - x2 = 3 give x1 = 1.5 and x2 = -1.5.
const double four_solutions[4][2] = {{1.0, 2.0}, {1.0, -2.0}, {-2.0, 2.0}, {1.5, -1.5}};

void expect_solution_of(const link_to_solution& ls, std::size_t choice) {
  // A null link ends this helper before it is dereferenced, but the calling test goes on, so
  // callers that read the link afterwards test it themselves. The argument choice counts from 0,
  // whereas path numbers count from 1.
  ASSERT_TRUE(ls);
  EXPECT_EQ(ls->n, 2);
  EXPECT_EQ(ls->t.re, 0.0);
  EXPECT_EQ(ls->m, 1);
  for (integer i = 1; i <= 2; ++i)
    EXPECT_LT(distance(ls->v(i), {four_solutions[choice][i - 1], 0.0}), 1.0E-14)
        << "choice " << choice + 1 << ", coordinate " << i;
}

TEST_F(PathByPath, LinearProductStartSolutionsByNumberAndOneAtATime) {
  four_regular_choices();
  const natural_vector d(1, {2, 2});
  // Used with d to turn a number into a choice directly, without walking through the earlier ones.
  // The last equation runs fastest: number 3 of the four is choice (2,1).
  const natural_vector cp = lexicographic_root_enumeration::consecutive_products(d);
  const double tol = dtp::linear_product_tolerance;
  std::string lex;
  for (natural i = 1; i <= 4; ++i) {
    link_to_solution ls;
    // Starts out as true, so that the expected false has to come from the call.
    bool fail = true;
    lex += transcript("", [&] {
      fail = dtp::get_lex_linear_product_start_solution(true, 2, d, cp, i, 1, tol, ls);
    });
    EXPECT_FALSE(fail);
    expect_solution_of(ls, static_cast<std::size_t>(i - 1));
    if (ls) {
      EXPECT_EQ(ls->rco, 1.0);
    }
  }
  const std::vector<std::string> lex_lines = lines_of(lex);
  ASSERT_EQ(lex_lines.size(), 1u);  // solved choices leave their line open
  EXPECT_EQ(occurrences(lex, " okay  rcond ="), 4u);
  EXPECT_EQ(lex.rfind("1  s =  1 1 okay  rcond =", 0), 0u) << lex;
  EXPECT_NE(lex.find("2  s =  1 2 okay "), std::string::npos) << lex;
  EXPECT_NE(lex.find("3  s =  2 1 okay "), std::string::npos) << lex;
  EXPECT_NE(lex.find("4  s =  2 2 okay "), std::string::npos) << lex;

  // Two entries with indices 1 to 2, unlike d above, where the braces give the values. The vector
  // s holds the current choice and count the number of solutions given; both are carried by the
  // caller from one call to the next.
  natural_vector s(1, 2);
  natural count = 0;
  std::string next;
  for (natural call = 1; call <= 4; ++call) {
    link_to_solution ls;
    bool fail = true;
    next += transcript("", [&] {
      fail = dtp::get_next_linear_product_start_solution(true, 2, s, d, count, 4, 1, tol, ls);
    });
    EXPECT_FALSE(fail);
    EXPECT_EQ(count, call);
    expect_solution_of(ls, static_cast<std::size_t>(call - 1));
    standard_complex_vectors::vector x;
    double rcond = 0.0;
    bool singular = true;
    // Solves the choice that the call left in s once more. The same computation gives the same
    // estimate, hence the exact comparison with the rco of the start solution.
    lps::solve(s, tol, x, rcond, singular);
    if (ls) {
      EXPECT_EQ(ls->rco, rcond);  // the estimate of its linear system
    }
  }
  // get_lex gave 1 where the estimate of choice (1,2) is below 1.
  {
    standard_complex_vectors::vector x;
    double rcond = 0.0;
    bool singular = true;
    lps::solve(natural_vector(1, {1, 2}), tol, x, rcond, singular);
    EXPECT_LT(rcond, 1.0);
  }
  EXPECT_NE(next.find("4  s = 2 2 okay "), std::string::npos) << next;
  // The fifth call finds count equal to the four announced solutions. It has to fail without a
  // screen line, leave count alone and leave the link null.
  link_to_solution none;
  bool fail = false;
  EXPECT_EQ(transcript("",
                       [&] {
                         fail = dtp::get_next_linear_product_start_solution(true, 2, s, d, count, 4,
                                                                            1, tol, none);
                       }),
            "");
  EXPECT_TRUE(fail);
  EXPECT_EQ(count, 4);
  EXPECT_FALSE(none);
}

// This overload takes neither the choice nor the numbers of hyperplanes, so the position in the
// enumeration is kept outside the caller and only count is passed on. It must give the same four
// solutions in the same order and stop in the same way.
TEST_F(PathByPath, TheModuleHeldEnumerationGivesTheSameSolutions) {
  four_regular_choices();
  natural count = 0;
  for (natural call = 1; call <= 4; ++call) {
    link_to_solution ls;
    EXPECT_FALSE(dtp::get_next_linear_product_start_solution(false, 2, count, 4, 5,
                                                             dtp::linear_product_tolerance, ls));
    EXPECT_EQ(count, call);
    expect_solution_of(ls, static_cast<std::size_t>(call - 1));
  }
  link_to_solution none;
  EXPECT_TRUE(dtp::get_next_linear_product_start_solution(false, 2, count, 4, 5,
                                                          dtp::linear_product_tolerance, none));
  EXPECT_EQ(count, 4);
  EXPECT_FALSE(none);
}

TEST_F(PathByPath, ContinuingAnEnumerationThatWasNeverStartedIsRefused) {
  four_regular_choices();
  const natural_vector d(1, {2, 2});
  natural_vector s(1, {1, 1});
  // A count above 0 claims that an enumeration is under way although none was begun. Both
  // overloads must refuse quietly and leave count and link untouched; a valid choice in s does not
  // help the first one.
  natural count = 2;
  link_to_solution ls;
  bool fail = false;
  EXPECT_EQ(transcript("",
                       [&] {
                         fail = dtp::get_next_linear_product_start_solution(true, 2, s, d, count, 4,
                                                                            1, 1.0E-10, ls);
                       }),
            "");
  EXPECT_TRUE(fail);
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(ls);
  EXPECT_TRUE(dtp::get_next_linear_product_start_solution(true, 2, count, 4, 1, 1.0E-10, ls));
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(ls);
}

TEST_F(PathByPath, OneEquationChoosesItsHyperplaneByNumber) {
  lps::init(1);
  // Hyperplane i is x1 - i = 0, so the solution found tells which hyperplane was picked.
  for (double root : {1.0, 2.0, 3.0}) {
    standard_complex_vectors::vector h(0, 1);
    h(0) = {-root, 0.0};
    h(1) = {1.0, 0.0};
    lps::add_hyperplane(1, h);
  }
  const natural_vector d(1, {3});
  const natural_vector cp = lexicographic_root_enumeration::consecutive_products(d);
  // There is one product fewer than there are equations, so a single equation gives an empty
  // vector. The number must then be used directly as the number of the hyperplane.
  EXPECT_EQ(cp.length(), 0);
  for (natural i = 1; i <= 3; ++i) {
    link_to_solution ls;
    const std::string said = transcript("", [&] {
      EXPECT_FALSE(dtp::get_lex_linear_product_start_solution(true, 1, d, cp, i, 1, 1.0E-10, ls));
    });
    EXPECT_EQ(said.rfind(std::to_string(i) + "  s =  " + std::to_string(i) + " okay ", 0), 0u)
        << said;
    ASSERT_TRUE(ls);
    EXPECT_EQ(ls->v(1).re, static_cast<double>(i));
  }
}

TEST_F(PathByPath, LexicographicNumbersAtAndBeyondTheEnds) {
  four_regular_choices();
  const natural_vector d(1, {2, 2});
  const natural_vector cp = lexicographic_root_enumeration::consecutive_products(d);
  link_to_solution zero, last, beyond;
  // Number 0 gives the last choice, (2,2), just as number 4 does. No failure is reported for it,
  // so a caller that counts from 0 gets a solution it may not expect.
  EXPECT_FALSE(dtp::get_lex_linear_product_start_solution(false, 2, d, cp, 0, 1, 1.0E-10, zero));
  EXPECT_FALSE(dtp::get_lex_linear_product_start_solution(false, 2, d, cp, 4, 1, 1.0E-10, last));
  expect_solution_of(zero, 3);
  expect_solution_of(last, 3);
  const std::string said = transcript("", [&] {
    EXPECT_TRUE(dtp::get_lex_linear_product_start_solution(true, 2, d, cp, 5, 1, 1.0E-10, beyond));
  });
  EXPECT_FALSE(beyond);
  // Number 5 decodes to (3,1), and equation 1 has only two hyperplanes. The call fails, leaves the
  // link null and closes its screen line with "no path", whereas a solved choice leaves the line
  // open for the kind of the path.
  EXPECT_EQ(said.rfind("5  s =  3 1 fail  rcond =", 0), 0u) << said;
  EXPECT_EQ(said.substr(said.size() - 10), "  no path\n") << said;
  // next_lex from the last number examines nothing.
  natural i = 4;
  link_to_solution ls;
  EXPECT_EQ(transcript("",
                       [&] {
                         EXPECT_TRUE(dtp::next_lex_linear_product_start_solution(
                             true, 2, d, cp, i, 4, 1, 1.0E-10, ls));
                       }),
            "");
  EXPECT_EQ(i, 4);
  // From 2 the function moves on to number 3 and solves that one, so i names the solution returned
  // and not the next one to try.
  i = 2;
  EXPECT_FALSE(dtp::next_lex_linear_product_start_solution(false, 2, d, cp, i, 4, 1, 1.0E-10, ls));
  EXPECT_EQ(i, 3);
  expect_solution_of(ls, 2);
}

// Equation 1: x1 + e x2 - 2, x1 - 1; equation 2: x2 - 1, x1 - 3, with
// e = 1.2e-10. Choice (1,2) reduces with the pivots 1 and e, both above
// 1e-10, but its estimate is about e/2: it has no start solution. Choice
// (2,2) is singular and never reached. The start solutions of choices (1,1)
// and (2,1), (2 - e, 1) and (1, 1), are regular roots of the expansion.
void one_ill_conditioned_choice() {
  lps::init(2);
  auto plane = [](double c, double a, double b) {
    standard_complex_vectors::vector h(0, 2);
    h(0) = {c, 0.0};
    h(1) = {a, 0.0};
    h(2) = {b, 0.0};
    return h;
  };
  lps::add_hyperplane(1, plane(-2.0, 1.0, 1.2E-10));
  lps::add_hyperplane(1, plane(-1.0, 1.0, 0.0));
  lps::add_hyperplane(2, plane(-1.0, 0.0, 1.0));
  lps::add_hyperplane(2, plane(-3.0, 1.0, 0.0));
}

TEST_F(PathByPath, AnIllConditionedChoiceIsPassedOverAndTheLaterOnesTracked) {
  one_ill_conditioned_choice();
  const double tol = dtp::linear_product_tolerance;
  // Choices (1,1), (1,2) and (2,1) pass the pivot test of the enumeration. The ill-conditioned
  // (1,2) is among them, so it is the later estimate, not the enumeration, that has to turn it
  // down.
  ASSERT_EQ(lps::count_all_solutions(tol), 3);
  {
    standard_complex_vectors::vector x;
    double rcond = 1.0;
    bool fail = false;
    // Confirms the premise of the test: solving choice (1,2) fails because its estimate lies below
    // the tolerance. Both outputs start at the opposite value so that they must have been written.
    lps::solve(natural_vector(1, {1, 2}), tol, x, rcond, fail);
    ASSERT_TRUE(fail);
    ASSERT_LT(rcond, tol);
  }
  // The expanded products serve as start and target system alike, so each path stays at its start
  // solution and the end points are known in advance.
  const poly_sys q = lps::polynomial_system();
  const std::string said =
      transcript("", [&] { dtp::linear_product_track(out, true, q, q, 4, 2); });
  const std::vector<std::string> screen = lines_of(said);
  // One line for each choice that passes the enumeration. The ill-conditioned one ends in "no
  // path" and still uses up number 2; the singular (2,2) gets no line at all.
  ASSERT_EQ(screen.size(), 3u) << said;
  EXPECT_EQ(screen[0].rfind("1  s = 1 1 okay  rcond =", 0), 0u) << screen[0];
  EXPECT_EQ(screen[1].rfind("2  s = 1 2 fail  rcond =", 0), 0u) << screen[1];
  EXPECT_EQ(screen[1].substr(screen[1].size() - 8), " no path") << screen[1];
  EXPECT_EQ(screen[2].rfind("3  s = 2 1 okay  rcond =", 0), 0u) << screen[2];
  for (std::size_t k : {0u, 2u})
    EXPECT_EQ(screen[k].substr(screen[k].size() - 9), "  regular") << screen[k];
  // Paths 1 and 3 are written under their numbers; 2 counts as a failure.
  const std::vector<std::string> numbered = path_lines(out.text());
  ASSERT_EQ(numbered.size(), 2u) << out.text();
  EXPECT_EQ(numbered[0].rfind("== 1 = ", 0), 0u);
  EXPECT_EQ(numbered[1].rfind("== 3 = ", 0), 0u);
  const auto x = end_points(out.text(), 2);
  ASSERT_EQ(x.size(), 2u);
  // The exact first end point is (2 - e, 1) with e = 1.2e-10, which is far inside the tolerance of
  // 1e-8 around (2, 1).
  const double expected[2][2] = {{2.0, 1.0}, {1.0, 1.0}};
  for (std::size_t k = 0; k < 2; ++k)
    for (std::size_t i = 0; i < 2; ++i)
      EXPECT_LT(distance(x[k][i], {expected[k][i], 0.0}), 1.0E-8) << "path " << k << ", " << i;
  // One failure and two regular solutions make three, not the four paths announced: the singular
  // choice enters no count, while the timing line keeps the number that was passed in.
  expect_summary_at_end(out.text(), 1, 2, 0, 4);
}

TEST_F(PathByPath, TheLinearProductLoopStopsAtTheEndOfTheEnumeration) {
  // Equation 1: x1 - 1, x1 - 2; equation 2: x1 - 3, x2 - 4: the choices
  // with x1 - 3 are singular and skipped by the enumeration, so two paths of
  // the four announced are tracked, numbered 1 and 2.
  lps::init(2);
  auto plane = [](double c, double a, double b) {
    standard_complex_vectors::vector h(0, 2);
    h(0) = {c, 0.0};
    h(1) = {a, 0.0};
    h(2) = {b, 0.0};
    return h;
  };
  lps::add_hyperplane(1, plane(-1.0, 1.0, 0.0));
  lps::add_hyperplane(1, plane(-2.0, 1.0, 0.0));
  lps::add_hyperplane(2, plane(-3.0, 1.0, 0.0));
  lps::add_hyperplane(2, plane(-4.0, 0.0, 1.0));
  // The choices left are (1,2) with solution (1, 4) and (2,2) with (2, 4). Their paths are
  // numbered 1 and 2 as they are delivered, not 2 and 4 after their place in the lexicographic
  // order.
  const poly_sys q = lps::polynomial_system();
  EXPECT_EQ(transcript("", [&] { dtp::linear_product_track(out, false, q, q, 4, 2); }), "");
  expect_summary_at_end(out.text(), 0, 2, 0, 4);
  // The second run follows without any reset of the product system, so the driver must start the
  // enumeration from the first choice by itself. A position left over from the first run would
  // give no paths here.
  text_files::create_string(out);
  const std::string said =
      transcript("", [&] { dtp::linear_product_track(out, true, q, q, 4, 2); });
  const std::vector<std::string> numbered = path_lines(out.text());
  ASSERT_EQ(numbered.size(), 2u) << out.text();
  EXPECT_EQ(numbered[0].rfind("== 1 = ", 0), 0u);
  EXPECT_EQ(numbered[1].rfind("== 2 = ", 0), 0u);
  EXPECT_EQ(lines_of(said).size(), 2u) << said;
  expect_summary_at_end(out.text(), 0, 2, 0, 4);
}

// The start system x^2 - 1, y^2 - 4 and, after "THE SOLUTIONS :", a list
// of three of its solutions, the first with the given t and multiplicity 3.
// The symbols x and y must be in the table.
std::string start_file_text(double t1) {
  // append needs both the head and the last element of the list, and both must start out empty.
  standard_complex_solutions::solution_list sols, last;
  const double coordinates[3][2] = {{1.0, -2.0}, {-1.0, 2.0}, {1.0, 2.0}};
  for (std::size_t k = 0; k < 3; ++k) {
    solution s(2);
    s.t = {k == 0 ? t1 : 0.0, 0.0};
    s.m = k == 0 ? 3 : 1;
    s.v(1) = {coordinates[k][0], 0.0};
    s.v(2) = {coordinates[k][1], 0.0};
    s.rco = 1.0;
    standard_complex_solutions::append(sols, last, s);
  }
  text_files::file_type f;
  text_files::create_string(f);
  // Writes the count 3 and the dimension 2 ahead of the solutions. scan_for_start_solutions
  // expects these two numbers right after the banner that is added below. The list is cleared only
  // after it has been written.
  standard_complex_solutions_io::put(f, 3, 2, sols);
  standard_complex_solutions::deep_clear(sols);
  return "2\n x^2 - 1;\n y^2 - 4;\n\nTHE SOLUTIONS :\n" + f.text();
}

// The output of the cheater driver over the first two start solutions.
std::string cheater_run(text_files::file_type& out, const poly_sys& p, double t1, std::string& said,
                        link_to_solution& third) {
  text_files::file_type infile;
  text_files::open_string(infile, start_file_text(t1));
  link_to_poly_sys q;
  // The file is read strictly forward: the start system, then the banner with count and dimension,
  // then one solution at a time. The driver relies on finding the file just before the first
  // solution.
  dtp::read_start_system(infile, q);
  natural len = 0, dim = 0;
  dtp::scan_for_start_solutions(infile, len, dim);
  EXPECT_EQ(len, 3);
  EXPECT_EQ(dim, 2);
  text_files::create_string(out);
  said = transcript("", [&] { dtp::cheater_track(out, infile, true, p, *q, 2, 2); });
  // Reads on from where the driver stopped. The caller gets the third solution only if the driver
  // took exactly the two it was asked to track.
  third = standard_complex_solutions_io::read_next(infile, 2);
  return out.text();
}

TEST_F(PathByPath, TheCheaterDriverReadsOnlyTheStartSolutionsItTracks) {
  SCOPED_TRACE("seed " + std::to_string(fixed_seed));
  const poly_sys p = parsed("2\n x^2 - 4;\n y^2 - 9;\n");
  std::string said;
  link_to_solution third;
  const std::string text = cheater_run(out, p, 0.5, said, third);
  EXPECT_EQ(said, "1  regular\n2  regular\n");
  const auto x = end_points(text, 2);
  ASSERT_EQ(x.size(), 2u);
  // The roots of p are (±2, ±3). Which signs a path ends at is left open, so moduli of the real
  // parts are compared and the imaginary parts have to vanish.
  for (const auto& e : x) {
    EXPECT_LT(std::abs(std::abs(e[0].re) - 2.0) + std::abs(e[0].im), 1.0E-8);
    EXPECT_LT(std::abs(std::abs(e[1].re) - 3.0) + std::abs(e[1].im), 1.0E-8);
  }
  // The multiplicity is the one of the file.
  EXPECT_NE(text.find("m : 3 "), std::string::npos) << text;
  expect_summary_at_end(text, 0, 2, 0, 2);
  // The third solution stays unread.
  EXPECT_EQ(third->v(1).re, 1.0);
  EXPECT_EQ(third->v(2).re, 2.0);
  // With t = 0 in the file instead of 0.5 and the same gamma, the paths
  // are the same: the start solution is tracked from t = 0 either way.
  standard_random_numbers::set_seed(fixed_seed);
  std::string again_said;
  const std::string again = cheater_run(out, p, 0.0, again_said, third);
  // Cuts off the summary and the timing, since the elapsed time may differ. The multiplicity is
  // the same in both files, so the value of t for the first solution is the only difference
  // between the two inputs.
  const std::size_t summary_at = text.find("Number of path failures");
  EXPECT_EQ(again.substr(0, summary_at), text.substr(0, summary_at));
}

TEST_F(PathByPath, AStartFileThatEndsTooSoonKeepsThePathsTracked) {
  const poly_sys p = parsed("2\n x^2 - 4;\n y^2 - 9;\n");
  text_files::file_type infile;
  text_files::open_string(infile, start_file_text(0.0));
  link_to_poly_sys q;
  dtp::read_start_system(infile, q);
  natural len = 0, dim = 0;
  dtp::scan_for_start_solutions(infile, len, dim);
  // The exception is caught inside the captured call, so the screen text written before it is kept
  // and can be compared. Three solutions are in the file and four paths are asked for.
  const std::string said =
      transcript("", [&] { EXPECT_ANY_THROW(dtp::cheater_track(out, infile, true, p, *q, 4, 2)); });
  // The number of the path whose start solution is missing stands before
  // the reader's message.
  EXPECT_EQ(said,
            "1  regular\n2  regular\n3  regular\n4\nException raised while reading next "
            "solution.\n");
  EXPECT_EQ(path_lines(out.text()).size(), 3u) << out.text();
  // The exception leaves the driver before the closing counts. The three paths already written
  // remain in the file, but without a summary.
  EXPECT_EQ(out.text().find("Number of path failures"), std::string::npos) << out.text();
}

TEST_F(PathByPath, ScanningWithoutSolutionsGivesZeros) {
  text_files::file_type f;
  text_files::open_string(f, "just text\nno list here\n");
  // Both start at 7, so the zeros must have been set by the call and are not just left over.
  natural len = 7, dim = 7;
  dtp::scan_for_start_solutions(f, len, dim);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(dim, 0);
  // The banner is there but the count after it is negative, which is an error and not an empty
  // list. The message goes to the screen and the exception still reaches the caller.
  text_files::open_string(f, "THE SOLUTIONS :\n-2 3\n");
  EXPECT_EQ(
      transcript("",
                 [&] { EXPECT_THROW(dtp::scan_for_start_solutions(f, len, dim), quellix::error); }),
      "Exception raised while scanning for solutions.\n");
}

// katsura-4: x0 + 2 (x1 + ... + x4) = 1 and, for m = 0..3, the sum over
// l = -4..4 of x|l| x|m-l| is xm (xk = 0 for k > 4).
const char* katsura4 =
    "5\n"
    " x0 + 2*x1 + 2*x2 + 2*x3 + 2*x4 - 1;\n"
    " x0^2 + 2*x1^2 + 2*x2^2 + 2*x3^2 + 2*x4^2 - x0;\n"
    " 2*x0*x1 + 2*x1*x2 + 2*x2*x3 + 2*x3*x4 - x1;\n"
    " 2*x0*x2 + x1^2 + 2*x1*x3 + 2*x2*x4 - x2;\n"
    " 2*x0*x3 + 2*x1*x2 + 2*x1*x4 - x3;\n";

// The answers of the two parameter dialogues: keep the parameters, no
// output during continuation.
const std::string keep_settings = "0\n0\n";

TEST_F(PathByPath, KatsuraFourFromItsTotalDegreeStartSystem) {
  SCOPED_TRACE("seed " + std::to_string(fixed_seed));
  text_files::file_type target, start;
  text_files::open_string(target, katsura4);
  // The start file, written with the symbols of the target.
  const poly_sys p = parsed(katsura4);
  text_files::file_type written;
  text_files::create_string(written);
  standard_complex_poly_systems_io::put_line(written, total_degree_start_systems::start_system(p));
  text_files::open_string(start, written.text());
  // The answers in order: 1 for total degree, n for no monitoring on the screen, then the two
  // parameter dialogues.
  const std::string said = transcript("1\nn\n" + keep_settings,
                                      [&] { dtp::read_systems_and_track(target, start, out); });
  EXPECT_EQ(said.rfind("\nMENU for type of start system : \n"
                       "  1. start system is based on total degree;\n"
                       "  2. a linear-product start system will be given;\n"
                       "  3. start system and start solutions are provided.\n"
                       "Type 1, 2, or 3 to select type of start system : "
                       "Do you want to monitor progress of solver on screen ? (y/n) \n",
                       0),
            0u)
      << said;
  // The dialogue must end with this text. What lies between the menu and the closing lines is not
  // compared here.
  const std::string closing = "\nSee the output file for results...\n\n";
  EXPECT_EQ(said.substr(said.size() - closing.size()), closing) << said;
  const std::string& text = out.text();
  EXPECT_EQ(text.rfind("5\n", 0), 0u) << text;
  EXPECT_NE(text.find("\nTHE START SYSTEM :\n 5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nTHE SOLUTIONS :\n16 5\n" + std::string(75, '=') + "\n"), std::string::npos)
      << text;
  // The degrees 1, 2, 2, 2, 2 give 16 paths. All of them must end regular for this seed, in the
  // statistics lines as well as in the summary.
  EXPECT_EQ(occurrences(text, "= regular solution\n"), 16u) << text;
  EXPECT_EQ(path_lines(text).size(), 16u);
  expect_summary_at_end(text, 0, 16, 0, 16);
  // Sixteen distinct roots of the target system.
  const auto x = end_points(text, 5);
  ASSERT_EQ(x.size(), 16u);
  for (std::size_t a = 0; a < x.size(); ++a)
    for (std::size_t b = 0; b < a; ++b) {
      // Largest difference over the five coordinates. Two end points count as distinct if a single
      // coordinate differs by more than 1e-6; this shows that no tracker jumped from one path onto
      // another.
      double apart = 0.0;
      for (std::size_t i = 0; i < 5; ++i) apart = std::max(apart, distance(x[a][i], x[b][i]));
      EXPECT_GT(apart, 1.0E-6) << "paths " << b + 1 << " and " << a + 1;
    }
}

TEST_F(PathByPath, TheDialogueRefusesATotalDegreeStartSystemOfAnotherForm) {
  const poly_sys p = parsed("2\n x^2 + y^2 - 4;\n x - y;\n");
  text_files::file_type start;
  text_files::open_string(start, "2\n x^2 - 1;\n y^2 + x*y + 3;\n");
  // This overload gets the target and the kind of start system as arguments, so no menu appears.
  // The form is checked before any question is asked and before the output file is touched, so
  // unlike the driver itself it leaves the message on the screen only.
  const std::string said = transcript("", [&] { dtp::read_systems_and_track(p, start, out, '1'); });
  EXPECT_EQ(said,
            "Equation 2 of the start system is not of the form a*x^d + b in unknown 2; no path is "
            "tracked.\n");
  EXPECT_EQ(out.text(), "");
}

TEST_F(PathByPath, TheDialogueTracksALinearProductStartSystemInProductForm) {
  text_files::file_type target, start;
  text_files::open_string(target, "3\n x^2 + y - 1;\n x*y*z + y^3 - 2;\n x + y + z - 1;\n");
  text_files::open_string(start,
                          "3\n (x - 1)*(x + 2);\n (y - 1)*(y + 3)*(z - 2);\n (x + y + z - 5);\n");
  // The answer 4 is not on the menu and must lead to a second prompt instead of an error. Then 2
  // picks the linear-product form and y turns on the screen lines that are counted below.
  const std::string said = transcript("4\n2\ny\n" + keep_settings,
                                      [&] { dtp::read_systems_and_track(target, start, out); });
  EXPECT_NE(said.find("Type 1, 2, or 3 to select type of start system : "
                      "Invalid alternative.  Please try again : "
                      "Do you want to monitor"),
            std::string::npos)
      << said;
  const std::string& text = out.text();
  EXPECT_NE(text.find("\nTHE START SYSTEM :\n3\n"), std::string::npos) << text;
  // The equations have 2, 3 and 1 linear factors, which makes 2 * 3 * 1 = 6 choices, each with one
  // solution in three unknowns.
  EXPECT_NE(text.find("\nTHE SOLUTIONS :\n6 3\n"), std::string::npos) << text;
  const std::vector<std::string> numbered = path_lines(text);
  EXPECT_EQ(numbered.size(), 6u) << text;
  // How many paths converge is not fixed in advance. The kinds are counted from the statistics
  // lines, each comparison adding 0 or 1, and the summary has to agree with them.
  natural f = 0, r = 0, s = 0;
  for (const std::string& l : numbered) {
    f += l.find("= failure") != std::string::npos;
    r += l.find("= regular solution") != std::string::npos;
    s += l.find("= singular solution") != std::string::npos;
  }
  expect_summary_at_end(text, f, r, s, 6);
  EXPECT_EQ(occurrences(said, " okay  rcond ="), 6u) << said;
  // The whole dialogue as the user sees it, the screen lines of the paths
  // included.
  EXPECT_EQ(said, golden("path_by_path_dialogue.expected"));
}

TEST_F(PathByPath, TheDialogueEndsAtAProductFormThatIsNotLinear) {
  const poly_sys p = parsed("2\n x^2 + y^2 - 4;\n x - y;\n");
  text_files::file_type start;
  // The factor x^2 - 1 is quadratic, so it cannot be stored as a hyperplane. The dialogue ends
  // with a message and without an exception, before anything is written to the output file.
  text_files::open_string(start, "2\n (x^2 - 1);\n (y - 1)*(y + 1);\n");
  const std::string said = transcript("", [&] { dtp::read_systems_and_track(p, start, out, '2'); });
  EXPECT_EQ(said,
            "Storing the system as a linear product-system failed!\n"
            "Please check start system on file and try again later.\n");
  EXPECT_EQ(out.text(), "");
}

TEST_F(PathByPath, TheDialogueReadsTheStartSolutionsOfACheaterHomotopy) {
  const poly_sys p = parsed("2\n x^2 - 4;\n y^2 - 9;\n");
  text_files::file_type start;
  text_files::open_string(start, start_file_text(0.0));
  // Nothing is compared on the screen here; the result is checked in the output file. The number
  // of paths, 3, comes from the heading of the solution list and not from an answer.
  transcript("n\n" + keep_settings, [&] { dtp::read_systems_and_track(p, start, out, '3'); });
  const std::string& text = out.text();
  EXPECT_NE(text.find("\nTHE SOLUTIONS :\n3 2\n"), std::string::npos) << text;
  EXPECT_EQ(path_lines(text).size(), 3u) << text;
  expect_summary_at_end(text, 0, 3, 0, 3);
}

TEST_F(PathByPath, ACheaterStartFileWithoutSolutionsTracksNothing) {
  const poly_sys p = parsed("2\n x^2 - 4;\n y^2 - 9;\n");
  text_files::file_type start;
  // Without the banner the scan gives length and dimension 0. The dialogue then runs the driver
  // over zero paths, so the file still gets its heading "0 0" and a complete summary.
  text_files::open_string(start, "2\n x^2 - 1;\n y^2 - 4;\n");
  transcript("y\n" + keep_settings, [&] { dtp::read_systems_and_track(p, start, out, '3'); });
  const std::string& text = out.text();
  EXPECT_NE(text.find("\nTHE SOLUTIONS :\n0 0\n"), std::string::npos) << text;
  EXPECT_TRUE(path_lines(text).empty()) << text;
  expect_summary_at_end(text, 0, 0, 0, 0);
}

TEST_F(PathByPath, AnotherKindOfStartSystemIsRefused) {
  const poly_sys p = parsed("1\n x^2 - 4;\n");
  text_files::file_type start;
  text_files::open_string(start, "1\n x^2 - 1;\n");
  // Passed as an argument, an unknown kind is an error. There is no user to ask again, in contrast
  // to the menu, which repeats its question.
  EXPECT_THROW(dtp::read_systems_and_track(p, start, out, '4'), quellix::error);
}

TEST_F(PathByPath, ReadersAnnounceTheirExceptions) {
  text_files::file_type f;
  link_to_poly_sys s;
  // The character @ cannot be part of a polynomial, so the reader fails in the second equation,
  // after the first one has already been read.
  text_files::open_string(f, "2\n x^2 - 1;\n y @ 2;\n");
  const std::string target =
      transcript("", [&] { EXPECT_ANY_THROW(dtp::read_target_system(f, s)); });
  const std::string target_line = "Exception raised while reading target system.\n";
  // Only the end of the screen text is compared, because the parser may have written something of
  // its own before the announcement.
  EXPECT_EQ(target.substr(target.size() - target_line.size()), target_line);
  // The failed read may already have entered names in the table. Clearing it gives the start
  // system reader the same conditions as the target reader had.
  symbol_table::clear();
  text_files::open_string(f, "2\n x^2 - 1;\n y @ 2;\n");
  const std::string start = transcript("", [&] { EXPECT_ANY_THROW(dtp::read_start_system(f, s)); });
  const std::string start_line = "Exception raised while reading start system.\n";
  EXPECT_EQ(start.substr(start.size() - start_line.size()), start_line);
}

}  // namespace test_drivers_to_track_paths
