/*
 * Runs the shared list operations of generic_solutions over double and multiprecision numbers
 * through one typed fixture, then checks the multiprecision module under its own names. Each
 * instance struct turns doubles into its number type and back, so a typed test states its values
 * once for both. Records are built from doubles, put into lists or arrays, and read back as
 * rounded doubles. Several tests clear a source before reading its copy, so a copy that shared
 * storage with the source would show. The last part checks the diagnostics, whose tolerance bounds
 * are tested at their edges.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "solutions/multprec_complex_solutions.hpp"
#include "solutions/multprec_solution_diagnostics.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "solutions/standard_solution_diagnostics.hpp"

namespace test_multprec_complex_solutions {

using namespace quellix;
namespace mp = quellix::multprec_complex_solutions;
namespace st = quellix::standard_complex_solutions;
using multprec_floating_numbers::floating_number;

// How a test makes the numbers of each instance from doubles.
struct standard_instance {
  using solutions = st::solution_numbers;
  static double real(double x) { return x; }
  static standard_complex_numbers::complex_number complex(double re, double im = 0.0) {
    return standard_complex_numbers::create(re, im);
  }
  static double first_part(const standard_complex_numbers::complex_number& c) { return c.re; }
};
struct multprec_instance {
  using solutions = mp::solution_numbers;
  static floating_number real(double x) { return multprec_floating_numbers::create(x); }
  static multprec_complex_numbers::complex_number complex(double re, double im = 0.0) {
    return multprec_complex_number_tools::create(standard_complex_numbers::create(re, im));
  }
  static double first_part(const multprec_complex_numbers::complex_number& c) {
    return multprec_floating_numbers::round(c.re);
  }
};

// The shared list machinery, run over both instances.
template <class I>
class SolutionsOverEveryPrecision : public ::testing::Test {
 protected:
  using N = typename I::solutions;
  using solution = generic_solutions::solution<N>;
  using link = generic_solutions::link_to_solution<N>;
  using list = generic_solutions::solution_list<N>;

  // A one-dimensional record named by the real part of its coordinate.
  static link named(double x, integer m = 1) {
    solution s(1);
    s.v(1) = I::complex(x);
    // The records share one t because equal compares t exactly; with different values the
    // coordinate would never decide.
    s.t = I::complex(1.0);
    s.m = m;
    return generic_solutions::new_copy(s);
  }
  static list list_of(std::initializer_list<double> xs) {
    // The pair of ends lets append keep the order given: first stays at the head while last
    // follows the tail.
    list first, last;
    for (double x : xs) generic_solutions::append(first, last, named(x));
    return first;
  }
  static std::vector<double> names(list l) {
    std::vector<double> result;
    // The handle l is this function's own copy, so stepping it to the tail leaves the caller's
    // variable at the head.
    for (; !generic_lists::is_null(l); l = generic_lists::tail_of(l))
      result.push_back(I::first_part(generic_lists::head_of(l)->v(1)));
    return result;
  }
};

using instances = ::testing::Types<standard_instance, multprec_instance>;
TYPED_TEST_SUITE(SolutionsOverEveryPrecision, instances);

TYPED_TEST(SolutionsOverEveryPrecision, EqualTestsTimeThenDimensionThenCoordinatesStrictly) {
  using I = TypeParam;
  using solution = typename TestFixture::solution;
  solution a(2);
  a.v(1) = I::complex(1.0);
  a.v(2) = I::complex(2.0, 1.0);
  a.t = I::complex(1.0);
  solution b = a;
  b.m = 7;
  b.err = I::real(1.0);
  EXPECT_TRUE(generic_solutions::equal(a, b, I::real(1.0e-8))) << "m and err are not compared";
  // The imaginary part is off by 1e-12 while the tolerance is 1.0, so only an exact comparison of
  // t can reject the pair.
  b.t = I::complex(1.0, 1.0e-12);
  EXPECT_FALSE(generic_solutions::equal(a, b, I::real(1.0))) << "t compared exactly";
  b.t = a.t;
  // The gap |2.5 - 2.0| = 0.5 is exact in binary, so a tolerance of 0.5 falls right on the strict
  // bound and 0.75 clears it.
  b.v(2) = I::complex(2.5, 1.0);
  EXPECT_FALSE(generic_solutions::equal(a, b, I::real(0.5))) << "a difference of exactly tol";
  EXPECT_TRUE(generic_solutions::equal(a, b, I::real(0.75)));
  // With t equal and a tolerance of 100, only the dimension, 1 against 2, can make this false.
  solution c(1);
  c.t = a.t;
  EXPECT_FALSE(generic_solutions::equal(a, c, I::real(100.0))) << "other dimension";
}

TYPED_TEST(SolutionsOverEveryPrecision, EqualsOnAnArrayAcceptsExactlyTol) {
  using I = TypeParam;
  generic_solutions::solution_array<typename TestFixture::N> sa(1, 3);
  for (integer k = 1; k <= 3; ++k) sa(k) = TestFixture::named(static_cast<double>(k));
  typename TestFixture::N::vector x(1, 1);
  x(1) = I::complex(2.5);
  integer j = 1;
  // The search starts at j = 1: |1 - 2.5| = 1.5 misses, then |2 - 2.5| = 0.5 equals the tolerance
  // and is accepted, so j stops at 2.
  generic_solutions::equals(sa, x, 4, I::real(0.5), j);
  EXPECT_EQ(j, 2);
  // Here a gap equal to the tolerance, |3 - 2| = 1.0, is rejected: equal is strict where equals is
  // inclusive.
  EXPECT_FALSE(generic_solutions::equal(*sa(2), *sa(3), I::real(1.0)));
  j = 1;
  // The nearest records, 2 and 3, are both 0.5 away, so nothing matches within 0.25 and j ends at
  // the bound 4, one past the array.
  generic_solutions::equals(sa, x, 4, I::real(0.25), j);
  EXPECT_EQ(j, 4);
}

TYPED_TEST(SolutionsOverEveryPrecision, AddChangeRemoveAllAndRetrieve) {
  using I = TypeParam;
  auto sols = TestFixture::list_of({1.0, 2.0, 3.0});
  // The start value 99 is no valid answer here, so the results below must have been written by the
  // call.
  natural position = 99;
  // A record already in the list is not added again and its position is reported; position 0 means
  // that no equal was found and the record was appended.
  generic_solutions::add(sols, *TestFixture::named(3.0), I::real(1.0e-8), position);
  EXPECT_EQ(position, 3);
  generic_solutions::add(sols, *TestFixture::named(4.0), I::real(1.0e-8), position);
  EXPECT_EQ(position, 0);
  natural other = 99;
  // Record 2 already holds 2.0, so record 4 keeps its value 4.0 and other names the record in the
  // way.
  generic_solutions::change(sols, 4, *TestFixture::named(2.0), I::real(1.0e-8), other);
  EXPECT_EQ(other, 2);
  // This replacement brings m = 5 along, which makes record 1 count among the multiplicities
  // below.
  generic_solutions::change(sols, 1, *TestFixture::named(9.0, 5), I::real(1.0e-8), other);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(TestFixture::names(sols), (std::vector<double>{9.0, 2.0, 3.0, 4.0}));
  generic_solutions::change_multiplicity(sols, 3, 5);
  generic_solutions::change_multiplicity(sols, 4, 5);
  EXPECT_EQ(generic_solutions::number(sols, 5), 3);
  // Records 1, 3 and 4 now have m = 5, so the head, an inner run and the end of the list go at
  // once and only 2.0 remains.
  generic_solutions::remove_all(sols, 5);
  EXPECT_EQ(TestFixture::names(sols), (std::vector<double>{2.0}));
  // Position 0 gives the first record just as 1 does, while a position past the end gives null.
  EXPECT_EQ(generic_solutions::retrieve(sols, 0), generic_solutions::retrieve(sols, 1));
  EXPECT_EQ(generic_solutions::retrieve(sols, 2), nullptr);
  generic_solutions::deep_clear(sols);
}

// The multiprecision module under its own names.
using namespace quellix::multprec_complex_solutions;

complex_number mpc(double re, double im = 0.0) { return multprec_instance::complex(re, im); }
floating_number mpf(double x) { return multprec_instance::real(x); }

solution make(std::initializer_list<complex_number> coordinates, integer m = 1) {
  solution s(static_cast<integer>(coordinates.size()));
  integer i = 1;
  for (const complex_number& c : coordinates) s.v(i++) = c;
  // The t and diagnostics are nonzero, so a field that a copy leaves out differs from the empty
  // value of a new record.
  s.t = mpc(0.5, 0.25);
  s.m = m;
  s.err = mpf(1.0e-15);
  s.rco = mpf(0.5);
  s.res = mpf(2.0e-16);
  return s;
}

solution_list list_of(std::initializer_list<double> xs) {
  solution_list first, last;
  for (double x : xs) append(first, last, make({mpc(x), mpc(-x, x)}));
  return first;
}

double coordinate(const link_to_solution& ls, integer k = 1) {
  return multprec_floating_numbers::round(ls->v(k).re);
}

TEST(MultprecSolutions, MadeWithEmptyNumbers) {
  solution s(2);
  EXPECT_EQ(s.n, 2);
  EXPECT_EQ(s.v.first(), 1);
  EXPECT_EQ(s.v.last(), 2);
  EXPECT_TRUE(multprec_floating_numbers::is_zero(s.v(1).re));
  EXPECT_TRUE(multprec_floating_numbers::is_zero(s.err));
  // A negative dimension raises, whereas 0 is legal and gives a record without coordinates, as
  // later tests use.
  EXPECT_THROW(solution(-1), constraint_error);
}

TEST(MultprecSolutions, CopiesOfListsAndArraysOutliveTheirSources) {
  solution_list sols = list_of({1.0, 2.0, 3.0});
  solution_list copied;
  copy(sols, copied);
  set_continuation_parameter(copied, mpc(7.0, 1.0));
  // The source goes before the copy is read, so the values below can only come from records that
  // the copy owns.
  deep_clear(sols);
  ASSERT_EQ(list_of_solutions::length_of(copied), 3);
  for (const auto& item : items(copied))
    EXPECT_EQ(multprec_floating_numbers::round(item->t.re), 7.0);
  EXPECT_EQ(coordinate(retrieve(copied, 3)), 3.0);

  // Both conversions copy the records: the list is cleared before the array is read, and the array
  // before the new list is.
  solution_array sa = create(copied);
  deep_clear(copied);
  EXPECT_EQ(coordinate(sa(2)), 2.0);
  solution_list back = create(sa);
  clear(sa);
  // Clearing the array also resets its links to null, so no element is left pointing at a freed
  // record.
  EXPECT_EQ(sa(1), nullptr);
  EXPECT_EQ(coordinate(retrieve(back, 1)), 1.0);
  // The imaginary part 1.0 was set on the copied list and has passed through the array into this
  // one.
  EXPECT_EQ(multprec_floating_numbers::round(retrieve(back, 1)->t.im), 1.0);
  deep_clear(back);
}

TEST(MultprecSolutions, SetContinuationParameterCopiesTheNumber) {
  solution_list sols = list_of({1.0, 2.0});
  {
    complex_number t = mpc(3.0);
    set_continuation_parameter(sols, t);
    // The argument is cleared before the records are read, so each must hold its own digits of
    // 3.0.
    multprec_complex_numbers::clear(t);
  }
  EXPECT_EQ(multprec_floating_numbers::round(retrieve(sols, 2)->t.re), 3.0);
  EXPECT_NE(&retrieve(sols, 1)->t, &retrieve(sols, 2)->t);
  deep_clear(sols);
}

TEST(MultprecSolutions, CopyOfOneRecordIntoAnother) {
  solution s1 = make({mpc(1.0), mpc(2.0)}, 4);
  solution s2(2);
  copy(s1, s2);
  EXPECT_TRUE(equal(s1, s2, mpf(1.0e-30)));
  EXPECT_EQ(s2.m, 4);
  EXPECT_TRUE(multprec_floating_numbers::equal(s2.rco, s1.rco));
  multprec_complex_numbers::clear(s1.v(1));
  EXPECT_EQ(multprec_floating_numbers::round(s2.v(1).re), 1.0) << "a deep copy";
  // Another dimension: t and m are copied, then the range error.
  solution small(1);
  small.v(1) = mpc(9.0);
  EXPECT_THROW(copy(s1, small), constraint_error);
  EXPECT_EQ(small.m, 4);
  EXPECT_TRUE(multprec_complex_numbers::equal(small.t, s1.t));
  // The error comes before v and the diagnostics are written: the old 9.0 and the empty err stay,
  // though t and m are already new. Code that catches the error holds a partly changed record.
  EXPECT_EQ(multprec_floating_numbers::round(small.v(1).re), 9.0);
  EXPECT_TRUE(multprec_floating_numbers::is_zero(small.err));
  clear(s2);
  EXPECT_TRUE(multprec_floating_numbers::is_zero(s2.v(2).re));
  EXPECT_TRUE(multprec_floating_numbers::is_zero(s2.res));
  // Clearing empties the numbers but keeps the dimension, so the record still has its two
  // coordinates.
  EXPECT_EQ(s2.n, 2);
}

TEST(MultprecSolutions, CreatedFromDoublesWithSixteenDigitsThatSetSizeKeeps) {
  st::solution d(2);
  d.t = standard_complex_numbers::create(0.1, -0.3);
  d.m = 3;
  d.v(1) = standard_complex_numbers::create(1.0 / 3.0, 2.0);
  d.v(2) = standard_complex_numbers::create(-1.0e-20, 12345.678);
  d.err = 1.25e-14;
  d.rco = 0.125;
  d.res = 3.0e-17;
  solution s = create(d);
  EXPECT_EQ(s.n, 2);
  EXPECT_EQ(s.m, 3);
  // The reference is made afresh from the double and compared without a tolerance, so a change in
  // any digit fails.
  auto same = [](const floating_number& f, double x) {
    EXPECT_TRUE(multprec_floating_numbers::equal(f, multprec_floating_numbers::create(x))) << x;
  };
  same(s.t.re, 0.1);
  same(s.v(1).re, 1.0 / 3.0);
  same(s.v(2).im, 12345.678);
  same(s.err, 1.25e-14);
  same(s.rco, 0.125);
  // The size of t is taken before set_size, since t must come through the call unchanged.
  const natural t_size = multprec_floating_numbers::size_fraction(s.t.re);
  set_size(s, 5);
  EXPECT_EQ(multprec_floating_numbers::size_fraction(s.v(1).re), 5);
  EXPECT_EQ(multprec_floating_numbers::size_fraction(s.res), 5);
  EXPECT_EQ(multprec_floating_numbers::size_fraction(s.t.re), t_size) << "t keeps its precision";
  // Going to size 5 must not disturb the value; 1/3 fills the digits of its double, and -1e-20
  // tests a small magnitude.
  same(s.v(1).re, 1.0 / 3.0);
  same(s.v(2).re, -1.0e-20);
  same(s.err, 1.25e-14);

  st::solution_list dl;
  st::add(dl, d);
  // A record of dimension 0 must pass through create, and set_size on the whole list has to cope
  // with it too.
  st::add(dl, st::solution(0));
  solution_list ml = create(dl);
  ASSERT_EQ(list_of_solutions::length_of(ml), 2);
  EXPECT_EQ(retrieve(ml, 2)->n, 0);
  set_size(ml, 3);
  EXPECT_EQ(multprec_floating_numbers::size_fraction(retrieve(ml, 1)->v(2).im), 3);
  // Through a link, set_size changes the one record behind it, so the list sees the new size 4 at
  // once.
  set_size(retrieve(ml, 1), 4);
  EXPECT_EQ(multprec_floating_numbers::size_fraction(retrieve(ml, 1)->v(2).im), 4);
  st::deep_clear(dl);
  deep_clear(ml);
}

TEST(MultprecSolutions, TheListInstanceHasItsOwnNames) {
  solution_list empty;
  try {
    // The head of an empty list must raise; if the call returned, FAIL would report it.
    list_of_solutions::head_of(empty);
    FAIL() << "no exception";
  } catch (const list_of_solutions::list_is_null& e) {
    EXPECT_STREQ(e.what(), "generic_lists:176 instantiated at multprec_complex_solutions:26");
  }
}

namespace diag = quellix::multprec_solution_diagnostics;

TEST(MultprecSolutionDiagnostics, RealClusteredAndMultiplicity) {
  // The bound is inclusive and applies to magnitudes: 0.25 and -0.25 both pass at 0.25, while -0.5
  // fails.
  EXPECT_TRUE(diag::is_real(make({mpc(1.0, 0.25), mpc(2.0, -0.25)}), mpf(0.25)));
  EXPECT_FALSE(diag::is_real(make({mpc(1.0, 0.25), mpc(2.0, -0.5)}), mpf(0.25)));
  // Without coordinates there is nothing to violate the bound, so the answer is true even at
  // tolerance 0.
  EXPECT_TRUE(diag::is_real(solution(0), mpf(0.0)));

  solution a = make({mpc(1.0), mpc(2.0)});
  solution b = make({mpc(1.5), mpc(2.0)});
  b.t = mpc(9.0);
  EXPECT_TRUE(diag::equal(a, b, mpf(0.75))) << "t plays no part";
  EXPECT_FALSE(diag::equal(a, b, mpf(0.5))) << "a difference of exactly tol";

  // Place 1 is far from a, place 2 is a copy of a, and place 3 differs from it by 1e-12.
  solution_array sa(1, 3);
  sa(1) = new_copy(make({mpc(5.0), mpc(5.0)}));
  sa(2) = new_copy(a);
  sa(3) = new_copy(make({mpc(1.0), mpc(2.0 + 1.0e-12)}));
  // The index nb = 2 skips the copy of a itself, so the neighbour at 3 is found.
  EXPECT_EQ(diag::is_clustered(a, 2, sa, mpf(1.0e-8)), 3);
  EXPECT_EQ(diag::is_clustered(a, 0, sa, mpf(1.0e-8)), 2) << "nb outside skips nothing";
  // The comparison is strict, so tolerance 0 admits nothing, and getting nb back means that no
  // cluster was found.
  EXPECT_EQ(diag::is_clustered(a, 2, sa, mpf(0.0)), 2);
  // The count includes the copy of a itself: places 2 and 3 make 2. At tolerance 0 even that copy,
  // with difference 0, is not counted.
  EXPECT_EQ(diag::multiplicity(a, sa, mpf(1.0e-8)), 2);
  EXPECT_EQ(diag::multiplicity(a, sa, mpf(0.0)), 0);

  solution_list sols = create(sa);
  // Skipping place 3 leaves the copy at 2 as the match; with 9, outside the list, nothing is
  // skipped and 2 is still the first match.
  EXPECT_EQ(diag::is_clustered(a, natural{3}, sols, mpf(1.0e-8)), 2);
  EXPECT_EQ(diag::is_clustered(a, natural{9}, sols, mpf(1.0e-8)), 2);
  EXPECT_EQ(diag::multiplicity(a, sols, mpf(1.0e-8)), 2);
  deep_clear(sols);
  clear(sa);
}

}  // namespace test_multprec_complex_solutions
