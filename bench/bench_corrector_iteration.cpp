// One corrector iteration of the double-precision tracker against one block
// evaluation of the same forms plus one LU, on katsura-8, cyclic-8 and
// noon-8, each tracked from its total-degree start system x_i^d_i - 1
// (linear homotopy, k = 2, a random gamma) at a random point and
// t = 0.37 + 0.01i, off both ends:
//   iteration  one pass of the corrector's loop (generic_correctors::correct
//              on the module's homotopy: dH/dx, lufac, lusolve, the update,
//              H at the new point and the norms), timed as the corrector
//              with one iteration less the corrector with none (which
//              evaluates only the first residual);
//   kernels    the homotopy's own H and dH/dx at the point, lufac, lusolve;
//   block      one evaluation block of the homotopy's polynomials and their
//              Jacobian in x at (x, t), lufac, lusolve: the least the
//              iteration must do with the same forms;
//   forms      the same forms evaluated one by one (eval(y, f, x) and
//              eval(a, j, x)), lufac, lusolve: the kernels as they were
//              before the homotopies evaluated blocks.
// The four are timed in alternating batches in one loop (side by side) and
// reported as iteration / block (goal at most 1.3), kernels / block and
// forms / block.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "../tests/polynomials/benchmark_systems.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/path_reports.hpp"
#include "continuation/path_workspace.hpp"
#include "continuation/standard_continuation_data.hpp"
#include "continuation/standard_correctors.hpp"
#include "continuation/standard_homotopy.hpp"
#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "polynomials/generic_evaluation_blocks.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "ratio_report.hpp"

