/*
 * Searches with find, then turns the start of the match into the index of its end, which must fit
 * an integer.
 */
#include "numbers/string_parsing.hpp"

#include <cstdint>

#include "numbers/errors.hpp"

namespace quellix::string_parsing {

integer scan(std::string_view s, std::string_view b) {
  if (b.empty()) return -1;
  const std::size_t at = s.find(b);
  if (at == std::string_view::npos) return -1;
  // For "ab" in "aab", at is 1 and last is 1 + 2 - 1 = 2.
  const std::size_t last = at + b.size() - 1;
  if (last > static_cast<std::size_t>(INT32_MAX)) throw constraint_error("string too long");
  return static_cast<integer>(last);
}

}  // namespace quellix::string_parsing
