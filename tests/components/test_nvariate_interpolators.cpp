// Newton interpolation in n variables on explicit values: known
// polynomials sampled at small integer and complex nodes.
#include <gtest/gtest.h>

#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "components/standard_nvariate_interpolators.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "witness_set_systems.hpp"

namespace test_nvariate_interpolators {

using namespace witness_sets_for_tests;
namespace sni = standard_nvariate_interpolators;
namespace scn = standard_complex_nesvecs;
using cd = std::complex<double>;
using function = std::function<cd(const std::vector<cd>&)>;

// Nodes x_k(0..d) of n variables.
standard_complex_vecvecs::vecvec make_nodes(const std::vector<std::vector<cd>>& nodes) {
  // The variables are numbered from 1 but the nodes of each from 0, so a list of d + 1 values
  // becomes a vector with range 0..d.
  standard_complex_vecvecs::vecvec x(1, static_cast<integer>(nodes.size()));
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    auto v = std::make_shared<cvector>(0, static_cast<integer>(nodes[k].size()) - 1);
    for (std::size_t i = 0; i < nodes[k].size(); ++i)
      (*v)(static_cast<integer>(i)) = qx(nodes[k][i]);
    x(static_cast<integer>(k + 1)) = v;
  }
  return x;
}

// The square nesvec of f at every grid point, depth n - k + 1 below variable k.
scn::link_to_nesvec sample(const standard_complex_vecvecs::vecvec& x, integer d, const function& f,
                           integer k, std::vector<cd>& pt) {
  // Recursive step for variable k. The coordinates before k are already fixed in pt, and deeper
  // calls write just the later ones, so one scratch vector serves the whole walk.
  const integer n = x.last();
  auto g = std::make_shared<scn::nesvec>(static_cast<natural>(n - k + 1), 0, d);
  for (integer i = 0; i <= d; ++i) {
    pt[static_cast<std::size_t>(k - 1)] = cx((*x(k))(i));
    // The last variable stores function values in v(); the levels above store links to the next
    // level in w(). With n variables this makes (d + 1)^n evaluations of f.
    if (k == n) {
      g->v()(i) = qx(f(pt));
    } else {
      g->w()(i) = sample(x, d, f, k + 1, pt);
    }
  }
  return g;
}

scn::link_to_nesvec sample(const standard_complex_vecvecs::vecvec& x, integer d,
                           const function& f) {
  // Scratch space for one point, with a slot for each variable. The recursion fills a slot before
  // f reads it.
  std::vector<cd> pt(static_cast<std::size_t>(x.last()));
  return sample(x, d, f, 1, pt);
}

// Follows all indices but the last through w() and reads the last one from v(). The tuple must
// have as many indices as the nesvec has levels, and at least one. The raw pointer owns nothing
// and is valid while f lives.
cd entry(const scn::nesvec& f, const std::vector<integer>& tuple) {
  const scn::nesvec* g = &f;
  for (std::size_t k = 0; k + 1 < tuple.size(); ++k) g = g->w()(tuple[k]).get();
  return cx(g->v()(tuple.back()));
}

cvector point(const std::vector<cd>& a) {
  cvector v(1, static_cast<integer>(a.size()));
  for (std::size_t i = 0; i < a.size(); ++i) v(static_cast<integer>(i + 1)) = qx(a[i]);
  return v;
}

cd value(const scp::poly& p, const std::vector<cd>& a) {
  return cx(standard_complex_poly_functions::eval(p, point(a)));
}

int constant_terms(const scp::poly& p) {
  int found = 0;
  scp::for_each_term(p, [&](const scp::term& t, bool&) {
    // Starts true, so a term without an exponent vector counts as constant too. The callers expect
    // 1, which shows that expand gathers its constants in a single term.
    bool zero = true;
    if (t.dg)
      for (const natural e : *t.dg) zero = zero && e == 0;
    if (zero) ++found;
  });
  return found;
}

