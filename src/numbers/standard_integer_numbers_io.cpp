/*
 * Converts 32-bit integers to and from text. Reading has read_literal fill a literal, whose sign,
 * base, digits and exponent value_of folds into 64 bits and checks for range; writing builds the
 * padded text first and passes it on in one call. The result is assigned only after the check, so
 * a value out of range leaves x unchanged.
 */
#include "numbers/standard_integer_numbers_io.hpp"

#include <cstdint>
#include <string>

#include "numbers/errors.hpp"
#include "numbers/standard_floating_numbers_io.hpp"

namespace quellix::standard_integer_numbers_io {

namespace {

using standard_floating_numbers_io::literal;

integer value_of(const literal& lit) {
  // The magnitude, saturated just beyond the range, then the exponent.
  constexpr std::int64_t beyond = std::int64_t{1} << 32;
  std::int64_t value = 0;
  for (const char c : lit.whole) {
    value = value * lit.base + standard_floating_numbers_io::digit_value(c);
    if (value > beyond) value = beyond;
  }
  std::int64_t e = 0;
  // Digits stop counting once e exceeds 64, as 33 doublings of 1 already pass beyond.
  for (const char c : lit.exponent) e = e > 64 ? e : e * 10 + (c - '0');
  for (; value != 0 && e > 0 && value <= beyond; --e) value *= lit.base;
  // A negative literal may reach magnitude 2147483648, one more than a positive one.
  const std::int64_t limit = lit.negative ? std::int64_t{1} << 31 : INT32_MAX;
  if (value > limit) throw data_error("integer outside the 32-bit range");
  return static_cast<integer>(lit.negative ? -value : value);
}

}  // namespace

void get(text_files::file_type& file, integer& x) {
  literal lit;
  read_literal(file, standard_floating_numbers_io::literal_kind::integer, lit);
  x = value_of(lit);
}
void get(integer& x) { get(text_files::current_input(), x); }
void get(std::string_view s, integer& x, integer& last) {
  literal lit;
  read_literal(s, standard_floating_numbers_io::literal_kind::integer, lit, last);
  x = value_of(lit);
}

void put(text_files::file_type& file, integer x, natural width) {
  // Checked first, because the cast to size_t below would make a negative width huge.
  if (width < 0) throw constraint_error("negative field width");
  std::string text = std::to_string(x);
  if (text.size() < static_cast<std::size_t>(width))
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  text_files::put(file, text);
}
void put(integer x, natural width) { put(text_files::current_output(), x, width); }
void put(text_files::file_type& file, integer x) { put(file, x, 1); }
void put(integer x) { put(text_files::current_output(), x); }

}  // namespace quellix::standard_integer_numbers_io
