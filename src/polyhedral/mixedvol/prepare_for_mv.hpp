#pragma once
// The preparation of the supports of a square system for the MixedVol
// search. The points of every support sorted, a support that holds a point
// twice rejected, the points that are not vertices of their support's
// convex hull removed, the supports ordered by their number of vertices,
// and equal supports grouped, so that only the r distinct supports, each
// with its multiplicity, go on to the search.
//
// The supports travel flattened and every array is indexed from 0: s
// supports of points with n coordinates (indexed 0..n-1), support i at the
// entries starts(i) .. starts(i+1) - 1 of the point array (starts 0..s,
// starts(s) the number m of points). Sorting and reordering rewrite the
// coordinates held by the point vectors; the links stay in place.
//
// The vertex test writes every point as a nonnegative combination of the
// rows of its support's block in one dense tableau (a row per point: minus
// the distance to a random point, the coordinates, 1) and an artificial
// row, by a revised simplex whose basis inverse is kept up to date across
// the points of a support; a point whose combination puts a weight above
// 1.0E-10 on the artificial row is a convex combination of other points of
// its support and is dropped. The random point takes n draws of the
// library's generator. The simplex is bounded in its number of pivots (50
// per row of the block): a point whose test reaches the bound is kept,
// which only costs search time. Keeping a point that is not a vertex never
// changes the mixed volume.
#include "numbers/standard_integer_numbers.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::prepare_for_mv {

using ivector = standard_integer_vectors::vector;
using link_to_ivector = standard_integer_vectors::link_to_vector;
using fvector = standard_floating_vectors::vector;
using standard_floating_matrices::matrix;
using standard_integer_vecvecs::vecvec;

// The preprocessing of s = n supports of points in n unknowns. On return:
// the first r supports of support_points (with support_starts) are the
// distinct supports, the copies after them; vertex_points (the caller gives
// m vectors of n entries) holds from 0 on the vertices of the supports in
// the same order, at vertex_starts (0..s); source_indices(k) is the index
// in support_points of vertex k; mixture_type(k), k < r, counts the
// supports equal to distinct support k; permutation (a new vector 0..s-1)
// gives in entry q the input index of the support at position q of the
// system regrouped by the type of mixture. Returns r.
//
// Two equal points in a support write "points a and b of support c are
// the same!" on the current output (a, b counting all points from 1, c the
// supports from 1, after sorting) and raise data_error. A support of a
// million vertices or more raises constraint_error; so do arrays that do
// not match n, s and the starts.
integer pre4mv(integer n, integer s, ivector& mixture_type, vecvec& support_points,
               ivector& support_starts, vecvec& vertex_points, ivector& vertex_starts,
               ivector& source_indices, link_to_ivector& permutation);

// Puts the points of every support into decreasing lexicographic order by
// selection (the first unequal coordinate decides; an earlier equal point
// stays), swapping coordinates.
void sortspt(integer n, integer s, vecvec& support_points, const ivector& support_starts);

// flags(0..m-1): 1 for a point kept as a vertex of its support, 0 for a
// point found to be a convex combination of other points of its support.
void nonvertex(integer n, integer s, const ivector& support_starts, const vecvec& support_points,
               ivector& flags);

// Triangulates rows e..l of the tableau (columns 0..na-1, row e the
// artificial row) in place: each row taken in the basis becomes a unit row
// and the later rows its coordinates in the basis; basis(0..na-1) receives
// the rows in the basis (e first, -1 for an unfilled position). Returns the
// rank.
integer lowertriangular(matrix& tableau, integer e, integer l, integer na, ivector& basis);

// The revised simplex over the rows e..l of a triangulated tableau, rho
// positions, cost c, basic solution x, direction d, basis rows and basis
// inverse: pivots while a row outside the basis prices below -1.0E-6.
// Returns the position of the artificial row e in the basis, -1 when it is
// not in the basis or when the bound on the pivots was reached.
integer rsimplex(const matrix& tableau, const fvector& c, integer e, integer l, integer rho,
                 fvector& x, fvector& d, ivector& basis, matrix& inverse);

// Regroups the supports after the equality test: mixture_type(j) is -1 for
// a distinct support and i for a copy of support i < j. The distinct
// supports come first in increasing position, then the copies of each in
// turn; mixture_type(k) becomes, for the k-th distinct support, 1 plus its
// number of copies. Points and vertices keep their order in a support and
// source_indices follows the vertices.
void rearrangespt(integer s, vecvec& support_points, ivector& support_starts, vecvec& vertex_points,
                  ivector& vertex_starts, ivector& mixture_type, ivector& source_indices);

}  // namespace quellix::prepare_for_mv
