// Sample lists: made from solution lists, moved to new slices as a whole,
// drawn m at a time, refined, searched, tested for membership, cut into
// sub-lists and sub-grids, and cleared.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "components/sample_point_lists.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "sample_list_fixture.hpp"
#include "solutions/multprec_complex_solutions.hpp"
#include "vectors/multprec_complex_vector_tools.hpp"

namespace test_sample_point_lists {

using namespace witness_sets_for_tests;
namespace sp = sample_points;
namespace scs = standard_complex_solutions;

using SamplePointLists = SampleLists;
using sample_vector = std::vector<sp::standard_sample>;

// Slice coefficients start at index 0: c(0) is the constant term and c(j) multiplies x(j), so the
// result is |c(0) + c(1) x(1) + ... + c(n) x(n)| with n = x.last(). For a point with three
// coordinates c must run from 0 to 3.
double off_slice(const cvector& c, const cvector& x) {
  std::complex<double> v = cx(c(0));
  for (integer j = 1; j <= x.last(); ++j) v += cx(c(j)) * cx(x(j));
  return std::abs(v);
}

// Whether s lies on its own slice and on the circle.
bool on_its_slice_and_circle(const sp::standard_sample& s) {
  // The circle is measured on coordinates 1 and 2 and the slice on vector 1, which suits the
  // one-slice samples used here. A second slice would go unmeasured.
  const cvector x = sp::sample_point(s).v;
  const double circle = std::abs(cx(x(1)) * cx(x(1)) + cx(x(2)) * cx(x(2)) - 1.0);
  return off_slice(*sp::hyperplane_sections(s)(1), x) < 1.0E-10 && circle < 1.0E-10;
}

// Coordinates are compared exactly, without a tolerance, so this holds for copies and for repeated
// runs from one seed, not for points computed along two different ways. The loop follows the range
// of a, and b must cover it.
bool same_point(const cvector& a, const cvector& b) {
  for (integer i = a.first(); i <= a.last(); ++i)
    if (cx(a(i)) != cx(b(i))) return false;
  return true;
}

// The same construction is run in both precisions because ownership differs: standard samples get
// slice vectors of their own, while multiprecision samples keep pointers to the caller's vectors.
TEST_F(SamplePointLists, CreateCopiesTheStandardSlicesAndSharesTheMultiprecisionOnes) {
  // No solutions give a null list, even though a slice is supplied.
  EXPECT_TRUE(spl::is_null(spl::create(scs::solution_list{}, slices_of(first_slice()))));
  standard_complex_vecvecs::vecvec hyp = slices_of(first_slice());
  spl::standard_sample_list l = spl::create(sols, hyp);
  const std::vector<scs::solution> given = records(sols);
  const sample_vector made = items_of(l);
  ASSERT_EQ(made.size(), 2U);
  (*hyp(1))(0) = complex_number{9.0, 9.0};
  // The constant term was just overwritten and now the caller's pointer is dropped. If the samples
  // shared this vector, the comparison with first_slice()(0) below would read 9 + 9i.
  hyp(1).reset();
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(same_point(sp::sample_point(made[i]).v, given[i].v));
    EXPECT_EQ(cx((*sp::hyperplane_sections(made[i])(1))(0)), cx(first_slice()(0)));
  }
  // These are pointers, so the check says that the two samples do not share one copy between them
  // either.
  EXPECT_NE(sp::hyperplane_sections(made[0])(1), sp::hyperplane_sections(made[1])(1));
  spl::deep_clear(l);

  multprec_complex_solutions::solution_list mpsols = multprec_complex_solutions::create(sols);
  multprec_complex_vecvecs::vecvec mphyp =
      multprec_complex_vector_tools::create(slices_of(first_slice()));
  spl::multprec_sample_list ml = spl::create(mpsols, mphyp);
  const std::vector<sp::multprec_sample> mps = items_of(ml);
  ASSERT_EQ(mps.size(), 2U);
  // Pointer equality here means sharing: both samples refer to the caller's own vector, which
  // therefore must not be changed while they are in use.
  for (const sp::multprec_sample& s : mps) EXPECT_EQ(sp::hyperplane_sections(s)(1), mphyp(1));
  // The points are copies: the caller's records may go first.
  multprec_complex_solutions::deep_clear(mpsols);
  // Multiprecision values are rounded to double before they can be compared with the standard
  // record they came from.
  EXPECT_NEAR(multprec_floating_numbers::round(sp::sample_point(mps[1]).v(1).re),
              records(sols)[1].v(1).re, 1.0E-15);
  spl::deep_clear(ml);
  // The deep clear of the samples gives up their shares and leaves the vector itself alone. Its
  // last index is 3, for three variables.
  EXPECT_EQ(mphyp(1)->last(), 3);  // still the caller's, whole
}

