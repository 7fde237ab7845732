#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../common/seeded_random.hpp"
#include "numbers/text_files.hpp"

namespace test_text_files {

using namespace quellix;
using namespace quellix::text_files;

TEST(TextFiles, GetPassesOverLineEnds) {
  file_type f;
  open_string(f, "a\n\nb\n");
  char ch = 0;
  get(f, ch);
  EXPECT_EQ(ch, 'a');
  EXPECT_TRUE(end_of_line(f));
  EXPECT_FALSE(end_of_file(f));
  get(f, ch);
  EXPECT_EQ(ch, 'b');
  EXPECT_TRUE(end_of_line(f));
  EXPECT_TRUE(end_of_file(f));  // the last line ends with a line end
  EXPECT_THROW(get(f, ch), end_error);
}

TEST(TextFiles, LinesAndLookAhead) {
  file_type f;
  open_string(f, "first line\r\nsecond\nthird");
  EXPECT_EQ(get_line(f), "first line\r");
  char ch = 0;
  bool eol = false;
  look_ahead(f, ch, eol);
  EXPECT_EQ(ch, 's');
  EXPECT_FALSE(eol);
  skip_line(f);
  EXPECT_EQ(get_line(f), "third");
  EXPECT_TRUE(end_of_file(f));
  EXPECT_THROW(skip_line(f), end_error);
  EXPECT_THROW(get_line(f), end_error);
}

TEST(TextFiles, WritesAndRedirection) {
  file_type out;
  create_string(out);
  {
    redirect_output guard(out);
    put("x = ");
    put('1');
    new_line();
    put_line("done");
  }
  EXPECT_EQ(out.text(), "x = 1\ndone\n");

  file_type in;
  open_string(in, "yes\n");
  redirect_input guard(in);
  EXPECT_EQ(get_line(), "yes");
  EXPECT_TRUE(end_of_file());
}

TEST(TextFiles, DiskFilesAndOpeningErrors) {
  const std::string name = ::testing::TempDir() + "quellix_text_files_test.txt";
  file_type f;
  create(f, file_mode::out_file, name);
  put_line(f, "12 34");
  close(f);
  open(f, file_mode::append_file, name);
  put(f, "56");
  close(f);
  open(f, file_mode::in_file, name);
  EXPECT_EQ(get_line(f), "12 34");
  EXPECT_EQ(get_line(f), "56");
  EXPECT_TRUE(end_of_file(f));
  close(f);
  std::remove(name.c_str());

  file_type g;
  EXPECT_THROW(open(g, file_mode::in_file, "/nonexistent-folder/x.txt"), name_error);
  EXPECT_THROW(open(g, file_mode::append_file, name), name_error);  // removed above
  EXPECT_FALSE(std::ifstream(name).good());
  EXPECT_THROW(open(g, file_mode::in_file, ::testing::TempDir()), use_error);
}

// Reset reads an input file again from its first character: a string file
// from the start of its text, a disk file from its start even when reading
// went past the first read-ahead chunk (the file spans several of them).
TEST(TextFiles, ResetReadsAgainFromTheFirstCharacter) {
  file_type s;
  open_string(s, "ab\ncd\n");
  EXPECT_EQ(get_line(s), "ab");
  char ch = ' ';
  get(s, ch);
  EXPECT_EQ(ch, 'c');
  reset(s);
  EXPECT_EQ(get_line(s), "ab");
  EXPECT_EQ(get_line(s), "cd");
  EXPECT_TRUE(end_of_file(s));
  reset(s);
  get(s, ch);
  EXPECT_EQ(ch, 'a');

  const std::string name = ::testing::TempDir() + "quellix_text_files_reset.txt";
  file_type f;
  create(f, file_mode::out_file, name);
  const std::string filler(100000, 'x');
  put_line(f, "first");
  put_line(f, filler);
  put_line(f, "last");
  EXPECT_THROW(reset(f), mode_error);  // open for writing
  close(f);
  open(f, file_mode::in_file, name);
  EXPECT_EQ(get_line(f), "first");
  EXPECT_EQ(get_line(f), filler);
  EXPECT_EQ(get_line(f), "last");
  EXPECT_TRUE(end_of_file(f));
  reset(f);
  get(f, ch);
  EXPECT_EQ(ch, 'f');
  EXPECT_EQ(get_line(f), "irst");
  close(f);
  std::remove(name.c_str());

  EXPECT_THROW(reset(standard_input()), use_error);
  file_type closed;
  EXPECT_THROW(reset(closed), status_error);
}

// The place of the last character taken, against a count of the line ends
// before it: in a string file, and in a disk file of random lines (short,
// empty, and longer than a read-ahead chunk) read by every way of taking
// characters, so that the place is also right after the buffer dropped
// what it held.
TEST(TextFiles, PlaceOfTheLastCharacterTaken) {
  const auto expected_place = [](const std::string& text, std::size_t taken) {
    file_type::place p;
    if (taken == 0) return p;
    const std::size_t at = taken - 1;
    const std::string before = text.substr(0, at);
    const std::size_t last = before.rfind('\n');
    p.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    p.column = at - (last == std::string::npos ? 0 : last + 1) + 1;
    return p;
  };
  file_type s;
  open_string(s, "ab\ncd");
  EXPECT_EQ(s.last_taken().line, 0u);
  char ch = ' ';
  get(s, ch);
  EXPECT_EQ(s.last_taken().line, 1u);
  EXPECT_EQ(s.last_taken().column, 1u);
  get(s, ch);
  get(s, ch);  // passes over the line end to the "c"
  EXPECT_EQ(s.last_taken().line, 2u);
  EXPECT_EQ(s.last_taken().column, 1u);

  quellix::test_support::seeded_random rng(141);
  std::string text;
  while (text.size() < 300000) {
    const int kind = rng.below(4);
    const std::size_t length = kind == 0 ? 0 : kind == 3 ? 70000 + rng.below(1000) : rng.below(80);
    text += std::string(length, 'a' + static_cast<char>(rng.below(26))) + "\n";
  }
  const std::string name = ::testing::TempDir() + "quellix_text_files_place.txt";
  {
    file_type f;
    create(f, file_mode::out_file, name);
    put(f, text);
    close(f);
  }
  file_type f;
  open(f, file_mode::in_file, name);
  while (f.look() >= 0) {
    switch (rng.below(3)) {
      case 0:
        f.skip();
        break;
      case 1:
        if (!end_of_file(f)) get(f, ch);
        break;
      default:
        f.skip(std::min<std::size_t>(f.ahead().size(), static_cast<std::size_t>(rng.below(5000))));
    }
    const file_type::place want = expected_place(text, f.taken());
    const file_type::place got = f.last_taken();
    ASSERT_EQ(got.line, want.line) << f.taken();
    ASSERT_EQ(got.column, want.column) << f.taken();
  }
  close(f);
  std::remove(name.c_str());
}

}  // namespace test_text_files
