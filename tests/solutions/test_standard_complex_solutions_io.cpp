/*
 * Checks the text format of solution lists in both directions: solutions built in memory are
 * written and compared with golden files, and text made by hand or by the writers is read back and
 * checked value by value. The symbol table is state shared by the writers and the reader: it
 * decides the names and the order of the coordinates, so a test that depends on names sets or
 * clears the table before it writes or reads. Lists built or read here belong to the test, which
 * releases them with deep_clear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "../numbers/dialogue_transcript.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "solutions_text_helpers.hpp"

namespace test_standard_complex_solutions_io {

using namespace quellix;
using namespace quellix::standard_complex_solutions;
using namespace quellix::standard_complex_solutions_io;
using solutions_text::golden;
using solutions_text::messages;
using solutions_text::names;
using solutions_text::written;
using standard_complex_numbers::create;
using text_files::file_type;
using text_files::open_string;
namespace lists = quellix::standard_complex_solutions::list_of_solutions;

const std::string bar(75, '=');

// The vector counts from 1. The diagnostics have at most four significant digits, which the three
// decimals of the format show in full.
solution regular_x_y() {
  solution s(2);
  s.t = create(1.0);
  s.m = 1;
  s.v(1) = create(1.0);
  s.v(2) = create(0.0, 1.0);
  s.err = 1.234e-15;
  s.rco = 4.567e-01;
  s.res = 8.9e-16;
  return s;
}

// The caller owns the list and has to release it with deep_clear.
solution_list one_list(const solution& s) {
  solution_list l;
  add(l, s);
  return l;
}

// The list read from text, with the messages of the reader.
solution_list read_list(const std::string& text) {
  file_type f;
  open_string(f, text);
  solution_list sols;
  get(f, sols);
  return sols;
}

// One solution of the list text, numbered i, with the given lines of
// coordinates and diagnostics.
std::string solution_text(int i, const std::string& coordinates,
                          const std::string& diagnostics =
                              "== err :  1.000E-15 = rco :  5.000E-01 = res :  2.000E-16 ==") {
  // The diagnostics follow the coordinates directly, so the coordinates must end with their own
  // line end. With t and m fixed at 1, the inputs differ only in number, coordinates and
  // diagnostics.
  return "solution " + std::to_string(i) +
         " :\n"
         "t :  1.00000000000000E+00   0.00000000000000E+00\n"
         "m : 1\n"
         "the solution for t :\n" +
         coordinates + diagnostics + "\n";
}

// Holds the same two values as y_then_x with the lines swapped: a reader that went by position
// instead of by name would exchange 2 and 3 - i in one of the two.
const std::string x_then_y =
    " x :  2.00000000000000E+00   0.00000000000000E+00\n"
    " y :  3.00000000000000E+00  -1.00000000000000E+00\n";
const std::string y_then_x =
    " y :  3.00000000000000E+00  -1.00000000000000E+00\n"
    " x :  2.00000000000000E+00   0.00000000000000E+00\n";

TEST(SolutionsText, OneSolutionInXAndYWritesTheLinesOfTheFormat) {
  names({"x", "y"});
  // The numbers 1 and 2 given to put are the length and the dimension of the header; write gets
  // neither and has to find both in the list.
  solution_list sols = one_list(regular_x_y());
  EXPECT_EQ(written([&](file_type& f) { put(f, 1, 2, sols); }),
            golden("solutions_one_in_x_y.expected"));
  EXPECT_EQ(written([&](file_type& f) { write(f, sols); }),
            golden("solutions_one_in_x_y.expected"));
  // Written one solution at a time, the file is the same.
  EXPECT_EQ(written([&](file_type& f) { write_first(f, 1, 2, lists::head_of(sols)); }),
            golden("solutions_one_in_x_y.expected"));
  // One solution alone: its last line is not ended.
  const std::string alone = written([&](file_type& f) { put(f, regular_x_y()); });
  // The last 12 characters are a blank, the nine of 8.900E-16, a blank and the equals sign, so a
  // line end after them would shift the match and fail.
  EXPECT_EQ(alone.substr(alone.size() - 12), " 8.900E-16 =") << alone;
  deep_clear(sols);
}

TEST(SolutionsText, EmptyListsAndTheBanner) {
  solution_list empty;
  // With explicit numbers an empty list still gets its header line, but no bar; without them
  // nothing is written. The header from write_first is followed by the bar even for length 0.
  EXPECT_EQ(written([&](file_type& f) { put(f, 0, 2, empty); }), "0 2\n");
  EXPECT_EQ(written([&](file_type& f) { put(f, empty); }), "");
  EXPECT_EQ(written([&](file_type& f) { write(f, empty); }), "");
  EXPECT_EQ(written([](file_type& f) { put_bar(f); }), bar + "\n");
  EXPECT_EQ(written([](file_type& f) { write_first(f, 0, 3); }), "0 3\n" + bar + "\n");
  solution_list back = read_list("0 2\n");
  EXPECT_TRUE(lists::is_null(back));
}

TEST(SolutionsText, FewerSymbolsThanCoordinatesNameEveryCoordinateXi) {
  // One name does not cover two coordinates, so the writer drops it altogether instead of mixing a
  // with x2. The cleared table below has to give the same text.
  names({"a"});
  solution s(2);
  const std::string text = written([&](file_type& f) { put_vector(f, s); });
  EXPECT_EQ(text,
            " x1 :  0.00000000000000E+00   0.00000000000000E+00\n"
            " x2 :  0.00000000000000E+00   0.00000000000000E+00\n");
  symbol_table::clear();
  EXPECT_EQ(written([&](file_type& f) { put_vector(f, s); }), text);
}

TEST(SolutionsText, TheReaderPlacesCoordinatesByName) {
  names({"x", "y"});
  // The text gives y first while the table holds x first, so v(1) has to be 2 and v(2) has to be 3
  // - i.
  solution_list sols = read_list("1 2\n" + bar + "\n" + solution_text(1, y_then_x));
  ASSERT_EQ(lists::length_of(sols), 1);
  const solution& s = *lists::head_of(sols);
  EXPECT_EQ(s.v(1).re, 2.0);
  EXPECT_EQ(s.v(2).re, 3.0);
  EXPECT_EQ(s.v(2).im, -1.0);
  EXPECT_EQ(s.t.re, 1.0);
  EXPECT_EQ(s.m, 1);
  // No tolerance is allowed: the decimal text has to convert to the same double as the literal.
  EXPECT_EQ(s.err, 1.0e-15);
  EXPECT_EQ(s.rco, 0.5);
  EXPECT_EQ(s.res, 2.0e-16);
  deep_clear(sols);
}

TEST(SolutionsText, AnEmptySymbolTableTakesTheNamesOfTheFirstSolution) {
  // Without this, names left by an earlier test would fix the order and the reader would take none
  // from the text.
  symbol_table::clear();
  const std::string text =
      "2 2\n" + bar + "\n" + solution_text(1, y_then_x) + solution_text(2, x_then_y);
  solution_list sols = read_list(text);
  ASSERT_EQ(symbol_table::number(), 2);
  EXPECT_TRUE(symbol_table::equal(symbol_table::get(1), symbol_table::create("y")));
  EXPECT_TRUE(symbol_table::equal(symbol_table::get(2), symbol_table::create("x")));
  // The second solution is matched by name against the first.
  EXPECT_EQ(retrieve(sols, 2)->v(1).re, 3.0);
  EXPECT_EQ(retrieve(sols, 2)->v(2).re, 2.0);
  const std::string back = written([&](file_type& f) { put(f, 2, 2, sols); });
  EXPECT_NE(back.find(" y :  3.00000000000000E+00"), std::string::npos) << back;
  // The line before the coordinates has 21 characters with its line end, so adding 21 gives the
  // place where the first coordinate has to begin.
  EXPECT_EQ(back.find(" y :"), back.find("the solution for t :\n") + 21) << "y first";
  deep_clear(sols);
}

TEST(SolutionsText, CarriageReturnLineEndsReadTheCoordinates) {
  names({"x", "y"});
  std::string text = "1 2\n" + bar + "\n" + solution_text(1, y_then_x);
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  solution_list sols = read_list(crlf);
  const solution& s = *lists::head_of(sols);
  EXPECT_EQ(s.t.re, 1.0);
  EXPECT_EQ(s.m, 1);
  EXPECT_EQ(s.v(1).re, 2.0);
  EXPECT_EQ(s.v(2).im, -1.0);
  // The carriage return ends the line of the last coordinate, where the
  // diagnostics are looked for.
  EXPECT_EQ(s.err, 0.0);
  deep_clear(sols);
}

// Random lists with a seed that a failure prints.
solution_list random_list(std::mt19937_64& rng, integer len, integer dim) {
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-40, 40);
  auto number = [&] { return mantissa(rng) * std::pow(10.0, exponent(rng)); };
  solution_list first, last;
  for (integer k = 0; k < len; ++k) {
    solution s(dim);
    s.t = create(number(), number());
    // The remainder runs from 0 to 6, so multiplicities run from -3 to 3. The cast comes before
    // the subtraction because the generator's numbers are unsigned and 0 - 3 would wrap around.
    s.m = static_cast<integer>(rng() % 7) - 3;
    for (integer i = 1; i <= dim; ++i) s.v(i) = create(number(), number());
    s.err = std::fabs(number());
    s.rco = std::fabs(number());
    s.res = std::fabs(number());
    append(first, last, s);
  }
  return first;
}

TEST(SolutionsText, IncrementalReadersAndWriters) {
  names({"x", "y"});
  std::mt19937_64 rng(7);
  solution_list sols = random_list(rng, 3, 2);
  const std::string whole = written([&](file_type& f) { put(f, 3, 2, sols); });
  // The readers are compared with a list read from the same text, not with sols, because the
  // decimals of the format do not keep every bit of a random double.
  solution_list reference = read_list(whole);
  // Carries the number of solutions written from one call to the next, so it starts at 0 and has
  // to outlive each call.
  natural cnt = 0;
  EXPECT_EQ(written([&](file_type& f) {
              write_first(f, 3, 2);
              for (const auto& ls : items(sols)) write_next(f, cnt, ls);
            }),
            whole);
  EXPECT_EQ(cnt, 3);
  EXPECT_EQ(written([&](file_type& f) {
              // The header announces 3 solutions of dimension 2, but only the first 2 are written
              // here. The next call may write up to 5, finds one left, returns 1 and moves count
              // from 2 to 3.
              natural count = write_first(f, 2, 3, 2, sols);
              EXPECT_EQ(count, 2);
              EXPECT_EQ(write_next(f, 5, count, lists::tail_of(lists::tail_of(sols))), 1);
              EXPECT_EQ(count, 3);
            }),
            whole);

  // The gateway's way: the header, then one solution at a time.
  file_type f;
  open_string(f, whole);
  natural len = 0, dim = 0;
  read_first(f, len, dim);
  EXPECT_EQ(len, 3);
  EXPECT_EQ(dim, 2);
  solution_list first, last;
  for (natural k = 1; k <= len; ++k) append(first, last, read_next(f, dim));
  EXPECT_TRUE(equal(first, reference, 1.0e-300));
  deep_clear(first);

  // More asked for than there are: all of them.
  open_string(f, whole);
  natural nbr = 0;
  read_first(f, 10, first, last, len, dim, nbr);
  EXPECT_EQ(nbr, 3);
  EXPECT_EQ(lists::length_of(first), 3);
  deep_clear(first);

  // The header and the first solution, then the next ones in twos.
  open_string(f, whole);
  link_to_solution ls;
  read_first(f, len, dim, ls);
  ASSERT_NE(ls, nullptr);
  EXPECT_TRUE(equal(*ls, *lists::head_of(reference), 1.0e-300));
  // The first solution is already consumed together with the header, so these two are the second
  // and third, which is the tail of reference.
  read_next(f, 2, dim, first, last, nbr);
  EXPECT_EQ(nbr, 2);
  EXPECT_TRUE(equal(first, lists::tail_of(reference), 1.0e-300));
  deep_clear(first);
  deep_clear(sols);
  deep_clear(reference);
}

TEST(SolutionsText, TheHelpTextOnTheFormat) {
  EXPECT_EQ(messages([] { display_format(); }), golden("solutions_format_help.expected"));
}

// A file on disk with the given text; removed at the end of the test.
struct disk_file {
  std::string name;
  explicit disk_file(const std::string& leaf, const std::string& text)
      : name(::testing::TempDir() + leaf) {
    // The temporary stream ends with this statement, which flushes and closes the file before a
    // reader opens it. Binary mode keeps the line ends as given.
    std::ofstream(name, std::ios::binary) << text;
  }
  ~disk_file() { std::remove(name.c_str()); }
};

TEST(SolutionsText, TheInteractiveReaderAsksAgainUntilAFileReads) {
  names({"x", "y"});
  // The header promises two solutions but the text ends after one, so the failure comes at
  // solution 2 and not at the header.
  disk_file bad("solutions_bad.txt", "2 2\n" + bar + "\n" + solution_text(1, x_then_y));
  disk_file good("solutions_good.txt", "1 2\n" + bar + "\n" + solution_text(1, y_then_x));
  solution_list sols;
  const std::string said = quellix_test::transcript(
      bad.name + "\n" + good.name + "\n", [&] { standard_complex_solutions_io::read(sols); });
  ASSERT_EQ(lists::length_of(sols), 1);
  EXPECT_EQ(lists::head_of(sols)->v(1).re, 2.0);
  const std::string prompt = "Reading the name of the file for the solutions.\n";
  EXPECT_EQ(said.find(prompt), 0u) << said;
  // Searched as one piece, so the order counts too: the error, then the help on the format, then
  // the prompt once more.
  const std::string failure = "INCORRECT FORMAT OF SOLUTION LIST\n" +
                              golden("solutions_format_help.expected") + "\n" + prompt;
  EXPECT_NE(said.find("Exception raised while reading solution 2."), std::string::npos) << said;
  EXPECT_NE(said.find(failure), std::string::npos) << said;
  deep_clear(sols);

  // The end of the input ends the dialogue.
  EXPECT_THROW(
      quellix_test::transcript(bad.name + "\n", [&] { standard_complex_solutions_io::read(sols); }),
      end_error);
  // Solution 1 of the bad file is well formed, yet it does not show up in the list after the
  // failure.
  EXPECT_TRUE(lists::is_null(sols));
}

}  // namespace test_standard_complex_solutions_io
