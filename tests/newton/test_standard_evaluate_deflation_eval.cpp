// Evaluation of deflation matrices and deflated systems at a point: A(0)
// is the Jacobian matrix of the given system, the value form lists its
// three blocks, and A(k) is the Jacobian matrix of the value form (against
// central differences, on random points and random deflation data).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "../common/seeded_random.hpp"
#include "deflation_test_data.hpp"
#include "newton/standard_evaluate_deflation.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "vectors/standard_complex_matrices.hpp"

namespace test_standard_evaluate_deflation_eval {

using namespace newton_test;
namespace sed = quellix::standard_evaluate_deflation;
namespace sdm = quellix::standard_deflation_methods;
using quellix::standard_complex_matrices::matrix;
using quellix::standard_complex_vectors::vector;

// Evaluates the deflation matrix A(k) and the values of the deflated system at the point stored in
// a deflation_data object, and checks the one against the other. The unknowns of all levels live
// in dd.x, one vector per level; they are stacked into a single vector for differencing and split
// back afterwards. A test adds its levels first, then sets the point, then evaluates, because each
// level brings a new vector of multipliers. Exact comparison is used where the same arithmetic is
// repeated, tolerances where the order of operations may differ. Later tests inspect single nodes
// of an evaluated tree and the text of the reporting forms.
matrix jacobian(deflation_data& dd) {
  sed::link_to_eval_tree t = sed::create(dd.k);
  matrix a = sed::eval(t, dd.remember, dd.keys, dd.k, dd.nv, dd.nq, dd.nm, dd.B, dd.h, dd.x);
  sed::clear(t);
  return a;
}

vector values(deflation_data& dd) {
  return sed::eval(dd.fj.f, dd.fj.jf, nullptr, dd.remember, dd.keys, dd.k, dd.nv, dd.nq, dd.nm,
                   dd.B, dd.h, dd.x);
}

// The values at the stacked point z (written into x).
vector values_at(deflation_data& dd, const vector& z) {
  // Overwrites the point in dd, so a caller that still needs the old point must keep it and put it
  // back, as differences does.
  sdm::split(z, dd.x);
  return values(dd);
}

// Central differences of the value form in every stacked unknown.
matrix differences(deflation_data& dd, double step) {
  // Keeps the original point in stacked form; its length nv(k) counts the unknowns of levels 0 to
  // k together.
  const vector z = sdm::stack(dd.nv(dd.k), dd.x);
  matrix a(1, dd.nq(dd.k), 1, dd.nv(dd.k));
  for (integer j = 1; j <= z.last(); ++j) {
    vector up = z, down = z;
    // A step along the real axis is enough, because the values are polynomials in the complex
    // unknowns and their derivative is the same in every direction.
    up(j) = up(j) + complex_number{step, 0.0};
    down(j) = down(j) - complex_number{step, 0.0};
    const vector fu = values_at(dd, up), fd = values_at(dd, down);
    for (integer i = 1; i <= a.last_row(); ++i) {
      const complex_number d = fu(i) - fd(i);
      // The quotient (f(z+step) - f(z-step)) / (2 step) has an error of order step squared. With
      // step 1.0e-5 that is about 1.0e-10 in relative terms, and rounding adds about 1.0e-16 /
      // 1.0e-5 = 1.0e-11.
      a(i, j) = {d.re / (2 * step), d.im / (2 * step)};
    }
  }
  // Puts the original point back, so that the caller can go on using dd as before.
  sdm::split(z, dd.x);
  return a;
}

// The largest magnitude of an entry, used to scale errors; a matrix without entries gives 0.
double largest(const matrix& a) {
  double r = 0.0;
  for (integer i = 1; i <= a.last_row(); ++i)
    for (integer j = 1; j <= a.last_column(); ++j) r = std::max(r, magnitude(a(i, j)));
  return r;
}

// Compares both parts exactly, without a tolerance; a part that is NaN makes the result false.
bool same(const complex_number& a, const complex_number& b) { return a.re == b.re && a.im == b.im; }

struct system_case {
  const char* name;
  natural q, n;  // equations, unknowns
  const char* text;
};

// Tests also pick these by index: 0 and 1 for two unknowns, 2 for three. New systems therefore
// belong at the end, and a change to these three affects the sizes expected below.
const system_case systems[] = {
    {"singular at the origin", 2, 2, "x^2 + y; y^2;"},
    {"two cubics", 2, 2, "x^3*y + y^2 - 2*x; x*y^3 + x^2*y - y;"},
    {"three unknowns", 3, 3, "x^2*y + z^3 - x; y^2*z + x*z^2 + y; x*y*z + x^3 - z^2 + y^2;"},
    {"one unknown", 1, 1, "x^4 - 2*x^3 + x;"},
    {"two equations in one unknown", 2, 1, "x^4 - 2*x^3 + x; x^3 + x^2;"},
};

TEST(evaluate_deflation, jacobian_at_level_zero_is_the_given_jacobian) {
  for (const system_case& c : systems) {
    SCOPED_TRACE(c.name);
    deflation_data dd(c.q, c.n, c.text);
    std::mt19937 gen(11);
    randomize(*dd.x(0), gen);
    const matrix a = jacobian(dd);
    const matrix b = standard_complex_jaco_matrices::eval(dd.fj.jf, *dd.x(0));
    ASSERT_EQ(a.last_row(), dd.nq(0));
    ASSERT_EQ(a.last_column(), dd.nv(0));
    // A(0) must be the Jacobian matrix itself and not merely close to it, so the entries are
    // compared exactly.
    for (integer i = 1; i <= b.last_row(); ++i)
      for (integer j = 1; j <= b.last_column(); ++j) EXPECT_TRUE(same(a(i, j), b(i, j)));
  }
}

TEST(evaluate_deflation, value_form_of_one_level_lists_three_blocks) {
  const system_case& c = systems[2];
  deflation_data dd(c.q, c.n, c.text);
  standard_random_numbers::set_seed(303);
  dd.add_level(2);
  std::mt19937 gen(12);
  randomize(*dd.x(0), gen);
  randomize(*dd.x(1), gen);
  const vector r = values(dd);
  ASSERT_EQ(r.first(), 1);
  // With 3 equations at level 0 this is 7: places 1 to 3 hold f(x), places 4 to 6 hold A(0) B(1)
  // lambda, and place 7 holds h(1) lambda - 1.
  ASSERT_EQ(r.last(), 2 * dd.nq(0) + 1);
  const vector f = standard_complex_poly_sysfun::eval(dd.fj.f, *dd.x(0));
  const matrix a = standard_complex_jaco_matrices::eval(dd.fj.jf, *dd.x(0));
  const matrix& b = *dd.B(1);
  const vector& lambda = *dd.x(1);
  for (integer i = 1; i <= 3; ++i) {
    EXPECT_TRUE(same(r(i), f(i))) << i;
    complex_number s{0.0, 0.0};  // A(0) B(1) lambda, term by term
    for (integer j = 1; j <= 3; ++j)
      for (integer q = 1; q <= 2; ++q) s = s + a(i, j) * b(j, q) * lambda(q);
    // The product is summed here in an order of its own, so rounding may differ and a small
    // tolerance is needed.
    EXPECT_LT(magnitude(r(3 + i) - s), 1.0e-13) << i;
  }
  const complex_number last = (*dd.h(1))(1) * lambda(1) + (*dd.h(1))(2) * lambda(2);
  EXPECT_LT(magnitude(r(7) - (last - complex_number{1.0, 0.0})), 1.0e-15);
  // The value form needs at least one level of deflation, so k = 0 is refused.
  EXPECT_THROW(sed::eval(dd.fj.f, dd.fj.jf, nullptr, dd.remember, dd.keys, 0, dd.nv, dd.nq, dd.nm,
                         dd.B, dd.h, dd.x),
               quellix::constraint_error);
}

// The Jacobian form against central differences of the value form, for
// every system and several choices of multipliers per level.
TEST(evaluate_deflation, jacobian_agrees_with_differences_of_the_values) {
  const std::vector<std::vector<natural>> levels = {{1},    {2},    {1, 1},    {2, 1},   {1, 2},
                                                    {2, 2}, {3, 1}, {1, 1, 1}, {2, 1, 2}};
  const std::uint32_t seed = quellix::test_support::test_seed(std::random_device{}());
  // The seed may differ from run to run; the trace prints it with a failure so that the same
  // points can be drawn again.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 gen(seed);
  for (const system_case& c : systems)
    for (const std::vector<natural>& ms : levels) {
      // The first level takes at most n + 1 multipliers here: for one unknown the choice 3, 1 is
      // skipped because 3 > 2, while for two unknowns it runs because 3 <= 3.
      if (ms.front() > c.n + 1) continue;
      std::string label = std::string(c.name) + ", multipliers";
      for (natural m : ms) label += " " + std::to_string(m);
      SCOPED_TRACE(label);
      deflation_data dd(c.q, c.n, c.text);
      // The remainder plus 1 keeps the seed within 1..100000, so it is never 0.
      standard_random_numbers::set_seed(static_cast<integer>(gen() % 100000 + 1));
      randomize(*dd.x(0), gen);
      for (natural m : ms) {
        dd.add_level(m);
        // Adding the level has raised dd.k, so this fills the multipliers just created; the
        // earlier levels keep their values.
        randomize(*dd.x(dd.k), gen);
      }
      const matrix a = jacobian(dd);
      ASSERT_EQ(a.last_row(), dd.nq(dd.k));
      ASSERT_EQ(a.last_column(), dd.nv(dd.k));
      const matrix fd = differences(dd, 1.0e-5);
      double error = 0.0;
      for (integer i = 1; i <= a.last_row(); ++i)
        for (integer j = 1; j <= a.last_column(); ++j)
          error = std::max(error, magnitude(a(i, j) - fd(i, j)));
      // The error is taken relative to the largest entry, but never divided by less than 1, so
      // that small matrices do not inflate it.
      EXPECT_LT(error / std::max(1.0, largest(fd)), 1.0e-6);
      // The last row ends with h(k).
      const vector& hk = *dd.h(dd.k);
      // The last equation is h(k) lambda(k) - 1, whose derivatives by the last multipliers are
      // h(k) itself. They fill the last hk.last() columns and are copied, not computed, hence the
      // exact comparison.
      for (integer j = 1; j <= hk.last(); ++j)
        EXPECT_TRUE(same(a(a.last_row(), a.last_column() - hk.last() + j), hk(j)));
    }
}

TEST(evaluate_deflation, one_equation_in_one_unknown_has_genuine_one_by_one_matrices) {
  deflation_data dd(1, 1, "x^2;");
  standard_random_numbers::set_seed(71);
  dd.add_level(1);
  // These parts are short binary fractions, so 2x = 0.5 - i is computed without rounding and can
  // be compared exactly below.
  const complex_number x{0.25, -0.5}, lambda{0.75, 0.125};
  (*dd.x(0))(1) = x;
  (*dd.x(1))(1) = lambda;
  sed::link_to_eval_tree t = sed::create(1);
  const matrix a = sed::eval(t, dd.remember, dd.keys, 1, dd.nv, dd.nq, dd.nm, dd.B, dd.h, dd.x);
  // Every leaf is a 1-by-1 matrix: A(0) = 2x and its derivative 2.
  const sed::eval_tree* j0 = sed::look_up(*t, 1);
  const sed::eval_tree* j1 = sed::look_up(*t, 2);
  ASSERT_TRUE(j0 && j1);
  // An order of -1 goes with a node that holds its matrix in value; compare the order of 1 and the
  // null value for a leaf in two unknowns further down.
  EXPECT_EQ(j0->order, -1);
  EXPECT_EQ(j1->order, -1);
  ASSERT_TRUE(j0->value && j1->value);
  EXPECT_EQ(j0->value->last_row() * j0->value->last_column(), 1);
  EXPECT_TRUE(same((*j0->value)(1, 1), complex_number{0.5, -1.0}));
  EXPECT_TRUE(same((*j1->value)(1, 1), complex_number{2.0, 0.0}));
  sed::clear(t);
  // x^2 = 0, 2x b lambda = 0, h lambda - 1 = 0 in (x, lambda).
  const complex_number b = (*dd.B(1))(1, 1), h = (*dd.h(1))(1);
  const complex_number two{2.0, 0.0}, zero{0.0, 0.0};
  // Each row holds the derivatives of one equation by x and by lambda: 2*1 + 1 = 3 equations in 1
  // + 1 = 2 unknowns.
  const complex_number expected[3][2] = {
      {two * x, zero}, {two * b * lambda, two * x * b}, {zero, h}};
  ASSERT_EQ(a.last_row(), 3);
  ASSERT_EQ(a.last_column(), 2);
  for (integer i = 1; i <= 3; ++i)
    for (integer j = 1; j <= 2; ++j)
      EXPECT_LT(magnitude(a(i, j) - expected[i - 1][j - 1]), 1.0e-15) << i << "," << j;
}

TEST(evaluate_deflation, a_tree_evaluated_again_gives_the_values_of_a_fresh_tree) {
  deflation_data dd(3, 3, systems[2].text);
  standard_random_numbers::set_seed(73);
  dd.add_level(2);
  dd.add_level(1);
  std::mt19937 gen(15);
  for (integer i = 0; i <= 2; ++i) randomize(*dd.x(i), gen);
  sed::link_to_eval_tree t = sed::create(2);
  (void)sed::eval(t, dd.remember, dd.keys, 2, dd.nv, dd.nq, dd.nm, dd.B, dd.h, dd.x);
  // Moves the point on all levels, so a value kept in the tree from the first evaluation would
  // give a wrong result in the second.
  for (integer i = 0; i <= 2; ++i) randomize(*dd.x(i), gen);
  const matrix again = sed::eval(t, dd.remember, dd.keys, 2, dd.nv, dd.nq, dd.nm, dd.B, dd.h, dd.x);
  sed::clear(t);
  // A new tree at the same point runs the same arithmetic, so the two results must agree in every
  // bit of their values and not just nearly.
  const matrix fresh = jacobian(dd);
  for (integer i = 1; i <= fresh.last_row(); ++i)
    for (integer j = 1; j <= fresh.last_column(); ++j) EXPECT_TRUE(same(again(i, j), fresh(i, j)));
}

TEST(evaluate_deflation, an_identically_zero_derivative_is_a_zero_matrix) {
  deflation_data dd(1, 1, "x^2;");
  standard_random_numbers::set_seed(72);
  dd.add_level(1);
  dd.add_level(1);
  (*dd.x(0))(1) = {0.5, 0.25};
  sed::link_to_eval_tree t = sed::create(2);
  (void)sed::eval(t, dd.remember, dd.keys, 2, dd.nv, dd.nq, dd.nm, dd.B, dd.h, dd.x);
  // A(0) is already the first derivative of x^2, so two more make the third, which vanishes
  // everywhere.
  const sed::eval_tree* third = sed::look_up(*t, 5);  // d(2,0,0)A(0): d^3/dx^3 x^2
  ASSERT_TRUE(third && third->value);
  EXPECT_EQ(third->order, -1);
  ASSERT_EQ(third->value->last_row(), 1);
  ASSERT_EQ(third->value->last_column(), 1);
  // The zero has to be present as a 1-by-1 matrix: a null link here would leave the parent node
  // without a factor to multiply.
  EXPECT_TRUE(same((*third->value)(1, 1), complex_number{0.0, 0.0}));
  sed::clear(t);
}

TEST(evaluate_deflation, order_values_stand_for_derivatives_of_several_unknowns) {
  deflation_data dd(2, 2, systems[0].text);
  standard_random_numbers::set_seed(5);
  dd.add_level(1);
  sed::link_to_eval_tree t = sed::create(1);
  (void)sed::eval(t, dd.remember, dd.keys, 1, dd.nv, dd.nq, dd.nm, dd.B, dd.h, dd.x);
  const sed::eval_tree* j1 = sed::look_up(*t, 2);  // d(1,0)A(0)
  ASSERT_TRUE(j1);
  // With two unknowns the derivative of A(0) consists of two matrices, one per unknown, and does
  // not fit the single link of a node. The node records the order of differentiation instead and
  // its value stays null.
  EXPECT_EQ(j1->order, 1);
  EXPECT_FALSE(j1->value);
  sed::clear(t);
}

// Cuts a text at its line feeds and keeps empty lines. Text after the last line feed is dropped:
// "a\nb" gives just "a".
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> r;
  std::string::size_type start = 0;
  for (std::string::size_type end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1)
    r.push_back(text.substr(start, end - start));
  return r;
}

