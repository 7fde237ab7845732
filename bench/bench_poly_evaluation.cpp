// Evaluating a system and its Jacobian matrix through the nested Horner
// forms, beside the same arithmetic written out by hand for that system.
//
// Two systems: a dense quadratic system in 10 unknowns (every monomial of
// degree at most 2 in every equation) and a sparse system of 20 equations,
// p(i) = a(i)*x(i)^2*x(j) + b(i)*x(j) + c(i) with j = i mod 20 + 1. The
// hand-written evaluators take the very steps of the nested forms, so their
// values agree to the bit; setup checks that before timing. The
// multiprecision forms of the same systems are timed at two precisions.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "numbers/multprec_complex_number_tools.hpp"
#include "polynomials/multprec_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "vectors/multprec_complex_vector_tools.hpp"

namespace {

using namespace quellix;
using complex_number = standard_complex_numbers::complex_number;
using vec = standard_complex_vectors::vector;
using mat = standard_complex_matrices::matrix;
namespace scp = standard_complex_polynomials;
namespace sys = standard_complex_poly_systems;
namespace ssf = standard_complex_poly_sysfun;
namespace jm = standard_complex_jaco_matrices;

complex_number random_number(std::mt19937& g) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const double re = u(g);
  return {re, u(g)};
}

// The ring's in-place operations, as a hand-written evaluator uses them.
inline void mul(complex_number& a, const complex_number& b) { standard_complex_numbers::mul(a, b); }
inline void add(complex_number& a, const complex_number& b) { standard_complex_numbers::add(a, b); }
// c times the integer e as the derivative makes it.
complex_number scaled(complex_number c, integer e) {
  mul(c, standard_complex_numbers::create(e));
  return c;
}

scp::term monomial(const complex_number& c,
                   std::initializer_list<std::pair<integer, natural>> powers, integer n) {
  standard_natural_vectors::vector d(1, n);
  for (const auto& [j, e] : powers) d(j) += e;
  return {c, std::make_shared<standard_natural_vectors::vector>(std::move(d))};
}

// ---------------------------------------------------------------------------
// The dense quadratic system: p(i) = sum a(i,j,k) x(j) x(k) (j <= k) +
// sum b(i,j) x(j) + c(i).

struct dense_quadratic {
  static constexpr integer n = 10;
  std::vector<complex_number> a, b, c;  // a[(i*n + j)*n + k] for j <= k, b[i*n + j], c[i]
  // The coefficients of the derivatives as the Jacobian holds them:
  // d[(i*n + m)*(n+1) + j], the coefficient of x(j) (j = 0: the constant).
  std::vector<complex_number> d;

  explicit dense_quadratic(std::mt19937& g) : a(n * n * n), b(n * n), c(n), d(n * n * (n + 1)) {
    for (auto& x : a) x = random_number(g);
    for (auto& x : b) x = random_number(g);
    for (auto& x : c) x = random_number(g);
    for (integer i = 0; i < n; ++i)
      for (integer m = 0; m < n; ++m) {
        complex_number* row = &d[static_cast<std::size_t>((i * n + m) * (n + 1))];
        row[0] = scaled(B(i, m), 1);
        for (integer j = 0; j < n; ++j)
          row[j + 1] = j == m ? scaled(A(i, m, m), 2) : scaled(j < m ? A(i, j, m) : A(i, m, j), 1);
      }
  }
  const complex_number& A(integer i, integer j, integer k) const {
    return a[static_cast<std::size_t>((i * n + j) * n + k)];
  }
  const complex_number& B(integer i, integer j) const {
    return b[static_cast<std::size_t>(i * n + j)];
  }

  sys::poly_sys system() const {
    sys::poly_sys p(1, n);
    for (integer i = 0; i < n; ++i) {
      for (integer j = 0; j < n; ++j) {
        for (integer k = j; k < n; ++k)
          scp::add(p(i + 1), monomial(A(i, j, k), {{j + 1, 1}, {k + 1, 1}}, n));
        scp::add(p(i + 1), monomial(B(i, j), {{j + 1, 1}}, n));
      }
      scp::add(p(i + 1), monomial(c[static_cast<std::size_t>(i)], {}, n));
    }
    return p;
  }

