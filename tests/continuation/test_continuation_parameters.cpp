// Continuation parameters: defaults, tuning by condition level, the
// settings records and the packed array with its text form.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "continuation/continuation_parameters.hpp"
#include "continuation/pack_continuation_parameters.hpp"
#include "numbers/errors.hpp"
#include "numbers/text_files.hpp"

namespace test_continuation_parameters {

using namespace quellix;
namespace cp = continuation_parameters;
namespace pack = pack_continuation_parameters;
using standard_floating_vectors::vector;

// The parameters live in one record that all tests reach through cp::current(), so each test
// starts from initialise() and restores it afterwards. Without the second reset, a tuned level
// would leak into tests that do not use this fixture.
class ContinuationParameters : public ::testing::Test {
 protected:
  void SetUp() override { cp::initialise(); }
  void TearDown() override { cp::initialise(); }
};

// Entry k of the packed array is defaults[k - 1], with the natural parameters held as doubles.
// From entry 7 on the values come in pairs: the odd entry serves the path and the even one the end
// game, as in 1.0E-06 at 9 and 1.0E-08 at 10.
const double defaults[34] = {0,       1,       500,     0.1,     0,       1,       0,
                             0,       1.0E-06, 1.0E-08, 0.1,     0.01,    0.7,     0.5,
                             1.25,    1.1,     1,       1,       4,       4,       1.0E-09,
                             1.0E-11, 1.0E-09, 1.0E-11, 1.0E-09, 1.0E-11, 1.0E-09, 1.0E-11,
                             1.0E-04, 1.0E-12, 1.0E-04, 1.0E-12, 1.0E+08, 1.0E+12};

TEST_F(ContinuationParameters, DefaultsAreTheThirtyFourListedValues) {
  const vector c = pack::get();
  ASSERT_EQ(c.first(), 1);
  ASSERT_EQ(c.last(), 34);
  for (integer k = 1; k <= 34; ++k) EXPECT_EQ(c(k), defaults[k - 1]) << "entry " << k;
  // power_of_t has no entry in the packed array, so it needs a check of its own.
  EXPECT_EQ(cp::current().power_of_t, 1);
}

// The defaults are not the same as level 0: initialise leaves entry 18 at 1, while tune(0) makes
// it 0 + 3 = 3.
TEST_F(ContinuationParameters, TuneZeroChangesOnlyTheEndGameSuccessSteps) {
  const vector before = pack::get();
  cp::tune(0);
  const vector after = pack::get();
  for (integer k = 1; k <= 34; ++k) {
    if (k == 18) {
      EXPECT_EQ(before(k), 1.0);
      EXPECT_EQ(after(k), 3.0);
    } else {
      EXPECT_EQ(after(k), before(k)) << "entry " << k;
    }
  }
}

// One row of expected values for level a. The rows follow simple rules: max_steps is 500 * (a +
// 1), max_reruns is a + 1, and the largest step sizes are 0.1 and 0.01 divided by a + 1. The
// smallest step sizes lose a power of ten for every four levels, so a = 4 gives 1.0E-07 and a = 8
// gives 1.0E-08.
struct level_row {
  natural a;
  natural max_steps, max_reruns;
  double min_path_step, max_path_step, reduction_path, reduction_endg;
  natural success_path, success_endg;
  double min_endg_step, max_endg_step;
};

// The table of levels, with the eight precisions checked apart.
const level_row levels[] = {
    {0, 500, 1, 1.0E-06, 0.1, 0.7, 0.5, 1, 3, 1.0E-08, 0.01},
    {1, 1000, 2, 1.0E-06, 0.05, 0.6, 0.4, 2, 4, 1.0E-08, 0.005},
    {2, 1500, 3, 1.0E-06, 0.1 / 3, 0.5, 0.3, 3, 5, 1.0E-08, 0.01 / 3},
    {4, 2500, 5, 1.0E-07, 0.02, 0.3, 0.1, 5, 7, 1.0E-09, 0.002},
    {6, 3500, 7, 1.0E-07, 0.1 / 7, 0.1, -0.1, 7, 9, 1.0E-09, 0.01 / 7},
    {8, 4500, 9, 1.0E-08, 0.1 / 9, -0.1, -0.3, 9, 11, 1.0E-10, 0.01 / 9},
};

TEST_F(ContinuationParameters, TuneFollowsTheTableOfLevels) {
  for (const level_row& row : levels) {
    cp::initialise();
    // Values other than the defaults are planted here, so that the checks for 1 and 0 below prove
    // that tune resets both fields rather than leaving them alone.
    cp::current().block_size = 5;
    cp::current().predictor_path_type = 4;
    cp::tune(row.a);
    const cp::parameters& p = cp::current();
    SCOPED_TRACE(row.a);
    EXPECT_EQ(p.condition, row.a);
    EXPECT_EQ(p.block_size, 1);
    EXPECT_EQ(p.predictor_path_type, 0);
    EXPECT_EQ(p.max_steps, row.max_steps);
    EXPECT_EQ(p.max_reruns, row.max_reruns);
    EXPECT_DOUBLE_EQ(p.min_path_step_size, row.min_path_step);
    EXPECT_DOUBLE_EQ(p.max_path_step_size, row.max_path_step);
    // The reduction factors drop by 0.1 per level, and a difference such as 0.7 - 0.6 is not
    // exactly 0.1 in binary. An absolute tolerance leaves room for that rounding.
    EXPECT_NEAR(p.reduction_path_factor, row.reduction_path, 1.0E-15);
    EXPECT_NEAR(p.reduction_endg_factor, row.reduction_endg, 1.0E-15);
    EXPECT_EQ(p.success_path_steps, row.success_path);
    EXPECT_EQ(p.success_endg_steps, row.success_endg);
    EXPECT_DOUBLE_EQ(p.min_endg_step_size, row.min_endg_step);
    EXPECT_DOUBLE_EQ(p.max_endg_step_size, row.max_endg_step);
    // Untouched by tune.
    EXPECT_EQ(p.expansion_path_factor, 1.25);
    EXPECT_EQ(p.start_end_game, 0.1);
    EXPECT_EQ(p.max_path_iter, 4);
    EXPECT_EQ(p.tol_path_inverse_condition, 1.0E-04);
    EXPECT_EQ(p.predictor_endg_type, 0);
    EXPECT_EQ(p.expansion_endg_factor, 1.1);
  }
}

// Checks the eight precisions in two groups of four: residual and correction, relative and
// absolute, first along the path and then in the end game.
void expect_precisions(double path, double endg) {
  const cp::parameters& p = cp::current();
  for (double v : {p.relative_path_residual, p.absolute_path_residual, p.relative_path_correction,
                   p.absolute_path_correction})
    EXPECT_DOUBLE_EQ(v, path);
  for (double v : {p.relative_endg_residual, p.absolute_endg_residual, p.relative_endg_correction,
                   p.absolute_endg_correction})
    EXPECT_DOUBLE_EQ(v, endg);
}

// Level 7 has remainder 3, which puts the precisions three powers of ten below those of level 4,
// while level 8 has remainder 0 and returns to them. The smallest step size follows the quotient
// instead: 7 / 4 = 1 gives 1.0E-07 and 8 / 4 = 2 gives 1.0E-08.
TEST_F(ContinuationParameters, PrecisionsFollowTheRemainderOfTheLevelByFour) {
  cp::tune(4);
  expect_precisions(1.0E-09, 1.0E-11);
  cp::tune(7);
  expect_precisions(1.0E-12, 1.0E-14);
  EXPECT_DOUBLE_EQ(cp::current().min_path_step_size, 1.0E-07);
  cp::tune(8);
  expect_precisions(1.0E-09, 1.0E-11);
  EXPECT_DOUBLE_EQ(cp::current().min_path_step_size, 1.0E-08);
  // Levels up to 3 keep what the precisions are.
  cp::tune(7);
  cp::tune(3);
  expect_precisions(1.0E-12, 1.0E-14);
}

// The second argument is a number of decimal digits. With 16 digits and a tolerance of 1.0E-04,
// one division gives 1.0E-16 / 1.0E-04 = 1.0E-12 for the end game, and a second gives 1.0E-08 for
// the path. With 10 digits and 1.0E-02 the same steps give 1.0E-08 and 1.0E-06.
TEST_F(ContinuationParameters, TuneWithWorkingPrecisionDividesByTheConditionTolerance) {
  cp::tune(0, 16);
  expect_precisions(1.0E-08, 1.0E-12);
  cp::current().tol_path_inverse_condition = 1.0E-02;
  cp::tune(0, 10);
  expect_precisions(1.0E-06, 1.0E-08);
  EXPECT_EQ(cp::current().success_endg_steps, 3);
}

// The end game predictor depends on the path predictor at the time of the call. tune first puts
// the path type back to 0, so the planted 3 has no effect and the result is 2. Calling
// tune_endgm_pred directly keeps the 3 and yields 5.
TEST_F(ContinuationParameters, EndGamePredictorFollowsTheExtrapolationOrder) {
  cp::current().endext_order = 1;
  cp::current().predictor_path_type = 3;
  cp::tune(0);
  EXPECT_EQ(cp::current().predictor_path_type, 0);
  EXPECT_EQ(cp::current().predictor_endg_type, 2);
  EXPECT_EQ(cp::current().max_endg_step_size, 0.5);
  EXPECT_EQ(cp::current().reduction_endg_factor, 0.5);
  EXPECT_EQ(cp::current().expansion_endg_factor, 1.7);
  EXPECT_EQ(cp::current().min_endg_step_size, cp::current().min_path_step_size);
  cp::current().predictor_path_type = 3;
  cp::tune_endgm_pred(1);
  EXPECT_EQ(cp::current().predictor_endg_type, 5);
}

TEST_F(ContinuationParameters, SettingsRecordsTakeTheirParameters) {
  using standard_continuation_data::corr_pars;
  using standard_continuation_data::pred_pars;
  // Level 1 gives the path and the end game different values, such as 2 and 4 success steps, so a
  // record built from the wrong group would fail.
  cp::tune(1);
  const pred_pars pp = cp::create_for_path_pred();
  const pred_pars ep = cp::create_end_game_pred();
  const corr_pars pc = cp::create_for_path_corr();
  const corr_pars ec = cp::create_end_game_corr();
  const cp::parameters& p = cp::current();
  EXPECT_EQ(pp.min_step_size, p.min_path_step_size);
  EXPECT_EQ(pp.max_step_size, p.max_path_step_size);
  EXPECT_EQ(pp.reduction_factor, p.reduction_path_factor);
  EXPECT_EQ(pp.success_steps, 2);
  EXPECT_EQ(pp.end_game_distance, 0.1);
  EXPECT_EQ(ep.end_game_distance, 0.0);
  EXPECT_EQ(ep.max_step_size, p.max_endg_step_size);
  EXPECT_EQ(ep.success_steps, 4);
  EXPECT_EQ(ep.power_of_t, 1);
  // The total is the iterations per step times the maximum number of steps: 4 * 1000 at level 1,
  // and 4 * 500 = 2000 once the defaults are back.
  EXPECT_EQ(pc.max_total_iterations, 4 * 1000);
  EXPECT_EQ(ec.abs_residual_tol, 1.0E-11);
  EXPECT_EQ(pc.rel_correction_tol, 1.0E-09);
  cp::initialise();
  EXPECT_EQ(cp::create_for_path_corr().max_total_iterations, 2000);
  // The records are values.
  EXPECT_EQ(pp.success_steps, 2);
}

// The halves tell this rounding from rounding to even, which would turn 2.5 into 2 and -2.5 into
// -2. Entry 4 is a floating-point parameter and must come back as 0.123.
TEST_F(ContinuationParameters, SetRoundsNaturalEntriesHalvesAwayFromZero) {
  vector c = pack::get();
  c(2) = 3.5;
  c(1) = 0.49;
  c(3) = 2.5;
  c(5) = -2.5;
  c(4) = 0.123;
  pack::set(c);
  EXPECT_EQ(cp::current().block_size, 4);
  EXPECT_EQ(cp::current().condition, 0);
  EXPECT_EQ(cp::current().max_steps, 3);
  EXPECT_EQ(cp::current().endext_order, -3);
  const vector back = pack::get();
  for (integer k = 1; k <= 34; ++k)
    EXPECT_EQ(back(k), k == 2 ? 4.0 : k == 1 ? 0.0 : k == 3 ? 3.0 : k == 5 ? -3.0 : c(k));
  // set neither tunes nor touches power_of_t.
  c(1) = 6;
  // Had set tuned for condition 6, max_reruns would now be 7 instead of 1.
  pack::set(c);
  EXPECT_EQ(cp::current().max_reruns, 1);
  EXPECT_EQ(cp::current().power_of_t, 1);
}

TEST_F(ContinuationParameters, SetRefusesValuesThatWouldBreakLaterRuns) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct bad {
    integer k;
    double value;
  };
  // The value 0.4 is refused because it rounds to a block size of 0. The values 1.0E10 and -3.0E9
  // lie outside the range of a 32-bit integer, and a NaN has no integer value.
  const bad cases[] = {{2, 0.4},  {2, 0.0}, {2, -1.0},   {29, 0.0},
                       {29, nan}, {3, nan}, {3, 1.0E10}, {7, -3.0E9}};
  for (const bad& b : cases) {
    cp::tune(2);
    const vector before = pack::get();
    vector c = before;
    // The 5 is valid and stands before the bad entry, so the comparison below fails if set stores
    // entries as it checks them. Starting from level 2 also exposes a fall back to the defaults.
    c(1) = 5;  // an earlier entry changes neither
    c(b.k) = b.value;
    EXPECT_THROW(pack::set(c), constraint_error) << "entry " << b.k << " = " << b.value;
    const vector after = pack::get();
    for (integer k = 1; k <= 34; ++k) EXPECT_EQ(after(k), before(k)) << "entry " << k;
  }
  EXPECT_THROW(pack::set(vector(1, 33)), constraint_error);
  // This vector has 34 entries but starts at index 0, so the index range counts and not just the
  // length.
  EXPECT_THROW(pack::set(vector(0, 33)), constraint_error);
}

