// Multiprecision Newton's method on a dense quadratic system of 4 unknowns
// with random complex coefficients, shifted so that a random point is a
// root, at 32 and 64 decimal places (fraction sizes 3 and 7):
//  - plain: four steps of the plain method from a point near the root
//    (zero tolerances), with its evaluation and estimate after the loop;
//  - kernel: the same calls written out (values, Jacobian matrix, lufac,
//    the correction, lusolve, the update, the values and both norms per
//    step, then the Jacobian matrix and lufco), the baseline of plain;
//  - orders: four steps with the multiplicity orders estimated, beside
//    plain for information (lufco per step and the update of the orders).
// Every run starts from a fresh copy of the start point.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "linear_algebra/multprec_complex_linear_solvers.hpp"
#include "newton/multprec_root_refiners.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "polynomials/standard_to_multprec_convertors.hpp"
#include "ratio_report.hpp"
#include "vectors/multprec_complex_norms_equals.hpp"

namespace {

using namespace quellix;
namespace mrr = multprec_root_refiners;
using multprec_floating_numbers::floating_number;

constexpr natural unknowns = 4;
constexpr natural steps = 4;

struct problem {
  explicit problem(natural size) {
    std::mt19937 gen(2026);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    auto number = [&] {
      const double re = u(gen), im = u(gen);
      return "(" + std::to_string(re) + (im < 0 ? " - " : " + ") + std::to_string(std::fabs(im)) +
             "*i)";
    };
    auto name = [](natural k) { return "x" + std::to_string(k); };
    std::string text;
    for (natural i = 1; i <= unknowns; ++i) {
      for (natural j = 1; j <= unknowns; ++j)
        for (natural k = j; k <= unknowns; ++k)
          text += " + " + number() + "*" + name(j) + "*" + name(k);
      for (natural j = 1; j <= unknowns; ++j) text += " + " + number() + "*" + name(j);
      text += " + " + number() + ";";
    }
    symbol_table::init(unknowns);
    standard_complex_poly_systems::poly_sys sp =
        standard_complex_poly_strings::parse(unknowns, unknowns, text);
    symbol_table::clear();
    standard_complex_vectors::vector root(1, unknowns);
    for (natural k = 1; k <= unknowns; ++k) root(k) = {u(gen), u(gen)};
    const standard_complex_vectors::vector at_root = standard_complex_poly_sysfun::eval(sp, root);
    for (natural i = 1; i <= unknowns; ++i)
      standard_complex_polynomials::add(
          sp(i), standard_complex_polynomials::term{
                     -at_root(i), std::make_shared<standard_natural_vectors::vector>(1, unknowns)});
    p = standard_to_multprec_convertors::convert(sp);
    standard_to_multprec_convertors::set_size(p, size);
    f = multprec_complex_poly_sysfun::create(p);
    jf = multprec_complex_jaco_matrices::create(multprec_complex_jaco_matrices::create(p));
    standard_complex_solutions::solution near(unknowns);
    for (natural k = 1; k <= unknowns; ++k)
      near.v(k) = root(k) + standard_complex_numbers::complex_number{1e-3 * u(gen), 1e-3 * u(gen)};
    start = std::make_unique<mrr::solution>(multprec_complex_solutions::create(near));
    multprec_complex_solutions::set_size(*start, size);
  }
  multprec_complex_poly_systems::poly_sys p;
  mrr::eval_poly_sys f;
  mrr::eval_jaco_mat jf;
  std::unique_ptr<mrr::solution> start;
};

const problem& the_problem(natural size) {
  static const problem p3(3), p7(7);
  return size == 3 ? p3 : p7;
}

void plain(benchmark::State& state) {
  const problem& pb = the_problem(static_cast<natural>(state.range(0)));
  const floating_number zero_tolerance = multprec_floating_numbers::create(0.0);
  for (auto _ : state) {
    mrr::solution zero = *pb.start;
    natural numit = 0;
    benchmark::DoNotOptimize(
        mrr::silent_newton(pb.f, pb.jf, zero, zero_tolerance, zero_tolerance, numit, steps));
  }
}
BENCHMARK(plain)->Arg(3)->Arg(7)->Unit(benchmark::kMicrosecond);

void kernel(benchmark::State& state) {
  const problem& pb = the_problem(static_cast<natural>(state.range(0)));
  mrr::newton_workspace w(unknowns);
  for (auto _ : state) {
    mrr::solution zero = *pb.start;
    multprec_complex_poly_sysfun::eval(w.y, pb.f, zero.v);
    for (natural i = 1; i <= steps; ++i) {
      multprec_complex_jaco_matrices::eval(w.jac, pb.jf, zero.v);
      integer info = 0;
      multprec_complex_linear_solvers::lufac(w.jac, unknowns, w.ipvt, info);
      for (natural k = 1; k <= unknowns; ++k) {
        multprec_complex_numbers::copy(w.y(k), w.dx(k));
        multprec_complex_numbers::min(w.dx(k));
      }
      multprec_complex_linear_solvers::lusolve(w.jac, unknowns, w.ipvt, w.dx);
      multprec_complex_vectors::add(zero.v, w.dx);
      multprec_complex_poly_sysfun::eval(w.y, pb.f, zero.v);
      zero.err = multprec_complex_norms_equals::sum_norm(w.dx);
      zero.res = multprec_complex_norms_equals::sum_norm(w.y);
    }
    multprec_complex_jaco_matrices::eval(w.jac, pb.jf, zero.v);
    multprec_complex_linear_solvers::lufco(w.jac, unknowns, w.ipvt, zero.rco);
    benchmark::DoNotOptimize(zero.v.data());
  }
}
BENCHMARK(kernel)->Arg(3)->Arg(7)->Unit(benchmark::kMicrosecond);

void orders(benchmark::State& state) {
  const problem& pb = the_problem(static_cast<natural>(state.range(0)));
  const floating_number zero_tolerance = multprec_floating_numbers::create(0.0);
  for (auto _ : state) {
    mrr::solution zero = *pb.start;
    mrr::vector estimates(1, unknowns);
    for (auto& e : estimates) e = multprec_complex_numbers::create(1);
    natural numit = 0;
    benchmark::DoNotOptimize(mrr::silent_newton(pb.f, pb.jf, zero, zero_tolerance, zero_tolerance,
                                                estimates, true, numit, steps));
  }
}
BENCHMARK(orders)->Arg(3)->Arg(7)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_report::run(argc, argv,
                           {{"plain / kernel, 32 places", "plain/3", "kernel/3", 1.1},
                            {"plain / kernel, 64 places", "plain/7", "kernel/7", 1.1},
                            {"orders / plain, 32 places", "orders/3", "plain/3", 0.0},
                            {"orders / plain, 64 places", "orders/7", "plain/7", 0.0}});
}
