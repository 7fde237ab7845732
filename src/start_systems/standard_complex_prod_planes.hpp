#pragma once
// The linear-product system as a product system of linear factors and back,
// and its evaluation in product form: the values of the hyperplanes, the
// equations, their gradients and the Jacobian matrix.
#include "polynomials/standard_complex_polynomials.hpp"
#include "start_systems/standard_complex_prod_systems.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::standard_complex_prod_planes {

using standard_complex_numbers::complex_number;
using standard_complex_polynomials::poly;
using standard_complex_prod_systems::prod_sys;
using standard_complex_vectors::vector;

// Entry i (1..n) the polynomials of the hyperplanes of equation i, in order.
prod_sys create();
// The linear factors of p become the hyperplanes of a new linear-product
// system of n = p'last equations (the one held before is released). A
// factor of degree above 1, or with a term that is neither a constant nor
// one unknown x_k (k <= n) to the first power, fails: the system is then
// cleared, so that no part of p stays stored.
bool store(const prod_sys& p);
// 0 for an exponent vector of zeros (or null), k when its only nonzero
// entry is a 1 at position k, -1 otherwise.
integer linear_index(const standard_complex_polynomials::degrees& d);
// h (0..n, kept) := zeros, then h(k) the coefficient of the term with
// linear index k; fails at a term whose index is below 0 or above n.
bool hyperplane_coefficients(const poly& p, vector& h);
// The numbers of factors, over p's range.
standard_natural_vectors::vector degrees(const prod_sys& p);

// h(0) + sum of h(j) x(j) over x's range, in increasing j, for every
// hyperplane of equation i in order (1..m).
vector values_at_hyperplanes(natural i, const vector& x);
// The product of the values, from 1 (1 without hyperplanes or system).
complex_number eval(natural i, const vector& x);
// Entry i eval(i, x) for every i of x's range.
vector eval(const vector& x);
// Entry j the sum over the hyperplanes k of h_k(j) times the product of the
// other values (m - 1 multiplications, no division), over x's range.
vector gradient(natural i, const vector& x);
// Row i the gradient of equation i, over x's range by x's range.
standard_complex_matrices::matrix jacobian(const vector& x);

}  // namespace quellix::standard_complex_prod_planes