namespace {

using namespace quellix;
using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::poly_sys;
using vector = standard_complex_vectors::vector;
using clock_type = std::chrono::steady_clock;

constexpr unsigned seed = 20261216;

// x_i^d_i - 1, d_i the degree of p_i.
poly_sys total_degree_start(const poly_sys& p) {
  const integer n = p.last();
  poly_sys q(1, n);
  for (integer i = 1; i <= n; ++i) {
    auto d = std::make_shared<standard_natural_vectors::vector>(1, n);
    (*d)(i) = standard_complex_polynomials::degree(p(i));
    standard_complex_polynomials::add(q(i), standard_complex_polynomials::term{{1.0, 0.0}, d});
    standard_complex_polynomials::add(
        q(i), standard_complex_polynomials::term{
                  {-1.0, 0.0}, std::make_shared<standard_natural_vectors::vector>(1, n)});
  }
  return q;
}

// The forms of the homotopy's polynomials (t last) and of their Jacobian
// in x (t's column left out).
struct homotopy_forms {
  standard_complex_poly_sysfun::eval_poly_sys f;
  standard_complex_jaco_matrices::eval_jaco_mat j;
  explicit homotopy_forms(integer n) {
    const poly_sys& h = standard_homotopy::homotopy_system();
    f = standard_complex_poly_sysfun::create(h);
    const auto all = standard_complex_jaco_matrices::create(h);
    standard_complex_jaco_matrices::jaco_mat jx(1, n, 1, n);
    for (integer i = 1; i <= n; ++i)
      for (integer k = 1; k <= n; ++k) jx(i, k) = all(i, k);
    j = standard_complex_jaco_matrices::create(jx);
  }
};

// The ratios of the last run of each system, for the table at the end.
std::map<std::string, double>& ratios() {
  static std::map<std::string, double> r;
  return r;
}

double seconds(clock_type::duration d) { return std::chrono::duration<double>(d).count(); }

void corrector_iteration(benchmark::State& state, const poly_sys& p, const std::string& name) {
  const integer n = p.last();
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  standard_homotopy::create(p, total_degree_start(p), 2, complex_number{u(g), u(g)});
  const standard_homotopy::functions h;
  const homotopy_forms forms(n);
  const generic_evaluation_blocks::eval_block<complex_number> block(forms.f, forms.j);
  const complex_number t{0.37, 0.01};
  vector x0(1, n), full(1, n + 1);
  for (complex_number& c : x0) c = {u(g), u(g)};
  for (integer i = 1; i <= n; ++i) full(i) = x0(i);
  full(n + 1) = t;

  continuation_parameters::initialise();
  auto none = continuation_parameters::create_for_path_corr();
  none.rel_correction_tol = none.abs_correction_tol = 0.0;
  none.rel_residual_tol = none.abs_residual_tol = 0.0;
  none.max_iterations = 0;
  auto one = none;
  one.max_iterations = 1;
  auto sol = std::make_shared<standard_complex_solutions::solution>(n);
  sol->t = t;
  auto s = standard_continuation_data::shallow_create(sol);
  path_workspace::workspace w(n);
  const auto correct = [&](const standard_continuation_data::corr_pars& c) {
    sol->v = x0;
    standard_correctors::affine_corrector(h, path_reports::silent{}, w, s, c,
                                          standard_correctors::stage::path);
    benchmark::DoNotOptimize(sol->v.data());
  };
  const auto lu = [&] {
    integer info = 0;
    standard_complex_linear_solvers::lufac(w.jacobian, n, w.pivots, info);
    benchmark::DoNotOptimize(info);
    standard_complex_linear_solvers::lusolve(w.jacobian, n, w.pivots, w.dx);
    benchmark::DoNotOptimize(w.dx.data());
  };

  constexpr int batch = 32;
  clock_type::duration with_one{}, with_none{}, kernels{}, blocked{}, one_by_one{};
  for (auto _ : state) {
    auto t0 = clock_type::now();
    for (int k = 0; k < batch; ++k) correct(one);
    auto t1 = clock_type::now();
    for (int k = 0; k < batch; ++k) correct(none);
    auto t2 = clock_type::now();
    for (int k = 0; k < batch; ++k) {
      h.eval(w.y, x0, t);
      h.diff_x(w.jacobian, x0, t);
      w.dx = w.y;
      lu();
    }
    auto t3 = clock_type::now();
    for (int k = 0; k < batch; ++k) {
      block.eval(w.y, w.jacobian, full);
      w.dx = w.y;
      lu();
    }
    auto t4 = clock_type::now();
    for (int k = 0; k < batch; ++k) {
      standard_complex_poly_sysfun::eval(w.y, forms.f, full);
      standard_complex_jaco_matrices::eval(w.jacobian, forms.j, full);
      w.dx = w.y;
      lu();
    }
    auto t5 = clock_type::now();
    with_one += t1 - t0;
    with_none += t2 - t1;
    kernels += t3 - t2;
    blocked += t4 - t3;
    one_by_one += t5 - t4;
  }
  const double base = seconds(blocked);
  const double iteration = (seconds(with_one) - seconds(with_none)) / base;
  state.counters["iteration/block"] = iteration;
  state.counters["kernels/block"] = seconds(kernels) / base;
  ratios()["iteration / block + LU, " + name] = iteration;
  ratios()["kernels / block + LU, " + name] = seconds(kernels) / base;
  ratios()["forms / block + LU, " + name] = seconds(one_by_one) / base;
  state.counters["forms/block"] = seconds(one_by_one) / base;
  state.counters["block_us"] =
      1.0e6 * base / (static_cast<double>(state.iterations()) * static_cast<double>(batch));
  state.SetLabel(name);
  standard_homotopy::clear();
}

}  // namespace

int main(int argc, char** argv) {
  static const poly_sys systems[] = {quellix_test::katsura(8), quellix_test::cyclic(8),
                                     quellix_test::noon(8)};
  static const char* names[] = {"katsura-8", "cyclic-8", "noon-8"};
  for (int k = 0; k < 3; ++k)
    benchmark::RegisterBenchmark(
        (std::string("corrector_iteration/") + names[k]).c_str(),
        [k](benchmark::State& s) { corrector_iteration(s, systems[k], names[k]); })
        ->MinTime(1.0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\n%-40s %10s %8s\n", "ratio", "measured", "goal");
  for (const auto& [label, q] : ratios())
    bench_report::print_line(label, q, label.starts_with("iteration") ? 1.3 : 0.0);
  benchmark::Shutdown();
  return 0;
}
