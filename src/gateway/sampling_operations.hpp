#pragma once
// The one witness set that the gateway samples between calls. Its embedded
// system (held by the sampling machine), its witness points, the start
// slices they lie on, the new slices they are to be moved to, the gamma
// constants of the homotopy between the two, the points computed on the
// new slices, and a table of stored slice sets (sections 0..m) between
// which single points are moved in monodromy loops.
//
// A slice set is a vecvec 1..k of links to vectors 0..n, vector i the
// hyperplane c(0) + c(1) x(1) + ... + c(n) x(n) = 0; k is the dimension of
// the witness set, n the number of unknowns of the embedded system.
//
// Ownership. initialize and initialize_slices keep deep copies; section 0
// is a deep copy of the start slices, unaffected by later swaps.
// add_slices keeps its own array but takes over the caller's slice vectors
// (the section holds the caller's links). set_target_slices, sample_loop
// and assign_slice write coefficients in place, into the vectors that the
// start and new slice sets hold. The retrieve operations hand out the
// stored values themselves (a vecvec that shares the stored vectors, the
// stored list, the stored link). What a new initialize, initialize_slices
// or sample replaces is released with its last holder.
//
// Checks, with constraint_error: a slice index outside 0..k-1, a
// coefficient index outside 0..n, a gamma index outside 0..N-1 (N the
// number of equations), a negative count or section, a section in
// nb_sections + 1 .. m, and sample, swap_slices, assign_slice, store_gamma,
// set_target_slices and sample_loop before initialize (beyond the cases
// these operations answer themselves, below). Errors of the sampling
// machine, the lists and the containers pass on unchanged.
#include "numbers/standard_complex_numbers.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::sampling_operations {

using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::link_to_solution;
using standard_complex_solutions::solution_list;
using standard_complex_vecvecs::link_to_vecvec;
using standard_complex_vecvecs::vecvec;

// Module initialisation: no points, no slices (empty slice sets), no
// gamma, no section table, nb_sections = 0, dimension 0.
void initialise();

// The sampling machine loaded with p (sampler tuned at level 2, refiner
// defaults), dimension := dim, once the counts that size its arrays are
// checked against p (constraint_error, nothing changed): dim at most the
// equations of p, p square in 1..n, and its n by n Jacobian within
// generic_jacobian_matrices::max_entries; start slices := the slices of p (its last
// dim equations), new slices := a deep copy of them, gamma := 1 for every
// equation, the original and the start points := copies of sols. The
// section table stays.
void initialize(const poly_sys& p, const solution_list& sols, natural dim);

// A new table of sections 0..m, every one empty but section 0, a deep copy
// of the start slices when they exist; nb_sections := 0.
void initialize_slices(integer m);
// v becomes the next section when a table exists and is not full (the
// section takes over v's vectors); otherwise nothing happens.
void add_slices(const vecvec& v);
// When a table exists and i <= m: start slices := section 0 and new slices
// := section i, coefficient by coefficient. In every case the machine's
// slices then become the start slices.
void set_target_slices(integer i);
// The point s moved from section start to section target, with fresh
// random gamma constants of modulus 1 (stored as the new gamma): s.t := 0
// and the end point is a new record. s itself, unmoved and untouched, when
// no table exists or start or target exceeds m. s must not be null.
[[nodiscard]] link_to_solution sample_loop(integer start, integer target,
                                           const link_to_solution& s);

// Coefficient j (0..n) of new slice i + 1 := c, i in 0..k-1.
void assign_slice(const complex_number& c, integer i, integer j);
// gamma(i + 1) := c, i in 0..N-1.
void store_gamma(const complex_number& c, integer i);

// Exchanges the start and new slices and the start and new points; every
// start point gets t := 0; the machine's slices become the start slices.
void swap_slices();
// The start points (t := 0) tracked to the new slices with gamma and
// corrected: the new points, which also replace the content of the
// solutions container.
void sample();

// The stored values themselves.
[[nodiscard]] solution_list retrieve_first_solutions();
[[nodiscard]] vecvec retrieve_start_slices();
[[nodiscard]] vecvec retrieve_target_slices();
// Section i; null when no table exists, i exceeds m or section i was not
// added. A negative i raises.
[[nodiscard]] link_to_vecvec retrieve_slices(integer i);

// The sampling machine cleared and dimension := 0; the slices, points,
// gamma and sections stay.
void clear();

// The number of sections added since the table was made, and a copy of
// the gamma constants (1..N; empty before initialize).
[[nodiscard]] natural nb_sections();
[[nodiscard]] standard_complex_vectors::vector retrieve_gamma();

}  // namespace quellix::sampling_operations
