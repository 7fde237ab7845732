#pragma once
// Combinatorial factorization of n witness points. Candidate sets of
// labels 1..n are tried by size and then lexicographically, each with the
// linear trace test of the monodromy breakup at tolerance 1.0e-8 on a trace
// grid (lists 0..2 of the same points on parallel slices), every accepted
// set kept and its labels taken out of the later candidates; with the set
// operations on label vectors (increasing, indexed from 1) that the search
// uses and the writers of lists of factors.
//
// A list of factors is a vecvec whose non-null entries are the factors; the
// result of factor is indexed 1..number of accepted factors, in order of
// acceptance, each a vector of its own (1..0 when none passed). Labels that
// no accepted factor covers are left out of it.
#include "components/sample_point_lists.hpp"
#include "numbers/text_files.hpp"
#include "vectors/standard_natural_vectors.hpp"
#include "vectors/standard_natural_vecvecs.hpp"

namespace quellix::combinatorial_factorization {

using sample_point_lists::array_of_standard_sample_lists;
using standard_natural_vecvecs::vecvec;
using natural_vector = standard_natural_vectors::vector;

[[nodiscard]] natural number_of_factors(const vecvec& factors);
// The number of factors and a line end, then per factor its length, " :",
// its labels (each after a blank) and a line end.
void write_labels(text_files::file_type& file, const vecvec& factors);
// Every factor's labels, each after a blank, " |" between two factors; no
// line end.
void write(text_files::file_type& file, const vecvec& factors);

// The candidate after f in the enumeration order of the subsets of 1..n;
// the full set 1..n is returned unchanged.
[[nodiscard]] natural_vector next_factor(natural n, const natural_vector& f);
[[nodiscard]] natural_vector sort(const natural_vector& f);
// f itself when k is in f, else f with k inserted in order.
[[nodiscard]] natural_vector join(const natural_vector& f, natural k);
// Whether no label of f2 is in f1.
[[nodiscard]] bool is_disjoint(const natural_vector& f1, const natural_vector& f2);
// Whether f is disjoint from every factor of the list.
[[nodiscard]] bool is_disjoint(const vecvec& factors, const natural_vector& f);
[[nodiscard]] bool is_in(const natural_vector& f, natural k);
// The first candidate after f disjoint from every factor of the list,
// written at buf(1..); its length, 0 when the enumeration ends first. buf
// must hold positions 1..n (constraint_error before anything is written).
[[nodiscard]] natural next_disjoint_factor(natural n, const vecvec& factors,
                                           const natural_vector& f, natural_vector& buf);
// The enumeration order from (1) to (1, ..., n) on standard output, one
// candidate a line.
void enumerate_factors(natural n);

// The factors of the n points of the trace grid; the reporting form
// writes the test of every candidate and the verdict on it up to the 16th
// rejected one, after that only the accepted ones ("  Accepted factor :")
// and at the end "Rejected candidates not shown : " with their number,
// then the factors and the time taken.
[[nodiscard]] vecvec factor(natural n, const array_of_standard_sample_lists& grid);
[[nodiscard]] vecvec factor(text_files::file_type& file, natural n,
                            const array_of_standard_sample_lists& grid);

}  // namespace quellix::combinatorial_factorization
