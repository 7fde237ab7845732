/*
 * Writes a job's failure line in three successive pieces, so a write that throws midway leaves the
 * line cut short.
 */
#include "gateway/exception_lines.hpp"

#include <charconv>

#include "numbers/text_files.hpp"

namespace quellix::exception_lines {

void report(std::string_view head, int job, std::string_view tail) noexcept {
  try {
    text_files::put(head);
    // The longest 32-bit value, -2147483648, takes 11 characters; to_chars writes no terminator,
    // so the length comes from end.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, job).ptr;
    text_files::put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    text_files::put_line(tail);
  } catch (...) {
  }
}

int invalid_operation() {
  text_files::put_line("  Sorry.  Invalid operation.");
  return 1;
}

}  // namespace quellix::exception_lines
