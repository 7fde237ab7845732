/*
 * Embeds a tuple of supports as one point set by putting selector coordinates in front of each
 * point, and reads points and mixed cells back by testing those selectors. Extraction copies
 * points in their full coordinates; deflate then cuts points and normals down to their last n+1
 * entries. A simplex gives a cell or is rejected according to how many vertices each support
 * contributes.
 */
#include "polyhedral/subdivisions/cayley_embedding.hpp"

#include <memory>

#include "numbers/errors.hpp"

namespace quellix::cayley_embedding {

namespace {

namespace gl = generic_lists;
namespace lv = lists_of_integer_vectors;
namespace ims = integer_mixed_subdivisions;

// The point belongs to support k+1.
bool of_support(integer k, integer n, const vector& y) {
  if (k >= 1) return y.contains(k) && y(k) == 1;
  // The selectors lie before the last n+1 entries, so a lifted point of length 5 with n = 2 has
  // entries 1 and 2 tested. With one support the range is empty and every point belongs.
  for (integer i = y.first(); i <= y.last() - n - 1; ++i)
    if (y(i) != 0) return false;
  return true;
}

template <class Links>
list extract_from(integer k, integer n, const Links& links) {
  list first, last;
  for (const link_to_vector& y : links) {
    require(y != nullptr, "a null point");
    if (of_support(k, n, *y)) lv::append(first, last, *y);
  }
  return first;
}

template <class Keep>
mixed_subdivision cells_of(integer n, const vector& mix, const triangulation& t, Keep keep) {
  mixed_subdivision first, last;
  try {
    for (const simplex& s : items(t)) {
      if (!keep(s)) break;
      mixed_cell c = extract_mixed_cell(n, mix, s);
      // A simplex that is not mixed comes back with a null normal and is passed over.
      if (c.nor) gl::append(first, last, c);
    }
  } catch (...) {
    ims::deep_clear(first);
    throw;
  }
  return first;
}

}  // namespace

list embedding_before_lifting(const array_of_lists& supports) {
  const integer r = static_cast<integer>(supports.length());
  list first, last;
  for (integer k = 1; k <= r; ++k) {
    for (const auto& v : items(supports(supports.first() + k - 1))) {
      const vector& x = *v;
      require(x.first() == 1, "a point not indexed from 1");
      const integer n = x.last();
      vector y(1, n + r - 1);
      for (integer i = 1; i <= n; ++i) y(r - 1 + i) = x(i);
      // The first support keeps all selectors at 0. With r = 3, the point (4, 7) of support 2
      // becomes (1, 0, 4, 7).
      if (k >= 2) y(k - 1) = 1;
      lv::append(first, last, y);
    }
  }
  return first;
}

list extract(integer k, integer n, const list& l) { return extract_from(k, n, items(l)); }
list extract(integer k, integer n, const vecvec& v) { return extract_from(k, n, v); }

mixed_cell extract_mixed_cell(integer n, const vector& mix, simplex s) {
  const vecvec v = simplices::vertices(s);
  auto pts = std::make_shared<array_of_lists>(mix.first(), mix.last());
  for (integer k = mix.first(); k <= mix.last(); ++k) {
    (*pts)(k) = extract(k - mix.first(), n, v);
    // For n = 2 and mix (1, 1) a simplex needs two vertices from each support; a split of three
    // and one is rejected.
    if (gl::length_of((*pts)(k)) != static_cast<natural>(mix(k)) + 1) {
      arrays_of_integer_vector_lists::deep_clear(*pts);
      return {};
    }
  }
  mixed_cell c;
  c.pts = std::move(pts);
  c.nor = std::make_shared<vector>(simplices::normal(s));
  return c;
}

mixed_subdivision extract_mixed_cells(integer n, const vector& mix, const triangulation& t) {
  return cells_of(n, mix, t, [](simplex) { return true; });
}

mixed_subdivision extract_non_flat_mixed_cells(integer n, const vector& mix,
                                               const triangulation& t) {
  return cells_of(n, mix, t, [](simplex s) { return !simplices::is_flat(s); });
}

link_to_vector project(integer n, link_to_vector& y) {
  require(y != nullptr && y->length() >= n + 1, "a point shorter than its projection");
  auto p = std::make_shared<vector>(1, n + 1);
  // For n = 2 and a point of length 5 this copies entries 3, 4 and 5 to 1, 2 and 3.
  for (integer i = 1; i <= n + 1; ++i) (*p)(i) = (*y)(y->last() - n - 1 + i);
  y.reset();
  return p;
}

void deflate(integer n, list& l) {
  for (link_to_vector& y : items(l)) y = project(n, y);
}

void deflate(integer n, mixed_cell& c) {
  if (c.nor) c.nor = project(n, c.nor);
  if (c.pts)
    for (list& l : *c.pts) deflate(n, l);
}

void deflate(integer n, mixed_subdivision& s) {
  for (mixed_cell& c : items(s)) deflate(n, c);
}

}  // namespace quellix::cayley_embedding
