// Solving a lifted system over a mixed subdivision one cell at a time:
// simplex cells, refined cells through their refinements, other cells by
// static lifting, in the plain and the coefficient form, silent and with
// the report; the order of the solutions of the cells, and the points and
// coefficients that a refined cell hands to its refinement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../../common/text_capture.hpp"
#include "../cell_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/continuation/integer_polyhedral_continuation.hpp"
#include "polynomials/standard_complex_laur_functions.hpp"

namespace test_mixed_solve {

using namespace laurent_test;
using namespace cell_test;
namespace ipc = quellix::integer_polyhedral_continuation;
namespace cp = quellix::continuation_parameters;
using cvector = quellix::standard_complex_vectors::vector;
using quellix::constraint_error;
using quellix_test::vec;

double residual(const laur_sys& p, const cvector& x) {
  return cell_test::residual(p, x, [](const laurent_test::laur& f, const cvector& y) {
    return quellix::standard_complex_laur_functions::eval(f, y);
  });
}

std::size_t position(const std::string& text, const std::string& what, std::size_t from = 0) {
  const std::size_t k = text.find(what, from);
  EXPECT_NE(k, std::string::npos) << "no \"" << what << "\" in\n" << text;
  return k;
}

class MixedSolve : public ::testing::Test {
 protected:
  void SetUp() override {
    cp::initialise();
    quellix::standard_random_numbers::set_seed(4810);
  }
  void TearDown() override { cp::initialise(); }
};

const complex_number a0{0.7, -0.4}, a1{-1.1, 0.3}, a4{0.6, 0.9};
const complex_number b0{-0.5, 1.2}, b1{0.8, 0.6}, b3{1.3, -0.2};

// a0 + a1 x1 + a4 x1^4 = b0 + b1 x2 + b3 x2^3 = 0, lifted at 0, -1, 0 in
// each: the lower edges [0, 1] and [1, 4] of the first, [0, 1] and [1, 3]
// of the second. Cell A, normal (-1, 3, 3): x1 and x1^4 with 1 and x2, 3
// solutions; cell B, normal (2, -1, 2): 1 and x1 with x2 and x2^3, 2.
struct two_cells {
  laur_sys lq = system<laur_sys>(
      {{{a0, {0, 0}}, {a1, {1, 0}}, {a4, {4, 0}}}, {{b0, {0, 0}}, {b1, {0, 1}}, {b3, {0, 3}}}});
  laur_sys p = system<laur_sys>({{{a0, {0, 0, 0}}, {a1, {1, 0, -1}}, {a4, {4, 0, 0}}},
                                 {{b0, {0, 0, 0}}, {b1, {0, 1, -1}}, {b3, {0, 3, 0}}}});
  quellix::standard_integer_vectors::vector mix = vec({1, 1});
  quellix::arrays_of_integer_vector_lists::array_of_lists lifsup = quellix_test::supports_of(
      {{{0, 0, 0}, {1, 0, -1}, {4, 0, 0}}, {{0, 0, 0}, {0, 1, -1}, {0, 3, 0}}});
  ims::mixed_cell a = cell({-1, 3, 3}, {{{1, 0, -1}, {4, 0, 0}}, {{0, 0, 0}, {0, 1, -1}}});
  ims::mixed_cell b = cell({2, -1, 2}, {{{0, 0, 0}, {1, 0, -1}}, {{0, 1, -1}, {0, 3, 0}}});
  coefficient_form q{lq};

