#include "continuation/continuation_initialisation.hpp"

#include "continuation/continuation_parameters.hpp"
#include "continuation/multprec_homotopy.hpp"
#include "continuation/process_io.hpp"
#include "continuation/standard_homotopy.hpp"

namespace quellix::continuation_initialisation {

namespace {
bool done = false;
}  // namespace

void initialise_continuation() {
  if (done) return;
  continuation_parameters::initialise();  // every parameter at its default
  standard_homotopy::initialise();        // no homotopy
  multprec_homotopy::initialise();        // no homotopy
  process_io::initialise();               // output code nil
  done = true;
}

}  // namespace quellix::continuation_initialisation
