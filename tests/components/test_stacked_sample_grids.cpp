// Stacked and full sample grids: their sizes and layout on the witness set
// of a cubic surface (K = 2, d = 3) and of the circle (K = 1), the machine's
// slices after building, the diagnostics and writers, rotate and clear;
// the multiprecision twin on the same grids.
#include <gtest/gtest.h>

#include <complex>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "components/multprec_stacked_sample_grids.hpp"
#include "components/standard_stacked_sample_grids.hpp"
#include "continuation/continuation_parameters.hpp"
#include "grid_test_helpers.hpp"
#include "linear_algebra/standard_random_matrices.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "sample_list_fixture.hpp"

namespace test_stacked_sample_grids {

using namespace witness_sets_for_tests;
namespace ssg = standard_stacked_sample_grids;
namespace msg = multprec_stacked_sample_grids;
namespace tf = text_files;

// SetUp and constants() both start the generator from this one value. That is how a test knows
// which constants the grid drew, so the two uses must stay the same.
constexpr std::uint32_t seed = 1207;

// The sampling machine, the continuation parameters and the random generator are shared program
// state. SetUp therefore starts all three afresh, and TearDown puts them back so that later tests
// don't inherit them.
class SurfaceGrids : public ::testing::Test {
 protected:
  void SetUp() override {
    sm::initialise();
    continuation_parameters::initialise();
    // A grid built next draws its constants from here on. A random draw added between this line
    // and the create call would shift them, and the comparisons with constants() would fail.
    standard_random_numbers::set_seed(seed);
    sm::initialize(surface::embedded(surface::slices()), surface::original(), 2, 2);
    sm::default_tune_sampler(2);
    sm::default_tune_refiner();
    sm::default_tune_refiner(2);
    // The solutions stay with the fixture until TearDown, so a test can make a second witness list
    // from them after the first has gone with its grid.
    sols = list_of(surface::points(surface::slices()));
    witness = spl::create(sols, surface::slices());
  }
  void TearDown() override {
    standard_complex_solutions::deep_clear(sols);
    sm::initialise();
    continuation_parameters::initialise();
    standard_random_numbers::initialise();
  }
  // The constants the grid draws first: the same seed, the same draws.
  static standard_complex_matrices::matrix constants() {
    // This also rewinds the generator for the rest of the test: after the call it stands just past
    // the constants of a 2 by 3 matrix. Call it after create, not before.
    standard_random_numbers::set_seed(seed);
    return standard_random_matrices::random_complex_matrix(2, 3);
  }
  standard_complex_solutions::solution_list sols;
  spl::standard_sample_list witness;  // freed with the grid that holds it
};

// Calls on every sample of a grid, the last samples included.
template <class Grid, class F>
void each_sample(const Grid& g, F f) {
  // A bottom level keeps lists of samples at its positions, so the walk ends here. Higher levels
  // recurse instead. The null tests below let one walk serve both layouts: a stacked grid has no
  // sub_grids(0), and a full grid has no last sample.
  if (g.k == 1) {
    for (integer i = g.grid->first(); i <= g.grid->last(); ++i)
      for (const auto& s : items((*g.grid)(i))) f(s);
    return;
  }
  for (const auto& sub : g.sub_grids)
    if (sub) each_sample(*sub, f);
  if (g.last_sample) f(g.last_sample);
}

// Counts samples, not lists. With three samples per list, a stacked grid gives 3 sub-grids * 4
// lists * 3 + 1 last sample = 37, and a full grid gives 4 * 4 * 3 = 48.
template <class Grid>
integer count(const Grid& g) {
  integer n = 0;
  each_sample(g, [&n](const auto&) { ++n; });
  return n;
}

// Only the magnitude of coefficient 0, so two constants that differ in phase alone would compare
// equal. Use constant() below where the phase matters.
double constant_of(const ssg::stacked_sample_grid& g, integer i) {
  return std::abs(cx((*g.slices(i))(0)));
}

// Coefficient 0 of slice i is its constant term; the coefficients of the unknowns start at index
// 1.
std::complex<double> constant(const standard_complex_vecvecs::vecvec& s, integer i) {
  return cx((*s(i))(0));
}

// The stacked size grows by d times the size one level down, plus one: 4, then 3 * 4 + 1 = 13,
// then 3 * 13 + 1 = 40. The full size has factors d + 1 instead: (3, 3) gives 4 * 4 * 3 = 48 and
// (3, 2) gives 3 * 3 * 2 = 18.
TEST(StackedGridSizes, CountListsAndSamples) {
  EXPECT_EQ(ssg::grid_size(2, 3), 13);
  EXPECT_EQ(ssg::grid_size(3, 3), 40);
  EXPECT_EQ(ssg::grid_size(1, 3), 4);
  // With d at zero or below the result is 1, even for k = 0. A positive d with k = 0 raises the
  // constraint error instead.
  EXPECT_EQ(ssg::grid_size(5, 0), 1);
  EXPECT_EQ(ssg::grid_size(0, -1), 1);
  EXPECT_THROW((void)ssg::grid_size(0, 3), constraint_error);
  EXPECT_EQ(ssg::full_grid_size(3, 2), 18);
  EXPECT_EQ(ssg::full_grid_size(3, 3), 48);
  for (integer d = 0; d <= 4; ++d) {
    EXPECT_EQ(ssg::full_grid_size(1, d), d);
    EXPECT_EQ(ssg::full_grid_size(0, d), d);
    EXPECT_EQ(msg::full_grid_size(2, d), d * (d + 1));
  }
  EXPECT_EQ(msg::grid_size(2, 3), 13);
  // A level with k > 1 and no positions has no sub_grids(1) to start from.
  const ssg::stacked_sample_grid empty(2, 0);
  EXPECT_THROW((void)ssg::maximal_error(empty), constraint_error);
  EXPECT_THROW((void)ssg::minimal_distance(empty), constraint_error);
}

TEST_F(SurfaceGrids, TheStackedGridHoldsItsPositionsFromTheTop) {
  tf::file_type file;
  tf::create_string(file);
  ssg::stacked_sample_grid g = ssg::create(file, witness);
  // Row i holds the new constants for slice i and column j those for position j. The stacked grid
  // moves slice 2 at the top, so row 2 belongs to the top level and row 1 to the bottom levels.
  const standard_complex_matrices::matrix c = constants();
  const standard_complex_vecvecs::vecvec s = surface::slices();
  // Building the grid takes the machine to other slices. It has to end on the given ones, or the
  // next sampling would start from slices that don't match the witness points.
  EXPECT_LT(machine_slice_gap(s), 1.0e-14);
  ASSERT_EQ(g.k, 2);
  ASSERT_EQ(g.d, 3);
  EXPECT_EQ(g.n, 5);
  EXPECT_EQ(count(g), 37);
  EXPECT_EQ(g.slices(1), sp::hyperplane_sections(spl::head_of(witness))(1));  // not copied
  // Positions 0, 1, 2 at sub_grids(3), (2), (1); position 3 the last sample.
  EXPECT_FALSE(g.sub_grids(0));
  EXPECT_EQ(g.sub_grids(3)->slices(1), g.slices(1));  // shared with the parent
  EXPECT_EQ((*g.sub_grids(3)->grid)(0), witness);
  // The slices that the first list of sub-grid i lies on. Position j sits at sub_grids(3 - j), so
  // sub_grids(2) must show constant c(2, 1) and sub_grids(1) must show c(2, 2).
  auto list0 = [&g](integer i) {
    return sp::hyperplane_sections(spl::head_of((*g.sub_grids(i)->grid)(0)));
  };
  EXPECT_EQ(constant(list0(2), 2), cx(c(2, 1)));
  EXPECT_EQ(constant(list0(1), 2), cx(c(2, 2)));
  EXPECT_EQ(constant(sp::hyperplane_sections(g.last_sample), 2), cx(c(2, 3)));
  // The top level moves slice 2 alone, so the three sub-grids agree on slice 1, and each has its
  // own positions 0 to 3 along it.
  for (integer i = 1; i <= 3; ++i) {
    EXPECT_EQ(constant(g.sub_grids(i)->slices, 1), constant(s, 1));
    EXPECT_EQ(g.sub_grids(i)->k, 1);
    EXPECT_EQ(g.sub_grids(i)->grid->last(), 3);
  }
  // On a slice c0 + a.x = 0 the linear part a.x equals -c0, which is why an abscissa is the
  // negated constant. Exact equality holds because the constant is only negated, not recomputed.
  EXPECT_EQ(cx(g.abscisses(0)), -constant(s, 2));
  for (integer j = 1; j <= 3; ++j) EXPECT_EQ(cx(g.abscisses(j)), -cx(c(2, j)));
  // The bottom levels move slice 1 to the constants of row 1.
  const ssg::stacked_sample_grid& bottom = *g.sub_grids(2);
  // Position 0 is left out because it stays on the given slice 1; only positions 1 to 3 use the
  // drawn constants.
  for (integer j = 1; j <= 3; ++j) {
    EXPECT_EQ(constant(sp::hyperplane_sections(spl::head_of((*bottom.grid)(j))), 1), cx(c(1, j)));
    EXPECT_EQ(cx(bottom.abscisses(j)), -cx(c(1, j)));
  }
  // Each sample is checked against the slices it carries itself, not the given ones, since most
  // samples were moved away from those.
  each_sample(g, [](const sp::standard_sample& x) {
    EXPECT_LT(surface::residual(sp::sample_point(x).v, sp::hyperplane_sections(x)), 1.0e-8);
  });
  // The constants head the file, a row of 3 per slice.
  std::istringstream lines(file.text());
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "The matrix of random constant coefficients : ");
  // Counts what is left after the heading. Exactly two rows also shows that create wrote nothing
  // else to the file.
  int rows = 0;
  while (std::getline(lines, line)) ++rows;
  EXPECT_EQ(rows, 2);
  ssg::clear(g);
  for (integer i = 0; i <= 3; ++i) EXPECT_FALSE(g.sub_grids(i));
  // clear drops the links to the sub-grids but leaves this one in place, so a null last_sample
  // can't serve as a sign that a grid was cleared.
  EXPECT_TRUE(g.last_sample);
}