  ims::mixed_subdivision subdivision() const {
    ims::mixed_subdivision first, last;
    quellix::generic_lists::append(first, last, a);
    quellix::generic_lists::append(first, last, b);
    return first;
  }
  ~two_cells() { quellix::arrays_of_integer_vector_lists::deep_clear(lifsup); }
};

// One cell of the problem s in the plain or the coefficient form, with the
// report on f when f is given.
template <class S>
void solve_cell(const S& s, const ims::mixed_cell& c, bool coefficient, scs::solution_list& sols,
                scs::solution_list& last, quellix::text_files::file_type* f = nullptr) {
  if (coefficient && f)
    ipc::mixed_solve(*f, s.p, s.lifsup, s.q.hq, s.q.coeffv, s.q.expvec, s.q.jacmat, s.q.mulfac,
                     s.mix, c, sols, last);
  else if (coefficient)
    ipc::mixed_solve(s.p, s.lifsup, s.q.hq, s.q.coeffv, s.q.expvec, s.q.jacmat, s.q.mulfac, s.mix,
                     c, sols, last);
  else if (f)
    ipc::mixed_solve(*f, s.p, s.mix, c, sols, last);
  else
    ipc::mixed_solve(s.p, s.mix, c, sols, last);
}

// The report of one cell.
template <class S>
std::string reported_cell(const S& s, const ims::mixed_cell& c, bool coefficient,
                          scs::solution_list& sols) {
  quellix::text_files::file_type f;
  quellix::text_files::create_string(f);
  scs::solution_list last;
  solve_cell(s, c, coefficient, sols, last, &f);
  return f.text();
}

// A whole subdivision, likewise.
template <class S>
void solve_subdivision(const S& s, const ims::mixed_subdivision& sub, bool coefficient,
                       scs::solution_list& sols, quellix::text_files::file_type* f = nullptr) {
  if (coefficient && f)
    ipc::mixed_solve(*f, s.p, s.lifsup, s.q.hq, s.q.coeffv, s.q.expvec, s.q.jacmat, s.q.mulfac,
                     s.mix, sub, sols);
  else if (coefficient)
    ipc::mixed_solve(s.p, s.lifsup, s.q.hq, s.q.coeffv, s.q.expvec, s.q.jacmat, s.q.mulfac, s.mix,
                     sub, sols);
  else if (f)
    ipc::mixed_solve(*f, s.p, s.mix, sub, sols);
  else
    ipc::mixed_solve(s.p, s.mix, sub, sols);
}

TEST_F(MixedSolve, ASimplexCellReportsItsSolutionsThenTheContinuation) {
  const two_cells s;
  for (const bool coefficient : {false, true}) {
    quellix::text_files::file_type f;
    quellix::text_files::create_string(f);
    scs::solution_list sols, last;
    solve_cell(s, s.b, coefficient, sols, last, &f);
    const std::string text = f.text();
    EXPECT_EQ(text.rfind("It is a simplex system.\n2 solutions found.\n", 0), 0u) << text;
    EXPECT_NE(text.find("== #regu : 2"), std::string::npos) << text;
    ASSERT_EQ(sl::length_of(sols), 2);
    for (const auto& x : links(sols)) EXPECT_LT(residual(s.lq, x->v), 1e-8);
    EXPECT_EQ(links(sols).back(), sl::head_of(last));
    scs::deep_clear(sols);
  }
}

TEST_F(MixedSolve, CellsOfThreeAndTwoEndPointsGiveFiveInCellOrder) {
  const two_cells s;
  const ims::mixed_subdivision sub = s.subdivision();
  for (const bool coefficient : {false, true}) {
    scs::solution_list one, one_last;
    solve_cell(s, s.a, coefficient, one, one_last);
    ASSERT_EQ(sl::length_of(one), 3);
    solve_cell(s, s.b, coefficient, one, one_last);
    scs::solution_list all;
    solve_subdivision(s, sub, coefficient, all);
    const auto cells = links(one), whole = links(all);
    ASSERT_EQ(cells.size(), 5u);
    ASSERT_EQ(whole.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
      EXPECT_LT(distance(cells[k]->v, whole[k]->v), 1e-12) << k;
      EXPECT_LT(residual(s.lq, whole[k]->v), 1e-8) << k;
    }
    // Cell A's solutions have x2 = -b0/b1 at the start, B's x1 = -a0/a1:
    // five distinct roots of the decoupled system, A's three first.
    for (std::size_t i = 0; i < 5; ++i)
      for (std::size_t j = i + 1; j < 5; ++j)
        EXPECT_GT(distance(whole[i]->v, whole[j]->v), 1e-6) << i << " " << j;
    scs::deep_clear(one);
    scs::deep_clear(all);
  }
}

TEST_F(MixedSolve, TheReportBannersEveryCell) {
  const two_cells s;
  const ims::mixed_subdivision sub = s.subdivision();
  quellix::text_files::file_type f;
  quellix::text_files::create_string(f);
  scs::solution_list sols;
  ipc::mixed_solve(f, s.p, s.mix, sub, sols);
  const std::string text = f.text();
  EXPECT_EQ(text.rfind("\n*** PROCESSING SUBSYSTEM 1 ***\n\nIt is a simplex system.\n"
                       "3 solutions found.\n",
                       0),
            0u)
      << text;
  position(text,
           "\n\n*** PROCESSING SUBSYSTEM 2 ***\n\nIt is a simplex system.\n"
           "2 solutions found.\n");
  EXPECT_EQ(sl::length_of(sols), 5);
  scs::deep_clear(sols);
}

TEST_F(MixedSolve, AnEmptySubdivisionWritesNothingAndGivesNothing) {
  const two_cells s;
  quellix::text_files::file_type f;
  quellix::text_files::create_string(f);
  scs::solution_list sols;
  ipc::mixed_solve(f, s.p, s.mix, ims::mixed_subdivision{}, sols);
  ipc::mixed_solve(f, s.p, s.lifsup, s.q.hq, s.q.coeffv, s.q.expvec, s.q.jacmat, s.q.mulfac, s.mix,
                   ims::mixed_subdivision{}, sols);
  ipc::mixed_solve(s.p, s.mix, ims::mixed_subdivision{}, sols);
  EXPECT_EQ(f.text(), "");
  EXPECT_TRUE(sl::is_null(sols));
}

TEST_F(MixedSolve, AWholeSubdivisionNeedsAnEmptyList) {
  const two_cells s;
  const ims::mixed_subdivision sub = s.subdivision();
  scs::solution_list sols = solutions({{{1.0, 0.0}, {2.0, 0.0}}});
  EXPECT_THROW(ipc::mixed_solve(s.p, s.mix, sub, sols), constraint_error);
  EXPECT_EQ(sl::length_of(sols), 1);
  scs::deep_clear(sols);
}

TEST_F(MixedSolve, AStartSystemWithoutSolutionAddsNothing) {
  const complex_number one{1.0, 0.0};
  // c0 + c1 x1 x2 = d0 + d2 x1^2 x2^2 = 0: the exponents (1, 1) and (2, 2)
  // are dependent, so there is no isolated solution.
  const laur_sys p =
      system<laur_sys>({{{one, {0, 0, 0}}, {a1, {1, 1, 0}}}, {{b0, {0, 0, 0}}, {b3, {2, 2, 0}}}});
  const ims::mixed_cell c = cell({0, 0, 1}, {{{0, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {2, 2, 0}}});
  scs::solution_list sols = solutions({{{1.0, 0.0}, {2.0, 0.0}}});
  scs::solution_list last = sols;
  const auto before = links(sols);
  quellix::text_files::file_type f;
  quellix::text_files::create_string(f);
  ipc::mixed_solve(f, p, vec({1, 1}), c, sols, last);
  EXPECT_EQ(f.text(), "It is a simplex system.\n0 solutions found.\n");
  EXPECT_EQ(links(sols), before);
  EXPECT_EQ(sl::head_of(last), before.back());
  scs::deep_clear(sols);
}

TEST_F(MixedSolve, AnExceptionInACellLeavesTheListAsItWas) {
  const two_cells s;
  // A second cell with one component where the mixture asks for two.
  ims::mixed_subdivision first, last;
  quellix::generic_lists::append(first, last, s.a);
  quellix::generic_lists::append(first, last, cell({2, -1, 2}, {{{0, 0, 0}, {1, 0, -1}}}));
  for (const bool coefficient : {false, true}) {
    scs::solution_list sols;
    EXPECT_THROW(solve_subdivision(s, first, coefficient, sols), constraint_error);
    EXPECT_TRUE(sl::is_null(sols));
    scs::solution_list one = solutions({{{1.0, 0.0}, {2.0, 0.0}}});
    scs::solution_list one_last = one;
    EXPECT_THROW(
        solve_cell(s, cell({2, -1, 2}, {{{0, 0, 0}, {1, 0, -1}}}), coefficient, one, one_last),
        constraint_error);
    EXPECT_EQ(sl::length_of(one), 1);
    scs::deep_clear(one);
  }
  quellix::generic_lists::clear(first);
}

const complex_number c0{0.9, 0.2}, c1{-0.4, 1.1}, c2{1.0, -0.7}, c3{0.3, 0.5};
const complex_number d0{-1.2, 0.4}, d1{0.5, 0.5}, d2{0.6, -1.0};

// c0 + c1 x1 + c2 x1^2 + c3 x1 x2 = d0 + d1 x2 + d2 x1 x2 = 0 with the cell
// of normal (0, 0, 1) on 1, x1, x1^2 (all lifted at 0) and 1, x2: not fine,
// and no simplex system. Its refinement lifts 1, x1, x1^2 at 1, 0, 1: the
// cells of normals (1, 0, 1) and (-1, 0, 1), one solution each.
struct refined_cell {
  laur_sys lq = system<laur_sys>({{{c0, {0, 0}}, {c1, {1, 0}}, {c2, {2, 0}}, {c3, {1, 1}}},
                                  {{d0, {0, 0}}, {d1, {0, 1}}, {d2, {1, 1}}}});
  laur_sys p =
      system<laur_sys>({{{c0, {0, 0, 0}}, {c1, {1, 0, 0}}, {c2, {2, 0, 0}}, {c3, {1, 1, 1}}},
                        {{d0, {0, 0, 0}}, {d1, {0, 1, 0}}, {d2, {1, 1, 1}}}});
  quellix::standard_integer_vectors::vector mix = vec({1, 1});
  quellix::arrays_of_integer_vector_lists::array_of_lists lifsup = quellix_test::supports_of(
      {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {0, 1, 0}, {1, 1, 1}}});
  ims::mixed_cell c = cell({0, 0, 1}, {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 0, 0}, {0, 1, 0}}});
  coefficient_form q{lq};

  refined_cell() {
    ims::mixed_subdivision first, last;
    quellix::generic_lists::append(
        first, last, cell({1, 0, 1}, {{{0, 0, 1}, {1, 0, 0}}, {{0, 0, 0}, {0, 1, 0}}}));
    quellix::generic_lists::append(
        first, last, cell({-1, 0, 1}, {{{1, 0, 0}, {2, 0, 1}}, {{0, 0, 0}, {0, 1, 0}}}));
    c.sub = std::make_shared<ims::mixed_subdivision>(first);
  }
  ~refined_cell() { quellix::arrays_of_integer_vector_lists::deep_clear(lifsup); }
};

