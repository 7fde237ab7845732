// The univariate, binomial and bookkeeping operations of the mixed
// homotopy continuation: the first exponents, copies in term order,
// substitution, binomials, Durand-Kerner on one unknown, normalization of
// an unmixed system, reorderings and refinement with appending.
#include <cmath>
#include <complex>
#include <vector>

#include "../implicit_lifting_test_helpers.hpp"
#include "../laurent_test_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/continuation/mixed_homotopy_continuation.hpp"

namespace implicit_lifting_test {
namespace test_implicit_lifting_operations {

namespace mhc = quellix::mixed_homotopy_continuation;
namespace rnd = quellix::standard_random_numbers;
using laurent_test::exps;
using laurent_test::laur;
using laurent_test::laur_sys;
using laurent_test::make;
using laurent_test::terms;
using laurent_test::terms_of;
using quellix_test::entries;

const complex_number one{1.0, 0.0}, three{3.0, 0.0}, six{6.0, 0.0};

TEST(implicit_lifting_operations, initial_degrees_and_re_arrange) {
  // The exponent sums are 1, 0 and -2, so the terms already stand in descending graded order and
  // the first exponents are (2, -1).
  const laur p = make<laur>({{three, {2, -1}}, {one, {0, 0}}, {six, {-1, -1}}});
  EXPECT_EQ(entries(*mhc::initial_degrees(p)), (exps{2, -1}));
  EXPECT_EQ(mhc::initial_degrees(laur{}), nullptr);
  EXPECT_EQ(terms_of(mhc::re_arrange(p)), terms_of(p));
  EXPECT_TRUE(mhc::re_arrange(laur{}).is_null());
}

TEST(implicit_lifting_operations, substitute_puts_the_values_for_the_other_unknowns) {
  // 2*x1^2*x2 + x2^-1 - 1.
  const laur p = make<laur>({{{2.0, 0.0}, {2, 1}}, {one, {0, -1}}, {{-1.0, 0.0}, {0, 0}}});
  // One value serves both calls: it stands for the single unknown other than x_k, so for x2 when k
  // = 1 and for x1 when k = 2.
  const auto a = simplex_test::cvec({{2.0, 0.0}});
  // k = 1: x2 := 2 gives 4*x1^2 + 0.5 - 1 in the former x1.
  EXPECT_EQ(terms_of(mhc::substitute(p, a, 1)), (terms{{{4.0, 0.0}, {2}}, {{-0.5, 0.0}, {0}}}));
  // k = 2: x1 := 2 gives 8*x2 + x2^-1 - 1 in the former x2.
  EXPECT_EQ(terms_of(mhc::substitute(p, a, 2)),
            (terms{{{8.0, 0.0}, {1}}, {{-1.0, 0.0}, {0}}, {one, {-1}}}));
  // Three unknowns, k = 2: x3 := 3 first, then x1 := 2.
  const laur r = make<laur>({{one, {1, 1, 1}}, {one, {0, 0, 0}}});
  // The values go to the unknowns other than x2 in their own order, x1 = 2 and x3 = 3, so x1*x2*x3
  // becomes 6*x2 and the constant stays.
  EXPECT_EQ(terms_of(mhc::substitute(r, simplex_test::cvec({{2.0, 0.0}, {3.0, 0.0}}), 2)),
            (terms{{{6.0, 0.0}, {1}}, {one, {0}}}));
}

// For c1*x^a + c2*x^b = 0, with x^a first in graded order, the results describe x^d = c with d = a
// - b and c = -c2/c1. The first case gives d = (2, 1) - (0, 3) = (2, -2) and c = -6/3 = -2; the
// second gives c = -4/(2i) = 2i. The expected pivot k is the index of the first nonzero entry of
// d.
TEST(implicit_lifting_operations, binomial_gives_the_exponent_difference_pivot_and_right_side) {
  struct case_ {
    terms p;
    exps d;
    integer k;
    complex_number c;
  };
  const std::vector<case_> cases{
      // 3*x1^2*x2 + 6*x2^3: x1^2*x2 comes first in graded order.
      {{{three, {2, 1}}, {six, {0, 3}}}, {2, -2}, 1, {-2.0, 0.0}},
      {{{{0.0, 2.0}, {1, 3}}, {{4.0, 0.0}, {1, 1}}}, {0, 2}, 2, {0.0, 2.0}},
      {{{one, {1, 0, 2}}, {{-5.0, 0.0}, {1, 0, 0}}}, {0, 0, 2}, 3, {5.0, 0.0}},
  };
  for (const case_& c : cases) {
    quellix::standard_integer_vectors::link_to_vector d;
    // -7 is no index of an unknown, so a call that left k alone would fail the comparison below.
    integer k = -7;
    complex_number r{};
    mhc::binomial(make<laur>(c.p), d, k, r);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(entries(*d), c.d);
    EXPECT_EQ(k, c.k);
    EXPECT_EQ(r.re, c.c.re);
    EXPECT_EQ(r.im, c.c.im);
  }
  // A zero polynomial has no two terms to take a difference of, and the call raises instead of
  // returning.
  EXPECT_THROW(
      {
        quellix::standard_integer_vectors::link_to_vector d;
        integer k = 0;
        complex_number r{};
        mhc::binomial(laur{}, d, k, r);
      },
      quellix::constraint_error);
}

TEST(implicit_lifting_operations, one_unknown_solve_divides_out_the_smallest_power) {
  // x^-2 + 3 is solved as 1 + 3*y^2.
  const laur p = make<laur>({{one, {-2}}, {three, {0}}});
  integer lo = 0;
  // The vector is indexed by exponent minus lo: entry 0 holds the coefficient of x^-2, entry 2 the
  // constant 3, and the absent x^-1 shows up as an explicit 0 at entry 1.
  const auto cp = mhc::polynomial_to_vector(p, lo);
  EXPECT_EQ(lo, -2);
  ASSERT_EQ(cp.first(), 0);
  ASSERT_EQ(cp.last(), 2);
  EXPECT_EQ(simplex_test::as_std(cp(0)), cplx(1.0));
  EXPECT_EQ(simplex_test::as_std(cp(1)), cplx(0.0));
  EXPECT_EQ(simplex_test::as_std(cp(2)), cplx(3.0));
  // The solver draws random numbers, so the seed is fixed to make the run repeatable.
  rnd::set_seed(2024);
  const auto z = mhc::one_unknown_solve(p);
  ASSERT_EQ(z.first(), 1);
  ASSERT_EQ(z.last(), 2);
  const double r = 1.0 / std::sqrt(3.0);
  const cplx z1 = simplex_test::as_std(z(1)), z2 = simplex_test::as_std(z(2));
  // The roots are i/sqrt(3) and -i/sqrt(3), and their order is left open: z1 may be near either
  // one, and the zero sum on the next line then forces z2 to be the other.
  EXPECT_LT(std::min(std::abs(z1 - cplx(0, r)), std::abs(z1 + cplx(0, r))), 1.0E-8) << z1;
  EXPECT_LT(std::abs(z1 + z2), 1.0E-8) << z1 << " " << z2;
}

TEST(implicit_lifting_operations, the_list_form_gives_one_solution_per_root_in_order) {
  // (x - 1)(x - 2)(x + 3) = x^3 - 7x + 6, shifted by x^-1.
  const laur p = make<laur>({{one, {2}}, {{-7.0, 0.0}, {0}}, {six, {-1}}});
  rnd::set_seed(77);
  const auto z = mhc::one_unknown_solve(p);
  // Setting the same seed again gives the list form the same draws, which is why its roots can be
  // compared with z bit for bit.
  rnd::set_seed(77);
  owned_list l{mhc::one_unknown_solve_list(p)};
  ASSERT_EQ(sl::length_of(l.sols), 3);
  integer i = 1;
  for (const auto& ls : items(l.sols)) {
    const solution& s = *ls;
    EXPECT_EQ(s.n, 1);
    EXPECT_EQ(s.m, 1);
    EXPECT_EQ(s.t.re, 0.0);
    EXPECT_EQ(s.t.im, 0.0);
    EXPECT_EQ(s.v(1).re, z(i).re);
    EXPECT_EQ(s.v(1).im, z(i).im);
    EXPECT_EQ(s.err, 0.0);
    EXPECT_EQ(s.rco, 1.0);
    // The residual is recomputed on the original Laurent polynomial, 6/x included, as the sum of
    // the absolute real and imaginary parts, not as the modulus.
    const cplx x = simplex_test::as_std(s.v(1));
    const cplx value = x * x - 7.0 + 6.0 / x;
    EXPECT_NEAR(s.res, std::abs(value.real()) + std::abs(value.imag()), 1.0E-12);
    EXPECT_LT(s.res, 1.0E-8);
    ++i;
  }
}

TEST(implicit_lifting_operations, a_monomial_has_no_roots_and_draws_nothing) {
  rnd::set_seed(11);
  // This is the first draw after seed 11. Getting the same number after both solver calls shows
  // that neither of them advanced the generator.
  const double expected = rnd::random();
  for (const terms& ts : {terms{{three, {4}}}, terms{{three, {-2}}}}) {
    rnd::set_seed(11);
    EXPECT_TRUE(mhc::one_unknown_solve(make<laur>(ts)).empty());
    EXPECT_TRUE(sl::is_null(mhc::one_unknown_solve_list(make<laur>(ts))));
    EXPECT_EQ(rnd::random(), expected);
  }
}

TEST(implicit_lifting_operations, normalize_brings_the_origin_to_the_head_of_the_support) {
  namespace lv = quellix::lists_of_integer_vectors;
  const terms p1{{one, {1, 1}}, {three, {1, 0}}, {six, {0, 1}}};
  const terms p2{{{2.0, 0.0}, {1, 1}}, {{-1.0, 0.0}, {1, 0}}, {one, {0, 1}}};
  const laur_sys p = laurent_test::system<laur_sys>({p1, p2});
  // The origin is not in this support, so the first point (1, 1) is subtracted from each point:
  // (1, 0) becomes (0, -1) and (0, 1) becomes (-1, 0). The exponents of both polynomials move by
  // the same vector, while p itself stays as it was.
  quellix_test::ilist l = quellix_test::list_of({{1, 1}, {1, 0}, {0, 1}});
  laur_sys q;
  bool shifted = false;
  mhc::normalize(p, l, q, shifted);
  EXPECT_TRUE(shifted);
  EXPECT_EQ(quellix_test::points_of(l),
            (std::vector<quellix_test::point>{{0, 0}, {0, -1}, {-1, 0}}));
  EXPECT_EQ(terms_of(q(1)), (terms{{one, {0, 0}}, {three, {0, -1}}, {six, {-1, 0}}}));
  EXPECT_EQ(terms_of(q(2)), (terms{{{2.0, 0.0}, {0, 0}}, {{-1.0, 0.0}, {0, -1}}, {one, {-1, 0}}}));
  EXPECT_EQ(terms_of(p(1)), p1);
  lv::deep_clear(l);

  // Here the origin is present but last. It trades places with the head, so nothing needs shifting
  // and the polynomials keep their exponents. The flag is still true from the first call, so the
  // call itself must reset it.
  quellix_test::ilist m = quellix_test::list_of({{1, 0}, {0, 1}, {0, 0}});
  laur_sys r;
  mhc::normalize(p, m, r, shifted);
  EXPECT_FALSE(shifted);
  EXPECT_EQ(quellix_test::points_of(m), (std::vector<quellix_test::point>{{0, 0}, {0, 1}, {1, 0}}));
  EXPECT_EQ(terms_of(r(1)), p1);
  EXPECT_EQ(terms_of(r(2)), p2);
  lv::deep_clear(m);
}

TEST(implicit_lifting_operations, interchange2_and_permute_reorder_the_polynomials) {
  const std::vector<terms> ps{{{one, {1, 0, 0}}}, {{three, {0, 1, 0}}}, {{six, {0, 0, 1}}}};
  const laur_sys v = laurent_test::system<laur_sys>(ps);
  const auto order = [](const laur_sys& w) {
    std::vector<terms> r;
    for (integer i = w.first(); i <= w.last(); ++i) r.push_back(terms_of(w(i)));
    return r;
  };
  EXPECT_EQ(order(mhc::interchange2(v, 1)), ps);
  // The polynomial at the given index trades places with the first one and the middle one stays
  // put; index 1 is therefore the identity.
  EXPECT_EQ(order(mhc::interchange2(v, 3)), (std::vector<terms>{ps[2], ps[1], ps[0]}));
  EXPECT_EQ(order(mhc::permute(quellix_test::vec({1, 2, 3}), v)), ps);
  // Entry i of the result is the polynomial at index perm(i). A cycle of three tells this apart
  // from the inverse reading, which would give the third, first and second.
  EXPECT_EQ(order(mhc::permute(quellix_test::vec({2, 3, 1}), v)),
            (std::vector<terms>{ps[1], ps[2], ps[0]}));
  EXPECT_EQ(order(v), ps);
}

TEST(implicit_lifting_operations, refine_and_concat_appends_the_refined_solutions_in_order) {
  // x1^2 - 4 = 0, x1*x2^-1 - 2 = 0: the solutions (2, 1) and (-2, -1).
  const laur_sys p = laurent_test::system<laur_sys>(
      {{{one, {2, 0}}, {{-4.0, 0.0}, {0, 0}}}, {{one, {1, -1}}, {{-2.0, 0.0}, {0, 0}}}});
  // This vector does not solve p. It must come back unchanged, which shows that only the fresh
  // solutions are refined.
  owned_list held{list_of({sol({{5.0, 5.0}, {6.0, 0.0}})})};
  // The appending works from the last node, so last has to point there on entry; with one element
  // that is the head of the list.
  solution_list last = held.sols;
  solution_list fresh = list_of({sol({2.001, 0.999}), sol({-1.999, -1.001})});
  quellix::text_files::file_type f;
  quellix::text_files::create_string(f);
  mhc::refine_and_concat(f, p, fresh, held.sols, last);
  EXPECT_TRUE(sl::is_null(fresh));
  const auto x = coordinates(held.sols);
  ASSERT_EQ(x.size(), 3u);
  EXPECT_EQ(x[0], (std::vector<cplx>{{5.0, 5.0}, 6.0}));
  simplex_test::expect_near(x[1], {2.0, 1.0}, 1.0E-12);
  simplex_test::expect_near(x[2], {-2.0, -1.0}, 1.0E-12);
  // The pointer has moved on to the new last node, so a further call can append without walking
  // the list.
  EXPECT_TRUE(sl::is_null(sl::tail_of(last)));
  EXPECT_EQ(sl::head_of(last)->v(1).re, x[2][0].real());
  EXPECT_FALSE(f.text().empty());

  // Appending to an empty list has to set both pointers, and with a single solution they meet on
  // the same record.
  solution_list first, end;
  solution_list more = list_of({sol({2.001, 0.999})});
  mhc::refine_and_concat(p, more, first, end);
  EXPECT_TRUE(sl::is_null(more));
  ASSERT_EQ(sl::length_of(first), 1);
  EXPECT_EQ(sl::head_of(end), sl::head_of(first));
  simplex_test::expect_near(coordinates(first)[0], {2.0, 1.0}, 1.0E-12);
  quellix::standard_complex_solutions::deep_clear(first);
}

}  // namespace test_implicit_lifting_operations
}  // namespace implicit_lifting_test
