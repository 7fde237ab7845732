// What the path-by-path jobs add to tracking one path: cyclic 5-roots from
// its total-degree start system (120 paths), one path at a time through
// use_c2qlx (job 152 once; per path job 142 for the start solution, job 155
// to track it and job 141 to write it to the defined output file), side by
// side in one run with single_path_tracker::silent_path_tracker on the same
// start solutions and the same homotopy. The ratio of the times per path
// measures the conversions across the arrays and the writing of one
// solution.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "continuation/single_path_tracker.hpp"
#include "continuation/standard_homotopy.hpp"
#include "gateway/gateway_initialisation.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/use_c2qlx.h"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "ratio_report.hpp"
#include "start_systems/total_degree_start_systems.hpp"

namespace {

using namespace quellix;
namespace scs = standard_complex_solutions;

constexpr int n = 5, paths = 120;

// The systems stored in the operations state, the homotopy of job 152 and
// an output file for job 141.
struct cyclic5 {
  scs::solution_list qsols;
  cyclic5() {
    gateway_initialisation::initialise_gateway();
    symbol_table::init(n);
    const auto p = standard_complex_poly_strings::parse(
        n, n,
        "x1 + x2 + x3 + x4 + x5;x1*x2 + x2*x3 + x3*x4 + x4*x5 + x5*x1;"
        "x1*x2*x3 + x2*x3*x4 + x3*x4*x5 + x4*x5*x1 + x5*x1*x2;"
        "x1*x2*x3*x4 + x2*x3*x4*x5 + x3*x4*x5*x1 + x4*x5*x1*x2 + x5*x1*x2*x3;"
        "x1*x2*x3*x4*x5 - 1;");
    standard_complex_poly_systems::poly_sys q;
    total_degree_start_systems::start_system(p, q, qsols);
    quellix_operations::store_target_system(p);
    quellix_operations::store_start_system(q);
    standard_random_numbers::set_seed(152);
    use_c2qlx(152, nullptr, nullptr, nullptr);
    const std::string name =
        (std::filesystem::temp_directory_path() / "quellix_bench_track_jobs").string();
    std::vector<int> codes(name.begin(), name.end());
    int nc = static_cast<int>(codes.size());
    use_c2qlx(191, &nc, codes.data(), nullptr);
  }
};

cyclic5& data() {
  static cyclic5 d;
  return d;
}

void BM_gateway_paths(benchmark::State& state) {
  (void)data();
  int count = 0, ends = 0;
  for (auto _ : state) {
    ends = 0;
    for (int i = 1; i <= paths; ++i) {
      int a[4] = {n, i, 0, 0}, b[2] = {n, 1};
      double c[2 * n + 5];
      use_c2qlx(142, a, b, c);
      b[1] = b[0];
      b[0] = n;
      if (use_c2qlx(155, a, b, c) == 0) ++ends;
      b[1] = b[0];
      b[0] = n;
      use_c2qlx(141, &count, b, c);
    }
  }
  state.counters["paths"] = ends;
}
BENCHMARK(BM_gateway_paths)->Unit(benchmark::kMillisecond);

void BM_silent_path_tracker(benchmark::State& state) {
  cyclic5& d = data();
  int ends = 0;
  for (auto _ : state) {
    ends = 0;
    for (auto t = d.qsols; !generic_lists::is_null(t); t = generic_lists::tail_of(t)) {
      const auto s = std::make_shared<scs::solution>(*generic_lists::head_of(t));
      if (!single_path_tracker::silent_path_tracker(s).crashed) ++ends;
    }
  }
  state.counters["paths"] = ends;
}
BENCHMARK(BM_silent_path_tracker)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_report::run(argc, argv,
                           {{"jobs 142, 155, 141 / silent_path_tracker per path (cyclic 5)",
                             "BM_gateway_paths", "BM_silent_path_tracker", 1.05}});
}
