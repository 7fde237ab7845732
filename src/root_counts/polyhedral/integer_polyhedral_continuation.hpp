#pragma once
// Polyhedral continuation from an integer lifting: a Laurent system whose
// supports carry an integer lifting is solved one mixed cell of the induced
// subdivision at a time. Per cell, the terms on the cell form a start
// system; its solutions are tracked along the polyhedral homotopy of the
// cell from t = 0 to t = 1, where the homotopy is the system itself.
//
// A lifted system p has n polynomials indexed 1..n, ordered by support as
// the type of mixture mix counts them (polynomials 1..mix(1) share the
// first support, the next mix(2) the second, ...), and every term carries
// an exponent vector indexed 1..n+1 whose entry n+1 is its lifting value.
// A cell's inner normal is indexed 1..n+1, entry n+1 for the lifting.
//
// The polyhedral homotopy of a normal v is, polynomial by polynomial,
// h_i(x, t) = sum of c * x^a * t^((a, w) . v - m_i) over the terms c x^a of
// p(i) with lifting w, m_i the smallest of these inner products, so that
// every nonzero h_i has a term without t; t is unknown n+1 of h.
//
// A solution is regular when its multiplicity m is 1. No operation keeps
// state between calls, and none catches an exception.
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "root_counts/polyhedral/integer_mixed_subdivisions.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vecvecs.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::integer_polyhedral_continuation {

using standard_complex_laur_systems::laur_sys;
using standard_complex_solutions::solution_list;
using text_files::file_type;
using mixture = standard_integer_vectors::vector;
using integer_mixed_subdivisions::mixed_cell;
using integer_mixed_subdivisions::mixed_subdivision;

// ---------------------------------------------------------------------------
// The homotopy of one cell.

// A new system over the range of p: polynomial c (counted from 1) of group
// k of mix keeps the terms whose whole lifted exponent vector is a point of
// the cell's component k; polynomials beyond the groups stay zero. A
// mixture that the cell or p does not cover raises constraint_error.
laur_sys select_subsystem(const laur_sys& p, const mixture& mix, const mixed_cell& mic);

// The polyhedral homotopy of p for the normal (1..n+1, n the number of
// polynomials of p), a new system over the range of p in n+1 unknowns.
// An exponent vector over another range than the normal raises
// constraint_error.
laur_sys construct_homotopy(const laur_sys& p, const standard_integer_vectors::vector& normal);

// 2 when the smallest positive power of t (unknown n+1) in h exceeds 1,
// else 1 (also when no power is positive or h has no polynomial).
integer determine_power(integer n, const laur_sys& h);

// sols keeps exactly its regular solutions, records untouched and in order;
// the records of the others are released, their nodes go back to the pool.
void extract_regular(solution_list& sols);

// As extract_regular; writes nothing on file and leaves p alone.
void refine(file_type& file, const laur_sys& p, solution_list& sols);

// One line per vector of c: its index, " : ", then every entry as " 0" when
// its real part is 0.0, else as a complex number with fore 2, aft 3 and no
// exponent. Every c(i) must be present (constraint_error).
void write(file_type& file, const standard_complex_vecvecs::vecvec& c);

}  // namespace quellix::integer_polyhedral_continuation
