// Building, walking and recycling lists through the node pool; and taking
// and giving back nodes on one thread, the pool's plain path, against a
// baseline pool that keeps every node it is given (a free list and chunks,
// with nothing handed on to other threads), side by side.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ratio_report.hpp"
#include "vectors/generic_lists.hpp"

namespace {

using namespace quellix::generic_lists;

struct bench_site {
  static const char* where() { return "bench_generic_lists:16"; }
};
struct baseline_site {
  static const char* where() { return "bench_generic_lists:19"; }
};
using ints = instance<int, bench_site>;

// The baseline: the pool as it was before its free lists were bounded.
namespace unbounded {
using node_type = node<int, baseline_site>;
constexpr std::size_t chunk_size = 4096 / sizeof(node_type);
struct chunk {
  chunk* older;
  node_type nodes[chunk_size];
};
struct pool {
  node_type* free_list = nullptr;
  chunk* newest = nullptr;
  std::size_t used = chunk_size;
};
constinit thread_local pool pool_of{};
constinit std::atomic<chunk*> arena{nullptr};

node_type* new_item() {
  pool& p = pool_of;
  if (node_type* n = p.free_list) {
    p.free_list = n->next;
    n->next = nullptr;
    return n;
  }
  if (p.used == chunk_size) [[unlikely]] {
    auto* c = new chunk{};
    c->older = arena.load(std::memory_order_relaxed);
    while (!arena.compare_exchange_weak(c->older, c, std::memory_order_release,
                                        std::memory_order_relaxed)) {
    }
    p.newest = c;
    p.used = 0;
  }
  return &p.newest->nodes[p.used++];
}

void free(node_type* n) {
  pool& p = pool_of;
  while (n != nullptr) {
    node_type* next = n->next;
    n->next = p.free_list;
    p.free_list = n;
    n = next;
  }
}
}  // namespace unbounded

// n nodes taken one by one into a chain, then given back, front first, as
// a list is built in front and cleared. Flattened, so that both pools'
// takes and give-backs are inlined (as the list operations inline them),
// their slow paths aside.
template <class Node, Node* (*take)(), void (*give)(Node*)>
[[gnu::flatten]] void build_and_clear(std::size_t n) {
  Node* chain = nullptr;
  for (std::size_t i = 0; i < n; ++i) {
    Node* m = take();
    m->item = static_cast<int>(i);
    m->next = chain;
    chain = m;
  }
  benchmark::DoNotOptimize(chain);
  give(chain);
}

template <class Node, Node* (*take)(), void (*give)(Node*)>
void take_and_give_back(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) build_and_clear<Node, take, give>(n);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

using pooled_node = node<int, bench_site>;
void give_to_pool(pooled_node* n) { detail::free(n); }
BENCHMARK(take_and_give_back<pooled_node, detail::new_item<int, bench_site>, give_to_pool>)
    ->Name("bounded_pool")
    ->Arg(16)
    ->Arg(256)
    ->Arg(4096);
BENCHMARK(take_and_give_back<unbounded::node_type, unbounded::new_item, unbounded::free>)
    ->Name("unbounded_pool")
    ->Arg(16)
    ->Arg(256)
    ->Arg(4096);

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

// The plain path at most a few percent dearer than the baseline's; 4096
// nodes go through the depot (all but two batches), which costs one lock
// per batch.
int main(int argc, char** argv) {
  std::vector<bench_report::ratio> ratios;
  for (const char* n : {"16", "256", "4096"})
    ratios.push_back({std::string("bounded / unbounded pool, ") + n + " nodes",
                      std::string("bounded_pool/") + n, std::string("unbounded_pool/") + n, 1.1});
  return bench_report::run(argc, argv, ratios);
}
