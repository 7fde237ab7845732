// The supports form of mixed_volume (random lifting, lower faces, pruning,
// cell volumes) on four dense quadrics in four unknowns and on three random
// supports of 10 points in three unknowns, beside its two stages alone on
// one fixed lifting: the lower-face enumeration and the pruning. The ratios
// give the share of the face enumeration and of the pruning in the whole.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/polytopes/integer_faces_of_polytope.hpp"
#include "polyhedral/subdivisions/integer_lifting_functions.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/integer_pruning_methods.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"
#include "ratio_report.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_integer_vectors.hpp"

namespace {

using namespace quellix;
namespace aivl = arrays_of_integer_vector_lists;
namespace ifp = integer_faces_of_polytope;
using ivector = standard_integer_vectors::vector;

// A support of every monomial of degree at most 2 in n unknowns.
lists_of_integer_vectors::list dense_quadric(integer n) {
  lists_of_integer_vectors::list first, last;
  ivector p(1, n);
  for (integer i = 0; i <= n; ++i)
    for (integer j = i; j <= n; ++j) {
      for (integer& e : p) e = 0;
      if (i > 0) p(i) += 1;
      if (j > 0) p(j) += 1;
      if (!lists_of_integer_vectors::is_in(first, p))
        lists_of_integer_vectors::append(first, last, p);
    }
  return first;
}

lists_of_integer_vectors::list random_support(std::mt19937& gen, integer n, integer m) {
  std::uniform_int_distribution<integer> exponent(0, 5);
  lists_of_integer_vectors::list first, last;
  while (static_cast<integer>(generic_lists::length_of(first)) < m) {
    ivector p(1, n);
    for (integer& e : p) e = exponent(gen);
    if (!lists_of_integer_vectors::is_in(first, p))
      lists_of_integer_vectors::append(first, last, p);
  }
  return first;
}

// Case 0: four dense quadrics (one distinct support); case 1: three random
// supports of 10 points.
struct tuple {
  integer n;
  aivl::array_of_lists supports;
  ivector mix;
  explicit tuple(int which) {
    if (which == 0) {
      n = 4;
      supports = aivl::array_of_lists(1, 4);
      for (auto& s : supports) s = dense_quadric(4);
      mix = ivector(1, 1);
      mix(1) = 4;
    } else {
      n = 3;
      std::mt19937 gen(2026);
      supports = aivl::array_of_lists(1, 3);
      for (auto& s : supports) s = random_support(gen, 3, 10);
      mix = ivector(1, 3);
      for (integer& m : mix) m = 1;
    }
  }
  ~tuple() { aivl::deep_clear(supports); }
  tuple(const tuple&) = delete;
  tuple& operator=(const tuple&) = delete;
};

// The distinct supports lifted at random in 0..23 (a fixed seed).
aivl::array_of_lists fixed_lifting(const tuple& t) {
  standard_random_numbers::set_seed(7);
  aivl::array_of_lists lifted(1, t.mix.last());
  integer q = 1;
  for (integer k = 1; k <= t.mix.last(); q += t.mix(k++))
    lifted(k) = integer_lifting_functions::random_lift(0, 23, t.supports(q));
  return lifted;
}

ifp::array_of_faces lower_faces(const tuple& t, const aivl::array_of_lists& lifted) {
  ifp::array_of_faces faces(1, t.mix.last());
  for (integer k = 1; k <= t.mix.last(); ++k)
    faces(k) = ifp::create_lower(t.mix(k), t.n + 1, lifted(k));
  return faces;
}

void BM_mixed_volume(benchmark::State& state) {
  const tuple t(static_cast<int>(state.range(0)));
  standard_random_numbers::set_seed(7);
  integer mv = 0;
  for (auto _ : state) mv = mixed_volume_computation::mixed_volume(t.n, t.supports);
  state.counters["volume"] = mv;
}

void BM_face_enumeration(benchmark::State& state) {
  const tuple t(static_cast<int>(state.range(0)));
  aivl::array_of_lists lifted = fixed_lifting(t);
  for (auto _ : state) {
    ifp::array_of_faces faces = lower_faces(t, lifted);
    ifp::deep_clear(faces);
  }
  aivl::deep_clear(lifted);
}

void BM_pruning(benchmark::State& state) {
  const tuple t(static_cast<int>(state.range(0)));
  aivl::array_of_lists lifted = fixed_lifting(t);
  ifp::array_of_faces faces = lower_faces(t, lifted);
  integer_pruning_methods::counts success(1, t.mix.last()), failure(1, t.mix.last());
  natural cells = 0;
  for (auto _ : state) {
    auto s = integer_pruning_methods::create_cs(t.n, t.mix, faces, lifted, success, failure);
    cells = generic_lists::length_of(s);
    integer_mixed_subdivisions::deep_clear(s);
  }
  state.counters["cells"] = cells;
  ifp::deep_clear(faces);
  aivl::deep_clear(lifted);
}

BENCHMARK(BM_mixed_volume)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_face_enumeration)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_pruning)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench_report::ratio> ratios;
  for (const std::string c : {"0", "1"}) {
    const std::string name = c == "0" ? "dense quadrics" : "random 10-point";
    ratios.push_back(
        {"faces / whole, " + name, "BM_face_enumeration/" + c, "BM_mixed_volume/" + c});
    ratios.push_back({"pruning / whole, " + name, "BM_pruning/" + c, "BM_mixed_volume/" + c});
  }
  return bench_report::run(argc, argv, ratios);
}
