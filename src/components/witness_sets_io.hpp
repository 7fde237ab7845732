#pragma once
// Witness set files and the order of the unknowns of embedded systems.
//
// The unknowns are known by their names in the symbol table. Slack unknowns
// of an embedding are named zz1, zz2, ... and the extra unknowns that square
// an overdetermined system ss1, ss2, ...; any name that begins with the
// prefix counts. The operations here keep the names, the exponents of every
// term and the coordinates of every solution in step: whatever moves one
// moves the others. A permutation p (indexed 1..n) gathers: place i
// receives what stood at place p(i).
//
// A witness set file holds the count N, the N polynomials of the embedded
// system, a line containing "SOLUTIONS" and the solution list. Reading one
// makes the symbol table anew with room for N names and leaves it holding
// the other unknowns first (in their order of first appearance, as the moves
// leave it), then the "ss" unknowns (squared forms), then the slack
// unknowns zz1..zzk in order; every solution gets rco = 1.
//
// The module keeps no state: what it changes is the symbol table and the
// systems and lists of its callers. Dialogues read the current input and
// write the current output.
#include <string_view>

#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/multprec_complex_poly_systems.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::witness_sets_io {

using standard_complex_poly_systems::link_to_poly_sys;
using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_polynomials::term;
using standard_complex_solutions::solution_list;
using symbol_table::array_of_symbols;
using symbol_table::symbol;
using text_files::file_type;
using permutation = standard_integer_vectors::vector;

// ---------------------------------------------------------------------------
// Names.

// The first characters of sb are the prefix (never for a prefix longer than
// a symbol).
bool is_match(const symbol& sb, std::string_view prefix);
// The number of symbols of s that match the prefix.
natural count_embed_symbols(const array_of_symbols& s, std::string_view prefix);
// The same over places 1..n of the symbol table (index_out_of_range beyond
// its symbols).
natural count_embed_symbols(natural n, std::string_view prefix);
// Room for k more names, then zz1..zzk (ss1..ssk) appended.
void add_embed_symbols(natural k);
void add_slack_symbols(natural k);
// Every name followed by one blank, then a line end.
void write_symbol_table(file_type& file);

// ---------------------------------------------------------------------------
// Moving and sorting.

// Moves the k unknowns among places 1..nv whose names match the prefix to
// places nv-k+1..nv, exchanging one with the last place not yet filled at a
// time. k must be the number of matching names among places 1..nv, and the
// solutions must have at least nv coordinates, else constraint_error before
// anything moves.
void swap_symbols_to_end(natural nv, natural k, std::string_view prefix, poly_sys& p);
void swap_symbols_to_end(natural nv, natural k, std::string_view prefix, poly_sys& p,
                         solution_list& sols);
// Orders the d names at places n+1..n+d (nv unknowns in all) by the number
// that the decimal digits of their characters 3..80 make: the name numbered
// j goes to place n + j. The numbers must be 1..d, each once, else
// constraint_error before anything moves.
void sort_embed_symbols(natural nv, natural n, natural d, poly_sys& p);
void sort_embed_symbols(natural nv, natural n, natural d, poly_sys& p, solution_list& sols);

// ---------------------------------------------------------------------------
// Primitives.

// A new term with a copy of the exponents, entries i and j exchanged.
[[nodiscard]] term swap(const term& t, natural i, natural j);
// p replaced by the sum of its swapped terms.
void swap(poly& p, natural i, natural j);
// Place i of the symbol table gets the old name at place p(i), for the
// places 1..p.last() (every name of the table when p covers them all).
void permute_symbol_table(const permutation& p);
// The unknowns of every term gathered by p.
void permute_polynomial(const permutation& p, poly& f);
void permute_polynomial_system(const permutation& p, poly_sys& s);
// The coordinates of every solution gathered by p, in list order.
void permute_solutions(const permutation& p, solution_list& sols);

// ---------------------------------------------------------------------------
// Dialogues.

// For i = 1..symbol_table::number(): asks for the name to come at place i
// and stores its present place in p(i), asking again for a name not in the
// table or one given before.
void read_permutation(permutation& p);
// read_permutation into a vector 1..n, shown with the new order, until the
// user is happy with it. constraint_error before the first prompt when the
// table holds other than n names.
[[nodiscard]] permutation interactive_read_permutation(natural n);
// Offers to reorder the unknowns of p (and the coordinates of sols): the
// system, the names and the solutions are permuted alike.
void determine_order(poly_sys& p);
void determine_order(poly_sys& p, solution_list& sols);
// Shows the names and reads k new ones, appended as given.
void add_extra_symbols(natural k);

// square (adding the names ss1.. for the unknowns it adds), then the names
// zz1..zzk and slice_and_embed. When square appended hyperplanes, the last
// min(k, their number) of them are made zero first; no given equation is.
[[nodiscard]] poly_sys square_and_embed(const poly_sys& p, natural k);

// ---------------------------------------------------------------------------
// Witness set files.

// The embedded system lp, its solutions sols and its dimension dim from an
// open file, which stays open after the list. When no "SOLUTIONS" follows
// the system, the list is empty. The count must be a natural number and
// every solution must have N coordinates (data_error). The forms with nsq
// then move the "ss" unknowns before the slack unknowns and sort them, nsq
// their number. On a failure nothing is returned.
void standard_read_embedding(file_type& file, link_to_poly_sys& lp, solution_list& sols,
                             natural& dim);
void standard_read_embedding(file_type& file, link_to_poly_sys& lp, solution_list& sols,
                             natural& dim, natural& nsq);
// The same from a file whose name is asked; without a "SOLUTIONS" line the
// list is read from a solution file whose name is asked.
void standard_read_embedding(link_to_poly_sys& lp, solution_list& sols, natural& dim);
void standard_read_embedding(link_to_poly_sys& lp, solution_list& sols, natural& dim, natural& nsq);

// ---------------------------------------------------------------------------
// The system without its embedding.

// f without its last n unknowns (witness_sets::remove_embedding).
[[nodiscard]] poly remove_last_variables(const poly& f, natural n);
// The system without its last n equations and unknowns.
[[nodiscard]] poly_sys remove_slices(const poly_sys& s, natural n);
// The multiprecision system of the first N - k equations of s (N its last
// index) without the k slack unknowns, coefficients of the given size:
// read from a file the user names (exactly N - k polynomials in the N
// unknowns of the table, else constraint_error) or converted from
// remove_slices(s, k), as the user answers.
[[nodiscard]] multprec_complex_poly_systems::link_to_poly_sys get_multprec_system(const poly_sys& s,
                                                                                  natural size,
                                                                                  natural k);

}  // namespace quellix::witness_sets_io
