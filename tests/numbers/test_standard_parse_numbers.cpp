#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "../common/seeded_random.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_parse_numbers.hpp"

namespace test_standard_parse_numbers {

using namespace quellix;
using namespace quellix::standard_parse_numbers;
using quellix::text_files::file_type;

// Runs a reader over a text in the file form (the first character in hand)
// and in the string form (from index 0), and checks where each stopped: at
// the character `next`, or ('\0') at the end of the text, where the file
// form keeps the last character read.
struct both_forms {
  std::string text;
  char file_ch = 0;
  bool file_at_end = false;
  integer p = 0;

  template <class FileRead, class StringRead>
  both_forms(std::string t, FileRead file_read, StringRead string_read) : text(std::move(t)) {
    file_type f;
    text_files::open_string(f, text);
    text_files::get(f, file_ch);
    file_read(f, file_ch);
    file_at_end = text_files::end_of_file(f);
    string_read(std::string_view(text), p);
  }

  void expect_stop(char next) const {
    SCOPED_TRACE("text \"" + text + "\"");
    if (next == '\0') {
      EXPECT_TRUE(file_at_end);
      EXPECT_EQ(file_ch, text.back());
      EXPECT_EQ(p, static_cast<integer>(text.size()));
    } else {
      EXPECT_FALSE(file_at_end && file_ch != next);
      EXPECT_EQ(file_ch, next);
      ASSERT_LT(p, static_cast<integer>(text.size()));
      EXPECT_EQ(text[static_cast<std::size_t>(p)], next);
    }
  }
};

TEST(ParseNumbers, SkippedCharacters) {
  EXPECT_TRUE(is_to_skip(' '));
  EXPECT_TRUE(is_to_skip('\r'));
  EXPECT_TRUE(is_to_skip('\n'));
  EXPECT_FALSE(is_to_skip('\t'));
  EXPECT_FALSE(is_to_skip('x'));

  integer p = 0;
  skip_spaces_and_cr(" \r\n x", p);
  EXPECT_EQ(p, 4);
  p = 1;
  skip_spaces_and_cr("x   ", p);
  EXPECT_EQ(p, 3);  // never past the last place
  for (const integer outside : {-1, 4, 9}) {
    p = outside;
    skip_spaces_and_cr("x   ", p);
    EXPECT_EQ(p, outside);
  }

  file_type f;
  text_files::open_string(f, " \r\n\n  y");
  char ch = ' ';
  skip_spaces_and_cr(f, ch);
  EXPECT_EQ(ch, 'y');
  file_type blanks;
  text_files::open_string(blanks, "   \n");
  ch = ' ';
  skip_spaces_and_cr(blanks, ch);
  EXPECT_EQ(ch, ' ');
  EXPECT_TRUE(text_files::end_of_file(blanks));
}

struct int_result {
  integer i = 0;
  natural ni = 0;
  char sign = 0;
};

both_forms read_32(const std::string& text, int_result& file_r, int_result& string_r) {
  return both_forms(
      text, [&](file_type& f, char& ch) { parse(f, ch, file_r.i, file_r.ni, file_r.sign); },
      [&](std::string_view s, integer& p) { parse(s, p, string_r.i, string_r.ni, string_r.sign); });
}

TEST(ParseNumbers, Integers) {
  const struct {
    const char* text;
    integer i;
    natural ni;
    char sign, next;
  } cases[] = {
      {"  -12;", -12, 2, '-', ';'},
      {"- 7 ", -7, 1, '-', ' '},
      {"+\n3x", 3, 1, '+', 'x'},
      {"42", 42, 2, '+', '\0'},
      {"x", 0, 0, '+', 'x'},
      {"-0", 0, 1, '-', '\0'},
      {"2147483647+", 2147483647, 10, '+', '+'},
      {"-2147483648*", -2147483647 - 1, 10, '-', '*'},
      {"0000000000012)", 12, 13, '+', ')'},  // leading zeros keep nothing away
  };
  for (const auto& c : cases) {
    int_result fr, sr;
    const both_forms run = read_32(c.text, fr, sr);
    for (const int_result& r : {fr, sr}) {
      EXPECT_EQ(r.i, c.i) << c.text;
      EXPECT_EQ(r.ni, c.ni) << c.text;
      EXPECT_EQ(r.sign, c.sign) << c.text;
    }
    run.expect_stop(c.next);
  }
}

TEST(ParseNumbers, IntegersAtTheEnd) {
  // A sign at the very end gives 0 with no digits; so does nothing at all.
  for (const auto& [text, sign] :
       {std::pair{"-", '-'}, std::pair{"  +", '+'}, std::pair{"- ", '-'}, std::pair{"  ", '+'}}) {
    int_result fr, sr;
    read_32(text, fr, sr);
    for (const int_result& r : {fr, sr}) {
      EXPECT_EQ(r.i, 0) << text;
      EXPECT_EQ(r.ni, 0) << text;
      EXPECT_EQ(r.sign, sign) << text;
    }
  }
  int_result r;
  integer p = 5;
  parse(std::string_view("12"), p, r.i, r.ni, r.sign);
  EXPECT_EQ(r.ni, 0);
  EXPECT_EQ(p, 5);
}

TEST(ParseNumbers, IntegersBeyondThirtyTwoBitsAreNoNumbers) {
  // All digits count: a value past the 32-bit range raises constraint_error
  // once its digits are read.
  for (const char* text : {"1234567890123+", "2147483648", "-2147483649", "99999999999"}) {
    file_type f;
    text_files::open_string(f, text);
    char ch = 0;
    text_files::get(f, ch);
    int_result r;
    EXPECT_THROW(parse(f, ch, r.i, r.ni, r.sign), constraint_error) << text;
    integer p = 0;
    EXPECT_THROW(parse(std::string_view(text), p, r.i, r.ni, r.sign), constraint_error) << text;
  }
  file_type f;
  text_files::open_string(f, "1234567890123+");
  char ch = 0;
  text_files::get(f, ch);
  int_result r;
  EXPECT_THROW(parse(f, ch, r.i, r.ni, r.sign), constraint_error);
  EXPECT_EQ(ch, '+');  // the digits are passed over
}

struct long_result {
  integer i1 = 0, i2 = 0;
  natural ni1 = 0, ni2 = 0;
  char sign = 0;
  bool operator==(const long_result&) const = default;
};

both_forms read_64(const std::string& text, long_result& fr, long_result& sr) {
  return both_forms(
      text, [&](file_type& f, char& ch) { parse(f, ch, fr.i1, fr.i2, fr.ni1, fr.ni2, fr.sign); },
      [&](std::string_view s, integer& p) { parse(s, p, sr.i1, sr.i2, sr.ni1, sr.ni2, sr.sign); });
}

TEST(ParseNumbers, DoubleLengthIntegers) {
  const struct {
    const char* text;
    long_result r;
    char next;
  } cases[] = {
      {"123456789012345678;", {123456789, 12345678, 9, 9, '+'}, ';'},
      {"1234567890 ", {123456789, 0, 9, 1, '+'}, ' '},
      {" - 12x", {-12, 0, 2, 0, '-'}, 'x'},
      {"-1234567890123", {-123456789, -123, 9, 4, '-'}, '\0'},
      {"000000001000000002", {1, 2, 9, 9, '+'}, '\0'},
      // Leading zeros beyond 18 digits are passed over.
      {"0000000000000000000012345*", {0, 12345, 9, 9, '+'}, '*'},
      {"y", {0, 0, 0, 0, '+'}, 'y'},
  };
  for (const auto& c : cases) {
    long_result fr, sr;
    const both_forms run = read_64(c.text, fr, sr);
    EXPECT_EQ(fr, c.r) << c.text;
    EXPECT_EQ(sr, c.r) << c.text;
    run.expect_stop(c.next);
  }
}

TEST(ParseNumbers, DoubleLengthBeyondEighteenDigits) {
  // Twenty significant digits cannot be held by the two parts.
  for (const char* text : {"12345678901234567890", "-1000000000000000000"}) {
    long_result r;
    integer p = 0;
    EXPECT_THROW(parse(std::string_view(text), p, r.i1, r.i2, r.ni1, r.ni2, r.sign),
                 constraint_error)
        << text;
    file_type f;
    text_files::open_string(f, text);
    char ch = 0;
    text_files::get(f, ch);
    EXPECT_THROW(parse(f, ch, r.i1, r.i2, r.ni1, r.ni2, r.sign), constraint_error) << text;
  }
}

TEST(ParseNumbers, Brackets) {
  const struct {
    const char* text;
    integer i;
    char next;
  } cases[] = {
      {"( 12 ) +", 12, '+'}, {"(12+", 12, '+'},         {" (-3)*", -3, '*'},
      {"7)", 7, ')'},        {"( \n 5 \n ) ;", 5, ';'},
  };
  for (const auto& c : cases) {
    int_result fr, sr;
    const both_forms run(
        c.text, [&](file_type& f, char& ch) { parse_also_brackets(f, ch, fr.i, fr.ni, fr.sign); },
        [&](std::string_view s, integer& p) { parse_also_brackets(s, p, sr.i, sr.ni, sr.sign); });
    EXPECT_EQ(fr.i, c.i) << c.text;
    EXPECT_EQ(sr.i, c.i) << c.text;
    run.expect_stop(c.next);

    long_result fl, sl;
    const both_forms long_run(
        c.text,
        [&](file_type& f, char& ch) {
          parse_also_brackets(f, ch, fl.i1, fl.i2, fl.ni1, fl.ni2, fl.sign);
        },
        [&](std::string_view s, integer& p) {
          parse_also_brackets(s, p, sl.i1, sl.i2, sl.ni1, sl.ni2, sl.sign);
        });
    EXPECT_EQ(fl.i1, c.i) << c.text;
    EXPECT_EQ(sl.i1, c.i) << c.text;
    long_run.expect_stop(c.next);
  }

  // A closing bracket that ends the file: the read after it fails.
  file_type f;
  text_files::open_string(f, "(12)\n");
  char ch = 0;
  text_files::get(f, ch);
  int_result r;
  EXPECT_THROW(parse_also_brackets(f, ch, r.i, r.ni, r.sign), end_error);
  file_type g;
  text_files::open_string(g, "(12) \n \n");
  text_files::get(g, ch);
  parse_also_brackets(g, ch, r.i, r.ni, r.sign);
  EXPECT_EQ(r.i, 12);
  EXPECT_TRUE(text_files::end_of_file(g));
  // In a string it is passed over.
  integer p = 0;
  parse_also_brackets(std::string_view("(12)"), p, r.i, r.ni, r.sign);
  EXPECT_EQ(r.i, 12);
  EXPECT_EQ(p, 4);
}

both_forms read_real(const std::string& text, double& fx, double& sx) {
  return both_forms(
      text, [&](file_type& f, char& ch) { parse(f, ch, fx); },
      [&](std::string_view s, integer& p) { parse(s, p, sx); });
}

TEST(ParseNumbers, Reals) {
  const struct {
    const char* text;
    double x;
    char next;
  } cases[] = {
      {"3.25;", 3.25, ';'},      {"-3.25;", -3.25, ';'},
      {"1.5E-3*", 0.0015, '*'},  {"2.e3*", 2000.0, '*'},
      {".5*", 0.5, '*'},         {"-.5*", -0.5, '*'},
      {"-x", -1.0, 'x'},         {"-E5*", -1.0, '*'},
      {"+x", 0.0, 'x'},          {"x", 0.0, 'x'},
      {"3 E5", 3.0, ' '},        {"3E 5*", 300000.0, '*'},
      {"1.05", 1.05, '\0'},      {"42", 42.0, '\0'},
      {"12.5e+2 ", 1250.0, ' '}, {" - 2.5e-1x", -0.25, 'x'},
      {"7.", 7.0, '\0'},         {"7.x", 7.0, 'x'},
      {"6e", 6.0, '\0'},         {"1e-400*", 0.0, '*'},
      {"0.5E0", 0.5, '\0'},
  };
  for (const auto& c : cases) {
    double fx = 99.0, sx = 99.0;
    const both_forms run = read_real(c.text, fx, sx);
    EXPECT_EQ(fx, c.x) << c.text;
    EXPECT_EQ(sx, c.x) << c.text;
    run.expect_stop(c.next);
  }
}

TEST(ParseNumbers, LongRealsKeepTheirMagnitude) {
  const std::string zeros20(20, '0');
  const struct {
    std::string text;
    double x;
  } cases[] = {
      {"1" + zeros20 + ";", 1.0e20},
      {"-1" + zeros20 + ".5;", -1.0e20},
      {"1" + zeros20 + "E-15;", 1.0e5},
      {"1" + std::string(400, '0') + "e-390;", 1.0e10},
      {"123456789012345678901234567890;", 1.2345678901234568e29},
      {zeros20 + "1.5;", 1.5},
      {"0." + std::string(30, '0') + "125;", 1.25e-31},
      {"0.1234567890123456789012;", 0.12345678901234568},
      {"0.001E310;", 1.0e307},
      {"1E1234567890123;", -2.0},  // stands for an error, below
  };
  for (const auto& c : cases) {
    double fx = 0.0, sx = 0.0;
    if (c.x == -2.0) {
      EXPECT_THROW(read_real(c.text, fx, sx), constraint_error);
      continue;
    }
    const both_forms run = read_real(c.text, fx, sx);
    EXPECT_DOUBLE_EQ(fx, c.x) << c.text;
    EXPECT_EQ(sx, fx) << c.text;
    run.expect_stop(';');
  }
}

// The value of a real of at most 18 digits before and after the point,
// formed as the sum of its two nine-digit halves, the fraction scaled by
// 10^-d and the whole by 10^e, each power formed in extended precision by
// repeated squaring and rounded to a double.
double reference_real(const std::string& whole, const std::string& fraction, int e) {
  auto halves = [](const std::string& digits) {
    const std::size_t n1 = digits.size() < 9 ? digits.size() : 9;
    const double i1 = n1 == 0 ? 0.0 : std::stod(digits.substr(0, n1));
    const std::string rest = digits.substr(n1);
    const double i2 = rest.empty() ? 0.0 : std::stod(rest);
    return i1 * std::pow(10.0, static_cast<double>(rest.size())) + i2;
  };
  auto power = [](int n) {
    long double r = 1.0L;
    for (int k = 0; k < (n < 0 ? -n : n); ++k) r *= 10.0L;  // exact up to 10^27
    return static_cast<double>(n < 0 ? 1.0L / r : r);
  };
  const double d = static_cast<double>(fraction.size());
  return (halves(whole) + halves(fraction) * power(-static_cast<int>(d))) * power(e);
}

TEST(ParseNumbers, RealsUpToEighteenDigitsAsFormed) {
  const unsigned seed = quellix::test_support::test_seed(std::random_device{}());
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> length(0, 18), digit(0, 9), exponent(-27, 27);
  for (int trial = 0; trial < quellix::test_support::rounds(3000); ++trial) {
    std::string whole, fraction;
    for (int k = length(rng); k > 0; --k) whole.push_back(static_cast<char>('0' + digit(rng)));
    for (int k = length(rng); k > 0; --k) fraction.push_back(static_cast<char>('0' + digit(rng)));
    if (whole.empty() && fraction.empty()) whole = "0";
    const int e = exponent(rng);
    const std::string text = whole + "." + fraction + "E" + std::to_string(e) + ";";
    double fx = 0.0, sx = 0.0;
    read_real(text, fx, sx);
    ASSERT_EQ(fx, reference_real(whole, fraction, e)) << text;
    ASSERT_EQ(sx, fx) << text;
    double nearest = 0.0;
    std::from_chars(text.data(), text.data() + text.size() - 1, nearest);
    // The formed value rounds the fraction, its scale and the power of ten
    // apart, so it may lie a few units in the last place from the nearest.
    ASSERT_NEAR(fx, nearest, 2e-15 * std::fabs(nearest)) << text;
  }
}

// Every power of ten within the range of doubles scales as the power formed
// by repeated squaring in extended precision and rounded to a double (a
// negative one as the reciprocal), to the bit.
TEST(ParseNumbers, EveryPowerOfTenAsFormed) {
  auto power = [](int e) {
    unsigned n = static_cast<unsigned>(e < 0 ? -e : e);
    long double result = 1.0L, base = 10.0L;
    while (n > 0) {
      if (n & 1) result *= base;
      n >>= 1;
      if (n > 0) base *= base;
    }
    return static_cast<double>(e < 0 ? 1.0L / result : result);
  };
  for (const char* digits : {"1", "3", "7", "123456789", "999999999999999999"}) {
    for (int e = -307; e <= 308; ++e) {
      const std::string text = std::string(digits) + "E" + std::to_string(e) + ";";
      const double want = std::stod(digits) * power(e);
      if (!std::isfinite(want)) continue;
      double fx = 0.0, sx = 0.0;
      read_real(text, fx, sx);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(fx), std::bit_cast<std::uint64_t>(want)) << text;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(sx), std::bit_cast<std::uint64_t>(want)) << text;
    }
  }
}

