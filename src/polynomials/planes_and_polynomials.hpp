#pragma once
// Hyperplanes and linear polynomials, and the restriction of polynomials,
// systems and solutions to a linear space, in double precision and in
// multiprecision.
//
// A hyperplane in n unknowns is a complex vector c indexed 0..n for
// c(0) + c(1)*x(1) + ... + c(n)*x(n) = 0 (another first index raises
// constraint_error). Magnitudes are |re| + |im|; a tolerance is a double and
// "larger than tol" is strict. The coefficient filter replaces a part whose
// absolute value is not larger than tol by zero.
//
// Restriction to a linear space: kept lists in position j the index kept(j)
// of the unknown that becomes new unknown j; the last level unknowns of
// every polynomial are carried along behind the kept ones; every other
// unknown among the first (number of unknowns - level) is eliminated, the
// k-th eliminated one (in increasing index order) through hyperplane k and
// substituting polynomial k (indexed from 1). The result has N = (length of
// kept) + level unknowns. Null exponent vectors count as zeros of the
// polynomial's length; indices outside the vectors raise constraint_error.
#include "numbers/multprec_complex_numbers.hpp"
#include "polynomials/multprec_complex_poly_systems.hpp"
#include "polynomials/multprec_complex_polynomials.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "solutions/multprec_complex_solutions.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/multprec_complex_vecvecs.hpp"
#include "vectors/standard_complex_vecvecs.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::planes_and_polynomials {

namespace scp = standard_complex_polynomials;
namespace mcp = multprec_complex_polynomials;
namespace scs = standard_complex_poly_systems;
namespace mcs = multprec_complex_poly_systems;
using standard_vector = standard_complex_vectors::vector;
using multprec_vector = multprec_complex_vectors::vector;
using kept_unknowns = standard_integer_vectors::vector;

// The linear polynomial of c; coefficients exactly zero are left out.
[[nodiscard]] scp::poly hyperplane(const standard_vector& c);
[[nodiscard]] mcp::poly hyperplane(const multprec_vector& c);
// Only the coefficients of magnitude larger than tol, each filtered.
[[nodiscard]] scp::poly hyperplane(const standard_vector& c, double tol);
[[nodiscard]] mcp::poly hyperplane(const multprec_vector& c, double tol);

// The coefficient vector 0..n (n the unknowns of p) of a linear polynomial:
// a term goes to the index of the first exponent equal to 1, a term without
// one to index 0; a later term at the same index overwrites an earlier one.
[[nodiscard]] standard_vector polynomial(const scp::poly& p);
[[nodiscard]] multprec_vector polynomial(const mcp::poly& p);

// c with every part whose absolute value is not larger than tol set to zero.
[[nodiscard]] multprec_complex_numbers::complex_number filter(
    const multprec_complex_numbers::complex_number& c, double tol);
// p keeps only the terms of coefficient magnitude larger than tol.
void filter(scp::poly& p, double tol);
void filter(mcp::poly& p, double tol);

// Unknown k struck out of every exponent vector; terms that then agree merge.
[[nodiscard]] scp::poly remove_variable(const scp::poly& p, integer k);
[[nodiscard]] mcp::poly remove_variable(const mcp::poly& p, integer k);

// -c(0) - sum over j of c(kept(j)) * y(j) in N unknowns, every coefficient
// filtered, those of magnitude not larger than tol left out.
[[nodiscard]] scp::poly substituting_polynomial(integer N, const kept_unknowns& kept,
                                                const standard_vector& c, double tol);
[[nodiscard]] mcp::poly substituting_polynomial(integer N, const kept_unknowns& kept,
                                                const multprec_vector& c, double tol);
// Entry k (1..m) the substituting polynomial of hyps(k).
[[nodiscard]] scs::poly_sys substituting_polynomials(integer m, integer N,
                                                     const kept_unknowns& kept,
                                                     const standard_complex_vecvecs::vecvec& hyps,
                                                     double tol);
[[nodiscard]] mcs::poly_sys substituting_polynomials(integer m, integer N,
                                                     const kept_unknowns& kept,
                                                     const multprec_complex_vecvecs::vecvec& hyps,
                                                     double tol);

// p with eliminated unknown k replaced by s(k) and the kept and trailing
// unknowns renumbered into N unknowns.
[[nodiscard]] scp::poly substitute(const scp::poly& p, integer N, integer level,
                                   const kept_unknowns& kept, const scs::poly_sys& s);
[[nodiscard]] mcp::poly substitute(const mcp::poly& p, integer N, integer level,
                                   const kept_unknowns& kept, const mcs::poly_sys& s);

// substitute with N = length of kept + level, then filter with tol.
[[nodiscard]] scp::poly restrict_to_linear_space(const scp::poly& p, integer level,
                                                 const kept_unknowns& kept, const scs::poly_sys& s,
                                                 double tol);
[[nodiscard]] mcp::poly restrict_to_linear_space(const mcp::poly& p, integer level,
                                                 const kept_unknowns& kept, const mcs::poly_sys& s,
                                                 double tol);
// Every equation restricted through the substituting polynomials of hyps.
[[nodiscard]] scs::poly_sys restrict_to_linear_space(const scs::poly_sys& p, integer level,
                                                     const kept_unknowns& kept,
                                                     const standard_complex_vecvecs::vecvec& hyps,
                                                     double tol);
[[nodiscard]] mcs::poly_sys restrict_to_linear_space(const mcs::poly_sys& p, integer level,
                                                     const kept_unknowns& kept,
                                                     const multprec_complex_vecvecs::vecvec& hyps,
                                                     double tol);

// The vector 1..N of x(kept(j)) for the positions j of kept, then the last
// level entries of x.
[[nodiscard]] standard_vector remove_variables(const standard_vector& x, integer level, integer N,
                                               const kept_unknowns& kept);
[[nodiscard]] multprec_vector remove_variables(const multprec_vector& x, integer level, integer N,
                                               const kept_unknowns& kept);

// The solution in length of kept + level coordinates; t, m, err, rco, res kept.
[[nodiscard]] standard_complex_solutions::solution remove_variables(
    const standard_complex_solutions::solution& s, integer level, const kept_unknowns& kept);
[[nodiscard]] multprec_complex_solutions::solution remove_variables(
    const multprec_complex_solutions::solution& s, integer level, const kept_unknowns& kept);
// A new list of new records, in order.
[[nodiscard]] standard_complex_solutions::solution_list remove_variables(
    const standard_complex_solutions::solution_list& sols, integer level,
    const kept_unknowns& kept);
[[nodiscard]] multprec_complex_solutions::solution_list remove_variables(
    const multprec_complex_solutions::solution_list& sols, integer level,
    const kept_unknowns& kept);

// A new list of the same length: position ind (from 1) holds a new record,
// the restriction of that solution; every other position shares the record
// of sols, so that either list may be cleared first.
[[nodiscard]] standard_complex_solutions::solution_list restrict_solution(
    const standard_complex_solutions::solution_list& sols, natural ind, integer level,
    const kept_unknowns& kept);

}  // namespace quellix::planes_and_polynomials
