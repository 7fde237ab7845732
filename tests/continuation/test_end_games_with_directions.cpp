// End games that estimate the path direction (extrapolation order >= 1),
// and the list continuation with path directions: the directions of power
// paths, the conditions and the frequency of the updates, a zero coordinate
// that ends the updates of its path but not the list, the checks of the
// direction vectors, and no allocation per step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/allocation_counting.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/single_path_end_game.hpp"
#include "continuation/standard_homotopy.hpp"
#include "continuation_test_helpers.hpp"

namespace test_end_games_with_directions {

using namespace quellix;
using namespace quellix_test;
namespace cp = continuation_parameters;
namespace sl = standard_complex_solutions::list_of_solutions;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using standard_continuation_data::corr_pars;
using standard_continuation_data::pred_pars;
using standard_continuation_data::solu_info;
using standard_floating_vectors::link_to_vector;
using standard_floating_vectors::vector;

const complex_number one{1.0, 0.0};
const complex_number c1{0.6, -0.3}, c2{-1.1, 0.4}, c3{0.2, 0.9};

// x1 = c1 (1 - t)^2, x2 = c2 (1 - t), x3 = c3: the directions 2, 1 and 0.
struct power_paths {
  void eval(cvector& y, const cvector& x, const complex_number& t) const {
    const complex_number d = one - t;
    y(1) = x(1) - c1 * d * d;
    y(2) = x(2) - c2 * d;
    y(3) = x(3) - c3;
  }
  void diff_t(cvector& y, const cvector&, const complex_number& t) const {
    y(1) = 2.0 * c1 * (one - t);
    y(2) = c2;
    y(3) = {0.0, 0.0};
  }
  void diff_x(cmatrix& a, const cvector&, const complex_number&) const {
    for (integer i = 1; i <= 3; ++i)
      for (integer j = 1; j <= 3; ++j) a(i, j) = {i == j ? 1.0 : 0.0, 0.0};
  }
};
static_assert(path_homotopy::homotopy<power_paths>);

// The record of the point of t on the power paths.
solu_info power_record(double t) {
  solution s(3);
  s.t = {t, 0.0};
  const complex_number d = one - s.t;
  s.v(1) = c1 * d * d;
  s.v(2) = c2 * d;
  s.v(3) = c3;
  return standard_continuation_data::deep_create(s);
}

class EndGameDirections : public ::testing::Test {
 protected:
  void SetUp() override {
    cp::initialise();
    process_io::initialise();
  }
  void TearDown() override {
    cp::initialise();
    process_io::initialise();
    standard_homotopy::clear();
  }
  const pred_pars ep = cp::create_end_game_pred();
  const corr_pars ec = cp::create_end_game_corr();
  power_paths h;
};

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto k = text.find(what); k != std::string::npos; k = text.find(what, k + 1)) ++n;
  return n;
}

// Start solutions in n unknowns, the last one given, the others 0.
solution_list starts_of(const std::vector<double>& points, integer n) {
  solution_list sols, last;
  for (const double x0 : points) {
    solution s(n);
    s.v(n) = {x0, 0.0};
    standard_complex_solutions::append(sols, last, s);
  }
  return sols;
}

// Zero directions of n entries and zero errors for each of the paths.
struct direction_vectors {
  direction_vectors(integer paths, integer n) : v(1, paths), errv(1, paths) {
    for (integer k = 1; k <= paths; ++k) v(k) = std::make_shared<vector>(1, n);
  }
  standard_floating_vecvecs::vecvec v;
  vector errv;
};

TEST_F(EndGameDirections, PowerPathsGiveTheirExponents) {
  solu_info s = power_record(0.9);
  link_to_vector v = std::make_shared<vector>(1, 3);
  double errv = 0.0;
  single_path_end_game::end_game(h, s, one, 1.0E-12, false, 3, v, errv, ep, ec);
  EXPECT_EQ(s.solution->t.re, 1.0);
  EXPECT_NEAR((*v)(1), 2.0, 1.0E-6);
  EXPECT_NEAR((*v)(2), 1.0, 1.0E-6);
  EXPECT_NEAR((*v)(3), 0.0, 1.0E-6);
  EXPECT_LT(errv, 1.0E-6);
  EXPECT_GT(errv, 0.0);         // updated
  EXPECT_EQ(s.solution->m, 1);  // the silent form keeps m = 1
}

