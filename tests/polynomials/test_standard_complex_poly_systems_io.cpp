// Systems in text: the dimension line, the readers with their reports of a
// polynomial that fails, the heap reader and the dialogue, the writers and
// round trips.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "../common/seeded_random.hpp"
#include "numbers/parse_polynomial_exceptions.hpp"
#include "numbers/reading_limits.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"
#include "text_io_helpers.hpp"

namespace test_standard_complex_poly_systems_io {

using namespace quellix;
using namespace quellix_test;
namespace spsio = quellix::standard_complex_poly_systems_io;
namespace spio = quellix::standard_complex_polynomials_io;
using quellix::standard_complex_poly_systems::link_to_poly_sys;
using quellix::standard_complex_poly_systems::poly_sys;
using st::power;
using names = std::vector<std::string>;

// Fixture for readers that take a system from text in memory. Only one file, f_, stands behind
// open, so a second call replaces the text under a reference taken earlier. A test that leaves the
// symbol table alone compares with polynomials in 3 unknowns.
class SystemText : public symbol_table_test {
 protected:
  tf::file_type& open(const std::string& text) {
    tf::open_string(f_, text);
    return f_;
  }
  // A file that cannot be opened gives an empty string instead of an error, so a caller has to
  // tell a missing data file from a difference in the text.
  static std::string file_text(const std::string& name) {
    std::ifstream in(std::string(QUELLIX_TEST_DATA) + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  tf::file_type f_;
};

TEST_F(SystemText, HeapReaderMakesTheTable) {
  // Without a table the reader makes one from the first line. The lone 2 serves as the number of
  // polynomials and of unknowns, and the names then enter in the order they appear.
  st::clear();
  link_to_poly_sys lp;
  spsio::get(open("2\n x + y;\n x - y;\n"), lp);
  EXPECT_EQ(st::maximal_size(), 2);
  EXPECT_EQ(table_names(), (names{"x", "y"}));
  ASSERT_TRUE(lp);
  EXPECT_EQ(lp->first(), 1);
  EXPECT_EQ(lp->last(), 2);
  EXPECT_TRUE(scp::equal((*lp)(1), expected({{1, "x"}, {1, "y"}}, {"x", "y"}, 2)));
  EXPECT_TRUE(scp::equal((*lp)(2), expected({{1, "x"}, {-1, "y"}}, {"x", "y"}, 2)));
}

TEST_F(SystemText, HeapReaderTakesTheNumberOfUnknowns) {
  st::clear();
  link_to_poly_sys lp;
  spsio::get(open("2 3\nx*y*z - 1;\nx + y + z;\n"), lp);
  EXPECT_EQ(st::maximal_size(), 3);
  EXPECT_EQ(table_names(), (names{"x", "y", "z"}));
  EXPECT_EQ(lp->length(), 2);
  EXPECT_TRUE(scp::equal((*lp)(1), expected({{1, "x*y*z"}, {-1, ""}}, {"x", "y", "z"}, 3)));
}

TEST_F(SystemText, HeapReaderKeepsATableThatExists) {
  set_symbols({"y", "x", "w", "z"});
  link_to_poly_sys lp;
  // The table already has four places, and it wins over the 2 unknowns on the line: z stays the
  // fourth unknown, and the polynomials have 4 unknowns.
  spsio::get(open("2 2\nx + z;\nx;\n"), lp);
  EXPECT_EQ(st::maximal_size(), 4);
  EXPECT_TRUE(scp::equal((*lp)(1), expected({{1, "x"}, {1, "z"}}, {"y", "x", "w", "z"}, 4)));
}

TEST_F(SystemText, EveryDigitOfTheDimensionLine) {
  st::init(10);
  natural n = 0, m = 0;
  poly_sys p(1, 2);
  // The digits after the first number are joined across the blank, so "1 0" gives 10 unknowns and
  // not 1. The table holds 10 places already, so the polynomials have that many unknowns too.
  spsio::get(open("2  1 0\nx;\ny;\n"), n, m, p);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(m, 10);
  EXPECT_EQ(scp::number_of_unknowns(p(2)), 10);
}

TEST_F(SystemText, IntoAGivenSystem) {
  poly_sys p(0, 2);
  natural n = 0;
  // The 2 read here fills only the first two indices of the range 0..2, so p(2) stays null. The
  // last ";" ends the text with no line end after it.
  spsio::get(open("2\nx; y;"), n, p);
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(scp::equal(p(0), expected({{1, "x"}}, {"x"}, 3)));
  EXPECT_TRUE(scp::equal(p(1), expected({{1, "y"}}, {"x", "y"}, 3)));
  EXPECT_TRUE(p(2).is_null());
  // One polynomial for every index.
  spsio::get(open("z; x; y + x;"), p);
  EXPECT_TRUE(scp::equal(p(2), expected({{1, "x"}, {1, "y"}}, {"x", "y"}, 3)));
}

TEST_F(SystemText, MorePolynomialsThanTheSystemHolds) {
  poly_sys p(1, 1);
  natural n = 0;
  EXPECT_THROW(spsio::get(open("2\nx;\ny;\n"), n, p), constraint_error);
  EXPECT_TRUE(p(1).is_null());  // nothing was read
  natural m = 0;
  EXPECT_THROW(spsio::get(open("3 3\nx;\ny;\nz;\n"), n, m, p), constraint_error);
  // A number that is negative or missing is an error in the data, unlike a number that is well
  // formed but too large for p.
  EXPECT_THROW(spsio::get(open("-1\n"), n, p), data_error);
  EXPECT_THROW(spsio::get(open("two\n"), n, p), data_error);
}

TEST_F(SystemText, ReportOfAPolynomialThatFails) {
  poly_sys p(1, 2);
  natural n = 0;
  tf::file_type& f = open("2\nx + y;\nx + + y;\n");
  // The result r tells what was printed and whether an exception left the lambda. The inner
  // handlers let only the parser's type go on; another type is recorded as a failure and
  // swallowed.
  const run_result r = run_with_input("", [&] {
    try {
      spsio::get(f, n, p);
    } catch (const ppe::illegal_character&) {
      throw;  // the exception raised again is the parser's
    } catch (...) {
      ADD_FAILURE() << "another exception";
    }
  });
  EXPECT_TRUE(r.raised);
  EXPECT_EQ(r.output,
            "ILLEGAL_CHARACTER raised while reading polynomial 2.\n"
            "line 3, column 5: the operator \"+\" follows the operator \"+\"\n");
  EXPECT_TRUE(scp::equal(p(1), expected({{1, "x"}, {1, "y"}}, {"x", "y"}, 3)));
}

TEST_F(SystemText, ReportNames) {
  struct report_case {
    const char* text;
    const char* report;  // the whole report
  };
  // In 1E999 a single number is too large, while each -1e308 fits a double and only their sum,
  // -2e308, passes the largest value of about 1.8e308.
  const report_case cases[] = {
      {"2*3;", "INVALID_SYMBOL raised while reading polynomial 2.\n"},
      {"3(x + 1);", "BAD_BRACKET raised while reading polynomial 2.\n"},
      {"1E999*x;", "INFINITE_NUMBER raised while reading polynomial 2.\n"},
      // the sum overflows
      {"-1e308*x-1e308*x;", "INFINITE_NUMBER raised while reading polynomial 2.\n"},
      // The file ends before the ";": where, and no report line after it.
      {"x + y", "the file ends inside polynomial 2 at line 2, column 5, before its \";\"\n"},
      {"  \n\n", "the file holds 1 of the 2 polynomials to read\n"},
  };
  for (const auto& [text, report] : cases) {
    st::init(3);
    poly_sys p(1, 2);
    tf::file_type& f = open(std::string("x;\n") + text);
    const run_result r = run_with_input("", [&] { spsio::get(f, p); });
    EXPECT_TRUE(r.raised) << text;
    EXPECT_EQ(r.output, report) << text;
  }
  // Polynomial i is the index in the system.
  poly_sys p(0, 1);
  // The range starts at 0, so the second polynomial is reported as 1.
  tf::file_type& f = open("x; 3x;");
  EXPECT_EQ(run_with_input("", [&] { spsio::get(f, p); }).output,
            "ILLEGAL_CHARACTER raised while reading polynomial 1.\n");
}

// However deep the text nests or chains, reading ends in order: a chain of
// 100,000 "x*1*" is a product, 100,000 brackets a bracket the reader does
// not enter.
TEST_F(SystemText, DeepInputIsReadOrReported) {
  std::string chain;
  // Each round adds one factor x and ends with "*", which the "x;" put after the chain completes:
  // 100000 + 1 factors give x^100001.
  for (int k = 0; k < 100000; ++k) chain += "x*1*";
  const std::string nested = std::string(100000, '(') + "x" + std::string(100000, ')') + ";";
  poly_sys p(1, 2);
  natural n = 0;
  tf::file_type& f = open("2\n" + chain + "x;\n" + nested + "\n");
  const run_result r =
      run_with_input("", [&] { EXPECT_THROW(spsio::get(f, n, p), ppe::bad_bracket); });
  EXPECT_EQ(r.output, "BAD_BRACKET raised while reading polynomial 2.\n");
  EXPECT_TRUE(scp::equal(p(1), expected({{1, "x^100001"}}, {"x"}, 3)));
}

TEST_F(SystemText, ReportOfTooManyUnknowns) {
  set_symbols({"x", "y"});
  poly_sys p(1, 1);
  tf::file_type& f = open("x + z;");
  const run_result r =
      run_with_input("", [&] { EXPECT_THROW(spsio::get(f, p), ppe::overflow_of_unknowns); });
  // The table's own message, then the report with the symbols.
  EXPECT_EQ(r.output,
            "adding symbol z\nlooking up symbol z\n"
            "OVERFLOW_OF_UNKNOWNS raised while reading polynomial 1.\n"
            "Current symbols : x y \n");
}

// The exponent slots of a system read (terms times the declared unknowns)
// have a budget of 2^24: in 2^20 unknowns, a second polynomial of 9 terms
// after a first of 8, each within the budget, is refused with the report
// and the line of the limit, and no system is made.
TEST_F(SystemText, ExponentSlotsBeyondTheBudgetAreRefused) {
  // Writes one term for each exponent from first to last. No exponent repeats, so no terms merge
  // and their number is last - first + 1.
  const auto powers = [](int first, int last) {
    std::string s;
    for (int e = first; e <= last; ++e) s += " + x^" + std::to_string(e);
    return s + ";\n";
  };
  st::clear();
  link_to_poly_sys lp;
  // The first polynomial needs 8 * 1048576 = 8388608 slots and the second 9 * 1048576 = 9437184.
  // Either is below 16777216, but the 17 terms together need 17825792, so the count has to run on
  // from one polynomial to the next.
  tf::file_type& f = open("2 1048576\n" + powers(1, 8) + powers(9, 17));
  const run_result r = run_with_input(
      "", [&] { EXPECT_THROW(spsio::get(f, lp), reading_limits::beyond_exponent_slots); });
  EXPECT_EQ(r.output,
            "polynomial 2 refused: 17 terms in 1048576 unknowns need "
            "17825792 exponent slots (terms times unknowns), beyond the limit 16777216\n");
  EXPECT_EQ(lp, nullptr);
}

class SystemWriter : public SystemText {
 protected:
  // The table is set before the polynomials are read, so both get two unknowns with x first.
  poly_sys two() {
    set_symbols({"x", "y"});
    poly_sys p(1, 2);
    p(1) = read_polynomial("x + y;");
    p(2) = read_polynomial("x - y;");
    return p;
  }
};

TEST_F(SystemWriter, DimensionLines) {
  const poly_sys p = two();
  // The number is padded to two characters and grows when it needs more, as 123 shows. What is
  // written is the argument, not the length of p, so 123 is printed for two polynomials. The form
  // with no number leaves the line out.
  EXPECT_EQ(written([&](tf::file_type& f) { spsio::put(f, 2, p); }), " 2\nx+y;\nx-y;\n");
  EXPECT_EQ(written([&](tf::file_type& f) { spsio::put(f, 2, 3, p); }), " 2  3\nx+y;\nx-y;\n");
  EXPECT_EQ(written([&](tf::file_type& f) { spsio::put(f, 123, p); }), "123\nx+y;\nx-y;\n");
  EXPECT_EQ(written([&](tf::file_type& f) { spsio::put(f, p); }), "x+y;\nx-y;\n");
  EXPECT_EQ(written([&](tf::file_type& f) { spsio::put_line(f, p); }),
            " 2\n\n+1*x\n+1*y;\n\n+1*x\n-1*y;\n");
  EXPECT_EQ(written([&](tf::file_type& f) { spsio::put_pair(f, p); }),
            " 2\n\n+1*x+1*y;\n\n+1*x-1*y;\n");
}

TEST_F(SystemWriter, DimensionLineWithTheUnknowns) {
  set_symbols({"x", "y", "z"});
  poly_sys p(1, 2);
  p(1) = read_polynomial("x*y*z - 1;");
  p(2) = read_polynomial("x + y**2;");
  // The number of unknowns is written only where it differs from the number of polynomials: 2 and
  // 3 give " 2 3". The y**2 comes before x because the term of higher degree stands first, not the
  // one first in the text.
  EXPECT_EQ(written([&](tf::file_type& f) { spsio::put_line(f, p, power::star); }),
            " 2 3\n\n+1*x*y*z\n-1;\n\n+1*y**2\n+1*x;\n");
  poly_sys q(1, 3);
  q(1) = read_polynomial("x;");
  EXPECT_EQ(written([&](tf::file_type& f) { spsio::put_line(f, q); }).substr(0, 3), " 3\n");
}

TEST_F(SystemWriter, NamesFromSymbolsAndPowers) {
  const poly_sys p = two();
  st::array_of_symbols s(1, 2);
  s(1) = st::create("u");
  s(2) = st::create("v");
  EXPECT_EQ(written([&](tf::file_type& f) { spsio::put(f, 2, p, s); }), " 2\nu+v;\nu-v;\n");
  EXPECT_EQ(written([&](tf::file_type& f) { spsio::put(f, 2, 2, p, s); }), " 2  2\nu+v;\nu-v;\n");
  EXPECT_EQ(written([&](tf::file_type& f) { spsio::put(f, p, s); }), "u+v;\nu-v;\n");
  EXPECT_EQ(written([&](tf::file_type& f) { spsio::put_line(f, p, s); }),
            " 2\n\n+1*u\n+1*v;\n\n+1*u\n-1*v;\n");
  EXPECT_EQ(written([&](tf::file_type& f) { spsio::put_pair(f, p, s); }),
            " 2\n\n+1*u+1*v;\n\n+1*u-1*v;\n");
}

TEST_F(SystemWriter, APolynomialWhoseSemicolonEndsTheLine) {
  set_symbols({"x", "yy"});
  poly_sys p(1, 2);
  p(1) = read_polynomial("2.5*x + 2.5*yy;");
  p(2) = read_polynomial("x;");
  // The first polynomial takes 23 + 25 columns, and its ";" makes 49, so the polynomial writer
  // ends the line by itself. The system writer then adds its own line end, which leaves an empty
  // line; the short second polynomial gets just one.
  EXPECT_EQ(written([&](tf::file_type& f) { spsio::put(f, p); }),
            " 2.50000000000000E+00*x+ 2.50000000000000E+00*yy;\n\nx;\n");
}

TEST_F(SystemWriter, CurrentOutputAndDisplayFormat) {
  const poly_sys p = two();
  const run_result r = run_with_input("", [&] {
    spsio::put(2, p);
    spsio::put_line(p);
  });
  EXPECT_EQ(r.output, " 2\nx+y;\nx-y;\n 2\n\n+1*x\n+1*y;\n\n+1*x\n-1*y;\n");
  const std::string expected_text = file_text("system_format.expected");
  ASSERT_FALSE(expected_text.empty());
  EXPECT_EQ(run_with_input("", [] { spsio::display_format(); }).output, expected_text);
}

TEST_F(SystemWriter, RoundTrips) {
  const unsigned seed = quellix::test_support::test_seed(std::random_device{}());
  SCOPED_TRACE("seed " + std::to_string(seed));
  text_generator g(seed);
  for (int round = 0; round < quellix::test_support::rounds(60); ++round) {
    const integer n = 1 + g.below(6);
    const names unknowns = unknown_names(n);
    set_symbols(unknowns);
    poly_sys p(1, n);
    for (auto& pi : p)
      pi = g.polynomial<scp::poly, scp::term, standard_natural_vectors::vector>(n, g.below(8), 6);
    const bool lines = round % 2 == 1;
    const std::string text = written([&](tf::file_type& f) {
      if (lines) {
        spsio::put_line(f, p, power::star);
      } else {
        spsio::put(f, n, p);
      }
    });
    link_to_poly_sys lp;
    // The names go into the table in the same order before reading, so unknown i keeps its index
    // even when the text mentions the unknowns in another order or leaves some out. The comparison
    // of terms below depends on it.
    set_symbols(unknowns);
    spsio::get(open(text), lp);
    ASSERT_EQ(lp->length(), n) << text;
    for (integer i = 1; i <= n; ++i) EXPECT_TRUE(same_terms(p(i), (*lp)(i))) << text;
  }
}

// The dialogue.

class SystemDialogue : public SystemText {
 protected:
  SystemDialogue() { st::clear(); }
  // The stream is a temporary that closes at the end of its statement, so the text is written out
  // before the path is returned. The path is remembered for the destructor, which removes the
  // file.
  std::string temp_file(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << text;
    files_.push_back(path);
    return path;
  }
  ~SystemDialogue() override {
    for (const auto& f : files_) std::remove(f.c_str());
  }
  std::vector<std::string> files_;
};

TEST_F(SystemDialogue, TypedIn) {
  link_to_poly_sys lp;
  const run_result r = run_with_input("n\n1\n2\nx + y;\n", [&] { spsio::get(lp); });
  EXPECT_FALSE(r.raised) << r.output;
  EXPECT_EQ(r.output,
            "Is the system on a file ? (y/n/i=info) \n"
            "Give the number of polynomials : "
            "Give the number of unknowns : "
            "Give  1 polynomial : \n");
  ASSERT_TRUE(lp);
  EXPECT_EQ(lp->length(), 1);
  EXPECT_EQ(st::maximal_size(), 2);
  EXPECT_TRUE(scp::equal((*lp)(1), expected({{1, "x"}, {1, "y"}}, {"x", "y"}, 2)));
}

TEST_F(SystemDialogue, InformationFirst) {
  link_to_poly_sys lp;
  const run_result r = run_with_input("i\nn\n2\n1\nx;\n2*x;\n", [&] { spsio::get(lp); });
  EXPECT_FALSE(r.raised) << r.output;
  EXPECT_EQ(r.output, "Is the system on a file ? (y/n/i=info) \n" +
                          file_text("system_format.expected") +
                          "\nIs the system on a file ? (y/n/i=info) \n"
                          "Give the number of polynomials : "
                          "Give the number of unknowns : "
                          "Give  2 polynomials : \n");
  EXPECT_EQ(lp->length(), 2);
}

TEST_F(SystemDialogue, FromAFile) {
  const std::string path = temp_file("dialogue_system.txt", "2 3\nx*y*z - 1;\nx + y + z;\n");
  link_to_poly_sys lp;
  const run_result r = run_with_input("y\n" + path + "\n", [&] { spsio::get(lp); });
  EXPECT_FALSE(r.raised) << r.output;
  // rfind with position 0 can match only at the start, so this tests the beginning of the output
  // and leaves the rest open.
  EXPECT_EQ(r.output.rfind("Is the system on a file ? (y/n/i=info) \n"
                           "Reading the name of the input file.\n",
                           0),
            0u)
      << r.output;
  EXPECT_EQ(st::maximal_size(), 3);
  ASSERT_TRUE(lp);
  EXPECT_EQ(lp->length(), 2);
}

TEST_F(SystemDialogue, AFileWithoutANumberFirst) {
  const std::string bad = temp_file("dialogue_bad.txt", "x + y;\n");
  const std::string good = temp_file("dialogue_good.txt", "1 2\nx + y;\n");
  link_to_poly_sys lp;
  // A file that does not start with a number costs only its name: the next input line is taken as
  // another name, without the first question again.
  const run_result r = run_with_input("y\n" + bad + "\n" + good + "\n", [&] { spsio::get(lp); });
  EXPECT_FALSE(r.raised) << r.output;
  EXPECT_NE(r.output.find("The data on the file is not correct.\n"
                          "A natural number is expected first.\n"
                          "Supply another file name.\n"
                          "Reading the name of the input file.\n"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(lp->length(), 1);
  // Twice no number: the dialogue ends with the exception.
  st::clear();
  EXPECT_TRUE(run_with_input("y\n" + bad + "\n" + bad + "\n", [&] { spsio::get(lp); }).raised);
}

TEST_F(SystemDialogue, IncorrectPolynomialsAreAskedAgain) {
  link_to_poly_sys lp;
  const run_result r =
      run_with_input("n\n2\n2\nx + y;\nx + +\nn\n1\n1\nz;\n", [&] { spsio::get(lp); });
  EXPECT_FALSE(r.raised) << r.output;
  EXPECT_EQ(r.output,
            "Is the system on a file ? (y/n/i=info) \n"
            "Give the number of polynomials : "
            "Give the number of unknowns : "
            "Give  2 polynomials : \n"
            "ILLEGAL_CHARACTER raised while reading polynomial 2.\n"
            "line 5, column 5: the operator \"+\" follows the operator \"+\"\n"
            "Polynomial system read : \n"
            "x+y;\n"
            ";\n"
            "The polynomials are incorrect. Try again...\n"
            "Is the system on a file ? (y/n/i=info) \n"
            "Give the number of polynomials : "
            "Give the number of unknowns : "
            "Give  1 polynomial : \n");
  // The names of the failed attempt are gone.
  EXPECT_EQ(table_names(), (names{"z"}));
  EXPECT_EQ(lp->length(), 1);
}

TEST_F(SystemDialogue, IncorrectPolynomialsOnAFile) {
  const std::string bad = temp_file("dialogue_bad_poly.txt", "1 2\nx*y**2 + 3x;\n");
  const std::string good = temp_file("dialogue_good_poly.txt", "1\nx;\n");
  link_to_poly_sys lp;
  // Here the whole dialogue starts over, so the input has a second y before the next file name,
  // unlike the case where the number is missing.
  const run_result r = run_with_input("y\n" + bad + "\ny\n" + good + "\n", [&] { spsio::get(lp); });
  EXPECT_FALSE(r.raised) << r.output;
  EXPECT_NE(r.output.find("ILLEGAL_CHARACTER raised while reading polynomial 1.\n"
                          "Polynomial system read : \n"
                          ";\n"
                          "The polynomials on the file are incorrect. Try again...\n"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(lp->length(), 1);
  EXPECT_EQ(st::maximal_size(), 1);
}

}  // namespace test_standard_complex_poly_systems_io
