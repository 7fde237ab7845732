// What the gateway adds to a solve: the road of one request of the Java
// bridge on the serialized cyclic 5-roots system (parsing, the containers,
// the copies out), side by side in one run with the black-box solve of the
// same system parsed directly; the ratio compares the two.
#include <benchmark/benchmark.h>

#include <string>

#include "black_box/black_box_solvers.hpp"
#include "gateway/gateway_initialisation.hpp"
#include "gateway/quellix4java_quellix.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "ratio_report.hpp"

namespace {

using namespace quellix;

const std::string cyclic5[] = {
    "x1 + x2 + x3 + x4 + x5;", "x1*x2 + x2*x3 + x3*x4 + x4*x5 + x5*x1;",
    "x1*x2*x3 + x2*x3*x4 + x3*x4*x5 + x4*x5*x1 + x5*x1*x2;",
    "x1*x2*x3*x4 + x2*x3*x4*x5 + x3*x4*x5*x1 + x4*x5*x1*x2 + x5*x1*x2*x3;", "x1*x2*x3*x4*x5 - 1;"};

std::string serialized() {
  std::string s = "5";
  for (const std::string& p : cyclic5) s += "$5$" + p;
  return s;
}

void BM_bridge(benchmark::State& state) {
  gateway_initialisation::initialise_gateway();
  const std::string s = serialized();
  int found = 0;
  for (auto _ : state) {
    standard_random_numbers::set_seed(20261216);
    found = quellix4java_quellix::solve_system_with_qlx(s).number_of_solutions;
  }
  state.counters["solutions"] = found;
}
BENCHMARK(BM_bridge)->Unit(benchmark::kMillisecond);

void BM_direct(benchmark::State& state) {
  gateway_initialisation::initialise_gateway();
  symbol_table::init(5);
  std::string text;
  for (const std::string& p : cyclic5) text += p;
  const auto p = standard_complex_poly_strings::parse(5, 5, text);
  natural found = 0;
  for (auto _ : state) {
    standard_random_numbers::set_seed(20261216);
    natural rc = 0;
    standard_complex_solutions::solution_list sols;
    black_box_solvers::solve(p, rc, sols);
    found = static_cast<natural>(generic_lists::length_of(sols));
    standard_complex_solutions::deep_clear(sols);
  }
  state.counters["solutions"] = found;
}
BENCHMARK(BM_direct)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_report::run(argc, argv,
                           {{"bridge / direct solve (cyclic 5)", "BM_bridge", "BM_direct"}});
}
