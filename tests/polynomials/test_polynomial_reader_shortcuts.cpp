// The shortcuts of the polynomial reader of files (a complex number in
// brackets read as one number, names looked up before passed over or found
// by their characters, exponents of one digit, no number read where a name
// or a bracket stands) give what the grammar gives through the plain source:
// the same polynomial to the bit, the same exception, the same symbol table,
// the same character in hand and the same rest of the file. The string
// reader, which finds the names met before by their characters too, gives
// the same polynomial, exception and table.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "../common/seeded_random.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_parse_numbers.hpp"
#include "numbers/symbol_table_io.hpp"
#include "parse_test_helpers.hpp"
#include "polynomials/generic_polynomial_grammar.hpp"
#include "polynomials/line_breaks.hpp"
#include "polynomials/polynomial_file_source.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"

namespace test_polynomial_reader_shortcuts {

using namespace quellix;
using namespace quellix_test;
namespace pfs = quellix::polynomial_file_source;
namespace gpg = quellix::generic_polynomial_grammar;

// The source of the grammar over a file with nothing but the members that
// every source has, each the plain reader of its piece: the reference.
class reference_source {
 public:
  explicit reference_source(text_files::file_type& f) : f_(f) {}
  char current() const { return ch_; }
  void next() { text_files::get(f_, ch_); }
  void skip_blanks() {
    standard_parse_numbers::skip_spaces_and_cr(f_, ch_);
    settle();
  }
  cnum coefficient() {
    cnum c{};
    standard_parse_numbers::parse(f_, ch_, c);
    settle();
    return c;
  }
  st::symbol name() {
    st::symbol sb;
    symbol_table_io::parse_symbol(f_, ch_, sb);
    settle();
    return sb;
  }
  integer exponent() {
    integer e = 0;
    natural digits = 0;
    char sign = '+';
    try {
      standard_parse_numbers::parse(f_, ch_, e, digits, sign);
    } catch (const constraint_error&) {
      throw ppe::illegal_character();
    }
    settle();
    return e;
  }
  // Every name through a search of the symbol table.
  natural unknown(natural n) {
    const st::symbol sb = name();
    if (sb(1) == ' ') throw ppe::illegal_character();
    return st::check_symbol(n, sb);
  }
  void opened() {}
  void closed() {}
  int peek(std::size_t k) const {
    return k == 0 ? static_cast<unsigned char>(ch_) : f_.look(k - 1);
  }
  void pass(std::size_t k) {
    for (; k > 0; --k) {
      ch_ = static_cast<char>(f_.look());
      f_.skip();
    }
  }
  std::string place() const { return polynomial_file_source::place_of_last(f_); }

