// The homotopy in both precisions: the end-point identities of the linear
// and nonlinear kinds, dH/dt and dH/dx at the ends, the natural kind, and
// in multiprecision the exact tests of t = 0 and t = 1 (a t one last digit
// off 1 takes the general path) and the module's life cycle.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "../common/allocation_counting.hpp"
#include "../numbers/multprec_quotient_helpers.hpp"
#include "continuation/continuation_initialisation.hpp"
#include "continuation/generic_homotopy.hpp"
#include "continuation/multprec_homotopy.hpp"
#include "continuation/standard_homotopy.hpp"
#include "continuation_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "polynomials/generic_jacobian_matrices.hpp"
#include "polynomials/generic_poly_system_functions.hpp"
#include "polynomials/standard_to_multprec_convertors.hpp"
#include "precision_cases.hpp"

namespace test_multprec_homotopy {

using namespace quellix;
using namespace quellix_test;
namespace mf = multprec_floating_numbers;

const std::uint64_t seed = 20261216;

// The case's systems, points and numbers from double-precision ones.
template <class T>
struct numbers_of;
template <>
struct numbers_of<standard_case> {
  using C = standard_case::complex_number;
  static poly_sys system(const poly_sys& p) { return p; }
  static C number(const complex_number& c) { return c; }
  static bool same(const C& a, const C& b) { return std::memcmp(&a, &b, sizeof(C)) == 0; }
};
template <>
struct numbers_of<multprec_case> {
  using C = multprec_case::complex_number;
  static multprec_complex_poly_systems::poly_sys system(const poly_sys& p) {
    return standard_to_multprec_convertors::convert(p);
  }
  static C number(const complex_number& c) { return multprec_complex_number_tools::create(c); }
  static bool same(const C& a, const C& b) {
    return test_multprec::same_number(a.re, b.re) && test_multprec::same_number(a.im, b.im);
  }
};

template <class T>
class Homotopies : public ::testing::Test {
 protected:
  using C = typename T::complex_number;
  using vector = path_numbers::vector<C>;
  using matrix = path_numbers::matrix<C>;
  using system = generic_polynomial_systems::poly_sys<C>;

  std::mt19937_64 rng{seed};
  generic_homotopy::homotopy<C> h;

  system random_system(integer n) { return numbers_of<T>::system(random_quadrics(rng, n)); }
  vector point(integer n) {
    vector x(1, n);
    for (C& e : x) e = numbers_of<T>::number(random_complex(rng));
    return x;
  }
  C number() { return numbers_of<T>::number(random_complex(rng)); }

