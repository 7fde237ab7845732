// Multiprecision polynomials and systems in text: every digit of a
// coefficient kept, the ordinary grammar, the full-precision writers, and
// writing then reading back giving the same terms and coefficients.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../common/seeded_random.hpp"
#include "numbers/multprec_floating_numbers_io.hpp"
#include "numbers/multprec_parse_numbers.hpp"
#include "parse_test_helpers.hpp"
#include "poly_test_helpers.hpp"
#include "polynomials/multprec_complex_poly_systems_io.hpp"
#include "polynomials/multprec_complex_polynomials_io.hpp"
#include "text_io_helpers.hpp"

namespace test_multprec_complex_polynomials_io {

using namespace quellix;
using namespace quellix_test;
namespace mcp = quellix::multprec_complex_polynomials;
namespace mps = quellix::multprec_complex_poly_systems;
namespace mpio = quellix::multprec_complex_polynomials_io;
namespace msio = quellix::multprec_complex_poly_systems_io;
namespace mf = quellix::multprec_floating_numbers;
using mcnum = quellix::multprec_complex_numbers::complex_number;
using quellix::symbol_table::power;

// Names are looked up in the symbol table, so a test sets its symbols before it calls this. Errors
// of the reader leave as exceptions, which the tests of bad input rely on.
mcp::poly read_mp(const std::string& text) {
  tf::file_type f;
  tf::open_string(f, text);
  mcp::poly p;
  mpio::get(f, p);
  return p;
}

// The digits go straight into a multiprecision number without passing through a double, so an
// expected value carries all the digits of its text.
mf::floating_number real_of(const std::string& digits) {
  mf::floating_number x;
  integer pos = 0;
  quellix::multprec_parse_numbers::parse(digits, pos, x);
  return x;
}

// Both parts are given as text: cx("1.5", "2.5") is 1.5 + 2.5*i, and cx("3") has a zero imaginary
// part.
mcnum cx(const std::string& re, const std::string& im = "0") {
  return mcnum{real_of(re), real_of(im)};
}

// Each exponent list gives the powers of the unknowns in order, so {cx("5"), {0, 0}} is the
// constant 5 in two unknowns.
mcp::poly mp(std::initializer_list<std::pair<mcnum, std::initializer_list<natural>>> terms) {
  mcp::poly p;
  for (const auto& [c, e] : terms) mcp::add(p, mcp::term{c, dv(e)});
  return p;
}

std::string put_text(const mcp::poly& p, power pow = power::star) {
  return written([&](tf::file_type& f) { mpio::put(f, p, pow); });
}

// The symbol table outlives a single read or write, so the tests empty it with st::clear before
// they set names or let a reader enter them.
class MultprecText : public symbol_table_test {};

TEST_F(MultprecText, FortyDigitsAreKept) {
  st::clear();
  set_symbols({"x"});
  const std::string forty = "1.234567890123456789012345678901234567891";
  const mcp::poly p = read_mp(forty + "*x;");
  ASSERT_EQ(mcp::number_of_terms(p), 1);
  const mcnum c = mcp::head(p).cf;
  EXPECT_EQ(quellix::multprec_floating_numbers_io::full_form(c.re), forty);
  EXPECT_TRUE(mf::equal(c.re, real_of(forty)));
  // The text has one digit before the point and no exponent, which is already the writer's own
  // form, so it comes back unchanged.
  EXPECT_EQ(put_text(p), forty + "*x;");
  // Digits beyond the doubles in the integer part and the exponent as well.
  const std::string big = "-98765432109876543210987654321098765432.1E-5";
  const mcp::poly q = read_mp(big + "*x;");
  EXPECT_TRUE(mf::equal(mcp::head(q).cf.re, real_of(big)));
  // With 38 digits before the point the leading 9 stands for 10^37, and the exponent -5 brings it
  // down to 10^32. The sign and all 39 digits survive.
  EXPECT_EQ(quellix::multprec_floating_numbers_io::full_form(mcp::head(q).cf.re),
            "-9.87654321098765432109876543210987654321E+32");
}

TEST_F(MultprecText, QuotientsAndTheirZeroDivisor) {
  st::clear();
  set_symbols({"x"});
  const mcp::poly p = read_mp("1/3*x;");
  // The comparison is exact, so the reader has to divide 1 by 3 at the same precision as this
  // division, down to the last digit.
  const mf::floating_number third = mf::create(1) / mf::create(3);
  EXPECT_TRUE(mf::equal(mcp::head(p).cf.re, third));
  EXPECT_TRUE(mf::is_zero(mcp::head(p).cf.im));
  EXPECT_THROW(read_mp("1/0*x;"), quellix::multprec_parse_numbers::infinite_number);
}

TEST_F(MultprecText, TheOrdinaryGrammar) {
  st::clear();
  set_symbols({"x", "y"});
  EXPECT_TRUE(mcp::equal(read_mp("-x + 2*i*y;"), mp({{cx("-1"), {1, 0}}, {cx("0", "2"), {0, 1}}})));
  EXPECT_TRUE(mcp::equal(read_mp("i*x;"), mp({{cx("0", "1"), {1, 0}}})));
  EXPECT_TRUE(mcp::equal(read_mp("-i*x;"), mp({{cx("0", "-1"), {1, 0}}})));
  // The product is expanded while reading: -(x - y)*y gives -x*y + y^2.
  EXPECT_TRUE(mcp::equal(read_mp("(1.5 + 2.5*i)*x^2 - (x - y)*y;"),
                         mp({{cx("1.5", "2.5"), {2, 0}}, {cx("-1"), {1, 1}}, {cx("1"), {0, 2}}})));
  // Terms that cancel are removed, and what is left is the null polynomial, not a term with
  // coefficient zero.
  EXPECT_TRUE(read_mp("x - x;").is_null());
  // A number needs an operator before a name, so 3x is refused where 3*x would be read. The next
  // cases are a third name when the table has room for two, a negative exponent, and a text that
  // ends without its semicolon.
  EXPECT_EQ(outcome_of([] { read_mp("3x;"); }), outcome::illegal_character);
  EXPECT_EQ(outcome_of([] { read_mp("x + z;"); }), outcome::overflow_of_unknowns);
  EXPECT_EQ(outcome_of([] { read_mp("x^-2;"); }), outcome::illegal_character);
  EXPECT_EQ(outcome_of([] { read_mp("x + y"); }), outcome::end_of_file);
}

TEST_F(MultprecText, TheNumberOfUnknownsFirst) {
  st::clear();
  tf::file_type f;
  tf::open_string(f, " 2\n x*y - 1;");
  natural n = 0;
  mcp::poly p;
  // This form reads the count first and makes room in the symbol table for that many names, so x
  // and y can be entered as they are met although the table was empty.
  mpio::get(f, n, p);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(st::maximal_size(), 2);
  EXPECT_TRUE(mcp::equal(p, mp({{cx("1"), {1, 1}}, {cx("-1"), {0, 0}}})));
}

TEST_F(MultprecText, WritersOnOneLine) {
  st::clear();
  set_symbols({"x", "y"});
  // The expected texts follow a few rules. A coefficient of one is written out, as in 1.0*x, and
  // 0.125 becomes 1.25E-1. A purely real or imaginary coefficient brings its own minus sign, while
  // one with two nonzero parts is put in parentheses and joined by a plus. The null polynomial is
  // a lone semicolon.
  struct {
    mcp::poly p;
    power pow;
    const char* text;
  } cases[] = {
      {mp({{cx("5"), {0, 0}}}), power::star, "5.0;"},
      {mp({{cx("1"), {1, 0}}, {cx("3"), {0, 1}}}), power::star, "1.0*x+3.0*y;"},
      {mp({{cx("1"), {2, 0}}}), power::star, "1.0*x**2;"},
      {mp({{cx("1"), {2, 0}}}), power::caret, "1.0*x^2;"},
      {mp({{cx("-1"), {1, 1}}, {cx("0", "-2.5"), {0, 0}}}), power::star, "-1.0*x*y-2.5*i;"},
      {mp({{cx("1"), {1, 0}}, {cx("0", "0.125"), {0, 1}}}), power::star, "1.0*x+1.25E-1*i*y;"},
      {mp({{cx("1"), {1, 0}}, {cx("2", "3"), {0, 1}}}), power::star, "1.0*x+(2.0+3.0*i)*y;"},
      {mp({{cx("1"), {1, 0}}, {cx("2", "-3"), {0, 1}}}), power::star, "1.0*x+(2.0-3.0*i)*y;"},
      {mcp::poly{}, power::star, ";"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(put_text(c.p, c.pow), c.text);
    // Each reads back as the polynomial written.
    EXPECT_TRUE(mcp::equal(read_mp(c.text), c.p)) << c.text;
  }
  const mcp::poly p = mp({{cx("1"), {2, 0}}, {cx("-3"), {0, 1}}});
  // The count is padded to three places and takes a line of its own.
  EXPECT_EQ(written([&](tf::file_type& f) { mpio::put(f, 2, p); }), "  2\n1.0*x**2-3.0*y;");
  EXPECT_EQ(written([&](tf::file_type& f) { mpio::put(f, 2, p, power::caret); }),
            "  2\n1.0*x^2-3.0*y;");
  // put_line gives each term its own line and puts the semicolon on a last line.
  EXPECT_EQ(written([&](tf::file_type& f) { mpio::put_line(f, p); }), "1.0*x**2\n-3.0*y\n;");
  EXPECT_EQ(written([&](tf::file_type& f) { mpio::put_line(f, p, power::caret); }),
            "1.0*x^2\n-3.0*y\n;");
  // More unknowns than symbols: the standard names.
  const mcp::poly wide = mp({{cx("2"), {0, 0, 1}}});
  EXPECT_EQ(put_text(wide), "2.0*x3;");
}

TEST_F(MultprecText, WritersWithNamesOfTheirOwn) {
  st::clear();
  set_symbols({"x", "y"});
  quellix::symbol_table::array_of_symbols s(1, 2);
  // s(k) is the name written for unknown k, so the x and y of the symbol table do not appear in
  // any of the texts below.
  s(1) = st::create("alpha");
  s(2) = st::create("b");
  const mcp::poly p = mp({{cx("1"), {2, 0}}, {cx("-1"), {0, 1}}});
  EXPECT_EQ(written([&](tf::file_type& f) { mpio::put(f, p, s); }), "1.0*alpha**2-1.0*b;");
  // The count is written as it is given: 3 appears here although p has two unknowns.
  EXPECT_EQ(written([&](tf::file_type& f) { mpio::put(f, 3, p, s); }), "  3\n1.0*alpha**2-1.0*b;");
  EXPECT_EQ(written([&](tf::file_type& f) { mpio::put_line(f, p, s); }), "1.0*alpha**2\n-1.0*b\n;");
  EXPECT_EQ(written([&](tf::file_type& f) { mpio::put_line(f, p, s, power::caret); }),
            "1.0*alpha^2\n-1.0*b\n;");
  // A single term is written without a semicolon.
  EXPECT_EQ(written([&](tf::file_type& f) { mpio::put(f, mcp::head(p), s, power::caret); }),
            "1.0*alpha^2");
}

TEST_F(MultprecText, SystemsWithoutACount) {
  st::clear();
  set_symbols({"x", "y"});
  mps::poly_sys s(1, 3);
  s(1) = mp({{cx("1"), {1, 0}}, {cx("1"), {0, 1}}});
  s(2) = mp({{cx("1"), {1, 0}}, {cx("-1"), {0, 1}}});
  s(3) = mp({{cx("0.5"), {1, 1}}});
  const std::string text = written([&](tf::file_type& f) { msio::put(f, s); });
  EXPECT_EQ(text, "1.0*x+1.0*y;\n1.0*x-1.0*y;\n5.0E-1*x*y;\n");
  EXPECT_EQ(written([&](tf::file_type& f) { msio::put_line(f, s); }),
            "1.0*x\n+1.0*y\n;\n1.0*x\n-1.0*y\n;\n5.0E-1*x*y\n;\n");
  // Read back with the count written first.
  tf::file_type f;
  // put writes no count, so the text needs one in front for the reader that expects it. That
  // reader stores the count in n, while r has its range from the caller.
  tf::open_string(f, "3\n" + text);
  natural n = 0;
  mps::poly_sys r(1, 3);
  msio::get(f, n, r);
  EXPECT_EQ(n, 3);
  for (integer i = 1; i <= 3; ++i) EXPECT_TRUE(mcp::equal(r(i), s(i))) << i;
  // The form that fills every index of a system.
  tf::file_type g;
  tf::open_string(g, text);
  // The system starts at index 0, so the first polynomial of the text lands in t(0), which is
  // compared with s(1).
  mps::poly_sys t(0, 2);
  msio::get(g, t);
  for (integer i = 0; i <= 2; ++i) EXPECT_TRUE(mcp::equal(t(i), s(i + 1))) << i;
}

TEST_F(MultprecText, TheHeapReaderEndsItsLine) {
  st::clear();
  tf::file_type f;
  tf::open_string(f, "2 3\nx*y*z - 1;\nx + y + z; rest of the line\n4;\n");
  msio::link_to_poly_sys lp;
  // The first line gives two equations in three unknowns. The reader creates the system itself and
  // sizes the symbol table to three.
  msio::get(f, lp);
  ASSERT_TRUE(lp);
  EXPECT_EQ(lp->length(), 2);
  EXPECT_EQ(st::maximal_size(), 3);
  EXPECT_TRUE(
      mcp::equal((*lp)(2), mp({{cx("1"), {1, 0, 0}}, {cx("1"), {0, 1, 0}}, {cx("1"), {0, 0, 1}}})));
  mcp::poly p;
  // The words after the last semicolon were skipped with their line, so this read starts at the 4.
  // With three unknowns in the table the constant gets three zero exponents.
  mpio::get(f, p);
  EXPECT_TRUE(mcp::equal(p, mp({{cx("4"), {0, 0, 0}}})));
}

TEST_F(MultprecText, ReportsOfTheSystemReaders) {
  st::clear();
  set_symbols({"x"});
  mps::poly_sys s(1, 2);
  tf::file_type f;
  tf::open_string(f, "x;\n1/0*x;\n");
  // The first polynomial is stored before the second one fails, so the report names 2 and s(1)
  // keeps its value. The exception is passed on after the report.
  const run_result r = run_with_input("", [&] { msio::get(f, s); });
  EXPECT_TRUE(r.raised);
  EXPECT_EQ(r.output, "INFINITE_NUMBER raised while reading polynomial 2.\n");
  EXPECT_TRUE(mcp::equal(s(1), mp({{cx("1"), {1}}})));
  tf::file_type g;
  tf::open_string(g, "1/0*x;\n");
  EXPECT_THROW(msio::get(g, s), quellix::multprec_parse_numbers::infinite_number);
}

TEST_F(MultprecText, TheDialogueEchoesInFullPrecision) {
  st::clear();
  // The input holds two attempts. The first fails at its second polynomial, where the second plus
  // of "x + + x;" is the fifth character of the fifth input line. The dialogue then starts over,
  // and the system returned is the single equation of the second attempt.
  const run_result r = run_with_input("n\n2\n1\n0.5*x;\nx + + x;\nn\n1\n1\nx - 1;\n", [] {
    msio::link_to_poly_sys lp;
    msio::get(lp);
    ASSERT_TRUE(lp);
    EXPECT_EQ(lp->length(), 1);
  });
  EXPECT_FALSE(r.raised);
  // The echo shows the system as far as it was read: 0.5*x in full precision, then a lone
  // semicolon for the polynomial that failed. A search is used because prompts surround this
  // passage.
  EXPECT_NE(r.output.find("ILLEGAL_CHARACTER raised while reading polynomial 2.\n"
                          "line 5, column 5: the operator \"+\" follows the operator \"+\"\n"
                          "Polynomial system read : \n5.0E-1*x;\n;\n"
                          "The polynomials are incorrect. Try again..."),
            std::string::npos)
      << r.output;
}

// A random decimal text with up to 45 digits, a point and an exponent.
std::string random_digits(std::mt19937& gen) {
  auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
  std::string s = below(2) ? "-" : "";
  // The leading digit runs from 1 to 9, so the number is never zero.
  s += static_cast<char>('1' + below(9));
  const int digits = below(45);
  for (int k = 0; k < digits; ++k) {
    // With 4 further digits the point comes before the third of them, as in 123.45, so a digit
    // always follows it. With no further digits there is no point.
    if (k == digits / 2 && below(2)) s += '.';
    s += static_cast<char>('0' + below(10));
  }
  // The exponent lies between -30 and 30 and is written without a plus sign.
  if (below(2)) s += "E" + std::to_string(below(61) - 30);
  return s;
}

// Writing a random system and reading it back, with the table holding the
// names and the count written first, gives the same terms and coefficients.
TEST_F(MultprecText, RoundTripsOfRandomSystems) {
  const unsigned seed = quellix::test_support::test_seed(std::random_device{}());
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 gen(seed);
  auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
  for (int round = 0; round < quellix::test_support::rounds(25); ++round) {
    const int n = 1 + below(4);
    st::clear();
    set_symbols(unknown_names(n));
    mps::poly_sys s(1, 1 + below(3));
    for (mcp::poly& p : s) {
      // Between one and six terms are added. Two with equal exponents are combined by add, so the
      // polynomial can end up with fewer.
      for (int k = below(6); k >= 0; --k) {
        auto e = std::make_shared<quellix::standard_natural_vectors::vector>(1, n);
        // Zero comes up in 7 of 15 draws (1/3 plus 2/3 times 1/5), so terms that leave out
        // unknowns, and constants, are common.
        for (integer j = 1; j <= n; ++j) (*e)(j) = below(3) == 0 ? 0 : below(5);
        mcnum c;
        // The three cases match the three shapes the writer has for a coefficient: real, purely
        // imaginary, and two parts in parentheses.
        switch (below(3)) {
          case 0:
            c = cx(random_digits(gen));
            break;
          case 1:
            c = cx("0", random_digits(gen));
            break;
          default:
            c = cx(random_digits(gen), random_digits(gen));
        }
        mcp::add(p, mcp::term{c, e});
      }
    }
    // Both layouts go through the same reader, which has to treat the line ends between terms as
    // blanks.
    for (bool lines : {false, true}) {
      const std::string text = written([&](tf::file_type& f) {
        if (lines)
          msio::put_line(f, s);
        else
          msio::put(f, s);
      });
      SCOPED_TRACE(text);
      tf::file_type f;
      tf::open_string(f, std::to_string(s.length()) + "\n" + text);
      natural count = 0;
      mps::poly_sys r(1, s.last());
      msio::get(f, count, r);
      for (integer i = 1; i <= s.last(); ++i) EXPECT_TRUE(mcp::equal(r(i), s(i))) << i;
    }
  }
}

}  // namespace test_multprec_complex_polynomials_io