TEST_F(ContinuationParameters, WriteOfTheDefaultsIsTheGoldenText) {
  text_files::file_type f;
  text_files::create_string(f);
  pack::write(f, pack::get());
  // The file is opened in binary mode so that the comparison sees its line ends unchanged.
  std::ifstream in(std::string(QUELLIX_TEST_DATA) + "/continuation_parameters_defaults.expected",
                   std::ios::binary);
  ASSERT_TRUE(in) << "golden file missing";
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(f.text(), expected.str());
  // The first line holds entries 1 to 8 and ends in a blank.
  EXPECT_EQ(f.text().substr(0, f.text().find('\n')), "0 1 500  1.00E-1 0 1 0 0 ");
}

TEST_F(ContinuationParameters, WriteOnTheCurrentOutputRoundsNaturalEntries) {
  vector c = pack::get();
  c(1) = 2.5;
  c(20) = 7.4;
  text_files::file_type f;
  text_files::create_string(f);
  {
    text_files::redirect_output to(f);
    pack::write(c);
  }
  const std::string& s = f.text();
  EXPECT_EQ(s.substr(0, 2), "3 ");
  // Skips two line ends to reach the third line, which starts at entry 17. Entry 20 is thus the
  // fourth number there, and its 7.4 is written as 7.
  const auto third = s.find('\n', s.find('\n') + 1) + 1;
  EXPECT_EQ(s.substr(third, 8), "1 1 4 7 ");
}

}  // namespace test_continuation_parameters

#include "continuation/continuation_initialisation.hpp"
#include "continuation/standard_homotopy.hpp"

namespace test_continuation_parameters {

// The tuned level serves as a marker: if the second call initialised again, condition would fall
// from 3 to 0. There is no fixture here, so the explicit initialise at the end also restores the
// defaults for later tests.
TEST(ContinuationInitialisation, OnlyTheFirstCallDoesAnything) {
  using namespace quellix;
  continuation_initialisation::initialise_continuation();
  EXPECT_FALSE(standard_homotopy::exists());
  continuation_parameters::tune(3);
  continuation_initialisation::initialise_continuation();
  EXPECT_EQ(continuation_parameters::current().condition, 3);
  continuation_parameters::initialise();
  EXPECT_EQ(continuation_parameters::current().condition, 0);
  EXPECT_EQ(continuation_parameters::current().max_steps, 500);
}

}  // namespace test_continuation_parameters
