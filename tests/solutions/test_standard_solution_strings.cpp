/*
 * Pins down the exact text of a solution, the lengths computed for it in advance, and the parsers
 * that read it back. A text is an introduction with t and m, one line per coordinate, and a line
 * of diagnostics; each piece is checked alone and as part of the whole. Coordinate names come from
 * the global symbol table, which a test fills before writing or parsing, or leaves empty to get
 * x1, x2 and so on. The parsers move an index k through the string and report bad input through a
 * flag, keeping what was read before the failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../common/seeded_random.hpp"
#include "numbers/errors.hpp"
#include "numbers/symbol_table.hpp"
#include "solution_makers.hpp"
#include "solutions/standard_solution_strings.hpp"

namespace test_standard_solution_strings {

using namespace quellix;
using namespace quellix::standard_solution_strings;
using standard_complex_numbers::create;

// Each test starts and ends without a symbol table, or with the names given.
class SolutionStrings : public ::testing::Test {
 protected:
  void TearDown() override { symbol_table::clear(); }
  // Replaces the table, so a test may call this more than once. The order of the list gives the
  // indices: the first name belongs to coordinate 1.
  static void names(std::initializer_list<const char*> list) {
    symbol_table::init(static_cast<natural>(list.size()));
    for (const char* name : list) symbol_table::add(symbol_table::create(name));
  }
};

solution make(std::initializer_list<complex_number> coordinates, complex_number t, integer m,
              double err = 0.0, double rco = 0.0, double res = 0.0) {
  return test_solutions::make_solution(coordinates, {t, m, err, rco, res});
}

// Binary mode keeps the line ends as they are, since the text is compared byte for byte. A missing
// file is reported here and yields an empty string, so the comparisons of the caller fail as well.
std::string golden(const char* name) {
  std::ifstream in(std::string(QUELLIX_TEST_DATA) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing golden file " << name;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Negative multiplicities count as one digit because they are written as 0. The least integer is
// spelled as a difference, as its absolute value does not fit the literal's type.
TEST_F(SolutionStrings, DigitsOfTheMultiplicity) {
  const struct {
    integer m;
    natural digits;
  } cases[] = {{-2147483647 - 1, 1}, {-5, 1},         {0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3},
               {1000000, 7},         {2147483647, 10}};
  for (const auto& c : cases) EXPECT_EQ(number_of_digits(c.m), c.digits) << c.m;
}

// The 21 characters are a sign or blank, one digit, the point, 14 decimals, E, the exponent's sign
// and two exponent digits: 1 + 1 + 1 + 14 + 1 + 1 + 2.
TEST_F(SolutionStrings, APartHasTwentyOneCharactersOrTwentyTwoWithAThreeDigitExponent) {
  const struct {
    double x;
    natural length;
  } cases[] = {{1.0, 21},
               {0.0, 21},
               {-0.0025, 21},
               {1.0E99, 21},
               {1.0E-100, 22},
               {-1.0E-100, 22},
               {-2.5E300, 22},
               {4.9E-324, 22},
               // rounds up to 1.00000000000000E-99: two exponent digits
               {9.999999999999997E-100, 21},
               {9.99999999999999E-100, 22}};
  for (const auto& c : cases) {
    EXPECT_EQ(length_number(c.x), c.length) << c.x;
    const complex_number z = create(c.x, 1.0);
    EXPECT_EQ(write_number(z).size(), static_cast<std::size_t>(length_number(z)));
    // Two blanks separate the parts, and the imaginary part 1.0 takes 21.
    EXPECT_EQ(length_number(z), c.length + 2 + 21);
  }
  EXPECT_EQ(write_number(create(1.0, -0.0025)), " 1.00000000000000E+00  -2.50000000000000E-03");
}

TEST_F(SolutionStrings, TheSmallestSolutionHasTheComputedLengthAndReadsBack) {
  names({"x"});
  const solution s = make({create(1.0, 0.0)}, create(1.0), 1);
  EXPECT_EQ(length_intro(s), 76);
  // 76 for the introduction, 50 for the one coordinate and 59 for the diagnostics, which end
  // without a line break.
  EXPECT_EQ(length(s), 185);
  const std::string text = write(s);
  EXPECT_EQ(text,
            "t :  1.00000000000000E+00   0.00000000000000E+00\n"
            "m : 1\n"
            "the solution for t :\n"
            " x :  1.00000000000000E+00   0.00000000000000E+00\n"
            "== err :  0.000E+00 = rco :  0.000E+00 = res :  0.000E+00 =");
  EXPECT_EQ(write_intro(s).size(), 76u);
  EXPECT_EQ(write_vector(s), " x :  1.00000000000000E+00   0.00000000000000E+00\n");
  EXPECT_EQ(length_vector(s), 50);

  integer k = 0;
  // The flag starts as true and the solution with dimension 0, so the checks below show that parse
  // sets both itself.
  bool fail = true;
  solution back(0);
  parse(text, k, 1, back, fail);
  EXPECT_FALSE(fail);
  EXPECT_EQ(back.n, 1);
  EXPECT_EQ(back.t.re, 1.0);
  EXPECT_EQ(back.t.im, 0.0);
  EXPECT_EQ(back.m, 1);
  EXPECT_EQ(back.v(1).re, 1.0);
  EXPECT_EQ(back.v(1).im, 0.0);
  EXPECT_EQ(back.err, 0.0);
  EXPECT_EQ(back.rco, 0.0);
  EXPECT_EQ(back.res, 0.0);
  // k counts from 0: of 185 characters the last digit has index 182, followed by a blank and the
  // closing equals sign.
  EXPECT_EQ(k, static_cast<integer>(text.size()) - 3);  // the last digit of res
}

// One name for two coordinates: the first is written as y, the second falls back to x2. The values
// mix two- and three-digit exponents, so the computed length has to follow each part.
TEST_F(SolutionStrings, NamesAreChosenPerCoordinateAndEveryPieceIsLaidOutExactly) {
  names({"y"});
  const solution s = make({create(-1.5E-120, 2.0), create(1.0E200, -0.0025)},
                          create(-0.5, 1.0E-100), -3, 1.234E-15, -4.5E-2, 1.0E-100);
  const std::string expected = golden("solution_string.expected");
  EXPECT_EQ(length(s), static_cast<natural>(expected.size()));
  EXPECT_EQ(write(s), expected);
  EXPECT_EQ(write_symbol(1), "y");
  EXPECT_EQ(write_symbol(2), "x2");
  EXPECT_EQ(length_symbol(2), 2);
  EXPECT_EQ(length_symbol(12), 3);
  EXPECT_THROW(length_symbol(0), constraint_error);
  EXPECT_THROW((void)write_symbol(0), constraint_error);
  EXPECT_EQ(length_diagnostics(), 59);
  EXPECT_EQ(write_diagnostics(s).size(), 59u);
  // The multiplicity -3 is written as 0, so its value is lost in the text. The tail compared has 1
  // + 5 + 1 + 21 = 28 characters.
  EXPECT_EQ(write_intro(s).substr(write_intro(s).size() - 28), "\nm : 0\nthe solution for t :\n");
}

TEST_F(SolutionStrings, ComponentsComeInOrderInFrontOfTheAccumulatedText) {
  const solution s = make({create(1.0), create(2.0), create(3.0)}, create(0.0), 1);
  const std::string two = write_components(2, s.v, "rest");
  EXPECT_EQ(two,
            " x1 :  1.00000000000000E+00   0.00000000000000E+00\n"
            " x2 :  2.00000000000000E+00   0.00000000000000E+00\n"
            "rest");
  // The last argument is the length gathered so far, here the 4 of the word rest: 2 * 51 + 4 =
  // 106. With no components it comes back unchanged.
  EXPECT_EQ(length_components(2, s.v, 4), static_cast<natural>(two.size()));
  EXPECT_EQ(length_components(0, s.v, 7), 7);
  EXPECT_EQ(write_components(3, s.v, ""), write_vector(s.v));
  EXPECT_THROW((void)length_components(4, s.v, 0), constraint_error);
}

// A diagnostic has ten characters. A positive value with a three-digit exponent fits by using the
// place of the sign, as 1.000E-100 does; a negative one would need eleven.
TEST_F(SolutionStrings, ADiagnosticThatDoesNotFitRaisesTheLayoutError) {
  EXPECT_EQ(write_diagnostics(1.0E-100, 0.5, -1.0E-99),
            "== err : 1.000E-100 = rco :  5.000E-01 = res : -1.000E-99 =");
  EXPECT_THROW((void)write_diagnostics(0.0, -1.0E-100, 0.0), layout_error);
  const solution s = make({create(1.0)}, create(0.0), 1, -2.0E-200);
  // One more than the smallest solution's 185, because without a symbol table the name is x1
  // instead of a single letter.
  EXPECT_EQ(length(s), 186);  // the length does not depend on the values
  EXPECT_THROW((void)write(s), layout_error);
}

TEST_F(SolutionStrings, WritingThenParsingGivesTheRecordToThePrintedPrecision) {
  quellix::test_support::seeded_random random;
  std::mt19937& gen = random.gen;
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-290, 290);
  std::uniform_int_distribution<int> small(-3, 3);
  std::uniform_int_distribution<integer> multiplicity(-5, 100000);
  // Magnitudes reach at most 1.0E291, far from overflow, while the exponents still cover both two
  // and three digits.
  auto value = [&] { return mantissa(gen) * std::pow(10.0, exponent(gen)); };
  // Kept nonnegative: a negative diagnostic with a three-digit exponent would make write throw.
  auto diagnostic = [&] { return std::fabs(mantissa(gen)) * std::pow(10.0, exponent(gen)); };
  // The error is relative to x, so an x of exactly zero must come back as exactly zero.
  auto near = [](double x, double y, double rel) { return std::fabs(x - y) <= rel * std::fabs(x); };
  names({"alpha", "b", "c3"});
  for (int trial = 0; trial < quellix::test_support::rounds(200); ++trial) {
    const integer n = small(gen) + 3;  // 0..6: names from the table or x4, x5, x6
    solution s(n);
    s.t = create(value(), small(gen) == 0 ? 0.0 : value());
    s.m = multiplicity(gen);
    for (integer i = 1; i <= n; ++i) s.v(i) = create(value(), value());
    s.err = diagnostic();
    s.rco = diagnostic();
    s.res = diagnostic();
    const std::string text = write(s);
    ASSERT_EQ(text.size(), static_cast<std::size_t>(length(s)));
    integer k = 0;
    bool fail = true;
    solution back(0);
    parse(text, k, n, back, fail);
    ASSERT_FALSE(fail) << text;
    // 14 decimals round a mantissa of at least 1 by at most 5.0E-15; the extra 0.1E-15 leaves room
    // for rounding when the text is read. The diagnostics have 3 decimals, hence 5.1E-4 below.
    EXPECT_TRUE(near(s.t.re, back.t.re, 5.1E-15) && near(s.t.im, back.t.im, 5.1E-15)) << text;
    EXPECT_EQ(back.m, s.m < 0 ? 0 : s.m);
    for (integer i = 1; i <= n; ++i)
      EXPECT_TRUE(near(s.v(i).re, back.v(i).re, 5.1E-15) && near(s.v(i).im, back.v(i).im, 5.1E-15))
          << text;
    EXPECT_TRUE(near(s.err, back.err, 5.1E-4) && near(s.rco, back.rco, 5.1E-4) &&
                near(s.res, back.res, 5.1E-4))
        << text;
  }
}

// The text lists y before x while the table has x first, so storing by position would swap the two
// coordinates.
TEST_F(SolutionStrings, CoordinatesGoToTheIndexOfTheirNames) {
  names({"x", "y"});
  const std::string text =
      "t : 0.0 0.0\nm : 2\nthe solution for t :\n"
      " y : 2.0 -2.0\n"
      " x : 1.0 -1.0\n"
      "== err : 1.0E-3 = rco : 2.0E-1 = res : 3.0E-2 =";
  integer k = 0;
  bool fail = true;
  solution s(0);
  parse(text, k, 2, s, fail);
  ASSERT_FALSE(fail);
  EXPECT_EQ(s.m, 2);
  EXPECT_EQ(s.v(1).re, 1.0);
  EXPECT_EQ(s.v(1).im, -1.0);
  EXPECT_EQ(s.v(2).re, 2.0);
  EXPECT_EQ(s.v(2).im, -2.0);
  EXPECT_EQ(s.err, 1.0E-3);
  EXPECT_EQ(s.rco, 2.0E-1);
  EXPECT_EQ(s.res, 3.0E-2);
  // Parsing looks names up without adding to the table.
  EXPECT_EQ(symbol_table::number(), 2);
}

TEST_F(SolutionStrings, UnknownNamesAndSmallTablesKeepTheirOwnPositions) {
  const std::string text = "t : 0 0\nm : 1\nthe solution for t :\n z : 5 0\n x : 7 0\n";
  auto read = [&](natural n) {
    integer k = 0;
    bool fail = true;
    solution s(0);
    parse(text, k, n, s, fail);
    EXPECT_FALSE(fail);
    return s;
  };
  names({"x", "y"});
  solution s = read(2);  // z is not in the table: position 1; x: index 1
  // The 5 of z went to v(1) first and was overwritten by the 7 of x; nothing was stored in v(2),
  // which keeps its zero.
  EXPECT_EQ(s.v(1).re, 7.0);
  EXPECT_EQ(s.v(2).re, 0.0);
  names({"x"});  // fewer symbols than coordinates: positions in order
  s = read(2);
  EXPECT_EQ(s.v(1).re, 5.0);
  EXPECT_EQ(s.v(2).re, 7.0);
  EXPECT_EQ(symbol_table::number(), 1);
  names({"y", "x"});  // x has index 2, beyond a dimension of 1
  // z is unknown and takes position 1; the 7 of x must not replace it or be stored outside the
  // vector.
  s = read(1);
  EXPECT_EQ(s.v(1).re, 5.0);
}

TEST_F(SolutionStrings, MissingPiecesLeaveZerosAndBadNumbersFail) {
  names({"x"});
  struct parsed {
    solution s{0};
    bool fail = false;
  };
  // Returns the solution together with the flag, so that a test can also look at what was stored
  // before a failure.
  auto read = [](const std::string& text) {
    parsed p;
    integer k = 0;
    parse(text, k, 1, p.s, p.fail);
    return p;
  };
  parsed p = read("t : 1 2\nm : 3\nthe solution for t :\n x : 4 5\n");
  EXPECT_FALSE(p.fail);
  EXPECT_EQ(p.s.v(1).im, 5.0);
  EXPECT_EQ(p.s.err, 0.0);
  EXPECT_EQ(p.s.rco, 0.0);
  EXPECT_EQ(p.s.res, 0.0);
  p = read("t : 1 2\nm : 3\nthe solution for t :\n x : 4 5\n== err : 1.0 = res : 2.0 =");
  EXPECT_FALSE(p.fail);
  EXPECT_EQ(p.s.err, 1.0);
  EXPECT_EQ(p.s.res, 0.0);  // no rco label: res is not looked for
  p = read("t : 1 2\nm : 3\nthe solution for t :\n x : 4 q\n");
  EXPECT_TRUE(p.fail);
  EXPECT_EQ(p.s.t.im, 2.0);  // what was read before stays
  EXPECT_EQ(p.s.m, 3);
  p = read("t : one 2\nm : 3\n");
  EXPECT_TRUE(p.fail);
  p = read("t : 1 2\nm : 3\nthe solution for t :\n x : 4 5\n== err : bad =");
  EXPECT_TRUE(p.fail);
  EXPECT_EQ(p.s.v(1).re, 4.0);
  p = read("t : 1 2\nm : 3\nthe solution for t :\n");  // the coordinate is missing
  EXPECT_TRUE(p.fail);
}

TEST_F(SolutionStrings, TheIntroductionWithoutColons) {
  // The nines are there to be replaced: without a colon, t and m must come back as zero rather
  // than keep old values.
  complex_number t = create(9.0);
  integer m = 9;
  bool fail = true;
  integer k = 2;
  parse_intro("no colon here", k, t, m, fail);
  EXPECT_FALSE(fail);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(t.re, 0.0);
  EXPECT_EQ(m, 0);
  // k is still 2, the index of the first colon itself, so the search has to include the character
  // at k.
  parse_intro("t : 1.5 2.5 and nothing more", k, t, m, fail);
  EXPECT_FALSE(fail);
  EXPECT_EQ(k, 2);  // no second colon: k stays
  EXPECT_EQ(t.im, 2.5);
  EXPECT_EQ(m, 0);
  k = 0;
  parse_intro("t : 1 0\nm : 42\nrest", k, t, m, fail);
  EXPECT_EQ(m, 42);
  EXPECT_EQ(k, 13);  // the 2 of 42
  k = 0;
  parse_intro("t : 1 0\nm : x", k, t, m, fail);
  EXPECT_TRUE(fail);
}

TEST_F(SolutionStrings, SymbolsEndOnlyAtBlanks) {
  symbol_table::symbol name;
  bool fail = true;
  integer k = 0;
  // Leading blanks and line ends are skipped, then the name runs to the next blank. The colon
  // inside the name does not count as the separator, so k goes on to the one at index 9.
  parse_symbol(" \r\n x: 1 : 2", k, name, fail);
  EXPECT_FALSE(fail);
  EXPECT_EQ(symbol_table::length(name), 2);  // "x:" is the name
  EXPECT_EQ(name(1), 'x');
  EXPECT_EQ(name(2), ':');
  EXPECT_EQ(k, 9);  // the colon after the 1
  k = 0;
  parse_symbol("abc", k, name, fail);
  EXPECT_FALSE(fail);
  EXPECT_EQ(symbol_table::length(name), 3);
  EXPECT_EQ(k, 3);  // past the end: no colon
  // One character more than a symbol holds: the first 80 are kept and the flag reports the
  // failure.
  const std::string long_name(81, 'a');
  k = 0;
  parse_symbol(" " + long_name + " : 1", k, name, fail);
  EXPECT_TRUE(fail);
  EXPECT_EQ(symbol_table::length(name), 80);
}

TEST_F(SolutionStrings, ParsersStayInsideTheString) {
  names({"x"});
  const solution s = make({create(3.0, 4.0)}, create(1.0), 1, 1.0E-10, 0.5, 1.0E-12);
  const std::string text = write(s);
  // Every prefix, in a buffer of its own size, parses without reading past
  // its end.
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    // The copy has no terminating null character, so the parsers must rely on the length of the
    // view. For cut 0 the array has no elements, which new allows.
    const std::unique_ptr<char[]> prefix(new char[cut]);
    text.copy(prefix.get(), cut);
    integer k = 0;
    bool fail = false;
    solution back(0);
    parse(std::string_view(prefix.get(), cut), k, 1, back, fail);
    // Only the bound on k is checked, because whether a prefix parses depends on where it is cut.
    // k may equal cut, one past the last character.
    EXPECT_LE(k, static_cast<integer>(cut));
  }
  integer k = 500;
  bool fail = false;
  solution back(0);
  parse(text, k, 1, back, fail);
  EXPECT_TRUE(fail);  // nothing to read from beyond the end
  // A negative dimension raises an exception, unlike bad text or a k beyond the end, which only
  // set the flag.
  EXPECT_THROW(parse(text, k, -1, back, fail), constraint_error);
}

}  // namespace test_standard_solution_strings
