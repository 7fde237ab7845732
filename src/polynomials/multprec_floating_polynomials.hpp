#pragma once
// Polynomials with multiprecision floating coefficients: the polynomial
// template over multprec_floating_numbers. Coefficients own their words, so
// every copy of a term or a polynomial is deep.
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/multprec_floating_ring.hpp"
#include "polynomials/generic_polynomials.hpp"

namespace quellix::generic_polynomials {
template <>
struct term_list_site<multprec_floating_numbers::floating_number>
    : term_list_made_at<generic_lists::made_at<"multprec_floating_polynomials", 4>> {};
}  // namespace quellix::generic_polynomials

namespace quellix::multprec_floating_polynomials {

using multprec_floating_numbers::floating_number;
using degrees = generic_polynomials::degrees;
using term = generic_polynomials::term<floating_number>;
using term_list = generic_polynomials::term_list<floating_number>;
using term_list_overflow = generic_polynomials::term_list_overflow<floating_number>;
using term_list_is_null = generic_polynomials::term_list_is_null<floating_number>;
using poly = generic_polynomials::poly<floating_number>;

using namespace generic_polynomials::operations;
using generic_polynomials::max_int;
inline const poly null_poly{};

inline poly create(integer n) { return generic_polynomials::create<floating_number>(n); }
using generic_polynomials::create;

}  // namespace quellix::multprec_floating_polynomials
