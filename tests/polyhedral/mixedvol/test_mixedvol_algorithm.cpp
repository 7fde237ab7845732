#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../../bench/mixedvol_setup.hpp"
#include "../../common/allocation_counting.hpp"
#include "../../common/seeded_random.hpp"
#include "../../common/threads_setting.hpp"
#include "../index_tree_helpers.hpp"
#include "../laurent_test_helpers.hpp"
#include "../mixedvol_cell_listing.hpp"
#include "../mixedvol_test_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "../system_supports.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/mixedvol/drivers_for_mixedvol_algorithm.hpp"
#include "polyhedral/mixedvol/drivers_for_static_lifting.hpp"
#include "polyhedral/mixedvol/mixed_volume.hpp"
#include "polyhedral/mixedvol/mixedvol_algorithm.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"

namespace test_mixedvol_algorithm {

using namespace quellix;
using index_tree_test::values;
using index_tree_test::written_by;
using quellix_test::point;
using quellix_test::supports_of;
namespace mva = mixedvol_algorithm;
namespace gl = generic_lists;
namespace lfv = lists_of_floating_vectors;
namespace fms = floating_mixed_subdivisions;
using support = std::vector<point>;
using lifted_point = std::vector<double>;

// The vertex array (from 0) of the given points.
mva::vecvec vertex_array(const std::vector<point>& pts) {
  mva::vecvec v(0, static_cast<integer>(pts.size()) - 1);
  for (std::size_t k = 0; k < pts.size(); ++k)
    v(static_cast<integer>(k)) = std::make_shared<mva::ivector>(quellix_test::vec_from(0, pts[k]));
  return v;
}

std::vector<lifted_point> lifted_points(const lfv::list& l) {
  std::vector<lifted_point> r;
  for (const auto& v : items(l)) r.push_back(quellix_test::floating_entries(*v));
  return r;
}

// The coordinates of the lifted points of a list, without the lifting.
std::set<point> coordinates_of(const lfv::list& l) {
  std::set<point> r;
  for (const lifted_point& p : lifted_points(l)) {
    point x;
    for (std::size_t j = 0; j + 1 < p.size(); ++j) x.push_back(static_cast<integer>(p[j]));
    r.insert(x);
  }
  return r;
}

std::vector<fms::mixed_cell> cells_of(const fms::mixed_subdivision& s) {
  std::vector<fms::mixed_cell> r;
  for (const auto& c : items(s)) r.push_back(c);
  return r;
}

using computation = quellix_test::mixedvol_computation;

TEST(MixedvolAlgorithm, ExtractionFlattensTheSupports) {
  auto a = supports_of({{{1, 2}, {3, 4}}, {{5, 6}}});
  mva::ivector first, sizes;
  integer m = 0;
  mva::link_to_ivector coordinates;
  mva::extract_supports(2, a, first, sizes, m, coordinates);
  EXPECT_EQ(values(first), (std::vector<integer>{1, 3}));
  EXPECT_EQ(values(sizes), (std::vector<integer>{2, 1}));
  EXPECT_EQ(m, 3);
  EXPECT_EQ(coordinates->first(), 1);
  EXPECT_EQ(values(*coordinates), (std::vector<integer>{1, 2, 3, 4, 5, 6}));
  // The flattened array shares the supports' own links.
  mva::vecvec links(1, 3);
  mva::flatten_supports(2, 3, a, first, links);
  EXPECT_EQ(links(1).get(), lists_of_integer_vectors::head_of(a(1)).get());
  EXPECT_EQ(links(3).get(), lists_of_integer_vectors::head_of(a(2)).get());
  // A point with three coordinates in two unknowns.
  auto wide = supports_of({{{1, 2, 3}}, {{5, 6}}});
  EXPECT_THROW(mva::extract_supports(2, wide, first, sizes, m, coordinates), constraint_error);
  arrays_of_integer_vector_lists::deep_clear(a);
  arrays_of_integer_vector_lists::deep_clear(wide);
  // From a polynomial system, each polynomial's exponents in term order.
  using laurent_test::mono;
  const auto p = laurent_test::system<standard_complex_poly_systems::poly_sys>(
      {{mono{{1, 0}, {2, 1}}, mono{{3, 0}, {0, 0}}}, {mono{{1, 0}, {0, 1}}}});
  mva::extract_supports(2, p, first, sizes, m, coordinates);
  EXPECT_EQ(values(first), (std::vector<integer>{1, 3}));
  EXPECT_EQ(values(sizes), (std::vector<integer>{2, 1}));
  EXPECT_EQ(values(*coordinates), (std::vector<integer>{2, 1, 0, 0, 0, 1}));
  // From a Laurent system, negative exponents kept.
  const auto q = laurent_test::system<standard_complex_laur_systems::laur_sys>(
      {{mono{{1, 0}, {-1, 2}}}, {mono{{1, 0}, {0, -3}}, mono{{2, 0}, {1, 1}}}});
  mva::extract_supports(2, q, first, sizes, m, coordinates);
  EXPECT_EQ(values(first), (std::vector<integer>{1, 2}));
  EXPECT_EQ(values(sizes), (std::vector<integer>{1, 2}));
  EXPECT_EQ(m, 3);
  const std::vector<integer> c = values(*coordinates);
  EXPECT_EQ(std::vector<integer>(c.begin(), c.begin() + 2), (std::vector<integer>{-1, 2}));
  const std::set<point> second = {{c[2], c[3]}, {c[4], c[5]}};
  EXPECT_EQ(second, (std::set<point>{{0, -3}, {1, 1}}));
}

TEST(MixedvolAlgorithm, WriteSupports) {
  const mva::vecvec pts = vertex_array({{1, 0}, {0, 0}, {-2, 3}});
  const std::string out = written_by([&] {
    mva::write_supports(2, mva::ivector(0, {0, 2, 3}), pts);
  });
  EXPECT_EQ(out, "The index set :  0 2 3\nSupport 1 :\n 1 0\n 0 0\nSupport 2 :\n -2 3\n");
}

TEST(MixedvolAlgorithm, ArtificialOrigins) {
  // Support 0 lacks the origin, support 1 holds it; the start beyond r
  // keeps its value.
  mva::vecvec v = vertex_array({{1, 0}, {0, 1}, {1, 1}, {0, 0}, {4, 4}});
  mva::ivector starts(0, {0, 2, 4, 5});
  EXPECT_EQ(mva::number_of_occurrences(2, starts, v, mva::ivector(0, {0, 0})), 1);
  integer added = -1;
  mva::ivector positions;
  mva::add_artificial_origins(2, 2, starts, v, added, positions);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(values(positions), (std::vector<integer>{0}));
  EXPECT_EQ(positions.first(), 1);
  EXPECT_EQ(values(starts), (std::vector<integer>{0, 3, 5, 5}));
  EXPECT_EQ(quellix_test::points_of(v),
            (std::vector<point>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}}));
  // Nothing to add.
  mva::add_artificial_origins(2, 2, starts, v, added, positions);
  EXPECT_EQ(added, 0);
  EXPECT_EQ(values(starts), (std::vector<integer>{0, 3, 5, 5}));
}

