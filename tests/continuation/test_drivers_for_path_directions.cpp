// The path-direction drivers: the storage of the directions, their listing,
// scaling, and the timed continuation on the module's homotopy with its
// directions landing in the slots of their own paths.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "continuation/continuation_parameters.hpp"
#include "continuation/drivers_for_path_directions.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/process_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "continuation_test_helpers.hpp"

namespace test_drivers_for_path_directions {

using namespace quellix;
using namespace quellix_test;
namespace cp = continuation_parameters;
namespace dpd = drivers_for_path_directions;
namespace sl = standard_complex_solutions::list_of_solutions;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using standard_floating_vectors::vector;
using standard_floating_vecvecs::vecvec;

const complex_number one{1.0, 0.0};

class PathDirectionDrivers : public ::testing::Test {
 protected:
  void SetUp() override {
    // The parameters are shared by all tests of the program, and several tests here change them;
    // resetting before and after keeps a changed order or block size from reaching another test.
    cp::initialise();
    process_io::initialise();
  }
  void TearDown() override {
    cp::initialise();
    process_io::initialise();
    standard_homotopy::clear();
  }
};

vector real_vector(std::initializer_list<double> x) {
  vector v(1, static_cast<integer>(x.size()));
  integer i = 1;
  for (double e : x) v(i++) = e;
  return v;
}

// Copies the values alone and drops the index range, so a test that cares about the range has to
// check first() and last() itself.
std::vector<double> entries(const vector& v) {
  std::vector<double> r;
  for (integer i = v.first(); i <= v.last(); ++i) r.push_back(v(i));
  return r;
}

// The start solutions (+-1, 1) of x^2 - 1 = y - 1 = 0.
solution_list starts() {
  solution_list first, last;
  // The order matters later: the path from x = 1 comes first and ends at 2, the one from x = -1
  // comes second and ends at -2.
  for (double x : {1.0, -1.0}) {
    solution s(2);
    s.v(1) = {x, 0.0};
    s.v(2) = one;
    standard_complex_solutions::append(first, last, s);
  }
  return first;
}

// Towards x^2 - 4 = y = 0 with k = 2: x tends to +-2 and y to 0 like
// (1 - t)^2, so every path has the direction (0, 2).
void make_homotopy() {
  const poly x2_minus_4 = polynomial({{{1.0, 0.0}, {2, 0}}, {{-4.0, 0.0}, {0, 0}}});
  const poly x2_minus_1 = polynomial({{{1.0, 0.0}, {2, 0}}, {{-1.0, 0.0}, {0, 0}}});
  const poly y = polynomial({{{1.0, 0.0}, {0, 1}}});
  const poly y_minus_1 = polynomial({{{1.0, 0.0}, {0, 1}}, {{-1.0, 0.0}, {0, 0}}});
  standard_homotopy::create(system_of({x2_minus_4, y}), system_of({x2_minus_1, y_minus_1}), 2,
                            complex_number{0.6, 0.8});
}

TEST_F(PathDirectionDrivers, InitMakesZeroDirectionsAndUnitErrors) {
  struct size_case {
    natural n, nv;
  };
  // The middle case has no paths at all: the ranges must then be 1..0, and the loop over the slots
  // does not run.
  for (const size_case c : {size_case{3, 2}, size_case{2, 0}, size_case{1, 4}}) {
    // Both arguments come in with other ranges and e with another value, so the checks show that
    // the call replaces them and does not merely fill them.
    vecvec v(5, 5);
    vector e = real_vector({7.0});
    dpd::init_path_directions(c.n, c.nv, v, e);
    ASSERT_EQ(v.first(), 1);
    ASSERT_EQ(v.last(), c.nv);
    ASSERT_EQ(e.first(), 1);
    ASSERT_EQ(e.last(), c.nv);
    for (integer i = 1; i <= c.nv; ++i) {
      ASSERT_TRUE(v(i)) << "slot " << i;
      EXPECT_EQ(v(i)->first(), 1);
      EXPECT_EQ(entries(*v(i)), std::vector<double>(static_cast<std::size_t>(c.n), 0.0));
      EXPECT_EQ(e(i), 1.0);
    }
    if (c.nv >= 2) {
      // If two slots shared one vector, writing the direction of the first path would also change
      // that of the second.
      EXPECT_NE(v(1).get(), v(2).get()) << "every slot its own vector";
    }
  }
}

TEST_F(PathDirectionDrivers, ScaleDividesByTheLargestAbsoluteEntry) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct scale_case {
    std::vector<double> x, scaled;
  };
  // The divisor is an absolute value, so signs survive: the largest entry of (0, -4, 2) in
  // magnitude is 4, which gives (0, -1, 0.5), not a sign change.
  const scale_case cases[] = {
      {{0.0, -4.0, 2.0}, {0.0, -1.0, 0.5}},
      {{3.0}, {1.0}},
      {{-2.0, 8.0}, {-0.25, 1.0}},
      {{1.0E-13, -1.0E-14}, {1.0E-13, -1.0E-14}},  // too small: left as it is
      {{0.0, 0.0}, {0.0, 0.0}},
      {{}, {}},
  };
  for (const scale_case& c : cases) {
    vector x(1, static_cast<integer>(c.x.size()));
    for (std::size_t i = 0; i < c.x.size(); ++i) x(static_cast<integer>(i) + 1) = c.x[i];
    EXPECT_EQ(entries(dpd::scale(x)), c.scaled) << "first entry " << (c.x.empty() ? 0 : c.x[0]);
  }
  // The result keeps the index range of its argument, here 3..4, and is not renumbered from 1.
  vector shifted(3, 4);
  shifted(3) = 5.0;
  shifted(4) = -10.0;
  const vector s = dpd::scale(shifted);
  EXPECT_EQ(s.first(), 3);
  EXPECT_EQ(entries(s), (std::vector<double>{0.5, -1.0}));
  // A NaN in first place must not become the largest entry, or -4 would not be scaled to -1. It
  // stays NaN in its own position.
  const vector with_nan = dpd::scale(real_vector({nan, -4.0}));
  EXPECT_TRUE(std::isnan(with_nan(1)));
  EXPECT_EQ(with_nan(2), -1.0);
}

