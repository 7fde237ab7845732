#include "numbers/numbers_initialisation.hpp"

#include "numbers/multprec_complex_numbers.hpp"
#include "numbers/multprec_complex_ring.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/multprec_floating_ring.hpp"
#include "numbers/multprec_integer_ring.hpp"
#include "numbers/multprec_natural_numbers.hpp"
#include "numbers/multprec_natural_numbers_io.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/timing_package.hpp"

namespace quellix::numbers_initialisation {

namespace {
bool done = false;
}  // namespace

void initialise_numbers() {
  if (done) return;
  // The multiprecision constants come before the rings' zero and one.
  multprec_natural_numbers::initialise();     // radix, base, digits per word
  multprec_natural_numbers_io::initialise();  // digits per word of the text forms
  multprec_integer_ring::initialise();        // zero and one
  multprec_floating_numbers::initialise();    // radix, base and digits of the floating numbers
  multprec_floating_ring::initialise();       // zero and one from the doubles 0.0 and 1.0
  multprec_complex_numbers::initialise();     // two = one + one
  multprec_complex_ring::initialise();        // zero and one

  standard_random_numbers::initialise();  // the seed of QUELLIX_SEED, else the process identifier
  timing_package::initialise();           // the clock rate
  symbol_table::initialise();             // no symbol table
  done = true;
}

}  // namespace quellix::numbers_initialisation
