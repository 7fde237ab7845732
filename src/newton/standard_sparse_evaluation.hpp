#pragma once
// The values and the Jacobian matrix of a polynomial system evaluated term
// by term, every power of an unknown by repeated squaring: the form of a
// system whose degrees far pass its number of terms. The nested Horner
// forms of the evaluation modules walk every power from the highest down,
// so a value of x^100000 - 1 costs 100000 products there and 17 squarings
// and a product here; over the 100000 roots of that system the refiners
// then take time that grows with the roots, not with their square.
//
// A form is made once per system and evaluated at many points; an
// evaluation allocates nothing. The values are f(i)(x) = the sum over the
// terms c x^a of the polynomial, in term order; entry (i, j) of the
// Jacobian matrix is the sum over the terms with a(j) > 0 of
// c a(j) x^(a - e_j). A power is the product of the squares x^(2^k) of the
// bits k of the exponent, lowest bit first; x^0 = 1.
//
// pays tells the refiners when the form is the cheaper one: when the
// powers that the Horner forms walk (the sum over the polynomials of the
// largest exponent of each unknown) pass 4096 and are more than 16 times
// the products of the form (the factors of the terms, each with the bits of
// its exponent). A system of moderate degree is always refined with the
// Horner forms, to the same bits as before.
#include <cstddef>
#include <vector>

#include "numbers/standard_complex_numbers.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_sparse_evaluation {

using standard_complex_matrices::matrix;
using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::poly_sys;
using standard_complex_vectors::vector;

// The terms of a system of polynomials 1..n, each as its coefficient and
// its factors x(j)^e with e > 0.
struct form {
  integer n = 0;                          // polynomials (and rows of the matrix)
  std::vector<std::size_t> first_term;    // polynomial i: terms first_term[i-1] .. first_term[i]-1
  std::vector<complex_number> cf;         // the coefficient of every term
  std::vector<std::size_t> first_factor;  // term t: factors first_factor[t] .. first_factor[t+1]-1
  std::vector<integer> unknown;           // the unknown j of every factor
  std::vector<natural> exponent;          // and its exponent e > 0
};

// The form of p, a system indexed from 1 (else constraint_error).
form create(const poly_sys& p);

// Whether the form evaluates p at far less cost than the Horner forms do
// (see above); false for an empty system.
bool pays(const poly_sys& p);

// y(1..n) := the values of f at x; a factor of an unknown outside x's range
// raises constraint_error.
void eval(vector& y, const form& f, const vector& x);
// a(1..n, 1..x'last) := the Jacobian matrix of f at x.
void eval_jacobian(matrix& a, const form& f, const vector& x);

}  // namespace quellix::standard_sparse_evaluation
