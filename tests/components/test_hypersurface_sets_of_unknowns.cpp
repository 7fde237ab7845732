// Witness points of one hypersurface set by set: the special directions of
// a partition and of a set structure, and the roots on the special lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "hypersurface_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "start_systems/set_structure.hpp"
#include "vectors/standard_complex_vectors_io.hpp"

namespace test_hypersurface_sets_of_unknowns {

using namespace hypersurface_test;
namespace tf = quellix::text_files;
namespace sou = quellix::sets_of_unknowns;
namespace ssu = quellix::set_structure;
namespace srn = quellix::standard_random_numbers;
using partition = hs::partition;
using vecvec = hs::vecvec;
using text_capture::written;

// The partition of 1..n into sets of the given unknowns (an empty list is
// an empty set).
partition partition_of(natural n, const std::vector<std::vector<natural>>& sets) {
  partition z(1, static_cast<integer>(sets.size()));
  quellix::partitions_of_sets_of_unknowns::create(z, n);
  integer k = 0;
  for (const auto& s : sets) {
    ++k;
    for (natural j : s) sou::add(z(k), j);
  }
  return z;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> r;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) r.push_back(l);
  return r;
}

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A partition of 1..n: every unknown has a nonzero entry, of modulus 1, in
// exactly one direction, and the draws come set by set, unknown by unknown.
TEST(SpecialDirections, PartitionGivesEveryUnknownOneDirection) {
  const partition z = partition_of(5, {{2, 4}, {1}, {3, 5}});
  srn::set_seed(21);
  const vecvec v = hs::random_multihomogeneous_directions(5, z);
  ASSERT_EQ(v.first(), 1);
  ASSERT_EQ(v.last(), 3);
  for (integer j = 1; j <= 5; ++j) {
    int nonzero = 0;
    for (integer k = 1; k <= 3; ++k) {
      ASSERT_TRUE(v(k));
      EXPECT_EQ(v(k)->first(), 1);
      EXPECT_EQ(v(k)->last(), 5);
      const complex_number c = (*v(k))(j);
      if (c.re != 0.0 || c.im != 0.0) {
        ++nonzero;
        EXPECT_TRUE(sou::is_in(z(k), static_cast<natural>(j)));
        EXPECT_NEAR(witness_test::modulus(c), 1.0, 1e-15);
      }
    }
    EXPECT_EQ(nonzero, 1) << "unknown " << j;
  }
  srn::set_seed(21);
  for (const auto& [k, j] :
       std::vector<std::pair<integer, integer>>{{1, 2}, {1, 4}, {2, 1}, {3, 3}, {3, 5}}) {
    const complex_number c = srn::random1();
    EXPECT_EQ((*v(k))(j).re, c.re) << k << " " << j;
    EXPECT_EQ((*v(k))(j).im, c.im) << k << " " << j;
  }
}

// The sets of one equation of the set structure; none gives no directions.
TEST(SpecialDirections, SetStructureOfOneEquation) {
  ssu::init(nats({2, 0}));
  ssu::add(1, 1, 1);
  ssu::add(1, 1, 2);
  ssu::add(1, 2, 2);
  srn::set_seed(4);
  const vecvec v = hs::random_set_structure_directions(2, 1);
  ASSERT_EQ(v.last() - v.first() + 1, 2);
  EXPECT_NE((*v(1))(1).re, 0.0);
  EXPECT_NE((*v(1))(2).re, 0.0);
  EXPECT_EQ((*v(2))(1).re, 0.0);
  EXPECT_EQ((*v(2))(1).im, 0.0);
  EXPECT_NEAR(witness_test::modulus((*v(2))(2)), 1.0, 1e-15);
  const vecvec none = hs::random_set_structure_directions(2, 2);
  EXPECT_EQ(none.last() - none.first() + 1, 0);
  ssu::clear();
}

// p = x1^2 x3 + x1 x3 - 2 x2 + 1 has degree 2 in {x1}, 1 in {x2} and 0 in
// the empty set: two roots for the first set, one for the second, none for
// the third, each on its special line through b.
class RootsPerSet : public ::testing::Test {
 protected:
  void SetUp() override {
    p = witness_test::poly_in(xs(3), "x1^2*x3 + x1*x3 - 2*x2 + 1;");
    ep = forms(3, p);
    srn::set_seed(8);
    b = vec({{0.3, -0.2}, {0.7, 0.1}, {-0.4, 0.9}});
    v = hs::random_multihomogeneous_directions(3, z);
  }
  // |p(b + t v(k))| at every root of set k.
  void expect_roots(const vecvec& t, integer k, integer d) const {
    ASSERT_TRUE(t(k)) << "set " << k;
    ASSERT_EQ(t(k)->last() - t(k)->first() + 1, d);
    for (integer i = t(k)->first(); i <= t(k)->last(); ++i) {
      vector x(1, 3);
      for (integer j = 1; j <= 3; ++j) x(j) = b(j) + (*t(k))(i) * (*v(k))(j);
      EXPECT_LT(witness_test::modulus(quellix::standard_complex_poly_functions::eval(ep(0), x)),
                1e-8);
    }
  }
  const partition z = partition_of(3, {{1}, {2}, {}});
  poly p;
  hs::eval_poly_sys ep;
  vector b;
  vecvec v;
};

