#pragma once
// Polynomials with multiprecision complex coefficients: the polynomial
// template over multprec_complex_numbers. Coefficients are values that own
// their words, so every copy of a term or a polynomial is deep and clearing
// one releases only its own numbers.
#include "numbers/multprec_complex_numbers.hpp"
#include "numbers/multprec_complex_ring.hpp"
#include "polynomials/generic_polynomials.hpp"

namespace quellix::generic_polynomials {
template <>
struct term_list_site<multprec_complex_numbers::complex_number>
    : term_list_made_at<generic_lists::made_at<"multprec_complex_polynomials", 4>> {};
}  // namespace quellix::generic_polynomials

namespace quellix::multprec_complex_polynomials {

using multprec_complex_numbers::complex_number;
using degrees = generic_polynomials::degrees;
using term = generic_polynomials::term<complex_number>;
using term_list = generic_polynomials::term_list<complex_number>;
using term_list_overflow = generic_polynomials::term_list_overflow<complex_number>;
using term_list_is_null = generic_polynomials::term_list_is_null<complex_number>;
using poly = generic_polynomials::poly<complex_number>;

using namespace generic_polynomials::operations;
using generic_polynomials::max_int;
inline const poly null_poly{};
// The constant term one (no exponent vector) and the polynomial one. The
// term holds its own copy of the ring's one, so a polynomial made from it
// and then cleared leaves both the ring's one and one_term as they were.
extern const term& one_term;
extern const poly& one_poly;
// Module initialisation: makes one_term and one_poly again.
void initialise();

inline poly create(integer n) { return generic_polynomials::create<complex_number>(n); }
using generic_polynomials::create;

}  // namespace quellix::multprec_complex_polynomials
