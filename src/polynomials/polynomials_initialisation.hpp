#pragma once
// Initialisation of the polynomials layer: runs the initialiser of every
// module of the layer that keeps module-level state, in dependency order.
// Only the first call does anything, so calling it again changes nothing.
namespace quellix::polynomials_initialisation {

void initialise_polynomials();

}  // namespace quellix::polynomials_initialisation
