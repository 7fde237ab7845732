#pragma once
// The exceptions of the polynomial text readers. The symbol table raises
// overflow_of_unknowns when a polynomial names more unknowns than its reader
// allows; the readers raise the others.
//
// Each can be caught on its own or through parse_exception. Its full name,
// such as "PARSE_POLYNOMIAL_EXCEPTIONS.ILLEGAL_CHARACTER", is given by name()
// and is the message (what()) unless the raiser gives another.
#include <string>

#include "numbers/errors.hpp"

namespace quellix::parse_polynomial_exceptions {

class parse_exception : public error {
 public:
  using error::error;
  virtual const char* name() const noexcept = 0;
};

#define QUELLIX_PARSE_EXCEPTION(kind, full_name)                                  \
  class kind : public parse_exception {                                           \
   public:                                                                        \
    static constexpr const char* full = full_name;                                \
    explicit kind(const std::string& what = full_name) : parse_exception(what) {} \
    const char* name() const noexcept override { return full; }                   \
  };

// A character that may not stand where it is, or a text that ends before
// its polynomial does.
QUELLIX_PARSE_EXCEPTION(illegal_character, "PARSE_POLYNOMIAL_EXCEPTIONS.ILLEGAL_CHARACTER")
// An operator other than "+", "-" or "*" in front of an opening bracket.
QUELLIX_PARSE_EXCEPTION(illegal_operation, "PARSE_POLYNOMIAL_EXCEPTIONS.ILLEGAL_OPERATION")
// A name beyond the number of unknowns the reader declares, or a new name
// that finds the symbol table full.
QUELLIX_PARSE_EXCEPTION(overflow_of_unknowns, "PARSE_POLYNOMIAL_EXCEPTIONS.OVERFLOW_OF_UNKNOWNS")
// An opening bracket after a coefficient that may not precede one, or a
// bracket that the text leaves open.
QUELLIX_PARSE_EXCEPTION(bad_bracket, "PARSE_POLYNOMIAL_EXCEPTIONS.BAD_BRACKET")

#undef QUELLIX_PARSE_EXCEPTION

}  // namespace quellix::parse_polynomial_exceptions
