// The grammar of polynomial text, read from a string (n = 3) and from a file
// (a symbol table of capacity 3): what each text gives, or which exception
// it raises, and which names the symbol table holds afterwards.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "numbers/reading_limits.hpp"
#include "parse_test_helpers.hpp"
#include "poly_test_helpers.hpp"
#include "polynomials/generic_polynomial_grammar.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"

namespace test_generic_polynomial_grammar {

using namespace quellix;
using namespace quellix_test;
namespace sps = quellix::standard_complex_poly_strings;
namespace spio = quellix::standard_complex_polynomials_io;

using terms = std::vector<expected_term>;
using names = std::vector<std::string>;

struct grammar_case {
  const char* text;
  outcome in_string;
  terms string_result;
  names table;  // the symbol table after reading, in both forms
  // Where the file reader differs from the string parser.
  std::optional<outcome> in_file = std::nullopt;
  terms file_result = {};
};

constexpr auto read = outcome::read;
constexpr auto illegal = outcome::illegal_character;
constexpr auto bracket = outcome::bad_bracket;
constexpr auto overflow = outcome::overflow_of_unknowns;
constexpr auto invalid = outcome::invalid_symbol;
constexpr auto infinite = outcome::infinite_number;

const cnum i1{0.0, 1.0};

const std::string long_name(81, 'v');

const grammar_case cases[] = {
    {"x^2*y + 1/2*z*y**2 - 2*z + 3;",
     read,
     {{1, "x^2*y"}, {0.5, "y^2*z"}, {-2, "z"}, {3, ""}},
     {"x", "y", "z"}},
    // Coefficients and factors.
    {"3x;", illegal, {}, {}},
    {"2 x;", illegal, {}, {}},
    {"x y;", illegal, {}, {"x"}},
    {"2*3;", invalid, {}, {}},
    {"x*2*y;", read, {{2, "x*y"}}, {"x", "y"}},
    {"x*(y)*2;", invalid, {}, {"x", "y"}},
    // A sign right after the "*" behind a factor would end the term there
    // (x*-y would read as x - y).
    {"x*-y;", illegal, {}, {"x"}},
    // A term after "*" and a digit is the last factor of the term before
    // it, which ends where the inner term ends.
    {"x*2*y*3*z + 1;", read, {{6, "x*y*z"}, {1, ""}}, {"x", "y", "z"}},
    {"x*2*y*(z + 1);", read, {{2, "x*y*z"}, {2, "x*y"}}, {"x", "y", "z"}},
    {"x*2*(y);", read, {{2, "x*y"}}, {"x", "y"}},
    {"x*2*3(y);", invalid, {}, {"x"}},
    {"-x*0(y);", read, {{-1, "y"}}, {"x", "y"}},
    {"0*x*2*y + 1;", illegal, {}, {"x", "y"}},
    {"x*1*y*0 + z;", illegal, {}, {"x", "y"}},
    {"-x*-1*y;", illegal, {}, {"x"}},
    {"(x + 1)*-y;", read, {{-1, "x*y"}, {-1, "y"}}, {"x", "y"}},
    {"x*1*x*1*(x + 1)*x;", read, {{1, "x^4"}, {1, "x^3"}}, {"x"}},
    // An operator right after a sign, or a sign with no term after it,
    // would read as a lone coefficient -1 or 0 (x - - y as x - 1 - y).
    {"- - x;", illegal, {}, {}},
    {"x +* y;", illegal, {}, {"x"}},
    {"x - * y;", illegal, {}, {"x"}},
    {"x -^2;", illegal, {}, {"x"}},
    {"x - ;", illegal, {}, {"x"}},
    {"x + y + );", illegal, {}, {"x", "y"}},
    {"+x;", read, {{1, "x"}}, {"x"}},
    {"1.5e2*x;", read, {{150, "x"}}, {"x"}},
    {"x/y;", invalid, {}, {}},
    {"x*y*z*w;", overflow, {}, {"x", "y", "z"}},
    // Brackets.
    {"x (y + 1);", bracket, {}, {"x"}},
    {"3*(x + 1);", read, {{3, "x"}, {3, ""}}, {"x"}},
    {"x(y + 1);", invalid, {}, {}},
    {"-x (y + 1);", read, {{-1, "y"}, {-1, ""}}, {"x", "y"}},
    {"x*(y + 1) + 2;", read, {{1, "x*y"}, {1, "x"}, {2, ""}}, {"x", "y"}},
    {"x - (y + z);", read, {{1, "x"}, {-1, "y"}, {-1, "z"}}, {"x", "y", "z"}},
    {"(x + y)*z;", read, {{1, "x*z"}, {1, "y*z"}}, {"x", "y", "z"}},
    {"-(x + y);", read, {{-1, "x"}, {-1, "y"}}, {"x", "y"}},
    {"x + y);", read, {{1, "x"}, {1, "y"}}, {"x", "y"}},
    {"(x)y;", illegal, {}, {"x"}},
    {"(x - x)*y;", illegal, {}, {"x"}},
    {"x*(y - y);", read, {}, {"x", "y"}},
    {"x*(y - y)*(z);", read, {}, {"x", "y", "z"}},
    {"(1.25 + 2.5*i)*x**2*y + z**2*x - 3*x + 2*y*z - 3;",
     read,
     {{{1.25, 2.5}, "x^2*y"}, {1, "x*z^2"}, {-3, "x"}, {2, "y*z"}, {-3, ""}},
     {"x", "y", "z"}},
    // Powers: after "^" the string form takes the digits right there, the
    // file form an integer with blanks and sign.
    {"x^ 2;", illegal, {}, {"x"}, read, {{1, "x^2"}}},
    {"x ^2;", read, {{1, "x^2"}}, {"x"}},
    {"x**2;", read, {{1, "x^2"}}, {"x"}},
    {"x ** 2;", illegal, {}, {"x"}, read, {{1, "x^2"}}},
    {"x^-2;", read, {{-1, ""}}, {"x"}, illegal},
    {"x^3*x^-2;", read, {{1, "x^3"}, {-2, ""}}, {"x"}, read, {{1, "x"}}},
    {"x^-1*x^2;", read, {{1, ""}, {-1, "x^2"}}, {"x"}, illegal},
    {"x^99999999999;", illegal, {}, {"x"}},
    {"x^2147483647*x;", illegal, {}, {"x"}},
    {"x^2147483647;", read, {{1, "x^2147483647"}}, {"x"}},
    // The imaginary unit where a coefficient may stand, a name elsewhere.
    {"-x;", read, {{-1, "x"}}, {"x"}},
    {"-i*x;", read, {{{0, -1}, "x"}}, {"x"}},
    {"i;", read, {{i1, ""}}, {}},
    {"I*x;", read, {{i1, "x"}}, {"x"}},
    {"2*i*x;", read, {{{0, 2}, "x"}}, {"x"}},
    {"2.5*i;", read, {{{0, 2.5}, ""}}, {}},
    {"2i;", illegal, {}, {}},
    {"x*i;", read, {{1, "x*i"}}, {"x", "i"}},
    {"in1*x;", illegal, {}, {}},
    {"x*in1;", read, {{1, "x*in1"}}, {"x", "in1"}},
    // A name that begins with e or E cannot begin a term: the number reader
    // would take the letter as the exponent mark of a number without
    // digits (e + x would read as x); nor can an exponent mark stand with
    // no digits after it (2e*x would read as 2*x).
    {"e1*x;", illegal, {}, {}},
    {"e + x;", illegal, {}, {}},
    {"x - E;", illegal, {}, {"x"}},
    {"- e*x;", illegal, {}, {}},
    {"x*(e);", illegal, {}, {"x"}},
    {"2e*x;", illegal, {}, {}},
    {"2.5E + x;", illegal, {}, {}},
    {"2e - 1*x;", read, {{0.2, "x"}}, {"x"}},
    {"2/3e*x;", illegal, {}, {}},
    {"1E9/-8.E-6*x;", read, {{-1.25e14, "x"}}, {"x"}},
    {"1.e1*x;", read, {{10, "x"}}, {"x"}},
    {"x*e1;", read, {{1, "x*e1"}}, {"x", "e1"}},
    {"1*e + x;", read, {{1, "e"}, {1, "x"}}, {"e", "x"}},
    // Signs and zeros.
    {"x + + y;", illegal, {}, {"x"}},
    {"0 + x;", illegal, {}, {}},
    {"0*x + 1;", illegal, {}, {"x"}},
    {"0;", read, {}, {}},
    {"x - x;", read, {}, {"x"}},
    {"x + x;", read, {{2, "x"}}, {"x"}},
    {"1E400*x;", infinite, {}, {}},
    // A sum of finite coefficients that overflows.
    {"-1e308*x-1e308*x;", infinite, {}, {"x"}},
    {"1e308 + 1e308;", infinite, {}, {}},
    {"(1e308*x) - (-1e308*x);", infinite, {}, {"x"}},
    {"-(1e308) - (1e308);", infinite, {}, {}},
    {"1/0;", infinite, {}, {}},
    // A tab is no blank.
    {"\t;", read, {{1, "\t"}}, {"\t"}},
    {"x\t+ y;", read, {{1, "x\t"}, {1, "y"}}, {"x\t", "y"}},
};

class Grammar : public symbol_table_test {};

TEST_F(Grammar, EachTextInBothForms) {
  for (const grammar_case& c : cases) {
    SCOPED_TRACE(c.text);
    const names expected_names = c.table;
    for (const bool file : {false, true}) {
      SCOPED_TRACE(file ? "file" : "string");
      st::init(3);
      scp::poly p;
      const outcome want = file && c.in_file ? *c.in_file : c.in_string;
      const terms& want_terms = file && c.in_file ? c.file_result : c.string_result;
      const outcome got = outcome_of([&] {
        if (file) {
          text_files::file_type f;
          text_files::open_string(f, c.text);
          spio::get(f, p);
        } else {
          const exact_text s(c.text);
          p = sps::parse(3, s.view());
        }
      });
      EXPECT_EQ(got, want);
      if (got == outcome::read && want == outcome::read) {
        const scp::poly q = expected(want_terms, expected_names, 3);
        EXPECT_TRUE(scp::equal(p, q)) << sps::write(p) << " versus " << sps::write(q);
      }
      EXPECT_EQ(table_names(), expected_names);
    }
  }
}

// The look at the text of a number passes over at most 2^20 blanks after
// its sign and 2^20 digits: so many are read (and a name beginning with e
// after the blanks is still seen), one more is refused; in both forms.
TEST_F(Grammar, TheLookAtANumberStopsAtALimit) {
  const std::size_t most = std::size_t{1} << 20;
  struct blank_case {
    std::string text;
    outcome want;
  };
  const blank_case texts[] = {
      {"x +" + std::string(most, ' ') + "y;", read},
      {"x +" + std::string(most - 2, ' ') + "\r\ny;", read},
      {"x +" + std::string(most + 1, ' ') + "y;", illegal},
      {"x -" + std::string(1000, ' ') + "e;", illegal},
      {"x + 0." + std::string(most - 2, '0') + "*y;", read},
      {"x + 0." + std::string(most, '0') + "*y;", illegal},
      {"x + " + std::string(most, '1') + "e*y;", illegal},
  };
  for (const blank_case& c : texts) {
    SCOPED_TRACE(c.text.size());
    st::init(3);
    EXPECT_EQ(outcome_of([&] { (void)sps::parse(3, c.text); }), c.want);
    st::init(3);
    text_files::file_type f;
    text_files::open_string(f, c.text);
    scp::poly p;
    EXPECT_EQ(outcome_of([&] { spio::get(f, p); }), c.want);
  }
}

TEST_F(Grammar, NamesLongerThanASymbolAreRejected) {
  const std::string text = long_name + ";";
  EXPECT_EQ(outcome_of([&] { (void)sps::parse(3, text); }), invalid);
  EXPECT_EQ(st::number(), 0);
  text_files::file_type f;
  text_files::open_string(f, text);
  scp::poly p;
  EXPECT_EQ(outcome_of([&] { spio::get(f, p); }), invalid);
  EXPECT_EQ(st::number(), 0);
  // 80 characters are a name.
  EXPECT_EQ(outcome_of([&] { (void)sps::parse(3, std::string(80, 'v') + ";"); }), read);
  EXPECT_EQ(st::number(), 1);
}

TEST_F(Grammar, ExceptionsCarryTheirFullNames) {
  const auto message = [](const char* text) -> std::string {
    try {
      (void)sps::parse(3, text);
    } catch (const ppe::parse_exception& e) {
      EXPECT_STREQ(e.what(), e.name());
      return e.name();
    }
    return "";
  };
  EXPECT_EQ(message("3x;"), "PARSE_POLYNOMIAL_EXCEPTIONS.ILLEGAL_CHARACTER");
  EXPECT_EQ(message("x (y);"), "PARSE_POLYNOMIAL_EXCEPTIONS.BAD_BRACKET");
  EXPECT_EQ(message("a + b + c + d;"), "PARSE_POLYNOMIAL_EXCEPTIONS.OVERFLOW_OF_UNKNOWNS");
}

// The text ends before the polynomial does: the string parser fails at the
// end of the string (the block holds exactly the text, so the sanitizer
// would see any read past it), the file reader with the end of the file.
TEST_F(Grammar, TextThatEndsEarly) {
  struct early {
    const char* text;
    outcome in_string;
  };
  const early texts[] = {
      {"", illegal},         {"   ", illegal},     {"3", illegal},     {"x + y", illegal},
      {"x -", illegal},      {"x^", illegal},      {"x**", illegal},   {"2*i", illegal},
      {"x*(y + 1", bracket}, {"(x + 1;", bracket}, {"((x);", bracket}, {"x*(y", bracket},
      {"1/", infinite},      {"x*", illegal},      {"e", illegal},
  };
  for (const early& e : texts) {
    SCOPED_TRACE(e.text);
    st::init(3);
    const exact_text s(e.text);
    integer k = 0;
    scp::poly p;
    EXPECT_EQ(outcome_of([&] { sps::parse(s.view(), k, 3, p); }), e.in_string);
    EXPECT_LE(k, static_cast<integer>(s.view().size()));
    st::init(3);
    text_files::file_type f;
    text_files::open_string(f, e.text);
    EXPECT_EQ(outcome_of([&] { spio::get(f, p); }), outcome::end_of_file);
  }
}

// Input nested or chained without end: brackets nest up to the deepest
// level the reader follows, and one more "(" raises bad_bracket without
// being read; a chain of terms after "*" and a digit has no such limit.
TEST_F(Grammar, DeepInputIsReadOrRejectedInOrder) {
  const integer deepest = quellix::generic_polynomial_grammar::max_bracket_depth;
  const auto nested = [](integer depth) {
    return std::string(static_cast<std::size_t>(depth), '(') + "x" +
           std::string(static_cast<std::size_t>(depth), ')') + ";";
  };
  std::string chain;
  for (int k = 0; k < 100000; ++k) chain += "x*1*";
  chain += "x;";
  std::string factors;  // x*(x*(x*( ... the brackets of factors
  for (int k = 0; k < 100000; ++k) factors += "x*(";
  factors += "x;";
  struct deep_case {
    std::string text;
    outcome want;
    integer stop;  // the position the string parser ends at
    terms result;
  };
  const deep_case cases[] = {
      {nested(deepest), read, 2 * deepest + 1, {{1, "x"}}},
      {nested(deepest + 1), bracket, deepest, {}},
      {nested(100000), bracket, deepest, {}},
      {factors, bracket, 3 * deepest + 2, {}},
      {chain, read, static_cast<integer>(chain.size()) - 1, {{1, "x^100001"}}},
  };
  for (const deep_case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20) + "... of " + std::to_string(c.text.size()));
    for (const bool file : {false, true}) {
      SCOPED_TRACE(file ? "file" : "string");
      st::init(3);
      scp::poly p;
      integer k = 0;
      text_files::file_type f;
      const outcome got = outcome_of([&] {
        if (file) {
          text_files::open_string(f, c.text);
          spio::get(f, p);
        } else {
          const exact_text s(c.text);
          sps::parse(s.view(), k, 3, p);
        }
      });
      EXPECT_EQ(got, c.want);
      if (!file) {
        EXPECT_EQ(k, c.stop);
      }
      if (got == read) {
        EXPECT_TRUE(scp::equal(p, expected(c.result, {"x"}, 3)));
      }
      // The file reader has the bracket it did not enter in hand.
      if (file && got == bracket) {
        EXPECT_EQ(text_files::get_line(f), c.text.substr(static_cast<std::size_t>(c.stop) + 1));
      }
    }
  }
}