  static vector value(const system& p, const vector& x) {
    return generic_poly_system_functions::eval(p, x);
  }
  static matrix jacobian(const system& p, const vector& x) {
    return generic_jacobian_matrices::eval(generic_jacobian_matrices::create(p), x);
  }
  vector eval(const vector& x, const C& t) {
    vector y(x.first(), x.last());
    h.eval(y, x, t);
    return y;
  }
  vector diff_t(const vector& x, const C& t) {
    vector y(x.first(), x.last());
    h.diff(y, x, t);
    return y;
  }
  matrix diff_x(const vector& x, const C& t) {
    matrix a(1, x.last(), 1, x.last());
    h.diff(a, x, t);
    return a;
  }
  // The largest |a - b| over the largest |b| (or 1), as a double.
  static double gap(const vector& a, const vector& b) {
    double d = 0.0, s = 1.0;
    for (integer i = b.first(); i <= b.last(); ++i) {
      d = std::max(d, T::d(absval(a(i) - b(i))));
      s = std::max(s, T::d(absval(b(i))));
    }
    return d / s;
  }
  static double gap(const matrix& a, const matrix& b) {
    double d = 0.0;
    for (integer i = b.first_row(); i <= b.last_row(); ++i) {
      vector u(b.first_column(), b.last_column()), v = u;
      for (integer j = b.first_column(); j <= b.last_column(); ++j) {
        u(j) = a(i, j);
        v(j) = b(i, j);
      }
      d = std::max(d, gap(u, v));
    }
    return d;
  }
};
TYPED_TEST_SUITE(Homotopies, precisions_of_kernels, precision_names);

TYPED_TEST(Homotopies, LinearKindAtTheEnds) {
  using T = TypeParam;
  using C = typename T::complex_number;
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  const integer n = 3;
  const auto p = this->random_system(n), q = this->random_system(n);
  const auto x = this->point(n);
  const auto qx = this->value(q, x), px = this->value(p, x);
  const auto jq = this->jacobian(q, x), jp = this->jacobian(p, x);
  const C zero = T::c(0.0), one = T::c(1.0);
  // One constant: gamma_i = a, beta_i = 1.
  const C a = this->number();
  this->h.create(p, q, 1, a);
  typename TestFixture::vector aq(1, n), dt(1, n);
  typename TestFixture::matrix aj(1, n, 1, n);
  for (integer i = 1; i <= n; ++i) {
    aq(i) = a * qx(i);
    dt(i) = px(i) - a * qx(i);
    for (integer j = 1; j <= n; ++j) aj(i, j) = a * jq(i, j);
  }
  EXPECT_LT(this->gap(this->eval(x, zero), aq), 1e-14);
  EXPECT_LT(this->gap(this->eval(x, one), px), 1e-14);
  EXPECT_LT(this->gap(this->diff_x(x, zero), aj), 1e-14);
  EXPECT_LT(this->gap(this->diff_x(x, one), jp), 1e-14);
  EXPECT_LT(this->gap(this->diff_t(x, zero), dt), 1e-14);
  // k = 2: dH/dt at 0 is -2 gamma q; with constants per equation, the
  // target's beta_i times p_i at 1.
  typename TestFixture::vector g(1, n), b(1, n), bp(1, n), two_gq(1, n);
  for (integer i = 1; i <= n; ++i) {
    g(i) = this->number();
    b(i) = this->number();
    bp(i) = b(i) * px(i);
    two_gq(i) = -(T::c(2.0) * g(i) * qx(i));
  }
  this->h.create(p, q, 2, g, b, true);
  EXPECT_LT(this->gap(this->eval(x, one), bp), 1e-14);
  EXPECT_LT(this->gap(this->diff_t(x, zero), two_gq), 1e-14);
}

// The polynomial forms at a fixed t, evaluated at a point: dH/dt at t = 0
// with k = 1 is -gamma q + beta p, at t = 1 with k = 2 it is 2 beta p; H at
// t = 1/2 with k = 1 is gamma q / 2 + beta p / 2.
TYPED_TEST(Homotopies, PolynomialFormsAtAFixedT) {
  using T = TypeParam;
  const integer n = 2;
  const auto p = this->random_system(n), q = this->random_system(n);
  const auto x = this->point(n);
  const auto qx = this->value(q, x), px = this->value(p, x);
  typename TestFixture::vector g = this->point(n), b = this->point(n);
  typename TestFixture::vector d0(1, n), d1(1, n), h(1, n);
  const auto half = T::r(0.5);
  for (integer i = 1; i <= n; ++i) {
    d0(i) = b(i) * px(i) - g(i) * qx(i);
    d1(i) = T::c(2.0) * b(i) * px(i);
    h(i) = g(i) * qx(i) * half + b(i) * px(i) * half;
  }
  this->h.create(p, q, 1, g, b, true);
  EXPECT_LT(this->gap(this->value(this->h.diff(T::c(0.0)), x), d0), 1e-14);
  EXPECT_LT(this->gap(this->value(this->h.eval(T::c(0.5)), x), h), 1e-14);
  this->h.create(p, q, 2, g, b, true);
  EXPECT_LT(this->gap(this->value(this->h.diff(T::c(1.0)), x), d1), 1e-14);
}

TYPED_TEST(Homotopies, NonlinearKindAtTheEnds) {
  using T = TypeParam;
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  const integer n = 2;
  const auto p = this->random_system(n), q = this->random_system(n);
  typename TestFixture::vector g = this->point(n), b = this->point(n);
  const auto x = this->point(n);
  for (natural k : {1, 2}) {
    this->h.create(p, q, k, g, b, false);
    EXPECT_LT(this->gap(this->eval(x, T::c(0.0)), this->value(q, x)), 1e-14) << k;
    EXPECT_LT(this->gap(this->eval(x, T::c(1.0)), this->value(p, x)), 1e-14) << k;
    EXPECT_LT(this->gap(this->diff_x(x, T::c(0.0)), this->jacobian(q, x)), 1e-14) << k;
    // Off the ends, the factors of the kind: at t = 1/2 with k = 1,
    // (1/2)(1 + g/2) q + (1/2)(1 - b/2) p.
    if (k == 1) {
      typename TestFixture::vector r(1, n);
      const auto qx = this->value(q, x), px = this->value(p, x);
      const auto half = T::r(0.5);
      for (integer i = 1; i <= n; ++i)
        r(i) = (T::c(1.0) + g(i) * half) * qx(i) * half + (T::c(1.0) - b(i) * half) * px(i) * half;
      EXPECT_LT(this->gap(this->eval(x, T::c(0.5)), r), 1e-14);
    }
  }
}

TYPED_TEST(Homotopies, NaturalKindColumns) {
  const integer n = 2;
  // Two quadrics in three unknowns; t is unknown 1 or unknown 3.
  const auto p = this->random_system(n + 1);
  typename TestFixture::system p2(1, n);
  p2(1) = p(1);
  p2(2) = p(2);
  const auto x = this->point(n);
  const auto t = this->number();
  for (integer i : {1, n + 1}) {
    this->h.create(p2, i);
    typename TestFixture::vector y(1, n + 1);
    for (integer j = 1, k = 1; j <= n + 1; ++j) y(j) = j == i ? t : x(k++);
    const auto j = this->jacobian(p2, y);
    typename TestFixture::vector col(1, n);
    typename TestFixture::matrix rest(1, n, 1, n);
    for (integer r = 1; r <= n; ++r) {
      col(r) = j(r, i);
      for (integer c = 1, k = 1; c <= n + 1; ++c)
        if (c != i) rest(r, k++) = j(r, c);
    }
    EXPECT_LT(this->gap(this->eval(x, t), this->value(p2, y)), 1e-14) << i;
    EXPECT_LT(this->gap(this->diff_t(x, t), col), 1e-14) << i;
    EXPECT_LT(this->gap(this->diff_x(x, t), rest), 1e-14) << i;
  }
}

// Every point operation gives the bits of the nested forms evaluated one by
// one, equation by equation and entry by entry: off the ends those of the
// homotopy's own polynomials at the full point (t at its column), at t = 0
// and t = 1 those of the start and target systems, times gamma_i or beta_i
// for the linear kinds, and any column of the Jacobian; for both linear
// kinds, the nonlinear kind and the natural kind with t at the front, in
// the middle and last.
TYPED_TEST(Homotopies, PointOperationsGiveTheBitsOfTheFormsOneByOne) {
  using T = TypeParam;
  using C = typename T::complex_number;
  using vector = typename TestFixture::vector;
  using matrix = typename TestFixture::matrix;
  using system = typename TestFixture::system;
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  const integer n = 4;
  const auto values = [](const system& s, const vector& x) {
    return generic_poly_system_functions::eval(generic_poly_system_functions::create(s), x);
  };
  const auto jacobian = [](const system& s, const vector& x) {
    return generic_jacobian_matrices::eval(
        generic_jacobian_matrices::create(generic_jacobian_matrices::create(s)), x);
  };
  const auto scaled = [](const vector& c, vector y) {
    for (integer i = y.first(); i <= y.last(); ++i) y(i) = c(i) * y(i);
    return y;
  };
  const auto scaled_rows = [](const vector& c, matrix a) {
    for (integer i = a.first_row(); i <= a.last_row(); ++i)
      for (integer j = a.first_column(); j <= a.last_column(); ++j) a(i, j) = c(i) * a(i, j);
    return a;
  };
  const auto same_vectors = [](const vector& a, const vector& b) {
    if (a.first() != b.first() || a.last() != b.last()) return false;
    for (integer i = a.first(); i <= a.last(); ++i)
      if (!numbers_of<T>::same(a(i), b(i))) return false;
    return true;
  };
  const auto same_matrices = [&](const matrix& a, const matrix& b) {
    for (integer i = b.first_row(); i <= b.last_row(); ++i)
      for (integer j = b.first_column(); j <= b.last_column(); ++j)
        if (!numbers_of<T>::same(a(i, j), b(i, j))) return false;
    return true;
  };
  // Column c of a, and a without it.
  const auto column = [](const matrix& a, integer c) {
    vector y(a.first_row(), a.last_row());
    for (integer i = a.first_row(); i <= a.last_row(); ++i) y(i) = a(i, c);
    return y;
  };
  const auto without = [](const matrix& a, integer c) {
    matrix r(a.first_row(), a.last_row(), 1, a.last_column() - 1);
    for (integer i = a.first_row(); i <= a.last_row(); ++i)
      for (integer j = a.first_column(), k = 1; j <= a.last_column(); ++j)
        if (j != c) r(i, k++) = a(i, j);
    return r;
  };
  // The checks at (x, t) of a homotopy whose polynomials, in n+1 unknowns,
  // have t in column c; at an end, H and dH/dx are those of the end's
  // forms, expected as given.
  const auto check = [&](const vector& x, const C& t, integer c, const vector* end_value,
                         const matrix* end_jacobian) {
    vector full(1, n + 1);
    for (integer j = 1, k = 1; j <= n + 1; ++j) full(j) = j == c ? t : x(k++);
    const system& hs = this->h.homotopy_system();
    const matrix all = jacobian(hs, full);
    EXPECT_TRUE(same_vectors(this->eval(x, t), end_value ? *end_value : values(hs, full)));
    EXPECT_TRUE(same_matrices(this->diff_x(x, t), end_jacobian ? *end_jacobian : without(all, c)));
    EXPECT_TRUE(same_vectors(this->diff_t(x, t), column(all, c)));
    for (integer k = 1; k <= n + 1; ++k) {
      vector y(1, n);
      matrix a(1, n, 1, n);
      this->h.diff(y, x, t, k);
      this->h.diff(a, x, t, k);
      EXPECT_TRUE(same_vectors(y, column(all, k))) << "column " << k;
      EXPECT_TRUE(same_matrices(a, without(all, k))) << "column " << k;
    }
  };
  const auto p = this->random_system(n), q = this->random_system(n);
  const vector g = this->point(n), b = this->point(n);
  const C a = this->number();
  vector a_all(1, n), ones(1, n);
  for (integer i = 1; i <= n; ++i) {
    a_all(i) = a;
    ones(i) = T::c(1.0);
  }
  const C zero = T::c(0.0), one = T::c(1.0);
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    const bool linear = kind < 2;
    if (kind == 0)
      this->h.create(p, q, 2, a);
    else
      this->h.create(p, q, 2, g, b, linear);
    const vector& gamma = kind == 0 ? a_all : g;
    const vector& beta = kind == 0 ? ones : b;
    for (int round = 0; round < 4; ++round) {
      const vector x = this->point(n);
      check(x, this->number(), n + 1, nullptr, nullptr);
      const vector q0 = linear ? scaled(gamma, values(q, x)) : values(q, x);
      const matrix j0 = linear ? scaled_rows(gamma, jacobian(q, x)) : jacobian(q, x);
      check(x, zero, n + 1, &q0, &j0);
      const vector p1 = linear ? scaled(beta, values(p, x)) : values(p, x);
      const matrix j1 = linear ? scaled_rows(beta, jacobian(p, x)) : jacobian(p, x);
      check(x, one, n + 1, &p1, &j1);
    }
  }
  const auto r = this->random_system(n + 1);
  system natural(1, n);
  for (integer i = 1; i <= n; ++i) natural(i) = r(i);
  for (integer c : {1, 3, n + 1}) {
    SCOPED_TRACE(testing::Message() << "natural, t at " << c);
    this->h.create(natural, c);
    for (int round = 0; round < 4; ++round)
      check(this->point(n), this->number(), c, nullptr, nullptr);
    check(this->point(n), zero, c, nullptr, nullptr);
  }
}

