#pragma once
// Polynomials and systems on given supports with random coefficients of
// modulus one (one draw of random1 per point, in list order): the start
// systems of polyhedral continuation. Only coordinates 1..n of a point are
// read, so lifted points serve as they are; floating coordinates are
// rounded to the nearest integer, halves away from zero. Points that agree
// in their first n coordinates give one term, the sum of their draws.
// The Laurent forms are named create_laurent. The point lists are never
// changed; a point without coordinates 1..n raises constraint_error.
#include "numbers/standard_complex_numbers.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_laurentials.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::random_coefficient_systems {

using poly = standard_complex_polynomials::poly;
using laur = standard_complex_laurentials::poly;
using poly_sys = standard_complex_poly_systems::poly_sys;
using laur_sys = standard_complex_laur_systems::laur_sys;
using ilist = lists_of_integer_vectors::list;
using flist = lists_of_floating_vectors::list;
using iarray = arrays_of_integer_vector_lists::array_of_lists;
using farray = arrays_of_floating_vector_lists::array_of_lists;
using mixture = standard_integer_vectors::vector;
using standard_complex_numbers::complex_number;

// One random term per point of s, in n unknowns.
poly create(integer n, const ilist& s);
poly create(integer n, const flist& s);
laur create_laurent(integer n, const ilist& s);
laur create_laurent(integer n, const flist& s);
// Polynomial i from s(i), over the index range of s.
poly_sys create(integer n, const iarray& s);
poly_sys create(integer n, const farray& s);
laur_sys create_laurent(integer n, const iarray& s);
laur_sys create_laurent(integer n, const farray& s);
// A system indexed 1..n: the mix(k) polynomials of group k, counted from
// 1, built from s(k) with fresh coefficients (so they share exponents and
// term order); polynomials above the sum of mix stay zero. Lists that do
// not cover the mixture, or a sum of mix above n, raise constraint_error.
poly_sys create(integer n, const mixture& mix, const iarray& s);
poly_sys create(integer n, const mixture& mix, const farray& s);
laur_sys create_laurent(integer n, const mixture& mix, const iarray& s);
laur_sys create_laurent(integer n, const mixture& mix, const farray& s);

// Adds the constant term c when p has none (its coefficient at the zero
// exponents of p's unknowns exactly zero); the zero polynomial becomes c
// with an empty exponent vector. Without c, c is drawn first, so a draw is
// spent also when p keeps its constant; the systems draw once per
// polynomial in index order.
void add_constant(poly& p, const complex_number& c);
void add_constant(laur& p, const complex_number& c);
void add_constant(poly& p);
void add_constant(laur& p);
void add_constants(poly_sys& p);
void add_constants(laur_sys& p);

}  // namespace quellix::random_coefficient_systems