// The same terms with the same bits, in the same order.
bool same_bits(const scp::poly& p, const scp::poly& q) {
  std::vector<scp::term> a, b;
  scp::walk_terms(p, [&](const scp::term& t) { a.push_back(t); });
  scp::walk_terms(q, [&](const scp::term& t) { b.push_back(t); });
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (std::bit_cast<std::uint64_t>(a[k].cf.re) != std::bit_cast<std::uint64_t>(b[k].cf.re) ||
        std::bit_cast<std::uint64_t>(a[k].cf.im) != std::bit_cast<std::uint64_t>(b[k].cf.im) ||
        !quellix::standard_natural_vectors::equal(a[k].dg, b[k].dg))
      return false;
  }
  return true;
}

// Products read from text are the polynomial products of their factors,
// to the bit, whether the reader forms them in place (one term times one
// term) or through the polynomial product; and a sum of such products is
// their sum added in order.
TEST_F(Grammar, ProductsAsThePolynomialProductFormsThem) {
  seeded r;
  SCOPED_TRACE(testing::Message() << "seed " << r.seed);
  const auto number = [&] {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", r.uniform() * std::pow(10.0, r.below(9) - 4));
    return std::string(text);
  };
  const auto complex = [&] {
    const std::string im = number();
    return "(" + number() + (im[0] == '-' ? " - " + im.substr(1) : " + " + im) + "*i)";
  };
  const char* rests[] = {"x^2*y", "3*x", "x*2.5*y^3", "(2.5*x + y)", "y", "x^3*y^4*x"};
  for (int round = 0; round < 200; ++round) {
    std::string sum_text;
    scp::poly sum;
    for (int k = 0; k < 1 + r.below(6); ++k) {
      const std::string first = r.below(3) == 0 ? complex() + "*" + complex() : complex();
      const std::string rest = rests[r.below(6)];
      st::init(3);
      st::add(st::create("x"));
      st::add(st::create("y"));
      scp::poly want = sps::parse(3, first + ";");
      scp::mul(want, sps::parse(3, rest + ";"));
      const std::string text = first + "*" + rest;
      const scp::poly got = sps::parse(3, text + ";");
      ASSERT_TRUE(same_bits(got, want)) << text << ": " << sps::write(got);
      sum_text += " + " + text;
      scp::add(sum, want);
    }
    EXPECT_TRUE(same_bits(sps::parse(3, sum_text + ";"), sum)) << sum_text;
  }
}

