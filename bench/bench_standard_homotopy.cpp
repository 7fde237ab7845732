// The homotopy's three point operations (H, dH/dt, dH/dx into caller
// storage) for a 10-unknown dense quadratic target, start x_i^2 - 1 and
// k = 2, measured side by side with the target's own value and Jacobian
// forms (the caller-storage evaluation forms on the same system) in the
// same loop, and reported as the ratio of the two times. Off t = 0 and 1 the
// homotopy polynomials hold about twice the terms of the target, so a ratio
// near 2 means no work of the homotopy's own. At t = 0 and t = 1 the ratios
// are to the start and to the target forms alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "continuation/standard_homotopy.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "quadric_systems.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace {

using namespace quellix;
using vector = standard_complex_vectors::vector;
using matrix = standard_complex_matrices::matrix;

using namespace quellix_bench;

struct fixture {
  std::mt19937_64 g{20261215};
  poly_sys p = dense_quadrics(g);
  poly_sys q = squares_minus_one();
  vector x = vector(1, n);
  vector y = vector(1, n), dy = vector(1, n);
  matrix a = matrix(1, n, 1, n);
  fixture() {
    for (complex_number& c : x) c = draw(g);
    standard_homotopy::create(p, q, 2, draw(g));
  }
  ~fixture() { standard_homotopy::clear(); }
};

using clock_type = std::chrono::steady_clock;

// Time of the homotopy's three operations at t over the time of the
// baseline's value and Jacobian of the system s, in alternating batches.
void ratio_at(benchmark::State& state, const complex_number& t, bool start) {
  fixture fx;
  const poly_sys& s = start ? fx.q : fx.p;
  const auto f = standard_complex_poly_sysfun::create(s);
  const auto jf = standard_complex_jaco_matrices::create(standard_complex_jaco_matrices::create(s));
  const standard_homotopy::functions h;
  constexpr int batch = 64;
  clock_type::duration hom{}, base{};
  for (auto _ : state) {
    auto t0 = clock_type::now();
    for (int i = 0; i < batch; ++i) {
      h.eval(fx.y, fx.x, t);
      h.diff_t(fx.dy, fx.x, t);
      h.diff_x(fx.a, fx.x, t);
      benchmark::DoNotOptimize(fx.a.data());
    }
    auto t1 = clock_type::now();
    for (int i = 0; i < batch; ++i) {
      standard_complex_poly_sysfun::eval(fx.y, f, fx.x);
      standard_complex_jaco_matrices::eval(fx.a, jf, fx.x);
      benchmark::DoNotOptimize(fx.a.data());
    }
    auto t2 = clock_type::now();
    hom += t1 - t0;
    base += t2 - t1;
  }
  state.counters["ratio"] =
      std::chrono::duration<double>(hom).count() / std::chrono::duration<double>(base).count();
  state.counters["homotopy_calls/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * batch / std::chrono::duration<double>(hom).count());
}

void off_the_ends(benchmark::State& state) { ratio_at(state, {0.37, 0.21}, false); }
void at_zero_over_start(benchmark::State& state) { ratio_at(state, {0.0, 0.0}, true); }
void at_one_over_target(benchmark::State& state) { ratio_at(state, {1.0, 0.0}, false); }

BENCHMARK(off_the_ends)->Name("homotopy_10/t_0.37+0.21i_over_target");
BENCHMARK(at_zero_over_start)->Name("homotopy_10/t_0_over_start");
BENCHMARK(at_one_over_target)->Name("homotopy_10/t_1_over_target");

}  // namespace
