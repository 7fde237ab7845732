/*
 * Finds which candidate rows f..l of a node can hold with equality while all rows 0..l stay
 * satisfied, and puts those into the index tree. Each test is a simplex run that maximizes the
 * left side of one row. The first program builds the basis, and each later test starts from the
 * basis, x and inverse that the one before left in the same arrays. Rows that enter the basis on
 * the way are marked and stored at once, which saves them a program of their own.
 */
#include "polyhedral/mixedvol/one_level_lp.hpp"

#include <cmath>
#include <cstdint>

#include "numbers/errors.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/mixedvol/mixedvol_arrays.hpp"
#include "polyhedral/mixedvol/simplex_pivoting.hpp"

namespace quellix::one_level_lp {

namespace {

using mixedvol_arrays::columns_read;
using mixedvol_arrays::dot;
using mixedvol_arrays::entries;
using mixedvol_arrays::held;
using mixedvol_arrays::rows;
using simplex_pivoting::eps;

constexpr const char* ranges = "one_level_lp: arrays do not cover the program";

// The arrays of one program, checked once.
struct program {
  // Row r states a[r] * x <= a[r][h] in d unknowns. A basis position holds a row number, or -1
  // when empty. The views below point into the caller's arrays, so every move and pivot changes
  // those.
  integer m, d, h;
  mixedvol_arrays::rows_of<const matrix> a;
  integer* basis;
  double* x;
  mixedvol_arrays::rows_of<matrix> binv;

  program(integer m_, integer d_, const matrix& a_, integer h_, ivector& basis_, fvector& x_,
          matrix& binv_)
      : m(m_),
        d(d_),
        h(h_),
        a(rows(a_, m_, columns_read(d_, h_), ranges)),
        basis(entries(basis_, d_, ranges)),
        x(entries(x_, d_, ranges)),
        binv(rows(binv_, d_, d_, ranges)) {
    require(m >= 0 && d >= 0 && h >= 0, ranges);
  }

  // The ratio test of the first program along sign times row p: over the
  // rows 0..m-1 that no position holds, a row blocks when its delta is below
  // -eps; the smallest step wins, ties to the earlier row. Row -1 when none
  // blocks.
  integer blocking_row(integer p, double sign, double& step) const {
    const double* dir = binv[p];
    double tmin = simplex_pivoting::dbl_max;
    integer k = -1;
    for (integer r = 0; r < m; ++r) {
      const double* ar = a[r];
      const double delta = sign * dot(dir, ar, d);
      if (!(delta < -eps)) continue;
      // A row already in the basis must not enter it a second time, even if rounding makes its
      // delta look negative.
      if (held(basis, d, r)) continue;
      // With a[r] * x = 1, right-hand side 3 and delta -0.5, the step is (1 - 3) / -0.5 = 4, which
      // brings the left side exactly to 3.
      const double t = (dot(x, ar, d) - ar[h]) / delta;
      if (t < tmin) {
        tmin = t;
        k = r;
      }
    }
    // Without a blocking row the step is dbl_max, so callers test k before they move x.
    step = tmin;
    return k;
  }

  // x := x - t times sign times row p.
  void move(integer p, double sign, double t) {
    const double* dir = binv[p];
    for (integer j = 0; j < d; ++j) x[j] -= t * (sign * dir[j]);
  }

  // The number of positions that hold a row.
  integer filled() const {
    integer count = 0;
    for (integer p = 0; p < d; ++p)
      if (basis[p] != -1) ++count;
    return count;
  }