class MultprecHomotopy : public ::testing::Test {
 protected:
  void SetUp() override { multprec_homotopy::clear(); }
  void TearDown() override { multprec_homotopy::clear(); }
  std::mt19937_64 rng{seed};
  // Random quadrics and a random point, with numbers of the given size.
  multprec_complex_poly_systems::poly_sys quadrics(integer n, natural size) {
    auto p = standard_to_multprec_convertors::convert(random_quadrics(rng, n));
    standard_to_multprec_convertors::set_size(p, size);
    return p;
  }
  multprec_complex_vectors::vector point(integer n, natural size) {
    multprec_complex_vectors::vector x(1, n);
    for (auto& e : x) {
      e = multprec_complex_number_tools::create(random_complex(rng));
      multprec_complex_number_tools::set_size(e, size);
    }
    return x;
  }
};

// At 4 words, t = 1 - 10^-25 is no 1: the general path through the
// homotopy forms, whose value agrees with the end's up to about 10^-25
// but not exactly; t = 1 given with 4 words is exactly 1.
TEST_F(MultprecHomotopy, ATOneDigitOffOneTakesTheGeneralPath) {
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  namespace mh = multprec_homotopy;
  const integer n = 2;
  const auto p = quadrics(n, 4), q = quadrics(n, 4);
  const auto x = point(n, 4);
  auto a = multprec_complex_number_tools::create({0.6, -0.8});
  multprec_complex_number_tools::set_size(a, 4);
  mh::create(p, q, 1, a);
  auto one = multprec_complex_numbers::create(1);
  multprec_complex_number_tools::set_size(one, 4);
  multprec_complex_numbers::complex_number t = one;
  mf::sub(t.re, mf::create(1.0e-25));
  ASSERT_FALSE(multprec_complex_numbers::equal(t, one));
  const auto end = mh::eval(x, one);
  const auto near_end = mh::eval(x, t);
  const auto px = generic_poly_system_functions::eval(p, x);
  bool differ = false;
  for (integer i = 1; i <= n; ++i) {
    const double d = mf::round(absval(near_end(i) - end(i)));
    EXPECT_LT(d, 1e-24) << i;
    differ = differ || d > 0.0;
    EXPECT_LT(mf::round(absval(end(i) - px(i))), 1e-30) << i;
  }
  EXPECT_TRUE(differ);
  // One unit of the last of its 40 digits off 1: still the general path,
  // in agreement with the end up to the precision of the numbers.
  multprec_complex_numbers::complex_number last = one;
  mf::sub(last.re, mf::create(1.0e-40));
  ASSERT_FALSE(multprec_complex_numbers::equal(last, one));
  EXPECT_FALSE(
      path_numbers::precision<multprec_complex_numbers::complex_number>::homotopy_at_one(last));
  const auto at_last = mh::eval(x, last);
  for (integer i = 1; i <= n; ++i) EXPECT_LT(mf::round(absval(at_last(i) - end(i))), 1e-36) << i;
  // dH/dt has no special ends: at 1 it is p - a q.
  const auto dt = mh::diff_t(x, one);
  const auto qx = generic_poly_system_functions::eval(q, x);
  for (integer i = 1; i <= n; ++i)
    EXPECT_LT(mf::round(absval(dt(i) - (px(i) - a * qx(i)))), 1e-30) << i;
}

