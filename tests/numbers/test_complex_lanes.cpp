// The products and quotients in vector lanes (complex_lanes) and the
// prepared factor of the double instance against the reference forms with
// the five branches written out: for every pair, in whichever lane it
// stands, the same bits (NaN results included where one NaN meets finite
// parts) and the same exception flags, and a failing check exactly where
// the reference raises. The lanes run as the default target compiles them
// and, where the processor has it, as AVX2 code.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../common/reference_complex_arithmetic.hpp"
#include "../common/seeded_random.hpp"
#include "numbers/complex_lanes.hpp"
#include "numbers/standard_complex_numbers.hpp"

#pragma GCC diagnostic ignored "-Wpsabi"

namespace test_complex_lanes {

using namespace quellix;
namespace lanes = quellix::complex_lanes;
using quellix_test::reference_product;
using quellix_test::reference_quotient;
using standard_complex_numbers::complex_factor;
using standard_complex_numbers::complex_number;

constexpr int all_flags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT;

// A result and the exceptions its computation raised; no value when the
// form raises constraint_error (the reference) or its check fails (the
// lanes).
struct outcome {
  std::optional<complex_number> value;
  int flags = 0;
};

enum class operation { product, quotient };

[[gnu::noinline]] outcome reference(operation op, complex_number a, complex_number b) {
  std::feclearexcept(all_flags);
  outcome r;
  r.value = op == operation::product ? reference_product(a, b) : reference_quotient(a, b);
  r.flags = std::fetestexcept(all_flags);
  return r;
}

[[gnu::noinline]] outcome factor_form(operation op, complex_number a, complex_number b) {
  std::feclearexcept(all_flags);
  outcome r;
  try {
    const complex_factor f(b);
    r.value = op == operation::product ? f.times(a) : f.divides(a);
  } catch (const constraint_error&) {
  }
  r.flags = std::fetestexcept(all_flags);
  return r;
}

[[gnu::noinline]] outcome one_lane(operation op, complex_number a, complex_number b) {
  std::feclearexcept(all_flags);
  outcome r;
  const lanes::parts<double> x{a.re, a.im}, y{b.re, b.im};
  if (lanes::checks_pass(x, y)) {
    const auto z = op == operation::product ? lanes::product(x, y) : lanes::quotient(x, y);
    r.value = complex_number{z.re, z.im};
  }
  r.flags = std::fetestexcept(all_flags);
  return r;
}

// The quotient of one pair with both parts taken by one division of a
// vector of two (quotient_at_once), compiled for the default target and,
// where the processor has it, for AVX2.
[[gnu::always_inline]] inline outcome one_division(complex_number a, complex_number b) {
  std::feclearexcept(all_flags);
  outcome r;
  const lanes::parts<double> x{a.re, a.im}, y{b.re, b.im};
  if (lanes::checks_pass(x, y)) {
    const auto z = lanes::quotient_at_once(x, y);
    r.value = complex_number{z.re, z.im};
  }
  r.flags = std::fetestexcept(all_flags);
  return r;
}
[[gnu::noinline]] outcome one_division_default(complex_number a, complex_number b) {
  return one_division(a, b);
}
#if defined(__x86_64__)
[[gnu::noinline, gnu::target("avx2")]] outcome one_division_avx2(complex_number a,
                                                                 complex_number b) {
  return one_division(a, b);
}
#endif
// Four pairs in four lanes: the results, one flag set for them all, and
// which lanes pass their checks.
struct four_outcomes {
  complex_number value[4];
  bool passes[4];
  int flags = 0;
};

[[gnu::always_inline]] inline four_outcomes four_lanes(operation op, const complex_number* a,
                                                       const complex_number* b) {
  const lanes::parts<lanes::v4d> x = lanes::load4(a), y = lanes::load4(b);
  four_outcomes r{};
  const lanes::v4i pass = lanes::checks_pass(x, y);
  // The lanes are those of load4: numbers 0, 2, 1, 3.
  constexpr int number[4] = {0, 2, 1, 3};
  for (int k = 0; k < 4; ++k) r.passes[number[k]] = pass[k] != 0;
  std::feclearexcept(all_flags);
  const auto z = op == operation::product ? lanes::product(x, y) : lanes::quotient(x, y);
  r.flags = std::fetestexcept(all_flags);
  lanes::store4(r.value, z);
  return r;
}

[[gnu::noinline]] four_outcomes four_default(operation op, const complex_number* a,
                                             const complex_number* b) {
  return four_lanes(op, a, b);
}
#if defined(__x86_64__)
[[gnu::noinline, gnu::target("avx2")]] four_outcomes four_avx2(operation op,
                                                               const complex_number* a,
                                                               const complex_number* b) {
  return four_lanes(op, a, b);
}
#endif

// The form compiled for the default target, and the AVX2 one where the
// processor has it, with their names.
template <class Form>
std::vector<std::pair<const char*, Form>> compiled_forms(const char* narrow_name, Form narrow,
                                                         [[maybe_unused]] const char* wide_name,
                                                         [[maybe_unused]] Form wide) {
  std::vector<std::pair<const char*, Form>> forms{{narrow_name, narrow}};
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) forms.push_back({wide_name, wide});
#endif
  return forms;
}

