// What the cell jobs add to polyhedral continuation: cyclic 5-roots after
// jobs 78 (its mixed cells), 96 (a random coefficient system) and 101 (the
// polyhedral homotopy), every path tracked one call at a time through the
// gateway (jobs 102, 103 and 104), side by side in one run with the
// continuation of the same random coefficient system on the same cells by
// floating_polyhedral_continuation::mixed_solve; both track the same
// paths, so the ratio of the times is the ratio of the times per path.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gateway/cells_container.hpp"
#include "gateway/gateway_initialisation.hpp"
#include "gateway/solutions_container.hpp"
#include "gateway/use_c2qlx.h"
#include "polyhedral/continuation/floating_polyhedral_continuation.hpp"
#include "polyhedral/continuation/laurent_coefficient_forms.hpp"
#include "polynomials/exponent_vectors.hpp"
#include "polynomials/standard_poly_laur_convertors.hpp"
#include "ratio_report.hpp"

namespace {

using namespace quellix;

const std::string cyclic5[] = {
    "x1 + x2 + x3 + x4 + x5;", "x1*x2 + x2*x3 + x3*x4 + x4*x5 + x5*x1;",
    "x1*x2*x3 + x2*x3*x4 + x3*x4*x5 + x4*x5*x1 + x5*x1*x2;",
    "x1*x2*x3*x4 + x2*x3*x4*x5 + x3*x4*x5*x1 + x4*x5*x1*x2 + x5*x1*x2*x3;", "x1*x2*x3*x4*x5 - 1;"};

// Cyclic 5-roots in the systems container, its configuration, random
// coefficient system and homotopy in the cells container, once.
int mixed_volume() {
  static const int mv = [] {
    gateway_initialisation::initialise_gateway();
    int n = 5;
    use_c2qlx(23, &n, nullptr, nullptr);
    for (int k = 1; k <= 5; ++k) {
      std::vector<int> b(cyclic5[k - 1].begin(), cyclic5[k - 1].end());
      int a[3] = {static_cast<int>(b.size()), 5, k};
      use_c2qlx(76, a, b.data(), nullptr);
    }
    int v = 0;
    use_c2qlx(78, &v, nullptr, nullptr);
    use_c2qlx(96, nullptr, nullptr, nullptr);
    return v;
  }();
  return mv;
}

void BM_cell_jobs(benchmark::State& state) {
  mixed_volume();
  natural found = 0;
  for (auto _ : state) {
    use_c2qlx(101, nullptr, nullptr, nullptr);
    const integer cells = static_cast<integer>(cells_container::length());
    for (int k = 1; k <= cells; ++k) {
      int a[1] = {k};
      int b[2] = {0, 0};
      use_c2qlx(102, a, b, nullptr);
      const int m = b[0];
      for (int i = 1; i <= m; ++i) {
        b[0] = i;
        b[1] = 0;
        use_c2qlx(103, a, b, nullptr);
        use_c2qlx(104, a, b, nullptr);
      }
    }
    found = solutions_container::length();
    solutions_container::clear();
  }
  state.counters["paths"] = found;
}
BENCHMARK(BM_cell_jobs)->Unit(benchmark::kMillisecond);

void BM_mixed_solve(benchmark::State& state) {
  mixed_volume();
  const auto q = cells_container::retrieve_random_coefficient_system();
  const auto lq = standard_poly_laur_convertors::polynomial_to_laurent_system(*q);
  const laurent_coefficient_forms::coefficient_form f(lq, exponent_vectors::create(*q));
  const auto mix = cells_container::type_of_mixture();
  const auto lifsup = cells_container::lifted_supports();
  const auto cells = cells_container::retrieve();
  natural found = 0;
  for (auto _ : state) {
    standard_complex_solutions::solution_list sols;
    floating_polyhedral_continuation::mixed_solve(lq, *lifsup, f.hq, f.coeffv, f.expvec, f.jacmat,
                                                  f.mulfac, *mix, *cells, sols);
    found = generic_lists::length_of(sols);
    standard_complex_solutions::deep_clear(sols);
  }
  state.counters["paths"] = found;
}
BENCHMARK(BM_mixed_solve)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_report::run(
      argc, argv,
      {{"cell jobs / mixed_solve per path (cyclic 5)", "BM_cell_jobs", "BM_mixed_solve", 1.1}});
}
