// The polyhedral homotopy of one mixed cell from an integer lifting: the
// subsystem on the cell, the homotopy of a normal, the choice of a power,
// the filter of regular solutions and the writer of coefficient vectors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../cell_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "polyhedral/continuation/integer_polyhedral_continuation.hpp"

namespace test_integer_polyhedral_continuation {

using namespace laurent_test;
using namespace cell_test;
namespace ipc = quellix::integer_polyhedral_continuation;
using quellix::constraint_error;
using quellix_test::vec;

const complex_number a1{1.0, 0.5}, a2{-2.0, 0.25}, a3{0.5, -1.0};
const complex_number b1{3.0, 0.0}, b2{0.0, -1.5}, b3{-0.75, 0.75};
const complex_number c1{2.5, 1.0}, c2{-1.0, -1.0};

// Three lifted polynomials in three unknowns of the mixture (2, 1): the
// first two on the support {x1, x2, 1}, the third on {x3, 1}; the second
// lifts x2 at 5, the cell below at 0.
laur_sys lifted_system() {
  return system<laur_sys>({{{a1, {1, 0, 0, 2}}, {a2, {0, 1, 0, 0}}, {a3, {0, 0, 0, 1}}},
                           {{b1, {1, 0, 0, 2}}, {b2, {0, 1, 0, 5}}, {b3, {0, 0, 0, 1}}},
                           {{c1, {0, 0, 1, 0}}, {c2, {0, 0, 0, 3}}, {a1, {1, 0, 0, 2}}}});
}

const quellix::standard_integer_vectors::vector mix21 = vec({2, 1});

TEST(SelectSubsystem, GroupsReadTheirOwnComponentWithWholeLiftedPoints) {
  const laur_sys p = lifted_system();
  const auto mic = cell({0, 0, 0, 1}, {{{1, 0, 0, 2}, {0, 1, 0, 0}}, {{0, 0, 1, 0}, {0, 0, 0, 3}}});
  const laur_sys q = ipc::select_subsystem(p, mix21, mic);
  ASSERT_EQ(q.first(), 1);
  ASSERT_EQ(q.last(), 3);
  EXPECT_EQ(terms_of(q(1)), (terms{{a1, {1, 0, 0, 2}}, {a2, {0, 1, 0, 0}}}));
  // The term of x2 is lifted at 5, the cell's point at 0: not selected.
  EXPECT_EQ(terms_of(q(2)), (terms{{b1, {1, 0, 0, 2}}}));
  // The third polynomial reads only the second component.
  EXPECT_EQ(terms_of(q(3)), (terms{{c2, {0, 0, 0, 3}}, {c1, {0, 0, 1, 0}}}));
  // Terms stand in graded order of their whole lifted exponents.
  EXPECT_EQ(terms_of(p(2)), (terms{{b2, {0, 1, 0, 5}}, {b1, {1, 0, 0, 2}}, {b3, {0, 0, 0, 1}}}));
}

TEST(SelectSubsystem, PolynomialsOffTheCellAndBeyondTheGroupsStayZero) {
  const laur_sys p = lifted_system();
  const auto off = cell({0, 0, 0, 1}, {{{5, 5, 5, 5}}, {{0, 0, 1, 0}}});
  const laur_sys q = ipc::select_subsystem(p, mix21, off);
  EXPECT_TRUE(q(1).is_null());
  EXPECT_TRUE(q(2).is_null());
  EXPECT_EQ(terms_of(q(3)), (terms{{c1, {0, 0, 1, 0}}}));
  // One group of two: the third polynomial is beyond the groups.
  const auto one = cell({0, 0, 0, 1}, {{{0, 0, 0, 1}}});
  const laur_sys r = ipc::select_subsystem(p, vec({2}), one);
  EXPECT_EQ(terms_of(r(1)), (terms{{a3, {0, 0, 0, 1}}}));
  EXPECT_EQ(terms_of(r(2)), (terms{{b3, {0, 0, 0, 1}}}));
  EXPECT_TRUE(r(3).is_null());
}

TEST(ConstructHomotopy, PowersAreInnerProductsShiftedPerPolynomial) {
  // Normal (1, 1, 1): the terms below have inner products -3, 0 and 4.
  const laur_sys p =
      system<laur_sys>({{{a1, {-3, 0, 0}}, {a2, {0, 0, 0}}, {a3, {1, 1, 2}}}, {{b1, {0, 1, 5}}}});
  const laur_sys h = ipc::construct_homotopy(p, vec({1, 1, 1}));
  EXPECT_EQ(terms_of(h(1)), (terms{{a3, {1, 1, 7}}, {a2, {0, 0, 3}}, {a1, {-3, 0, 0}}}));
  // One term: that term with t^0.
  EXPECT_EQ(terms_of(h(2)), (terms{{b1, {0, 1, 0}}}));
  EXPECT_EQ(terms_of(p(1)), (terms{{a3, {1, 1, 2}}, {a2, {0, 0, 0}}, {a1, {-3, 0, 0}}}));
}

TEST(ConstructHomotopy, NormalWeightsEveryCoordinate) {
  // Normal (2, -1, 3): x1 t^? lifted 1 gives 2 + 3 = 5, x2 lifted 0 gives -1.
  const laur_sys p = system<laur_sys>({{{a1, {1, 0, 1}}, {a2, {0, 1, 0}}}, {}});
  const laur_sys h = ipc::construct_homotopy(p, vec({2, -1, 3}));
  EXPECT_EQ(terms_of(h(1)), (terms{{a1, {1, 0, 6}}, {a2, {0, 1, 0}}}));
  EXPECT_TRUE(h(2).is_null());  // a zero polynomial stays zero
}

TEST(ConstructHomotopy, ExponentsOverAnotherRangeThanTheNormalRaise) {
  const laur_sys p = system<laur_sys>({{{a1, {1, 0, 1}}}, {{a2, {0, 1, 0}}}});
  EXPECT_THROW(ipc::construct_homotopy(p, vec({1, 1})), constraint_error);
  EXPECT_THROW(ipc::construct_homotopy(p, vec({1, 1, 1, 1})), constraint_error);
}

struct power_case {
  const char* name;
  std::vector<terms> h;
  integer expected;
};

TEST(DeterminePower, TwoOnlyWhenTheSmallestPositivePowerExceedsOne) {
  const std::vector<power_case> cases = {
      {"smallest positive power 3", {{{a1, {1, 0, 0}}, {a2, {0, 1, 3}}, {a3, {0, 0, 5}}}}, 2},
      {"smallest positive power 1", {{{a1, {1, 0, 0}}, {a2, {0, 1, 4}}, {a3, {0, 0, 1}}}}, 1},
      {"no positive power", {{{a1, {1, 0, 0}}, {a2, {0, 1, 0}}}, {{b1, {0, 0, 0}}}}, 1},
      {"smallest over the polynomials 2",
       {{{a1, {1, 0, 0}}, {a2, {0, 0, 3}}}, {{b1, {0, 1, 0}}, {b2, {0, 0, 2}}}},
       2},
      {"a later polynomial with power 1",
       {{{a1, {1, 0, 0}}, {a2, {0, 0, 3}}}, {}, {{b1, {0, 1, 0}}, {b2, {0, 0, 1}}}},
       1},
  };
  for (const power_case& c : cases)
    EXPECT_EQ(ipc::determine_power(2, system<laur_sys>(c.h)), c.expected) << c.name;
  EXPECT_EQ(ipc::determine_power(2, laur_sys(1, 0)), 1) << "no polynomial";
}

TEST(ExtractRegular, KeepsTheSolutionsOfMultiplicityOneInOrder) {
  scs::solution_list sols =
      solutions({{{1, 0}}, {{2, 0}}, {{3, 0}}, {{4, 0}}, {{5, 0}}}, {2, 1, 0, 3, 1});
  const auto before = links(sols);
  ipc::extract_regular(sols);
  const auto after = links(sols);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0], before[1]);  // the same records, untouched
  EXPECT_EQ(after[1], before[4]);
  EXPECT_EQ(after[0]->v(1).re, 2.0);
  EXPECT_EQ(after[1]->v(1).re, 5.0);
  // The list no longer holds the others: only this test's link is left.
  for (std::size_t k : {0u, 2u, 3u}) EXPECT_EQ(before[k].use_count(), 1) << k;
  EXPECT_EQ(before[1].use_count(), 3);  // before, after and the list
  scs::deep_clear(sols);
}

