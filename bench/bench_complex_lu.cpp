// Factorisations per second of the complex LU for n = 10 ... 100: lufac
// and lusolve against their scalar forms (one entry at a time, without the
// vector lanes; the bits of both checked before the timing), also on a
// permuted diagonal matrix (n = 20 ... 400), whose updates lufac leaves out
// and the scalar form makes, lufac
// with lusolve, lufco with its condition estimate (the work vector taken
// from a workspace, as a Newton loop does), and beside them a plain textbook
// complex LU with partial pivoting and its solve as the baseline, a
// textbook LU with the library's product, and the row update of lufac in its
// entry-by-entry form (the product prepared per row, its case chosen per
// entry), against which the update that decides the case once per row is
// measured. Every variant copies the same random matrix into a buffer made
// once before it factors, but lufac and its scalar form also on several
// matrices in turn; norm1 is timed alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "ratio_report.hpp"

namespace {

using namespace quellix;
using namespace quellix::standard_complex_linear_solvers;

matrix random_matrix(integer n) {
  std::mt19937_64 rng(1234);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  matrix a(1, n, 1, n);
  for (integer i = 1; i <= n; ++i)
    for (integer j = 1; j <= n; ++j) a(i, j) = {u(rng), u(rng)};
  return a;
}

standard_complex_vectors::vector random_vector(integer n) {
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  standard_complex_vectors::vector b(1, n);
  for (integer i = 1; i <= n; ++i) b(i) = {u(rng), u(rng)};
  return b;
}

void reload(matrix& work, const matrix& a) {
  std::copy(a.data(), a.data() + a.size(), work.data());
}

// The baseline: row-major storage, the pivot of largest |re| + |im|, the
// rows below it updated with plain complex products, then forward and back
// substitution.
struct cplx {
  double re, im;
};
inline cplx mul(cplx a, cplx b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
inline cplx div(cplx a, cplx b) {
  const double d = b.re * b.re + b.im * b.im;
  return {(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
}
inline double size(cplx a) { return std::fabs(a.re) + std::fabs(a.im); }

void textbook_factor(cplx* a, std::int64_t n, int* piv) {
  for (std::int64_t k = 0; k < n; ++k) {
    std::int64_t p = k;
    for (std::int64_t i = k + 1; i < n; ++i)
      if (size(a[i * n + k]) > size(a[p * n + k])) p = i;
    piv[k] = static_cast<int>(p);
    if (p != k) std::swap_ranges(a + k * n, a + k * n + n, a + p * n);
    const cplx pivot = a[k * n + k];
    if (pivot.re == 0.0 && pivot.im == 0.0) continue;
    for (std::int64_t i = k + 1; i < n; ++i) {
      const cplx l = div(a[i * n + k], pivot);
      a[i * n + k] = l;
      cplx* ri = a + i * n;
      const cplx* rk = a + k * n;
      for (std::int64_t j = k + 1; j < n; ++j) {
        const cplx t = mul(l, rk[j]);
        ri[j].re -= t.re;
        ri[j].im -= t.im;
      }
    }
  }
}

void textbook_solve(const cplx* a, std::int64_t n, const int* piv, cplx* b) {
  for (std::int64_t k = 0; k < n; ++k) {
    std::swap(b[k], b[piv[k]]);
    for (std::int64_t i = k + 1; i < n; ++i) {
      const cplx t = mul(a[i * n + k], b[k]);
      b[i].re -= t.re;
      b[i].im -= t.im;
    }
  }
  for (std::int64_t k = n - 1; k >= 0; --k) {
    b[k] = div(b[k], a[k * n + k]);
    for (std::int64_t i = 0; i < k; ++i) {
      const cplx t = mul(a[i * n + k], b[k]);
      b[i].re -= t.re;
      b[i].im -= t.im;
    }
  }
}

// The same textbook factorisation and solve with the library's complex
// product, quotient and difference: the baseline of the same arithmetic.
void textbook_same_factor(complex_number* a, std::int64_t n, int* piv) {
  using standard_complex_numbers::absval;
  for (std::int64_t k = 0; k < n; ++k) {
    std::int64_t p = k;
    for (std::int64_t i = k + 1; i < n; ++i)
      if (absval(a[i * n + k]) > absval(a[p * n + k])) p = i;
    piv[k] = static_cast<int>(p);
    if (p != k) std::swap_ranges(a + k * n, a + k * n + n, a + p * n);
    const complex_number pivot = a[k * n + k];
    if (pivot.re == 0.0 && pivot.im == 0.0) continue;
    for (std::int64_t i = k + 1; i < n; ++i) {
      const complex_number l = a[i * n + k] / pivot;
      a[i * n + k] = l;
      complex_number* ri = a + i * n;
      const complex_number* rk = a + k * n;
      for (std::int64_t j = k + 1; j < n; ++j) ri[j] = ri[j] - l * rk[j];
    }
  }
}

void textbook_same_solve(const complex_number* a, std::int64_t n, const int* piv,
                         complex_number* b) {
  for (std::int64_t k = 0; k < n; ++k) {
    std::swap(b[k], b[piv[k]]);
    for (std::int64_t i = k + 1; i < n; ++i) b[i] = b[i] - a[i * n + k] * b[k];
  }
  for (std::int64_t k = n - 1; k >= 0; --k) {
    b[k] = b[k] / a[k * n + k];
    for (std::int64_t i = 0; i < k; ++i) b[i] = b[i] - a[i * n + k] * b[k];
  }
}

// The factorisation of lufac with its row update entry by entry: each
// product by the prepared multiplier chooses its case itself.
void entry_by_entry_factor(complex_number* a, std::int64_t n, int* piv) {
  using standard_complex_numbers::absval;
  for (std::int64_t k = 0; k + 1 < n; ++k) {
    std::int64_t p = k;
    for (std::int64_t i = k + 1; i < n; ++i)
      if (absval(a[i * n + k]) > absval(a[p * n + k])) p = i;
    piv[k] = static_cast<int>(p);
    if (absval(a[p * n + k]) == 0.0) continue;
    if (p != k) std::swap(a[p * n + k], a[k * n + k]);
    const complex_number t = -standard_complex_numbers::create(integer{1}) / a[k * n + k];
    for (std::int64_t i = k + 1; i < n; ++i) a[i * n + k] = t * a[i * n + k];
    complex_number* rk = a + k * n + k + 1;
    if (p != k) std::swap_ranges(rk, rk + (n - k - 1), a + p * n + k + 1);
    for (std::int64_t i = k + 1; i < n; ++i) {
      const standard_complex_numbers::complex_factor m(a[i * n + k]);
      complex_number* ri = a + i * n + k + 1;
      for (std::int64_t j = 0; j < n - k - 1; ++j) ri[j] = ri[j] + m.times(rk[j]);
    }
  }
  piv[n - 1] = static_cast<int>(n - 1);
}

void rate(benchmark::State& state) {
  state.counters["factorisations/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void textbook_lu(benchmark::State& state) {
  const auto n = static_cast<integer>(state.range(0));
  const matrix a = random_matrix(n);
  const standard_complex_vectors::vector b = random_vector(n);
  matrix work = a;
  standard_complex_vectors::vector x = b;
  standard_integer_vectors::vector piv(1, n);
  static_assert(sizeof(cplx) == sizeof(complex_number));
  for (auto _ : state) {
    reload(work, a);
    std::copy(b.begin(), b.end(), x.begin());
    auto* w = reinterpret_cast<cplx*>(work.data());
    textbook_factor(w, n, piv.data());
    textbook_solve(w, n, piv.data(), reinterpret_cast<cplx*>(x.data()));
    benchmark::DoNotOptimize(x.data());
    benchmark::ClobberMemory();
  }
  rate(state);
}
BENCHMARK(textbook_lu)->Arg(10)->Arg(20)->Arg(50)->Arg(100);

void textbook_factor_only(benchmark::State& state) {
  const auto n = static_cast<integer>(state.range(0));
  const matrix a = random_matrix(n);
  matrix work = a;
  standard_integer_vectors::vector piv(1, n);
  for (auto _ : state) {
    reload(work, a);
    textbook_factor(reinterpret_cast<cplx*>(work.data()), n, piv.data());
    benchmark::DoNotOptimize(work.data());
    benchmark::ClobberMemory();
  }
  rate(state);
}
BENCHMARK(textbook_factor_only)->Arg(10)->Arg(20)->Arg(50)->Arg(100);

// A factorisation of the library's numbers in row-major storage from 0,
// timed on a fresh copy of the random matrix each time.
template <void (*Factor)(complex_number*, std::int64_t, int*)>
void factor_only(benchmark::State& state) {
  const auto n = static_cast<integer>(state.range(0));
  const matrix a = random_matrix(n);
  matrix work = a;
  standard_integer_vectors::vector piv(1, n);
  for (auto _ : state) {
    reload(work, a);
    Factor(work.data(), n, piv.data());
    benchmark::DoNotOptimize(work.data());
    benchmark::ClobberMemory();
  }
  rate(state);
}
void textbook_same_factor_only(benchmark::State& state) {
  factor_only<textbook_same_factor>(state);
}
BENCHMARK(textbook_same_factor_only)->Arg(10)->Arg(20)->Arg(50)->Arg(100);
void entry_by_entry_factor_only(benchmark::State& state) {
  factor_only<entry_by_entry_factor>(state);
}
BENCHMARK(entry_by_entry_factor_only)->Arg(10)->Arg(20)->Arg(50)->Arg(100);

// Solves with factors made once; the right-hand side is reloaded each time.
void textbook_same_solve_only(benchmark::State& state) {
  const auto n = static_cast<integer>(state.range(0));
  matrix work = random_matrix(n);
  const standard_complex_vectors::vector b = random_vector(n);
  standard_complex_vectors::vector x = b;
  standard_integer_vectors::vector piv(1, n);
  textbook_same_factor(work.data(), n, piv.data());
  for (auto _ : state) {
    std::copy(b.begin(), b.end(), x.begin());
    textbook_same_solve(work.data(), n, piv.data(), x.data());
    benchmark::DoNotOptimize(x.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(textbook_same_solve_only)->Arg(10)->Arg(20)->Arg(50)->Arg(100);

// Solves with factors made once by Factor, by Solve; the right-hand side
// is reloaded each time.
using factor_form = void (*)(matrix&, integer, standard_integer_vectors::vector&, integer&);
using solve_form = void (*)(const matrix&, integer, const standard_integer_vectors::vector&,
                            standard_complex_vectors::vector&);
template <factor_form Factor, solve_form Solve>
void solve_only(benchmark::State& state) {
  const auto n = static_cast<integer>(state.range(0));
  matrix work = random_matrix(n);
  const standard_complex_vectors::vector b = random_vector(n);
  standard_complex_vectors::vector x = b;
  standard_integer_vectors::vector ipvt(1, n);
  integer info = 0;
  Factor(work, n, ipvt, info);
  for (auto _ : state) {
    std::copy(b.begin(), b.end(), x.begin());
    Solve(work, n, ipvt, x);
    benchmark::DoNotOptimize(x.data());
    benchmark::ClobberMemory();
  }
}
void lusolve_only(benchmark::State& state) { solve_only<lufac, lusolve>(state); }
BENCHMARK(lusolve_only)->Arg(10)->Arg(12)->Arg(20)->Arg(50)->Arg(100);

void lufac_lusolve(benchmark::State& state) {
  const auto n = static_cast<integer>(state.range(0));
  const matrix a = random_matrix(n);
  const standard_complex_vectors::vector b = random_vector(n);
  matrix work = a;
  standard_complex_vectors::vector x = b;
  standard_integer_vectors::vector ipvt(1, n);
  integer info = 0;
  for (auto _ : state) {
    reload(work, a);
    std::copy(b.begin(), b.end(), x.begin());
    lufac(work, n, ipvt, info);
    lusolve(work, n, ipvt, x);
    benchmark::DoNotOptimize(x.data());
    benchmark::ClobberMemory();
  }
  rate(state);
}
BENCHMARK(lufac_lusolve)->Arg(10)->Arg(20)->Arg(50)->Arg(100);

// The diagonal matrix of random entries with its rows in a random order:
// the Jacobian of a sparse system such as x1 - 1; ...; xn - 1;, whose
// steps have no multiplier other than zero, so lufac leaves out their
// updates, which the scalar form makes in full.
matrix permuted_diagonal(integer n) {
  std::mt19937_64 rng(4321);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<integer> rows(static_cast<std::size_t>(n));
  for (integer i = 0; i < n; ++i) rows[static_cast<std::size_t>(i)] = i + 1;
  std::shuffle(rows.begin(), rows.end(), rng);
  matrix a(1, n, 1, n);
  for (integer i = 1; i <= n; ++i)
    for (integer j = 1; j <= n; ++j) a(i, j) = complex_number{};
  for (integer j = 1; j <= n; ++j) a(rows[static_cast<std::size_t>(j - 1)], j) = {u(rng), u(rng)};
  return a;
}

// Factorisations by Factor of a fresh copy of the matrix Make makes (the
// random one by default).
template <factor_form Factor, matrix (*Make)(integer) = random_matrix>
void factor_form_only(benchmark::State& state) {
  const auto n = static_cast<integer>(state.range(0));
  const matrix a = Make(n);
  matrix work = a;
  standard_integer_vectors::vector ipvt(1, n);
  integer info = 0;
  for (auto _ : state) {
    reload(work, a);
    Factor(work, n, ipvt, info);
    benchmark::DoNotOptimize(work.data());
    benchmark::ClobberMemory();
  }
  rate(state);
}
void lufac_only(benchmark::State& state) { factor_form_only<lufac>(state); }
BENCHMARK(lufac_only)->Arg(10)->Arg(12)->Arg(20)->Arg(50)->Arg(100);

// Factorisations by Factor of fresh copies of several random matrices in
// turn: the cases of the multipliers differ from one factorisation to the
// next, as between the Newton steps of a path, so that no branch on them
// is learnt from the factorisation before.
template <factor_form Factor>
void factor_in_turn(benchmark::State& state) {
  const auto n = static_cast<integer>(state.range(0));
  constexpr std::size_t count = 64;
  std::vector<matrix> given;
  std::mt19937_64 rng(5678);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (std::size_t m = 0; m < count; ++m) {
    matrix a(1, n, 1, n);
    for (integer i = 1; i <= n; ++i)
      for (integer j = 1; j <= n; ++j) a(i, j) = {u(rng), u(rng)};
    given.push_back(a);
  }
  matrix work = given[0];
  standard_integer_vectors::vector ipvt(1, n);
  integer info = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    reload(work, given[next]);
    next = (next + 1) % count;
    Factor(work, n, ipvt, info);
    benchmark::DoNotOptimize(work.data());
    benchmark::ClobberMemory();
  }
  rate(state);
}
void lufac_in_turn(benchmark::State& state) { factor_in_turn<lufac>(state); }
BENCHMARK(lufac_in_turn)->Arg(10)->Arg(12)->Arg(20);
void scalar_lufac_in_turn(benchmark::State& state) { factor_in_turn<scalar_forms::lufac>(state); }
BENCHMARK(scalar_lufac_in_turn)->Arg(10)->Arg(12)->Arg(20);

// The forms one entry at a time that lufac and lusolve took before their
// lanes (standard_complex_linear_solvers::scalar_forms).
void scalar_lusolve_only(benchmark::State& state) {
  solve_only<scalar_forms::lufac, scalar_forms::lusolve>(state);
}
BENCHMARK(scalar_lusolve_only)->Arg(10)->Arg(12)->Arg(20)->Arg(50)->Arg(100);

void scalar_lufac_only(benchmark::State& state) { factor_form_only<scalar_forms::lufac>(state); }
BENCHMARK(scalar_lufac_only)->Arg(10)->Arg(12)->Arg(20)->Arg(50)->Arg(100);

void sparse_lufac_only(benchmark::State& state) {
  factor_form_only<lufac, permuted_diagonal>(state);
}
BENCHMARK(sparse_lufac_only)->Arg(20)->Arg(100)->Arg(400);
void sparse_scalar_lufac_only(benchmark::State& state) {
  factor_form_only<scalar_forms::lufac, permuted_diagonal>(state);
}
BENCHMARK(sparse_scalar_lufac_only)->Arg(20)->Arg(100)->Arg(400);

// lufac and lusolve give the bits of their scalar forms on the matrices
// timed here; the program stops before timing when they do not.
void check_bits() {
  for (integer n : {1, 2, 3, 5, 10, 12, 20, 50, 100, 400})
    for (const bool sparse : {false, true}) {
      matrix a = sparse ? permuted_diagonal(n) : random_matrix(n), r = a;
      standard_integer_vectors::vector pa(1, n), pr(1, n);
      integer ia = 0, ir = 0;
      lufac(a, n, pa, ia);
      scalar_forms::lufac(r, n, pr, ir);
      standard_complex_vectors::vector x = random_vector(n), y = x;
      lusolve(a, n, pa, x);
      scalar_forms::lusolve(r, n, pr, y);
      const bool same =
          ia == ir && std::equal(pa.begin(), pa.end(), pr.begin()) &&
          std::memcmp(a.data(), r.data(),
                      static_cast<std::size_t>(a.size()) * sizeof(complex_number)) == 0 &&
          std::memcmp(x.data(), y.data(), static_cast<std::size_t>(n) * sizeof(complex_number)) ==
              0;
      if (!same) {
        std::fprintf(stderr, "n = %d: lufac and lusolve differ from their scalar forms\n", n);
        std::exit(1);
      }
    }
}

void lufco_workspace(benchmark::State& state) {
  const auto n = static_cast<integer>(state.range(0));
  const matrix a = random_matrix(n);
  matrix work = a;
  standard_integer_vectors::vector ipvt(1, n);
  standard_complex_vectors::vector z(1, n);
  double rcond = 0.0;
  for (auto _ : state) {
    reload(work, a);
    lufco(work, n, ipvt, rcond, z);
    benchmark::DoNotOptimize(rcond);
    benchmark::ClobberMemory();
  }
  rate(state);
}
BENCHMARK(lufco_workspace)->Arg(10)->Arg(40)->Arg(100);

void norm1_only(benchmark::State& state) {
  const matrix a = random_matrix(static_cast<integer>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(norm1(a));
}
BENCHMARK(norm1_only)->Arg(10)->Arg(12)->Arg(40);

void estco_workspace(benchmark::State& state) {
  const auto n = static_cast<integer>(state.range(0));
  matrix a = random_matrix(n);
  const double anorm = norm1(a);
  standard_integer_vectors::vector ipvt(1, n);
  integer info = 0;
  lufac(a, n, ipvt, info);
  standard_complex_vectors::vector z(1, n);
  double rcond = 0.0;
  for (auto _ : state) {
    estco(a, n, ipvt, anorm, rcond, z);
    benchmark::DoNotOptimize(rcond);
  }
  rate(state);
}
BENCHMARK(estco_workspace)->Arg(10)->Arg(40)->Arg(100);

}  // namespace

int main(int argc, char** argv) {
  check_bits();
  const std::vector<std::string> sizes = {"10", "20", "50", "100"};
  std::vector<bench_report::ratio> ratios;
  for (const char* a : {"10", "12", "20", "50", "100"}) {
    const bool small = a == std::string("10") || a == std::string("12");
    ratios.push_back({std::string("lufac / its scalar form, n=") + a,
                      std::string("lufac_only/") + a, std::string("scalar_lufac_only/") + a,
                      small ? 0.6 : 0.0});
    ratios.push_back({std::string("lusolve / its scalar form, n=") + a,
                      std::string("lusolve_only/") + a, std::string("scalar_lusolve_only/") + a,
                      small ? 0.6 : 0.0});
  }
  for (const std::string& a : sizes)
    ratios.push_back({"lufac+lusolve / textbook plain, n=" + a, "lufac_lusolve/" + a,
                      "textbook_lu/" + a, a == "10" ? 0.0 : 1.3});
  for (const std::string& a : sizes)
    ratios.push_back({"lusolve / textbook same product, n=" + a, "lusolve_only/" + a,
                      "textbook_same_solve_only/" + a, 1.5});
  for (const std::string& a : sizes)
    ratios.push_back({"lufac / entry-by-entry update, n=" + a, "lufac_only/" + a,
                      "entry_by_entry_factor_only/" + a, 0.0});
  for (const std::string& a : sizes)
    ratios.push_back({"lufac / textbook same product, n=" + a, "lufac_only/" + a,
                      "textbook_same_factor_only/" + a, a == "10" ? 0.0 : 1.2});
  for (const std::string& a : sizes)
    ratios.push_back({"lufac / textbook plain product, n=" + a, "lufac_only/" + a,
                      "textbook_factor_only/" + a, 0.0});
  for (const char* a : {"10", "12", "20"})
    ratios.push_back({std::string("lufac / its scalar form, matrices in turn, n=") + a,
                      std::string("lufac_in_turn/") + a, std::string("scalar_lufac_in_turn/") + a,
                      0.0});
  for (const char* a : {"20", "100", "400"})
    ratios.push_back({std::string("lufac / its scalar form, permuted diagonal, n=") + a,
                      std::string("sparse_lufac_only/") + a,
                      std::string("sparse_scalar_lufac_only/") + a, 0.0});
  return bench_report::run(argc, argv, ratios);
}