// The list form must use the random numbers in the same order as one call of the sampling machine
// on the whole solution list. Going through the samples in another order would break the exact
// comparison.
TEST_F(SamplePointLists, TheListFormMovesEveryPointInOneRunBehindWhatTheListHolds) {
  const standard_complex_vecvecs::vecvec hyp = slices_of(second_slice());
  spl::standard_sample_list first, last;
  // One sample is placed in the list first, to show that the new ones go behind it and that the
  // front of the list stays the same node.
  spl::append(first, last, spl::head_of(witness));
  const spl::standard_sample_list head = first;
  // The seed is set to the same value before the reference run and before the run under test, so
  // both use the same random constants and their end points can be compared without a tolerance.
  standard_random_numbers::set_seed(7);
  scs::solution_list reference = sm::sample(sols, hyp);
  standard_random_numbers::set_seed(7);
  spl::sample(witness, hyp, first, last);
  EXPECT_EQ(first, head);
  const sample_vector made = items_of(first);
  ASSERT_EQ(made.size(), 3U);
  // The last pointer has to follow the appended nodes, or a later append would attach at the wrong
  // place.
  EXPECT_EQ(spl::head_of(last), made[2]);
  const std::vector<scs::solution> expected = records(reference);
  for (std::size_t i = 0; i < 2; ++i) {
    // Position 0 holds the sample that was there before, so made[i + 1] belongs to expected[i]:
    // the second moved point, i = 1, is made[2].
    EXPECT_TRUE(same_point(sp::sample_point(made[i + 1]).v, expected[i].v)) << i;
    EXPECT_TRUE(on_its_slice_and_circle(made[i + 1])) << i;
    EXPECT_NE(sp::hyperplane_sections(made[i + 1])(1), hyp(1));
  }
  scs::deep_clear(reference);
  // The first item is the witness list's own sample, so the list is cleared here without a deep
  // clear of what it holds.
  spl::shallow_clear(first);
}

// Both ways of drawing run through one lambda, and differ in the slices they make: new ones in all
// coefficients, or parallel ones that change the constant term.
TEST_F(SamplePointLists, OneSampleDrawsMSamplesEachOnSlicesOfItsOwn) {
  const sp::standard_sample s = spl::head_of(witness);
  for (const bool parallel : {false, true}) {
    spl::standard_sample_list first, last;
    const auto draw = [&](natural m) {
      if (parallel)
        spl::parallel_sample(s, m, first, last);
      else
        spl::sample(s, m, first, last);
    };
    // Drawing zero samples is allowed and leaves a null pair null.
    draw(0);
    EXPECT_TRUE(spl::is_null(first));
    EXPECT_TRUE(spl::is_null(last));
    draw(3);
    const sample_vector made = items_of(first);
    ASSERT_EQ(made.size(), 3U);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_TRUE(on_its_slice_and_circle(made[i])) << i;
      const cvector& c = *sp::hyperplane_sections(made[i])(1);
      // The index (i + 1) % 3 pairs 0 with 1, 1 with 2 and 2 with 0, so all three pairs of samples
      // are shown to have different constant terms.
      EXPECT_NE(cx(c(0)), cx((*sp::hyperplane_sections(made[(i + 1) % 3])(1))(0)));
      // Coefficient 2 tells the two ways apart: a parallel slice keeps it bit for bit, a newly
      // drawn slice has another value.
      if (parallel)
        EXPECT_EQ(cx(c(2)), cx(first_slice()(2)));
      else
        EXPECT_NE(cx(c(2)), cx(first_slice()(2)));
    }
    spl::deep_clear(first);
  }
  // In multiprecision: three refined samples whose originals lie on their slices.
  spl::multprec_sample_list mfirst, mlast;
  spl::sample(s, 0, mfirst, mlast);
  EXPECT_TRUE(spl::is_null(mfirst));
  spl::parallel_sample(s, 3, mfirst, mlast);
  const std::vector<sp::multprec_sample> mps = items_of(mfirst);
  ASSERT_EQ(mps.size(), 3U);
  for (const sp::multprec_sample& m : mps) EXPECT_TRUE(on_its_slice_and_circle(sp::original(m)));
  spl::deep_clear(mfirst);
}

