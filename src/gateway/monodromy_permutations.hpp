#pragma once
// The state of one monodromy breakup that a caller drives step by step
// through the gateway. The labelled witness points, the lists found on other
// slices or at the end of monodromy loops, the partition of the labels into
// groups (the candidate factors) and a trace grid of three sample lists on
// parallel slices that certifies groups by the linear trace test.
//
// Labels: the points of the first stored list are numbered 1..N in list
// order, the number kept in the multiplicity field m of each stored record;
// later lists carry the labels in m as well. A label <= 0 takes no part in
// matching.
//
// The grid has the slots 0..n+2: slot 0 the labelled witness points, slots
// 1 and 2 the points on the two further slice sets of the trace grid, slots
// 3..n+2 the points on the sections 1..n of sampling_operations. Every slot
// owns a deep copy of what was stored; what a new initialize or store
// replaces is released. The trace grid is made on deep copies of the start
// slices of sampling_operations.
//
// Reports go to the output file of quellix_operations, or to standard
// output while none is defined; store writes only when a file is defined.
//
// Checks, with constraint_error: store, permutation, update_decomposition
// and certify_with_linear_trace before initialize; permutation before any
// store; a store beyond slot n+2; a negative count or slot; a missing label
// in the reordering of the second and third lists (a shorter list would
// give wrong traces). A point with a coordinate that is not finite equals no
// point in permutation and match. decomposition before initialize gives the
// null partition.
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"
#include "vectors/standard_natural_vecvecs.hpp"

namespace quellix::monodromy_permutations {

using standard_complex_solutions::link_to_solution;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using standard_natural_vecvecs::link_to_vecvec;
using natural_vector = standard_natural_vectors::vector;

// Module initialisation: ind = 0, dim = 0, no grid, no partition, three
// empty trace-grid lists, maximal error 1.0, minimal distance 0.0.
void initialise();

// A new grid of n + 3 empty slots, nothing stored (ind = -1), and the d
// singletons as partition; the trace grid and its diagnostics stay.
void initialize(integer n, integer d, integer k);

// A deep copy of sols in the next slot; the first list is labelled 1..N
// (the copy, not sols). The first three stores build the trace grid, each
// list on a copy of the start slices that sampling_operations holds at the
// time (so a list sampled onto new slices is stored after swap_slices), the
// second and third in the order of the labels; the third computes the
// diagnostics and, when an output file is defined, writes them.
void store(const solution_list& sols);

// Slot i itself; the null list when no grid exists or i > n + 2.
[[nodiscard]] solution_list retrieve(integer i);

// Entry i (1..N, N the length of slot 0): the label of the first point of
// the last stored list that equals the i-th witness point within 1.0e-8,
// or 0; when entry 1 is 0, every entry equal to an unmatched label of the
// chain 1, 2, ... is set to 0 as well.
[[nodiscard]] natural_vector permutation();

// The number of witness points d of the last initialize (0 before it and
// after clear): the labels that a permutation may name.
[[nodiscard]] natural witness_points();

// Merges the groups along p; nf0 and nf1 are the numbers of groups before
// and after; a p longer than the witness points, or with an entry outside
// 0..witness_points(), raises constraint_error and changes nothing. Writes "the permutation : ",
// the entries, " : ", nf0, " -> ", nf1 and a line end.
void update_decomposition(const natural_vector& p, natural& nf0, natural& nf1);

// The stored partition itself (null before initialize).
[[nodiscard]] link_to_vecvec decomposition();

// The linear-trace difference of the group of labels f (sorted on a copy),
// with its report; requires the complete trace grid.
[[nodiscard]] double trace_sum_difference(const natural_vector& f);
// Writes "Certifying with linear trace test..." and whether every group
// passes the linear trace test within 1.0e-8, with its report.
[[nodiscard]] bool certify_with_linear_trace();
// The largest error and the smallest distance on the trace grid.
void trace_grid_diagnostics(double& maximal_error, double& minimal_distance);

// The position (from 1) of the first point of the slot carrying label; 0
// when the slot is above the last stored one, empty, or has no such point.
[[nodiscard]] natural in_slice(integer label, integer slot);
// The first point of the slot carrying label (the stored record itself);
// null when the slot is above the last stored one, empty, or has no such
// point.
[[nodiscard]] link_to_solution retrieve(integer label, integer slot);
// The label of the first point of the slot that equals s within tol; 0
// when no grid exists, the slot exceeds n + 2, or no point equals s.
[[nodiscard]] natural match(const solution& s, integer slot, double tol);

// Releases the grid and the partition; ind, the trace grid and its
// diagnostics stay.
void clear();

// Writes "residual on slice : " and h(0) + h(1) x(1) + ... + h(n) x(n)
// for every point of sols on standard output.
void on_slice(const solution_list& sols, const standard_complex_vectors::vector& h);

}  // namespace quellix::monodromy_permutations