// The lifting of the vertices: in [1, 5) without origins, the draws in
// [-1, 1) and the bound for the origins with them.
TEST(MixedvolAlgorithm, LiftingValues) {
  standard_random_numbers::set_seed(4242);
  struct case_t {
    std::vector<support> sups;
    double bound;
    std::vector<integer> origin_at;  // positions in the vertex array
  };
  const std::vector<case_t> cases = {
      {{{{1, 0}, {0, 1}, {1, 1}}, {{2, 0}, {0, 0}, {0, 2}}}, 0.0, {}},
      {{{{1, 0}, {0, 0}}, {{0, 0}, {0, 1}, {1, 1}}}, 50.0, {}},
      {{{{1, 0}, {0, 1}}, {{1, 1}, {2, 0}, {0, 0}}}, 50.0, {0}},
      {{{{1, 0}, {0, 1}}, {{1, 1}, {2, 0}, {3, 3}}}, -7.5, {0, 3}},
      {{{{1, 0}, {0, 1}}, {{0, 1}, {1, 0}}}, 1.0E3, {0}},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    auto a = supports_of(cases[c].sups);
    mva::ivector first, sizes, mixture, vstarts;
    mva::link_to_ivector coordinates, perm;
    integer m = 0, r = 0, size = 0, count = 0, volume = 0;
    mva::extract_supports(2, a, first, sizes, m, coordinates);
    cell_stack::cellstack cells;
    mva::vecvec vertices;
    mva::fvector lifting;
    mva::mv(2, m, first, sizes, *coordinates, cases[c].bound, cells, r, mixture, perm, vstarts,
            vertices, lifting, size, count, volume);
    const std::vector<integer>& origins = cases[c].origin_at;
    EXPECT_EQ(lifting.first(), 0);
    EXPECT_EQ(lifting.last(), vstarts(r) - 1) << "case " << c;
    for (integer k = 0; k < vstarts(r); ++k) {
      if (std::find(origins.begin(), origins.end(), k) != origins.end()) {
        EXPECT_EQ(values(*vertices(k)), (point{0, 0})) << "case " << c;
        EXPECT_EQ(lifting(k), cases[c].bound) << "case " << c;
      } else if (origins.empty()) {
        EXPECT_GE(lifting(k), 1.0) << "case " << c;
        EXPECT_LT(lifting(k), 5.0) << "case " << c;
      } else {
        EXPECT_GE(lifting(k), -1.0) << "case " << c;
        EXPECT_LT(lifting(k), 1.0) << "case " << c;
      }
    }
    // Every origin is the first vertex of its support.
    for (integer k : origins) {
      bool first_of_support = false;
      for (integer i = 0; i < r; ++i) first_of_support = first_of_support || vstarts(i) == k;
      EXPECT_TRUE(first_of_support) << "case " << c;
    }
    EXPECT_EQ(cell_stack::cs_count(cells), count);
    arrays_of_integer_vector_lists::deep_clear(a);
  }
}

