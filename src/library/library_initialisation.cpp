/*
 * Runs the initialisers of seven layers in one fixed sequence and keeps no state or guard of its
 * own, so the once-only effect rests wholly on those layers.
 */
#include "library/library_initialisation.hpp"

#include "components/components_initialisation.hpp"
#include "continuation/continuation_initialisation.hpp"
#include "newton/newton_initialisation.hpp"
#include "numbers/numbers_initialisation.hpp"
#include "polynomials/polynomials_initialisation.hpp"
#include "root_counts/polyhedral/root_counts_polyhedral_initialisation.hpp"
#include "root_counts/product/root_counts_product_initialisation.hpp"

namespace quellix::library_initialisation {

// An exception from one layer passes straight to the caller, and the layers after it are not
// reached.
void initialise_library() {
  // Each layer's initialiser acts on its first call only.
  numbers_initialisation::initialise_numbers();
  polynomials_initialisation::initialise_polynomials();
  root_counts_product_initialisation::initialise_root_counts_product();
  continuation_initialisation::initialise_continuation();
  newton_initialisation::initialise_newton();
  // Separate from the product root counts above, because this part comes after continuation and
  // newton in the bottom-up order.
  root_counts_polyhedral_initialisation::initialise_root_counts_polyhedral();
  components_initialisation::initialise_components();
}

}  // namespace quellix::library_initialisation
