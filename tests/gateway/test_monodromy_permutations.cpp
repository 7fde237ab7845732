// The monodromy state: storing and labelling lists, permutations read off
// them, the merging of groups, the queries on the slots, the checks of the
// calls out of order, and the trace grid built on witness sets of
// hypersurfaces, with the certificate of the groups.
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../common/text_capture.hpp"
#include "components/monodromy_partitions.hpp"
#include "gateway/solutions_container.hpp"
#include "sampling_test_helpers.hpp"

namespace {

using namespace sampling_test;
namespace mp = monodromy_permutations;
namespace so = sampling_operations;

// Three points far apart in two unknowns, all with m = 1.
const solution p1 = point({{1.0, 0.0}, {0.0, 1.0}});
const solution p2 = point({{-2.0, 0.5}, {3.0, 0.0}});
const solution p3 = point({{0.0, -4.0}, {1.5, 1.5}});
const solution far_away = point({{9.0, 9.0}, {9.0, 9.0}});

solution labelled(solution s, integer m) {
  s.m = m;
  return s;
}

// A point within 1.0e-10 of s.
solution near(solution s, integer m) {
  s.v(1).re += 1.0e-10;
  s.m = m;
  return s;
}

class MonodromyPermutations : public Sampling {
 protected:
  // Stores a list of copies of the points, which the fixture frees.
  solution_list& store(const std::vector<solution>& points) {
    lists.push_back(list_of(points));
    mp::store(lists.back());
    return lists.back();
  }
  void TearDown() override {
    for (solution_list& l : lists) scs::deep_clear(l);
    Sampling::TearDown();
  }
  std::vector<solution_list> lists;
};

TEST_F(MonodromyPermutations, InitializeMakesTheSingletons) {
  EXPECT_EQ(mp::decomposition(), nullptr);
  mp::initialize(2, 5, 1);
  const auto deco = mp::decomposition();
  ASSERT_TRUE(deco);
  EXPECT_EQ(monodromy_partitions::number_of_factors(*deco), 5);
  for (integer i = 1; i <= 5; ++i) EXPECT_EQ(entries(*(*deco)(i)), std::vector<natural>{i});
}

// The first list is labelled in its copy; the argument keeps m = 1.
TEST_F(MonodromyPermutations, TheFirstStoreLabelsItsCopy) {
  mp::initialize(1, 3, 1);
  const solution_list& sols = store({p1, p2, p3});
  const solution_list slot = mp::retrieve(0);
  ASSERT_EQ(sls::length_of(slot), 3);
  EXPECT_NE(sls::head_of(slot), sls::head_of(sols));
  integer label = 0;
  for (const solution& s : scs::records(slot)) EXPECT_EQ(s.m, ++label);
  for (const solution& s : scs::records(sols)) EXPECT_EQ(s.m, 1);
  EXPECT_EQ(entries(mp::permutation()), (std::vector<natural>{1, 2, 3}));
}

// The raw matches of the points of slot 0 in the last list, and what the
// clean-up of an unmatched first entry makes of them.
TEST_F(MonodromyPermutations, PermutationCleansUpAnUnmatchedFirstEntry) {
  const struct {
    std::vector<solution> last;
    std::vector<natural> expected;
  } cases[] = {
      // raw (0, 1, 3)
      {{near(p2, 1), near(p3, 3), labelled(far_away, 2)}, {0, 0, 3}},
      // raw (2, 0, 3)
      {{near(p1, 2), near(p3, 3), labelled(far_away, 1)}, {2, 0, 3}},
      // raw (0, 2, 1)
      {{near(p2, 2), near(p3, 1), labelled(far_away, 3)}, {0, 2, 0}},
  };
  for (const auto& c : cases) {
    mp::initialize(1, 3, 1);
    store({p1, p2, p3});
    store(c.last);
    EXPECT_EQ(entries(mp::permutation()), c.expected);
  }
}

// Labels <= 0 take no part: a point of the last list with m = 0 matches
// nothing, the first match in list order wins.
TEST_F(MonodromyPermutations, PermutationTakesTheFirstLabelledMatch) {
  mp::initialize(2, 3, 1);
  store({p1, p2, p3});
  store({near(p1, 1), near(p2, 2), near(p3, 3)});
  store({near(p1, 1), near(p2, 2), near(p3, 3)});
  store({near(p1, 0), near(p1, 3), near(p3, 1), near(p2, 2), near(p1, 2)});
  EXPECT_EQ(entries(mp::permutation()), (std::vector<natural>{3, 2, 1}));
}

TEST_F(MonodromyPermutations, UpdateDecompositionWritesItsLine) {
  mp::initialize(1, 3, 1);
  natural nf0 = 0, nf1 = 0;
  const std::string said = text_capture::messages([&] {
    mp::update_decomposition(naturals({2, 1, 3}), nf0, nf1);
  });
  EXPECT_EQ(said, "the permutation :  2 1 3 : 3 -> 2\n");
  EXPECT_EQ(nf0, 3);
  EXPECT_EQ(nf1, 2);
  // The identity leaves the groups.
  (void)text_capture::messages([&] { mp::update_decomposition(naturals({1, 2, 3}), nf0, nf1); });
  EXPECT_EQ(nf0, 2);
  EXPECT_EQ(nf1, 2);
}

// A permutation longer than the witness points of initialize, or naming a
// label beyond them, is refused and merges nothing.
TEST_F(MonodromyPermutations, UpdateDecompositionRefusesLabelsBeyondTheWitnessPoints) {
  EXPECT_EQ(mp::witness_points(), 0);
  mp::initialize(1, 3, 1);
  EXPECT_EQ(mp::witness_points(), 3);
  natural nf0 = 0, nf1 = 0;
  for (const natural_vector& p : {naturals({2, 1, 3, 4}), naturals({4, 1, 3}), naturals({2, -1})}) {
    EXPECT_THROW((void)text_capture::messages([&] { mp::update_decomposition(p, nf0, nf1); }),
                 constraint_error);
    EXPECT_EQ(monodromy_partitions::number_of_factors(*mp::decomposition()), 3);
  }
  (void)text_capture::messages([&] { mp::update_decomposition(naturals({2, 1}), nf0, nf1); });
  EXPECT_EQ(nf1, 2);
  mp::clear();
  EXPECT_EQ(mp::witness_points(), 0);
}

// Label 5 where witness point 3 lies and label 3 where witness point 5
// lies: p(3) = 5, p(5) = 3, the others fixed; the groups of 3 and 5 merge.
TEST_F(MonodromyPermutations, ALoopListMergesTheGroupsItConnects) {
  std::vector<solution> witness;
  for (int i = 1; i <= 5; ++i) witness.push_back(point({{1.0 * i, 0.0}, {0.0, -1.0 * i}}));
  std::vector<solution> loop;
  for (int i = 1; i <= 5; ++i) loop.push_back(near(witness[i - 1], i == 3 ? 5 : i == 5 ? 3 : i));
  mp::initialize(1, 5, 1);
  store(witness);
  store(loop);
  const natural_vector p = mp::permutation();
  EXPECT_EQ(entries(p), (std::vector<natural>{1, 2, 5, 4, 3}));
  natural nf0 = 0, nf1 = 0;
  (void)text_capture::messages([&] { mp::update_decomposition(p, nf0, nf1); });
  EXPECT_EQ(nf0, 5);
  EXPECT_EQ(nf1, 4);
  EXPECT_TRUE(monodromy_partitions::is_connected(*mp::decomposition(), 3, 5));
  EXPECT_FALSE(monodromy_partitions::is_connected(*mp::decomposition(), 3, 4));
}

TEST_F(MonodromyPermutations, QueriesOnTheSlots) {
  mp::initialize(1, 3, 1);
  store({p1, p2, p3});
  store({near(p3, 3), near(p1, 1), near(p2, 2)});
  EXPECT_EQ(mp::in_slice(3, 1), 1);
  EXPECT_EQ(mp::in_slice(2, 0), 2);
  EXPECT_EQ(mp::in_slice(4, 0), 0);  // no such label
  EXPECT_EQ(mp::in_slice(1, 2), 0);  // above the last stored slot
  EXPECT_EQ(mp::retrieve(2, 1)->m, 2);
  EXPECT_EQ(mp::retrieve(2, 1), sls::head_of(sls::tail_of(sls::tail_of(mp::retrieve(1)))));
  EXPECT_EQ(mp::retrieve(7, 0), nullptr);
  EXPECT_EQ(mp::retrieve(1, 2), nullptr);
  EXPECT_EQ(mp::match(p2, 1, 1.0e-8), 2);
  EXPECT_EQ(mp::match(p2, 1, 1.0e-11), 0);
  EXPECT_EQ(mp::match(far_away, 0, 1.0e-8), 0);
  EXPECT_EQ(mp::match(p1, 3, 1.0e-8), 0);  // beyond n + 2
  EXPECT_EQ(sls::length_of(mp::retrieve(2)), 0);
  EXPECT_EQ(sls::length_of(mp::retrieve(3)), 0);
}

// A point with a coordinate that is not finite equals no point: match
// gives 0, and in the last list it leaves its entry of the permutation 0.
TEST_F(MonodromyPermutations, PointsThatAreNotFiniteMatchNothing) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  mp::initialize(1, 3, 1);
  store({p1, p2, p3});
  solution diverged = near(p2, 2);
  diverged.v(2).im = nan;
  store({near(p1, 1), diverged, near(p3, 3)});
  natural_vector p;
  EXPECT_NO_THROW(p = mp::permutation());
  EXPECT_EQ(entries(p), (std::vector<natural>{1, 0, 3}));
  for (const solution& s :
       {point({{nan, 0.0}, {0.0, 1.0}}), point({{1.0, inf}, {0.0, 1.0}}), diverged}) {
    natural m = 99;
    EXPECT_NO_THROW(m = mp::match(s, 0, 1.0e-8));
    EXPECT_EQ(m, 0);
  }
}