TEST(MixedvolAlgorithmEntry, TwoLines) {
  standard_random_numbers::set_seed(17);
  computation c(2, {{{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}}, 0.0);
  EXPECT_EQ(c.r, 2);
  EXPECT_EQ(c.mix->first(), 1);
  EXPECT_EQ(values(*c.mix), (std::vector<integer>{1, 1}));
  EXPECT_EQ(c.perm->first(), 0);
  EXPECT_EQ(c.mv, 1);
  const auto cells = cells_of(c.sub);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(coordinates_of((*cells[0].pts)(1)), (std::set<point>{{0, 0}, {1, 0}}));
  EXPECT_EQ(coordinates_of((*cells[0].pts)(2)), (std::set<point>{{0, 0}, {0, 1}}));
  for (integer i = 1; i <= 2; ++i)
    for (const lifted_point& p : lifted_points((*cells[0].pts)(i))) {
      EXPECT_GE(p[2], 1.0);
      EXPECT_LT(p[2], 5.0);
    }
  EXPECT_EQ(cells[0].nor->first(), 1);
  EXPECT_EQ(cells[0].nor->last(), 3);
  EXPECT_EQ((*cells[0].nor)(3), 1.0);
  EXPECT_EQ(cells[0].sub, nullptr);
}

TEST(MixedvolAlgorithmEntry, OneSupportTwice) {
  standard_random_numbers::set_seed(18);
  computation c(2, {{{0, 0}, {1, 0}, {0, 1}}, {{0, 1}, {0, 0}, {1, 0}}}, 0.0);
  EXPECT_EQ(c.r, 1);
  EXPECT_EQ(values(*c.mix), (std::vector<integer>{2}));
  EXPECT_EQ(c.mv, 1);
  const auto cells = cells_of(c.sub);
  ASSERT_EQ(cells.size(), 1u);
  ASSERT_EQ(cells[0].pts->last(), 1);
  EXPECT_EQ(lifted_points((*cells[0].pts)(1)).size(), 3u);
}

// With r = n the point lists follow the input order of the polynomials,
// whatever order the preprocessing chose: support 1 has more vertices and
// goes second in the search.
TEST(MixedvolAlgorithmEntry, InputOrderOfThePointLists) {
  standard_random_numbers::set_seed(19);
  const std::vector<support> sups = {{{0, 0}, {2, 0}, {0, 2}, {1, 1}}, {{0, 0}, {1, 1}}};
  computation c(2, sups, 0.0);
  EXPECT_EQ(values(*c.perm), (std::vector<integer>{1, 0}));
  // The width of the triangle across the segment's direction (1, 1).
  EXPECT_EQ(c.mv, 4);
  for (const fms::mixed_cell& cell : cells_of(c.sub))
    for (integer i = 1; i <= 2; ++i)
      for (const point& x : coordinates_of((*cell.pts)(i)))
        EXPECT_NE(std::find(sups[std::size_t(i - 1)].begin(), sups[std::size_t(i - 1)].end(), x),
                  sups[std::size_t(i - 1)].end());
}

TEST(MixedvolAlgorithmEntry, CellsOfTheStackInReverseOrder) {
  // Two supports (0,0), (1,0), (0,1) at 0..2 and 3..5 with a lifting; the
  // three cells A, B, C have independent edges.
  const mva::vecvec v = vertex_array({{0, 0}, {1, 0}, {0, 1}, {0, 0}, {1, 0}, {0, 1}});
  const mva::fvector lifting(0, {1.0, 2.0, 3.0, 1.5, 2.5, 3.5});
  const mva::ivector mixture(0, {1, 1});
  const std::vector<std::vector<integer>> labels = {{0, 1, 3, 5}, {0, 2, 3, 4}, {1, 2, 3, 4}};
  cell_stack::cellstack cells;
  cell_stack::cs_init(cells, 4);
  for (const auto& l : labels) cell_stack::cs_push(cells, quellix_test::vec_from(0, l));
  fms::mixed_subdivision sub;
  mva::create_mixed_cell_configuration(2, 2, 4, 3, mixture, v, lifting, cells, sub);
  const auto made = cells_of(sub);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(cell_stack::cs_count(cells), 1);
  EXPECT_EQ(values(*cell_stack::cs_cur(cells)), labels[0]);
  // C, B, A: each cell's lists hold the points of its labels, lifted.
  for (std::size_t k = 0; k < 3; ++k) {
    const std::vector<integer>& l = labels[2 - k];
    for (integer i = 1; i <= 2; ++i) {
      std::vector<lifted_point> expected;
      for (integer h = 0; h < 2; ++h) {
        const integer q = l[std::size_t(2 * (i - 1) + h)];
        expected.push_back({double((*v(q))(0)), double((*v(q))(1)), lifting(q)});
      }
      EXPECT_EQ(lifted_points((*made[k].pts)(i)), expected) << "cell " << k;
      // The normal (a, 1) gives both lifted points of a list one value.
      const fms::vector& nor = *made[k].nor;
      EXPECT_EQ(nor(3), 1.0);
      auto value = [&](const lifted_point& p) { return p[0] * nor(1) + p[1] * nor(2) + p[2]; };
      EXPECT_NEAR(value(expected[0]), value(expected[1]), 1.0E-12) << "cell " << k;
    }
  }
  // The permuted form puts distinct support i into list perm(i) + 1.
  fms::mixed_subdivision swapped;
  mva::create_mixed_cell_configuration(2, 2, 4, 1, mixture, mva::ivector(0, {1, 0}), v, lifting,
                                       cells, swapped);
  const auto one = cells_of(swapped);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(lifted_points((*one[0].pts)(2)), (std::vector<lifted_point>{{0, 0, 1.0}, {1, 0, 2.0}}));
  EXPECT_EQ(lifted_points((*one[0].pts)(1)), (std::vector<lifted_point>{{0, 0, 1.5}, {0, 1, 3.5}}));
  EXPECT_EQ(cell_stack::cs_count(cells), 1);
  fms::deep_clear(sub);
  fms::deep_clear(swapped);
}

// Supports without a mixed cell: the mixed volume is 0 and the
// subdivision is left as it was.
TEST(MixedvolAlgorithmEntry, NoMixedCell) {
  standard_random_numbers::set_seed(20);
  for (const auto& sups : std::vector<std::vector<support>>{
           {{{1, 1}}, {{0, 0}, {1, 1}}},
           {{{0, 0}, {1, 0}}, {{0, 0}, {2, 0}}},
           {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {2, 1, 0}}}}) {
    const integer n = static_cast<integer>(sups.size());
    auto a = supports_of(sups);
    fms::mixed_subdivision sub;
    integer r = 0;
    natural mv = -1;
    standard_integer_vectors::link_to_vector mix, perm;
    drivers_for_mixedvol_algorithm::mixed_volume_computation(n, a, 0.0, r, mix, perm, sub, mv);
    EXPECT_EQ(mv, 0);
    EXPECT_TRUE(gl::is_null(sub));
    // A subdivision that holds a cell keeps it, alone.
    fms::mixed_subdivision last;
    gl::append(sub, last, quellix_test::floating_cell({0, 0, 1}, {{{0, 0, 0}}}));
    drivers_for_mixedvol_algorithm::mixed_volume_computation(n, a, 0.0, r, mix, perm, sub, mv);
    EXPECT_EQ(mv, 0);
    EXPECT_EQ(gl::length_of(sub), 1);
    fms::deep_clear(sub);
    arrays_of_integer_vector_lists::deep_clear(a);
  }
}