TEST_F(SamplePointLists, RefiningAListLinksEachSampleToItsRefinementInOrder) {
  spl::multprec_sample_list first, last;
  spl::refine(witness, first, last);
  const sample_vector given = items_of(witness);
  const std::vector<sp::multprec_sample> mps = items_of(first);
  ASSERT_EQ(mps.size(), given.size());
  for (std::size_t i = 0; i < given.size(); ++i) {
    // The link is tested from both ends. These are pointer comparisons, so the refinement must be
    // the very object stored in the list, at the same position as its standard sample.
    EXPECT_EQ(sp::refined(given[i]), mps[i]);
    EXPECT_EQ(sp::original(mps[i]), given[i]);
    EXPECT_LT(multprec_floating_numbers::round(sp::sample_point(mps[i]).res), 1.0E-16);
  }
  spl::refine(first);  // in place, same samples
  // Comparing the items as pointers shows that refining in place updates the existing samples and
  // does not put new ones into the list.
  EXPECT_EQ(items_of(first), mps);
  // Moved and refined: the local standard list leaves only the originals.
  spl::multprec_sample_list more, more_last;
  spl::sample(witness, slices_of(second_slice()), more, more_last);
  const std::vector<sp::multprec_sample> moved = items_of(more);
  ASSERT_EQ(moved.size(), 2U);
  for (const sp::multprec_sample& m : moved) {
    EXPECT_TRUE(on_its_slice_and_circle(sp::original(m)));
    EXPECT_EQ(sp::original(m).use_count(), 2);  // the refinement's link, and ours
  }
  spl::deep_clear(first);
  spl::deep_clear(more);
}

// Positions count from 1, which leaves 0 free to mean that the point was not found.
TEST_F(SamplePointLists, IsInGivesThePositionOfTheFirstEqualPoint) {
  const sample_vector w = items_of(witness);
  const cvector x = sp::sample_point(w[1]).v;
  EXPECT_EQ(spl::is_in(spl::standard_sample_list{}, 1.0E-8, x), 0);
  // The point searched for is in the list, yet a tolerance of zero or below finds nothing: a match
  // needs a positive tolerance.
  EXPECT_EQ(spl::is_in(witness, 0.0, x), 0);
  EXPECT_EQ(spl::is_in(witness, -1.0, x), 0);
  // The second sample stands at places 2 and 3, so the answer 2 below shows that the search stops
  // at the first match.
  spl::standard_sample_list l = list_of_items<spl::standard_sample_list>({w[0], w[1], w[1]});
  EXPECT_EQ(spl::is_in(l, 1.0E-8, x), 2);
  EXPECT_EQ(spl::is_in(l, 1.0E-8, w[0]), 1);
  spl::shallow_clear(l);
}

TEST_F(SamplePointLists, TheMembershipTestFindsPointsOfTheCircleOnly) {
  // The first number after seed 3 is read ahead and the seed set again. If the refused call drew
  // anything, the number read after it would differ from this one.
  standard_random_numbers::set_seed(3);
  const complex_number next = standard_random_numbers::random1();
  standard_random_numbers::set_seed(3);
  spl::standard_sample_list first, last;
  natural isin = 9;
  EXPECT_THROW(
      spl::membership_test(spl::standard_sample_list{}, cvector(1, 3), 1.0E-6, isin, first, last),
      spl::lists_of_standard_samples::list_is_null);
  EXPECT_EQ(cx(standard_random_numbers::random1()), cx(next));  // nothing drawn
  EXPECT_TRUE(spl::is_null(first));
  // This point is on the circle, as 0.36 + 0.64 = 1. The next one is not: 0.25 + 0.25 = 0.5.
  const cvector on(1, {{0.6, 0.0}, {0.8, 0.0}, {0.0, 0.0}});
  const cvector off(1, {{0.5, 0.0}, {0.5, 0.0}, {0.0, 0.0}});
  spl::membership_test(witness, on, 1.0E-6, isin, first, last);
  EXPECT_GT(isin, 0);
  // The test leaves its new samples in the pair, two for the two witness points. The second call
  // appends two more, hence the length of 4 further down.
  EXPECT_EQ(spl::length_of(first), 2);
  spl::membership_test(witness, off, 1.0E-6, isin, first, last);
  EXPECT_EQ(isin, 0);
  EXPECT_EQ(spl::length_of(first), 4);
  spl::deep_clear(first);
}

