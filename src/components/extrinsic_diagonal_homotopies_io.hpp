#pragma once
// The names of the unknowns of a diagonal homotopy and the matching of the
// unknowns of two witness sets by their names.
//
// A diagonal homotopy lives in the unknowns (x, y, z): x named as the
// unknowns of the first witness set with the suffix '1', y as those of the
// second with '2', then the slack unknowns zz1, zz2, ... A suffix is one
// character written at the first blank of a symbol; the suffix of a symbol
// is its last non-blank character (the blank for an all-blank symbol).
// Symbols are equal modulo suffix when, i being the first blank of the
// first, the second has its first blank at i too and both agree before
// their last characters (a symbol without blank: the second has none
// either and both agree at places 1..79).
//
// Permutations are integer vectors whose meaning each operation states; a
// 0 entry means that nothing was found. The operations that write through
// a permutation raise constraint_error, before they change anything, when
// it holds an entry that names no place or names one twice.
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::extrinsic_diagonal_homotopies_io {

using symbol_table::array_of_symbols;
using symbol_table::link_to_array_of_symbols;
using symbol_table::symbol;
using permutation = standard_integer_vectors::vector;

// sb with c at its first blank; a symbol without blank raises
// constraint_error.
[[nodiscard]] symbol add_suffix(const symbol& sb, char c);
// A new array over the range of sa, every symbol with c appended.
[[nodiscard]] array_of_symbols add_suffix(const array_of_symbols& sa, char c);
// The last non-blank character; the blank for an all-blank symbol.
[[nodiscard]] char suffix(const symbol& sb);
// sb with its last non-blank character blanked (all-blank: unchanged).
[[nodiscard]] symbol remove_suffix(const symbol& sb);
// Whether sb begins with "zz".
[[nodiscard]] bool is_embed_symbol(const symbol& sb);
[[nodiscard]] bool equals_mod_suffix(const symbol& s, const symbol& t);

// The first index i of sa whose name equals that of t; 0 when none does.
[[nodiscard]] integer look_for_position(const array_of_symbols& sa, const symbol& t);
// The first index i of sa with sa(i) and t equal modulo the suffix of
// sa(i); 0 when there is none.
[[nodiscard]] integer search_position(const array_of_symbols& sa, const symbol& t);
// Over the range of s2: entry i the first index of s1 whose name equals
// that of s2(i), 0 when there is none.
[[nodiscard]] permutation match_symbols(const array_of_symbols& s1, const array_of_symbols& s2);
// Over the range of s2: entry i is search_position(s1, s2(i)).
[[nodiscard]] permutation matching_permutation(const array_of_symbols& s1,
                                               const array_of_symbols& s2);
// 1..2n+d: entry i = p1(i) and entry n + p3(i) = p2(i) for i = 1..n, then
// 2n+j for j = 1..d. p1, p2, p3 are indexed 1..n and p3 must be a
// permutation of 1..n (else constraint_error).
[[nodiscard]] permutation combine_permutations(natural n, natural d, const permutation& p1,
                                               const permutation& p2, const permutation& p3);
// The symbol at place i of sa moves to place p(i), for every i of the
// range of p; the places no p(i) names keep their symbol. The range of p
// must lie in that of sa and its entries must be distinct places of sa.
void permute(const permutation& p, array_of_symbols& sa);

// The N symbols of the table, indexed 1..N; a new copy on the heap.
[[nodiscard]] array_of_symbols get_symbols();
[[nodiscard]] link_to_array_of_symbols get_link_to_symbols();
// The symbols of the table, each with c appended.
[[nodiscard]] array_of_symbols suffixed_symbols(char c);
// 1..n: the symbols of the table whose suffix is c, in table order,
// embed symbols skipped; blank symbols after the last one found.
[[nodiscard]] array_of_symbols retrieve_suffixed_symbols(natural n, char c);
// The same into s(1..), with their places in the table in q(1..); the
// entries after the last one found stay as they were.
void retrieve_suffixed_symbols(natural n, char c, array_of_symbols& s, permutation& q);
// The symbols of sa that are not embed symbols, in order, indexed from the
// first index of sa.
[[nodiscard]] array_of_symbols remove_embed_symbols(const array_of_symbols& sa);
// The table made anew with exactly the symbols of sa (then those of s2).
void assign_symbol_table(const array_of_symbols& sa);
void assign_symbol_table(const array_of_symbols& s1, const array_of_symbols& s2);

// One blank and the name of every symbol, on one line.
void write(text_files::file_type& file, const array_of_symbols& sa);
void write(const array_of_symbols& sa);
// "The symbol table :" and the names of the table on the next line.
void write_symbol_table();

}  // namespace quellix::extrinsic_diagonal_homotopies_io
