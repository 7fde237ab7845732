/*
 * Checks how naturals and integers turn into text and back, through files, strings and the current
 * input and output. Output is caught by written, which hands an in-memory file to a callable and
 * returns what it holds. Many of the file reads work with a character in hand: the caller passes
 * it in and gets back the one where reading stopped. The last test sends random numbers through
 * writing and then through both the string and the file reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/multprec_integer_numbers_io.hpp"
#include "numbers/multprec_natural_numbers_io.hpp"
#include "numbers/text_files.hpp"
#include "test_multprec_reference.hpp"

namespace test_multprec_numbers_io {

using namespace quellix;
namespace mnn = multprec_natural_numbers;
namespace mint = multprec_integer_numbers;
namespace nio = multprec_natural_numbers_io;
namespace iio = multprec_integer_numbers_io;
namespace ref = test_multprec;
using mint::integer_number;
using mnn::natural_number;
using words = std::vector<natural>;

natural_number of(const words& w) { return mnn::create(w); }
words words_of(const natural_number& n) { return {n.words().begin(), n.words().end()}; }

template <class Write>
std::string written(Write write) {
  text_files::file_type f;
  text_files::create_string(f);
  write(f);
  return f.text();
}

TEST(NaturalText, Writing) {
  struct {
    natural_number n;
    const char* text;
  } cases[] = {{of({0, 1}), "100000000"},
               {of({5, 0, 0}), "5"},
               {of({0, 0}), "0"},
               {natural_number(), "0"},
               {of({7, 12, 3}), "30000001200000007"}};
  for (const auto& c : cases) {
    EXPECT_EQ(written([&](auto& f) { nio::put(f, c.n); }), c.text);
    // The string is longer than the number: the text goes to the left end and the other places
    // must keep their #.
    std::string s(20, '#');
    nio::put(s, c.n);
    EXPECT_EQ(s, std::string(c.text) + std::string(20 - std::string(c.text).size(), '#'));
  }
  // Raw words are written with all eight digits each, top word first, so nothing is trimmed: {5,
  // 1} gives 00000001 and 00000005.
  EXPECT_EQ(written([](auto& f) { nio::put(f, words{5, 1}); }), "0000000100000005");
  EXPECT_EQ(written([](auto& f) { nio::put(f, words{0}); }), "00000000");
  EXPECT_EQ(written([](auto& f) { nio::put(f, of({42}), 5); }), "   42");
  // The empty number gets five blanks and its 0, six characters, as it counts no decimal places; a
  // width smaller than the number, as in the next line, cuts nothing.
  EXPECT_EQ(written([](auto& f) { nio::put(f, natural_number(), 5); }), "     0");
  EXPECT_EQ(written([](auto& f) { nio::put(f, of({0, 1}), 3); }), "100000000");
  std::string a(16, '#');
  nio::put(a, words{5, 1});
  EXPECT_EQ(a, "0000000100000005");

  // A string too short is refused and left as it was.
  std::string short_string = "abcd";
  EXPECT_THROW(nio::put(short_string, of({12345})), constraint_error);
  EXPECT_THROW(nio::put(short_string, words{1}), constraint_error);
  EXPECT_EQ(short_string, "abcd");
}

TEST(NaturalText, ReadingFromAFile) {
  // The field back is the character in hand after the read, and rest is what the file still holds.
  // In "12_345_678_9 rest" the blank has been taken, while a number at the end of a line leaves
  // its last digit in hand, since the reader does not step over the line end.
  struct {
    const char* text;
    const char* value;
    char back;
    const char* rest;
  } cases[] = {
      {"12_345_678_9 rest", "123456789", ' ', "rest"},
      {"987\nnext", "987", '7', "\nnext"},
      {"987", "987", '7', ""},
      {"5x", "5", 'x', ""},
      {"12__3;", "123", ';', ""},
      {"4_\n5", "4", '_', "\n5"},  // no continuation onto the next line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    text_files::file_type f;
    text_files::open_string(f, c.text);
    char ch = 0;
    text_files::get(f, ch);
    // A two-word old value shows whether the reader replaces n or adds to it.
    natural_number n = of({9, 9});
    nio::get(f, ch, n);
    EXPECT_EQ(ref::from_words(words_of(n)), c.value);
    EXPECT_EQ(ch, c.back);
    std::string rest;
    while (f.look() >= 0) {
      rest.push_back(static_cast<char>(f.look()));
      f.skip();
    }
    EXPECT_EQ(rest, c.rest);
  }
}

TEST(NaturalText, ReadingCutsIntoWordsAndReadsEveryDigit) {
  text_files::file_type f;
  text_files::open_string(f, "000000001234567890 ");
  char ch = 0;
  text_files::get(f, ch);
  natural_number n;
  nio::get(f, ch, n);
  EXPECT_EQ(words_of(n), (words{34567890, 12, 0}));  // 18 digits: three words

  // A number of 1200 digits is read whole.
  std::string digits(1200, '0');
  // Digits 1 to 9 in turn, with no zero at the front that from_words would trim; 1200 / 8 = 150
  // words gives the size 149.
  for (std::size_t i = 0; i < digits.size(); ++i) digits[i] = static_cast<char>('1' + i % 9);
  text_files::file_type g;
  text_files::open_string(g, "  " + digits + " 7");
  nio::get(g, n);
  EXPECT_EQ(ref::from_words(words_of(n)), digits);
  EXPECT_EQ(mnn::size(n), 149);
  nio::get(g, n);  // the next number follows
  EXPECT_TRUE(mnn::equal(n, 7));

  // Not a digit: zero, and the character comes back.
  text_files::file_type h;
  text_files::open_string(h, "ab");
  // The character in hand decides: 'z' is no digit, so n loses its old value 7 and becomes empty.
  ch = 'z';
  nio::get(h, ch, n);
  EXPECT_TRUE(mnn::empty(n));
  EXPECT_EQ(ch, 'z');
  text_files::file_type empty;
  text_files::open_string(empty, "");
  EXPECT_THROW(nio::get(empty, n), end_error);
}

TEST(NaturalText, ReadingFromAString) {
  // The number of words follows the length of the string, length / 8 + 1: eight characters give
  // 12345678 and a zero word, sixteen give three words, and an empty string gives one.
  struct {
    const char* text;
    words value;
  } cases[] = {{"123456789", {23456789, 1}},
               {"12345678", {12345678, 0}},
               {"7", {7}},
               {"", {0}},
               {"1234567812345678", {12345678, 12345678, 0}},
               {"12x45", {1245}}};  // another character takes a place
  for (const auto& c : cases) {
    natural_number n;
    nio::get(c.text, n);
    EXPECT_EQ(words_of(n), c.value) << c.text;
  }
  EXPECT_EQ(nio::expo(), 8);
  nio::initialise();
  EXPECT_EQ(nio::expo(), 8);
}

TEST(IntegerText, Writing) {
  // -5 / 7 cuts to zero but keeps the minus and a stored word, so it prints as -0; an integer with
  // the minus and no words prints as plain 0.
  const integer_number minus_zero = mint::create(-5) / 7;
  struct {
    integer_number x;
    const char* text;
    const char* width5;
  } cases[] = {{mint::create(-42), "-42", "  -42"},
               {minus_zero, "-0", "    -0"},
               {integer_number(), "0", "    0"},
               {mint::create(42), "42", "   42"},
               {integer_number(true, natural_number()), "0", "     0"},
               {integer_number(false, natural_number()), "0", "     0"},
               {mint::create(-123456), "-123456", "-123456"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(written([&](auto& f) { iio::put(f, c.x); }), c.text);
    EXPECT_EQ(written([&](auto& f) { iio::put(f, c.x, 5); }), c.width5);
    std::string s(8, '.');
    iio::put(s, c.x);
    EXPECT_EQ(s.substr(0, std::string(c.text).size()), c.text);
    EXPECT_EQ(s.substr(std::string(c.text).size()),
              std::string(8 - std::string(c.text).size(), '.'));
  }
  std::string two = "##";
  EXPECT_THROW(iio::put(two, mint::create(-42)), constraint_error);
  EXPECT_EQ(two, "##");
  std::string none;
  EXPECT_THROW(iio::put(none, integer_number()), constraint_error);
}

TEST(IntegerText, Reading) {
  // A sign with no digit after it gives 0 and leaves the following character in hand; a sign
  // already in hand applies to the digits in the file, as with '-' and "7".
  struct {
    const char* text;
    char first;  // the character in hand (0: read it from the file)
    const char* value;
    char back;
  } cases[] = {
      {" -17x", ' ', "-17", 'x'},  // c is the first of two blanks
      {"+5", 0, "5", '5'},        {"-12_000;", 0, "-12000", ';'},
      {"-x", 0, "0", 'x'},        {"7", '-', "-7", '7'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    text_files::file_type f;
    text_files::open_string(f, c.text);
    char ch = c.first;
    if (ch == 0) text_files::get(f, ch);
    integer_number x = mint::create(99);
    iio::get(f, ch, x);
    EXPECT_EQ(written([&](auto& g) { iio::put(g, x); }), c.value);
    EXPECT_EQ(ch, c.back);
  }
  // Without a character in hand: blanks and a line ending in blanks first.
  text_files::file_type f;
  text_files::open_string(f, "  \n  -3 4");
  integer_number x;
  iio::get(f, x);
  EXPECT_TRUE(mint::equal(x, -3));
  iio::get(f, x);
  EXPECT_TRUE(mint::equal(x, 4));

  // The sign counts toward the length that sets the size: -1234567 has eight characters and gets a
  // second, zero word, though its seven digits fit one.
  struct {
    const char* text;
    const char* value;
    natural size;
  } strings[] = {{"-12345678", "-12345678", 1},
                 {"+123456789", "123456789", 1},
                 {"42", "42", 0},
                 {"-", "-0", 0},
                 {"-1234567", "-1234567", 1}};
  for (const auto& c : strings) {
    SCOPED_TRACE(c.text);
    iio::get(c.text, x);
    EXPECT_EQ(written([&](auto& g) { iio::put(g, x); }), c.value);
    EXPECT_EQ(mint::size(x), c.size);
  }
}

TEST(MultiprecisionText, CurrentInputAndOutput) {
  text_files::file_type in, out;
  text_files::open_string(in, "123 -45 678\n9");
  text_files::create_string(out);
  {
    // Calls without a file argument use the current files, which are in and out while these two
    // objects live.
    text_files::redirect_input ri(in);
    text_files::redirect_output ro(out);
    natural_number n;
    nio::get(n);
    nio::put(n);
    nio::put(n, 5);
    integer_number x;
    iio::get(x);
    iio::put(x);
    iio::put(x, 6);
    char c = ' ';
    nio::get(c, n);  // c is a blank: the natural reader takes no digit
    EXPECT_TRUE(mnn::empty(n));
    // The blank behind -45 went with the integer read, so this picks up the 6 and the natural
    // reader can begin with it.
    text_files::get(c);
    nio::get(c, n);
    nio::put(words{n.words().begin(), n.words().end()});
    text_files::get(c);  // past the line end, to the 9
    iio::get(c, x);
    iio::put(x);
  }
  EXPECT_EQ(out.text(),
            "123  123-45   -4500000678"
            "9");
}

// Writing and reading back gives the same value, for random numbers of many
// words.
TEST(MultiprecisionText, RoundTrips) {
  const auto seed = ref::test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  ref::word_source src(seed + 30);
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const integer_number x(src.pick(2) == 0, of(src.words(20, true)));
    const std::string text = written([&](auto& f) { iio::put(f, x); });
    const std::string digits = ref::from_words(words_of(x.magnitude()));
    ASSERT_EQ(text, (mint::negative(x) ? "-" : "") + digits);
    integer_number back;
    iio::get(text, back);
    ASSERT_TRUE(mint::equal(back, x));
    text_files::file_type f;
    text_files::open_string(f, text + "\n");
    iio::get(f, back);
    ASSERT_TRUE(mint::equal(back, x));
    // Compared apart from the value, so that a zero written with a minus must come back with it.
    ASSERT_EQ(back.plus(), x.plus());
  }
}

}  // namespace test_multprec_numbers_io