TEST(ParseNumbers, RealsBeyondTheRange) {
  for (const char* text : {"1e400", "-2.5E309",
                           "1"
                           "000000000000000000000000E300"}) {
    double fx = 0.0, sx = 0.0;
    EXPECT_THROW(read_real(text, fx, sx), constraint_error) << text;
  }
}

TEST(ParseNumbers, Complex) {
  const struct {
    const char* text;
    double x;
    char next;
  } cases[] = {
      {"4/8*", 0.5, '*'},       {"-2/4*", -0.5, '*'}, {"3/-2*", -1.5, '*'}, {"1.5E1/ 3*", 5.0, '*'},
      {"1.5E1 / 3", 15.0, ' '}, {"2.5*", 2.5, '*'},   {"-x", -1.0, 'x'},    {"6/ 4", 1.5, '\0'},
  };
  for (const auto& c : cases) {
    standard_complex_numbers::complex_number fx{9, 9}, sx{9, 9};
    const both_forms run(
        c.text, [&](file_type& f, char& ch) { parse(f, ch, fx); },
        [&](std::string_view s, integer& p) { parse(s, p, sx); });
    EXPECT_EQ(fx.re, c.x) << c.text;
    EXPECT_EQ(fx.im, 0.0) << c.text;
    EXPECT_EQ(sx.re, c.x) << c.text;
    EXPECT_EQ(sx.im, 0.0) << c.text;
    run.expect_stop(c.next);
  }
}