TEST_F(RootsPerSet, SilentAndReportingFindTheSameRootsSetBySet) {
  vecvec silent(1, 3), reported(1, 3);
  srn::set_seed(30);
  EXPECT_FALSE(hs::generic_points(p, ep, z, b, v, 1e-10, 50, silent));
  srn::set_seed(30);
  bool fail = true;
  const std::string text = written(
      [&](tf::file_type& f) { fail = hs::generic_points(f, p, ep, z, b, v, 1e-10, 50, reported); });
  EXPECT_FALSE(fail);
  expect_roots(silent, 1, 2);
  expect_roots(silent, 2, 1);
  EXPECT_FALSE(silent(3));
  EXPECT_FALSE(reported(3));
  for (integer k = 1; k <= 2; ++k)
    for (integer i = 1; i <= silent(k)->last(); ++i) {
      EXPECT_EQ((*silent(k))(i).re, (*reported(k))(i).re);
      EXPECT_EQ((*silent(k))(i).im, (*reported(k))(i).im);
    }

  // The report: per set its head, its direction one entry per line, and
  // for a set with roots the sweeps and the verdict.
  const auto direction = [&](integer k) {
    return written(
        [&](tf::file_type& f) { quellix::standard_complex_vectors_io::put_line(f, *v(k)); });
  };
  const std::string first = "Computing 2 roots for set 1 with special direction :\n" +
                            direction(1) +
                            "Computing generic points on a special random line ...\n";
  const std::string second = "Computing 1 roots for set 2 with special direction :\n" +
                             direction(2) +
                             "Computing generic points on a special random line ...\n";
  const std::string third =
      "There are no roots to compute for set 3 with the special direction : \n" + direction(3);
  ASSERT_EQ(text.rfind(first, 0), 0u) << text;
  const std::size_t at2 = text.find(second), at3 = text.find(third);
  ASSERT_NE(at2, std::string::npos) << text;
  ASSERT_NE(at3, std::string::npos) << text;
  EXPECT_LT(at2, at3);
  const std::size_t ok1 = text.find("Calculation of generic points for set 1 succeeded.\n");
  EXPECT_LT(ok1, at2);
  EXPECT_LT(text.find("Calculation of generic points for set 2 succeeded.\n"), at3);
  EXPECT_EQ(text.substr(at3), third);  // nothing follows the set without roots
  EXPECT_EQ(count_of(text, "Calculation of generic points"), 2u);
  // The sweeps of the roots-only member stand between head and verdict.
  EXPECT_GT(ok1, first.size());
}

// A failure for the second of three sets: true, the roots of the first set
// stored, the links of the second and third untouched.
TEST_F(RootsPerSet, FailureForTheSecondSetLeavesTheLaterSetsAlone) {
  const poly q = witness_test::poly_in(xs(3), "x1 + x2^5 + 3*x2 + x3^2 - 1;");
  const hs::eval_poly_sys eq = forms(3, q);
  const partition sets = partition_of(3, {{1}, {2}, {3}});
  srn::set_seed(12);
  const vecvec w = hs::random_multihomogeneous_directions(3, sets);
  vecvec t(1, 3);
  const auto marker = std::make_shared<vector>(vec({{7.0, 7.0}}));
  t(3) = marker;
  EXPECT_TRUE(hs::generic_points(q, eq, sets, b, w, 1e-10, 1, t));
  ASSERT_TRUE(t(1));
  EXPECT_EQ(t(1)->last(), 1);
  EXPECT_FALSE(t(2));
  EXPECT_EQ(t(3), marker);
  // The reporting member says so and stops there.
  vecvec r(1, 3);
  const std::string text = written([&](tf::file_type& f) {
    EXPECT_TRUE(hs::generic_points(f, q, eq, sets, b, w, 1e-10, 1, r));
  });
  EXPECT_NE(text.find("Calculation of generic points for set 1 succeeded.\n"), std::string::npos);
  EXPECT_NE(text.find("Calculation of generic points for set 2 failed.\n"), std::string::npos);
  EXPECT_EQ(text.find("for set 3"), std::string::npos) << text;
}

// The zero polynomial has degree -1 in every set: no roots, no failure.
TEST_F(RootsPerSet, ZeroPolynomialHasNoRootsInAnySet) {
  const poly zero;
  const hs::eval_poly_sys e0 = forms(3, zero);
  vecvec t(1, 3);
  const std::string text = written([&](tf::file_type& f) {
    EXPECT_FALSE(hs::generic_points(f, zero, e0, z, b, v, 1e-10, 5, t));
  });
  EXPECT_EQ(count_of(text, "There are no roots to compute for set "), 3u);
  for (integer k = 1; k <= 3; ++k) EXPECT_FALSE(t(k));
  EXPECT_EQ(lines_of(text).size(), 3u * (1 + 3));
}

}  // namespace test_hypersurface_sets_of_unknowns
