#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../index_tree_helpers.hpp"
#include "numbers/errors.hpp"
#include "polyhedral/mixedvol/relation_table.hpp"

namespace test_relation_table {

using namespace quellix;
using namespace quellix::relation_table;
using index_tree_test::values;
using point = std::vector<integer>;
using support = std::vector<point>;

// Flattened supports with their liftings, as the search passes them.
struct supports {
  integer dim = 0, nsup = 0, count = 0;
  standard_integer_vecvecs::vecvec points;
  ivector starts;
  fvector lifting;
  std::vector<integer> support_of;

  supports(integer n, const std::vector<support>& s, const std::vector<double>& w)
      : dim(n), nsup(static_cast<integer>(s.size())) {
    for (const support& t : s) count += static_cast<integer>(t.size());
    points = standard_integer_vecvecs::vecvec(0, count - 1);
    starts = ivector(0, nsup);
    lifting = fvector(0, count - 1);
    integer q = 0;
    for (integer k = 0; k < nsup; ++k) {
      starts(k) = q;
      for (const point& p : s[static_cast<std::size_t>(k)]) {
        auto v = std::make_shared<ivector>(0, n - 1);
        for (integer j = 0; j < n; ++j) (*v)(j) = p[static_cast<std::size_t>(j)];
        points(q) = v;
        lifting(q) = w[static_cast<std::size_t>(q)];
        support_of.push_back(k);
        ++q;
      }
    }
    starts(nsup) = q;
  }
  double coordinate(integer q, integer j) const { return (*points(q))(j); }
};

// Whether a x >= b has a solution, by Fourier-Motzkin elimination; every
// constraint is its coefficients followed by b.
bool feasible(std::vector<std::vector<double>> rows, integer n) {
  for (integer v = n - 1; v >= 0; --v) {
    std::vector<std::vector<double>> pos, neg, next;
    for (auto& r : rows) {
      const double c = r[static_cast<std::size_t>(v)];
      if (c > 0.0) {
        for (double& e : r) e /= c;
        pos.push_back(r);
      } else if (c < 0.0) {
        for (double& e : r) e /= -c;
        neg.push_back(r);
      } else {
        next.push_back(r);
      }
    }
    for (const auto& p : pos)
      for (const auto& q : neg) {
        std::vector<double> r(p.size());
        for (std::size_t j = 0; j < r.size(); ++j) r[j] = p[j] + q[j];
        r[static_cast<std::size_t>(v)] = 0.0;
        next.push_back(r);
      }
    rows = std::move(next);
  }
  for (const auto& r : rows)
    if (r[static_cast<std::size_t>(n)] > 1.0E-9) return false;
  return true;
}

// Whether one alpha makes both points lowest in their supports, with every
// inequality but those between the two points themselves tightened by
// margin (loosened for a negative margin).
bool related(const supports& s, integer i, integer j, double margin) {
  const integer n = s.dim;
  std::vector<std::vector<double>> rows;
  auto lowest = [&](integer x, integer other) {
    for (integer q = s.starts(s.support_of[static_cast<std::size_t>(x)]);
         q < s.starts(s.support_of[static_cast<std::size_t>(x)] + 1); ++q) {
      if (q == x) continue;
      const bool pair = q == other;
      std::vector<double> r(static_cast<std::size_t>(n) + 1);
      for (integer k = 0; k < n; ++k)
        r[static_cast<std::size_t>(k)] = s.coordinate(q, k) - s.coordinate(x, k);
      r[static_cast<std::size_t>(n)] = s.lifting(x) - s.lifting(q) + (pair ? 0.0 : margin);
      rows.push_back(r);
    }
  };
  lowest(i, j);
  lowest(j, i);
  return feasible(rows, n);
}

// A vertex q of its support: some alpha makes it strictly lowest.
bool is_vertex(const support& s, std::size_t q, integer n) {
  std::vector<std::vector<double>> rows;
  for (std::size_t p = 0; p < s.size(); ++p) {
    if (p == q) continue;
    std::vector<double> r(static_cast<std::size_t>(n) + 1);
    for (integer k = 0; k < n; ++k)
      r[static_cast<std::size_t>(k)] =
          s[p][static_cast<std::size_t>(k)] - s[q][static_cast<std::size_t>(k)];
    r[static_cast<std::size_t>(n)] = 1.0;
    rows.push_back(r);
  }
  return feasible(rows, n);
}

// The rank of the differences to the first point.
integer affine_rank(const support& s, integer n) {
  std::vector<std::vector<double>> m;
  for (std::size_t p = 1; p < s.size(); ++p) {
    m.emplace_back();
    for (integer k = 0; k < n; ++k)
      m.back().push_back(s[p][static_cast<std::size_t>(k)] - s[0][static_cast<std::size_t>(k)]);
  }
  integer rank = 0;
  for (integer col = 0; col < n && rank < static_cast<integer>(m.size()); ++col) {
    std::size_t piv = static_cast<std::size_t>(rank);
    while (piv < m.size() && m[piv][static_cast<std::size_t>(col)] == 0.0) ++piv;
    if (piv == m.size()) continue;
    std::swap(m[piv], m[static_cast<std::size_t>(rank)]);
    for (std::size_t r = 0; r < m.size(); ++r) {
      if (r == static_cast<std::size_t>(rank)) continue;
      const double f = m[r][static_cast<std::size_t>(col)] /
                       m[static_cast<std::size_t>(rank)][static_cast<std::size_t>(col)];
      for (integer k = 0; k < n; ++k)
        m[r][static_cast<std::size_t>(k)] -=
            f * m[static_cast<std::size_t>(rank)][static_cast<std::size_t>(k)];
    }
    ++rank;
  }
  return rank;
}

// A random support of vertices spanning n dimensions, coordinates 0..3.
support random_support(test_support::seeded_random& rng, integer n, int size) {
  for (;;) {
    support s;
    std::set<point> seen;
    while (static_cast<int>(s.size()) < size) {
      point p(static_cast<std::size_t>(n));
      for (integer& c : p) c = rng.between(0, 3);
      if (seen.insert(p).second) s.push_back(p);
    }
    support vertices;
    for (std::size_t q = 0; q < s.size(); ++q)
      if (is_vertex(s, q, n)) vertices.push_back(s[q]);
    if (affine_rank(vertices, n) == n) return vertices;
  }
}

struct result {
  boolean_matrix table;
  std::unique_ptr<zero_index_tree::l0_iml> list;
};

result run(const supports& s, bool garbage = true) {
  result r{boolean_matrix(0, s.count - 1, 0, s.count - 1),
           std::make_unique<zero_index_tree::l0_iml>()};
  for (integer i = 0; i < s.count; ++i)
    for (integer j = 0; j < s.count; ++j) r.table(i, j) = garbage;
  zero_index_tree::l0_iml_init(*r.list);
  reltable(s.dim, s.nsup, s.points, s.starts, s.lifting, r.table, *r.list);
  return r;
}

void expect_symmetric_without_diagonal(const boolean_matrix& t, integer count) {
  for (integer i = 0; i < count; ++i) {
    EXPECT_FALSE(t(i, i)) << i;
    for (integer j = 0; j < count; ++j) EXPECT_EQ(t(i, j), t(j, i)) << i << ", " << j;
  }
}

// The pairs (first, second) of the level-zero list.
std::set<std::pair<integer, integer>> listed_pairs(const zero_index_tree::l0_iml& list) {
  std::set<std::pair<integer, integer>> pairs;
  for (auto* f = list.head->next; f != nullptr; f = f->next)
    for (auto* s = f->inp; s != nullptr; s = s->next) pairs.insert({f->idx, s->point_index});
  return pairs;
}

// For random liftings of random vertex supports, an entry is true exactly
// when the two points are related (pairs too close to call are skipped).
TEST(RelationTable, EntriesAreTheRelatedPairs) {
  test_support::seeded_random rng(4051);
  int decided = 0, total = 0;
  for (int trial = 0; trial < 60; ++trial) {
    const integer n = 2 + rng.below(2);
    const int r = 1 + rng.below(3);
    std::vector<support> sups;
    for (int k = 0; k < r; ++k) sups.push_back(random_support(rng, n, n + 2 + rng.below(3)));
    std::vector<double> w;
    for (const support& t : sups)
      for (std::size_t q = 0; q < t.size(); ++q) w.push_back(rng.uniform(0.0, 1.0));
    const supports s(n, sups, w);
    const result res = run(s);
    expect_symmetric_without_diagonal(res.table, s.count);
    for (integer i = 0; i < s.count; ++i)
      for (integer j = i + 1; j < s.count; ++j) {
        ++total;
        if (related(s, i, j, 1.0E-3)) {
          ++decided;
          EXPECT_TRUE(res.table(i, j)) << "trial " << trial << " pair " << i << ", " << j;
        } else if (!related(s, i, j, -1.0E-3)) {
          ++decided;
          EXPECT_FALSE(res.table(i, j)) << "trial " << trial << " pair " << i << ", " << j;
        }
      }
    // Every related pair of the first support is in the level-zero list.
    std::set<std::pair<integer, integer>> expected;
    for (integer i = 0; i < s.starts(1); ++i)
      for (integer j = i + 1; j < s.starts(1); ++j)
        if (res.table(i, j)) expected.insert({i, j});
    EXPECT_EQ(listed_pairs(*res.list), expected) << "trial " << trial;
  }
  EXPECT_GT(decided, total * 9 / 10);
}

// One support: only pairs within it, each also in the level-zero list; the
// square of quadrics with a generic lifting has its four edges related
// and one of the two diagonals.
TEST(RelationTable, OneSupport) {
  const supports s(2, {{{0, 0}, {2, 0}, {0, 2}, {2, 2}}}, {0.0, 0.3, 0.5, 0.1});
  const result res = run(s);
  expect_symmetric_without_diagonal(res.table, 4);
  for (integer i = 0; i < 4; ++i)
    for (integer j = i + 1; j < 4; ++j)
      EXPECT_EQ(res.table(i, j), related(s, i, j, 0.0)) << i << ", " << j;
  EXPECT_TRUE(res.table(0, 1) && res.table(0, 2) && res.table(1, 3) && res.table(2, 3));
  EXPECT_NE(res.table(0, 3), res.table(1, 2));
  std::set<std::pair<integer, integer>> expected;
  for (integer i = 0; i < 4; ++i)
    for (integer j = i + 1; j < 4; ++j)
      if (res.table(i, j)) expected.insert({i, j});
  EXPECT_EQ(listed_pairs(*res.list), expected);
}

// A support of one point is lowest for every alpha: related to every point
// of the other supports, never to itself.
TEST(RelationTable, SupportsOfOnePoint) {
  const supports s(2, {{{0, 0}, {1, 0}, {0, 1}}, {{1, 1}}, {{0, 0}, {3, 1}, {1, 3}}},
                   {0.2, 0.7, 0.4, 0.9, 0.1, 0.6, 0.3});
  const result res = run(s);
  expect_symmetric_without_diagonal(res.table, 7);
  for (integer q = 0; q < 7; ++q) EXPECT_EQ(res.table(3, q), q != 3) << q;
  for (integer i = 0; i < 7; ++i)
    for (integer j = i + 1; j < 7; ++j) EXPECT_EQ(res.table(i, j), related(s, i, j, 0.0));
  const supports first(2, {{{2, 3}}, {{0, 0}, {1, 0}, {0, 1}}}, {0.5, 0.2, 0.7, 0.4});
  const result one = run(first);
  for (integer q = 1; q < 4; ++q) EXPECT_TRUE(one.table(0, q)) << q;
  EXPECT_TRUE(listed_pairs(*one.list).empty());
}

// Two runs on the same arguments: the same table and the same level-zero
// list, record for record in the order they were made.
TEST(RelationTable, RunsAreReproducible) {
  test_support::seeded_random rng(77);
  for (int trial = 0; trial < 10; ++trial) {
    const integer n = 3;
    const std::vector<support> sups = {random_support(rng, n, 6), random_support(rng, n, 5)};
    std::vector<double> w;
    for (const support& t : sups)
      for (std::size_t q = 0; q < t.size(); ++q) w.push_back(rng.uniform(0.0, 1.0));
    const supports s(n, sups, w);
    const result a = run(s, true), b = run(s, false);
    for (integer i = 0; i < s.count; ++i)
      for (integer j = 0; j < s.count; ++j) EXPECT_EQ(a.table(i, j), b.table(i, j));
    EXPECT_EQ(listed_pairs(*a.list), listed_pairs(*b.list));
    const index_tree_lp::lppl* ea = a.list->lp->next;
    const index_tree_lp::lppl* eb = b.list->lp->next;
    for (; ea != nullptr && eb != nullptr; ea = ea->next, eb = eb->next) {
      EXPECT_EQ(values(ea->data->basis_indices), values(eb->data->basis_indices));
      EXPECT_EQ(values(ea->data->point), values(eb->data->point));
      EXPECT_EQ(values(ea->data->basis_inverse), values(eb->data->basis_inverse));
    }
    EXPECT_EQ(ea, nullptr);
    EXPECT_EQ(eb, nullptr);
  }
}

// The same-support program of the point (0, 0) of the lifted square: its
// result alpha makes the point lowest, and the rows it holds are active.
// With no candidate at all no position is filled: the count is -1.
TEST(RelationTable, SameSupportProgram) {
  const std::vector<std::vector<double>> square = {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
  const std::vector<double> w = {0.4, 0.3, 0.5, 0.1};
  const integer n = 2, spare = 4, h = n + 1;
  matrix a(0, spare, 0, n + 1);
  ivector list(0, spare);
  for (integer q = 1; q < 4; ++q) {
    for (integer j = 0; j < n; ++j) a(q, j) = square[0][j] - square[q][j];
    a(q, n) = 1.0;
    a(q, h) = w[q] - w[0];
    list(q - 1) = q;
  }
  ivector basis(0, n + 1);
  fvector x(0, n + 1);
  matrix binv(0, n + 1, 0, n + 1);
  workspace work(n);
  const integer count = rltblp2_e(3, n, spare, a, h, list, basis, x, binv, work);
  EXPECT_EQ(count, n);
  EXPECT_EQ(list(3), spare);
  for (integer q = 1; q < 4; ++q) {
    EXPECT_EQ(a(q, n), 0.0);
    const double lhs = a(q, 0) * x(0) + a(q, 1) * x(1);
    EXPECT_LE(lhs, a(q, h) + 1.0E-9) << q;
    if (basis(0) == q || basis(1) == q) {
      EXPECT_NEAR(lhs, a(q, h), 1.0E-9) << q;
    }
  }
  EXPECT_EQ(rltblp2_e(0, n, spare, a, h, list, basis, x, binv, work), -1);
  EXPECT_EQ(basis(0), -1);
  EXPECT_EQ(basis(1), -1);
}

TEST(RelationTable, ArgumentsAreChecked) {
  const supports s(2, {{{0, 0}, {1, 0}, {0, 1}}}, {0.1, 0.2, 0.3});
  zero_index_tree::l0_iml list;
  zero_index_tree::l0_iml_init(list);
  boolean_matrix small(0, 1, 0, 1);
  EXPECT_THROW(reltable(2, 1, s.points, s.starts, s.lifting, small, list), constraint_error);
  boolean_matrix table(0, 2, 0, 2);
  EXPECT_THROW(reltable(2, 1, s.points, ivector(0, {1, 3}), s.lifting, table, list),
               constraint_error);
  EXPECT_THROW(reltable(2, 1, s.points, s.starts, fvector(0, {0.1}), table, list),
               constraint_error);
  EXPECT_THROW(reltable(3, 1, s.points, s.starts, s.lifting, table, list), constraint_error);
}

}  // namespace test_relation_table
