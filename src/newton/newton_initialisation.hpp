#pragma once
// Initialisation of the Newton layer. Its modules (Newton's method, the root
// refiners and the Newton steps by singular value decomposition) keep no
// module-level state, so there is nothing to set; the initialiser exists so
// that the library initialiser calls one per layer. Calling it again changes
// nothing.
namespace quellix::newton_initialisation {

void initialise_newton();

}  // namespace quellix::newton_initialisation
