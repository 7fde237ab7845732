#include "numbers/numbers_initialisation.hpp"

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

  standard_random_numbers::initialise();  // the seed from the process identifier
  timing_package::initialise();           // the clock rate
  symbol_table::initialise();             // no symbol table
  done = true;
}

}  // namespace quellix::numbers_initialisation
