#include "start_systems/root_counts_product_initialisation.hpp"

#include "start_systems/set_structure.hpp"
#include "start_systems/standard_linear_product_system.hpp"

namespace quellix::root_counts_product_initialisation {

namespace {
bool done = false;
}  // namespace

void initialise_root_counts_product() {
  if (done) return;
  set_structure::initialise();                   // no set structure
  standard_linear_product_system::initialise();  // no system, no enumeration
  done = true;
}

}  // namespace quellix::root_counts_product_initialisation
