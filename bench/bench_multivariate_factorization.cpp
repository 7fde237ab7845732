// The stages of the factorization of one polynomial in 3 unknowns, each
// timed apart in the same run as a multiple of the time of one path of
// silent_hypersurface_sampler between two random lines on the same
// polynomial: the monodromy grouping (factor) and its certificate
// (certify), the combinatorial grouping (trace_factor), the interpolation
// of the factors it found (interpolate) and their product (multiply). The
// polynomials, of a fixed seed: the product of two random dense quadrics,
// and an irreducible random dense quartic. Beside each ratio, the number
// of paths the stage tracked, counted once from its report before the
// timing (the verdict line per path of the reporting sampler; for the full
// grids of the interpolation, ((e + 1)^2 - 1) e paths per factor of degree
// e). The monodromy loops draw new lines at every run, so their count of
// paths varies from run to run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "components/hypersurface_sample_grids.hpp"
#include "components/hypersurface_samplers.hpp"
#include "components/multivariate_factorization.hpp"
#include "dense_polynomials.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace {

using namespace quellix;
namespace hs = hypersurface_samplers;
namespace mvf = multivariate_factorization;
namespace scp = standard_complex_polynomials;
namespace srv = standard_random_vectors;
namespace tf = text_files;
using clock_type = std::chrono::steady_clock;
using seconds = std::chrono::duration<double>;

constexpr natural unknowns = 3;

scp::poly two_quadrics() {
  scp::poly p = bench_polynomials::dense_polynomial(2);
  scp::mul(p, bench_polynomials::dense_polynomial(2));
  return p;
}
scp::poly quartic() { return bench_polynomials::dense_polynomial(4); }

// What one grouping returns.
struct grouping {
  mvf::link_to_vecvec factors;
  mvf::natural_vector mf, mw;
  mvf::vector b{1, unknowns}, v{1, unknowns}, wp;
  mvf::link_to_poly_sys rdp;
  bool fail = false;
};

std::size_t paths_in(const std::string& report) {
  std::size_t n = 0;
  for (std::size_t at = report.find("\nPath "); at != std::string::npos;
       at = report.find("\nPath ", at + 1))
    ++n;
  return n + (report.rfind("Path ", 0) == 0 ? 1 : 0);
}

template <class F>
std::string report_of(F run) {
  tf::file_type f;
  tf::create_string(f);
  run(f);
  return f.text();
}

void stages(benchmark::State& state, scp::poly (*make)()) {
  // A seed whose lines keep the witness points of both polynomials apart
  // (simple points, two and one factors found by both routes).
  standard_random_numbers::set_seed(1);
  const scp::poly p = make();
  const natural d = static_cast<natural>(scp::degree(p));
  hs::eval_poly_sys ep(0, unknowns);
  ep(0) = standard_complex_poly_functions::create(p);
  for (integer i = 1; i <= static_cast<integer>(unknowns); ++i)
    ep(i) = standard_complex_poly_functions::create(scp::diff(std::as_const(p), i));
  const mvf::vector b = srv::random_complex_vector(1, unknowns);
  const mvf::vector v = srv::random_complex_vector(1, unknowns);
  const mvf::vector b1 = srv::random_complex_vector(1, unknowns);
  const mvf::vector v1 = srv::random_complex_vector(1, unknowns);
  mvf::vector t0(1, static_cast<integer>(d));
  (void)hs::generic_points(p, ep, d, b, v, 1.0e-13, 20 * d, t0);

  // The paths of every stage, from its report.
  grouping g, h;
  const std::size_t factor_paths = paths_in(report_of([&](tf::file_type& f) {
    mvf::factor(f, false, p, unknowns, d, g.factors, g.mf, g.b, g.v, g.wp, g.mw, g.rdp, g.fail);
  }));
  const std::size_t certify_paths = paths_in(report_of([&](tf::file_type& f) {
    (void)mvf::certify(f, p, g.b, g.v, g.wp, g.mw, *g.factors, g.mf, g.rdp);
  }));
  mvf::double_vector r(1, static_cast<integer>(d)), R(1, static_cast<integer>(d));
  const std::string trace_report = report_of([&](tf::file_type& f) {
    mvf::trace_factor(f, p, unknowns, d, h.factors, h.mf, h.b, h.v, h.wp, h.mw, h.rdp, r, R,
                      h.fail);
  });
  const std::size_t trace_paths = paths_in(trace_report);
  std::size_t interpolate_paths = 0;
  for (integer i = h.factors->first(); i <= h.factors->last(); ++i) {
    const std::size_t e =
        static_cast<std::size_t>(((*h.factors)(i)->last() - (*h.factors)(i)->first() + 1));
    interpolate_paths += ((e + 1) * (e + 1) - 1) * e;
  }

  clock_type::duration path{}, factor{}, certify{}, trace{}, interpolate{}, multiply{};
  for (auto _ : state) {
    mvf::vector t = t0;
    auto c0 = clock_type::now();
    hs::silent_hypersurface_sampler(ep, b, v, b1, v1, t);
    path += clock_type::now() - c0;
    benchmark::DoNotOptimize(t(1));

    grouping m;
    c0 = clock_type::now();
    mvf::factor(p, unknowns, d, m.factors, m.mf, m.b, m.v, m.wp, m.mw, m.rdp, m.fail);
    factor += clock_type::now() - c0;
    c0 = clock_type::now();
    const double cert = mvf::certify(p, m.b, m.v, m.wp, m.mw, *m.factors, m.mf, m.rdp);
    certify += clock_type::now() - c0;
    benchmark::DoNotOptimize(cert);

    grouping c;
    c0 = clock_type::now();
    mvf::trace_factor(p, unknowns, d, c.factors, c.mf, c.b, c.v, c.wp, c.mw, c.rdp, r, R, c.fail);
    trace += clock_type::now() - c0;
    c0 = clock_type::now();
    const mvf::link_to_poly_sys f =
        mvf::interpolate(p, c.b, c.v, c.wp, c.mw, *c.factors, c.mf, c.rdp);
    interpolate += clock_type::now() - c0;
    c0 = clock_type::now();
    scp::poly q = mvf::multiply(*f, c.mf);
    multiply += clock_type::now() - c0;
    benchmark::DoNotOptimize(q);
  }
  hypersurface_sample_grids::clear();
  // Both sides summed over the same runs: the time of a stage over the
  // time of one path.
  const double one_path = seconds(path).count() / static_cast<double>(d);
  auto in_paths = [&](clock_type::duration x) { return seconds(x).count() / one_path; };
  state.counters["factor/path"] = in_paths(factor);
  state.counters["factor_paths"] = static_cast<double>(factor_paths);
  state.counters["certify/path"] = in_paths(certify);
  state.counters["certify_paths"] = static_cast<double>(certify_paths);
  state.counters["trace/path"] = in_paths(trace);
  state.counters["trace_paths"] = static_cast<double>(trace_paths);
  state.counters["interp/path"] = in_paths(interpolate);
  state.counters["interp_paths"] = static_cast<double>(interpolate_paths);
  state.counters["multiply/path"] = in_paths(multiply);
}

void two_quadrics_in_3_unknowns(benchmark::State& state) { stages(state, two_quadrics); }
void quartic_in_3_unknowns(benchmark::State& state) { stages(state, quartic); }

}  // namespace

BENCHMARK(two_quadrics_in_3_unknowns)->Unit(benchmark::kMillisecond);
BENCHMARK(quartic_in_3_unknowns)->Unit(benchmark::kMillisecond);