// Here sub_grids(j) is position j itself, without the reversal of the stacked grid. The directions
// are swapped too: the top level moves slice 1 with row 1, and the sub-grids move slice 2 with row
// 2.
TEST_F(SurfaceGrids, TheFullGridHasEveryPositionAGrid) {
  tf::file_type file;
  tf::create_string(file);
  ssg::stacked_sample_grid g = ssg::create_full(file, witness);
  const standard_complex_matrices::matrix c = constants();
  const standard_complex_vecvecs::vecvec s = surface::slices();
  EXPECT_LT(machine_slice_gap(s), 1.0e-14);
  EXPECT_EQ(count(g), 48);
  EXPECT_FALSE(g.last_sample);
  EXPECT_EQ((*g.sub_grids(0)->grid)(0), witness);
  EXPECT_EQ(cx(g.abscisses(0)), -constant(s, 1));
  for (integer j = 0; j <= 3; ++j) {
    const ssg::stacked_sample_grid& sub = *g.sub_grids(j);
    EXPECT_EQ(sub.k, 1);
    // A sub-grid numbers its slices from 1 again, so its slice 1 is slice 2 of the surface. Its
    // samples still carry both slices under their original numbers.
    EXPECT_EQ(constant_of(sub, 1), std::abs(constant(s, 2)));  // sub.slices = S(2..2)
    if (j > 0) {
      EXPECT_EQ(cx(g.abscisses(j)), -cx(c(1, j)));
      EXPECT_EQ(constant(sp::hyperplane_sections(spl::head_of((*sub.grid)(0))), 1), cx(c(1, j)));
    }
    // These abscissas don't depend on j: the four sub-grids use the same positions in the second
    // direction, which makes the whole a product grid of 4 by 4 points.
    EXPECT_EQ(cx(sub.abscisses(0)), -constant(s, 2));
    for (integer i = 1; i <= 3; ++i) EXPECT_EQ(cx(sub.abscisses(i)), -cx(c(2, i)));
  }
  each_sample(g, [](const sp::standard_sample& x) {
    EXPECT_LT(surface::residual(sp::sample_point(x).v, sp::hyperplane_sections(x)), 1.0e-8);
  });
  ssg::clear(g);
  for (integer i = 0; i <= 3; ++i) EXPECT_FALSE(g.sub_grids(i));
}