  // By hand: Q(k) = ((a(k,k)*x(k) + L(k))*x(k)) + Q(k+1), L(k) the linear
  // part of the terms with x(k) in the unknowns after k, Horner from the last.
  void values(vec& y, const vec& x) const {
    const complex_number* xs = x.data();
    for (integer i = 0; i < n; ++i) {
      complex_number acc = c[static_cast<std::size_t>(i)];
      for (integer k = n - 1; k >= 0; --k) {
        complex_number lin = B(i, k);
        for (integer m = n - 1; m > k; --m) {
          complex_number t = A(i, k, m);
          mul(t, xs[m]);
          add(t, lin);
          lin = t;
        }
        complex_number q = A(i, k, k);
        mul(q, xs[k]);
        add(q, lin);
        mul(q, xs[k]);
        add(q, acc);
        acc = q;
      }
      y.unchecked(i + 1) = acc;
    }
  }

  // By hand: every derivative is linear, l(1)*x(1) + (l(2)*x(2) + (... + l0)).
  void jacobian(mat& jac, const vec& x) const {
    const complex_number* xs = x.data();
    for (integer i = 0; i < n; ++i)
      for (integer m = 0; m < n; ++m) {
        const complex_number* l = &d[static_cast<std::size_t>((i * n + m) * (n + 1))];
        complex_number acc = l[0];
        for (integer j = n - 1; j >= 0; --j) {
          complex_number t = l[j + 1];
          mul(t, xs[j]);
          add(t, acc);
          acc = t;
        }
        jac.unchecked(i + 1, m + 1) = acc;
      }
  }
};

// ---------------------------------------------------------------------------
// The sparse system of 20 equations.

struct sparse_cyclic {
  static constexpr integer n = 20;
  std::vector<complex_number> a, b, c, a2;

  explicit sparse_cyclic(std::mt19937& g) : a(n), b(n), c(n), a2(n) {
    for (integer i = 0; i < n; ++i) {
      a[i] = random_number(g);
      b[i] = random_number(g);
      c[i] = random_number(g);
      a2[i] = scaled(a[i], 2);
    }
  }
  static integer partner(integer i) { return (i + 1) % n; }  // 0-based j of 0-based i

  sys::poly_sys system() const {
    sys::poly_sys p(1, n);
    for (integer i = 0; i < n; ++i) {
      const integer j = partner(i);
      scp::add(p(i + 1), monomial(a[i], {{i + 1, 2}, {j + 1, 1}}, n));
      scp::add(p(i + 1), monomial(b[i], {{j + 1, 1}}, n));
      scp::add(p(i + 1), monomial(c[i], {}, n));
    }
    return p;
  }

  void values(vec& y, const vec& x) const {
    const complex_number* xs = x.data();
    for (integer i = 0; i < n; ++i) {
      const integer j = partner(i);
      complex_number v = a[i];
      if (i < j) {  // ((a*x(j))*x(i))*x(i) + (b*x(j) + c)
        mul(v, xs[j]);
        mul(v, xs[i]);
        mul(v, xs[i]);
        complex_number w = b[i];
        mul(w, xs[j]);
        add(w, c[i]);
        add(v, w);
      } else {  // ((a*x(i))*x(i) + b)*x(j) + c
        mul(v, xs[i]);
        mul(v, xs[i]);
        add(v, b[i]);
        mul(v, xs[j]);
        add(v, c[i]);
      }
      y.unchecked(i + 1) = v;
    }
  }

  void jacobian(mat& jac, const vec& x) const {
    const complex_number* xs = x.data();
    complex_number* out = jac.data();
    for (integer k = 0; k < n * n; ++k) out[k] = {0.0, 0.0};
    for (integer i = 0; i < n; ++i) {
      const integer j = partner(i);
      complex_number di = a2[i];  // (2a*x(j))*x(i), or (2a*x(i))*x(j) when j < i
      mul(di, xs[i < j ? j : i]);
      mul(di, xs[i < j ? i : j]);
      complex_number dj = a[i];  // (a*x(i))*x(i) + b
      mul(dj, xs[i]);
      mul(dj, xs[i]);
      add(dj, b[i]);
      jac.unchecked(i + 1, i + 1) = di;
      jac.unchecked(i + 1, j + 1) = dj;
    }
  }
};

// ---------------------------------------------------------------------------

