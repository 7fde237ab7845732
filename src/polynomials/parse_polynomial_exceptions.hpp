#pragma once
// The four exceptions of the polynomial text parsers. Each can be caught on
// its own or through parse_exception, and reports its full name by name();
// the message (what()) is the raiser's choice and defaults to the name.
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

// A character that may not stand where it is.
QUELLIX_PARSE_EXCEPTION(illegal_character, "PARSE_POLYNOMIAL_EXCEPTIONS.ILLEGAL_CHARACTER")
// An operator other than "+", "-" or "*" in front of an opening bracket.
QUELLIX_PARSE_EXCEPTION(illegal_operation, "PARSE_POLYNOMIAL_EXCEPTIONS.ILLEGAL_OPERATION")
// More distinct unknowns than the declared number of unknowns.
QUELLIX_PARSE_EXCEPTION(overflow_of_unknowns, "PARSE_POLYNOMIAL_EXCEPTIONS.OVERFLOW_OF_UNKNOWNS")
// An opening bracket after a coefficient that may not precede one.
QUELLIX_PARSE_EXCEPTION(bad_bracket, "PARSE_POLYNOMIAL_EXCEPTIONS.BAD_BRACKET")

#undef QUELLIX_PARSE_EXCEPTION

}  // namespace quellix::parse_polynomial_exceptions
