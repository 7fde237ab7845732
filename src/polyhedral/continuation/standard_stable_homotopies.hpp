#pragma once
// Solutions with coordinates equal to zero, as the stable mixed volume
// counts them. The zero type of a solution (0 for a zero coordinate, 1 for
// another; a complex number is zero when both parts are exactly 0.0), the
// removal and restoration of the zero coordinates, the substitution of
// zero for the marked unknowns in polynomials and Laurent polynomials
// (terms in a marked unknown vanish, the marked unknowns go), the removal
// of constant polynomials, and the origin as a solution, merged so that
// copies of one origin count once with their multiplicities added.
//
// nbz, the number of zeroes of a zero type, must be exact; a count that
// does not fit the vectors raises constraint_error through their checked
// access. filter copies the polynomials it keeps (polynomials are values
// here).
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_laurentials.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_stable_homotopies {

using zero_type_vector = standard_integer_vectors::vector;
using cvector = standard_complex_vectors::vector;
using solution = standard_complex_solutions::solution;
using solution_list = standard_complex_solutions::solution_list;
using poly = standard_complex_polynomials::poly;
using laur = standard_complex_laurentials::poly;
using poly_term = standard_complex_polynomials::term;
using laur_term = standard_complex_laurentials::term;
using poly_sys = standard_complex_poly_systems::poly_sys;
using laur_sys = standard_complex_laur_systems::laur_sys;

// The number of entries 0 of z, or -1 when z has a negative entry.
integer number_of_zeroes(const zero_type_vector& z);

// z(i) = 0 where v(i) is zero, else 1, over the range of v; nz the count.
void zero_type(const cvector& v, integer& nz, zero_type_vector& z);

// s without its zero coordinates: dimension n - nz, the rest copied.
solution remove_zeroes(const solution& s, integer nz, const zero_type_vector& z);

// Over the range of z: zero where z(i) = 0, else the next entry of v.
cvector insert_zeroes(const cvector& v, const zero_type_vector& z);
solution insert_zeroes(const solution& s, const zero_type_vector& z);
solution_list insert_zeroes(const solution_list& sols, const zero_type_vector& z);

// Dimension n, t = 1, multiplicity m, zero coordinates, err 0, rco 1, res 0.
solution origin(integer n, integer m);

// Both are the origin of the same dimension.
bool is_same(const solution& s1, const solution& s2);

// nbz > 0 and the term has a nonzero exponent in an unknown marked 0.
bool vanish_by_zeroes(const poly_term& t, const zero_type_vector& z, integer nbz);
bool vanish_by_zeroes(const laur_term& t, const zero_type_vector& z, integer nbz);

// The term unchanged when nbz <= 0; zero without exponents when it
// vanishes; else its exponents in the unknowns not marked 0, over
// first .. last - nbz. Polynomials add the reduced terms (merging equal
// ones); systems go polynomial by polynomial.
poly_term substitute_zeroes(const poly_term& t, const zero_type_vector& z, integer nbz);
laur_term substitute_zeroes(const laur_term& t, const zero_type_vector& z, integer nbz);
poly substitute_zeroes(const poly& p, const zero_type_vector& z, integer nbz);
laur substitute_zeroes(const laur& p, const zero_type_vector& z, integer nbz);
poly_sys substitute_zeroes(const poly_sys& p, const zero_type_vector& z, integer nbz);
laur_sys substitute_zeroes(const laur_sys& p, const zero_type_vector& z, integer nbz);

// The polynomials of degree at least 1, in order, indexed from p.first().
poly_sys filter(const poly_sys& p);
laur_sys filter(const laur_sys& p);

// Every solution of sols: its multiplicity added to the first solution of
// the list (first, last) that is the same origin, else a copy appended.
void merge_and_concat(solution_list& first, solution_list& last, const solution_list& sols);

}  // namespace quellix::standard_stable_homotopies
