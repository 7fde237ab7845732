#include "components/components_initialisation.hpp"

#include "components/hypersurface_sample_grids.hpp"
#include "components/sampling_machine.hpp"

namespace quellix::components_initialisation {

namespace {
bool done = false;
}  // namespace

void initialise_components() {
  if (done) return;
  sampling_machine::initialise();           // nothing loaded, every tolerance zero
  hypersurface_sample_grids::initialise();  // no polynomial
  done = true;
}

}  // namespace quellix::components_initialisation
