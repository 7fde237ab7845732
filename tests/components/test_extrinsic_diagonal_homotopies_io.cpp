// The names of the unknowns of diagonal homotopies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "components/extrinsic_diagonal_homotopies_io.hpp"
#include "numbers/errors.hpp"
#include "witness_test_helpers.hpp"

namespace test_extrinsic_diagonal_homotopies_io {

using namespace witness_test;
namespace edio = quellix::extrinsic_diagonal_homotopies_io;
using quellix::constraint_error;
using symbol = st::symbol;
using permutation = quellix::standard_integer_vectors::vector;

symbol sym(const std::string& s) { return st::create(s); }

// A symbol has 80 places filled up with blanks, so taking st::length characters gives the name
// without its padding. A blank symbol gives the empty string.
std::string name(const symbol& sb) {
  return std::string(sb.places.data(), static_cast<std::size_t>(st::length(sb)));
}

// The range runs from first to first + size - 1, so an empty list of names gives the empty range
// first..first-1.
st::array_of_symbols array(const std::vector<std::string>& names, integer first = 1) {
  st::array_of_symbols a(first, first + static_cast<integer>(names.size()) - 1);
  for (std::size_t i = 0; i < names.size(); ++i) a(first + static_cast<integer>(i)) = sym(names[i]);
  return a;
}

std::vector<std::string> names_of(const st::array_of_symbols& a) {
  std::vector<std::string> r;
  for (integer i = a.first(); i <= a.last(); ++i) r.push_back(name(a(i)));
  return r;
}

// Shifts the entries from places counted from 0 to the range 1..size that the permutations under
// test use.
permutation ints(const std::vector<integer>& entries) {
  permutation v(1, static_cast<integer>(entries.size()));
  for (integer i = 1; i <= v.last(); ++i) v(i) = entries[static_cast<std::size_t>(i - 1)];
  return v;
}

std::vector<integer> entries(const permutation& p) { return {p.begin(), p.end()}; }

TEST(DiagonalSymbols, SuffixesAreAddedReadAndRemoved) {
  const symbol x1 = edio::add_suffix(sym("x"), '1');
  EXPECT_EQ(name(x1), "x1");
  EXPECT_EQ(edio::suffix(x1), '1');
  EXPECT_EQ(name(edio::remove_suffix(x1)), "x");
  const std::string long79(79, 'a');
  // 79 letters and the suffix fill place 80, the last one. A further suffix has no place left and
  // throws, while removal puts the blank back.
  const symbol s80 = edio::add_suffix(sym(long79), '7');
  EXPECT_EQ(s80(80), '7');
  EXPECT_EQ(edio::suffix(s80), '7');
  EXPECT_EQ(edio::remove_suffix(s80)(80), ' ');
  EXPECT_EQ(name(edio::remove_suffix(s80)), long79);
  EXPECT_THROW((void)edio::add_suffix(s80, '8'), constraint_error);
  const symbol blank;
  EXPECT_EQ(edio::suffix(blank), ' ');
  EXPECT_EQ(name(edio::remove_suffix(blank)), "");
  // The array overload works on a range that starts at 3. names_of reads from first() to last(),
  // so this compares the names in order and does not look at the bounds of the result.
  EXPECT_EQ(names_of(edio::add_suffix(array({"x", "y"}, 3), '2')),
            (std::vector<std::string>{"x2", "y2"}));
}

// The relation is not symmetric: x1 matches x, but x does not match x1. Two names of 80 letters
// that differ in place 80 match, yet the 80-letter name does not match its own first 79 letters.
TEST(DiagonalSymbols, EqualityModuloSuffixAndEmbedSymbols) {
  struct pair_case {
    std::string s, t;
    bool equal;
  };
  const std::string a80(80, 'a');
  const std::vector<pair_case> cases = {{"x1", "x2", true},
                                        {"x1", "x", true},
                                        {"x1", "xy1", false},
                                        {"ab1", "ac2", false},
                                        {a80, a80, true},
                                        {a80, std::string(79, 'a') + "b", true},
                                        {a80, std::string(79, 'a'), false},
                                        {"x", "x1", false}};
  for (const pair_case& c : cases)
    EXPECT_EQ(edio::equals_mod_suffix(sym(c.s), sym(c.t)), c.equal) << c.s << " " << c.t;
  EXPECT_TRUE(edio::is_embed_symbol(sym("zz1")));
  EXPECT_TRUE(edio::is_embed_symbol(sym("zzz")));
  EXPECT_FALSE(edio::is_embed_symbol(sym("z1")));
  // The kept names close up: x and y stood at places 1 and 3 and come back in the range 1..2, in
  // their old order.
  const auto kept = edio::remove_embed_symbols(array({"x", "zz1", "y", "zz2"}));
  EXPECT_EQ(kept.first(), 1);
  EXPECT_EQ(kept.last(), 2);
  EXPECT_EQ(names_of(kept), (std::vector<std::string>{"x", "y"}));
}

TEST(DiagonalSymbols, PositionsMatchingsAndPermutations) {
  const auto s1 = array({"x", "y"});
  // Entry i is the place in the first array of symbol i of the second: y stands at place 2 of (x,
  // y), and z is absent, which gives 0.
  EXPECT_EQ(entries(edio::match_symbols(s1, array({"y", "z"}))), (std::vector<integer>{2, 0}));
  EXPECT_EQ(edio::look_for_position(s1, sym("y")), 2);
  // look_for_position wants the whole name, so y1 is not found at y. search_position below ignores
  // the suffix, so y2 is found at y1.
  EXPECT_EQ(edio::look_for_position(s1, sym("y1")), 0);
  const auto ones = array({"x1", "y1"});
  EXPECT_EQ(edio::search_position(ones, sym("y2")), 2);
  EXPECT_EQ(edio::search_position(ones, sym("z2")), 0);
  // A swap is its own inverse, so this case does not tell which of the two arrays the permutation
  // is indexed by.
  EXPECT_EQ(entries(edio::matching_permutation(ones, array({"y2", "x2"}))),
            (std::vector<integer>{2, 1}));

  // The first two entries are the places (3, 1) of the first copy. The second copy's places (4, 2)
  // are taken through (2, 1), giving 2 and then 4. The one slack unknown keeps its place 2*2 + 1 =
  // 5.
  EXPECT_EQ(entries(edio::combine_permutations(2, 1, ints({3, 1}), ints({4, 2}), ints({2, 1}))),
            (std::vector<integer>{3, 1, 2, 4, 5}));
  // The last argument must be a true permutation: the repeated 1 here and the 0 in the next call
  // are both refused.
  EXPECT_THROW((void)edio::combine_permutations(2, 1, ints({3, 1}), ints({4, 2}), ints({1, 1})),
               constraint_error);
  EXPECT_THROW((void)edio::combine_permutations(2, 1, ints({3, 1}), ints({4, 2}), ints({0, 1})),
               constraint_error);

  auto abc = array({"a", "b", "c"});
  // Element i moves to place p(i): a goes to 2, b to 3 and c to 1, which reads c, a, b. The
  // opposite convention would give b, c, a.
  edio::permute(ints({2, 3, 1}), abc);
  EXPECT_EQ(names_of(abc), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_THROW(edio::permute(ints({1, 1}), abc), constraint_error);
  EXPECT_THROW(edio::permute(ints({1, 4, 2}), abc), constraint_error);
  // Both refused calls left the array in the order of the first permutation.
  EXPECT_EQ(names_of(abc), (std::vector<std::string>{"c", "a", "b"}));
  auto empty = array({});
  edio::permute(permutation(1, 0), empty);
  EXPECT_EQ(empty.length(), 0);
}

TEST(DiagonalSymbols, TableIsReadRetrievedAssignedAndWritten) {
  set_names({"x1", "y1", "x2", "zz2", "y2"});
  EXPECT_EQ(names_of(edio::get_symbols()), names());
  const auto link = edio::get_link_to_symbols();
  st::replace(1, sym("w"));
  EXPECT_EQ(name((*link)(1)), "x1");  // a copy of its own
  // Puts x1 back, because the checks on suffixed names below count on the original table.
  st::replace(1, sym("x1"));
  // zz2 also ends in 2 but is passed over as an embed symbol. Asking for three names, as in the
  // next check, leaves the third blank.
  EXPECT_EQ(names_of(edio::retrieve_suffixed_symbols(2, '2')),
            (std::vector<std::string>{"x2", "y2"}));
  EXPECT_EQ(names_of(edio::retrieve_suffixed_symbols(3, '2')),
            (std::vector<std::string>{"x2", "y2", ""}));
  st::array_of_symbols s = array({"p", "q", "r"});
  permutation q = ints({7, 8, 9});
  // This form also gives the table places of the names it finds, 3 for x2 and 5 for y2. With two
  // names found, the third entries r and 9 stay as they came in.
  edio::retrieve_suffixed_symbols(3, '2', s, q);
  EXPECT_EQ(names_of(s), (std::vector<std::string>{"x2", "y2", "r"}));
  EXPECT_EQ(entries(q), (std::vector<integer>{3, 5, 9}));
  EXPECT_EQ(names_of(edio::suffixed_symbols('a')),
            (std::vector<std::string>{"x1a", "y1a", "x2a", "zz2a", "y2a"}));

  edio::assign_symbol_table(array({"x", "y"}));
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(st::maximal_size(), 2);
  EXPECT_EQ(text_capture::messages([] { edio::write_symbol_table(); }),
            "The symbol table :\n x y\n");
  // The two arrays are joined in order, and the table is sized to fit exactly, 2 + 3 = 5 names.
  edio::assign_symbol_table(array({"x1", "y1"}), array({"x2", "y2", "zz1"}));
  EXPECT_EQ(names(), (std::vector<std::string>{"x1", "y1", "x2", "y2", "zz1"}));
  EXPECT_EQ(st::maximal_size(), 5);
  EXPECT_EQ(text_capture::written([](quellix::text_files::file_type& f) {
              edio::write(f, array({"a", "bc"}));
            }),
            " a bc\n");
}

}  // namespace test_extrinsic_diagonal_homotopies_io
