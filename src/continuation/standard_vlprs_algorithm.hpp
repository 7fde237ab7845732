#pragma once
// The drivers of the vLpRs extrapolation (standard_vlprs_tables): the first
// stage on the samples 0..r builds the L and v tables of orders 0..r, and
// every further sample is absorbed by one pipelined step, which keeps the
// order r. The estimate of order j after any driver is v(j) / L(j).
//
// The tables of one sequence of samples are one record, sized for an order
// r >= 1 and owned by the caller; the drivers allocate nothing. Samples s,
// l, v are vectors indexed 0..M with M >= r, sample 0 the oldest.
#include "continuation/standard_vlprs_tables.hpp"
#include "numbers/text_files.hpp"

namespace quellix::standard_vlprs_algorithm {

using standard_floating_matrices::matrix;
using standard_floating_vectors::vector;
using text_files::file_type;

// sr, ds 1..r-1; p 0..r-1; l, v 0..r; r_old, r_new (1..r-1, 1..r-1); all
// zero at the start.
struct tables {
  explicit tables(natural r);
  natural order() const { return l.last(); }
  vector sr, ds, p, l, v;
  matrix r_old, r_new;
};

// The first stage on the samples 0..r at once (vl_full), R_old := R_new,
// then one pipelined step per sample r+1..M.
void vlprs_full(natural r, const vector& s, const vector& l, const vector& v, tables& t);
// The first stage sample by sample, each sample's multipliers by p_full
// from sample 0 on, then one pipelined step per sample r+1..M. For exactly
// r + 1 samples the tables are those of vlprs_full. Writes nothing.
void vlprs_pipe(file_type& file, natural r, const vector& s, const vector& l, const vector& v,
                tables& t);
// One pipelined step with the new sample (s, l, v): powers, rr_pipe with the
// multipliers of the previous sample, p_pipe, R_old := R_new, and the column
// advance of the L and the v table. The form with a file writes nothing.
void vlprs_pipe(double s, double l, double v, tables& t);
void vlprs_pipe(file_type& file, double s, double l, double v, tables& t);

// Trace lines, numbers with fore 2, aft 3, exp 3: s(0), new line, s(1) and
// |v(1)/L(1) - round(v(1)/L(1))|, new line (write_init); s, then for
// i = 1..k |v(i)/L(i) - K| with K = round(v(k)/L(k)), new line (write).
// Rounding is to the nearest integer, halves away from zero.
void write_init(file_type& file, const vector& s, const vector& l_table, const vector& v_table);
void write(file_type& file, natural k, double s, const vector& l_table, const vector& v_table);

}  // namespace quellix::standard_vlprs_algorithm