// Off the ends the point operations evaluate into the caller's sized
// numbers: after the first call at a size, none allocates, also H and dH/dx
// of the artificial kind, which first test t = 0 and t = 1.
TEST_F(MultprecHomotopy, PointOperationsAllocateNothingAfterTheFirst) {
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  namespace mh = multprec_homotopy;
  const integer n = 3;
  const auto p = quadrics(n, 3), q = quadrics(n, 3), r = quadrics(n + 1, 3);
  multprec_complex_poly_systems::poly_sys natural(1, n);
  for (integer i = 1; i <= n; ++i) natural(i) = r(i);
  const auto x = point(n, 3);
  multprec_complex_vectors::vector y(1, n), dy(1, n);
  multprec_complex_matrices::matrix a(1, n, 1, n);
  auto t = multprec_complex_number_tools::create({0.37, 0.01});
  multprec_complex_number_tools::set_size(t, 3);
  auto gamma = multprec_complex_number_tools::create(random_complex(rng));
  multprec_complex_number_tools::set_size(gamma, 3);
  const mh::functions h;
  const auto allocations = [](const auto& f) {
    f();
    const quellix_test::counting_scope scope;
    for (int k = 0; k < 10; ++k) f();
    return scope.count();
  };
  mh::create(natural, 2);
  EXPECT_EQ(allocations([&] { h.eval(y, x, t); }), 0u) << "natural H";
  EXPECT_EQ(allocations([&] { h.diff_t(dy, x, t); }), 0u) << "natural dH/dt";
  EXPECT_EQ(allocations([&] { h.diff_x(a, x, t); }), 0u) << "natural dH/dx";
  mh::create(p, q, 2, gamma);
  EXPECT_EQ(allocations([&] { h.eval(y, x, t); }), 0u) << "artificial H";
  EXPECT_EQ(allocations([&] { h.diff_t(dy, x, t); }), 0u) << "artificial dH/dt";
  EXPECT_EQ(allocations([&] { h.diff_x(a, x, t); }), 0u) << "artificial dH/dx";
  EXPECT_EQ(allocations([&] { mh::diff(a, x, t, 4); }), 0u) << "artificial without column 4";
  EXPECT_EQ(allocations([&] { mh::diff(dy, x, t, 4); }), 0u) << "artificial column 4";
}

