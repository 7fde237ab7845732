// Writing polynomials: the default layout with its line breaks, the line
// and pair layouts, the names of the unknowns, and round trips through the
// reader.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../common/seeded_random.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/line_breaks.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"
#include "text_io_helpers.hpp"

namespace test_standard_complex_polynomials_io_writers {

using namespace quellix;
using namespace quellix_test;
namespace spio = quellix::standard_complex_polynomials_io;
using st::power;

class PolynomialWriter : public symbol_table_test {
 protected:
  // Returns what the writer puts into a text file for p. The writer also leaves its column count
  // in line_breaks::column(), so a test has to read the count before the next put.
  static std::string put(const scp::poly& p, power pow = power::caret) {
    return written([&](tf::file_type& f) { spio::put(f, p, pow); });
  }
};

TEST_F(PolynomialWriter, DefaultLayout) {
  set_symbols({"x", "y", "z"});
  // A whole coefficient is written as an integer, another one in scientific form with a blank
  // where the sign would stand. A factor 1 or -1 before an unknown leaves only its sign.
  EXPECT_EQ(put(read_polynomial("3*x^2*y - y + 2.5*z - 1;")),
            "3*x^2*y-y+ 2.50000000000000E+00*z-1;");
  // 7 for 3*x^2*y, 2 for -y, 24 for + 2.5...*z, 1 for ";"; -1 not counted.
  EXPECT_EQ(line_breaks::column(), 34);
  EXPECT_EQ(put(read_polynomial("x^2*y;"), power::star), "x**2*y;");
  EXPECT_EQ(put(scp::poly{}), ";");
}

TEST_F(PolynomialWriter, CoefficientsOfTerms) {
  set_symbols({"x", "y", "z"});
  // A coefficient with both parts is bracketed and joined by "+": x - (3 - i)*y has the
  // coefficient -3 + i and gives "+(-3 +i)*y". A 1 before i is dropped when an unknown follows but
  // written in a constant, where i becomes "1*i".
  const std::pair<const char*, const char*> cases[] = {
      {"1*x;", "x;"},
      {"-1*x;", "-x;"},
      {"i*x;", "i*x;"},
      {"-i*x;", "-i*x;"},
      {"2*x;", "2*x;"},
      {"-2*x;", "-2*x;"},
      {"(3 - i)*x;", "(3 -i)*x;"},
      {"x + y;", "x+y;"},
      {"x - y;", "x-y;"},
      {"x + i*y;", "x+i*y;"},
      {"x - i*y;", "x-i*y;"},
      {"x + 2*i*y;", "x+2*i*y;"},
      {"x - 2*i*y;", "x-2*i*y;"},
      {"x + (3 - i)*y;", "x+(3 -i)*y;"},
      {"x - (3 - i)*y;", "x+(-3 +i)*y;"},
      {"x + i;", "x+1*i;"},
      {"x - i;", "x-1*i;"},
      {"x + 0.5;", "x+ 5.00000000000000E-01;"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(put(read_polynomial(in)), out) << in;
}

TEST_F(PolynomialWriter, LineBreaksAfterTheTermThatPassesTheMargin) {
  set_symbols({"x", "y", "z"});
  // 23, 47, then 71: the line ends after the third term; the constant is
  // not counted and ";" counts 1.
  EXPECT_EQ(put(read_polynomial("2.5*x + 2.5*y + 2.5*z + 1;")),
            " 2.50000000000000E+00*x+ 2.50000000000000E+00*y+ 2.50000000000000E+00*z\n+1;");
  EXPECT_EQ(line_breaks::column(), 1);
  // A long constant never breaks the line: 23 + 24 + 1 is 48.
  EXPECT_EQ(put(read_polynomial("2.5*x + 2.5*y + 1.5;")),
            " 2.50000000000000E+00*x+ 2.50000000000000E+00*y+ 1.50000000000000E+00;");
  // The line itself has 70 characters. The 22 of the constant with its sign are what the count
  // leaves out.
  EXPECT_EQ(line_breaks::column(), 48);
}

TEST_F(PolynomialWriter, TheSemicolonStaysOnTheLineItEnds) {
  set_symbols({"x", "yy"});
  // 23 + 25 is 48; the ";" makes 49, so a line end follows it.
  EXPECT_EQ(put(read_polynomial("2.5*x + 2.5*yy;")),
            " 2.50000000000000E+00*x+ 2.50000000000000E+00*yy;\n");
  // The line end sets the count back to 0. A caller that adds a line end of its own gets an empty
  // line here.
  EXPECT_EQ(line_breaks::column(), 0);
}

TEST_F(PolynomialWriter, StandardNamesWhenTheTableHasTooFewSymbols) {
  // One symbol cannot name three unknowns, so the writer passes over the table's x as well and
  // uses x1, x2 and x3 throughout.
  set_symbols({"x"});
  scp::poly p;
  auto d1 = std::make_shared<standard_natural_vectors::vector>(1, 3);
  auto d2 = std::make_shared<standard_natural_vectors::vector>(1, 3);
  (*d1)(1) = 2;
  (*d1)(3) = 1;
  (*d2)(2) = 1;
  scp::add(p, scp::term{{1, 0}, d1});
  scp::add(p, scp::term{{-4, 0}, d2});
  EXPECT_EQ(put(p), "x1^2*x3-4*x2;");
}

TEST_F(PolynomialWriter, NamesFromAnArrayOfSymbols) {
  set_symbols({"x", "y"});
  st::array_of_symbols s(1, 2);
  s(1) = st::create("a");
  s(2) = st::create("bcdefghij");
  const scp::poly p = read_polynomial("x^2 - 3*y;");
  EXPECT_EQ(written([&](tf::file_type& f) { spio::put(f, p, s); }), "a^2-3*bcdefghij;");
  // Counted as the standard names: 4 for a^2 (as x1^2), 4 for -3*bcdefghij
  // (as -3*x2), 1 for ";".
  EXPECT_EQ(line_breaks::column(), 9);
  EXPECT_EQ(written([&](tf::file_type& f) { spio::put_terms(f, p, s, power::star); }),
            "a**2-3*bcdefghij");
  EXPECT_EQ(written([&](tf::file_type& f) { spio::put_line(f, p, s); }),
            "\n+1*a^2\n-3*bcdefghij;\n");
}

TEST_F(PolynomialWriter, LineAndPairLayouts) {
  set_symbols({"x", "y", "z"});
  const scp::poly p = read_polynomial("x^2 - 3*y + 1;");
  EXPECT_EQ(written([&](tf::file_type& f) { spio::put_line(f, p); }), "\n+1*x^2\n-3*y\n+1;\n");
  // The put_terms forms write no ";" and no line end after the last term.
  EXPECT_EQ(written([&](tf::file_type& f) { spio::put_terms_line(f, p, power::star); }),
            "\n+1*x**2\n-3*y\n+1");
  // The pair layout breaks the line after two terms, so the third one, the constant, stands alone.
  EXPECT_EQ(written([&](tf::file_type& f) { spio::put_pair(f, p); }), "\n+1*x^2-3*y\n+1;\n");
  EXPECT_EQ(written([&](tf::file_type& f) { spio::put_terms_pair(f, p); }), "\n+1*x^2-3*y\n+1");
  // The imaginary units carry their own sign and read back as written.
  const scp::poly q = read_polynomial("-i*x + 2*i*y;");
  const std::string lines = written([&](tf::file_type& f) { spio::put_line(f, q); });
  EXPECT_EQ(lines, "\n-1*i*x\n+2*i*y;\n");
  EXPECT_TRUE(scp::equal(read_polynomial(lines), q));
  // The zero polynomial has no term to put on a new line, so the first line end is missing too.
  EXPECT_EQ(written([&](tf::file_type& f) { spio::put_line(f, scp::poly{}); }), ";\n");
}

TEST_F(PolynomialWriter, NumberFirstAndTheIgnoredArgument) {
  set_symbols({"x", "y", "z"});
  const scp::poly p = read_polynomial("x + y;");
  EXPECT_EQ(written([&](tf::file_type& f) { spio::put(f, 3, p); }), "3 \nx+y;");
  EXPECT_EQ(written([&](tf::file_type& f) { spio::put_terms(f, 3, p, power::star); }), "3 \nx+y");
  // The position of the number decides: after the file it is printed in front, after the
  // polynomial it changes nothing.
  EXPECT_EQ(written([&](tf::file_type& f) { spio::put(f, p, natural{7}); }), "x+y;");
  EXPECT_EQ(written([&](tf::file_type& f) { spio::put_terms(f, p, natural{7}); }), "x+y");
  // The forms without a file write the current output.
  tf::file_type out;
  tf::create_string(out);
  {
    // The redirection is tied to the life of this object, so the block closes before the text is
    // looked at.
    tf::redirect_output to(out);
    spio::put(p);
    spio::put_line(p, power::star);
  }
  EXPECT_EQ(out.text(), "x+y;\n+1*x\n+1*y;\n");
}

TEST_F(PolynomialWriter, DisplayFormat) {
  tf::file_type out;
  tf::create_string(out);
  {
    tf::redirect_output to(out);
    spio::display_format();
  }
  std::ifstream expected(std::string(QUELLIX_TEST_DATA) + "/polynomial_format.expected");
  std::stringstream text;
  text << expected.rdbuf();
  // A data file that is missing would give an empty text; the test stops on that instead of
  // reporting a difference in the layout.
  ASSERT_FALSE(text.str().empty());
  EXPECT_EQ(out.text(), text.str());
}

// Written and read back with the table preset to the names: the same terms,
// the coefficients those of the digits written.
TEST_F(PolynomialWriter, RoundTrips) {
  const unsigned seed = quellix::test_support::test_seed(std::random_device{}());
  SCOPED_TRACE("seed " + std::to_string(seed));
  text_generator g(seed);
  for (int round = 0; round < quellix::test_support::rounds(200); ++round) {
    const integer n = 1 + g.below(14);
    // Writer and reader share this table, so an unknown that the text first mentions late still
    // gets its own index back.
    set_symbols(unknown_names(n));
    const scp::poly p =
        g.polynomial<scp::poly, scp::term, standard_natural_vectors::vector>(n, g.below(12), 12);
    const power pow = g.below(2) ? power::caret : power::star;
    std::string text;
    // The layouts take turns by round while the power mark is drawn, so ^ and ** can both meet
    // each of the three.
    switch (round % 3) {
      case 0:
        text = written([&](tf::file_type& f) { spio::put(f, p, pow); });
        break;
      case 1:
        text = written([&](tf::file_type& f) { spio::put_line(f, p, pow); });
        break;
      default:
        text = written([&](tf::file_type& f) { spio::put_pair(f, p, pow); });
    }
    EXPECT_TRUE(same_terms(p, read_polynomial(text))) << text;
  }
}

}  // namespace test_standard_complex_polynomials_io_writers
