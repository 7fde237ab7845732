#include "polynomials/strings_and_numbers.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "numbers/errors.hpp"

namespace quellix::strings_and_numbers {

namespace {

// x rounded to the nearest integer, halves away from zero; false when that
// is no 32-bit integer (or x is not finite).
bool rounded(double x, std::int64_t& i) {
  if (!std::isfinite(x)) return false;
  const double r = std::round(x);
  if (r < -2147483648.0 || r > 2147483647.0) return false;
  i = static_cast<std::int64_t>(r);
  return true;
}

std::string digits(std::int64_t i) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, i);
  return std::string(buffer, result.ptr);
}

// The shortest text that reads back as x.
std::string shortest(double x) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, result.ptr);
}

std::string padded(std::string s) {
  if (s.size() < 8) s.insert(0, 8 - s.size(), '0');
  return s;
}

// The rounding of x, lowered by 1 when it is not negative and exceeds
// x + 1.0E-8: the integer part of x, where values less than 1.0E-8 below an
// integer count as that integer.
std::int64_t integer_part(double x, std::int64_t r) {
  return r >= 0 && static_cast<double>(r) > x + 1.0E-8 ? r - 1 : r;
}

std::int64_t integer_part(double x) {
  std::int64_t r = 0;
  if (!rounded(x, r)) throw constraint_error("no 32-bit integer part");
  return integer_part(x, r);
}

// The text of a real number: a constant, or the coefficient of a term with
// factors (which leaves out a unit), after the first term or as the first.
std::string real_text(double x, bool later, bool coefficient) {
  const std::string plus = later ? " + " : "";
  std::int64_t i = 0;
  if (rounded(x, i) && x == static_cast<double>(i)) {
    if (coefficient && i == 1) return plus;
    if (coefficient && i == -1) return " - ";
    return i >= 0 ? plus + digits(i) : " - " + digits(-i);
  }
  return x >= 0.0 ? plus + convert(x) : " - " + convert(-x);
}

std::string magnitude(double x) {
  std::int64_t i = 0;
  return rounded(x, i) && x == static_cast<double>(i) ? digits(i) : convert(x);
}

// A complex number with a nonzero imaginary part, in brackets.
std::string complex_text(const complex_number& c) {
  std::string s = "(";
  if (c.re != 0.0) {
    s += real_text(c.re, false, false);
    s += c.im > 0.0 ? " + " : " - ";
  } else if (c.im < 0.0) {
    s += " - ";
  }
  s += magnitude(std::fabs(c.im));
  s += "*i)";
  return s;
}

}  // namespace

bool is_integer(double x) {
  std::int64_t i = 0;
  return rounded(x, i) && x == static_cast<double>(i);
}

std::string trim_zeros(std::string_view s) {
  const std::size_t last = s.find_last_not_of('0');
  if (last == std::string_view::npos) return std::string(s.substr(0, 1));
  return std::string(s.substr(0, last + 1));
}

std::string convert(double x) {
  if (!std::isfinite(x) || x < 0.0) throw constraint_error("no text for this number");
  std::int64_t r = 0;
  if (!rounded(x, r)) return shortest(x);
  const std::int64_t i = integer_part(x, r);
  // A value just below the integer i has no fraction digits.
  const double f = std::fmax((x - static_cast<double>(i)) * 1.0E8, 0.0);
  const std::int64_t a = integer_part(f, static_cast<std::int64_t>(std::round(f)));
  const double g = (f - static_cast<double>(a)) * 1.0E8;
  const std::int64_t b = integer_part(g, static_cast<std::int64_t>(std::round(g)));
  const std::string fraction_a = padded(digits(a));
  const std::string fraction =
      b > 0 ? fraction_a + trim_zeros(padded(digits(b))) : trim_zeros(fraction_a);
  return digits(i) + "." + fraction;
}

integer truncate(double x) { return static_cast<integer>(integer_part(x)); }

std::string signed_constant(const complex_number& c) {
  return is_real(c) ? real_text(c.re, true, false) : " + " + complex_text(c);
}

std::string unsigned_constant(const complex_number& c) {
  return is_real(c) ? real_text(c.re, false, false) : complex_text(c);
}

std::string signed_coefficient(const complex_number& c) {
  return is_real(c) ? real_text(c.re, true, true) : " + " + complex_text(c);
}

std::string unsigned_coefficient(const complex_number& c) {
  return is_real(c) ? real_text(c.re, false, true) : complex_text(c);
}

bool is_imag(const complex_number& c) { return c.re == 0.0; }

bool is_real(const complex_number& c) { return c.im == 0.0; }

bool is_unit(const complex_number& c) {
  std::int64_t i = 0;
  return is_real(c) && rounded(c.re, i) && c.re == static_cast<double>(i) && (i == 1 || i == -1);
}

integer sign(const complex_number& c) {
  std::int64_t i = 0;
  if (!rounded(c.re, i)) throw constraint_error("sign beyond the 32-bit integers");
  return static_cast<integer>(i);
}

}  // namespace quellix::strings_and_numbers
