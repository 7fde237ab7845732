// The string form of polynomials and systems: parsing with the caller's
// number of unknowns, positions, the system form, and the compact strings of
// write, which parse back.
#include <gtest/gtest.h>

#include "parse_test_helpers.hpp"
#include "poly_test_helpers.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"

namespace test_standard_complex_poly_strings {

using namespace quellix;
using namespace quellix_test;
namespace sps = quellix::standard_complex_poly_strings;
namespace sys = quellix::standard_complex_poly_systems;

using names = std::vector<std::string>;
using sys_vector = standard_integer_vectors::vector;

class PolyStrings : public symbol_table_test {
 protected:
  // Names the unknowns 1, 2, ... in a table of that capacity.
  static void name_unknowns(const names& ns) {
    st::init(static_cast<natural>(ns.size()));
    for (const std::string& s : ns) st::add(st::create(s));
  }
};

TEST_F(PolyStrings, ParseAndWriteBack) {
  st::init(2);
  const std::string text = "x^2*y - 3*y + 2.5;";
  const scp::poly p = sps::parse(2, text);
  EXPECT_EQ(table_names(), (names{"x", "y"}));
  EXPECT_TRUE(scp::equal(p, expected({{1, "x^2*y"}, {-3, "y"}, {2.5, ""}}, {"x", "y"}, 2)));
  EXPECT_EQ(sps::write(p), text);
}

TEST_F(PolyStrings, PositionsFromAndToTheTerminator) {
  const std::string text = "skip x^2 + y); z;";
  integer k = 5;
  scp::poly p;
  sps::parse(text, k, 3, p);
  EXPECT_EQ(k, 12);  // the ")"
  EXPECT_TRUE(scp::equal(p, expected({{1, "x^2"}, {1, "y"}}, {"x", "y"}, 3)));
  // At the ";" after the ")" stands the zero polynomial.
  ++k;
  sps::parse(text, k, 3, p);
  EXPECT_EQ(k, 13);
  EXPECT_TRUE(p.is_null());
  // A bracketed factor: reading goes on after its ")".
  k = 0;
  sps::parse("x*(y + 1) + 2;", k, 3, p);
  EXPECT_EQ(k, 13);
  EXPECT_TRUE(scp::equal(p, expected({{1, "x*y"}, {1, "x"}, {2, ""}}, {"x", "y"}, 3)));
}

// The product of four sums of all 12 unknowns: every monomial of degree 4,
// C(15, 4) of them, with its multinomial coefficient.
TEST_F(PolyStrings, ProductOfSumsExpandsToEveryMonomial) {
  std::string sum = "(x1";
  for (int j = 2; j <= 12; ++j) sum += "+x" + std::to_string(j);
  sum += ")";
  st::init(12);
  const scp::poly p = sps::parse(12, sum + "*" + sum + "*" + sum + "*" + sum + ";");
  EXPECT_EQ(scp::number_of_terms(p), 1365);
  const auto coefficient = [&](std::initializer_list<natural> e) {
    auto d = std::make_shared<standard_natural_vectors::vector>(1, 12);
    for (natural& x : *d) x = 0;
    natural i = 1;
    for (const natural x : e) (*d)(i++) = x;
    return scp::coeff(p, d).re;
  };
  EXPECT_EQ(coefficient({4}), 1.0);
  EXPECT_EQ(coefficient({2, 1, 1}), 12.0);
  EXPECT_EQ(coefficient({1, 1, 1, 1}), 24.0);
  EXPECT_EQ(coefficient({2, 2}), 6.0);
}

// Every exponent vector has the caller's n entries, whatever the capacity.
TEST_F(PolyStrings, TermsHaveTheCallersNumberOfUnknowns) {
  st::init(5);
  const scp::poly p = sps::parse(2, "x*y + 1;");
  EXPECT_EQ(scp::number_of_unknowns(p), 2);
  scp::walk_terms(p, [](const scp::term& t) {
    ASSERT_TRUE(t.dg);
    EXPECT_EQ(t.dg->first(), 1);
    EXPECT_EQ(t.dg->last(), 2);
  });
}

// n = 1 allows one unknown. With room for y in the table, y is added before
// its index is found too large; in a full table it is not added.
TEST_F(PolyStrings, OverflowOfUnknownsAndTheTable) {
  for (const natural capacity : {2, 1}) {
    SCOPED_TRACE(capacity);
    text_files::file_type out;
    text_files::create_string(out);
    text_files::redirect_output guard(out);
    st::init(capacity);
    EXPECT_EQ(outcome_of([] { (void)sps::parse(1, "x + y;"); }), outcome::overflow_of_unknowns);
    if (capacity == 2) {
      EXPECT_EQ(table_names(), (names{"x", "y"}));
      EXPECT_EQ(out.text(), "checking symbol y\n");
    } else {
      EXPECT_EQ(table_names(), (names{"x"}));
      EXPECT_EQ(out.text(), "adding symbol y\nlooking up symbol y\n");
    }
  }
  // Without a table no name can be read.
  st::clear();
  EXPECT_EQ(outcome_of([] { (void)sps::parse(1, "x;"); }), outcome::overflow_of_unknowns);
  EXPECT_EQ(outcome_of([] { (void)sps::parse(0, "3;"); }), outcome::read);
  // Without unknowns a bracketed factor still multiplies.
  EXPECT_TRUE(scp::equal(sps::parse(0, "2*(3 + 1);"), expected({{8, ""}}, {}, 0)));
}

TEST_F(PolyStrings, Delimiters) {
  const sys_vector d = sps::delimiters(2, "x; y; z;");
  ASSERT_EQ(d.first(), 1);
  ASSERT_EQ(d.last(), 2);
  EXPECT_EQ(d(1), 1);
  EXPECT_EQ(d(2), 4);
  const sys_vector few = sps::delimiters(3, "x; y");
  EXPECT_EQ(few(1), 1);
  EXPECT_EQ(few(2), -1);
  EXPECT_EQ(few(3), -1);
  EXPECT_EQ(sps::delimiters(0, "x;").length(), 0);
}

TEST_F(PolyStrings, Systems) {
  const sys::poly_sys p = sps::parse(2, 2, "x + y;x - y; ignored");
  ASSERT_EQ(p.first(), 1);
  ASSERT_EQ(p.last(), 2);
  EXPECT_TRUE(scp::equal(p(1), expected({{1, "x"}, {1, "y"}}, {"x", "y"}, 2)));
  EXPECT_TRUE(scp::equal(p(2), expected({{1, "x"}, {-1, "y"}}, {"x", "y"}, 2)));
  EXPECT_EQ(sps::write(p), "x + y;x - y;");
  EXPECT_EQ(sps::write(sys::poly_sys(1, 0)), "");
  EXPECT_EQ(sps::parse(0, 2, "x;").length(), 0);
  // Fewer ";" than polynomials.
  EXPECT_EQ(outcome_of([] { (void)sps::parse(3, 2, "x; y;"); }), outcome::illegal_character);
  // Each polynomial is read from its own part: an open bracket does not read
  // on into the next polynomial or past the string.
  const exact_text s("x;(y;");
  EXPECT_EQ(outcome_of([&] { (void)sps::parse(2, 2, s.view()); }), outcome::bad_bracket);
  const exact_text t("x*(y + 1;z;");
  EXPECT_EQ(outcome_of([&] { (void)sps::parse(2, 2, t.view()); }), outcome::bad_bracket);
}

TEST_F(PolyStrings, WriteTerms) {
  name_unknowns({"x", "y", "z"});
  struct write_case {
    std::vector<expected_term> terms;
    const char* text;
  };
  const write_case cases[] = {
      {{}, ";"},
      {{{-1, "x"}}, " - x;"},
      {{{-3, ""}}, " - 3;"},
      {{{-4, "x*y"}}, " - 4*x*y;"},
      {{{1.5, ""}}, "1.5;"},
      {{{1, ""}}, "1;"},
      {{{2, "x"}, {-1, "y"}, {7, ""}}, "2*x - y + 7;"},
      {{{1, "x^12*z"}, {0.125, "y^3"}, {-2.5, "y"}, {-1, ""}}, "x^12*z + 0.125*y^3 - 2.5*y - 1;"},
      {{{-0.5, "x"}, {1, "y"}, {1, ""}}, " - 0.5*x + y + 1;"},
      {{{{1.5, -2}, "x^2"}, {{0, -1}, "x"}, {{0, 0.5}, ""}},
       "(1.5 - 2*i)*x^2 + ( - 1*i)*x + (0.5*i);"},
      {{{{-3, 1}, ""}}, "( - 3 + 1*i);"},
      {{{1e20, "x"}, {3e9, ""}}, "1e+20*x + 3e+09;"},
  };
  for (const write_case& c : cases) {
    const scp::poly p = expected(c.terms, {"x", "y", "z"}, 3);
    EXPECT_EQ(sps::write(p), c.text);
    // Each string parses back to the polynomial.
    EXPECT_TRUE(scp::equal(sps::parse(3, sps::write(p)), p)) << c.text;
  }
}

TEST_F(PolyStrings, WriteNeedsTheNamesOfItsUnknowns) {
  name_unknowns({"x"});
  const scp::poly p = expected({{1, "x*y"}}, {"x", "y"}, 2);
  EXPECT_THROW((void)sps::write(p), st::index_out_of_range);
  // A zero exponent needs no name.
  EXPECT_EQ(sps::write(expected({{2, "x"}}, {"x", "y"}, 2)), "2*x;");
  st::symbol sb = st::create("name");
  EXPECT_EQ(sps::concat_symbol0("a", sb), "aname");
  EXPECT_EQ(sps::concat_symbol1("a", sb), "a*name");
  sb = st::create(std::string(80, 'w'));
  EXPECT_EQ(sps::concat_symbol0("", sb), std::string(80, 'w'));
}

// write, then parse: the same polynomial, for coefficients whose decimal
// text is exact (real and complex, integral and not, units included).
TEST_F(PolyStrings, WriteThenParseGivesThePolynomial) {
  name_unknowns({"x", "y", "z"});
  seeded r;
  SCOPED_TRACE(testing::Message() << "seed " << r.seed);
  const double parts[] = {0.0, 1.0, -1.0, 2.0, -7.0, 0.5, -0.125, 2.75, 1024.0625, -3.5};
  const auto part = [&] { return parts[r.below(10)]; };
  for (int round = 0; round < 200; ++round) {
    scp::poly p;
    const int count = r.below(8);
    for (int k = 0; k < count; ++k) {
      standard_natural_vectors::vector e(1, 3);
      for (integer j = 1; j <= 3; ++j) e(j) = r.below(4);
      const cnum cf{part(), r.below(3) == 0 ? part() : 0.0};
      scp::add(p, scp::term{cf, std::make_shared<standard_natural_vectors::vector>(std::move(e))});
    }
    const std::string text = sps::write(p);
    EXPECT_TRUE(scp::equal(sps::parse(3, text), p)) << text;
  }
}

}  // namespace test_standard_complex_poly_strings
