// Samples: slices drawn and made parallel, samples made, copied, moved by
// the sampling machine and refined in multiprecision, their links, and
// null samples.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "components/sample_points.hpp"
#include "components/sampling_machine.hpp"
#include "continuation/continuation_parameters.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "vectors/multprec_complex_vector_tools.hpp"
#include "witness_set_systems.hpp"

namespace test_sample_points {

using namespace witness_sets_for_tests;
namespace sp = sample_points;
namespace cp = continuation_parameters;
namespace mfn = multprec_floating_numbers;

// The sampling machine, the continuation parameters and the random number generator are global, so
// they are reset and seeded before the machine is loaded with the embedded circle and its original
// equation. Tuning follows the loading. The tests then start from s1, a sample made of one witness
// point and the slice it lies on.
class SamplePoints : public ::testing::Test {
 protected:
  void SetUp() override {
    sm::initialise();
    cp::initialise();
    standard_random_numbers::set_seed(71);
    sm::initialize(embedded_circle(first_slice()), original(circle_equation), 1, 2);
    sm::default_tune_sampler(2);
    sm::default_tune_refiner();
    // The argument is the size of the multiprecision numbers to refine with. Slices that a test
    // prepares itself are given the same size 2.
    sm::default_tune_refiner(2);
    point.v = circle_points(first_slice())[0];
    s1 = sp::create(point, slices_of(first_slice()));
  }
  // All three global states are put back, so that tolerances, reruns or a seed set by one test do
  // not reach the next.
  void TearDown() override {
    sm::initialise();
    cp::initialise();
    standard_random_numbers::initialise();
  }
  standard_complex_solutions::solution point{3};
  sp::standard_sample s1;
};

// |c(0) + c(1) x(1) + ... + c(n) x(n)| and |x^2 + y^2 - 1|.
double off_slice(const cvector& c, const cvector& x) {
  std::complex<double> v = cx(c(0));
  for (integer j = 1; j <= x.last(); ++j) v += cx(c(j)) * cx(x(j));
  return std::abs(v);
}
// Coordinate 3 of the embedded points does not enter the circle's equation, so it is left out
// here.
double off_circle(const cvector& x) {
  return std::abs(cx(x(1)) * cx(x(1)) + cx(x(2)) * cx(x(2)) - 1.0);
}

TEST_F(SamplePoints, NullSamples) {
  sp::standard_sample s;
  sp::multprec_sample m;
  // Counts of a null sample are 0 and clearing it does nothing, whereas the calls further down,
  // which need a point or slices, raise constraint_error.
  EXPECT_EQ(sp::number_of_variables(s), 0);
  EXPECT_EQ(sp::number_of_slices(s), 0);
  EXPECT_EQ(sp::number_of_variables(m), 0);
  EXPECT_EQ(sp::number_of_slices(m), 0);
  sp::shallow_clear(s);
  sp::deep_clear(m);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(m, nullptr);
  sp::standard_sample target = s1;
  sp::copy(s, target);
  EXPECT_EQ(target, s1);  // left as it was
  sp::multprec_sample mt;
  sp::copy(m, mt);
  EXPECT_EQ(mt, nullptr);
  // Reading or moving no sample raises before anything is drawn.
  const complex_number next = [] {
    // The first number after seed 5 is kept for the check at the end: it must still be the next
    // one after all the refused calls, which shows that they drew nothing.
    standard_random_numbers::set_seed(5);
    return standard_random_numbers::random1();
  }();
  standard_random_numbers::set_seed(5);
  sp::standard_sample out;
  EXPECT_THROW(sp::sample(s, out), constraint_error);
  EXPECT_THROW(sp::parallel_sample(s, out), constraint_error);
  EXPECT_THROW(sp::refine(s, m), constraint_error);
  EXPECT_THROW(sp::refine(m), constraint_error);
  EXPECT_THROW((void)sp::sample_point(s), constraint_error);
  EXPECT_THROW((void)sp::hyperplane_sections(m), constraint_error);
  EXPECT_THROW((void)sp::refined(s), constraint_error);
  EXPECT_EQ(cx(standard_random_numbers::random1()), cx(next));
}

TEST_F(SamplePoints, ASampleHoldsItsOwnCopies) {
  standard_complex_solutions::solution s(3);
  s.v = circle_points(first_slice())[0];
  standard_complex_vecvecs::vecvec h = slices_of(first_slice());
  sp::standard_sample a = sp::create(s, h);
  // Both arguments are changed after the sample was made. The checks below still find the original
  // values, so the point and the slice were copied.
  s.v(1) = {9.0, 9.0};
  (*h(1))(0) = {9.0, 9.0};
  EXPECT_EQ(cx(sp::sample_point(a).v(1)), cx(circle_points(first_slice())[0](1)));
  EXPECT_EQ(cx((*sp::hyperplane_sections(a)(1))(0)), cx(first_slice()(0)));
  sp::deep_clear(a);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(cx((*h(1))(0)), std::complex<double>(9.0, 9.0));  // the caller's slices intact
  sp::standard_sample b;
  sp::copy(s1, b);
  // Copying a sample copies its slice vectors as well: equal coefficients at a different address.
  EXPECT_NE(sp::hyperplane_sections(b)(1), sp::hyperplane_sections(s1)(1));
  EXPECT_EQ(cx((*sp::hyperplane_sections(b)(1))(2)), cx(first_slice()(2)));
}

TEST_F(SamplePoints, NewAndParallelSlices) {
  // The first argument is the number of variables and the second the number of slices, so this
  // gives three vectors, each with range 0..4.
  const standard_complex_vecvecs::vecvec v = sp::new_slices(4, 3);
  ASSERT_EQ(v.first(), 1);
  ASSERT_EQ(v.last(), 3);
  for (integer i = 1; i <= 3; ++i) {
    ASSERT_EQ(v(i)->first(), 0);
    ASSERT_EQ(v(i)->last(), 4);
    // New coefficients lie on the complex unit circle, so none of them is near zero and the slices
    // are well scaled.
    for (integer j = 0; j <= 4; ++j) EXPECT_NEAR(std::abs(cx((*v(i))(j))), 1.0, 1.0E-15);
  }
  // Zero slices are allowed and give an empty vector.
  EXPECT_EQ(sp::new_slices(4, 0).length(), 0);
  const standard_complex_vecvecs::vecvec p = sp::parallel_slices(4, 3, v);
  for (integer i = 1; i <= 3; ++i) {
    // A parallel slice gets a new constant of modulus 1 and keeps the coefficients of the
    // variables exactly.
    EXPECT_NE(cx((*p(i))(0)), cx((*v(i))(0)));
    EXPECT_NEAR(std::abs(cx((*p(i))(0))), 1.0, 1.0E-15);
    for (integer j = 1; j <= 4; ++j) EXPECT_EQ(cx((*p(i))(j)), cx((*v(i))(j)));
  }
  // The slices run to index 4 and so belong to 4 variables. Asking for 3 is refused instead of
  // cutting them off.
  EXPECT_THROW((void)sp::parallel_slices(3, 3, v), constraint_error);
}

TEST_F(SamplePoints, HyperplaneSectionsAreTheSamplesOwnVectors) {
  standard_complex_vecvecs::vecvec two(1, 2);
  two(1) = std::make_shared<cvector>(first_slice());
  two(2) = std::make_shared<cvector>(second_slice());
  const sp::standard_sample s = sp::create(point, two);
  EXPECT_EQ(sp::number_of_variables(s), 3);
  EXPECT_EQ(sp::number_of_slices(s), 2);
  const standard_complex_vecvecs::vecvec a = sp::hyperplane_sections(s);
  const standard_complex_vecvecs::vecvec b = sp::hyperplane_sections(s);
  ASSERT_EQ(a.last(), 2);
  for (integer i = 1; i <= 2; ++i) {
    // Two calls return the same pointers, so the result gives access to the sample's own vectors.
    // Writing through it would change the sample.
    EXPECT_EQ(a(i), b(i));
    EXPECT_EQ(a(i)->first(), 0);
    EXPECT_EQ(a(i)->last(), 3);
  }
}

TEST_F(SamplePoints, SamplesMoveOntoNewParallelAndGivenSlices) {
  sp::standard_sample s2, s3, s4;
  sp::sample(s1, s2);
  // The reference stays valid because s2 keeps the vector alive. Clearing or overwriting s2 would
  // end that.
  const cvector& c = *sp::hyperplane_sections(s2)(1);
  const cvector x = sp::sample_point(s2).v;
  EXPECT_LT(off_slice(c, x), 1.0E-12);
  EXPECT_LT(off_circle(x), 1.0E-12);
  EXPECT_TRUE(sm::satisfies(sp::sample_point(s2)));
  EXPECT_EQ(sp::refined(s2), nullptr);
  sp::parallel_sample(s1, s3);
  const cvector& p = *sp::hyperplane_sections(s3)(1);
  // The constant at index 0 is left out, since it is the coefficient that a parallel move changes.
  for (integer j = 1; j <= 3; ++j) EXPECT_EQ(cx(p(j)), cx(first_slice()(j)));
  EXPECT_LT(off_slice(p, sp::sample_point(s3).v), 1.0E-12);
  const standard_complex_vecvecs::vecvec hyp = slices_of(second_slice());
  sp::sample_on_slices(s1, hyp, s4);
  EXPECT_NE(sp::hyperplane_sections(s4)(1), hyp(1));  // a copy
  // A line meets the circle in two points, and which one a path reaches depends on the random
  // constants, so either end is accepted.
  const auto ends = circle_points(second_slice());
  const cvector y = sp::sample_point(s4).v;
  EXPECT_TRUE(distance(y, ends[0]) < 1.0E-10 || distance(y, ends[1]) < 1.0E-10);
}

TEST_F(SamplePoints, UnacceptedSamplesAreDrawnAgainOnNewSlices) {
  sm::initialise();  // zero tolerances: nothing is accepted
  // The reset also emptied the machine, so it must be loaded again. The tuning is left out to keep
  // the tolerances at zero.
  sm::initialize(embedded_circle(first_slice()));
  for (const natural reruns : {2, 0}) {
    cp::current().max_reruns = reruns;
    text_files::file_type f;
    text_files::create_string(f);
    sp::standard_sample s2;
    sp::sample(f, false, s1, s2);
    // Each attempt is the machine's sampling, run max_reruns + 1 times.
    const auto runs = static_cast<std::size_t>((reruns + 1) * (reruns + 1));
    std::size_t lines = 0;
    for (const char ch : f.text()) lines += ch == '\n';
    EXPECT_EQ(lines, runs);
    // After the last attempt the sample is handed back although it was not accepted. It still lies
    // on its slices, so the caller has to test it with satisfies.
    EXPECT_FALSE(sm::satisfies(sp::sample_point(s2)));
    EXPECT_LT(off_slice(*sp::hyperplane_sections(s2)(1), sp::sample_point(s2).v), 1.0E-10);
  }
}

TEST_F(SamplePoints, RefinedSamplesAreLinkedAndCannotDangle) {
  sp::multprec_sample s2;
  sp::refine(s1, s2);
  EXPECT_EQ(sp::refined(s1), s2);
  EXPECT_EQ(sp::original(s2), s1);
  EXPECT_EQ(sp::number_of_variables(s2), 3);
  EXPECT_EQ(sp::number_of_slices(s2), 1);
  EXPECT_LT(mfn::round(sp::sample_point(s2).res), 1.0E-16);
  sp::deep_clear(s2);
  // Clearing the refinement also removes the link from the standard sample. Its point and slices
  // stay as they were.
  EXPECT_EQ(sp::refined(s1), nullptr);
  EXPECT_EQ(cx(sp::sample_point(s1).v(1)), cx(point.v(1)));
  EXPECT_EQ(cx((*sp::hyperplane_sections(s1)(1))(1)), cx(first_slice()(1)));
  // The multiprecision sample keeps its standard one alive.
  sp::multprec_sample m;
  sp::sample(s1, m);
  // No standard sample was handed to the caller, so the original can be reached just through m,
  // whose link has to own it.
  const sp::standard_sample made = sp::original(m);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, s1);
  EXPECT_EQ(sp::refined(made), m);
  EXPECT_LT(off_slice(*sp::hyperplane_sections(made)(1), sp::sample_point(made).v), 1.0E-12);
  // Refined again in place at a larger size.
  sm::default_tune_refiner(4);
  sp::refine(m);
  // The size of the number itself is checked too: refining at size 4 must enlarge the stored
  // coordinates, not merely lower the residual.
  EXPECT_EQ(mfn::size_fraction(sp::sample_point(m).v(1).re), 4);
  EXPECT_LT(mfn::round(sp::sample_point(m).res), 1.0E-30);
}

