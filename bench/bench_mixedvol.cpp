// The MixedVol search on the supports of cyclic n-roots (n = 5, 6, 7) and of
// four generic quadrics, under a fixed random lifting: the time of the
// whole search beside the time of its relation table alone (the baseline,
// timed in the same program), the mixed volume and number of cells found,
// and the heap allocations of one search per cell, counted by a
// replacement of the global operator new. A push on the cell stack makes
// three allocations (the entry, the label vector and its storage); the rest
// is the working storage made once before the walk and the nodes and LP
// records that the index tree makes when a level holds more than it ever
// held.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "../tests/common/allocation_counting.cpp"  // NOLINT(bugprone-suspicious-include)
#include "../tests/common/allocation_counting.hpp"
#include "mixedvol_setup.hpp"
#include "polyhedral/mixedvol/form_lp.hpp"
#include "polyhedral/mixedvol/index_tree_lp.hpp"
#include "polyhedral/mixedvol/mixed_volume.hpp"
#include "polyhedral/mixedvol/relation_table.hpp"
#include "polyhedral/mixedvol/zero_index_tree.hpp"
#include "ratio_report.hpp"

namespace {

using namespace quellix;
using ivector = standard_integer_vectors::vector;
using fvector = standard_floating_vectors::vector;

struct problem {
  integer dim = 0, nsup = 0;
  ivector mixture, starts;
  standard_integer_vecvecs::vecvec points;
  fvector lifting;
};

problem make(integer dim, const std::vector<std::vector<std::vector<integer>>>& supports,
             const std::vector<integer>& mixture) {
  problem p;
  p.dim = dim;
  p.nsup = static_cast<integer>(supports.size());
  p.mixture = ivector(0, p.nsup - 1);
  p.starts = ivector(0, p.nsup);
  integer count = 0;
  for (integer k = 0; k < p.nsup; ++k) {
    p.mixture(k) = mixture[static_cast<std::size_t>(k)];
    p.starts(k) = count;
    count += static_cast<integer>(supports[static_cast<std::size_t>(k)].size());
  }
  p.starts(p.nsup) = count;
  p.points = standard_integer_vecvecs::vecvec(0, count - 1);
  p.lifting = fvector(0, count - 1);
  std::mt19937 gen(20261215);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  integer q = 0;
  for (const auto& s : supports)
    for (const auto& x : s) {
      auto v = std::make_shared<ivector>(0, dim - 1);
      for (integer j = 0; j < dim; ++j) (*v)(j) = x[static_cast<std::size_t>(j)];
      p.points(q) = v;
      p.lifting(q++) = uniform(gen);
    }
  return p;
}

// Equation k < n of cyclic n-roots sums the products of k cyclically
// consecutive unknowns; the last one is x1 ... xn - 1.
problem cyclic(integer n) {
  std::vector<std::vector<std::vector<integer>>> supports;
  for (integer k = 1; k < n; ++k) {
    std::vector<std::vector<integer>> s;
    for (integer i = 0; i < n; ++i) {
      std::vector<integer> x(static_cast<std::size_t>(n), 0);
      for (integer j = 0; j < k; ++j) x[static_cast<std::size_t>((i + j) % n)] = 1;
      s.push_back(x);
    }
    supports.push_back(s);
  }
  supports.push_back({std::vector<integer>(static_cast<std::size_t>(n), 1),
                      std::vector<integer>(static_cast<std::size_t>(n), 0)});
  return make(n, supports, std::vector<integer>(static_cast<std::size_t>(n), 1));
}

// Four quadrics in four unknowns share the vertices of twice the simplex.
problem quadrics() {
  std::vector<std::vector<integer>> s = {{0, 0, 0, 0}};
  for (integer j = 0; j < 4; ++j) {
    std::vector<integer> x(4, 0);
    x[static_cast<std::size_t>(j)] = 2;
    s.push_back(x);
  }
  return make(4, {s}, {4});
}

const problem& instance(int which) {
  static const problem problems[] = {cyclic(5), cyclic(6), quadrics(), cyclic(7)};
  return problems[which];
}

void search(benchmark::State& state) {
  const problem& p = instance(static_cast<int>(state.range(0)));
  const integer cs = mixed_volume::cell_size(p.nsup, p.mixture);
  integer cells = 0, volume = 0;
  std::size_t allocations = 0;
  for (auto _ : state) {
    cell_stack::cellstack stack;
    cell_stack::cs_init(stack, cs);
    quellix_test::counting_scope scope;
    mixed_volume::mixedvol(p.dim, p.nsup, cs, p.mixture, p.starts, p.points, p.lifting, stack,
                           cells, volume);
    allocations = scope.count();
  }
  state.counters["mixed volume"] = volume;
  state.counters["cells"] = cells;
  const std::size_t setup = bench_mixedvol::setup_allocations(p.dim, p.nsup, p.mixture, p.starts,
                                                              p.points, p.lifting, cs);
  state.counters["allocations/cell"] = cells == 0 ? 0.0 : double(allocations) / cells;
  state.counters["walk allocations/cell"] = cells == 0 ? 0.0 : double(allocations - setup) / cells;
}

void relation_table_alone(benchmark::State& state) {
  const problem& p = instance(static_cast<int>(state.range(0)));
  const integer n = p.starts(p.nsup);
  for (auto _ : state) {
    relation_table::boolean_matrix relation(0, n - 1, 0, n - 1);
    zero_index_tree::l0_iml list;
    zero_index_tree::l0_iml_init(list);
    relation_table::reltable(p.dim, p.nsup, p.points, p.starts, p.lifting, relation, list);
    benchmark::DoNotOptimize(relation.data());
  }
}

BENCHMARK(search)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Name(
    "mixedvol/cyclic5,cyclic6,quadrics,cyclic7");
BENCHMARK(relation_table_alone)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Name("reltable/cyclic5,cyclic6,quadrics,cyclic7");

}  // namespace

int main(int argc, char** argv) {
  return bench_report::run(
      argc, argv,
      {{"search / relation table, cyclic 5", "mixedvol/cyclic5,cyclic6,quadrics,cyclic7/0",
        "reltable/cyclic5,cyclic6,quadrics,cyclic7/0"},
       {"search / relation table, cyclic 6", "mixedvol/cyclic5,cyclic6,quadrics,cyclic7/1",
        "reltable/cyclic5,cyclic6,quadrics,cyclic7/1"},
       {"search / relation table, quadrics", "mixedvol/cyclic5,cyclic6,quadrics,cyclic7/2",
        "reltable/cyclic5,cyclic6,quadrics,cyclic7/2"},
       {"search / relation table, cyclic 7", "mixedvol/cyclic5,cyclic6,quadrics,cyclic7/3",
        "reltable/cyclic5,cyclic6,quadrics,cyclic7/3"}});
}
