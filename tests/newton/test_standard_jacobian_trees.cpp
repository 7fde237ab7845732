// Trees of the derivatives of Jacobian matrices: the remember tree with one
// node per monomial, the full trees, and the remember table of values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "newton/standard_jacobian_trees.hpp"
#include "newton_test_helpers.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"

namespace test_standard_jacobian_trees {

using namespace newton_test;
namespace sjt = quellix::standard_jacobian_trees;
namespace mh = quellix::monomial_hashing;
using quellix::standard_complex_vectors::vector;

sjt::jaco_mat jacobian_of(natural m, natural n, const char* text) {
  return standard_complex_jaco_matrices::create(system_of(m, n, text));
}

template <class N>
natural nodes_of(const N& nd) {
  natural count = 1;
  for (const auto& c : nd.children)
    if (c) count += nodes_of(*c);
  return count;
}

TEST(jacobian_trees, one_cubic_in_one_unknown) {
  sjt::link_to_eval_node nd;
  sjt::create_remember_derivatives(jacobian_of(1, 1, "x^3 - 2*x;"), 3, nd);
  ASSERT_TRUE(nd);
  EXPECT_EQ(nodes_of(*nd), 3);
  sjt::jacobian_remember_table t =
      sjt::evaluate_jacobian_remember_table(nd, 3, 1, real_vector({2}));
  ASSERT_EQ(t.first(), 0);
  ASSERT_EQ(t.last(), 3);
  const double expected[] = {10.0, 12.0, 6.0};  // 3x^2 - 2, 6x, 6 at x = 2
  for (integer i = 0; i <= 2; ++i) {
    ASSERT_TRUE(t(i));
    ASSERT_EQ(t(i)->last(), 1);
    ASSERT_TRUE((*t(i))(1)) << i;
    EXPECT_EQ((*(*t(i))(1))(1, 1).re, expected[i]) << i;
  }
  ASSERT_TRUE(t(3));
  EXPECT_FALSE((*t(3))(1)) << "the fourth derivative is zero";
  natural rows = 9, cols = 9;
  sjt::dimensions(t(3), rows, cols);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(cols, 0);
  sjt::dimensions(t(1), rows, cols);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(cols, 1);
  sjt::clear(t);
  EXPECT_FALSE(t(0));
  sjt::clear(nd);
  EXPECT_FALSE(nd);
}

// The children of every node, depth first: a child's shape, or - for none.
std::string shape(const sjt::eval_node& nd) {
  std::string text = "(";
  for (const auto& c : nd.children) text += c ? shape(*c) : "-";
  return text + ")";
}

// Every value of the remember table at x, to the bit.
std::string values(const sjt::link_to_eval_node& nd, integer k, natural n, const vector& x) {
  sjt::jacobian_remember_table t = sjt::evaluate_jacobian_remember_table(nd, k, n, x);
  std::string text;
  for (const auto& entry : t)
    for (const auto& a : *entry) {
      if (!a) {
        text += "none\n";
        continue;
      }
      for (integer i = a->first_row(); i <= a->last_row(); ++i)
        for (integer j = a->first_column(); j <= a->last_column(); ++j) {
          char number[64];
          std::snprintf(number, sizeof number, "%a %a ", (*a)(i, j).re, (*a)(i, j).im);
          text += number;
        }
      text += "\n";
    }
  sjt::clear(t);
  return text;
}

TEST(jacobian_trees, made_on_threads_as_in_turn) {
  const struct {
    natural n;
    const char* text;
  } systems[] = {
      {1, "x^3 - 2*x;"},
      {2, "x + 2*y - 1; x - y;"},
      {3, "x + y + z; x*y + y*z + z*x; x*y*z - 1;"},
      {3, "x*(y^2 + z^2 - 1.1) + 1; y*(x^2 + z^2 - 1.1) + 1; z^4*(x^2 + y^2 - 1.1) + 1;"},
  };
  for (const auto& c : systems)
    for (const integer k : {1, 2, 3}) {
      SCOPED_TRACE(std::string(c.text) + " to order " + std::to_string(k));
      vector x(1, c.n);
      for (natural i = 1; i <= c.n; ++i) x(i) = {0.7 - 1.9 * i, 0.3 * i};
      sjt::link_to_eval_node in_turn;
      sjt::create_remember_derivatives(jacobian_of(c.n, c.n, c.text), k, in_turn);
      const std::string tree = shape(*in_turn);
      for (const unsigned workers : {3u, 8u}) {
        sjt::link_to_eval_node at_once;
        sjt::create_remember_derivatives(jacobian_of(c.n, c.n, c.text), k, at_once, workers);
        EXPECT_EQ(shape(*at_once), tree) << workers;
        EXPECT_EQ(values(at_once, k, c.n, x), values(in_turn, k, c.n, x)) << workers;
        sjt::clear(at_once, workers);
        EXPECT_FALSE(at_once);
      }
      sjt::clear(in_turn);
    }
}

TEST(jacobian_trees, a_constant_jacobian_keeps_the_root_only) {
  sjt::link_to_eval_node nd;
  sjt::create_remember_derivatives(jacobian_of(2, 2, "x + 2*y - 1; x - y;"), 3, nd);
  EXPECT_EQ(nodes_of(*nd), 1);
  const sjt::jacobian_remember_table t =
      sjt::evaluate_jacobian_remember_table(nd, 3, 2, real_vector({1, 1}));
  for (integer i = 1; i <= 3; ++i) {
    for (const auto& a : *t(i)) EXPECT_FALSE(a);
    natural rows = 9, cols = 9;
    sjt::dimensions(t(i), rows, cols);
    EXPECT_EQ(rows + cols, 0);
  }
  natural rows = 0, cols = 0;
  sjt::dimensions(nullptr, rows, cols);
  EXPECT_EQ(rows + cols, 0);
}

TEST(jacobian_trees, order_zero_is_the_jacobian_at_the_point) {
  sjt::link_to_eval_node nd;
  sjt::create_remember_derivatives(jacobian_of(2, 2, "x^2 + y; x*y;"), 0, nd);
  const sjt::jacobian_remember_table t =
      sjt::evaluate_jacobian_remember_table(nd, 0, 2, real_vector({3, 5}));
  ASSERT_EQ(t.last(), 0);
  ASSERT_EQ(t(0)->last(), 1);
  const auto& j = *(*t(0))(1);
  EXPECT_EQ(j(1, 1).re, 6.0);
  EXPECT_EQ(j(1, 2).re, 1.0);
  EXPECT_EQ(j(2, 1).re, 5.0);
  EXPECT_EQ(j(2, 2).re, 3.0);
}

// The derivative of every entry of the Jacobian matrix for monomial a,
// through repeated differentiation of the polynomials, term by term.
standard_complex_matrices::matrix reference_value(const sjt::jaco_mat& jm, const mh::monomial& a,
                                                  const vector& x) {
  standard_complex_matrices::matrix r(jm.first_row(), jm.last_row(), 1, jm.last_column());
  for (integer i = jm.first_row(); i <= jm.last_row(); ++i)
    for (integer j = 1; j <= jm.last_column(); ++j) {
      standard_complex_polynomials::poly p = jm(i, j);
      for (integer k = 1; k <= a.last(); ++k)
        for (natural e = 0; e < a(k); ++e)
          p = standard_complex_polynomials::diff(std::as_const(p), k);
      r(i, j) = standard_complex_poly_functions::eval(p, x);
    }
  return r;
}

TEST(jacobian_trees, table_places_follow_the_enumeration_of_monomials) {
  const char* text = "x^2*y + y^3*z - z^2; x*y*z - 2*x^3; y^2 + z^4;";
  const sjt::jaco_mat jm = jacobian_of(3, 3, text);
  sjt::link_to_eval_node nd;
  sjt::create_remember_derivatives(jm, 3, nd);
  const vector x = real_vector({0.5, -1.25, 2.0});
  const sjt::jacobian_remember_table t = sjt::evaluate_jacobian_remember_table(nd, 3, 3, x);
  const mh::keys_table keys = mh::monomial_keys(3, 3);
  for (integer d = 0; d <= 3; ++d) {
    ASSERT_EQ(t(d)->last(), mh::monomial_count(d, 3));
    natural place = 0;
    mh::enumerate(d, 3, [&](const mh::monomial& a) {
      ++place;
      if (d > 0) {
        EXPECT_EQ(mh::search(keys, a), place);
      }
      const standard_complex_matrices::matrix r = reference_value(jm, a, x);
      bool zero = true;
      for (integer i = 1; i <= 3; ++i)
        for (integer j = 1; j <= 3; ++j) zero = zero && r(i, j).re == 0.0 && r(i, j).im == 0.0;
      const auto& value = (*t(d))(place);
      if (!value) {
        EXPECT_TRUE(zero) << "a place left null holds a nonzero derivative";
        return;
      }
      for (integer i = 1; i <= 3; ++i)
        for (integer j = 1; j <= 3; ++j) {
          EXPECT_NEAR((*value)(i, j).re, r(i, j).re, 1e-12) << d << " " << place;
          EXPECT_NEAR((*value)(i, j).im, r(i, j).im, 1e-12);
        }
    });
  }
  EXPECT_LE(nodes_of(*nd), 20) << "at most C(n+k, k) nodes";
}

TEST(jacobian_trees, a_child_exists_when_some_entry_depends_on_its_unknown) {
  sjt::link_to_eval_node nd;
  sjt::create_remember_derivatives(jacobian_of(1, 2, "x + y^2;"), 1, nd);
  EXPECT_FALSE(nd->children(1)) << "no entry depends on x";
  ASSERT_TRUE(nd->children(2));
  const sjt::jaco_mat& jy = *nd->children(2)->jacobian;
  EXPECT_EQ(standard_complex_polynomials::number_of_terms(jy(1, 1)), 0);
  EXPECT_EQ(sjt::degree(jy, 1), 0);
  EXPECT_EQ(sjt::degree(sjt::jaco_mat(1, 1, 1, 1), 1), -1);
}

TEST(jacobian_trees, the_zero_monomial_gives_the_roots_own_matrix) {
  sjt::link_to_eval_node nd;
  sjt::create_remember_derivatives(jacobian_of(2, 2, "x^2; y^2;"), 2, nd);
  sjt::link_to_jaco_mat a;
  sjt::link_to_eval_jaco_mat f;
  sjt::derivative(nd, mh::monomial(1, 2), a, f);
  EXPECT_EQ(a.get(), nd->jacobian.get());
  EXPECT_EQ(f.get(), nd->evaluator.get());
  mh::monomial xy(1, 2);
  xy(1) = xy(2) = 1;
  sjt::derivative(nd, xy, a, f);
  EXPECT_FALSE(a);
  EXPECT_FALSE(f);
  EXPECT_THROW(sjt::derivative(nd, mh::monomial(1, 3), a, f), constraint_error);
}

TEST(jacobian_trees, a_higher_order_evaluation_grows_the_tree) {
  sjt::link_to_eval_node nd;
  sjt::create_remember_derivatives(jacobian_of(1, 1, "x^5;"), 3, nd);
  EXPECT_EQ(nodes_of(*nd), 4);
  const sjt::jacobian_remember_table t =
      sjt::evaluate_jacobian_remember_table(nd, 4, 1, real_vector({1}));
  EXPECT_EQ(t.last(), 4);
  EXPECT_EQ(nodes_of(*nd), 5);
  EXPECT_EQ((*(*t(4))(1))(1, 1).re, 120.0);
}

// x^2 y: J = [2xy, x^2]. The full tree keeps x-then-y and y-then-x apart.
TEST(jacobian_trees, full_trees_and_the_derivative_by_order) {
  sjt::node full = sjt::create_node(jacobian_of(1, 2, "x^2*y;"));
  EXPECT_EQ(nodes_of(full), 6);
  ASSERT_TRUE(full.children(1) && full.children(2));
  ASSERT_TRUE(full.children(1)->children(2) && full.children(2)->children(1));
  EXPECT_NE(full.children(1)->children(2).get(), full.children(2)->children(1).get());
  sjt::eval_node full_eval = sjt::create_eval_node(jacobian_of(1, 2, "x^2*y;"));
  EXPECT_EQ(nodes_of(full_eval), 6);
  EXPECT_TRUE(full_eval.children(2)->children(1)->evaluator);

  sjt::link_to_eval_node remember;
  sjt::create_remember_derivatives(jacobian_of(1, 2, "x^2*y;"), 2, remember);
  EXPECT_EQ(nodes_of(*remember), 5);

  auto by_order = std::make_shared<sjt::node>(sjt::initialize_node(jacobian_of(1, 2, "x^2*y;")));
  sjt::derivative(by_order, 1);
  EXPECT_EQ(nodes_of(*by_order), 3);
  sjt::derivative(by_order, 2);
  EXPECT_EQ(nodes_of(*by_order), 6);
  sjt::link_to_jaco_mat da;
  mh::monomial yx(1, 2);
  yx(1) = yx(2) = 1;
  sjt::derivative(by_order, yx, da);
  ASSERT_TRUE(da);
  EXPECT_EQ(da.get(), by_order->children(1)->children(2)->jacobian.get());
  sjt::clear(by_order);
  EXPECT_FALSE(by_order);
  sjt::clear(full);
  EXPECT_FALSE(full.jacobian);
  EXPECT_FALSE(full.children(1));
}

TEST(jacobian_trees, the_tree_owns_a_copy_unless_the_matrix_is_handed_over) {
  sjt::jaco_mat jm = jacobian_of(1, 1, "x^2;");
  sjt::link_to_eval_node nd;
  sjt::create_remember_derivatives(jm, 1, nd);
  sjt::clear(nd);
  EXPECT_EQ(standard_complex_polynomials::number_of_terms(jm(1, 1)), 1) << "the caller's matrix";
  sjt::create_remember_derivatives(std::move(jm), 1, nd);
  EXPECT_EQ(standard_complex_polynomials::number_of_terms(nd->jacobian->operator()(1, 1)), 1);
}

}  // namespace test_standard_jacobian_trees
