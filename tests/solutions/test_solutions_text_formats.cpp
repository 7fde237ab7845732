// The text format of solution lists, read and written in both precisions:
// one suite over the double and the multiprecision solutions, whose readers
// take the same text and whose writers write what they read back.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "../common/seeded_random.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "solutions/multprec_complex_solutions_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "solutions_text_helpers.hpp"

namespace test_solutions_text_formats {

using namespace quellix;
using solutions_text::messages;
using solutions_text::names;
using solutions_text::written;
using text_files::file_type;
using text_files::open_string;
namespace mpf = quellix::multprec_floating_numbers;

// What the suite needs of one precision: its solutions, list operations and
// text forms, its numbers as doubles, random lists that fill its digits and
// the comparison of a solution with the one read back from its text.
struct standard_precision {
  using solution = standard_complex_solutions::solution;
  using solution_list = standard_complex_solutions::solution_list;
  using link_to_solution = standard_complex_solutions::link_to_solution;
  // Returned by precision_names as the suffix of the test names.
  static constexpr const char* name = "double";
  // The list reader stops after the last value it reads, inside the line.
  static constexpr bool consumes_line_after_list = false;

  static void put(file_type& f, natural len, natural dim, const solution_list& l) {
    standard_complex_solutions_io::put(f, len, dim, l);
  }
  static void get(file_type& f, solution_list& l) { standard_complex_solutions_io::get(f, l); }
  static void deep_clear(solution_list& l) { standard_complex_solutions::deep_clear(l); }
  static void append(solution_list& first, solution_list& last, const solution& s) {
    standard_complex_solutions::append(first, last, s);
  }
  static natural length_of(const solution_list& l) {
    return standard_complex_solutions::list_of_solutions::length_of(l);
  }
  static link_to_solution head_of(const solution_list& l) {
    return standard_complex_solutions::list_of_solutions::head_of(l);
  }
  static solution_list tail_of(const solution_list& l) {
    return standard_complex_solutions::list_of_solutions::tail_of(l);
  }
  static bool is_null(const solution_list& l) {
    return standard_complex_solutions::list_of_solutions::is_null(l);
  }
  // Values read from short decimal texts such as 2.0 or 1.5e-10 must be the very double of the
  // literal, so no tolerance is given.
  static void expect_value(double x, double expected) { EXPECT_EQ(x, expected); }
  // Nothing to convert here; the member exists so that a test can build its record in double and
  // hand it to either precision.
  static solution from(const standard_complex_solutions::solution& s) { return s; }

  // Numbers over eighty orders of magnitude.
  static solution_list random_list(std::mt19937& rng, integer len, integer dim) {
    // A mantissa in [-10, 10) times a power from 1e-40 to 1e40 gives both signs and exponents of
    // one and two digits in the written text.
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-40, 40);
    auto number = [&] { return mantissa(rng) * std::pow(10.0, exponent(rng)); };
    solution_list first, last;
    for (integer k = 0; k < len; ++k) {
      solution s(dim);
      s.t = {number(), number()};
      // The remainder is cast to the signed type before 3 is subtracted, which gives
      // multiplicities from -3 to 3; subtracting in the unsigned type of the generator would wrap
      // around.
      s.m = static_cast<integer>(rng() % 7) - 3;
      for (integer i = 1; i <= dim; ++i) s.v(i) = {number(), number()};
      // The diagnostics are made nonnegative because expect_read_back uses them as factors of its
      // tolerances, and a negative tolerance would fail even on equal values.
      s.err = std::fabs(number());
      s.rco = std::fabs(number());
      s.res = std::fabs(number());
      append(first, last, s);
    }
    return first;
  }
  // 15 significant digits of every number come back, 4 of the diagnostics.
  static void expect_read_back(const solution& wrote, const solution& read) {
    // The loop below indexes both vectors up to wrote.n, so a differing dimension has to end this
    // function first. ASSERT_EQ returns from this function alone; the calling test goes on with
    // its next solution.
    ASSERT_EQ(read.n, wrote.n);
    EXPECT_EQ(read.m, wrote.m);
    // The tolerance is relative: 15 significant digits round a number by at most half a unit in
    // the 14th decimal of its mantissa, which is 0.5e-14 of it or less. A written zero gets the
    // tolerance 0 and must come back as zero.
    const auto close = [](double r, double w) { EXPECT_NEAR(r, w, std::fabs(w) * 1.0e-14); };
    close(read.t.re, wrote.t.re);
    close(read.t.im, wrote.t.im);
    for (integer i = 1; i <= wrote.n; ++i) {
      close(read.v(i).re, wrote.v(i).re);
      close(read.v(i).im, wrote.v(i).im);
    }
    // With three decimals after the leading digit the rounding is at most 0.5e-3 of the value, so
    // 1.0e-3 leaves room for it.
    EXPECT_NEAR(read.err, wrote.err, wrote.err * 1.0e-3);
    EXPECT_NEAR(read.rco, wrote.rco, wrote.rco * 1.0e-3);
    EXPECT_NEAR(read.res, wrote.res, wrote.res * 1.0e-3);
  }
};

