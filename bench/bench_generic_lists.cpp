// Building, walking and recycling lists through the node pool.
#include <benchmark/benchmark.h>

#include "vectors/generic_lists.hpp"

namespace {

using namespace quellix::generic_lists;

struct bench_site {
  static const char* where() { return "bench_generic_lists:9"; }
};
using ints = instance<int, bench_site>;

void append_walk_clear(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ints::list first, last;
    for (int i = 0; i < n; ++i) append(first, last, i);
    long sum = 0;
    for (ints::list t = first; !is_null(t); t = tail_of(t)) sum += head_of(t);
    benchmark::DoNotOptimize(sum);
    clear(first);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(append_walk_clear)->Arg(16)->Arg(1024);

void copy_and_clear(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ints::list source, last, target;
  for (int i = 0; i < n; ++i) append(source, last, i);
  for (auto _ : state) {
    copy(source, target);
    benchmark::DoNotOptimize(target);
  }
  clear(source);
  clear(target);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(copy_and_clear)->Arg(16)->Arg(1024);

}  // namespace
