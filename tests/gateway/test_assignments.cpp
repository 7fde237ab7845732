// The conversions between the gateway's C arrays and the library's
// numbers, vectors, strings and solutions.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "gateway/assignments_of_solutions.hpp"
#include "gateway/assignments_with_c_arrays.hpp"

namespace {

using namespace quellix;
namespace ac = assignments_with_c_arrays;
namespace as = assignments_of_solutions;

// The destination type decides how much of the array is used: an integer or a double takes one
// element, a complex number takes two, the real part first. The surplus elements in each array are
// there to show that nothing beyond that is read or written.
TEST(AssignmentsWithCArrays, ScalarsCrossByTheirFirstElements) {
  const int a[2] = {-17, 99};
  integer i = 0;
  ac::assign(a, i);
  EXPECT_EQ(i, -17);
  const double c[3] = {2.5, -0.75, 9.0};
  double x = 0.0;
  ac::assign(c, x);
  EXPECT_EQ(x, 2.5);
  standard_complex_numbers::complex_number z{};
  // The same array that gave the double 2.5 now gives 2.5 - 0.75i; the third element, 9.0, stays
  // unused.
  ac::assign(c, z);
  EXPECT_EQ(z.re, 2.5);
  EXPECT_EQ(z.im, -0.75);

  int out[2] = {0, 7};
  ac::assign(integer{42}, out);
  EXPECT_EQ(out[0], 42);
  EXPECT_EQ(out[1], 7);
  double d[3] = {0.0, 0.0, 7.0};
  ac::assign(standard_complex_numbers::create(1.25, -3.5), d);
  EXPECT_EQ(d[0], 1.25);
  EXPECT_EQ(d[1], -3.5);
  EXPECT_EQ(d[2], 7.0);
  // A plain double overwrites d[0] alone, so d[1] still holds the imaginary part -3.5 stored by
  // the complex assignment above.
  ac::assign(-0.5, d);
  EXPECT_EQ(d[0], -0.5);
  EXPECT_EQ(d[1], -3.5);
}

TEST(AssignmentsWithCArrays, VectorsCrossElementByElementAndNoFurther) {
  standard_complex_vectors::vector v(1, 2);
  v(1) = standard_complex_numbers::create(1.0, 2.0);
  v(2) = standard_complex_numbers::create(-3.0, 4.5);
  // Two complex numbers fill four doubles; the fifth keeps its 9 if the writing stops at the end
  // of the vector.
  double c[5] = {9, 9, 9, 9, 9};
  ac::assign(v, c);
  EXPECT_EQ((std::array<double, 5>{c[0], c[1], c[2], c[3], c[4]}),
            (std::array<double, 5>{1.0, 2.0, -3.0, 4.5, 9}));

  // n doubles in give n/2 complex numbers; an odd n leaves the last unread.
  standard_complex_vectors::vector w(1, 2);
  ac::assign(5, c, w);
  EXPECT_EQ(w(1).re, 1.0);
  EXPECT_EQ(w(2).im, 4.5);

  standard_natural_vectors::vector nv(1, 3);
  // The -1 lies beyond the count of 3 used for the natural vector, which could not hold it; the
  // integer vector below takes all 4 elements.
  const int a[4] = {3, 0, 8, -1};
  ac::assign(3, a, nv);
  EXPECT_EQ(nv(3), 8);
  int back[4] = {5, 5, 5, 5};
  ac::assign(nv, back);
  EXPECT_EQ((std::array<int, 4>{back[0], back[1], back[2], back[3]}),
            (std::array<int, 4>{3, 0, 8, 5}));

  standard_integer_vectors::vector iv(1, 4);
  ac::assign(4, a, iv);
  EXPECT_EQ(iv(4), -1);
  standard_floating_vectors::vector fv(1, 2);
  // Here the doubles are not paired: fv(2) is c[1] = 2.0, the imaginary part of v(1) above.
  ac::assign(2, c, fv);
  EXPECT_EQ(fv(2), 2.0);
}

TEST(AssignmentsWithCArrays, CountZeroTouchesNothing) {
  // The range 1..0 is empty, so a null pointer is acceptable: there is no element to reach through
  // it. The casts on the pointers select the overload, which a bare nullptr would not settle.
  standard_complex_vectors::vector v(1, 0);
  standard_natural_vectors::vector nv(1, 0);
  standard_floating_vectors::vector fv(1, 0);
  ac::assign(v, static_cast<double*>(nullptr));
  ac::assign(0, static_cast<const double*>(nullptr), v);
  ac::assign(nv, static_cast<int*>(nullptr));
  ac::assign(0, static_cast<const int*>(nullptr), nv);
  ac::assign(fv, static_cast<double*>(nullptr));
  EXPECT_EQ(ac::c_integer_array_to_string(0, nullptr), "");
  EXPECT_TRUE(ac::string_to_c_integer_array(0, "").empty());
  EXPECT_EQ(ac::string_to_integer_vector("").length(), 0);
}

TEST(AssignmentsWithCArrays, BadArraysAndCountsRaiseBeforeAnythingChanges) {
  integer i = 5;
  EXPECT_THROW(ac::assign(static_cast<const int*>(nullptr), i), constraint_error);
  EXPECT_EQ(i, 5);
  EXPECT_THROW(ac::assign(integer{1}, static_cast<int*>(nullptr)), constraint_error);
  standard_natural_vectors::vector nv(1, 2);
  nv(1) = 4;
  const int a[2] = {1, -1};
  // The first element, 1, is valid and only the second fails, so nv(1) still being 4 shows that no
  // entry is stored before the whole array has been checked.
  EXPECT_THROW(ac::assign(2, a, nv), constraint_error);  // a negative natural
  EXPECT_EQ(nv(1), 4);
  EXPECT_THROW(ac::assign(3, a, nv), constraint_error);  // another range
  EXPECT_THROW(ac::assign(-1, a, nv), constraint_error);
  EXPECT_THROW(ac::c_integer_array_to_string(-1, a), constraint_error);
  EXPECT_THROW(ac::c_integer_array_to_string(2, nullptr), constraint_error);
  // The count has to agree with the length of the string, here 3 against 2.
  EXPECT_THROW(ac::string_to_c_integer_array(3, "ab"), constraint_error);
}

TEST(AssignmentsWithCArrays, CharactersCrossByTheLowEightBits) {
  const signed char e_acute = static_cast<signed char>(233);
  // As a signed char, 233 becomes 233 - 256 = -23, and 'x' + 256 has the same low eight bits as
  // 'x'.
  const int a[3] = {e_acute, 'x', 'x' + 256};
  ASSERT_EQ(a[0], -23);
  const std::string s = ac::c_integer_array_to_string(3, a);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(static_cast<unsigned char>(s[0]), 233);
  EXPECT_EQ(s.substr(1), "xx");
  const auto codes = ac::string_to_c_integer_array(3, s);
  // The way back gives codes in 0..255, so the -23 that went in returns as 233: the characters
  // survive the round trip, the original ints need not.
  EXPECT_EQ(codes, (std::vector<int>{233, 'x', 'x'}));
  const auto v = ac::string_to_integer_vector(s);
  EXPECT_EQ(v.first(), 1);
  EXPECT_EQ(v(1), 233);
  EXPECT_EQ(v(3), 'x');
}

TEST(AssignmentsOfSolutions, ASolutionRoundTripsBitForBit) {
  for (int n : {0, 1, 3}) {
    const int b[2] = {n, -4};
    // The layout is t in two doubles, n complex coordinates, then err, rco and res, 2n + 5 in all.
    // For n = 1 that is 7 doubles, with err at c[4], rco at c[5] and res at c[6].
    std::vector<double> c(2 * n + 5);
    // The values grow strictly with k, so two fields swapped by the conversion would not compare
    // equal.
    for (std::size_t k = 0; k < c.size(); ++k)
      c[k] = std::ldexp(1.0 + k / 7.0, static_cast<int>(k) - 5);
    c[0] = -0.0;
    // With n = 0, c[2] is err rather than the first coordinate, hence the condition.
    if (n > 0) c[2] = std::numeric_limits<double>::denorm_min();
    const auto s = as::convert_to_solution(b, c.data());
    ASSERT_EQ(s->n, n);
    EXPECT_EQ(s->m, -4);
    EXPECT_EQ(s->t.im, c[1]);
    EXPECT_EQ(s->err, c[2 * n + 2]);
    EXPECT_EQ(s->rco, c[2 * n + 3]);
    EXPECT_EQ(s->res, c[2 * n + 4]);
    if (n > 0) {
      EXPECT_EQ(s->v(n).im, c[2 * n + 1]);
    }

    int m[2] = {0, 77};
    // One place more than the solution needs; its 13.0 must survive the writing.
    std::vector<double> back(2 * n + 6, 13.0);
    as::assign_solution(*s, m, back.data());
    EXPECT_EQ(m[0], -4);
    EXPECT_EQ(m[1], 77);  // n is not written
    // Since -0.0 == 0.0, the comparison of the vectors below would miss a lost sign, so the sign
    // bits are compared separately.
    for (std::size_t k = 0; k < c.size(); ++k)
      EXPECT_EQ(std::signbit(back[k]), std::signbit(c[k])) << n << " " << k;
    EXPECT_EQ(std::vector<double>(back.begin(), back.end() - 1), c) << n;
    EXPECT_EQ(back.back(), 13.0);
  }
}

TEST(AssignmentsOfSolutions, NullArraysAndANegativeDimensionRaise) {
  const int b[2] = {-1, 1};
  const double c[5] = {};
  EXPECT_THROW(as::convert_to_solution(b, c), constraint_error);
  // Dimension 0 is valid and needs just the five doubles of c, which leaves the null pointer as
  // the sole reason for the calls below to raise.
  const int b1[2] = {0, 1};
  EXPECT_THROW(as::convert_to_solution(nullptr, c), constraint_error);
  EXPECT_THROW(as::convert_to_solution(b1, nullptr), constraint_error);
  const auto s = as::convert_to_solution(b1, c);
  int m[1] = {};
  double d[5] = {};
  EXPECT_THROW(as::assign_solution(*s, nullptr, d), constraint_error);
  EXPECT_THROW(as::assign_solution(*s, m, nullptr), constraint_error);
}

}  // namespace