TEST_F(MixedSolve, ARefinedCellIsSolvedThroughItsRefinement) {
  const refined_cell r;
  std::vector<std::vector<scs::link_to_solution>> results;
  for (const bool coefficient : {false, true}) {
    scs::solution_list sols;
    const std::string text = reported_cell(r, r.c, coefficient, sols);
    EXPECT_EQ(text.rfind("No simplex system.\nUsing the refinement of the cell.\n\n"
                         "*** PROCESSING SUBSYSTEM 1 ***\n\nIt is a simplex system.\n"
                         "1 solutions found.\n",
                         0),
              0u)
        << text;
    const std::size_t second = position(text, "\n*** PROCESSING SUBSYSTEM 2 ***\n");
    position(text, "\n2 solutions found.\n", second);
    ASSERT_EQ(sl::length_of(sols), 2);
    for (const auto& x : links(sols)) {
      EXPECT_LT(residual(r.lq, x->v), 1e-8);
      EXPECT_EQ(x->t.re, 1.0);
    }
    results.push_back(links(sols));
    scs::deep_clear(sols);
  }
  for (std::size_t k = 0; k < 2; ++k) EXPECT_LT(distance(results[0][k]->v, results[1][k]->v), 1e-8);
}

TEST_F(MixedSolve, RefinedSolutionsSolveTheCellSystem) {
  const refined_cell r;
  // The cell's subsystem without lifting: c0 + c1 x1 + c2 x1^2, d0 + d1 x2.
  const laur_sys cq =
      system<laur_sys>({{{c0, {0, 0}}, {c1, {1, 0}}, {c2, {2, 0}}}, {{d0, {0, 0}}, {d1, {0, 1}}}});
  scs::solution_list plain, coefficient;
  ipc::refined_mixed_solve(cq, r.mix, r.c, plain);
  ipc::refined_mixed_solve(cq, r.mix, r.c, r.q.hq, r.q.coeffv, r.q.expvec, r.q.jacmat, r.q.mulfac,
                           coefficient);
  ASSERT_EQ(sl::length_of(plain), 2);
  ASSERT_EQ(sl::length_of(coefficient), 2);
  for (const auto& x : links(plain)) EXPECT_LT(residual(cq, x->v), 1e-8);
  for (const auto& x : links(coefficient)) EXPECT_LT(residual(cq, x->v), 1e-8);
  // The lifting the refinement induces on the cell's points.
  auto sublif = ipc::sub_lifting(cq, r.mix, r.c);
  EXPECT_EQ(quellix_test::points_of(sublif(1)),
            (std::vector<point>{{0, 0, 1}, {1, 0, 0}, {2, 0, 1}}));
  EXPECT_EQ(quellix_test::points_of(sublif(2)), (std::vector<point>{{0, 0, 0}, {0, 1, 0}}));
  quellix::arrays_of_integer_vector_lists::deep_clear(sublif);
  ims::mixed_cell bare = r.c;
  bare.sub = nullptr;
  EXPECT_THROW(ipc::refined_mixed_solve(cq, r.mix, bare, plain), constraint_error);
  scs::deep_clear(plain);
  scs::deep_clear(coefficient);
}

