// Stable homotopies: zero types and their counts, the removal and
// restoration of zero coordinates, the substitution of zeroes in
// polynomials and Laurent polynomials, the removal of constants, and the
// origin merged across solution lists.
#include <limits>
#include <vector>

#include "../laurent_test_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "polyhedral/continuation/standard_stable_homotopies.hpp"

namespace laurent_test {
namespace test_standard_stable_homotopies {

namespace ssh = quellix::standard_stable_homotopies;
namespace scs = quellix::standard_complex_solutions;
namespace gl = quellix::generic_lists;
using quellix_test::entries;
using quellix_test::point;
using quellix_test::vec;
using solution = ssh::solution;

// Copies cs into a vector indexed from 1, so entry i comes from cs[i - 1]. An empty cs gives the
// range 1..0 and the loop does not run.
ssh::cvector cvec(const std::vector<complex_number>& cs) {
  ssh::cvector r(1, static_cast<integer>(cs.size()));
  for (integer i = 1; i <= r.last(); ++i) r(i) = cs[std::size_t(i - 1)];
  return r;
}

// Gives t, err, rco and res values unlike those that origin sets (t = 1, err = res = 0, rco = 1),
// so that a field lost when coordinates are removed or restored shows up in a comparison.
solution sol(const std::vector<complex_number>& cs, integer m = 1) {
  solution s(static_cast<integer>(cs.size()));
  s.v = cvec(cs);
  s.t = {0.5, -0.25};
  s.m = m;
  s.err = 1e-12;
  s.rco = 0.5;
  s.res = 1e-14;
  return s;
}

std::vector<complex_number> coords(const solution& s) { return {s.v.begin(), s.v.end()}; }

// Compares exactly, with no tolerance, because the coordinates under test are moved and not
// computed. 0.0 and -0.0 count as equal.
bool same_numbers(const std::vector<complex_number>& a, const std::vector<complex_number>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].re != b[i].re || a[i].im != b[i].im) return false;
  return true;
}

TEST(standard_stable_homotopies, counts_and_zero_types) {
  EXPECT_EQ(ssh::number_of_zeroes(vec({1, 0, 0})), 2);
  // One entry -1 decides the result, whatever the number of zeroes beside it: two zeroes here
  // still give -1.
  EXPECT_EQ(ssh::number_of_zeroes(vec({0, -1, 0})), -1);
  EXPECT_EQ(ssh::number_of_zeroes(vec({1, 1})), 0);
  // Starts at a value that is no valid count, so the check below fails if zero_type leaves nz
  // unset.
  integer nz = -7;
  ssh::zero_type_vector z;
  // A coordinate is zero when both parts compare equal to 0.0, without a tolerance: the imaginary
  // part 1.0e-300 makes the first one nonzero, while -0.0 still counts as zero. The type holds 1
  // for nonzero and 0 for zero.
  ssh::zero_type(cvec({{0.0, 1.0e-300}, {-0.0, 0.0}, {2.0, 0.0}, {0.0, 0.0}}), nz, z);
  EXPECT_EQ(entries(z), (point{1, 0, 1, 0}));
  EXPECT_EQ(nz, 2);
}

TEST(standard_stable_homotopies, remove_and_insert_zeroes) {
  const complex_number a{1.0, 2.0}, b{-3.0, 0.5}, o{0.0, 0.0};
  const solution s = sol({a, o, b, o}, 3);
  integer nz = 0;
  ssh::zero_type_vector z;
  ssh::zero_type(s.v, nz, z);
  // Here z = (1, 0, 1, 0) and nz = 2, so positions 2 and 4 are dropped and 4 - 2 = 2 coordinates
  // remain.
  const solution r = ssh::remove_zeroes(s, nz, z);
  EXPECT_EQ(r.n, 2);
  EXPECT_TRUE(same_numbers(coords(r), {a, b}));
  // The type alone gives the full dimension: each 1 in z takes the next coordinate of r and each 0
  // gives a zero, so r needs as many coordinates as z has ones.
  const solution back = ssh::insert_zeroes(r, z);
  EXPECT_EQ(back.n, 4);
  EXPECT_TRUE(same_numbers(coords(back), coords(s)));
  EXPECT_EQ(back.t.re, s.t.re);
  EXPECT_EQ(back.t.im, s.t.im);
  EXPECT_EQ(back.m, 3);
  EXPECT_EQ(back.err, s.err);
  EXPECT_EQ(back.rco, s.rco);
  EXPECT_EQ(back.res, s.res);
  // The count must match the zeroes in z. With nz = 1 the result would have 3 coordinates, but z
  // marks 2 to keep.
  EXPECT_THROW(ssh::remove_zeroes(s, 1, z), quellix::constraint_error);  // not exact
  scs::solution_list first, last;
  scs::append(first, last, r);
  scs::append(first, last, sol({b, a}));
  const scs::solution_list l = ssh::insert_zeroes(first, z);
  ASSERT_EQ(gl::length_of(l), 2);
  // The list form keeps the order of the solutions, so the second one, (b, a), is spread to (b, 0,
  // a, 0).
  EXPECT_TRUE(same_numbers(coords(*gl::head_of(gl::tail_of(l))), {b, o, a, o}));
  EXPECT_EQ(gl::head_of(first)->n, 2);  // unchanged
  gl::clear(first);
  // l is const and clear has to change its argument, hence the second handle.
  scs::solution_list l2 = l;
  gl::clear(l2);
}