TEST(NvariateInterpolators, OneVariableLine) {
  const auto x = make_nodes({{0.0, 1.0}});
  const auto y = sample(x, 1, [](const std::vector<cd>& z) { return 3.0 + 2.0 * z[0]; });
  // The values 3 and 5 at the nodes 0 and 1 give f[0] = 3 and f[1] = (5 - 3) / (1 - 0) = 2. At 0.5
  // the form is 3 + 2 * 0.5 = 4, exact in binary, so the checks use equality.
  const auto f = sni::create(1, 1, x, *y);
  EXPECT_EQ(entry(*f, {0}), cd(3.0));
  EXPECT_EQ(entry(*f, {1}), cd(2.0));
  EXPECT_EQ(cx(sni::eval0(*f, x, point({0.5}))), cd(4.0));
  EXPECT_EQ(cx(sni::eval(*f, x, point({0.5}))), cd(4.0));
  const scp::poly p = sni::expand(*f, x);
  EXPECT_EQ(scp::number_of_terms(p), 2u);
  EXPECT_EQ(constant_terms(p), 1);
  EXPECT_EQ(value(p, {0.0}), cd(3.0));
  EXPECT_EQ(value(p, {1.0}), cd(5.0));
  // The values given stay as they were.
  EXPECT_EQ(entry(*y, {1}), cd(5.0));
}

TEST(NvariateInterpolators, OneVariableSquare) {
  const auto x = make_nodes({{0.0, 1.0, 2.0}});
  const auto y = sample(x, 2, [](const std::vector<cd>& z) { return z[0] * z[0]; });
  // The values 0, 1, 4 have first differences 1 and 3 and the second difference (3 - 1) / (2 - 0)
  // = 1.
  const auto f = sni::create(1, 2, x, *y);
  EXPECT_EQ(entry(*f, {0}), cd(0.0));
  EXPECT_EQ(entry(*f, {1}), cd(1.0));
  EXPECT_EQ(entry(*f, {2}), cd(1.0));
  // A complex point away from the nodes, where a mere lookup of the samples could not give the
  // right value.
  const cd a(0.3, -1.7);
  EXPECT_LT(std::abs(cx(sni::eval(*f, x, point({a}))) - a * a), 1e-14);
  EXPECT_LT(std::abs(value(sni::expand(*f, x), {a}) - a * a), 1e-14);
}

TEST(NvariateInterpolators, TwoVariablesTriangle) {
  const auto x = make_nodes({{0.0, 1.0}, {0.0, 1.0}});
  const auto y = sample(x, 1, [](const std::vector<cd>& z) { return 1.0 + z[0] + 2.0 * z[1]; });
  // The entry (1,1) lies outside the triangle: garbage there changes nothing.
  y->w()(1)->v()(1) = {1.0e6, -3.0};
  // For total degree 1 the entries (0,0), (1,0) and (0,1) matter. Their values 1, 2 and 3 give the
  // differences 1, 2 - 1 = 1 and 3 - 1 = 2, so at (3,4) the form is 1 + 3 + 8 = 12.
  const auto f = sni::create(2, 1, x, *y);
  EXPECT_EQ(entry(*f, {0, 0}), cd(1.0));
  EXPECT_EQ(entry(*f, {1, 0}), cd(1.0));
  EXPECT_EQ(entry(*f, {0, 1}), cd(2.0));
  EXPECT_EQ(cx(sni::eval0(*f, x, point({3.0, 4.0}))), cd(12.0));
  EXPECT_EQ(cx(sni::eval(*f, x, point({3.0, 4.0}))), cd(12.0));
  const scp::poly p = sni::expand(*f, x);
  EXPECT_EQ(constant_terms(p), 1);
  EXPECT_EQ(value(p, {3.0, 4.0}), cd(12.0));
}

