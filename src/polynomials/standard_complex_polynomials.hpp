#pragma once
// Polynomials with complex coefficients in double precision.
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_complex_ring.hpp"
#include "polynomials/generic_polynomials.hpp"

namespace quellix::generic_polynomials {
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

using generic_polynomials::max_int;
inline const poly null_poly{};
inline const term one_term{standard_complex_ring::one, nullptr};
inline const poly one_poly = generic_polynomials::create(one_term);

inline poly create(integer n) { return generic_polynomials::create<complex_number>(n); }
using generic_polynomials::create;

using generic_polynomials::add;
using generic_polynomials::append_copy;
using generic_polynomials::clear;
using generic_polynomials::coeff;
using generic_polynomials::copy;
using generic_polynomials::degree;
using generic_polynomials::diff;
using generic_polynomials::equal;
using generic_polynomials::for_each_term;
using generic_polynomials::head;
using generic_polynomials::maximal_degree;
using generic_polynomials::maximal_degrees;
using generic_polynomials::min;
using generic_polynomials::minimal_degree;
using generic_polynomials::minimal_degrees;
using generic_polynomials::mul;
using generic_polynomials::number_of_terms;
using generic_polynomials::number_of_unknowns;
using generic_polynomials::ranks_above;
using generic_polynomials::ranks_below;
using generic_polynomials::shuffle;
using generic_polynomials::sub;
using generic_polynomials::transform_terms;
using generic_polynomials::walk_terms;
using generic_polynomials::operator+;
using generic_polynomials::operator-;
using generic_polynomials::operator*;
using generic_polynomials::operator<;
using generic_polynomials::operator>;

}  // namespace quellix::standard_complex_polynomials