// The lines of text.
std::vector<std::string> lines_of(const std::string& text) {
  // A final newline adds no empty entry, so the sizes tested below are exact numbers of written
  // lines.
  std::vector<std::string> r;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) r.push_back(line);
  return r;
}

// The two numbers of a complex value line.
std::complex<double> value_of(const std::string& line) {
  // Text that doesn't parse leaves zeros, so a wrong line shows up as a failed comparison rather
  // than an exception.
  std::istringstream in(line);
  double re = 0.0, im = 0.0;
  in >> re >> im;
  return {re, im};
}

TEST_F(SurfaceGrids, TheWritersVisitTheLevelsInTheirOrder) {
  tf::file_type file;
  tf::create_string(file);
  ssg::stacked_sample_grid g = ssg::create(file, witness);
  const standard_complex_vecvecs::vecvec s = surface::slices();
  // A sample takes 3 lines, its heading and one value per slice. A list takes 1 + 3 * 3 = 10 and a
  // level 1 + 4 * 10 = 41, so level headings stand at indices 1, 42 and 83 and the last sample
  // starts at 124.
  const std::vector<std::string> v =
      lines_of(text_capture::written([&g](tf::file_type& f) { ssg::write_grid_values(f, g); }));
  // A top header, three levels of 1 + 4 * (1 + 3 * 3) lines, the last sample.
  ASSERT_EQ(v.size(), 1U + 3U * 41U + 3U);
  EXPECT_EQ(v[0], "Values at grid points at degree 3 and dimension 2 :");
  for (std::size_t l = 0; l < 3; ++l)
    EXPECT_EQ(v[1 + 41 * l], "Values at grid points at degree 3 and dimension 1 :");
  EXPECT_EQ(v[2], "At sample list 0 :");
  EXPECT_EQ(v[3], "Values at sample 1 :");
  // The first level written is sub_grids(3), on the given slices.
  EXPECT_LT(std::abs(value_of(v[4]) + constant(s, 1)), 1.0e-10);
  // The values written are the linear parts of the slices at the sample, so adding the constant of
  // the slice must give nearly zero.
  EXPECT_LT(std::abs(value_of(v[5]) + constant(s, 2)), 1.0e-10);
  EXPECT_EQ(v[124], "Value at last sample :");
  EXPECT_LT(std::abs(value_of(v[126]) + constant(sp::hyperplane_sections(g.last_sample), 2)),
            1.0e-10);

  // Errors take one line per list, so a level has 1 + 4 = 5 lines, and the last sample's heading
  // follows at 1 + 3 * 5 = 16.
  const std::vector<std::string> e =
      lines_of(text_capture::written([&g](tf::file_type& f) { ssg::write_errors(f, g); }));
  ASSERT_EQ(e.size(), 1U + 3U * 5U + 2U);
  EXPECT_EQ(e[0], "Errors in grid at degree 3 and dimension 2 :");
  EXPECT_EQ(e[1], "Errors in grid at degree 3 and dimension 1 :");
  EXPECT_EQ(e[16], "Error at last sample : ");
  ssg::clear(g);

  // The first witness list went with g when it was cleared, so the full grid needs a new one made
  // from the same solutions.
  ssg::stacked_sample_grid f = ssg::create_full(file, spl::create(sols, s));
  const std::vector<std::string> w = lines_of(
      text_capture::written([&f](tf::file_type& t) { ssg::write_full_grid_values(t, f); }));
  ASSERT_EQ(w.size(), 1U + 4U * 41U);
  for (std::size_t l = 0; l < 4; ++l)
    EXPECT_EQ(w[1 + 41 * l], "Values at grid points at degree 3 and dimension 1 :");
  // sub_grids(0) first: its samples on the given slice 1; sub_grids(1) next.
  EXPECT_LT(std::abs(value_of(w[4]) + constant(s, 1)), 1.0e-10);
  // Index 45 is 4 + 41, the same line one level further on: the first slice value of the first
  // sample in sub_grids(1). It is compared with the abscissa itself, hence the minus sign.
  EXPECT_LT(std::abs(value_of(w[45]) - cx(f.abscisses(1))), 1.0e-10);
  ssg::clear(f);
}

