// What a sparse system costs to make ready: the homotopy that job 16
// creates for the diagonal system x1 - 1; ...; xn - 1; (its Jacobian holds
// n nonzero entries of n^2 + n, and the column of t), job 16 itself on that
// system (one path, which adds the dense elimination of every step), and
// job 42, the sampler, loaded with n equations of which only the first,
// x1 - 1, is nonzero. The counter peak_rss_MB is the process's largest
// resident size so far: run one case per process
// (--benchmark_filter=BM_job16/1000) to read the peak of that case.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "continuation/standard_homotopy.hpp"
#include "gateway/gateway_initialisation.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/systems_container.hpp"
#include "gateway/use_c2qlx.h"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "start_systems/total_degree_start_systems.hpp"

namespace {

using namespace quellix;

double peak_rss_mb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// x1 - 1; ...; xn - 1; and its total-degree start system.
struct diagonal {
  standard_complex_poly_systems::poly_sys p, q;
  standard_complex_solutions::solution_list qsols;
  explicit diagonal(int n) {
    gateway_initialisation::initialise_gateway();
    symbol_table::init(n);
    std::string s;
    for (int i = 1; i <= n; ++i) s += "x" + std::to_string(i) + " - 1;";
    p = standard_complex_poly_strings::parse(n, n, s);
    total_degree_start_systems::start_system(p, q, qsols);
  }
};

void BM_create_homotopy(benchmark::State& state) {
  const diagonal d(static_cast<int>(state.range(0)));
  const auto gamma = standard_complex_numbers::create(0.793450603947633, -0.608634651572795);
  for (auto _ : state) {
    standard_homotopy::create(d.p, d.q, 2, gamma);
    standard_homotopy::clear();
  }
  state.counters["peak_rss_MB"] = peak_rss_mb();
}
BENCHMARK(BM_create_homotopy)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_job16(benchmark::State& state) {
  const diagonal d(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    quellix_operations::clear();
    quellix_operations::store_target_system(d.p);
    quellix_operations::store_start_system(d.q);
    quellix_operations::store_start_solutions(d.qsols);
    if (use_c2qlx(16, nullptr, nullptr, nullptr) != 0) state.SkipWithError("job 16 failed");
  }
  quellix_operations::clear();
  state.counters["peak_rss_MB"] = peak_rss_mb();
}
BENCHMARK(BM_job16)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(1)->Unit(
    benchmark::kMillisecond);

void BM_job42(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  gateway_initialisation::initialise_gateway();
  symbol_table::init(n);
  std::string s = "x1 - 1;";
  for (int i = 2; i <= n; ++i) s += "0;";
  systems_container::initialize(standard_complex_poly_strings::parse(n, n, s));
  int dim = 0;
  for (auto _ : state)
    if (use_c2qlx(42, &dim, nullptr, nullptr) != 0) state.SkipWithError("job 42 failed");
  state.counters["peak_rss_MB"] = peak_rss_mb();
}
BENCHMARK(BM_job42)->Arg(1024)->Arg(4096)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
