// The solutions container: the list with its positions, copies and links,
// the files it opens and reopens, and its symbol arrays.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../common/scratch_folder.hpp"
#include "gateway/solutions_container.hpp"
#include "gateway_test_helpers.hpp"

namespace {

using namespace quellix;
using namespace gateway_test;
namespace sc = solutions_container;
using standard_complex_solutions::link_to_solution;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;

// The multiplicity m serves as a label and also enters the values, so each solution can be
// recognised. For make(2, 7) the first coordinate is 8 - i, the second is 9 - 2i, and err is 3.5.
solution make(int n, int m) {
  solution s(n);
  s.m = m;
  for (int i = 1; i <= n; ++i) s.v(i) = standard_complex_numbers::create(m + i, -i);
  s.err = m * 0.5;
  return s;
}

using SolutionsContainer = Gateway;

TEST_F(SolutionsContainer, LengthAndDimension) {
  EXPECT_EQ(sc::length(), 0);
  EXPECT_EQ(sc::dimension(), 0);
  sc::append(make(3, 1));
  EXPECT_EQ(sc::length(), 1);
  EXPECT_EQ(sc::dimension(), 3);
  // The list accepts solutions of different dimensions, so the dimension reported need not hold
  // for each of them.
  sc::append(make(2, 2));
  EXPECT_EQ(sc::dimension(), 3);  // the first solution's
}

TEST_F(SolutionsContainer, PositionsCountFromOne) {
  link_to_solution ls;
  bool fail = false;
  sc::retrieve(1, ls, fail);
  EXPECT_TRUE(fail);
  sc::append(make(2, 1));
  sc::append(make(2, 2));
  sc::retrieve(2, ls, fail);
  ASSERT_FALSE(fail);
  EXPECT_EQ(ls->m, 2);
  // A failed retrieve must leave the caller's link alone, so it is compared with this one after
  // each position out of range.
  const link_to_solution kept = ls;
  for (int k : {0, 3, -1}) {
    sc::retrieve(k, ls, fail);
    EXPECT_TRUE(fail) << k;
    EXPECT_EQ(ls, kept);
  }
  solution s(2);
  sc::retrieve(1, s, fail);
  ASSERT_FALSE(fail);
  EXPECT_EQ(s.m, 1);
  // Retrieving into a solution needs one of the same dimension as the stored one. Position 1
  // exists, so the failure comes from 3 against 2.
  solution other(3);
  sc::retrieve(1, other, fail);
  EXPECT_TRUE(fail);
}

TEST_F(SolutionsContainer, InitializeAppendsCopiesBehindTheStoredOnes) {
  for (int m = 1; m <= 3; ++m) sc::append(make(1, m));
  solution_list first, last;
  standard_complex_solutions::append(first, last, make(1, 4));
  standard_complex_solutions::append(first, last, make(1, 5));
  // The list is added behind the three stored solutions and does not replace them. The labels 1 to
  // 5, read in order by the loop below, show this.
  sc::initialize(first);
  EXPECT_EQ(sc::length(), 5);
  int m = 0;
  for (const auto& ls : items(sc::retrieve())) EXPECT_EQ(ls->m, ++m);
  EXPECT_NE(generic_lists::head_of(sc::retrieve()).get(), generic_lists::head_of(first).get());
  // The caller still owns the list it passed in and may clear it. The container keeps its five
  // entries.
  standard_complex_solutions::deep_clear(first);
  EXPECT_EQ(sc::length(), 5);
}

TEST_F(SolutionsContainer, ReplaceCopiesTheFieldsInPlace) {
  sc::append(make(2, 1));
  link_to_solution stored;
  bool fail = true;
  sc::retrieve(1, stored, fail);
  solution s = make(2, 7);
  sc::replace(1, s, fail);
  ASSERT_FALSE(fail);
  // Changing s after the call must not reach the container, whose first coordinate keeps the real
  // part 7 + 1 = 8.
  s.m = 8;
  s.v(1) = standard_complex_numbers::create(0.0);
  link_to_solution now;
  sc::retrieve(1, now, fail);
  EXPECT_EQ(now, stored);  // the same record
  EXPECT_EQ(now->m, 7);
  EXPECT_EQ(now->v(1).re, 8.0);
  EXPECT_EQ(s.m, 8);

  sc::replace(2, s, fail);
  EXPECT_TRUE(fail);
  // Copying fields in place needs equal dimensions, so 3 against 2 fails and the old record stays
  // whole.
  sc::replace(1, make(3, 9), fail);  // another dimension
  EXPECT_TRUE(fail);
  EXPECT_EQ(now->m, 7);
  EXPECT_EQ(now->n, 2);

  // Given a link, replace puts that link itself into the list, even with another dimension. The
  // caller then shares the record with the container, and links fetched earlier no longer refer to
  // the stored one.
  const auto link = std::make_shared<solution>(make(4, 10));
  sc::replace(1, link, fail);
  ASSERT_FALSE(fail);
  sc::retrieve(1, now, fail);
  EXPECT_EQ(now, link);
  EXPECT_THROW(sc::append(link_to_solution{}), constraint_error);
}

TEST_F(SolutionsContainer, ClearEmptiesAndAppendingStartsAgain) {
  sc::append(make(1, 1));
  sc::clear();
  EXPECT_EQ(sc::length(), 0);
  EXPECT_TRUE(generic_lists::is_null(sc::retrieve()));
  // After a clear the container must forget the end of the old list, or new solutions would not be
  // reached from the head.
  sc::append(make(1, 2));
  sc::append(make(1, 3));
  EXPECT_EQ(sc::length(), 2);
}

TEST_F(SolutionsContainer, SymbolArrays) {
  symbol_table::array_of_symbols sbs(1, 2);
  sbs(1) = symbol_table::create("x");
  sbs(2) = symbol_table::create("zz1");
  sc::store_symbol_table(1, sbs);
  // The stored array is a copy, so this change does not show in it and the first name stays x.
  sbs(1) = symbol_table::create("y");
  const auto kept = sc::retrieve_symbol_table(1);
  EXPECT_EQ(kept->length(), 2);
  EXPECT_TRUE(symbol_table::equal((*kept)(1), symbol_table::create("x")));
  EXPECT_EQ(sc::retrieve_symbol_table(1), kept);  // not a copy
  // An array that was not stored comes back as one of length 0 and not as a null pointer, so
  // callers can ask for its length directly.
  EXPECT_EQ(sc::retrieve_symbol_table(5)->length(), 0);
  EXPECT_EQ(sc::retrieve_symbol_table(0)->length(), 0);
  sc::store_symbol_table(7, sbs);  // no such array
  sc::clear_symbol_table(1);
  EXPECT_EQ(sc::retrieve_symbol_table(1)->length(), 0);
  // Clearing drops the container's array, but one fetched before stays usable with its two names.
  EXPECT_EQ(kept->length(), 2);
}

TEST_F(SolutionsContainer, FilesOpenByNameAndAWitnessFileIsReadAgain) {
  test_support::scratch_folder folder("qsc");
  const std::string name = (folder / "w").string();
  // The temporary stream is closed at the end of this statement, so the text is in the file before
  // it is opened for reading.
  std::ofstream(name) << "ab\n";
  sc::silent_open_input_file(1, name);
  char ch = 0;
  text_files::get(sc::solution_input_file(1), ch);
  EXPECT_EQ(ch, 'a');
  // The reset goes back to the start of the file: the next character is 'a' again, where plain
  // reading would go on with 'b'.
  sc::reset_input_file(1);
  text_files::get(sc::solution_input_file(1), ch);
  EXPECT_EQ(ch, 'a');
  sc::close_input_file(1);
  EXPECT_THROW(sc::close_input_file(1), status_error);
  EXPECT_THROW(sc::silent_open_input_file((folder / "none").string()), name_error);
  // A number without a witness file of its own gives the plain solution input file, so a wrong
  // number reads from there instead of failing.
  EXPECT_EQ(&sc::solution_input_file(7), &sc::solution_input_file());

  const std::string said = text_capture::messages([] {
    text_files::file_type in;
    text_files::open_string(in, "\n");
    text_files::redirect_input guard(in);
    sc::open_input_file(3);
  });
  EXPECT_EQ(said, "Reading the name of the input file for witness set 3.\n");
}

}  // namespace