// All monomials of degree at most d in n unknowns.
support dense(integer n, integer d) {
  support s;
  point x(static_cast<std::size_t>(n), 0);
  for (;;) {
    integer sum = 0;
    for (integer e : x) sum += e;
    if (sum <= d) s.push_back(x);
    std::size_t j = 0;
    while (j < x.size() && x[j] == d) x[j++] = 0;
    if (j == x.size()) return s;
    ++x[j];
  }
}

TEST(MixedvolAlgorithmEntry, MixedVolumesKnownFromTheory) {
  standard_random_numbers::set_seed(21);
  EXPECT_EQ(computation(2, {dense(2, 2), dense(2, 2)}, 0.0).mv, 4);
  EXPECT_EQ(computation(3, {dense(3, 2), dense(3, 2), dense(3, 2)}, 0.0).mv, 8);
  EXPECT_EQ(computation(2, {{{2, 0}, {1, 0}}, {{0, 2}, {0, 1}}}, 0.0).mv, 1);
  EXPECT_EQ(computation(5, quellix_test::cyclic_supports(5), 0.0).mv, 70);
  test_support::seeded_random rng(58);
  for (int trial = 0; trial < 6; ++trial) {
    const integer d1 = rng.between(1, 3), d2 = rng.between(1, 3), d3 = rng.between(1, 3);
    const computation c(3, {dense(3, d1), dense(3, d2), dense(3, d3)}, 0.0);
    EXPECT_EQ(c.mv, d1 * d2 * d3) << d1 << " " << d2 << " " << d3;
    integer distinct = 1 + (d2 != d1) + (d3 != d1 && d3 != d2);
    EXPECT_EQ(c.r, distinct);
  }
}