// The report of the evaluation of A(k) at the point of dd, after checking
// that it computes what the silent evaluation computes.
std::string reported_jacobian(deflation_data& dd) {
  const matrix silent = jacobian(dd);
  sed::link_to_eval_tree t = sed::create(dd.k);
  // Filled from inside the lambda, because written returns the text and not the matrix.
  matrix reported;
  const std::string text = written([&](auto& f) {
    reported = sed::eval(f, t, dd.remember, dd.keys, dd.k, dd.nv, dd.nq, dd.nm, dd.B, dd.h, dd.x);
  });
  sed::clear(t);
  for (integer i = 1; i <= silent.last_row(); ++i)
    for (integer j = 1; j <= silent.last_column(); ++j)
      EXPECT_TRUE(same(silent(i, j), reported(i, j)));
  return text;
}

TEST(evaluate_deflation, reporting_evaluation_writes_a_line_per_node_and_computes_the_same) {
  deflation_data dd(2, 2, systems[1].text);
  standard_random_numbers::set_seed(17);
  dd.add_level(1);
  std::mt19937 gen(13);
  randomize(*dd.x(0), gen);
  randomize(*dd.x(1), gen);
  const std::string text = reported_jacobian(dd);
  // The root has 2*2 + 1 = 5 rows and 2 + 1 = 3 columns. The first eleven lines are compared place
  // by place and the last one with the end of the report, so the lines between them are left open.
  const std::vector<std::string> expected = {
      "multiplying the B-matrices with the multipliers...",
      "evaluating the remember table of Jacobian matrices...",
      "#Jacobian matrices :  1 2",
      "d(0,0)A(1)    Node 0  5-by-3 matrix",
      "  d(0,0)A(0)  Node 1  2-by-2 matrix",
      "  d(1,0)A(0)  Node 2  2 2-by-2 matrices.",
      "Calling Assign_Children 2 with t.d =  0 0 and t.m = 1",
      "Derivative types of children : ",
      "child 0 :  0 0",
      "child 1 :  1 0",
      " order = 1",
      "Done with the call to Assign_Children 2."};
  const std::vector<std::string> got = lines_of(text);
  // Stops the test on a short report, since the indexing and the call of back below need these
  // lines to exist.
  ASSERT_GE(got.size(), expected.size());
  for (std::size_t i = 0; i + 1 < expected.size(); ++i) EXPECT_EQ(got[i], expected[i]);
  EXPECT_EQ(got.back(), expected.back());
}

