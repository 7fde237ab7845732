// Multiplication and long division of multiprecision naturals of 100, 1000
// and 10000 decimal digits.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "numbers/multprec_natural_numbers.hpp"

namespace {

using namespace quellix;
namespace mnn = multprec_natural_numbers;

// A natural of the given number of digits (a multiple of 8), random words
// with a nonzero top word.
mnn::natural_number random_natural(std::int64_t digits, std::uint64_t seed) {
  std::mt19937_64 engine(seed);
  std::uniform_int_distribution<natural> word(0, 99999999);
  std::vector<natural> w(static_cast<std::size_t>((digits + 7) / 8));
  for (auto& x : w) x = word(engine);
  w.back() = 10000000 + word(engine) % 90000000;
  return mnn::create(w);
}

// The product of two numbers of N digits.
void product(benchmark::State& state) {
  const auto x = random_natural(state.range(0), 1), y = random_natural(state.range(0), 2);
  for (auto _ : state) benchmark::DoNotOptimize(x * y);
}

// The quotient and remainder of a number of 2N digits by one of N digits.
void quotient(benchmark::State& state) {
  const auto x = random_natural(2 * state.range(0), 3), y = random_natural(state.range(0), 4);
  for (auto _ : state) {
    mnn::natural_number q, r;
    mnn::div(x, y, q, r);
    benchmark::DoNotOptimize(q);
  }
}

// Division by a one-word hardware natural.
void quotient_by_word(benchmark::State& state) {
  const auto x = random_natural(state.range(0), 5);
  for (auto _ : state) benchmark::DoNotOptimize(x / 98765431);
}

BENCHMARK(product)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(quotient)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(quotient_by_word)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