// The cells of a stack from the top down.
std::vector<std::vector<integer>> stacked_cells(cell_stack::cellstack& cells) {
  std::vector<std::vector<integer>> r;
  cell_stack::cs_top(cells);
  if (cell_stack::cs_isempty(cells)) return r;
  do r.push_back(values(*cell_stack::cs_cur(cells)));
  while (cell_stack::cs_next(cells));
  return r;
}

// A search repeated on the preprocessed and lifted supports of the entry
// finds the same cells in the same order, and its walk (all its allocations
// less those of its working storage) on one thread allocates only for the
// pushes of its cells: the index tree and the level-zero list take their
// nodes and LP records from those that the first search released.
TEST(MixedvolAlgorithmEntry, ASecondSearchAllocatesOnlyThePushesOfItsCells) {
  struct example {
    const char* name;
    integer n;
    std::vector<support> sups;
  };
  const std::vector<example> examples = {
      {"cyclic 5", 5, quellix_test::cyclic_supports(5)},
      {"cyclic 6", 6, quellix_test::cyclic_supports(6)},
      {"two quadrics and a cubic", 3, {dense(3, 2), dense(3, 3), dense(3, 2)}}};
  standard_random_numbers::set_seed(57);
  for (const example& e : examples) {
    auto a = supports_of(e.sups);
    mva::ivector first, sizes, mixture, starts;
    mva::link_to_ivector coordinates, perm;
    mva::vecvec vertices;
    mva::fvector lifting;
    integer m = 0, r = 0, cs = 0, cells = 0, volume = 0;
    mva::extract_supports(e.n, a, first, sizes, m, coordinates);
    arrays_of_integer_vector_lists::deep_clear(a);
    cell_stack::cellstack before;
    {
      const quellix_test::threads_setting one_thread("1");
      // The tree search, whose released nodes and records the second
      // search takes (the solvers' route may track the cells instead).
      mva::mv(e.n, m, first, sizes, *coordinates, 0.0, before, r, mixture, perm, starts, vertices,
              lifting, cs, cells, volume, nullptr, true, false);
    }
    ASSERT_GT(cells, 0) << e.name;
    // The allocations of one push.
    std::size_t push = 0;
    {
      cell_stack::cellstack one;
      cell_stack::cs_init(one, cs);
      const mva::ivector labels(0, cs - 1);
      quellix_test::counting_scope scope;
      cell_stack::cs_push(one, labels);
      push = scope.count();
    }
    cell_stack::cellstack again;
    cell_stack::cs_init(again, cs);
    integer cells_again = 0, volume_again = 0;
    std::size_t search = 0;
    {
      quellix_test::counting_scope scope;
      // On the calling thread alone: the workers of a parallel search make
      // their own tables and cell stacks.
      mixed_volume::mixedvol(e.n, r, cs, mixture, starts, vertices, lifting, again, cells_again,
                             volume_again, nullptr, true, 1);
      search = scope.count();
    }
    EXPECT_EQ(cells_again, cells) << e.name;
    EXPECT_EQ(volume_again, volume) << e.name;
    EXPECT_EQ(stacked_cells(again), stacked_cells(before)) << e.name;
    const std::size_t setup =
        bench_mixedvol::setup_allocations(e.n, r, mixture, starts, vertices, lifting, cs);
    ASSERT_GE(search, setup) << e.name;
    EXPECT_EQ(search - setup, push * static_cast<std::size_t>(cells)) << e.name;
  }
}

