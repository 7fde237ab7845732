// hypersurface_sample_grids::full_sample of a random dense cubic in 3
// unknowns (48 samples on 16 lines, 15 of them reached by 3 paths each)
// against the bare sampler: the time per sample of the full grid over the
// time per path of silent_hypersurface_sampler between a line and its
// parallel line with a moved constant term, measured side by side on the
// same polynomial. What the ratio adds to the tracking is the grid's own
// work: the deep copies of the hyperplanes, the solve of offset and the
// packing of samples.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "components/hypersurface_sample_grids.hpp"
#include "components/hypersurface_samplers.hpp"
#include "components/standard_plane_representations.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"

namespace {

using namespace quellix;
namespace hs = hypersurface_samplers;
namespace hsg = hypersurface_sample_grids;
namespace scp = standard_complex_polynomials;
using clock_type = std::chrono::steady_clock;

constexpr integer unknowns = 3;
constexpr integer degree = 3;

// The 20 monomials x1^a x2^b x3^c of degree at most 3, unit-circle
// coefficients.
scp::poly random_cubic() {
  scp::poly p;
  for (integer code = 0; code < 64; ++code) {
    const integer a = code % 4, b = (code / 4) % 4, c = code / 16;
    if (a + b + c > degree) continue;
    auto dg = std::make_shared<standard_natural_vectors::vector>(1, unknowns);
    (*dg)(1) = a;
    (*dg)(2) = b;
    (*dg)(3) = c;
    scp::add(p, scp::term{standard_random_numbers::random1(), dg});
  }
  return p;
}

hs::vector unit_circle_vector() {
  hs::vector v(1, unknowns);
  for (integer i = 1; i <= unknowns; ++i) v(i) = standard_random_numbers::random1();
  return v;
}

void full_grid_over_sampler(benchmark::State& state) {
  standard_random_numbers::set_seed(20261216);
  const scp::poly p = random_cubic();
  hs::eval_poly_sys ep(0, unknowns);
  ep(0) = standard_complex_poly_functions::create(p);
  for (integer i = 1; i <= unknowns; ++i)
    ep(i) = standard_complex_poly_functions::create(scp::diff(std::as_const(p), i));
  const hs::vector b = unit_circle_vector(), v = unit_circle_vector();
  hs::vector t0(1, degree);
  hs::natural_vector m(1, degree);
  (void)hs::generic_points(p, ep, degree, b, v, 1e-12, 10 * degree, t0, m);
  hsg::initialize(p);
  // The baseline's line: hyperplane 1 of the line with a new constant.
  standard_complex_vecvecs::vecvec s = standard_plane_representations::equations1(b, v);
  (*s(1))(0) = standard_random_numbers::random1();
  const hs::vector b1 = hsg::offset(s, b);

  clock_type::duration grids{}, paths{};
  for (auto _ : state) {
    auto c0 = clock_type::now();
    hsg::stacked_sample_grid g = hsg::full_sample(b, v, t0);
    grids += clock_type::now() - c0;
    standard_stacked_sample_grids::clear(g);
    hs::vector t = t0;
    c0 = clock_type::now();
    hs::silent_hypersurface_sampler(ep, b, v, b1, v, t);
    paths += clock_type::now() - c0;
    benchmark::DoNotOptimize(t(1));
  }
  hsg::clear();
  const double runs = static_cast<double>(state.iterations());
  const double samples = standard_stacked_sample_grids::full_grid_size(unknowns, degree);
  const double per_sample = std::chrono::duration<double>(grids).count() / (runs * samples);
  const double per_path = std::chrono::duration<double>(paths).count() / (runs * degree);
  state.counters["samples"] = samples;
  state.counters["ratio"] = per_sample / per_path;
}

}  // namespace

BENCHMARK(full_grid_over_sampler)->Unit(benchmark::kMillisecond);