TEST_F(PathDirectionDrivers, WriteDirectionsListsEverySlot) {
  vecvec v;
  vector e;
  dpd::init_path_directions(3, 2, v, e);
  *v(1) = real_vector({0.0, -1.0, 0.5});
  *v(2) = real_vector({2.0, 0.0, 0.0});
  e(2) = 2.5E-3;
  text_files::file_type f;
  text_files::create_string(f);
  dpd::write_directions(f, v, e);
  EXPECT_EQ(f.text(), golden("path_directions_listing.expected"));
  text_files::file_type empty;
  text_files::create_string(empty);
  // With no slots left the same v and e must give an empty listing, without even a heading.
  dpd::init_path_directions(3, 0, v, e);
  dpd::write_directions(empty, v, e);
  EXPECT_EQ(empty.text(), "");
}

// toric_continue on fresh directions for two paths of two coordinates;
// returns what it wrote.
std::string toric_run(solution_list& sols, bool report, vecvec& v, vector& e) {
  // Every run starts from zero directions and unit errors, so nothing found by an earlier run can
  // satisfy the checks.
  dpd::init_path_directions(2, 2, v, e);
  text_files::file_type f;
  text_files::create_string(f);
  dpd::toric_continue(f, sols, false, report, v, e, one);
  return f.text();
}

// The text of the timing that toric_continue writes after the paths.
std::string::size_type timing_at(const std::string& text) {
  return text.rfind("\nTIMING INFORMATION for toric continuation\n");
}

