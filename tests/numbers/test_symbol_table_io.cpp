/*
 * Checks reading and writing of single symbols, with string files standing in for real input and
 * output. The readers come in two kinds: get takes a word up to a blank or a chosen delimiter,
 * while parse_symbol also stops at operators. Many forms carry one character in and out through
 * ch, so a caller first takes a character from the file and afterwards finds in ch the one that
 * ended the symbol, or its last character if the line or file ended. Only the last test touches
 * the shared symbol table, and it clears the table itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "numbers/symbol_table.hpp"
#include "numbers/symbol_table_io.hpp"
#include "numbers/text_files.hpp"

namespace test_symbol_table_io {

using namespace quellix;
namespace st = symbol_table;
namespace io = symbol_table_io;
using st::symbol;
using text_files::file_type;

std::string name(const symbol& sb) {
  file_type out;
  text_files::create_string(out);
  io::put(out, sb);
  return out.text();
}

TEST(SymbolTableIo, GetReadsAWord) {
  file_type f;
  text_files::open_string(f, "   x1 y");
  symbol sb;
  char ch = 0;
  // The reader expects its first character to be taken already. On return ch holds the blank after
  // "x1", which is consumed, so the next call starts at "y".
  text_files::get(f, ch);
  io::get(f, ch, sb);
  EXPECT_EQ(name(sb), "x1");
  EXPECT_EQ(ch, ' ');
  io::get(f, sb);
  EXPECT_EQ(name(sb), "y");
}

TEST(SymbolTableIo, GetStopsAtTheLineEndWithoutConsumingIt) {
  file_type f;
  text_files::open_string(f, "x1\nz\n");
  symbol sb;
  char ch = 0;
  text_files::get(f, ch);
  io::get(f, ch, sb);
  EXPECT_EQ(name(sb), "x1");
  // A line end is never handed over in ch: it still holds the last letter of the word, and the
  // line end waits in the file.
  EXPECT_EQ(ch, '1');
  EXPECT_TRUE(text_files::end_of_line(f));
  io::get(f, sb);  // blank lines and leading blanks are passed over
  EXPECT_EQ(name(sb), "z");
  EXPECT_THROW(io::get(f, sb), end_error);
}

TEST(SymbolTableIo, GetWithADelimiter) {
  // A delimiter in first place belongs to the word, as in ";x". In the last case the file ends the
  // word, so ch keeps its last letter. Each case starts with a blank in ch, which is skipped.
  struct {
    const char* text;
    const char* word;
    char ch;
  } cases[] = {
      {"x;", "x", ';'},
      {";x y", ";x", ' '},
      {"ab;cd", "ab", ';'},
      {"  q", "q", 'q'},
  };
  for (const auto& c : cases) {
    file_type f;
    text_files::open_string(f, c.text);
    symbol sb;
    char ch = ' ';
    io::get(f, ch, sb, ';');
    EXPECT_EQ(name(sb), c.word) << c.text;
    EXPECT_EQ(ch, c.ch) << c.text;
  }
  file_type f;
  text_files::open_string(f, "\n  w;v");
  symbol sb;
  io::get(f, sb, ';');
  EXPECT_EQ(name(sb), "w");
}

TEST(SymbolTableIo, GetKeepsTheRestOfALongWordUnread) {
  file_type f;
  text_files::open_string(f, std::string(85, 'a') + "bc");
  symbol sb;
  io::get(f, sb);
  EXPECT_EQ(name(sb), std::string(80, 'a'));
  // The word stops after 80 characters with the 81st still in the file: 85 - 80 = 5 letters "a"
  // remain before "bc".
  EXPECT_EQ(text_files::get_line(f), "aaaaabc");
}

TEST(SymbolTableIo, GetOnTheCurrentInput) {
  file_type f;
  text_files::open_string(f, " ab cd;e");
  text_files::redirect_input guard(f);
  symbol sb;
  io::get(sb);
  EXPECT_EQ(name(sb), "ab");
  io::get(sb, ';');
  EXPECT_EQ(name(sb), "cd");
  char ch = 'e';
  text_files::get(ch);
  ch = 'k';
  // The input is used up by now, so the given character alone forms the word.
  io::get(ch, sb);
  EXPECT_EQ(name(sb), "k");
}

TEST(SymbolTableIo, ParseSymbolFromAFile) {
  // A slash does not end a name, but a carriage return does. An operator at the start gives the
  // empty symbol and stays in ch. A line end between letters is passed over, so "ab" and "cd" join
  // into one name.
  struct {
    const char* text;
    const char* word;
    char ch;
  } cases[] = {
      {"x2*y", "x2", '*'}, {"x2/y ", "x2/y", ' '}, {"ab+", "ab", '+'},       {"z^2", "z", '^'},
      {"q)", "q", ')'},    {"w;", "w", ';'},       {"v-1", "v", '-'},        {"u\r\n", "u", '\r'},
      {"+x", "", '+'},     {"tail", "tail", 'l'},  {"ab\ncd ", "abcd", ' '},
  };
  for (const auto& c : cases) {
    file_type f;
    text_files::open_string(f, c.text);
    symbol sb;
    char ch = 0;
    text_files::get(f, ch);
    io::parse_symbol(f, ch, sb);
    EXPECT_EQ(name(sb), c.word) << c.text;
    EXPECT_EQ(ch, c.ch) << c.text;
  }
}

TEST(SymbolTableIo, ParseSymbolRejectsCallsAndOverlongNames) {
  // An opening bracket is an error both at the start and after a name, unlike the other operators,
  // which merely end it. A name of 81 characters is refused, not cut as create does.
  const std::string texts[] = {"a(", "(x", std::string(81, 'n') + "*"};
  for (const std::string& text : texts) {
    file_type f;
    text_files::open_string(f, text);
    symbol sb;
    char ch = 0;
    text_files::get(f, ch);
    EXPECT_THROW(io::parse_symbol(f, ch, sb), st::invalid_symbol) << text;
    integer p = 0;
    EXPECT_THROW(io::parse_symbol(text, p, sb), st::invalid_symbol) << text;
  }
  file_type f;
  text_files::open_string(f, std::string(80, 'n') + "*");
  symbol sb;
  char ch = 0;
  text_files::get(f, ch);
  io::parse_symbol(f, ch, sb);  // exactly 80 characters fit
  EXPECT_EQ(name(sb), std::string(80, 'n'));
  EXPECT_EQ(ch, '*');
}

TEST(SymbolTableIo, ParseSymbolFromAString) {
  // Here p is a zero-based index that moves to the character ending the name, or to the text's
  // length: "(a" from 1 ends at 2. Unlike the file form, a line end stops the name.
  struct {
    const char* text;
    integer p, end;
    const char* word;
  } cases[] = {
      {"x+y", 0, 1, "x"},     {"x+y", 2, 3, "y"}, {"x+y", 1, 1, ""}, {"ab2^3", 0, 3, "ab2"},
      {"a/b c", 0, 3, "a/b"}, {"k\n", 0, 1, "k"}, {"(a", 1, 2, "a"},
  };
  for (const auto& c : cases) {
    symbol sb;
    integer p = c.p;
    io::parse_symbol(c.text, p, sb);
    EXPECT_EQ(name(sb), c.word) << c.text << " at " << c.p;
    EXPECT_EQ(p, c.end) << c.text << " at " << c.p;
  }
  symbol sb;
  // The index must point at a character of the text, so for "x" only 0 is allowed.
  integer p = -1;
  EXPECT_THROW(io::parse_symbol("x", p, sb), constraint_error);
  p = 1;
  EXPECT_THROW(io::parse_symbol("x", p, sb), constraint_error);
}

TEST(SymbolTableIo, PutAndWrite) {
  symbol leading_blank = st::create(" x");
  EXPECT_EQ(name(leading_blank), "");
  st::init(3);
  st::add(st::create("x"));
  st::add(st::create("y"));
  file_type out;
  text_files::create_string(out);
  // A blank goes before each symbol, including the first, and the free third position is not
  // written. A plain put adds no blank, which is why "z" directly follows "y" below.
  io::write(out);
  EXPECT_EQ(out.text(), " x y");
  file_type current;
  text_files::create_string(current);
  {
    text_files::redirect_output guard(current);
    io::write();
    io::put(st::create("z"));
  }
  EXPECT_EQ(current.text(), " x yz");
  // Leaves no table behind for later tests, and sets up the last check: writing without a table
  // gives no text.
  st::clear();
  file_type none;
  text_files::create_string(none);
  io::write(none);
  EXPECT_EQ(none.text(), "");
}

}  // namespace test_symbol_table_io
