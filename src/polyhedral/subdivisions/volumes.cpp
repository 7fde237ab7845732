#include "polyhedral/subdivisions/volumes.hpp"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "polyhedral/polytopes/arrays_of_lists_utilities.hpp"
#include "polyhedral/polytopes/exact_normals.hpp"
#include "polyhedral/polytopes/integer_face_enumerators.hpp"
#include "polyhedral/polytopes/integer_support_functions.hpp"
#include "polyhedral/polytopes/integer_vectors_utilities.hpp"
#include "polyhedral/polytopes/lists_of_vectors_utilities.hpp"
#include "polyhedral/polytopes/transformations.hpp"
#include "polyhedral/polytopes/transforming_integer_vector_lists.hpp"
#include "vectors/standard_integer_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::volumes {

namespace {

namespace lv = lists_of_integer_vectors;
namespace tl = trees_of_vectors::link_to_vector_trees;
namespace alu = arrays_of_lists_utilities;
namespace ife = integer_face_enumerators;
namespace tivl = transforming_integer_vector_lists;
using A = standard_integer_linear_solvers::arithmetic;
using vector = standard_integer_vectors::vector;
using link_to_vector = standard_integer_vectors::link_to_vector;
using vecvec = standard_integer_vecvecs::vecvec;
using matrix = standard_integer_matrices::matrix;
using trees_of_vectors::link_to_tree_of_vectors;

// ---------------------------------------------------------------------------
// Exact small pieces.

// The point of an item of a support, never null.
const vector& point_at(const link_to_vector& p) {
  require(p != nullptr, "null point in a support");
  return *p;
}
const vector& point_of(const list& l) { return point_at(lv::head_of(l)); }

integer inner(const vector& x, const vector& v) {
  require(x.same_range(v), "point and direction of different index ranges");
  std::int64_t s = 0;
  for (integer i = x.first(); i <= x.last(); ++i) s += std::int64_t{x(i)} * v(i);
  return A::fit(s);
}

// The largest inner product of a point of l with v (0 for the empty list).
integer support(const list& l, const vector& v) {
  integer h = 0;
  bool first = true;
  for (const auto& item : items(l)) {
    const integer x = inner(point_at(item), v);
    if (first || x > h) h = x;
    first = false;
  }
  return h;
}

// The new list of copies of the points x of l with <x, v> = h.
list face(const list& l, const vector& v, integer h) {
  list first, last;
  for (const auto& item : items(l))
    if (inner(point_at(item), v) == h) lv::append(first, last, point_at(item));
  return first;
}

integer count(const list& l) { return static_cast<integer>(lv::length_of(l)); }

bool is_zero(const vector& v) { return integer_vectors_utilities::pivot(v) > v.last(); }

vector negated(const vector& v) {
  vector w(v.first(), v.last());
  for (integer i = v.first(); i <= v.last(); ++i) w(i) = A::minus(0, v(i));
  return w;
}

// The range of the first coordinate over l (0 for the empty list).
integer width(const list& l) {
  if (lv::is_null(l)) return 0;
  const integer k = point_of(l).first();
  integer low = point_of(l)(k), high = low;
  integer_support_functions::min_max(l, k, low, high);
  return A::minus(high, low);
}

// The absolute determinant of the n points of fc as rows.
integer vol(integer n, const list& fc) {
  matrix a(1, n, 1, n);
  integer i = 1;
  for (const auto& item : items(fc)) {
    const vector& x = point_at(item);
    for (integer j = 1; j <= n; ++j) a(i, j) = x(j);
    ++i;
  }
  const integer d = standard_integer_linear_solvers::det(a);
  return A::fit(std::llabs(std::int64_t{d}));
}

// The points of fc transformed by build_transfo(nu, p), coordinate p gone.
list projected(const list& fc, const vector& nu, integer p) {
  transformations::transformation t = transformations::build_transfo(nu, p);
  list rl = tivl::transformed_and_reduced(t, p, fc);
  transformations::clear(t);
  return rl;
}

void release(array_of_lists& r) {
  for (list& l : r) lv::deep_clear(l);
}

// A node with a copy of d and sub (null when sub is empty) in front of tv.
void put_node(tree_of_vectors& tv, const vector& d, link_to_tree_of_vectors sub) {
  if (sub && tl::is_null(*sub)) sub.reset();
  tl::construct(trees_of_vectors::node{std::make_shared<vector>(d), std::move(sub)}, tv);
}

bool empty(const tree_of_vectors* tv) { return tv == nullptr || tl::is_null(*tv); }

// ---------------------------------------------------------------------------
// The apex: a vertex of the list at the origin, the origin in front. The
// working list is the argument itself when the origin is its first point,
// otherwise a copy of its own (translated by the graded-max point when the
// origin is no point of it), so the caller's points never change.

class apex {
 public:
  apex(const list& l, integer n) : zero_(1, n) {
    for (integer i = 1; i <= n; ++i) zero_(i) = 0;
    if (!lv::is_null(l) && generic_vectors::equal(point_of(l), zero_)) {
      wl_ = l;
      return;
    }
    if (lv::is_in(l, zero_)) {
      lv::copy(l, wl_);
    } else {
      const link_to_vector x = integer_support_functions::graded_max(l);
      wl_ = tivl::shifted(l, *x);
    }
    owned_ = true;
    lists_of_vectors_utilities::move_to_front(wl_, zero_);
  }
  apex(const apex&) = delete;
  apex& operator=(const apex&) = delete;
  ~apex() {
    if (owned_) lv::deep_clear(wl_);
  }
  const list& points() const { return wl_; }

