// What job 16 adds to homotopy continuation: cyclic 5-roots from its
// total-degree start system (120 paths) solved through the gateway, side
// by side in one run with the same start solutions tracked by the silent
// list continuation on standard_homotopy with the same gamma and refined
// by silent_root_refiner with the same tolerances; the ratio compares the
// two (job 16 adds only copies of the lists and the walk of its
// multiplicities).
#include <benchmark/benchmark.h>

#include <string>

#include "continuation/continuation_parameters.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/standard_homotopy.hpp"
#include "gateway/gateway_initialisation.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/use_c2qlx.h"
#include "newton/standard_root_refiners.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "ratio_report.hpp"
#include "start_systems/total_degree_start_systems.hpp"

namespace {

using namespace quellix;
namespace scs = standard_complex_solutions;

struct cyclic5 {
  standard_complex_poly_systems::poly_sys p, q;
  scs::solution_list qsols;
  cyclic5() {
    gateway_initialisation::initialise_gateway();
    symbol_table::init(5);
    p = standard_complex_poly_strings::parse(
        5, 5,
        "x1 + x2 + x3 + x4 + x5;x1*x2 + x2*x3 + x3*x4 + x4*x5 + x5*x1;"
        "x1*x2*x3 + x2*x3*x4 + x3*x4*x5 + x4*x5*x1 + x5*x1*x2;"
        "x1*x2*x3*x4 + x2*x3*x4*x5 + x3*x4*x5*x1 + x4*x5*x1*x2 + x5*x1*x2*x3;"
        "x1*x2*x3*x4*x5 - 1;");
    total_degree_start_systems::start_system(p, q, qsols);
  }
};

cyclic5& data() {
  static cyclic5 d;
  return d;
}

void BM_job16(benchmark::State& state) {
  cyclic5& d = data();
  quellix_operations::clear();
  quellix_operations::store_target_system(d.p);
  quellix_operations::store_start_system(d.q);
  quellix_operations::store_start_solutions(d.qsols);
  natural found = 0;
  for (auto _ : state) {
    use_c2qlx(16, nullptr, nullptr, nullptr);
    found = generic_lists::length_of(quellix_operations::retrieve_target_solutions());
  }
  state.counters["paths"] = found;
}
BENCHMARK(BM_job16)->Unit(benchmark::kMillisecond);

void BM_continuation(benchmark::State& state) {
  cyclic5& d = data();
  const auto gamma = standard_complex_numbers::create(0.793450603947633, -0.608634651572795);
  standard_homotopy::clear();
  standard_homotopy::create(d.p, d.q, 2, gamma);
  const standard_homotopy::functions h;
  natural found = 0;
  for (auto _ : state) {
    continuation_parameters::tune(2);
    scs::solution_list sols;
    scs::copy(d.qsols, sols);
    list_continuation::track(h, sols, false, standard_complex_numbers::create(1.0));
    natural numit = 0;
    standard_root_refiners::silent_root_refiner(d.p, sols, 1.0e-13, 1.0e-13, 1.0e-8, numit, 4,
                                                false);
    found = generic_lists::length_of(sols);
    scs::deep_clear(sols);
  }
  standard_homotopy::clear();
  state.counters["paths"] = found;
}
BENCHMARK(BM_continuation)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_report::run(
      argc, argv, {{"job 16 / list continuation (cyclic 5)", "BM_job16", "BM_continuation", 1.05}});
}