TEST_F(SamplePointLists, SubListsFollowListOrderAndShareTheSamples) {
  spl::standard_sample_list four, last;
  // Appending the two witness samples twice gives four places that share two samples, so w[2] is
  // the same sample as w[0] and w[3] the same as w[1].
  spl::concat(four, last, witness);
  spl::concat(four, last, witness);
  const sample_vector w = items_of(four);
  // The expected lists are those of one walk through the list with one cursor in f, so positions
  // must increase strictly from 1. For {3, 1} position 3 is taken, then 1 is no longer met. For
  // {2, 2, 4} the repeated 2 blocks the 4, and for {0, 2} the 0 blocks everything.
  struct {
    std::vector<integer> f;
    sample_vector expected;
  } const cases[] = {
      {{1, 3}, {w[0], w[2]}},
      {{3, 1}, {w[2]}},
      {{5}, {}},
      {{}, {}},
      {{2, 2, 4}, {w[1]}},
      {{0, 2}, {}},
      {{2, 3, 4}, {w[1], w[2], w[3]}},
  };
  for (const auto& c : cases) {
    // The position vector is indexed from 1, so an empty case gives the empty range 1..0.
    standard_integer_vectors::vector f(1, static_cast<integer>(c.f.size()));
    for (std::size_t i = 0; i < c.f.size(); ++i) f(static_cast<integer>(i + 1)) = c.f[i];
    spl::standard_sample_list sub = spl::select_sub_list(four, f);
    EXPECT_EQ(items_of(sub), c.expected) << c.f.size();
    spl::shallow_clear(sub);
  }
  // Entry 1 of the grid is left null on purpose: selecting from it has to give a null list and
  // keep the index range 0..2.
  spl::array_of_standard_sample_lists grid(0, 2);
  grid(0) = witness;
  grid(2) = four;
  standard_integer_vectors::vector f(1, {2});
  spl::array_of_standard_sample_lists sub = spl::select_sub_grid(grid, f);
  EXPECT_EQ(sub.first(), 0);
  EXPECT_EQ(sub.last(), 2);
  EXPECT_EQ(items_of(sub(0)), sample_vector{w[1]});
  EXPECT_TRUE(spl::is_null(sub(1)));
  EXPECT_EQ(items_of(sub(2)), sample_vector{w[1]});
  spl::shallow_clear(sub);
  // A shallow clear of the array makes its entries null. The samples themselves live on in the
  // other lists, which the next two checks rely on.
  for (integer i = 0; i <= 2; ++i) EXPECT_TRUE(spl::is_null(sub(i)));
  EXPECT_EQ(items_of(four), w);
  EXPECT_TRUE(on_its_slice_and_circle(w[1]));
  spl::shallow_clear(four);
}

TEST_F(SamplePointLists, ASharedSampleLivesUntilItsLastListIsClearedDeeply) {
  sp::standard_sample s = spl::head_of(witness);
  // A weak pointer watches the sample without being one of its owners, so it expires exactly when
  // the last share is given up.
  std::weak_ptr<sp::standard_sample_rep> watch = s;
  spl::standard_sample_list copy;
  spl::copy(witness, copy);
  spl::deep_clear(witness);
  EXPECT_TRUE(spl::is_null(witness));
  EXPECT_FALSE(watch.expired());
  EXPECT_TRUE(on_its_slice_and_circle(spl::head_of(copy)));
  // Arrays: all-empty entries change nothing; a list at two places is
  // cleared once, and the pool hands out distinct nodes afterwards.
  spl::array_of_standard_sample_lists empty(1, 3);
  spl::deep_clear(empty);
  EXPECT_EQ(empty.first(), 1);
  EXPECT_EQ(empty.last(), 3);
  spl::array_of_standard_sample_lists twice(1, 3);
  // Entries 1 and 3 hold the same nodes. Clearing them one after the other as if they were
  // separate lists would return those nodes to the pool twice.
  twice(1) = copy;
  twice(3) = copy;
  s.reset();  // the test's own share
  spl::deep_clear(twice);
  for (integer i = 1; i <= 3; ++i) EXPECT_TRUE(spl::is_null(twice(i)));
  EXPECT_TRUE(watch.expired());
  spl::standard_sample_list a, a_last;
  // Null samples are enough here, because the question is about the list nodes and not about what
  // they hold.
  for (int i = 0; i < 4; ++i) spl::append(a, a_last, sp::standard_sample{});
  const std::vector<const void*> nodes = [&] {
    std::vector<const void*> r;
    for (const auto& item : items(a)) r.push_back(&item);
    return r;
  }();
  // Four nodes give six pairs. Two equal addresses would mean that one node was handed out twice.
  for (std::size_t i = 0; i < nodes.size(); ++i)
    for (std::size_t j = i + 1; j < nodes.size(); ++j) EXPECT_NE(nodes[i], nodes[j]);
  spl::shallow_clear(a);
}

}  // namespace test_sample_point_lists