TEST(ExtractRegular, WithoutRegularSolutionsTheListEmpties) {
  scs::solution_list sols = solutions({{{1, 0}}, {{2, 0}}}, {0, 2});
  ipc::extract_regular(sols);
  EXPECT_TRUE(sl::is_null(sols));
  scs::solution_list none;
  ipc::extract_regular(none);
  EXPECT_TRUE(sl::is_null(none));
  scs::solution_list all = solutions({{{1, 0}}, {{2, 0}}, {{3, 0}}});
  ipc::extract_regular(all);
  EXPECT_EQ(sl::length_of(all), 3u);
  scs::deep_clear(all);
}

TEST(Refine, FiltersLikeExtractRegularAndWritesNothing) {
  const laur_sys p = system<laur_sys>({{{a1, {1, 0}}, {a2, {0, 0}}}, {{b1, {0, 1}}}});
  scs::solution_list sols = solutions({{{1, 0}}, {{2, 0}}, {{3, 0}}}, {1, 2, 1});
  quellix::text_files::file_type f;
  quellix::text_files::create_string(f);
  ipc::refine(f, p, sols);
  EXPECT_EQ(f.text(), "");
  ASSERT_EQ(sl::length_of(sols), 2u);
  EXPECT_EQ(links(sols)[1]->v(1).re, 3.0);
  EXPECT_EQ(terms_of(p(1)), (terms{{a1, {1, 0}}, {a2, {0, 0}}}));
  scs::deep_clear(sols);
}

