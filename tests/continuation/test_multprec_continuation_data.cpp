// The multiprecision path records: the conversion of the double-precision
// settings, deep and shallow conversions, copies that own their records,
// clearing, and the statistics with multiprecision path lengths.
#include <gtest/gtest.h>

#include "continuation/continuation_parameters.hpp"
#include "continuation/multprec_continuation_data.hpp"
#include "numbers/multprec_floating_numbers.hpp"

namespace test_multprec_continuation_data {

using namespace quellix;
namespace mcd = multprec_continuation_data;
namespace mf = multprec_floating_numbers;
namespace ms = multprec_complex_solutions;

ms::solution record(double t, double x) {
  ms::solution s(1);
  s.t = {mf::create(t), mf::create(0.0)};
  s.v(1) = {mf::create(x), mf::create(-x)};
  return s;
}

TEST(MultprecContinuationData, ConvertsTheDefaultSettings) {
  continuation_parameters::initialise();
  const auto p = continuation_parameters::create_for_path_pred();
  const mcd::pred_pars mp = mcd::convert(p);
  EXPECT_TRUE(mf::equal(mp.min_step_size, 1.0e-6));
  EXPECT_TRUE(mf::equal(mp.max_step_size, 0.1));
  EXPECT_TRUE(mf::equal(mp.min_step_size, mf::create(p.min_step_size)));
  EXPECT_TRUE(mf::equal(mp.expansion_factor, p.expansion_factor));
  EXPECT_TRUE(mf::equal(mp.end_game_distance, p.end_game_distance));
  EXPECT_EQ(mp.success_steps, p.success_steps);
  EXPECT_EQ(mp.predictor_type, p.predictor_type);
  EXPECT_EQ(mp.power_of_t, p.power_of_t);
  // 16 significant digits, whatever the tracker's precision: the size of a
  // number made from a double.
  EXPECT_EQ(mf::size_fraction(mp.max_step_size), mf::size_fraction(mf::create(0.1)));
  const auto c = continuation_parameters::create_end_game_corr();
  const mcd::corr_pars mc = mcd::convert(c);
  EXPECT_TRUE(mf::equal(mc.rel_correction_tol, c.rel_correction_tol));
  EXPECT_TRUE(mf::equal(mc.abs_residual_tol, c.abs_residual_tol));
  EXPECT_EQ(mc.max_iterations, c.max_iterations);
  EXPECT_EQ(mc.max_total_iterations, c.max_total_iterations);
}

TEST(MultprecContinuationData, DeepRecordsAreTheirOwn) {
  const ms::solution s = record(0.5, 2.0);
  mcd::solu_info info = mcd::deep_create(s);
  EXPECT_TRUE(mf::equal(info.path_length, 0.0));
  EXPECT_EQ(info.step_count, 0);
  info.solution->v(1) = {mf::create(7.0), mf::create(0.0)};
  EXPECT_TRUE(mf::equal(s.v(1).re, 2.0));

  // Back into a solution: the linked record takes the diagnostics too.
  info.abs_correction = mf::create(1e-9);
  info.rcond = mf::create(0.25);
  info.abs_residual = mf::create(1e-12);
  const ms::solution back = mcd::deep_create(info);
  EXPECT_TRUE(mf::equal(back.err, 1e-9));
  EXPECT_TRUE(mf::equal(info.solution->rco, 0.25));
  EXPECT_TRUE(mf::equal(info.solution->res, 1e-12));

  // A copy of one record into another survives the clear of the source.
  mcd::solu_info other = mcd::deep_create(record(0.0, 1.0));
  mcd::copy(info, other);
  mcd::clear(info);
  EXPECT_FALSE(info.solution);
  ASSERT_TRUE(other.solution);
  EXPECT_TRUE(mf::equal(other.solution->v(1).re, 7.0));
  EXPECT_TRUE(mf::equal(other.abs_correction, 1e-9));
}

TEST(MultprecContinuationData, ArraysListsAndStatistics) {
  ms::solution_list first, last;
  ms::append(first, last, record(0.0, 1.0));
  ms::append(first, last, record(0.0, 2.0));
  mcd::solu_info_array shallow = mcd::shallow_create(first);
  mcd::solu_info_array deep = mcd::deep_create(first);
  ASSERT_EQ(shallow.last(), 2);
  EXPECT_EQ(shallow(2).solution,
            ms::list_of_solutions::head_of(ms::list_of_solutions::tail_of(first)));
  EXPECT_NE(deep(2).solution, shallow(2).solution);

  // The array of infos into a solution array: new records.
  ms::solution_array sa(1, 2);
  mcd::copy(deep, sa);
  EXPECT_NE(sa(1), deep(1).solution);
  EXPECT_TRUE(mf::equal(sa(2)->v(1).re, 2.0));

  // Path lengths add as numbers; add_info of a record with itself doubles.
  deep(1).path_length = mf::create(0.75);
  deep(1).step_count = 3;
  mcd::add_info(deep(1), deep(1));
  EXPECT_TRUE(mf::equal(deep(1).path_length, 1.5));
  EXPECT_EQ(deep(1).step_count, 6);

  mcd::solu_info_array none(1, 0);
  mcd::clear(none);
  mcd::clear(deep);
  EXPECT_FALSE(deep(1).solution);
  EXPECT_FALSE(deep(2).solution);
  EXPECT_TRUE(shallow(1).solution);
  ms::deep_clear(first);
}

}  // namespace test_multprec_continuation_data