// On the square grid the differences beyond total degree d of a polynomial
// of degree d vanish; create and create_on_square agree on the triangle.
TEST(NvariateInterpolators, SquareGridOfACubic) {
  // The total degree is 3, reached by z1 z2 z3 and by z1^2 z2, so degree 3 on the triangle
  // reproduces it up to rounding.
  const function cubic = [](const std::vector<cd>& z) {
    return cd(0.5, 1.0) + z[0] * z[1] * z[2] - 2.0 * z[0] * z[0] * z[1] + cd(0, 3) * z[2] * z[2] -
           z[1];
  };
  const auto x = make_nodes({{cd(0.1, 0.2), 1.3, cd(-0.7, 0.4), 2.0},
                             {-1.0, cd(0.3, -0.9), 0.8, cd(1.5, 1.1)},
                             {0.4, cd(-1.2, 0.5), cd(0.9, -0.6), -0.3}});
  const auto y = sample(x, 3, cubic);
  const auto fs = sni::create_on_square(3, 3, x, *y);
  const auto ft = sni::create(3, 3, x, *y);
  for (integer i = 0; i <= 3; ++i)
    for (integer j = 0; j <= 3; ++j)
      for (integer k = 0; k <= 3; ++k) {
        const cd c = entry(*fs, {i, j, k});
        // These tuples lie on the square grid but outside the triangle, for example (2,2,0). A
        // cubic has no differences there, so what remains is rounding.
        if (i + j + k > 3) {
          EXPECT_LT(std::abs(c), 1e-11) << i << j << k;
        } else {
          EXPECT_LT(std::abs(c - entry(*ft, {i, j, k})), 1e-11) << i << j << k;
        }
      }
  EXPECT_LT(sni::maximal_error(x, *y, *fs), 1e-11);
  EXPECT_LT(sni::maximal_error(x, *y, *ft), 1e-11);
  const std::string text = text_capture::written(
      [&](text_files::file_type& file) { (void)sni::eval_grid(file, x, *y, *fs); });
  // The heading gives the number of variables and the first and last index of the grid.
  EXPECT_EQ(text.rfind("3 0 3\n", 0), 0u);
  const std::vector<cd> a{cd(0.2, 0.3), -0.6, cd(1.1, -0.4)};
  const scp::poly p = sni::expand(*ft, x);
  EXPECT_EQ(constant_terms(p), 1);
  EXPECT_LT(std::abs(value(p, a) - cubic(a)), 1e-11);
  EXPECT_LT(std::abs(cx(sni::eval0(*ft, x, point(a))) - cubic(a)), 1e-11);
  EXPECT_LT(std::abs(cx(sni::eval(*ft, x, point(a))) - cubic(a)), 1e-11);
  // Two unknowns of three do not reach the third variable's level.
  EXPECT_THROW((void)sni::create(2, 3, x, *y), constraint_error);
}

TEST(NvariateInterpolators, ReportOfTheGridFit) {
  const auto x = make_nodes({{0.0, 1.0, 2.0}});
  const auto y = sample(x, 2, [](const std::vector<cd>& z) { return z[0] * z[0]; });
  const auto f = sni::create(1, 2, x, *y);
  // A sample off the polynomial by 0.5 at the last node.
  y->v()(2) = {4.5, 0.0};
  double err = 0.0;
  const std::string text = text_capture::written(
      [&](text_files::file_type& file) { err = sni::eval_grid(file, x, *y, *f); });
  EXPECT_EQ(err, 0.5);
  EXPECT_EQ(sni::maximal_error(x, *y, *f), 0.5);
  std::vector<std::string> lines;
  // Collects the text up to each newline; anything after the last newline would be left out.
  for (std::size_t s = 0, e; (e = text.find('\n', s)) != std::string::npos; s = e + 1)
    lines.push_back(text.substr(s, e - s));
  // One heading, three lines for each of the three nodes and one closing line: 1 + 3 * 3 + 1 = 11.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "1 0 2");
  for (int b = 0; b < 3; ++b) {
    EXPECT_EQ(lines[static_cast<std::size_t>(1 + 3 * b)].rfind("Sample : ", 0), 0u);
    EXPECT_EQ(lines[static_cast<std::size_t>(2 + 3 * b)].rfind("Valued : ", 0), 0u);
    EXPECT_EQ(lines[static_cast<std::size_t>(3 + 3 * b)].rfind(
                  "-> Difference between Sample and Valued : ", 0),
              0u);
  }
  EXPECT_EQ(lines[10].rfind("The maximal error on the grid : ", 0), 0u);
  EXPECT_NE(lines[10].find("5.0"), std::string::npos);
}

