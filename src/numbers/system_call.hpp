#pragma once
// Runs one command through the command shell and reports its failure.
#include <string>

#include "numbers/errors.hpp"

namespace quellix::system_call {

// The command ran but ended with a nonzero status, or the shell could not run.
class system_error : public error {
 public:
  explicit system_error(const std::string& what = "system_error") : error(what) {}
};

// Runs the command through the shell and waits for it; a nonzero status
// raises system_error.
void call(const std::string& command);

}  // namespace quellix::system_call
