// Single-point monodromy loops through the gateway's factorization jobs
// on the witness set of the product of two random dense quadrics in 3
// unknowns (4 witness points, a surface cut by 2 slices): per round, job
// 63 moves every witness point from section 0 (the witness set's slices)
// to a random section 1 and matches its end point there, then jobs 52 and
// 53 read the permutation and merge the groups. Beside it, in the same
// run, sampling_machine::change_slices and sampling_machine::sample move
// the same points between the same two slice sets with the same gamma
// constants. The ratio of the times per loop is to stay at most 1.2: the
// job adds only the coefficient copies of sample_loop, the gamma draws, the
// matching and the merge.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "components/hypersurface_witness_sets_io.hpp"
#include "components/sampling_machine.hpp"
#include "dense_polynomials.hpp"
#include "gateway/gateway_initialisation.hpp"
#include "gateway/monodromy_permutations.hpp"
#include "gateway/sampling_operations.hpp"
#include "gateway/use_c2qlx.h"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "ratio_report.hpp"

namespace {

using namespace quellix;
namespace so = sampling_operations;
namespace mp = monodromy_permutations;
namespace scs = standard_complex_solutions;

constexpr int points = 4;
constexpr unsigned first_seed = 2026121;

// The witness set read by job 64 and the breakup ready for loops: slot 0
// the labelled witness points, slots 1 and 2 filled (the trace grid is not
// timed), section 1 random and its points in slot 3. The gamma constants
// of loop j are the ones set_seed(first_seed + j) draws.
struct setting {
  int equations = 0, dimension = 0;
  standard_complex_vecvecs::link_to_vecvec section0, section1;
  std::vector<standard_complex_vectors::vector> gamma;
  bool ready = false;
  std::string failure;
};

bool job(int number, int* a = nullptr, int* b = nullptr, double* c = nullptr) {
  return use_c2qlx(number, a, b, c) == 0;
}

bool on(int number, int x) { return job(number, &x); }

setting make_setting() {
  setting s;
  gateway_initialisation::initialise_gateway();
  standard_random_numbers::set_seed(20261216);
  const auto p = bench_polynomials::dense_polynomial(2) * bench_polynomials::dense_polynomial(2);
  symbol_table::clear();
  symbol_table::init(3);
  for (const char* x : {"x1", "x2", "x3"}) symbol_table::add(symbol_table::create(x));
  const std::string name =
      (std::filesystem::temp_directory_path() / "bench_factorization_loops_witness").string();
  {
    text_files::file_type file;
    text_files::create(file, text_files::file_mode::out_file, name);
    const bool fail = hypersurface_witness_sets_io::call_root_finder(file, p, false, 1.0E-12);
    text_files::close(file);
    if (fail) return s.failure = "no witness set", s;
  }
  symbol_table::clear();
  // The reports of job 53 go to a sink, not to the benchmark's output.
  std::string sink = "/dev/null";
  std::vector<int> codes(sink.begin(), sink.end());
  int nc = static_cast<int>(codes.size());
  if (!job(191, &nc, codes.data())) return s.failure = "no output file", s;
  codes.assign(name.begin(), name.end());
  codes.resize(codes.size() + 2);
  int a[1] = {static_cast<int>(name.size())};
  if (!job(64, a, codes.data())) return s.failure = "job 64", s;
  std::filesystem::remove(name);
  s.equations = a[0];
  s.dimension = codes[0];
  if (codes[1] != points) return s.failure = "not 4 witness points", s;
  const int k = s.dimension, n = s.equations;
  int loops[1] = {1}, dk[2] = {points, k};
  if (!(on(42, k) && job(50, loops, dk) && job(51) && on(49, 0) && on(42, k) && job(51) &&
        job(51) && on(59, 1)))
    return s.failure = "the first stores", s;
  std::vector<double> v(static_cast<std::size_t>(2 * k * (n + 1)));
  for (std::size_t i = 0; i < v.size(); i += 2) {
    const auto z = standard_random_numbers::random1();
    v[i] = z.re;
    v[i + 1] = z.im;
  }
  int m[3] = {static_cast<int>(v.size()), k, n};
  if (!(job(60, m, nullptr, v.data()) && on(62, 1) && job(45) && job(51)))
    return s.failure = "section 1", s;
  s.section0 = so::retrieve_slices(0);
  s.section1 = so::retrieve_slices(1);
  for (int j = 1; j <= points; ++j) {
    standard_random_numbers::set_seed(first_seed + j);
    standard_complex_vectors::vector g(1, n);
    for (auto& z : g) z = standard_random_numbers::random1();
    s.gamma.push_back(std::move(g));
  }
  // The two ways reach the same end point, bit for bit.
  for (int j = 1; j <= points; ++j) {
    standard_random_numbers::set_seed(first_seed + j);
    const auto by_job = so::sample_loop(0, 1, mp::retrieve(j, 0));
    sampling_machine::change_slices(*s.section0);
    scs::solution_list one;
    generic_lists::construct(scs::new_copy(*mp::retrieve(j, 0)), one);
    scs::solution_list end = sampling_machine::sample(one, *s.section1, s.gamma[j - 1]);
    const auto& x = by_job->v;
    const auto& y = generic_lists::head_of(end)->v;
    bool same = x.first() == y.first() && x.last() == y.last();
    for (integer i = x.first(); same && i <= x.last(); ++i)
      same = x(i).re == y(i).re && x(i).im == y(i).im;
    scs::deep_clear(one);
    scs::deep_clear(end);
    if (!same) return s.failure = "the end points differ", s;
  }
  s.ready = true;
  return s;
}

setting& the_setting() {
  static setting s = make_setting();
  return s;
}

void loops_through_jobs(benchmark::State& state) {
  const setting& s = the_setting();
  if (!s.ready) {
    state.SkipWithError(s.failure.c_str());
    return;
  }
  int p[points];
  for (auto _ : state) {
    for (int j = 1; j <= points; ++j) {
      standard_random_numbers::set_seed(first_seed + j);
      int a[2] = {0, 1}, b[1] = {j};
      job(63, a, b);
      p[j - 1] = b[0];
    }
    int q[points];
    job(52, nullptr, q);
    int a[2] = {points, 0};
    job(53, a, p);
    benchmark::DoNotOptimize(a);
  }
  state.counters["loops"] =
      benchmark::Counter(static_cast<double>(points) * static_cast<double>(state.iterations()));
}

void loops_through_machine(benchmark::State& state) {
  const setting& s = the_setting();
  if (!s.ready) {
    state.SkipWithError(s.failure.c_str());
    return;
  }
  for (auto _ : state) {
    for (int j = 1; j <= points; ++j) {
      sampling_machine::change_slices(*s.section0);
      scs::solution_list one;
      generic_lists::construct(scs::new_copy(*mp::retrieve(j, 0)), one);
      scs::solution_list end = sampling_machine::sample(one, *s.section1, s.gamma[j - 1]);
      benchmark::DoNotOptimize(end);
      scs::deep_clear(one);
      scs::deep_clear(end);
    }
  }
}

BENCHMARK(loops_through_jobs)->Name("factorization_loops/jobs_63_52_53");
BENCHMARK(loops_through_machine)->Name("factorization_loops/change_slices_and_sample");

}  // namespace

int main(int argc, char** argv) {
  return bench_report::run(
      argc, argv,
      {{"single-point loop: jobs / sampling machine", "factorization_loops/jobs_63_52_53",
        "factorization_loops/change_slices_and_sample", 1.2}});
}
