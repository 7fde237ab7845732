#pragma once
// Laurent systems: arrays of Laurent polynomials over any index range, the
// polynomial systems of generic_polynomial_systems over integer exponent
// vectors, with the same operations equation by equation (diff by the
// Laurent rule). A link_to_laur_sys is a shared pointer; clear drops this
// holder's share.
#include "polynomials/generic_laurent_polynomials.hpp"
#include "polynomials/generic_polynomial_systems.hpp"

namespace quellix::generic_laur_poly_systems {

using degrees = generic_laurent_polynomials::degrees;
template <class T>
using laur_sys = generic_polynomial_systems::poly_sys<T, degrees>;
template <class T>
using link_to_laur_sys = generic_polynomial_systems::link_to_poly_sys<T, degrees>;

inline namespace operations {
using generic_polynomial_systems::operations::add;
using generic_polynomial_systems::operations::clear;
using generic_polynomial_systems::operations::copy;
using generic_polynomial_systems::operations::diff;
using generic_polynomial_systems::operations::min;
using generic_polynomial_systems::operations::mul;
using generic_polynomial_systems::operations::sub;
using generic_polynomial_systems::operations::operator+;
using generic_polynomial_systems::operations::operator-;
using generic_polynomial_systems::operations::operator*;
}  // namespace operations

}  // namespace quellix::generic_laur_poly_systems
