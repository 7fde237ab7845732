#pragma once
// Helpers of the tests of the integer polyhedral continuation: integer
// mixed cells from brace lists, solution lists of given points and
// multiplicities, their records read back, and the coefficient form of a
// Laurent system (evaluator, coefficients, exponents, Jacobian and factors)
// as the callers of the cell solver make it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "laurent_test_helpers.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "polyhedral/continuation/random_coefficient_systems.hpp"
#include "polyhedral/subdivisions/integer_lifting_utilities.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"
#include "polyhedral_test_helpers.hpp"
#include "polynomials/exponent_vectors.hpp"
#include "polynomials/standard_complex_laur_jacomats.hpp"
#include "polynomials/standard_complex_laur_sysfun.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace cell_test {

using quellix::integer;
using complex_number = quellix::standard_complex_numbers::complex_number;
using quellix_test::point;
namespace ims = quellix::integer_mixed_subdivisions;
namespace scs = quellix::standard_complex_solutions;
namespace sl = scs::list_of_solutions;

// The cell of the normal with one component per list of lifted points.
inline ims::mixed_cell cell(const point& normal, const std::vector<std::vector<point>>& pts) {
  ims::mixed_cell c;
  c.nor = std::make_shared<ims::vector>(quellix_test::vec(normal));
  c.pts = std::make_shared<ims::array_of_lists>(quellix_test::supports_of(pts));
  return c;
}

// A list of solutions at t with the coordinates and multiplicities given.
inline scs::solution_list solutions(const std::vector<std::vector<complex_number>>& xs,
                                    const std::vector<integer>& ms = {},
                                    complex_number t = {0.0, 0.0}) {
  scs::solution_list first, last;
  for (std::size_t k = 0; k < xs.size(); ++k) {
    scs::solution s(static_cast<integer>(xs[k].size()));
    for (integer i = 1; i <= s.n; ++i) s.v(i) = xs[k][static_cast<std::size_t>(i - 1)];
    s.t = t;
    s.m = ms.empty() ? 1 : ms[k];
    scs::append(first, last, s);
  }
  return first;
}

// |re| + |im|, and the largest of it over the differences of two points.
inline double magnitude(const complex_number& z) { return std::abs(z.re) + std::abs(z.im); }
inline double distance(const quellix::standard_complex_vectors::vector& a,
                       const quellix::standard_complex_vectors::vector& b) {
  double d = 0.0;
  for (integer i = a.first(); i <= a.last(); ++i) d = std::max(d, magnitude(a(i) - b(i)));
  return d;
}

// The sum of the magnitudes of the polynomials of p (polynomial or
// Laurent) at x, each evaluated term by term by eval.
template <class Sys, class Eval>
double residual(const Sys& p, const quellix::standard_complex_vectors::vector& x, Eval eval) {
  double r = 0.0;
  for (integer i = p.first(); i <= p.last(); ++i) r += magnitude(eval(p(i), x));
  return r;
}

// The links of a list, in order.
inline std::vector<scs::link_to_solution> links(const scs::solution_list& l) {
  std::vector<scs::link_to_solution> r;
  for (const auto& item : items(l)) r.push_back(item);
  return r;
}

// The coefficient form of a system q in n unknowns: evaluator, coefficients
// and exponents in term order, the coefficient Jacobian with columns
// 1..n+1 of which 1..n are filled, and its factors.
struct coefficient_form {
  quellix::standard_complex_laur_sysfun::eval_coeff_laur_sys hq;
  quellix::standard_complex_vecvecs::vecvec coeffv;
  quellix::exponent_vectors::exponent_vectors_array expvec;
  quellix::standard_complex_laur_jacomats::eval_coeff_jaco_mat jacmat;
  quellix::standard_complex_laur_jacomats::mult_factors mulfac;

  explicit coefficient_form(const laurent_test::laur_sys& q)
      : hq(quellix::standard_complex_laur_sysfun::create_coeff(q)),
        coeffv(q.first(), q.last()),
        expvec(quellix::exponent_vectors::create(q)),
        jacmat(q.first(), q.last(), 1, static_cast<integer>(q.length()) + 1),
        mulfac(q.first(), q.last(), 1, static_cast<integer>(q.length()) + 1) {
    for (integer i = q.first(); i <= q.last(); ++i)
      coeffv(i) = std::make_shared<quellix::standard_complex_vectors::vector>(
          quellix::standard_complex_laur_functions::coeff(q(i)));
    quellix::standard_complex_laur_jacomats::create(q, jacmat, mulfac);
  }
};

// A random coefficient system on supports grouped by mix, lifted at random
// with its regular mixed subdivision: the unlifted system lq (coefficients
// of modulus one), the lifted supports, the subdivision and the lifted
// system llq. The draws come from the library's generator.
struct lifted_problem {
  integer n;
  quellix::standard_integer_vectors::vector mix;
  quellix::arrays_of_integer_vector_lists::array_of_lists supports;
  quellix::arrays_of_integer_vector_lists::array_of_lists lifted;
  ims::mixed_subdivision mixsub;
  integer mv = 0;
  laurent_test::laur_sys lq;
  laurent_test::laur_sys llq;

  lifted_problem(const std::vector<std::vector<point>>& sups, const std::vector<integer>& m)
      : n(static_cast<integer>(sups.size())),
        mix(quellix_test::vec(m)),
        supports(quellix_test::supports_of(sups)),
        lifted(1, static_cast<integer>(m.size())) {
    quellix::mixed_volume_computation::mixed_volume(n, mix, supports, lifted, mixsub, mv);
    lq = quellix::random_coefficient_systems::create_laurent(n, mix, lifted);
    llq = quellix::integer_lifting_utilities::perform_lifting(n, mix, lifted, lq);
  }
  lifted_problem(const lifted_problem&) = delete;
  lifted_problem& operator=(const lifted_problem&) = delete;
  ~lifted_problem() {
    ims::deep_clear(mixsub);
    quellix::arrays_of_integer_vector_lists::deep_clear(supports);
    quellix::arrays_of_integer_vector_lists::deep_clear(lifted);
  }

  // The k-th cell of the subdivision, from 1.
  const ims::mixed_cell& cell(integer k) const {
    auto t = mixsub;
    for (integer i = 1; i < k; ++i) t = quellix::generic_lists::tail_of(t);
    return quellix::generic_lists::head_of(t);
  }
};

// The dense support of degree d in n unknowns.
inline std::vector<point> dense(integer n, integer d) {
  std::vector<point> r;
  point e(static_cast<std::size_t>(n), 0);
  const auto visit = [&](const auto& self, std::size_t i, integer left) -> void {
    if (i + 1 == e.size()) {
      for (integer k = 0; k <= left; ++k) {
        e[i] = k;
        r.push_back(e);
      }
      return;
    }
    for (integer k = 0; k <= left; ++k) {
      e[i] = k;
      self(self, i + 1, left - k);
    }
  };
  visit(visit, 0, d);
  return r;
}

}  // namespace cell_test
