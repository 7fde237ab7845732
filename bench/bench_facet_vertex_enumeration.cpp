// The lower facets of lifted floating supports two ways: by reverse search
// over the bases of the polar program (create_lower_facets) and by the
// candidate search with a face test per triple (create_lower with k = 2),
// on random supports of 10, 20 and 40 points in 2 unknowns with random
// liftings; the ratio is the reverse search over the candidate search. The
// vertices of random polytopes (cubes cut by random inequalities) are timed
// beside their phase one and minimization alone, the start of every walk.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/polytopes/facet_vertex_enumeration.hpp"
#include "polyhedral/polytopes/floating_faces_of_polytope.hpp"
#include "polyhedral/polytopes/linear_minimization.hpp"
#include "ratio_report.hpp"
#include "vectors/lists_of_floating_vectors.hpp"

namespace {

using namespace quellix;
namespace ffp = floating_faces_of_polytope;
namespace fve = facet_vertex_enumeration;

constexpr double tol = 1.0E-12;

lists_of_floating_vectors::list random_lifted_support(integer m) {
  std::mt19937 gen(static_cast<unsigned>(m));
  std::uniform_real_distribution<double> coordinate(0.0, 5.0), lifting(0.0, 23.0);
  lists_of_floating_vectors::list first, last;
  for (integer i = 0; i < m; ++i) {
    standard_floating_vectors::vector p(1, 3);
    p(1) = coordinate(gen);
    p(2) = coordinate(gen);
    p(3) = lifting(gen);
    lists_of_floating_vectors::append(first, last, p);
  }
  return first;
}

void BM_lower_facets_by_reverse_search(benchmark::State& state) {
  const auto support = random_lifted_support(static_cast<integer>(state.range(0)));
  natural faces = 0;
  for (auto _ : state) {
    auto fs = ffp::create_lower_facets(3, support, tol);
    faces = generic_lists::length_of(fs);
    ffp::deep_clear(fs);
  }
  state.counters["faces"] = faces;
}
BENCHMARK(BM_lower_facets_by_reverse_search)->Arg(10)->Arg(20)->Arg(40);

void BM_lower_facets_by_candidates(benchmark::State& state) {
  const auto support = random_lifted_support(static_cast<integer>(state.range(0)));
  natural faces = 0;
  for (auto _ : state) {
    auto fs = ffp::create_lower(2, 3, support, tol);
    faces = generic_lists::length_of(fs);
    ffp::deep_clear(fs);
  }
  state.counters["faces"] = faces;
}
BENCHMARK(BM_lower_facets_by_candidates)->Arg(10)->Arg(20)->Arg(40);

// The unit cube of dimension n cut by n random inequalities through points
// near its centre.
struct polytope {
  standard_floating_matrices::matrix a;
  standard_floating_vectors::vector b;
};

polytope random_polytope(integer n) {
  std::mt19937 gen(static_cast<unsigned>(n));
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const integer m = 3 * n;
  polytope p{standard_floating_matrices::matrix(1, n, 1, m),
             standard_floating_vectors::vector(1, m)};
  for (integer i = 1; i <= n; ++i) {
    p.a(i, i) = 1.0;
    p.a(i, n + i) = -1.0;
    p.b(n + i) = -1.0;
  }
  for (integer j = 2 * n + 1; j <= m; ++j) {
    double at = 0.0;
    for (integer i = 1; i <= n; ++i) {
      p.a(i, j) = u(gen);
      at += 0.5 * p.a(i, j);
    }
    p.b(j) = at - 0.3;
  }
  return p;
}

void BM_vertices(benchmark::State& state) {
  const polytope p = random_polytope(static_cast<integer>(state.range(0)));
  natural vertices = 0;
  for (auto _ : state) {
    standard_random_numbers::set_seed(12345);
    auto points = fve::enumerate_vertex_points(p.a, p.b, tol);
    vertices = generic_lists::length_of(points);
    generic_lists::clear(points);
  }
  state.counters["vertices"] = vertices;
}
BENCHMARK(BM_vertices)->Arg(3)->Arg(4)->Arg(5);

void BM_vertices_start(benchmark::State& state) {
  const auto n = static_cast<integer>(state.range(0));
  const polytope p = random_polytope(n);
  standard_floating_vectors::vector c(1, n);
  standard_random_numbers::set_seed(12345);
  for (integer i = 1; i <= n; ++i) c(i) = std::abs(standard_random_numbers::random());
  for (auto _ : state) {
    standard_floating_vectors::vector x;
    standard_floating_matrices::matrix inverse;
    standard_integer_vectors::vector basis;
    const integer m = p.a.last_column();
    if (!linear_minimization::feasible(n, m, p.a, p.b, tol, x, inverse, basis))
      benchmark::DoNotOptimize(
          linear_minimization::minimize(n, m, p.a, c, p.b, x, inverse, basis, tol));
  }
}
BENCHMARK(BM_vertices_start)->Arg(3)->Arg(4)->Arg(5);

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench_report::ratio> ratios;
  for (const char* m : {"10", "20", "40"})
    ratios.push_back({std::string("lower facets, reverse / candidates, m=") + m,
                      std::string("BM_lower_facets_by_reverse_search/") + m,
                      std::string("BM_lower_facets_by_candidates/") + m, 0.0});
  for (const char* n : {"3", "4", "5"})
    ratios.push_back({std::string("vertices / their start, n=") + n,
                      std::string("BM_vertices/") + n, std::string("BM_vertices_start/") + n, 0.0});
  return bench_report::run(argc, argv, ratios);
}