TEST_F(MixedSolve, ACellThatIsNeitherGoesToStaticLifting) {
  const refined_cell r;
  ims::mixed_cell bare = r.c;
  bare.sub = nullptr;
  for (const bool coefficient : {false, true}) {
    scs::solution_list sols;
    const std::string text = reported_cell(r, bare, coefficient, sols);
    EXPECT_EQ(text.rfind("No simplex system.\nCalling the black box solver.\n", 0), 0u) << text;
    const std::size_t continuation = position(text, "POLYHEDRAL HOMOTOPY CONTINUATION");
    position(text, "\n2 solutions found.\n", continuation);
    ASSERT_EQ(sl::length_of(sols), 2);
    for (const auto& x : links(sols)) EXPECT_LT(residual(r.lq, x->v), 1e-8);
    scs::deep_clear(sols);
  }
}

TEST_F(MixedSolve, SilentFormsGiveTheSameSolutionsAsTheReportingOnes) {
  const refined_cell r;
  ims::mixed_cell bare = r.c;
  bare.sub = nullptr;
  for (const bool coefficient : {false, true}) {
    for (const ims::mixed_cell* c : std::vector<const ims::mixed_cell*>{&r.c, &bare}) {
      scs::solution_list silent, last, reporting;
      // Nothing on the current output, through refinement or static lifting.
      EXPECT_EQ(text_capture::messages([&] { solve_cell(r, *c, coefficient, silent, last); }), "");
      reported_cell(r, *c, coefficient, reporting);
      const auto a = links(silent), b = links(reporting);
      ASSERT_EQ(a.size(), 2u);
      ASSERT_EQ(b.size(), 2u);
      for (const auto& x : a) {
        double d = 1.0;
        for (const auto& y : b) d = std::min(d, distance(x->v, y->v));
        EXPECT_LT(d, 1e-8);
      }
      scs::deep_clear(silent);
      scs::deep_clear(reporting);
    }
  }
}