// Real power paths in homogeneous coordinates (x1, x2, x3): x1 = a1 d^2 x3,
// x2 = a2 d x3; the last equation is the corrector's own. Real, because
// the magnitude |re| + |im| of a ratio is the ratio of the magnitudes only
// when the phases agree, and the corrector turns the phase of x3.
const complex_number a1{0.6, 0.0}, a2{-1.1, 0.0};
struct projective_power_paths {
  void eval(cvector& y, const cvector& x, const complex_number& t) const {
    const complex_number d = one - t;
    y(1) = x(1) - a1 * d * d * x(3);
    y(2) = x(2) - a2 * d * x(3);
    y(3) = {0.0, 0.0};
  }
  void diff_t(cvector& y, const cvector& x, const complex_number& t) const {
    y(1) = 2.0 * a1 * (one - t) * x(3);
    y(2) = a2 * x(3);
    y(3) = {0.0, 0.0};
  }
  void diff_x(cmatrix& a, const cvector&, const complex_number& t) const {
    const complex_number d = one - t, zero{0.0, 0.0};
    a(1, 1) = one;
    a(1, 2) = zero;
    a(1, 3) = -(a1 * d * d);
    a(2, 1) = zero;
    a(2, 2) = one;
    a(2, 3) = -(a2 * d);
    a(3, 1) = a(3, 2) = a(3, 3) = zero;
  }
};

TEST_F(EndGameDirections, ProjectiveDirectionsLeaveOutTheLastCoordinate) {
  solu_info s = power_record(0.9);
  s.solution->v(1) = 0.01 * a1;
  s.solution->v(2) = 0.1 * a2;
  s.solution->v(3) = one;
  link_to_vector v = std::make_shared<vector>(1, 2);
  double errv = 0.0;
  projective_power_paths ph;
  single_path_end_game::end_game(ph, s, one, 1.0E-12, true, 3, v, errv, ep, ec);
  EXPECT_EQ(s.solution->t.re, 1.0);
  EXPECT_NEAR((*v)(1), 2.0, 1.0E-6);
  EXPECT_NEAR((*v)(2), 1.0, 1.0E-6);
  EXPECT_LT(errv, 1.0E-6);
}

// The reporting form also estimates m; whatever it finds, the directions
// are those of the exponents in s = (1 - t)^(1/m).
TEST_F(EndGameDirections, TheReportingFormWritesEveryUpdate) {
  solu_info s = power_record(0.9);
  s.solution->m = 7;
  link_to_vector v = std::make_shared<vector>(1, 3);
  double errv = 0.0;
  text_files::file_type f;
  text_files::create_string(f);
  single_path_end_game::end_game(f, h, s, one, 1.0E-12, false, 3, v, errv, ep, ec);
  const integer m = s.solution->m;
  ASSERT_GE(m, 1);
  EXPECT_NEAR((*v)(1), 2.0 * m, 1.0E-5 * m);
  EXPECT_NEAR((*v)(2), 1.0 * m, 1.0E-5 * m);
  const std::string text = f.text();
  EXPECT_GE(count_of(text, "difference to old direction : "), 3u);
  EXPECT_EQ(count_of(text, "difference to old direction : "), count_of(text, "++ current m : "));
  EXPECT_NE(text.find("extrapolation with r = 0 and m = 1\n"), std::string::npos);
  EXPECT_NE(text.find(" ++ threshold : 1 ++\n\n"), std::string::npos);
}

// With dir_frequency 1 every second pass that meets the conditions makes an
// update; the first pass, with the rcond 0 of a fresh record, does not.
TEST_F(EndGameDirections, UpdatesAtEverySecondPass) {
  solu_info s = power_record(0.9);
  link_to_vector v = std::make_shared<vector>(1, 3);
  double errv = 0.0;
  text_files::file_type f;
  text_files::create_string(f);
  single_path_end_game::end_game(f, h, s, one, 1.0E-12, false, 2, v, errv, ep, ec);
  ASSERT_EQ(s.failure_count, 0);
  ASSERT_GE(s.step_count, 5);
  EXPECT_EQ(count_of(f.text(), "difference to old direction : "),
            static_cast<std::size_t>((s.step_count - 1) / 2));
}

TEST_F(EndGameDirections, AnErrorOfAHundredStopsTheUpdates) {
  solu_info s = power_record(0.9);
  link_to_vector v = std::make_shared<vector>(vector(1, {0.5, 0.25, 0.125}));
  double errv = 100.0;
  text_files::file_type f;
  text_files::create_string(f);
  single_path_end_game::end_game(f, h, s, one, 1.0E-12, false, 3, v, errv, ep, ec);
  EXPECT_EQ(errv, 100.0);
  EXPECT_EQ((*v)(1), 0.5);
  EXPECT_EQ((*v)(3), 0.125);
  EXPECT_EQ(s.solution->m, 1);  // set at the start
  EXPECT_EQ(f.text().find("direction"), std::string::npos);
  EXPECT_EQ(s.solution->t.re, 1.0);
}

