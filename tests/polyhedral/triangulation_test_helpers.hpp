#pragma once
// Helpers of the tests of simplices, triangulations and dynamic lifting:
// heap vertices from brace lists, simplices and triangulations released at
// the end of a test, and the point sets of a triangulation as standard
// containers.
#include <algorithm>
#include <memory>
#include <vector>

#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/simplices.hpp"
#include "polyhedral/subdivisions/triangulations.hpp"
#include "polyhedral_test_helpers.hpp"

namespace quellix_test {

namespace sx = quellix::simplices;
namespace tr = quellix::triangulations;
using ilink = quellix::standard_integer_vectors::link_to_vector;

inline ilink heap(const point& p) { return std::make_shared<ivector>(vec(p)); }

// A simplex released at the end of the scope.
struct owned_simplex {
  sx::simplex s = sx::null_simplex;
  explicit owned_simplex(const std::vector<point>& vs) : s(sx::create(points(vs))) {}
  explicit owned_simplex(const ivecvec& vs) : s(sx::create(vs)) {}
  owned_simplex(const owned_simplex&) = delete;
  owned_simplex& operator=(const owned_simplex&) = delete;
  ~owned_simplex() { sx::clear(s); }
};

// Releases s and every simplex reached from it through neighbour links
// (simplices made by updates outside a triangulation); the argument
// becomes null.
inline void release_component(sx::simplex& s) {
  std::vector<sx::simplex> seen;
  if (s != sx::null_simplex) seen.push_back(s);
  for (std::size_t i = 0; i < seen.size(); ++i)
    for (integer k = 1; k <= sx::dimension(seen[i]); ++k) {
      sx::simplex m = sx::neighbor(seen[i], k);
      if (m != sx::null_simplex && std::find(seen.begin(), seen.end(), m) == seen.end())
        seen.push_back(m);
    }
  for (sx::simplex m : seen) sx::clear(m);
  s = sx::null_simplex;
}

// A triangulation released (simplices included) at the end of the scope.
struct owned_triangulation {
  tr::triangulation t;
  owned_triangulation() = default;
  explicit owned_triangulation(tr::triangulation t0) : t(t0) {}
  owned_triangulation(const owned_triangulation&) = delete;
  owned_triangulation& operator=(const owned_triangulation&) = delete;
  ~owned_triangulation() { tr::clear(t); }
};

// The vertices of a simplex, in slot order.
inline std::vector<point> vertices_of(sx::simplex s) { return points_of(sx::vertices(s)); }

// The vertex sets of the simplices of t, each sorted, in list order.
inline std::vector<std::vector<point>> vertex_sets(const tr::triangulation& t) {
  std::vector<std::vector<point>> r;
  for (const auto& item : items(t)) {
    auto vs = vertices_of(item);
    std::sort(vs.begin(), vs.end());
    r.push_back(vs);
  }
  return r;
}

// The vertex sets, sorted, as a set.
inline std::vector<std::vector<point>> sorted_vertex_sets(const tr::triangulation& t) {
  auto r = vertex_sets(t);
  std::sort(r.begin(), r.end());
  return r;
}

// The subdivision of the cells, in order (the records themselves).
inline quellix::integer_mixed_subdivisions::mixed_subdivision subdivision_of(
    const std::vector<quellix::integer_mixed_subdivisions::mixed_cell>& cells) {
  quellix::integer_mixed_subdivisions::mixed_subdivision first, last;
  for (const auto& c : cells) quellix::generic_lists::append(first, last, c);
  return first;
}

// The entries of a position vector (index 0 first).
inline std::vector<integer> pos_entries(const ivector& pos) { return {pos.begin(), pos.end()}; }

}  // namespace quellix_test
