#pragma once
// Regular triangulations of lifted integer point configurations: a list of
// simplices joined through their neighbour links, grown one lifted point at
// a time. Every boundary facet (a facet without neighbour) that the new
// point sees from outside gets a new simplex joining it to the point, and
// the new simplices are linked to each other.
//
// New simplices go in front: the head is the simplex made first in the
// latest growth step, and the simplices of earlier steps follow. Flattening
// goes from the head to the first flat simplex, so every simplex behind the
// first flat one is flat.
//
// A triangulation owns its simplices (clear releases them), not their
// vertices. Two growth strategies: update scans the whole triangulation for
// free facets; update_one walks from the head to the point and spreads
// locally over the simplices that touch the new ones, remembering those
// visited in a hash table keyed on their first two vertices.
//
// The growth steps are all or nothing: when an error (a point test or a
// normal leaving 32 bits) interrupts one, the simplices it made are
// unlinked and released, and the triangulation is as before, so that a
// caller may catch the error and go on.
#include "polyhedral/subdivisions/simplices.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/generic_matrices.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::triangulations {

using simplex = simplices::simplex;
using vector = standard_integer_vectors::vector;
using link_to_vector = standard_integer_vectors::link_to_vector;
using list = lists_of_integer_vectors::list;
using vecvec = standard_integer_vecvecs::vecvec;

using list_site = generic_lists::made_at<"triangulations", 14>;
using lists_of_simplices = generic_lists::instance<simplex, list_site>;
using triangulation = lists_of_simplices::list;
inline constexpr triangulation null_triangulation{};
using matrix_of_triangulations = generic_matrices::matrix<triangulation>;

using namespace generic_lists::operations;

// The visited simplices of update_one: (n+1) x (n+1) buckets, indexed by
// the products of random weights with the first two vertices.
struct hash_table {
  integer n;
  link_to_vector weights_1;
  link_to_vector weights_2;
  matrix_of_triangulations buckets;
  explicit hash_table(integer n) : n(n), buckets(0, n, 0, n) {}
};

// The list holding s alone.
triangulation create(simplex s);

// Adds the lifted point x (the link itself becomes the new vertex), the new
// simplices in front of t; newt receives them as a second list.
void update(triangulation& t, const link_to_vector& x);
void update(triangulation& t, const link_to_vector& x, triangulation& newt);
// The step per simplex: new simplices on the free facets of s that
// separate x, each put in front of newt.
void update(simplex s, const link_to_vector& x, triangulation& newt);
// Adds x by the walk from the head and the local spread.
void update_one(triangulation& t, const link_to_vector& x);

// simplices::connect for every simplex of t with every later one.
void connect(const triangulation& t);
// Flattens the simplices from the head up to the first flat one.
void flatten(triangulation& t);

// l with a copy of each vertex of s not yet in l put in front.
list collect_vertices(simplex s, list l);
// Some vertex of s is in l.
bool has_vertices_in_list(simplex s, const list& l);
// The distinct vertices in order of first occurrence (simplices in list
// order, slots 1..n): the links themselves in a list, or an array 1..count.
// The forms with x take the simplices that have x as a vertex.
list vertices(const triangulation& t);
vecvec vertices_array(const triangulation& t);
list vertices(const triangulation& t, const vector& x);
vecvec vertices_array(const triangulation& t, const vector& x);
bool is_vertex(const triangulation& t, const vector& x);

// The walk of simplices::is_in_all from the head (list_is_null for an
// empty t): whether it ends in a simplex containing x, and that simplex.
bool is_in(const triangulation& t, const vector& x);
simplex is_in_simplex(const triangulation& t, const vector& x);
// Some simplex of t is simplices::equal to s.
bool is_in(const triangulation& t, simplex s);
// The sum of the volumes (constraint_error beyond 32 bits).
natural volume(const triangulation& t);
// Releases every simplex, then the nodes; t becomes empty.
void clear(triangulation& t);

// New weights first..last drawn in [-last, last], weights_1 then weights_2
// per index, both 1 at last; every bucket emptied.
void init(hash_table& ht, integer first, integer last);
// The bucket (i, j) of s: the products of the weights with its first two
// vertices, modulo n+1 into 0..n.
void hash_function(const hash_table& ht, simplex s, integer& i, integer& j);
// The weights released and every bucket emptied (the simplices kept).
void clear(hash_table& ht);

}  // namespace quellix::triangulations