// Random supports against the mixed volume by static lifting and pruning,
// and every cell a fine mixed cell of the lifting: mix(k) + 1 points per
// list, all of one value under the normal.
TEST(MixedvolAlgorithmEntry, AgainstStaticLifting) {
  test_support::seeded_random rng(59);
  standard_random_numbers::set_seed(rng.between(1, 1000000));
  for (int trial = 0; trial < 30; ++trial) {
    const integer n = 2 + trial % 2;
    std::vector<support> sups(static_cast<std::size_t>(n));
    for (support& s : sups) {
      std::set<point> pts;
      while (pts.size() < std::size_t(2 + rng.below(5))) {
        point x(static_cast<std::size_t>(n));
        for (integer& e : x) e = rng.between(0, 3);
        pts.insert(x);
      }
      s.assign(pts.begin(), pts.end());
    }
    if (trial % 4 == 0) sups[1] = sups[0];
    auto a = supports_of(sups);
    const integer expected = mixed_volume_computation::mixed_volume(n, a);
    arrays_of_integer_vector_lists::deep_clear(a);
    const computation c(n, sups, 0.0);
    EXPECT_EQ(c.mv, expected) << "trial " << trial;
    for (const fms::mixed_cell& cell : cells_of(c.sub)) {
      ASSERT_EQ(cell.pts->last(), c.r);
      for (integer k = 1; k <= c.r; ++k) {
        const auto pts = lifted_points((*cell.pts)(k));
        EXPECT_EQ(integer(pts.size()), (*c.mix)(k) + 1) << "trial " << trial;
        auto value = [&](const lifted_point& p) {
          double s = 0.0;
          for (integer j = 1; j <= n + 1; ++j) s += p[std::size_t(j - 1)] * (*cell.nor)(j);
          return s;
        };
        for (const lifted_point& p : pts) EXPECT_NEAR(value(p), value(pts[0]), 1.0E-9);
      }
    }
  }
}

