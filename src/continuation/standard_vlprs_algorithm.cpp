/*
 * Runs the vLpRs table operations in the order their data dependencies demand. A first stage fills
 * the caller's tables from samples 0..r, either in one sweep or by growing the order sample by
 * sample; the remaining samples then pass through one shared step. That step relies on the
 * multipliers and the elimination table left by the sample before, so samples must arrive in
 * sequence and the tables must not be touched in between.
 */
#include "continuation/standard_vlprs_algorithm.hpp"

#include <cmath>

#include "numbers/errors.hpp"
#include "numbers/standard_floating_numbers_io.hpp"

namespace quellix::standard_vlprs_algorithm {

namespace {

namespace vt = standard_vlprs_tables;

void require(natural r, const vector& s, const vector& l, const vector& v, const tables& t) {
  if (r < 1 || t.order() != r) throw constraint_error("vLpRs tables of another order");
  if (s.first() != 0 || s.last() < r || !l.same_range(s) || !v.same_range(s))
    throw constraint_error("vLpRs samples must be indexed 0..M with M at least the order");
}

void put(file_type& file, double x) { standard_floating_numbers_io::put(file, x, 2, 3, 3); }

// |v(i)/L(i) - K|.
double distance(const vector& l_table, const vector& v_table, integer i, double k) {
  return std::fabs(v_table(i) / l_table(i) - k);
}

// The order matters. rr_pipe needs the multipliers of the previous sample, so it runs before
// p_pipe overwrites them; p_pipe divides old by new diagonals, so r_old is replaced only
// afterwards; the L and v tables take the fresh multipliers.
void step(double s, double l, double v, tables& t) {
  vt::s_pipe(t.sr, s, t.ds);
  vt::rr_pipe(t.r_old, t.ds, t.p, t.r_new);
  vt::p_pipe(t.r_old, t.r_new, t.p);
  t.r_old = t.r_new;
  vt::l_pipe(t.l, t.p, l);
  vt::v_pipe(t.v, t.p, v);
}

void pipeline(natural r, const vector& s, const vector& l, const vector& v, tables& t) {
  for (integer k = r + 1; k <= s.last(); ++k) step(s(k), l(k), v(k), t);
}

}  // namespace

// For r = 1 the ranges 1..r-1 are empty and p holds p(0) alone.
tables::tables(natural r)
    : sr(1, r - 1),
      ds(1, r - 1),
      p(0, r - 1),
      l(0, r),
      v(0, r),
      r_old(1, r - 1, 1, r - 1),
      r_new(1, r - 1, 1, r - 1) {
  if (r < 1) throw constraint_error("vLpRs tables of order below 1");
}

void vlprs_full(natural r, const vector& s, const vector& l, const vector& v, tables& t) {
  require(r, s, l, v, t);
  vt::vl_full(s, l, v, t.sr, t.ds, t.p, t.l, t.v, t.r_old, t.r_new);
  t.r_old = t.r_new;
  pipeline(r, s, l, v, t);
}

void vlprs_pipe(file_type&, natural r, const vector& s, const vector& l, const vector& v,
                tables& t) {
  require(r, s, l, v, t);
  // Order 1 by hand: the tables are seeded with sample 0, then advanced by sample 1 with p(0) = 1.
  // Samples l = -1, -2 give L = (-2, 1), that is l(1) and l(0) - l(1).
  t.p(0) = 1.0;
  t.l(0) = l(0);
  t.l(1) = l(1);
  t.v(0) = v(0);
  t.v(1) = v(1);
  vt::advance(t.l, t.p, l(1), 1);
  vt::advance(t.v, t.p, v(1), 1);
  // Each k restarts the elimination from sample 0 with k as its order, which leaves p(0..k-1) for
  // exactly this advance. The callback is empty because the L and v tables must advance once per
  // k, not once per sample revisited.
  for (integer k = 2; k <= r; ++k) {
    // p_full on the samples s(0..k), over the leading parts of the tables.
    vt::first_stage(s, k, t.sr, t.ds, t.p, t.r_old, t.r_new, true, [](integer) {});
    vt::advance(t.l, t.p, l(k), k);
    vt::advance(t.v, t.p, v(k), k);
  }
  t.r_old = t.r_new;
  pipeline(r, s, l, v, t);
}

void vlprs_pipe(double s, double l, double v, tables& t) { step(s, l, v, t); }

void vlprs_pipe(file_type&, double s, double l, double v, tables& t) { step(s, l, v, t); }

void write_init(file_type& file, const vector& s, const vector& l_table, const vector& v_table) {
  put(file, s(0));
  text_files::new_line(file);
  put(file, s(1));
  const double e = v_table(1) / l_table(1);
  put(file, distance(l_table, v_table, 1, std::round(e)));
  text_files::new_line(file);
}

void write(file_type& file, natural k, double s, const vector& l_table, const vector& v_table) {
  put(file, s);
  // K comes from the order k entry and serves the whole line: ratios 1.9, 1.98, 2.01 give K = 2
  // and print 0.1, 0.02, 0.01.
  const double big_k = std::round(v_table(k) / l_table(k));
  for (integer i = 1; i <= k; ++i) put(file, distance(l_table, v_table, i, big_k));
  text_files::new_line(file);
}

}  // namespace quellix::standard_vlprs_algorithm