 private:
  vector zero_;
  list wl_;
  bool owned_ = false;
};

// The links of the points of l after its first one, from 1 on.
vecvec after_first(const list& l) {
  vecvec pts(1, count(l) - 1);
  integer i = 1;
  for (const auto& item : items(lv::tail_of(l))) pts(i++) = item;
  return pts;
}

// ---------------------------------------------------------------------------
// Volumes.

integer plain_or_building_volume(integer n, const list& l, tree_of_vectors* build);

// The pyramid sum over the facets of the hull of l (|l| > n) that avoid
// the apex, found by enumerating the candidate facets of the other points.
// Without build the facets met are kept in a list of treated normals; with
// it, the top level of the tree plays that part.
integer pyramid_sum(integer n, const list& l, tree_of_vectors* build) {
  const apex a(l, n);
  const list& wl = a.points();
  const vecvec pts = after_first(wl);
  list treated, treated_last;
  integer sum = 0;
  auto compute_facet = [&](const ife::vector& f) {
    vecvec facet(1, n);
    for (integer j = 1; j <= n; ++j) facet(j) = pts(f(f.first() + j - 1));
    link_to_vector nu = lists_of_vectors_utilities::compute_normal(facet);
    if (is_zero(*nu)) return true;
    integer w = inner(*facet(1), *nu);
    if (w < 0) {
      *nu = negated(*nu);
      w = A::minus(0, w);
    }
    if (w == 0) return true;
    if (build ? trees_of_vectors::is_in(*build, *nu) : lv::is_in(treated, *nu)) return true;
    if (support(wl, *nu) != w) return true;
    if (!build) lv::append(treated, treated_last, *nu);
    list fc = face(wl, *nu, w);
    integer c = 0;
    if (count(fc) == n) {
      c = vol(n, fc);
      if (build && c > 0) put_node(*build, *nu, nullptr);
    } else if (count(fc) > n) {
      list rl = projected(fc, *nu, integer_vectors_utilities::pivot(*nu));
      if (count(rl) >= n - 1) {
        if (build) {
          auto sub = std::make_shared<tree_of_vectors>();
          const integer v = plain_or_building_volume(n - 1, rl, sub.get());
          if (v != 0) {
            put_node(*build, *nu, std::move(sub));
          } else {
            trees_of_vectors::clear(sub);
          }
          c = A::times(w, v);
        } else {
          c = A::times(w, volume(n - 1, rl));
        }
      }
      lv::deep_clear(rl);
    }
    sum = A::plus(sum, c);
    lv::deep_clear(fc);
    return true;
  };
  if (pts.length() >= n) {
    ife::enumeration e(n - 1, pts);
    ife::enumerate_faces(e, pts, static_cast<integer>(pts.length()), false, ife::face_test{},
                         compute_facet);
  }
  lv::deep_clear(treated);
  return sum;
}

integer plain_or_building_volume(integer n, const list& l, tree_of_vectors* build) {
  if (n == 1) return width(l);
  if (count(l) <= n) return 0;
  return pyramid_sum(n, l, build);
}

// The pyramid sum over the directions of a nonempty tree.
integer pyramid_sum(integer n, const list& l, const tree_of_vectors& tv) {
  const apex a(l, n);
  const list& wl = a.points();
  integer sum = 0;
  for (const trees_of_vectors::node& nd : items(tv)) {
    require(nd.d != nullptr, "null direction in a tree");
    const vector& d = *nd.d;
    const integer h = support(wl, d);
    list fc = face(wl, d, h);
    integer c = 0;
    if (count(fc) == n) {
      c = vol(n, fc);
    } else if (count(fc) > n && h >= 1) {
      list rl = projected(fc, d, integer_vectors_utilities::pivot(d));
      if (count(rl) >= n - 1)
        c = A::times(h, empty(nd.ltv.get()) ? volume(n - 1, rl) : volume(n - 1, rl, *nd.ltv));
      lv::deep_clear(rl);
    }
    sum = A::plus(sum, c);
    lv::deep_clear(fc);
  }
  return sum;
}

// ---------------------------------------------------------------------------
// Mixed volumes.

// The three forms in one walk: given (a nonempty tree to follow) or build
// (a tree to fill) or neither (plain).
integer mixed(integer n, const array_of_lists& s, const tree_of_vectors* given,
              tree_of_vectors* build);

// The first support a segment a, b: the other supports rotated so that
// a - b points along coordinate p, which is then dropped; the gcd of the
// entries of a - b times the mixed volume of what is left.
integer two_terms(integer n, const array_of_lists& w, const tree_of_vectors* given,
                  tree_of_vectors* build) {
  const list& seg = w(w.first());
  const vector& a = point_of(seg);
  const vector& b = point_of(lv::tail_of(seg));
  vector dv(a.first(), a.last());
  for (integer i = a.first(); i <= a.last(); ++i) dv(i) = A::minus(a(i), b(i));
  const integer p = integer_vectors_utilities::pivot(dv);
  if (p > dv.last()) return 0;
  if (dv(p) < 0) dv = negated(dv);
  transformations::transformation t = transformations::rotate(dv, p);
  array_of_lists r(w.first(), w.last() - 1);
  integer result = 0;
  bool degenerate = false;
  for (integer j = w.first() + 1; j <= w.last() && !degenerate; ++j) {
    r(j - 1) = tivl::transformed_and_reduced(t, p, w(j));
    lists_of_vectors_utilities::remove_duplicates(r(j - 1));
    degenerate = count(r(j - 1)) <= 1;
  }
  if (!degenerate) {
    const integer g = (t * dv)(p);
    result = A::times(g, mixed(n - 1, r, given, build));
  }
  transformations::clear(t);
  release(r);
  return result;
}

// The primitive normal of the n-1 edges of a candidate facet of the sum.
vector facet_normal(integer n, const vecvec& f, const vecvec& pts) {
  matrix a(1, n, 1, n);
  for (integer i = 1; i <= n; ++i)
    for (integer j = 1; j <= n; ++j) a(i, j) = 0;
  integer row = 1;
  for (const link_to_vector& fj : f) {
    const vector& base = *pts((*fj)(0));
    for (integer l = 1; l <= fj->last(); ++l, ++row) {
      const vector& x = *pts((*fj)(l));
      for (integer j = 1; j <= n; ++j) a(row, j) = A::minus(x(j), base(j));
    }
  }
  natural deg = 0;
  return exact_normals::primitive_normal(a, 0, deg);
}

// The candidate facets of the Minkowski sum of r groups of points: k(j)+1
// points from group j (pts(ind(j) .. last(j))), n-1 independent edges in
// all, every group's choice passing the face test of the sum so far; the
// candidates in lexicographic order of the groups and indices.
class sum_enumeration {
 public:
  sum_enumeration(integer n, const vecvec& pts, const vector& ind, const vector& k)
      : n_(n),
        r_(ind.last()),
        pts_(pts),
        ind_(ind),
        k_(k),
        last_(1, ind.last()),
        elim_(1 - ind.last(), n - 1),
        faces_(1, ind.last()),
        pivots_(static_cast<std::size_t>(n), vector(1, n)) {
    for (integer j = 1; j <= r_; ++j) {
      last_(j) = j < r_ ? ind(j + 1) - 1 : static_cast<integer>(pts.length());
      faces_(j) = std::make_shared<vector>(0, k(j));
    }
    for (integer c = 1; c <= n; ++c) pivots_[0](c) = c;
  }

