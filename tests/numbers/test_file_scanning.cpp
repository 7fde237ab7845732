/*
 * Checks the searches for a banner, for a single character and for the digits of a line in a text
 * file. Most cases open a string as the file, run one search and then drain the file with rest_of,
 * so that the place where reading stopped is tested along with the answer. Draining uses the file
 * up, so it comes last in a case, and the next open_string starts the same file object over with
 * new text. One test goes through a real file on disk instead.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "numbers/file_scanning.hpp"

namespace test_file_scanning {

using namespace quellix;
using namespace quellix::text_files;
using namespace quellix::file_scanning;

// The characters that remain in a file, line ends included.
std::string rest_of(file_type& f) {
  std::string rest;
  // The look-ahead is kept as an int because a negative value marks the end of the file; look does
  // not consume, so skip must follow or the loop would not advance.
  for (int c = f.look(); c >= 0; c = f.look()) {
    rest.push_back(static_cast<char>(c));
    f.skip();
  }
  return rest;
}

struct banner_case {
  const char* text;
  const char* banner;
  bool found;
  const char* rest;  // what remains after the search
};

// GoogleTest finds this function by the type of its argument and uses it to show the parameter of
// a failing case.
void PrintTo(const banner_case& c, std::ostream* os) {
  *os << "text \"" << c.text << "\" banner \"" << c.banner << '"';
}

class BannerScan : public ::testing::TestWithParam<banner_case> {};

TEST_P(BannerScan, FindsTheBannerAndStopsRightAfterIt) {
  const banner_case& c = GetParam();
  file_type f;
  open_string(f, c.text);
  EXPECT_EQ(scan(f, c.banner), c.found);
  EXPECT_EQ(rest_of(f), c.rest);
}

// For "ababc" in "abababc!" the fifth character a breaks a match of four, but "aba" is again a
// start of the banner, so the match goes on from three characters and ends before "!". Starting
// afresh after the mismatch would miss it. An empty banner is not found and reads nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, BannerScan,
    ::testing::Values(banner_case{"xxTHE SOLUTIONS : 3", "THE SOLUTIONS : ", true, "3"},
                      banner_case{"2\nx+y;\nx-y;\n\nTHE SOLUTIONS : 1 2\n===", "THE SOLUTIONS : ",
                                  true, "1 2\n==="},
                      // a banner split by a line end is found
                      banner_case{"sys\nTHE SOLU\nTIONS : 7\n", "THE SOLUTIONS : ", true, "7\n"},
                      // an occurrence starting inside a partial match is found
                      banner_case{"aab", "ab", true, ""},
                      banner_case{"aaab\nz", "aab", true, "\nz"},
                      banner_case{"abababc!", "ababc", true, "!"},
                      banner_case{"THE THE SOLUTIONS : 4", "THE SOLUTIONS : ", true, "4"},
                      // matching is exact: case matters
                      banner_case{"the solutions : 3", "THE SOLUTIONS : ", false, ""},
                      banner_case{"", "a", false, ""}, banner_case{"\n\n\n", "a", false, ""},
                      banner_case{"abc\n", "abd", false, "\n"},
                      banner_case{"abc", "", false, "abc"}));

// A failed search stays in front of the line end, which is why the rest begins with "\n"; the
// caller still has to skip it to reach the next line.
TEST(FileScanning, ScanLineStopsAtTheEndOfTheLine) {
  file_type f;
  open_string(f, "first line\nbanner here\n");
  EXPECT_FALSE(scan_line(f, "banner"));
  EXPECT_TRUE(end_of_line(f));
  EXPECT_EQ(rest_of(f), "\nbanner here\n");

  open_string(f, "a banner : 5\nnext");
  EXPECT_TRUE(scan_line(f, "banner : "));
  EXPECT_EQ(rest_of(f), "5\nnext");

  // a partial match at the end of a line is not continued on the next one
  open_string(f, "xx THE\n SOLUTIONS");
  EXPECT_FALSE(scan_line(f, "THE SOLUTIONS"));
  EXPECT_EQ(rest_of(f), "\n SOLUTIONS");
}

TEST(FileScanning, ScanAndSkipStandsAtTheStartOfTheNextLine) {
  file_type f;
  open_string(f, "header\nTHE SOLUTIONS : 2 3\nfirst\n");
  // Finding the banner leaves " : 2 3" on its line; that remainder and the line end are skipped
  // too, so the next character read is the f of "first".
  EXPECT_TRUE(scan_and_skip(f, "THE SOLUTIONS"));
  char ch = 0;
  get(f, ch);
  EXPECT_EQ(ch, 'f');

  // found at the very end of the file: nothing left to skip, no error
  open_string(f, "xx END");
  EXPECT_TRUE(scan_and_skip(f, "END"));
  EXPECT_TRUE(end_of_file(f));

  open_string(f, "no banner\nat all\n");
  EXPECT_FALSE(scan_and_skip(f, "THE SOLUTIONS"));
  EXPECT_TRUE(end_of_file(f));
}

TEST(FileScanning, ScanForACharacter) {
  file_type f;
  open_string(f, "ab\ncd;ef");
  EXPECT_TRUE(scan(f, ';'));
  EXPECT_EQ(rest_of(f), "ef");

  open_string(f, "ab\ncd\n\n\n");  // trailing empty lines end the scan quietly
  EXPECT_FALSE(scan(f, ';'));
  EXPECT_TRUE(end_of_file(f));

  open_string(f, "");
  EXPECT_FALSE(scan(f, 'x'));
}

// Every digit on the line is joined and the other characters are passed over: " 12 x3" grows
// through 1 and 12 to 123. A line without digits gives 0, and the line end is left unread.
TEST(FileScanning, ScanLineForNumber) {
  struct {
    const char* text;
    natural value;
    const char* rest;
  } cases[] = {
      {" 12 x3\nnext", 123, "\nnext"},    {"3 4", 34, ""}, {"\n5", 0, "\n5"},
      {"no digits\n", 0, "\n"},           {"", 0, ""},     {"007", 7, ""},
      {"2147483647\n", 2147483647, "\n"},
  };
  for (const auto& c : cases) {
    file_type f;
    open_string(f, c.text);
    EXPECT_EQ(scan_line_for_number(f), c.value) << c.text;
    EXPECT_EQ(rest_of(f), c.rest) << c.text;
  }
  file_type f;
  // One more than the largest value accepted above, so the number must raise rather than wrap
  // around.
  open_string(f, "2147483648\n");
  EXPECT_THROW(scan_line_for_number(f), constraint_error);
}

TEST(FileScanning, ScanFindsTheBannerInAFileOnDisk) {
  const std::string name = ::testing::TempDir() + "quellix_scan_test.txt";
  {
    file_type out;
    create(out, file_mode::out_file, name);
    put_line(out, "2");
    put_line(out, " x + y;");
    put(out, "THE SOLUTIONS : ");
    put_line(out, "  12 3");
    // Closed before it is opened for reading, so that text still buffered has reached the disk.
    close(out);
  }
  file_type f;
  open(f, file_mode::in_file, name);
  EXPECT_TRUE(scan(f, "THE SOLUTIONS : "));
  EXPECT_EQ(scan_line_for_number(f), 123);
  close(f);
  std::remove(name.c_str());
}

}  // namespace test_file_scanning
