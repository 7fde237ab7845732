/*
 * Tests for arrays of vector lists: comparison, length, conversion to and from arrays of vecvecs,
 * copying, clearing, and reading and writing as text. The helpers build lists out of shared links
 * and turn an array into a string, which is compared with literal text or with a stored data file.
 * Deep operations are told from shallow ones by comparing the links themselves and by counting
 * references, since equal contents alone would not show who shares what. Integer lists carry
 * nearly all the cases; floating lists appear in the last two tests.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "vectors/arrays_of_floating_vector_lists_io.hpp"
#include "vectors/arrays_of_integer_vector_lists_io.hpp"

namespace test_generic_arrays_of_vector_lists {

using namespace quellix;
namespace aiv = arrays_of_integer_vector_lists;
namespace aio = arrays_of_integer_vector_lists_io;
namespace liv = lists_of_integer_vectors;
namespace lio = lists_of_integer_vectors_io;
namespace siv = standard_integer_vectors;
namespace vv = standard_integer_vecvecs;
using aiv::array_of_lists;
using text_files::file_type;

// Gives a vector with first index 1 behind a shared link, so a test can keep the link and later
// compare identity or count references.
siv::link_to_vector vec(std::initializer_list<integer> entries) {
  return std::make_shared<siv::vector>(1, entries);
}

// Append needs the handle to the last node from one call to the next, so last lives across the
// loop. A null link is accepted as an item, and no links at all give the null list.
liv::list list_of(std::initializer_list<siv::link_to_vector> links) {
  liv::list first, last;
  for (const auto& lv : links) liv::append(first, last, lv);
  return first;
}

std::string written(const array_of_lists& a) {
  file_type f;
  text_files::create_string(f);
  aio::put(f, a);
  return f.text();
}

// Binary mode keeps line ends as they are stored, so the comparison is byte for byte. A file that
// cannot be opened yields an empty string, which then fails against any text that was written.
std::string contents_of(const std::string& name) {
  std::ifstream in(std::string(QUELLIX_TEST_DATA) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ArraysOfVectorLists, EqualNeedsTheSameRangeAndTheSameSets) {
  // Both arrays hold two empty lists, but the ranges 1..2 and 0..1 differ, and that alone makes
  // them unequal.
  array_of_lists a(1, 2), b(0, 1);
  EXPECT_FALSE(aiv::equal(a, b));
  EXPECT_TRUE(aiv::equal(array_of_lists(1, 0), array_of_lists(1, 0)));
  EXPECT_TRUE(aiv::equal(a, array_of_lists(1, 2)));

  array_of_lists c(1, 2), d(1, 2);
  c(1) = list_of({vec({1, 0}), vec({0, 1})});
  // The same two vectors in the other order: the lists are compared as sets, so order does not
  // count.
  d(1) = list_of({vec({0, 1}), vec({1, 0})});
  EXPECT_TRUE(aiv::equal(c, d));
  d(2) = list_of({vec({2, 2})});
  // Here c(2) is empty and thus contained in d(2), so a test of inclusion in one direction would
  // miss the difference. Both argument orders are checked for that reason.
  EXPECT_FALSE(aiv::equal(c, d));
  EXPECT_FALSE(aiv::equal(d, c));
  aiv::deep_clear(c);
  aiv::deep_clear(d);
}

TEST(ArraysOfVectorLists, EqualOfLinks) {
  // A null link equals another null link, but not a link to an array with an empty range.
  aiv::link_to_array_of_lists none1, none2;
  auto empty = std::make_shared<array_of_lists>(1, 0);
  EXPECT_TRUE(aiv::equal(none1, none2));
  EXPECT_FALSE(aiv::equal(none1, empty));
  EXPECT_FALSE(aiv::equal(empty, none1));
  EXPECT_TRUE(aiv::equal(empty, std::make_shared<array_of_lists>(1, 0)));
}

TEST(ArraysOfVectorLists, LengthIsTheSumOfTheLengths) {
  // List 2 stays empty and adds nothing: 3 + 0 + 2 = 5. After the clear the array keeps its range
  // 1..3 and each list in it is null.
  array_of_lists a(1, 3);
  a(1) = list_of({vec({1}), vec({2}), vec({3})});
  a(3) = list_of({vec({4}), vec({5})});
  EXPECT_EQ(aiv::length_of(a), 5);
  aiv::deep_clear(a);
  EXPECT_EQ(aiv::length_of(a), 0);
  for (integer i = 1; i <= 3; ++i) EXPECT_TRUE(liv::is_null(a(i)));
}

TEST(ArraysOfVectorLists, ConversionsWithArraysOfVecvecs) {
  // The outer range 2..4 must survive the conversions in both directions, so it does not start at
  // 1.
  vv::array_of_vecvecs v(2, 4);
  // The vecvec runs over 5..6 and its first vector starts at index 0. A list has no indices, so
  // the range 5..6 gets lost on the way, while the range of each vector is kept.
  auto three = std::make_shared<vv::vecvec>(5, 6);
  (*three)(5) = std::make_shared<siv::vector>(0, std::initializer_list<integer>{1, 2});
  (*three)(6) = vec({3});
  v(2) = three;
  v(4) = std::make_shared<vv::vecvec>(1, 0);  // v(3) stays null

  // A null vecvec, v(3), and one with an empty range, v(4), both become an empty list.
  array_of_lists deep = aiv::deep_create(v);
  ASSERT_EQ(deep.first(), 2);
  ASSERT_EQ(deep.last(), 4);
  EXPECT_EQ(liv::length_of(deep(2)), 2);
  EXPECT_TRUE(liv::is_null(deep(3)));
  EXPECT_TRUE(liv::is_null(deep(4)));
  // A different link shows that the vector was duplicated; the next check shows that its first
  // index 0 came along.
  EXPECT_NE(liv::head_of(deep(2)), (*three)(5));
  EXPECT_EQ(liv::head_of(deep(2))->first(), 0);

  vv::array_of_vecvecs back = aiv::deep_create(deep);
  ASSERT_EQ(back.first(), 2);
  ASSERT_EQ(back.last(), 4);
  ASSERT_NE(back(3), nullptr);  // an empty list gives an empty vecvec
  EXPECT_EQ(back(3)->first(), 1);
  EXPECT_EQ(back(3)->last(), 0);
  // Two list items come back as the vecvec range 1..2, not as the original 5..6.
  EXPECT_EQ(back(2)->first(), 1);
  EXPECT_EQ(back(2)->last(), 2);
  EXPECT_TRUE(siv::equal((*back(2))(1), (*three)(5)));
  EXPECT_NE((*back(2))(1), (*three)(5));

  // The shallow forms pass on the same links in both directions, so these vectors still belong to
  // v as well.
  array_of_lists shallow = aiv::shallow_create(v);
  EXPECT_EQ(liv::head_of(shallow(2)), (*three)(5));
  vv::array_of_vecvecs shared = aiv::shallow_create(shallow);
  EXPECT_EQ((*shared(2))(2), (*three)(6));
  // Shallow takes the shallow clear because its vectors are shared with v, while deep has vectors
  // of its own.
  aiv::shallow_clear(shallow);
  aiv::deep_clear(deep);
}

TEST(ArraysOfVectorLists, CopyIsDeepAndNeedsEveryIndex) {
  array_of_lists a(1, 2);
  a(1) = list_of({vec({1, 2})});
  a(2) = list_of({vec({3}), vec({4})});
  // The target range 0..3 is wider than the source range 1..2. Lists 1 and 2 are replaced,
  // including the old contents of b(1).
  array_of_lists b(0, 3);
  b(0) = list_of({vec({9})});
  b(1) = list_of({vec({8})});
  aiv::copy(a, b);
  EXPECT_EQ(liv::length_of(b(0)), 1);  // outside a's range: untouched
  EXPECT_TRUE(liv::equal(a(1), b(1)));
  EXPECT_TRUE(liv::equal(a(2), b(2)));
  EXPECT_NE(liv::head_of(a(1)), liv::head_of(b(1)));

  array_of_lists small(1, 1);
  // Index 2 is missing in small. The range is checked before the first list is copied, so small(1)
  // stays empty although index 1 exists.
  EXPECT_THROW(aiv::copy(a, small), constraint_error);
  EXPECT_TRUE(liv::is_null(small(1)));     // nothing was copied
  aiv::copy(array_of_lists(1, 0), small);  // an empty range needs no index
  for (auto* x : {&a, &b}) aiv::deep_clear(*x);
}

TEST(ArraysOfVectorLists, ClearOfLinks) {
  auto l = std::make_shared<array_of_lists>(1, 2);
  (*l)(1) = list_of({vec({1})});
  // This second reference keeps the vector alive past the clear. A count of 1 afterwards proves
  // that the list has let go of its own.
  const siv::link_to_vector held = liv::head_of((*l)(1));
  aiv::deep_clear(l);
  EXPECT_EQ(l, nullptr);
  EXPECT_EQ(held.use_count(), 1);
  aiv::deep_clear(l);  // nothing for a null link
  EXPECT_EQ(l, nullptr);
  l = std::make_shared<array_of_lists>(1, 1);
  (*l)(1) = list_of({held});
  // The shallow clear also drops the reference held by the list and resets the link to null.
  aiv::shallow_clear(l);
  EXPECT_EQ(l, nullptr);
  EXPECT_EQ(held.use_count(), 1);
  aiv::shallow_clear(l);
}

TEST(ArraysOfVectorLists, ListTextForms) {
  file_type in;
  text_files::open_string(in, "1 2 3\n4 5 6\n7");
  liv::list l;
  lio::get(in, 3, 0, l);  // m = 0 reads nothing
  EXPECT_TRUE(liv::is_null(l));
  lio::get(in, 3, -1, l);
  EXPECT_TRUE(liv::is_null(l));
  // Line breaks do not delimit vectors: three vectors of length 2 take 1 to 6 as 1 2, 3 4 and 5 6,
  // and the 7 is left unread.
  lio::get(in, 2, 3, l);
  ASSERT_EQ(liv::length_of(l), 3);
  EXPECT_EQ(liv::head_of(l)->first(), 1);
  EXPECT_TRUE(siv::equal(liv::head_of(liv::tail_of(l)), vec({3, 4})));

  file_type out;
  text_files::create_string(out);
  lio::put(out, liv::null_list);
  EXPECT_EQ(out.text(), "");
  lio::put(out, l);
  EXPECT_EQ(out.text(), " 1 2\n 3 4\n 5 6\n");
  // A null link is written as an empty line. The output file accumulates, so the expected text
  // repeats what was written before.
  liv::list with_null = list_of({vec({-7}), nullptr});
  lio::put(out, with_null);
  EXPECT_EQ(out.text(), " 1 2\n 3 4\n 5 6\n -7\n\n");
  liv::deep_clear(l);
  liv::shallow_clear(with_null);
}

TEST(ArraysOfVectorLists, ListReaderFailureKeepsTheTarget) {
  file_type in;
  text_files::open_string(in, "1 2 3 x");
  liv::list l = list_of({vec({9})});
  // This handle refers to the same node as l, so the comparisons below test that the target was
  // neither replaced nor emptied.
  const liv::list before = l;
  // The first vector, 1 2, is complete when the x stops the second one, yet nothing of it reaches
  // the target. Input that merely ends raises end_error instead.
  EXPECT_THROW(lio::get(in, 2, 2, l), data_error);
  EXPECT_EQ(l, before);
  file_type short_in;
  text_files::open_string(short_in, "1 2 3");
  EXPECT_THROW(lio::get(short_in, 2, 2, l), end_error);
  EXPECT_EQ(l, before);
  liv::deep_clear(l);
}

TEST(ArraysOfVectorLists, ArrayWriterWritesAnEmptyLineAfterEveryList) {
  // Each list is followed by one empty line, even a list without vectors, so three empty lists
  // give three newlines and an empty range gives no text.
  EXPECT_EQ(written(array_of_lists(1, 3)), "\n\n\n");
  EXPECT_EQ(written(array_of_lists(1, 0)), "");
  array_of_lists a(1, 2);
  a(1) = list_of({vec({1, 0}), vec({0, 1})});
  a(2) = list_of({vec({2, 2})});
  EXPECT_EQ(written(a), " 1 0\n 0 1\n\n 2 2\n\n");
  aiv::deep_clear(a);
}

TEST(ArraysOfVectorLists, ReadingTheLayoutInAnyArrangement) {
  // The layout is the number of lists n, then n lengths, then the vectors, each with n entries.
  // Here n = 2 and the lengths 2 and 1 call for three vectors of two numbers.
  for (const char* text : {"2\n2 1\n1 0\n0 1\n2 2\n", "2 2 1 1 0 0 1 2 2"}) {
    file_type in;
    text_files::open_string(in, text);
    aiv::link_to_array_of_lists l;
    aio::get(in, l);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(written(*l), " 1 0\n 0 1\n\n 2 2\n\n") << text;
    aiv::deep_clear(l);
  }
}

TEST(ArraysOfVectorLists, ReadingAnEmptyLayout) {
  file_type in;
  text_files::open_string(in, "0 7");
  aiv::link_to_array_of_lists l;
  aio::get(in, l);
  ASSERT_NE(l, nullptr);
  // Zero lists give a link to an array with range 1..0, not a null link.
  EXPECT_EQ(l->first(), 1);
  EXPECT_EQ(l->last(), 0);
  integer next = 0;
  standard_integer_numbers_io::get(in, next);  // only the 0 was read
  EXPECT_EQ(next, 7);
}

TEST(ArraysOfVectorLists, ReaderFailures) {
  // With n and m given, the lists read completely stay.
  file_type in;
  // List 1 takes 1 2 and 3 4. List 2 fails at the x after the 5, so a(1) keeps its two vectors and
  // a(2) stays empty.
  text_files::open_string(in, "1 2 3 4 5 x");
  array_of_lists a(1, 2);
  standard_natural_vectors::vector m(1, {2, 2});
  EXPECT_THROW(aio::get(in, 2, m, a), data_error);
  EXPECT_EQ(liv::length_of(a(1)), 2);
  EXPECT_TRUE(liv::is_null(a(2)));
  aiv::deep_clear(a);

  file_type layout;
  // Two lists of one vector each need four numbers, but only 5, 6 and 7 follow. The link form
  // gives no partial result, and l stays null.
  text_files::open_string(layout, "2 1 1 5 6 7");
  aiv::link_to_array_of_lists l;
  EXPECT_THROW(aio::get(layout, l), end_error);
  EXPECT_EQ(l, nullptr);
}

TEST(ArraysOfVectorLists, GoldenSupports) {
  {
    file_type in;
    text_files::open(in, text_files::file_mode::in_file,
                     std::string(QUELLIX_TEST_DATA) + "/integer_supports.in");
    aiv::link_to_array_of_lists l;
    aio::get(in, l);
    EXPECT_EQ(written(*l), contents_of("integer_supports.expected"));
    aiv::deep_clear(l);
  }
  {
    namespace afv = arrays_of_floating_vector_lists;
    file_type in;
    text_files::open(in, text_files::file_mode::in_file,
                     std::string(QUELLIX_TEST_DATA) + "/floating_supports.in");
    afv::link_to_array_of_lists l;
    arrays_of_floating_vector_lists_io::get(in, l);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(afv::length_of(*l), 2);
    file_type out;
    text_files::create_string(out);
    arrays_of_floating_vector_lists_io::put(out, *l);
    EXPECT_EQ(out.text(), contents_of("floating_supports.expected"));
    afv::deep_clear(l);
  }
}

TEST(ArraysOfVectorLists, FloatingWriterRejectsNonFiniteNumbers) {
  namespace afv = arrays_of_floating_vector_lists;
  afv::array_of_lists a(1, 1);
  lists_of_floating_vectors::list last;
  // Infinity is accepted as a list entry; the writer is what rejects it, after it has already put
  // out the leading blank.
  lists_of_floating_vectors::append(
      a(1), last, standard_floating_vectors::vector(1, {std::numeric_limits<double>::infinity()}));
  file_type out;
  text_files::create_string(out);
  EXPECT_THROW(arrays_of_floating_vector_lists_io::put(out, a), constraint_error);
  EXPECT_EQ(out.text(), " ");  // the blank before the number was written
  afv::deep_clear(a);
}

}  // namespace test_generic_arrays_of_vector_lists
