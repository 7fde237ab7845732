// The single-path tracker, as the gateway calls it path after path, over
// the bare follower and end game on the same paths with one workspace made
// once: the cost of what the tracker adds (the settings made from the
// module's parameters, the path record, the workspace made per call, the
// handler). The paths are 64 of the total-degree homotopy of 10 random
// dense quadrics (start x_i^2 - 1, k = 2).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "continuation/continuation_parameters.hpp"
#include "continuation/path_reports.hpp"
#include "continuation/single_path_end_game.hpp"
#include "continuation/single_path_follower.hpp"
#include "continuation/single_path_tracker.hpp"
#include "continuation/standard_homotopy.hpp"
#include "quadric_systems.hpp"
#include "ratio_report.hpp"

namespace {

using namespace quellix;
using namespace quellix_bench;
using standard_complex_solutions::solution;

constexpr integer paths = 64;

void set_up() {
  continuation_parameters::initialise();
  process_io::initialise();
  std::mt19937_64 g{20261215};
  const poly_sys p = dense_quadrics(g);
  standard_homotopy::create(p, squares_minus_one(), 2, draw(g));
}

// Start solution k of the 2^n: coordinate i is -1 when bit i - 1 of k is set.
std::shared_ptr<solution> start(integer k) {
  auto s = std::make_shared<solution>(n);
  for (integer i = 1; i <= n; ++i) s->v(i) = {(k >> (i - 1)) & 1 ? -1.0 : 1.0, 0.0};
  return s;
}

void silent_path_tracker(benchmark::State& state) {
  set_up();
  for (auto _ : state) {
    for (integer k = 0; k < paths; ++k) {
      const single_path_tracker::tracked_path r =
          single_path_tracker::silent_path_tracker(start(k));
      benchmark::DoNotOptimize(r.steps);
    }
  }
  standard_homotopy::clear();
}

void follower_and_end_game(benchmark::State& state) {
  set_up();
  const standard_homotopy::functions h{};
  path_workspace::workspace w(n);
  const complex_number one{1.0, 0.0};
  standard_floating_vectors::link_to_vector v;
  double errv = 0.0;
  for (auto _ : state) {
    for (integer k = 0; k < paths; ++k) {
      auto s = standard_continuation_data::shallow_create(start(k));
      single_path_follower::follow(h, path_reports::silent{}, w, s, one, 1.0E-12, false,
                                   continuation_parameters::create_for_path_pred(),
                                   continuation_parameters::create_for_path_corr());
      single_path_end_game::end_game(h, path_reports::silent{}, w, s, one, 1.0E-12, false, 0, v,
                                     errv, continuation_parameters::create_end_game_pred(),
                                     continuation_parameters::create_end_game_corr());
      benchmark::DoNotOptimize(s.step_count);
    }
  }
  standard_homotopy::clear();
}

BENCHMARK(silent_path_tracker)->Name("single_path_tracker/64_paths")->Unit(benchmark::kMillisecond);
BENCHMARK(follower_and_end_game)
    ->Name("follower_and_end_game/64_paths")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_report::run(argc, argv,
                           {{"tracker over follower and end game", "single_path_tracker/64_paths",
                             "follower_and_end_game/64_paths", 1.05}});
}
