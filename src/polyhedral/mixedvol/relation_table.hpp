#pragma once
// The relation table of the MixedVol search: which pairs of lifted points
// can lie together in a mixed cell. A point p of a support S with lifting
// w(p) is lowest in S for a vector alpha when <p, alpha> + w(p) <=
// <q, alpha> + w(q) for every q in S; two points are related when one alpha
// makes both lowest in their supports. An entry is set only when a small
// linear program produces such an alpha; the programs are decided with the
// pivoting primitives of simplex_pivoting, each starting from the final
// state of the one before it. As a side effect the related pairs of the
// first support go, with the LP state that proved them, into the
// level-zero list that seeds the search.
//
// The r supports in n unknowns are flattened: points 0..N-1, support k
// holding the points sup_start(k) .. sup_start(k+1) - 1, every point an
// integer vector 0..n-1 and every lifting a double; all arrays are indexed
// from 0. The pivoting exceptions pass to the caller; the table and the
// list keep what was set before.
#include "numbers/standard_integer_numbers.hpp"
#include "polyhedral/mixedvol/zero_index_tree.hpp"
#include "vectors/generic_matrices.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::relation_table {

using fvector = standard_floating_vectors::vector;
using ivector = standard_integer_vectors::vector;
using standard_floating_matrices::matrix;

// One byte per entry, with its index bounds in both dimensions.
using boolean_matrix = generic_matrices::matrix<bool>;

// The work vectors that the programs need beside the state: a direction
// (0..n+1) for the ratio tests along a signed row of the basis inverse, and
// the label pair (0..1) handed to the level-zero list.
struct workspace {
  fvector direction;
  ivector label;
  explicit workspace(integer n) : direction(0, n + 1), label(0, 1) {}
};

// Fills relation over 0..N-1 (every entry written; symmetric, false on the
// diagonal) and adds the related pairs of support 0 to the level-zero list.
// The work data is made once per run.
void reltable(integer dim, integer nsup, const standard_integer_vecvecs::vecvec& points,
              const ivector& sup_start, const fvector& lifting, boolean_matrix& relation,
              zero_index_tree::l0_iml& list);

// The program of a fixed point against its own support: the candidates
// list(0..m-1), whose rows hold their differences with the fixed point, and
// the spare row nspare for the artificial variable in column n. A first
// phase drives the artificial variable down, then free positions are filled
// with rows that can become active. Returns the basis count: n when every
// position 0..n-1 holds a row, else minus the number that do, and -1 when
// none does. Column n of A is rewritten; list(m) becomes nspare.
integer rltblp2_e(integer m, integer n, integer nspare, matrix& a, integer h, ivector& list,
                  ivector& basis, fvector& x, matrix& binv, workspace& work);
// The program of a fixed point against a later support, from the start
// state that the driver extends, minimising <c, x> in dimension d; the
// same basis count.
integer rltblp2_a(integer m, integer d, const matrix& a, integer h, const fvector& c,
                  const ivector& list, ivector& basis, fvector& x, matrix& binv, workspace& work);

// The one-point programs of the tested point q with the fixed point p and
// the cost c = -a_q: a simplex loop over the positions that hold a row
// (dlp2) or all positions (dlp1); whenever a point e >= q enters, the
// relations of e are recorded: with every other basis point and with p
// (the _i forms), or only with p, the new pair (p, e) also going into the
// level-zero list with the LP state (the _s forms).
void dlp2_1pt_i(integer m, integer d, const matrix& a, integer h, const fvector& c,
                const ivector& list, integer p, integer q, ivector& basis, fvector& x, matrix& binv,
                boolean_matrix& relation);
void dlp1_1pt_i(integer m, integer d, const matrix& a, integer h, const fvector& c,
                const ivector& list, integer p, integer q, ivector& basis, fvector& x, matrix& binv,
                boolean_matrix& relation);
void dlp2_1pt_s(integer m, integer d, const matrix& a, integer h, const fvector& c,
                const ivector& list, integer p, integer q, ivector& basis, fvector& x, matrix& binv,
                boolean_matrix& relation, zero_index_tree::l0_iml& l0, workspace& work);
void dlp1_1pt_s(integer m, integer d, const matrix& a, integer h, const fvector& c,
                const ivector& list, integer p, integer q, ivector& basis, fvector& x, matrix& binv,
                boolean_matrix& relation, zero_index_tree::l0_iml& l0, workspace& work);

}  // namespace quellix::relation_table
