#pragma once
// The exceptions of the polynomial text readers are declared once, in the
// numbers layer, where the symbol table raises overflow_of_unknowns; this
// header gives the polynomial modules their usual include path.
#include "numbers/parse_polynomial_exceptions.hpp"