TEST_F(SamplePoints, RefinedOnGivenSlicesHoldsItsOwnCopy) {
  multprec_complex_vecvecs::vecvec mphyp(1, 1);
  mphyp(1) = std::make_shared<multprec_complex_vectors::vector>(
      multprec_complex_vector_tools::create(first_slice()));
  // Converted coefficients are extended to size 2, the size the refiner was tuned to in the
  // fixture.
  multprec_complex_vector_tools::set_size(*mphyp(1), 2);
  sp::multprec_sample s2;
  sp::refine_on_slices(s1, mphyp, s2);
  // Refining on given slices copies them, so the caller may change or release them afterwards.
  EXPECT_NE(sp::hyperplane_sections(s2)(1), mphyp(1));
  EXPECT_EQ(sp::original(s2), s1);
  EXPECT_LT(mfn::round(sp::sample_point(s2).res), 1.0E-16);
  sp::refine_on_slices(s2);
  // On given slices in both precisions.
  sp::multprec_sample s3;
  multprec_complex_vecvecs::vecvec mpnext(1, 1);
  mpnext(1) = std::make_shared<multprec_complex_vectors::vector>(
      multprec_complex_vector_tools::create(second_slice()));
  sp::sample_on_slices(s1, slices_of(second_slice()), mpnext, s3);
  const auto ends = circle_points(second_slice());
  // The end point is judged on the standard original, because the expected intersections are known
  // in double precision.
  const standard_complex_solutions::solution back = sp::sample_point(sp::original(s3));
  EXPECT_TRUE(distance(back.v, ends[0]) < 1.0E-10 || distance(back.v, ends[1]) < 1.0E-10);
  EXPECT_LT(mfn::round(sp::sample_point(s3).res), 1.0E-16);
  multprec_complex_vecvecs::vecvec two(1, 2);
  // The sample has one slice and two are given. The mismatch is refused.
  EXPECT_THROW(sp::refine_on_slices(s1, two, s3), constraint_error);
}

}  // namespace test_sample_points
