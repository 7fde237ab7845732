/*
 * Grows a triangulation by one lifted point at a time and answers queries on its vertices,
 * simplices and volume. A growth step collects new simplices in a separate list newt, attached to
 * the old ones through attach; if something throws, discard takes them off again, and otherwise
 * join links them to each other and puts them in front. update tries all old simplices, while
 * update_one starts at the simplex its walk ends in and lets process_tree_of_updates spread to
 * neighbours, with a hash table recording the visited ones. The hash table needs init before it
 * can be used and holds list nodes, not ownership of simplices.
 */
#include "polyhedral/subdivisions/triangulations.hpp"

#include <memory>

#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"

namespace quellix::triangulations {

namespace {

namespace gl = generic_lists;
namespace lv = lists_of_integer_vectors;
namespace sx = simplices;

// Spares the callers the computation of a position for simplices that have neighbours on all
// facets and cannot grow.
bool has_free_slot(simplex s) {
  for (integer k = 1; k <= sx::dimension(s); ++k)
    if (sx::neighbor(s, k) == sx::null_simplex) return true;
  return false;
}

// Unlinks the simplex u, made by an update with the vertex x, from the
// simplex it was attached to, and releases it.
void detach(simplex u, const link_to_vector& x) {
  for (integer k = 1; k <= u->n; ++k) {
    // Compares links, not coordinates: the new simplex holds the link x itself. The neighbour
    // stored in the slot of x lies across the facet without x, which is the simplex u was attached
    // to.
    if (u->pts(k).pt != x) continue;
    if (simplex parent = u->pts(k).neighbor; parent != sx::null_simplex)
      for (integer j = 1; j <= parent->n; ++j)
        if (parent->pts(j).neighbor == u) parent->pts(j).neighbor = sx::null_simplex;
    break;
  }
  // Released after the parent's slot is reset; otherwise the parent would keep a link to a
  // released simplex.
  sx::clear(u);
}

// Undoes a growth step that failed: every simplex of newt unlinked and
// released, the nodes of newt released.
void discard(triangulation& newt, const link_to_vector& x) {
  // The parents are old simplices, not members of newt, so the order of release does not matter.
  for (const auto& simplex : items(newt)) detach(simplex, x);
  gl::clear(newt);
}

// A new simplex on facet k of s with x, put in front of newt.
void attach(simplex s, const link_to_vector& x, integer k, triangulation& newt) {
  sx::update(s, x, k);
  simplex made = sx::neighbor(s, k);
  // Until its node exists, the new simplex is reachable from s but not from newt, and discard
  // would miss it. A failure here therefore has to undo the attachment on the spot.
  try {
    gl::construct(made, newt);
  } catch (...) {
    detach(made, x);
    throw;
  }
}

// The new simplices connected among themselves and put in front of t, the
// first made at the head.
void join(triangulation& t, const triangulation& newt) {
  // Done while newt still holds the new simplices alone, so old ones are not paired again. If A,
  // B, C were made in this order, newt is C, B, A, and putting them in front one by one gives A,
  // B, C, then the old list.
  connect(newt);
  for (const auto& simplex : items(newt)) gl::construct(simplex, t);
}

integer modulo(integer p, integer m) {
  // The remainder takes the sign of p: for p = -10 and m = 8 it is -2, which becomes 6, a valid
  // bucket index.
  const integer r = p % m;
  return r < 0 ? r + m : r;
}

bool equal_to_one_of(simplex w, const triangulation& l) {
  for (const auto& simplex : items(l))
    if (sx::equal(w, simplex)) return true;
  return false;
}

void put_in_bucket(hash_table& ht, simplex s) {
  integer i = 0, j = 0;
  hash_function(ht, s, i, j);
  gl::construct(s, ht.buckets(i, j));
}

bool in_bucket(const hash_table& ht, simplex s) {
  integer i = 0, j = 0;
  hash_function(ht, s, i, j);
  return equal_to_one_of(s, ht.buckets(i, j));
}

// New simplices on every free facet of u that separates x, each in front of
// newt with its vertices collected.
void grow_free_facets(simplex u, const link_to_vector& x, const vector& pos, triangulation& newt,
                      list& collected) {
  for (integer k = 1; k <= u->n; ++k) {
    if (!sx::separates(pos, k) || sx::neighbor(u, k) != sx::null_simplex) continue;
    attach(u, x, k, newt);
    // attach has just put the new simplex at the head of newt. Its vertices must be added now,
    // because collected decides which neighbours the spread may enter.
    collected = collect_vertices(gl::head_of(newt), collected);
  }
}

// The spread of update_one from s: layer by layer over the old simplices
// that touch the new ones, each visited once.
void process_tree_of_updates(simplex s, const link_to_vector& x, hash_table& ht,
                             triangulation& newt, list& collected) {
  const integer last = x->last();
  init(ht, x->first(), last);
  // Marks the starting simplex as visited, so the spread does not come back to it through a
  // neighbour.
  put_in_bucket(ht, s);
  triangulation current, next;
  try {
    for (integer k = 1; k <= last; ++k) {
      simplex w = sx::neighbor(s, k);
      // A neighbour with x as vertex was made in this step; the spread runs over old simplices.
      if (w != sx::null_simplex && !sx::is_vertex(w, *x)) gl::construct(w, current);
    }
    while (!gl::is_null(current)) {
      for (simplex u : items(current)) {
        put_in_bucket(ht, u);
        if (has_free_slot(u)) grow_free_facets(u, x, sx::position(u, *x), newt, collected);
        for (integer k = 1; k <= last; ++k) {
          simplex w = sx::neighbor(u, k);
          if (w == sx::null_simplex || sx::is_vertex(w, *x)) continue;
          if (!has_vertices_in_list(w, collected)) continue;
          // A simplex may be waiting in this layer, waiting in the next one, or finished and in
          // the table. Without all three tests it could be queued twice through different
          // neighbours.
          if (equal_to_one_of(w, current) || equal_to_one_of(w, next) || in_bucket(ht, w)) continue;
          gl::construct(w, next);
        }
      }
      // Frees the nodes of the finished layer. After the handover next is set to null rather than
      // cleared, since current now uses its nodes.
      gl::clear(current);
      current = next;
      next = null_triangulation;
    }
  } catch (...) {
    // These lists hold nodes only; the old simplices in them still belong to the triangulation.
    // The new ones in newt are left to the caller's discard.
    gl::clear(current);
    gl::clear(next);
    clear(ht);
    throw;
  }
  clear(ht);
}

}  // namespace

triangulation create(simplex s) {
  triangulation t;
  gl::construct(s, t);
  return t;
}

void update(simplex s, const link_to_vector& x, triangulation& newt) {
  require(x != nullptr, "a null point");
  // One position serves all facets: attaching simplices changes the neighbours of s, not its
  // vertices.
  const vector pos = sx::position(s, *x);
  for (integer k = 1; k <= s->n; ++k)
    if (sx::neighbor(s, k) == sx::null_simplex && sx::separates(pos, k)) attach(s, x, k, newt);
}

void update(triangulation& t, const link_to_vector& x, triangulation& newt) {
  newt = null_triangulation;
  try {
    // New simplices go to newt and not to t, so the loop meets old simplices only.
    for (const auto& simplex : items(t))
      if (has_free_slot(simplex)) update(simplex, x, newt);
  } catch (...) {
    discard(newt, x);
    throw;
  }
  join(t, newt);
}

void update(triangulation& t, const link_to_vector& x) {
  triangulation newt;
  update(t, x, newt);
  // Drops the nodes of the second list; the simplices live on in t.
  gl::clear(newt);
}

void update_one(triangulation& t, const link_to_vector& x) {
  require(x != nullptr, "a null point");
  simplex s = gl::head_of(t);
  const integer last = x->last();
  // The table size follows the number of coordinates: for last = 4 the argument is 7, giving 8 by
  // 8 buckets.
  hash_table ht(2 * last - 1);
  triangulation newt;
  list collected;
  try {
    vector pos = sx::position(s, *x);
    simplex ns = sx::null_simplex;
    const simplex head = s;
    sx::update_one(s, x, pos, ns);
    // No simplex was made from x, so t stays as it was; nothing has been collected yet.
    if (ns == sx::null_simplex) return;
    gl::construct(ns, newt);
    collected = collect_vertices(ns, collected);
    // The walk may have moved s away from the head, and grow_free_facets needs the position of x
    // relative to the simplex it works on.
    if (s != head) pos = sx::position(s, *x);
    grow_free_facets(s, x, pos, newt, collected);
    process_tree_of_updates(s, x, ht, newt, collected);
  } catch (...) {
    discard(newt, x);
    lv::deep_clear(collected);
    throw;
  }
  // collected holds copies made by collect_vertices, so releasing its vectors leaves the vertices
  // of the simplices alone.
  lv::deep_clear(collected);
  join(t, newt);
  gl::clear(newt);
}

void connect(const triangulation& t) {
  // Visits each unordered pair once, so the work is quadratic: 4 simplices give 6 calls.
  for (triangulation u = t; !gl::is_null(u); u = gl::tail_of(u))
    for (const auto& simplex : items(gl::tail_of(u))) sx::connect(gl::head_of(u), simplex);
}

void flatten(triangulation& t) {
  for (const simplex& s : items(t)) {
    if (sx::is_flat(s)) break;
    sx::flatten(s);
  }
}

list collect_vertices(simplex s, list l) {
  for (integer k = 1; k <= sx::dimension(s); ++k) {
    const link_to_vector& v = s->pts(k).pt;
    // Membership goes by coordinates, so a vertex shared by several simplices is copied once.
    if (!lv::is_in(l, *v)) gl::construct(std::make_shared<vector>(*v), l);
  }
  return l;
}

bool has_vertices_in_list(simplex s, const list& l) {
  for (integer k = 1; k <= sx::dimension(s); ++k)
    if (lv::is_in(l, *s->pts(k).pt)) return true;
  return false;
}

namespace {

// The distinct vertices of the simplices of t that pass the filter.
template <class Filter>
list distinct_vertices(const triangulation& t, Filter keep) {
  // Unlike collect_vertices, this stores the vertex links themselves. A caller done with the list
  // should clear its nodes, not its vectors.
  list first, last;
  for (const simplex s : items(t)) {
    if (!keep(s)) continue;
    for (integer k = 1; k <= s->n; ++k)
      if (!lv::is_in(first, *s->pts(k).pt)) gl::append(first, last, s->pts(k).pt);
  }
  return first;
}

vecvec array_of(list l) {
  vecvec v = lv::shallow_create(l);
  // The array has taken over the links, so only the nodes of the list are freed.
  gl::clear(l);
  return v;
}

}  // namespace

list vertices(const triangulation& t) {
  return distinct_vertices(t, [](simplex) { return true; });
}
vecvec vertices_array(const triangulation& t) { return array_of(vertices(t)); }
list vertices(const triangulation& t, const vector& x) {
  return distinct_vertices(t, [&x](simplex s) { return sx::is_vertex(s, x); });
}
vecvec vertices_array(const triangulation& t, const vector& x) { return array_of(vertices(t, x)); }

bool is_vertex(const triangulation& t, const vector& x) {
  for (const auto& simplex : items(t))
    if (sx::is_vertex(simplex, x)) return true;
  return false;
}

bool is_in(const triangulation& t, const vector& x) { return sx::is_in_all(gl::head_of(t), x); }
simplex is_in_simplex(const triangulation& t, const vector& x) {
  return sx::is_in_all_simplex(gl::head_of(t), x);
}
bool is_in(const triangulation& t, simplex s) { return equal_to_one_of(s, t); }

natural volume(const triangulation& t) {
  natural sum = 0;
  for (const auto& simplex : items(t))
    sum = standard_integer_linear_solvers::arithmetic::plus(sum, sx::volume(simplex));
  return sum;
}

void clear(triangulation& t) {
  for (simplex& s : items(t)) sx::clear(s);
  gl::clear(t);
}

void init(hash_table& ht, integer first, integer last) {
  auto w1 = std::make_shared<vector>(first, last);
  auto w2 = std::make_shared<vector>(first, last);
  for (integer i = first; i <= last; ++i) {
    (*w1)(i) = standard_random_numbers::random(-last, last);
    (*w2)(i) = standard_random_numbers::random(-last, last);
  }
  // The draws may all be zero; the fixed 1 keeps both weight vectors nonzero.
  if (first <= last) (*w1)(last) = (*w2)(last) = 1;
  ht.weights_1 = std::move(w1);
  ht.weights_2 = std::move(w2);
  for (integer i = 0; i <= ht.n; ++i)
    for (integer j = 0; j <= ht.n; ++j) gl::clear(ht.buckets(i, j));
}

void hash_function(const hash_table& ht, simplex s, integer& i, integer& j) {
  require(ht.weights_1 && ht.weights_2, "a hash table without weights");
  require(sx::dimension(s) >= 2, "a simplex of fewer than two vertices");
  // The slot order matters: a simplex is found again as long as its first two vertices stay in
  // slots 1 and 2. Different simplices sharing them fall into one bucket, where equal_to_one_of
  // tells them apart.
  i = modulo(*ht.weights_1 * *s->pts(1).pt, ht.n + 1);
  j = modulo(*ht.weights_2 * *s->pts(2).pt, ht.n + 1);
}

// After this hash_function raises an error until init draws new weights.
void clear(hash_table& ht) {
  ht.weights_1.reset();
  ht.weights_2.reset();
  for (integer i = ht.buckets.first_row(); i <= ht.buckets.last_row(); ++i)
    for (integer j = ht.buckets.first_column(); j <= ht.buckets.last_column(); ++j)
      gl::clear(ht.buckets(i, j));
}

}  // namespace quellix::triangulations