TEST(standard_stable_homotopies, origins) {
  const solution o = ssh::origin(3, 4);
  EXPECT_EQ(o.n, 3);
  EXPECT_EQ(o.m, 4);
  EXPECT_EQ(o.t.re, 1.0);
  EXPECT_EQ(o.t.im, 0.0);
  EXPECT_EQ(o.rco, 1.0);
  EXPECT_EQ(o.err, 0.0);
  EXPECT_EQ(o.res, 0.0);
  for (const auto& x : o.v) EXPECT_TRUE(x.re == 0.0 && x.im == 0.0);
  // Dimension 0 is accepted; the multiplicity is kept although there are no coordinates.
  const solution e = ssh::origin(0, 2);
  EXPECT_EQ(e.n, 0);
  EXPECT_EQ(e.m, 2);
  // Two origins match by dimension alone: the multiplicities 4 and 1 differ, yet they are the
  // same, while dimensions 3 and 2 tell them apart.
  EXPECT_TRUE(ssh::is_same(o, ssh::origin(3, 1)));
  EXPECT_FALSE(ssh::is_same(o, ssh::origin(2, 1)));
  const complex_number a{1.0, 0.0}, z{0.0, 0.0};
  // Equal coordinates are not enough. A solution with a nonzero coordinate is not an origin, and
  // so it does not match even its own duplicate.
  EXPECT_FALSE(ssh::is_same(sol({a, z}), sol({a, z})));
}

TEST(standard_stable_homotopies, merge_origins_and_keep_other_solutions) {
  const complex_number a{1.0, 2.0};
  scs::solution_list first, last, more, more_last;
  scs::append(first, last, ssh::origin(3, 2));
  scs::append(first, last, sol({a, a, a}));
  scs::append(more, more_last, ssh::origin(3, 5));
  scs::append(more, more_last, sol({a, a, a}));
  scs::append(more, more_last, ssh::origin(2, 1));
  scs::append(more, more_last, ssh::origin(2, 6));
  // Origins of dimension 3 merge to multiplicity 2 + 5 = 7, and the second (a, a, a) is appended
  // although it equals the first. The origin of dimension 2 finds no partner and is appended; the
  // next one must then find it there, giving 1 + 6 = 7.
  ssh::merge_and_concat(first, last, more);
  std::vector<std::pair<integer, integer>> got;  // (dimension, multiplicity)
  for (const auto& ls : items(first)) got.emplace_back(ls->n, ls->m);
  EXPECT_EQ(got, (std::vector<std::pair<integer, integer>>{{3, 7}, {3, 1}, {3, 1}, {2, 7}}));
  EXPECT_EQ(gl::head_of(more)->m, 5);  // sols unchanged
  gl::clear(first);
  gl::clear(more);
}

// Copies of the terms of p, in order.
template <class P>
auto term_copies(const P& p) {
  std::vector<typename term_of<P>::type> r;
  quellix::generic_polynomials::walk_terms(p, [&r](const auto& t) {
    // An empty term goes in first because copy writes into a term that already exists.
    r.emplace_back();
    quellix::generic_polynomials::copy(t, r.back());
  });
  return r;
}

// A term may have a null exponent vector; it gives an empty list here and is not dereferenced.
template <class T>
exps entries_of(const T& t) {
  return t.dg ? exps(t.dg->begin(), t.dg->end()) : exps{};
}

