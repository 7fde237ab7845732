// Lifting utilities of both twins: adaptive bounds, searches, conservative,
// induced, occurred and lower liftings on small subdivisions, constant
// liftings, Laurent polynomials lifted by lifted supports, matches in
// reversed order and the lifted supports of a subdivision.
#include <map>
#include <vector>

#include "../polyhedral_test_helpers.hpp"
#include "polyhedral/subdivisions/floating_integer_convertors.hpp"
#include "polyhedral/subdivisions/floating_lifting_utilities.hpp"
#include "polyhedral/subdivisions/integer_lifting_utilities.hpp"
#include "polynomials/generic_polynomial_arithmetic.hpp"

namespace quellix_test {
namespace test_lifting_utilities {

namespace ilu = quellix::integer_lifting_utilities;
namespace flu = quellix::floating_lifting_utilities;
namespace fic = quellix::floating_integer_convertors;
namespace ims = quellix::integer_mixed_subdivisions;
namespace gl = quellix::generic_lists;
using iarray = quellix::arrays_of_integer_vector_lists::array_of_lists;
using quellix::constraint_error;

// Component i of the array comes from element i - 1 of the argument; an empty element gives a null
// list, which the test on a cell without points uses.
iarray array_of(const std::vector<std::vector<point>>& lists) {
  iarray a(1, static_cast<integer>(lists.size()));
  for (integer i = 1; i <= a.last(); ++i) a(i) = list_of(lists[std::size_t(i - 1)]);
  return a;
}

ims::mixed_cell cell(const point& nor, const std::vector<std::vector<point>>& pts) {
  ims::mixed_cell c;
  c.nor = std::make_shared<ivector>(vec(nor));
  c.pts = std::make_shared<iarray>(array_of(pts));
  return c;
}

TEST(lifting_utilities, adaptive_bounds_and_searches) {
  // Supports of 1, 7, 8 and 100 points. The expected bounds agree with three times the number of
  // points, cut off at 23: 3, 21, then 23 instead of 24 and of 300. The sizes 7 and 8 sit on both
  // sides of the cut.
  std::vector<std::vector<point>> sizes(4);
  for (int k = 0; k < 1; ++k) sizes[0].push_back({k});
  for (int k = 0; k < 7; ++k) sizes[1].push_back({k});
  for (int k = 0; k < 8; ++k) sizes[2].push_back({k});
  for (int k = 0; k < 100; ++k) sizes[3].push_back({k});
  const iarray a = array_of(sizes);
  EXPECT_EQ(entries(ilu::adaptive_lifting(a)), (point{3, 21, 23, 23}));
  const auto f = flu::adaptive_lifting(fic::convert(a));
  EXPECT_EQ((std::vector<double>(f.begin(), f.end())), (std::vector<double>{3, 21, 23, 23}));
  // (1, 0) occurs with the liftings 7 and 9, and the search returns the first in the list. For a
  // missing point it returns 0, which is also a valid lifting, so found is what tells the two
  // cases apart.
  const ilist l = list_of({{0, 0, 5}, {1, 0, 7}, {1, 0, 9}});
  bool found = false;
  EXPECT_EQ(ilu::search_lifting(l, vec({1, 0}), found), 7);
  EXPECT_TRUE(found);
  EXPECT_EQ(ilu::search_lifting(l, vec({2, 2}), found), 0);
  EXPECT_FALSE(found);
  EXPECT_EQ(flu::search_lifting(fic::convert(l), fic::convert(vec({2, 2})), found), 0.0);
  EXPECT_FALSE(found);
  EXPECT_EQ(entries(ilu::search_and_lift(l, vec({1, 0}))), (point{1, 0, 7}));
  // A point without a match comes back unlifted, one entry shorter than a lifted one.
  EXPECT_EQ(entries(ilu::search_and_lift(l, vec({2, 2}))), (point{2, 2}));
}

TEST(lifting_utilities, conservative_and_lower_liftings) {
  const auto flat = cell({0, 0, 1}, {{{0, 0, 0}}});
  const auto fflat = fic::convert(flat);
  // The point of the cell gives the inner product 0 with the normal (0, 0, 1). A new point must
  // lie strictly above that level, so the lifting 1 results, whatever lower lifting the point came
  // with, here 0 or -2.5.
  EXPECT_EQ(flu::conservative_lifting(fflat, 1, fic::convert(vec({1, 1, 0}))), 1.0);
  quellix::standard_floating_vectors::vector q(1, 3);
  q(1) = 1.0;
  q(2) = 1.0;
  q(3) = -2.5;
  EXPECT_EQ(flu::conservative_lifting(fflat, 1, q), 1.0);
  EXPECT_EQ(ilu::conservative_lifting(flat, 1, vec({1, 1, -2})), 1);
  EXPECT_EQ(ilu::conservative_lifting(flat, 1, vec({1, 1, 3})), 3);  // above: kept
  const auto tilted = cell({1, 0, 2}, {{{0, 0, 2}}});
  // The cell has the level 2*2 = 4 in the direction (1, 0, 2). The point (1, 0, t) gives 1 + 2t,
  // which exceeds 4 from t = 2 on among the integers.
  EXPECT_EQ(ilu::conservative_lifting(tilted, 1, vec({1, 0, 0})), 2);
  // The last entry of this normal is 0, so no lifting changes the inner product -1, although it is
  // below the level 0; the point keeps its lifting 0.
  EXPECT_EQ(ilu::conservative_lifting(cell({1, 0, 0}, {{{0, 0, 2}}}), 1, vec({-1, 0, 0})), 0);
  // a subdivision raises cell after cell
  ims::mixed_subdivision s, last;
  gl::append(s, last, flat);
  gl::append(s, last, tilted);
  // The first cell raises -5 to 1; for the second, 1 + 2*1 = 3 is still not above 4, so the
  // lifting becomes 2.
  EXPECT_EQ(ilu::conservative_lifting(s, 1, vec({1, 0, -5})), 2);
  // The origin belongs to the cell and keeps 0. The next point, (1, 1, 7), comes down to 1, the
  // least integer above the level 0.
  EXPECT_EQ(ilu::lower_lifting(flat, 1, vec({0, 0, 0})), 0);
  EXPECT_EQ(ilu::lower_lifting(flat, 1, vec({1, 1, 7})), 1);
  // Clearing both cells would take the lifting 2, as shown above, but lowering does not go beyond
  // the lifting 1 that the point has.
  EXPECT_EQ(ilu::lower_lifting(s, 1, vec({1, 0, 1})), 1);  // stops at its own lifting
  // A component without points gives no level to compare with, so the call raises.
  EXPECT_THROW(ilu::conservative_lifting(cell({0, 0, 1}, {{}}), 1, vec({1, 1, 0})),
               quellix::lists_of_integer_vectors::vector_lists::list_is_null);
}

TEST(lifting_utilities, induced_occurred_and_lifted_supports) {
  // two cells of one component; (1, 0) lies in the second only
  ims::mixed_subdivision s, last;
  gl::append(s, last, cell({0, 1}, {{{0, 3}}}));
  gl::append(s, last, cell({-1, 1}, {{{0, 3}, {1, 4}}}));
  EXPECT_EQ(entries(ilu::induced_lifting(s, 1, vec({1}))), (point{1, 4}));
  // Without cells there is nothing to search or to clear, and the point gets the lifting 1.
  EXPECT_EQ(entries(ilu::induced_lifting(ims::mixed_subdivision(), 1, vec({5}))), (point{5, 1}));
  // The mixture 2 lets the single component stand for two equal supports, so the first of the two
  // lists below is used and the list with (9) is passed over. The result has one list, not two.
  const quellix::standard_integer_vectors::vector mix = vec({2});
  const iarray points = array_of({{{0}, {1}, {2}}, {{9}}});
  const iarray induced = ilu::induced_lifting(1, mix, points, s);
  ASSERT_EQ(induced.last(), 1);
  EXPECT_EQ(points_of(induced(1))[0], (point{0, 3}));
  EXPECT_EQ(points_of(induced(1))[1], (point{1, 4}));
  // (2) lies in no cell, but it keeps its place with a lifting of its own. occurred_lifting below
  // drops such points.
  EXPECT_EQ(points_of(induced(1)).size(), 3u);
  // A mixture of 3 asks for three supports where two are given.
  EXPECT_THROW(ilu::induced_lifting(1, vec({3}), points, s), constraint_error);
  const auto fs = fic::convert(s);
  const auto occurred = flu::occurred_lifting(1, mix, fic::convert(points), fs);
  EXPECT_EQ(points_of(fic::convert(occurred(1))), (std::vector<point>{{0, 3}, {1, 4}}));
  const auto none = flu::occurred_lifting(1, mix, fic::convert(points), {});
  EXPECT_TRUE(gl::is_null(none(1)));
  // (0, 3) is in both cells and is listed once.
  const auto lifted = flu::lifted_supports(1, fs);
  EXPECT_EQ(points_of(fic::convert(lifted(1))), (std::vector<point>{{0, 3}, {1, 4}}));
}

TEST(lifting_utilities, constant_lifting_perform_lifting_and_copies) {
  ilist first, last;
  ilu::constant_lifting(list_of({{1, 2}, {3, 4}}), 7, first, last);
  // first and last carry over from the previous call, so this list goes behind the one lifted to 7
  // instead of replacing it.
  ilu::constant_lifting(list_of({{5, 6}}), 8, first, last);
  EXPECT_EQ(points_of(first), (std::vector<point>{{1, 2, 7}, {3, 4, 7}, {5, 6, 8}}));
  // 3 x1^2 + 2 x2 lifted by ((2,0,5), (0,1,0), (1,1,4))
  ilu::laur p;
  quellix::standard_complex_laurentials::term t;
  t.cf = {3.0, 0.0};
  t.dg = std::make_shared<ivector>(vec({2, 0}));
  quellix::generic_polynomials::add(p, t);
  t.cf = {2.0, 0.0};
  t.dg = std::make_shared<ivector>(vec({0, 1}));
  quellix::generic_polynomials::add(p, t);
  EXPECT_EQ(ilu::coefficient(p, vec({0, 1})).re, 2.0);
  // An exponent without a term has the coefficient 0.
  EXPECT_EQ(ilu::coefficient(p, vec({1, 1})).re, 0.0);
  // Each exponent vector is looked up among the lifted points and extended by its lifting. (1, 1,
  // 4) belongs to no term of p, so it adds none.
  const ilu::laur q = ilu::perform_lifting(2, list_of({{2, 0, 5}, {0, 1, 0}, {1, 1, 4}}), p);
  // Collecting the terms in a map makes the comparison independent of their order in the
  // polynomial.
  std::map<point, double> terms;
  for (const auto& term : items(q.terms())) terms[entries(*term.dg)] = term.cf.re;
  EXPECT_EQ(terms, (std::map<point, double>{{{2, 0, 5}, 3.0}, {{0, 1, 0}, 2.0}}));
  // matches of (a, b, c) come as those of (c, b, a)
  const ilist lifted = list_of({{1, 1, 5}, {2, 2, 6}});
  const ilist copies = ilu::copy_lifting(lifted, list_of({{1, 1}, {9, 9}, {2, 2}}));
  // (9, 9) has no match and stays in the list without a lifting.
  EXPECT_EQ(points_of(copies), (std::vector<point>{{2, 2, 6}, {9, 9}, {1, 1, 5}}));
}

}  // namespace test_lifting_utilities
}  // namespace quellix_test
