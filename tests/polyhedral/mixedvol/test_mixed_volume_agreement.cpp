// The mixed volume by every road of the layer against an exact reference:
// facet enumeration (plain, tree building, along the tree built), pruning
// over a random lifting, MixedVol, and inclusion-exclusion over the
// Euclidean volumes of the Minkowski sums of the supports in rational
// arithmetic. Random triples and quadruples of small supports in a small
// box, so that flat supports, parallel edges, repeated points and one list
// passed twice all come up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <set>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../implicit_lifting_test_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "../tree_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/continuation/bkk_bound_computations.hpp"
#include "polyhedral/mixedvol/drivers_for_mixedvol_algorithm.hpp"
#include "polyhedral/polytopes/trees_of_vectors.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"
#include "polyhedral/subdivisions/volumes.hpp"

namespace test_mixed_volume_agreement {

using namespace quellix_test;
using quellix::test_support::seeded_random;
using wide = std::int64_t;
using supports = std::vector<std::vector<point>>;

// ---------------------------------------------------------------------------
// The exact reference.

// A reduced fraction with a positive denominator.
struct rational {
  wide num = 0, den = 1;
};

rational fraction(wide p, wide q) {
  if (q < 0) {
    p = -p;
    q = -q;
  }
  const wide g = std::gcd(p, q);
  return g == 0 ? rational{} : rational{p / g, q / g};
}

rational operator+(const rational& a, const rational& b) {
  return fraction(a.num * b.den + b.num * a.den, a.den * b.den);
}

rational scaled(const rational& a, wide p, wide q) { return fraction(a.num * p, a.den * q); }

// A point or direction of at most four entries, those beyond the
// dimension d in use zero.
constexpr std::size_t max_dim = 4;
using pt = std::array<wide, max_dim>;
using point_set = std::vector<pt>;

wide dot(const pt& a, const pt& b) {
  wide s = 0;
  for (std::size_t i = 0; i < max_dim; ++i) s += a[i] * b[i];
  return s;
}

pt minus(const pt& a, const pt& b) {
  pt c{};
  for (std::size_t i = 0; i < max_dim; ++i) c[i] = a[i] - b[i];
  return c;
}

bool is_zero(const pt& v) {
  return std::all_of(v.begin(), v.end(), [](wide x) { return x == 0; });
}

std::size_t first_nonzero(const pt& v) {
  std::size_t i = 0;
  while (i < max_dim && v[i] == 0) ++i;
  return i;
}

// v divided by the gcd of its entries.
pt primitive(pt v) {
  wide g = 0;
  for (wide x : v) g = std::gcd(g, x);
  if (g > 1)
    for (wide& x : v) x /= g;
  return v;
}

// The determinant of rows r(0..m-1) restricted to the columns c(0..m-1),
// by expansion along the first row.
wide minor_of(const pt* r, std::size_t m, const std::size_t* c) {
  if (m == 0) return 1;
  if (m == 1) return r[0][c[0]];
  std::array<std::size_t, max_dim> rest{};
  wide s = 0;
  for (std::size_t j = 0; j < m; ++j) {
    std::size_t k = 0;
    for (std::size_t l = 0; l < m; ++l)
      if (l != j) rest[k++] = c[l];
    s += (j % 2 == 0 ? 1 : -1) * r[0][c[j]] * minor_of(r + 1, m - 1, rest.data());
  }
  return s;
}

// The vector orthogonal to the d-1 rows whose entry i is the signed minor
// without column i: zero exactly when the rows are dependent.
pt cross(const pt* rows, std::size_t d) {
  pt u{};
  std::array<std::size_t, max_dim> c{};
  for (std::size_t i = 0; i < d; ++i) {
    std::size_t k = 0;
    for (std::size_t l = 0; l < d; ++l)
      if (l != i) c[k++] = l;
    u[i] = (i % 2 == 0 ? 1 : -1) * minor_of(rows, d - 1, c.data());
  }
  return u;
}

// The rank of a set of integer vectors, by fraction-free elimination.
std::size_t rank_of(point_set rows) {
  std::size_t rank = 0;
  for (std::size_t c = 0; c < max_dim && rank < rows.size(); ++c) {
    std::size_t p = rank;
    while (p < rows.size() && rows[p][c] == 0) ++p;
    if (p == rows.size()) continue;
    std::swap(rows[rank], rows[p]);
    for (std::size_t r = rank + 1; r < rows.size(); ++r) {
      const wide f = rows[r][c], g = rows[rank][c];
      for (std::size_t j = 0; j < max_dim; ++j) rows[r][j] = rows[r][j] * g - rows[rank][j] * f;
      rows[r] = primitive(rows[r]);
    }
    ++rank;
  }
  return rank;
}

// The points a + b + ... with one point from each set, without repeats.
point_set all_sums(const std::vector<point_set>& sets) {
  point_set sums = {pt{}};
  for (const point_set& s : sets) {
    point_set next;
    next.reserve(sums.size() * s.size());
    for (const pt& a : sums)
      for (const pt& x : s) {
        pt y = a;
        for (std::size_t i = 0; i < max_dim; ++i) y[i] += x[i];
        next.push_back(y);
      }
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
    sums.swap(next);
  }
  return sums;
}

// The Euclidean d-volume of the Minkowski sum of the point sets. Every
// facet of the sum is orthogonal to d-1 independent edge directions of its
// summands, so the candidate normals are the cross products of d-1 of the
// differences of points within one summand; a candidate u is a facet
// normal when the faces of the summands in direction u span d-1
// dimensions. The volume is the sum of the pyramids from a point x0 of the
// sum over its facets: the height (h(u) - <u, x0>) / |u| times the
// (d-1)-volume of the facet, which is |u| / |u(i)| times the volume of its
// projection without coordinate i, the Minkowski sum of the projected
// faces.
rational sum_volume(const std::vector<point_set>& sets, std::size_t d) {
  if (d == 2) {
    std::vector<point> sums;
    for (const pt& x : all_sums(sets)) sums.push_back({integer(x[0]), integer(x[1])});
    return fraction(twice_area(sums), 2);
  }
  if (d == 1) {
    wide width = 0;
    for (const point_set& s : sets) {
      const auto [low, high] =
          std::minmax_element(s.begin(), s.end(), [](auto& a, auto& b) { return a[0] < b[0]; });
      width += (*high)[0] - (*low)[0];
    }
    return {width, 1};
  }
  point_set edges;
  pt x0{};
  for (const point_set& s : sets) {
    for (std::size_t a = 0; a < s.size(); ++a)
      for (std::size_t b = a + 1; b < s.size(); ++b) {
        pt e = primitive(minus(s[b], s[a]));
        if (is_zero(e)) continue;
        if (e[first_nonzero(e)] < 0) e = minus(pt{}, e);
        edges.push_back(e);
      }
    for (std::size_t i = 0; i < d; ++i) x0[i] += s[0][i];
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  point_set normals;
  std::array<pt, max_dim> chosen{};
  auto choose = [&](auto& self, std::size_t level, std::size_t from) -> void {
    if (level == d - 1) {
      pt u = primitive(cross(chosen.data(), d));
      if (is_zero(u)) return;
      if (u[first_nonzero(u)] < 0) u = minus(pt{}, u);
      normals.push_back(u);  // and -u, visited with it
      return;
    }
    for (std::size_t k = from; k < edges.size(); ++k) {
      chosen[level] = edges[k];
      self(self, level + 1, k + 1);
    }
  };
  choose(choose, 0, 0);
  std::sort(normals.begin(), normals.end());
  normals.erase(std::unique(normals.begin(), normals.end()), normals.end());
  rational volume;
  for (std::size_t k = 0; k < 2 * normals.size(); ++k) {
    const pt u = k % 2 == 0 ? normals[k / 2] : minus(pt{}, normals[k / 2]);
    // A facet has d points in general position over its faces, and a
    // height over x0: counted before anything is made.
    wide h = 0;
    std::size_t spanning = 0;
    for (const point_set& s : sets) {
      wide top = dot(s[0], u);
      std::size_t count = 0;
      for (const pt& x : s) {
        const wide y = dot(x, u);
        if (y > top) {
          top = y;
          count = 0;
        }
        if (y == top) ++count;
      }
      h += top;
      spanning += count - 1;
    }
    const wide height = h - dot(u, x0);
    if (height == 0 || spanning < d - 1) continue;
    std::vector<point_set> faces;
    point_set spread;
    for (const point_set& s : sets) {
      wide top = dot(s[0], u);
      for (const pt& x : s) top = std::max(top, dot(x, u));
      point_set f;
      for (const pt& x : s)
        if (dot(x, u) == top) f.push_back(x);
      for (const pt& x : f) spread.push_back(minus(x, f[0]));
      faces.push_back(f);
    }
    if (rank_of(spread) != d - 1) continue;
    const std::size_t i = first_nonzero(u);
    for (point_set& f : faces)
      for (pt& x : f) {
        std::copy(x.begin() + static_cast<std::ptrdiff_t>(i) + 1, x.end(),
                  x.begin() + static_cast<std::ptrdiff_t>(i));
        x[max_dim - 1] = 0;
      }
    volume = volume + scaled(sum_volume(faces, d - 1), height, wide(d) * std::abs(u[i]));
  }
  return volume;
}

// The mixed volume, normalized so that n copies of the unit simplex give
// 1: the sum over the nonempty subsets S of the supports of (-1)^(n-|S|)
// times the Euclidean volume of their Minkowski sum.
wide exact_mixed_volume(const supports& s) {
  const std::size_t n = s.size();
  rational mv;
  for (unsigned mask = 1; mask < (1u << n); ++mask) {
    std::vector<point_set> sets;
    for (std::size_t k = 0; k < n; ++k)
      if (mask & (1u << k)) {
        point_set pts;
        for (const point& p : s[k]) {
          pt x{};
          std::copy(p.begin(), p.end(), x.begin());
          pts.push_back(x);
        }
        sets.push_back(pts);
      }
    const auto size = static_cast<std::size_t>(__builtin_popcount(mask));
    mv = mv + scaled(sum_volume(sets, n), (n - size) % 2 == 0 ? 1 : -1, 1);
  }
  EXPECT_EQ(mv.den, 1) << "the mixed volume of lattice supports is an integer";
  return mv.num;
}

TEST(ExactMixedVolume, KnownValues) {
  // n copies of one polytope give n! times its volume; total degrees
  // multiply; a segment against a triangle in the plane gives its width.
  const std::vector<point> simplex3 = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const std::vector<point> cube = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                   {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
  EXPECT_EQ(exact_mixed_volume({simplex3, simplex3, simplex3}), 1);
  EXPECT_EQ(exact_mixed_volume({cube, cube, cube}), 6);
  EXPECT_EQ(exact_mixed_volume({{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}},
                                {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {0, 0, 3}},
                                {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}}}),
            24);
  EXPECT_EQ(exact_mixed_volume({{{0, 0}, {2, 0}}, {{0, 0}, {1, 0}, {0, 1}}}), 2);
  EXPECT_EQ(exact_mixed_volume({{{0, 0}, {1, 0}}, {{0, 0}, {2, 0}}}), 0);  // parallel segments
  EXPECT_EQ(
      exact_mixed_volume(
          {{{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {0, 0, 1}, {1, 1, 1}}}),
      1);
}

// ---------------------------------------------------------------------------
// The roads of the layer.

std::vector<point> without_repeats(std::vector<point> s) {
  std::vector<point> r;
  for (const point& p : s)
    if (std::find(r.begin(), r.end(), p) == r.end()) r.push_back(p);
  return r;
}

// The mixed volumes by facet enumeration (plain, building, along the
// tree), by pruning and by MixedVol. twice: the list of support 1 is
// passed again as support 2 (equal supports by identity).
struct roads {
  integer plain = 0, building = 0, along = 0, pruning = 0;
  quellix::natural mixedvol = 0;
};

roads mixed_volumes(const supports& s, bool twice) {
  roads r;
  const auto n = static_cast<integer>(s.size());
  std::vector<ilist> ls;
  for (const auto& sup : s) ls.push_back(list_of(sup));
  if (twice) ls[1] = ls[0];
  const auto a = array_of(ls);
  r.plain = quellix::volumes::mixed_volume(n, a);
  quellix::trees_of_vectors::tree_of_vectors t;
  r.building = quellix::volumes::tree_building_mixed_volume(n, a, t);
  r.along = quellix::volumes::mixed_volume(n, a, t);
  quellix::trees_of_vectors::clear(t);
  r.pruning = quellix::mixed_volume_computation::mixed_volume(n, a);
  // MixedVol refuses a support with a repeated point.
  supports distinct;
  for (const auto& sup : s) distinct.push_back(without_repeats(sup));
  auto b = supports_of(distinct);
  integer kinds = 0;
  quellix::standard_integer_vectors::link_to_vector mix, perm;
  quellix::floating_mixed_subdivisions::mixed_subdivision sub;
  quellix::drivers_for_mixedvol_algorithm::mixed_volume_computation(n, b, 0.0, kinds, mix, perm,
                                                                    sub, r.mixedvol);
  quellix::floating_mixed_subdivisions::deep_clear(sub);
  quellix::arrays_of_integer_vector_lists::deep_clear(b);
  for (std::size_t k = 0; k < ls.size(); ++k)
    if (!(twice && k == 1)) quellix::lists_of_integer_vectors::deep_clear(ls[k]);
  return r;
}

std::vector<point> random_support(seeded_random& r, std::size_t n, int size, int high) {
  std::vector<point> s;
  for (int j = 0; j < size; ++j) {
    point p(n);
    for (integer& e : p) e = r.between(0, high);
    s.push_back(p);
  }
  return s;
}

void expect_agreement(const supports& s, bool twice, wide exact) {
  const roads r = mixed_volumes(s, twice);
  EXPECT_EQ(r.plain, exact) << "facet enumeration";
  EXPECT_EQ(r.building, exact) << "facet enumeration building the tree";
  EXPECT_EQ(r.along, exact) << "along the tree of useful directions";
  EXPECT_EQ(r.pruning, exact) << "pruning";
  EXPECT_EQ(static_cast<wide>(r.mixedvol), exact) << "MixedVol";
}

// Three flat supports, the first in the plane x1 = 1, the second a
// parallelogram with an edge parallel to the third's edge (1,-1,0): the
// facet of their sum with normal (-1,-1,-2) has the whole second support as
// its face, more than the one edge that a candidate takes from it. The
// third support lists (0,1,0) twice.
const supports flat_triple = {{{1, 1, 0}, {1, 0, 0}, {1, 2, 2}, {1, 1, 2}},
                              {{1, 0, 2}, {1, 2, 1}, {2, 1, 1}, {0, 1, 2}},
                              {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}}};

TEST(MixedVolumeAgreement, RandomTriplesAndQuadruples) {
  seeded_random r(20261216);
  quellix::standard_random_numbers::set_seed(static_cast<integer>(r.seed % 100000));
  {
    SCOPED_TRACE("the flat triple");
    EXPECT_EQ(exact_mixed_volume(flat_triple), 10);
    expect_agreement(flat_triple, false, 10);
  }
  for (int trial = 0; trial < 500; ++trial) {
    const std::size_t n = trial < 400 ? 3 : 4;
    supports s;
    for (std::size_t k = 0; k < n; ++k)
      s.push_back(n == 3 ? random_support(r, 3, 3 + r.below(2), 2) : random_support(r, 4, 3, 1));
    if (r.below(5) == 0) {  // a point twice
      auto& sk = s[std::size_t(r.below(int(n)))];
      sk.push_back(sk[std::size_t(r.below(int(sk.size())))]);
    }
    const bool twice = r.below(8) == 0;
    if (twice) s[1] = s[0];
    SCOPED_TRACE(::testing::Message() << "trial " << trial);
    expect_agreement(s, twice, exact_mixed_volume(s));
  }
}

// The numbers of solutions of a random-coefficient system on the supports
// by implicit lifting (along the tree of useful directions) and by static
// lifting, with the BKK bound of implicit lifting.
struct solve_counts {
  quellix::natural bound = 0;
  integer implicit = 0, stat = 0;
};

solve_counts solve_both(seeded_random& r, const supports& s) {
  namespace bkk = quellix::bkk_bound_computations;
  namespace sl = quellix::standard_complex_solutions::list_of_solutions;
  supports distinct;
  for (const auto& sup : s) distinct.push_back(without_repeats(sup));
  const auto p = implicit_lifting_test::generic(r, distinct);
  solve_counts c;
  c.bound = bkk::bkk_by_implicit_lifting(p);
  quellix::text_files::file_type report;
  quellix::text_files::create_string(report);
  simplex_test::owned_list by_tree{bkk::solve_by_implicit_lifting(report, p)};
  simplex_test::owned_list by_cells{bkk::solve_by_static_lifting(p)};
  c.implicit = static_cast<integer>(sl::length_of(by_tree.sols));
  c.stat = static_cast<integer>(sl::length_of(by_cells.sols));
  return c;
}

TEST(MixedVolumeAgreement, ImplicitAndStaticLiftingSolveAlike) {
  // Systems on the flat triple and on the smaller supports of the table:
  // the solve along the tree of useful directions and the solve over the
  // cells of a random lifting find as many solutions as the mixed volume.
  quellix::continuation_parameters::initialise();
  seeded_random r(20261217);
  quellix::standard_random_numbers::set_seed(static_cast<integer>(r.seed % 100000));
  std::vector<supports> cases = {flat_triple};
  while (cases.size() < 12) {
    supports s;
    for (int k = 0; k < 3; ++k) s.push_back(random_support(r, 3, 3 + r.below(2), 2));
    const wide mv = exact_mixed_volume(s);
    if (mv > 0 && mv <= 6) cases.push_back(s);
  }
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(::testing::Message() << "system " << k);
    const wide mv = exact_mixed_volume(cases[k]);
    const solve_counts c = solve_both(r, cases[k]);
    EXPECT_EQ(static_cast<wide>(c.bound), mv);
    EXPECT_EQ(c.implicit, mv) << "by implicit lifting";
    EXPECT_EQ(c.stat, mv) << "by static lifting";
  }
  quellix::continuation_parameters::initialise();
}

}  // namespace test_mixed_volume_agreement
