// Multiprecision refinement of samples on the machine's multiprecision
// system: conversion to the machine's size, the slices given or converted,
// refinement again at a larger size, and the diagnostics line.
#include <gtest/gtest.h>

#include <string>

#include "components/sampling_machine.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "vectors/multprec_complex_vector_tools.hpp"
#include "witness_set_systems.hpp"

namespace test_multprec_refinement {

using namespace witness_sets_for_tests;
namespace mfn = multprec_floating_numbers;
namespace mcs = multprec_complex_solutions;
using mvecvec = multprec_complex_vecvecs::vecvec;

// Fixture for the tests below. The machine keeps its state between calls, so SetUp loads it afresh
// before each test and TearDown resets it.
class MultprecRefinement : public ::testing::Test {
 protected:
  // initialise() resets the machine and initialize(...) loads the systems; the two spellings are
  // different functions, called in that order. The size given to default_tune_refiner is the one
  // the refined numbers come back at.
  void SetUp() override {
    sm::initialise();
    sm::initialize(embedded_circle(first_slice()), original(circle_equation), 1, 2);
    sm::default_tune_refiner(2);
    point.v = circle_points(first_slice())[0];
  }
  void TearDown() override { sm::initialise(); }
  standard_complex_solutions::solution point{3};
  const standard_complex_vecvecs::vecvec hyp = slices_of(first_slice());
};

// Real and imaginary parts are separate multiprecision numbers, so both sizes are checked. An
// empty vector gives true.
bool all_at(const multprec_complex_vectors::vector& v, natural size) {
  for (integer i = v.first(); i <= v.last(); ++i)
    if (mfn::size_fraction(v(i).re) != size || mfn::size_fraction(v(i).im) != size) return false;
  return true;
}

TEST_F(MultprecRefinement, ASampleComesBackAtTheMachinesSize) {
  mcs::solution mps(3);
  mvecvec mphyp;
  sm::refine(point, hyp, mps, mphyp);
  EXPECT_TRUE(all_at(mps.v, 2));
  EXPECT_EQ(mfn::size_fraction(mps.err), 2);
  EXPECT_EQ(mfn::size_fraction(mps.rco), 2);
  EXPECT_EQ(mfn::size_fraction(mps.res), 2);
  // t is not brought to size 2: the expected size is whatever a plain conversion of point.t
  // yields.
  const auto t = multprec_complex_number_tools::create(point.t);
  EXPECT_EQ(mfn::size_fraction(mps.t.re), mfn::size_fraction(t.re));
  // These asserts stop the test before mphyp(1) is dereferenced.
  ASSERT_EQ(mphyp.first(), 1);
  ASSERT_EQ(mphyp.last(), 1);
  EXPECT_TRUE(all_at(*mphyp(1), 2));
  // The bound lies below the rounding unit of a double, about 2.2E-16, so a sample merely
  // converted would hardly meet it.
  EXPECT_LT(mfn::round(mps.res), 1.0E-16);
  EXPECT_GT(mfn::round(mps.rco), 1.0E-3);
  EXPECT_EQ(cx(point.v(1)), cx(circle_points(first_slice())[0](1)));  // read, not changed
}

TEST_F(MultprecRefinement, ALargerSizeExtendsTheSampleAndRefinesItAgain) {
  mcs::solution mps(3);
  mvecvec mphyp;
  sm::refine(point, hyp, mps, mphyp);
  const double before = mfn::round(mps.res);
  // Retuning alone raises the size. The machine is not loaded again, and the same mps and mphyp
  // are extended in place from 2 to 4.
  sm::default_tune_refiner(4);
  sm::refine(mps, mphyp);
  EXPECT_TRUE(all_at(mps.v, 4));
  EXPECT_TRUE(all_at(*mphyp(1), 4));
  EXPECT_LT(mfn::round(mps.res), 1.0E-30);
  EXPECT_LT(mfn::round(mps.res), before);
}

TEST_F(MultprecRefinement, GivenSlicesAreLeftAsTheyAre) {
  // One size below the refiner's 2 and one above it, so that both shortening and extending the
  // slices would show.
  for (const natural size : {1, 5}) {
    SCOPED_TRACE(size);
    mvecvec mphyp(1, 1);
    mphyp(1) = std::make_shared<multprec_complex_vectors::vector>(
        multprec_complex_vector_tools::create(first_slice()));
    multprec_complex_vector_tools::set_size(*mphyp(1), size);
    // A vector of its own, not a second pointer: a copied shared_ptr would name the same slice and
    // compare it with itself.
    const multprec_complex_vectors::vector kept = *mphyp(1);
    mcs::solution mps(3);
    sm::refine_on_slices(point, mphyp, mps);
    if (size < 2) {
      EXPECT_TRUE(all_at(mps.v, 2));  // larger slices carry the point's sums along
    }
    EXPECT_TRUE(all_at(*mphyp(1), size));
    for (integer i = 0; i <= 3; ++i) {
      EXPECT_TRUE(mfn::equal((*mphyp(1))(i).re, kept(i).re));
      EXPECT_TRUE(mfn::equal((*mphyp(1))(i).im, kept(i).im));
    }
    EXPECT_LT(mfn::round(mps.res), 1.0E-16);
    sm::refine_on_slices(mps, mphyp);
    EXPECT_TRUE(all_at(*mphyp(1), size));
  }
}

TEST_F(MultprecRefinement, TheFileReceivesOneLineWithoutTheReport) {
  text_files::file_type f;
  text_files::create_string(f);
  mcs::solution mps(3);
  mvecvec mphyp;
  sm::refine(f, false, point, hyp, mps, mphyp);
  const std::string& line = f.text();
  // The first newline is also the last character, hence one line. Empty text would pass too, since
  // both sides become npos; the prefix check that follows rules it out.
  ASSERT_EQ(line.find('\n'), line.size() - 1);
  EXPECT_EQ(line.rfind("  err : ", 0), 0u);
  const auto it = line.find("  #it : ");
  ASSERT_NE(it, std::string::npos);
  // 8 is the length of the label "  #it : ", so stoi starts at the number and stops after its
  // digits.
  const int count = std::stoi(line.substr(it + 8));
  EXPECT_GE(count, 1);
  EXPECT_LE(count, 4);
  EXPECT_NE(line.find("  rco : "), std::string::npos);
  // With the report, the Newton steps come first.
  text_files::file_type g;
  text_files::create_string(g);
  // mphyp holds the slices that the refine call above handed out.
  sm::refine_on_slices(g, true, point, mphyp, mps);
  EXPECT_EQ(g.text().rfind("Step ", 0), 0u);
  EXPECT_NE(g.text().find("  #it : "), std::string::npos);
}

TEST_F(MultprecRefinement, RefinementNeedsTheMultiprecisionMachineAndFittingSlices) {
  mcs::solution mps(3);
  mvecvec mphyp;
  standard_complex_vecvecs::vecvec four(1, 4);
  for (integer i = 1; i <= 4; ++i) four(i) = std::make_shared<cvector>(second_slice());
  EXPECT_THROW(sm::refine(point, four, mps, mphyp), constraint_error);
  standard_complex_solutions::solution short_point(2);
  EXPECT_THROW(sm::refine(short_point, hyp, mps, mphyp), constraint_error);
  EXPECT_EQ(mphyp.length(), 0);  // nothing was handed out
  // Loading without the original system takes the multiprecision part away, so this step has to
  // follow the checks that need it.
  sm::initialize(embedded_circle(first_slice()));
  EXPECT_THROW(sm::refine(point, hyp, mps, mphyp), constraint_error);
  EXPECT_THROW(sm::refine_on_slices(mps, mphyp), constraint_error);
}

}  // namespace test_multprec_refinement
