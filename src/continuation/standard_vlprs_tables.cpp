/*
 * Implements the vLpRs recurrences as thin checked operations over a few unchecked kernels. The
 * public functions verify the ranges first, because the kernels index without bounds checks; the
 * pipe forms share one elimination routine and the full forms share first_stage. Data runs from
 * sample powers to differences, from these to the elimination tables, from their diagonals to the
 * multipliers, and from the multipliers to the L and v tables. In-place updates save an old entry
 * before overwriting it, so the loop directions and the order of statements are part of the
 * algorithm.
 */
#include "continuation/standard_vlprs_tables.hpp"

#include "numbers/errors.hpp"

namespace quellix::standard_vlprs_tables {

namespace {

// v covers first..last (nothing to cover when last < first).
void require(const vector& v, integer first, integer last) {
  // An empty range passes, which is what lets order 1 (q = 0) work with empty tables.
  if (last >= first && (v.first() > first || v.last() < last))
    throw constraint_error("a vLpRs table too short");
}

void require(const matrix& a, integer q) {
  if (q >= 1 &&
      (a.first_row() > 1 || a.last_row() < q || a.first_column() > 1 || a.last_column() < q))
    throw constraint_error("a vLpRs elimination table too small");
}

// Entry i of the table uses p(i-1), so the multipliers may end one index earlier than the table.
void require_table(const vector& t, const vector& p) {
  if (t.first() != 0) throw constraint_error("a vLpRs table not indexed from 0");
  require(p, 0, t.last() - 1);
}

// Works down each column, since row i needs the entry of row i-1 just written. r_old and r_new
// must be different matrices: r_old(i-1, j) is read after r_new(i-1, j) has been stored. With rr,
// q = 3 and j = 2, the rows run to 3 instead of 2.
void pipe(const matrix& r_old, const vector& ds, const vector& p, matrix& r_new, bool rr) {
  const integer q = ds.last();
  require(ds, 1, q);
  require(p, 0, q - 1);
  require(r_old, q);
  require(r_new, q);
  for (integer j = 1; j <= q; ++j) r_new.unchecked(1, j) = ds.unchecked(j);
  for (integer j = 2; j <= q; ++j) {
    const integer last = rr && j < q ? j + 1 : j;
    for (integer i = 2; i <= last; ++i)
      r_new.unchecked(i, j) =
          r_old.unchecked(i - 1, j) - r_new.unchecked(i - 1, j) * p.unchecked(i - 1);
  }
}

void full(const vector& s, vector& sr, vector& ds, vector& p, matrix& r_old, matrix& r_new,
          bool rr) {
  const integer q = sr.last();
  require(s, 0, q + 1);
  require(sr, 1, q);
  require(ds, 1, q);
  require(p, 0, q);
  require(r_old, q);
  require(r_new, q);
  first_stage(s, q + 1, sr, ds, p, r_old, r_new, rr, [](integer) {});
}

}  // namespace

// old carries the entry of the previous index from before this update. With T = (4, 1, x), p = (1,
// 2), y = 3 and last = 2, T becomes 3, 4 - 3*1 = 1 and 1 - 1*2 = -1; the former x is dropped.
void advance(vector& t, const vector& p, double y, integer last) {
  double old = t.unchecked(0);
  t.unchecked(0) = y;
  for (integer i = 1; i <= last; ++i) {
    const double next = t.unchecked(i);
    t.unchecked(i) = old - t.unchecked(i - 1) * p.unchecked(i - 1);
    old = next;
  }
}

// The difference is taken before sr(i) is overwritten. With sr = (1, 1) and s = 0.5, ds becomes
// (-0.5, -0.75) and sr becomes (0.5, 0.25).
void powers(vector& sr, vector& ds, double s, integer q) {
  double x = s;
  for (integer i = 1; i <= q; ++i) {
    ds.unchecked(i) = x - sr.unchecked(i);
    sr.unchecked(i) = x;
    x = x * s;
  }
}

void v_pipe(vector& v, const vector& p, double y) {
  require_table(v, p);
  advance(v, p, y, v.last());
}

// result must not be the same vector as v: result(i-1) is stored before v(i-1) is read, and here
// no old entry is saved.
void v_pipe(const vector& v, const vector& p, double y, vector& result) {
  require_table(v, p);
  if (!result.same_range(v)) throw constraint_error("vLpRs tables of different ranges");
  result.unchecked(0) = y;
  for (integer i = 1; i <= v.last(); ++i)
    result.unchecked(i) = v.unchecked(i - 1) - result.unchecked(i - 1) * p.unchecked(i - 1);
}

void l_pipe(vector& l, const vector& p, double y) { v_pipe(l, p, y); }

void l_pipe(const vector& l, const vector& p, double y, vector& result) { v_pipe(l, p, y, result); }

void s_pipe(vector& sr, double s, vector& ds) {
  require(sr, 1, sr.last());
  require(ds, 1, sr.last());
  powers(sr, ds, s, sr.last());
}

void s_pipe(const vector& sr, double s, vector& sr_new, vector& ds) {
  const integer q = sr.last();
  require(sr, 1, q);
  require(sr_new, 1, q);
  require(ds, 1, q);
  // sr stays as it was, so sr_new must be another vector; otherwise each power would be subtracted
  // from itself.
  double x = s;
  for (integer i = 1; i <= q; ++i) {
    sr_new.unchecked(i) = x;
    ds.unchecked(i) = x - sr.unchecked(i);
    x = x * s;
  }
}

void s_full(const vector& s, vector& sr, vector& ds) {
  const integer q = sr.last();
  require(s, 0, q + 1);
  require(sr, 1, q);
  require(ds, 1, q);
  double x = s.unchecked(0);
  for (integer i = 1; i <= q; ++i) {
    sr.unchecked(i) = x;
    x = x * s.unchecked(0);
  }
  // Each pass replaces the powers of the sample before, so ds ends as the differences between
  // samples q+1 and q.
  for (integer k = 1; k <= q + 1; ++k) powers(sr, ds, s.unchecked(k), q);
}

void r_pipe(const matrix& r_old, const vector& ds, const vector& p, matrix& r_new) {
  pipe(r_old, ds, p, r_new, false);
}

void rr_pipe(const matrix& r_old, const vector& ds, const vector& p, matrix& r_new) {
  pipe(r_old, ds, p, r_new, true);
}

// Must run after the new elimination table is built and before it replaces the old one. For s = 1,
// 0.5, 0.25 the first diagonal entries are -0.5 and -0.25, so p(1) = 2.
void p_pipe(const matrix& r_old, const matrix& r_new, vector& p) {
  const integer q = p.last();
  require(r_old, q);
  require(r_new, q);
  if (p.empty()) return;
  if (p.first() < 0) throw constraint_error("vLpRs multipliers below index 0");
  p.unchecked(p.first()) = 1.0;
  for (integer i = p.first() + 1; i <= q; ++i)
    p.unchecked(i) = r_old.unchecked(i, i) / r_new.unchecked(i, i);
}

void r_full(const vector& s, vector& sr, vector& ds, vector& p, matrix& r_old, matrix& r_new) {
  full(s, sr, ds, p, r_old, r_new, false);
}

void rr_full(const vector& s, vector& sr, vector& ds, vector& p, matrix& r_old, matrix& r_new) {
  full(s, sr, ds, p, r_old, r_new, true);
}

void p_full(const vector& s, vector& sr, vector& ds, vector& p, matrix& r_old, matrix& r_new) {
  rr_full(s, sr, ds, p, r_old, r_new);
}

void vl_full(const vector& s, const vector& l, const vector& v, vector& sr, vector& ds, vector& p,
             vector& l_table, vector& v_table, matrix& r_old, matrix& r_new) {
  const integer r = l_table.last();
  if (r < 1 || l_table.first() != 0 || !v_table.same_range(l_table))
    throw constraint_error("vLpRs tables of order at least 1, indexed from 0, are needed");
  // For r = 1, q is 0: the power and elimination tables may be empty, and only p(0) is needed.
  const integer q = r - 1;
  require(s, 0, r);
  require(l, 0, r);
  require(v, 0, r);
  require(sr, 1, q);
  require(ds, 1, q);
  require(p, 0, q);
  require(r_old, q);
  require(r_new, q);
  // Sample 1 sets orders 0 and 1 directly, as an advance with p(0) = 1 would. From k = 2 on, the
  // callback runs once p(1..k-1) is fresh, and each advance fills entry k for the first time, so
  // no unset entry enters a result.
  first_stage(s, r, sr, ds, p, r_old, r_new, true, [&](integer k) {
    if (k == 1) {
      l_table.unchecked(0) = l.unchecked(1);
      l_table.unchecked(1) = l.unchecked(0) - l.unchecked(1);
      v_table.unchecked(0) = v.unchecked(1);
      v_table.unchecked(1) = v.unchecked(0) - v.unchecked(1);
    } else {
      advance(l_table, p, l.unchecked(k), k);
      advance(v_table, p, v.unchecked(k), k);
    }
  });
}

}  // namespace quellix::standard_vlprs_tables