// Offers the same member names as standard_precision, since the typed tests are compiled against
// both. A member that a test reaches through P has to be added to the two structs together.
struct multprec_precision {
  using solution = multprec_complex_solutions::solution;
  using solution_list = multprec_complex_solutions::solution_list;
  using link_to_solution = multprec_complex_solutions::link_to_solution;
  static constexpr const char* name = "multiprecision";
  // The list reader ends with one more skip: the file is left at the start
  // of the line after the list (after the header of an empty list, that
  // line is consumed).
  static constexpr bool consumes_line_after_list = true;

  static void put(file_type& f, natural len, natural dim, const solution_list& l) {
    multprec_complex_solutions_io::put(f, len, dim, l);
  }
  static void get(file_type& f, solution_list& l) { multprec_complex_solutions_io::get(f, l); }
  static void deep_clear(solution_list& l) { multprec_complex_solutions::deep_clear(l); }
  static void append(solution_list& first, solution_list& last, const solution& s) {
    multprec_complex_solutions::append(first, last, s);
  }
  static natural length_of(const solution_list& l) {
    return multprec_complex_solutions::list_of_solutions::length_of(l);
  }
  static link_to_solution head_of(const solution_list& l) {
    return multprec_complex_solutions::list_of_solutions::head_of(l);
  }
  static solution_list tail_of(const solution_list& l) {
    return multprec_complex_solutions::list_of_solutions::tail_of(l);
  }
  static bool is_null(const solution_list& l) {
    return multprec_complex_solutions::list_of_solutions::is_null(l);
  }
  // The conversion to a double may miss the nearest double by an ulp.
  static void expect_value(const mpf::floating_number& x, double expected) {
    EXPECT_DOUBLE_EQ(mpf::round(x), expected);
  }
  // Widens a double record, so tests with simple values such as 1.0 need no second way of building
  // them.
  static solution from(const standard_complex_solutions::solution& s) {
    return multprec_complex_solutions::create(s);
  }

  static multprec_complex_numbers::complex_number number(double re, double im) {
    return multprec_complex_number_tools::create(standard_complex_numbers::create(re, im));
  }
  // Coordinates that fill their precision: thirds of random doubles at
  // size 4 (40 digits); diagnostics of 4 significant digits, which the
  // short layout keeps.
  static solution_list random_list(std::mt19937& rng, integer len, integer dim) {
    std::uniform_real_distribution<double> draw(-1.0e6, 1.0e6);
    // A third of a number not divisible by 3 has no finite decimal expansion, so the quotients
    // below use up the digits they are given.
    const mpf::floating_number three = mpf::create(3.0);
    solution_list first, last;
    for (integer k = 0; k < len; ++k) {
      solution s(dim);
      s.t = number(draw(rng), draw(rng));
      // Multiplicities from 0 to 4; the remainder is taken before the cast, so it cannot turn
      // negative.
      s.m = static_cast<integer>(rng() % 5);
      for (integer i = 1; i <= dim; ++i) {
        s.v(i) = number(draw(rng), draw(rng));
        // The size is raised before the division, so that the dividend already has its full length
        // when the quotient is formed. Dividing first and extending afterwards would leave the
        // added digits without content.
        multprec_complex_number_tools::set_size(s.v(i), 4);
        s.v(i).re = s.v(i).re / three;
        s.v(i).im = s.v(i).im / three;
      }
      s.err = mpf::create(1234, -18);
      s.rco = mpf::create(5, -1);
      s.res = mpf::create(8900, -19);
      append(first, last, s);
    }
    return first;
  }
  // Every number comes back exactly.
  static void expect_read_back(const solution& wrote, const solution& read) {
    // Guards the coordinate loop in the same way as in the double version: without equal
    // dimensions read.v(i) could be asked for an index it does not have.
    ASSERT_EQ(read.n, wrote.n);
    EXPECT_EQ(read.m, wrote.m);
    // Exact equality is asked for, since a tolerance would hide digits lost at the far end of a
    // long coordinate.
    EXPECT_TRUE(multprec_complex_numbers::equal(read.t, wrote.t));
    for (integer i = 1; i <= wrote.n; ++i)
      EXPECT_TRUE(multprec_complex_numbers::equal(read.v(i), wrote.v(i))) << i;
    EXPECT_TRUE(mpf::equal(read.err, wrote.err));
    EXPECT_TRUE(mpf::equal(read.rco, wrote.rco));
    EXPECT_TRUE(mpf::equal(read.res, wrote.res));
  }
};

