#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../polyhedral_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"

namespace test_original_and_stable_cells {

using namespace quellix_test;
namespace fms = quellix::floating_mixed_subdivisions;
namespace gl = quellix::generic_lists;
namespace lfv = quellix::lists_of_floating_vectors;
using fpoint = std::vector<double>;

constexpr double b = 10.0;

TEST(original_and_stable_cells, split_into_original_and_stable) {
  // one unknown: an edge without the artificial origin; the artificial
  // origin with the point -1 (normal -b drops to -10 b: superfluous); with
  // the point 1 (normal b, no negative entry: stable)
  fms::mixed_subdivision s, last;
  gl::append(s, last, floating_cell({3.0, 1.0}, {{{1.0, 0.0}, {2.0, 3.0}}}));
  gl::append(s, last, floating_cell({-b, 1.0}, {{{0.0, b}, {-1.0, 0.0}}}));
  gl::append(s, last, floating_cell({b, 1.0}, {{{0.0, b}, {1.0, 0.0}}}));
  const auto& superfluous = gl::head_of(gl::tail_of(s));
  const auto& stable = gl::head_of(gl::tail_of(gl::tail_of(s)));
  EXPECT_EQ(floating_entries(*fms::recompute_inner_normal(2, b, *superfluous.pts)),
            (fpoint{-10 * b, 1.0}));
  EXPECT_FALSE(fms::is_stable(superfluous, b));
  EXPECT_TRUE(fms::is_stable(stable, b));
  EXPECT_TRUE(fms::is_stable(gl::head_of(s), b)) << "an original cell is stable";
  EXPECT_EQ(entries(fms::zero_type(*stable.nor, b, *stable.pts)), (point{0}))
      << "b grows to 10 b, more than 1 above b";

  fms::split_cells r = fms::split_original_cells(s, b);
  EXPECT_EQ(r.original_count, 1);
  EXPECT_EQ(r.stable_count, 1);
  ASSERT_EQ(gl::length_of(r.original), 1u);
  ASSERT_EQ(gl::length_of(r.stable), 1u);
  EXPECT_TRUE(gl::head_of(r.original) == gl::head_of(s)) << "the records are shared";
  EXPECT_TRUE(gl::head_of(r.stable) == stable);
  gl::clear(r.original);
  gl::clear(r.stable);

  const fms::split_cells none = fms::split_original_cells(fms::mixed_subdivision(), b);
  EXPECT_TRUE(gl::is_null(none.original) && gl::is_null(none.stable));
  EXPECT_EQ(none.original_count + none.stable_count, 0);
  fms::deep_clear(s);
}

TEST(original_and_stable_cells, the_artificial_origin_is_matched_exactly) {
  fms::mixed_cell other_lifting = floating_cell({b, 1.0}, {{{0.0, b + 1.0}, {1.0, 0.0}}});
  EXPECT_TRUE(fms::is_original(other_lifting, b));
  fms::mixed_cell true_origin = floating_cell({0.0, 1.0}, {{{0.0, 0.0}, {1.0, 0.0}}});
  EXPECT_FALSE(fms::is_original(true_origin, 0.0));
  EXPECT_TRUE(fms::is_original(true_origin, b));
  fms::deep_clear(other_lifting);
  fms::deep_clear(true_origin);
}

TEST(original_and_stable_cells, zero_types_and_singular_edges) {
  // both points lifted to b: only the first lifting is multiplied, y = 9 b;
  // an entry exactly 0.0 is 1 whatever y holds
  const fms::mixed_cell flat = floating_cell({0.0, 1.0}, {{{0.0, b}, {1.0, b}}});
  EXPECT_EQ(floating_entries(*fms::recompute_inner_normal(2, b, *flat.pts)), (fpoint{9 * b, 1.0}));
  EXPECT_EQ(entries(fms::zero_type(*flat.nor, b, *flat.pts)), (point{1}));
  // a positive entry that stays within 1, a negative one that drops by more
  const fms::mixed_cell c = floating_cell(
      {0.5, -0.5, 1.0}, {{{0.0, 0.0, b}, {1.0, 0.0, 0.0}}, {{0.0, 0.0, 0.0}, {0.0, 1.0, 1.0}}});
  const fpoint y = floating_entries(*fms::recompute_inner_normal(3, b, *c.pts));
  EXPECT_EQ(y, (fpoint{10 * b, -1.0, 1.0}));
  EXPECT_EQ(entries(fms::zero_type(*c.nor, b, *c.pts)), (point{0, 1}));
  const fms::mixed_cell falling = floating_cell(
      {0.5, -0.5, 1.0}, {{{0.0, 0.0, b}, {0.0, -1.0, 0.0}}, {{0.0, 0.0, 0.0}, {1.0, 0.0, 1.0}}});
  EXPECT_EQ(entries(fms::zero_type(*falling.nor, b, *falling.pts)), (point{1, -1}));
  EXPECT_FALSE(fms::is_stable(*falling.nor, b, *falling.pts));
  // singular edges: the zero normal, stable, a zero type of ones
  const fms::mixed_cell singular = floating_cell(
      {-3.0, -3.0, 1.0}, {{{0.0, 0.0, b}, {1.0, 1.0, 0.0}}, {{0.0, 0.0, 0.0}, {2.0, 2.0, 1.0}}});
  EXPECT_EQ(floating_entries(*fms::recompute_inner_normal(3, b, *singular.pts)),
            (fpoint{0.0, 0.0, 0.0}));
  EXPECT_TRUE(fms::is_stable(*singular.nor, b, *singular.pts));
  EXPECT_EQ(entries(fms::zero_type(*singular.nor, b, *singular.pts)), (point{1, 1}));
  // another count of edges than a fine cell has
  const fms::mixed_cell coarse = floating_cell({0.0, 1.0}, {{{0.0, b}, {1.0, 0.0}, {2.0, 0.0}}});
  EXPECT_THROW(fms::recompute_inner_normal(2, b, *coarse.pts), quellix::constraint_error);
  for (fms::mixed_cell x : {flat, c, falling, singular, coarse}) fms::deep_clear(x);
}

}  // namespace test_original_and_stable_cells
