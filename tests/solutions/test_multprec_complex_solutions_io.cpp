/*
 * Writes multiprecision solutions to text in memory and reads them back, comparing the text with
 * fixed layouts and the records with their sources. A writer runs inside written, which returns
 * its output as a string, and open_string makes a string readable as a file. Each test sets the
 * symbol table with names first, because the coordinates are labelled by those symbols. The
 * incremental readers share one file position, so they must be called in the order of the text.
 * The last test passes solutions between the double and the multiprecision formats.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "solutions/multprec_complex_solutions_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "solutions_text_helpers.hpp"

namespace test_multprec_complex_solutions_io {

using namespace quellix;
using namespace quellix::multprec_complex_solutions;
using namespace quellix::multprec_complex_solutions_io;
using solutions_text::golden;
using solutions_text::messages;
using solutions_text::names;
using solutions_text::written;
using text_files::file_type;
using text_files::open_string;
namespace lists = quellix::multprec_complex_solutions::list_of_solutions;
namespace mpf = quellix::multprec_floating_numbers;

// This is the banner line between the header and the first solution, used both in expected output
// and in input built by hand.
const std::string bar(75, '=');

complex_number number(double re, double im = 0.0) {
  return multprec_complex_number_tools::create(standard_complex_numbers::create(re, im));
}

// The list outlives the local file it was read from, and the caller frees it with deep_clear.
solution_list read_list(const std::string& text) {
  file_type f;
  open_string(f, text);
  solution_list sols;
  get(f, sols);
  return sols;
}

// Every number of the two records is the same.
void expect_same(const solution& a, const solution& b) {
  // A failed ASSERT leaves only this helper, which keeps the loop below from indexing past a
  // shorter record; the calling test goes on.
  ASSERT_EQ(a.n, b.n);
  EXPECT_EQ(a.m, b.m);
  EXPECT_TRUE(multprec_complex_numbers::equal(a.t, b.t));
  for (integer i = 1; i <= a.n; ++i)
    EXPECT_TRUE(multprec_complex_numbers::equal(a.v(i), b.v(i))) << i;
  EXPECT_TRUE(mpf::equal(a.err, b.err));
  EXPECT_TRUE(mpf::equal(a.rco, b.rco));
  EXPECT_TRUE(mpf::equal(a.res, b.res));
}

// Solutions whose coordinates fill their precision: thirds of random
// doubles at size 4 (40 digits).
solution_list random_list(std::mt19937_64& rng, integer len, integer dim) {
  std::uniform_real_distribution<double> draw(-1.0e6, 1.0e6);
  const mpf::floating_number three = mpf::create(3.0);
  solution_list first, last;
  for (integer k = 0; k < len; ++k) {
    solution s(dim);
    s.t = number(draw(rng), draw(rng));
    s.m = static_cast<integer>(rng() % 5);
    for (integer i = 1; i <= dim; ++i) {
      s.v(i) = number(draw(rng), draw(rng));
      // The size is raised before the division so that the quotient fills the larger precision; at
      // the size of the double the thirds would be shorter.
      multprec_complex_number_tools::set_size(s.v(i), 4);
      s.v(i).re = s.v(i).re / three;
      s.v(i).im = s.v(i).im / three;
    }
    // Diagnostics with 4 significant digits, which the short layout keeps.
    s.err = mpf::create(1234, -18);
    s.rco = mpf::create(5, -1);
    // The arguments are an integer and a power of ten: 8900 and -19 give 8.900E-16.
    s.res = mpf::create(8900, -19);
    append(first, last, s);
  }
  return first;
}

TEST(MultprecSolutionsText, TheLayoutOfTheDoubleFormat) {
  names({"x", "y"});
  standard_complex_solutions::solution d(2);
  d.t = standard_complex_numbers::create(1.0);
  d.m = 1;
  d.v(1) = standard_complex_numbers::create(1.0);
  d.v(2) = standard_complex_numbers::create(0.0, 1.0);
  d.err = 1.25e-15;
  d.rco = 0.5;
  d.res = 8.75e-16;
  solution_list sols;
  add(sols, create(d));
  // In the coordinates a zero part is written as a bare 0, while other values carry a decimal
  // point; the diagnostics have a fixed form with three decimals.
  EXPECT_EQ(written([&](file_type& f) { put(f, 1, 2, sols); }),
            "1 2\n" + bar +
                "\n"
                "solution 1 :\n"
                "t : 1.0  0\n"
                "m : 1\n"
                "the solution for t :\n"
                " x : 1.0  0\n"
                " y : 0  1.0\n"
                "== err :  1.250E-15 = rco :  5.000E-01 = res :  8.750E-16 ==\n");
  // Without counts, write takes the length and the dimension from the list, so its header is the
  // same 1 2.
  EXPECT_EQ(written([&](file_type& f) { write(f, sols); }),
            written([&](file_type& f) { put(f, 1, 2, sols); }));
  // An empty list writes nothing at all, unless the counts are given: then the header line
  // appears, but no banner.
  EXPECT_EQ(written([&](file_type& f) { put(f, solution_list{}); }), "");
  EXPECT_EQ(written([&](file_type& f) { write(f, solution_list{}); }), "");
  EXPECT_EQ(written([&](file_type& f) { put(f, 0, 2, solution_list{}); }), "0 2\n");
  EXPECT_EQ(messages([] { display_format(); }), golden("solutions_format_help.expected"));
  deep_clear(sols);
}

TEST(MultprecSolutionsText, PrecisionLengthensTheCoordinatesOnly) {
  names({"x"});
  solution s(1);
  s.t = number(0.5);
  s.v(1) = number(1.0 / 3.0, -2.0 / 3.0);
  s.err = mpf::create(1.0e-12);
  s.rco = mpf::create(0.25);
  s.res = mpf::create(3.0e-14);
  // Cuts the text from the first occurrence of start to the end of that line. If start does not
  // occur, substr throws out_of_range and the test fails.
  auto line = [](const std::string& text, const std::string& start) {
    const std::size_t at = text.find(start);
    return text.substr(at, text.find('\n', at) - at);
  };
  const std::string before = written([&](file_type& f) { put(f, s); });
  // At the larger size, a seventh fills all the digits, which are written.
  set_size(s, 6);
  const mpf::floating_number seven = mpf::create(7.0);
  s.v(1).re = s.v(1).re / seven;
  s.err = s.err / seven;
  const std::string after = written([&](file_type& f) { put(f, s); });
  EXPECT_GT(line(after, " x : ").size(), line(before, " x : ").size() + 30);
  // Setting the size leaves t alone, so its line must be the same to the last character.
  EXPECT_EQ(line(after, "t : "), line(before, "t : "));
  // Dividing err by seven changes the digits shown, but the diagnostics have a fixed width, so the
  // length stays.
  EXPECT_NE(line(after, "=="), line(before, "=="));
  EXPECT_EQ(line(after, "==").size(), line(before, "==").size());
  EXPECT_EQ(line(after, "==").size(), 9 + 10 + 9 + 10 + 9 + 10 + 2);
}

TEST(MultprecSolutionsText, TrailingBlanksAndMissingLabels) {
  names({"x", "y"});
  const std::string head = "1 2\n" + bar + "\nsolution 1 :\n";
  struct row {
    const char* what;
    std::string body;
    double err, rco, res;
  } rows[] = {
      {"trailing blanks",
       "t : 1.0  0   \nm : 1  \nthe solution for t :\n y : 3.0  -1.0\n x : 2.0  0   \n"
       "== err :  1.000E-15 = rco :  5.000E-01 = res :  2.000E-16 ==\n",
       1.0e-15, 0.5, 2.0e-16},
      {"no rco",
       "t : 1.0  0\nm : 1\nthe solution for t :\n x : 2.0  0\n y : 3.0  -1.0\n"
       "== err :  1.500E-10 = res :  2.000E-16 ==\n",
       1.5e-10, 0.0, 0.0},
      {"no err", "t : 1.0  0\nm : 1\nthe solution for t :\n x : 2.0  0\n y : 3.0  -1.0\n==\n", 0.0,
       0.0, 0.0},
  };
  for (const row& r : rows) {
    solution_list sols = read_list(head + r.body);
    // The length is asserted first, since the head of an empty list raises.
    ASSERT_EQ(lists::length_of(sols), 1) << r.what;
    const solution& s = *lists::head_of(sols);
    // The first row gives y before x, yet v(1) is still x = 2.0: a coordinate is placed by its
    // symbol, not by the order of the lines.
    EXPECT_TRUE(multprec_complex_numbers::equal(s.v(1), number(2.0))) << r.what;
    EXPECT_TRUE(multprec_complex_numbers::equal(s.v(2), number(3.0, -1.0))) << r.what;
    // Reading of the diagnostics ends at the first missing label: the row without rco keeps err =
    // 1.5e-10 but leaves res at 0, although its label is there.
    EXPECT_DOUBLE_EQ(mpf::round(s.err), r.err) << r.what;
    EXPECT_DOUBLE_EQ(mpf::round(s.rco), r.rco) << r.what;
    EXPECT_DOUBLE_EQ(mpf::round(s.res), r.res) << r.what;
    deep_clear(sols);
  }
}

TEST(MultprecSolutionsText, IncrementalReadersAndWriters) {
  names({"x", "y"});
  std::mt19937_64 rng(11);
  solution_list sols = random_list(rng, 3, 2);
  const std::string whole = written([&](file_type& f) { put(f, 3, 2, sols); });
  natural cnt = 0;
  EXPECT_EQ(written([&](file_type& f) {
              write_first(f, 3, 2, lists::head_of(sols));
              cnt = 1;
              // With cnt = 1 after the first record, the numbering goes on at 2. Nine records are
              // asked for and two are left, so 2 is returned and cnt becomes 3.
              EXPECT_EQ(write_next(f, 9, cnt, lists::tail_of(sols)), 2);
            }),
            whole);
  EXPECT_EQ(cnt, 3);

  file_type f;
  open_string(f, whole);
  natural len = 0, dim = 0, nbr = 0;
  solution_list first, last;
  // Ten records are asked for where the text holds 3; nbr tells how many really came.
  read_first(f, 10, first, last, len, dim, nbr);
  EXPECT_EQ(nbr, 3);
  EXPECT_EQ(len, 3);
  // The comparison is strict, so a tolerance of 0 would reject even equal numbers; 1e-300 demands
  // in effect that all 40 digits survive the text.
  EXPECT_TRUE(equal(first, sols, mpf::create(1.0e-300)));
  deep_clear(first);

  // Opening the string again starts over from the header for the next style of reader.
  open_string(f, whole);
  link_to_solution ls;
  read_first(f, len, dim, ls);
  expect_same(*ls, *lists::head_of(sols));
  ls = read_next(f, dim);
  expect_same(*ls, *retrieve(sols, 2));
  // This form of read_next fills a record made by the caller, so its dimension must already match
  // the text.
  solution s(2);
  read_next(f, s);
  expect_same(s, *retrieve(sols, 3));

  // get of a new record stops before the diagnostics line, which the next
  // reader skips.
  open_string(f, whole);
  read_first(f, len, dim);
  text_files::skip_line(f);  // the end of the header line
  text_files::skip_line(f);  // the banner line
  text_files::skip_line(f);  // "solution 1 :"
  ls = get(f, dim);
  EXPECT_TRUE(multprec_complex_numbers::equal(ls->v(2), retrieve(sols, 1)->v(2)));
  EXPECT_TRUE(mpf::is_zero(ls->err));
  // Only the second and third records are left, so the result is compared with the tail of sols.
  read_next(f, 2, dim, first, last, nbr);
  EXPECT_EQ(nbr, 2);
  EXPECT_TRUE(equal(first, lists::tail_of(sols), mpf::create(1.0e-300)));
  deep_clear(first);
  deep_clear(sols);
}

TEST(MultprecSolutionsText, TheDoubleAndTheMultiprecisionFormatsReadEachOther) {
  names({"x", "y"});
  standard_complex_solutions::solution d(2);
  // Since equal compares t exactly, t is 0.5, which has an exact form in binary and in decimal.
  d.t = standard_complex_numbers::create(0.5, 0.0);
  d.m = 2;
  d.v(1) = standard_complex_numbers::create(0.25, -1.5);
  d.v(2) = standard_complex_numbers::create(1.0e-3, 4.0);
  d.err = 1.0e-14;
  standard_complex_solutions::solution_list dl;
  standard_complex_solutions::add(dl, d);
  const std::string text =
      written([&](file_type& f) { standard_complex_solutions_io::put(f, 1, 2, dl); });
  solution_list ml = read_list(text);
  // The coordinate 1.0e-3 has no exact binary form, so its decimal text and the number created
  // from the double may differ in the last digits; hence a tolerance.
  EXPECT_TRUE(equal(*lists::head_of(ml), create(d), mpf::create(1.0e-14)));
  file_type f;
  // The inner file g is written completely before f is opened on its text.
  open_string(f, written([&](file_type& g) { put(g, 1, 2, ml); }));
  standard_complex_solutions::solution_list back;
  standard_complex_solutions_io::get(f, back);
  EXPECT_TRUE(standard_complex_solutions::equal(back, dl, 1.0e-15));
  standard_complex_solutions::deep_clear(dl);
  standard_complex_solutions::deep_clear(back);
  deep_clear(ml);
}

}  // namespace test_multprec_complex_solutions_io