template <class P>
class stable_twins : public ::testing::Test {};
using twins = ::testing::Types<poly, laur>;
// Each typed test below runs once for polynomials and once for Laurent polynomials, so both kinds
// must give the same results.
TYPED_TEST_SUITE(stable_twins, twins);

TYPED_TEST(stable_twins, substitution_of_zeroes) {
  using P = TypeParam;
  const complex_number c3{3.0, 0.0}, one{1.0, 0.0}, two{2.0, 0.0};
  const auto z = vec({1, 0, 1});
  // 3*x1^2*x3 -> 3*y1^2*y2; x2*x3 vanishes.
  const P p = make<P>({{c3, {2, 0, 1}}, {one, {0, 1, 1}}});
  const auto ts = term_copies(p);
  EXPECT_FALSE(ssh::vanish_by_zeroes(ts[0], z, 1));
  // A term vanishes when an unknown of type 0 has a nonzero exponent in it. x2 has exponent 1 here
  // and exponent 0 in ts[0].
  EXPECT_TRUE(ssh::vanish_by_zeroes(ts[1], z, 1));
  // With a count of 0 nothing vanishes, even though z itself contains a zero.
  EXPECT_FALSE(ssh::vanish_by_zeroes(ts[1], z, 0));
  const auto t0 = ssh::substitute_zeroes(ts[0], z, 1);
  EXPECT_EQ(entries_of(t0), (exps{2, 1}));
  EXPECT_EQ(t0.cf.re, 3.0);
  const auto t1 = ssh::substitute_zeroes(ts[1], z, 1);
  // A vanished term comes back with null exponents and coefficient zero. In the polynomial form it
  // is left out altogether.
  EXPECT_EQ(t1.dg, nullptr);
  EXPECT_EQ(t1.cf.re, 0.0);
  EXPECT_EQ(terms_of(ssh::substitute_zeroes(p, z, 1)), (terms{{c3, {2, 1}}}));
  // x1*x2 + x3 -> y2.
  EXPECT_EQ(terms_of(ssh::substitute_zeroes(make<P>({{one, {1, 1, 0}}, {one, {0, 0, 1}}}), z, 1)),
            (terms{{one, {0, 1}}}));
  // x1 + 2 with z = (0, 1) becomes the constant 2 in one unknown.
  const P q = make<P>({{one, {1, 0}}, {two, {0, 0}}});
  const P c = ssh::substitute_zeroes(q, vec({0, 1}), 1);
  // The constant keeps an exponent vector of length one, (0), for the unknown that remains.
  EXPECT_EQ(terms_of(c), (terms{{two, {0}}}));
  // nbz = 0: an equal copy, the argument intact.
  EXPECT_EQ(terms_of(ssh::substitute_zeroes(p, z, 0)), terms_of(p));
  EXPECT_EQ(terms_of(p), (terms{{c3, {2, 0, 1}}, {one, {0, 1, 1}}}));
}

TYPED_TEST(stable_twins, systems_and_filter) {
  using P = TypeParam;
  using S = std::conditional_t<std::is_same_v<P, poly>, poly_sys, laur_sys>;
  const complex_number one{1.0, 0.0}, two{2.0, 0.0};
  const S s = system<S>({{{one, {1, 0}}, {two, {0, 0}}}, {{one, {1, 1}}, {one, {0, 1}}}, {}});
  // The result keeps the index range 1..3, and the null third polynomial stays null. Removing
  // entries is left to filter.
  const S r = ssh::substitute_zeroes(s, vec({0, 1}), 1);
  ASSERT_EQ(r.last(), 3);
  EXPECT_EQ(terms_of(r(1)), (terms{{two, {0}}}));
  EXPECT_EQ(terms_of(r(2)), (terms{{one, {1}}}));
  EXPECT_TRUE(r(3).is_null());
  // filter drops both the constant 2 and the null polynomial, then closes the gap: r(2) becomes
  // f(1).
  const S f = ssh::filter(r);
  ASSERT_EQ(f.first(), 1);
  ASSERT_EQ(f.last(), 1);
  EXPECT_EQ(terms_of(f(1)), (terms{{one, {1}}}));
  EXPECT_TRUE(ssh::filter(S(2, 3)).empty());
  // When nothing survives, the empty result still starts at the first index of the argument, here
  // 2.
  EXPECT_EQ(ssh::filter(S(2, 3)).first(), 2);
}

}  // namespace test_standard_stable_homotopies
}  // namespace laurent_test