TEST_F(PathDirectionDrivers, OrderZeroTracksLikeThePlainContinuation) {
  make_homotopy();
  cp::current().endext_order = 0;
  solution_list plain = starts();
  standard_homotopy::functions h;
  // This run is the reference: the same starts on the same homotopy without directions. Order 0
  // must reproduce its coordinates and err exactly, hence the comparisons without a tolerance.
  list_continuation::track(h, plain, false, one);
  for (bool report : {false, true}) {
    // The continuation replaces the solutions in the list it is given, so each run needs new
    // starts.
    solution_list sols = starts();
    vecvec v;
    vector e;
    const std::string text = toric_run(sols, report, v, e);
    ASSERT_EQ(sl::length_of(sols), 2u);
    auto p = plain;
    for (auto l = sols; !sl::is_null(l); l = sl::tail_of(l), p = sl::tail_of(p)) {
      const solution& s = *sl::head_of(l);
      const solution& r = *sl::head_of(p);
      for (integer i = 1; i <= 2; ++i) {
        EXPECT_EQ(s.v(i).re, r.v(i).re);
        EXPECT_EQ(s.v(i).im, r.v(i).im);
      }
      EXPECT_EQ(s.err, r.err);
    }
    for (integer k = 1; k <= 2; ++k) {
      // At order 0 no direction is estimated, so the values set by init_path_directions are still
      // there.
      EXPECT_EQ(entries(*v(k)), (std::vector<double>{0.0, 0.0}));
      EXPECT_EQ(e(k), 1.0);
    }
    const auto at = timing_at(text);
    ASSERT_NE(at, std::string::npos) << "report " << report;
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
    if (report) {
      EXPECT_NE(text.find("#regu : 2"), std::string::npos);
    } else {
      // Without a report the timing is the only output, so it stands at the very beginning of the
      // text.
      EXPECT_EQ(at, 0u);
    }
  }
}

// Each path lands its direction in its own slot, path by path and in one
// block; the report before the timing is that of the list continuation.
TEST_F(PathDirectionDrivers, DirectionsOfTheirOwnPaths) {
  for (natural block : {1, 2}) {
    for (bool report : {false, true}) {
      make_homotopy();
      cp::current().endext_order = 2;
      cp::current().block_size = block;
      cp::current().start_end_game = 0.5;
      solution_list sols = starts();
      vecvec v;
      vector e;
      const std::string text = toric_run(sols, report, v, e);
      ASSERT_EQ(sl::length_of(sols), 2u);
      // The sign of x flips along the list, which checks that the solutions keep the order of
      // their starts, 2 before -2, in both block sizes.
      double x = 2.0;
      for (auto l = sols; !sl::is_null(l); l = sl::tail_of(l), x = -x) {
        const solution& s = *sl::head_of(l);
        EXPECT_TRUE(near(s.v(1), {x, 0.0}, 1.0E-8)) << "block " << block;
        EXPECT_EQ(s.m, 1);
      }
      for (integer k = 1; k <= 2; ++k) {
        // Directions are extrapolated from samples and get the wide tolerance 0.01, while the end
        // points are held to 1.0E-8.
        EXPECT_NEAR((*v(k))(1), 0.0, 1.0E-2) << "block " << block << " path " << k;
        EXPECT_NEAR((*v(k))(2), 2.0, 1.0E-2) << "block " << block << " path " << k;
        // The error was 1 at the start, so a smaller value shows that this slot was updated.
        EXPECT_LT(e(k), 1.0);
      }
      if (report) {
        solution_list again = starts();
        vecvec w;
        vector d;
        dpd::init_path_directions(2, 2, w, d);
        // The second run begins from initialised parameters with the same three settings, whatever
        // the first run left in them.
        cp::initialise();
        cp::current().endext_order = 2;
        cp::current().block_size = block;
        cp::current().start_end_game = 0.5;
        text_files::file_type g;
        text_files::create_string(g);
        standard_homotopy::functions h;
        list_continuation::track_with_directions(g, h, again, false, w, d, one);
        // The part from the timing on is cut off because measured times differ from run to run;
        // the text before it must agree character by character.
        EXPECT_EQ(text.substr(0, timing_at(text)), g.text()) << "block " << block;
      }
    }
  }
}

TEST_F(PathDirectionDrivers, DirectionsNeedASlotPerPath) {
  make_homotopy();
  solution_list sols = starts();
  const solution_list kept = sols;
  vecvec v;
  vector e;
  // Three slots for two paths: a surplus is refused just as a mismatch, and the unchanged list and
  // unit errors show that the refusal comes before any path is recorded.
  dpd::init_path_directions(2, 3, v, e);
  text_files::file_type f;
  text_files::create_string(f);
  EXPECT_THROW(dpd::toric_continue(f, sols, false, false, v, e, one), constraint_error);
  EXPECT_EQ(sols, kept);
  for (integer k = 1; k <= 3; ++k) EXPECT_EQ(e(k), 1.0);
}

}  // namespace test_drivers_for_path_directions
