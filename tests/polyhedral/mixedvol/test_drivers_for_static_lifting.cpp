#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../common/text_capture.hpp"
#include "../mixedvol_test_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/mixedvol/drivers_for_mixedvol_algorithm.hpp"
#include "polyhedral/mixedvol/drivers_for_static_lifting.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions_io.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"

namespace test_drivers_for_static_lifting {

using namespace quellix;
using quellix_test::floating_cell;
using quellix_test::point;
namespace dsl = drivers_for_static_lifting;
namespace gl = generic_lists;
namespace fms = floating_mixed_subdivisions;
namespace ims = integer_mixed_subdivisions;
using ivector = standard_integer_vectors::vector;

// A subdivision of the given cells, in order.
fms::mixed_subdivision subdivision(const std::vector<fms::mixed_cell>& cells) {
  fms::mixed_subdivision first, last;
  for (const fms::mixed_cell& c : cells) gl::append(first, last, c);
  return first;
}

// Three fine cells in two unknowns for the bound b, the artificial origin
// (0, 0, b) in the last two: A of volume 4 and original; B of volume 2 and
// stable (its normal has no negative entry); C of volume 1 and neither
// (the origin counted at 10 b makes the negative first entry of its normal
// drop by more than 1).
fms::mixed_subdivision three_cells(double b) {
  return subdivision({
      floating_cell({0.0, 0.0, 1.0}, {{{1, 0, 0.3}, {3, 0, 0.5}}, {{1, 1, 0.2}, {1, 3, 0.1}}}),
      floating_cell({0.5, 0.5, 1.0}, {{{0, 0, b}, {1, 0, 0.2}}, {{0, 0, 0.1}, {0, 2, 0.3}}}),
      floating_cell({-0.5, 0.1, 1.0},
                    {{{0, 0, b}, {1, 0, 10.0 * b + 10.0}}, {{0, 0, 0.4}, {0, 1, 0.3}}}),
  });
}

struct totals {
  natural mv = -1, smv = -1, tmv = -1;
  bool operator==(const totals&) const = default;
};
std::ostream& operator<<(std::ostream& os, const totals& t) {
  return os << "(" << t.mv << ", " << t.smv << ", " << t.tmv << ")";
}

totals silent(double b, fms::mixed_subdivision& s, integer n = 2,
              const ivector& mix = {1, {1, 1}}) {
  totals t;
  dsl::floating_volume_computation(n, b, mix, s, t.mv, t.smv, t.tmv);
  return t;
}

totals reported(double b, fms::mixed_subdivision& s, std::string& text) {
  totals t;
  text = text_capture::written([&](text_files::file_type& f) {
    dsl::floating_volume_computation(f, 2, b, ivector(1, {1, 1}), s, t.mv, t.smv, t.tmv);
  });
  return t;
}

const std::string timing_tag = "TIMING INFORMATION for Volume computation of mixed cells\n";

// The text before the timing block, which must close the report with one
// line of elapsed time.
std::string before_timing(const std::string& text) {
  const auto at = text.rfind(timing_tag);
  EXPECT_NE(at, std::string::npos) << text;
  if (at == std::string::npos) return text;
  const std::string rest = text.substr(at + timing_tag.size());
  EXPECT_EQ(rest.rfind("The elapsed time in seconds was ", 0), 0u) << rest;
  EXPECT_EQ(rest.find('\n'), rest.size() - 1) << rest;
  return text.substr(0, at);
}

TEST(VolumesOfMixedCells, ThreeClassesOfCells) {
  for (const double b : {5.0, -5.0, 1.0E8}) {
    fms::mixed_subdivision s = three_cells(b);
    EXPECT_EQ(silent(b, s), (totals{4, 6, 1})) << "bound " << b;
    std::string text;
    EXPECT_EQ(reported(b, s, text), (totals{4, 6, 7})) << "bound " << b;
    const std::string head = before_timing(text);
    if (b == 5.0) {
      EXPECT_EQ(head, text_capture::golden("volumes_of_mixed_cells_stable.expected"));
    }
    EXPECT_NE(head.find("\ncommon mixed volume : 4\nstable mixed volume : 6\n"
                        " total mixed volume : 7\n\n"),
              std::string::npos)
        << head;
    fms::deep_clear(s);
  }
}

// The bound 0.0 sums every cell into the mixed volume, in both forms; the
// plain silent form is the same.
TEST(VolumesOfMixedCells, BoundZeroGivesThePlainSum) {
  fms::mixed_subdivision s = three_cells(5.0);
  EXPECT_EQ(silent(0.0, s), (totals{7, 0, 0}));
  natural mv = -1;
  dsl::floating_volume_computation(2, ivector(1, {1, 1}), s, mv);
  EXPECT_EQ(mv, 7);
  std::string text;
  EXPECT_EQ(reported(0.0, s, text), (totals{7, 0, 0}));
  const std::string head = before_timing(text);
  EXPECT_NE(head.find("\ncommon mixed volume : 7\n\n"), std::string::npos) << head;
  EXPECT_EQ(head.find("stable mixed volume"), std::string::npos);
  EXPECT_EQ(head.find("original."), std::string::npos);
  fms::deep_clear(s);
}

// Without original or stable cells the stable mixed volume is 0 and the
// report has neither the stable nor the total line.
TEST(VolumesOfMixedCells, OnlySuperfluousCells) {
  fms::mixed_subdivision s = subdivision(
      {floating_cell({-0.5, 0.1, 1.0}, {{{0, 0, 5.0}, {1, 0, 60.0}}, {{0, 0, 0.4}, {0, 1, 0.3}}})});
  EXPECT_EQ(silent(5.0, s), (totals{0, 0, 1}));
  std::string text;
  EXPECT_EQ(reported(5.0, s, text), (totals{0, 0, 1}));
  const std::string head = before_timing(text);
  const std::string end = "==> Volume : 1 superfluous.\ncommon mixed volume : 0\n\n";
  ASSERT_GE(head.size(), end.size());
  EXPECT_EQ(head.substr(head.size() - end.size()), end);
  fms::deep_clear(s);
}

TEST(VolumesOfMixedCells, EmptySubdivision) {
  fms::mixed_subdivision s;
  EXPECT_EQ(silent(3.0, s), (totals{0, 0, 0}));
  EXPECT_EQ(silent(0.0, s), (totals{0, 0, 0}));
  for (const double b : {0.0, 3.0}) {
    std::string text;
    EXPECT_EQ(reported(b, s, text), (totals{0, 0, 0}));
    // The heading, the writer's header lines of the empty subdivision,
    // the mixed volume, an empty line and the timing.
    const std::string writer = text_capture::written([&](text_files::file_type& f) {
      floating_mixed_subdivisions_io::put_user(f, 2, ivector(1, {1, 1}), s);
    });
    EXPECT_EQ(before_timing(text),
              "\nTHE MIXED SUBDIVISION : \n\n" + writer + "common mixed volume : 0\n\n");
    EXPECT_NE(writer.find("Dimension without lifting : 2"), std::string::npos) << writer;
  }
}

// A cell that is not fine (two triangles, type of mixture (1, 1)) is
// measured by a refinement: the silent form leaves the cell without it,
// the report stores it in the subdivision.
TEST(VolumesOfMixedCells, RefinementsKeptOnlyByTheReport) {
  const std::vector<std::vector<double>> triangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  fms::mixed_subdivision s = subdivision({floating_cell({0, 0, 1}, {triangle, triangle})});
  EXPECT_EQ(silent(0.0, s), (totals{1, 0, 0}));
  EXPECT_EQ(gl::head_of(s).sub, nullptr);
  EXPECT_EQ(silent(2.0, s), (totals{1, 1, 0}));
  EXPECT_EQ(gl::head_of(s).sub, nullptr);
  std::string text;
  EXPECT_EQ(reported(0.0, s, text), (totals{1, 0, 0}));
  ASSERT_NE(gl::head_of(s).sub, nullptr);
  EXPECT_FALSE(gl::is_null(*gl::head_of(s).sub));
  // Measured again, the refinement is summed.
  EXPECT_EQ(silent(0.0, s), (totals{1, 0, 0}));
  fms::deep_clear(s);
}

// The six supports {0, c_j} in six unknowns: one cell, the parallelotope
// of the rows c_j, of volume |det| = 7, which eliminations in 32 bits
// cannot reach; measured again exactly by the silent volume computation.
TEST(VolumesOfMixedCells, ExactVolumeOfASixDimensionalCell) {
  const std::vector<point> rows = {{1, 8, 4, 0, 9, 2}, {4, 1, 1, 5, 5, 2}, {0, 3, 9, 7, 6, 8},
                                   {3, 0, 2, 1, 0, 0}, {3, 9, 6, 7, 0, 4}, {3, 3, 3, 9, 4, 5}};
  std::vector<std::vector<point>> sups;
  for (const point& c : rows) sups.push_back({point(6, 0), c});
  standard_random_numbers::set_seed(606);
  quellix_test::mixedvol_computation c(6, sups, 0.0);
  EXPECT_EQ(c.mv, 7);
  EXPECT_EQ(gl::length_of(c.sub), 1);
  EXPECT_EQ(silent(0.0, c.sub, 6, *c.mix), (totals{7, 0, 0}));
}

// Two cells of volume 2^30 each: their sum leaves the 32-bit naturals.
TEST(VolumesOfMixedCells, OverflowOfTheTotalRaises) {
  auto big = [] {
    return floating_cell({0, 0, 1}, {{{0, 0, 0}, {32768, 0, 0}}, {{0, 0, 0}, {0, 32768, 0}}});
  };
  fms::mixed_subdivision one = subdivision({big()});
  EXPECT_EQ(silent(0.0, one), (totals{1 << 30, 0, 0}));
  fms::deep_clear(one);
  fms::mixed_subdivision s = subdivision({big(), big()});
  for (const double b : {0.0, 1.0}) {
    totals t;
    EXPECT_THROW(dsl::floating_volume_computation(2, b, ivector(1, {1, 1}), s, t.mv, t.smv, t.tmv),
                 constraint_error);
    EXPECT_EQ(t, (totals{})) << "bound " << b;
  }
  fms::deep_clear(s);
}

// Two linear forms without constant term: no root with all coordinates
// nonzero, one at the origin. With a stable lifting bound the entry adds
// the origin, its one cell is stable, and the volumes give mixed volume 0
// and stable mixed volume 1.
TEST(VolumesOfMixedCells, StableMixedVolumeOfTheEntry) {
  standard_random_numbers::set_seed(707);
  quellix_test::mixedvol_computation c(2, {{{1, 0}, {0, 1}}, {{0, 1}, {1, 0}}}, 100.0);
  EXPECT_EQ(c.r, 1);
  EXPECT_EQ(c.mv, 1);
  EXPECT_EQ(silent(100.0, c.sub, 2, *c.mix), (totals{0, 1, 0}));
}

// The integer report, before and after the cells are rebuilt from the
// lifted supports: the same mixed volume, the rebuilt subdivision in place
// of the given one.
TEST(VolumesOfMixedCells, IntegerVolumeComputation) {
  auto a = quellix_test::supports_of(
      {{{0, 0}, {2, 0}, {0, 2}, {1, 1}, {1, 0}}, {{0, 0}, {3, 0}, {0, 1}, {1, 1}}});
  standard_random_numbers::set_seed(808);
  const ivector mix(1, {1, 1});
  arrays_of_integer_vector_lists::array_of_lists lifted;
  ims::mixed_subdivision s;
  integer expected = 0;
  mixed_volume_computation::mixed_volume(2, mix, a, lifted, s, expected);
  for (const bool rebuild : {false, true}) {
    ims::mixed_subdivision t = ims::create(lifted, s);
    ims::mixed_subdivision first = t;
    const ims::mixed_cell* given = &gl::head_of(t);
    natural mv = -1;
    const std::string text = text_capture::written([&](text_files::file_type& f) {
      dsl::integer_volume_computation(f, 2, mix, rebuild, lifted, t, mv);
    });
    EXPECT_EQ(mv, expected);
    EXPECT_EQ(text.rfind("\nVOLUMES OF MIXED CELLS :\n\n", 0), 0u) << text;
    const std::string total = "The total mixed volume equals " + std::to_string(expected) + "\n\n";
    const std::string after = "\nVOLUMES OF MIXED CELLS, AFTER REFINEMENT :\n\n";
    const auto first_total = text.find(total);
    EXPECT_NE(first_total, std::string::npos) << text;
    EXPECT_EQ(text.find(after) != std::string::npos, rebuild) << text;
    if (rebuild) {
      EXPECT_NE(text.find(total, text.find(after)), std::string::npos) << text;
      EXPECT_NE(&gl::head_of(t), given);
      ims::deep_clear(first);  // left to its holder
    } else {
      EXPECT_EQ(&gl::head_of(t), given);
    }
    EXPECT_EQ(gl::length_of(t), gl::length_of(s));
    ims::deep_clear(t);
  }
  ims::deep_clear(s);
  arrays_of_integer_vector_lists::deep_clear(lifted);
  arrays_of_integer_vector_lists::deep_clear(a);
}

}  // namespace test_drivers_for_static_lifting
