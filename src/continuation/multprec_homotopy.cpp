/*
 * Holds the single multiprecision homotopy, which the query and clearing functions share.
 */
#include "continuation/multprec_homotopy.hpp"

namespace quellix {

namespace {

// The module's homotopy.
generic_homotopy::homotopy<multprec_complex_numbers::complex_number> hom;

}  // namespace

// Returns hom itself, so changes made through held show in exists and kind below.
template <>
generic_homotopy::homotopy<multprec_complex_numbers::complex_number>& generic_homotopy::held() {
  return hom;
}

namespace multprec_homotopy {

// Also drops a homotopy that is already present.
void initialise() { hom.clear(); }

bool exists() { return hom.exists(); }

homotopy_kind kind() { return hom.kind(); }

const poly_sys& homotopy_system() { return hom.homotopy_system(); }

void clear() { hom.clear(); }

// Called on the class, not on hom, so no homotopy need exist.
poly linear_target_factor(natural n, natural k) {
  return generic_homotopy::homotopy<complex_number>::linear_target_factor(n, k);
}
poly linear_target_factor(natural n, natural k, const complex_number& b) {
  return generic_homotopy::homotopy<complex_number>::linear_target_factor(n, k, b);
}

}  // namespace multprec_homotopy

}  // namespace quellix
