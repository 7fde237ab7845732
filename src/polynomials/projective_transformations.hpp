#pragma once
// Projective and affine transformations of systems and solutions by one
// added unknown, always the last one.
//
// A polynomial of total degree d in n unknowns becomes a polynomial in n + 1
// unknowns whose every term has degree d: unknown n + 1 takes d minus the
// degree of the term. A null exponent vector counts as n zeros; an exponent
// vector of another length raises constraint_error. A solution gets the
// coordinate one appended.
//
// The affine transformation divides coordinates 1..n-1 by coordinate n. When
// that coordinate is negligible (1.0 + |re| + |im| equals 1.0), or when a
// division meets a number that is not finite, every coordinate becomes
// (1.0E10, 0.0): a point at infinity comes back with huge coordinates. A last
// coordinate that is not finite raises constraint_error.
//
// The value forms take const arguments and return new objects; the forms on
// modifiable polynomials, systems and lists work in place (use std::as_const
// for a new object from a modifiable one).
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::projective_transformations {

using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;

[[nodiscard]] poly projective_transformation(const poly& p);
[[nodiscard]] poly_sys projective_transformation(const poly_sys& p);
void projective_transformation(poly& p);
void projective_transformation(poly_sys& p);

// t, m, err, rco and res are those of s.
[[nodiscard]] solution projective_transformation(const solution& s);
// A new list of new records, in order.
[[nodiscard]] solution_list projective_transformation(const solution_list& sols);
// Every node gets a new record in place of its own.
void projective_transformation(solution_list& sols);

[[nodiscard]] solution affine_transformation(const solution& s);
void affine_transformation(solution_list& sols);

}  // namespace quellix::projective_transformations
