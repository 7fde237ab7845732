/*
 * Defines the layer's initialiser with an empty body, so its place among other initialisers cannot
 * matter.
 */
#include "newton/newton_initialisation.hpp"

namespace quellix::newton_initialisation {

void initialise_newton() {}

}  // namespace quellix::newton_initialisation
