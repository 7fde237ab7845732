// The work of the MixedVol search (mixedvol_algorithm::mv: preprocessing,
// lifting and search) on cyclic 9 and 10, noon 8 to 10 and katsura 8 to 10,
// with the argument --large also on cyclic 11 and katsura 11, and with
// --largest on cyclic 12 as well (some minutes: the reference runs too): per
// system the processor time of the plain search and of the stable one
// (the supports with the artificial origins at the lifting bound of the
// black-box root count, n (n + 1) d^n capped at 1E+8), run in turns with
// the same lifting, the time per unit of mixed volume, and the work of each
// search: the programs formed and pruned per level, the linear programs
// solved, the candidate rows that an earlier program already found, the
// pivots per program, the cells, and the nodes with a cell below them and
// their programs (the work that leads to a cell). After the runs it prints the ratio of
// the time per unit of katsura 10 to that of cyclic 10 and, per system, the
// stable time over the plain time. A run whose mixed volume differs from
// the known one (cyclic n: 11016, 35940, 184756, 500352; noon n: 3^n - 2n;
// katsura 10 and 11: 990 and 2046) or whose stable search does not give
// katsura n its 2^n roots is reported as an error. Every search runs twice
// in turns: the fast route of the solvers (the supports in the order of
// support_order, with the look ahead, the cells put back into the
// reference's labels and order) and the reference (the preprocessed order,
// every node searched). Their cells must agree in order (hash), count and
// volume, and the end prints the time of the fast route over that of the
// reference. The counts of the fast route are those of its own order. Each search's counts
// come with a hash of its cells in the stack's order, to compare the cells
// of two builds. Where the fast route tracks the cells along a homotopy
// of the lifting (cell_tracking, on supports of small degree), it has no
// levels: the lines give the cells the tracking made, and the counts of
// programs are 0. --rounds=N runs each
// search N times and reports the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "../tests/polyhedral/system_supports.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/mixedvol/mixed_volume.hpp"
#include "polyhedral/mixedvol/mixedvol_algorithm.hpp"

namespace {

using namespace quellix;
namespace mva = mixedvol_algorithm;
using supports = std::vector<std::vector<std::vector<integer>>>;

struct problem {
  std::string name;
  integer n = 0, degree = 0;
  supports sups;
  integer known = 0;         // the mixed volume, 0 when not checked
  integer known_stable = 0;  // the volume of the stable search, 0 when not checked
};

std::vector<problem> problems(bool large, bool largest) {
  std::vector<problem> all = {
      {"cyclic9", 9, 9, quellix_test::cyclic_supports(9), 11016},
      {"cyclic10", 10, 10, quellix_test::cyclic_supports(10), 35940},
      {"noon8", 8, 3, quellix_test::noon_supports(8), 6561 - 16},
      {"noon9", 9, 3, quellix_test::noon_supports(9), 19683 - 18},
      {"noon10", 10, 3, quellix_test::noon_supports(10), 59049 - 20},
      {"katsura8", 9, 2, quellix_test::katsura_supports(8), 0, 1 << 8},
      {"katsura9", 10, 2, quellix_test::katsura_supports(9), 0, 1 << 9},
      {"katsura10", 11, 2, quellix_test::katsura_supports(10), 990, 1 << 10}};
  if (large) {
    all.insert(all.begin() + 2, {"cyclic11", 11, 11, quellix_test::cyclic_supports(11), 184756});
    all.push_back({"katsura11", 12, 2, quellix_test::katsura_supports(11), 2046, 1 << 11});
  }
  if (largest)
    all.insert(all.begin() + 3, {"cyclic12", 12, 12, quellix_test::cyclic_supports(12), 500352});
  return all;
}

double processor_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1.0E-9 * double(t.tv_nsec);
}

// One search: its processor time, volume, cells and work.
struct search_run {
  double seconds = 0.0;
  integer volume = 0, cells = 0;
  std::uint64_t listing = 0;  // a hash of the cells' labels in the stack's order
  mixed_volume::search_counts counts;
};

