// The homotopy of one mixed cell per call, in the coefficient form (the
// system's coefficient evaluator with the powers of t of the cell) against
// the plain form (the polyhedral homotopy as a Laurent system in x and t),
// for the first cell of a random coefficient system of three dense cubics
// in three unknowns with a random integer lifting: eval, dht and dhx, each
// call at a new t; and dhx again at the t of the call before, where the
// coefficient form reuses the coefficients and leaves formed at that t.
#include <benchmark/benchmark.h>

#include <memory>

#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/continuation/integer_polyhedral_continuation.hpp"
#include "polyhedral/continuation/random_coefficient_systems.hpp"
#include "polyhedral/subdivisions/integer_lifting_utilities.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"
#include "polynomials/exponent_vectors.hpp"
#include "polynomials/standard_complex_laur_functions.hpp"
#include "ratio_report.hpp"

namespace {

namespace ipc = quellix::integer_polyhedral_continuation;
using quellix::integer;

constexpr integer n = 3, degree = 3;

// The cell, both homotopies and a point.
struct cell_data {
  ipc::array_of_lists supports{1, n};
  ipc::array_of_lists lifted{1, 1};
  ipc::mixed_subdivision mixsub;
  ipc::laur_sys lq, llq;
  quellix::standard_complex_laur_sysfun::eval_coeff_laur_sys hq;
  ipc::cvecvec coeffv{1, n};
  ipc::exponent_vectors_array expvec;
  ipc::eval_coeff_jaco_mat jacmat{1, n, 1, n + 1};
  ipc::mult_factors mulfac{1, n, 1, n + 1};
  ipc::mixture mix{1, 1};
  std::unique_ptr<ipc::cell_homotopy> plain;
  std::unique_ptr<ipc::coefficient_cell_homotopy> coefficient;
  ipc::cvector x{1, n}, y{1, n};
  ipc::cmatrix a{1, n, 1, n};
  quellix::standard_complex_numbers::complex_number t{0.4, 0.0}, t2{0.45, 0.0};

  cell_data() {
    quellix::standard_random_numbers::set_seed(2026);
    for (integer i = 1; i <= n; ++i) {
      quellix::lists_of_integer_vectors::list last;
      for (integer a1 = 0; a1 <= degree; ++a1)
        for (integer a2 = 0; a1 + a2 <= degree; ++a2)
          for (integer a3 = 0; a1 + a2 + a3 <= degree; ++a3) {
            ipc::ivector e(1, n);
            e(1) = a1;
            e(2) = a2;
            e(3) = a3;
            quellix::lists_of_integer_vectors::append(supports(i), last, e);
          }
    }
    mix(1) = n;  // one support, shared by the three cubics
    integer mv = 0;
    quellix::mixed_volume_computation::mixed_volume(n, mix, supports, lifted, mixsub, mv);
    lq = quellix::random_coefficient_systems::create_laurent(n, mix, lifted);
    llq = quellix::integer_lifting_utilities::perform_lifting(n, mix, lifted, lq);
    hq = quellix::standard_complex_laur_sysfun::create_coeff(lq);
    expvec = quellix::exponent_vectors::create(lq);
    for (integer i = 1; i <= n; ++i)
      coeffv(i) =
          std::make_shared<ipc::cvector>(quellix::standard_complex_laur_functions::coeff(lq(i)));
    quellix::standard_complex_laur_jacomats::create(lq, jacmat, mulfac);
    const ipc::mixed_cell& c = quellix::generic_lists::head_of(mixsub);
    plain = std::make_unique<ipc::cell_homotopy>(llq, *c.nor);
    coefficient = std::make_unique<ipc::coefficient_cell_homotopy>(mix, lifted, hq, coeffv, expvec,
                                                                   jacmat, mulfac, *c.nor);
    for (integer i = 1; i <= n; ++i) x(i) = {0.3 * i, -0.2 * i};
  }
};

cell_data& data() {
  static cell_data d;
  return d;
}

// One function f of the homotopy h per iteration, into out, at t and t2
// in turn (a new t at every call), or at t alone.
template <class H, class F, class Out>
void per_call(benchmark::State& state, H& h, F f, Out& out, bool one_t = false) {
  cell_data& d = data();
  bool second = false;
  for (auto _ : state) {
    (h.*f)(out, d.x, second ? d.t2 : d.t);
    second = !second && !one_t;
    benchmark::DoNotOptimize(out.data());
  }
}

using plain_form = ipc::cell_homotopy;
using coefficient_form = ipc::coefficient_cell_homotopy;
void plain_eval(benchmark::State& s) { per_call(s, *data().plain, &plain_form::eval, data().y); }
void plain_dht(benchmark::State& s) { per_call(s, *data().plain, &plain_form::dht, data().y); }
void plain_dhx(benchmark::State& s) { per_call(s, *data().plain, &plain_form::dhx, data().a); }
void coefficient_eval(benchmark::State& s) {
  per_call(s, *data().coefficient, &coefficient_form::eval, data().y);
}
void coefficient_dht(benchmark::State& s) {
  per_call(s, *data().coefficient, &coefficient_form::dht, data().y);
}
void coefficient_dhx(benchmark::State& s) {
  per_call(s, *data().coefficient, &coefficient_form::dhx, data().a);
}
// The corrector's further calls at the t of the last one.
void coefficient_dhx_one_t(benchmark::State& s) {
  per_call(s, *data().coefficient, &coefficient_form::dhx, data().a, true);
}
BENCHMARK(plain_eval);
BENCHMARK(plain_dht);
BENCHMARK(plain_dhx);
BENCHMARK(coefficient_eval);
BENCHMARK(coefficient_dht);
BENCHMARK(coefficient_dhx);
BENCHMARK(coefficient_dhx_one_t);

}  // namespace

int main(int argc, char** argv) {
  return bench_report::run(
      argc, argv,
      {{"eval: coefficient / plain", "coefficient_eval", "plain_eval"},
       {"dht: coefficient / plain", "coefficient_dht", "plain_dht"},
       {"dhx: coefficient / plain", "coefficient_dhx", "plain_dhx"},
       {"dhx at one t / at a new t", "coefficient_dhx_one_t", "coefficient_dhx"}});
}
