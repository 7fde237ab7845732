// The vertex-point drivers: the reports on the file, the supports and
// polynomials replaced in place, lists of one point kept, the supports of a
// group of a type of mixture sharing their points, and the caller's data
// whole after a failure.
#include <gtest/gtest.h>

#include <vector>

#include "../laurent_test_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "../static_lifting_test_helpers.hpp"
#include "polyhedral/mixedvol/drivers_for_vertex_points.hpp"
#include "polyhedral/subdivisions/supports_of_polynomial_systems.hpp"
#include "vectors/arrays_of_integer_vector_lists_io.hpp"

namespace test_drivers_for_vertex_points {

using namespace quellix_test;
using static_lifting_test::golden;
using static_lifting_test::report;
using static_lifting_test::written;
namespace dvp = quellix::drivers_for_vertex_points;
namespace lv = quellix::lists_of_integer_vectors;
namespace gl = quellix::generic_lists;
using array_of_lists = quellix::arrays_of_integer_vector_lists::array_of_lists;
using laurent_test::mono;
using laurent_test::terms;
using laurent_test::terms_of;
using poly_sys = laurent_test::poly_sys;

// The links of the points of l, in order.
std::vector<const ivector*> links_of(const ilist& l) {
  // The pointers do not own the points. Two lists give equal results only when they hold the very
  // same points in the same order, which equal coordinates alone do not show.
  std::vector<const ivector*> r;
  for (const auto& v : items(l)) r.push_back(v.get());
  return r;
}

TEST(VertexPointsArray, ReportsAndReplacesEverySupport) {
  // The point (1,1) is strictly inside the triangle, since 1 + 1 < 3, so only three points
  // survive. The empty support and the support of one point are the two cases with nothing to
  // reduce.
  array_of_lists s = supports_of({{{0, 0}, {3, 0}, {0, 3}, {1, 1}}, {}, {{5, 5}}});
  // The list and the address of its point are taken before the call, so that identity can be
  // checked afterwards, not just equal coordinates.
  const ilist single = s(3);
  const ivector* single_point = lv::head_of(single).get();
  EXPECT_EQ(report([&](auto& f) { dvp::vertex_points(f, s); }),
            golden("vertex_points_array.expected"));
  EXPECT_EQ(points_of(s(1)), (std::vector<point>{{0, 0}, {3, 0}, {0, 3}}));
  EXPECT_TRUE(lv::is_null(s(2)));
  EXPECT_EQ(s(3), single) << "a support of one point keeps its own list";
  EXPECT_EQ(lv::head_of(s(3)).get(), single_point);
  quellix::arrays_of_integer_vector_lists::deep_clear(s);
}

TEST(VertexPointsArray, SupportOfVerticesOnlyBecomesNewCopiesInOrder) {
  array_of_lists s = supports_of({{{4, 1}, {0, 2}}});
  const ilist old = s(1);
  const auto old_links = links_of(old);
  written([&](auto& f) { dvp::vertex_points(f, s); });
  // The coordinates are the same before and after, so this inequality can hold only because lists
  // compare by identity and not by their contents.
  EXPECT_NE(s(1), old);
  EXPECT_EQ(points_of(s(1)), (std::vector<point>{{4, 1}, {0, 2}}));
  for (const ivector* p : links_of(s(1)))
    for (const ivector* q : old_links) EXPECT_NE(p, q) << "copies, not the old points";
  quellix::arrays_of_integer_vector_lists::deep_clear(s);
}

TEST(VertexPointsList, WritesTheSupportFirst) {
  // The point (1,1) is the midpoint of (0,0) and (2,2). It lies on an edge, not inside, and must
  // still be dropped; the other three keep their order.
  ilist l = list_of({{0, 0}, {1, 1}, {2, 2}, {0, 2}});
  EXPECT_EQ(report([&](auto& f) { dvp::vertex_points(f, l); }),
            golden("vertex_points_list.expected"));
  EXPECT_EQ(points_of(l), (std::vector<point>{{0, 0}, {2, 2}, {0, 2}}));
  lv::deep_clear(l);
}

// Every heading of the three forms is followed by an empty line, on the
// support (0,0), (2,0), (0,2), (1,1) whose vertices are its first three.
TEST(VertexPoints, AnEmptyLineFollowsEveryHeading) {
  const std::vector<point> square{{0, 0}, {2, 0}, {0, 2}, {1, 1}};
  const std::string vertices = "****  THE VERTEX POINTS  ****\n\n 0 0\n 2 0\n 0 2\n\n";
  ilist l = list_of(square);
  const std::string one = written([&](auto& f) { dvp::vertex_points(f, l); });
  // A backward search from position 0 can match only at the start of the text, so a result of 0
  // means that the report begins with this string. Of the three line ends, the first closes the
  // last point and the others are empty lines.
  EXPECT_EQ(one.rfind("****  THE SUPPORT  ****\n\n 0 0\n 2 0\n 0 2\n 1 1\n\n\n", 0), 0u) << one;
  EXPECT_NE(one.find("\n" + vertices +
                     "****  REDUCTION OF POINTS  ****\n\n"
                     "The number of points in the support   : 4\n"),
            std::string::npos)
      << one;
  lv::deep_clear(l);
  const std::string reduction =
      "****  REDUCTION OF POINTS  ****\n\nThe #points versus #vertices for support 1 : 4  ->  3\n";
  array_of_lists a = supports_of({square});
  const std::string array = written([&](auto& f) { dvp::vertex_points(f, a); });
  // This form begins with an empty line and the vertices; the support itself is not written first,
  // unlike in the form for one list.
  EXPECT_EQ(array.rfind("\n" + vertices + reduction, 0), 0u) << array;
  quellix::arrays_of_integer_vector_lists::deep_clear(a);
  array_of_lists m = supports_of({square});
  // The type of mixture (1) makes one group of one support, so the report must begin just as the
  // one of the array form does.
  const std::string mixture = written([&](auto& f) { dvp::vertex_points(f, vec({1}), m); });
  EXPECT_EQ(mixture.rfind("\n" + vertices + reduction, 0), 0u) << mixture;
  quellix::arrays_of_integer_vector_lists::deep_clear(m);
}

TEST(VertexPointsList, EmptyAndSinglePointSupportsStay) {
  ilist empty;
  const std::string e = written([&](auto& f) { dvp::vertex_points(f, empty); });
  EXPECT_TRUE(lv::is_null(empty));
  EXPECT_NE(e.find("The number of points in the support   : 0\n"
                   "The number of remaining vertex points : 0\n"),
            std::string::npos);
  ilist one = list_of({{7, 1, 2}});
  const ilist before = one;
  const std::string o = written([&](auto& f) { dvp::vertex_points(f, one); });
  EXPECT_EQ(one, before);
  EXPECT_NE(o.find("The number of points in the support   : 1\n"
                   "The number of remaining vertex points : 1\n"),
            std::string::npos);
  lv::deep_clear(one);
}

TEST(VertexPointsMixture, ReducesTheFirstSupportOfEachGroup) {
  // Support 2 is not reduced itself: it takes the vertices of support 1.
  array_of_lists s = supports_of({{{0, 0}, {2, 0}, {0, 2}, {1, 0}},
                                  {{0, 0}, {2, 0}, {0, 2}, {1, 1}},
                                  {{0, 0}, {1, 0}, {0, 1}}});
  // Supports 1 and 2 form the first group and support 3 the second. Both (1,0) and (1,1) are
  // midpoints of edges of the triangle, so neither may remain in the first group.
  const ivector mix = vec({2, 1});
  EXPECT_EQ(report([&](auto& f) { dvp::vertex_points(f, mix, s); }),
            golden("vertex_points_mixture.expected"));
  const std::vector<point> triangle{{0, 0}, {2, 0}, {0, 2}};
  EXPECT_EQ(points_of(s(1)), triangle);
  EXPECT_EQ(points_of(s(2)), triangle);
  // Equal coordinates would also hold for separate copies; comparing the addresses proves that the
  // points are shared.
  EXPECT_EQ(links_of(s(1)), links_of(s(2))) << "the group holds one list of points";
  EXPECT_EQ(points_of(s(3)), (std::vector<point>{{0, 0}, {1, 0}, {0, 1}}));
  // Releasing one support of the group leaves the other whole.
  lv::deep_clear(s(1));
  EXPECT_EQ(points_of(s(2)), triangle);
  quellix::arrays_of_integer_vector_lists::deep_clear(s);
}

TEST(VertexPointsMixture, GroupOfSinglePointSupportSharesIt) {
  array_of_lists s = supports_of({{{1, 1}}, {{1, 1}}, {{0, 0}, {1, 0}}});
  const ilist first = s(1);
  written([&](auto& f) { dvp::vertex_points(f, vec({2, 1}), s); });
  EXPECT_EQ(s(1), first);
  // Both supports held (1,1) from the start, so only the addresses can tell that support 2 now
  // refers to the point of support 1.
  EXPECT_EQ(links_of(s(2)), links_of(first));
  lv::deep_clear(s(2));
  EXPECT_EQ(points_of(s(1)), (std::vector<point>{{1, 1}}));
  quellix::arrays_of_integer_vector_lists::deep_clear(s);
}

TEST(VertexPointsArray, FailureLeavesTheSupportsAsTheyWere) {
  // Points of different lengths make the vertex test raise.
  array_of_lists s = supports_of({{{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, 0, 0}, {0, 1}, {2, 2}}});
  // Support 1 is valid by itself and its reduction would give a new list, even though all three
  // points are vertices. Finding the old list after the error in support 2 shows that no support
  // is replaced before all of them have succeeded.
  const ilist s1 = s(1), s2 = s(2);
  std::string out;
  EXPECT_ANY_THROW(out = written([&](auto& f) { dvp::vertex_points(f, s); }));
  EXPECT_EQ(s(1), s1);
  EXPECT_EQ(s(2), s2);
  EXPECT_EQ(points_of(s(2)), (std::vector<point>{{0, 0}, {1, 0, 0}, {0, 1}, {2, 2}}));
  quellix::arrays_of_integer_vector_lists::deep_clear(s);
}

poly_sys interior_system() {
  // 2xy lies inside the triangle of 1, x^3, y^3; the second polynomial is
  // zero; the third has one term.
  return laurent_test::system<poly_sys>(
      {{{{1, 0}, {0, 0}}, {{1, 0}, {3, 0}}, {{1, 0}, {0, 3}}, {{2, 0}, {1, 1}}},
       {},
       {{{3, 0}, {1, 0}}}});
}

TEST(VertexPointsSystem, DropsTermsInsideTheNewtonPolytope) {
  poly_sys p = interior_system();
  // The supports must be taken before the driver changes p, as they provide the expected report
  // for the unreduced system.
  array_of_lists t = quellix::supports_of_polynomial_systems::create(p);
  const std::string expected = report([&](auto& f) { dvp::vertex_points(f, t); });
  EXPECT_EQ(report([&](auto& f) { dvp::vertex_points(f, p); }), expected)
      << "the report is that of the supports";
  // p has been reduced in place, so a fresh system supplies the original third polynomial for the
  // comparison.
  const poly_sys q = interior_system();
  // The constant term was given first but is expected last, so the order of the input does not
  // matter here.
  EXPECT_EQ(terms_of(p(1)), (terms{{{1, 0}, {3, 0}}, {{1, 0}, {0, 3}}, {{1, 0}, {0, 0}}}))
      << "in term order, without 2xy";
  EXPECT_TRUE(terms_of(p(2)).empty()) << "the zero polynomial stays zero";
  EXPECT_EQ(terms_of(p(3)), terms_of(q(3)));
  quellix::arrays_of_integer_vector_lists::deep_clear(t);
}

TEST(VertexPointsSystem, WithMixtureSelectsByTheGroupsFirstSupport) {
  // The coefficients 5 to 8 differ so that the second polynomial can be seen to keep its own
  // coefficients, though its terms are selected by the exponents of the first. Its term 8xy goes
  // because (1,1) is not a vertex of support 1.
  poly_sys p = laurent_test::system<poly_sys>(
      {{{{1, 0}, {0, 0}}, {{1, 0}, {2, 0}}, {{1, 0}, {0, 2}}, {{1, 0}, {1, 0}}},
       {{{5, 0}, {0, 0}}, {{6, 0}, {2, 0}}, {{7, 0}, {0, 2}}, {{8, 0}, {1, 1}}},
       {{{3, 0}, {1, 0}}, {{4, 0}, {0, 1}}}});
  const std::string out = report([&](auto& f) { dvp::vertex_points(f, vec({2, 1}), p); });
  EXPECT_NE(out.find("support 1 : 4  ->  3\n"), std::string::npos);
  // A group is reported under the index of its first support: the second group starts at 1 + 2 =
  // 3, and support 2 gets no line of its own.
  EXPECT_NE(out.find("support 3 : 2  ->  2\n"), std::string::npos);
  EXPECT_EQ(out.find("support 2 :"), std::string::npos);
  EXPECT_EQ(terms_of(p(1)), (terms{{{1, 0}, {2, 0}}, {{1, 0}, {0, 2}}, {{1, 0}, {0, 0}}}));
  EXPECT_EQ(terms_of(p(2)), (terms{{{6, 0}, {2, 0}}, {{7, 0}, {0, 2}}, {{5, 0}, {0, 0}}}));
  EXPECT_EQ(terms_of(p(3)), (terms{{{3, 0}, {1, 0}}, {{4, 0}, {0, 1}}}));
}

}  // namespace test_drivers_for_vertex_points
