// The MixedVol entry (drivers_for_mixedvol_algorithm::mixed_volume_computation:
// preprocessing, lifting, search and the floating cells) on the supports of
// cyclic 8 to 11 and of katsura 8 to 10, in one run: the time per run, the
// cells per second, the mixed volume beside its known value (a run that
// misses it is reported as an error: cyclic n gives 2560, 11016, 35940 and
// 184756; katsura n, whose polynomials vanish at points with a zero
// coordinate, has the stable mixed volume 2^n, checked by an untimed run
// with a stable lifting bound and the volumes of its cells, and a smaller
// mixed volume, checked on katsura 8 against static lifting), the share of
// the relation table in a run, and the heap allocations per cell of the
// walk of the search alone (all allocations of one search minus those of
// its working storage), counted on a search that follows the entry's
// search over the same supports: its index tree and level-zero list take
// their nodes and LP records from those the entry's search released, so
// the walk allocates only the three of each cell-stack push. Beside it, on
// cyclic 8 and katsura 8, the mixed volume by static lifting and pruning
// (mixed_volume_computation::mixed_volume) on the same supports.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../tests/common/allocation_counting.cpp"  // NOLINT(bugprone-suspicious-include)
#include "../tests/common/allocation_counting.hpp"
#include "../tests/polyhedral/system_supports.hpp"
#include "mixedvol_setup.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/mixedvol/drivers_for_mixedvol_algorithm.hpp"
#include "polyhedral/mixedvol/drivers_for_static_lifting.hpp"
#include "polyhedral/mixedvol/mixed_volume.hpp"
#include "polyhedral/mixedvol/mixedvol_algorithm.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"
#include "ratio_report.hpp"
#include "vectors/lists_of_integer_vectors.hpp"

