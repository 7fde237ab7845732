/*
 * Converts between characters and numbers and skips filler characters in a text file. Both string
 * readers pass each character through the one-character convert and drop those for which it gives
 * 10. No state is kept between calls; only the skips move the file's position.
 */
#include "numbers/characters_and_numbers.hpp"

#include <cstdint>

#include "numbers/errors.hpp"

namespace quellix::characters_and_numbers {

natural convert(char c) { return c >= '0' && c <= '9' ? c - '0' : 10; }

natural convert_hexadecimal(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 16;
}

char convert_decimal(natural n) { return n >= 1 && n <= 9 ? static_cast<char>('0' + n) : '0'; }

char convert_hexadecimal(natural n) {
  if (n >= 1 && n <= 9) return static_cast<char>('0' + n);
  if (n >= 10 && n <= 15) return static_cast<char>('A' + n - 10);
  return '0';
}

natural convert(std::string_view s) {
  std::int64_t value = 0;
  for (const char c : s) {
    const natural d = convert(c);
    if (d > 9) continue;
    value = value * 10 + d;
    // Testing after each digit keeps value within 2147483647 before the next step, so value * 10 +
    // d cannot overflow 64 bits, however long s is.
    if (value > INT32_MAX) throw constraint_error("digits past the range of a natural");
  }
  return static_cast<natural>(value);
}

double convert_to_double(std::string_view s) {
  double value = 0.0;
  for (const char c : s) {
    const natural d = convert(c);
    if (d <= 9) value = value * 10.0 + d;
  }
  return value;
}

std::string convert(natural n) {
  if (n < 0) throw constraint_error("a negative number is no natural");
  if (n < 10) return std::string(1, convert_decimal(n));
  // The leading digits come first: 407 gives convert(40), which is "40", then '7'.
  return convert(n / 10) + convert_decimal(n % 10);
}

char integer_to_character(integer i) {
  if (i < 0 || i > 255) throw constraint_error("character code outside 0 .. 255");
  return static_cast<char>(static_cast<unsigned char>(i));
}

// Without the cast, codes 128 to 255 would come out negative where char is signed.
integer character_to_integer(char c) { return static_cast<unsigned char>(c); }

namespace {

char skip_run_of(text_files::file_type& file, char filler) {
  char c = 0;
  // Reading precedes the test, so each call consumes at least one character.
  do text_files::get(file, c);
  while (c == filler && !text_files::end_of_line(file));
  return c;
}

}  // namespace

char skip_spaces(text_files::file_type& file) { return skip_run_of(file, ' '); }
char skip_underscores(text_files::file_type& file) { return skip_run_of(file, '_'); }

}  // namespace quellix::characters_and_numbers