// A long sum is merged in steps; the result must be the one that adding the
// terms one by one gives, also where the order of the additions changes the
// rounding ((1E16 + 1) - 1E16 is 0, 1E16 - 1E16 + 1 is 1) and where a
// monomial cancels and comes back.
TEST_F(Grammar, LongSumsAsAddedInOrder) {
  seeded r;
  SCOPED_TRACE(testing::Message() << "seed " << r.seed);
  const char* monomials[] = {"x^2", "x*y", "y", ""};
  const std::pair<const char*, double> values[] = {
      {"1E16", 1e16}, {"1", 1.0}, {"0.5", 0.5}, {"3", 3.0}};
  const names xy{"x", "y"};
  for (int round = 0; round < 100; ++round) {
    std::string text;
    std::vector<scp::term> added;
    // The last rounds are long enough for the sum to merge on the way.
    const int count = round < 95 ? 1 + r.below(40) : 1000 + r.below(3000);
    for (int k = 0; k < count; ++k) {
      const bool minus = r.below(2) == 0;
      const auto& [digits, value] = values[r.below(4)];
      const char* mono = monomials[r.below(4)];
      text += minus ? " - " : " + ";
      text += digits;
      if (*mono != '\0') text += std::string("*") + mono;
      added.push_back(scp::term{{minus ? -value : value, 0.0}, monomial(mono, xy, 3)});
    }
    scp::poly sequential;
    for (const scp::term& t : added) scp::add(sequential, t);
    st::init(3);
    st::add(st::create("x"));
    st::add(st::create("y"));
    EXPECT_TRUE(scp::equal(sps::parse(3, text + ";"), sequential)) << text;
    // The same terms after a bracket: the bracket and the terms after it are
    // one running sum, added to the sum before the bracket at the end.
    const scp::poly both = sps::parse(3, text + " + (x)" + text + ";");
    scp::poly running = expected({{1, "x"}}, xy, 3);
    for (const scp::term& t : added) scp::add(running, t);
    scp::poly twice = sequential;
    scp::add(twice, running);
    EXPECT_TRUE(scp::equal(both, twice)) << text;
  }
}

