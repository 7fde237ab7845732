// The grid creator drivers on the witness set of the circle x1^2 + x2^2 - 1
// moved by the sampling machine: the grids they fill, their reports with
// the timing figures masked, and the test samples on parallel slices.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../common/text_capture.hpp"
#include "components/drivers_to_grid_creators.hpp"
#include "components/sample_point_lists.hpp"
#include "components/witness_sets.hpp"
#include "factor_test_helpers.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/multprec_floating_numbers_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "polynomials/standard_to_multprec_convertors.hpp"

namespace test_drivers_to_grid_creators {

using namespace factor_test;
namespace dgc = drivers_to_grid_creators;
using text_capture::written;

// The circle has degree 2, so a slice meets it in two points and the list holds two samples. The
// tests share samples and hyp as the starting slice and leave both unchanged for TearDown.
class GridCreators : public WitnessSetOfACurve {
 protected:
  void SetUp() override {
    load("x1^2 + x2^2 - 1;", 21);
    // The slices have to be taken from the embedded system first, since the list of samples is
    // created from both the solutions and hyp.
    hyp = witness_sets::slices(*ws.lp, ws.k);
    samples = spl::create(ws.sols, hyp);
  }
  void TearDown() override {
    // The samples are freed before the base class releases the witness set from which they were
    // made.
    spl::deep_clear(samples);
    WitnessSetOfACurve::TearDown();
  }
  standard_complex_vecvecs::vecvec hyp;
  spl::standard_sample_list samples;
};

// Expected figures go through the same writer as the numbers in the report, so the tests don't
// depend on how it lays them out.
std::string put3(double x) {
  return written(
      [&](text_files::file_type& f) { standard_floating_numbers_io::put(f, x, 3, 3, 3); });
}

// The two figures come in as text because the standard and multiprecision tests format them
// differently. The tag is a parameter as well, since the two drivers word their second timing
// block differently.
std::string quality_report(const std::string& eps, const std::string& dist,
                           const std::string& tag) {
  return "\n" + timing_block("Creation of the grid of samples") + "\n" +
         "Maximal error of the samples in the grid : " + eps + "\n" +
         "Minimal distance between samples in grid : " + dist + "\n\n" + timing_block(tag) + "\n";
}

// Checks that every sample of l lies on its one slice and that the slice
// has the normal of c; returns the slice of the first sample.
cvector expect_parallel_samples(const spl::standard_sample_list& l, const cvector& c) {
  // Only the handle t moves along, so the caller's list stays whole. The list must not be empty,
  // because the return statement takes its head.
  for (auto t = l; !generic_lists::is_null(t); t = generic_lists::tail_of(t)) {
    const cvector h = *sample_points::hyperplane_sections(generic_lists::head_of(t))(1);
    for (integer j = 1; j <= c.last(); ++j) {
      // The coefficients are compared exactly and without tolerance: a parallel slice must carry
      // over the normal unchanged. Index 0, the constant, is left out because it is what moves the
      // slice.
      EXPECT_EQ(h(j).re, c(j).re);
      EXPECT_EQ(h(j).im, c(j).im);
    }
    const auto x = sample_points::sample_point(generic_lists::head_of(t)).v;
    // Evaluates h(0) + h(1)*x(1) + ..., which vanishes when the point lies on the slice. Rounding
    // in the sampler is the reason for the tolerance below.
    complex_number v = h(0);
    for (integer j = 1; j <= x.last(); ++j) v = v + h(j) * x(j);
    EXPECT_LT(std::abs(v.re) + std::abs(v.im), 1.0e-10);
  }
  return *sample_points::hyperplane_sections(generic_lists::head_of(l))(1);
}

TEST_F(GridCreators, RectangularGridMovesOnlyTheFirstConstant) {
  grid_type grid(0, 2);
  // Neither figure can be negative, so the starting values show whether the driver has set them.
  double eps = -1.0, dist = -1.0;
  const std::string report = written([&](text_files::file_type& f) {
    dgc::standard_rectangular_grid_creator(f, samples, 2, grid, eps, dist);
  });
  // The expected text is built from the returned eps and dist, so the report and the output
  // arguments have to agree.
  EXPECT_EQ(masked(report),
            quality_report(put3(eps), put3(dist), "Testing the quality of the grid."));
  EXPECT_LT(eps, 1.0e-8);
  EXPECT_GT(dist, 1.0e-3);
  EXPECT_EQ(generic_lists::head_of(grid(0)), generic_lists::head_of(samples));
  const cvector& c = *hyp(1);
  // Two samples per list, one for each point of the circle on a slice. The assertion also protects
  // the helper below, which needs a list that isn't empty.
  for (integer i = 1; i <= 2; ++i) ASSERT_EQ(generic_lists::length_of(grid(i)), 2u);
  const cvector h1 = expect_parallel_samples(grid(1), c);
  const cvector h2 = expect_parallel_samples(grid(2), c);
  // The three constants must differ in pairs, in the real or the imaginary part. Two equal ones
  // would put two lists of the grid on the same slice and add no new information.
  EXPECT_FALSE(h1(0).re == c(0).re && h1(0).im == c(0).im);
  EXPECT_FALSE(h2(0).re == c(0).re && h2(0).im == c(0).im);
  EXPECT_FALSE(h1(0).re == h2(0).re && h1(0).im == h2(0).im);
  // grid(0) is the list of samples itself, freed in TearDown.
  spl::deep_clear(grid(1));
  spl::deep_clear(grid(2));
}

TEST_F(GridCreators, TriangularGridShortensEveryList) {
  grid_type grid(0, 2);
  double eps = -1.0, dist = -1.0;
  const std::string report = written([&](text_files::file_type& f) {
    dgc::standard_triangular_grid_creator(f, samples, 2, grid, eps, dist);
  });
  EXPECT_EQ(masked(report),
            quality_report(put3(eps), put3(dist), "Testing the quality of the grid."));
  // The rectangular grid has 2 and 2 samples in these lists; the triangular one has 2 and 1.
  EXPECT_EQ(generic_lists::length_of(grid(1)), 2u);
  EXPECT_EQ(generic_lists::length_of(grid(2)), 1u);
  // grid(0) is the list of samples itself, freed in TearDown.
  spl::deep_clear(grid(1));
  spl::deep_clear(grid(2));
}

TEST_F(GridCreators, GridOutsideZeroToMIsRefused) {
  // The range starts at 1 where the driver needs 0 to 2, as list 0 takes the given samples.
  grid_type grid(1, 2);
  double eps = 0.0, dist = 0.0;
  text_files::file_type f;
  text_files::create_string(f);
  EXPECT_THROW(dgc::standard_rectangular_grid_creator(f, samples, 2, grid, eps, dist),
               constraint_error);
  // The refusal comes before the first character is written. The file is declared outside the call
  // so that its text can still be read after the exception.
  EXPECT_EQ(f.text(), "");
}

TEST_F(GridCreators, MultiprecisionFiguresAreTheRoundedOnesWritten) {
  // The multiprecision samples need the original system as well, converted after its embedding is
  // removed. This and the tuning below must be done before the driver samples.
  sampling_machine::initialize(
      *ws.lp,
      standard_to_multprec_convertors::convert(witness_sets::remove_embedding1(*ws.lp, ws.k)), ws.k,
      2);
  sampling_machine::default_tune_sampler(2);
  sampling_machine::default_tune_refiner();
  sampling_machine::default_tune_refiner(2);
  spl::array_of_multprec_sample_lists grid(0, 1);
  double eps = -1.0, dist = -1.0;
  const std::string report = written([&](text_files::file_type& f) {
    dgc::multprec_rectangular_grid_creator(f, samples, 1, 2, grid, eps, dist);
  });
  // Both figures are computed again from the finished grid, independently of what the driver
  // returned.
  const multprec_floating_numbers::floating_number meps =
      rectangular_sample_grids::maximal_error(grid);
  const multprec_floating_numbers::floating_number mdist =
      rectangular_sample_grids::minimal_distance(grid);
  // The driver returns doubles, rounded from the multiprecision figures, while the report below is
  // checked against the unrounded ones.
  EXPECT_EQ(eps, multprec_floating_numbers::round(meps));
  EXPECT_EQ(dist, multprec_floating_numbers::round(mdist));
  auto mput3 = [](const multprec_floating_numbers::floating_number& x) {
    return written(
        [&](text_files::file_type& f) { multprec_floating_numbers_io::put(f, x, 3, 3, 3); });
  };
  EXPECT_EQ(masked(report),
            quality_report(mput3(meps), mput3(mdist), "Testing quality of the grid"));
  // The whole grid is freed, list 0 included, unlike in the standard tests, where list 0 belongs
  // to the fixture.
  spl::deep_clear(grid);
}

TEST_F(GridCreators, StackedGridEndsWithItsValues) {
  standard_stacked_sample_grids::stacked_sample_grid grid(1, 2);
  const std::string report = masked(written([&](text_files::file_type& f) {
    dgc::standard_stacked_grid_creator(f, samples, false, grid);
  }));
  const std::size_t timing = report.find(timing_block("Creation of the grid of samples"));
  ASSERT_NE(timing, std::string::npos) << report;
  // The last timing header is the start of the block just found, so no second timing block follows
  // it.
  EXPECT_EQ(report.rfind("TIMING INFORMATION"), timing);
  EXPECT_LT(report.find("The matrix of random constant coefficients : "), timing);
  const std::size_t errors =
      report.find("\n\nThe errors on samples in the grid : \nErrors in grid at degree ");
  // The text searched for begins with the newline that ends the timing block, hence the - 1: a
  // block of length L at position t ends at t + L - 1, which is where the match starts.
  EXPECT_EQ(errors, timing + timing_block("Creation of the grid of samples").size() - 1) << report;
  EXPECT_LT(errors, report.find("The maximal error on samples : "));
  EXPECT_LT(report.find("The maximal error on samples : "),
            report.find("Values at grid points at degree "));
  EXPECT_EQ(grid.k, 1);
  EXPECT_EQ(grid.d, 2);
  EXPECT_TRUE(grid.grid);
}

TEST_F(GridCreators, TestSamplesLieOnParallelUnitSlices) {
  spl::standard_sample_list tests;
  const std::string report = written(
      [&](text_files::file_type& f) { tests = dgc::standard_test_samples(f, samples, hyp); });
  ASSERT_EQ(generic_lists::length_of(tests), 2u);
  // Writing the errors of the returned list again gives the exact text expected inside the report.
  const std::string errs = written([&](text_files::file_type& f) { dgc::write_errors(f, tests); });
  EXPECT_EQ(report, "Errors on the test samples : " + errs + "\n");
  // write_errors leaves the line open, and the newline at the end of the report comes from the
  // driver.
  EXPECT_EQ(errs.find('\n'), std::string::npos);
  const cvector& c = *hyp(1);
  for (auto t = tests; !generic_lists::is_null(t); t = generic_lists::tail_of(t)) {
    const cvector& h = *sample_points::hyperplane_sections(generic_lists::head_of(t))(1);
    // The new constants have modulus 1, up to rounding, while the normal remains that of the
    // original slice.
    EXPECT_NEAR(std::hypot(h(0).re, h(0).im), 1.0, 1.0e-14);
  }
  (void)expect_parallel_samples(tests, c);
  spl::deep_clear(tests);
}

// A plain test without the fixture, as an empty list needs no witness set. The standard and the
// multiprecision overload must both write nothing, not even a line end.
TEST(GridCreatorErrors, EmptyListWritesNothing) {
  EXPECT_EQ(
      written([](text_files::file_type& f) { dgc::write_errors(f, spl::standard_sample_list{}); }),
      "");
  EXPECT_EQ(
      written([](text_files::file_type& f) { dgc::write_errors(f, spl::multprec_sample_list{}); }),
      "");
}

}  // namespace test_drivers_to_grid_creators
