/*
 * Checks the conversions between characters, digit strings and numbers, the two functions that
 * read past blanks or underscores, and the substring search scan. The reading tests open a string
 * as a text file and call the function repeatedly on it, so each call goes on where the one before
 * stopped and their order matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "numbers/characters_and_numbers.hpp"
#include "numbers/string_parsing.hpp"

namespace test_characters_and_numbers {

using namespace quellix;
using namespace quellix::characters_and_numbers;
using quellix::text_files::file_type;

TEST(CharacterConversions, DigitsAndValues) {
  for (char c = '0'; c <= '9'; ++c) {
    EXPECT_EQ(convert(c), c - '0');
    EXPECT_EQ(convert_hexadecimal(c), c - '0');
  }
  // The value 10 marks a character that is no digit; '/' and ':' are the direct neighbours of '0'
  // and '9' in ASCII.
  for (const char c : {'x', ' ', 'A', '/', ':', '\0'}) EXPECT_EQ(convert(c), 10) << c;
  EXPECT_EQ(convert_hexadecimal('A'), 10);
  EXPECT_EQ(convert_hexadecimal('F'), 15);
  // Here 16 is the mark, as 10 is the value of 'A'. Lower case letters are not taken as digits.
  EXPECT_EQ(convert_hexadecimal('a'), 16);
  EXPECT_EQ(convert_hexadecimal('G'), 16);
  EXPECT_EQ(convert_hexadecimal('@'), 16);

  EXPECT_EQ(convert_decimal(0), '0');
  EXPECT_EQ(convert_decimal(7), '7');
  // A number outside the range gives '0', so the result alone does not tell it from a real zero.
  EXPECT_EQ(convert_decimal(10), '0');
  EXPECT_EQ(convert_decimal(-1), '0');
  EXPECT_EQ(convert_hexadecimal(natural{9}), '9');
  EXPECT_EQ(convert_hexadecimal(natural{11}), 'B');
  EXPECT_EQ(convert_hexadecimal(natural{15}), 'F');
  EXPECT_EQ(convert_hexadecimal(natural{16}), '0');
  EXPECT_EQ(convert_hexadecimal(natural{0}), '0');
}

TEST(CharacterConversions, StringsAndNaturals) {
  // Characters that are no digits are passed over and do not end the number: 1, 12, then 3 makes
  // 123.
  EXPECT_EQ(convert(std::string_view("12ab3")), 123);
  EXPECT_EQ(convert(std::string_view("")), 0);
  EXPECT_EQ(convert(std::string_view("1_000")), 1000);
  EXPECT_EQ(convert(std::string_view("1 0 0 0")), 1000);
  // The largest 32-bit signed value still converts; one more throws instead of wrapping around.
  EXPECT_EQ(convert(std::string_view("2147483647")), 2147483647);
  EXPECT_THROW(convert(std::string_view("2147483648")), constraint_error);
  EXPECT_EQ(convert_to_double("12ab3"), 123.0);
  EXPECT_EQ(convert_to_double("x"), 0.0);
  // Beyond the integer range, yet exact as a double, so comparing for equality is sound.
  EXPECT_EQ(convert_to_double("100000000000000000000"), 1.0e20);

  EXPECT_EQ(convert(natural{0}), "0");
  EXPECT_EQ(convert(natural{7}), "7");
  EXPECT_EQ(convert(natural{1090}), "1090");
  EXPECT_EQ(convert(natural{2147483647}), "2147483647");
  EXPECT_THROW(convert(natural{-1}), constraint_error);
}

TEST(CharacterConversions, Codes) {
  EXPECT_EQ(character_to_integer('A'), 65);
  // Where char is signed, '\xff' holds -1; the code must still come out as 255.
  EXPECT_EQ(character_to_integer('\xff'), 255);
  EXPECT_EQ(character_to_integer('\0'), 0);
  for (integer i = 0; i <= 255; ++i) EXPECT_EQ(character_to_integer(integer_to_character(i)), i);
  EXPECT_THROW(integer_to_character(256), constraint_error);
  EXPECT_THROW(integer_to_character(-1), constraint_error);
}

TEST(SkipSpaces, PassesOverBlanksAndLines) {
  file_type f;
  text_files::open_string(f, "   7\n");
  EXPECT_EQ(skip_spaces(f), '7');

  // A blank that ends its line is returned; reading goes on on the next line.
  file_type g;
  text_files::open_string(g, "  \n7");
  EXPECT_EQ(skip_spaces(g), ' ');
  char ch = 0;
  text_files::get(g, ch);
  EXPECT_EQ(ch, '7');

  file_type h;
  text_files::open_string(h, "\n\n  x");
  EXPECT_EQ(skip_spaces(h), 'x');

  file_type blanks;
  text_files::open_string(blanks, "   ");
  // The last blank ends its line and is returned; only the next call finds nothing left and
  // throws.
  EXPECT_EQ(skip_spaces(blanks), ' ');
  EXPECT_THROW(skip_spaces(blanks), end_error);
}

TEST(SkipUnderscores, JoinsGroups) {
  file_type f;
  text_files::open_string(f, "__5 _\n_6");
  EXPECT_EQ(skip_underscores(f), '5');
  // Blanks are not skipped, only underscores.
  EXPECT_EQ(skip_underscores(f), ' ');
  EXPECT_EQ(skip_underscores(f), '_');  // ends its line
  EXPECT_EQ(skip_underscores(f), '6');
  file_type empty;
  text_files::open_string(empty, "");
  EXPECT_THROW(skip_underscores(empty), end_error);
}

TEST(StringParsing, Scan) {
  using string_parsing::scan;
  // The result is the zero-based index of the last matched character: "t :" covers 3 to 5. No
  // match gives -1.
  EXPECT_EQ(scan("xx t : 1", "t :"), 5);
  EXPECT_EQ(scan("xx t : 1", "t ;"), -1);
  EXPECT_EQ(scan("", "t"), -1);
  EXPECT_EQ(scan("abc", "abcd"), -1);
  EXPECT_EQ(scan("abc", "abc"), 2);
  EXPECT_EQ(scan("abc", ""), -1);
  // A match that starts inside a partial match is found.
  EXPECT_EQ(scan("aab", "ab"), 2);
  EXPECT_EQ(scan("ababac", "abac"), 5);
  // The first "THE SOLUTIONS " fails at its 15th character, 'T' against ':'. The match starts at
  // 14 and, being 15 long, ends at 28.
  EXPECT_EQ(scan("THE SOLUTIONS THE SOLUTIONS : 2", "THE SOLUTIONS :"), 28);
}

}  // namespace test_characters_and_numbers
