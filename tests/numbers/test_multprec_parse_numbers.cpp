/*
 * Checks the parsers for floating, integer and complex numbers, which read from a file or from a
 * string. The file form takes the first character from the caller and leaves in its place the one
 * where parsing stopped; the string form moves an index instead. For reals and quotients one table
 * feeds both forms, so they have to agree on the value.
 */
#include <gtest/gtest.h>

#include "multprec_floating_helpers.hpp"
#include "numbers/multprec_parse_numbers.hpp"

namespace quellix {
namespace test_multprec_parse_numbers {

using namespace test_multprec;
namespace mpn = multprec_parse_numbers;

// The real reader on a file holding text, with its first character in hand.
floating_number real_from_file(const std::string& text, char& ch) {
  text_files::file_type file;
  text_files::open_string(file, text);
  text_files::get(file, ch);
  floating_number f;
  mpn::parse(file, ch, f);
  return f;
}

struct real_case {
  const char* text;
  floating_number value;
  char after;     // the character in hand afterwards (file form)
  integer place;  // the place afterwards (string form)
};

TEST(MultprecParseNumbers, Reals) {
  // number("325", -2) stands for 325 * 10^-2, and the place is the index of the first character
  // not taken, 4 for "3.25;". A minus without digits counts as -1 but a plus without digits as 0;
  // a blank ends "3 E5" after the 3, yet is skipped behind the E in "3E 5;".
  const real_case cases[] = {
      {"3.25;", number("325", -2), ';', 4},
      {"-3.25;", number("-325", -2), ';', 5},
      {"1.5E-3;", number("15", -4), ';', 6},
      {"2.e3;", number("2", 3), ';', 4},
      {".5;", number("5", -1), ';', 2},
      {"-.5;", number("-5", -1), ';', 3},
      {"-x", mf::create(-1), 'x', 1},
      {"-E5;", mf::create(-1), ';', 3},
      {"+x", mf::create(0), 'x', 1},
      {"x", mf::create(0), 'x', 0},
      {"3 E5", number("3", 0), ' ', 1},
      {"3E 5;", number("3", 5), ';', 4},
      {"-0;", mf::create(0), ';', 2},
      {"  -12 ;", mf::create(-12), ' ', 5},
      {"100000000000000000000;", number("1", 20), ';', 21},
      {"3.14159265358979323846264338327950288;",
       number("314159265358979323846264338327950288", -35), ';', 37},
      // More digits than the words of the fraction part alone hold.
      {"-7.3365287926339535917036127035006749878417E+40;",
       number("-73365287926339535917036127035006749878417", 0), ';', 47},
      {"12345678.123456789012345678901234567890123e-3;",
       number("12345678123456789012345678901234567890123", -36), ';', 45},
  };
  for (const auto& c : cases) {
    char ch = 0;
    const floating_number f = real_from_file(c.text, ch);
    EXPECT_TRUE(mf::equal(f, c.value)) << c.text << " gave " << fields(f);
    EXPECT_EQ(ch, c.after) << c.text;
    integer p = 0;
    floating_number g;
    mpn::parse(c.text, p, g);
    EXPECT_TRUE(mf::equal(g, c.value)) << c.text << " gave " << fields(g);
    EXPECT_EQ(p, c.place) << c.text;
  }
}

TEST(MultprecParseNumbers, EndOfTheText) {
  char ch = 0;
  EXPECT_TRUE(mf::equal(real_from_file("42", ch), mf::create(42)));
  // With nothing behind the number, its last digit stays in hand, whereas the string form below
  // ends one past it, at 2.
  EXPECT_EQ(ch, '2');
  integer p = 0;
  floating_number f;
  mpn::parse("42", p, f);
  EXPECT_TRUE(mf::equal(f, mf::create(42)));
  EXPECT_EQ(p, 2);
}

TEST(MultprecParseNumbers, Integers) {
  const std::string forty = "1234567890123456789012345678901234567890";
  text_files::file_type file;
  text_files::open_string(file, forty + "+");
  char ch = 0, sign = 0;
  text_files::get(file, ch);
  mi::integer_number i;
  natural ni = 0;
  mpn::parse(file, ch, i, ni, sign);
  EXPECT_EQ(ni, 40);
  // No sign was written, so this + is the default; the + in ch is the character behind the forty
  // digits.
  EXPECT_EQ(sign, '+');
  EXPECT_EQ(ch, '+');
  EXPECT_EQ(multprec_natural_numbers_io::text(i.magnitude()), forty);
  integer p = 0;
  mpn::parse("  - 7 ", p, i, ni, sign);
  EXPECT_EQ(mi::create(i), -7);
  EXPECT_EQ(sign, '-');
  EXPECT_EQ(p, 5);
  p = 0;
  // The number itself is plus zero, so the minus survives in sign alone. The count ni separates
  // this case, with one digit, from the bare minus below, with none.
  mpn::parse("-0", p, i, ni, sign);
  EXPECT_EQ(mi::sign(i), 0);
  EXPECT_TRUE(i.plus());
  EXPECT_EQ(sign, '-');
  EXPECT_EQ(ni, 1);
  p = 0;
  mpn::parse("-", p, i, ni, sign);
  EXPECT_EQ(ni, 0);
  EXPECT_EQ(sign, '-');
}

TEST(MultprecParseNumbers, ComplexQuotients) {
  // The row 3/-2 shows that the denominator may bring its own sign: -1.5 is -15 * 10^-1.
  struct {
    const char* text;
    floating_number value;
  } const cases[] = {
      {"4/8 ", number("5", -1)},
      {"-2/4 ", number("-5", -1)},
      {"3/-2 ", number("-15", -1)},
      {"1.5 ", number("15", -1)},
  };
  for (const auto& c : cases) {
    integer p = 0;
    multprec_complex_numbers::complex_number z;
    mpn::parse(c.text, p, z);
    EXPECT_TRUE(mf::equal(z.re, c.value)) << c.text << " gave " << fields(z.re);
    EXPECT_TRUE(mf::is_zero(z.im));
    text_files::file_type file;
    text_files::open_string(file, c.text);
    char ch = 0;
    text_files::get(file, ch);
    mpn::parse(file, ch, z);
    EXPECT_TRUE(mf::equal(z.re, c.value)) << c.text;
    EXPECT_EQ(ch, ' ');
  }
  integer p = 0;
  multprec_complex_numbers::complex_number z;
  EXPECT_THROW(mpn::parse("1/0", p, z), mpn::infinite_number);
}

}  // namespace test_multprec_parse_numbers
}  // namespace quellix
