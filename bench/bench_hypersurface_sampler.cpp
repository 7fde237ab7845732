// hypersurface_samplers::silent_hypersurface_sampler moving the 6 witness
// points of a random dense polynomial of degree 6 in 3 unknowns from one
// random line to another: the Newton steps per path (counted once from the
// reporting sampler's lines) and the time per Newton step of the sampler
// over the time of one evaluation of ep(0..3) into caller storage at the
// same point, measured side by side. A Newton step is one such evaluation
// plus the line arithmetic, so the ratio should stay close to 1, above it
// by the predictor and the step-size control.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "components/hypersurface_samplers.hpp"
#include "dense_polynomials.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/generic_poly_system_functions.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"

namespace {

using namespace quellix;
namespace hs = hypersurface_samplers;
namespace scp = standard_complex_polynomials;
namespace scpf = standard_complex_poly_functions;
using clock_type = std::chrono::steady_clock;

constexpr natural n = 3;
constexpr natural d = 6;

hs::vector random_vector() {
  hs::vector v(1, n);
  for (integer i = 1; i <= n; ++i) v(i) = standard_random_numbers::random1();
  return v;
}

void sampler_over_evaluation(benchmark::State& state) {
  standard_random_numbers::set_seed(20261216);
  const scp::poly p = bench_polynomials::dense_polynomial(d);
  hs::eval_poly_sys ep(0, n);
  ep(0) = scpf::create(p);
  for (integer i = 1; i <= n; ++i) ep(i) = scpf::create(scp::diff(std::as_const(p), i));
  const hs::vector b0 = random_vector(), v0 = random_vector();
  const hs::vector b1 = random_vector(), v1 = random_vector();
  hs::vector t0(1, d);
  hs::natural_vector m(1, d);
  (void)hs::generic_points(p, ep, d, b0, v0, 1e-12, 10 * d, t0, m);

  double newton_steps = 0.0;
  {
    text_files::file_type f;
    text_files::create_string(f);
    hs::vector t = t0;
    hs::reporting_hypersurface_sampler(f, ep, b0, v0, b1, v1, true, t);
    for (std::size_t at = f.text().find("  |ft| : "); at != std::string::npos;
         at = f.text().find("  |ft| : ", at + 1))
      newton_steps += 1.0;
  }
  hs::vector x(1, n), y(0, n);
  for (integer i = 1; i <= n; ++i) x(i) = b0(i) + t0(1) * v0(i);
  clock_type::duration sampled{}, evaluated{};
  const int evaluations = 1000;
  for (auto _ : state) {
    hs::vector t = t0;
    auto c0 = clock_type::now();
    hs::silent_hypersurface_sampler(ep, b0, v0, b1, v1, t);
    sampled += clock_type::now() - c0;
    benchmark::DoNotOptimize(t(1));
    c0 = clock_type::now();
    for (int k = 0; k < evaluations; ++k) {
      generic_poly_system_functions::eval(y, ep, x);
      benchmark::DoNotOptimize(y(0));
    }
    evaluated += clock_type::now() - c0;
  }
  const double runs = static_cast<double>(state.iterations());
  const double per_step = std::chrono::duration<double>(sampled).count() / (runs * newton_steps);
  const double per_eval = std::chrono::duration<double>(evaluated).count() / (runs * evaluations);
  state.counters["newton_steps/path"] = newton_steps / static_cast<double>(d);
  state.counters["ratio"] = per_step / per_eval;
}

}  // namespace

BENCHMARK(sampler_over_evaluation)->Unit(benchmark::kMillisecond);