TEST_F(MonodromyPermutations, CallsOutOfOrderRaise) {
  const std::vector<solution> two = {p1, labelled(p2, 2)};
  EXPECT_THROW(store(two), quellix::constraint_error);
  EXPECT_THROW((void)mp::permutation(), quellix::constraint_error);
  natural nf0 = 0, nf1 = 0;
  EXPECT_THROW(mp::update_decomposition(naturals({1, 2}), nf0, nf1), quellix::constraint_error);
  EXPECT_THROW((void)mp::certify_with_linear_trace(), quellix::constraint_error);
  EXPECT_EQ(sls::length_of(mp::retrieve(0)), 0);
  EXPECT_EQ(mp::in_slice(1, 0), 0);
  EXPECT_EQ(mp::match(p1, 0, 1.0e-8), 0);
  // Negative counts, and counts that no breakup reaches (n + 2 would
  // overflow).
  constexpr int huge = std::numeric_limits<int>::max();
  for (const auto& [n, d, k] : {std::tuple{-1, 2, 1}, std::tuple{1, -2, 1}, std::tuple{1, 2, -1},
                                std::tuple{huge, 2, 1}, std::tuple{1, huge, 1}})
    EXPECT_THROW(mp::initialize(n, d, k), quellix::constraint_error) << n << d << k;
  mp::initialize(0, 2, 1);
  EXPECT_THROW((void)mp::permutation(), quellix::constraint_error);  // nothing stored
  EXPECT_THROW((void)mp::trace_sum_difference(naturals({1})), quellix::constraint_error);
  for (integer slot : {-1, -5}) {
    EXPECT_THROW((void)mp::retrieve(slot), quellix::constraint_error);
    EXPECT_THROW((void)mp::retrieve(1, slot), quellix::constraint_error);
    EXPECT_THROW((void)mp::in_slice(1, slot), quellix::constraint_error);
    EXPECT_THROW((void)mp::match(p1, slot, 1.0e-8), quellix::constraint_error);
  }
  // Slots 0..2: the fourth store raises.
  for (int slot = 0; slot <= 2; ++slot) store(two);
  EXPECT_THROW(store(two), quellix::constraint_error);
}