TEST_F(EndGameDirections, TheDirectionMustFitTheCoordinates) {
  link_to_vector none, longer = std::make_shared<vector>(1, 4);
  link_to_vector fits = std::make_shared<vector>(1, 2);
  double errv = 0.0;
  for (link_to_vector* v : {&none, &longer}) {
    solu_info s = power_record(0.9);
    s.solution->m = 4;
    EXPECT_THROW(single_path_end_game::end_game(h, s, one, 1.0E-12, false, 1, *v, errv, ep, ec),
                 constraint_error);
    EXPECT_EQ(s.solution->m, 4);
    EXPECT_EQ(s.solution->t.re, 0.9);
    EXPECT_EQ(s.step_count, 0);
  }
  solu_info s = power_record(0.9);
  EXPECT_THROW(single_path_end_game::end_game(h, s, one, 1.0E-12, false, -1, fits, errv, ep, ec),
               constraint_error);
  // In projective coordinates the direction has one entry fewer.
  EXPECT_THROW(single_path_end_game::end_game(h, s, one, 1.0E-12, false, 1, fits, errv, ep, ec),
               constraint_error);
}

// Once the window has filled nothing is allocated: a path of ten times the
// steps allocates as much as a short one.
TEST_F(EndGameDirections, StepsAllocateNothingOnceTheWindowHasFilled) {
  std::size_t counts[2] = {0, 0};
  natural steps[2] = {0, 0};
  for (int run = 0; run < 2; ++run) {
    pred_pars p = ep;
    p.max_step_size = run == 0 ? 0.01 : 0.001;
    solu_info s = power_record(0.9);
    path_workspace::workspace w(3);
    link_to_vector v = std::make_shared<vector>(1, 3);
    double errv = 0.0;
    counting_scope scope;
    single_path_end_game::end_game(h, path_reports::silent{}, w, s, one, 1.0E-12, false, 3, v, errv,
                                   p, ec);
    counts[run] = scope.count();
    steps[run] = s.step_count;
    EXPECT_NEAR((*v)(2), 1.0, 1.0E-6);
  }
  EXPECT_GT(steps[1], 5 * steps[0]);
  EXPECT_EQ(counts[1], counts[0]);
}

// (x, y^2 - 1) to (x, y^2 - 4): x is exactly 0 on both paths, so the first
// update fails on log10 0; the error becomes 1000 and the list goes on.
TEST_F(EndGameDirections, AZeroCoordinateEndsTheUpdatesNotTheList) {
  const poly x = polynomial({{one, {1, 0}}});
  const poly y2_minus = [](double c) {
    return polynomial({{one, {0, 2}}, {{-c, 0.0}, {0, 0}}});
  }(4.0);
  const poly y2_minus_one = polynomial({{one, {0, 2}}, {{-1.0, 0.0}, {0, 0}}});
  for (bool reporting : {false, true}) {
    standard_homotopy::create(system_of({x, y2_minus}), system_of({x, y2_minus_one}), 2,
                              complex_number{0.6, 0.8});
    cp::current().endext_order = 1;
    // The path part ends at t = 0.8: with steps of 0.1 it would reach t = 1
    // itself (0.1 added nine times stays short of 0.9), leaving the end
    // game nothing to do.
    cp::current().start_end_game = 0.25;
    solution_list sols = starts_of({1.0, -1.0}, 2);
    direction_vectors d(2, 2);
    auto& v = d.v;
    auto& errv = d.errv;
    standard_homotopy::functions hom;
    text_files::file_type f;
    text_files::create_string(f);
    if (reporting)
      list_continuation::track_with_directions(f, hom, sols, false, v, errv, one);
    else
      list_continuation::track_with_directions(hom, sols, false, v, errv, one);
    ASSERT_EQ(sl::length_of(sols), 2u);
    double y = 2.0;
    for (const auto& ls : items(sols)) {
      const solution& s = *ls;
      EXPECT_EQ(s.v(1).re, 0.0);
      EXPECT_EQ(s.v(1).im, 0.0);
      EXPECT_TRUE(near(s.v(2), {y, 0.0}, 1.0E-10));
      EXPECT_EQ(s.t.re, 1.0);
      y = -y;
    }
    for (integer k = 1; k <= 2; ++k) {
      EXPECT_EQ(errv(k), 1000.0) << "path " << k;
      EXPECT_EQ((*v(k))(1), 0.0);
      EXPECT_EQ((*v(k))(2), 0.0);
    }
    if (reporting) {
      EXPECT_EQ(count_of(f.text(), "difference to old direction :  1.00000000000000E+03\n"), 2u);
    }
  }
}