using four_form = four_outcomes (*)(operation, const complex_number*, const complex_number*);

std::vector<std::pair<const char*, four_form>> four_forms() {
#if defined(__x86_64__)
  return compiled_forms<four_form>("four lanes (default target)", four_default, "four lanes (AVX2)",
                                   four_avx2);
#else
  return compiled_forms<four_form>("four lanes (default target)", four_default, "", nullptr);
#endif
}

bool same_bits(double x, double y, bool two_nans) {
  if (two_nans && std::isnan(x) && std::isnan(y)) return true;
  return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

std::string text(const std::optional<complex_number>& z) {
  if (!z) return "raised";
  return std::to_string(z->re) + ", " + std::to_string(z->im);
}

// Compares an outcome with the reference's; one failure message.
bool agrees(const char* form, operation op, const complex_number& a, const complex_number& b,
            const outcome& want, const outcome& got, bool compare_flags = true) {
  const bool two_nans =
      std::isnan(a.re) + std::isnan(a.im) + std::isnan(b.re) + std::isnan(b.im) >= 2;
  bool ok = want.value.has_value() == got.value.has_value();
  if (ok && want.value)
    ok = same_bits(want.value->re, got.value->re, two_nans) &&
         same_bits(want.value->im, got.value->im, two_nans);
  // Where the reference raises constraint_error the flags are not compared.
  if (ok && want.value && compare_flags) ok = want.flags == got.flags;
  if (!ok)
    ADD_FAILURE() << form << (op == operation::product ? " product" : " quotient") << " of ("
                  << a.re << ", " << a.im << ") and (" << b.re << ", " << b.im << "): want "
                  << text(want.value) << " flags " << want.flags << ", got " << text(got.value)
                  << " flags " << got.flags;
  return ok;
}

using division_form = outcome (*)(complex_number, complex_number);

std::vector<std::pair<const char*, division_form>> division_forms() {
#if defined(__x86_64__)
  return compiled_forms<division_form>("one division (default target)", one_division_default,
                                       "one division (AVX2)", one_division_avx2);
#else
  return compiled_forms<division_form>("one division (default target)", one_division_default, "",
                                       nullptr);
#endif
}

// Every form of one division agrees with want on the quotient a / b.
bool divisions_agree(const complex_number& a, const complex_number& b, const outcome& want) {
  for (const auto& [name, form] : division_forms())
    if (!agrees(name, operation::quotient, a, b, want, form(a, b))) return false;
  return true;
}

// A pair in lane `lane` of four, the other lanes holding (1, 1) and (1, 0),
// whose product and quotient are exact: the flags are the pair's own.
bool agrees_in_lanes(operation op, const complex_number& a, const complex_number& b, int lane,
                     const outcome& want) {
  complex_number xa[4], xb[4];
  for (int k = 0; k < 4; ++k) {
    xa[k] = {1.0, 1.0};
    xb[k] = {1.0, 0.0};
  }
  xa[lane] = a;
  xb[lane] = b;
  for (const auto& [name, form] : four_forms()) {
    const four_outcomes r = form(op, xa, xb);
    outcome got;
    if (r.passes[lane]) got.value = r.value[lane];
    got.flags = r.flags;
    // A lane whose check fails is not computed by a caller: its flags are
    // not the pair's.
    if (!agrees(name, op, a, b, want, got, r.passes[lane])) return false;
    for (int k = 0; k < 4; ++k)
      if (k != lane && !r.passes[k]) {
        ADD_FAILURE() << name << ": a benign lane fails its check";
        return false;
      }
  }
  return true;
}

bool agrees_everywhere(const complex_number& a, const complex_number& b, int lane) {
  for (operation op : {operation::product, operation::quotient}) {
    const outcome want = reference(op, a, b);
    if (!agrees("one lane", op, a, b, want, one_lane(op, a, b))) return false;
    if (op == operation::quotient && !divisions_agree(a, b, want)) return false;
    if (!agrees("factor", op, a, b, want, factor_form(op, a, b))) return false;
    if (!agrees_in_lanes(op, a, b, lane, want)) return false;
  }
  return true;
}

// The table of special parts.
const auto& special_parts = quellix_test::special_doubles::parts;

TEST(ComplexLanes, SpecialTableInEveryLane) {
  std::int64_t pairs = 0;
  for (double ar : special_parts)
    for (double ai : special_parts)
      for (double br : special_parts)
        for (double bi : special_parts) {
          if (!agrees_everywhere({ar, ai}, {br, bi}, static_cast<int>(pairs++ % 4))) return;
        }
  constexpr std::int64_t n = std::size(special_parts);
  EXPECT_EQ(pairs, n * n * n * n);
}

// Four random pairs at once: each lane's bits, and the flags of the four
// together against those of the four references.
// The identities the lanes of forms of different shapes take in place of
// the steps their form lacks: the product by one, x * (1, 0), and the sums
// x + (-0, -0) and (-0, -0) + x give x bit for bit (zeros of both signs,
// subnormal, infinite and NaN parts with their payloads) and raise no flag,
// in every lane, compiled for the default target and for AVX2; the
// product by one passes its check whatever x is (its case takes no ratio),
// and the scalar form gives x as well.
[[gnu::always_inline]] inline int identities(const complex_number* x, complex_number* product,
                                             complex_number* sum, complex_number* sum_first,
                                             bool* passes) {
  const lanes::parts<lanes::v4d> a = lanes::load4(x);
  const complex_number one[4] = {{1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}};
  const lanes::parts<lanes::v4d> b = lanes::load4(one);
  const lanes::v4d zero = lanes::splat<lanes::v4d>(-0.0);
  const lanes::v4i pass = lanes::checks_pass(a, b);
  for (int k = 0; k < 4; ++k) passes[k] = pass[k] != 0;
  std::feclearexcept(all_flags);
  const auto p = lanes::product(a, b);
  const lanes::parts<lanes::v4d> s{a.re + zero, a.im + zero}, t{zero + a.re, zero + a.im};
  const int flags = std::fetestexcept(all_flags);
  lanes::store4(product, p);
  lanes::store4(sum, s);
  lanes::store4(sum_first, t);
  return flags;
}
[[gnu::noinline]] int identities_default(const complex_number* x, complex_number* p,
                                         complex_number* s, complex_number* t, bool* passes) {
  return identities(x, p, s, t, passes);
}
#if defined(__x86_64__)
[[gnu::noinline, gnu::target("avx2")]] int identities_avx2(const complex_number* x,
                                                           complex_number* p, complex_number* s,
                                                           complex_number* t, bool* passes) {
  return identities(x, p, s, t, passes);
}
#endif

TEST(ComplexLanes, ProductByOneAndSumsWithNegativeZeroAreIdentities) {
  using form =
      int (*)(const complex_number*, complex_number*, complex_number*, complex_number*, bool*);
  std::vector<std::pair<const char*, form>> forms{{"default target", identities_default}};
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) forms.push_back({"AVX2", identities_avx2});
#endif
  // Parts with NaN payloads of both signs beside the table's.
  std::vector<double> parts(std::begin(special_parts), std::end(special_parts));
  parts.push_back(std::bit_cast<double>(std::uint64_t{0x7ff8000000000123}));
  parts.push_back(std::bit_cast<double>(std::uint64_t{0xfff8000000abcdef}));
  const auto bits = [](const complex_number& z) {
    return std::pair{std::bit_cast<std::uint64_t>(z.re), std::bit_cast<std::uint64_t>(z.im)};
  };
  std::int64_t numbers = 0;
  for (double re : parts)
    for (double im : parts)
      for (int lane = 0; lane < 4; ++lane) {
        complex_number x[4] = {{0.5, -0.25}, {-1.0, 2.0}, {0.0, -0.0}, {3.0, 0.0}};
        x[lane] = {re, im};
        for (const auto& [name, f] : forms) {
          complex_number p[4], s[4], t[4];
          bool passes[4];
          const int flags = f(x, p, s, t, passes);
          for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(bits(p[k]), bits(x[k])) << name << ": (" << re << ", " << im << ") * 1";
            ASSERT_EQ(bits(s[k]), bits(x[k])) << name << ": (" << re << ", " << im << ") + -0";
            ASSERT_EQ(bits(t[k]), bits(x[k])) << name << ": -0 + (" << re << ", " << im << ")";
            ASSERT_TRUE(passes[k]) << name << ": the check of (" << re << ", " << im << ") * 1";
          }
          ASSERT_EQ(flags, 0) << name << ": (" << re << ", " << im << ")";
        }
        if (!std::isnan(re) && !std::isnan(im)) {
          const outcome want = reference(operation::product, {re, im}, {1.0, 0.0});
          ASSERT_TRUE(want.value.has_value());
          ASSERT_EQ(bits(*want.value), bits(complex_number{re, im}));
        }
        ++numbers;
      }
  EXPECT_GT(numbers, 0);
}