search_run search(const problem& p, const mva::ivector& first, const mva::ivector& sizes, integer m,
                  const mva::ivector& coordinates, double stlb, bool look_ahead) {
  search_run run;
  mva::ivector mixture, vstarts;
  mva::link_to_ivector perm;
  mva::vecvec vertices;
  mva::fvector lifting;
  integer r = 0, cs = 0;
  cell_stack::cellstack stack;
  standard_random_numbers::set_seed(20261216);
  const double start = processor_seconds();
  mva::mv(p.n, m, first, sizes, coordinates, stlb, stack, r, mixture, perm, vstarts, vertices,
          lifting, cs, run.cells, run.volume, &run.counts, look_ahead);
  run.seconds = processor_seconds() - start;
  std::uint64_t h = 1469598103934665603ULL;
  for (integer k = 0; k < run.cells; ++k) {
    for (const integer label : *cell_stack::cs_cur(stack))
      h = (h ^ static_cast<std::uint64_t>(label + 1)) * 1099511628211ULL;
    h = (h ^ 0xffULL) * 1099511628211ULL;
    if (k + 1 < run.cells) cell_stack::cs_pop(stack);
  }
  run.listing = h;
  return run;
}

std::int64_t total(const std::vector<std::int64_t>& v) {
  return std::accumulate(v.begin(), v.end(), std::int64_t{0});
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t h = v.size() / 2;
  return v.size() % 2 == 1 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}

// The medians of the runs, by system, for the summary.
struct summary {
  double plain = 0.0, stable = 0.0, per_unit = 0.0;
  double reference_plain = 0.0, reference_stable = 0.0;
};
std::map<std::string, summary>& summaries() {
  static std::map<std::string, summary> all;
  return all;
}
int rounds = 1;

void print_levels(const std::string& name, const char* kind, const search_run& run) {
  const mixed_volume::search_counts& c = run.counts;
  if (c.tracked > 0) {
    std::printf("%s, %s search (cells hash %016llx): tracked, %lld cells made\n", name.c_str(),
                kind, (unsigned long long)run.listing, (long long)c.tracked);
    return;
  }
  std::printf(
      "%s, %s search (cells hash %016llx), per level: formed / pruned / programs / implied / "
      "pivots / productive nodes / their programs / skipped by the look ahead\n",
      name.c_str(), kind, (unsigned long long)run.listing);
  for (std::size_t l = 1; l < c.formed.size(); ++l)
    std::printf("  %2zu %12lld %12lld %12lld %12lld %12lld %10lld %10lld %10lld\n", l,
                (long long)c.formed[l], (long long)c.pruned[l], (long long)c.programs[l],
                (long long)c.implied[l], (long long)c.pivots[l], (long long)c.productive[l],
                (long long)c.productive_programs[l],
                (long long)(l < c.skipped.size() ? c.skipped[l] : 0));
}

void set_work_counters(benchmark::State& state, const char* prefix, const search_run& run) {
  const std::string p = prefix;
  const double programs = double(total(run.counts.programs));
  state.counters[p + "LPs"] = programs;
  state.counters[p + "pivots/LP"] = programs == 0 ? 0.0 : total(run.counts.pivots) / programs;
  state.counters[p + "implied"] = double(total(run.counts.implied));
  state.counters[p + "pruned"] = double(total(run.counts.pruned));
  state.counters[p + "cells"] = run.cells;
  state.counters[p + "tracked"] = double(run.counts.tracked);
  state.counters[p + "productive LPs"] = double(total(run.counts.productive_programs));
}

