// The single-path tracker, as the gateway calls it path after path, over
// the bare follower and end game on the same paths with one workspace made
// once: the cost of what the tracker adds (the settings made from the
// module's parameters, the path record, the workspace made per call, the
// handler). The paths are 64 of the total-degree homotopy of 10 random
// dense quadrics (start x_i^2 - 1, k = 2). Beside them the end games of
// order 0 on their own, against the same end games estimating at once.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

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

// The end games of order 0 of the same paths from their points at the
// end-game distance: the library's, whose corrections keep their factors
// and estimate once per path, and the same steps with every correction
// estimating at once (what the end game did before).
template <bool at_once>
void end_games(benchmark::State& state) {
  set_up();
  const standard_homotopy::functions h{};
  const path_reports::silent quiet;
  path_workspace::workspace w(n);
  const complex_number one{1.0, 0.0};
  const auto ep = continuation_parameters::create_end_game_pred();
  const auto ec = continuation_parameters::create_end_game_corr();
  std::vector<solution> points;
  for (integer k = 0; k < paths; ++k) {
    auto s = standard_continuation_data::shallow_create(start(k));
    single_path_follower::follow(h, quiet, w, s, one, 1.0E-12, false,
                                 continuation_parameters::create_for_path_pred(),
                                 continuation_parameters::create_for_path_corr());
    points.push_back(*s.solution);
  }
  standard_floating_vectors::link_to_vector v;
  double errv = 0.0;
  const auto eager = [&](standard_continuation_data::solu_info& r,
                         const standard_continuation_data::corr_pars& cc) {
    try {
      standard_correctors::correct(h, quiet, w, r, cc, false, standard_correctors::stage::end_game);
    } catch (...) {
    }
  };
  for (auto _ : state) {
    for (const solution& x : points) {
      auto s = standard_continuation_data::shallow_create(std::make_shared<solution>(x));
      if constexpr (at_once)
        single_path_follower::track_stage(h, quiet, w, s, one, 1.0E-12, ep, ec, eager);
      else
        single_path_end_game::end_game(h, quiet, w, s, one, 1.0E-12, false, 0, v, errv, ep, ec);
      benchmark::DoNotOptimize(s.rcond);
    }
  }
  standard_homotopy::clear();
}

BENCHMARK(end_games<false>)->Name("end_game/64_paths")->Unit(benchmark::kMillisecond);
BENCHMARK(end_games<true>)
    ->Name("end_game_estimating_at_once/64_paths")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(silent_path_tracker)->Name("single_path_tracker/64_paths")->Unit(benchmark::kMillisecond);
BENCHMARK(follower_and_end_game)
    ->Name("follower_and_end_game/64_paths")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_report::run(argc, argv,
                           {{"tracker over follower and end game", "single_path_tracker/64_paths",
                             "follower_and_end_game/64_paths", 1.05},
                            {"end game / with estimates at once", "end_game/64_paths",
                             "end_game_estimating_at_once/64_paths", 0.0}});
}
