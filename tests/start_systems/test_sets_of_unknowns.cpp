// Sets of unknowns and partitions: the set operations, the number of
// partitions against the Bell triangle, the order and completeness of the
// enumeration, and the text forms of sets and partitions.
#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "product_test_helpers.hpp"
#include "start_systems/partitions_of_sets_of_unknowns_io.hpp"
#include "start_systems/sets_of_unknowns_io.hpp"

namespace quellix_test {
namespace {

namespace souio = quellix::sets_of_unknowns_io;
namespace posuio = quellix::partitions_of_sets_of_unknowns_io;
using elements_list = std::vector<natural>;

TEST(sets_of_unknowns, null_set_has_no_dimension_and_no_elements) {
  const sou::set none;
  EXPECT_EQ(sou::dimension(none), 0);
  EXPECT_EQ(sou::extent_of(none), 0);
  EXPECT_TRUE(sou::is_equal(none, none));
  EXPECT_TRUE(sou::is_subset(none, set_of(3, {1, 2})));
  // A null set counts as an empty one, and the dimensions are not compared: null equals an empty
  // set of dimension 4.
  EXPECT_TRUE(sou::is_equal(none, sou::create(4)));
  EXPECT_FALSE(sou::is_equal(none, set_of(2, {1})));
  EXPECT_EQ(sou::create(none), nullptr);
}

TEST(sets_of_unknowns, operations_in_place_and_on_copies) {
  sou::set a = set_of(5, {1, 2, 4});
  const sou::set b = set_of(5, {2, 3});
  // The constness of the first argument selects the form. std::as_const picks the one that returns
  // a new set, while a plain non-const a, as further down, is changed in place.
  EXPECT_EQ(elements(sou::union_(std::as_const(a), b)), (elements_list{1, 2, 3, 4}));
  EXPECT_EQ(elements(sou::difference(std::as_const(a), b)), (elements_list{1, 4}));
  EXPECT_EQ(elements(sou::intersection(std::as_const(a), b)), (elements_list{2}));
  EXPECT_EQ(elements(a), (elements_list{1, 2, 4})) << "the copying forms leave s1";
  sou::union_(a, b);
  EXPECT_EQ(elements(a), (elements_list{1, 2, 3, 4}));
  sou::difference(a, set_of(5, {1}));
  EXPECT_EQ(elements(a), (elements_list{2, 3, 4}));
  sou::intersection(a, set_of(5, {3, 4, 5}));
  EXPECT_EQ(elements(a), (elements_list{3, 4}));
  sou::remove(a, 3);
  EXPECT_EQ(sou::extent_of(a), 1);
  // After the removal a holds only 4, which is not in b = {2, 3}.
  EXPECT_TRUE(sou::is_subset(a, b) == false);
  EXPECT_TRUE(sou::is_subset(set_of(5, {2}), b));
  EXPECT_TRUE(sou::is_equal(set_of(5, {2, 3}), b));
}

TEST(sets_of_unknowns, copies_are_deep_and_clear_drops_one_holder) {
  sou::set a = set_of(3, {1});
  sou::set c = sou::create(a);
  sou::add(c, 2);
  EXPECT_EQ(elements(a), (elements_list{1}));
  sou::set shared = a;
  // Clearing sets only this handle to null. The elements stay readable through shared, so clear
  // must not be taken as a way to empty a set that others hold.
  sou::clear(a);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(elements(shared), (elements_list{1}));
}

TEST(sets_of_unknowns, indices_outside_the_set_and_null_sets_raise) {
  sou::set a = sou::create(2);
  EXPECT_THROW(sou::add(a, 3), quellix::constraint_error);
  EXPECT_THROW(sou::add(a, 0), quellix::constraint_error);
  EXPECT_THROW(sou::is_in(a, 3), quellix::constraint_error);
  sou::set none;
  EXPECT_THROW(sou::add(none, 1), quellix::constraint_error);
  // Null is accepted by the comparisons but not as the first operand of the copying union, nor by
  // add.
  EXPECT_THROW(sou::union_(std::as_const(none), a), quellix::constraint_error);
  EXPECT_THROW(sou::create(-1), quellix::constraint_error);
}

// The Bell numbers by the Bell triangle, in 64 bits.
std::vector<std::int64_t> bell_numbers(int n) {
  // Row k starts with the last entry of row k - 1, and each further entry adds the entry above to
  // the one before it: {1}, {1, 2}, {2, 3, 5}. The first entries, put after the initial 1, give 1,
  // 1, 2, 5, so bell[n] is the number for n elements and the result has n + 1 entries.
  std::vector<std::int64_t> bell{1}, row{1};
  for (int k = 1; k <= n; ++k) {
    std::vector<std::int64_t> next{row.back()};
    for (std::int64_t x : row) next.push_back(next.back() + x);
    bell.push_back(next.front());
    row = next;
  }
  return bell;
}

TEST(partitions, number_of_partitions_are_the_bell_numbers) {
  // The literal values check the function without the triangle, which then carries the comparison
  // on to 15.
  const natural first[] = {1, 1, 2, 5, 15, 52, 203};
  for (natural n = 0; n <= 6; ++n) EXPECT_EQ(posu::number_of_partitions(n), first[n]) << n;
  const auto bell = bell_numbers(16);
  for (natural n = 0; n <= 15; ++n) EXPECT_EQ(posu::number_of_partitions(n), bell[n]) << n;
  // This confirms the premise of the next line: the value for 16 no longer fits in 32 bits, while
  // the one for 15 still does, so 16 is the first argument that must raise.
  ASSERT_GT(bell[16], std::int64_t{INT32_MAX});
  EXPECT_THROW(posu::number_of_partitions(16), quellix::constraint_error);
}

using partition_list = std::vector<std::vector<std::vector<natural>>>;

partition_list all_partitions(const sou::set& s, int stop_after = -1) {
  partition_list r;
  posu::enumerate_partitions(s, [&](const posu::partition& z, natural m) {
    r.push_back(sets_of(z, m));
    // Returning true asks for the next partition. The size is at least 1 here, so the default -1
    // never matches and the enumeration runs to its end; with 2, the second call returns false and
    // is the last.
    return static_cast<int>(r.size()) != stop_after;
  });
  return r;
}

TEST(partitions, enumeration_order_of_three_unknowns) {
  // The order is neither by number of sets nor lexicographic, as {1, 3}, {2} comes after the
  // single set. It is pinned here so that a change in the enumeration shows.
  const partition_list expected{
      {{1}, {2}, {3}}, {{1}, {2, 3}}, {{1, 2}, {3}}, {{1, 2, 3}}, {{1, 3}, {2}}};
  EXPECT_EQ(all_partitions(set_of(3, {1, 2, 3})), expected);
  const partition_list two(expected.begin(), expected.begin() + 2);
  EXPECT_EQ(all_partitions(set_of(3, {1, 2, 3}), 2), two) << "a stop at the second call";
}

TEST(partitions, enumeration_gives_every_partition_once) {
  const auto bell = bell_numbers(8);
  // The loop starts at 1 because a set without elements makes the enumeration raise, as the next
  // test checks.
  for (natural n = 1; n <= 8; ++n) {
    std::vector<natural> all;
    for (natural k = 1; k <= n; ++k) all.push_back(k);
    sou::set s = sou::create(n);
    for (natural k : all) sou::add(s, k);
    const partition_list found = all_partitions(s);
    EXPECT_EQ(static_cast<std::int64_t>(found.size()), bell[n]) << n;
    std::set<std::vector<std::vector<natural>>> distinct;
    for (const auto& z : found) {
      std::vector<natural> covered;
      for (const auto& x : z) {
        EXPECT_FALSE(x.empty());
        covered.insert(covered.end(), x.begin(), x.end());
      }
      std::sort(covered.begin(), covered.end());
      // Comparing the sorted elements with the full list catches both a missing unknown and one
      // placed in two sets.
      EXPECT_EQ(covered, all) << "a partition covers the set once";
      distinct.insert(z);
    }
    // The right count could still hide a repeated partition beside a lost one, so the number of
    // different results must match as well.
    EXPECT_EQ(distinct.size(), found.size()) << n;
  }
}

TEST(partitions, enumeration_of_a_part_of_the_unknowns) {
  // Only the elements count, not the dimension: two elements out of five unknowns give two
  // partitions, and the unknowns keep their numbers 2 and 4.
  const partition_list expected{{{2}, {4}}, {{2, 4}}};
  EXPECT_EQ(all_partitions(set_of(5, {2, 4})), expected);
  EXPECT_THROW(all_partitions(sou::create(3)), quellix::constraint_error);
}

TEST(partitions, create_copies_deeply_and_clear_nulls) {
  posu::partition p(1, 3);
  // Each of the three entries becomes an empty set of dimension 2. The third is then made null to
  // show that the copy keeps null as null.
  posu::create(p, 2);
  sou::add(p(1), 2);
  p(3) = nullptr;
  posu::partition c = posu::create(p);
  sou::add(c(2), 1);
  EXPECT_EQ(elements(p(1)), (elements_list{2}));
  EXPECT_EQ(sou::extent_of(p(2)), 0);
  EXPECT_EQ(c(3), nullptr);
  posu::clear(p);
  // The entries of p are null but its range stays, and the copy c still holds its own elements.
  for (const auto& s : p) EXPECT_EQ(s, nullptr);
  EXPECT_EQ(elements(c(1)), (elements_list{2}));
}

// Written and read text depends on the symbol table, and the first test counts on that table being
// empty at its start.
class set_text : public product_test {};

TEST_F(set_text, written_without_and_with_symbols) {
  // Without symbols a one-digit number has a blank before it and none after, while a two-digit
  // number has a blank after it, as in x10 below. With symbols each name is followed by one blank.
  EXPECT_EQ(written([](tf::file_type& f) { souio::put(f, set_of(3, {1, 2, 3})); }), "{x 1x 2x 3}");
  EXPECT_EQ(written([](tf::file_type& f) {
              souio::put(f, set_of(12, {1, 10, 11}));
            }),
            "{x 1x10 x11 }");
  use_symbols({"x1", "x2", "x3"});
  EXPECT_EQ(written([](tf::file_type& f) { souio::put(f, set_of(3, {1, 2, 3})); }), "{x1 x2 x3 }");
  use_symbols({"x", "y", "z"});
  EXPECT_EQ(written([](tf::file_type& f) { souio::put(f, set_of(3, {1, 3})); }), "{x z }");
  EXPECT_EQ(written([](tf::file_type& f) { souio::put(f, sou::set{}); }), "{}");
}

TEST_F(set_text, partition_written_set_after_set) {
  use_symbols({"x", "y"});
  posu::partition z(1, 2);
  z(1) = set_of(2, {1});
  z(2) = set_of(2, {2});
  EXPECT_EQ(written([&](tf::file_type& f) { posuio::put(f, z); }), "{x }{y }");
}

sou::set read_set(natural n, const std::string& text) {
  tf::file_type f;
  tf::open_string(f, text);
  // The set must exist with its dimension before reading, since get only adds elements to it. An
  // error raised by get passes on to the caller.
  sou::set s = sou::create(n);
  souio::get(f, s);
  return s;
}

TEST_F(set_text, read_with_the_symbol_table) {
  use_symbols({"x1", "x2", "x3"});
  EXPECT_EQ(elements(read_set(3, "  {x1 x3}")), (elements_list{1, 3}));
  EXPECT_EQ(elements(read_set(3, "ab {  x2   }")), (elements_list{2}));
  EXPECT_EQ(elements(read_set(3, "{}")), (elements_list{}));
  EXPECT_EQ(elements(read_set(3, "} {x1}")), (elements_list{})) << "a first } ends reading";
  EXPECT_EQ(elements(read_set(3, "{x3\nx1 }")), (elements_list{1, 3}));
}

TEST_F(set_text, a_new_name_joins_the_symbol_table) {
  st::init(3);
  st::add(st::create("a"));
  // The name b is met first but a already has number 1, so b becomes 2 and the set holds 1 and 2.
  EXPECT_EQ(elements(read_set(3, "{b a}")), (elements_list{1, 2}));
  EXPECT_EQ(st::number(), 2);
  EXPECT_EQ(st::get(st::create("b")), 2);
}

TEST_F(set_text, an_unknown_beyond_the_set_raises) {
  use_symbols({"x", "y", "z"});
  // The name z is known, but its number 3 exceeds the dimension 2. The second text ends before a
  // closing brace, which is a different error.
  EXPECT_THROW(read_set(2, "{x z}"), quellix::constraint_error);
  EXPECT_THROW(read_set(2, "{x"), quellix::end_error);
}

TEST_F(set_text, written_partition_reads_back) {
  use_symbols({"u", "v", "w", "t"});
  posu::partition z(1, 3);
  z(1) = set_of(4, {1, 4});
  z(2) = set_of(4, {2});
  z(3) = set_of(4, {3});
  const std::string text = written([&](tf::file_type& f) { posuio::put(f, z); });
  EXPECT_EQ(text, "{u t }{v }{w }");
  posu::partition back(1, 3);
  // The reader needs the partition laid out beforehand: as many sets as the text has, each of
  // dimension 4 so that t, number 4, fits.
  posu::create(back, 4);
  tf::file_type f;
  tf::open_string(f, text);
  posuio::get(f, back);
  EXPECT_EQ(sets_of(back, 3), sets_of(z, 3));
}

}  // namespace
}  // namespace quellix_test