// The exponent slots that a reading makes (n per exponent vector) have a
// budget of 2^24: in 2^20 unknowns a text of 17 different terms is refused,
// naming the limit; a sum of one term repeated 20 times costs a vector or
// two; a product counts its term products.
TEST_F(Grammar, ExponentSlotsHaveABudget) {
  constexpr natural many = 1 << 20;
  const auto powers = [](int k) {
    std::string s = "x";
    for (int e = 2; e <= k; ++e) s += " + x^" + std::to_string(e);
    return s + ";";
  };
  st::clear();
  st::init(many);
  try {
    sps::parse(many, powers(300));
    ADD_FAILURE() << "300 terms in 2^20 unknowns";
  } catch (const reading_limits::beyond_exponent_slots& e) {
    EXPECT_EQ(std::string(e.what()),
              "17 terms in 1048576 unknowns need 17825792 exponent slots (terms times "
              "unknowns), beyond the limit 16777216");
  }
  std::string sum = "x";
  for (int k = 1; k < 20; ++k) sum += " + x";
  EXPECT_EQ(scp::number_of_terms(sps::parse(many, sum + ";")), 1);
  EXPECT_THROW(sps::parse(many, "(x + x^2 + x^3 + x^4)*(x + x^5 + x^9 + x^13 + x^17);"),
               reading_limits::beyond_exponent_slots);
}

}  // namespace test_generic_polynomial_grammar
