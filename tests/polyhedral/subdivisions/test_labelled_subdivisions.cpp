// Labelled subdivisions: the lifted supports stored once and the cells as
// labels, converted both ways with refinements, and their text format.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../../common/text_capture.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions_io.hpp"

namespace quellix_test {
namespace test_labelled_subdivisions {

using quellix::test_support::seeded_random;
namespace fms = quellix::floating_mixed_subdivisions;
namespace fio = quellix::floating_mixed_subdivisions_io;
namespace gl = quellix::generic_lists;
namespace lfv = quellix::lists_of_floating_vectors;
namespace tf = quellix::text_files;
using text_capture::written;

// Appending through the pair first and last keeps the cells in the order of the argument; an empty
// argument gives the null list.
fms::mixed_subdivision subdivision_of(const std::vector<fms::mixed_cell>& cells) {
  fms::mixed_subdivision first, last;
  for (const auto& c : cells) gl::append(first, last, c);
  return first;
}

// Two cells sharing two points, the second refined by one cell.
fms::mixed_subdivision refined_subdivision() {
  // Two of the three points, (1, 0, 1) and (0, 1, 2), also lie in the first cell below, and (1, 1,
  // 0) is new. The tests on labels depend on this overlap and on the order of the points.
  fms::mixed_cell b = floating_cell({0, 0, 1}, {{{1, 0, 1}, {1, 1, 0}, {0, 1, 2}}});
  // The refinement reuses two points of b, which shows whether labels inside a refinement count
  // from 1 again or continue those of the outer level.
  b.sub = std::make_shared<fms::mixed_subdivision>(
      subdivision_of({floating_cell({1, 1, 1}, {{{1, 1, 0}, {0, 1, 2}}})}));
  return subdivision_of({floating_cell({-1, -2, 1}, {{{0, 0, 0}, {1, 0, 1}, {0, 1, 2}}}), b});
}

// The labels of component j, with two dereferences: one for the array of components, one for the
// label vector. Both must be set, so callers pass cells that were filled.
std::vector<integer> labels(const fms::mixed_labels& m, integer j) { return entries(*(*m.lab)(j)); }

TEST(labelled_subdivisions, labels_number_each_point_once) {
  fms::mixed_subdivision s = refined_subdivision();
  fms::mixed_sublabeling l = fms::create_labeled_subdivision(1, s);
  ASSERT_TRUE(l.pts);
  ASSERT_EQ(l.pts->last(), 1);
  // Six points are listed by the two cells, four of them distinct. Numbered by first appearance,
  // (0, 0, 0), (1, 0, 1) and (0, 1, 2) get 1 to 3 from the first cell and (1, 1, 0) gets 4 from
  // the second.
  EXPECT_EQ((*l.pts)(1)->last(), 4);
  ASSERT_EQ(gl::length_of(l.cells), 2u);
  const fms::mixed_labels& a = gl::head_of(l.cells);
  const fms::mixed_labels& b = gl::head_of(gl::tail_of(l.cells));
  EXPECT_EQ(labels(a, 1), (std::vector<integer>{1, 2, 3}));
  EXPECT_EQ(labels(b, 1), (std::vector<integer>{2, 4, 3}));  // shared points, same labels
  EXPECT_FALSE(a.sub);
  ASSERT_TRUE(b.sub);
  // The refinement stores a point array of its own, so (1, 1, 0) and (0, 1, 2) are 1 and 2 here,
  // although the outer level knows them as 4 and 3.
  EXPECT_EQ(labels(gl::head_of(b.sub->cells), 1), (std::vector<integer>{1, 2}));  // its own points
  fms::clear(l);
  EXPECT_FALSE(l.pts);
  EXPECT_TRUE(gl::is_null(l.cells));
  fms::deep_clear(s);
}

TEST(labelled_subdivisions, the_round_trip_gives_an_equal_subdivision_of_copies) {
  fms::mixed_subdivision s = refined_subdivision();
  fms::mixed_sublabeling l = fms::create_labeled_subdivision(1, s);
  fms::mixed_subdivision back = fms::create_coordinate_subdivision(1, l);
  EXPECT_TRUE(fms::equal(back, s));
  // The list heads are pointers to vectors, so this compares addresses: equal contents at
  // different places prove that back holds copies. That is why back and s are both cleared deeply
  // below.
  EXPECT_NE(lfv::head_of((*gl::head_of(back).pts)(1)), lfv::head_of((*gl::head_of(s).pts)(1)));
  ASSERT_TRUE(gl::head_of(gl::tail_of(back)).sub);
  EXPECT_TRUE(fms::equal(*gl::head_of(gl::tail_of(back)).sub, *gl::head_of(gl::tail_of(s)).sub));
  fms::clear(l);
  fms::deep_clear(back);
  fms::deep_clear(s);
}

// Random subdivisions with two supports: the round trip is equal.
TEST(labelled_subdivisions, random_round_trips) {
  // The fixed seed repeats the same trials on each run, so the trial number in a failure message
  // is enough to find the case again.
  seeded_random rng(5111);
  for (int trial = 0; trial < quellix::test_support::rounds(20); ++trial) {
    std::vector<fms::mixed_cell> cells;
    // The bound is drawn anew at each test of the loop, so the number of draws varies with the
    // cells. The first pass is certain, as 0 is below 1 plus a draw from zero upwards, and no
    // subdivision is empty.
    for (int c = 0; c < 1 + rng.below(4); ++c) {
      std::vector<std::vector<std::vector<double>>> pts(2);
      // Coordinates from the small range 0 to 2 make repeated points likely, within a cell and
      // between cells, which exercises the search for an existing label. Liftings are quarters,
      // exact in binary, so comparing the results needs no tolerance.
      for (auto& comp : pts)
        for (int k = 0; k < 1 + rng.below(3); ++k)
          comp.push_back({double(rng.between(0, 2)), double(rng.between(0, 2)),
                          double(rng.between(0, 3)) / 4.0});
      cells.push_back(floating_cell({rng.uniform(), rng.uniform(), 1.0}, pts));
    }
    fms::mixed_subdivision s = subdivision_of(cells);
    // The 2 is the number of distinct supports and has to agree with the two components given to
    // each cell above.
    fms::mixed_sublabeling l = fms::create_labeled_subdivision(2, s);
    fms::mixed_subdivision back = fms::create_coordinate_subdivision(2, l);
    EXPECT_TRUE(fms::equal(back, s)) << "trial " << trial;
    fms::clear(l);
    fms::deep_clear(back);
    fms::deep_clear(s);
  }
}

TEST(labelled_subdivisions, positions_need_the_same_range) {
  quellix::standard_floating_vecvecs::vecvec v(1, 2);
  v(1) = std::make_shared<quellix::standard_floating_vectors::vector>(floating_vec({1, 2, 3}));
  v(2) = std::make_shared<quellix::standard_floating_vectors::vector>(floating_vec({4, 5, 6}));
  // The result is the index in v, here 2, and 0 stands for not found. That works because v starts
  // at 1, so 0 is not an index of an entry.
  EXPECT_EQ(fms::position(v, floating_vec({4, 5, 6})), 2);
  EXPECT_EQ(fms::position(v, floating_vec({4, 5, 7})), 0);
  // This vector holds the entries 4, 5, 6 of v(2), but indexed from 0 to 2 instead of 1 to 3. The
  // index range is part of the comparison, so no match is found.
  quellix::standard_floating_vectors::vector shifted(0, 2);
  shifted(0) = 4;
  shifted(1) = 5;
  shifted(2) = 6;
  EXPECT_EQ(fms::position(v, shifted), 0);
}

TEST(labelled_subdivisions, labels_outside_the_points_raise) {
  fms::mixed_subdivision s = refined_subdivision();
  fms::mixed_sublabeling l = fms::create_labeled_subdivision(1, s);
  // head_of gives a const reference, so the cast is needed to spoil a label inside the list. As a
  // refers to the cell in l itself, both the conversion of the cell and that of the whole
  // subdivision meet the bad label.
  fms::mixed_labels& a = const_cast<fms::mixed_labels&>(gl::head_of(l.cells));
  // The outer level has four points, so the valid labels are 1 to 4: the values 0 and 5 lie just
  // outside at either end, and -1 checks a negative label.
  for (const integer bad : {0, 5, -1}) {
    (*(*a.lab)(1))(2) = bad;
    EXPECT_THROW(fms::create_coordinates(*l.pts, a), quellix::constraint_error) << bad;
    EXPECT_THROW(fms::create_coordinate_subdivision(1, l), quellix::constraint_error) << bad;
  }
  fms::clear(l);
  fms::deep_clear(s);
}

TEST(labelled_subdivisions, text_format_and_its_readers) {
  fms::mixed_subdivision s = refined_subdivision();
  fms::mixed_sublabeling l = fms::create_labeled_subdivision(1, s);
  const std::string text = written([&](tf::file_type& f) { fio::put(f, 2, vec({2}), l); });
  EXPECT_EQ(text, text_capture::golden("labelled_subdivision.expected"));
  tf::file_type in;
  tf::open_string(in, text);
  fms::mixed_sublabeling read;
  integer n = 0, r = 0;
  ivector mix;
  // The dimension, the number of distinct supports and the mixture are read from the text itself,
  // so they start from other values and are compared with what put was given.
  fio::get(in, read, n, r, mix);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(entries(mix), (point{2}));
  fms::mixed_subdivision back = fms::create_coordinate_subdivision(1, read);
  EXPECT_TRUE(fms::equal(back, s));
  // Writing what was read must give the same text again, which also covers the order of points and
  // labels; the comparison of coordinates before it would not notice a change of numbering.
  EXPECT_EQ(written([&](tf::file_type& f) { fio::put(f, 2, vec({2}), read); }), text);
  // A cell whose flag line holds 0 reads back without refinement.
  tf::file_type cell_in;
  // The text is one cell for n = 2 and one support: a normal of n + 1 = 3 numbers, the count 2,
  // the labels 3 and 1, then the flag. No point list is at hand here, so the labels are taken as
  // they come, in the given order.
  tf::open_string(cell_in, "1.0 0.0 1.0\n2\n 3 1\n0\n");
  fms::mixed_labels m;
  fio::get(cell_in, 2, 1, m);
  EXPECT_EQ(labels(m, 1), (std::vector<integer>{3, 1}));
  EXPECT_FALSE(m.sub);
  fms::clear(m);
  fms::clear(read);
  fms::clear(l);
  fms::deep_clear(back);
  fms::deep_clear(s);
}

TEST(labelled_subdivisions, read_next_reports_the_cell_that_failed) {
  tf::file_type in;
  // The x stands where the second label is due. read_next turns the exception into fail = true and
  // a message with the cell number it was given, 7, and leaves m empty.
  tf::open_string(in, "1.0 0.0 1.0\n2\n 3 x\n0\n");
  fms::mixed_labels m;
  bool fail = false;
  const std::string said = text_capture::messages([&] { fio::read_next(in, 2, 1, 7, m, fail); });
  EXPECT_TRUE(fail);
  EXPECT_EQ(said, "An exception occurred when reading cell 7.\n");
  EXPECT_FALSE(m.nor);
  tf::file_type good;
  tf::open_string(good, "1.0 0.0 1.0\n1\n 2\n0\n");
  // m and fail are reused on purpose: a successful read has to set fail back to false and print
  // nothing.
  EXPECT_EQ(text_capture::messages([&] { fio::read_next(good, 2, 1, 8, m, fail); }), "");
  EXPECT_FALSE(fail);
  EXPECT_EQ(labels(m, 1), (std::vector<integer>{2}));
  fms::clear(m);
}

TEST(labelled_subdivisions, readers_bound_sizes_and_nesting) {
  // A negative count, and refinements nested beyond the limit.
  tf::file_type negative;
  tf::open_string(negative, "1.0 0.0 1.0\n-2\n0\n");
  fms::mixed_labels m;
  EXPECT_THROW(fio::get(negative, 2, 1, m), quellix::data_error);
  std::string deep;
  // Each piece ends in a cell with normal (0, 1), no labels and the flag 1, which announces
  // another refinement, so the pieces nest when joined. Counting k from 0 to max_nesting + 1 gives
  // max_nesting + 2 pieces, more than the limit admits.
  for (integer k = 0; k <= fio::max_nesting + 1; ++k) deep += "1 1\n 1\n0\n1\n0.0 1.0\n0\n1\n";
  tf::file_type nested;
  tf::open_string(nested, "0.0 1.0\n0\n1\n" + deep);
  EXPECT_THROW(fio::get(nested, 1, 1, m), quellix::data_error);
  // Neither failed read has left a partly filled cell behind in m.
  EXPECT_FALSE(m.nor);
}

}  // namespace test_labelled_subdivisions
}  // namespace quellix_test
