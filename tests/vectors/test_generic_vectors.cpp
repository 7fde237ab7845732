/*
 * Checks vector arithmetic over arbitrary index ranges, first for eight instances through one
 * typed fixture and then for behaviour that differs between number types. The fixture turns small
 * integers into entries, builds a vector on a chosen range and compares range and entries in one
 * call, so the typed tests can state plain integer lists. Operations are tried on vectors held by
 * value, where mismatched ranges raise, and on shared links, where null has a meaning of its own.
 * The untyped tests then pin down index limits, which operations check their entries, how integer
 * results wrap, and when entries own separate storage.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "heap_number.hpp"
#include "vectors/multprec_complex_vectors.hpp"
#include "vectors/multprec_floating_vectors.hpp"
#include "vectors/multprec_integer_vectors.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace test_generic_vectors {

using namespace quellix;
using quellix_test::heap_number;

// ---------------------------------------------------------------------------
// Written once over the number type, run for every instance.

template <class V>
class Vectors : public ::testing::Test {
 public:
  using T = typename V::number;
  using link = std::shared_ptr<V>;
  // Goes through the ring's create, so a test body needs no literal of the entry type.
  static T num(integer i) { return abstract_ring::create<T>(i); }
  // A vector with range first..first+n-1 holding the given small integers.
  static V make(integer first, std::initializer_list<integer> values) {
    // The upper bound follows from the count: first -2 with five values gives -2..2, and an empty
    // list gives first..first-1, an empty range.
    V v(first, static_cast<integer>(first + static_cast<integer>(values.size()) - 1));
    integer i = first;
    for (integer x : values) v(i++) = num(x);
    return v;
  }
  // The ASSERT lines leave this helper before the loop, so a wrong range cannot lead to reads
  // outside it. They do not end the calling test, which carries on after the call.
  static void expect_entries(const V& v, integer first, const std::vector<integer>& values) {
    ASSERT_EQ(v.first(), first);
    ASSERT_EQ(v.length(), static_cast<std::int64_t>(values.size()));
    integer i = first;
    // The index also steps once past the last entry, so neither helper may be used on a range that
    // ends at INT_MAX.
    for (integer x : values) {
      EXPECT_TRUE(abstract_ring::equal(v(i), num(x))) << "entry " << i << " should be " << x;
      ++i;
    }
  }
};

using instances =
    ::testing::Types<standard_integer_vectors::vector, standard_natural_vectors::vector,
                     standard_floating_vectors::vector, standard_complex_vectors::vector,
                     generic_vectors::vector<heap_number>, multprec_integer_vectors::vector,
                     multprec_floating_vectors::vector, multprec_complex_vectors::vector>;
TYPED_TEST_SUITE(Vectors, instances);

TYPED_TEST(Vectors, EmptyRangesAreEqualOnlyWithTheSameBounds) {
  using V = TypeParam;
  EXPECT_TRUE(generic_vectors::equal(V(1, 0), V(1, 0)));
  // Both vectors have length 0, yet they differ: equality compares the bounds, not just the
  // entries. The next line shows the same for equal entries shifted by one index.
  EXPECT_FALSE(generic_vectors::equal(V(1, 0), V(5, 4)));
  EXPECT_FALSE(generic_vectors::equal(this->make(1, {1, 2}), this->make(0, {1, 2})));
  EXPECT_FALSE(generic_vectors::equal(this->make(1, {1, 2}), this->make(1, {1, 3})));
  EXPECT_TRUE(generic_vectors::equal(this->make(-3, {1, 2}), this->make(-3, {1, 2})));
}

TYPED_TEST(Vectors, OperatorsComputeEntrywiseOverTheOwnRange) {
  const auto v = this->make(-2, {1, 2, 3, 4, 5});
  const auto w = this->make(-2, {5, 3, 1, 0, 2});
  this->expect_entries(v + w, -2, {6, 5, 4, 4, 7});
  this->expect_entries(v - w, -2, {-4, -1, 2, 4, 3});
  this->expect_entries(-v, -2, {-1, -2, -3, -4, -5});
  this->expect_entries(+v, -2, {1, 2, 3, 4, 5});
  this->expect_entries(v * this->num(3), -2, {3, 6, 9, 12, 15});
  this->expect_entries(this->num(3) * v, -2, {3, 6, 9, 12, 15});
  this->expect_entries(entrywise_product(v, w), -2, {5, 6, 3, 0, 10});
  // The product of two vectors is the inner product, 24 here, while entrywise_product keeps the
  // five terms apart.
  EXPECT_TRUE(abstract_ring::equal(v * w, this->num(5 + 6 + 3 + 0 + 10)));
  EXPECT_TRUE(abstract_ring::equal(sum(v), this->num(15)));
  this->expect_entries(v, -2, {1, 2, 3, 4, 5});  // operands untouched
}

TYPED_TEST(Vectors, InPlaceOperationsUpdateTheFirstOperand) {
  auto v = this->make(0, {1, 2, 3});
  const auto w = this->make(0, {4, 5, 6});
  add(v, w);
  this->expect_entries(v, 0, {5, 7, 9});
  sub(v, w);
  this->expect_entries(v, 0, {1, 2, 3});
  // With a vector as second operand, mul works entry by entry (1*4, 2*5, 3*6) and does not form an
  // inner product.
  mul(v, w);
  this->expect_entries(v, 0, {4, 10, 18});
  mul(v, this->num(2));
  this->expect_entries(v, 0, {8, 20, 36});
  // min negates in place; it does not look for a minimum.
  min(v);
  this->expect_entries(v, 0, {-8, -20, -36});
  clear(v);
  this->expect_entries(v, 0, {0, 0, 0});
  this->expect_entries(w, 0, {4, 5, 6});
}

TYPED_TEST(Vectors, ScalingByOwnEntryUsesTheFactorAsItWas) {
  auto v = this->make(1, {2, 3, 4});
  // The factor is itself an entry that the loop overwrites. Read once, the 2 gives 4, 6, 8; read
  // again after entry 1 has become 4, it would give 4, 12, 16.
  mul(v, v(1));
  this->expect_entries(v, 1, {4, 6, 8});
}

// Both operands have three entries, on 1..3 and 0..2, so a check of the lengths alone would let
// every one of these operations through.
TYPED_TEST(Vectors, DifferentRangesRaiseBeforeAnythingChanges) {
  using V = TypeParam;
  const V w = this->make(0, {7, 8, 9});
  const std::vector<std::pair<std::string, std::function<void(V&)>>> operations = {
      {"+", [&](V& v) { (void)(v + w); }},
      {"-", [&](V& v) { (void)(v - w); }},
      {"inner *", [&](V& v) { (void)(v * w); }},
      {"entrywise *", [&](V& v) { (void)entrywise_product(v, w); }},
      {"copy", [&](V& v) { copy(w, v); }},
      {"add", [&](V& v) { add(v, w); }},
      {"sub", [&](V& v) { sub(v, w); }},
      {"mul", [&](V& v) { mul(v, w); }},
  };
  for (const auto& [name, operation] : operations) {
    // A fresh vector for each operation keeps a change made by one from showing up as a failure of
    // the next.
    V v = this->make(1, {1, 2, 3});
    EXPECT_THROW(operation(v), constraint_error) << name;
    this->expect_entries(v, 1, {1, 2, 3});
    this->expect_entries(w, 0, {7, 8, 9});
  }
}

TYPED_TEST(Vectors, CopyReplacesEntriesAndSelfCopyKeepsThem) {
  auto v = this->make(3, {1, 2});
  auto w = this->make(3, {9, 9});
  copy(v, w);
  this->expect_entries(w, 3, {1, 2});
  // Source and target are the same object, so a copy that zeroed its target before reading the
  // source would lose the entries.
  copy(v, v);
  this->expect_entries(v, 3, {1, 2});
}

// An empty range has no zero result here: both sums raise. A single entry is enough, and comes
// back as it is.
TYPED_TEST(Vectors, SumAndInnerProductOfEmptyVectorsRaise) {
  using V = TypeParam;
  const V e(1, 0);
  EXPECT_THROW((void)sum(e), constraint_error);
  EXPECT_THROW((void)(e * e), constraint_error);
  EXPECT_TRUE(abstract_ring::equal(sum(this->make(4, {6})), this->num(6)));
}

TYPED_TEST(Vectors, LinkSumsShareAnOperandWhenTheOtherIsNull) {
  using link = typename TestFixture::link;
  const link null;
  link w = std::make_shared<TypeParam>(this->make(1, {1, 2}));
  // Null acts as zero, and the sum hands back the other operand's own heap vector instead of a
  // copy. Changing entries through one link therefore shows through the other.
  link r = null + w;
  EXPECT_EQ(r.get(), w.get());
  // Clearing a link drops this holder and sets it to null, unlike clearing a vector, which zeroes
  // its entries.
  clear(w);
  EXPECT_EQ(w, nullptr);
  this->expect_entries(*r, 1, {1, 2});  // the other holder stays valid

  link v = std::make_shared<TypeParam>(this->make(1, {3, 4}));
  EXPECT_EQ((v + null).get(), v.get());
  EXPECT_EQ((v - null).get(), v.get());
  // This is the one mixed case that cannot share: the entries change sign, so a new vector is
  // needed and v must stay as it was.
  link negated = null - v;
  ASSERT_NE(negated, nullptr);
  EXPECT_NE(negated.get(), v.get());
  this->expect_entries(*negated, 1, {-3, -4});

  EXPECT_EQ(null + null, nullptr);
  EXPECT_EQ(null - null, nullptr);
  EXPECT_EQ(entrywise_product(null, null), nullptr);
  // A null factor makes the entrywise product null, in line with null standing for zero.
  EXPECT_EQ(entrywise_product(v, null), nullptr);
  EXPECT_EQ(+null, nullptr);
  EXPECT_EQ(-null, nullptr);
  EXPECT_EQ(null * this->num(2), nullptr);
}

TYPED_TEST(Vectors, LinkOperatorsMakeNewVectors) {
  using link = typename TestFixture::link;
  link v = std::make_shared<TypeParam>(this->make(0, {1, 2}));
  link w = std::make_shared<TypeParam>(this->make(0, {3, 5}));
  // Even unary plus has to return a new vector here, whereas v + null returns v itself. The
  // pointer checks below tell the two apart.
  const std::vector<std::pair<link, std::vector<integer>>> cases = {
      {v + w, {4, 7}},
      {v - w, {-2, -3}},
      {+v, {1, 2}},
      {-v, {-1, -2}},
      {v * this->num(2), {2, 4}},
      {this->num(2) * v, {2, 4}},
      {entrywise_product(v, w), {3, 10}}};
  for (const auto& [result, values] : cases) {
    ASSERT_NE(result, nullptr);
    EXPECT_NE(result.get(), v.get());
    EXPECT_NE(result.get(), w.get());
    this->expect_entries(*result, 0, values);
  }
  EXPECT_TRUE(abstract_ring::equal(v * w, this->num(13)));
  EXPECT_TRUE(abstract_ring::equal(sum(w), this->num(8)));
  // Null does not count as zero where a single number is asked for: sum and inner product raise,
  // as they do for empty vectors.
  EXPECT_THROW((void)sum(link()), constraint_error);
  EXPECT_THROW((void)(v * link()), constraint_error);
  link other = std::make_shared<TypeParam>(this->make(1, {3, 5}));
  EXPECT_THROW((void)(v + other), constraint_error);
}

TYPED_TEST(Vectors, LinkAddAndSubOnANullTargetMakeIndependentVectors) {
  using link = typename TestFixture::link;
  link w = std::make_shared<TypeParam>(this->make(2, {1, 2, 3}));
  link v;
  // Unlike null + w, which shares, add on a null target copies. Otherwise later in-place changes
  // to v would reach w as well.
  add(v, w);
  ASSERT_NE(v, nullptr);
  EXPECT_NE(v.get(), w.get());
  clear(w);
  this->expect_entries(*v, 2, {1, 2, 3});

  link u;
  // Subtracting from null stores the negated entries, so u starts at -1, -2, -3 while v keeps its
  // own.
  sub(u, v);
  ASSERT_NE(u, nullptr);
  this->expect_entries(*u, 2, {-1, -2, -3});
  this->expect_entries(*v, 2, {1, 2, 3});

  // A plain pointer adds no owner; it is kept to compare identity after the in-place calls.
  TypeParam* held = v.get();
  const link ones = std::make_shared<TypeParam>(this->make(2, {1, 1, 1}));
  add(v, ones);  // v keeps its heap vector
  EXPECT_EQ(v.get(), held);
  this->expect_entries(*v, 2, {2, 3, 4});
  sub(v, ones);
  this->expect_entries(*v, 2, {1, 2, 3});

  link null;
  add(v, null);
  sub(v, null);
  // A null second operand leaves v as it is, even for mul, although entrywise_product(v, null)
  // gives null and the inner product raises.
  mul(v, null);
  this->expect_entries(*v, 2, {1, 2, 3});
  // A null target stays null: mul and min do not create a vector the way add and sub do.
  mul(null, v);
  min(null);
  mul(null, this->num(3));
  EXPECT_EQ(null, nullptr);
}

TYPED_TEST(Vectors, LinkInPlaceFormsKeepTheHeapVector) {
  using link = typename TestFixture::link;
  link v = std::make_shared<TypeParam>(this->make(1, {1, 2}));
  link w = std::make_shared<TypeParam>(this->make(1, {3, 4}));
  TypeParam* held = v.get();
  mul(v, w);
  mul(v, this->num(2));
  min(v);
  EXPECT_EQ(v.get(), held);
  // Entry by entry: 1*3 = 3, doubled 6, negated -6; and 2*4 = 8, doubled 16, negated -16.
  this->expect_entries(*v, 1, {-6, -16});
}

TYPED_TEST(Vectors, LinkCopyAndEquality) {
  using link = typename TestFixture::link;
  link v = std::make_shared<TypeParam>(this->make(1, {1, 2}));
  link w = std::make_shared<TypeParam>(this->make(7, {5}));
  // Between links, copy replaces the target's vector, so the range 7..7 gives way to 1..2. The
  // same call on two vectors would raise for the different ranges.
  copy(v, w);
  ASSERT_NE(w, nullptr);
  EXPECT_NE(w.get(), v.get());
  this->expect_entries(*w, 1, {1, 2});
  EXPECT_TRUE(equal(v, w));
  copy(v, v);  // onto itself: the entries stay
  ASSERT_NE(v, nullptr);
  this->expect_entries(*v, 1, {1, 2});
  // A null source makes the target null too, dropping the vector it held.
  copy(link(), w);
  EXPECT_EQ(w, nullptr);
  EXPECT_TRUE(equal(link(), link()));
  EXPECT_FALSE(equal(v, link()));
  EXPECT_FALSE(equal(link(), v));
}

TYPED_TEST(Vectors, MinusKeepsTheRange) {
  const auto r = -this->make(-2, {1, 2, 3, 4, 5});
  EXPECT_EQ(r.first(), -2);
  EXPECT_EQ(r.last(), 2);
}

TYPED_TEST(Vectors, ClearKeepsTheRange) {
  auto v = this->make(-1, {4, 5, 6});
  clear(v);
  EXPECT_EQ(v.first(), -1);
  EXPECT_EQ(v.last(), 1);
  this->expect_entries(v, -1, {0, 0, 0});
}

// ---------------------------------------------------------------------------
// Index ranges and storage.

TEST(VectorRanges, BoundsAtTheEndsOfTheIntegers) {
  standard_integer_vectors::vector top(INT_MAX - 1, INT_MAX);
  EXPECT_EQ(top.length(), 2);
  top(INT_MAX) = 7;
  EXPECT_EQ(top.unchecked(INT_MAX), 7);
  standard_integer_vectors::vector bottom(INT_MIN, INT_MIN + 2);
  EXPECT_EQ(bottom.length(), 3);
  bottom(INT_MIN) = 1;
  EXPECT_EQ(bottom.data()[0], 1);
  // The length has to be worked out in more than 32 bits or after comparing the bounds: INT_MIN -
  // INT_MAX + 1 wraps to 2 in 32 bits, although the range is empty.
  const standard_integer_vectors::vector empty(INT_MAX, INT_MIN);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.length(), 0);
  // The full range has 2^32 indices, which would wrap to 0 in 32 bits.
  EXPECT_EQ(ranged_arrays::range_length(INT_MIN, INT_MAX), std::int64_t{1} << 32);
}

TEST(VectorRanges, CheckedAccessRaisesOutsideTheRange) {
  standard_floating_vectors::vector v(0, 2);
  EXPECT_THROW(v(3), constraint_error);
  EXPECT_THROW(v(-1), constraint_error);
  const standard_floating_vectors::vector e(1, 0);
  EXPECT_THROW((void)e(1), constraint_error);
  // The second value would need index INT_MAX + 1, so the constructor raises instead of wrapping
  // the upper bound.
  EXPECT_THROW(standard_integer_vectors::vector(INT_MAX, {1, 2}), constraint_error);
}

TEST(VectorRanges, NewHardwareVectorsAreZeroAndValuesCarryTheirRange) {
  standard_complex_vectors::vector v(5, 7);
  for (const auto& c : v) EXPECT_TRUE(c.re == 0.0 && c.im == 0.0);
  standard_integer_vectors::vector a(3, {1, 2, 3});
  standard_integer_vectors::vector b(0, {4, 5});
  // The target had range 0..1 and ends up with 3..5. This sets assignment apart from copy, which
  // raises when the ranges differ.
  b = a;  // assignment takes the range
  EXPECT_EQ(b.first(), 3);
  EXPECT_EQ(b(5), 3);
  a(3) = 10;
  EXPECT_EQ(b(3), 1);  // an independent copy
  standard_integer_vectors::vector moved = std::move(a);
  EXPECT_EQ(moved(3), 10);
  EXPECT_TRUE(a.empty());  // NOLINT: a moved-from vector is empty
}

// ---------------------------------------------------------------------------
// What differs between the instances.

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(FloatingVectors, EqualChecksBothEntriesButOperatorsDoNot) {
  const standard_floating_vectors::vector v(1, {1.0, inf});
  // The first pair, 1.0 and 1.0, is equal, so the comparison goes on to the infinite pair and
  // raises there.
  EXPECT_THROW((void)equal(v, v), constraint_error);
  const auto s = v + v;
  EXPECT_EQ(s(2), inf);
  // Entry 2 is inf - inf, a NaN, and still passes through the operator.
  EXPECT_NO_THROW((void)(v - v));
  EXPECT_NO_THROW((void)(-v));
  EXPECT_NO_THROW((void)(v * 2.0));
  EXPECT_NO_THROW((void)entrywise_product(v, v));
  // The first pair is compared before the infinite one is reached.
  EXPECT_FALSE(equal(standard_floating_vectors::vector(1, {2.0, inf}),
                     standard_floating_vectors::vector(1, {1.0, inf})));
}

TEST(FloatingVectors, TheInnerProductLeavesItsFirstTermUnchecked) {
  const standard_floating_vectors::vector one(1, {1.0e200});
  // The square is 1e400, beyond the range of a double. As the first and only term it is returned
  // unchecked; in the next case the same term comes second and raises.
  EXPECT_EQ(one * one, inf);
  const standard_floating_vectors::vector two(1, {1.0, 1.0e200});
  EXPECT_THROW((void)(two * two), constraint_error);
  const standard_floating_vectors::vector with_nan(1, {1.0, nan});
  EXPECT_THROW((void)sum(with_nan), constraint_error);
  // With two entries, sum raises for a NaN in either place, unlike the inner product with its
  // unchecked first term.
  EXPECT_THROW((void)sum(standard_floating_vectors::vector(1, {nan, 1.0})), constraint_error);
}

TEST(FloatingVectors, InPlaceFormsCheckTheSecondOperandAndStopThere) {
  standard_floating_vectors::vector v(1, {1.0, 2.0, 3.0});
  const standard_floating_vectors::vector w(1, {1.0, inf, 1.0});
  // Entry 1 becomes 1 + 1 = 2 before the infinity at index 2 raises. Nothing is rolled back, so a
  // caller that catches the error holds a partly updated vector.
  EXPECT_THROW(add(v, w), constraint_error);
  EXPECT_EQ(v(1), 2.0);  // processed before the failing index
  EXPECT_EQ(v(2), 2.0);
  EXPECT_EQ(v(3), 3.0);
  EXPECT_THROW(sub(v, w), constraint_error);
  EXPECT_THROW(mul(v, w), constraint_error);
  EXPECT_THROW(mul(v, nan), constraint_error);
  standard_floating_vectors::vector empty(1, 0);
  EXPECT_NO_THROW(mul(empty, nan));  // the scalar is checked once per entry

  // The first operand's entries, min and clear are not checked.
  standard_floating_vectors::vector u(1, {inf, nan});
  EXPECT_NO_THROW(add(u, standard_floating_vectors::vector(1, {1.0, 1.0})));
  EXPECT_NO_THROW(min(u));
  EXPECT_NO_THROW(clear(u));
}

TEST(FloatingVectors, CopyStopsAtANonFiniteSourceWithZerosFromThereOn) {
  const standard_floating_vectors::vector v(1, {1.0, nan, 3.0});
  standard_floating_vectors::vector w(1, {7.0, 7.0, 7.0});
  // The old 7.0 is gone even at index 3, behind the failing entry, so a failed copy does not
  // preserve the target.
  EXPECT_THROW(copy(v, w), constraint_error);
  EXPECT_EQ(w(1), 1.0);
  EXPECT_EQ(w(2), 0.0);
  EXPECT_EQ(w(3), 0.0);
  // Copies of links into new heap vectors are not checked.
  auto source = std::make_shared<standard_floating_vectors::vector>(v);
  standard_floating_vectors::link_to_vector target;
  EXPECT_NO_THROW(copy(source, target));
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(std::isnan((*target)(2)));
  standard_floating_vectors::link_to_vector added;
  EXPECT_NO_THROW(add(added, source));
}

TEST(NaturalVectors, NegativeValuesHandedToTheRingRaise) {
  const standard_natural_vectors::vector v(1, {1, 2});
  // The entries become -1 and -2, values that the checks in the calls below reject.
  const auto negated = -v;  // the operator does not check
  EXPECT_EQ(negated(1), -1);
  EXPECT_THROW((void)sum(negated), constraint_error);
  standard_natural_vectors::vector u(1, {5, 5});
  EXPECT_THROW(add(u, negated), constraint_error);
  EXPECT_THROW(mul(u, -1), constraint_error);
  EXPECT_THROW((void)equal(negated, negated), constraint_error);
  // The same entries in integer vectors pass.
  const standard_integer_vectors::vector iv(1, {-1, -2});
  EXPECT_EQ(sum(iv), -3);
}

TEST(NaturalVectors, ProductsWrapBeforeTheirCheck) {
  const standard_natural_vectors::vector big(1, {1, 65536});
  EXPECT_EQ(big * big, 1);  // 65536 * 65536 wraps to 0
  // 46341 squared is 2147488281, just above INT_MAX, and wraps to -2147479015, which the check
  // does catch. A wrap that lands on zero or above goes unnoticed, as in the case before.
  const standard_natural_vectors::vector half(1, {1, 46341});
  EXPECT_THROW((void)(half * half), constraint_error);  // wraps negative
}

TEST(IntegerVectors, ArithmeticWrapsWithoutOverflow) {
  const standard_integer_vectors::vector v(1, {INT_MAX, INT_MIN, INT_MIN});
  const standard_integer_vectors::vector w(1, {1, -1, 2});
  const auto s = v + w;
  EXPECT_EQ(s(1), INT_MIN);
  EXPECT_EQ(s(2), INT_MAX);
  const auto n = -v;
  EXPECT_EQ(n(2), INT_MIN);
  EXPECT_EQ(entrywise_product(v, w)(3), 0);
  // Step by step: INT_MAX + INT_MIN is -1, and -1 + INT_MIN wraps to INT_MAX.
  EXPECT_EQ(sum(v), INT_MAX);  // INT_MAX + INT_MIN + INT_MIN wraps
}

TEST(ComplexVectors, TheComplexRingChecksApplyInsideItsOperations) {
  using standard_complex_numbers::complex_number;
  standard_complex_vectors::vector v(1, {complex_number{1, 1}});
  const standard_complex_vectors::vector bad(1, {complex_number{inf, 0}});
  EXPECT_NO_THROW((void)(v + bad));             // the complex "+" checks nothing
  EXPECT_THROW(add(v, bad), constraint_error);  // its add checks the term
  EXPECT_THROW(copy(bad, v), constraint_error);
  EXPECT_THROW((void)equal(bad, bad), constraint_error);
  const standard_complex_vectors::vector a(0, {complex_number{1, 2}, complex_number{3, -1}});
  const standard_complex_vectors::vector b(0, {complex_number{0, 1}, complex_number{2, 2}});
  // The terms are -2+i and 8+4i, together 6+5i. Conjugating b would give 6-9i, with the same real
  // part, so it is the imaginary part that shows the difference.
  const complex_number p = a * b;  // no conjugation: (1+2i)i + (3-i)(2+2i)
  EXPECT_DOUBLE_EQ(p.re, -2.0 + 8.0);
  EXPECT_DOUBLE_EQ(p.im, 1.0 + 4.0);
}

TEST(HeapNumberVectors, EntriesOwnTheirStorageAndNothingLeaks) {
  using V = generic_vectors::vector<heap_number>;
  // The count is compared with its value at the start, so numbers alive elsewhere do not matter.
  // The inner block ends the life of every vector and number made here before the second reading.
  const int before = heap_number::live();
  {
    V v(1, 3);
    EXPECT_TRUE(v(1).is_null());  // new entries are the null number
    for (integer i = 1; i <= 3; ++i) v(i) = heap_number(i);
    V w(1, 3);
    copy(v, w);
    // Equal values are not enough: if two entries shared storage, changing or freeing one would
    // affect the other.
    for (integer i = 1; i <= 3; ++i) EXPECT_NE(v(i).storage(), w(i).storage());
    V p = v * heap_number(2);
    EXPECT_NE(p(1).storage(), v(1).storage());
    const heap_number ip = v * w;
    EXPECT_EQ(ip.value(), 14);
    clear(w);
    // For this number type a cleared entry is the null number, which the typed tests compare as
    // equal to num(0).
    for (const auto& x : w) EXPECT_TRUE(x.is_null());
    auto link = std::make_shared<V>(v);
    generic_vectors::link_to_vector<heap_number> other;
    copy(link, other);
    EXPECT_NE((*other)(2).storage(), v(2).storage());
    clear(link);
  }
  EXPECT_EQ(heap_number::live(), before);
}

}  // namespace test_generic_vectors
