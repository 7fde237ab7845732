// A system and its Jacobian matrix evaluated on katsura-10, cyclic-8, noon-8
// and a dense system in 6 unknowns of degree 4:
//   block     the nested forms of the system and the Jacobian in one block
//             (generic_evaluation_blocks::eval_block);
//   forms     the nested form of every equation and entry, one call each
//             (eval(y, f, x) and eval(a, j, x));
//   same      the straight-line program of bench/straight_line_systems.hpp
//             (generated once by bench/generate_straight_lines.py) with the
//             very product of the library, its ratio prepared once per
//             unknown and point, and the checked sum of the blocks;
//   plain     the same straight line with the four-product formula and
//             unchecked sums: the lower bound.
// Before timing, the block and the forms are checked to give the bits of
// the straight line with the library's product at random points. The table
// at the end gives block / same (goal at most 1.3) and block / plain (goals
// at most 3 on katsura-10 and noon-8, 2.5 on the dense system), each time
// the median of its repetitions; without repetitions on the command line a
// run takes 9, in a random order of the benchmarks, so that a drift of the
// machine's speed meets the block and its baselines alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "polynomials/generic_evaluation_blocks.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "ratio_report.hpp"
#include "straight_line_systems.hpp"

namespace {

using namespace quellix;
using C = standard_complex_numbers::complex_number;
using vec = standard_complex_vectors::vector;
using mat = standard_complex_matrices::matrix;

// The library's product by x[k], prepared once per point, and the checked
// sum of the evaluation steps (the ring's add, inline).
struct same_policy {
  std::vector<standard_complex_numbers::complex_factor> f;
  void prepare(const C* x, int n) {
    f.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
      f[static_cast<std::size_t>(k)] = standard_complex_numbers::complex_factor(x[k]);
  }
  C mul(const C& a, int k) const { return f[static_cast<std::size_t>(k)].times(a); }
  static C add(C a, const C& b) {
    nested_horner_forms::detail::step_sum<C>::add(a, b);
    return a;
  }
};

// The four-product formula and plain sums.
struct plain_policy {
  const C* x = nullptr;
  void prepare(const C* p, int) { x = p; }
  C mul(const C& a, int k) const {
    const C& b = x[k];
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
  }
  static C add(const C& a, const C& b) { return {a.re + b.re, a.im + b.im}; }
};

template <int N>
standard_complex_poly_systems::poly_sys make_system(const straight_lines::term_data<N>* data,
                                                    int terms, int equations) {
  standard_complex_poly_systems::poly_sys p(1, equations);
  for (int t = 0; t < terms; ++t) {
    auto e = std::make_shared<standard_natural_vectors::vector>(1, N);
    for (int k = 0; k < N; ++k) (*e)(k + 1) = data[t].exponents[k];
    add(p(data[t].equation + 1), standard_complex_polynomials::term{{data[t].re, data[t].im}, e});
  }
  return p;
}

struct case_data {
  std::string name;
  int n = 0, m = 0;
  standard_complex_poly_sysfun::eval_poly_sys f;
  standard_complex_jaco_matrices::eval_jaco_mat j;
  generic_evaluation_blocks::eval_block<C> block;
  std::vector<vec> points;
  std::function<void(const same_policy&, C*, C*)> same;
  std::function<void(const plain_policy&, C*, C*)> plain;
};

template <int N>
std::unique_ptr<case_data> make_case(const char* name, const straight_lines::term_data<N>* data,
                                     int terms, int equations,
                                     void (*same)(const same_policy&, C*, C*),
                                     void (*plain)(const plain_policy&, C*, C*)) {
  auto c = std::make_unique<case_data>();
  c->name = name;
  c->n = N;
  c->m = equations;
  const auto p = make_system<N>(data, terms, equations);
  c->f = standard_complex_poly_sysfun::create(p);
  c->j = standard_complex_jaco_matrices::create(standard_complex_jaco_matrices::create(p));
  c->block = generic_evaluation_blocks::eval_block<C>(c->f, c->j);
  std::mt19937_64 rng(77);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int k = 0; k < 64; ++k) {
    vec x(1, N);
    for (integer i = 1; i <= N; ++i) x(i) = {u(rng), u(rng)};
    c->points.push_back(std::move(x));
  }
  c->same = same;
  c->plain = plain;
  return c;
}

std::vector<std::unique_ptr<case_data>>& cases() {
  static std::vector<std::unique_ptr<case_data>> all = [] {
    using namespace straight_lines;
    std::vector<std::unique_ptr<case_data>> r;
    r.push_back(make_case<katsura_10_unknowns>(
        "katsura-10", katsura_10_data, katsura_10_terms, katsura_10_equations,
        katsura_10_values<C, same_policy>, katsura_10_values<C, plain_policy>));
    r.push_back(make_case<cyclic_8_unknowns>("cyclic-8", cyclic_8_data, cyclic_8_terms,
                                             cyclic_8_equations, cyclic_8_values<C, same_policy>,
                                             cyclic_8_values<C, plain_policy>));
    r.push_back(make_case<noon_8_unknowns>("noon-8", noon_8_data, noon_8_terms, noon_8_equations,
                                           noon_8_values<C, same_policy>,
                                           noon_8_values<C, plain_policy>));
    r.push_back(make_case<dense_6_4_unknowns>("dense-6-4", dense_6_4_data, dense_6_4_terms,
                                              dense_6_4_equations, dense_6_4_values<C, same_policy>,
                                              dense_6_4_values<C, plain_policy>));
    return r;
  }();
  return all;
}