template <class System>
struct fixture {
  std::mt19937 gen{20261215};
  System s{gen};
  ssf::eval_poly_sys f;
  jm::eval_jaco_mat jf;
  vec x{1, System::n};
  vec y{1, System::n};
  mat jac{1, System::n, 1, System::n};

  fixture() {
    const sys::poly_sys p = s.system();
    f = ssf::create(p);
    jf = jm::create(jm::create(p));
    for (auto& xi : x) xi = random_number(gen);
  }

  // The nested forms and the hand-written code agree to the bit.
  bool agree() {
    vec y2(1, System::n);
    mat j2(1, System::n, 1, System::n);
    ssf::eval(y, f, x);
    jm::eval(jac, jf, x);
    s.values(y2, x);
    s.jacobian(j2, x);
    return std::memcmp(y.data(), y2.data(), sizeof(complex_number) * System::n) == 0 &&
           std::memcmp(jac.data(), j2.data(), sizeof(complex_number) * System::n * System::n) == 0;
  }
};

template <class System>
void horner(benchmark::State& state) {
  fixture<System> fx;
  if (!fx.agree()) state.SkipWithError("nested forms and hand-written code differ");
  for (auto _ : state) {
    ssf::eval(fx.y, fx.f, fx.x);
    jm::eval(fx.jac, fx.jf, fx.x);
    benchmark::DoNotOptimize(fx.y.data());
    benchmark::DoNotOptimize(fx.jac.data());
    benchmark::ClobberMemory();
  }
  state.counters["evaluations/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

template <class System>
void by_hand(benchmark::State& state) {
  fixture<System> fx;
  for (auto _ : state) {
    fx.s.values(fx.y, fx.x);
    fx.s.jacobian(fx.jac, fx.x);
    benchmark::DoNotOptimize(fx.y.data());
    benchmark::DoNotOptimize(fx.jac.data());
    benchmark::ClobberMemory();
  }
  state.counters["evaluations/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The nested forms over multiprecision coefficients brought to
// state.range(0) words, at a point of that size.
template <class System>
void multprec_horner(benchmark::State& state) {
  namespace mcp = multprec_complex_polynomials;
  const auto size = static_cast<natural>(state.range(0));
  std::mt19937 gen{20261215};
  const System s{gen};
  const sys::poly_sys p = s.system();
  multprec_complex_poly_systems::poly_sys mp(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i)
    scp::walk_terms(p(i), [&](const scp::term& t) {
      mcp::term mt{multprec_complex_number_tools::create(t.cf), t.dg};
      multprec_complex_number_tools::set_size(mt.cf, size);
      mcp::add(mp(i), mt);
    });
  const auto f = multprec_complex_poly_sysfun::create(mp);
  const auto jf =
      multprec_complex_jaco_matrices::create(multprec_complex_jaco_matrices::create(mp));
  vec sx(1, System::n);
  for (auto& xi : sx) xi = random_number(gen);
  multprec_complex_vectors::vector x = multprec_complex_vector_tools::create(sx);
  multprec_complex_vector_tools::set_size(x, size);
  multprec_complex_vectors::vector y(1, System::n);
  multprec_complex_matrices::matrix jac(1, System::n, 1, System::n);
  for (auto _ : state) {
    multprec_complex_poly_sysfun::eval(y, f, x);
    multprec_complex_jaco_matrices::eval(jac, jf, x);
    benchmark::DoNotOptimize(y.data());
    benchmark::DoNotOptimize(jac.data());
    benchmark::ClobberMemory();
  }
  state.counters["evaluations/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_TEMPLATE(horner, dense_quadratic)->Name("dense_quadratic_10/nested_horner");
BENCHMARK_TEMPLATE(by_hand, dense_quadratic)->Name("dense_quadratic_10/straight_line");
BENCHMARK_TEMPLATE(horner, sparse_cyclic)->Name("sparse_20/nested_horner");
BENCHMARK_TEMPLATE(by_hand, sparse_cyclic)->Name("sparse_20/straight_line");
BENCHMARK_TEMPLATE(multprec_horner, dense_quadratic)
    ->Name("dense_quadratic_10/multprec_nested_horner")
    ->Arg(2)
    ->Arg(8);
BENCHMARK_TEMPLATE(multprec_horner, sparse_cyclic)
    ->Name("sparse_20/multprec_nested_horner")
    ->Arg(2)
    ->Arg(8);

}  // namespace
