// The end points of paths: at infinity, failure, regular, singular,
// multiple and clustered; the gathering and merging of clustered paths;
// the statistics, solution and summary texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "continuation/continuation_parameters.hpp"
#include "continuation/increment_and_fix_continuation.hpp"
#include "continuation/standard_continuation_data_io.hpp"
#include "continuation_test_helpers.hpp"

namespace test_path_diagnostics {

using namespace quellix;
using namespace quellix_test;
namespace ifc = increment_and_fix_continuation;
namespace cp = continuation_parameters;
namespace scd_io = standard_continuation_data_io;
namespace sl = standard_complex_solutions::list_of_solutions;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using standard_continuation_data::corr_pars;
using standard_continuation_data::solu_info;
using standard_continuation_data::solu_info_array;

// Every ordered comparison with this value is false, so the cases that use it show which way each
// tolerance is tested.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double tolc = 1.0E-12;  // the default tol_endg_inverse_condition

// Coordinates are indexed from 1. The multiplicity starts at 1, which the tests on multiple points
// count up from.
solution point(std::initializer_list<complex_number> x, double t = 1.0) {
  solution s(static_cast<integer>(x.size()));
  s.t = {t, 0.0};
  s.m = 1;
  integer i = 1;
  for (const complex_number& c : x) s.v(i++) = c;
  return s;
}

// A path record ending at x, converged, with the given rcond.
solu_info ended(std::initializer_list<complex_number> x, double rcond) {
  // The four diagnostics at 1.0E-15 lie well below the end-game tolerances of 1.0E-11, so the path
  // counts as converged until unconverged overwrites them.
  solu_info s = standard_continuation_data::deep_create(point(x));
  s.abs_correction = s.abs_residual = s.rel_correction = s.rel_residual = 1.0E-15;
  s.rcond = rcond;
  return s;
}

// Sets all four together, so that no single correction or residual still meets its tolerance; the
// tests pass 1.0 or 1.0E-3 against 1.0E-11.
void unconverged(solu_info& s, double value) {
  s.abs_correction = s.abs_residual = s.rel_correction = s.rel_residual = value;
}

corr_pars end_game_tolerances() {
  corr_pars c;
  c.rel_correction_tol = c.abs_correction_tol = c.rel_residual_tol = c.abs_residual_tol = 1.0E-11;
  return c;
}

// Start solutions told apart by their first coordinate k.
solution_list starts(integer len) {
  solution_list first, last;
  for (integer k = 1; k <= len; ++k)
    standard_complex_solutions::append(first, last,
                                       point({{static_cast<double>(k), 0.0}, {0.0, 0.0}}, 0.0));
  return first;
}

// The records are copied, but a copy points to the same solution as its source.
solu_info_array array_of(std::initializer_list<solu_info> paths) {
  solu_info_array s(1, static_cast<integer>(paths.size()));
  integer i = 1;
  for (const solu_info& p : paths) s(i++) = p;
  return s;
}

// The framework makes a new fixture for each test, so the counters and the clustered list start
// empty. The list gathers solutions of its own, which TearDown clears.
class PathDiagnostics : public ::testing::Test {
 protected:
  void SetUp() override { continuation_parameters::initialise(); }
  void TearDown() override { ifc::clear(clustered); }
  ifc::counters n;
  ifc::clustered_list clustered;
  // Classifies every path of s in order, writing the classes.
  std::string classify_all(solu_info_array& s, const solution_list& start, bool proj = false) {
    text_files::file_type f;
    text_files::create_string(f);
    // The order matters: a path is compared with the end points before it, and meeting one can
    // change the record of that earlier path.
    for (integer i = s.first(); i <= s.last(); ++i)
      ifc::write_diagnostics(f, s, end_game_tolerances(), 1.0E-8, i, proj, n, start, clustered);
    return f.text();
  }
};

// The size of a coordinate is |re| + |im|: 0.5E12 and -0.5E12 add up to exactly 1.0E12 and are
// still finite, while 1.0E12 and 1.0 go beyond. In projective form only the last coordinate
// decides, and it must be below 1.0E-12: 1.0E-12 itself is finite, 0.9E-12 is not.
TEST_F(PathDiagnostics, AtInfinityIsStrictlyBeyondTheTolerance) {
  EXPECT_FALSE(ifc::at_infinity(point({{1.0E12, 0.0}, {0.0, 0.0}}), false));
  EXPECT_FALSE(ifc::at_infinity(point({{0.5E12, -0.5E12}}), false));
  EXPECT_TRUE(ifc::at_infinity(point({{0.0, 0.0}, {1.0E12, 1.0}}), false));
  EXPECT_FALSE(ifc::at_infinity(point({{5.0, 0.0}, {1.0E-12, 0.0}}), true));
  EXPECT_TRUE(ifc::at_infinity(point({{5.0, 0.0}, {0.9E-12, 0.0}}), true));
}

struct class_case {
  const char* name;
  double rcond_first, rcond_second;
  bool second_converged;
  bool same_point;
  const char* expected_second;
};

TEST_F(PathDiagnostics, TableOfClasses) {
  // A lone path is regular only if its rcond is above the tolerance; a path on an earlier point is
  // multiple only if its rcond is below it. At the tolerance, or when rcond is not a number, both
  // comparisons are false, hence singular for the lone path and clustered for the meeting one.
  // Convergence is tested before either, so an unconverged path on an earlier point is a failure.
  const class_case cases[] = {
      {"lone regular", 0.5, 0.5, true, false, "regular solution ==\n"},
      {"lone rcond at the tolerance", 0.5, tolc, true, false, "singular solution ==\n"},
      {"meeting at the tolerance", 0.5, tolc, true, true, "clustered with 1 ==\n"},
      {"meeting ill-conditioned", 0.0, 1.0E-14, true, true, "multiple, see 1 ==\n"},
      {"failure on an earlier point", 0.5, 0.5, false, true, "failure ==\n"},
      {"lone rcond not a number", 0.5, nan, true, false, "singular solution ==\n"},
      {"meeting rcond not a number", 0.5, nan, true, true, "clustered with 1 ==\n"},
  };
  for (const class_case& c : cases) {
    SCOPED_TRACE(c.name);
    // One fixture serves all the cases of the loop, so what the previous case counted and gathered
    // is dropped by hand.
    n = {};
    ifc::clear(clustered);
    solu_info second = ended({{c.same_point ? 1.0 : 2.0, 0.0}}, c.rcond_second);
    if (!c.second_converged) unconverged(second, 1.0);
    solu_info_array s = array_of({ended({{1.0, 0.0}}, c.rcond_first), second});
    const solution_list start = starts(2);
    const std::string text = classify_all(s, start);
    // The line of the first path varies with its own rcond, so it is cut off and only the second
    // is compared.
    const std::string first_line = text.substr(0, text.find('\n') + 1);
    EXPECT_EQ(text.substr(first_line.size()), c.expected_second);
  }
}

// With the other three diagnostics at 1.0, convergence hangs on the value that is not a number.
// The test must ask whether it is within the tolerance; asking whether it is beyond would be false
// too, and would pass the path as converged.
TEST_F(PathDiagnostics, ADiagnosticThatIsNotANumberMeetsNoTolerance) {
  solu_info a = ended({{1.0, 0.0}}, 0.5);
  unconverged(a, 1.0);
  a.abs_correction = nan;
  solu_info_array s = array_of({a});
  EXPECT_EQ(classify_all(s, starts(1)), "failure ==\n");
  EXPECT_EQ(n.failure, 1);
}

// The path has both faults, a coordinate of 2.0E12 and diagnostics of 1.0, and is counted once, as
// at infinity.
TEST_F(PathDiagnostics, AtInfinityComesFirst) {
  solu_info_array s = array_of({ended({{2.0E12, 0.0}}, 0.5)});
  unconverged(s(1), 1.0);
  EXPECT_EQ(classify_all(s, starts(1)), "at infinity ==\n");
  EXPECT_EQ(n.at_infinity, 1);
  EXPECT_EQ(n.failure, 0);
}

// The third point is 1.0E-9 from the others, within the distance of 1.0E-8. The counter reaches 2
// but the clustered list holds 3 paths: path 1 stays counted as regular, yet is gathered with its
// twins so that it is run again too.
TEST_F(PathDiagnostics, ThreeWellConditionedPathsOnOnePoint) {
  solu_info_array s =
      array_of({ended({{1.0, 0.0}}, 0.5), ended({{1.0, 0.0}}, 0.5), ended({{1.0, 1.0E-9}}, 0.5)});
  const solution_list start = starts(3);
  EXPECT_EQ(classify_all(s, start),
            "regular solution ==\nclustered with 1 ==\nclustered with 1 ==\n");
  EXPECT_EQ(n.regular, 1);
  EXPECT_EQ(n.clustered, 2);
  ASSERT_EQ(sl::length_of(clustered.sols), 3);
  ASSERT_EQ(clustered.paths.size(), 3u);
  // Each path once, with the copy of its own start solution.
  std::vector<integer> seen;
  // Counts from 0 along the vector of paths, whose entries are path numbers from 1.
  integer k = 0;
  for (const auto& ls : items(clustered.sols)) {
    const integer path = clustered.paths[k];
    seen.push_back(path);
    // The first coordinate of a start solution is its path number, so this ties each entry of the
    // list to the path at the same position.
    EXPECT_EQ(ls->v(1).re, path);
    EXPECT_EQ(ls->m, 1);  // the multiplicity stays
    EXPECT_NE(ls, standard_complex_solutions::retrieve(start, path));
    ++k;
  }
  // Sorted because only the set of gathered paths matters here, not the order of gathering.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<integer>{1, 2, 3}));
  EXPECT_EQ(standard_complex_solutions::retrieve(start, 2)->m, 1);
}

TEST_F(PathDiagnostics, ThreeIllConditionedPathsOnOnePoint) {
  solu_info_array s =
      array_of({ended({{1.0, 0.0}}, 0.0), ended({{1.0, 0.0}}, 0.0), ended({{1.0, 0.0}}, 0.0)});
  EXPECT_EQ(classify_all(s, starts(3)),
            "singular solution ==\nmultiple, see 1 ==\nmultiple, see 1 ==\n");
  EXPECT_EQ(n.singular, 3);
  // Path 2 meets path 1 and raises both to 2; path 3 also meets path 1, which goes to 3, and
  // itself goes to 2. Path 2 is left alone, as only the first earlier match is raised. Multiple
  // paths count as singular and are not gathered for a re-run.
  EXPECT_EQ(s(1).solution->m, 3);
  EXPECT_EQ(s(2).solution->m, 2);
  EXPECT_EQ(s(3).solution->m, 2);
  EXPECT_TRUE(sl::is_null(clustered.sols));
}

TEST_F(PathDiagnostics, SilentFormCountsAsTheReportingForm) {
  solu_info_array a =
      array_of({ended({{1.0, 0.0}}, 0.5), ended({{1.0, 0.0}}, 0.5), ended({{3.0, 0.0}}, 0.0)});
  // A second array with records of its own, since classifying a may change the multiplicities in
  // its records.
  solu_info_array b =
      array_of({ended({{1.0, 0.0}}, 0.5), ended({{1.0, 0.0}}, 0.5), ended({{3.0, 0.0}}, 0.0)});
  const solution_list start = starts(3);
  classify_all(a, start);
  ifc::counters quiet;
  ifc::clustered_list other;
  for (integer i = 1; i <= 3; ++i)
    ifc::diagnostics(b, end_game_tolerances(), 1.0E-8, i, false, quiet, start, other);
  EXPECT_EQ(quiet.regular, n.regular);
  EXPECT_EQ(quiet.clustered, n.clustered);
  EXPECT_EQ(quiet.singular, n.singular);
  EXPECT_EQ(other.paths, clustered.paths);
  ifc::clear(other);
}

// The result is the first earlier path at the point, or the given index itself if there is none.
// Paths 1 and 2 of s coincide, but the answer is 2 because path 1 is at infinity. In t the points
// are 0.5 apart: a tolerance of 0.5 finds path 1, one of 0.25 does not.
TEST_F(PathDiagnostics, EqualsSkipsPathsAtInfinityAndIncludesTheDistance) {
  solu_info_array s = array_of({ended({{2.0E12, 0.0}}, 0.5), ended({{2.0E12, 0.0}}, 0.5)});
  EXPECT_EQ(ifc::equals(s, s(1).solution->v, 2, 1.0E-8, false), 2);
  solu_info_array t = array_of({ended({{1.0, 0.0}}, 0.5), ended({{1.5, 0.0}}, 0.5)});
  EXPECT_EQ(ifc::equals(t, t(2).solution->v, 2, 0.5, false), 1);
  EXPECT_EQ(ifc::equals(t, t(2).solution->v, 2, 0.25, false), 2);
  EXPECT_EQ(ifc::equals(t, t(2).solution->v, 1, 0.5, false), 1);
  // Projective: points equal up to their last coordinate.
  solu_info_array p =
      array_of({ended({{1.0, 0.0}, {2.0, 0.0}}, 0.5), ended({{2.0, 0.0}, {4.0, 0.0}}, 0.5)});
  // Divided by their last coordinates, (1, 2) and (2, 4) both become (0.5, 1).
  EXPECT_EQ(ifc::equals(p, p(2).solution->v, 2, 1.0E-12, true), 1);
}

TEST_F(PathDiagnostics, ClassesOfAListAreThoseOfEqualsAtTheBoundsOfTheDistance) {
  // End points whose first coordinates lie 0, d/2, about d, 3d/2 and 3d
  // apart in their real parts (the distance is |re| + |im|), some with a
  // second coordinate apart, one at infinity among them: a path is regular
  // exactly when equals finds no earlier end point at its point, clustered
  // else, as the classification of the list in order finds them.
  const double d = 1.0E-8;
  const double re[] = {1.0,         1.0 + d / 2, 1.0,     1.0 + d, 1.0 + 1.5 * d, 1.0,
                       1.0 + 3 * d, 2.0,         1.0 + d, 1.0 - d, 1.0 - 1.01 * d};
  const double second[] = {0.5, 0.5, 2.0E12, 0.5, 0.5, 0.7, 0.5, 0.5, 0.5, 0.5, 0.5};
  const integer len = 11;
  solu_info_array s(1, len);
  for (integer i = 1; i <= len; ++i) s(i) = ended({{re[i - 1], 0.0}, {second[i - 1], 0.0}}, 0.5);
  natural alone = 0;
  // The expected count comes from equals itself, because rounding decides the pairs about d apart.
  // Paths 1, 6, 7 and 8 are alone in any case; path 10 lies about d below path 1 and may fall
  // either way. Path 3 is left out, as it is at infinity.
  for (integer i = 1; i <= len; ++i)
    if (i != 3 && ifc::equals(s, s(i).solution->v, i, d, false) == i) ++alone;
  EXPECT_GE(alone, 3);
  EXPECT_LE(alone, 7);
  const solution_list start = starts(len);
  for (integer i = 1; i <= len; ++i)
    ifc::diagnostics(s, end_game_tolerances(), d, i, false, n, start, clustered);
  EXPECT_EQ(n.at_infinity, 1);
  EXPECT_EQ(n.regular, alone);
  // With every rcond at 0.5 no path is singular or multiple, so whatever is neither alone nor at
  // infinity is clustered.
  EXPECT_EQ(n.clustered, len - 1 - alone);
}

// The classes, counts, clustered paths and multiplicities of a list
// classified in path order by the scan of every earlier end point (the
// reference) and with the earlier end points sorted, or the exception of
// each; every array is a fresh copy of the records of s.
struct classified {
  std::vector<ifc::path_class> classes;
  std::vector<integer> multiplicities, clustered;
  natural regular = 0, singular = 0, clustered_count = 0, at_infinity = 0, failure = 0;
  bool raised = false;
  // Compares every field, so one equality in the tests covers classes, multiplicities, gathered
  // paths, counts and the exception.
  bool operator==(const classified&) const = default;
};
classified classified_list(const solu_info_array& given, double d, bool proj, bool sorted,
                           const std::vector<integer>& order) {
  solu_info_array s(given.first(), given.last());
  for (integer i = s.first(); i <= s.last(); ++i) {
    s(i) = given(i);
    // Each record gets a solution of its own. Multiplicities are raised through this pointer, so
    // with shared solutions the second run would start from the values left by the first and given
    // would change.
    s(i).solution = std::make_shared<solution>(*given(i).solution);
  }
  solution_list start = starts(static_cast<integer>(s.length()));
  ifc::counters n;
  ifc::clustered_list clustered;
  // Lives as long as the list is being classified and is handed to each call in turn; the scan
  // does without it.
  ifc::earlier_end_points seen;
  classified r;
  try {
    for (const integer i : order)
      r.classes.push_back(
          sorted ? ifc::diagnostics(s, end_game_tolerances(), d, i, proj, n, start, clustered,
                                    continuation_parameters::current(), seen)
                 : ifc::diagnostics(s, end_game_tolerances(), d, i, proj, n, start, clustered));
  } catch (const constraint_error&) {
    // The classes returned before the exception stay in r, so comparing two results also shows
    // that both raised at the same path.
    r.raised = true;
  }
  for (integer i = s.first(); i <= s.last(); ++i) r.multiplicities.push_back(s(i).solution->m);
  // Copied before the clustered list is cleared below.
  r.clustered = clustered.paths;
  r.regular = n.regular;
  r.singular = n.singular;
  r.clustered_count = n.clustered;
  r.at_infinity = n.at_infinity;
  r.failure = n.failure;
  ifc::clear(clustered);
  standard_complex_solutions::deep_clear(start);
  return r;
}

TEST_F(PathDiagnostics, SortedEarlierEndPointsClassifyAsTheScan) {
  // End points on a few points, their first coordinates 0, d/2, about d,
  // 3d/2 apart in the real part or in the imaginary part, some apart in
  // the second coordinate, some at infinity, unconverged or
  // ill-conditioned; in path order, out of order and projective; then
  // with an end point that is not a number, and with records of other
  // lengths among them, where the scan raises as it compares them.
  const double d = 1.0E-8;
  const double offsets[] = {0.0, d / 2, d, 1.5 * d, -d, 1.0E-9, 3 * d};
  std::uint64_t state = 20261217;
  const auto next = [&](std::uint64_t k) {
    // A linear congruential step that wraps modulo 2^64, so the sequence is the same on every
    // platform. The upper 31 bits are used because the low bits of such a generator repeat after
    // short periods.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return (state >> 33) % k;
  };
  const integer len = 300;
  solu_info_array s(1, len);
  for (integer i = 1; i <= len; ++i) {
    // Five whole numbers and seven small offsets over 300 paths make many end points fall at, just
    // inside or just outside the distance d of one another.
    const double re = static_cast<double>(next(5)) + offsets[next(7)];
    const double im = next(4) == 0 ? offsets[next(7)] : 0.0;
    const double second =
        next(6) == 0 ? 0.5 + offsets[next(7)] : 0.5 + static_cast<double>(next(2));
    // Out of 20 kinds, 0 and 1 send a coordinate to infinity and 2 leaves the path unconverged;
    // the rest keep their drawn point. About a third of all paths get an rcond of 1.0E-14, which
    // makes them singular or multiple.
    const std::uint64_t kind = next(20);
    s(i) = ended({{kind == 0 ? 2.0E12 : re, im}, {kind == 1 ? 3.0E12 : second, 0.0}},
                 next(3) == 0 ? 1.0E-14 : 0.5);
    if (kind == 2) unconverged(s(i), 1.0E-3);
  }
  std::vector<integer> in_order(len);
  for (integer i = 1; i <= len; ++i) in_order[static_cast<std::size_t>(i - 1)] = i;
  std::vector<integer> swapped = in_order;
  // Path 42 is now classified before path 41, so the sorted form cannot rely on paths arriving in
  // increasing order.
  std::swap(swapped[40], swapped[41]);
  for (const auto& order : {in_order, swapped})
    for (const bool proj : {false, true}) {
      const classified scan = classified_list(s, d, proj, false, order);
      EXPECT_EQ(classified_list(s, d, proj, true, order), scan);
      EXPECT_FALSE(scan.raised);
      // The bounds show that the drawn points do meet often enough; on a list of lone points the
      // two forms would agree trivially.
      EXPECT_GT(scan.clustered_count, 10u);
      EXPECT_GT(scan.singular, 10u);
    }
  // A copy of s with the listed paths replaced, by path number. The copies still share solutions
  // with s, which does no harm as classified_list makes fresh ones.
  const auto with = [&](std::initializer_list<std::pair<integer, solu_info>> changed) {
    solu_info_array t(1, len);
    for (integer i = 1; i <= len; ++i) t(i) = s(i);
    for (const auto& [i, e] : changed) t(i) = e;
    return t;
  };
  // The first array has one coordinate that is not a number at path 150; the second has end points
  // of three coordinates and of one among those of two. The scan raises on both, and the sorted
  // form has to raise at the same path with the same classes before it.
  const solu_info_array odd[] = {with({{150, ended({{nan, 0.0}, {0.5, 0.0}}, 0.5)}}),
                                 with({{100, ended({{1.0, 0.0}, {0.5, 0.0}, {0.5, 0.0}}, 0.5)},
                                       {200, ended({{1.0, 0.0}}, 0.5)}})};
  for (const solu_info_array& t : odd) {
    const classified scan = classified_list(t, d, false, false, in_order);
    EXPECT_EQ(classified_list(t, d, false, true, in_order), scan);
    EXPECT_TRUE(scan.raised);
  }
}

TEST_F(PathDiagnostics, MergeClusteredPutsEachEndPointOnItsOwnPath) {
  solu_info_array s =
      array_of({ended({{1.0, 0.0}}, 0.5), ended({{1.0, 0.0}}, 0.5), ended({{1.0, 0.0}}, 0.5)});
  const solution_list start = starts(3);
  classify_all(s, start);
  // The re-run gives each clustered start solution its own end point.
  solution_list rerun, last;
  // The re-run list is built in the order of clustered.paths, since the merge pairs the two
  // position by position. Each value is a multiple of the path number, so an end point put on the
  // wrong path shows at once.
  for (integer path : clustered.paths) {
    solution e = point({{10.0 * path, 0.0}});
    e.err = 1.0E-14 * path;
    e.rco = 0.1 * path;
    e.res = 1.0E-15 * path;
    standard_complex_solutions::append(rerun, last, e);
  }
  ifc::merge_clustered(s, rerun, clustered);
  for (integer i = 1; i <= 3; ++i) {
    // For path 2 this gives 20.0, with err, rco and res going to abs_correction, rcond and
    // abs_residual.
    EXPECT_EQ(s(i).solution->v(1).re, 10.0 * i);
    // The path records take the diagnostics of the re-run.
    EXPECT_EQ(s(i).abs_correction, 1.0E-14 * i);
    EXPECT_EQ(s(i).rcond, 0.1 * i);
    EXPECT_EQ(s(i).abs_residual, 1.0E-15 * i);
  }
  EXPECT_NE(s(1).solution, sl::head_of(rerun));  // copies
  // An index outside the array changes nothing.
  ifc::clustered_list wrong;
  standard_complex_solutions::append(wrong.sols, wrong.last, point({{7.0, 0.0}}));
  // One past the last path of the array; the exception must come before anything is written, as
  // the check on path 3 confirms.
  wrong.paths = {4};
  solution_list one, one_last;
  standard_complex_solutions::append(one, one_last, point({{7.0, 0.0}}));
  EXPECT_THROW(ifc::merge_clustered(s, one, wrong), constraint_error);
  EXPECT_EQ(s(3).solution->v(1).re, 30.0);
  // The empty list changes nothing.
  ifc::merge_clustered(s, solution_list{}, ifc::clustered_list{});
  EXPECT_EQ(s(2).solution->v(1).re, 20.0);
  ifc::clear(wrong);
  standard_complex_solutions::deep_clear(rerun);
  standard_complex_solutions::deep_clear(one);
}

TEST(PathTexts, BarAndSummary) {
  text_files::file_type f;
  text_files::create_string(f);
  ifc::write_bar(f);
  // The arguments run infinity, regular, singular, failure, clustered, while the text has another
  // order; five different numbers make a swap visible.
  ifc::write_summary_diagnostics(f, 0, 3, 1, 2, 4);
  EXPECT_EQ(f.text(), std::string(75, '=') +
                          "\n== #regu : 3 = #sing : 1 = #clus : 4 = #infi : 0 = #fail : 2 == \n");
}

TEST(PathTexts, StatisticsAndSolutionBlocksAreTheGoldenText) {
  solu_info s = standard_continuation_data::deep_create(point({{2.0, 0.0}, {0.0, 0.0}}));
  s.solution = std::make_shared<solution>(point({{2.0, -1.0}}));
  s.step_count = 12;
  s.failure_count = 3;
  s.iteration_count = s.system_count = 25;
  s.path_length = 1.5;
  s.abs_correction = 1.0E-15;
  s.rcond = 0.25;
  s.abs_residual = 3.0E-16;
  text_files::file_type f;
  text_files::create_string(f);
  // The counter starts at 6 and is raised by each block written, so it ends at 8.
  natural counter = 6, failures = 0, regulars = 0, singulars = 0;
  EXPECT_EQ(
      scd_io::write_next_solution(f, counter, s, 1.0E-12, 1.0E-8, failures, regulars, singulars),
      scd_io::regular_class);
  s.step_count = 1000;
  s.failure_count = 0;
  s.system_count = 30;
  // Only t changes for the class: the diagnostics are still good, but a path that stops at 0.999
  // has not reached the target and is a failure.
  s.solution->t = {0.999, 0.0};
  EXPECT_EQ(
      scd_io::write_next_solution(f, counter, s, 1.0E-12, 1.0E-8, failures, regulars, singulars),
      scd_io::failure_class);
  EXPECT_EQ(counter, 8);
  EXPECT_EQ(regulars, 1);
  EXPECT_EQ(failures, 1);
  // Read in binary so that the line ends of the file are compared as they are stored.
  std::ifstream in(std::string(QUELLIX_TEST_DATA) + "/path_statistics.expected", std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(f.text(), expected.str());
  // The statistics alone end without a line end; the list continuation's
  // form is the same writer.
  text_files::file_type g;
  text_files::create_string(g);
  ifc::write_statistics(g, 7, 12, 3, 25, 25);
  EXPECT_EQ(g.text(), "== 7 =  #step :  12 #fail :  3 #iter :  25 = ");
}

TEST(PathTexts, ClassesAgainstPlainTolerances) {
  struct row {
    double t, e, q, r;
    natural kind;
    const char* line;
  };
  // A path off the target fails even with perfect diagnostics. At the target it is enough that
  // either err or res meets the tolerance. An rco of exactly 1.0E-8 is still regular and 1.0E-9 is
  // singular.
  const row rows[] = {
      {0.999, 0.0, 0.0, 1.0, scd_io::failure_class, "failure\n"},
      {1.0, 1.0, 1.0, 1.0, scd_io::failure_class, "failure\n"},
      {1.0, 1.0E-13, 1.0, 1.0, scd_io::regular_class, "regular solution\n"},
      {1.0, 1.0, 1.0E-13, 1.0, scd_io::regular_class, "regular solution\n"},
      {1.0, 0.0, 0.0, 1.0E-8, scd_io::regular_class, "regular solution\n"},
      {1.0, 0.0, 0.0, 1.0E-9, scd_io::singular_class, "singular solution\n"},
  };
  for (const row& r : rows) {
    solution s = point({{1.0, 0.0}}, r.t);
    s.err = r.e;
    s.res = r.q;
    s.rco = r.r;
    text_files::file_type f;
    text_files::create_string(f);
    natural fail = 0, reg = 0, sing = 0;
    EXPECT_EQ(scd_io::write_diagnostics(f, s, 1.0E-12, 1.0E-8, fail, reg, sing), r.kind);
    EXPECT_EQ(f.text(), r.line);
    // Exactly one of the three counters goes up for each solution.
    EXPECT_EQ(fail + reg + sing, 1);
  }
}

TEST(PathClasses, ClassifyingReturnsTheClassItCounts) {
  cp::initialise();
  solu_info_array s(1, 5);
  s(1) = ended({{1.0, 0.0}}, 0.5);
  s(2) = ended({{2.0E12, 0.0}}, 0.5);
  s(3) = ended({{3.0, 0.0}}, 0.5);
  unconverged(s(3), 1.0E-3);
  // Path 4 ends on the point of path 1. Its own rcond of 1.0E-14 makes it multiple, although path
  // 1 is well conditioned; path 5 has the same rcond but is alone, hence singular.
  s(4) = ended({{1.0, 0.0}}, 1.0E-14);
  s(5) = ended({{4.0, 0.0}}, 1.0E-14);
  ifc::counters n;
  ifc::clustered_list clustered;
  // May stay empty, since none of the five paths is clustered and no start solution has to be
  // gathered.
  const solution_list start;
  std::vector<ifc::path_class> got;
  for (integer i = 1; i <= 5; ++i)
    got.push_back(
        ifc::diagnostics(s, end_game_tolerances(), 1.0E-8, i, false, n, start, clustered));
  using c = ifc::path_class;
  EXPECT_EQ(got, (std::vector<ifc::path_class>{c::regular, c::at_infinity, c::failure, c::multiple,
                                               c::singular}));
  ifc::clear(clustered);
}

// The target is reached at t itself or within the minimal end-game step
// (1.0E-8 by default) of it, where a geometric end game halts.
TEST(PathClasses, RemoveUnfinishedDropsWhatMissedTheTargetWentToInfinityOrFailed) {
  using c = ifc::path_class;
  solution_list sols, last;
  // The second path stops at 0.999 and the last is 2.0E-8 short, twice the minimal step, so both
  // go although their class is regular. The sixth is only 0.5E-8 off in the imaginary part and
  // stays.
  const double ts[] = {1.0, 0.999, 1.0, 1.0, 1.0, 1.0, 1.0 - 2.0E-8};
  for (int k = 0; k < 7; ++k) {
    solution s = point({{double(k), 0.0}}, ts[k]);
    if (k == 5) s.t.im = 0.5E-8;
    standard_complex_solutions::append(sols, last, s);
  }
  // Holds on to the third record, the one at infinity, to see after the removal that no other
  // owner is left.
  const auto third = sl::head_of(sl::tail_of(sl::tail_of(sols)));
  ifc::remove_unfinished(
      sols,
      {c::regular, c::regular, c::at_infinity, c::clustered, c::failure, c::singular, c::regular},
      {1.0, 0.0});
  std::vector<double> left;
  for (const auto& ls : items(sols)) left.push_back(ls->v(1).re);
  // Paths 1 and 2 go for their t, 2 and 4 for their class and 6 for its t, counted from 0 as in
  // the loop; clustered and singular end points are kept.
  EXPECT_EQ(left, (std::vector<double>{0.0, 3.0, 5.0}));
  EXPECT_EQ(third.use_count(), 1);  // the list holds the record no more
  // One class for three solutions is refused, and the list keeps its length.
  EXPECT_THROW(ifc::remove_unfinished(sols, {c::regular}, {1.0, 0.0}), constraint_error);
  EXPECT_EQ(sl::length_of(sols), 3u);
  standard_complex_solutions::deep_clear(sols);
  ifc::remove_unfinished(sols, {}, {1.0, 0.0});
  EXPECT_TRUE(sl::is_null(sols));
}

}  // namespace test_path_diagnostics