  // The status of the basis as it stands.
  integer status() const {
    // With d = 5, a full basis gives 5 and one with three rows gives -3.
    const integer count = filled();
    return count == d ? d : -count;
  }
};

// The test of row r0, over the positions that hold a row (dlp2) or all;
// the number of pivots it made.
template <bool all_positions>
std::int64_t test_row(integer m, integer d, const matrix& a, integer h, const fvector& c,
                      integer r0, ivector& basis, fvector& x, matrix& binv, ivector& marks,
                      index_tree_lp::it_lp& tree) {
  program lp(m, d, a, h, basis, x, binv);
  integer* mark = entries(marks, m, ranges);
  for (std::int64_t pivots = 0;; ++pivots) {
    double best;
    integer p;
    if constexpr (all_positions)
      simplex_pivoting::search_outgoing(d, c, binv, best, p);
    else
      simplex_pivoting::search_outgoing(d, c, basis, binv, best, p);
    // No position lowers the cost any more, so the left side of row r0 is at its maximum.
    if (best < eps) return pivots;
    double t;
    integer k;
    simplex_pivoting::search_incoming(m, d, h, p, basis, x, a, binv, t, k);
    lp.move(p, 1.0, t);
    simplex_pivoting::update_base(basis, binv, d, p, k, a);
    // Rows before r0 have had their turn or are no candidates, and the mark keeps a row from being
    // stored twice. When row 6 is tested, an entering row 9 is stored now and skipped later, while
    // an entering row 4 is not stored. The pivot comes first, so that the stored basis already
    // contains k.
    if (k >= r0 && mark[k] == 0) {
      mark[k] = 1;
      index_tree_lp::it_add2(tree, k, d, basis, x, binv);
    }
  }
}

// dnulp2_a, adding its pivots to pivots; its message through log, or at
// once without one.
integer first_program(integer m, integer d, const matrix& a, integer h, const fvector& c,
                      ivector& basis, fvector& x, matrix& binv, std::int64_t& pivots,
                      message_log* log) {
  program lp(m, d, a, h, basis, x, binv);
  const double* pc = entries(c, d, ranges);
  for (;;) {
    // Empty positions go first, the one with the largest cost change leading. They hold no row to
    // respect, so x may move either way: s = -2 gives sign -1, and the cost falls by 2 per unit of
    // step.
    integer p = -1;
    double s = 0.0;
    for (integer q = 0; q < d; ++q) {
      if (lp.basis[q] != -1) continue;
      const double sq = dot(lp.binv[q], pc, d);
      if (p == -1 || std::fabs(sq) > std::fabs(s)) {
        p = q;
        s = sq;
      }
    }
    double sign = 1.0;
    if (p != -1 && std::fabs(s) > eps) {
      sign = s >= 0.0 ? 1.0 : -1.0;
    } else {
      double best;
      // A position that holds a row is left in one direction only (sign 1), since the other would
      // violate that row.
      simplex_pivoting::search_outgoing(d, c, basis, binv, best, p);
      if (best < eps) break;
    }
    double t;
    const integer k = lp.blocking_row(p, sign, t);
    if (k == -1) {
      constexpr const char* unbounded = "dnulp2_a : LP unbounded";
      if (log != nullptr)
        log->put_line(unbounded);
      else
        text_files::put_line(unbounded);
      return lp.status();
    }
    lp.move(p, sign, t);
    simplex_pivoting::update_base(basis, binv, d, p, k, a);
    ++pivots;
  }
  integer status = lp.filled();
  if (status == d) return d;
  // At the optimum, the empty positions left have directions that change the cost by at most eps,
  // so they can be filled by moving either way until a row blocks.
  for (integer p = 0; p < d;) {
    if (lp.basis[p] != -1) {
      ++p;
      continue;
    }
    double t;
    double sign = 1.0;
    integer k = lp.blocking_row(p, sign, t);
    if (k == -1) {
      sign = -1.0;
      k = lp.blocking_row(p, sign, t);
    }
    if (k == -1) {
      ++p;
      continue;
    }
    lp.move(p, sign, t);
    simplex_pivoting::update_base(basis, binv, d, p, k, a);
    ++pivots;
    if (++status == d) return d;
    // The pivot changed the inverse, so a position passed over before may now meet a blocking row.
    p = 0;
  }
  return -status;
}

}  // namespace

integer dnulp2_a(integer m, integer d, const matrix& a, integer h, const fvector& c, ivector& basis,
                 fvector& x, matrix& binv) {
  std::int64_t pivots = 0;
  return first_program(m, d, a, h, c, basis, x, binv, pivots, nullptr);
}

void dlp2_1pts(integer m, integer d, const matrix& a, integer h, const fvector& c, integer r0,
               ivector& basis, fvector& x, matrix& binv, ivector& marks,
               index_tree_lp::it_lp& tree) {
  test_row<false>(m, d, a, h, c, r0, basis, x, binv, marks, tree);
}

void dlp1_1pts(integer m, integer d, const matrix& a, integer h, const fvector& c, integer r0,
               ivector& basis, fvector& x, matrix& binv, ivector& marks,
               index_tree_lp::it_lp& tree) {
  test_row<true>(m, d, a, h, c, r0, basis, x, binv, marks, tree);
}

void message_log::put_line(const char* line) {
  // Muting works only while lines are kept. The log stores the pointer and not the text, so line
  // must outlive it, as a string literal does.
  if (!keeping)
    text_files::put_line(line);
  else if (!muted)
    lines.emplace_back(position, line);
}

void sort(integer n, ivector& list) {
  integer* v = entries(list, n, ranges);
  // Insertion sort of the first n entries, ascending: 7 3 5 becomes 3 7 5, then 3 5 7.
  for (integer i = 1; i < n; ++i) {
    const integer key = v[i];
    integer j = i - 1;
    while (j >= 0 && v[j] > key) {
      v[j + 1] = v[j];
      --j;
    }
    v[j + 1] = key;
  }
}

void one_level_lp(integer f, integer l, ivector& marks, integer d, const matrix& a, integer h,
                  fvector& x, matrix& binv, ivector& basis, index_tree_lp::it_lp& tree,
                  workspace& work) {
  require(f >= 0 && l >= f, "one_level_lp: no candidate rows");
  // Rows before f are constraints too, though not candidates.
  const integer m = l + 1;
  double* cost = entries(work.cost, d, ranges);
  integer* labels = entries(work.labels, d, ranges);
  integer* mark = entries(marks, m, ranges);
  const auto rows_a = rows(a, m, columns_read(d, h), ranges);
  // This points into basis itself, so it shows the rows that first_program leaves there.
  const integer* held_rows = entries(basis, d, ranges);
  // Minimizing the negated row drives the left side of row f up towards its right-hand side.
  for (integer j = 0; j < d; ++j) cost[j] = -rows_a[f][j];
  const integer status =
      first_program(m, d, a, h, work.cost, basis, x, binv, work.done.pivots, &work.log);
  ++work.done.programs;
  integer count = 0;
  for (integer p = 0; p < d; ++p) {
    const integer row = held_rows[p];
    // Empty positions (-1) fail this test as f >= 0. With f = 4, a basis of 2, 9, -1, 6 yields the
    // labels 6 and 9, stored as one group with a common basis, x and inverse.
    if (row >= f) {
      require(row < m, "one_level_lp: a basis row beyond the last row");
      mark[row] = 1;
      labels[count++] = row;
    }
  }
  if (count > 0) {
    sort(count, work.labels);
    index_tree_lp::it_add1(tree, count, work.labels, d, basis, x, binv);
  }
  for (integer r = f + 1; r <= l; ++r) {
    if (mark[r] != 0) {
      ++work.done.implied;
      continue;
    }
    for (integer j = 0; j < d; ++j) cost[j] = -rows_a[r][j];
    ++work.done.programs;
    // The status of the first program stays valid for the whole loop, because the pivots of
    // test_row exchange one held row for another and fill no empty position.
    if (status < 0)
      work.done.pivots += test_row<false>(m, d, a, h, work.cost, r, basis, x, binv, marks, tree);
    else
      work.done.pivots += test_row<true>(m, d, a, h, work.cost, r, basis, x, binv, marks, tree);
  }
}

}  // namespace quellix::one_level_lp
