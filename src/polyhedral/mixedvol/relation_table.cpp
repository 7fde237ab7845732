/*
 * Fixes one point p at a time and marks pairs of points whose rows become active together in
 * linear programs. For p, reltable solves a program against p's own support with rltblp2_e, then
 * runs a one-point program for each later point of that support still unmarked. The resulting
 * basis, x and inverse are saved and extended by one coordinate for each later support, where
 * rltblp2_a and further one-point programs follow. These steps update one simplex state in place,
 * so each relies on the feasible x and the matching inverse left by the step before it.
 */
#include "polyhedral/mixedvol/relation_table.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "numbers/errors.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/mixedvol/mixedvol_arrays.hpp"
#include "polyhedral/mixedvol/simplex_pivoting.hpp"

namespace quellix::relation_table {

namespace {

using mixedvol_arrays::dot;
using mixedvol_arrays::entries;
using mixedvol_arrays::rows;
using simplex_pivoting::dbl_max;
using simplex_pivoting::eps;

constexpr const char* ranges = "relation_table: arrays do not cover the program";

// The basis count of positions 0..d-1: d when all hold a row, else minus
// the number that do, -1 when none does.
integer basis_count(const ivector& basis, integer d) {
  const integer* b = entries(basis, d, ranges);
  integer filled = 0;
  for (integer k = 0; k < d; ++k)
    if (b[k] != -1) ++filled;
  if (filled == d) return d;
  // With d = 4 and two rows held this gives -2. One held row and none both give -1, which is
  // enough for reltable, as it looks only at the sign.
  return filled == 0 ? -1 : -filled;
}

// direction := sign times row k of the basis inverse.
void set_direction(fvector& direction, const matrix& binv, integer d, integer k, double sign) {
  double* dir = entries(direction, d, ranges);
  const double* row = rows(binv, d, d, ranges)[k];
  for (integer j = 0; j < d; ++j) dir[j] = sign * row[j];
}

// x := x - t times the direction, over 0..d-1.
void move(fvector& x, const fvector& direction, integer d, double t) {
  double* px = entries(x, d, ranges);
  const double* dir = entries(direction, d, ranges);
  for (integer j = 0; j < d; ++j) px[j] -= t * dir[j];
}

// The state of the simplex pivots of one program: the candidates
// list(0..m-1), rows of a whose column h holds the lifting, in dimension d,
// and the basis, the point x and the basis inverse binv that the pivots
// update.
struct simplex {
  // Row r stands for the constraint <a_r, x> <= a_r[h]. Row k of binv has product 1 with the row
  // held at position k and 0 with the other held rows, so moving x along it keeps those others
  // active. The references make every pivot write into the caller's arrays.
  integer m, d;
  const matrix& a;
  integer h;
  const ivector& list;
  ivector& basis;
  fvector& x;
  matrix& binv;
};

// The pivot loop of rltblp2_a and of the first phase of rltblp2_e; cost(k)
// is the multiplier of position k.
template <class Cost>
void pivot_loop(const simplex& lp, workspace& work, Cost cost) {
  const auto& [m, d, a, h, list, basis, x, binv] = lp;
  const integer* b = entries(basis, d, ranges);
  for (;;) {
    double largest = -1.0, value = 0.0;
    integer k = -1;
    for (integer p = 0; p < d; ++p) {
      // Free positions go first: no held row ties them down, so x may move either way and the
      // multiplier largest in size wins. With 0.2 and -0.7 the second is taken with sign -1, and
      // the cost falls by 0.7 per unit of t.
      if (b[p] != -1) continue;
      const double s = cost(p);
      if (std::fabs(s) > largest) {
        largest = std::fabs(s);
        value = s;
        k = p;
      }
    }
    double sign = 1.0;
    if (k != -1 && largest > eps) {
      sign = value >= 0.0 ? 1.0 : -1.0;
    } else {
      // A held row can only be left towards its feasible side, so here just a positive multiplier
      // lowers the cost. When none reaches eps, or no row is held, the current x is optimal and
      // the loop ends.
      double best = -dbl_max;
      k = -1;
      for (integer p = 0; p < d; ++p) {
        if (b[p] == -1) continue;
        const double s = cost(p);
        if (s > best) {
          best = s;
          k = p;
        }
      }
      if (k == -1 || best < eps) return;
    }
    set_direction(work.direction, binv, d, k, sign);
    double t;
    integer row;
    simplex_pivoting::search_incoming(m, d, h, 0, list, basis, x, work.direction, a, t, row);
    // The cost falls along this direction and no candidate stops it, so the program has no
    // minimum.
    if (row == -1) throw simplex_pivoting::unbounded_lp("relation_table: pivot loop");
    move(x, work.direction, d, t);
    simplex_pivoting::update_base(basis, binv, d, k, row, a);
  }
}

// The fill step that ends both programs: free positions take rows that can
// become active along their row of the basis inverse or its opposite.
integer fill_step(const simplex& lp, workspace& work) {
  const auto& [m, d, a, h, list, basis, x, binv] = lp;
  const integer* b = entries(basis, d, ranges);
  integer count = 0;
  for (integer p = 0; p < d; ++p)
    if (b[p] != -1) ++count;
  if (count == d) return d;
  // Each new row changes the inverse rows of the other free positions too, so a position that
  // found nothing before may find a row now; hence the restart at 0. Every restart fills one more
  // position, which bounds the loop.
  for (integer p = 0; p < d;) {
    if (b[p] != -1) {
      ++p;
      continue;
    }
    double t;
    integer row = -1;
    for (double sign : {1.0, -1.0}) {
      set_direction(work.direction, binv, d, p, sign);
      simplex_pivoting::search_incoming(m, d, h, 0, list, basis, x, work.direction, a, t, row);
      if (row != -1) break;
    }
    if (row == -1) {
      ++p;
      continue;
    }
    move(x, work.direction, d, t);
    simplex_pivoting::update_base(basis, binv, d, p, row, a);
    if (++count == d) return d;
    p = 0;
  }
  return count == 0 ? -1 : -count;
}

// Sets (i, j) and (j, i).
void relate(boolean_matrix& relation, integer i, integer j) {
  relation.unchecked(i, j) = true;
  relation.unchecked(j, i) = true;
}

// The one-point loop with the cost c; record(e, k) after the point e >= q
// entered at k.
template <bool all_positions, class Record>
void one_point(const simplex& lp, const fvector& c, integer q, const boolean_matrix& relation,
               Record record) {
  const auto& [m, d, a, h, list, basis, x, binv] = lp;
  require(relation.first_row() == 0 && relation.first_column() == 0, ranges);
  const auto nrel = std::min(relation.rows(), relation.columns());
  for (;;) {
    double best;
    integer k;
    // After fill_step no candidate blocks along a free position in either direction, so the
    // multiplier of a tested row there is zero up to eps. The search may then pass over free
    // positions; with a full basis it needs no such check.
    if constexpr (all_positions)
      simplex_pivoting::search_outgoing(d, c, binv, best, k);
    else
      simplex_pivoting::search_outgoing(d, c, basis, binv, best, k);
    // With c = -a_q this is where the loop stops once q is in the basis: its own position then has
    // multiplier -1 and the other held ones 0, all below eps.
    if (best < eps) return;
    double t;
    integer e;
    simplex_pivoting::search_incoming(m, d, h, k, list, basis, x, a, binv, t, e);
    double* px = entries(x, d, ranges);
    const double* row = rows(binv, d, d, ranges)[k];
    // The step t was measured along row k as it stands, and update_base rescales that row, so x
    // has to move first.
    for (integer j = 0; j < d; ++j) px[j] -= t * row[j];
    simplex_pivoting::update_base(basis, binv, d, k, e, a);
    // The candidates are tested in rising order, so an e below q has had its own turn already or
    // belongs to the constraints of p's own support.
    if (e >= q) {
      require(e < nrel, ranges);
      record(e, k);
    }
  }
}

// The relations of e with every other point of the basis, then with p.
template <bool all_positions>
void one_point_i(const simplex& lp, const fvector& c, integer p, integer q,
                 boolean_matrix& relation) {
  const integer d = lp.d;
  const integer* b = entries(lp.basis, d, ranges);
  require(p >= 0 && p < relation.rows() && p < relation.columns(), ranges);
  one_point<all_positions>(lp, c, q, relation, [&](integer e, integer k) {
    // All held rows are active at the current x, so e is related to each of them at once. Position
    // k holds e itself and is left out, which keeps the diagonal false.
    for (integer i = 0; i < d; ++i) {
      const integer v = b[i];
      if (i == k || v == -1) continue;
      require(v < relation.rows(), ranges);
      if (!relation.unchecked(e, v)) relate(relation, e, v);
    }
    if (!relation.unchecked(e, p)) relate(relation, e, p);
  });
}

// The relation of e with p, a new pair also going to the level-zero list.
template <bool all_positions>
void one_point_s(const simplex& lp, const fvector& c, integer p, integer q,
                 boolean_matrix& relation, zero_index_tree::l0_iml& l0, workspace& work) {
  require(p >= 0 && p < relation.rows() && p < relation.columns(), ranges);
  one_point<all_positions>(lp, c, q, relation, [&](integer e, integer) {
    // The list takes a pair only on its first discovery, so a later pivot that brings e in again
    // adds no second entry. Since e >= q > p in reltable, the label is in rising order.
    if (relation.unchecked(e, p)) return;
    relate(relation, e, p);
    work.label(0) = p;
    work.label(1) = e;
    zero_index_tree::l0_add2(l0, work.label, lp.d, lp.basis, lp.x, lp.binv);
  });
}

}  // namespace

integer rltblp2_e(integer m, integer n, integer nspare, matrix& a, integer h, ivector& list,
                  ivector& basis, fvector& x, matrix& binv, workspace& work) {
  // Column n receives the artificial variable, so the lifting must lie beyond it, and list needs
  // room for m + 1 entries. Row nspare is overwritten below and must not belong to a candidate.
  require(m >= 0 && n >= 1 && h > n && nspare >= 0 && nspare < a.rows(), ranges);
  const integer d = n + 1;
  const auto rows_a = rows(a, a.rows(), index{h} + 1, ranges);
  integer* cand = entries(list, index{m} + 1, ranges);
  integer* b = entries(basis, d, ranges);
  double* px = entries(x, d, ranges);
  const auto inv = rows(binv, d, d, ranges);
  double* spare = rows_a[nspare];
  // The spare row reads -x_n <= 0, which stops the artificial variable at zero.
  for (integer j = 0; j < n; ++j) spare[j] = 0.0;
  spare[n] = -1.0;
  spare[h] = 0.0;
  cand[m] = nspare;
  double largest = 0.0;
  integer lowest = nspare;
  for (integer i = 0; i < m; ++i) {
    require(cand[i] >= 0 && cand[i] < a.rows(), ranges);
    double* aq = rows_a[cand[i]];
    // The start is x = 0, where a row with a negative right side fails. Its -1 in column n lets
    // x_n make up the gap: for right sides 2, -3 and -1 the start value is x_n = 3, and the second
    // row, now active, enters the basis. Without such a row x_n is 0 and the spare row enters.
    if (aq[h] < -eps) {
      aq[n] = -1.0;
      if (-aq[h] > largest) {
        largest = -aq[h];
        lowest = cand[i];
      }
    } else {
      aq[n] = 0.0;
    }
  }
  for (integer j = 0; j < n; ++j) b[j] = -1;
  b[n] = lowest;
  for (integer j = 0; j < n; ++j) px[j] = 0.0;
  px[n] = largest;
  for (integer i = 0; i < d; ++i)
    for (integer j = 0; j < d; ++j) inv[i][j] = i == j ? 1.0 : 0.0;
  // The inverse for a basis of n unit vectors and the row lowest. Row j times that row gives a_j -
  // a_j = 0, and row n gives (-1)(-1) = 1.
  for (integer j = 0; j < n; ++j) inv[j][n] = rows_a[lowest][j];
  inv[n][n] = -1.0;
  // Column n of the inverse is its product with the unit cost on x_n, so the loop minimises the
  // artificial variable.
  pivot_loop({m + 1, d, a, h, list, basis, x, binv}, work, [&](integer k) { return inv[k][n]; });
  if (b[n] != nspare) {
    integer t = -1;
    for (integer p = 0; p <= n && t == -1; ++p)
      if (b[p] == nspare) t = p;
    if (t == -1) {
      text_files::put_line("RlTbLP2_e : no index ma in Bidx");
      return basis_count(basis, n);
    }
    // The spare row is the one to drop with coordinate n, so the row held at position n moves into
    // its place. The spare row is zero outside column n, which makes column n of the other inverse
    // rows zero; cutting that column therefore leaves a correct inverse in dimension n.
    b[t] = b[n];
    for (integer j = 0; j < n; ++j) inv[t][j] = inv[n][j];
  }
  for (integer i = 0; i < m; ++i) rows_a[cand[i]][n] = 0.0;
  return fill_step({m, n, a, h, list, basis, x, binv}, work);
}

integer rltblp2_a(integer m, integer d, const matrix& a, integer h, const fvector& c,
                  const ivector& list, ivector& basis, fvector& x, matrix& binv, workspace& work) {
  const double* pc = entries(c, d, ranges);
  const auto inv = rows(binv, d, d, ranges);
  const simplex lp{m, d, a, h, list, basis, x, binv};
  pivot_loop(lp, work, [&](integer k) { return dot(inv[k], pc, d); });
  return fill_step(lp, work);
}

void dlp2_1pt_i(integer m, integer d, const matrix& a, integer h, const fvector& c,
                const ivector& list, integer p, integer q, ivector& basis, fvector& x, matrix& binv,
                boolean_matrix& relation) {
  one_point_i<false>({m, d, a, h, list, basis, x, binv}, c, p, q, relation);
}

void dlp1_1pt_i(integer m, integer d, const matrix& a, integer h, const fvector& c,
                const ivector& list, integer p, integer q, ivector& basis, fvector& x, matrix& binv,
                boolean_matrix& relation) {
  one_point_i<true>({m, d, a, h, list, basis, x, binv}, c, p, q, relation);
}

void dlp2_1pt_s(integer m, integer d, const matrix& a, integer h, const fvector& c,
                const ivector& list, integer p, integer q, ivector& basis, fvector& x, matrix& binv,
                boolean_matrix& relation, zero_index_tree::l0_iml& l0, workspace& work) {
  one_point_s<false>({m, d, a, h, list, basis, x, binv}, c, p, q, relation, l0, work);
}

void dlp1_1pt_s(integer m, integer d, const matrix& a, integer h, const fvector& c,
                const ivector& list, integer p, integer q, ivector& basis, fvector& x, matrix& binv,
                boolean_matrix& relation, zero_index_tree::l0_iml& l0, workspace& work) {
  one_point_s<true>({m, d, a, h, list, basis, x, binv}, c, p, q, relation, l0, work);
}

void reltable(integer dim, integer nsup, const standard_integer_vecvecs::vecvec& points,
              const ivector& sup_start, const fvector& lifting, boolean_matrix& relation,
              zero_index_tree::l0_iml& list) {
  const integer n = dim;
  require(n >= 1 && nsup >= 1, "relation_table.reltable: no unknowns or no supports");
  const integer* s = entries(sup_start, index{nsup} + 1, ranges);
  require(s[0] == 0, "relation_table.reltable: the first support does not start at 0");
  for (integer k = 0; k < nsup; ++k)
    require(s[k] < s[k + 1], "relation_table.reltable: a support without points");
  const integer npts = s[nsup];
  require(points.first() == 0 && points.last() >= npts - 1, ranges);
  for (integer q = 0; q < npts; ++q)
    require(points(q) != nullptr && points(q)->first() == 0 && points(q)->last() >= n - 1,
            "relation_table.reltable: a point without its coordinates");
  const double* w = entries(lifting, npts, ranges);
  require(relation.first_row() == 0 && relation.first_column() == 0 &&
              relation.last_row() >= npts - 1 && relation.last_column() >= npts - 1,
          "relation_table.reltable: the table does not cover the points");
  require(npts < INT32_MAX && n < INT32_MAX - 2, ranges);

  // The work data of the run.
  matrix a(0, npts, 0, n + 1);
  ivector cand(0, npts);
  ivector basis(0, n + 1);
  fvector x(0, n + 1);
  matrix binv(0, n + 1, 0, n + 1);
  fvector c(0, n + 1);
  ivector saved_basis(0, n - 1);
  fvector saved_x(0, n - 1);
  matrix saved_binv(0, n - 1, 0, n - 1);
  workspace work(n);
  const auto rows_a = rows(a, index{npts} + 1, index{n} + 2, ranges);
  const auto inv = rows(binv, index{n} + 2, index{n} + 2, ranges);
  const auto saved_inv = rows(saved_binv, n, n, ranges);
  integer* pb = basis.data();
  double* px = x.data();
  double* pc = c.data();
  integer* pcand = cand.data();
  // Column n stays free between the coordinates and the lifting: rltblp2_e uses it for the
  // artificial variable, the programs against later supports for their extra unknown.
  const integer h = n + 1;
  auto point = [&](integer q) { return points(q)->data(); };

  for (integer i = 0; i < npts; ++i)
    for (integer j = 0; j < npts; ++j) relation.unchecked(i, j) = false;
  // In a later support row q says x_n <= <q, x> + w(q), so x_n is bounded by the lowest value
  // there. Support 0 is never a later support and needs no such rows. Once a support becomes
  // support k, its rows are overwritten with differences.
  for (integer q = s[1]; q < npts; ++q) {
    const integer* pq = point(q);
    double* aq = rows_a[q];
    for (integer j = 0; j < n; ++j) aq[j] = -static_cast<double>(pq[j]);
    aq[n] = 1.0;
    aq[h] = w[q];
  }
  for (integer k = 0; k < nsup; ++k) {
    for (integer p = s[k]; p < s[k + 1]; ++p) {
      const integer* pp = point(p);
      auto difference_row = [&](integer q) {
        const integer* pq = point(q);
        double* aq = rows_a[q];
        // The subtraction runs in 64 bits because two 32-bit coordinates can differ by more than
        // 32 bits hold: 2000000000 - (-2000000000) is 4000000000.
        for (integer j = 0; j < n; ++j) aq[j] = static_cast<double>(std::int64_t{pp[j]} - pq[j]);
        aq[n] = 1.0;
        aq[h] = w[q] - w[p];
      };
      integer m = 0;
      // Pairs with an earlier point were decided when that point was fixed, so only the related
      // ones come back as constraints.
      for (integer q = s[k]; q < p; ++q) {
        if (!relation.unchecked(p, q)) continue;
        difference_row(q);
        pcand[m++] = q;
      }
      const integer earlier = m;
      for (integer q = p + 1; q < s[k + 1]; ++q) {
        difference_row(q);
        pcand[m++] = q;
      }
      const integer same = rltblp2_e(m, n, npts, a, h, cand, basis, x, binv, work);
      // The last point of a support has no pair left to test here, but the program above must
      // still run, since the later supports start from its result.
      if (p < s[k + 1] - 1) {
        // In support 0 only pairs with p are marked. Marking two basis points with each other
        // would make their pair look old when the smaller one is fixed, and it would never reach
        // the level-zero list.
        if (k == 0) {
          bool fresh = false;
          for (integer j = 0; j < n; ++j) {
            const integer b = pb[j];
            require(b < npts, ranges);
            if (b > p && !relation.unchecked(p, b)) {
              relate(relation, p, b);
              fresh = true;
            }
          }
          if (fresh) {
            work.label(0) = p;
            for (integer j = 0; j < n; ++j) {
              if (pb[j] <= p) continue;
              work.label(1) = pb[j];
              zero_index_tree::l0_add2(list, work.label, n, basis, x, binv);
            }
          }
        } else {
          for (integer j = 0; j < n; ++j) {
            const integer b = pb[j];
            require(b < npts, ranges);
            if (b <= p) continue;
            relate(relation, p, b);
            // Points active together with p share the lowest value, so they are also related to
            // each other. For p = 5 and a basis of 7, 9 and -1 the pairs are (5, 7), (5, 9) and
            // (7, 9).
            for (integer l = j + 1; l < n; ++l)
              if (pb[l] > p) relate(relation, b, pb[l]);
          }
        }
        for (integer i = earlier; i < m; ++i) {
          const integer q = pcand[i];
          if (relation.unchecked(p, q)) continue;
          for (integer j = 0; j < n; ++j) pc[j] = -rows_a[q][j];
          // The sign of same stays valid through the loop, because a one-point pivot replaces a
          // held row when positions are free and never empties one.
          if (k == 0) {
            if (same < 0)
              dlp2_1pt_s(m, n, a, h, c, cand, p, q, basis, x, binv, relation, list, work);
            else
              dlp1_1pt_s(m, n, a, h, c, cand, p, q, basis, x, binv, relation, list, work);
          } else {
            if (same < 0)
              dlp2_1pt_i(m, n, a, h, c, cand, p, q, basis, x, binv, relation);
            else
              dlp1_1pt_i(m, n, a, h, c, cand, p, q, basis, x, binv, relation);
          }
        }
      }
      // Each later support starts from this state, so it is kept apart from the arrays that the
      // programs overwrite.
      std::copy(pb, pb + n, saved_basis.data());
      std::copy(px, px + n, saved_x.data());
      for (integer i = 0; i < n; ++i) std::copy(inv[i], inv[i] + n, saved_inv[i]);
      integer related = 0;
      for (integer q = s[k]; q < s[k + 1]; ++q) {
        // The diagonal is false, so p does not become a constraint of its own. The zero in column
        // n below keeps x_n out of the rows of p's support.
        if (!relation.unchecked(p, q)) continue;
        pcand[related++] = q;
        rows_a[q][n] = 0.0;
      }
      for (integer later = k + 1; later < nsup; ++later) {
        integer mm = related;
        for (integer q = s[later]; q < s[later + 1]; ++q) pcand[mm++] = q;
        std::copy(saved_basis.data(), saved_basis.data() + n, pb);
        std::copy(saved_x.data(), saved_x.data() + n, px);
        // The extra coordinate starts at the lowest value of <q, x> + w(q) in the later support:
        // for values 4, 1.5 and 3 it is 1.5. All its rows then hold and the lowest one is active,
        // so it can take position n.
        double beta = dbl_max;
        integer lowest = -1;
        for (integer q = s[later]; q < s[later + 1]; ++q) {
          const double value = rows_a[q][h] - dot(px, rows_a[q], n);
          if (value < beta) {
            beta = value;
            lowest = q;
          }
        }
        require(lowest != -1, "relation_table.reltable: no lowest point of a later support");
        px[n] = beta;
        pb[n] = lowest;
        for (integer i = 0; i < n; ++i) {
          std::copy(saved_inv[i], saved_inv[i] + n, inv[i]);
          // This entry cancels the product of row i with the new row, whose column n is 1. The
          // rows of p's support have 0 there, so their products do not change.
          inv[i][n] = -dot(rows_a[lowest], saved_inv[i], n);
        }
        for (integer j = 0; j < n; ++j) inv[n][j] = 0.0;
        inv[n][n] = 1.0;
        const integer first = s[later];
        // The first program aims at the first point of the later support, which is why the
        // one-point loop below starts at related + 1.
        for (integer j = 0; j <= n; ++j) pc[j] = -rows_a[first][j];
        const integer cross = rltblp2_a(mm, n + 1, a, h, c, cand, basis, x, binv, work);
        for (integer i = 0; i <= n; ++i) {
          const integer b = pb[i];
          require(b < npts, ranges);
          // Skips free positions, which hold -1, and rows of p's own support; what remains belongs
          // to the later support.
          if (b < first) continue;
          relate(relation, p, b);
          for (integer l = i + 1; l <= n; ++l)
            if (pb[l] >= first) relate(relation, b, pb[l]);
        }
        for (integer i = related + 1; i < mm; ++i) {
          const integer q = pcand[i];
          if (relation.unchecked(p, q)) continue;
          for (integer j = 0; j <= n; ++j) pc[j] = -rows_a[q][j];
          if (cross < 0)
            dlp2_1pt_i(mm, n + 1, a, h, c, cand, p, q, basis, x, binv, relation);
          else
            dlp1_1pt_i(mm, n + 1, a, h, c, cand, p, q, basis, x, binv, relation);
        }
      }
    }
  }
}

}  // namespace quellix::relation_table