bool same_bits(const C* a, const C* b, std::int64_t n) {
  return std::memcmp(a, b, static_cast<std::size_t>(n) * sizeof(C)) == 0;
}

// The block and the forms against the straight line with the same product.
void check_bits(const case_data& c) {
  vec y(1, c.m), yf(1, c.m);
  mat a(1, c.m, 1, c.n), af(1, c.m, 1, c.n);
  std::vector<C> ys(static_cast<std::size_t>(c.m)), as(static_cast<std::size_t>(c.m * c.n));
  same_policy s;
  for (const vec& x : c.points) {
    c.block.eval(y, a, x);
    standard_complex_poly_sysfun::eval(yf, c.f, x);
    standard_complex_jaco_matrices::eval(af, c.j, x);
    s.prepare(x.data(), c.n);
    c.same(s, ys.data(), as.data());
    if (!same_bits(y.data(), ys.data(), c.m) || !same_bits(a.data(), as.data(), c.m * c.n) ||
        !same_bits(yf.data(), ys.data(), c.m) || !same_bits(af.data(), as.data(), c.m * c.n)) {
      std::fprintf(stderr, "%s: the evaluations differ from the straight line\n", c.name.c_str());
      std::exit(1);
    }
  }
}

void bm_block(benchmark::State& state, const case_data* c) {
  vec y(1, c->m);
  mat a(1, c->m, 1, c->n);
  std::size_t k = 0;
  for (auto _ : state) {
    c->block.eval(y, a, c->points[k++ % c->points.size()]);
    benchmark::DoNotOptimize(y.data());
    benchmark::DoNotOptimize(a.data());
  }
}

void bm_forms(benchmark::State& state, const case_data* c) {
  vec y(1, c->m);
  mat a(1, c->m, 1, c->n);
  std::size_t k = 0;
  for (auto _ : state) {
    const vec& x = c->points[k++ % c->points.size()];
    standard_complex_poly_sysfun::eval(y, c->f, x);
    standard_complex_jaco_matrices::eval(a, c->j, x);
    benchmark::DoNotOptimize(y.data());
    benchmark::DoNotOptimize(a.data());
  }
}

template <class Policy, class Program>
void bm_straight(benchmark::State& state, const case_data* c, const Program& program) {
  std::vector<C> y(static_cast<std::size_t>(c->m)), a(static_cast<std::size_t>(c->m * c->n));
  Policy p;
  std::size_t k = 0;
  for (auto _ : state) {
    p.prepare(c->points[k++ % c->points.size()].data(), c->n);
    program(p, y.data(), a.data());
    benchmark::DoNotOptimize(y.data());
    benchmark::DoNotOptimize(a.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const auto& c : cases()) {
    check_bits(*c);
    const case_data* p = c.get();
    benchmark::RegisterBenchmark(("block/" + c->name).c_str(), bm_block, p);
    benchmark::RegisterBenchmark(("forms/" + c->name).c_str(), bm_forms, p);
    benchmark::RegisterBenchmark(("same/" + c->name).c_str(), [p](benchmark::State& s) {
      bm_straight<same_policy>(s, p, p->same);
    });
    benchmark::RegisterBenchmark(("plain/" + c->name).c_str(), [p](benchmark::State& s) {
      bm_straight<plain_policy>(s, p, p->plain);
    });
  }
  const std::map<std::string, double> plain_goals = {
      {"katsura-10", 3.0}, {"noon-8", 3.0}, {"dense-6-4", 2.5}};
  std::vector<bench_report::ratio> ratios;
  for (const auto& c : cases()) {
    const auto goal = plain_goals.find(c->name);
    ratios.push_back({"block / same, " + c->name, "block/" + c->name, "same/" + c->name, 1.3});
    ratios.push_back({"forms / same, " + c->name, "forms/" + c->name, "same/" + c->name, 0.0});
    ratios.push_back({"block / plain (lower bound), " + c->name, "block/" + c->name,
                      "plain/" + c->name, goal == plain_goals.end() ? 0.0 : goal->second});
  }
  std::vector<char*> args(argv, argv + argc);
  const bool repeated = std::any_of(args.begin(), args.end(), [](const char* a) {
    return std::strncmp(a, "--benchmark_repetitions", 23) == 0;
  });
  char repetitions[] = "--benchmark_repetitions=9";
  char interleaving[] = "--benchmark_enable_random_interleaving=true";
  char aggregates[] = "--benchmark_report_aggregates_only=true";
  if (!repeated) args.insert(args.begin() + 1, {repetitions, interleaving, aggregates});
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  return bench_report::run(count, args.data(), ratios);
}