using quellix_test::katsura_supports;

// The mixed volume of katsura n against static lifting; it misses the
// roots with a zero coordinate (for n = 2 the second polynomial is x1 times
// a linear one), which the stable mixed volume counts: all 2^n.
TEST(MixedvolAlgorithmEntry, Katsura) {
  test_support::seeded_random rng(60);
  for (integer n = 2; n <= 5; ++n)
    for (int trial = 0; trial < (n < 5 ? 3 : 1); ++trial) {
      standard_random_numbers::set_seed(rng.between(1, 1000000));
      const natural plain = computation(n + 1, katsura_supports(n), 0.0).mv;
      EXPECT_LT(plain, 1 << n) << "katsura " << n;
      if (n < 5) {
        auto a = supports_of(katsura_supports(n));
        EXPECT_EQ(plain, mixed_volume_computation::mixed_volume(n + 1, a)) << "katsura " << n;
        arrays_of_integer_vector_lists::deep_clear(a);
      }
      // The lifting bound n (n + 1) d^n of n + 1 unknowns and degree 2.
      const double bound = (n + 1) * (n + 2) * std::pow(2.0, n + 1);
      computation stable(n + 1, katsura_supports(n), bound);
      natural mv = -1, smv = -1, tmv = -1;
      drivers_for_static_lifting::floating_volume_computation(n + 1, bound, *stable.mix, stable.sub,
                                                              mv, smv, tmv);
      EXPECT_EQ(mv, plain) << "katsura " << n;
      EXPECT_EQ(smv, 1 << n) << "katsura " << n;
    }
}

TEST(MixedvolAlgorithmEntry, SmallAndDegenerateSupports) {
  standard_random_numbers::set_seed(22);
  // One unknown: the length of the segment.
  EXPECT_EQ(computation(1, {{{3}, {0}, {1}}}, 0.0).mv, 3);
  EXPECT_EQ(computation(1, {{{3}, {5}}}, 0.0).mv, 2);
  EXPECT_EQ(computation(1, {{{3}, {5}}}, 10.0).mv, 5);
  // Supports of one point; an empty support (a zero polynomial) is refused
  // by the search.
  EXPECT_EQ(computation(2, {{{1, 1}}, {{2, 2}}}, 0.0).mv, 0);
  EXPECT_EQ(computation(2, {{{1, 1}}, {{1, 1}}}, 0.0).mv, 0);
  EXPECT_THROW(computation(2, {{{0, 0}, {1, 0}}, {}}, 0.0), constraint_error);
  EXPECT_THROW(computation(2, {{}, {}}, 0.0), constraint_error);
}

