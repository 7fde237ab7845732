#pragma once
// Initialisation of the components layer: the sampling machine (nothing
// loaded, not restricted, every tolerance zero). Only the first call does
// anything.
namespace quellix::components_initialisation {

void initialise_components();

}  // namespace quellix::components_initialisation