TEST(ParseNumbers, ComplexFailures) {
  // Constraint errors while reading or dividing become infinite_number.
  for (const char* text : {"1/0;", "0/0;", "1e400;", "2/1e400;", "4/;"}) {
    standard_complex_numbers::complex_number x{};
    file_type f;
    text_files::open_string(f, text);
    char ch = 0;
    text_files::get(f, ch);
    EXPECT_THROW(parse(f, ch, x), infinite_number) << text;
    integer p = 0;
    EXPECT_THROW(parse(std::string_view(text), p, x), infinite_number) << text;
  }
  // Other errors pass through: a quotient sign that ends the file.
  file_type f;
  text_files::open_string(f, "4/");
  char ch = 0;
  text_files::get(f, ch);
  standard_complex_numbers::complex_number x{};
  EXPECT_THROW(parse(f, ch, x), end_error);
}

namespace line_ends {

// How a reading of a complex number ended: its bits or the exception, and
// the character in hand after it.
struct complex_reading {
  std::uint64_t re = 0, im = 0;
  std::string failure;
  char next = 0;
  bool operator==(const complex_reading&) const = default;
};

std::string failure_of(const std::function<void()>& read) {
  try {
    read();
  } catch (const infinite_number&) {
    return "infinite_number";
  } catch (const end_error&) {
    return "end_error";
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

complex_reading from_file(file_type& f) {
  complex_reading r;
  char ch = ' ';
  standard_complex_numbers::complex_number x{};
  r.failure = failure_of([&] {
    text_files::get(f, ch);
    parse(f, ch, x);
  });
  r.re = std::bit_cast<std::uint64_t>(x.re);
  r.im = std::bit_cast<std::uint64_t>(x.im);
  r.next = ch;
  return r;
}

complex_reading from_string(const std::string& s) {
  complex_reading r;
  integer p = 0;
  standard_complex_numbers::complex_number x{};
  r.failure = failure_of([&] { parse(std::string_view(s), p, x); });
  r.re = std::bit_cast<std::uint64_t>(x.re);
  r.im = std::bit_cast<std::uint64_t>(x.im);
  r.next = s[static_cast<std::size_t>(p)];
  return r;
}

}  // namespace line_ends

// The file reader passes over line ends wherever they stand, so a number
// read from a file with line ends anywhere before its end is the number of
// the string without them, to the bit, ending at the same character; the
// reader takes the characters the file has read ahead in place, which this
// compares with the string reader on random texts.
TEST(ParseNumbers, FilesWithLineEndsReadAsStringsWithout) {
  test_support::seeded_random rng(122);
  const char* pieces[] = {"+",
                          "-",
                          " ",
                          "\r",
                          "0",
                          "7",
                          "12345678901234567890",
                          "3.25",
                          ".",
                          "E",
                          "e",
                          "E-",
                          "/",
                          "00",
                          "1E-400",
                          "9e+400",
                          "(",
                          ")",
                          "x",
                          "*",
                          "i",
                          "5",
                          "0.000000000000000001",
                          "1E2"};
  const int count = static_cast<int>(sizeof pieces / sizeof pieces[0]);
  for (int trial = 0; trial < quellix::test_support::rounds(20000); ++trial) {
    std::string plain_text;
    const int length = 1 + rng.below(6);
    for (int k = 0; k < length; ++k) plain_text += pieces[rng.below(count)];
    plain_text += ';';
    std::string with_line_ends;
    for (const char c : plain_text) {
      while (rng.below(5) == 0) with_line_ends += '\n';
      with_line_ends += c;
    }
    SCOPED_TRACE("text \"" + with_line_ends + "\"");
    file_type f;
    text_files::open_string(f, with_line_ends);
    ASSERT_EQ(line_ends::from_file(f), line_ends::from_string(plain_text));
  }
}

// At the end of a file a number ends with its last character in hand after
// one line end; after two the reader asks for a character that is not
// there. A number across the end of what a disk file has read ahead is read
// whole.
TEST(ParseNumbers, RealsAtTheEndOfAFile) {
  const struct {
    const char* text;
    double x;
    const char* failure;
  } cases[] = {
      {"2.5", 2.5, ""},        {"2.5\n", 2.5, ""}, {"2.5\n\n", 0.0, "end_error"},
      {"2.5\n\n;", 2.5, ""},   {"-\n5", -5.0, ""}, {"1\n2.\n5E\n1", 125.0, ""},
      {"1.5E+2\n", 150.0, ""}, {"7/\n2", 3.5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    file_type f;
    text_files::open_string(f, c.text);
    const line_ends::complex_reading r = line_ends::from_file(f);
    EXPECT_EQ(r.failure, c.failure);
    if (r.failure.empty()) {
      EXPECT_EQ(r.re, std::bit_cast<std::uint64_t>(c.x));
    }
  }
  const std::string name = ::testing::TempDir() + "quellix_number_across_chunks.txt";
  for (const std::size_t blanks : {65530u, 65535u, 65536u, 131070u}) {
    {
      std::FILE* out = std::fopen(name.c_str(), "w");
      ASSERT_NE(out, nullptr);
      const std::string text = std::string(blanks, ' ') + "123.456E+2\n;";
      std::fwrite(text.data(), 1, text.size(), out);
      std::fclose(out);
    }
    file_type f;
    text_files::open(f, text_files::file_mode::in_file, name);
    const line_ends::complex_reading r = line_ends::from_file(f);
    EXPECT_EQ(r.failure, "") << blanks;
    EXPECT_EQ(r.re, std::bit_cast<std::uint64_t>(123.456E+2)) << blanks;
    EXPECT_EQ(r.next, ';') << blanks;
    text_files::close(f);
  }
  std::remove(name.c_str());
}

}  // namespace test_standard_parse_numbers