  template <class Process>
  void run(Process& process) {
    group(1, 0, process);
  }
  const vecvec& faces() const { return faces_; }

 private:
  template <class Process>
  void group(integer j, integer level, Process& process) {
    if (j > r_) {
      process();
      return;
    }
    vector& f = *faces_(j);
    for (integer i = ind_(j); i <= last_(j) - k_(j); ++i) {
      f(0) = i;
      elim_(1 - j) = pts_(i);
      extend(j, 1, level, i, process);
    }
  }

  template <class Process>
  void extend(integer j, integer l, integer level, integer previous, Process& process) {
    if (l > k_(j)) {
      const auto m = static_cast<integer>(pts_.length());
      if (ife::is_face_of_sum(level, n_, m, j, r_, elim_, pts_, faces_, ind_,
                              pivots_[static_cast<std::size_t>(level)], scratch_))
        group(j + 1, level, process);
      return;
    }
    vector& f = *faces_(j);
    const auto next = static_cast<std::size_t>(level + 1);
    for (integer i = previous + 1; i <= last_(j) - k_(j) + l; ++i) {
      f(l) = i;
      pivots_[next] = pivots_[next - 1];
      if (ife::update_eliminator_for_sum(elim_, level + 1, pivots_[next], *pts_(i), j) == 0)
        continue;
      extend(j, l + 1, level + 1, i, process);
    }
    elim_(level + 1).reset();
  }