namespace {

using namespace quellix;
using point = std::vector<integer>;
using supports = std::vector<std::vector<point>>;
using clock_type = std::chrono::steady_clock;

// known: the mixed volume, or with stable set the stable mixed volume.
struct problem {
  std::string name;
  integer n = 0;
  supports sups;
  integer known = 0;
  bool stable = false;
};

const std::vector<problem>& problems() {
  static const std::vector<problem> all = {
      {"cyclic8", 8, quellix_test::cyclic_supports(8), 2560},
      {"cyclic9", 9, quellix_test::cyclic_supports(9), 11016},
      {"cyclic10", 10, quellix_test::cyclic_supports(10), 35940},
      {"cyclic11", 11, quellix_test::cyclic_supports(11), 184756},
      {"katsura8", 9, quellix_test::katsura_supports(8), 1 << 8, true},
      {"katsura9", 10, quellix_test::katsura_supports(9), 1 << 9, true},
      {"katsura10", 11, quellix_test::katsura_supports(10), 1 << 10, true}};
  return all;
}

arrays_of_integer_vector_lists::array_of_lists lists_of(const problem& p) {
  arrays_of_integer_vector_lists::array_of_lists a(1, p.n);
  for (integer i = 1; i <= p.n; ++i) {
    lists_of_integer_vectors::list last;
    for (const point& x : p.sups[static_cast<std::size_t>(i - 1)]) {
      standard_integer_vectors::vector v(1, p.n);
      for (integer j = 1; j <= p.n; ++j) v(j) = x[static_cast<std::size_t>(j - 1)];
      lists_of_integer_vectors::append(a(i), last, v);
    }
  }
  return a;
}

double seconds_since(clock_type::time_point start) {
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

// One search on the preprocessed and lifted supports of the entry, timed
// beside its relation table, with the allocations of its walk.
struct walk_profile {
  double relation_table_seconds = 0.0;
  double walk_allocations_per_cell = 0.0;
};

walk_profile profile(const problem& p, const arrays_of_integer_vector_lists::array_of_lists& a) {
  namespace mva = mixedvol_algorithm;
  mva::ivector first, sizes, mixture, vstarts;
  mva::link_to_ivector coordinates, perm;
  integer m = 0, r = 0, cs = 0, cells = 0, volume = 0;
  mva::extract_supports(p.n, a, first, sizes, m, coordinates);
  mva::vecvec vertices;
  mva::fvector lifting;
  {
    cell_stack::cellstack stack;
    mva::mv(p.n, m, first, sizes, *coordinates, 0.0, stack, r, mixture, perm, vstarts, vertices,
            lifting, cs, cells, volume);
  }
  walk_profile w;
  {
    const auto start = clock_type::now();
    const integer npts = vstarts(r);
    relation_table::boolean_matrix relation(0, npts - 1, 0, npts - 1);
    zero_index_tree::l0_iml list;
    zero_index_tree::l0_iml_init(list);
    relation_table::reltable(p.n, r, vertices, vstarts, lifting, relation, list);
    w.relation_table_seconds = seconds_since(start);
  }
  cell_stack::cellstack stack;
  cell_stack::cs_init(stack, cs);
  std::size_t allocations = 0;
  {
    quellix_test::counting_scope scope;
    mixed_volume::mixedvol(p.n, r, cs, mixture, vstarts, vertices, lifting, stack, cells, volume);
    allocations = scope.count();
  }
  const std::size_t setup =
      bench_mixedvol::setup_allocations(p.n, r, mixture, vstarts, vertices, lifting, cs);
  w.walk_allocations_per_cell = cells == 0 ? 0.0 : double(allocations - setup) / cells;
  return w;
}

// The stable mixed volume by the entry with the lifting bound n (n + 1) d^n
// (d = 2) and the volumes of its cells.
natural stable_mixed_volume(const problem& p,
                            const arrays_of_integer_vector_lists::array_of_lists& a) {
  const double bound = p.n * (p.n + 1) * std::pow(2.0, p.n);
  integer r = 0;
  natural mv = 0, smv = 0, tmv = 0;
  standard_integer_vectors::link_to_vector mix, perm;
  floating_mixed_subdivisions::mixed_subdivision sub;
  drivers_for_mixedvol_algorithm::mixed_volume_computation(p.n, a, bound, r, mix, perm, sub, mv);
  drivers_for_static_lifting::floating_volume_computation(p.n, bound, *mix, sub, mv, smv, tmv);
  floating_mixed_subdivisions::deep_clear(sub);
  return smv;
}

void entry(benchmark::State& state) {
  const problem& p = problems()[static_cast<std::size_t>(state.range(0))];
  auto a = lists_of(p);
  standard_random_numbers::set_seed(20261215);
  integer r = 0, cells = 0;
  natural mv = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    standard_integer_vectors::link_to_vector mix, perm;
    floating_mixed_subdivisions::mixed_subdivision sub;
    const auto start = clock_type::now();
    drivers_for_mixedvol_algorithm::mixed_volume_computation(p.n, a, 0.0, r, mix, perm, sub, mv);
    seconds += seconds_since(start);
    cells = static_cast<integer>(generic_lists::length_of(sub));
    state.PauseTiming();
    floating_mixed_subdivisions::deep_clear(sub);
    state.ResumeTiming();
  }
  const natural checked = p.stable ? stable_mixed_volume(p, a) : mv;
  if (checked != p.known)
    state.SkipWithError(((p.stable ? "stable mixed volume " : "mixed volume ") +
                         std::to_string(checked) + " of " + p.name + ", known " +
                         std::to_string(p.known))
                            .c_str());
  if (p.stable) state.counters["stable mixed volume"] = checked;
  const walk_profile w = profile(p, a);
  arrays_of_integer_vector_lists::deep_clear(a);
  state.counters["mixed volume"] = mv;
  state.counters["cells"] = cells;
  state.counters["cells/s"] =
      benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["relation table share"] =
      w.relation_table_seconds / (seconds / static_cast<double>(state.iterations()));
  state.counters["walk allocations/cell"] = w.walk_allocations_per_cell;
  state.SetLabel(p.name);
}

void static_lifting(benchmark::State& state) {
  const problem& p = problems()[static_cast<std::size_t>(state.range(0))];
  auto a = lists_of(p);
  standard_random_numbers::set_seed(20261215);
  integer mv = 0;
  for (auto _ : state) mv = mixed_volume_computation::mixed_volume(p.n, a);
  // The mixed volume of the MixedVol entry.
  integer r = 0;
  natural entry_mv = 0;
  standard_integer_vectors::link_to_vector mix, perm;
  floating_mixed_subdivisions::mixed_subdivision sub;
  drivers_for_mixedvol_algorithm::mixed_volume_computation(p.n, a, 0.0, r, mix, perm, sub,
                                                           entry_mv);
  floating_mixed_subdivisions::deep_clear(sub);
  if (mv != entry_mv) state.SkipWithError("static lifting and MixedVol differ");
  arrays_of_integer_vector_lists::deep_clear(a);
  state.counters["mixed volume"] = mv;
  state.SetLabel(p.name);
}

BENCHMARK(entry)
    ->DenseRange(0, 6)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->Name("mixedvol_entry/cyclic8..11,katsura8..10");
BENCHMARK(static_lifting)
    ->Arg(0)
    ->Arg(4)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->Name("static_lifting/cyclic8,katsura8");

}  // namespace

int main(int argc, char** argv) {
  return bench_report::run(
      argc, argv,
      {{"static lifting / MixedVol, cyclic 8", "static_lifting/cyclic8,katsura8/0/iterations:1",
        "mixedvol_entry/cyclic8..11,katsura8..10/0/iterations:1"},
       {"static lifting / MixedVol, katsura 8", "static_lifting/cyclic8,katsura8/4/iterations:1",
        "mixedvol_entry/cyclic8..11,katsura8..10/4/iterations:1"}});
}
