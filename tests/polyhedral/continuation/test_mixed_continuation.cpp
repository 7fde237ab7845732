// The continuation of one mixed cell: the homotopy of the cell in its plain
// and its coefficient form (values at t = 0 and 1, the derivatives against
// the Jacobian matrix of the homotopy and a difference quotient, the real
// part of t, no allocation per call), and the tracking of the start
// solutions of a cell to the end points that are kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../../common/allocation_counting.hpp"
#include "../../common/seeded_random.hpp"
#include "../cell_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/binomials/standard_simpomial_solvers.hpp"
#include "polyhedral/continuation/integer_polyhedral_continuation.hpp"
#include "polyhedral/continuation/transforming_laurent_systems.hpp"
#include "polynomials/standard_complex_laur_functions.hpp"

namespace test_mixed_continuation {

using namespace laurent_test;
using namespace cell_test;
namespace ipc = quellix::integer_polyhedral_continuation;
namespace tls = quellix::transforming_laurent_systems;
namespace cp = quellix::continuation_parameters;
using cvector = quellix::standard_complex_vectors::vector;
using cmatrix = quellix::standard_complex_matrices::matrix;
using quellix::constraint_error;
using quellix::test_support::seeded_random;

using cell_test::distance;

// The largest entrywise magnitude, 0 for an empty matrix; b must cover the index range of a.
// Declaring this name here hides the vector version that the using-directive alone would offer,
// hence the using-declaration above.
double distance(const cmatrix& a, const cmatrix& b) {
  double d = 0.0;
  for (integer i = a.first_row(); i <= a.last_row(); ++i)
    for (integer k = a.first_column(); k <= a.last_column(); ++k)
      d = std::max(d, magnitude(a(i, k) - b(i, k)));
  return d;
}

// Equality without tolerance, by value: 0.0 and -0.0 count as equal and a NaN differs from itself.
// The indices come from a, so b must cover the same range.
bool identical(const cvector& a, const cvector& b) {
  for (integer i = a.first(); i <= a.last(); ++i)
    if (a(i).re != b(i).re || a(i).im != b(i).im) return false;
  return true;
}

bool identical(const cmatrix& a, const cmatrix& b) {
  for (integer i = a.first_row(); i <= a.last_row(); ++i)
    for (integer k = a.first_column(); k <= a.last_column(); ++k)
      if (a(i, k).re != b(i, k).re || a(i, k).im != b(i, k).im) return false;
  return true;
}

// The braces fix the order of evaluation, real part before imaginary part, so a given seed yields
// the same point on each run.
cvector random_point(seeded_random& rng, integer n) {
  cvector x(1, n);
  for (integer i = 1; i <= n; ++i) x(i) = {rng.uniform(), rng.uniform()};
  return x;
}

// The system evaluated term by term.
cvector value(const laur_sys& p, const cvector& x) {
  cvector y(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i)
    y(i) = quellix::standard_complex_laur_functions::eval(p(i), x);
  return y;
}

// The continuation parameters are shared by the whole program, so they are put back to their
// initial values both before and after each test.
class MixedContinuation : public ::testing::Test {
 protected:
  void SetUp() override { cp::initialise(); }
  void TearDown() override { cp::initialise(); }
};

// Two quadrics in two unknowns, the second without x1^2: distinct supports.
std::vector<std::vector<point>> two_quadrics() {
  std::vector<point> second = dense(2, 2);
  // Erasing x1^2 from the copy makes the supports differ, so each polynomial forms a group of its
  // own and the tests use the mixture (1, 1).
  std::erase(second, point{2, 0});
  return {dense(2, 2), second};
}

TEST_F(MixedContinuation, HomotopiesStartAtTheCellSystemAndEndAtTheSystem) {
  seeded_random rng(4801);
  // The library's own generator is seeded from the test's seed before the problem is built; the
  // remainder keeps the value below 100000.
  quellix::standard_random_numbers::set_seed(static_cast<integer>(rng.seed % 100000));
  const lifted_problem lp(two_quadrics(), {1, 1});
  const coefficient_form q(lp.lq);
  for (integer k = 1; k <= static_cast<integer>(quellix::generic_lists::length_of(lp.mixsub));
       ++k) {
    const ims::mixed_cell& c = lp.cell(k);
    laur_sys start = ipc::select_subsystem(lp.llq, lp.mix, c);
    // The selected terms still carry the lifting as exponent n + 1. Dropping it gives a system in
    // the n unknowns of x, which can be evaluated at the same point as the homotopies.
    tls::reduce(lp.n + 1, start);
    ipc::cell_homotopy plain(lp.llq, *c.nor);
    ipc::coefficient_cell_homotopy coefficient(lp.mix, lp.lifted, q.hq, q.coeffv, q.expvec,
                                               q.jacmat, q.mulfac, *c.nor);
    const cvector x = random_point(rng, lp.n);
    cvector y(1, lp.n);
    // After the shift by the smallest inner product with the normal, the terms on the cell have
    // t^0 and the others a positive power. At t = 0 only the cell's subsystem is therefore left.
    plain.eval(y, x, {0.0, 0.0});
    EXPECT_LT(distance(y, value(start, x)), 1e-12) << "plain at t = 0, cell " << k;
    coefficient.eval(y, x, {0.0, 0.0});
    EXPECT_LT(distance(y, value(start, x)), 1e-12) << "coefficient at t = 0, cell " << k;
    // At t = 1 each power of t equals 1, so the target system must come back whatever the normal
    // of the cell is.
    plain.eval(y, x, {1.0, 0.0});
    EXPECT_LT(distance(y, value(lp.lq, x)), 1e-12) << "plain at t = 1, cell " << k;
    coefficient.eval(y, x, {1.0, 0.0});
    EXPECT_LT(distance(y, value(lp.lq, x)), 1e-12) << "coefficient at t = 1, cell " << k;
  }
}

TEST_F(MixedContinuation, PlainDerivativesAreTheColumnsOfTheJacobianOfTheHomotopy) {
  seeded_random rng(4802);
  quellix::standard_random_numbers::set_seed(static_cast<integer>(rng.seed % 100000));
  const lifted_problem lp(two_quadrics(), {1, 1});
  const ims::mixed_cell& c = lp.cell(1);
  ipc::cell_homotopy plain(lp.llq, *c.nor);
  // The reference: the partial derivatives of h in x and t, term by term.
  laur_sys h = ipc::construct_homotopy(lp.llq, *c.nor);
  const auto j = quellix::standard_complex_laur_jacomats::create(h);
  ASSERT_EQ(j.last_column(), lp.n + 1);
  const cvector x = random_point(rng, lp.n);
  const complex_number t{0.4, 0.2};
  // The reference polynomials need t as a coordinate, so the point is extended to (x, t); the
  // homotopy under test takes x and t apart.
  cvector y(1, lp.n + 1);
  for (integer i = 1; i <= lp.n; ++i) y(i) = x(i);
  y(lp.n + 1) = t;
  cvector dt(1, lp.n);
  cmatrix dx(1, lp.n, 1, lp.n);
  plain.dht(dt, x, t);
  plain.dhx(dx, x, t);
  for (integer i = 1; i <= lp.n; ++i) {
    EXPECT_LT(magnitude(dt(i) - quellix::standard_complex_laur_functions::eval(j(i, lp.n + 1), y)),
              1e-12);
    for (integer k = 1; k <= lp.n; ++k)
      EXPECT_LT(magnitude(dx(i, k) - quellix::standard_complex_laur_functions::eval(j(i, k), y)),
                1e-12);
  }
  // One column too many for the derivatives in x: the shape n by n + 1 is refused rather than
  // partly filled.
  cmatrix wide(1, lp.n, 1, lp.n + 1);
  EXPECT_THROW(plain.dhx(wide, x, t), constraint_error);
  EXPECT_THROW(plain.eval(dt, y, t), constraint_error);  // a point with t in it
}

TEST_F(MixedContinuation, CoefficientFormReadsOnlyTheRealPartOfT) {
  seeded_random rng(4803);
  quellix::standard_random_numbers::set_seed(static_cast<integer>(rng.seed % 100000));
  const lifted_problem lp(two_quadrics(), {1, 1});
  const coefficient_form q(lp.lq);
  const ims::mixed_cell& c = lp.cell(1);
  ipc::coefficient_cell_homotopy coefficient(lp.mix, lp.lifted, q.hq, q.coeffv, q.expvec, q.jacmat,
                                             q.mulfac, *c.nor);
  ipc::cell_homotopy plain(lp.llq, *c.nor);
  const cvector x = random_point(rng, lp.n);
  cvector y1(1, lp.n), y2(1, lp.n);
  cmatrix a1(1, lp.n, 1, lp.n), a2(1, lp.n, 1, lp.n);
  // The two calls differ only in the imaginary part of t. Since that part is not read, the results
  // must agree exactly and no tolerance is used.
  coefficient.eval(y1, x, {0.5, 0.3});
  coefficient.eval(y2, x, {0.5, 0.0});
  EXPECT_TRUE(identical(y1, y2));
  coefficient.dhx(a1, x, {0.5, 0.3});
  coefficient.dhx(a2, x, {0.5, 0.0});
  EXPECT_TRUE(identical(a1, a2));
  // The plain form evaluates its powers of t at the complex t.
  plain.eval(y1, x, {0.5, 0.3});
  plain.eval(y2, x, {0.5, 0.0});
  // The lower bound shows that the imaginary part 0.3 does change the plain form at this point, so
  // the equalities above are not true of just any homotopy.
  EXPECT_GT(distance(y1, y2), 1e-6);
}

TEST_F(MixedContinuation, BothFormsAgreeAtRealTAndDhtIsTheDerivativeInS) {
  seeded_random rng(4804);
  quellix::standard_random_numbers::set_seed(static_cast<integer>(rng.seed % 100000));
  // The mixture (2, 1) puts two polynomials on one shared support and a third on its own, so the
  // coefficient form has to map polynomials to groups that are not one to one.
  const lifted_problem lp({dense(3, 2), dense(3, 2), dense(3, 1)}, {2, 1});
  const coefficient_form q(lp.lq);
  for (integer k = 1; k <= static_cast<integer>(quellix::generic_lists::length_of(lp.mixsub));
       ++k) {
    const ims::mixed_cell& c = lp.cell(k);
    ipc::cell_homotopy plain(lp.llq, *c.nor);
    ipc::coefficient_cell_homotopy coefficient(lp.mix, lp.lifted, q.hq, q.coeffv, q.expvec,
                                               q.jacmat, q.mulfac, *c.nor);
    const cvector x = random_point(rng, lp.n);
    // Both ends are included: at s = 0 the terms with positive powers vanish, and at s = 1 all
    // powers are 1.
    for (const double s : {0.0, 0.3, 0.75, 1.0}) {
      cvector y1(1, lp.n), y2(1, lp.n);
      cmatrix a1(1, lp.n, 1, lp.n), a2(1, lp.n, 1, lp.n);
      plain.eval(y1, x, {s, 0.0});
      coefficient.eval(y2, x, {s, 0.0});
      EXPECT_LT(distance(y1, y2), 1e-11) << "eval, cell " << k << ", s = " << s;
      plain.dht(y1, x, {s, 0.0});
      coefficient.dht(y2, x, {s, 0.0});
      EXPECT_LT(distance(y1, y2), 1e-10) << "dht, cell " << k << ", s = " << s;
      plain.dhx(a1, x, {s, 0.0});
      coefficient.dhx(a2, x, {s, 0.0});
      EXPECT_LT(distance(a1, a2), 1e-11) << "dhx, cell " << k << ", s = " << s;
    }
    // A central difference quotient in s.
    const double s = 0.6, d = 1e-6;
    cvector up(1, lp.n), down(1, lp.n), dt(1, lp.n);
    coefficient.eval(up, x, {s + d, 0.0});
    coefficient.eval(down, x, {s - d, 0.0});
    coefficient.dht(dt, x, {s, 0.0});
    for (integer i = 1; i <= lp.n; ++i) {
      const complex_number quotient = (up(i) - down(i)) / complex_number{2 * d, 0.0};
      // Adding 1 to the magnitude makes the bound relative for large derivatives and absolute for
      // those near zero.
      EXPECT_LT(magnitude(quotient - dt(i)), 1e-6 * (1.0 + magnitude(dt(i))))
          << "cell " << k << ", polynomial " << i;
    }
  }
}

TEST_F(MixedContinuation, HomotopyFunctionsAllocateNothingPerCall) {
  quellix::standard_random_numbers::set_seed(4805);
  const lifted_problem lp({dense(3, 2), dense(3, 2), dense(3, 2)}, {1, 1, 1});
  const coefficient_form q(lp.lq);
  const ims::mixed_cell& c = lp.cell(1);
  ipc::cell_homotopy plain(lp.llq, *c.nor);
  ipc::coefficient_cell_homotopy coefficient(lp.mix, lp.lifted, q.hq, q.coeffv, q.expvec, q.jacmat,
                                             q.mulfac, *c.nor);
  cvector x(1, 3), y(1, 3);
  for (integer i = 1; i <= 3; ++i) x(i) = {0.5 * i, -0.25};
  cmatrix a(1, 3, 1, 3);
  const complex_number t{0.5, 0.0};
  // The count starts only after the homotopies and the result arrays exist. The first call of each
  // function is counted too, so workspace has to be ready after construction and cannot be
  // allocated on first use.
  quellix_test::counting_scope scope;
  plain.eval(y, x, t);
  plain.dht(y, x, t);
  plain.dhx(a, x, t);
  coefficient.eval(y, x, t);
  coefficient.dht(y, x, t);
  coefficient.dhx(a, x, t);
  EXPECT_EQ(scope.count(), 0u);
}

// The coefficients at a t are formed once for the evaluations at that t:
// H, dH/dt and dH/dx at t, then at another t and back, in any order, have
// the bits of a homotopy made anew that evaluates at t alone.
TEST_F(MixedContinuation, EvaluationsAtOneTAreThoseOfAFreshHomotopy) {
  quellix::standard_random_numbers::set_seed(4806);
  const lifted_problem lp({dense(3, 2), dense(3, 2), dense(3, 2)}, {1, 1, 1});
  const coefficient_form q(lp.lq);
  const ims::mixed_cell& c = lp.cell(1);
  cvector x(1, 3);
  for (integer i = 1; i <= 3; ++i) x(i) = {0.5 * i, -0.25};
  struct values {
    cvector y{1, 3}, dt{1, 3};
    cmatrix a{1, 3, 1, 3};
  };
  // Comparing the bytes is stricter than comparing values: 0.0 and -0.0 differ here, unlike in
  // identical above.
  const auto same = [](const complex_number& u, const complex_number& v) {
    return std::memcmp(&u, &v, sizeof u) == 0;
  };
  // Order 0 begins with H and the other order with dH/dx, so either function may be the first to
  // meet a new t and must leave coefficients that the other two can use.
  const auto at = [&](ipc::coefficient_cell_homotopy& h, double s, int order) {
    values v;
    const complex_number t{s, 0.0};
    if (order == 0) {
      h.eval(v.y, x, t);
      h.dhx(v.a, x, t);
      h.dht(v.dt, x, t);
    } else {
      h.dhx(v.a, x, t);
      h.dht(v.dt, x, t);
      h.eval(v.y, x, t);
    }
    return v;
  };
  ipc::coefficient_cell_homotopy h(lp.mix, lp.lifted, q.hq, q.coeffv, q.expvec, q.jacmat, q.mulfac,
                                   *c.nor);
  // The sequence moves to a new t, returns to an earlier one, and stays at 0.25 for two rounds in
  // a row. Since the order alternates with k, that repeated value is evaluated first in order 0
  // and then in order 1.
  const std::vector<double> ts = {0.25, 0.75, 0.25, 0.25, 1.0, 0.75};
  for (std::size_t k = 0; k < ts.size(); ++k) {
    const values got = at(h, ts[k], static_cast<int>(k % 2));
    // A new object for each t carries nothing over from earlier values, so a coefficient left
    // behind in h would show up as a difference in bits.
    ipc::coefficient_cell_homotopy fresh(lp.mix, lp.lifted, q.hq, q.coeffv, q.expvec, q.jacmat,
                                         q.mulfac, *c.nor);
    const values want = at(fresh, ts[k], 0);
    for (integer i = 1; i <= 3; ++i) {
      EXPECT_TRUE(same(got.y(i), want.y(i))) << "t " << ts[k] << " H " << i;
      EXPECT_TRUE(same(got.dt(i), want.dt(i))) << "t " << ts[k] << " dH/dt " << i;
      for (integer l = 1; l <= 3; ++l)
        EXPECT_TRUE(same(got.a(i, l), want.a(i, l))) << "t " << ts[k] << " dH/dx " << i << l;
    }
  }
}

// The start solutions of a cell: its subsystem without lifting, shifted,
// solved as a simplex system (t = 0).
scs::solution_list start_solutions(const lifted_problem& lp, const ims::mixed_cell& c) {
  laur_sys q = ipc::select_subsystem(lp.llq, lp.mix, c);
  tls::reduce(lp.n + 1, q);
  const laur_sys sq = tls::shifted(q);
  scs::solution_list sols;
  // Starting with fail set to true means that a solver which never reports success is caught by
  // the check below.
  bool fail = true, zero_y = false;
  quellix::standard_simpomial_solvers::solve(sq, 1.0E-12, sols, fail, zero_y);
  EXPECT_FALSE(fail);
  return sols;
}

// The sum over the polynomials of the magnitudes of their values at x, so a small result bounds
// each of them.
double residual(const laur_sys& p, const cvector& x) {
  double r = 0.0;
  for (const complex_number& v : value(p, x)) r += magnitude(v);
  return r;
}

TEST_F(MixedContinuation, StartSolutionsOfEveryCellReachSolutionsOfTheSystem) {
  seeded_random rng(4806);
  quellix::standard_random_numbers::set_seed(static_cast<integer>(rng.seed % 100000));
  const lifted_problem lp(two_quadrics(), {1, 1});
  const coefficient_form q(lp.lq);
  integer total = 0;
  for (integer k = 1; k <= static_cast<integer>(quellix::generic_lists::length_of(lp.mixsub));
       ++k) {
    const ims::mixed_cell& c = lp.cell(k);
    if (c.sub) continue;  // refined cells are solved through their refinement
    // The continuation replaces the solutions in the list it is given, so each form gets a
    // separately computed list of the same starts.
    scs::solution_list plain = start_solutions(lp, c);
    scs::solution_list coefficient = start_solutions(lp, c);
    // These links keep the start records alive past the continuation. A use count of 1 afterwards
    // then means that the list has let go of them.
    const auto starts = links(plain);
    ipc::mixed_continuation(lp.llq, *c.nor, plain);
    ipc::mixed_continuation(lp.mix, lp.lifted, q.hq, q.coeffv, q.expvec, q.jacmat, q.mulfac, *c.nor,
                            coefficient);
    // The start records are released, new end points come back.
    for (const auto& s : starts) EXPECT_EQ(s.use_count(), 1);
    const auto p = links(plain), r = links(coefficient);
    ASSERT_EQ(p.size(), starts.size()) << "cell " << k;
    ASSERT_EQ(r.size(), starts.size()) << "cell " << k;
    // Both forms track the same paths from the same starts in the same order, so end points can be
    // compared index by index.
    for (std::size_t i = 0; i < p.size(); ++i) {
      EXPECT_EQ(p[i]->t.re, 1.0);
      EXPECT_EQ(p[i]->m, 1);
      EXPECT_LT(residual(lp.lq, p[i]->v), 1e-8) << "cell " << k;
      EXPECT_LT(distance(p[i]->v, r[i]->v), 1e-6) << "cell " << k;
    }
    total += static_cast<integer>(p.size());
    scs::deep_clear(plain);
    scs::deep_clear(coefficient);
  }
  // Cells with a refinement are skipped, and without this check the test would also pass if no
  // cell had been tracked at all.
  EXPECT_GT(total, 0);
}

// a (x1 + x2) + b = c (x1 + x2)^2 + d x1 + e = 0 has mixed volume 2 and one
// solution: the leading forms a (x1 + x2) and c (x1 + x2)^2 meet in the
// torus, so of the two paths of the cells one diverges. The lifting is
// fixed: one whose subdivision has two fine cells.
TEST_F(MixedContinuation, ADivergingPathIsNotAmongTheEndPoints) {
  quellix::standard_random_numbers::set_seed(4807);
  const complex_number a{0.6, 0.8}, b{-0.3, 1.1}, c{1.2, -0.5}, d{0.7, 0.9}, e{-1.3, 0.4};
  lifted_problem lp({{{1, 0}, {0, 1}, {0, 0}}, {{2, 0}, {1, 1}, {0, 2}, {1, 0}, {0, 0}}}, {1, 1});
  ASSERT_EQ(lp.mv, 2);
  // The coefficients are replaced on unchanged supports, so lifting, cells and normals remain
  // valid. The lifted system has to be rebuilt from the new ones, and the coefficient form below
  // must come after this step. The entry c + c is the mixed term of c (x1 + x2)^2.
  lp.lq = system<laur_sys>({{{a, {1, 0}}, {a, {0, 1}}, {b, {0, 0}}},
                            {{c, {2, 0}}, {c + c, {1, 1}}, {c, {0, 2}}, {d, {1, 0}}, {e, {0, 0}}}});
  lp.llq = quellix::integer_lifting_utilities::perform_lifting(lp.n, lp.mix, lp.lifted, lp.lq);
  const complex_number sum = complex_number{0.0, 0.0} - b / a;  // x1 + x2
  cvector root(1, 2);
  // The first equation fixes x1 + x2 = -b/a. Put into the second, it leaves c*sum^2 + d*x1 + e =
  // 0, which is linear in x1, so there is exactly one solution.
  root(1) = complex_number{0.0, 0.0} - (c * sum * sum + e) / d;
  root(2) = sum - root(1);
  const coefficient_form q(lp.lq);
  integer starts = 0;
  std::vector<scs::link_to_solution> plain_ends, coefficient_ends;
  for (integer k = 1; k <= static_cast<integer>(quellix::generic_lists::length_of(lp.mixsub));
       ++k) {
    // From here to the end of the loop c names the cell and hides the coefficient c, which is no
    // longer needed.
    const ims::mixed_cell& c = lp.cell(k);
    ASSERT_FALSE(c.sub) << "cell " << k;
    scs::solution_list plain = start_solutions(lp, c);
    scs::solution_list coefficient = start_solutions(lp, c);
    starts += static_cast<integer>(sl::length_of(plain));
    ipc::mixed_continuation(lp.llq, *c.nor, plain);
    ipc::mixed_continuation(lp.mix, lp.lifted, q.hq, q.coeffv, q.expvec, q.jacmat, q.mulfac, *c.nor,
                            coefficient);
    for (const auto& s : links(plain)) plain_ends.push_back(s);
    for (const auto& s : links(coefficient)) coefficient_ends.push_back(s);
    // The records are checked after the loop through the collected links, so only the lists are
    // cleared here.
    sl::clear(plain);
    sl::clear(coefficient);
  }
  // As many starts as the mixed volume, yet one end point for each form: the diverging path was
  // dropped, not returned with a large or inaccurate vector.
  EXPECT_EQ(starts, 2);
  for (const auto* ends : {&plain_ends, &coefficient_ends}) {
    ASSERT_EQ(ends->size(), 1u);
    EXPECT_LT(distance(ends->front()->v, root), 1e-8);
  }
}

// The same lines made to meet: x1 + (1 + 2i) x2 + 1 = (2 - i) x1 + x2 + 2 = 0.
TEST_F(MixedContinuation, ReportingFormsWriteTheContinuationAndKeepTheSameEndPoint) {
  const complex_number one{1.0, 0.0}, two{2.0, 0.0}, u{1.0, 2.0}, v{2.0, -1.0};
  const laur_sys llq = system<laur_sys>({{{one, {1, 0, 0}}, {u, {0, 1, 1}}, {one, {0, 0, 0}}},
                                         {{v, {1, 0, 1}}, {one, {0, 1, 0}}, {two, {0, 0, 0}}}});
  const laur_sys lq = system<laur_sys>(
      {{{one, {1, 0}}, {u, {0, 1}}, {one, {0, 0}}}, {{v, {1, 0}}, {one, {0, 1}}, {two, {0, 0}}}});
  const auto mix = quellix_test::vec({1, 1});
  auto lifsup = quellix_test::supports_of(
      {{{1, 0, 0}, {0, 1, 1}, {0, 0, 0}}, {{1, 0, 1}, {0, 1, 0}, {0, 0, 0}}});
  // With this normal the inner product of a term is its lifting. The smallest is 0 in both
  // polynomials, so nothing is shifted and the powers of t are the last exponents above.
  const auto normal = quellix_test::vec({0, 0, 1});
  const coefficient_form q(lq);
  // Cramer's rule on the target lines.
  const complex_number det = one - u * v;
  const cvector exact = [&] {
    cvector e(1, 2);
    e(1) = (complex_number{-1.0, 0.0} + u * two) / det;
    e(2) = (complex_number{-2.0, 0.0} + v) / det;
    return e;
  }();
  std::vector<std::string> reports;
  // Forms 1 and 2 use the plain homotopy, 3 and 4 the coefficient one; the even forms also write
  // to a file, and only their text is collected.
  for (int form = 1; form <= 4; ++form) {
    // At t = 0 the terms with t^1 vanish and leave x1 + 1 = 0 and x2 + 2 = 0, hence the start (-1,
    // -2). It is made anew for each form because the continuation replaces it.
    scs::solution_list sols = solutions({{{-1.0, 0.0}, {-2.0, 0.0}}});
    quellix::text_files::file_type f;
    quellix::text_files::create_string(f);
    if (form == 1) ipc::mixed_continuation(llq, normal, sols);
    if (form == 2) ipc::mixed_continuation(f, llq, normal, sols);
    if (form == 3)
      ipc::mixed_continuation(mix, lifsup, q.hq, q.coeffv, q.expvec, q.jacmat, q.mulfac, normal,
                              sols);
    if (form == 4)
      ipc::mixed_continuation(f, mix, lifsup, q.hq, q.coeffv, q.expvec, q.jacmat, q.mulfac, normal,
                              sols);
    ASSERT_EQ(sl::length_of(sols), 1) << "form " << form;
    EXPECT_LT(distance(sl::head_of(sols)->v, exact), 1e-8) << "form " << form;
    if (form % 2 == 0) reports.push_back(f.text());
    scs::deep_clear(sols);
  }
  for (const std::string& r : reports) {
    EXPECT_NE(r.find("regular solution"), std::string::npos) << r;
    EXPECT_NE(r.find("== #regu : 1"), std::string::npos) << r;
  }
  quellix::arrays_of_integer_vector_lists::deep_clear(lifsup);
}

TEST_F(MixedContinuation, NoStartSolutionGivesNoEndPoint) {
  const complex_number one{1.0, 0.0};
  const laur_sys llq = system<laur_sys>(
      {{{one, {1, 0, 0}}, {one, {0, 0, 1}}}, {{one, {0, 1, 0}}, {one, {0, 0, 1}}}});
  // The homotopy is well formed, but the list is null, so there is no path to follow and the list
  // must still be null afterwards.
  scs::solution_list sols;
  ipc::mixed_continuation(llq, quellix_test::vec({0, 0, 1}), sols);
  EXPECT_TRUE(sl::is_null(sols));
}

}  // namespace test_mixed_continuation
