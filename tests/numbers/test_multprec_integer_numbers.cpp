/*
 * Checks signed multiprecision integers, a sign flag plus a magnitude in words of eight decimal
 * digits, against hand-worked cases and against 128-bit arithmetic. Small helpers convert between
 * native integers, explicit word arrays and 128-bit values, so a test can look either at the value
 * or at the exact representation. That distinction matters because zero has several forms: no
 * magnitude at all, an empty magnitude with a flag, or words that are all zero. The tests go from
 * creation and comparison through sums, products, powers and quotients to the generic ring
 * interface, and end with random operands.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "numbers/abstract_ring.hpp"
#include "numbers/multprec_integer_numbers.hpp"
#include "numbers/multprec_integer_ring.hpp"
#include "numbers/numbers_initialisation.hpp"
#include "test_multprec_reference.hpp"

namespace test_multprec_integer_numbers {

using namespace quellix;
namespace mint = multprec_integer_numbers;
namespace mnn = multprec_natural_numbers;
namespace ref = test_multprec;
using mint::integer_number;
using words = std::vector<natural>;
// The reference type must hold products of four words, below 10^32, and 128 bits reach past 10^38.
// The __extension__ keyword keeps pedantic builds from warning about a type that is not standard.
__extension__ typedef __int128 i128;

// The one native value whose negation does not fit the type. The operations below that are given
// it answer with constraint_error.
constexpr integer int_min = std::numeric_limits<integer>::min();

integer_number make(integer i) { return mint::create(i); }
// Builds forms that make does not give, such as a zero flagged minus or zero words at the top. The
// lowest word comes first: {1, 2} is 200000001.
integer_number record(bool plus, const words& w) { return integer_number(plus, mnn::create(w)); }
// Keeps zero words at the top, so comparing the result checks the representation and not just the
// value.
words words_of(const integer_number& x) {
  return {x.magnitude().words().begin(), x.magnitude().words().end()};
}

// Horner's rule from the top word down: {3, 2} gives 2 * 10^8 + 3. An empty magnitude runs no step
// and gives 0, and a zero flagged minus gives 0 as well, so all forms of zero agree here.
i128 value(const integer_number& x) {
  i128 v = 0;
  const auto w = x.magnitude().words();
  for (std::size_t i = w.size(); i > 0; --i) v = v * 100000000 + w[i - 1];
  return x.plus() ? v : -v;
}

// The inverse of value, up to zero words at the top. It peels off the lowest eight digits first:
// -200000003 becomes the flag minus and the words {3, 2}.
integer_number of_value(i128 v) {
  const bool plus = v >= 0;
  if (!plus) v = -v;
  words w;
  // The body runs once even for 0, which therefore gets the single word 0 and not an empty
  // magnitude.
  do {
    w.push_back(static_cast<natural>(v % 100000000));
    v /= 100000000;
  } while (v != 0);
  return record(plus, w);
}

// Needed for the traces, as the standard library has no to_string for this type. The remainder of
// a negative v is negative or zero, so each digit is negated and v itself never is: -12 gives 2,
// then 1.
std::string text(i128 v) {
  if (v == 0) return "0";
  const bool minus = v < 0;
  std::string s;
  for (; v != 0; v /= 10)
    s.insert(s.begin(), static_cast<char>('0' + (minus ? -(v % 10) : v % 10)));
  return minus ? "-" + s : s;
}

// Pins down which queries look at the form and which at the value. A default number is empty,
// while make(0) holds one word and is not.
TEST(IntegerNumbers, CreationQueriesAndZeroForms) {
  EXPECT_TRUE(mint::empty(integer_number()));
  EXPECT_FALSE(mint::empty(make(0)));
  EXPECT_EQ(words_of(make(-200000003)), (words{200000003 % 100000000, 2}));
  EXPECT_FALSE(make(-5).plus());
  EXPECT_EQ(mint::create(make(-2147483647)), -2147483647);
  EXPECT_EQ(mint::create(integer_number()), 0);
  EXPECT_EQ(mint::create(integer_number(false, mnn::natural_number())), 0);
  // Values that cannot be held are refused in both directions: the magnitude of int_min going in,
  // and 10^16, the words {0, 0, 1}, coming out.
  EXPECT_THROW(make(int_min), constraint_error);
  EXPECT_THROW(mint::create(record(true, {0, 0, 1})), constraint_error);
  EXPECT_EQ(words_of(mint::create(std::vector<natural>{5, 0})), (words{5, 0}));

  // positive and negative go by the flag once the magnitude has a word, so a zero word flagged
  // minus counts as negative. sign goes by the value and gives 0 for every zero tried here.
  EXPECT_TRUE(mint::positive(make(0)));
  EXPECT_FALSE(mint::negative(make(0)));
  EXPECT_FALSE(mint::positive(integer_number()));
  EXPECT_FALSE(mint::positive(integer_number(true, mnn::natural_number())));
  EXPECT_TRUE(mint::negative(record(false, {0})));
  EXPECT_EQ(mint::sign(record(false, {0})), 0);
  EXPECT_EQ(mint::sign(integer_number()), 0);
  EXPECT_EQ(mint::sign(make(-3)), -1);
  EXPECT_EQ(mint::sign(make(3)), 1);
  // The size is the index of the top word, zero words included, so three words give 2. An empty
  // number gives 0, the same as a single word; only empty tells them apart.
  EXPECT_EQ(mint::size(record(true, {1, 2, 0})), 2);
  EXPECT_EQ(mint::size(integer_number()), 0);
  EXPECT_EQ(mint::decimal_places(make(-12345)), 5);
  EXPECT_EQ(mint::coefficient(record(false, {1, 2}), 1), 2);
  EXPECT_EQ(mint::coefficient(integer_number(), 0), 0);
  EXPECT_EQ(mint::coefficients(integer_number()), (words{0}));
}

// Ownership of the magnitude: shallow_create takes it over, shallow_clear hands it back and leaves
// the number empty, and create from a constant magnitude makes a copy.
TEST(IntegerNumbers, SharingConstructorsHandOverTheMagnitude) {
  mnn::natural_number n = mnn::create(77);
  integer_number x = mint::shallow_create(std::move(n));
  EXPECT_EQ(words_of(x), (words{77}));
  // Compares addresses, since equal words would not show that no copy was made.
  EXPECT_TRUE(&mint::unsigned_(x) == &x.magnitude());
  mnn::natural_number back = mint::shallow_clear(x);
  EXPECT_TRUE(mint::empty(x));
  EXPECT_TRUE(mnn::equal(back, 77));
  integer_number y = mint::convert(mnn::create(5));
  EXPECT_TRUE(mint::equal(y, 5));
  const mnn::natural_number kept = mnn::create(9);
  integer_number z = mint::create(kept);
  // Changing z in place would also change kept if the two shared words.
  mint::add(z, 1);
  EXPECT_TRUE(mnn::equal(kept, 9));
}

TEST(IntegerNumbers, CopyIsDeep) {
  integer_number x = make(-12), y;
  mint::copy(x, y);
  mint::add(y, 20);
  EXPECT_TRUE(mint::equal(x, -12));
  EXPECT_TRUE(mint::equal(y, 8));
  // Copying an empty number must also clear what the target held, here 8.
  mint::copy(integer_number(), y);
  EXPECT_TRUE(mint::empty(y));
  mint::copy(-4, y);
  EXPECT_TRUE(mint::equal(y, -4));
  mint::clear(y);
  EXPECT_TRUE(mint::empty(y));
  // A moved-from number is required to be empty, not merely valid, so reading x afterwards is well
  // defined.
  integer_number moved = std::move(x);
  EXPECT_TRUE(mint::empty(x));
  EXPECT_TRUE(mint::equal(moved, -12));
}

TEST(IntegerNumbers, ComparisonsTreatEveryZeroAsZero) {
  // The quotient truncates to 0 but takes its sign from the operands, which leaves a zero flagged
  // minus.
  const integer_number minus_zero = make(-5) / 7;
  EXPECT_FALSE(minus_zero.plus());
  EXPECT_TRUE(mint::equal(minus_zero, make(0)));
  EXPECT_FALSE(minus_zero < make(0));
  EXPECT_FALSE(minus_zero > make(0));
  EXPECT_EQ(mint::sign(minus_zero), 0);
  EXPECT_TRUE(mint::equal(integer_number(), 0));
  EXPECT_TRUE(mint::equal(integer_number(false, mnn::natural_number()), minus_zero));
  EXPECT_FALSE(mint::equal(make(-5), 5));
  EXPECT_TRUE(make(-5) < 3);
  EXPECT_TRUE(make(-5) < make(-4));
  EXPECT_TRUE(-4 > make(-5));
  // 10^8, the words {0, 1}, is the first value past a single word, so these two lines compare
  // numbers of different lengths that are neighbours in value.
  EXPECT_TRUE(record(false, {0, 1}) < -99999999);
  EXPECT_TRUE(record(true, {0, 1}) > 99999999);
  EXPECT_TRUE(0 < make(1));
  EXPECT_FALSE(make(7) < make(7));
  EXPECT_THROW(mint::equal(make(1), int_min), constraint_error);
}

// Terms that cancel give an empty number, not a zero word. Where one term is empty the result is a
// copy of the other, or its negation in a difference.
TEST(IntegerNumbers, SumsAndDifferences) {
  EXPECT_TRUE(mint::empty(make(5) + make(-5)));
  EXPECT_EQ(mint::sign(make(5) + make(-5)), 0);
  EXPECT_TRUE(mint::empty(make(5) + -5));
  EXPECT_TRUE(mint::equal(integer_number() + -3, -3));
  EXPECT_TRUE(mint::equal(-3 + make(10), 7));
  EXPECT_TRUE(mint::equal(make(3) - make(10), -7));
  EXPECT_TRUE(mint::equal(make(3) - 10, -7));
  EXPECT_TRUE(mint::equal(3 - make(10), -7));
  EXPECT_TRUE(mint::equal(integer_number() - make(4), -4));
  EXPECT_TRUE(mint::empty(integer_number() + integer_number()));
  // Zero operands give copies, with the magnitude's size.
  EXPECT_EQ(words_of(record(false, {5, 0}) + integer_number()), (words{5, 0}));
  // A minus-flagged zero magnitude plus 0 keeps its record (same signs).
  const integer_number sum = record(false, {0}) + 0;
  EXPECT_FALSE(sum.plus());
  EXPECT_FALSE(mint::empty(sum));

  const integer_number y = make(8);
  const integer_number d = make(3) - y;
  EXPECT_TRUE(mint::equal(d, -5));
  EXPECT_TRUE(mint::equal(y, 8));  // y keeps its magnitude
  EXPECT_TRUE(mint::equal(-y, -8));
  EXPECT_TRUE(mint::empty(-integer_number()));
  EXPECT_TRUE(mint::equal(+y, 8));

  // One number is carried through the in-place forms: 5, empty, -5, 2, empty, -6, -12, 8. Passing
  // x as both operands checks that the second operand is not spoiled while the first is being
  // written.
  integer_number x = make(5);
  mint::add(x, -5);
  EXPECT_TRUE(mint::empty(x));
  mint::add(x, -5);
  EXPECT_TRUE(mint::equal(x, -5));
  mint::sub(x, make(-7));
  EXPECT_TRUE(mint::equal(x, 2));
  mint::sub(x, x);
  EXPECT_TRUE(mint::empty(x));
  mint::sub(x, make(6));
  EXPECT_TRUE(mint::equal(x, -6));
  mint::add(x, x);
  EXPECT_TRUE(mint::equal(x, -12));
  mint::sub(x, -20);
  EXPECT_TRUE(mint::equal(x, 8));
  // Subtracting int_min would need its negation. The failed call leaves x at 8, which the change
  // of sign below then turns into -8.
  EXPECT_THROW(mint::sub(x, int_min), constraint_error);
  EXPECT_THROW(static_cast<void>(x - int_min), constraint_error);
  mint::min(x);
  EXPECT_TRUE(mint::equal(x, -8));
  integer_number null;
  mint::min(null);
  EXPECT_TRUE(mint::empty(null));
}

TEST(IntegerNumbers, Products) {
  // A native 0 or an empty factor gives an empty product, unlike a factor whose words are zero.
  EXPECT_TRUE(mint::empty(make(7) * 0));
  EXPECT_TRUE(mint::empty(0 * make(7)));
  EXPECT_TRUE(mint::empty(make(7) * integer_number()));
  EXPECT_TRUE(mint::equal(make(-7) * -6, 42));
  EXPECT_TRUE(mint::equal(make(-7) * make(6), -42));
  // A zero magnitude gives a record with an empty magnitude.
  const integer_number p = record(false, {0}) * make(3);
  EXPECT_FALSE(mint::empty(p));
  EXPECT_TRUE(p.magnitude().is_empty());
  // A native factor has to fit in one word, so 10^8 is refused although it is a valid integer.
  EXPECT_THROW(static_cast<void>(make(7) * 100000000), constraint_error);

  integer_number x = make(-7);
  mint::mul(x, -3);
  EXPECT_TRUE(mint::equal(x, 21));
  mint::mul(x, make(-2));
  EXPECT_TRUE(mint::equal(x, -42));
  // Multiplying by 0 in place empties the number, whereas a number that is already zero keeps its
  // form, down to both words of {0, 0} below.
  mint::mul(x, 0);
  EXPECT_TRUE(mint::empty(x));
  mint::mul(x, 5);  // a zero is left unchanged
  EXPECT_TRUE(mint::empty(x));
  integer_number z = record(false, {0, 0});
  mint::mul(z, 3);
  EXPECT_EQ(words_of(z), (words{0, 0}));
  integer_number w = make(4);
  mint::mul(w, integer_number());
  EXPECT_TRUE(mint::empty(w));
}

// Base and exponent may each be native or multiprecision. An exponent of zero gives 1 for any base
// here, 0 included, and a negative base stays negative for odd exponents only.
TEST(IntegerNumbers, Powers) {
  const mnn::natural_number three = mnn::create(3), two = mnn::create(2);
  EXPECT_TRUE(mint::equal(mint::power(make(-2), 3), -8));
  EXPECT_TRUE(mint::equal(mint::power(make(-2), 2), 4));
  EXPECT_TRUE(mint::equal(mint::power(-2, three), -8));
  EXPECT_TRUE(mint::equal(mint::power(-2, two), 4));
  EXPECT_TRUE(mint::equal(mint::power(make(-2), three), -8));
  EXPECT_TRUE(mint::equal(mint::power(make(-2), two), 4));
  EXPECT_TRUE(mint::equal(mint::power(integer_number(), 0), 1));
  EXPECT_TRUE(mint::equal(mint::power(0, mnn::natural_number()), 1));
  EXPECT_TRUE(mint::equal(mint::power(make(-9), mnn::create(0)), 1));
  EXPECT_TRUE(mint::empty(mint::power(integer_number(), 3)));
  EXPECT_TRUE(mint::empty(mint::power(0, three)));
  // 10^17 is 10 * 10^16, and 10^16 is two whole words, so the digits 10 land in the third.
  EXPECT_EQ(mint::coefficients(mint::power(make(-10), 17)), (words{0, 0, 10}));
  EXPECT_FALSE(mint::power(make(-10), 17).plus());
}

// Division follows the rule of the built-in operators: the quotient is cut towards zero and the
// remainder takes the sign of the dividend, so that a = q b + r. For -7 by 2 that is -3 and -1,
// not -4 and 1.
TEST(IntegerNumbers, QuotientsTruncateRemaindersFollowTheDividend) {
  struct {
    integer a, b, q, r;
  } cases[] = {{-7, 2, -3, -1},
               {7, -2, -3, 1},
               {-7, -2, 3, -1},
               {7, 2, 3, 1},
               {6, -3, -2, 0},
               {0, 5, 0, 0},
               {123456789, 10, 12345678, 9}};
  // Each row runs through the value forms, the forms with separate results and the forms in place,
  // which must agree. The last dividend, 123456789, fills two words, so a remainder has to pass
  // from one word to the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " by " + std::to_string(c.b));
    EXPECT_EQ(value(make(c.a) / c.b), c.q);
    EXPECT_EQ(value(make(c.a) / make(c.b)), c.q);
    EXPECT_EQ(c.a / make(c.b), c.q);
    EXPECT_EQ(mint::rmd(make(c.a), c.b), c.r);
    EXPECT_EQ(mint::rmd(c.a, make(c.b)), c.r);
    EXPECT_EQ(value(mint::rmd(make(c.a), make(c.b))), c.r);
    integer_number q, r;
    // Starts at a value that is no expected remainder, so a call that failed to store a 0 would be
    // noticed.
    integer hr = 99;
    mint::div(make(c.a), c.b, q, hr);
    EXPECT_EQ(value(q), c.q);
    EXPECT_EQ(hr, c.r);
    mint::div(make(c.a), make(c.b), q, r);
    EXPECT_EQ(value(q), c.q);
    EXPECT_EQ(value(r), c.r);
    // Here the quotient replaces x and the native remainder is the return value. x is set anew
    // before each form in place, since each overwrites it.
    integer_number x = make(c.a);
    EXPECT_EQ(mint::div(x, c.b), c.r);
    EXPECT_EQ(value(x), c.q);
    x = make(c.a);
    mint::div(x, make(c.b), r);
    EXPECT_EQ(value(x), c.q);
    EXPECT_EQ(value(r), c.r);
    x = make(c.a);
    mint::div(x, make(c.b));
    EXPECT_EQ(value(x), c.q);
    x = make(c.a);
    mint::rmd_in_place(x, c.b);
    EXPECT_EQ(value(x), c.r);
    x = make(c.a);
    mint::rmd_in_place(x, make(c.b));
    EXPECT_EQ(value(x), c.r);
  }
}

// Which check comes first depends on the divisor's type. An empty dividend over an empty divisor
// gives an empty number, but over a native 0 it still raises the error.
TEST(IntegerNumbers, ZeroDividendsAndZeroDivisors) {
  integer_number q, r;
  integer hr = 99;
  mint::div(integer_number(), 3, q, hr);
  EXPECT_TRUE(mint::empty(q));
  EXPECT_EQ(hr, 0);
  const integer_number zero_magnitude = record(true, {0});
  // A zero dividend is answered before the zero divisor is seen.
  mint::div(integer_number(), zero_magnitude, q, r);
  EXPECT_TRUE(mint::empty(q));
  EXPECT_TRUE(mint::empty(r));
  EXPECT_TRUE(mint::empty(integer_number() / integer_number()));
  EXPECT_TRUE(mint::empty(mint::rmd(integer_number(), integer_number())));
  EXPECT_EQ(mint::rmd(0, integer_number()), 0);
  EXPECT_TRUE(mint::empty(integer_number() / 5));
  EXPECT_EQ(mint::rmd(integer_number(), 5), 0);

  const integer_number x = make(10);
  EXPECT_THROW(static_cast<void>(x / 0), constraint_error);
  EXPECT_THROW(static_cast<void>(integer_number() / 0), constraint_error);
  EXPECT_THROW(static_cast<void>(x / integer_number()), constraint_error);
  EXPECT_THROW(static_cast<void>(x / zero_magnitude), constraint_error);
  EXPECT_THROW(static_cast<void>(5 / integer_number()), constraint_error);
  EXPECT_THROW(mint::rmd(x, 0), constraint_error);
  EXPECT_THROW(mint::rmd(5, zero_magnitude), constraint_error);
  EXPECT_THROW(mint::div(x, integer_number(), q, r), constraint_error);
  EXPECT_THROW(mint::div(x, zero_magnitude, q, r), constraint_error);
  EXPECT_THROW(mint::div(integer_number(), 0, q, hr), constraint_error);

  // A division that raises the error must leave its dividend as it was.
  integer_number y = make(10);
  EXPECT_THROW(mint::div(y, 0), constraint_error);
  EXPECT_THROW(mint::div(y, integer_number(false, mnn::natural_number())), constraint_error);
  EXPECT_THROW(mint::rmd_in_place(y, 0), constraint_error);
  EXPECT_TRUE(mint::equal(y, 10));
  integer_number null;
  EXPECT_EQ(mint::div(null, 3), 0);
  EXPECT_TRUE(mint::empty(null));
  // The remainder by a native divisor is stored as a word, so an empty number becomes {0}; the
  // form with a multiprecision divisor leaves it empty.
  mint::rmd_in_place(null, 3);
  EXPECT_EQ(words_of(null), (words{0}));
  integer_number null2;
  mint::rmd_in_place(null2, make(3));
  EXPECT_TRUE(mint::empty(null2));
}

TEST(IntegerNumbers, ScalingAndNormalisation) {
  integer_number x = make(-12);
  // -12 * 10^9 is -120 * 10^8: one whole word of zeros, then 120.
  mint::mul_radix(x, 9);
  EXPECT_EQ(words_of(x), (words{0, 120}));
  EXPECT_FALSE(x.plus());
  // Shifting right removes the nine trailing zeros but keeps the array at two words. Shifting left
  // then fills those 16 places: 12 has two digits, so it moves up by 14 and ends as 12000000 in
  // the top word.
  EXPECT_EQ(mint::shift_right(x), 9);
  EXPECT_EQ(words_of(x), (words{12, 0}));
  EXPECT_EQ(mint::shift_left(x), 14);
  EXPECT_EQ(words_of(x), (words{0, 12000000}));
  integer_number null;
  mint::mul_radix(null, 3);
  EXPECT_TRUE(mint::empty(null));
  EXPECT_EQ(mint::shift_left(null), 0);
  EXPECT_EQ(mint::shift_right(null), 0);
}

TEST(IntegerRing, ConstantsAndDispatch) {
  // The ring's constants are read only after both initialisations have run.
  numbers_initialisation::initialise_numbers();
  multprec_integer_ring::initialise();
  EXPECT_EQ(words_of(multprec_integer_ring::zero), (words{0}));
  EXPECT_TRUE(multprec_integer_ring::zero.plus());
  EXPECT_EQ(words_of(multprec_integer_ring::one), (words{1}));
  EXPECT_TRUE(multprec_integer_ring::one.plus());

  // The templates' view: abstract_ring finds the module's overloads.
  integer_number a = abstract_ring::create<integer_number>(-6);
  integer_number b = abstract_ring::one<integer_number>();
  abstract_ring::add(a, b);
  EXPECT_TRUE(abstract_ring::equal(a, make(-5)));
  abstract_ring::mul(a, make(4));
  abstract_ring::sub(a, make(1));
  EXPECT_TRUE(abstract_ring::equal(a, make(-21)));
  integer_number q = a;
  abstract_ring::div(q, make(4));
  EXPECT_TRUE(abstract_ring::equal(q, make(-5)));
  EXPECT_TRUE(abstract_ring::equal(abstract_ring::rmd(a, make(4)), make(-1)));
  abstract_ring::min(a);
  integer_number c;
  abstract_ring::copy(a, c);
  // c must keep 21 after a is cleared, which shows that the generic copy is deep too.
  abstract_ring::clear(a);
  EXPECT_TRUE(mint::empty(a));
  EXPECT_TRUE(abstract_ring::equal(c, make(21)));
  EXPECT_TRUE(
      abstract_ring::equal(abstract_ring::zero<integer_number>(), multprec_integer_ring::zero));
}

// Every operation on random signed operands of up to three words against
// 128-bit arithmetic.
TEST(IntegerNumbers, PropertiesAgainstWideIntegers) {
  const auto seed = ref::test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  // The seed is part of the trace, so a failing run can be repeated.
  ref::word_source src(seed + 20);
  for (int trial = 0; trial < 2000; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    // Products stay below 10^32, inside 128 bits.
    const integer_number x = record(src.pick(2) == 0, src.words(trial % 2 ? 3 : 2, true));
    // Odd trials pair three words with one and even trials two with two, so both shapes total four
    // words.
    const integer_number y = record(src.pick(2) == 0, src.words(trial % 2 ? 1 : 2, true));
    const i128 a = value(x), b = value(y);
    SCOPED_TRACE(text(a) + " and " + text(b));
    // Ranges over -99999999 .. 99999999, the native factors that fit in one word, so x * i does
    // not raise the error.
    const integer i = static_cast<integer>(src.pick(199999999)) - 99999999;

    ASSERT_EQ(value(x + y), a + b);
    ASSERT_EQ(value(x - y), a - b);
    ASSERT_EQ(value(x * y), a * b);
    ASSERT_EQ(value(x + i), a + i);
    ASSERT_EQ(value(x - i), a - i);
    ASSERT_EQ(value(i - x), i - a);
    ASSERT_EQ(value(x * i), a * i);
    ASSERT_EQ(mint::equal(x, y), a == b);
    ASSERT_EQ(x < y, a < b);
    ASSERT_EQ(x > y, a > b);
    ASSERT_EQ(x < i, a < i);
    ASSERT_EQ(i < x, i < a);
    ASSERT_EQ(mint::sign(x), a > 0 ? 1 : (a < 0 ? -1 : 0));

    // The second step starts from the result of the first, so the form in place is also tried on a
    // number it has produced itself.
    integer_number s = x;
    mint::add(s, y);
    ASSERT_EQ(value(s), a + b);
    mint::sub(s, i);
    ASSERT_EQ(value(s), a + b - i);
    integer_number m = x;
    mint::mul(m, y);
    ASSERT_EQ(value(m), a * b);

    // Zero divisors are left out because the 128-bit reference has no defined result for them
    // either.
    if (b != 0) {
      ASSERT_EQ(value(x / y), a / b);
      ASSERT_EQ(value(mint::rmd(x, y)), a % b);
      integer_number q = x, r;
      mint::div(q, y, r);
      ASSERT_EQ(value(q), a / b);
      ASSERT_EQ(value(r), a % b);
    }
    if (i != 0) {
      ASSERT_EQ(value(x / i), a / i);
      ASSERT_EQ(mint::rmd(x, i), static_cast<integer>(a % i));
    }
    if (a != 0) {
      // When a is larger in magnitude than i, the quotient is 0 and the remainder is i itself; the
      // casts are exact because neither result exceeds i in magnitude.
      ASSERT_EQ(i / x, static_cast<integer>(i / a));
      ASSERT_EQ(mint::rmd(i, x), static_cast<integer>(i % a));
    }
    // Checks the helpers against each other by value, since zero words at the top of x are not
    // restored.
    ASSERT_EQ(value(of_value(a)), a);
  }
}

}  // namespace test_multprec_integer_numbers
