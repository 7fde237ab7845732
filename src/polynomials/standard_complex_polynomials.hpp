/*
 * Fixes the coefficient type of the generic polynomial templates to double precision complex
 * numbers and gathers types, operations and a few constants in one namespace.
 */
#pragma once
// Polynomials with complex coefficients in double precision.
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_complex_ring.hpp"
#include "polynomials/generic_polynomials.hpp"

namespace quellix::generic_polynomials {
// Must be declared before anything instantiates the term list for this coefficient type, hence its
// place above the aliases.
template <>
struct term_list_site<standard_complex_numbers::complex_number>
    : term_list_made_at<generic_lists::made_at<"standard_complex_polynomials", 4>> {};
}  // namespace quellix::generic_polynomials

namespace quellix::standard_complex_polynomials {

using standard_complex_numbers::complex_number;
using degrees = generic_polynomials::degrees;
using term = generic_polynomials::term<complex_number>;
using term_list = generic_polynomials::term_list<complex_number>;
using term_list_overflow = generic_polynomials::term_list_overflow<complex_number>;
using term_list_is_null = generic_polynomials::term_list_is_null<complex_number>;
using poly = generic_polynomials::poly<complex_number>;

using namespace generic_polynomials::operations;
using generic_polynomials::max_int;
inline const poly null_poly{};
// The null exponent vector makes this a constant term. one_poly is built from it and must stay
// below it.
inline const term one_term{standard_complex_ring::one, nullptr};
inline const poly one_poly = generic_polynomials::create(one_term);

// The coefficient type cannot be deduced from an integer argument, so it is named here.
inline poly create(integer n) { return generic_polynomials::create<complex_number>(n); }
using generic_polynomials::create;

}  // namespace quellix::standard_complex_polynomials