TEST(evaluate_deflation, reporting_evaluation_of_two_levels_names_shared_and_zero_places) {
  deflation_data dd(2, 2, systems[1].text);
  standard_random_numbers::set_seed(19);
  dd.add_level(1);
  dd.add_level(1);
  std::mt19937 gen(14);
  for (integer i = 0; i <= 2; ++i) randomize(*dd.x(i), gen);
  const std::string text = reported_jacobian(dd);
  // Node lines in order, the shared places of keys 4 and 6 and the zero
  // place of key 6.
  const std::vector<std::string> wanted = {"d(0,0,0)A(2)      Node 0  11-by-4 matrix",
                                           "  d(0,0,0)A(1)    Node 1  5-by-3 matrix",
                                           "    d(0,0,0)A(0)  Node 2  2-by-2 matrix",
                                           "    d(1,0,0)A(0)  Node 3  2 2-by-2 matrices.",
                                           "  d(1,0,0)A(1)    Node 4  5-by-6 matrix",
                                           "    occurs as node 3 : d(1,0,0)A(0)",
                                           "    d(2,0,0)A(0)  Node 5  3 2-by-2 matrices.",
                                           "  d(0,1,0)A(1)    Node 6  5-by-3 matrix",
                                           "    0",
                                           "    occurs as node 3 : d(1,0,0)A(0)"};
  const std::vector<std::string> got = lines_of(text);
  std::size_t at = 0;
  for (const std::string& line : got)
    if (at < wanted.size() && line == wanted[at]) ++at;
  EXPECT_EQ(at, wanted.size()) << text;
}

TEST(evaluate_deflation, lookups_with_a_file_write_the_operator_found) {
  sed::link_to_eval_tree t = sed::create(2);
  quellix::standard_complex_matrices::link_to_matrix value;
  quellix::standard_natural_vectors::link_to_vector dv;
  EXPECT_EQ(written([&](auto& f) { sed::lookup(f, t, 5, value, dv); }), "d(2,0,0)A(0)\n");
  ASSERT_TRUE(dv);
  EXPECT_EQ((*dv)(0), 2);
  // The tree for k = 2 has keys 0 to 6, so 9 is not found: the call writes its message and returns
  // a null link.
  EXPECT_EQ(written([&](auto& f) { value = sed::lookup(f, t, 9); }), "  lookup failed!\n");
  EXPECT_FALSE(value);
  sed::clear(t);
}

}  // namespace test_standard_evaluate_deflation_eval