// The second and third lists are put in the order of the labels; a list in
// which a label 1..L is missing raises and stores nothing.
TEST_F(MonodromyPermutations, AMissingLabelRaisesAndStoresNothing) {
  mp::initialize(1, 3, 1);
  store({p1, p2, p3});
  EXPECT_THROW(store({p1, p2, p3}), quellix::constraint_error);  // m = 1 everywhere
  EXPECT_THROW(store({near(p1, 1), near(p2, 4), near(p3, 3)}), quellix::constraint_error);
  EXPECT_EQ(sls::length_of(mp::retrieve(1)), 0);
  EXPECT_EQ(mp::in_slice(1, 1), 0);
  // A labelled list still goes into slot 1.
  store({near(p2, 2), near(p3, 3), near(p1, 1)});
  EXPECT_EQ(mp::in_slice(1, 1), 3);
  EXPECT_EQ(entries(mp::permutation()), (std::vector<natural>{1, 2, 3}));
}

// A new initialize and clear release the stored records.
TEST_F(MonodromyPermutations, ReplacedSlotsAreReleased) {
  mp::initialize(1, 2, 1);
  store({p1, p2});
  const link_to_solution kept = mp::retrieve(1, 0);
  EXPECT_EQ(kept.use_count(), 2);
  mp::initialize(1, 2, 1);
  EXPECT_EQ(kept.use_count(), 1);
  store({p1, p2});
  const link_to_solution again = mp::retrieve(2, 0);
  mp::clear();
  EXPECT_EQ(again.use_count(), 1);
  EXPECT_EQ(mp::decomposition(), nullptr);
}

