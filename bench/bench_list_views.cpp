// The range walks over lists beside the hand-written walks they replace, in
// one program: the items of a list of integers, the records of a solution
// list (through the checked record access) and the terms of a polynomial,
// each walked by is_null / head_of / tail_of and by items / records / terms,
// 1024 nodes. The goal is a time ratio of at most 1.05 for every pair.
//
// Measured at 1a9b938 (-O2, GCC 12) on the shared 8-core machine under a
// load of about 20, medians of 9 repetitions, three runs: by wall time
// items 0.85 to 1.24, records 0.75 to 1.21, terms 0.90 to 0.98; by CPU time
// items 0.97 to 1.06, records 0.92 to 0.97, terms 0.94 to 0.98. The spread is
// the load's; the goal is still to be confirmed on an idle machine.
#include <benchmark/benchmark.h>

#include <vector>

#include "polynomials/standard_complex_polynomials.hpp"
#include "ratio_report.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/generic_lists.hpp"

namespace {

using namespace quellix;
namespace gl = quellix::generic_lists;
namespace scs = quellix::standard_complex_solutions;
namespace scp = quellix::standard_complex_polynomials;

constexpr int length = 1024;

using ints = gl::instance<long, gl::made_at<"bench_list_views", 27>>;

// The lists are made once and kept for the life of the program.
const ints::list& int_list() {
  static const ints::list l = [] {
    ints::list first, last;
    for (long i = 0; i < length; ++i) gl::append(first, last, i);
    return first;
  }();
  return l;
}

const scs::solution_list& solution_list() {
  static const scs::solution_list sols = [] {
    scs::solution_list first, last;
    for (int k = 0; k < length; ++k) {
      scs::solution s(2);
      s.v(1) = {0.5 * k, -1.0};
      s.v(2) = {1.0, 0.25 * k};
      scs::append(first, last, s);
    }
    return first;
  }();
  return sols;
}

// A polynomial in one unknown with the terms x^0 .. x^(length-1).
const scp::poly& polynomial() {
  static const scp::poly p = [] {
    scp::poly q;
    for (natural d = 0; d < length; ++d) {
      auto dg = std::make_shared<standard_natural_vectors::vector>(1, 1);
      (*dg)(1) = d;
      scp::add(q, scp::term{{1.0 + d, 0.0}, dg});
    }
    return q;
  }();
  return p;
}

// Runs walk() once per iteration, keeping its sum.
template <class Walk>
void measure(benchmark::State& state, Walk walk) {
  for (auto _ : state) {
    auto sum = walk();
    benchmark::DoNotOptimize(sum);
  }
}

void items_by_hand(benchmark::State& state) {
  measure(state, [l = int_list()] {
    long sum = 0;
    for (ints::list t = l; !gl::is_null(t); t = gl::tail_of(t)) sum += gl::head_of(t);
    return sum;
  });
}
BENCHMARK(items_by_hand);

void items_by_range(benchmark::State& state) {
  measure(state, [l = int_list()] {
    long sum = 0;
    for (long i : gl::items(l)) sum += i;
    return sum;
  });
}
BENCHMARK(items_by_range);

void records_by_hand(benchmark::State& state) {
  measure(state, [sols = solution_list()] {
    double sum = 0.0;
    for (scs::solution_list t = sols; !gl::is_null(t); t = gl::tail_of(t)) {
      const scs::solution& s = scs::record(gl::head_of(t));
      sum += s.v(1).re + s.v(2).im;
    }
    return sum;
  });
}
BENCHMARK(records_by_hand);

void records_by_range(benchmark::State& state) {
  measure(state, [sols = solution_list()] {
    double sum = 0.0;
    for (const scs::solution& s : scs::records(sols)) sum += s.v(1).re + s.v(2).im;
    return sum;
  });
}
BENCHMARK(records_by_range);

void terms_by_hand(benchmark::State& state) {
  measure(state, [&p = polynomial()] {
    double sum = 0.0;
    for (auto t = p.terms(); !gl::is_null(t); t = gl::tail_of(t)) sum += gl::head_of(t).cf.re;
    return sum;
  });
}
BENCHMARK(terms_by_hand);

void terms_by_range(benchmark::State& state) {
  measure(state, [&p = polynomial()] {
    double sum = 0.0;
    for (const scp::term& t : terms(p)) sum += t.cf.re;
    return sum;
  });
}
BENCHMARK(terms_by_range);

}  // namespace

int main(int argc, char** argv) {
  const std::vector<bench_report::ratio> ratios = {
      {"items(l) / hand-written walk", "items_by_range", "items_by_hand", 1.05},
      {"records(sols) / hand-written walk", "records_by_range", "records_by_hand", 1.05},
      {"terms(p) / hand-written walk", "terms_by_range", "terms_by_hand", 1.05},
  };
  return bench_report::run(argc, argv, ratios);
}
