// The black-box solve on cyclic 5-roots (70 solutions, total degree 120),
// cyclic 6-roots (156 solutions, total degree 720) and katsura-6 (64
// solutions): seconds per solve, and its stages timed apart (the root
// counting and the construction of the start system, each as the black-box
// root counter times it, and the two together; the tracking of both lists
// of start solutions, the list with zero coordinates refined as the stable
// continuation does it; the refinement of the other end points). Beside it,
// in the same run, the same systems tracked from their total-degree start
// systems through the same continuation and refinement; the ratios compare
// the two roads.
//
// The checks for coincident start solutions of the cells and end points of
// both roads, on katsura-8 (256 solutions) and cyclic 7-roots (924): their
// cost and that of the paths tracked again as fractions of the solve (goal:
// below 0.05 when nothing coincides), and the distinct solutions found. Then the
// solves of katsura-6 for 30 seeds, of katsura-8 for 10 and of katsura-9
// for 24 (seeds 13 and 19 drew a start system short of a root, seed 24
// failed a path of the torus that a re-run tracks to its root): a line per
// run with the distinct solutions it found (goal: all of them, every run).
//
// The phases of the solve of katsura-10, katsura-11, noon-8 and cyclic
// 7-roots (root count, start system, tracking of both roads, refinement)
// in elapsed seconds on 1, 4 and 8 threads and on all cores
// (QUELLIX_THREADS), a table of them after the run with the speed-up of
// each phase and of the whole solve against one thread, and the cores the
// solve kept busy and its processor time against one thread's, the two
// factors of that speed-up. Each system and thread count runs three times,
// the repetitions of all of them in a random order, and the table gives
// the medians (and the least and the greatest total): a slow spell of the
// shared machine then does not fall on one thread count alone. Speed-ups
// measured beside other work are indicative.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../tests/polynomials/benchmark_systems.hpp"
#include "black_box/black_box_poly_continuations.hpp"
#include "black_box/black_box_root_counters.hpp"
#include "black_box/black_box_solvers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/increment_and_fix_continuation.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/parallel_jobs.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_scaling.hpp"
#include "ratio_report.hpp"
#include "solver_start_systems.hpp"
#include "start_systems/total_degree_start_systems.hpp"

