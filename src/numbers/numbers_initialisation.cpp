#include "numbers/numbers_initialisation.hpp"

#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/timing_package.hpp"

namespace quellix::numbers_initialisation {

namespace {
bool done = false;
}  // namespace

void initialise_numbers() {
  if (done) return;
  standard_random_numbers::initialise();  // the seed from the process identifier
  timing_package::initialise();           // the clock rate
  symbol_table::initialise();             // no symbol table
  done = true;
}

}  // namespace quellix::numbers_initialisation
