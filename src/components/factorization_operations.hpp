#pragma once
// The small operations of the numerical factorization: leading
// coefficients and normalised factors, witness points sorted, without
// duplicates, selected and found, the multiplicities of the factors and
// their product; multivariate_factorization gathers them with its own.
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"
#include "vectors/standard_natural_vecvecs.hpp"

namespace quellix::multivariate_factorization {

using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_vectors::vector;
using standard_natural_vecvecs::vecvec;
using natural_vector = standard_natural_vectors::vector;

// A coefficient of at most this magnitude counts as zero in normalize.
constexpr double coefficient_tolerance = 1.0e-10;

// The first coefficient, in term order, whose magnitude exceeds tol; 1 when
// there is none.
[[nodiscard]] complex_number leading_coefficient(const poly& q, double tol);
// q divided by leading_coefficient(q, 1.0e-10), terms that become exactly
// zero dropped, in canonical order; zero stays zero.
[[nodiscard]] poly normalize(poly q);
void normalize(poly_sys& s);
// m made non-decreasing by exchanges of i < j with m(j) < m(i), t in step.
void sort(natural_vector& m, vector& t);
[[nodiscard]] vector remove_duplicates(const vector& w, double tol);
[[nodiscard]] natural_vector remove_duplicates(const vector& w, double tol,
                                               const natural_vector& m);
// The w(i) with m(i) = k, in order, indexed from w's first index.
[[nodiscard]] vector select_multiple_factors(const natural_vector& m, const vector& w, natural k);
// The first i with |w(i) - x| <= tol, else w's first index - 1.
[[nodiscard]] integer position(const vector& w, const complex_number& x, double tol);
[[nodiscard]] natural_vector positions(const vector& w, const vector& s, double tol);
// mw at the first label of every non-empty group, in slot order.
[[nodiscard]] natural_vector multiplicity_of_factors(const vecvec& factors,
                                                     const natural_vector& mw);

// Entry i (over f's range) is w(f(i)).
[[nodiscard]] vector select_points(const vector& w, const natural_vector& f);
// The product of f(i)^mu(i), the first factor entering max(1, mu(first))
// times; the factors do not change.
[[nodiscard]] poly multiply(const poly_sys& f, const natural_vector& mu);

}  // namespace quellix::multivariate_factorization
