#include "polyhedral/mixedvol/drivers_for_vertex_points.hpp"

#include <string>
#include <utility>
#include <vector>

#include "numbers/timing_package.hpp"
#include "polyhedral/polytopes/vertices.hpp"
#include "polyhedral/subdivisions/supports_of_polynomial_systems.hpp"
#include "vectors/lists_of_integer_vectors_io.hpp"

namespace quellix::drivers_for_vertex_points {

namespace {

namespace lv = lists_of_integer_vectors;
namespace gl = generic_lists;
namespace tf = text_files;
namespace tp = timing_package;

constexpr const char* tag = "computing the vertex points";

// Supports first .. first + size - 1 share the vertices of support first.
struct group {
  integer first;
  integer size;
};

std::vector<group> singletons(const array_of_lists& l) {
  std::vector<group> r;
  for (integer i = l.first(); i <= l.last(); ++i) r.push_back({i, 1});
  return r;
}

std::vector<group> groups_of(const vector& mix) {
  std::vector<group> r;
  integer f = 1;
  for (integer k = mix.first(); k <= mix.last(); ++k) {
    r.push_back({f, mix(k)});
    f += mix(k);
  }
  return r;
}

std::string count(const list& l) { return std::to_string(gl::length_of(l)); }

// The lists of v and w that are new, not the caller's own (a support of
// fewer than two points is its own vertex list), go back to the pool.
void release_new(array_of_lists& v, array_of_lists& w, const array_of_lists& l) {
  for (integer i = v.first(); i <= v.last(); ++i) {
    if (v(i) != l(i)) lv::deep_clear(v(i));
    lv::shallow_clear(w(i));
  }
}

// The caller's lists that no entry holds after the replacement, each once.
void release_replaced(const std::vector<lv::list>& old, const array_of_lists& l) {
  std::vector<lv::list> done;
  for (lv::list o : old) {
    bool kept = false;
    for (const lv::list& x : l) kept = kept || x == o;
    for (const lv::list& x : done) kept = kept || x == o;
    if (kept) continue;
    done.push_back(o);
    lv::shallow_clear(o);
  }
}

// The report and the replacement of the array and the type-of-mixture
// overloads: v(f) the vertices of the first support f of every group,
// w(j) the lists of the other supports of the group over v(f)'s points.
void reduce(file_type& file, const std::vector<group>& groups, array_of_lists& l) {
  array_of_lists v(l.first(), l.last());
  array_of_lists w(l.first(), l.last());
  try {
    tp::timing_widget timer;
    tp::tstart(timer);
    for (const group& g : groups) v(g.first) = vertices::vertex_points(l(g.first));
    tp::tstop(timer);
    tf::new_line(file);
    tf::put_line(file, "****  THE VERTEX POINTS  ****");
    tf::new_line(file);
    for (const group& g : groups) {
      lists_of_integer_vectors_io::put(file, v(g.first));
      tf::new_line(file);
    }
    tf::put_line(file, "****  REDUCTION OF POINTS  ****");
    tf::new_line(file);
    for (const group& g : groups)
      tf::put_line(file, "The #points versus #vertices for support " + std::to_string(g.first) +
                             " : " + count(l(g.first)) + "  ->  " + count(v(g.first)));
    tf::new_line(file);
    tp::print_times(file, timer, tag);
    tf::new_line(file);
    for (const group& g : groups)
      for (integer j = g.first + 1; j < g.first + g.size; ++j) gl::copy(v(g.first), w(j));
  } catch (...) {
    release_new(v, w, l);
    throw;
  }
  std::vector<lv::list> old;
  for (const group& g : groups)
    for (integer j = g.first; j < g.first + g.size; ++j) {
      old.push_back(l(j));
      l(j) = j == g.first ? v(j) : w(j);
    }
  release_replaced(old, l);
}

// The system overloads: the supports of p reduced by reduce_supports, then
// every polynomial cut down to the terms on its reduced support.
template <class Reduce>
void reduce_system(poly_sys& p, Reduce reduce_supports) {
  array_of_lists t = supports_of_polynomial_systems::create(p);
  poly_sys q;
  try {
    reduce_supports(t);
    q = supports_of_polynomial_systems::select_terms(p, t);
  } catch (...) {
    arrays_of_integer_vector_lists::deep_clear(t);
    throw;
  }
  arrays_of_integer_vector_lists::deep_clear(t);
  p = std::move(q);
}

}  // namespace

void vertex_points(file_type& file, list& l) {
  tf::put_line(file, "****  THE SUPPORT  ****");
  tf::new_line(file);
  lists_of_integer_vectors_io::put(file, l);
  tf::new_line(file);
  tp::timing_widget timer;
  tp::tstart(timer);
  list v = vertices::vertex_points(l);
  tp::tstop(timer);
  try {
    tf::new_line(file);
    tf::put_line(file, "****  THE VERTEX POINTS  ****");
    tf::new_line(file);
    lists_of_integer_vectors_io::put(file, v);
    tf::new_line(file);
    tf::put_line(file, "****  REDUCTION OF POINTS  ****");
    tf::new_line(file);
    tf::put_line(file, "The number of points in the support   : " + count(l));
    tf::put_line(file, "The number of remaining vertex points : " + count(v));
    tf::new_line(file);
    tp::print_times(file, timer, tag);
    tf::new_line(file);
  } catch (...) {
    if (v != l) lv::deep_clear(v);
    throw;
  }
  if (v == l) return;
  lv::shallow_clear(l);
  l = v;
}

void vertex_points(file_type& file, array_of_lists& l) { reduce(file, singletons(l), l); }

void vertex_points(file_type& file, const vector& mix, array_of_lists& l) {
  reduce(file, groups_of(mix), l);
}

void vertex_points(file_type& file, poly_sys& p) {
  reduce_system(p, [&](array_of_lists& t) { vertex_points(file, t); });
}

void vertex_points(file_type& file, const vector& mix, poly_sys& p) {
  reduce_system(p, [&](array_of_lists& t) { vertex_points(file, mix, t); });
}

}  // namespace quellix::drivers_for_vertex_points
