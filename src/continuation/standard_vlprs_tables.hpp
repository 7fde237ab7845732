#pragma once
// The tables of the vLpRs extrapolation, one operation per table. From
// samples k = 0, 1, ... of a parameter s_k that tends to zero, an L-sample
// l_k and a v-sample v_k (in use l_k = log10 s_k and v_k = log10 |x_i|),
// the L and v tables combine the samples so that the corrections in s,
// s^2, ..., s^(j-1) of a power series drop out of the entries of order j;
// v(j) / L(j) then estimates the leading exponent e of |x_i| ~ c s^e.
//
// For an extrapolation of order r >= 1 (q = r - 1) the tables are:
//   sr, ds   1..q  powers s^i of the last sample, and their differences
//                  s_k^i - s_(k-1)^i to the sample before;
//   p        0..q  the elimination multipliers, p(0) = 1;
//   R_old, R_new   (1..q, 1..q) elimination tables of the previous and
//                  the newest sample (on and above the diagonal; the rr
//                  forms also write the entry just below it);
//   L, v     0..r  entry 0 the newest sample, entry j the order j.
// A "full" operation builds its table from all samples at once, a "pipe"
// operation absorbs one new sample. The caller owns every table and sizes
// it; the ranges tell the operations their sizes (q = sr'last, r = L'last)
// and are checked at entry (constraint_error before anything is written).
// Nothing is allocated. The arithmetic is plain IEEE: equal samples of s
// give infinite or NaN multipliers, which pass on unchanged.
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"

namespace quellix::standard_vlprs_tables {

using standard_floating_matrices::matrix;
using standard_floating_vectors::vector;

// Column advance of a table T (the v or the L table) by a new sample y with
// the multipliers p: T(0) := y, then T(i) := old T(i-1) - T(i-1) p(i-1) for
// i = 1..T'last, T(i-1) being the entry just written. p covers 0..T'last-1.
void v_pipe(vector& v, const vector& p, double y);
void v_pipe(const vector& v, const vector& p, double y, vector& result);
void l_pipe(vector& l, const vector& p, double y);
void l_pipe(const vector& l, const vector& p, double y, vector& result);

// Powers of a new sample s: sr(i) := s^i (a running power, times s per
// index) and ds(i) := s^i - old sr(i), for i = 1..sr'last.
void s_pipe(vector& sr, double s, vector& ds);
void s_pipe(const vector& sr, double s, vector& sr_new, vector& ds);
// The powers and differences of the last of the samples s(0..q+1).
void s_full(const vector& s, vector& sr, vector& ds);

// The elimination table of a new sample from the old one, with the
// differences ds of the new sample and the multipliers p of the previous
// one: R_new(1, j) := ds(j); R_new(i, j) := R_old(i-1, j) - R_new(i-1, j)
// p(i-1) for columns j = 2..q and rows i = 2..j; rr_pipe also writes row
// j + 1 of column j when j < q. q = ds'last.
void r_pipe(const matrix& r_old, const vector& ds, const vector& p, matrix& r_new);
void rr_pipe(const matrix& r_old, const vector& ds, const vector& p, matrix& r_new);
// p(p'first) := 1, p(i) := R_old(i, i) / R_new(i, i) for the other i.
void p_pipe(const matrix& r_old, const matrix& r_new, vector& p);

// The elimination with fresh multipliers over the samples s(0..q+1), q =
// sr'last: the powers, differences and multipliers of the last sample and
// the tables of the last two samples. The rr form also writes the entries
// just below the diagonal and one more row of the elimination, which no
// result reads; p_full is rr_full.
void r_full(const vector& s, vector& sr, vector& ds, vector& p, matrix& r_old, matrix& r_new);
void rr_full(const vector& s, vector& sr, vector& ds, vector& p, matrix& r_old, matrix& r_new);
void p_full(const vector& s, vector& sr, vector& ds, vector& p, matrix& r_old, matrix& r_new);

// The first stage on the samples s, l, v (0..r, r = L'last): the rr
// elimination, and after each sample the column advance of the L and the v
// table, which then hold the orders 0..r.
void vl_full(const vector& s, const vector& l, const vector& v, vector& sr, vector& ds, vector& p,
             vector& l_table, vector& v_table, matrix& r_old, matrix& r_new);

// The table kernels, shared with the vlprs algorithm's extrapolation: the
// kernels behind the operations, on the leading parts of tables that
// may be larger: column advance over 0..last; the powers step over 1..q;
// steps of the elimination with fresh multipliers over the samples
// s(0..r), q = r - 1 (rr: the extras of the rr form), calling
// after_sample(k) after the tables of sample k >= 1 are complete.
void advance(vector& t, const vector& p, double y, integer last);
void powers(vector& sr, vector& ds, double s, integer q);

template <class AfterSample>
void first_stage(const vector& s, integer r, vector& sr, vector& ds, vector& p, matrix& r_old,
                 matrix& r_new, bool rr, AfterSample after_sample) {
  const integer q = r - 1;
  double x = s.unchecked(0);
  for (integer i = 1; i <= q; ++i) {
    sr.unchecked(i) = x;
    x = x * s.unchecked(0);
  }
  powers(sr, ds, s.unchecked(1), q);
  for (integer j = 1; j <= q; ++j) r_old.unchecked(1, j) = ds.unchecked(j);
  p.unchecked(0) = 1.0;
  after_sample(1);
  for (integer k = 2; k <= r; ++k) {
    powers(sr, ds, s.unchecked(k), q);
    for (integer j = 1; j <= q; ++j) r_new.unchecked(1, j) = ds.unchecked(j);
    const integer last = rr && k < r ? k : k - 1;
    for (integer i = 1; i <= last; ++i) {
      p.unchecked(i) = r_old.unchecked(i, i) / r_new.unchecked(i, i);
      if (i >= q) continue;  // no row i + 1
      for (integer c = rr ? i : i + 1; c <= q; ++c)
        r_new.unchecked(i + 1, c) = r_old.unchecked(i, c) - p.unchecked(i) * r_new.unchecked(i, c);
    }
    r_old = r_new;
    after_sample(k);
  }
}

}  // namespace quellix::standard_vlprs_tables
