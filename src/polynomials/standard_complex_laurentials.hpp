/*
 * Fixes the generic Laurent polynomials to complex coefficients in double precision: type aliases,
 * the generic operations, three shared constants and create functions that need no template
 * argument.
 */
#pragma once
// Laurent polynomials with complex coefficients in double precision.
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_complex_ring.hpp"
#include "polynomials/generic_laurent_polynomials.hpp"

namespace quellix::generic_polynomials {
// This must stand before anything instantiates term_list_site for these arguments, hence ahead of
// the aliases below; a specialization after the first implicit instantiation is ill-formed.
template <>
struct term_list_site<standard_complex_numbers::complex_number,
                      generic_laurent_polynomials::degrees>
    : generic_laurent_polynomials::term_list_made_at<
          generic_lists::made_at<"standard_complex_laurentials", 4>> {};
}  // namespace quellix::generic_polynomials

namespace quellix::standard_complex_laurentials {

using namespace generic_laurent_polynomials::operations;
using standard_complex_numbers::complex_number;
using degrees = generic_laurent_polynomials::degrees;
using term = generic_laurent_polynomials::term<complex_number>;
using term_list = generic_laurent_polynomials::term_list<complex_number>;
using term_list_overflow = generic_laurent_polynomials::term_list_overflow<complex_number>;
using term_list_is_null = generic_laurent_polynomials::term_list_is_null<complex_number>;
using poly = generic_laurent_polynomials::poly<complex_number>;

using generic_laurent_polynomials::max_int;
inline const poly null_poly{};
// The null exponent vector ties the term to no particular number of unknowns. The term must be
// defined before one_poly, which is built from it during initialization.
inline const term one_term{standard_complex_ring::one, nullptr};
inline const poly one_poly = generic_laurent_polynomials::create(one_term);

// An integer does not reveal the coefficient type, so the template argument is written out.
inline poly create(integer n) { return generic_laurent_polynomials::create<complex_number>(n); }
inline poly create(const complex_number& c) {
  return generic_laurent_polynomials::create<complex_number>(c);
}
inline poly create(const term& t) { return generic_laurent_polynomials::create(t); }

}  // namespace quellix::standard_complex_laurentials
