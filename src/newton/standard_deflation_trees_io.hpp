#pragma once
// Writing deflation trees, and the names of the multipliers in the symbol
// table.
//
// The multiplier j of deflation level k is named lm[k,j] (the digits of k
// and j without leading zeros). The writers name the multipliers of every
// child's subtree for the span of writing it and remove those names again,
// so the table holds what it held before (also when a write fails);
// add_multiplier_symbols adds names that stay.
//
// Node files: from a base name B the root's file is B_d0; the child m of a
// node named N at level d is N_d<d+1>R<m-1> (the root is named B), so the
// root's children are B_d1R0, B_d1R1, ... and a grandchild B_d1R0_d2R1.
// Only nodes with solutions get a file (an existing file of that name is
// replaced) and a line "See the file " with its name; their children are
// written in any case.
#include <string>

#include "newton/standard_deflation_trees.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"

namespace quellix::standard_deflation_trees_io {

using standard_complex_poly_systems::poly_sys;
using standard_deflation_trees::node;
using text_files::file_type;

// "Level " d " :", the polynomials of the node, then for every child i:
// 2 d + 2 blanks, "Child " i " :" and the child's listing.
void write(file_type& file, const node& nd);
// A line end, then the node files of the tree below nd with its system as
// the given one.
void write(file_type& file, const std::string& name, const node& nd);
// The count line of dp (its last index and the unknowns of its first
// polynomial, each in a field of 2), then the polynomials of dp in p's
// index range in the system layout and the others one term a line.
void write_deflated_system(file_type& file, const poly_sys& p, const poly_sys& dp);
// Enlarges the symbol table by nm places and adds lm[k,1] .. lm[k,nm].
void add_multiplier_symbols(natural k, natural nm);

namespace detail {

// The node files of nd named from name, p the given system.
void write_nodes(file_type& file, const std::string& name, const node& nd, const poly_sys& p);
// The digits of n into s from place k + 1 on; the place of the last digit.
natural append_number(symbol_table::symbol& s, natural k, natural n);

}  // namespace detail

}  // namespace quellix::standard_deflation_trees_io