TEST(NvariateInterpolators, ZeroCoefficientAndReportedTerms) {
  const auto x = make_nodes({{0.0, 1.0, 2.0}, {0.0, 1.0, 2.0}});
  // z1 z2 has f[1,0] = f[0,1] = 0 and f[0,0] = 0.
  const auto y = sample(x, 2, [](const std::vector<cd>& z) { return z[0] * z[1]; });
  // Of the six coefficients f[1,1] = 1 alone is nonzero, since the product vanishes as soon as
  // either variable sits at its node 0.
  const auto f = sni::create(2, 2, x, *y);
  EXPECT_EQ(entry(*f, {1, 0}), cd(0.0));
  const scp::poly p = sni::expand(*f, x);
  // Terms with a zero coefficient do not reach the expanded polynomial, which is just z1 z2. At (2
  // + i, 3) it gives 6 + 3i.
  EXPECT_EQ(scp::number_of_terms(p), 1u);
  EXPECT_EQ(value(p, {cd(2.0, 1.0), 3.0}), cd(6.0, 3.0));
  cd v;
  const std::string text = text_capture::written([&](text_files::file_type& file) {
    v = cx(sni::eval0(file, *f, x, point({2.0, 3.0})));
  });
  EXPECT_EQ(v, cd(6.0));
  // The report, unlike the expansion, also lists zero coefficients: all six tuples with sum at
  // most 2, the first index falling. At (2,3) the line for f[1 1] contributes 1 * 2 * 3 = 6 and
  // the others nothing.
  EXPECT_EQ(text,
            "+ f[ 2 0]*(pt(1)-x(1)(0))*(pt(1)-x(1)(1))\n"
            "+ f[ 1 1]*(pt(1)-x(1)(0))*(pt(2)-x(2)(0))\n"
            "+ f[ 1 0]*(pt(1)-x(1)(0))\n"
            "+ f[ 0 2]*(pt(2)-x(2)(0))*(pt(2)-x(2)(1))\n"
            "+ f[ 0 1]*(pt(2)-x(2)(0))\n"
            "+ f[ 0 0]\n");
  // The nested evaluation in several variables writes the same lines.
  EXPECT_EQ(text_capture::written([&](text_files::file_type& file) {
              (void)sni::eval(file, *f, x, point({2.0, 3.0}));
            }),
            text);
}

TEST(NvariateInterpolators, NestedReportInOneVariable) {
  const auto x = make_nodes({{0.0, 1.0, 2.0, 3.0}});
  const auto y = sample(x, 3, [](const std::vector<cd>& z) { return z[0] * z[0] * z[0] - 1.0; });
  // The values -1, 0, 7, 26 lead to the coefficients -1, 1, 3, 1 for f[0] to f[3].
  const auto f = sni::create(1, 3, x, *y);
  cd v;
  const std::string text = text_capture::written(
      [&](text_files::file_type& file) { v = cx(sni::eval(file, *f, x, point({cd(0.5, 1.0)}))); });
  EXPECT_LT(std::abs(v - (std::pow(cd(0.5, 1.0), 3) - 1.0)), 1e-14);
  // Nested evaluation starts from the highest coefficient, and each factor uses the node one index
  // lower. The last node, x(1)(3), therefore does not appear, although f[3] depends on it.
  EXPECT_EQ(text,
            "+ ((f[ 3]*(pt(1)-x(1)(2))\n"
            " +f[ 2])*(pt(1)-x(1)(1))\n"
            " +f[ 1])*(pt(1)-x(1)(0))\n"
            " +f[ 0] \n");
}

}  // namespace test_nvariate_interpolators