TEST(ComplexLanes, RandomPairsFourAtOnce) {
  test_support::seeded_random random(20261224);
  std::mt19937_64 rng(random.seed);
  const int rounds = test_support::rounds(100'000);
  for (int round = 0; round < rounds; ++round) {
    complex_number a[4], b[4];
    for (int k = 0; k < 4; ++k) {
      a[k].re = quellix_test::random_part(rng, 1.0, special_parts);
      a[k].im = quellix_test::random_part(rng, a[k].re, special_parts);
      b[k].re = quellix_test::random_part(rng, a[k].im, special_parts);
      b[k].im = quellix_test::random_part(rng, b[k].re, special_parts);
    }
    for (operation op : {operation::product, operation::quotient}) {
      outcome want[4];
      int flags = 0;
      bool all_pass = true;
      for (int k = 0; k < 4; ++k) {
        want[k] = reference(op, a[k], b[k]);
        flags |= want[k].flags;
        all_pass = all_pass && want[k].value.has_value();
        if (op == operation::quotient && !divisions_agree(a[k], b[k], want[k])) return;
      }
      for (const auto& [name, form] : four_forms()) {
        const four_outcomes r = form(op, a, b);
        for (int k = 0; k < 4; ++k) {
          outcome got;
          if (r.passes[k]) got.value = r.value[k];
          if (!agrees(name, op, a[k], b[k], want[k], got, false)) return;
        }
        if (all_pass && r.flags != flags) {
          ADD_FAILURE() << name << ": flags " << r.flags << ", want " << flags;
          return;
        }
      }
    }
  }
}

// The moves between numbers in memory and the lanes: gather_first and
// scatter_first take and put the first n numbers at every stride where
// gather4 and store4 have them (store4 at stride 1), leave every other
// entry alone, and carry the bits of every part (NaN payloads, -0); so
// does gather_in_order from any places.
TEST(ComplexLanes, GathersAndScattersPutEveryNumberInItsPlace) {
  constexpr int size = 16;
  complex_number source[size], lanes_stored[4];
  for (int k = 0; k < size; ++k)
    source[k] = {std::bit_cast<double>(std::uint64_t{0x7ff8000000000001} + std::uint64_t(k)),
                 k % 2 == 0 ? -0.0 : 1.0 + k};
  const auto same = [](const complex_number& x, const complex_number& y) {
    return same_bits(x.re, y.re, false) && same_bits(x.im, y.im, false);
  };
  const complex_number untouched{-7.0, 7.0};
  for (const std::int64_t stride : {1, 2, 3}) {
    lanes::store4(lanes_stored, lanes::gather4(source, stride));
    for (int k = 0; k < 4; ++k)
      EXPECT_TRUE(same(lanes_stored[k], source[k * stride])) << stride << " " << k;
    for (std::int64_t n = 1; n <= 4; ++n) {
      complex_number target[size];
      for (complex_number& z : target) z = untouched;
      lanes::scatter_first(target, stride, n, lanes::gather_first(source, stride, n));
      for (std::int64_t k = 0; k < size; ++k) {
        const bool placed = k % stride == 0 && k / stride < n;
        EXPECT_TRUE(same(target[k], placed ? source[k] : untouched))
            << "stride " << stride << ", n " << n << ", entry " << k;
      }
    }
  }
  complex_number stored[4];
  lanes::store_first(stored, 4, lanes::load4(source));
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(same(stored[k], source[k])) << k;
  // gather_in_order: the numbers at any four places, repeated ones too, in
  // the lanes 0..3 in the order given.
  const std::int64_t places[][4] = {{0, 1, 2, 3}, {15, 3, 8, 0}, {5, 5, 5, 9}, {2, 7, 7, 7}};
  for (const auto& at : places) {
    const lanes::parts<lanes::v4d> z = lanes::gather_in_order(source, at[0], at[1], at[2], at[3]);
    for (int l = 0; l < 4; ++l)
      EXPECT_TRUE(same({z.re[l], z.im[l]}, source[at[l]])) << at[0] << at[1] << " lane " << l;
  }
}

// Four numbers stored from the lanes in the order of their lanes: the parts
// of lane l, bit for bit (signed zeros, subnormal, infinite and NaN parts
// included), at place l, and nothing written beyond the fourth.
TEST(ComplexLanes, StoreInLaneOrder) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const lanes::parts<lanes::v4d> z{lanes::v4d{-0.0, 1.5, 4e-320, nan},
                                   lanes::v4d{inf, -2.25, 0.0, -1e300}};
  complex_number out[5];
  out[4] = {7.0, 8.0};
  lanes::store_lanes(out, z);
  for (int l = 0; l < 4; ++l) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(out[l].re), std::bit_cast<std::uint64_t>(z.re[l]))
        << "lane " << l;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(out[l].im), std::bit_cast<std::uint64_t>(z.im[l]))
        << "lane " << l;
  }
  EXPECT_EQ(out[4].re, 7.0);
  EXPECT_EQ(out[4].im, 8.0);
}

}  // namespace test_complex_lanes
