/*
 * Fills the coefficient form of a Laurent system: the first constructor derives the exponent
 * vectors from q and delegates to the second, which sizes its arrays by the range of q and then
 * fills them.
 */
#include "polyhedral/continuation/laurent_coefficient_forms.hpp"

#include <memory>
#include <utility>

#include "polynomials/standard_complex_laur_functions.hpp"

namespace quellix::laurent_coefficient_forms {

coefficient_form::coefficient_form(const standard_complex_laur_systems::laur_sys& q)
    : coefficient_form(q, exponent_vectors::create(q)) {}

coefficient_form::coefficient_form(const standard_complex_laur_systems::laur_sys& q,
                                   exponent_vectors::exponent_vectors_array e)
    : hq(standard_complex_laur_sysfun::create_coeff(q)),
      coeffv(q.first(), q.last()),
      expvec(std::move(e)),
      jacmat(q.first(), q.last(), q.first(), q.last() + 1),
      mulfac(q.first(), q.last(), q.first(), q.last() + 1) {
  for (integer i = q.first(); i <= q.last(); ++i)
    coeffv(i) = std::make_shared<standard_complex_vectors::vector>(
        standard_complex_laur_functions::coeff(q(i)));
  // Both arrays have one column more than q has polynomials: 3 polynomials give columns 1..4.
  standard_complex_laur_jacomats::create(q, jacmat, mulfac);
}

}  // namespace quellix::laurent_coefficient_forms
