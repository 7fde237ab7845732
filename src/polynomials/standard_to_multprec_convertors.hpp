#pragma once
// Polynomials and systems in double precision converted to multiprecision,
// and the working precision of every coefficient of a multiprecision
// polynomial or system. A converted coefficient has the 16 significant
// decimal digits of the creation of a multiprecision float from a double;
// set_size then rounds a longer fraction off to size words or extends a
// shorter one with zero words. Terms are visited in list order and added in
// order; results are new values owned by the caller.
#include "polynomials/multprec_complex_poly_systems.hpp"
#include "polynomials/multprec_complex_polynomials.hpp"
#include "polynomials/multprec_floating_poly_systems.hpp"
#include "polynomials/multprec_floating_polynomials.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::standard_to_multprec_convertors {

// A new heap copy of d with d's index range; null for null.
[[nodiscard]] standard_natural_vectors::link_to_vector convert(
    const standard_natural_vectors::link_to_vector& d);
[[nodiscard]] multprec_complex_polynomials::poly convert(
    const standard_complex_polynomials::poly& p);
// A system with p's index range, converted polynomial by polynomial.
[[nodiscard]] multprec_complex_poly_systems::poly_sys convert(
    const standard_complex_poly_systems::poly_sys& p);

// p is rebuilt from its terms with every coefficient brought to size words.
void set_size(multprec_floating_polynomials::poly& p, natural size);
void set_size(multprec_complex_polynomials::poly& p, natural size);
// Every polynomial of p, in index order.
void set_size(multprec_floating_poly_systems::poly_sys& p, natural size);
void set_size(multprec_complex_poly_systems::poly_sys& p, natural size);

}  // namespace quellix::standard_to_multprec_convertors