void mixed_volume_search(benchmark::State& state, const problem& p) {
  // The supports flattened as the entry takes them: sizes and coordinates.
  mva::ivector first(1, p.n), sizes(1, p.n);
  integer m = 0;
  for (integer i = 1; i <= p.n; ++i) {
    first(i) = m + 1;
    sizes(i) = static_cast<integer>(p.sups[static_cast<std::size_t>(i - 1)].size());
    m += sizes(i);
  }
  const auto coordinates = std::make_shared<mva::ivector>(1, p.n * m);
  integer next = 1;
  for (const auto& s : p.sups)
    for (const auto& x : s)
      for (const integer e : x) (*coordinates)(next++) = e;
  const double bound = std::min(p.n * (p.n + 1) * std::pow(double(p.degree), p.n), 1.0E+8);
  std::vector<double> plain_times, stable_times, reference_plain_times, reference_stable_times;
  search_run plain, stable, reference_plain, reference_stable;
  for (auto _ : state) {
    for (int k = 0; k < rounds; ++k) {
      // In turns (A B B A), the search with the look ahead first in even
      // rounds, the reference search without it first in odd ones.
      auto with = [&] {
        plain = search(p, first, sizes, m, *coordinates, 0.0, true);
        stable = search(p, first, sizes, m, *coordinates, bound, true);
      };
      auto without = [&] {
        reference_plain = search(p, first, sizes, m, *coordinates, 0.0, false);
        reference_stable = search(p, first, sizes, m, *coordinates, bound, false);
      };
      if (k % 2 == 0) {
        with();
        without();
      } else {
        without();
        with();
      }
      plain_times.push_back(plain.seconds);
      stable_times.push_back(stable.seconds);
      reference_plain_times.push_back(reference_plain.seconds);
      reference_stable_times.push_back(reference_stable.seconds);
    }
  }
  auto same = [](const search_run& a, const search_run& b) {
    return a.listing == b.listing && a.cells == b.cells && a.volume == b.volume;
  };
  if (!same(plain, reference_plain) || !same(stable, reference_stable))
    state.SkipWithError(("other cells on the fast route on " + p.name).c_str());
  if ((p.known != 0 && plain.volume != p.known) ||
      (p.known_stable != 0 && stable.volume != p.known_stable))
    state.SkipWithError(("another mixed volume on " + p.name).c_str());
  summary& s = summaries()[p.name];
  s.plain = median(plain_times);
  s.stable = median(stable_times);
  s.per_unit = plain.volume == 0 ? 0.0 : s.plain / plain.volume;
  s.reference_plain = median(reference_plain_times);
  s.reference_stable = median(reference_stable_times);
  state.counters["reference plain s"] = s.reference_plain;
  state.counters["reference stable s"] = s.reference_stable;
  state.counters["skipped"] = double(total(plain.counts.skipped));
  state.counters["mixed volume"] = plain.volume;
  state.counters["plain s"] = s.plain;
  state.counters["ms/unit"] = 1.0E+3 * s.per_unit;
  state.counters["stable s"] = s.stable;
  state.counters["stable/plain"] = s.plain == 0.0 ? 0.0 : s.stable / s.plain;
  set_work_counters(state, "", plain);
  set_work_counters(state, "stable ", stable);
  print_levels(p.name, "plain", plain);
  print_levels(p.name, "stable", stable);
}

}  // namespace

int main(int argc, char** argv) {
  bool large = false, largest = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--large") == 0)
      large = true;
    else if (std::strcmp(argv[i], "--largest") == 0)
      large = largest = true;
    else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
      rounds = std::max(1, std::atoi(argv[i] + 9));
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  const std::vector<problem> all = problems(large, largest);
  for (const problem& p : all)
    benchmark::RegisterBenchmark(("mixedvol_search/" + p.name).c_str(), mixed_volume_search, p)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\n%-40s %10s %8s\n", "ratio (processor time)", "measured", "goal");
  auto line = [](const std::string& label, double q, double goal) {
    std::printf("%-40s %10.2f %8.2f %s\n", label.c_str(), q, goal, q <= goal ? "met" : "NOT met");
  };
  const auto& s = summaries();
  if (s.count("katsura10") && s.count("cyclic10") && s.at("cyclic10").per_unit > 0.0)
    line("time per unit, katsura10 / cyclic10",
         s.at("katsura10").per_unit / s.at("cyclic10").per_unit, 3.0);
  for (const auto& [name, r] : s)
    if (r.plain > 0.0) line("stable / plain, " + name, r.stable / r.plain, 1.2);
  std::printf("\n%-40s %10s %10s\n", "fast route / reference (processor time)", "plain", "stable");
  for (const auto& [name, r] : s)
    if (r.reference_plain > 0.0 && r.reference_stable > 0.0)
      std::printf("%-40s %10.2f %10.2f\n", name.c_str(), r.plain / r.reference_plain,
                  r.stable / r.reference_stable);
  benchmark::Shutdown();
  return 0;
}

