// The multiprecision numbers against GMP and MPFR, the yardstick (this
// program alone links them): products of naturals and of their word arrays
// (mpz_mul, mpn_mul_n), and floating products and quotients (mpfr_mul,
// mpfr_div), at 100 and 10,000 decimal digits, on the same random values.
// A number of 100 digits is 13 words of ours, 104 digits, the precision a
// floating number of that size carries; MPFR works with the bits of those
// 104 digits. The report prints the ratios beside their goals; run it with
// --benchmark_repetitions=5 on a loaded machine (the ratios use medians).
#include <benchmark/benchmark.h>
#include <gmp.h>
#include <mpfr.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/multprec_natural_coefficients.hpp"
#include "numbers/multprec_natural_numbers.hpp"
#include "ratio_report.hpp"

namespace {

using namespace quellix;
namespace mnc = multprec_natural_coefficients;
namespace mnn = multprec_natural_numbers;
namespace mfl = multprec_floating_numbers;

// Digits of the two sizes, rounded up to whole words.
std::size_t words_for(std::int64_t digits) { return static_cast<std::size_t>((digits + 7) / 8); }

// Random words with an eight-digit top word.
mnc::array_of_naturals random_words(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 engine(seed);
  std::uniform_int_distribution<natural> word(0, 99999999);
  mnc::array_of_naturals w(count);
  for (auto& x : w) x = word(engine);
  w.back() = 10000000 + word(engine) % 90000000;
  return w;
}

// The decimal text of words of base 10^8, most significant first.
std::string decimal(const mnc::array_of_naturals& w) {
  std::string s = std::to_string(w.back());
  for (std::size_t i = w.size() - 1; i-- > 0;) {
    const std::string part = std::to_string(w[i]);
    s += std::string(8 - part.size(), '0') + part;
  }
  return s;
}

// The same value for both sides.
struct operand {
  mnc::array_of_naturals words;
  mpz_t z;
  explicit operand(std::size_t count, std::uint64_t seed) : words(random_words(count, seed)) {
    mpz_init_set_str(z, decimal(words).c_str(), 10);
  }
  ~operand() { mpz_clear(z); }
  operand(const operand&) = delete;
  operand& operator=(const operand&) = delete;
};

// ---------------------------------------------------------------- naturals

void natural_mul(benchmark::State& state) {
  const std::size_t n = words_for(state.range(0));
  const operand a(n, 1), b(n, 2);
  const mnn::natural_number x(a.words), y(b.words);
  mnn::natural_number r = x * y;
  for (auto _ : state) {
    r.assign(x.words());
    mnn::mul(r, y);
    benchmark::DoNotOptimize(r.words().data());
  }
}

void natural_product(benchmark::State& state) {
  const std::size_t n = words_for(state.range(0));
  const operand a(n, 1), b(n, 2);
  const mnn::natural_number x(a.words), y(b.words);
  for (auto _ : state) benchmark::DoNotOptimize(x * y);
}

void coefficient_mul(benchmark::State& state) {
  const std::size_t n = words_for(state.range(0));
  const operand a(n, 1), b(n, 2);
  mnc::array_of_naturals r(2 * n);
  for (auto _ : state) {
    mnc::mul(a.words, b.words, r);
    benchmark::DoNotOptimize(r.data());
  }
}

void gmp_mpz_mul(benchmark::State& state) {
  const std::size_t n = words_for(state.range(0));
  const operand a(n, 1), b(n, 2);
  mpz_t r;
  mpz_init(r);
  mpz_mul(r, a.z, b.z);
  for (auto _ : state) {
    mpz_mul(r, a.z, b.z);
    benchmark::DoNotOptimize(r);
  }
  mpz_clear(r);
}

void gmp_mpn_mul(benchmark::State& state) {
  const std::size_t n = words_for(state.range(0));
  const operand a(n, 1), b(n, 2);
  // Operands of equal length in limbs, the shorter one padded.
  const mp_size_t limbs = std::max(mpz_size(a.z), mpz_size(b.z));
  std::vector<mp_limb_t> x(limbs, 0), y(limbs, 0), r(2 * limbs);
  mpz_export(x.data(), nullptr, -1, sizeof(mp_limb_t), 0, 0, a.z);
  mpz_export(y.data(), nullptr, -1, sizeof(mp_limb_t), 0, 0, b.z);
  for (auto _ : state) {
    mpn_mul_n(r.data(), x.data(), y.data(), limbs);
    benchmark::DoNotOptimize(r.data());
  }
}

// --------------------------------------------------------- floating numbers

// A number in (0.1, 1) with every word of its fraction filled.
mfl::floating_number floating(const mnc::array_of_naturals& w) {
  return mfl::create(multprec_integer_numbers::integer_number(true, mnn::natural_number(w)),
                     -8 * static_cast<integer>(w.size()));
}

// The same number in MPFR with the bits of the digits of n words.
struct mpfr_operand {
  mpfr_t v;
  mpfr_operand(const mnc::array_of_naturals& w, mpfr_prec_t bits) {
    mpfr_init2(v, bits);
    const std::string text = "0." + decimal(w);
    mpfr_set_str(v, text.c_str(), 10, MPFR_RNDN);
  }
  explicit mpfr_operand(mpfr_prec_t bits) { mpfr_init2(v, bits); }
  ~mpfr_operand() { mpfr_clear(v); }
  mpfr_operand(const mpfr_operand&) = delete;
  mpfr_operand& operator=(const mpfr_operand&) = delete;
};

mpfr_prec_t bits_of(std::size_t words) {
  return static_cast<mpfr_prec_t>(std::ceil(8.0 * static_cast<double>(words) * std::log2(10.0)));
}

template <void (*op)(mfl::floating_number&, const mfl::floating_number&)>
void floating_op(benchmark::State& state) {
  const std::size_t n = words_for(state.range(0));
  const mfl::floating_number a = floating(random_words(n, 3)), b = floating(random_words(n, 4));
  mfl::floating_number r = a;
  op(r, b);
  for (auto _ : state) {
    mfl::copy(a, r);
    op(r, b);
    benchmark::DoNotOptimize(r.frac.magnitude().words().data());
  }
}

template <int (*op)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)>
void mpfr_op(benchmark::State& state) {
  const std::size_t n = words_for(state.range(0));
  const mpfr_operand a(random_words(n, 3), bits_of(n)), b(random_words(n, 4), bits_of(n));
  mpfr_operand r(bits_of(n));
  for (auto _ : state) {
    op(r.v, a.v, b.v, MPFR_RNDN);
    benchmark::DoNotOptimize(r.v);
  }
}

