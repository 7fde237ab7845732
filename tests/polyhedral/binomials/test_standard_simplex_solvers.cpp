/*
 * Checks solving systems of the form C*x^A = b, which have at most as many distinct nonconstant
 * monomials as equations. Parsing yields A, C and b; a linear solve with C gives the values y of
 * the monomials, and the binomial system x^A = y then gives the points. The tests climb through
 * the layers: parse and create, solving from matrices, solving from polynomials, and a black box
 * that also refines the roots. Along the way they pin down the status outputs, since an empty
 * solution list can come from a failed parse, a vanishing monomial value, a singular C or a rank
 * that is too small.
 */
#include <gtest/gtest.h>

#include "../../common/text_capture.hpp"
#include "../simplex_test_helpers.hpp"
#include "polyhedral/binomials/black_box_simplex_solvers.hpp"
#include "polyhedral/binomials/standard_simplex_solvers.hpp"
#include "polyhedral/binomials/standard_simplex_systems.hpp"
#include "polyhedral/binomials/standard_simpomial_solvers.hpp"
#include "vectors/standard_complex_matrices_io.hpp"
#include "vectors/standard_complex_vectors_io.hpp"

namespace test_standard_simplex_solvers {

using namespace simplex_test;
namespace ss = quellix::standard_simplex_systems;
namespace sv = quellix::standard_simplex_solvers;
namespace sp = quellix::standard_simpomial_solvers;
namespace bb = quellix::black_box_simplex_solvers;
namespace cp = quellix::standard_complex_polynomials;
namespace gl = quellix::generic_lists;

constexpr const char* example = "x1*x2 + 2*x1 - 3; 4*x1*x2 - x1 + 5;";
// With y1 = x1*x2 and y2 = x1 the system reads y1 + 2*y2 = 3 and 4*y1 - y2 = -5. So y2 = 17/9 and
// y1 = -7/9, which gives x1 = 17/9 and x2 = y1/y2 = -7/17.
const std::vector<cplx> example_root{17.0 / 9.0, -7.0 / 17.0};

template <class System>
System twin(natural m, natural n, std::string_view text);
template <>
poly_sys twin<poly_sys>(natural m, natural n, std::string_view text) {
  return system_of(m, n, text);
}
template <>
laur_sys twin<laur_sys>(natural m, natural n, std::string_view text) {
  return laurent_of(m, n, text);
}

// Holds the outputs of one parse, sized beforehand: A has a row per unknown and a column per
// monomial, C is square with a row per equation, and b has an entry per equation.
struct simplex_form {
  imatrix a;
  cmatrix c;
  cvector b;
  simplex_form(integer n, integer nq) : a(1, n, 1, nq), c(1, nq, 1, nq), b(1, nq) {}
};

template <class System>
class SimplexParse : public ::testing::Test {};
using Twins = ::testing::Types<poly_sys, laur_sys>;
TYPED_TEST_SUITE(SimplexParse, Twins);

TYPED_TEST(SimplexParse, ColumnsInOrderOfFirstAppearance) {
  simplex_form s(2, 2);
  EXPECT_FALSE(ss::parse(twin<TypeParam>(2, 2, example), 2, s.a, s.c, s.b));
  // x1*x2 appears first and becomes column (1,1); x1 follows as column (1,0). In the second
  // equation x1 is found again and reuses column 2.
  EXPECT_TRUE(quellix::standard_integer_matrices::equal(s.a, imat({{1, 1}, {1, 0}})));
  EXPECT_TRUE(quellix::standard_complex_matrices::equal(s.c, cmat({{1.0, 2.0}, {4.0, -1.0}})));
  // Constants change sign on their way to the right-hand side: -3 becomes 3 and +5 becomes -5.
  EXPECT_EQ(as_std(s.b(1)), cplx(3.0, 0.0));
  EXPECT_EQ(as_std(s.b(2)), cplx(-5.0, 0.0));
}

TYPED_TEST(SimplexParse, FailuresAndLowestTermsOtherThanConstants) {
  simplex_form s(2, 2);
  // Three distinct monomials, x1, x2 and x1*x2, do not fit in the two columns.
  EXPECT_TRUE(ss::parse(twin<TypeParam>(2, 2, "x1 + x2 + 1; x1*x2 + 1;"), 2, s.a, s.c, s.b));
  // Without a constant term the lowest term divides.
  simplex_form t(2, 1);
  // Dividing by x1 leaves x1*x2 + 1, hence the column (1,1) and b = -1.
  EXPECT_FALSE(ss::parse(twin<TypeParam>(1, 2, "x1^2*x2 + x1;"), 2, t.a, t.c, t.b));
  EXPECT_EQ(as_std(t.b(1)), cplx(-1.0, 0.0));
  EXPECT_EQ(t.a(1, 1), 1);
  EXPECT_EQ(t.a(2, 1), 1);
  // One term: a zero row of C; fewer monomials than equations: zero columns.
  simplex_form u(2, 3);
  // Filled with 7 so that the zeros checked below show that parse clears the columns it does not
  // use.
  for (integer j = 1; j <= 3; ++j) u.a(1, j) = u.a(2, j) = 7;
  EXPECT_FALSE(ss::parse(twin<TypeParam>(3, 2, "x1 - 1; 3*x1; 2*x1 + 1;"), 2, u.a, u.c, u.b));
  // Dividing 3*x1 by x1 leaves the constant 3, so the row reads 0 = -3.
  EXPECT_EQ(as_std(u.b(2)), cplx(-3.0, 0.0));
  for (integer j = 1; j <= 3; ++j) EXPECT_EQ(as_std(u.c(2, j)), cplx(0.0, 0.0));
  for (integer j = 2; j <= 3; ++j) EXPECT_EQ(u.a(1, j), 0);
  EXPECT_EQ(u.a(1, 1), 1);
  // The zero polynomial has no lowest term: the parse fails.
  TypeParam z = twin<TypeParam>(2, 2, "x1*x2 - 1; x1;");
  // Replaced after parsing, as a polynomial without terms.
  z(2) = {};
  simplex_form w(2, 2);
  EXPECT_TRUE(ss::parse(z, 2, w.a, w.c, w.b));
  EXPECT_THROW(ss::least(z(2)), quellix::constraint_error);
  EXPECT_EQ(as_std(ss::least(z(1)).cf), cplx(-1.0, 0.0));
}

TEST(SimplexSystems, CreateMultipliesByTheNegativeRowMinima) {
  const poly_sys p = ss::create(imat({{-1}}), cmat({{2.0}}), cvec({3.0}));
  // 2/x - 3 has row minimum -1, so it is multiplied by x to give 2 - 3*x.
  EXPECT_TRUE(cp::equal(p(1), system_of(1, 1, "-3*x1 + 2;")(1)));
  // The example parses back into itself.
  const poly_sys e = system_of(2, 2, example);
  simplex_form s(2, 2);
  ASSERT_FALSE(ss::parse(e, 2, s.a, s.c, s.b));
  const poly_sys q = ss::create(s.a, s.c, s.b);
  // The first row of A has minimum 1, which is not negative, so nothing is multiplied and the
  // terms come back unchanged.
  for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(cp::equal(q(i), e(i)));
  const laur_sys l = ss::create_laurent(imat({{-1}}), cmat({{2.0}}), cvec({3.0}));
  simplex_form t(1, 1);
  ASSERT_FALSE(ss::parse(l, 1, t.a, t.c, t.b));
  EXPECT_EQ(t.a(1, 1), 1);  // 2*x^-1 is the lowest term of 2*x^-1 - 3
  EXPECT_EQ(ss::row_minimum(imat({{3, -2, 5}}), 1), -2);
  // Columns count from 1, which leaves 0 free to mean that the vector was not found.
  EXPECT_EQ(ss::is_in(imat({{1, 2}, {0, 1}}), 2, quellix::standard_integer_vectors::vector(1, 2)),
            0);
  // The residual at the example's root.
  const cvector r = ss::eval(s.a, s.c, s.b, cvec(example_root));
  for (integer i = 1; i <= 2; ++i) EXPECT_LT(std::abs(as_std(r(i))), 1e-14);
}

TEST(SimplexSolvers, TheExampleInBothFactorisations) {
  simplex_form s(2, 2);
  ASSERT_FALSE(ss::parse(system_of(2, 2, example), 2, s.a, s.c, s.b));
  for (bool estimate : {false, true}) {
    SCOPED_TRACE(estimate);
    owned_list l;
    bool zero_y = true;
    // Presets that a successful solve does not return, so an output that was not written would
    // show.
    integer r = -1, info = -1;
    double rcond = -1.0;
    if (estimate) {
      // The type of the seventh argument picks the overload: a double receives the condition
      // estimate, an integer the status of the factorisation.
      sv::solve(s.a, s.c, s.b, 1e-12, zero_y, r, rcond, l.sols);
      EXPECT_GT(rcond, 0.1);
    } else {
      sv::solve(s.a, s.c, s.b, 1e-12, zero_y, r, info, l.sols);
      EXPECT_EQ(info, 0);
    }
    EXPECT_FALSE(zero_y);
    EXPECT_EQ(r, 2);
    const auto xs = coordinates(l.sols);
    // A has determinant -1, and x^A = y with nonzero y has |det A| solutions, so one is expected.
    ASSERT_EQ(xs.size(), 1u);
    expect_near(xs[0], example_root, 1e-14);
    EXPECT_LT(sv::sum_residuals(s.a, s.c, s.b, l.sols), 1e-14);
    const std::string lines = text_capture::written(
        [&](quellix::text_files::file_type& f) { sv::write_residuals(f, s.a, s.c, s.b, l.sols); });
    // One line is written per solution.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1);
  }
}

TEST(SimplexSolvers, SmallMonomialValuesAndSingularMatrices) {
  const imatrix a = imat({{1, 0}, {0, 1}});
  const cmatrix id = cmat({{1.0, 0.0}, {0.0, 1.0}});
  const cvector b = cvec({0.0, 2.0});
  struct outcome {
    bool zero_y;
    integer r;
    natural found;
  };
  // Uses a fresh list for each run and returns its length, because the list itself does not
  // outlive the call.
  auto run = [&](const cmatrix& c, const cvector& rhs, double tol) {
    owned_list l;
    bool zero_y = true;
    integer r = -1, info = -1;
    sv::solve(a, c, rhs, tol, zero_y, r, info, l.sols);
    return outcome{zero_y, r, gl::length_of(l.sols)};
  };
  // With A and C the identity, y = b = (0, 2). A zero value for a monomial rules out points with
  // nonzero components, so the solve stops with zero_y set and no solutions.
  const outcome small = run(id, b, 1e-12);
  EXPECT_TRUE(small.zero_y);
  EXPECT_EQ(small.found, 0);
  // tol = 0 never sets zero_y; the binomial solve then raises on the zero.
  EXPECT_ANY_THROW(run(id, b, 0.0));
  // The second row of C is zero, so no y is computed: zero_y stays false and r is 0, which tells
  // this case apart from the one above.
  const outcome singular = run(cmat({{1.0, 2.0}, {0.0, 0.0}}), cvec({1.0, 2.0}), 1e-12);
  EXPECT_FALSE(singular.zero_y);
  EXPECT_EQ(singular.r, 0);
  EXPECT_EQ(singular.found, 0);
}

TEST(SimplexSolvers, ExceptionsAreReportedAndRaisedAgain) {
  const imatrix a = imat({{1, 0}, {0, 1}});
  const cmatrix wrong(1, 2, 1, 1);  // C without the columns of its rows
  const cvector b = cvec({1.0, 2.0});
  bool zero_y = false;
  integer r = 0, info = 0;
  double rcond = 0.0;
  owned_list l;
  // The throw is expected inside the captured call, so the exception ends there and the text
  // written before it can still be compared.
  std::string text = text_capture::messages([&] {
    EXPECT_THROW(sv::solve(a, wrong, b, 1e-12, zero_y, r, info, l.sols), quellix::constraint_error);
  });
  EXPECT_EQ(text, "Exception raised in Solve...\n");
  text = text_capture::messages([&] {
    EXPECT_THROW(sv::solve(a, wrong, b, 1e-12, zero_y, r, rcond, l.sols),
                 quellix::constraint_error);
  });
  // This differs from the text of the other overload in its capitals; callers that match on the
  // message see two different strings.
  EXPECT_EQ(text, "exception raised in solve...\n");
  quellix::text_files::file_type f;
  quellix::text_files::create_string(f);
  text = text_capture::messages([&] {
    EXPECT_THROW(sv::solve(f, a, wrong, b, 1e-12, zero_y, r, rcond, l.sols),
                 quellix::constraint_error);
  });
  // The expected text is built with the same output routines, so the number format is not repeated
  // here.
  EXPECT_EQ(text, text_capture::written([&](quellix::text_files::file_type& g) {
              quellix::text_files::put_line(g, "Exception raised in Solve");
              quellix::text_files::put_line(g, "For the matrix : ");
              quellix::generic_matrices_io::put(g, wrong);
              quellix::text_files::put_line(g, "and righthand side vector :");
              quellix::generic_vectors_io::put_line(g, b);
            }));
  // The report goes to the message output, although the call was given f.
  EXPECT_EQ(f.text(), "");
}

TEST(SimpomialSolvers, ParseAndSolveForms) {
  const poly_sys p = system_of(2, 2, example);
  EXPECT_TRUE(sp::is_simplex_system(p));
  EXPECT_FALSE(sp::is_simplex_system(system_of(2, 2, "x1 + x2 + 1; x1*x2 + 1;")));
  owned_list l1, l2, l3;
  bool fail = true, zero_y = true;
  double rcond = 0.0, resid = -1.0;
  // The three forms differ in what they report: the second adds rcond, and the third also the sum
  // of the residuals.
  sp::solve(p, 1e-12, l1.sols, fail, zero_y);
  EXPECT_FALSE(fail);
  EXPECT_FALSE(zero_y);
  sp::solve(p, 1e-12, l2.sols, fail, zero_y, rcond);
  EXPECT_GT(rcond, 0.1);
  sp::solve(p, 1e-12, l3.sols, fail, zero_y, rcond, resid);
  EXPECT_LT(resid, 1e-14);
  for (const solution_list& l : {l1.sols, l2.sols, l3.sols}) {
    const auto xs = coordinates(l);
    ASSERT_EQ(xs.size(), 1u);
    expect_near(xs[0], example_root, 1e-14);
  }
  // Not a simplex system: the outputs on failure.
  owned_list none;
  // Set to true again so that the false below must come from the failing call.
  zero_y = true;
  sp::solve(system_of(2, 2, "x1 + x2 + 1; x1*x2 + 1;"), 1e-12, none.sols, fail, zero_y, rcond,
            resid);
  EXPECT_TRUE(fail);
  EXPECT_FALSE(zero_y);
  EXPECT_EQ(rcond, 0.0);
  // On failure resid is 1.0, which cannot be taken for the small residual of a solved system.
  EXPECT_EQ(resid, 1.0);
  EXPECT_TRUE(gl::is_null(none.sols));
  // More equations than unknowns whose monomials fit: rank too small.
  sp::solve(system_of(3, 2, "x1 + 1; x2 + 2; x1*x2 + 3;"), 1e-12, none.sols, fail, zero_y);
  EXPECT_FALSE(fail);
  EXPECT_TRUE(gl::is_null(none.sols));
  // A Laurent system: 2/x1 = 3.
  owned_list lau;
  sp::solve(ss::create_laurent(imat({{-1}}), cmat({{2.0}}), cvec({3.0})), 1e-12, lau.sols, fail,
            zero_y);
  EXPECT_FALSE(fail);
  ASSERT_EQ(coordinates(lau.sols).size(), 1u);
  expect_near(coordinates(lau.sols)[0], {2.0 / 3.0}, 1e-15);
}

TEST(SimpomialSolvers, ExceptionsOfThePolynomialForms) {
  const poly_sys p = system_of(2, 2, example);
  owned_list l;
  bool fail = false, zero_y = false;
  // The nonzero start for rcond matters below: the message prints 0, so the solver resets it
  // before the exception.
  double rcond = 0.5, resid = 0.0;
  // nq = 1 against a system of two: the parse raises.
  std::string text = text_capture::messages(
      [&] { EXPECT_ANY_THROW(sp::parse_and_solve(p, 1, 2, 1e-12, l.sols, fail, zero_y)); });
  EXPECT_EQ(text, "exception raised in Parse_and_Solve...\n");
  text = text_capture::messages(
      [&] { EXPECT_ANY_THROW(sp::parse_and_solve(p, 1, 2, 1e-12, l.sols, fail, zero_y, rcond)); });
  EXPECT_EQ(text, "exception raised in Parse_and_Solve...\nrcond =   0.000E+00\n");
  text = text_capture::messages([&] {
    EXPECT_ANY_THROW(sp::parse_and_solve(p, 1, 2, 1e-12, l.sols, fail, zero_y, rcond, resid));
  });
  // The form that also returns resid raises without a message, and so does the Laurent form after
  // it.
  EXPECT_EQ(text, "");
  text = text_capture::messages([&] {
    EXPECT_ANY_THROW(
        sp::parse_and_solve(laurent_of(2, 2, example), 1, 2, 1e-12, l.sols, fail, zero_y));
  });
  EXPECT_EQ(text, "");
}

TEST(BlackBoxSimplexSolver, RefinesTheSolutionsOfASimplexSystem) {
  const poly_sys p = system_of(2, 2, example);
  owned_list l;
  bool fail = true;
  bb::black_box_simplex_solver(p, l.sols, fail);
  EXPECT_FALSE(fail);
  const auto xs = coordinates(l.sols);
  ASSERT_EQ(xs.size(), 1u);
  // The bound is ten times tighter than for the unrefined solvers above.
  expect_near(xs[0], example_root, 1e-15);
  const auto& s = *gl::head_of(l.sols);
  EXPECT_LT(s.res, 1e-14);
  EXPECT_GT(s.rco, 0.01);
  // The reporting form writes the refiner's report.
  owned_list r;
  const std::string text = text_capture::written(
      [&](quellix::text_files::file_type& f) { bb::black_box_simplex_solver(f, p, r.sols, fail); });
  EXPECT_FALSE(fail);
  // Compared exactly: writing a report may not change the computed coordinates.
  EXPECT_EQ(coordinates(r.sols), xs);
  EXPECT_NE(text.find("THE SOLUTIONS :"), std::string::npos) << text;
}

TEST(BlackBoxSimplexSolver, NoSolutionsWithNonzeroComponentsAndNoSimplexSystem) {
  // Adding the equations gives 2*x1*x2 = 0, and then x1 = 1. The monomial value 0 means no
  // solution has all components nonzero, yet the system has simplex form, so fail is false with an
  // empty list.
  const poly_sys p = system_of(2, 2, "x1*x2 + x1 - 1; x1*x2 - x1 + 1;");
  owned_list l;
  bool fail = true;
  bb::black_box_simplex_solver(p, l.sols, fail);
  EXPECT_FALSE(fail);
  EXPECT_TRUE(gl::is_null(l.sols));
  const std::string text = text_capture::written(
      [&](quellix::text_files::file_type& f) { bb::black_box_simplex_solver(f, p, l.sols, fail); });
  EXPECT_FALSE(fail);
  EXPECT_EQ(text,
            "\nThe system has no solutions with all components different from zero.\n"
            "Try perturbing the constant terms, solve the perturbed system, and\n"
            "remove the perturbations then again via homotopy continuation.\n");
  const poly_sys q = system_of(2, 2, "x1 + x2 + 1; x1*x2 + 1;");
  bb::black_box_simplex_solver(q, l.sols, fail);
  EXPECT_TRUE(fail);
  const std::string none = text_capture::written(
      [&](quellix::text_files::file_type& f) { bb::black_box_simplex_solver(f, q, l.sols, fail); });
  EXPECT_TRUE(fail);
  // For a system of another form nothing is written; fail alone tells the caller to try another
  // solver.
  EXPECT_EQ(none, "");
  // A zero polynomial is no simplex system.
  poly_sys z = system_of(2, 2, "x1*x2 - 1; x1 + 2;");
  // Both equations had simplex form before this, so the failure comes from the zero polynomial.
  z(2) = {};
  bb::black_box_simplex_solver(z, l.sols, fail);
  EXPECT_TRUE(fail);
}

}  // namespace test_standard_simplex_solvers
