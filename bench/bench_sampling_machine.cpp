// The list form of sampling_machine::sample onto new random slices (the
// frame that builds the k slice rows, one continuation run and the Newton
// correction of every end point) on the 64 witness points of 6 dense
// quadrics in 9 unknowns cut by 3 hyperplanes (found by the black-box
// solver), per point, beside the silent continuation entry alone on the
// same points, target rows and seed. The frame builds only the slice rows
// and the correction adds a few Newton steps per point, so the ratio should
// stay close to 1. The sampler is tuned again before each of the two, as
// a rerun of clustered paths changes the continuation parameters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "black_box/black_box_solvers.hpp"
#include "components/moving_slices_homotopy.hpp"
#include "components/sampling_machine.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "sampling_systems.hpp"

namespace {

using namespace quellix;
using namespace sampling_bench;
using clock_type = std::chrono::steady_clock;
namespace sl = standard_complex_solutions::list_of_solutions;

void sample_over_continuation(benchmark::State& state) {
  std::mt19937_64 g{20261217};
  const auto slices = random_slices(g);
  const poly_sys p = embedded_quadrics(g, slices);
  natural rc = 0;
  standard_complex_solutions::solution_list sols;
  black_box_solvers::solve(p, rc, sols);
  sampling_machine::initialize(p);
  sampling_machine::default_tune_sampler(2);
  sampling_machine::default_tune_refiner();
  const auto hyp = random_slices(g);
  const poly_sys rows = sampling_machine::embed(hyp);
  const auto ep = sampling_machine::standard_evaluator(rows);
  const auto jf = sampling_machine::standard_jacobi_evaluator(rows);
  clock_type::duration sampled{}, tracked{};
  // Each timed with the sampler tuned as at the start and the same seed;
  // the two alternate in order, so that neither always runs first.
  const auto timed = [](auto run) {
    sampling_machine::default_tune_sampler(2);  // as a rerun of clustered paths left it
    standard_random_numbers::set_seed(17);
    const auto t0 = clock_type::now();
    run();
    return clock_type::now() - t0;
  };
  bool sample_first = true;
  for (auto _ : state) {
    standard_complex_solutions::solution_list s, c;
    standard_complex_solutions::copy(sols, c);
    const auto by_sample = [&] { s = sampling_machine::sample(sols, hyp); };
    const auto by_continuation = [&] {
      sampling_machine::silent_homotopy_continuation(ep, jf, k, c);
    };
    if (sample_first) {
      sampled += timed(by_sample);
      tracked += timed(by_continuation);
    } else {
      tracked += timed(by_continuation);
      sampled += timed(by_sample);
    }
    sample_first = !sample_first;
    standard_complex_solutions::deep_clear(s);
    standard_complex_solutions::deep_clear(c);
  }
  const double points = static_cast<double>(sl::length_of(sols));
  state.counters["points"] = points;
  state.counters["ratio"] = std::chrono::duration<double>(sampled).count() /
                            std::chrono::duration<double>(tracked).count();
  state.counters["sample_us/point"] = std::chrono::duration<double, std::micro>(sampled).count() /
                                      (points * static_cast<double>(state.iterations()));
  standard_complex_solutions::deep_clear(sols);
  sampling_machine::clear();
}

BENCHMARK(sample_over_continuation)->Name("sampling_9_3/list_sample_over_continuation");

}  // namespace
