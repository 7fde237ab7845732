// The enumeration of all 115975 partitions of 10 unknowns, which the
// exhaustive Bezout searches walk, beside the evaluation of one partition of
// a dense quadratic system in 10 unknowns by the greedy search's rule. The
// counter "enumeration_per_evaluation" of the enumeration is the time of the
// whole enumeration over the time of one evaluation, both measured in the
// same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "start_systems/m_homogeneous_bezout_numbers.hpp"
#include "start_systems/partitions_of_sets_of_unknowns.hpp"

namespace {

using namespace quellix;
namespace posu = quellix::partitions_of_sets_of_unknowns;
namespace mhb = quellix::m_homogeneous_bezout_numbers;

constexpr natural n = 10;

// Ten quadrics in x1..x10 with every monomial of degree at most 2.
standard_complex_poly_systems::poly_sys dense_quadrics() {
  symbol_table::clear();
  symbol_table::init(n);
  for (natural i = 1; i <= n; ++i) symbol_table::add(symbol_table::create("x" + std::to_string(i)));
  std::string text;
  for (natural e = 1; e <= n; ++e) {
    std::string eq = std::to_string(e);
    for (natural i = 1; i <= n; ++i) {
      eq += " + x" + std::to_string(i);
      for (natural j = i; j <= n; ++j) eq += " + x" + std::to_string(i) + "*x" + std::to_string(j);
    }
    text += eq + ";";
  }
  return standard_complex_poly_strings::parse(n, n, text);
}

// {x1..x5}, {x6..x10}.
posu::partition halves() {
  posu::partition z(1, n);
  z(1) = sets_of_unknowns::create(n);
  z(2) = sets_of_unknowns::create(n);
  for (natural k = 1; k <= n; ++k) sets_of_unknowns::add(z(k <= n / 2 ? 1 : 2), k);
  return z;
}

sets_of_unknowns::set all_unknowns() {
  sets_of_unknowns::set s = sets_of_unknowns::create(n);
  for (natural k = 1; k <= n; ++k) sets_of_unknowns::add(s, k);
  return s;
}

natural enumerate_all(const sets_of_unknowns::set& s) {
  natural count = 0;
  posu::enumerate_partitions(s, [&count](const posu::partition& z, natural m) {
    benchmark::DoNotOptimize(z(m));
    ++count;
    return true;
  });
  return count;
}

void one_evaluation(benchmark::State& state) {
  const auto p = dense_quadrics();
  const posu::partition z = halves();
  for (auto _ : state) benchmark::DoNotOptimize(mhb::evaluate(z, 2, p));
}
BENCHMARK(one_evaluation)->Unit(benchmark::kMicrosecond);

void number_of_partitions(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(posu::number_of_partitions(n));
}
BENCHMARK(number_of_partitions);

void enumeration(benchmark::State& state) {
  using clock = std::chrono::steady_clock;
  const auto p = dense_quadrics();
  const posu::partition z = halves();
  constexpr int evaluations = 200;
  const auto e0 = clock::now();
  for (int i = 0; i < evaluations; ++i) benchmark::DoNotOptimize(mhb::evaluate(z, 2, p));
  const std::chrono::duration<double> per_evaluation = (clock::now() - e0) / evaluations;
  const sets_of_unknowns::set s = all_unknowns();
  std::chrono::duration<double> total{0};
  for (auto _ : state) {
    const auto t0 = clock::now();
    const natural count = enumerate_all(s);
    total += clock::now() - t0;
    if (count != posu::number_of_partitions(n)) state.SkipWithError("not every partition");
  }
  state.counters["enumeration_per_evaluation"] =
      total.count() / static_cast<double>(state.iterations()) / per_evaluation.count();
}
BENCHMARK(enumeration)->Unit(benchmark::kMillisecond);

}  // namespace
