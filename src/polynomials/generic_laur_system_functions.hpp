#pragma once
// Evaluation forms of Laurent systems: the nested forms (eval_laur_sys) and
// coefficient-parametric forms (eval_coeff_laur_sys) of every equation, the
// forms of generic_poly_system_functions over integer exponent vectors, with
// substitution and term-by-term evaluation equation by equation. The forms
// into a caller's vector, eval(y, f, x) and eval(y, f, c, x), allocate
// nothing in double precision.
#include "polynomials/generic_laur_poly_functions.hpp"
#include "polynomials/generic_laur_poly_systems.hpp"
#include "polynomials/generic_poly_system_functions.hpp"

namespace quellix::generic_laur_system_functions {

using degrees = generic_laurent_polynomials::degrees;
template <class T>
using eval_laur_sys = generic_poly_system_functions::eval_poly_sys<T, degrees>;
template <class T>
using eval_coeff_laur_sys = generic_poly_system_functions::eval_coeff_poly_sys<T, degrees>;
template <class T>
using link_to_eval_laur_sys = generic_poly_system_functions::link_to_eval_poly_sys<T, degrees>;
template <class T>
using link_to_eval_coeff_laur_sys =
    generic_poly_system_functions::link_to_eval_coeff_poly_sys<T, degrees>;

inline namespace operations {
using generic_poly_system_functions::operations::clear;
using generic_poly_system_functions::operations::create;
using generic_poly_system_functions::operations::create_coeff;
using generic_poly_system_functions::operations::eval;
}  // namespace operations

}  // namespace quellix::generic_laur_system_functions
