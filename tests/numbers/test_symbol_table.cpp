/*
 * Exercises a symbol table that the whole program shares, reached through free functions and not
 * through an object. Symbols sit at positions counted from 1; the capacity and the number of
 * symbols in use are separate, and having no table at all is a further state. The fixture clears
 * the table around every test, fill sets up a known table, and names reads it back through get and
 * put for comparison. Tests of failing calls also redirect the current output to a string, because
 * some failures write a line before they throw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/parse_polynomial_exceptions.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/symbol_table_io.hpp"
#include "numbers/text_files.hpp"

namespace test_symbol_table {

using namespace quellix;
namespace st = symbol_table;
using st::symbol;

symbol sym(const std::string& s) { return st::create(s); }

// Goes through put, so the text ends before the first blank place. Two symbols that differ only
// after a blank therefore give the same name here.
std::string name(const symbol& sb) {
  text_files::file_type out;
  text_files::create_string(out);
  symbol_table_io::put(out, sb);
  return out.text();
}

// Runs to number(), not to maximal_size(), since get throws for a position that is free.
std::vector<std::string> names() {
  std::vector<std::string> all;
  for (natural i = 1; i <= st::number(); ++i) all.push_back(name(st::get(i)));
  return all;
}

// The init drops whatever table was there, so a test may call fill repeatedly without clear. A
// list longer than the capacity would make add throw.
void fill(natural capacity, const std::vector<std::string>& with) {
  st::init(capacity);
  for (const auto& n : with) st::add(sym(n));
}

class SymbolTable : public ::testing::Test {
 protected:
  void SetUp() override { st::clear(); }
  void TearDown() override { st::clear(); }
};

TEST_F(SymbolTable, SymbolsAreEightyPlaces) {
  const symbol blank;
  EXPECT_EQ(st::length(blank), 0);
  EXPECT_EQ(name(blank), "");
  // The 100 letters already pass the 80 places, so the word "tail" is cut off entirely along with
  // the last 20 letters.
  const std::string long_name(100, 'q');
  const symbol cut = sym(long_name + "tail");
  EXPECT_EQ(st::length(cut), 80);
  EXPECT_EQ(name(cut), std::string(80, 'q'));
  const symbol x1 = sym("x1");
  EXPECT_EQ(x1(1), 'x');
  EXPECT_EQ(x1(2), '1');
  EXPECT_EQ(x1(3), ' ');
  EXPECT_EQ(x1(80), ' ');
  EXPECT_THROW(x1(0), constraint_error);
  EXPECT_THROW(x1(81), constraint_error);
  EXPECT_EQ(name(sym(" x")), "");  // place 1 a blank: the empty name
}

TEST_F(SymbolTable, EqualityAndOrder) {
  EXPECT_TRUE(st::equal(sym("x"), sym("x")));
  EXPECT_FALSE(st::equal(sym("x"), sym("xy")));
  EXPECT_FALSE(st::equal(sym("xy"), sym("x")));
  EXPECT_TRUE(st::equal(symbol(), symbol()));
  EXPECT_TRUE(st::equal(sym(std::string(80, 'a')), sym(std::string(80, 'a'))));
  symbol after_blank = sym("x");
  after_blank(5) = 'z';  // places after the first common blank are not looked at
  EXPECT_TRUE(st::equal(sym("x"), after_blank));
  EXPECT_TRUE(sym("x") < sym("x1"));
  EXPECT_TRUE(sym("x") < sym("xa"));
  EXPECT_FALSE(sym("x") < sym("x"));
  EXPECT_FALSE(sym("x") > sym("x"));
  EXPECT_TRUE(sym("y") > sym("x9"));
  EXPECT_FALSE(sym("x") > sym("x1"));
  EXPECT_TRUE(sym("x") < after_blank);  // "<" compares all 80 places
}

TEST_F(SymbolTable, Validity) {
  // An operator, bracket or semicolon spoils a name from place 2 on but is accepted at place 1, as
  // "(x" and "*x" show; a digit is refused at place 1 only.
  struct {
    const char* s;
    bool valid;
  } cases[] = {
      {"1x", false},
      {"x1", true},
      {"x-y", false},
      {"a/b", false},
      {"(x", true},
      {"9", false},
      {"a^", false},
      {"b;", false},
      {"c)", false},
      {"d*", false},
      {"e+", false},
      {"f(", false},
      {"lambda", true},
      {"", true},
      {"*x", true},
      // Every place counts, also those after a blank and the 80th.
      {"a b", true},
      {"a b+", false},
      {" ;", false},
      {"a  b  c", true},
  };
  for (const auto& c : cases) EXPECT_EQ(st::is_valid(sym(c.s)), c.valid) << c.s;
  std::string full(80, 'v');
  EXPECT_TRUE(st::is_valid(sym(full)));
  // These are zero-based string indices, so they stand for places 2, 41 and 80. Place 1 is left
  // out because an operator there is accepted.
  for (const std::size_t place : {std::size_t{1}, std::size_t{40}, std::size_t{79}}) {
    for (const char c : std::string("()*+-/;^")) {
      std::string s = full;
      s[place] = c;
      EXPECT_FALSE(st::is_valid(sym(s))) << s;
      // Blanks everything before the operator, then restores a letter at place 1. For index 40 the
      // operator follows 39 blanks, so a check that stopped at the first blank would miss it.
      s.replace(0, place, place, ' ');
      s[0] = 'v';
      EXPECT_FALSE(st::is_valid(sym(s))) << s;
    }
  }
}

// Without a table, lookups by name give 0 and remove and replace do nothing; get by position is
// the one call here that throws. A downsize does not create a table.
TEST_F(SymbolTable, NoTable) {
  EXPECT_TRUE(st::empty());
  EXPECT_EQ(st::number(), 0);
  EXPECT_EQ(st::maximal_size(), 0);
  EXPECT_EQ(st::get(sym("x")), 0);
  EXPECT_THROW(st::get(1), st::index_out_of_range);
  EXPECT_NO_THROW(st::remove(1));
  EXPECT_NO_THROW(st::replace(1, sym("x")));
  EXPECT_EQ(st::content().length(), 0);
  st::downsize(3);
  EXPECT_TRUE(st::empty());
  st::clear();
  EXPECT_TRUE(st::empty());
  st::init(0);  // a table of capacity 0 is not empty in this sense
  EXPECT_FALSE(st::empty());
  EXPECT_EQ(st::maximal_size(), 0);
}

TEST_F(SymbolTable, AddAndLookUp) {
  fill(4, {"x1", "x"});
  EXPECT_EQ(st::get(sym("x")), 2);
  EXPECT_EQ(st::get(sym("x1")), 1);
  EXPECT_EQ(st::get(sym("z")), 0);
  natural pos = 0;
  // The second "x" goes to position 3, yet the lookup still gives 2: the first match wins and a
  // later duplicate is hidden by it.
  st::add(sym("x"), pos);  // no test for a name already present
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(st::get(sym("x")), 2);
  EXPECT_EQ(st::number(), 3);
  EXPECT_EQ(st::maximal_size(), 4);
  // Position 4 is within the capacity but above the number 3, hence index_out_of_range. Positions
  // below 1 fail as constraint_error, a different type.
  EXPECT_THROW(st::get(4), st::index_out_of_range);
  EXPECT_THROW(st::get(0), constraint_error);
  EXPECT_THROW(st::get(-1), constraint_error);
}

TEST_F(SymbolTable, AddToAFullTableReportsAndKeepsTheTable) {
  fill(1, {"a"});
  text_files::file_type out;
  text_files::create_string(out);
  {
    text_files::redirect_output guard(out);
    EXPECT_THROW(st::add(sym("b")), st::overflow_in_the_symbol_table);
  }
  EXPECT_EQ(out.text(), "adding symbol b\n");
  EXPECT_EQ(names(), std::vector<std::string>({"a"}));
}

TEST_F(SymbolTable, CheckSymbolBeyondTheDeclaredUnknowns) {
  st::init(3);
  text_files::file_type out;
  text_files::create_string(out);
  text_files::redirect_output guard(out);
  // The first argument limits the position a name may have, independently of the capacity 3 of the
  // table.
  EXPECT_EQ(st::check_symbol(2, sym("x")), 1);
  EXPECT_EQ(st::check_symbol(2, sym("y")), 2);
  EXPECT_EQ(st::check_symbol(2, sym("x")), 1);  // a known name keeps its index
  EXPECT_EQ(out.text(), "");
  // The symbol is added first and its position compared afterwards: z gets position 3, which is
  // above 2. The exception does not undo the addition, so z is still in the table below.
  EXPECT_THROW(st::check_symbol(2, sym("z")), parse_polynomial_exceptions::overflow_of_unknowns);
  EXPECT_EQ(out.text(), "checking symbol z\n");
  EXPECT_EQ(names(), std::vector<std::string>({"x", "y", "z"}));
}

TEST_F(SymbolTable, CheckSymbolOnAFullTable) {
  fill(2, {"x", "y"});
  text_files::file_type out;
  text_files::create_string(out);
  text_files::redirect_output guard(out);
  EXPECT_EQ(st::check_symbol(5, sym("y")), 2);
  // Here the limit of 5 is not the obstacle; the table of 2 is full. The failed addition writes
  // the first line, the lookup writes the second, and the caller sees overflow_of_unknowns instead
  // of the table's own exception.
  EXPECT_THROW(st::check_symbol(5, sym("w")), parse_polynomial_exceptions::overflow_of_unknowns);
  EXPECT_EQ(out.text(), "adding symbol w\nlooking up symbol w\n");
  EXPECT_EQ(st::number(), 2);
}

TEST_F(SymbolTable, CheckSymbolRejectsInvalidNamesSilently) {
  st::init(3);
  text_files::file_type out;
  text_files::create_string(out);
  text_files::redirect_output guard(out);
  // Validity is tested before the table is touched, so a refused name leaves neither output nor an
  // entry.
  EXPECT_THROW(st::check_symbol(3, sym("2x")), st::invalid_symbol);
  EXPECT_THROW(st::check_symbol(3, sym("x+y")), st::invalid_symbol);
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(st::number(), 0);
}

TEST_F(SymbolTable, RemoveAndReplace) {
  // Removal closes the gap, so later symbols move down by one: without position 1, "b" and "c"
  // become 1 and 2. Positions 0 and 4 hold nothing and are ignored.
  struct {
    natural index;
    std::vector<std::string> left;
  } cases[] = {
      {2, {"a", "c"}}, {3, {"a", "b"}}, {1, {"b", "c"}}, {0, {"a", "b", "c"}}, {4, {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    fill(3, {"a", "b", "c"});
    st::remove(c.index);
    EXPECT_EQ(names(), c.left) << "remove " << c.index;
  }
  fill(3, {"a", "b", "c"});
  st::remove(sym("b"));
  st::remove(sym("q"));
  EXPECT_EQ(names(), std::vector<std::string>({"a", "c"}));
  EXPECT_THROW(st::remove(-1), constraint_error);
  st::replace(2, sym("z"));
  st::replace(3, sym("w"));  // beyond the number: nothing
  EXPECT_EQ(names(), std::vector<std::string>({"a", "z"}));
  // Unlike remove, which ignores 0, replace needs a position of at least 1.
  EXPECT_THROW(st::replace(0, sym("w")), constraint_error);
  EXPECT_EQ(names(), std::vector<std::string>({"a", "z"}));
}

TEST_F(SymbolTable, DownsizeAndEnlarge) {
  fill(3, {"a", "b", "c"});
  // The argument is the number of places to take away, not the new capacity: 3 - 1 = 2, so the
  // last symbol has no place left. Taking away all 3 leaves no table, not one of capacity 0.
  st::downsize(1);
  EXPECT_EQ(st::maximal_size(), 2);
  EXPECT_EQ(names(), std::vector<std::string>({"a", "b"}));

  fill(3, {"a", "b", "c"});
  st::downsize(3);
  EXPECT_TRUE(st::empty());

  fill(5, {"a"});
  st::downsize(2);  // the symbol fits: nothing is dropped
  EXPECT_EQ(st::maximal_size(), 3);
  EXPECT_EQ(names(), std::vector<std::string>({"a"}));

  fill(1, {"a"});
  // Adds 2 to the capacity 1 and keeps the symbols, so "b" and "c" still fit and "d" does not.
  st::enlarge(2);
  EXPECT_EQ(st::maximal_size(), 3);
  EXPECT_EQ(st::number(), 1);
  EXPECT_EQ(names(), std::vector<std::string>({"a"}));
  st::add(sym("b"));
  st::add(sym("c"));
  EXPECT_THROW(st::add(sym("d")), st::overflow_in_the_symbol_table);

  st::clear();
  st::enlarge(4);  // no table: as init
  EXPECT_EQ(st::maximal_size(), 4);
  EXPECT_EQ(st::number(), 0);
  EXPECT_THROW(st::enlarge(-1), constraint_error);
  // Added to the present capacity 4, this count would pass the largest 32-bit integer.
  EXPECT_THROW(st::enlarge(2147483647), constraint_error);
  EXPECT_THROW(st::init(-1), constraint_error);
}

TEST_F(SymbolTable, ArraysOfSymbols) {
  st::array_of_symbols sa(3, 4);
  sa(3) = sym("u");
  sa(4) = sym("v");
  EXPECT_THROW(sa(5), constraint_error);
  fill(7, {"old"});
  // The array's own range 3..4 is not kept: its symbols become positions 1 and 2, its length
  // becomes the capacity, and the old table of 7 is gone.
  st::init(sa);
  EXPECT_EQ(st::maximal_size(), 2);
  EXPECT_EQ(names(), std::vector<std::string>({"u", "v"}));

  fill(3, {"p"});
  // Spans the capacity, not the number in use, so the free positions 2 and 3 come out as blank
  // symbols.
  const st::array_of_symbols all = st::content();
  EXPECT_EQ(all.first(), 1);
  EXPECT_EQ(all.last(), 3);
  EXPECT_EQ(name(all(1)), "p");
  EXPECT_EQ(name(all(2)), "");

  st::link_to_array_of_symbols link = std::make_shared<st::array_of_symbols>(all);
  // Clearing sets the caller's pointer to null, and a pointer that is already null is accepted.
  st::clear(link);
  EXPECT_EQ(link, nullptr);
  st::clear(link);
  EXPECT_EQ(link, nullptr);
}

}  // namespace test_symbol_table