TEST_F(MonodromyPermutations, DiagnosticsBeforeTheThirdStore) {
  double e = 0.0, d = 1.0;
  mp::trace_grid_diagnostics(e, d);
  EXPECT_EQ(e, 1.0);
  EXPECT_EQ(d, 0.0);
  mp::initialize(1, 2, 1);
  store({p1, labelled(p2, 2)});
  store({p1, labelled(p2, 2)});
  mp::trace_grid_diagnostics(e, d);
  EXPECT_EQ(e, 1.0);
  EXPECT_EQ(d, 0.0);
}

// on_slice writes the residual of the hyperplane at every point.
TEST_F(MonodromyPermutations, OnSliceWritesTheResiduals) {
  solution_list sols = list_of({point({{1.0, 0.0}, {2.0, 0.0}})});
  const cvector h(0,
                  {complex_number{-5.0, 0.0}, complex_number{1.0, 0.0}, complex_number{2.0, 0.0}});
  const std::string said = text_capture::messages([&] { mp::on_slice(sols, h); });
  EXPECT_EQ(said.rfind("residual on slice : ", 0), 0u) << said;
  EXPECT_NE(said.find(" 0.00000000000000E+00"), std::string::npos) << said;
  scs::deep_clear(sols);
}

// ---------------------------------------------------------------------------
// The trace grid on witness sets of hypersurfaces.

class TraceGrid : public Sampling {
 protected:
  // The witness set of f in x1, x2 in the sampling operations and in slot
  // 0, then on two slice sets parallel to the witness slices in slots 1 and
  // 2, each sampled from the labelled points and swapped in as the start
  // slices before it is stored (the trace grid takes the start slices).
  void build(const std::string& f, integer seed, integer loops) {
    load(2, f, seed);
    mp::initialize(loops, sls::length_of(ws.sols), ws.k);
    mp::store(ws.sols);
    so::initialize(*ws.lp, mp::retrieve(0), ws.k);
    const vecvec witness = so::retrieve_start_slices();
    for (int list = 1; list <= 2; ++list) {
      const vecvec parallel = parallel_slices(witness);
      for (integer j = 0; j <= unknowns(); ++j) so::assign_slice((*parallel(1))(j), 0, j);
      so::sample();
      so::swap_slices();
      mp::store(solutions_container::retrieve());
    }
  }
  // One loop of every witness point through sections 1 and 2 back to the
  // witness slices (section 0, made when the start slices are those of the
  // witness set again): the label of the point reached, per label.
  natural_vector loop() {
    so::initialize(*ws.lp, mp::retrieve(0), ws.k);
    so::initialize_slices(2);
    so::add_slices(random_slices(1, unknowns()));
    so::add_slices(random_slices(1, unknowns()));
    const natural d = sls::length_of(mp::retrieve(0));
    natural_vector p(1, d);
    for (natural label = 1; label <= d; ++label) {
      link_to_solution x = mp::retrieve(label, 0);
      x = so::sample_loop(0, 1, x);
      x = so::sample_loop(1, 2, x);
      x = so::sample_loop(2, 0, x);
      p(label) = mp::match(*x, 0, 1.0e-8);
    }
    return p;
  }
};

