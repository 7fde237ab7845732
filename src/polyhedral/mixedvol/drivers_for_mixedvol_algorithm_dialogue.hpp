#pragma once
// The MixedVol algorithm in the hands of a user. A random coefficient start
// system on the lifted supports of mixed cells, solved by polyhedral
// continuation over those cells; the continuation over the original cells
// of a MixedVol configuration and, for stable mixed volumes, over the
// stable cells for the solutions with zero components; the whole chain on
// a given system (MixedVol, the volumes of the cells, the cells on a file
// of their own, the start system and its solutions on another); and the
// dialogue that asks what is wanted and runs the chain.
//
// Every operation exists for polynomial and for Laurent systems with the
// same steps. A system p of n polynomials in n unknowns runs from 1. The
// stable lifting bound is 0.0 without stable mixed volumes, else
// floating_lifting_functions::lifting_bound of p with the maximum 1.0E+8.
// The start system q (an out parameter over the range of p) is built in
// the order of the distinct supports; it is written, and given back by the
// chain, in the equation order of p: polynomial perm(i-1)+1 of the written
// system is polynomial i of q, when there are fewer distinct supports than
// polynomials. The two solution lists are in out: the start solutions from
// the original cells, the zero-component solutions from the stable cells;
// where no continuation runs they come back as they were passed in.
//
// Reports on the output file follow the static-lifting drivers: an empty
// line, then the timing report of the stage. Files that an operation does
// not touch may be closed. Nothing is caught: an exception of MixedVol,
// of the volume computation, of the continuation or of a writer passes to
// the caller, and what was written stays written.
#include "numbers/standard_integer_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::drivers_for_mixedvol_algorithm {

using floating_mixed_subdivisions::mixed_subdivision;
using standard_complex_laur_systems::laur_sys;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;
using text_files::file_type;
using ivector = standard_integer_vectors::vector;
using lifted_supports = arrays_of_floating_vector_lists::array_of_lists;

// q := a random coefficient system on the lifted supports (1..r; mix(k)
// consecutive polynomials on support k, coefficients of modulus one), and
// its solutions by floating polyhedral continuation over the cells, in the
// coefficient form of its Laurent form, appended to sols. The reporting
// forms write the report of every cell on file.
void random_coefficient_system(integer n, const ivector& mix, const lifted_supports& lifted,
                               const mixed_subdivision& cells, poly_sys& q, solution_list& sols);
void random_coefficient_system(integer n, const ivector& mix, const lifted_supports& lifted,
                               const mixed_subdivision& cells, laur_sys& q, solution_list& sols);
void random_coefficient_system(file_type& file, integer n, const ivector& mix,
                               const lifted_supports& lifted, const mixed_subdivision& cells,
                               poly_sys& q, solution_list& sols);
void random_coefficient_system(file_type& file, integer n, const ivector& mix,
                               const lifted_supports& lifted, const mixed_subdivision& cells,
                               laur_sys& q, solution_list& sols);

// Timed: the random coefficient system on the lifted supports of the
// original cells, solved over them (the reporting form when report is
// set); with stable, also the stable polyhedral continuation of the stable
// cells (on the same lifted supports, also for an empty list of them) into
// sols0. Then an empty line and the timing "Solving a random coefficient
// start system" on file.
void polyhedral_continuation(file_type& file, bool stable, bool report, integer n, double stlb,
                             const ivector& mix, const mixed_subdivision& original,
                             const mixed_subdivision& stable_cells, poly_sys& q,
                             solution_list& sols, solution_list& sols0);
void polyhedral_continuation(file_type& file, bool stable, bool report, integer n, double stlb,
                             const ivector& mix, const mixed_subdivision& original,
                             const mixed_subdivision& stable_cells, laur_sys& q,
                             solution_list& sols, solution_list& sols0);

// The chain without stable lifting and without report: the cells of
// MixedVol in the machine format on cellfile, the random coefficient start
// system solved over them with its solutions on startfile, each announced
// on the current output.
void polyhedral_homotopies(file_type& cellfile, file_type& startfile, const poly_sys& p);
void polyhedral_homotopies(file_type& cellfile, file_type& startfile, const laur_sys& p);

// The chain as the dialogue runs it. On file: the timing "Running the
// MixedVol Algorithm", the report of the volume computation (the cells in
// the user format with their volumes, mv and, when smv is not 0, smv and
// tmv). With onfile the cells go to cellfile in the machine format. With
// startsys: the counts of the original and the stable cells (stable only),
// the continuation with its reports (report only) and timing, and q with
// sols on startfile (the Laurent form also the zero-component solutions
// after "THE SOLUTIONS WITH ZERO COMPONENTS : " when there are any).
// Without stable, smv and tmv are 0.
void polyhedral_homotopies(file_type& file, file_type& cellfile, file_type& startfile, bool stable,
                           bool onfile, bool startsys, bool report, const poly_sys& p, poly_sys& q,
                           solution_list& sols, solution_list& sols0, natural& mv, natural& smv,
                           natural& tmv);
void polyhedral_homotopies(file_type& file, file_type& cellfile, file_type& startfile, bool stable,
                           bool onfile, bool startsys, bool report, const laur_sys& p, laur_sys& q,
                           solution_list& sols, solution_list& sols0, natural& mv, natural& smv,
                           natural& tmv);

// Six lines of 65 characters about the algorithm, on the current output.
void mixedvol_algorithm_info();

// The dialogue on the current input and output: stable mixed volumes (not
// asked for a Laurent system with a negative exponent), the cells on a
// file of their own, a random coefficient start system with the
// continuation parameters and the output level (any level but 0 selects
// the reporting continuation); with announce, "See the output file(s) for
// results ..." before the computation. Then the chain, and with a start
// system "THE RANDOM COEFFICIENT START SYSTEM :", q and sols on file. The
// cells file and the start-system file are made by the dialogue and closed
// after the computation; file belongs to the caller.
void driver_for_mixedvol_algorithm(file_type& file, const poly_sys& p, bool announce, poly_sys& q,
                                   solution_list& sols, solution_list& sols0, natural& mv,
                                   natural& smv, natural& tmv);
void driver_for_mixedvol_algorithm(file_type& file, const laur_sys& p, bool announce, laur_sys& q,
                                   solution_list& sols, solution_list& sols0, natural& mv,
                                   natural& smv, natural& tmv);

}  // namespace quellix::drivers_for_mixedvol_algorithm