// The separator line between the header with length and dimension and the first solution; the
// hand-made texts below need it to match the list format.
const std::string bar(75, '=');

// One solution of the list text, numbered i, with the given lines of
// coordinates and diagnostics.
std::string solution_text(int i, const std::string& coordinates,
                          const std::string& diagnostics =
                              "== err :  1.000E-15 = rco :  5.000E-01 = res :  2.000E-16 ==") {
  // Just the number i, the coordinate lines and the diagnostics vary; t is 1 and m is 1
  // throughout. The coordinates must bring their own line ends, while the one after the
  // diagnostics is added here.
  return "solution " + std::to_string(i) +
         " :\n"
         "t :  1.00000000000000E+00   0.00000000000000E+00\n"
         "m : 1\n"
         "the solution for t :\n" +
         coordinates + diagnostics + "\n";
}

// The same two coordinates in both orders: x = 2 and y = 3 - i. A reader that went by position
// instead of by name would swap them for the second text.
const std::string x_then_y =
    " x :  2.00000000000000E+00   0.00000000000000E+00\n"
    " y :  3.00000000000000E+00  -1.00000000000000E+00\n";
const std::string y_then_x =
    " y :  3.00000000000000E+00  -1.00000000000000E+00\n"
    " x :  2.00000000000000E+00   0.00000000000000E+00\n";

// Shared steps of the typed tests, with P supplying the precision. The static helpers go through P
// for reading and writing, so a test body names no concrete solution package.
template <class P>
class SolutionsTextFormat : public ::testing::Test {
 protected:
  using solution = typename P::solution;
  using solution_list = typename P::solution_list;

  // Reads from a fresh in-memory file, so nothing of the position after the list is kept; tests
  // that look at the rest of the file open it themselves. The coordinate names must have been set
  // with names() before, and the caller clears the returned list.
  static solution_list read_list(const std::string& text) {
    file_type f;
    open_string(f, text);
    solution_list sols;
    P::get(f, sols);
    return sols;
  }
  // Returns what put writes as a string; len and dim are passed on as given and are not derived
  // from l.
  static std::string text_of(natural len, natural dim, const solution_list& l) {
    return written([&](file_type& f) { P::put(f, len, dim, l); });
  }
};

using precisions = ::testing::Types<standard_precision, multprec_precision>;
// GoogleTest calls GetName with a type and its index to label the instantiated suites, so a
// failure shows "double" or "multiprecision" instead of a bare number.
struct precision_names {
  template <class P>
  static std::string GetName(int) {
    return P::name;
  }
};
TYPED_TEST_SUITE(SolutionsTextFormat, precisions, precision_names);

