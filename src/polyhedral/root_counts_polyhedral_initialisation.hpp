#pragma once
// Initialisation of the polyhedral layer: runs the initialiser of every
// module of the layer that keeps module-level state. Only the first call
// does anything, so calling it again changes nothing.
namespace quellix::root_counts_polyhedral_initialisation {

void initialise_root_counts_polyhedral();

}  // namespace quellix::root_counts_polyhedral_initialisation