// Four polynomials of the mixture (2, 2) in four unknowns: 3 and 4 read the
// cell's second component, each with its own coefficients.
TEST_F(MixedSolve, RefinementCoefficientsPairEveryPolynomialWithItsOwnTerms) {
  const laur_sys q = system<laur_sys>(
      {{{a0, {0, 0, 0, 0}}, {a1, {1, 0, 0, 0}}, {a4, {0, 1, 0, 0}}},
       {{b0, {0, 0, 0, 0}}, {b1, {1, 0, 0, 0}}, {b3, {0, 1, 0, 0}}},
       {{c0, {0, 0, 0, 0}}, {c1, {0, 0, 1, 0}}, {c2, {0, 0, 0, 1}}, {c3, {1, 0, 0, 0}}},
       {{d0, {0, 0, 0, 0}}, {d1, {0, 0, 1, 0}}, {d2, {0, 0, 0, 1}}, {a0, {1, 0, 0, 0}}}});
  const coefficient_form f(q);
  const ims::mixed_cell c = cell(
      {0, 0, 0, 0, 1}, {{{0, 0, 0, 0, 0}, {1, 0, 0, 0, 2}}, {{0, 0, 0, 0, 0}, {0, 0, 0, 1, 3}}});
  const auto sc = ipc::sub_polyhedral_homotopy(vec({2, 2}), c, f.expvec, f.coeffv);
  ASSERT_EQ(sc.first(), 1);
  ASSERT_EQ(sc.last(), 4);
  // The coefficients of each polynomial in its term order, those off the
  // cell's component of its group set to 0.
  const complex_number z{0.0, 0.0};
  const auto expect = [&](integer k, const std::vector<complex_number>& want) {
    ASSERT_EQ(sc(k)->length(), static_cast<std::int64_t>(want.size())) << k;
    for (integer l = 1; l <= sc(k)->last(); ++l) {
      const complex_number got = (*sc(k))(l), w = want[static_cast<std::size_t>(l - 1)];
      EXPECT_TRUE(got.re == w.re && got.im == w.im) << "polynomial " << k << ", term " << l;
    }
  };
  // Term order: degree 1 terms in graded order, then the constant.
  expect(1, {a1, z, a0});  // x1 and 1 on the first component, x2 not
  expect(2, {b1, z, b0});
  expect(3, {z, z, c2, c0});  // x1 is on the first component only
  expect(4, {z, z, d2, d0});  // its own d2 and d0, not those of the third
}