TEST_F(SurfaceGrids, TheLastSampleCountsForTheErrorButNotForTheDistance) {
  tf::file_type file;
  tf::create_string(file);
  ssg::stacked_sample_grid g = ssg::create(file, witness);
  // The start value for nearest only has to exceed the distances in the grid; the first sub-grid
  // replaces it.
  double largest = 0.0, nearest = 1.0e50;
  for (integer i = 1; i <= 3; ++i) {
    largest = std::max(largest, rectangular_sample_grids::maximal_error(*g.sub_grids(i)->grid));
    nearest = std::min(nearest, rectangular_sample_grids::minimal_distance(*g.sub_grids(i)->grid));
  }
  EXPECT_EQ(ssg::maximal_error(g), std::max(largest, g.last_sample->point.err));
  EXPECT_EQ(ssg::minimal_distance(g), nearest);
  // A last sample far worse than the rest shows in the error, never in the
  // distance; reading twice gives the same.
  g.last_sample->point.err = 0.5;
  EXPECT_EQ(ssg::maximal_error(g), 0.5);
  EXPECT_EQ(ssg::maximal_error(g), 0.5);
  EXPECT_EQ(ssg::minimal_distance(g), nearest);
  EXPECT_EQ(ssg::minimal_distance(g), nearest);
  ssg::clear(g);
}