TYPED_TEST(SolutionsTextFormat, ListsReadBackWhatWasWritten) {
  using P = TypeParam;
  quellix::test_support::seeded_random random;
  // Three names serve both dimensions below: dimension 3 uses them up and dimension 0 needs none.
  names({"x", "y", "z"});
  // Solutions without coordinates have their diagnostics line right after
  // "the solution for t :".
  for (integer dim : {3, 0}) {
    for (integer len : {1, 2, 5}) {
      SCOPED_TRACE("dimension " + std::to_string(dim) + ", length " + std::to_string(len));
      auto sols = P::random_list(random.gen, len, dim);
      const std::string text = this->text_of(len, dim, sols);
      auto back = this->read_list(text);
      // The loop below tests the end of a alone and moves b along with it. Without equal lengths
      // it could ask for the head of an exhausted list, so a mismatch stops the test here.
      ASSERT_EQ(P::length_of(back), static_cast<natural>(len));
      for (auto a = sols, b = back; !P::is_null(a); a = P::tail_of(a), b = P::tail_of(b))
        P::expect_read_back(*P::head_of(a), *P::head_of(b));
      // Writing the list that was read must reproduce the text exactly. This catches changes that
      // stay within the tolerances of the double comparison, such as a different last digit.
      EXPECT_EQ(this->text_of(len, dim, back), text);
      P::deep_clear(sols);
      P::deep_clear(back);
    }
  }
}

TYPED_TEST(SolutionsTextFormat, TheEmptyListReadsBack) {
  using P = TypeParam;
  typename P::solution_list empty;
  const std::string text = this->text_of(0, 2, empty);
  // An empty list is written as its header alone, without the separator line.
  EXPECT_EQ(text, "0 2\n");
  file_type f;
  open_string(f, text);
  typename P::solution_list sols;
  // Reading must also be silent: a header that promises no solutions is no reason for a message,
  // even though the text ends right after it.
  EXPECT_EQ(messages([&] { P::get(f, sols); }), "");
  EXPECT_TRUE(P::is_null(sols));
  // Two different lines follow the header to show where each reader stops. The double reader stays
  // within "0 2", so one skip leads to "not a solution"; the multiprecision reader has already
  // passed that line, and "next" is what remains.
  open_string(f, "0 2\nnot a solution\nnext\n");
  P::get(f, sols);
  EXPECT_TRUE(P::is_null(sols));
  if (!P::consumes_line_after_list) text_files::skip_line(f);  // the end of the header line
  EXPECT_EQ(text_files::get_line(f), P::consumes_line_after_list ? "next" : "not a solution");
}

TYPED_TEST(SolutionsTextFormat, TheReaderLeavesTheFileAfterTheList) {
  using P = TypeParam;
  names({"x"});
  std::mt19937 rng(3);
  auto sols = P::random_list(rng, 2, 1);
  const std::string text = this->text_of(2, 1, sols);
  file_type f;
  open_string(f, text + "after the list\n");
  typename P::solution_list back;
  P::get(f, back);
  // The double reader stops behind the last res value, so the closing " ==" of the diagnostics is
  // still unread and has to be taken before the following line can be compared.
  if (!P::consumes_line_after_list) {
    EXPECT_EQ(text_files::get_line(f), " ==");
  }
  EXPECT_EQ(text_files::get_line(f), "after the list");
  // The end of the file after the last diagnostics line is no error either.
  auto again = this->read_list(text.substr(0, text.size() - 4));
  // The four characters cut off are the closing " ==" and its line end, so this text stops
  // directly behind the last value. The reader still has to deliver both solutions.
  EXPECT_EQ(P::length_of(again), 2);
  for (auto* l : {&sols, &back, &again}) P::deep_clear(*l);
}

TYPED_TEST(SolutionsTextFormat, AMissingSolutionGivesTheMessagesAndKeepsTheList) {
  using P = TypeParam;
  names({"x", "y"});
  // The header announces three solutions while two follow, so the failure comes after some records
  // have been read successfully.
  const std::string text =
      "3 2\n" + bar + "\n" + solution_text(1, x_then_y) + solution_text(2, x_then_y);
  file_type f;
  open_string(f, text);
  standard_complex_solutions::solution s(2);
  s.v(1) = {1.0, 0.0};
  typename P::solution_list sols, last;
  P::append(sols, last, P::from(s));
  // The record's link is kept to compare identity later; a list rebuilt with equal values would
  // not pass that check.
  const auto kept = P::head_of(sols);
  // The messages are captured around the throw check because both are expected: the reader reports
  // and then still raises end_error to its caller.
  const std::string said = messages([&] { EXPECT_THROW(P::get(f, sols), end_error); });
  // Two reports appear, the inner one naming the solution at which reading stopped and the outer
  // one giving the announced length and dimension.
  EXPECT_EQ(said,
            "\nException raised while reading solution 3.\n"
            "\nException raised when reading solutions, length = 3, dimension = 2.\n");
  EXPECT_EQ(P::length_of(sols), 1) << "the caller's list stays as it was";
  EXPECT_EQ(P::head_of(sols), kept);
  P::deep_clear(sols);
}

