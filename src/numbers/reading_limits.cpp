#include "numbers/reading_limits.hpp"

namespace quellix::reading_limits {

std::string message(std::string_view what, std::int64_t value, std::int64_t limit) {
  std::string m(what);
  m += ' ';
  m += std::to_string(value);
  m += value < 0 ? " is negative" : " is beyond the limit " + std::to_string(limit);
  return m;
}

}  // namespace quellix::reading_limits
