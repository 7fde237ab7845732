// Laurent polynomials and systems in text: bracketed and negative
// exponents, the writers' layouts, the system readers and writers, and
// round trips through the reader.
#include <gtest/gtest.h>

#include "../common/seeded_random.hpp"
#include "polynomials/line_breaks.hpp"
#include "polynomials/standard_complex_laur_systems_io.hpp"
#include "polynomials/standard_complex_laurentials_io.hpp"
#include "text_io_helpers.hpp"

namespace test_standard_complex_laurentials_io {

using namespace quellix;
using namespace quellix_test;
namespace scl = quellix::standard_complex_laurentials;
namespace slio = quellix::standard_complex_laurentials_io;
namespace slsio = quellix::standard_complex_laur_systems_io;
using quellix::standard_complex_laur_systems::laur_sys;
using quellix::standard_complex_laur_systems::link_to_laur_sys;
using st::power;

// Reads one polynomial from a string. Names are looked up in the current symbol table, so the
// table decides which entry of the exponent vector each name fills; with x, y, z set, "x^-1" gives
// (-1, 0, 0). The file is local, so text after the terminating ";" is lost.
scl::poly read_laurent(const std::string& text) {
  tf::file_type f;
  tf::open_string(f, text);
  scl::poly p;
  slio::get(f, p);
  return p;
}

// The Laurent polynomial of (coefficient, exponents) pairs.
scl::poly laurent(std::initializer_list<std::pair<cnum, std::vector<integer>>> terms) {
  scl::poly p;
  for (const auto& [c, e] : terms) {
    // Exponent vectors are indexed from 1 while e is indexed from 0, hence the j + 1. Each term
    // gets a vector of its own, so no two terms share exponents.
    auto d = std::make_shared<standard_integer_vectors::vector>(1, static_cast<integer>(e.size()));
    for (std::size_t j = 0; j < e.size(); ++j) (*d)(static_cast<integer>(j + 1)) = e[j];
    scl::add(p, scl::term{c, d});
  }
  return p;
}

// Returns exactly what the compact writer produces, so layouts can be compared as plain strings.
std::string put(const scl::poly& p) {
  return written([&](tf::file_type& f) { slio::put(f, p); });
}

// Names x, y and z before each test, so polynomials read under this table have exponent vectors of
// three entries. Tests that need other names or an empty table change it first.
class LaurentText : public symbol_table_test {
 protected:
  LaurentText() { set_symbols({"x", "y", "z"}); }
  // The file is a member so that the returned reference outlives the call and a test can go on
  // reading after the polynomial. A second call reuses the same file, so an earlier reference then
  // sees the new text.
  tf::file_type& open(const std::string& text) {
    tf::open_string(f_, text);
    return f_;
  }
  tf::file_type f_;
};

TEST_F(LaurentText, BracketedExponents) {
  const scl::poly expected_poly = laurent({{{1, 0}, {-2, 1, 0}}, {{3, 0}, {0, 0, 0}}});
  // Bracketed, bare and "**" exponents must give the same polynomial, also with blanks around the
  // sign.
  EXPECT_TRUE(scl::equal(read_laurent("x^(-2)*y + 3;"), expected_poly));
  EXPECT_TRUE(scl::equal(read_laurent("x^-2*y + 3;"), expected_poly));
  EXPECT_TRUE(scl::equal(read_laurent("x**( - 2 )*y + 3;"), expected_poly));
  EXPECT_TRUE(scl::equal(read_laurent("x^(2);"), laurent({{{1, 0}, {2, 0, 0}}})));
  // A missing closing bracket is not reported.
  EXPECT_TRUE(
      scl::equal(read_laurent("x^(-2 + y;"), laurent({{{1, 0}, {-2, 0, 0}}, {{1, 0}, {0, 1, 0}}})));
  // Exponents of one unknown add up.
  EXPECT_TRUE(scl::equal(read_laurent("x^2*x^-3*z;"), laurent({{{1, 0}, {-1, 0, 1}}})));
  // The first exponent is 2^31 - 1, so one more factor x would need 2^31; the reader must raise
  // instead of wrapping around.
  EXPECT_THROW(read_laurent("x^2147483647*x;"), ppe::illegal_character);
  // A coefficient needs an explicit "*" before the unknown.
  EXPECT_THROW(read_laurent("3x;"), ppe::illegal_character);
}

TEST_F(LaurentText, ReadingWithTheNumberFirst) {
  // With an empty table the reader has to size it from the leading number. The names then enter in
  // order of appearance: a becomes unknown 1 and b unknown 2.
  st::clear();
  natural n = 0;
  scl::poly p;
  slio::get(open(" 2\n a^-1 - b;"), n, p);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(st::maximal_size(), 2);
  EXPECT_TRUE(scl::equal(p, laurent({{{1, 0}, {-1, 0}}, {{-1, 0}, {0, 1}}})));
}

TEST_F(LaurentText, NegativePowersAndConstants) {
  EXPECT_EQ(put(read_laurent("x^-1*y;")), "x^-1*y;");
  // put_terms leaves out the closing ";", and power::star selects "**" in place of "^".
  EXPECT_EQ(
      written([&](tf::file_type& f) { slio::put_terms(f, read_laurent("x^-1*y;"), power::star); }),
      "x**-1*y");
  // Total degree 0, but no constant.
  EXPECT_EQ(put(read_laurent("x*y^-1 + 2;")), "x*y^-1+2;");
  // Exponents that add up to 0 make a constant.
  EXPECT_EQ(put(read_laurent("x^2*x^-2;")), "1;");
  EXPECT_EQ(put(scl::poly{}), ";");
  // Negative total degrees come after the constants.
  EXPECT_EQ(put(read_laurent("-i*x^-3 + (3 - i)*y;")), "(3 -i)*y-i*x^-3;");
}

TEST_F(LaurentText, TheSemicolonIsCountedBeforeItIsWritten) {
  set_symbols({"x", "yy"});
  // 23 + 25 is 48; the ";" would make 49, so it begins a new line.
  EXPECT_EQ(put(read_laurent("2.5*x + 2.5*yy;")),
            " 2.50000000000000E+00*x+ 2.50000000000000E+00*yy\n;");
  // A negative power counts only its name: 23 + 24 + 1.
  set_symbols({"x", "y"});
  EXPECT_EQ(put(read_laurent("2.5*x^-1 + 2.5*y^-2;")),
            " 2.50000000000000E+00*x^-1+ 2.50000000000000E+00*y^-2;");
  // The line really has 54 characters: "^-1" and "^-2" take three each and are not counted.
  // Counting them would pass 48 and move the line break.
  EXPECT_EQ(line_breaks::column(), 48);
}

TEST_F(LaurentText, OneTermPerLine) {
  const scl::poly p = read_laurent("x^-1 - 2*y + i;");
  // This layout writes unit coefficients out, as in "+1*x^-1", where the compact one drops them.
  // In "+1*i" the i is the imaginary unit, not an unknown. The terms run by falling degree: 1, 0,
  // -1.
  EXPECT_EQ(written([&](tf::file_type& f) { slio::put_line(f, p); }), "\n-2*y\n+1*i\n+1*x^-1;\n");
  st::array_of_symbols s(1, 3);
  s(1) = st::create("u");
  s(2) = st::create("v");
  s(3) = st::create("w");
  EXPECT_EQ(written([&](tf::file_type& f) { slio::put_line(f, p, s); }),
            "\n-2*v\n+1*i\n+1*u^-1;\n");
  EXPECT_EQ(written([&](tf::file_type& f) { slio::put(f, p, s); }), "-2*v+1*i+u^-1;");
  // The leading line break and the explicit unit coefficients must be accepted by the reader as
  // well.
  EXPECT_TRUE(
      scl::equal(read_laurent(written([&](tf::file_type& f) { slio::put_line(f, p); })), p));
}

TEST_F(LaurentText, TermsAndFactors) {
  const scl::poly p = read_laurent("2*x^-2*z;");
  const scl::term t = scl::head(p);
  EXPECT_EQ(written([&](tf::file_type& f) { slio::put(f, t); }), "+2*x^-2*z");
  // Entry 2 stays unset on purpose: y has exponent 0 in the term, so its name is not written.
  st::array_of_symbols s(1, 3);
  s(1) = st::create("a");
  s(3) = st::create("c");
  EXPECT_EQ(written([&](tf::file_type& f) { slio::put(f, t, s); }), "+2*a^-2*c");
  // The arguments are the exponent, the index of the unknown, whether to use the standard name,
  // and the power sign. Index 12 is beyond the table, which does not matter for the standard name
  // x12.
  EXPECT_EQ(written([&](tf::file_type& f) { slio::put(f, -2, 12, true, power::star); }), "x12**-2");
  // Without the standard names index 2 is looked up in the table and gives y; an exponent of 1 is
  // not written.
  EXPECT_EQ(written([&](tf::file_type& f) { slio::put(f, 1, 2, false, power::caret); }), "y");
  EXPECT_EQ(written([&](tf::file_type& f) { slio::put(f, 3, st::create("lambda"), power::caret); }),
            "lambda^3");
  EXPECT_EQ(written([&](tf::file_type& f) { slio::put(f, t.dg, false, power::caret); }), "x^-2*z");
  EXPECT_EQ(written([&](tf::file_type& f) { slio::put(f, t.dg, true, power::caret); }), "x1^-2*x3");
  EXPECT_EQ(written([&](tf::file_type& f) { slio::put(f, t.dg, s, power::star); }), "a**-2*c");
  // The standard names when the table has fewer symbols than the term.
  set_symbols({"x"});
  // One symbol cannot name three unknowns, so even x, which is in the table, is written as x1.
  EXPECT_EQ(written([&](tf::file_type& f) { slio::put(f, t); }), "+2*x1^-2*x3");
  EXPECT_EQ(run_with_input("", [] { slio::display_format(); }).output,
            "no information available yet ...\n");
}

TEST_F(LaurentText, SystemWriters) {
  laur_sys p(1, 2);
  p(1) = read_laurent("x*y^-1*z - 1;");
  p(2) = read_laurent("x^-2 + y;");
  // The header holds the number of polynomials and then the number of unknowns, here 2 and 3.
  EXPECT_EQ(written([&](tf::file_type& f) { slsio::put_line(f, p); }),
            " 2 3\n\n+1*x*y^-1*z\n-1;\n\n\n+1*y\n+1*x^-2;\n\n");
  // The number passed in is written as the header; the call without it starts directly with the
  // first polynomial.
  EXPECT_EQ(written([&](tf::file_type& f) { slsio::put(f, 2, p); }), "2\nx*y^-1*z-1;\ny+x^-2;\n");
  EXPECT_EQ(written([&](tf::file_type& f) { slsio::put(f, p); }), "x*y^-1*z-1;\ny+x^-2;\n");
  st::array_of_symbols s(1, 3);
  s(1) = st::create("a");
  s(2) = st::create("b");
  s(3) = st::create("c");
  // The writer with the names from s writes the polynomials too.
  EXPECT_EQ(written([&](tf::file_type& f) { slsio::put(f, 2, p, s); }),
            "2\na*b^-1*c-1;\nb+a^-2;\n");
  EXPECT_EQ(written([&](tf::file_type& f) { slsio::put_line(f, p, s); }),
            " 2 3\n\n+1*a*b^-1*c\n-1;\n\n\n+1*b\n+1*a^-2;\n\n");
  laur_sys q(1, 3);
  q(1) = read_laurent("x;");
  // With three polynomials in three unknowns the header shrinks to one number. Only the header is
  // compared, as q(2) and q(3) were left null.
  EXPECT_EQ(written([&](tf::file_type& f) { slsio::put_line(f, q); }).substr(0, 3), " 3\n");
}

TEST_F(LaurentText, HeapReader) {
  // The table must be empty here, so that its size afterwards shows what the reader took from the
  // header: 3 from "2 3", and below 2 from a lone "2", which stands for both counts.
  st::clear();
  link_to_laur_sys lp;
  tf::file_type& f = open("2 3\nx*y^-1*z - 1;\nx + y + z; and the rest\nnext line");
  slsio::get(f, lp);
  EXPECT_EQ(st::maximal_size(), 3);
  ASSERT_TRUE(lp);
  EXPECT_EQ(lp->length(), 2);
  EXPECT_TRUE(scl::equal((*lp)(1), laurent({{{1, 0}, {1, -1, 1}}, {{-1, 0}, {0, 0, 0}}})));
  // The rest of the line of the last ";" is skipped.
  EXPECT_EQ(tf::get_line(f), "next line");
  st::clear();
  slsio::get(open("2\nx;\ny;"), lp);
  EXPECT_EQ(st::maximal_size(), 2);
}

TEST_F(LaurentText, ReadersReportAsTheOrdinaryOnes) {
  laur_sys p(1, 2);
  tf::file_type& f = open("x^-1;\nx + + y;\n");
  // The exception still reaches the caller after the message has been printed. Column 5 is the
  // second "+" of "x + + y".
  const run_result r =
      run_with_input("", [&] { EXPECT_THROW(slsio::get(f, p), ppe::illegal_character); });
  EXPECT_EQ(r.output,
            "ILLEGAL_CHARACTER raised while reading polynomial 2.\n"
            "line 2, column 5: the operator \"+\" follows the operator \"+\"\n");
  // Polynomials read before the error stay in the system.
  EXPECT_TRUE(scl::equal(p(1), laurent({{{1, 0}, {-1, 0, 0}}})));
  natural n = 0;
  laur_sys small(1, 1);
  // Two polynomials do not fit the range 1..1. The error must come before anything is stored,
  // which the null small(1) confirms.
  EXPECT_THROW(slsio::get(open("2\nx;\ny;"), n, small), constraint_error);
  EXPECT_TRUE(small(1).is_null());
  slsio::get(open("1\nx^-3;"), n, small);
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(scl::equal(small(1), laurent({{{1, 0}, {-3, 0, 0}}})));
}

TEST_F(LaurentText, Dialogue) {
  st::clear();
  link_to_laur_sys lp;
  const run_result r =
      run_with_input("i\nn\n2\n2\nx^-1;\nx + +\nn\n1\n1\nx^(-1);\n", [&] { slsio::get(lp); });
  EXPECT_FALSE(r.raised) << r.output;
  EXPECT_EQ(r.output,
            "Is the system on a file ? (y/n/i=info) \n"
            "no information available yet ...\n"
            "\n"
            "Is the system on a file ? (y/n/i=info) \n"
            "Give the number of polynomials : "
            "Give the number of unknowns : "
            "Give  2 polynomials : \n"
            "ILLEGAL_CHARACTER raised while reading polynomial 2.\n"
            "line 6, column 5: the operator \"+\" follows the operator \"+\"\n"
            "Polynomial system read : \n"
            "x1^-1;\n"  // the table names fewer unknowns than the polynomial has
            ";\n"
            "The polynomials are incorrect. Try again...\n"
            "Is the system on a file ? (y/n/i=info) \n"
            "Give the number of polynomials : "
            "Give the number of unknowns : "
            "Give  1 polynomial : \n");
  ASSERT_TRUE(lp);
  // The result comes from the second attempt only: one polynomial in one unknown, with a single
  // exponent.
  EXPECT_TRUE(scl::equal((*lp)(1), laurent({{{1, 0}, {-1}}})));
}

TEST_F(LaurentText, RoundTrips) {
  // The seed is put in the trace so that a failing round can be repeated.
  const unsigned seed = quellix::test_support::test_seed(std::random_device{}());
  SCOPED_TRACE("seed " + std::to_string(seed));
  text_generator g(seed);
  for (int round = 0; round < quellix::test_support::rounds(100); ++round) {
    const integer n = 1 + g.below(5);
    const std::vector<std::string> unknowns = unknown_names(n);
    set_symbols(unknowns);
    laur_sys p(1, n);
    for (auto& pi : p)
      pi = g.polynomial<scl::poly, scl::term, standard_integer_vectors::vector>(n, g.below(8), 5,
                                                                                -5);
    // Odd rounds check the layout with one term per line, even rounds the compact one.
    const bool lines = round % 2 == 1;
    const std::string text = written([&](tf::file_type& f) {
      if (lines) {
        slsio::put_line(f, p);
      } else {
        slsio::put(f, n, p);
      }
    });
    link_to_laur_sys lp;
    // Sets the names in their original order again before reading. Numbering them by first
    // appearance could permute the exponents, for instance when y occurs before x.
    set_symbols(unknowns);
    slsio::get(open(text), lp);
    ASSERT_EQ(lp->length(), n) << text;
    for (integer i = 1; i <= n; ++i) EXPECT_TRUE(same_terms(p(i), (*lp)(i))) << text;
  }
}

}  // namespace test_standard_complex_laurentials_io
