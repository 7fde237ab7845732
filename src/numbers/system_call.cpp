/*
 * Hands a command to std::system and throws on any nonzero result, -1 included.
 */
#include "numbers/system_call.hpp"

#include <cstdlib>

namespace quellix::system_call {

void call(const std::string& command) {
  const int status = std::system(command.c_str());
  if (status != 0) throw system_error("command failed: " + command);
}

}  // namespace quellix::system_call