// The multiplicity field of solution k: the winding number the reporting
// end game estimated.
integer sols_m(const solution_list& sols, integer k) {
  auto l = sols;
  for (integer i = 1; i < k; ++i) l = sl::tail_of(l);
  return sl::head_of(l)->m;
}

// x^2 path pair: x = 2 (1 - t)^2 (direction 2) and x = 1 + t (direction 0).
struct two_directions {
  static complex_number a(const complex_number& t) { return 2.0 * (one - t) * (one - t); }
  void eval(cvector& y, const cvector& x, const complex_number& t) const {
    y(1) = (x(1) - a(t)) * (x(1) - (one + t));
  }
  void diff_t(cvector& y, const cvector& x, const complex_number& t) const {
    const complex_number da = -4.0 * (one - t);
    y(1) = -da * (x(1) - (one + t)) - (x(1) - a(t));
  }
  void diff_x(cmatrix& m, const cvector& x, const complex_number& t) const {
    m(1, 1) = 2.0 * x(1) - a(t) - (one + t);
  }
};

TEST_F(EndGameDirections, EveryPathOfTheListHasItsOwnDirection) {
  for (natural block : {1, 2}) {
    for (bool reversed : {false, true}) {
      cp::initialise();
      cp::current().endext_order = 3;
      cp::current().block_size = block;
      solution_list sols =
          starts_of(reversed ? std::vector<double>{1.0, 2.0} : std::vector<double>{2.0, 1.0}, 1);
      direction_vectors d(2, 1);
      auto& v = d.v;
      auto& errv = d.errv;
      two_directions hom;
      list_continuation::track_with_directions(hom, sols, false, v, errv, one);
      ASSERT_EQ(sl::length_of(sols), 2u);
      const integer of_two = reversed ? 2 : 1, of_one = reversed ? 1 : 2;
      EXPECT_NEAR((*v(of_two))(1), 2.0, 1.0E-3) << "block " << block << " reversed " << reversed;
      EXPECT_NEAR((*v(of_one))(1), 0.0, 1.0E-3) << "block " << block << " reversed " << reversed;
      for (integer k = 1; k <= 2; ++k) EXPECT_LT(errv(k), 0.1);  // the last changes
    }
  }
}

// A path that clusters with an earlier one is tracked again; its re-run
// end game updates its own entries, not those of the re-run's index (in
// the block, or in the array of the re-run).
TEST_F(EndGameDirections, ReRunPathsKeepTheirOwnDirections) {
  struct run {
    natural block;
    std::vector<double> starts;
  };
  const run runs[] = {{1, {1.0, 2.0, 2.0}}, {2, {2.0, 1.0, 2.0, 2.0}}};
  for (const run& c : runs) {
    cp::initialise();
    cp::current().endext_order = 2;
    cp::current().block_size = c.block;
    solution_list sols = starts_of(c.starts, 1);
    const auto n = static_cast<integer>(c.starts.size());
    direction_vectors d(n, 1);
    auto& v = d.v;
    auto& errv = d.errv;
    two_directions hom;
    text_files::file_type f;
    text_files::create_string(f);
    list_continuation::track_with_directions(f, hom, sols, false, v, errv, one);
    ASSERT_NE(f.text().find("clustered with"), std::string::npos) << "block " << c.block;
    EXPECT_EQ(cp::current().max_reruns, 0);
    for (integer k = 1; k <= n; ++k) {
      const double expected = c.starts[static_cast<std::size_t>(k - 1)] == 2.0 ? 2.0 : 0.0;
      EXPECT_NEAR((*v(k))(1), expected * sols_m(sols, k), 1.0E-3)
          << "block " << c.block << " path " << k;
    }
  }
}

TEST_F(EndGameDirections, TheDirectionsNeedAnEntryPerPath) {
  solution_list sols = starts_of({2.0, 1.0}, 1);
  const solution_list kept = sols;
  two_directions hom;
  standard_floating_vecvecs::vecvec three(1, 3), two(1, 2);
  vector errv(1, 2);
  EXPECT_THROW(list_continuation::track_with_directions(hom, sols, false, three, errv, one),
               constraint_error);
  vector shifted(0, 1);
  EXPECT_THROW(list_continuation::track_with_directions(hom, sols, false, two, shifted, one),
               constraint_error);
  EXPECT_EQ(sols, kept);
  EXPECT_EQ(sl::length_of(sols), 2u);
  EXPECT_EQ(sl::head_of(sols)->v(1).re, 2.0);
  standard_complex_solutions::deep_clear(sols);
}

}  // namespace test_end_games_with_directions
