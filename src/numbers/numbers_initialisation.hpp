#pragma once
// Initialisation of the numbers layer: runs the initialiser of every module
// of the layer that keeps module-level state, in dependency order. Only the
// first call does anything, so calling it again changes nothing (a seed set
// or advanced since stays as it is).
namespace quellix::numbers_initialisation {

void initialise_numbers();

}  // namespace quellix::numbers_initialisation
