// Reading polynomials from text files: the number of unknowns from the
// symbol table or read first, the input consumed up to the ";", names kept
// over several readings.
#include <gtest/gtest.h>

#include "parse_test_helpers.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"

namespace test_standard_complex_polynomials_io {

using namespace quellix;
using namespace quellix_test;
namespace spio = quellix::standard_complex_polynomials_io;

using names = std::vector<std::string>;

class PolynomialReader : public symbol_table_test {
 protected:
  void open(const std::string& text) { text_files::open_string(f_, text); }
  text_files::file_type f_;
};

TEST_F(PolynomialReader, TheUnknownsInOrderOfAppearance) {
  open("x^2*y + 1/2*z*y**2 - 2*z + y**3 + x - 1E9/-8.E-6* y + 3;");
  scp::poly p;
  spio::get(f_, p);
  EXPECT_EQ(table_names(), (names{"x", "y", "z"}));
  const names xyz{"x", "y", "z"};
  const cnum y = scp::coeff(p, monomial("y", xyz, 3));
  EXPECT_DOUBLE_EQ(y.re, 1.25E14);
  EXPECT_EQ(y.im, 0.0);
  scp::poly rest = p;
  scp::sub(rest, scp::term{y, monomial("y", xyz, 3)});
  EXPECT_TRUE(scp::equal(
      rest,
      expected({{1, "x^2*y"}, {0.5, "y^2*z"}, {-2, "z"}, {1, "y^3"}, {1, "x"}, {3, ""}}, xyz, 3)));
}

TEST_F(PolynomialReader, ReadsUpToItsTerminator) {
  open("x + y); z\n;\r\n  x*\n z ;");
  scp::poly p;
  spio::get(f_, p);
  EXPECT_TRUE(scp::equal(p, expected({{1, "x"}, {1, "y"}}, {"x", "y"}, 3)));
  // The ";" after the ")" is the zero polynomial.
  spio::get(f_, p);
  EXPECT_TRUE(p.is_null());
  // Line ends and carriage returns are blanks.
  spio::get(f_, p);
  EXPECT_TRUE(scp::equal(p, expected({{1, "z"}}, {"x", "y", "z"}, 3)));
  spio::get(f_, p);
  EXPECT_TRUE(scp::equal(p, expected({{1, "x*z"}}, {"x", "y", "z"}, 3)));
  EXPECT_TRUE(text_files::end_of_file(f_));
}

// Names stay in the table from one polynomial to the next.
TEST_F(PolynomialReader, NamesAcrossPolynomials) {
  st::init(2);
  open("x; y;");
  scp::poly p, q;
  spio::get(f_, p);
  spio::get(f_, q);
  EXPECT_TRUE(scp::equal(p, expected({{1, "x"}}, {"x", "y"}, 2)));
  EXPECT_TRUE(scp::equal(q, expected({{1, "y"}}, {"x", "y"}, 2)));
  EXPECT_EQ(table_names(), (names{"x", "y"}));
}

TEST_F(PolynomialReader, NumberOfUnknownsFirst) {
  st::clear();
  open("  2\n x^2 - y;\n5 x;");
  natural n = 0;
  scp::poly p;
  spio::get(f_, n, p);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(st::maximal_size(), 2);
  EXPECT_TRUE(scp::equal(p, expected({{1, "x^2"}, {-1, "y"}}, {"x", "y"}, 2)));
  // A table that exists is kept; n is given back all the same.
  spio::get(f_, n, p);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(st::maximal_size(), 2);
  EXPECT_TRUE(scp::equal(p, expected({{1, "x"}}, {"x", "y"}, 2)));
}

TEST_F(PolynomialReader, FromTheCurrentInput) {
  st::clear();
  open("1 i*x;\n-x;");
  text_files::redirect_input guard(f_);
  natural n = 0;
  scp::poly p;
  spio::get(n, p);
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(scp::equal(p, expected({{{0, 1}, "x"}}, {"x"}, 1)));
  spio::get(p);
  EXPECT_TRUE(scp::equal(p, expected({{-1, "x"}}, {"x"}, 1)));
}

TEST_F(PolynomialReader, NoRoomForAName) {
  st::init(0);
  open("x1;");
  scp::poly p;
  EXPECT_EQ(outcome_of([&] { spio::get(f_, p); }), outcome::overflow_of_unknowns);
  st::clear();
  open("x1;");
  EXPECT_EQ(outcome_of([&] { spio::get(f_, p); }), outcome::overflow_of_unknowns);
  // Constants need no table.
  open("-2.5;");
  spio::get(f_, p);
  EXPECT_TRUE(scp::equal(p, expected({{-2.5, ""}}, {}, 0)));
}

// A failed reading keeps the polynomial it was given and the names it read.
TEST_F(PolynomialReader, FailuresKeepNamesAndTarget) {
  scp::poly p = expected({{4, ""}}, {}, 3);
  open("a*b*(c + 1) 2x;");
  EXPECT_EQ(outcome_of([&] { spio::get(f_, p); }), outcome::illegal_character);
  EXPECT_EQ(table_names(), (names{"a", "b", "c"}));
  EXPECT_TRUE(scp::equal(p, expected({{4, ""}}, {}, 3)));
}

}  // namespace test_standard_complex_polynomials_io
