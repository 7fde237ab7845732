/*
 * Checks the text form of nested vectors by writing trees and reading them back. A node is written
 * as its depth and index bounds, followed by its numbers at depth 1 or by its children in index
 * order at greater depth. Writing looks through the whole tree first, so a null entry raises
 * before output starts. Reading links nodes as it goes, so a failure leaves the part already built
 * in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "../common/seeded_random.hpp"
#include "vectors/standard_complex_nesvecs_io.hpp"

namespace test_standard_complex_nesvecs_io {

using namespace quellix;
using namespace quellix::standard_complex_nesvecs;
using namespace quellix::standard_complex_nesvecs_io;
using standard_complex_numbers::complex_number;
using text_files::file_type;

std::string text_of(const link_to_nesvec& v) {
  file_type out;
  text_files::create_string(out);
  put(out, v);
  return out.text();
}

// The link starts out null, so get builds the tree from the header on; errors in the text reach
// the caller as exceptions.
link_to_nesvec read_from(const std::string& text) {
  file_type in;
  text_files::open_string(in, text);
  link_to_nesvec v;
  get(in, v);
  return v;
}

std::string file_contents(const std::string& name) {
  file_type f;
  text_files::open(f, text_files::file_mode::in_file, name);
  std::string text;
  // look shows the next character without consuming it and is negative at the end; without the
  // skip the loop would stay on one character. Line ends are kept, so the comparison is exact.
  for (int c = f.look(); c >= 0; c = f.look()) {
    text.push_back(static_cast<char>(c));
    f.skip();
  }
  return text;
}

// The depth-2 example: two children of depth 1 indexed 0..1.
link_to_nesvec example() {
  auto v = std::make_shared<nesvec>(2, 1, 2);
  auto first = std::make_shared<nesvec>(1, 0, 1);
  first->v()(0) = complex_number{1.0, 0.0};
  first->v()(1) = complex_number{2.0, -0.5};
  auto second = std::make_shared<nesvec>(1, 0, 1);
  second->v()(0) = complex_number{0.0, 1.0};
  second->v()(1) = complex_number{-3.0, 0.25};
  v->w()(1) = first;
  v->w()(2) = second;
  return v;
}

// Same shape everywhere and entries within the relative tolerance tol.
void expect_same(const nesvec& v, const nesvec& w, double tol) {
  // A failed ASSERT leaves just this call, not the callers above it in the recursion. The bounds
  // have to agree before the loops below use those of v to index w.
  ASSERT_EQ(v.n(), w.n());
  ASSERT_EQ(v.a(), w.a());
  ASSERT_EQ(v.b(), w.b());
  if (v.n() == 1) {
    ASSERT_TRUE(v.v().same_range(w.v()));
    for (integer i = v.a(); i <= v.b(); ++i) {
      // The 1 added to the magnitude keeps the margin above zero for entries near 0. With tol 0.0
      // the values must match exactly.
      EXPECT_NEAR(v.v()(i).re, w.v()(i).re, tol * (1 + std::abs(v.v()(i).re)));
      EXPECT_NEAR(v.v()(i).im, w.v()(i).im, tol * (1 + std::abs(v.v()(i).im)));
    }
    return;
  }
  for (integer i = v.a(); i <= v.b(); ++i) {
    ASSERT_NE(w.w()(i), nullptr);
    expect_same(*v.w()(i), *w.w()(i), tol);
  }
}

TEST(NesvecsIo, DepthTwoWritesItsPreorderWalk) {
  const link_to_nesvec v = example();
  const std::string text = text_of(v);
  EXPECT_EQ(text, file_contents(std::string(QUELLIX_TEST_DATA) + "/nesvec_depth2.expected"));
  const link_to_nesvec back = read_from(text);
  ASSERT_NE(back, nullptr);
  expect_same(*v, *back, 0.0);  // these values have exact text forms
}

TEST(NesvecsIo, AnEmptyDepthOneVector) {
  auto v = std::make_shared<nesvec>(1, 1, 0);
  // An empty vector is its header alone, with no line for entries. The bounds 1 and 0 are kept in
  // the text, so the first index survives the round trip.
  EXPECT_EQ(text_of(v), "1 1 0\n");
  const link_to_nesvec back = read_from("1 1 0\n");
  EXPECT_EQ(back->n(), 1);
  EXPECT_EQ(back->v().length(), 0);
  EXPECT_EQ(back->v().first(), 1);
}

TEST(NesvecsIo, HeadersAreReadInFreeForm) {
  // The text splits headers over lines and runs numbers on after them. It holds the same tree as
  // example(), so line ends must count as plain blanks.
  const link_to_nesvec back =
      read_from("  2\n 1\n\n 2 1 0   1 1.0 0.0 2.0 -0.5\n1\n0 1 0 1 -3 0.25\n");
  expect_same(*example(), *back, 0.0);
}

TEST(NesvecsIo, NullEntriesRaiseBeforeAnythingIsWritten) {
  link_to_nesvec v = example();
  v->w()(2)->v()(0) = complex_number{5.0, 5.0};
  auto deep = std::make_shared<nesvec>(3, 0, 1);
  deep->w()(0) = v;
  deep->w()(1) = example();
  // The child at index 0 is complete and comes first in the walk. Code that checks while writing
  // would already have put it out, and the text would not be empty.
  deep->w()(1)->w()(1) = nullptr;  // a null entry two levels down
  file_type out;
  text_files::create_string(out);
  EXPECT_THROW(put(out, deep), constraint_error);
  EXPECT_THROW(put(out, *deep), constraint_error);
  EXPECT_EQ(out.text(), "");

  array_of_nesvecs a(1, 2);
  // The second entry stays null, so the array raises although its first entry could be written.
  a(1) = example();
  EXPECT_THROW(put(out, a), constraint_error);
  EXPECT_EQ(out.text(), "");

  // a null link alone writes nothing
  put(out, link_to_nesvec());
  EXPECT_EQ(out.text(), "");
  // a vector put in place of the record's own, with another range
  link_to_nesvec odd = example();
  // The record still says 0..1 while its vector now runs over 1..3; a header written from one
  // would not fit the numbers of the other.
  odd->w()(1)->v() = standard_complex_vectors::vector(1, 3);
  EXPECT_THROW(put(out, odd), constraint_error);
  EXPECT_EQ(out.text(), "");
}

TEST(NesvecsIo, ReadFailures) {
  // The first child announces two complex numbers, but the text ends after one.
  EXPECT_THROW(read_from("2 1 2\n1 0 1\n1.0 0.0\n"), end_error);
  EXPECT_THROW(read_from("2 1 x\n"), data_error);
  EXPECT_THROW(read_from("1 0 1\n1.0 zero\n"), data_error);
  // A depth below 1 in the text is a data_error, unlike the constraint_error that the nesvec
  // constructor raises for the same depth.
  EXPECT_THROW(read_from("0 1 2\n"), data_error);
  EXPECT_THROW(read_from("-2 1 2\n"), data_error);
  EXPECT_THROW(read_from(""), end_error);

  // what was read before the failure stays linked
  file_type in;
  // The first child is complete, and the header of the second breaks off before its last bound.
  text_files::open_string(in, "2 1 2\n1 0 0\n 4.0 0.0\n1 0\n");
  link_to_nesvec v;
  EXPECT_THROW(get(in, v), end_error);
  ASSERT_NE(v, nullptr);
  ASSERT_NE(v->w()(1), nullptr);
  EXPECT_EQ(v->w()(1)->v()(0).re, 4.0);
  EXPECT_EQ(v->w()(2), nullptr);
}

TEST(NesvecsIo, RecordsAndArraysInPlace) {
  file_type in;
  // The first line holds bare numbers for a record whose depth and bounds are already set. The
  // rest is two nodes with headers for the array, the last one empty with bounds 5 and 4.
  text_files::open_string(in, "1.5 0 2.5 0\n1 1 1\n7 7\n1 5 4\n");
  nesvec leaf(1, 3, 4);
  get(in, leaf);
  EXPECT_EQ(leaf.v()(4).re, 2.5);
  array_of_nesvecs a(-1, 0);
  const link_to_nesvec before = std::make_shared<nesvec>(1, 1, 0);
  a(0) = before;
  get(in, a);
  EXPECT_EQ(a(-1)->v()(1).im, 7.0);
  EXPECT_EQ(a(0)->a(), 5);
  // get puts a new node in the array entry instead of overwriting the old one.
  EXPECT_EQ(before->a(), 1);  // the former entry stays valid for its holder

  file_type out;
  text_files::create_string(out);
  put(out, a);
  EXPECT_EQ(out.text(), "1 1 1\n 7.00000000000000E+00   7.00000000000000E+00\n1 5 4\n");
}

TEST(NesvecsIo, TheCurrentInputAndOutput) {
  file_type in, out;
  text_files::open_string(in, text_of(example()));
  text_files::create_string(out);
  {
    // The redirections last until the end of this block, and the output is compared after it.
    text_files::redirect_input reading(in);
    text_files::redirect_output writing(out);
    link_to_nesvec v;
    get(v);
    put(v);
  }
  EXPECT_EQ(out.text(), text_of(example()));
}

// A random tree of the given depth, with small random ranges.
link_to_nesvec random_tree(std::mt19937& gen, natural depth) {
  // The remainder is unsigned and is cast before the subtraction, so the result can be negative: a
  // lies in -3..3.
  const integer a = static_cast<integer>(gen() % 7) - 3;
  // b lies in a - 1..a + 2, which gives 0 to 3 entries.
  const integer b = a + static_cast<integer>(gen() % 4) - 1;  // empty now and then
  auto v = std::make_shared<nesvec>(depth, a, b);
  std::uniform_real_distribution<double> value(-1e3, 1e3);
  for (integer i = a; i <= b; ++i) {
    if (depth == 1) {
      v->v()(i) =
          complex_number{value(gen) * std::pow(10.0, static_cast<int>(gen() % 9) - 4), value(gen)};
    } else {
      // The depth drops by one per level until depth 1 holds the numbers, which ends the
      // recursion.
      v->w()(i) = random_tree(gen, depth - 1);
    }
  }
  return v;
}

TEST(NesvecsIo, RandomTreesReadBackWhatWasWritten) {
  quellix::test_support::seeded_random random;
  std::mt19937& gen = random.gen;
  for (int round = 0; round < quellix::test_support::rounds(40); ++round) {
    const link_to_nesvec v = random_tree(gen, 1 + static_cast<natural>(gen() % 4));
    const std::string text = text_of(v);
    const link_to_nesvec back = read_from(text);
    // The text keeps 15 significant digits, so the values read back can differ slightly from those
    // written.
    expect_same(*v, *back, 1e-13);
    // The text itself must be stable, since a decimal of 15 digits survives the trip through a
    // double.
    EXPECT_EQ(text_of(back), text);
    // a copy writes the same text
    link_to_nesvec w;
    copy(v, w);
    EXPECT_EQ(text_of(w), text);
  }
}

}  // namespace test_standard_complex_nesvecs_io