quellix::standard_complex_vecvecs::vecvec vectors(
    const std::vector<std::vector<complex_number>>& vs) {
  quellix::standard_complex_vecvecs::vecvec c(1, static_cast<integer>(vs.size()));
  for (integer i = 1; i <= c.last(); ++i) {
    const auto& v = vs[static_cast<std::size_t>(i - 1)];
    c(i) = std::make_shared<quellix::standard_complex_vectors::vector>(
        1, static_cast<integer>(v.size()));
    for (integer k = 1; k <= c(i)->last(); ++k) (*c(i))(k) = v[static_cast<std::size_t>(k - 1)];
  }
  return c;
}

std::string written(const quellix::standard_complex_vecvecs::vecvec& c) {
  quellix::text_files::file_type f;
  quellix::text_files::create_string(f);
  ipc::write(f, c);
  return f.text();
}

TEST(Write, OneLinePerVectorWithZeroRealPartsAsZero) {
  // Fore 2, aft 3: " 1.500" and " 0.000"; the entry 0 + 2i has real part 0.
  EXPECT_EQ(written(vectors({{{1.5, 0.0}, {0.0, 0.0}, {-0.25, 1.0}}, {{0.0, 2.0}}, {}})),
            "1 :  1.500   0.000 0-0.250   1.000\n"
            "2 :  0\n"
            "3 : \n");
  EXPECT_EQ(written(vectors({{}})), "1 : \n");
  EXPECT_EQ(written(vectors({{{12.5, -3.5}}})), "1 : 12.500  -3.500\n");
}

TEST(Write, AMissingVectorRaises) {
  quellix::standard_complex_vecvecs::vecvec c(1, 1);
  EXPECT_THROW(written(c), constraint_error);
}

}  // namespace test_integer_polyhedral_continuation
