// Multiprecision floating arithmetic at 2, 4 and 16 words of precision:
// products, quotients (developed digit by digit) and square roots (Newton
// steps seeded from the double root).
#include <benchmark/benchmark.h>

#include <random>

#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/multprec_mathematical_functions.hpp"

namespace {

using namespace quellix;
namespace mf = multprec_floating_numbers;
using mf::floating_number;

// A number in (0, 1) with every word of its fraction filled, of the given
// size (words - 1).
floating_number filled(natural size, std::mt19937& gen) {
  std::uniform_int_distribution<natural> word(0, 99999999);
  multprec_natural_coefficients::array_of_naturals w(static_cast<std::size_t>(size) + 1);
  for (auto& x : w) x = word(gen);
  w.back() = 10000000 + w.back() % 90000000;
  return mf::create(multprec_integer_numbers::integer_number(
                        true, multprec_natural_numbers::natural_number(std::move(w))),
                    -8 * (size + 1));
}

void words(benchmark::internal::Benchmark* b) {
  for (int w : {2, 4, 16}) b->Arg(w);
}

void BM_multiplication(benchmark::State& state) {
  std::mt19937 gen(7);
  const natural size = static_cast<natural>(state.range(0)) - 1;
  const floating_number a = filled(size, gen), b = filled(size, gen);
  for (auto _ : state) benchmark::DoNotOptimize(a * b);
}
BENCHMARK(BM_multiplication)->Apply(words);

void BM_division(benchmark::State& state) {
  std::mt19937 gen(8);
  const natural size = static_cast<natural>(state.range(0)) - 1;
  const floating_number a = filled(size, gen), b = filled(size, gen);
  for (auto _ : state) benchmark::DoNotOptimize(a / b);
}
BENCHMARK(BM_division)->Apply(words);

void BM_sqrt(benchmark::State& state) {
  std::mt19937 gen(9);
  const natural size = static_cast<natural>(state.range(0)) - 1;
  const floating_number a = mf::create(2) + filled(size, gen);
  for (auto _ : state) benchmark::DoNotOptimize(multprec_mathematical_functions::sqrt(a));
}
BENCHMARK(BM_sqrt)->Apply(words);

}  // namespace
