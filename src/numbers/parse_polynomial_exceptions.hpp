#pragma once
// The exceptions of the polynomial parser. The symbol table raises
// overflow_of_unknowns when a polynomial names more unknowns than its reader
// allows.
#include <string>

#include "numbers/errors.hpp"

namespace quellix::parse_polynomial_exceptions {

// A name beyond the number of unknowns the reader declares, or a new name
// that finds the symbol table full.
class overflow_of_unknowns : public error {
 public:
  explicit overflow_of_unknowns(const std::string& what = "overflow_of_unknowns") : error(what) {}
};

}  // namespace quellix::parse_polynomial_exceptions
