#pragma once
// The cells of exact regular triangulations. A simplex spanned by n lifted
// integer points in n-space (coordinates 1..n-1 the point, coordinate n its
// lifting), with the inner normal of the lifted simplex, a unimodular
// transformation that makes its edge matrix upper triangular, and for every
// facet the simplex on the other side. Vertex k and facet k correspond:
// facet k is spanned by every vertex but v(k).
//
// A simplex is a link to a heap record, null_simplex for none. It owns its
// normal and its transformation; its vertices are shared links to the
// caller's vectors (several simplices and lists hold one vertex vector, so
// flattening one simplex changes the lifting every holder sees), and its
// neighbour links are plain links it does not own: clear releases the
// record alone, and whoever still links to it must be released or relinked
// by its owner (a triangulation is released as a whole).
//
// Neighbour invariant kept by update and connect: when s.pts(k).neighbor is
// t, then t holds every vertex of s but v(k), and the slot of t whose
// vertex is not one of s links back to s.
//
// The point tests rest on position(s, x), a vector pos indexed 0..n with
// pos(0) v(1) + ... + pos(n-1) v(n) + pos(n) x = 0 on coordinates 1..n-1 and
// entries summing to 0: facet k separates x from s exactly when pos(k-1)
// and pos(n) are nonzero of one sign. A position costs one product with
// the transformation per column and one back substitution, no elimination.
//
// Arithmetic is exact. Normals and transformations come from the exact
// integer elimination (only a result outside 32 bits raises
// constraint_error); differences, images, sums and products of the point
// tests and volumes are checked and raise constraint_error outside the
// 32-bit integers, never wrap. A vertex or point indexed other than 1..n,
// a facet number outside 1..n and a null simplex where one is needed raise
// constraint_error.
#include "polyhedral/polytopes/transformations.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_integer_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::simplices {

using vector = standard_integer_vectors::vector;
using link_to_vector = standard_integer_vectors::link_to_vector;
using vecvec = standard_integer_vecvecs::vecvec;
using matrix = standard_integer_matrices::matrix;

struct simplex_rep;
using simplex = simplex_rep*;
inline constexpr simplex null_simplex = nullptr;

// A vertex and the simplex across the facet opposite it.
struct point {
  link_to_vector pt;
  simplex neighbor = null_simplex;
};
using points = ranged_arrays::ranged_array<point>;

struct simplex_rep {
  integer n = 0;                          // the number of vertices
  vector nor;                             // inner normal 1..n, nor(n) >= 0
  transformations::transformation trans;  // T with T*E upper triangular
  points pts;                             // 1..n
};

// A new simplex of the vertices x(first..last) (the links themselves),
// null neighbours, its transformation and normal computed.
simplex create(const vecvec& x);

// When facet k of s has no neighbour: a new simplex with x in place of
// v(k), linked to s both ways; otherwise nothing.
void update(simplex s, const link_to_vector& x, integer k);
// update(s, x, k) for every facet k that separates x, k ascending.
void update(simplex s, const link_to_vector& x, const vector& pos);
// Walks from s through the first separating facet with a neighbour until a
// simplex has a separating facet without one, and makes one simplex there.
void update_one(simplex& s, const link_to_vector& x, const vector& pos);
// Makes a simplex on the first free separating facet of s, else walks
// through the last separating facet; s becomes the simplex the new one ns
// was attached to (s unchanged and ns null when none is made).
void update_one(simplex& s, const link_to_vector& x, const vector& pos, simplex& ns);
// Links s1 and s2 through their common facet when they share all but one
// vertex and both slots are free.
void connect(simplex s1, simplex s2);
// The normal becomes (0, ..., 0, 1) and every vertex gets lifting 0, in the
// shared vectors.
void flatten(simplex s);

// The vertex links themselves, 1..n.
vecvec vertices(simplex s);
// A copy of v(k).
vector vertex(simplex s, integer k);
// Some vertex has the entries of x (the same number, equal in order).
bool is_vertex(simplex s, const vector& x);
// Equal normals, and every vertex of s1 a vertex of s2.
bool equal(simplex s1, simplex s2);
// The k with v(k) equal to x, 0 if none.
natural index(simplex s, const vector& x);

// T*E (1..n-1, 1..n-1); with x, the extra column T*(x - v(1)) at n.
matrix diagonalize(simplex s);
matrix diagonalize(simplex s, const vector& x);
// The affine dependency pos (0..n) of the vertices and x.
vector position(simplex s, const vector& x);
// True when facet k separates the point of the position pos.
bool separates(const vector& pos, integer k);

// No facet separates x: x lies in the projected simplex.
bool is_in(simplex s, const vector& x);
bool is_in(simplex s, const vector& x, const vector& pos);
// The walk towards x through the first separating facet with a neighbour:
// true (the simplex reached) when no facet of the last simplex separates
// x, false (null) otherwise. The forms with pos start from that position
// of s.
bool is_in_all(simplex s, const vector& x);
bool is_in_all(simplex s, const vector& x, const vector& pos);
simplex is_in_all_simplex(simplex s, const vector& x);
simplex is_in_all_simplex(simplex s, const vector& x, const vector& pos);

// |det E|: the volume of the projected simplex times (n-1)!.
natural volume(simplex s);
natural dimension(simplex s);
// A copy of the normal.
vector normal(simplex s);
bool is_flat(simplex s);
simplex neighbor(simplex s, integer k);
// The neighbour across facet k when that facet separates the point of pos.
simplex neighbor(simplex s, integer k, const vector& pos);

// The link across facet k becomes null; the neighbour is untouched.
void destroy_neighbor(simplex s, integer k);
void destroy_neighbors(simplex s);
// The neighbour across facet k is released, and the link becomes null.
void clear_neighbor(simplex s, integer k);
void clear_neighbors(simplex s);
// Releases the record (normal and transformation with it); s becomes null.
// Vertices and neighbours are not released. Nothing for a null simplex.
void clear(simplex& s);

}  // namespace quellix::simplices
