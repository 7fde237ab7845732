// hypersurface_sample_grids::full_sample of a random dense cubic in 3
// unknowns (48 samples on 16 lines, 15 of them reached by 3 paths each)
// against the bare sampler: the time per sample of the full grid over the
// time per path of silent_hypersurface_sampler between a line and its
// parallel line with a moved constant term, measured side by side on the
// same polynomial. What the ratio adds to the tracking is the grid's own
// work: the deep copies of the hyperplanes, the solve of offset and the
// packing of samples.
//
// On the same full grid, the trace interpolation of the cubic's surface
// (standard_trace_interpolators::create, then expand) against building the
// grid with full_sample: the interpolation should cost little next to the
// sampling.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "components/hypersurface_sample_grids.hpp"
#include "components/hypersurface_samplers.hpp"
#include "components/standard_plane_representations.hpp"
#include "components/standard_trace_interpolators.hpp"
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

// The cubic of the fixed seed, its evaluation forms, a line and the
// witness points t0 on it; the grids' module initialised with the cubic.
struct cubic_on_a_line {
  scp::poly p = random_cubic();
  hs::eval_poly_sys ep{0, unknowns};
  hs::vector b, v, t0{1, degree};

  cubic_on_a_line() {
    ep(0) = standard_complex_poly_functions::create(p);
    for (integer i = 1; i <= unknowns; ++i)
      ep(i) = standard_complex_poly_functions::create(scp::diff(std::as_const(p), i));
    b = unit_circle_vector();
    v = unit_circle_vector();
    hs::natural_vector m(1, degree);
    (void)hs::generic_points(p, ep, degree, b, v, 1e-12, 10 * degree, t0, m);
    hsg::initialize(p);
  }
};

void full_grid_over_sampler(benchmark::State& state) {
  standard_random_numbers::set_seed(20261216);
  const cubic_on_a_line c;
  const hs::eval_poly_sys& ep = c.ep;
  const hs::vector &b = c.b, &v = c.v, &t0 = c.t0;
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

void interpolation_over_full_grid(benchmark::State& state) {
  standard_random_numbers::set_seed(20261216);
  const cubic_on_a_line c;
  clock_type::duration grids{}, interpolations{};
  for (auto _ : state) {
    auto c0 = clock_type::now();
    hsg::stacked_sample_grid g = hsg::full_sample(c.b, c.v, c.t0);
    grids += clock_type::now() - c0;
    c0 = clock_type::now();
    standard_trace_interpolators::trace_interpolator t =
        standard_trace_interpolators::create(g, degree);
    scp::poly e = standard_trace_interpolators::expand(t);
    interpolations += clock_type::now() - c0;
    benchmark::DoNotOptimize(e);
    standard_trace_interpolators::clear(t);
    standard_stacked_sample_grids::clear(g);
  }
  hsg::clear();
  state.counters["ratio"] = std::chrono::duration<double>(interpolations).count() /
                            std::chrono::duration<double>(grids).count();
}

}  // namespace

BENCHMARK(full_grid_over_sampler)->Unit(benchmark::kMillisecond);
BENCHMARK(interpolation_over_full_grid)->Unit(benchmark::kMillisecond);
