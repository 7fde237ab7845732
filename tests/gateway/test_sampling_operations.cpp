// The sampling operations on witness sets of hypersurfaces: the state after
// initialize, the checked assignments, sampling and swapping, the table of
// sections and the single-point loops between them.
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "gateway/solutions_container.hpp"
#include "sampling_test_helpers.hpp"

namespace {

using namespace sampling_test;
namespace so = sampling_operations;

// The plane circle: two witness points on one slice in x1, x2, zz1.
const std::string plane_circle = "x1^2 + x2^2 - 1;";
// A surface in three unknowns: three witness points on two slices.
const std::string cubic_surface = "x1^3 + x2*x3 - x1 + 2;";

using SamplingOperations = Sampling;

TEST_F(SamplingOperations, InitializeCopiesTheSlicesAndSetsEveryGammaToOne) {
  load(3, cubic_surface, 117);
  ASSERT_EQ(ws.k, 2);
  const vecvec start = so::retrieve_start_slices();
  const vecvec target = so::retrieve_target_slices();
  expect_same_values(start, witness_sets::slices(*ws.lp, ws.k));
  expect_same_values(target, start);
  for (integer r = start.first(); r <= start.last(); ++r) EXPECT_NE(start(r), target(r));
  const cvector gamma = so::retrieve_gamma();
  EXPECT_EQ(gamma.first(), 1);
  EXPECT_EQ(gamma.last(), ws.lp->last());
  for (const complex_number& g : gamma) {
    EXPECT_EQ(g.re, 1.0);
    EXPECT_EQ(g.im, 0.0);
  }
  // The original points are a copy of the witness points.
  const solution_list first = so::retrieve_first_solutions();
  ASSERT_EQ(sls::length_of(first), 3);
  EXPECT_NE(sls::head_of(first), sls::head_of(ws.sols));
  EXPECT_TRUE(scs::equal(first, ws.sols, 1.0e-300));
}

// With nothing assigned the new slices are the start slices: the samples
// lie on the witness points' slices and are the witness points.
TEST_F(SamplingOperations, SampleWithNothingAssignedStaysOnTheWitnessSlices) {
  load(2, plane_circle, 3);
  so::sample();
  const solution_list got = solutions_container::retrieve();
  ASSERT_EQ(sls::length_of(got), 2);
  const vecvec hyp = witness_sets::slices(*ws.lp, ws.k);
  const std::vector<solution> witness = records_of(ws.sols);
  std::size_t i = 0;
  for (const solution& s : scs::records(got)) {
    EXPECT_LT(residual(hyp, s), 1.0e-10);
    EXPECT_LT(distance(s, witness[i++]), 1.0e-8);
  }
}

TEST_F(SamplingOperations, AssignSliceAndStoreGammaCountFromZero) {
  load(3, cubic_surface, 5);
  const integer n = unknowns();
  const complex_number c{0.25, -0.5};
  so::assign_slice(c, 0, 0);
  so::assign_slice(complex_number{2.0, 3.0}, 1, n);
  so::store_gamma(c, 0);
  so::store_gamma(complex_number{-1.0, 0.0}, n - 1);
  const vecvec target = so::retrieve_target_slices();
  EXPECT_EQ((*target(1))(0).re, 0.25);
  EXPECT_EQ((*target(1))(0).im, -0.5);
  EXPECT_EQ((*target(2))(n).re, 2.0);
  // The start slices keep their values.
  expect_same_values(so::retrieve_start_slices(), witness_sets::slices(*ws.lp, ws.k));
  const cvector gamma = so::retrieve_gamma();
  EXPECT_EQ(gamma(1).re, 0.25);
  EXPECT_EQ(gamma(1).im, -0.5);
  EXPECT_EQ(gamma(n).re, -1.0);
  for (integer i = 2; i < n; ++i) EXPECT_EQ(gamma(i).re, 1.0);
}

// Slices 0..k-1, coefficients 0..n, gamma 0..N-1: everything else raises
// and changes nothing.
TEST_F(SamplingOperations, IndicesOutsideTheirRangesRaise) {
  load(3, cubic_surface, 5);
  const integer n = unknowns();
  const complex_number c{9.0, 9.0};
  const struct { integer i, j; } slices[] = {{-1, 0}, {2, 0}, {0, -1}, {0, n + 1}, {1, n + 1}};
  for (const auto& s : slices)
    EXPECT_THROW(so::assign_slice(c, s.i, s.j), quellix::constraint_error) << s.i << ", " << s.j;
  for (integer i : {-1, n, n + 1})
    EXPECT_THROW(so::store_gamma(c, i), quellix::constraint_error) << i;
  expect_same_values(so::retrieve_target_slices(), witness_sets::slices(*ws.lp, ws.k));
  for (const complex_number& g : so::retrieve_gamma()) EXPECT_EQ(g.re, 1.0);
}

TEST_F(SamplingOperations, OperationsOnTheWitnessSetRaiseBeforeInitialize) {
  const complex_number c{1.0, 0.0};
  EXPECT_THROW(so::assign_slice(c, 0, 0), quellix::constraint_error);
  EXPECT_THROW(so::store_gamma(c, 0), quellix::constraint_error);
  EXPECT_THROW(so::sample(), quellix::constraint_error);
  EXPECT_THROW(so::swap_slices(), quellix::constraint_error);
  EXPECT_THROW(so::set_target_slices(0), quellix::constraint_error);
  // A table made before initialize has no section 0.
  so::initialize_slices(1);
  EXPECT_EQ(so::retrieve_slices(0), nullptr);
  const link_to_solution s = scs::new_copy(point({{1.0, 0.0}}));
  EXPECT_THROW((void)so::sample_loop(0, 0, s), quellix::constraint_error);
  EXPECT_THROW(so::initialize_slices(-1), quellix::constraint_error);
  EXPECT_THROW(so::initialize_slices(std::numeric_limits<int>::max()), quellix::constraint_error);
  EXPECT_THROW((void)so::retrieve_slices(-1), quellix::constraint_error);
}

// Sampling onto new slices and swapping back: the second sample returns
// the points to the witness slices.
TEST_F(SamplingOperations, SampleSwapAndSampleAgainComeBack) {
  load(2, plane_circle, 11);
  const integer n = unknowns();
  standard_random_numbers::set_seed(12);
  for (integer j = 0; j <= n; ++j) so::assign_slice(standard_random_numbers::random1(), 0, j);
  for (integer i = 0; i < n; ++i) so::store_gamma(standard_random_numbers::random1(), i);
  const vecvec target = standard_complex_vecvecs::create_copy(so::retrieve_target_slices());
  so::sample();
  for (const solution& s : scs::records(solutions_container::retrieve())) {
    EXPECT_LT(residual(target, s), 1.0e-10);
    EXPECT_EQ(s.t.re, 1.0);
  }
  so::swap_slices();
  expect_same_values(so::retrieve_start_slices(), target);
  expect_same_values(so::retrieve_target_slices(), witness_sets::slices(*ws.lp, ws.k));
  so::sample();
  const solution_list back = solutions_container::retrieve();
  ASSERT_EQ(sls::length_of(back), 2);
  // The two witness points come back, in some order.
  for (const solution& s : scs::records(back)) {
    double nearest = 1.0e300;
    for (const solution& w : scs::records(ws.sols)) nearest = std::min(nearest, distance(s, w));
    EXPECT_LT(nearest, 1.0e-8);
  }
}

TEST_F(SamplingOperations, TheTableKeepsTheFirstTwoOfThreeSections) {
  load(2, plane_circle, 7);
  const integer n = unknowns();
  so::initialize_slices(2);
  vecvec added[3] = {random_slices(1, n), random_slices(1, n), random_slices(1, n)};
  for (const vecvec& v : added) so::add_slices(v);
  EXPECT_EQ(so::nb_sections(), 2);
  // The sections hold the caller's vectors themselves; the third is not kept.
  EXPECT_EQ((*so::retrieve_slices(1))(1), added[0](1));
  EXPECT_EQ((*so::retrieve_slices(2))(1), added[1](1));
  EXPECT_EQ(so::retrieve_slices(3), nullptr);
  EXPECT_EQ(added[2](1).use_count(), 1);
  // A new table releases the sections it replaces.
  so::initialize_slices(2);
  EXPECT_EQ(so::nb_sections(), 0);
  EXPECT_EQ(added[0](1).use_count(), 1);
  EXPECT_EQ(so::retrieve_slices(1), nullptr);
}

// Without a table nothing is added.
TEST_F(SamplingOperations, AddSlicesWithoutATableDoesNothing) {
  load(2, plane_circle, 7);
  const vecvec v = random_slices(1, unknowns());
  so::add_slices(v);
  EXPECT_EQ(so::nb_sections(), 0);
  EXPECT_EQ(v(1).use_count(), 1);
}

TEST_F(SamplingOperations, SectionZeroIsTheStartSlicesWhenTheTableWasMade) {
  load(2, plane_circle, 19);
  const vecvec witness = witness_sets::slices(*ws.lp, ws.k);
  so::initialize_slices(1);
  for (integer j = 0; j <= unknowns(); ++j)
    so::assign_slice(standard_random_numbers::random1(), 0, j);
  so::sample();
  so::swap_slices();
  const auto zero = so::retrieve_slices(0);
  ASSERT_TRUE(zero);
  expect_same_values(*zero, witness);
  EXPECT_NE((*zero)(1), so::retrieve_start_slices()(1));
  EXPECT_NE((*zero)(1), so::retrieve_target_slices()(1));
}

// A loop between two sections: the point's t becomes 0, every gamma a new
// number of modulus 1, and the end point lies on the target section and on
// the hypersurface.
TEST_F(SamplingOperations, SampleLoopMovesOnePointWithNewGammas) {
  load(2, plane_circle, 23);
  const integer n = unknowns();
  so::initialize_slices(2);
  const vecvec section = random_slices(1, n);
  so::add_slices(section);
  const vecvec copy = standard_complex_vecvecs::create_copy(section);
  const link_to_solution s = sls::head_of(ws.sols);
  s->t = complex_number{0.5, 0.5};
  const link_to_solution end = so::sample_loop(0, 1, s);
  ASSERT_TRUE(end);
  EXPECT_NE(end, s);
  EXPECT_EQ(s->t.re, 0.0);
  EXPECT_EQ(s->t.im, 0.0);
  EXPECT_LT(residual(copy, *end), 1.0e-10);
  const complex_number f = end->v(1) * end->v(1) + end->v(2) * end->v(2) - complex_number{1.0, 0.0};
  EXPECT_LT(std::abs(f.re) + std::abs(f.im), 1.0e-8);
  for (const complex_number& g : so::retrieve_gamma()) {
    EXPECT_NEAR(g.re * g.re + g.im * g.im, 1.0, 1.0e-14);
    EXPECT_FALSE(g.re == 1.0 && g.im == 0.0);
  }
  // The start and new slices now hold the two sections' coefficients.
  expect_same_values(so::retrieve_start_slices(), *so::retrieve_slices(0));
  expect_same_values(so::retrieve_target_slices(), copy);
  // And back: the loop 0 -> 1 -> 0 ends at a witness point.
  const link_to_solution back = so::sample_loop(1, 0, end);
  double nearest = 1.0e300;
  for (const solution& w : scs::records(ws.sols)) nearest = std::min(nearest, distance(*back, w));
  EXPECT_LT(nearest, 1.0e-8);
}

// Start or target above m: s itself, untouched, and nothing else changed.
TEST_F(SamplingOperations, SampleLoopBeyondTheTableReturnsThePointUnmoved) {
  load(2, plane_circle, 29);
  const link_to_solution s = sls::head_of(ws.sols);
  s->t = complex_number{0.5, 0.25};
  const solution before = *s;
  // No table at all.
  EXPECT_EQ(so::sample_loop(0, 0, s), s);
  so::initialize_slices(1);
  so::add_slices(random_slices(1, unknowns()));
  so::store_gamma(complex_number{0.0, 2.0}, 0);
  const vecvec start = standard_complex_vecvecs::create_copy(so::retrieve_start_slices());
  const vecvec target = standard_complex_vecvecs::create_copy(so::retrieve_target_slices());
  for (const auto& [from, to] : {std::pair{2, 0}, std::pair{0, 2}, std::pair{5, 7}}) {
    EXPECT_EQ(so::sample_loop(from, to, s), s) << from << " -> " << to;
    EXPECT_EQ(s->t.re, 0.5);
    EXPECT_EQ(s->t.im, 0.25);
    EXPECT_EQ(distance(*s, before), 0.0);
  }
  expect_same_values(so::retrieve_start_slices(), start);
  expect_same_values(so::retrieve_target_slices(), target);
  EXPECT_EQ(so::retrieve_gamma()(1).im, 2.0);
}

// Negative sections, sections not yet added and a null point raise before
// anything changes.
TEST_F(SamplingOperations, SampleLoopAndSetTargetSlicesCheckTheirSections) {
  load(2, plane_circle, 31);
  so::initialize_slices(3);
  so::add_slices(random_slices(1, unknowns()));
  const link_to_solution s = sls::head_of(ws.sols);
  s->t = complex_number{0.5, 0.0};
  const struct { integer start, target; } loops[] = {{-1, 0}, {0, -1}, {0, 2}, {3, 0}, {2, 1}};
  for (const auto& l : loops)
    EXPECT_THROW((void)so::sample_loop(l.start, l.target, s), quellix::constraint_error)
        << l.start << " -> " << l.target;
  EXPECT_EQ(s->t.re, 0.5);
  EXPECT_THROW((void)so::sample_loop(0, 1, nullptr), quellix::constraint_error);
  for (integer i : {-1, 2, 3})
    EXPECT_THROW(so::set_target_slices(i), quellix::constraint_error) << i;
  for (const complex_number& g : so::retrieve_gamma()) EXPECT_EQ(g.re, 1.0);
}

// set_target_slices within the table copies sections 0 and i; above m it
// copies nothing and still puts the start slices into the machine.
TEST_F(SamplingOperations, SetTargetSlicesResetsTheMachineSlices) {
  load(2, plane_circle, 37);
  const integer n = unknowns();
  const vecvec witness = witness_sets::slices(*ws.lp, ws.k);
  so::initialize_slices(1);
  const vecvec section = random_slices(1, n);
  const vecvec copy = standard_complex_vecvecs::create_copy(section);
  so::add_slices(section);
  so::set_target_slices(1);
  expect_same_values(so::retrieve_start_slices(), witness);
  expect_same_values(so::retrieve_target_slices(), copy);

  sampling_machine::change_slices(random_slices(1, n));
  so::set_target_slices(2);
  expect_same_values(witness_sets::slices(sampling_machine::embedded_system(), ws.k), witness);
  expect_same_values(so::retrieve_target_slices(), copy);
}

// clear releases the machine; the slices and the points stay.
TEST_F(SamplingOperations, ClearEmptiesTheMachineAndKeepsTheSlices) {
  load(2, plane_circle, 41);
  so::clear();
  EXPECT_FALSE(sampling_machine::loaded());
  expect_same_values(so::retrieve_start_slices(), witness_sets::slices(*ws.lp, ws.k));
  EXPECT_EQ(sls::length_of(so::retrieve_first_solutions()), 2);
}

// The counts that size the sampler's arrays are checked against the system
// before anything is made: a dimension beyond its equations, a system that
// is not square, and one whose Jacobian would pass the ceiling of entries
// (named in the refusal) leave the loaded machine and the slices as they
// were.
TEST_F(SamplingOperations, CountsBeyondTheSystemAreRefusedBeforeAnythingChanges) {
  load(2, plane_circle, 47);
  using standard_complex_poly_systems::poly_sys;
  const poly_sys loaded = sampling_machine::embedded_system();
  // n equations, the first in n + 1 unknowns: not square.
  const integer n = unknowns();
  const auto unit = [](integer unknowns) {
    auto e = std::make_shared<natural_vector>(1, unknowns);
    (*e)(1) = 1;
    return standard_complex_polynomials::create(
        standard_complex_polynomials::term{{1.0, 0.0}, std::move(e)});
  };
  poly_sys rectangular(1, n);
  rectangular(1) = unit(n + 1);
  const integer wide = 8193;  // 8193^2 entries pass the ceiling of 2^26
  poly_sys huge(1, wide);
  huge(1) = unit(wide);
  const struct {
    const poly_sys* p;
    natural dim;
    const char* says;
  } cases[] = {{ws.lp.get(), unknowns() + 1, "exceeds the"},
               {&rectangular, 0, "not square"},
               {&huge, 0, "beyond the limit 67108864"}};
  for (const auto& c : cases) {
    try {
      so::initialize(*c.p, ws.sols, c.dim);
      ADD_FAILURE() << "no refusal: " << c.says;
    } catch (const quellix::constraint_error& x) {
      EXPECT_NE(std::string(x.what()).find(c.says), std::string::npos) << x.what();
    }
    ASSERT_TRUE(sampling_machine::loaded());
    const poly_sys now = sampling_machine::embedded_system();
    ASSERT_EQ(now.last(), loaded.last());
    for (integer i = 1; i <= now.last(); ++i)
      EXPECT_TRUE(standard_complex_polynomials::equal(now(i), loaded(i)));
    expect_same_values(so::retrieve_start_slices(), witness_sets::slices(*ws.lp, ws.k));
  }
}

// A new initialize releases the records of the lists it replaces.
TEST_F(SamplingOperations, InitializeAgainReleasesTheOldPoints) {
  load(2, plane_circle, 43);
  const link_to_solution first = sls::head_of(so::retrieve_first_solutions());
  EXPECT_GT(first.use_count(), 1);
  so::initialize(*ws.lp, ws.sols, ws.k);
  EXPECT_EQ(first.use_count(), 1);
  EXPECT_THROW(so::initialize(*ws.lp, ws.sols, -1), quellix::constraint_error);
}

}  // namespace