TEST_F(MultprecHomotopy, LifeCycle) {
  namespace mh = multprec_homotopy;
  EXPECT_FALSE(mh::exists());
  mh::clear();
  mh::clear();
  EXPECT_FALSE(mh::exists());
  multprec_complex_vectors::vector x(1, 1);
  x(1) = multprec_complex_numbers::create(1);
  EXPECT_THROW(static_cast<void>(mh::eval(x, multprec_complex_numbers::create(0))),
               constraint_error);
  // Two polynomials in three unknowns, t the third.
  const auto r = standard_to_multprec_convertors::convert(random_quadrics(rng, 3));
  multprec_complex_poly_systems::poly_sys p(1, 2);
  p(1) = r(1);
  p(2) = r(2);
  mh::create(p, 3);
  EXPECT_EQ(mh::kind(), mh::homotopy_kind::natural_parameter);
  EXPECT_EQ(&mh::homotopy_system(), &mh::homotopy_system());
  EXPECT_EQ(mh::homotopy_system().last(), 2);
  // The polynomial forms: eval(t) in n unknowns, diff(t) still in n+1.
  const auto t = multprec_case::c(0.5);
  EXPECT_LE(generic_polynomials::number_of_unknowns(mh::eval(t)(1)), 2);
  EXPECT_EQ(generic_polynomials::number_of_unknowns(mh::diff(t)(1)), 3);
  // A failed create keeps the homotopy it would replace.
  EXPECT_THROW(mh::create(p, 4), constraint_error);
  EXPECT_TRUE(mh::exists());
  mh::clear();
  EXPECT_FALSE(mh::exists());
  continuation_initialisation::initialise_continuation();
  EXPECT_FALSE(mh::exists());
}

}  // namespace test_multprec_homotopy
