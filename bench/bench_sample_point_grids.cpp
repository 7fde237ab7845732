// sample_point_grids::sample with m = 4 on the 64 witness points of 6 dense
// quadrics in 9 unknowns cut by 3 hyperplanes (their solutions on the
// machine's slices), per new sample, beside single-point
// sampling_machine::sample calls on the same points, 4 per point, on slices
// drawn by sample_points::new_slices from the same seed. The grid adds the
// sample records, their slice copies and the list nodes to the tracking,
// so the ratio should stay close to 1, beyond the runs on new slices that
// the grid makes for the samples the machine does not accept (counted).
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "black_box/black_box_solvers.hpp"
#include "components/sample_point_grids.hpp"
#include "components/sampling_machine.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "sampling_systems.hpp"

namespace {

using namespace quellix;
using namespace sampling_bench;
using clock_type = std::chrono::steady_clock;
namespace sl = standard_complex_solutions::list_of_solutions;
namespace spl = sample_point_lists;
namespace spg = sample_point_grids;

constexpr natural m = 4;

void grid_over_single_samples(benchmark::State& state) {
  std::mt19937_64 g{20261217};
  const auto slices = random_slices(g);
  const poly_sys p = embedded_quadrics(g, slices);
  natural rc = 0;
  standard_complex_solutions::solution_list sols;
  black_box_solvers::solve(p, rc, sols);
  sampling_machine::initialize(p);
  sampling_machine::default_tune_refiner();
  spl::standard_sample_list samples = spl::create(sols, slices);
  const auto timed = [](auto run) {
    sampling_machine::default_tune_sampler(2);  // as a rerun of clustered paths left it
    standard_random_numbers::set_seed(17);
    const auto t0 = clock_type::now();
    run();
    return clock_type::now() - t0;
  };
  clock_type::duration gridded{}, single{};
  double unaccepted = 0.0;  // single samples the machine would draw again
  bool grid_first = true;
  for (auto _ : state) {
    spg::standard_sample_grid grid, last;
    const auto by_grid = [&] { spg::sample(samples, m, grid, last); };
    const auto by_points = [&] {
      standard_complex_solutions::solution result(n);
      for (auto t = sols; !sl::is_null(t); t = sl::tail_of(t))
        for (natural i = 0; i < m; ++i) {
          const auto hyp = sample_points::new_slices(n, k);
          sampling_machine::sample(*sl::head_of(t), hyp, result);
          if (!sampling_machine::satisfies(result)) unaccepted += 1.0;
        }
    };
    if (grid_first) {
      gridded += timed(by_grid);
      single += timed(by_points);
    } else {
      single += timed(by_points);
      gridded += timed(by_grid);
    }
    grid_first = !grid_first;
    spg::deep_clear(grid);
  }
  const double made = static_cast<double>(sl::length_of(sols) * m);
  state.counters["samples"] = made;
  state.counters["unaccepted"] = unaccepted / static_cast<double>(state.iterations());
  state.counters["ratio"] = std::chrono::duration<double>(gridded).count() /
                            std::chrono::duration<double>(single).count();
  state.counters["grid_us/sample"] = std::chrono::duration<double, std::micro>(gridded).count() /
                                     (made * static_cast<double>(state.iterations()));
  spl::deep_clear(samples);
  standard_complex_solutions::deep_clear(sols);
  sampling_machine::clear();
}

BENCHMARK(grid_over_single_samples)->Name("sampling_9_3/grid_sample_m4_over_single_samples");

}  // namespace
