#pragma once
// Partitions of the labels 1..d of the witness points of a solution set
// into the groups of its irreducible factors, as the monodromy loops find
// them. Slots 1..d, each a group (an increasing vector of labels) or null
// (a group joined into another one). A loop's map joins the groups of the
// points it connects; nothing ever splits a group.
//
// A partition is a shared link to a vecvec of shared links to natural
// vectors; a join frees both old groups (with their last holder) and
// stores a new vector for the union in the slot that comes first. Readers
// take the array (a null link is no partition); the operations that change
// a partition take the link and leave a null one alone. Labels in no group
// and map entries of 0 or less are passed over. `map` compares the real and
// the imaginary parts apart, strictly: a value that is not a number never
// matches.
#include "numbers/text_files.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"
#include "vectors/standard_natural_vecvecs.hpp"

namespace quellix::monodromy_partitions {

using standard_natural_vecvecs::link_to_vecvec;
using standard_natural_vecvecs::vecvec;
using natural_vector = standard_natural_vectors::vector;

// Slots 1..d, slot i the group {i}; no slots for d <= 0 (a non-null link).
[[nodiscard]] link_to_vecvec init_factors(integer d);

// Entry i (over a's range): the first j of b whose real and imaginary
// parts both differ from those of a(i) by less than tol, else 0.
[[nodiscard]] natural_vector map(const standard_complex_vectors::vector& a,
                                 const standard_complex_vectors::vector& b, double tol);
// "The map of monodromy loops : ", then a line "  i -> map(i)" per index.
void write_map(text_files::file_type& file, const natural_vector& map);

// Whether i and j lie in one group: the first group holding i decides, a
// group met before it holding j alone gives false.
[[nodiscard]] bool is_connected(const vecvec& deco, natural i, natural j);
// The increasing merge of two increasing vectors over a's first index
// on, an entry of b before an equal entry of a.
[[nodiscard]] natural_vector merge_sort(const natural_vector& a, const natural_vector& b);
// The groups of i and j joined into the slot that comes first.
void connect(link_to_vecvec& deco, natural i, natural j);
// Joins k and map(k) for every k with map(k) > 0 not yet connected; nf :=
// the number of groups afterwards (0 for a null partition).
void add_map(link_to_vecvec& deco, natural& nf, const natural_vector& map);
[[nodiscard]] natural number_of_factors(const vecvec& deco);

// The number of groups, then per group its size, " : " and its labels,
// each after a blank; with m, each group line ends in " : m = " and the
// multiplicity of its first label.
void write_factors(text_files::file_type& file, const vecvec& deco);
void write_factors(text_files::file_type& file, const vecvec& deco, const natural_vector& m);

// Every label x in legend's range becomes legend(x).
void assign_legend(link_to_vecvec& deco, const natural_vector& legend);
// Joins the first label of every group of sub with each of its others.
void merge(link_to_vecvec& deco, const link_to_vecvec& sub);
// The groups in their order in slots first .. first + c - 1, copied; the
// old partition freed.
void remove_empty_entries(link_to_vecvec& deco);
[[nodiscard]] bool is_in(const natural_vector& v, natural x);

}  // namespace quellix::monodromy_partitions
