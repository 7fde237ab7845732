/*
 * Clears the pending line of the tree reader once per process, guarded by a flag set after the
 * reset has succeeded.
 */
#include "polyhedral/root_counts_polyhedral_initialisation.hpp"

#include "polyhedral/polytopes/trees_of_vectors_io.hpp"

namespace quellix::root_counts_polyhedral_initialisation {

namespace {
bool done = false;
}  // namespace

void initialise_root_counts_polyhedral() {
  if (done) return;
  trees_of_vectors_io::initialise();  // no line pending
  done = true;
}

}  // namespace quellix::root_counts_polyhedral_initialisation