TEST_F(SampleLists, OneSliceGivesOneBottomLevel) {
  tf::file_type file;
  tf::create_string(file);
  // The seed is set right before create and again before the matrix below, so both draw the same 1
  // by 2 constants whatever the fixture drew earlier.
  standard_random_numbers::set_seed(5);
  ssg::stacked_sample_grid g = ssg::create(file, witness);
  standard_random_numbers::set_seed(5);
  const standard_complex_matrices::matrix c = standard_random_matrices::random_complex_matrix(1, 2);
  EXPECT_LT(machine_slice_gap(slices_of(first_slice())), 1.0e-14);
  ASSERT_EQ(g.k, 1);
  ASSERT_TRUE(g.grid);
  ASSERT_EQ(g.grid->last(), 2);
  EXPECT_EQ((*g.grid)(0), witness);
  EXPECT_EQ(cx(g.abscisses(0)), -cx(first_slice()(0)));
  for (integer j = 1; j <= 2; ++j) {
    EXPECT_EQ(cx(g.abscisses(j)), -cx(c(1, j)));
    EXPECT_EQ(cx((*sp::hyperplane_sections(spl::head_of((*g.grid)(j)))(1))(0)), cx(c(1, j)));
  }
  const std::vector<std::string> e =
      lines_of(text_capture::written([&g](tf::file_type& f) { ssg::write_errors(f, g); }));
  // One heading and one line for each of the lists at positions 0, 1 and 2.
  ASSERT_EQ(e.size(), 4U);
  EXPECT_EQ(e[0], "Errors in grid at degree 2 and dimension 1 :");
  // A weak link doesn't keep the sample alive, so expired() after clear proves that the grid held
  // its last owner. A plain copy of the link would make that test fail.
  const std::weak_ptr<sp::standard_sample_rep> watch = spl::head_of((*g.grid)(1));
  ssg::clear(g);
  EXPECT_FALSE(g.grid);
  EXPECT_TRUE(watch.expired());
  witness = {};  // its nodes went with the grid
}

// For a point on a slice, rotate must return the negated constant, since the linear part and the
// constant add up to zero there.
TEST_F(SampleLists, RotateGivesTheSliceValues) {
  const cvector x = circle_points(first_slice())[0];
  const cvector r = ssg::rotate(slices_of(first_slice()), x);
  ASSERT_EQ(r.first(), 1);
  ASSERT_EQ(r.last(), 1);
  EXPECT_LT(std::abs(cx(r(1)) + cx(first_slice()(0))), 1.0e-14);
  standard_complex_vecvecs::vecvec two(1, 2);
  two(1) = std::make_shared<cvector>(
      0, std::initializer_list<complex_number>{{7, 0}, {1, 0}, {0, 0}, {0, 0}});
  two(2) = std::make_shared<cvector>(
      0, std::initializer_list<complex_number>{{-9, 0}, {0, 0}, {0, 1}, {2, 0}});
  // The constants 7 and -9 take no part: y(1) = 1 * 2 = 2 and y(2) = i * 3 + 2 * 1 = 2 + 3i.
  const cvector y = ssg::rotate(two, cvector(1, {{2, 0}, {3, 0}, {1, 0}}));
  EXPECT_EQ(cx(y(1)), std::complex<double>(2, 0));
  EXPECT_EQ(cx(y(2)), std::complex<double>(2, 3));
}