TEST_F(MixedSolve, SubLiftingReadsOneComponentPerGroup) {
  const laur_sys q = system<laur_sys>({{{a0, {0, 0, 0, 0}}, {a1, {1, 0, 0, 0}}},
                                       {{b0, {0, 0, 0, 0}}, {b1, {1, 0, 0, 0}}},
                                       {{c0, {0, 0, 0, 0}}, {c2, {0, 0, 0, 1}}},
                                       {{d0, {0, 0, 0, 0}}, {d2, {0, 0, 0, 1}}}});
  ims::mixed_cell c = cell(
      {0, 0, 0, 0, 1}, {{{0, 0, 0, 0, 0}, {1, 0, 0, 0, 2}}, {{0, 0, 0, 0, 0}, {0, 0, 0, 1, 3}}});
  // A refinement that lifts x1 at 4 and x4 at 5, the origin at 0 and 1.
  ims::mixed_subdivision first, last;
  quellix::generic_lists::append(first, last,
                                 cell({0, 0, 0, 0, 1}, {{{0, 0, 0, 0, 0}, {1, 0, 0, 0, 4}},
                                                        {{0, 0, 0, 0, 1}, {0, 0, 0, 1, 5}}}));
  c.sub = std::make_shared<ims::mixed_subdivision>(first);
  auto sublif = ipc::sub_lifting(q, vec({2, 2}), c);
  ASSERT_EQ(sublif.last(), 2);
  EXPECT_EQ(quellix_test::points_of(sublif(1)),
            (std::vector<point>{{0, 0, 0, 0, 0}, {1, 0, 0, 0, 4}}));
  EXPECT_EQ(quellix_test::points_of(sublif(2)),
            (std::vector<point>{{0, 0, 0, 0, 1}, {0, 0, 0, 1, 5}}));
  quellix::arrays_of_integer_vector_lists::deep_clear(sublif);
}

}  // namespace test_mixed_solve
