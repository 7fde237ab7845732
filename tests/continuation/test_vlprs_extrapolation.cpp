// The vLpRs tables and drivers: the low orders against their closed forms,
// exactness of order r on power series with r - 1 corrections, the full and
// the pipelined drivers against each other, the two forms of each table
// operation, the trace lines and the range checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "../common/allocation_counting.hpp"
#include "continuation/standard_vlprs_algorithm.hpp"
#include "continuation/standard_vlprs_tables.hpp"

namespace test_vlprs_extrapolation {

using namespace quellix;
using quellix_test::counting_scope;
namespace va = standard_vlprs_algorithm;
namespace vt = standard_vlprs_tables;
using standard_floating_matrices::matrix;
using standard_floating_vectors::vector;

// Samples go through the extrapolation drivers, and either the estimates v(j) / l(j) are compared
// with a known slope e, or the tables from two routes with each other. The tables must have the
// order of the driver call, and the full driver must fill them before a single pipelined step can
// extend them. Equality is mostly tested on bits, so two routes must agree to the last rounding;
// 0.0 and -0.0 differ, and NaNs with equal bits match. Later tests check the table operations,
// range checks and trace lines directly.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

::testing::AssertionResult same_bits(const vector& a, const vector& b) {
  if (!a.same_range(b)) return ::testing::AssertionFailure() << "ranges differ";
  for (integer i = a.first(); i <= a.last(); ++i)
    if (!same_bits(a(i), b(i)))
      return ::testing::AssertionFailure() << a(i) << " differs from " << b(i) << " at " << i;
  return ::testing::AssertionSuccess();
}

struct samples {
  explicit samples(integer m) : s(0, m), l(0, m), v(0, m) {}
  vector s, l, v;
};

// s_k = s0 * ratio^k, l_k = log10 s_k, v_k = e l_k + a + c(1) s_k + c(2) s_k^2 + ...
samples power_series(integer m, double s0, double ratio, double e, double a,
                     std::initializer_list<double> c) {
  samples x(m);
  for (integer k = 0; k <= m; ++k) {
    x.s(k) = s0 * std::pow(ratio, k);
    x.l(k) = std::log10(x.s(k));
    double v = e * x.l(k) + a;
    double power = 1.0;
    for (const double ci : c) {
      power *= x.s(k);
      v += ci * power;
    }
    x.v(k) = v;
  }
  return x;
}

samples random_samples(std::mt19937_64& rng, integer m) {
  // Factors from 0.5 to 0.9 keep s positive and falling, so logarithms are finite and the
  // differences used as divisors are not zero.
  std::uniform_real_distribution<double> d(0.5, 0.9);
  std::uniform_real_distribution<double> u(-2.0, 2.0);
  samples x(m);
  double s = 0.1;
  for (integer k = 0; k <= m; ++k) {
    s *= d(rng);
    x.s(k) = s;
    x.l(k) = std::log10(s);
    x.v(k) = u(rng);
  }
  return x;
}

// The estimate of e at order j. Use j of at least 1: entry 0 of l is the plain logarithm of the
// newest sample, not a difference.
double estimate(const va::tables& t, integer j) { return t.v(j) / t.l(j); }

TEST(VlprsExtrapolation, OrderOneIsTheDifferenceQuotient) {
  const samples x = power_series(1, 0.3, 0.6, 0.7, -0.2, {1.5});
  va::tables full(1), pipe(1);
  va::vlprs_full(1, x.s, x.l, x.v, full);
  text_files::file_type f;
  text_files::create_string(f);
  va::vlprs_pipe(f, 1, x.s, x.l, x.v, pipe);
  for (const va::tables* t : {&full, &pipe}) {
    // Differences are older minus newer, which cancels a. The term 1.5 s_k remains, so the
    // quotient is compared with its closed form, not with 0.7.
    EXPECT_TRUE(same_bits(t->l(0), x.l(1)));
    EXPECT_TRUE(same_bits(t->l(1), x.l(0) - x.l(1)));
    EXPECT_TRUE(same_bits(t->v(1), x.v(0) - x.v(1)));
    EXPECT_TRUE(same_bits(estimate(*t, 1), (x.v(0) - x.v(1)) / (x.l(0) - x.l(1))));
  }
  EXPECT_EQ(f.text(), "");  // the pipelined driver writes nothing
}

TEST(VlprsExtrapolation, OrderTwoEliminatesTheLinearTerm) {
  const samples x = power_series(2, 0.5, 0.7, -1.5, 0.3, {2.0});
  va::tables t(2);
  va::vlprs_full(2, x.s, x.l, x.v, t);
  // The samples 0.5, 0.35, 0.245 give p1 = 0.15 / 0.105, about 1.4286. The term 2 s_k adds 0.30 to
  // the older difference and 0.21 to the newer one, and 0.30 - 0.21 * p1 = 0, so it drops out.
  const double p1 = (x.s(1) - x.s(0)) / (x.s(2) - x.s(1));
  EXPECT_TRUE(same_bits(t.p(1), p1));
  EXPECT_TRUE(same_bits(t.l(2), (x.l(0) - x.l(1)) - (x.l(1) - x.l(2)) * p1));
  EXPECT_TRUE(same_bits(t.v(2), (x.v(0) - x.v(1)) - (x.v(1) - x.v(2)) * p1));
  EXPECT_NEAR(estimate(t, 2), -1.5, 1.0E-12);
}

// v_k = e log10 s_k + a + c1 s_k + c2 s_k^2: order 3 gives e, the lower
// orders do not.
TEST(VlprsExtrapolation, OrderThreeRemovesTwoCorrections) {
  const samples x = power_series(3, 0.5, 0.7, -1.5, 0.3, {0.8, -1.1});
  for (bool pipelined : {false, true}) {
    va::tables t(3);
    text_files::file_type f;
    text_files::create_string(f);
    if (pipelined)
      va::vlprs_pipe(f, 3, x.s, x.l, x.v, t);
    else
      va::vlprs_full(3, x.s, x.l, x.v, t);
    EXPECT_NEAR(estimate(t, 3), -1.5, 1.0E-10) << "pipelined " << pipelined;
    // Adding 1.5 gives the error against e = -1.5. These lower bounds show that both corrections
    // are large enough for order 3 to matter.
    EXPECT_GT(std::fabs(estimate(t, 1) + 1.5), 1.0E-3);
    EXPECT_GT(std::fabs(estimate(t, 2) + 1.5), 1.0E-5);
  }
}

TEST(VlprsExtrapolation, EveryOrderIsExactOnItsSeries) {
  for (integer r = 1; r <= 6; ++r) {
    std::initializer_list<double> all = {0.9, -0.7, 0.5, 0.3, -0.2};
    // Order r removes a and r - 1 powers of s, so r = 1 gets no correction and r = 6 gets all
    // five. Each order uses the fewest samples it can, 0..r.
    std::vector<double> c(all.begin(), all.begin() + (r - 1));
    samples x(r);
    for (integer k = 0; k <= r; ++k) {
      x.s(k) = 0.2 * std::pow(0.6, k);
      x.l(k) = std::log10(x.s(k));
      double v = 2.5 * x.l(k) - 0.4, power = 1.0;
      for (const double ci : c) {
        power *= x.s(k);
        v += ci * power;
      }
      x.v(k) = v;
    }
    va::tables t(r);
    va::vlprs_full(r, x.s, x.l, x.v, t);
    EXPECT_NEAR(estimate(t, r), 2.5, 1.0E-7) << "order " << r;
  }
}

TEST(VlprsExtrapolation, FullAndPipelinedDriversGiveTheSameTables) {
  const std::uint64_t seed = 7103;
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937_64 rng(seed);
  text_files::file_type f;
  text_files::create_string(f);
  for (integer r = 1; r <= 6; ++r) {
    for (integer extra = 0; extra <= 3; ++extra) {
      // With extra = 0 there are just enough samples for order r; each further one moves the
      // tables on by a step, which both drivers must round alike.
      const samples x = random_samples(rng, r + extra);
      va::tables full(r), pipe(r);
      va::vlprs_full(r, x.s, x.l, x.v, full);
      va::vlprs_pipe(f, r, x.s, x.l, x.v, pipe);
      EXPECT_TRUE(same_bits(full.l, pipe.l)) << "order " << r << " extra " << extra;
      EXPECT_TRUE(same_bits(full.v, pipe.v)) << "order " << r << " extra " << extra;
      EXPECT_TRUE(same_bits(full.p, pipe.p)) << "order " << r << " extra " << extra;
    }
  }
}

// Samples beyond r are absorbed one pipelined step each: the driver on
// 0..M is the driver on 0..M-1 followed by one step with sample M.
TEST(VlprsExtrapolation, ASampleMoreIsOnePipelinedStep) {
  const std::uint64_t seed = 311;
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937_64 rng(seed);
  for (integer r = 1; r <= 5; ++r) {
    const samples x = random_samples(rng, r + 2);
    samples shorter(r + 1);
    for (integer k = 0; k <= r + 1; ++k) {
      shorter.s(k) = x.s(k);
      shorter.l(k) = x.l(k);
      shorter.v(k) = x.v(k);
    }
    // The tables in stepped have seen samples 0..r + 1 and then take sample r + 2 alone, so they
    // must carry over whatever a step needs from earlier samples.
    va::tables all(r), stepped(r);
    va::vlprs_full(r, x.s, x.l, x.v, all);
    va::vlprs_full(r, shorter.s, shorter.l, shorter.v, stepped);
    {
      counting_scope scope;
      va::vlprs_pipe(x.s(r + 2), x.l(r + 2), x.v(r + 2), stepped);
      EXPECT_EQ(scope.count(), 0u);
    }
    EXPECT_TRUE(same_bits(all.l, stepped.l)) << "order " << r;
    EXPECT_TRUE(same_bits(all.v, stepped.v)) << "order " << r;
  }
}

TEST(VlprsExtrapolation, DriversAllocateNothing) {
  const samples x = power_series(8, 0.5, 0.7, -1.5, 0.3, {0.8, -1.1});
  va::tables t(5);
  counting_scope scope;
  va::vlprs_full(5, x.s, x.l, x.v, t);
  // Sample 8 goes in a second time. The resulting numbers are not checked, just the allocation
  // count.
  va::vlprs_pipe(x.s(8), x.l(8), x.v(8), t);
  EXPECT_EQ(scope.count(), 0u);
}

TEST(VlprsTables, InPlaceAndOutOfPlaceFormsAgree) {
  const std::uint64_t seed = 55;
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  vector table(0, 4), p(0, 3), result(0, 4), sr(1, 4), sr_new(1, 4), ds_a(1, 4), ds_b(1, 4);
  for (double& x : table) x = u(rng);
  for (double& x : p) x = u(rng);
  for (double& x : sr) x = u(rng);
  vt::v_pipe(table, p, 0.25, result);
  vector in_place = table;
  vt::l_pipe(in_place, p, 0.25);
  EXPECT_TRUE(same_bits(in_place, result));
  vt::l_pipe(table, p, 0.25, result);
  EXPECT_TRUE(same_bits(in_place, result));
  // The long form has to run first: it reads the old sr, which the short form then overwrites with
  // the powers of 0.3.
  vt::s_pipe(sr, 0.3, sr_new, ds_a);
  vt::s_pipe(sr, 0.3, ds_b);
  EXPECT_TRUE(same_bits(sr, sr_new));
  EXPECT_TRUE(same_bits(ds_a, ds_b));
  EXPECT_TRUE(same_bits(sr(3), 0.3 * 0.3 * 0.3));
}

TEST(VlprsTables, RrFullHasTheMultipliersOfRFull) {
  const samples x = power_series(5, 0.4, 0.75, 1.0, 0.0, {});
  vector sr(1, 4), ds(1, 4), p(0, 4), sr2(1, 4), ds2(1, 4), p2(0, 4), p3(0, 4);
  matrix ro(1, 4, 1, 4), rn(1, 4, 1, 4), ro2(1, 4, 1, 4), rn2(1, 4, 1, 4), ro3(1, 4, 1, 4),
      rn3(1, 4, 1, 4);
  vt::r_full(x.s, sr, ds, p, ro, rn);
  vt::rr_full(x.s, sr2, ds2, p2, ro2, rn2);
  vt::p_full(x.s, sr2, ds2, p3, ro3, rn3);
  EXPECT_TRUE(same_bits(p, p2));
  EXPECT_TRUE(same_bits(p, p3));
  EXPECT_TRUE(same_bits(sr, sr2));
  EXPECT_TRUE(same_bits(ds, ds2));
  for (integer i = 1; i <= 4; ++i)
    for (integer j = i; j <= 4; ++j) EXPECT_TRUE(same_bits(rn(i, j), rn2(i, j)));
  EXPECT_EQ(rn(2, 1), 0.0);  // r_full leaves the entries below the diagonal
  vector sr4(1, 4), ds4(1, 4);
  vt::s_full(x.s, sr4, ds4);
  EXPECT_TRUE(same_bits(sr4, sr));
  EXPECT_TRUE(same_bits(ds4, ds));
  EXPECT_TRUE(same_bits(ds4(1), x.s(5) - x.s(4)));
}

TEST(VlprsTables, PipelinedEliminationFromTheOldMultipliers) {
  matrix ro(1, 1, {{1.0, 2.0, 3.0}, {0.0, 4.0, 5.0}, {0.0, 0.0, 6.0}});
  matrix rn(1, 3, 1, 3), rrn(1, 3, 1, 3);
  vector ds(1, {0.5, 0.25, 0.125}), p(0, {1.0, 2.0, 3.0, 4.0});
  // Row 1 of rn is ds, and a lower entry is ro(i-1, j) - rn(i-1, j) * p(i-1). So rn(2, 2) = 2 -
  // 0.25 * 2 = 1.5, rn(2, 3) = 2.75 and rn(3, 3) = 5 - 2.75 * 3 = -3.25. These are binary
  // fractions, so plain equality holds.
  vt::r_pipe(ro, ds, p, rn);
  vt::rr_pipe(ro, ds, p, rrn);
  EXPECT_EQ(rn(1, 3), 0.125);
  EXPECT_EQ(rn(2, 2), 2.0 - 0.25 * 2.0);
  EXPECT_EQ(rn(2, 3), 3.0 - 0.125 * 2.0);
  EXPECT_EQ(rn(3, 3), 5.0 - rn(2, 3) * 3.0);
  EXPECT_EQ(rn(3, 2), 0.0);
  EXPECT_EQ(rrn(3, 2), 4.0 - rn(2, 2) * 3.0);  // below the diagonal of column 2
  // This must follow the elimination, which needs the old multipliers that are replaced here. The
  // new ones divide old diagonal by new, as in p(2) = 4 / 1.5.
  vt::p_pipe(ro, rn, p);
  EXPECT_EQ(p(0), 1.0);
  EXPECT_EQ(p(2), 4.0 / rn(2, 2));
  EXPECT_EQ(p(3), 6.0 / rn(3, 3));
}

TEST(VlprsTables, EqualSamplesGiveNonFiniteEstimatesWithoutRaising) {
  samples x(2);
  // Equal samples make the differences zero, so p(1) is 0 / 0, a NaN that spreads into l(2) and
  // v(2). A caller has to test the estimate itself.
  x.s(0) = x.s(1) = x.s(2) = 0.5;
  for (integer k = 0; k <= 2; ++k) {
    x.l(k) = std::log10(x.s(k));
    x.v(k) = 1.0;
  }
  va::tables t(2);
  EXPECT_NO_THROW(va::vlprs_full(2, x.s, x.l, x.v, t));
  EXPECT_FALSE(std::isfinite(estimate(t, 2)));
}

TEST(VlprsTables, ShortTablesRaise) {
  const samples x = power_series(3, 0.5, 0.7, -1.5, 0.3, {});
  va::tables t(4);
  // The order must match exactly: larger tables are refused too, not just short ones.
  EXPECT_THROW(va::vlprs_full(3, x.s, x.l, x.v, t), constraint_error);  // tables of order 4
  EXPECT_THROW(va::vlprs_full(4, x.s, x.l, x.v, t), constraint_error);  // samples 0..3
  EXPECT_THROW(va::tables(0), constraint_error);
  vector table(0, 3), p(0, 1);
  EXPECT_THROW(vt::v_pipe(table, p, 1.0), constraint_error);
  vector sr(1, 3), ds(1, 2);
  EXPECT_THROW(vt::s_pipe(sr, 0.5, ds), constraint_error);
  vector l(0, 3), v(0, 3), pp(0, 2), srr(1, 2), dss(1, 2);
  // Tables over 0..3 mean order 3, which takes 2 by 2 matrices. The other arguments fit, so it is
  // small that raises.
  matrix small(1, 1, 1, 1), big(1, 2, 1, 2);
  EXPECT_THROW(vt::vl_full(x.s, x.l, x.v, srr, dss, pp, l, v, small, big), constraint_error);
}

TEST(VlprsTraces, WriteGivesTheDistancesToTheNearestInteger) {
  vector l(0, {0.0, 1.0, 1.0}), v(0, {0.0, 2.4, 3.0});
  text_files::file_type f;
  text_files::create_string(f);
  // The estimates are 2.4 and 3.0. Distances are taken to the integer nearest the highest-order
  // estimate, here 3, so 2.4 gives 0.6 and not 0.4. The line starts with s.
  va::write(f, 2, 0.5, l, v);
  EXPECT_EQ(f.text(), " 5.000E-01 6.000E-01 0.000E+00\n");
  text_files::file_type g;
  text_files::create_string(g);
  vector s(0, {0.25, 0.125}), l1(0, {0.0, 2.0}), v1(0, {0.0, -5.0});
  // One sample allows no difference yet, so the first line holds s alone; the second adds the
  // distance for order 1, |-2.5 + 3| = 0.5.
  va::write_init(g, s, l1, v1);  // -2.5 rounds to -3
  EXPECT_EQ(g.text(), " 2.500E-01\n 1.250E-01 5.000E-01\n");
}

}  // namespace test_vlprs_extrapolation