 private:
  void settle() const {
    if (ch_ != ';' && ch_ != ')' && text_files::end_of_file(f_))
      throw end_error("the file ends inside a polynomial");
  }
  text_files::file_type& f_;
  char ch_ = ' ';
};

// Everything a reading leaves behind.
struct reading {
  outcome how = outcome::other;
  std::vector<std::uint64_t> words;  // coefficient bits and exponents, term by term
  std::vector<std::string> names;    // the symbol table afterwards
  char in_hand = ' ';
  std::string rest;  // what the file has not given yet
};

std::uint64_t bits(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

template <class Source>
reading read_with(const std::string& text, natural n) {
  st::clear();
  st::init(n);
  text_files::file_type f;
  text_files::open_string(f, text);
  Source src(f);
  reading r;
  r.how = outcome_of([&] {
    src.next();
    const scp::poly p = gpg::read_polynomial(src, n);
    scp::walk_terms(p, [&](const scp::term& t) {
      r.words.push_back(bits(t.cf.re));
      r.words.push_back(bits(t.cf.im));
      for (natural k = 1; k <= n; ++k) r.words.push_back(static_cast<std::uint64_t>((*t.dg)(k)));
    });
  });
  r.names = table_names();
  r.in_hand = src.current();
  r.rest = std::string(f.ahead());
  return r;
}

// The reading of the string reader, with the terms as read_with gives them.
reading read_string(const std::string& text, natural n) {
  st::clear();
  st::init(n);
  reading r;
  r.how = outcome_of([&] {
    const scp::poly p = quellix::standard_complex_poly_strings::parse(n, text);
    scp::walk_terms(p, [&](const scp::term& t) {
      r.words.push_back(bits(t.cf.re));
      r.words.push_back(bits(t.cf.im));
      for (natural k = 1; k <= n; ++k) r.words.push_back(static_cast<std::uint64_t>((*t.dg)(k)));
    });
  });
  r.names = table_names();
  return r;
}

void expect_same_reading(const std::string& text, natural n = 3) {
  SCOPED_TRACE("text \"" + text + "\"");
  const reading fast = read_with<pfs::file_source<pfs::exponents::plain>>(text, n);
  const reading slow = read_with<reference_source>(text, n);
  EXPECT_EQ(fast.how, slow.how);
  EXPECT_EQ(fast.words, slow.words);
  EXPECT_EQ(fast.names, slow.names);
  EXPECT_EQ(fast.in_hand, slow.in_hand);
  EXPECT_EQ(fast.rest, slow.rest);
}

class ReaderShortcuts : public symbol_table_test {};

// Texts at the edges of every shortcut: the bracket layout and its near
// misses, zero parts, numbers beyond the doubles, line ends inside names,
// numbers and exponents, the end of the file inside the pieces.
TEST_F(ReaderShortcuts, TheEdgesOfEachShortcut) {
  const char* texts[] = {
      // complex numbers in brackets
      "( 7.17508000000000E-01 - 1.02765000000000E-01*i)*x^8;",
      "+(-8.71684000000000E-01 + 7.67892000000000E-01*i)*x^7*y;",
      "(1 + 2*i)*x + (3 - 4*I)*y - (5 + 6*i)*z;",
      "(1+2*i);",
      "(  1   +   2  *  i  )*x;",
      "(+1.5 - 2.5*i)*x;",
      "(1e5 + 2E-3*i)*x;",
      "(0.0 + 1.0*i)*x;",
      "(0 - 0*i)*x + y;",
      "(1 - 0*i)*x;",
      "(1.0E-400 + 2.0*i)*x;",
      "(1.0E+400 + 2.0*i)*x;",
      "(1 + 1.0E+400*i)*x;",
      "(1.0E+308 + 1.0E+308*i)*x;",
      "(1234567890123456789012 + 1*i)*x;",
      "(1. + 2*i)*x;",
      "(1 + 2.*i)*x;",
      "(1 + 2*i*x);",
      "(1 + 2*x)*y;",
      "(1 + 2*i)(3 + 4*i);",
      "x*(1 + 2*i);",
      "(1 + 2*i)*(3 - 4*i)*x;",
      "(1 + 2*i\n)*x;",
      "(1 +\n2*i)*x;",
      "(1\n + 2*i)*x;",
      "(1 + 2 * i);",
      "(1 + 2/3*i)*x;",
      "(1/2 + 2*i)*x;",
      "(-1 - 1*i)*x;",
      "(1 + 2*i",
      "(1 + 2*i)",
      "(1 + 2*i)*x",
      "((1 + 2*i))*x;",
      "(1 + 2*j)*x;",
      "(1 + 2e*i)*x;",
      "(1 ++ 2*i)*x;",
      "-(1 + 2*i)*x;",
      "- (1 + 2*i)*x;",
      "2*(1 + 2*i);",
      // names
      "x + x + y*y*x - z;",
      "x\n+ y\n+ x;",
      "x1 + x12 + x1*x12;",
      "xx + x + xx*x;",
      "x\ny + xy;",
      "x \n\n+ x;",
      "x(1) + x;",
      "x + u + v + w;",
      "x*y*z*u;",
      "e + e1 + E2;",
      "i*x + x*i;",
      "x^2*x**3 + x^ 2 + x^\n2 + x^1\n2;",
      "x^0 + x^9*x^10 + x^99999999999;",
      "x^-1 + y;",
      "x^+2 + y;",
      "x^2",
      "x",
      "x\n",
      "x^2\n\n",
      "x;\n",
      ("abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij + "
       "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij;"),
      "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijk + x;",
      // no numbers
      "+(x + y);",
      "-(x + y)*z;",
      "x*2*y + 3;",
      "(x)(y);",
      "1E2*x + e2*x;",
      ".5*x;",
  };
  for (const char* t : texts) expect_same_reading(t);
}

// Random polynomials as the writer lays them out, with every shape of
// coefficient it writes.
TEST_F(ReaderShortcuts, WrittenPolynomials) {
  test_support::seeded_random rng(22);
  const double specials[] = {0.0, 1.0, -1.0, 0.5, 1.0E-300, -2.0E+300, 123456789.0};
  for (int trial = 0; trial < quellix::test_support::rounds(60); ++trial) {
    st::clear();
    st::init(3);
    for (const char* x : {"x", "y", "z"}) st::add(st::create(x));
    scp::poly p;
    const int terms = 1 + rng.below(12);
    for (int k = 0; k < terms; ++k) {
      const auto part = [&] {
        return rng.below(4) == 0 ? specials[rng.below(7)] : rng.uniform(-10.0, 10.0);
      };
      auto d = std::make_shared<standard_natural_vectors::vector>(1, 3);
      for (natural j = 1; j <= 3; ++j) (*d)(j) = rng.below(4);
      scp::add(p, scp::term{cnum{part(), part()}, d});
    }
    text_files::file_type out;
    text_files::create_string(out);
    standard_complex_polynomials_io::put(out, p);
    line_breaks::init_line();  // the writer's column count is no concern here
    expect_same_reading(out.text());
  }
}

// Random texts of the pieces the shortcuts look at, most of them no
// polynomial at all.
TEST_F(ReaderShortcuts, RandomTexts) {
  test_support::seeded_random rng(2022);
  const char* pieces[] = {"(",           ")",
                          "+",           "-",
                          "*",           "^",
                          " ",           "\n",
                          "i",           "x",
                          "y",           "x1",
                          "xy",          "e",
                          "E",           "1",
                          "0",           "7",
                          "2.5",         ".",
                          "1E-400",      "3e+2",
                          "/",           ";",
                          "(1 + 2*i)",   "( -0.5 - 1.5E+01*i)",
                          "(0.0 + 1*i)", "(4 - 0*i)",
                          "**",          "^2",
                          "^12",         "u",
                          "v",           "w"};
  const int count = static_cast<int>(sizeof pieces / sizeof pieces[0]);
  for (int trial = 0; trial < quellix::test_support::rounds(4000); ++trial) {
    std::string text;
    const int length = 1 + rng.below(14);
    for (int k = 0; k < length; ++k) text += pieces[rng.below(count)];
    if (rng.below(4) != 0) text += ";";
    expect_same_reading(text);
    if (HasFailure()) return;
  }
}

// Texts in more names than the file reader passes over on a line, each met
// again and again, across line ends, and more names than the unknowns
// declared: the names found by their characters give what the search of the
// table gives, through the file reader and through the string reader.
TEST_F(ReaderShortcuts, ManyNamesMetAgain) {
  test_support::seeded_random rng(126);
  constexpr natural n = 45;
  for (int trial = 0; trial < quellix::test_support::rounds(300); ++trial) {
    std::string text;
    const int terms = 1 + rng.below(60);
    for (int k = 0; k < terms; ++k) {
      if (k > 0) text += rng.below(2) == 0 ? " + " : " - ";
      text += std::to_string(1 + rng.below(9));
      for (int f = rng.below(4); f >= 0; --f) {
        text += "*a" + std::to_string(1 + rng.below(50));
        if (rng.below(3) == 0) text += "^" + std::to_string(2 + rng.below(3));
      }
      if (rng.below(5) == 0) text += "\n";
    }
    text += ";";
    expect_same_reading(text, n);
    const reading slow = read_with<reference_source>(text, n);
    const reading from_string = read_string(text, n);
    EXPECT_EQ(from_string.how, slow.how);
    EXPECT_EQ(from_string.words, slow.words);
    EXPECT_EQ(from_string.names, slow.names);
    if (HasFailure()) return;
  }
}

}  // namespace test_polynomial_reader_shortcuts
