#pragma once
// Drivers of the extrinsic diagonal homotopy. The collapse of a diagonal
// system at the bottom of its cascade back onto the unknowns of the two
// witness sets, the dialogues that build a diagonal cascade from two
// witness set files, collapse a diagonal system and randomize a system,
// and their steps.
//
// A diagonal system lives in 2n + k unknowns: n whose names end in '1' (the
// first witness set), n whose names end in '2' (the second), then k slack
// unknowns named zz... A full permutation over 1..2n + k gathers: new
// unknown j takes the exponents and coordinates of the old unknown at
// entry j. Dialogues read the current input and write the current output;
// the operations change the symbol table as each one says.
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::extrinsic_diagonal_solvers {

using standard_complex_poly_systems::link_to_poly_sys;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;
using symbol_table::array_of_symbols;

// The diagonal system p with k slack unknowns restricted to the diagonal
// and embedded again with d = k + e slack unknowns: q holds, in the order
// of p, every equation that survives the collapse with d random slack
// terms, then in the places of the first d equations that vanish the
// dummy equations zz1 = 0, ..., zzd = 0, zero polynomials after them, n +
// k + e in all; sols becomes a new list of the first-copy coordinates and
// d zeros; the table holds the base names of the first copy, then zz1..zzd.
// With d = 0 the surviving equations keep no slack terms. A table that is
// not n names ending in '1', n ending in '2' and then k slack names, a
// second-copy name without its first copy, more equations than the n +
// k + e slots and solutions of other than 2n + k coordinates raise
// constraint_error, with the table, p and sols as they were.
void collapse_system(const poly_sys& p, solution_list& sols, natural k, natural e,
                     link_to_poly_sys& q);

// Every coordinate vector v of sols becomes f * v, in place; the list is
// returned. Solutions of another range than f raise constraint_error
// before one changes.
solution_list permute(const standard_integer_vectors::vector& f, solution_list& sols);

// The equations with at most one term, total degree at most 1 and degree
// other than 1 in each of their first (unknowns - k) unknowns.
[[nodiscard]] natural number_of_dummies(const poly_sys& p, natural k);

// The unknowns of p2, its solutions and the names s2 put in the order of
// the names s1 (their last a and b names, the slack names, stay last),
// with a report on file; the table becomes s2. The returned list is sols2
// permuted. Names without their match, or lists of different lengths,
// raise constraint_error before anything changes.
solution_list permute_by_symbols(text_files::file_type& file, poly_sys& p2, solution_list& sols2,
                                 const array_of_symbols& s1, array_of_symbols& s2, natural a,
                                 natural b);

// The start and target systems of the diagonal cascade of the witness
// sets (p1, sols1, a) and (p2, sols2, b) with the names s1 and s2,
// written to two files whose names are asked; the table becomes the
// suffixed names and b slack names.
void build_cascade_homotopy(const poly_sys& p1, const poly_sys& p2, natural a, natural b,
                            const solution_list& sols1, const solution_list& sols2,
                            const array_of_symbols& s1, const array_of_symbols& s2);

// The dialogues.
void build_diagonal_cascade();
void collapse_diagonal_system();
void randomize_system();

}  // namespace quellix::extrinsic_diagonal_solvers
