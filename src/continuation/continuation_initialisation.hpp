#pragma once
// Initialisation of the continuation layer: runs the initialiser of every
// module of the layer that keeps module-level state, in dependency order.
// Only the first call does anything, so calling it again changes nothing.
namespace quellix::continuation_initialisation {

void initialise_continuation();

}  // namespace quellix::continuation_initialisation
