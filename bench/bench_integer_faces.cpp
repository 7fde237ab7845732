// The lower faces of lifted supports: create_lower for edges (k = 1) and
// triangles (k = 2) of random supports of 10, 20 and 40 points in 3
// unknowns with liftings 0..23, with the time per candidate (the pairs for
// edges, the triples for triangles).
#include <benchmark/benchmark.h>

#include <random>

#include "polyhedral/polytopes/integer_faces_of_polytope.hpp"
#include "vectors/lists_of_integer_vectors.hpp"

namespace {

using namespace quellix;

lists_of_integer_vectors::list random_lifted_support(integer m) {
  std::mt19937 gen(static_cast<unsigned>(m));
  std::uniform_int_distribution<integer> exponent(0, 5), lifting(0, 23);
  lists_of_integer_vectors::list first, last;
  for (integer i = 0; i < m; ++i) {
    standard_integer_vectors::vector p(1, 4);
    for (integer c = 1; c <= 3; ++c) p(c) = exponent(gen);
    p(4) = lifting(gen);
    lists_of_integer_vectors::append(first, last, p);
  }
  return first;
}

void BM_create_lower(benchmark::State& state) {
  const auto k = static_cast<integer>(state.range(0));
  const auto m = static_cast<integer>(state.range(1));
  const auto support = random_lifted_support(m);
  natural faces = 0;
  for (auto _ : state) {
    auto fs = integer_faces_of_polytope::create_lower(k, 4, support);
    faces = integer_faces_of_polytope::length_of(fs);
    integer_faces_of_polytope::deep_clear(fs);
  }
  const double candidates = k == 1 ? m * (m - 1) / 2.0 : m * (m - 1) * (m - 2) / 6.0;
  state.counters["faces"] = faces;
  state.counters["per_candidate"] = benchmark::Counter(
      candidates, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_create_lower)->ArgsProduct({{1, 2}, {10, 20, 40}})->Unit(benchmark::kMicrosecond);

}  // namespace