void floating_mul(benchmark::State& state) { floating_op<mfl::mul>(state); }
void floating_div(benchmark::State& state) { floating_op<mfl::div>(state); }
void mpfr_multiply(benchmark::State& state) { mpfr_op<mpfr_mul>(state); }
void mpfr_divide(benchmark::State& state) { mpfr_op<mpfr_div>(state); }

BENCHMARK(natural_mul)->Arg(100)->Arg(10000);
BENCHMARK(natural_product)->Arg(100)->Arg(10000);
BENCHMARK(coefficient_mul)->Arg(100)->Arg(10000);
BENCHMARK(gmp_mpz_mul)->Arg(100)->Arg(10000);
BENCHMARK(gmp_mpn_mul)->Arg(100)->Arg(10000);
BENCHMARK(floating_mul)->Arg(100)->Arg(10000);
BENCHMARK(mpfr_multiply)->Arg(100)->Arg(10000);
BENCHMARK(floating_div)->Arg(100)->Arg(10000);
BENCHMARK(mpfr_divide)->Arg(100)->Arg(10000);

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench_report::ratio> ratios;
  for (const char* d : {"100", "10000"}) {
    const std::string n = d;
    const bool small = n == "100";
    ratios.push_back({"natural mul / mpz_mul, " + n + " digits", "natural_mul/" + n,
                      "gmp_mpz_mul/" + n, small ? 4.0 : 10.0});
    ratios.push_back({"natural x * y (new) / mpz_mul, " + n + " digits", "natural_product/" + n,
                      "gmp_mpz_mul/" + n, 0.0});
    ratios.push_back({"coefficient mul / mpn_mul_n, " + n + " digits", "coefficient_mul/" + n,
                      "gmp_mpn_mul/" + n, small ? 4.0 : 10.0});
    ratios.push_back({"floating mul / mpfr_mul, " + n + " digits", "floating_mul/" + n,
                      "mpfr_multiply/" + n, small ? 4.0 : 10.0});
    ratios.push_back({"floating div / mpfr_div, " + n + " digits", "floating_div/" + n,
                      "mpfr_divide/" + n, small ? 6.0 : 0.0});
    ratios.push_back({"floating div / floating mul, " + n + " digits", "floating_div/" + n,
                      "floating_mul/" + n, 0.0});
  }
  // Division grows no faster than the product: its ratio to the product at
  // 10,000 digits is at most the one at 100.
  const std::vector<bench_report::growth> growths = {
      {"(div/mul at 10000) / (div/mul at 100)", "floating div / floating mul, 10000 digits",
       "floating div / floating mul, 100 digits", 1.0}};
  return bench_report::run(argc, argv, ratios, growths);
}
