// The hot paths of the vector layer: complex matrix-vector products, the
// norms that every tracker and refiner measures with, and the in-place
// complex vector operations.
#include <benchmark/benchmark.h>

#include <random>

#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace {

using namespace quellix;
using standard_complex_numbers::complex_number;

complex_number random_number(std::mt19937& gen) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  // A braced list is evaluated left to right, so the real part is drawn first and a given seed
  // yields the same numbers everywhere the same distribution is used.
  return {u(gen), u(gen)};
}

standard_complex_vectors::vector random_vector(integer n, std::mt19937& gen) {
  standard_complex_vectors::vector v(1, n);
  for (auto& x : v) x = random_number(gen);
  return v;
}

standard_complex_matrices::matrix random_matrix(integer n, std::mt19937& gen) {
  standard_complex_matrices::matrix a(1, n, 1, n);
  // Fills the n * n entries through the flat storage, in storage order, rather than by row and
  // column index.
  for (std::int64_t k = 0; k < a.size(); ++k) a.data()[k] = random_number(gen);
  return a;
}

void matrix_times_vector(benchmark::State& state) {
  std::mt19937 gen(7);
  const auto n = static_cast<integer>(state.range(0));
  const auto a = random_matrix(n, gen);
  const auto v = random_vector(n, gen);
  for (auto _ : state) benchmark::DoNotOptimize(a * v);
  // An item is one matrix entry, that is one complex product: n = 32 counts 1024 items per
  // iteration.
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(matrix_times_vector)->Arg(8)->Arg(32)->Arg(128);

void matrix_times_vector_in_place(benchmark::State& state) {
  std::mt19937 gen(7);
  const auto n = static_cast<integer>(state.range(0));
  const auto a = random_matrix(n, gen);
  const auto v0 = random_vector(n, gen);
  auto v = v0;
  for (auto _ : state) {
    // The product overwrites v, so v is restored first; otherwise each iteration would multiply
    // the previous result and its entries could grow or shrink without limit. The copy is timed
    // too, but touches n entries against the n * n of the product.
    standard_complex_vectors::copy(v0, v);
    standard_complex_matrices::mul(a, v);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(matrix_times_vector_in_place)->Arg(8)->Arg(32)->Arg(128);

void max_norm(benchmark::State& state) {
  std::mt19937 gen(7);
  const auto v = random_vector(static_cast<integer>(state.range(0)), gen);
  // The norm is not used otherwise; handing it to DoNotOptimize keeps the compiler from dropping
  // the call.
  for (auto _ : state) benchmark::DoNotOptimize(standard_complex_norms_equals::max_norm(v));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(max_norm)->Arg(8)->Arg(128);

void norm2(benchmark::State& state) {
  std::mt19937 gen(7);
  const auto v = random_vector(static_cast<integer>(state.range(0)), gen);
  for (auto _ : state) benchmark::DoNotOptimize(standard_complex_norms_equals::norm2(v));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(norm2)->Arg(8)->Arg(128);

// One Newton-like update: negate, scale and add in place, with no allocation.
void in_place_update(benchmark::State& state) {
  std::mt19937 gen(7);
  const auto n = static_cast<integer>(state.range(0));
  auto x = random_vector(n, gen);
  auto dx = random_vector(n, gen);
  const complex_number step{0.5, 0.25};
  for (auto _ : state) {
    // Both vectors carry over from one iteration to the next. Each pass multiplies dx by -(0.5 +
    // 0.25i), of modulus about 0.56, so the updates shrink and x stays bounded however many
    // iterations run.
    standard_complex_vectors::min(dx);
    standard_complex_vectors::mul(dx, step);
    standard_complex_vectors::add(x, dx);
    benchmark::DoNotOptimize(x.data());
  }
  // Each entry counts once per iteration, although three operations pass over it.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(in_place_update)->Arg(8)->Arg(128);

}  // namespace
