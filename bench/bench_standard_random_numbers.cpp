// Drawing random doubles, points on the unit circle and symbol look-ups.
#include <benchmark/benchmark.h>

#include <string>

#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"

namespace {

using namespace quellix;

void draw_doubles(benchmark::State& state) {
  // The fixed seed restarts the generator, so repeated runs time the same sequence of draws.
  standard_random_numbers::set_seed(1);
  for (auto _ : state) benchmark::DoNotOptimize(standard_random_numbers::random());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(draw_doubles);

void draw_unit_circle_points(benchmark::State& state) {
  standard_random_numbers::set_seed(1);
  for (auto _ : state) benchmark::DoNotOptimize(standard_random_numbers::random1());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(draw_unit_circle_points);

void look_up_symbols(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  symbol_table::init(n);
  // Names are added in index order, so the symbol looked up below is the one added last: x8 for
  // the argument 8, x64 for 64.
  for (int i = 1; i <= n; ++i) symbol_table::add(symbol_table::create("x" + std::to_string(i)));
  // Built before the timed loop, so that the string conversion is not counted in the look-up.
  const symbol_table::symbol last = symbol_table::create("x" + std::to_string(n));
  for (auto _ : state) benchmark::DoNotOptimize(symbol_table::get(last));
  // The table is shared state: emptying it keeps these names out of later benchmarks.
  symbol_table::clear();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(look_up_symbols)->Arg(8)->Arg(64);

}  // namespace
