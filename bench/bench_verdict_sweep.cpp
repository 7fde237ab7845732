// The sweep of the black-box solver's verdicts at scale: every family of
// the systems of known structure (tests/common/known_structure_systems.hpp)
// on 1,000 seeds, 10,000 solves, each answer judged against the truth
// (tests/common/verdict_sweep.hpp). One iteration; its counters are the
// solves, the solves with a wrong verdict and each kind of wrong verdict,
// and the table of the families follows the run (the seconds per family
// are the solves' own, elapsed). QUELLIX_SWEEP_SEEDS sets another number
// of seeds per family.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <vector>

#include "known_structure_systems.hpp"
#include "verdict_sweep.hpp"

namespace {

namespace ks = quellix::test_support::known_structure_systems;
namespace vs = quellix::test_support::verdict_sweep;

std::vector<vs::family_row> table;

long seeds_per_family() {
  const char* text = std::getenv("QUELLIX_SWEEP_SEEDS");
  const long n = text == nullptr ? 0 : std::atol(text);
  return n > 0 ? n : 1000;
}

void BM_verdict_sweep(benchmark::State& state) {
  for (auto _ : state) table = vs::sweep(ks::family_names(), 1, seeds_per_family(), nullptr);
  vs::family_row all;
  for (const vs::family_row& r : table) {
    all.solves += r.solves;
    all.wrong_solves += r.wrong_solves;
    all.totals += r.totals;
  }
  state.counters["solves"] = static_cast<double>(all.solves);
  state.counters["wrong_solves"] = static_cast<double>(all.wrong_solves);
  state.counters["wrong_m"] = static_cast<double>(all.totals.wrong_multiplicity);
  state.counters["off"] = static_cast<double>(all.totals.off_their_roots);
  state.counters["set_points"] = static_cast<double>(all.totals.set_points_written);
  state.counters["infinity_failed"] = static_cast<double>(all.totals.infinity_counted_failed);
  state.counters["lost"] = static_cast<double>(all.totals.lost_without_word);
  state.counters["non_roots"] = static_cast<double>(all.totals.non_roots);
  state.counters["account"] = static_cast<double>(all.totals.account_wrong);
}
BENCHMARK(BM_verdict_sweep)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!table.empty()) vs::write_table(std::cout, table);
  return 0;
}