TEST_F(TraceGrid, TwoLinesAreCertifiedAsTheyStand) {
  build("(x1 + x2 - 1)*(x1 - x2 + 2);", 2024, 1);
  double e = 1.0, d = 0.0;
  mp::trace_grid_diagnostics(e, d);
  EXPECT_LT(e, 1.0e-8);
  EXPECT_GT(d, 1.0e-4);
  std::string said;
  double one = 1.0, two = 1.0;
  said = text_capture::messages([&] { one = mp::trace_sum_difference(naturals({1})); });
  said += text_capture::messages([&] { two = mp::trace_sum_difference(naturals({2})); });
  EXPECT_LT(one, 1.0e-8);
  EXPECT_LT(two, 1.0e-8);
  bool certified = false;
  said = text_capture::messages([&] { certified = mp::certify_with_linear_trace(); });
  EXPECT_TRUE(certified);
  EXPECT_EQ(said.rfind("Certifying with linear trace test...\n", 0), 0u) << said;
}

// The circle is one factor: the singletons fail the test until a loop
// joins the two points; the sum of both, in either order, passes.
TEST_F(TraceGrid, TheCircleIsCertifiedOnceALoopJoinsItsPoints) {
  build("x1^2 + x2^2 - 1;", 77, 1);
  double single = 0.0, both = 1.0, reversed = 1.0;
  bool certified = true;
  (void)text_capture::messages([&] {
    single = mp::trace_sum_difference(naturals({1}));
    both = mp::trace_sum_difference(naturals({1, 2}));
    reversed = mp::trace_sum_difference(naturals({2, 1}));
    certified = mp::certify_with_linear_trace();
  });
  EXPECT_GT(single, 1.0e-4);
  EXPECT_LT(both, 1.0e-8);
  EXPECT_EQ(reversed, both);
  EXPECT_FALSE(certified);
  natural groups = 2;
  for (int round = 0; round < 10 && groups > 1; ++round) {
    const natural_vector p = loop();
    for (integer i = p.first(); i <= p.last(); ++i) EXPECT_NE(p(i), 0) << "round " << round;
    natural nf0 = 0;
    (void)text_capture::messages([&] { mp::update_decomposition(p, nf0, groups); });
  }
  EXPECT_EQ(groups, 1);
  (void)text_capture::messages([&] { certified = mp::certify_with_linear_trace(); });
  EXPECT_TRUE(certified);
}

// With an output file defined, the third store writes the diagnostics.
TEST_F(TraceGrid, TheThirdStoreWritesTheDiagnosticsOnTheOutputFile) {
  const std::string name = ::testing::TempDir() + "monodromy_diagnostics.txt";
  quellix_operations::define_output_file(name);
  build("x1^2 + x2^2 - 1;", 5, 1);
  quellix_operations::close_output_file();
  std::ifstream in(name);
  std::stringstream content;
  content << in.rdbuf();
  const std::string text = content.str();
  EXPECT_EQ(text.rfind("maximal error on trace grid : ", 0), 0u) << text;
  EXPECT_NE(text.find("\nminimial distance on trace grid : "), std::string::npos) << text;
  EXPECT_EQ(text.back(), '\n');
}

}  // namespace
