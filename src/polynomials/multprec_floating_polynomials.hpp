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
using poly = generic_polynomials::poly<floating_number>;

using generic_polynomials::add;
using generic_polynomials::clear;
using generic_polynomials::copy;
using generic_polynomials::equal;
using generic_polynomials::number_of_terms;
using generic_polynomials::number_of_unknowns;
using generic_polynomials::walk_terms;

}  // namespace quellix::multprec_floating_polynomials