TEST(MixedvolAlgorithmEntry, DuplicatePointsStopTheComputation) {
  auto a = supports_of({{{0, 0}, {1, 0}, {0, 1}}, {{1, 1}, {0, 0}, {1, 1}}});
  fms::mixed_subdivision sub;
  integer r = 0;
  natural mv = -1;
  standard_integer_vectors::link_to_vector mix, perm;
  const std::string out = written_by([&] {
    EXPECT_THROW(
        drivers_for_mixedvol_algorithm::mixed_volume_computation(2, a, 0.0, r, mix, perm, sub, mv),
        data_error);
  });
  EXPECT_EQ(out, "points 4 and 5 of support 2 are the same!\n");
  EXPECT_TRUE(gl::is_null(sub));
  EXPECT_EQ(mv, -1);
  arrays_of_integer_vector_lists::deep_clear(a);
}

// The counts of the search's work: taking them leaves the cells as they
// are, and the nodes with a cell below them form the paths of the cells,
// so per level they are among the nodes formed (and not pruned, below
// level 1, whose pruning status the walk does not consult), at least one
// and at most the cells, and no fewer than at the level above (every such
// node has such a child).
TEST(MixedvolSearchCounts, ProductiveNodesArePathsOfCells) {
  struct system {
    const char* name;
    integer n;
    std::vector<support> sups;
    double bound;
  };
  const std::vector<system> systems = {
      {"two lines", 2, {{{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}}, 0.0},
      {"cyclic 5", 5, quellix_test::cyclic_supports(5), 0.0},
      {"cyclic 5, stable", 5, quellix_test::cyclic_supports(5), 5 * 6 * std::pow(5.0, 5)},
      {"katsura 4", 5, quellix_test::katsura_supports(4), 0.0},
      {"katsura 4, stable", 5, quellix_test::katsura_supports(4), 5 * 6 * std::pow(2.0, 5)},
      {"noon 4", 4, quellix_test::noon_supports(4), 0.0}};
  for (const system& s : systems) {
    mixed_volume::search_counts c;
    const std::string listing =
        quellix_test::mixedvol_cell_listing(s.n, s.sups, s.bound, 5, &c, true, false);
    EXPECT_EQ(listing, quellix_test::mixedvol_cell_listing(s.n, s.sups, s.bound, 5)) << s.name;
    const std::int64_t cells = std::stoll(listing.substr(listing.find(' ') + 1));
    ASSERT_GT(cells, 0) << s.name;
    const std::size_t levels = c.formed.size();
    ASSERT_EQ(c.productive.size(), levels) << s.name;
    ASSERT_EQ(c.productive_programs.size(), levels) << s.name;
    EXPECT_EQ(c.productive[0], 0) << s.name;
    for (std::size_t l = 1; l < levels; ++l) {
      EXPECT_GE(c.productive[l], 1) << s.name << ", level " << l;
      EXPECT_LE(c.productive[l], cells) << s.name << ", level " << l;
      EXPECT_LE(c.productive[l], c.formed[l] - (l == 1 ? 0 : c.pruned[l]))
          << s.name << ", level " << l;
      if (l > 1) {
        EXPECT_GE(c.productive[l], c.productive[l - 1]) << s.name << ", level " << l;
      }
      EXPECT_LE(c.productive_programs[l], c.programs[l]) << s.name << ", level " << l;
      EXPECT_GE(c.productive_programs[l], l == 1 ? 0 : c.productive[l])
          << s.name << ", level " << l;
    }
  }
  // Two lines have one cell, so one node per level lies on its path; level
  // 1 also forms the second point of the first segment, with nothing after
  // it to pair with.
  mixed_volume::search_counts c;
  quellix_test::mixedvol_cell_listing(2, systems[0].sups, 0.0, 5, &c, true, false);
  EXPECT_EQ(c.productive, (std::vector<std::int64_t>{0, 1, 1, 1}));
  EXPECT_EQ(c.formed, (std::vector<std::int64_t>{0, 2, 1, 1}));
}

}  // namespace test_mixedvol_algorithm