TYPED_TEST(SolutionsTextFormat, NamesThatDoNotFitFailTheRead) {
  using P = TypeParam;
  names({"x", "y"});
  // Both texts have the right number of lines and valid numbers, so the names are the sole cause
  // of failure. The second row shows that a blank is needed between a name and its colon.
  struct row {
    const char* what;
    std::string coordinates;
  } rows[] = {
      {"a name not in the table", " x :  1.0E+00  0.0E+00\n z :  1.0E+00  0.0E+00\n"},
      {"a name directly before its colon", " x:  1.0E+00  0.0E+00\n y :  1.0E+00  0.0E+00\n"},
  };
  for (const row& r : rows) {
    file_type f;
    open_string(f, "1 2\n" + bar + "\n" + solution_text(1, r.coordinates));
    typename P::solution_list sols;
    const std::string said = messages([&] { EXPECT_THROW(P::get(f, sols), data_error) << r.what; });
    EXPECT_EQ(said,
              "\nException raised while reading solution 1.\n"
              "\nException raised when reading solutions, length = 1, dimension = 2.\n")
        << r.what;
    // The failed read leaves the empty list empty instead of handing out a partly filled record.
    EXPECT_TRUE(P::is_null(sols));
  }
  // An index beyond the dimension: z is the third symbol.
  names({"x", "y", "z"});
  file_type f;
  // Here z is a known name, unlike in the first row above, but as the third symbol it would go to
  // coordinate 3 of a solution with 2. The reader has to raise data_error and not write past the
  // vector.
  open_string(f, "1 2\n" + bar + "\n" +
                     solution_text(1, " x :  1.0E+00  0.0E+00\n z :  1.0E+00  0.0E+00\n"));
  typename P::solution_list sols;
  // The wrapper is there to capture the reports; their wording was checked above, so the result is
  // dropped.
  messages([&] { EXPECT_THROW(P::get(f, sols), data_error); });
}

TYPED_TEST(SolutionsTextFormat, TheReaderPlacesCoordinatesByNameAndMissingLabelsGiveZeros) {
  using P = TypeParam;
  names({"x", "y"});
  // The labels are looked for in the order err, rco, res, and the first one missing ends the
  // search. So "err, res" yields err alone with res left at 0 although it is in the text, and a
  // line with just rco yields three zeros.
  struct row {
    std::string diagnostics;
    double err, rco, res;
  } rows[] = {
      {"== err :  1.500E-10 = res :  2.000E-16 ==", 1.5e-10, 0.0, 0.0},
      {"== rco :  5.000E-01 ==", 0.0, 0.0, 0.0},
      {"== err :  1.000E-01 = rco :  2.000E-01 ==", 0.1, 0.2, 0.0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.diagnostics);
    // The y line comes first in this text, so the checks below can succeed only if coordinates are
    // placed by their names.
    auto sols = this->read_list("1 2\n" + bar + "\n" + solution_text(1, y_then_x, r.diagnostics));
    const auto& s = *P::head_of(sols);
    // x is the first name set, hence coordinate 1 with the value 2; y is the second, hence
    // coordinate 2 with the imaginary part -1.
    P::expect_value(s.v(1).re, 2.0);
    P::expect_value(s.v(2).im, -1.0);
    P::expect_value(s.err, r.err);
    P::expect_value(s.rco, r.rco);
    P::expect_value(s.res, r.res);
    // s refers into a record of this list, so clearing has to come after the last check.
    P::deep_clear(sols);
  }
}

}  // namespace test_solutions_text_formats