  integer n_, r_;
  const vecvec& pts_;
  const vector& ind_;
  const vector& k_;
  vector last_;
  vecvec elim_, faces_;
  std::vector<vector> pivots_;
  ife::workspace scratch_;
};

// The mixed volume over the facets of the Minkowski sum (lists not all
// equal): enumerated (plain or building) or along a given tree.
integer minkowski_sum(integer n, const array_of_lists& s, const tree_of_vectors* given,
                      tree_of_vectors* build) {
  const array_of_lists swapped = alu::interchange2(s);
  const integer first_count = count(swapped(swapped.first()));
  if (first_count == 2) return two_terms(n, swapped, given, build);
  if (first_count <= 1) return 0;
  vector perm, mix;
  alu::mixture(s, perm, mix);
  const array_of_lists w = alu::permute(perm, s);
  const apex a(w(w.first()), n);
  const list& p1 = a.points();
  integer sum = 0;
  auto contribution = [&](const vector& v, integer p, integer h, const tree_of_vectors* sub) {
    array_of_lists r;
    alu::projection(w, v, p, r);
    const integer c = sub == nullptr ? mixed_volume(n - 1, r) : mixed_volume(n - 1, r, *sub);
    release(r);
    return A::times(h, c);
  };
  if (given != nullptr) {
    for (const trees_of_vectors::node& nd : items(*given)) {
      require(nd.d != nullptr, "null direction in a tree");
      const integer p = integer_vectors_utilities::pivot(*nd.d);
      const tree_of_vectors* sub = empty(nd.ltv.get()) ? nullptr : nd.ltv.get();
      sum = A::plus(sum, contribution(*nd.d, p, support(p1, *nd.d), sub));
    }
    return sum;
  }
  // Group j of the point array: the points of its first list, those of
  // P1 after the origin for the first group.
  const integer r = mix.last() - mix.first() + 1;
  vector k(1, r), ind(1, r);
  list all, all_last;
  integer at = w.first();
  for (integer j = 1; j <= r; ++j) {
    const integer size = mix(mix.first() + j - 1);
    k(j) = j == 1 ? size - 1 : size;
    ind(j) = static_cast<integer>(lv::length_of(all)) + 1;
    const list& group = j == 1 ? lv::tail_of(p1) : w(at);
    for (const auto& item : items(group)) generic_lists::append(all, all_last, item);
    at += size;
  }
  const vecvec pts = lv::shallow_create(all);
  generic_lists::clear(all);
  list treated, treated_last;
  auto update = [&](const vector& v, integer p) {
    if (build ? trees_of_vectors::is_in(*build, v) : lv::is_in(treated, v)) return;
    const integer h = support(p1, v);
    if (h <= 0) return;
    array_of_lists res;
    if (alu::projection(w, v, p, res)) return;
    if (build) {
      auto sub = std::make_shared<tree_of_vectors>();
      const integer c = mixed(n - 1, res, nullptr, sub.get());
      if (c != 0) {
        sum = A::plus(sum, A::times(h, c));
        put_node(*build, v, std::move(sub));
      } else {
        trees_of_vectors::clear(sub);
      }
    } else {
      const integer c = mixed_volume(n - 1, res);
      if (c > 0) {
        sum = A::plus(sum, A::times(h, c));
        lv::append(treated, treated_last, v);
      }
    }
    release(res);
  };
  sum_enumeration e(n, pts, ind, k);
  auto compute_facet = [&]() {
    const vector nu = facet_normal(n, e.faces(), pts);
    const integer p = integer_vectors_utilities::pivot(nu);
    if (p > nu.last()) return;
    update(nu, p);
    update(negated(nu), p);
  };
  e.run(compute_facet);
  lv::deep_clear(treated);
  return sum;
}

integer mixed(integer n, const array_of_lists& s, const tree_of_vectors* given,
              tree_of_vectors* build) {
  if (empty(given)) given = nullptr;
  if (n == 0 || s.empty() || lv::is_null(s(s.first()))) return 0;
  if (n == 1) return width(s(s.first()));
  if (alu::all_equal(s)) {
    const list& l = s(s.first());
    if (count(l) <= n) return 0;
    return given ? pyramid_sum(n, l, *given) : pyramid_sum(n, l, build);
  }
  return minkowski_sum(n, s, given, build);
}

}  // namespace

integer volume(integer n, const list& l) { return plain_or_building_volume(n, l, nullptr); }

integer volume(integer n, const list& l, const tree_of_vectors& tv) {
  if (tl::is_null(tv) || n == 1 || count(l) <= n) return volume(n, l);
  return pyramid_sum(n, l, tv);
}

integer tree_building_volume(integer n, const list& l, tree_of_vectors& tv) {
  return plain_or_building_volume(n, l, &tv);
}

integer mixed_volume(integer n, const array_of_lists& s) { return mixed(n, s, nullptr, nullptr); }

integer mixed_volume(integer n, const array_of_lists& s, const tree_of_vectors& tv) {
  return mixed(n, s, &tv, nullptr);
}

integer tree_building_mixed_volume(integer n, const array_of_lists& s, tree_of_vectors& tv) {
  return mixed(n, s, nullptr, &tv);
}

}  // namespace quellix::volumes
