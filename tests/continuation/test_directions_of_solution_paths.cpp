// Path directions from the samples of an end game: the window filling and
// sliding, the first extrapolations against their closed forms, exact
// power paths at every order, the silent and the reporting updates, the
// estimate of the winding number and its rules, the projective and the
// first-order updates, the failures, and no allocation once the window has
// filled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../common/allocation_counting.hpp"
#include "continuation/directions_of_solution_paths.hpp"
#include "continuation_test_helpers.hpp"
#include "numbers/standard_mathematical_functions.hpp"

namespace test_directions_of_solution_paths {

using namespace quellix;
using namespace quellix_test;
namespace dsp = directions_of_solution_paths;
using standard_floating_vectors::vector;

const complex_number one{1.0, 0.0};

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A path whose coordinate i is c_i d^(e_i) at the distance d = 1 - t.
struct power_path {
  std::vector<complex_number> c;
  std::vector<double> e;
  cvector at(double d) const {
    cvector x(1, static_cast<integer>(c.size()));
    for (std::size_t i = 0; i < c.size(); ++i)
      x(static_cast<integer>(i) + 1) = std::pow(d, e[i]) * c[i];
    return x;
  }
};

const power_path path3{{{0.3, -0.4}, {1.2, 0.5}, {-0.7, 0.1}}, {-1.5, 0.5, 2.0}};

double distance_of(int k) { return 0.05 * std::pow(0.8, k); }
// |1 - t| at t = 1 - distance_of(k), as the window computes it.
double entered(int k) { return 1.0 - (1.0 - distance_of(k)); }

// The state of the updates of one path.
struct updates {
  explicit updates(natural order, integer n) : d(order), direction(1, n) {}
  natural r = 0, m = 1, est_m = 1, est_count = 0, threshold = 1;
  integer error_count = 0;
  dsp::extrapolation_data d;
  vector direction;
  double error = 0.0;
  void silent(const power_path& p, double dist) {
    dsp::affine_update_direction(r, m, est_m, est_count, threshold, error_count, {1.0 - dist, 0.0},
                                 one, p.at(dist), d, direction, error);
  }
  void reporting(text_files::file_type& f, const power_path& p, double dist) {
    dsp::affine_update_direction(f, r, m, est_m, est_count, threshold, error_count,
                                 {1.0 - dist, 0.0}, one, p.at(dist), d, direction, error);
  }
};

TEST(PathDirections, Norm1SumsTheMagnitudes) {
  EXPECT_EQ(dsp::norm1(vector(1, {-1.0, 2.5, -0.5})), 4.0);
  EXPECT_EQ(dsp::norm1(vector(1, 0)), 0.0);
}

TEST(PathDirections, TheFirstUpdateOnlyRecordsItsSample) {
  updates u(3, 3);
  u.direction(2) = 0.75;
  u.error = 9.0;
  u.silent(path3, distance_of(0));
  EXPECT_EQ(u.r, 1);
  EXPECT_EQ(u.direction(2), 0.75);
  EXPECT_EQ(u.error, 9.0);
  ASSERT_TRUE(u.d.w.log_moduli(0));
  EXPECT_FALSE(u.d.w.log_moduli(1));
  EXPECT_EQ(u.d.w.target_distances(0), entered(0));
}

TEST(PathDirections, OrderZeroOnlyStoresTheNewestSample) {
  updates u(0, 3);
  u.error = 2.0;
  for (int k = 0; k < 4; ++k) {
    u.silent(path3, distance_of(k));
    EXPECT_EQ(u.r, 0);
    EXPECT_EQ(u.d.w.target_distances(0), entered(k));
  }
  for (integer i = 1; i <= 3; ++i) EXPECT_EQ(u.direction(i), 0.0);
  EXPECT_EQ(u.error, 2.0);
}

TEST(PathDirections, TheFirstExtrapolationIsTheDifferenceQuotient) {
  updates u(2, 3);
  u.silent(path3, distance_of(0));
  u.silent(path3, distance_of(1));
  EXPECT_EQ(u.r, 2);
  const auto& w = u.d.w;
  for (integer i = 1; i <= 3; ++i) {
    const double w0 = (*w.log_moduli(0))(i), w1 = (*w.log_moduli(1))(i);
    EXPECT_TRUE(same_bits(w0, standard_mathematical_functions::log10(
                                  standard_complex_numbers::absval(path3.at(distance_of(0))(i)))));
    EXPECT_TRUE(same_bits(u.direction(i), (w0 - w1) / (w.log_s_values(0) - w.log_s_values(1))));
  }
  EXPECT_EQ(u.error, dsp::norm1(u.direction));  // the change from the zero direction
}

TEST(PathDirections, APowerPathGivesItsExponentsAtEveryOrder) {
  for (natural m : {1, 2}) {
    updates u(4, 3);
    u.m = m;
    for (int k = 0; k < 9; ++k) {
      u.silent(path3, distance_of(k));
      if (k == 0) continue;
      // |x_i| = |c_i| d^e_i = |c_i| s^(m e_i) with s = d^(1/m).
      for (integer i = 1; i <= 3; ++i)
        EXPECT_NEAR(u.direction(i), m * path3.e[i - 1], 1.0E-9)
            << "m " << m << ", update " << k << ", coordinate " << i;
      if (k > 1) {
        EXPECT_LT(u.error, 1.0E-8);
      }
    }
    EXPECT_EQ(u.m, m);  // the silent update never changes m
  }
}

TEST(PathDirections, TheFifthUpdateOfOrderThreeSlidesTheWindow) {
  updates u(3, 3);
  std::vector<const vector*> slots;
  for (int k = 0; k < 4; ++k) u.silent(path3, distance_of(k));
  EXPECT_EQ(u.r, 3);
  for (integer k = 0; k <= 3; ++k) slots.push_back(u.d.w.log_moduli(k).get());
  const vector moved = *u.d.w.log_moduli(2);
  u.silent(path3, distance_of(4));
  EXPECT_EQ(u.r, 3);
  for (integer k = 0; k <= 3; ++k) {
    EXPECT_EQ(u.d.w.log_moduli(k).get(), slots[static_cast<std::size_t>(k)]);  // links stay
    EXPECT_EQ(u.d.w.target_distances(k), entered(static_cast<int>(k) + 1));
  }
  for (integer i = 1; i <= 3; ++i) EXPECT_EQ((*u.d.w.log_moduli(1))(i), moved(i));
  for (integer i = 1; i <= 3; ++i) EXPECT_NEAR(u.direction(i), path3.e[i - 1], 1.0E-9);
}

TEST(PathDirections, UpdatesAllocateNothingOnceTheWindowHasFilled) {
  updates u(4, 3);
  std::vector<cvector> points;
  for (int k = 0; k < 12; ++k) points.push_back(path3.at(distance_of(k)));
  for (int k = 0; k < 5; ++k)
    dsp::affine_update_direction(u.r, u.m, u.est_m, u.est_count, u.threshold, u.error_count,
                                 {1.0 - distance_of(k), 0.0}, one,
                                 points[static_cast<std::size_t>(k)], u.d, u.direction, u.error);
  counting_scope scope;
  for (int k = 5; k < 12; ++k)
    dsp::affine_update_direction(u.r, u.m, u.est_m, u.est_count, u.threshold, u.error_count,
                                 {1.0 - distance_of(k), 0.0}, one,
                                 points[static_cast<std::size_t>(k)], u.d, u.direction, u.error);
  EXPECT_EQ(scope.count(), 0u);
  EXPECT_NEAR(u.direction(1), -1.5, 1.0E-9);
}

TEST(PathDirections, SilentAndReportingUpdatesGiveTheSameDirections) {
  updates a(3, 3), b(3, 3);
  b.threshold = 1000;  // m stays 1
  text_files::file_type f;
  text_files::create_string(f);
  for (int k = 0; k < 7; ++k) {
    a.silent(path3, distance_of(k));
    b.reporting(f, path3, distance_of(k));
    EXPECT_EQ(a.r, b.r);
    for (integer i = 1; i <= 3; ++i) EXPECT_TRUE(same_bits(a.direction(i), b.direction(i)));
  }
  const std::string text = f.text();
  EXPECT_EQ(text.rfind("extrapolation with r = 0 and m = 1\n", 0), 0u);
  EXPECT_NE(text.find("extrapolation with r = 3 and m = 1\n"), std::string::npos);
  EXPECT_EQ(b.m, 1);
  // The per-order estimates of the reporting update were filled and
  // rotated: previous holds the last ones.
  for (integer j = 1; j <= 3; ++j)
    EXPECT_NEAR((*b.d.e.previous(j))(3), 2.0, 1.0E-9) << "order " << j;
}

// At r = 1 with a history of zeros: the history becomes (e, 1.0, 0, ...),
// the error count 1, and a small change e makes the update estimate m,
// whose extrapolation meets the zero entry and gives the candidate 1.
TEST(PathDirections, TheFirstEstimateOfMMeetsTheZeroHistory) {
  const power_path slow{{{0.5, 0.0}, {0.0, 2.0}}, {0.1, -0.2}};
  updates u(3, 2);
  text_files::file_type f;
  text_files::create_string(f);
  u.reporting(f, slow, distance_of(0));
  EXPECT_EQ(u.error_count, 0);
  u.reporting(f, slow, distance_of(1));
  const double e = u.d.error_history(0);
  EXPECT_NEAR(e, 0.3, 1.0E-9);  // the first-order estimates against zeros
  EXPECT_EQ(u.d.error_history(1), 1.0);
  EXPECT_EQ(u.d.error_history(2), 0.0);
  EXPECT_EQ(u.error_count, 1);
  EXPECT_NE(f.text().find("Ratio for m : "), std::string::npos);
  EXPECT_EQ(f.text().find("em(0.."), std::string::npos);  // the extrapolation failed
  EXPECT_EQ(u.m, 1);
  EXPECT_EQ(u.est_m, 1);
  EXPECT_EQ(u.est_count, 1);
}

// The error count stays below N - 1: with N = 1 m is never estimated.
TEST(PathDirections, OrderOneNeverEstimatesTheWindingNumber) {
  updates u(1, 3);
  text_files::file_type f;
  text_files::create_string(f);
  for (int k = 0; k < 6; ++k) u.reporting(f, path3, distance_of(k));
  EXPECT_EQ(u.error_count, 0);
  EXPECT_EQ(f.text().find("Ratio for m"), std::string::npos);
  EXPECT_NEAR(u.direction(3), 2.0, 1.0E-9);
}

// A path of winding number 2 seen with m = 1: the changes of the first
// order estimates shrink like s^(1/2); the estimate finds 2, the window is
// re-expressed in s = d^(1/2) and the directions doubled.
TEST(PathDirections, AChangeOfMRefreshesTheWindow) {
  updates u(4, 1);
  u.threshold = 2;
  text_files::file_type f;
  text_files::create_string(f);
  bool changed = false;
  for (int k = 0; k < 14 && !changed; ++k) {
    const double d = distance_of(k);
    cvector x(1, 1);
    x(1) = {std::pow(d, 1.5) * (1.0 + std::sqrt(d)), 0.0};  // x = d^1.5 + d^2 in s = d^(1/2)
    dsp::affine_update_direction(f, u.r, u.m, u.est_m, u.est_count, u.threshold, u.error_count,
                                 {1.0 - d, 0.0}, one, x, u.d, u.direction, u.error);
    changed = u.m != 1;
  }
  ASSERT_TRUE(changed) << f.text();
  EXPECT_EQ(u.m, 2);
  EXPECT_EQ(u.error_count, -2);
  EXPECT_NE(f.text().find("Extrapolation after adjusting the m-value :\n"), std::string::npos);
  EXPECT_NE(f.text().find("new direction : "), std::string::npos);
  for (integer k = 0; k < u.r; ++k)
    EXPECT_NEAR(u.d.w.s_values(k), std::sqrt(u.d.w.target_distances(k)), 1.0E-15);
  EXPECT_NEAR(u.direction(1), 3.0, 0.05);  // 1.5 in d, 3 in s
}

struct errors_case {
  double h;
  double newest, older;
  natural candidate;
  double ratio, accuracy;
};

// One order-0 extrapolation: log10 h / (log10 newest - log10 older).
TEST(WindingNumber, EstimateRoundsTheRatio) {
  const errors_case cases[] = {
      {1.0E-2, 1.0, 1.0E5, 1, 0.4, 0.6},  // below 1.5: candidate 1
      {1.0E-5, 1.0, 1.0E2, 3, 2.5, 0.5},  // halves away from zero
      {1.0E-4, 1.0, 1.0E2, 2, 2.0, 0.0},  //
      {1.0E2, 1.0, 1.0E5, 1, -0.4, 1.4},  // at or below 0: candidate 1
  };
  for (const errors_case& c : cases) {
    dsp::winding_work work(3);
    vector errors(0, {c.newest, c.older, 0.0});
    natural m = 1, est_m = 1, est_count = 0;
    text_files::file_type f;
    text_files::create_string(f);
    const dsp::estimate_result r = dsp::estimate(f, 0, 5, m, est_m, est_count, c.h, errors, work);
    EXPECT_NEAR(r.ratio, c.ratio, 1.0E-12);
    EXPECT_NEAR(r.accuracy, c.accuracy, 1.0E-12) << "ratio " << c.ratio;
    EXPECT_EQ(est_m, c.candidate) << "ratio " << c.ratio;
    EXPECT_EQ(est_count, 1);
    EXPECT_FALSE(r.m_changed);
    EXPECT_EQ(f.text().rfind("em(0..0) : ", 0), 0u);
  }
}

TEST(WindingNumber, ACandidateRepeatedThresholdTimesBecomesM) {
  dsp::winding_work work(2);
  vector errors(0, {1.0, 1.0E2, 1.0});
  text_files::file_type f;
  text_files::create_string(f);
  natural m = 1, est_m = 1, est_count = 0;
  // Candidates 2, 2 with threshold 2.
  EXPECT_FALSE(dsp::estimate(f, 0, 2, m, est_m, est_count, 1.0E-4, errors, work).m_changed);
  EXPECT_EQ(est_count, 1);
  EXPECT_TRUE(dsp::estimate(f, 0, 2, m, est_m, est_count, 1.0E-4, errors, work).m_changed);
  EXPECT_EQ(m, 2);
  // Candidates 2, 3, 3 with threshold 2: counts 1, 1, 2.
  m = 1;
  est_m = 1;
  est_count = 0;
  const double hs[] = {1.0E-4, 1.0E-5, 1.0E-5};
  const natural counts[] = {1, 1, 2};
  const natural ms[] = {1, 1, 3};
  for (int k = 0; k < 3; ++k) {
    dsp::estimate(f, 0, 2, m, est_m, est_count, hs[k], errors, work);
    EXPECT_EQ(est_count, counts[k]) << "call " << k;
    EXPECT_EQ(m, ms[k]) << "call " << k;
  }
}

// Changes that shrink by h^(1/m) per update give m at every order.
TEST(WindingNumber, GeometricChangesGiveTheWindingNumber) {
  const double h = 0.5;
  for (natural r = 0; r <= 3; ++r) {
    vector errors(0, r + 1);
    for (integer k = 0; k <= r + 1; ++k) errors(k) = 0.01 * std::pow(h, -k / 3.0);
    dsp::winding_work work(r);
    text_files::file_type f;
    text_files::create_string(f);
    EXPECT_NEAR(dsp::extrapolate_on_errors(f, r, h, errors, work), 3.0, 1.0E-9) << "r " << r;
    EXPECT_EQ(f.text().rfind("em(0.." + std::to_string(r) + ") : ", 0), 0u);
    EXPECT_EQ(std::count(f.text().begin(), f.text().end(), 'E'), r + 1);
  }
}

TEST(WindingNumber, AFailedExtrapolationGivesCandidateOne) {
  dsp::winding_work work(2);
  vector errors(0, {0.5, 0.0, 0.0});
  text_files::file_type f;
  text_files::create_string(f);
  EXPECT_TRUE(std::isnan(dsp::extrapolate_on_errors(f, 1, 0.5, errors, work)));
  EXPECT_EQ(f.text(), "");
  natural m = 2, est_m = 2, est_count = 3;
  const dsp::estimate_result r = dsp::estimate(f, 1, 1, m, est_m, est_count, 0.5, errors, work);
  EXPECT_EQ(est_m, 1);
  EXPECT_EQ(est_count, 1);
  EXPECT_TRUE(r.m_changed);  // threshold 1
  EXPECT_EQ(m, 1);
  // Changes or storage too short for the order are the caller's error.
  EXPECT_THROW(dsp::extrapolate_on_errors(f, 2, 0.5, errors, work), constraint_error);
}

TEST(WindingNumber, Estimate0MapsOnlyZeroToOne) {
  vector distances(0, {1.0, 0.1});
  natural m = 1, est_m = 1, est_count = 0;
  dsp::estimate_result r = dsp::estimate0(1, 3, m, est_m, est_count, distances, 1.0, 1.0E-4);
  EXPECT_NEAR(r.ratio, 0.25, 1.0E-12);
  EXPECT_NEAR(r.accuracy, 0.25, 1.0E-12);  // taken before 0 becomes 1
  EXPECT_EQ(est_m, 1);
  r = dsp::estimate0(1, 3, m, est_m, est_count, distances, 1.0, 1.0E-2);
  EXPECT_NEAR(r.ratio, 0.5, 1.0E-12);
  EXPECT_EQ(est_m, 1);  // 0.5 rounds to 1
  EXPECT_EQ(est_count, 2);
  r = dsp::estimate0(1, 3, m, est_m, est_count, distances, 1.0, 0.5);
  EXPECT_NEAR(r.ratio, 1.0 / std::log10(2.0), 1.0E-12);
  EXPECT_EQ(est_m, 3);
}

TEST(PathDirections, UpdateErrorsComparesTheOrderBeforeTheLast) {
  dsp::estimates e(3);
  for (integer j = 1; j <= 3; ++j) {
    e.older(j) = std::make_shared<vector>(1, 2);
    e.previous(j) = std::make_shared<vector>(vector(1, {1.0 * j, -1.0 * j}));
    e.current(j) = std::make_shared<vector>(vector(1, {2.0 * j, 0.5 * j}));
  }
  vector errors(1, 2);
  EXPECT_EQ(dsp::update_errors(3, errors, e), 2.0 + 3.0);  // order 2: |4 - 2| + |1 + 2|
  EXPECT_EQ(errors(1), 2.0);
  for (integer j = 1; j <= 3; ++j) {
    EXPECT_EQ((*e.older(j))(1), 1.0 * j);
    EXPECT_EQ((*e.previous(j))(2), 0.5 * j);
  }
  EXPECT_EQ(dsp::update_errors(1, errors, e), 0.0);  // order 1 after the rotation
}

TEST(PathDirections, ProjectiveDirectionsAreRelativeToTheLastCoordinate) {
  for (bool reporting : {false, true}) {
    dsp::extrapolation_data d(3);
    vector direction(1, 2), previous(1, 2);
    natural r = 0, m = 1, est_m = 1, est_count = 0;
    integer error_count = 0;
    double error = 0.0;
    text_files::file_type f;
    text_files::create_string(f);
    vector before(1, 2);
    for (int k = 0; k < 6; ++k) {
      const double dist = distance_of(k);
      before = direction;
      if (reporting)
        dsp::projective_update_direction(f, r, m, est_m, est_count, 1, error_count,
                                         {1.0 - dist, 0.0}, one, path3.at(dist), d, previous,
                                         direction, error);
      else
        dsp::projective_update_direction(r, m, est_m, est_count, 1, error_count, {1.0 - dist, 0.0},
                                         one, path3.at(dist), d, previous, direction, error);
    }
    EXPECT_EQ(previous(1), before(1));
    EXPECT_NEAR(direction(1), -1.5 - 2.0, 1.0E-9);
    EXPECT_NEAR(direction(2), 0.5 - 2.0, 1.0E-9);
    EXPECT_EQ(error, std::fabs(direction(1) - previous(1)) + std::fabs(direction(2) - previous(2)));
    EXPECT_EQ(m, 1);
    EXPECT_EQ(error_count, 0);
    // The reporting form writes the order and m of every update, no more.
    std::string expected;
    for (int k = 0; k < 6; ++k)
      expected += "extrapolation with r = " + std::to_string(std::min(k, 3)) + " and m = 1\n";
    EXPECT_EQ(f.text(), reporting ? expected : "");
  }
}

TEST(PathDirections, FirstOrderFormsFromTwoPoints) {
  vector direction(1, 3), differences(1, 3), pdirection(1, 2), pdifferences(1, 2);
  double change = 0.0, step = 0.0, pchange = 0.0, pstep = 0.0;
  for (int k = 1; k <= 3; ++k) {
    const complex_number t{1.0 - distance_of(k), 0.0}, prev_t{1.0 - distance_of(k - 1), 0.0};
    const cvector x = path3.at(distance_of(k)), prev_x = path3.at(distance_of(k - 1));
    dsp::affine_update_direction(t, prev_t, one, x, prev_x, change, step, differences, direction);
    dsp::projective_update_direction(t, prev_t, one, x, prev_x, pchange, pstep, pdifferences,
                                     pdirection);
    if (k == 1) {
      EXPECT_EQ(direction(1), 0.0);  // no change of the distance known yet
      continue;
    }
    // On a power path the quotient of the formulas is -e.
    for (integer i = 1; i <= 3; ++i) EXPECT_NEAR(direction(i), -path3.e[i - 1], 1.0E-9);
    EXPECT_NEAR(pdirection(1), -(-1.5 - 2.0), 1.0E-9);
  }
  EXPECT_NEAR(step, distance_of(2) - distance_of(3), 1.0E-15);
}

TEST(PathDirections, AZeroCoordinateOrTheTargetRaises) {
  updates u(2, 2);
  cvector x(1, 2);
  x(1) = {0.5, 0.0};
  EXPECT_THROW(
      dsp::affine_update_direction(u.r, u.m, u.est_m, u.est_count, u.threshold, u.error_count,
                                   {0.9, 0.0}, one, x, u.d, u.direction, u.error),
      constraint_error);
  x(2) = {0.25, 0.0};
  EXPECT_THROW(dsp::affine_update_direction(u.r, u.m, u.est_m, u.est_count, u.threshold,
                                            u.error_count, one, one, x, u.d, u.direction, u.error),
               constraint_error);
  EXPECT_EQ(u.r, 0);
  vector wrong(1, 3);
  EXPECT_THROW(dsp::affine_update_direction(u.r, u.m, u.est_m, u.est_count, u.threshold,
                                            u.error_count, {0.9, 0.0}, one, x, u.d, wrong, u.error),
               constraint_error);
}

}  // namespace test_directions_of_solution_paths