// The search on threads: katsura 10 and 11, cyclic 10 and noon 10, plain
// and stable, on 1, 2, 4 and 8 threads (QUELLIX_THREADS), in turns, the wall
// time of each and the speed-up over 1 thread; the cells of every thread
// count must be those of 1 thread, in the same order. Run alone with
// --benchmark_filter=mixedvol_threads.
namespace {

const int search_threads[] = {1, 2, 4, 8};

void mixedvol_on_threads(benchmark::State& state, const problem& p, bool stable) {
  mva::ivector first(1, p.n), sizes(1, p.n);
  std::vector<integer> flat;
  for (std::size_t i = 0; i < p.sups.size(); ++i) {
    first(static_cast<integer>(i + 1)) = static_cast<integer>(flat.size()) / p.n + 1;
    sizes(static_cast<integer>(i + 1)) = static_cast<integer>(p.sups[i].size());
    for (const auto& x : p.sups[i]) flat.insert(flat.end(), x.begin(), x.end());
  }
  mva::ivector coordinates(1, static_cast<integer>(flat.size()));
  std::copy(flat.begin(), flat.end(), coordinates.data());
  const integer m = static_cast<integer>(flat.size()) / p.n;
  const double stlb =
      stable ? std::min(p.n * (p.n + 1) * std::pow(double(p.degree), p.n), 1.0E+8) : 0.0;
  // The caller's setting, put back afterwards: the searches of
  // mixedvol_search run after these and on its thread count.
  const char* const setting = std::getenv("QUELLIX_THREADS");
  const std::string caller = setting != nullptr ? setting : "";
  std::vector<std::vector<double>> times(std::size(search_threads));
  std::vector<std::uint64_t> listings(std::size(search_threads));
  integer volume = 0;
  for (auto _ : state)
    for (int k = 0; k < rounds; ++k)
      for (std::size_t t = 0; t < std::size(search_threads); ++t) {
        // In turns, the order reversed in odd rounds.
        const std::size_t at = k % 2 == 0 ? t : std::size(search_threads) - 1 - t;
        setenv("QUELLIX_THREADS", std::to_string(search_threads[at]).c_str(), 1);
        const auto start = std::chrono::steady_clock::now();
        const search_run run = search(p, first, sizes, m, coordinates, stlb, true);
        times[at].push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        listings[at] = run.listing;
        volume = run.volume;
      }
  if (setting != nullptr)
    setenv("QUELLIX_THREADS", caller.c_str(), 1);
  else
    unsetenv("QUELLIX_THREADS");
  for (std::size_t t = 1; t < listings.size(); ++t)
    if (listings[t] != listings[0])
      state.SkipWithError(("other cells on threads, " + p.name).c_str());
  const double one = median(times[0]);
  std::printf("%-12s %-7s %9d", p.name.c_str(), stable ? "stable" : "plain", volume);
  for (std::size_t t = 0; t < times.size(); ++t) {
    const double s = median(times[t]);
    const std::string label = std::to_string(search_threads[t]);
    state.counters[label + " threads s"] = s;
    state.counters["speed-up " + label] = s > 0.0 ? one / s : 0.0;
    std::printf(" %8.3f s %5.2fx", s, s > 0.0 ? one / s : 0.0);
  }
  std::printf("\n");
}

const bool on_threads_registered = [] {
  const std::vector<problem> all = problems(true, false);
  for (const char* name : {"katsura10", "katsura11", "cyclic10", "noon10"})
    for (const bool stable : {false, true})
      for (const problem& p : all)
        if (p.name == name)
          benchmark::RegisterBenchmark(
              ("mixedvol_threads/" + p.name + (stable ? "/stable" : "/plain")).c_str(),
              mixedvol_on_threads, p, stable)
              ->Iterations(1)
              ->Unit(benchmark::kSecond)
              ->UseRealTime();
  return true;
}();

}  // namespace