namespace {

using namespace quellix;
using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;
using clock_type = std::chrono::steady_clock;
namespace bpc = black_box_poly_continuations;
namespace sl = standard_complex_solutions::list_of_solutions;
using cvector = standard_complex_vectors::vector;

double seconds(clock_type::duration d) { return std::chrono::duration<double>(d).count(); }

poly_sys system_of(int which) {
  switch (which) {
    case 0:
      return quellix_test::cyclic(5);
    case 1:
      return quellix_test::cyclic(6);
    default:
      return quellix_test::katsura(6);
  }
}

const char* const names[] = {"cyclic5", "cyclic6", "katsura6"};

// The whole solve.
void BM_solve(benchmark::State& state) {
  const poly_sys p = system_of(static_cast<int>(state.range(0)));
  natural found = 0;
  for (auto _ : state) {
    standard_random_numbers::set_seed(20261215);
    natural rc = 0;
    solution_list sols;
    black_box_solvers::solve(p, rc, sols);
    found = static_cast<natural>(sl::length_of(sols));
    standard_complex_solutions::deep_clear(sols);
  }
  state.counters["solutions"] = found;
  state.SetLabel(names[state.range(0)]);
}

// The stages of the general road, timed apart.
void BM_solve_stages(benchmark::State& state) {
  const poly_sys p = system_of(static_cast<int>(state.range(0)));
  double counting = 0.0, counting_roots = 0.0, constructing = 0.0, tracking = 0.0, refining = 0.0;
  natural found = 0;
  for (auto _ : state) {
    standard_random_numbers::set_seed(20261215);
    const auto t0 = clock_type::now();
    poly_sys pp(p);
    poly_sys q(p.first(), p.last());
    solution_list qsols, qsols0;
    natural rc = 0;
    timing_package::duration rocotime{}, hocotime{};
    black_box_root_counters::black_box_root_counting(pp, false, rc, q, qsols, qsols0, rocotime,
                                                     hocotime);
    const auto t1 = clock_type::now();
    standard_scaling::scale(pp);
    const complex_number gamma = standard_random_numbers::random1();
    timing_package::duration stable{};
    if (!sl::is_null(qsols0)) bpc::black_box_stable_poly_continuation(pp, q, gamma, qsols0, stable);
    standard_homotopy::create(pp, q, 2, gamma);
    continuation_parameters::tune(2);
    bpc::cont(qsols, false, {1.0, 0.0});
    standard_homotopy::clear();
    const auto t2 = clock_type::now();
    bpc::silent_black_box_refine(pp, qsols);
    const auto t3 = clock_type::now();
    counting += seconds(t1 - t0);
    counting_roots += seconds(rocotime);
    constructing += seconds(hocotime);
    tracking += seconds(t2 - t1);
    refining += seconds(t3 - t2);
    found = static_cast<natural>(sl::length_of(qsols) + sl::length_of(qsols0));
    standard_complex_solutions::deep_clear(qsols);
    standard_complex_solutions::deep_clear(qsols0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["count_s"] = counting / n;
  state.counters["root_count_s"] = counting_roots / n;
  state.counters["start_system_s"] = constructing / n;
  state.counters["track_s"] = tracking / n;
  state.counters["refine_s"] = refining / n;
  state.counters["solutions"] = found;
  state.SetLabel(names[state.range(0)]);
}

// The baseline: the total-degree start system, the same continuation and
// refinement.
void BM_total_degree(benchmark::State& state) {
  const poly_sys p = system_of(static_cast<int>(state.range(0)));
  double tracking = 0.0, refining = 0.0;
  natural found = 0;
  for (auto _ : state) {
    standard_random_numbers::set_seed(20261215);
    poly_sys pp(p);
    standard_scaling::scale(pp);
    poly_sys q;
    solution_list sols;
    total_degree_start_systems::start_system(pp, q, sols);
    const auto t1 = clock_type::now();
    standard_homotopy::create(pp, q, 2, standard_random_numbers::random1());
    continuation_parameters::tune(2);
    bpc::cont(sols, false, {1.0, 0.0});
    standard_homotopy::clear();
    const auto t2 = clock_type::now();
    bpc::silent_black_box_refine(pp, sols);
    const auto t3 = clock_type::now();
    tracking += seconds(t2 - t1);
    refining += seconds(t3 - t2);
    found = static_cast<natural>(sl::length_of(sols));
    standard_complex_solutions::deep_clear(sols);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["track_s"] = tracking / n;
  state.counters["refine_s"] = refining / n;
  state.counters["solutions"] = found;
  state.SetLabel(names[state.range(0)]);
}

// The general road of the black-box solver, stage by stage as it runs
// them, with what the check of the end points did.
void solve_with_check(const poly_sys& p, solution_list& sols, bpc::end_point_check& check) {
  poly_sys pp(p);
  poly_sys q(p.first(), p.last());
  solution_list qsols, qsols0;
  natural rc = 0;
  timing_package::duration rocotime{}, hocotime{}, elapsed{};
  black_box_root_counters::black_box_root_counting(pp, false, rc, q, qsols, qsols0, rocotime,
                                                   hocotime);
  standard_scaling::scale(pp);
  const complex_number gamma = standard_random_numbers::random1();
  bpc::black_box_polynomial_continuation(pp, q, gamma, qsols, qsols0, elapsed, check);
  sols = qsols;
  standard_complex_solutions::push(qsols0, sols);
  standard_complex_solutions::shallow_clear(qsols0);
  (void)black_box_solvers::keep_solutions_of(p, sols);
}

std::vector<const cvector*> points_of(const solution_list& sols) {
  std::vector<const cvector*> x;
  for (solution_list t = sols; !sl::is_null(t); t = sl::tail_of(t)) x.push_back(&sl::head_of(t)->v);
  return x;
}

// The solutions of sols that lie apart: all but those within 1E-8 of an
// earlier one in every coordinate, by comparing all pairs.
natural distinct(const solution_list& sols) {
  const std::vector<const cvector*> x = points_of(sols);
  natural count = 0;
  for (std::size_t a = 0; a < x.size(); ++a) {
    bool alone = true;
    for (std::size_t b = 0; b < a && alone; ++b) {
      bool same = true;
      for (integer k = x[a]->first(); k <= x[a]->last() && same; ++k)
        same = standard_complex_numbers::absval((*x[a])(k) - (*x[b])(k)) <= 1.0E-8;
      alone = !same;
    }
    if (alone) ++count;
  }
  return count;
}

poly_sys checked_system(int which) {
  return which == 0 ? quellix_test::katsura(8) : quellix_test::cyclic(7);
}
const char* const checked_names[] = {"katsura8", "cyclic7"};

// The cost of the checks and of the re-runs beside the solve. A solve
// makes two passes when nothing coincides, one over the start solutions of
// all cells and one over the end points of both roads; a pass takes
// microseconds, below the resolution of the user times of the solve, so it
// is timed here again, 100 times over the solutions the solve wrote, and
// counted twice. The re-runs are those of the end points.
void BM_end_point_check(benchmark::State& state) {
  const poly_sys p = checked_system(static_cast<int>(state.range(0)));
  double solve_s = 0.0, check_s = 0.0, rerun_s = 0.0;
  natural found = 0, apart = 0, clusters = 0, reruns = 0;
  for (auto _ : state) {
    standard_random_numbers::set_seed(20261215);
    continuation_parameters::initialise();
    bpc::end_point_check check;
    solution_list sols;
    const auto t0 = clock_type::now();
    solve_with_check(p, sols, check);
    const auto t1 = clock_type::now();
    const std::vector<const cvector*> x = points_of(sols);
    for (int k = 0; k < 100; ++k)
      benchmark::DoNotOptimize(increment_and_fix_continuation::coincident_points(x, 1.0E-10));
    const auto t2 = clock_type::now();
    solve_s += seconds(t1 - t0);
    check_s += 2.0 * seconds(t2 - t1) / 100.0;
    rerun_s += seconds(check.rerun_time);
    found = static_cast<natural>(sl::length_of(sols));
    apart = distinct(sols);
    clusters = check.clusters;
    reruns = check.reruns;
    standard_complex_solutions::deep_clear(sols);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["solve_s"] = solve_s / n;
  state.counters["check_fraction"] = check_s / solve_s;
  state.counters["rerun_fraction"] = rerun_s / solve_s;
  state.counters["solutions"] = found;
  state.counters["distinct"] = apart;
  state.counters["clusters"] = clusters;
  state.counters["reruns"] = reruns;
  state.SetLabel(checked_names[state.range(0)]);
}

// Runs of one system over the seeds 1 to range(1): a line per run with the
// distinct solutions it found, the clusters and rounds of re-runs of its
// check; counters for the runs that found all rc roots.
void BM_seeds(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int seeds = static_cast<int>(state.range(1));
  const poly_sys p = quellix_test::katsura(n);
  const natural roots = natural{1} << n;
  natural complete = 0, fewest = roots;
  for (auto _ : state) {
    complete = 0;
    fewest = roots;
    for (int seed = 1; seed <= seeds; ++seed) {
      standard_random_numbers::set_seed(seed);
      continuation_parameters::initialise();
      bpc::end_point_check check;
      solution_list sols;
      solve_with_check(p, sols, check);
      const natural apart = distinct(sols);
      std::printf(
          "katsura-%d seed %2d : %4d distinct of %4d, %d clusters, %d failed paths, %d re-runs, "
          "%d still clustered, %d still failed\n",
          n, seed, static_cast<int>(apart), static_cast<int>(sl::length_of(sols)),
          static_cast<int>(check.clusters), static_cast<int>(check.failures),
          static_cast<int>(check.reruns), static_cast<int>(check.clustered),
          static_cast<int>(check.failed));
      if (apart == roots) ++complete;
      fewest = std::min(fewest, apart);
      standard_complex_solutions::deep_clear(sols);
    }
  }
  state.counters["runs"] = seeds;
  state.counters["all_found"] = complete;
  state.counters["fewest_distinct"] = fewest;
  state.SetLabel("katsura" + std::to_string(n));
}

poly_sys phased_system(int which) {
  switch (which) {
    case 0:
      return quellix_test::katsura(10);
    case 1:
      return quellix_test::katsura(11);
    case 2:
      return quellix_test::noon(8);
    default:
      return quellix_test::cyclic(7);
  }
}
const char* const phased_names[] = {"katsura10", "katsura11", "noon8", "cyclic7"};
constexpr int phased_count = 4;

// The elapsed seconds of the phases, by system and threads, and the
// processor time of the whole solve (on a loaded machine, on one thread,
// the time of the work without the waits).
struct phases {
  double root_count = 0.0, start_system = 0.0, tracking = 0.0, refinement = 0.0;
  double cpu = 0.0;
  natural solutions = 0;
  double total() const { return root_count + start_system + tracking + refinement; }
};

double process_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1.0E-9 * static_cast<double>(t.tv_nsec);
}
// Every repetition of every system and thread count, in the order run.
std::map<std::pair<int, int>, std::vector<phases>>& phase_table() {
  static std::map<std::pair<int, int>, std::vector<phases>> t;
  return t;
}

// The solve of the general road on range(1) threads, phase by phase as the
// solver runs them: the root count, the start system (with its product
// form), the tracking of both roads (the stable paths at once, the torus
// paths on the homotopy the form gives) and the refinement of the end
// points of both. The check of the end points of both roads, which acts
// only when end points coincide or paths fail, is left out.
void BM_phases_on_threads(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const int threads = static_cast<int>(state.range(1));
  const poly_sys p = phased_system(which);
  const std::string value = std::to_string(threads);
  setenv("QUELLIX_THREADS", value.c_str(), 1);
  phases r;
  for (auto _ : state) {
    standard_random_numbers::set_seed(20261215);
    continuation_parameters::initialise();
    const double c0 = process_seconds();
    poly_sys pp(p);
    solver_start_systems::started st = solver_start_systems::start_system(pp);
    poly_sys& q = st.q;
    solution_list &qsols = st.qsols, &qsols0 = st.qsols0;
    const auto t2 = clock_type::now();
    standard_scaling::scale(pp);
    const complex_number gamma = standard_random_numbers::random1();
    continuation_parameters::tune(2);
    bpc::black_box_stable_paths(pp, q, gamma, qsols0);
    if (!sl::is_null(qsols)) {
      if (st.form)
        standard_homotopy::create(pp, q, 2, gamma, *st.form);
      else
        standard_homotopy::create(pp, q, 2, gamma);
      bpc::cont(qsols, false, {1.0, 0.0});
      standard_homotopy::clear();
    }
    const auto t3 = clock_type::now();
    bpc::silent_black_box_refine(pp, qsols0);
    bpc::silent_black_box_refine(pp, qsols);
    const auto t4 = clock_type::now();
    r.root_count = st.count_seconds;
    r.start_system = st.start_seconds;
    r.tracking = seconds(t3 - t2);
    r.refinement = seconds(t4 - t3);
    r.cpu = process_seconds() - c0;
    r.solutions = static_cast<natural>(sl::length_of(qsols) + sl::length_of(qsols0));
    standard_complex_solutions::deep_clear(qsols);
    standard_complex_solutions::deep_clear(qsols0);
  }
  unsetenv("QUELLIX_THREADS");
  phase_table()[{which, threads}].push_back(r);
  state.counters["threads"] = threads;
  state.counters["root_count_s"] = r.root_count;
  state.counters["start_system_s"] = r.start_system;
  state.counters["tracking_s"] = r.tracking;
  state.counters["refinement_s"] = r.refinement;
  state.counters["solutions"] = r.solutions;
  state.SetLabel(phased_names[which]);
}

// The thread counts of the phases: 1, 4, 8 and all cores.
std::vector<int> phase_threads() {
  std::vector<int> t{1, 4, 8};
  const int all = static_cast<int>(parallel_jobs::cores());
  if (std::find(t.begin(), t.end(), all) == t.end()) t.push_back(all);
  return t;
}

// The repetitions of every system and thread count; main interleaves them
// in a random order (unless the command line says otherwise), so that a
// slow spell of the shared machine falls on runs of several thread counts
// and the medians compare like with like.
constexpr int phase_repetitions = 3;

void phase_arguments(benchmark::internal::Benchmark* b) {
  for (int which = 0; which < phased_count; ++which)
    for (const int k : phase_threads()) b->Args({which, k});
}

double ratio(double one, double many) { return many > 0.0 ? one / many : 0.0; }

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 == 1 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

// The median of every column over the repetitions of one system and
// thread count: each phase's own median, the total's the median of the
// totals (not the sum of the medians).
struct phase_medians {
  phases p;
  double total = 0.0;
  double busy = 0.0;  // processor time over elapsed time: the cores kept busy
  std::size_t rounds = 0;
};
phase_medians medians_of(const std::vector<phases>& runs) {
  const auto column = [&](double (*f)(const phases&)) {
    std::vector<double> v;
    for (const phases& r : runs) v.push_back(f(r));
    return median(v);
  };
  phase_medians m;
  m.p.root_count = column([](const phases& r) { return r.root_count; });
  m.p.start_system = column([](const phases& r) { return r.start_system; });
  m.p.tracking = column([](const phases& r) { return r.tracking; });
  m.p.refinement = column([](const phases& r) { return r.refinement; });
  m.p.cpu = column([](const phases& r) { return r.cpu; });
  m.total = column([](const phases& r) { return r.total(); });
  m.busy = column([](const phases& r) { return r.total() > 0.0 ? r.cpu / r.total() : 0.0; });
  m.p.solutions = runs.empty() ? 0 : runs.front().solutions;
  for (const phases& r : runs)
    if (r.solutions != m.p.solutions) m.p.solutions = 0;  // runs that disagree show 0
  m.rounds = runs.size();
  return m;
}

// The seconds of every phase and, against one thread, the speed-up of
// each and of the whole solve: medians over the repetitions, with the
// least and the greatest total of the repetitions beside them. The speed-up
// of the whole solve is the cores kept busy (busy) over the growth of the
// processor time against one thread (work): a speed-up short of the thread
// count with busy near it comes from cores that each do the same work more
// slowly, not from cores left idle.
void print_phase_table() {
  if (phase_table().empty()) return;
  std::printf(
      "\n%-10s %3s %3s %8s %8s %8s %8s %8s %15s %6s %5s %5s %5s | speed-up: %5s %5s %5s %5s %5s\n",
      "system", "thr", "rep", "count", "start", "track", "refine", "total", "least-most", "cpu",
      "busy", "work", "sols", "count", "start", "track", "refin", "total");
  for (const auto& [key, runs] : phase_table()) {
    const auto o = phase_table().find({key.first, 1});
    const phase_medians one = o == phase_table().end() ? phase_medians{} : medians_of(o->second);
    const phase_medians r = medians_of(runs);
    double least = runs.front().total(), most = least;
    for (const phases& x : runs) {
      least = std::min(least, x.total());
      most = std::max(most, x.total());
    }
    std::printf(
        "%-10s %3d %3d %8.3f %8.3f %8.3f %8.3f %8.3f %7.3f-%-7.3f %6.2f %5.2f %5.2f %5d |       "
        "    %5.2f %5.2f %5.2f %5.2f %5.2f\n",
        phased_names[key.first], key.second, static_cast<int>(r.rounds), r.p.root_count,
        r.p.start_system, r.p.tracking, r.p.refinement, r.total, least, most, r.p.cpu, r.busy,
        ratio(r.p.cpu, one.p.cpu), static_cast<int>(r.p.solutions),
        ratio(one.p.root_count, r.p.root_count), ratio(one.p.start_system, r.p.start_system),
        ratio(one.p.tracking, r.p.tracking), ratio(one.p.refinement, r.p.refinement),
        ratio(one.total, r.total));
  }
}

BENCHMARK(BM_solve)->DenseRange(0, 2)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_solve_stages)->DenseRange(0, 2)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_total_degree)->DenseRange(0, 2)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_end_point_check)->DenseRange(0, 1)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_seeds)
    ->Args({6, 30})
    ->Args({8, 10})
    ->Args({9, 24})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK(BM_phases_on_threads)
    ->Apply(phase_arguments)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(phase_repetitions)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench_report::ratio> ratios;
  for (int k = 0; k < 3; ++k) {
    const std::string arg = "/" + std::to_string(k) + "/iterations:1";
    ratios.push_back({std::string("solve / total degree, ") + names[k], "BM_solve" + arg,
                      "BM_total_degree" + arg, 0.0});
  }
  for (int which = 0; which < phased_count; ++which)
    for (const int k : phase_threads()) {
      if (k == 1) continue;
      const std::string prefix = "BM_phases_on_threads/" + std::to_string(which) + "/";
      const std::string tail =
          "/iterations:1/repeats:" + std::to_string(phase_repetitions) + "/real_time";
      ratios.push_back(
          {std::string("speed-up on ") + std::to_string(k) + " threads, " + phased_names[which],
           prefix + "1" + tail, prefix + std::to_string(k) + tail, 0.0});
    }
  std::vector<char*> args(argv, argv + argc);
  bool interleaving = false;
  for (char* a : args)
    interleaving = interleaving || std::string(a).find("interleaving") != std::string::npos;
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  if (!interleaving) args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  const int status = bench_report::run(count, args.data(), ratios);
  print_phase_table();
  return status;
}