TEST_F(SurfaceGrids, TheMultiprecisionTwinRefinesTheSameLayout) {
  tf::file_type file;
  tf::create_string(file);
  // The last argument sets the working precision; the abscissas below must report the same size
  // for their fractions.
  msg::stacked_sample_grid g = msg::create(file, witness, 3);
  const standard_complex_matrices::matrix c = constants();
  EXPECT_LT(machine_slice_gap(surface::slices()), 1.0e-14);
  EXPECT_EQ(count(g), 37);
  EXPECT_FALSE(g.sub_grids(0));
  ASSERT_TRUE(g.last_sample);
  for (integer j = 1; j <= 3; ++j) {
    const std::complex<double> a = cx(multprec_complex_number_tools::round(g.abscisses(j)));
    EXPECT_LT(std::abs(a + cx(c(2, j))), 1.0e-15);
    EXPECT_EQ(multprec_floating_numbers::size_fraction(g.abscisses(j).re), 3);
  }
  each_sample(g, [](const sp::multprec_sample& x) {
    // The residual is taken on the double precision sample that the refined one started from, so
    // it checks the sampling, not the refinement.
    const sp::standard_sample st = sp::original(x);
    EXPECT_LT(surface::residual(sp::sample_point(st).v, sp::hyperplane_sections(st)), 1.0e-8);
  });
  // The writers of the twin: the same texts, in full precision.
  const std::vector<std::string> e =
      lines_of(text_capture::written([&g](tf::file_type& f) { msg::write_errors(f, g); }));
  ASSERT_EQ(e.size(), 1U + 3U * 5U + 2U);
  EXPECT_EQ(e[16], "Error at last sample : ");
  const std::vector<std::string> v =
      lines_of(text_capture::written([&g](tf::file_type& f) { msg::write_grid_values(f, g); }));
  ASSERT_EQ(v.size(), 1U + 3U * 41U + 3U);
  EXPECT_EQ(v[124], "Value at last sample :");
  EXPECT_LT(std::abs(value_of(v[4]) + cx((*surface::slices()(1))(0))), 1.0e-10);
  const auto d1 = msg::minimal_distance(g);
  EXPECT_GT(multprec_floating_numbers::round(d1), 0.0);
  // Two readings must agree, which shows that finding the maximum leaves the stored errors as they
  // are.
  const auto e1 = msg::maximal_error(g);
  const auto e2 = msg::maximal_error(g);
  EXPECT_TRUE(multprec_floating_numbers::equal(e1, e2));
  msg::clear(g);
  for (integer i = 0; i <= 3; ++i) EXPECT_FALSE(g.sub_grids(i));
  spl::deep_clear(witness);  // grid(0) held its refinements only

  spl::standard_sample_list again = spl::create(sols, surface::slices());
  // The seed is set again because the generator has moved on since SetUp; the second grid then
  // starts from the same draws as the first.
  standard_random_numbers::set_seed(seed);
  msg::stacked_sample_grid f = msg::create_full(file, again, 3);
  EXPECT_LT(machine_slice_gap(surface::slices()), 1.0e-14);
  EXPECT_EQ(count(f), 48);
  EXPECT_FALSE(f.last_sample);
  msg::clear(f);
  spl::deep_clear(again);
  // The module's own constants are the random matrix's draws.
  standard_random_numbers::set_seed(11);
  const standard_complex_matrices::matrix mine = msg::random_coefficients(2, 3);
  standard_random_numbers::set_seed(11);
  const standard_complex_matrices::matrix theirs =
      standard_random_matrices::random_complex_matrix(2, 3);
  for (integer i = 1; i <= 2; ++i)
    for (integer j = 1; j <= 3; ++j) EXPECT_EQ(cx(mine(i, j)), cx(theirs(i, j)));
}

}  // namespace test_stacked_sample_grids
