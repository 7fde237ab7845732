#include "gateway/gateway_initialisation.hpp"

#include <cstdlib>

#include "gateway/cells_container.hpp"
#include "gateway/monodromy_permutations.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/sampling_operations.hpp"
#include "gateway/solutions_container.hpp"
#include "gateway/systems_container.hpp"
#include "library/library_initialisation.hpp"
#include "numbers/standard_random_numbers.hpp"

namespace quellix::gateway_initialisation {

namespace {
bool done = false;
}  // namespace

void initialise_gateway() {
  if (done) return;
  library_initialisation::initialise_library();
  systems_container::initialise();       // empty
  solutions_container::initialise();     // empty, files closed
  quellix_operations::initialise();      // no systems, no solutions, no output file
  cells_container::initialise();         // no configuration, system or homotopy
  sampling_operations::initialise();     // no witness set, slices or sections
  monodromy_permutations::initialise();  // no grid or partition, empty trace grid
  // The seed of QUELLIX_SEED, which the library's generator took, seeds
  // rand() too, which random_complex and new_slices draw from.
  integer seed = 0;
  if (standard_random_numbers::environment_seed(seed)) std::srand(static_cast<unsigned>(seed));
  done = true;
}

}  // namespace quellix::gateway_initialisation
