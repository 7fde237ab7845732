/*
 * Turns doubles into text and text into doubles. Writing funnels each put into image, which picks
 * the scientific or the fixed form; the string versions then place the result in the caller's
 * string. Reading runs in two stages: read_literal scans ahead in a file or a string and fills a
 * literal without computing its value, then value_of converts it by a route chosen from its base.
 * The characters of a number are consumed only once its full length is known, so a partial match
 * such as the E in "1E" stays in the input.
 */
#include "numbers/standard_floating_numbers_io.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "numbers/errors.hpp"

namespace quellix::standard_floating_numbers_io {

namespace {

// At most this many significant digits are computed; further digits are
// written as zeros.
constexpr int computed_digits = 18;

void check_layout(natural fore, natural aft, natural exp) {
  if (fore < 0 || aft < 0 || exp < 0) throw constraint_error("negative layout parameter");
}

// The decimal digits of x rounded to `digits` significant digits (at most
// computed_digits) and the decimal exponent of the first one, after any
// carry: x = 0.d1d2... * 10^(exponent + 1).
void significant_digits(double x, int digits, std::string& out, int& exponent) {
  // 64 characters are enough for 18 digits, a point and an exponent such as e-308. The exponent is
  // taken from the rounded text because rounding can carry: 9.996 to 3 digits becomes 1.00e+01,
  // which gives the digits 100 and the exponent 1.
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x),
                               std::chars_format::scientific, digits - 1);
  // buffer holds d[.ddd]e±xx
  out.clear();
  const char* p = buffer;
  for (; p != r.ptr && *p != 'e'; ++p)
    if (*p != '.') out.push_back(*p);
  exponent = 0;
  // from_chars accepts a minus but no plus, so a plus is stepped over.
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, exponent);
}

void pad_left(std::string& text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
}

std::string non_finite_image(double x, natural fore, natural aft, natural exp) {
  std::string text = std::isnan(x) ? "NaN" : x > 0 ? "+Inf" : "-Inf";
  // The default layout 2, 14, 3 has the width 2 + 1 + 14 + 1 + 3 = 21, so NaN is followed by 18
  // stars. In a narrower layout the word is still written whole.
  const std::size_t width = static_cast<std::size_t>(fore) + 1 + aft + (exp > 0 ? 1 + exp : 0);
  if (text.size() < width) text.append(width - text.size(), '*');
  return text;
}

std::string scientific_image(double x, natural fore, natural aft, natural exp) {
  std::string digits;
  int e = 0;
  // One digit stands before the point, hence aft + 1. With aft = 20 only 18 digits are computed:
  // 17 follow the point and 3 zeros are appended further down.
  const int wanted = aft + 1 > computed_digits ? computed_digits : aft + 1;
  significant_digits(x, wanted, digits, e);
  // signbit rather than x < 0, so that negative zero keeps its minus. The sign goes in before the
  // padding because it counts towards fore.
  std::string text = std::signbit(x) ? "-" : "";
  text.push_back(digits[0]);
  pad_left(text, static_cast<std::size_t>(fore));
  text.push_back('.');
  text.append(digits, 1, std::string::npos);
  text.append(static_cast<std::size_t>(aft) - (digits.size() - 1), '0');
  text.push_back('E');
  text.push_back(e < 0 ? '-' : '+');
  std::string magnitude = std::to_string(e < 0 ? -e : e);
  // exp counts the sign, so exp = 3 leaves two digit places and an exponent of 5 is written as
  // E+05. Longer exponents are not cut.
  if (magnitude.size() + 1 < static_cast<std::size_t>(exp))
    magnitude.insert(0, static_cast<std::size_t>(exp) - 1 - magnitude.size(), '0');
  text += magnitude;
  return text;
}

// Without exponent: every digit of the integer part, a point, aft digits.
std::string fixed_image(double x, natural fore, natural aft) {
  std::string digits;
  int e = 0;
  significant_digits(x, computed_digits, digits, e);
  // Digits from 10^e down to 10^-aft.
  std::string text;
  // e + 1 digits stand before the point. 123.456 with aft = 2 needs 2 + 1 + 2 = 5 digits and is
  // rounded directly to 123.46. The test also bounds the integer part to 18 digits, so the 32
  // spare characters of the buffer suffice.
  if (static_cast<std::int64_t>(e) + 1 + aft <= computed_digits) {
    // Few enough digits: round exactly at the last place written.
    std::string buffer(static_cast<std::size_t>(aft) + 32, '\0');
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                 std::chars_format::fixed, aft);
    text.assign(buffer.data(), r.ptr);
    if (text[0] != '-' && std::signbit(x)) text.insert(0, 1, '-');
  } else {
    // The 18 computed digits, zeros beyond them.
    auto digit_at = [&](std::int64_t power) {  // the digit of 10^power
      // k is the index into the computed digits. For 1e20, e is 20, so the powers 20 to 3 take the
      // digits 0 to 17 and the lower ones become zeros. A negative k, a place above the first
      // digit, gives zero too.
      const std::int64_t k = e - power;
      return k >= 0 && k < static_cast<std::int64_t>(digits.size()) ? digits[k] : '0';
    };
    if (std::signbit(x)) text.push_back('-');
    for (std::int64_t power = e < 0 ? 0 : e; power >= 0; --power) text.push_back(digit_at(power));
    text.push_back('.');
    for (std::int64_t power = -1; power >= -static_cast<std::int64_t>(aft); --power)
      text.push_back(digit_at(power));
  }
  pad_left(text, static_cast<std::size_t>(fore) + 1 + aft);
  return text;
}

std::string image(double x, natural fore, natural aft, natural exp) {
  check_layout(fore, aft, exp);
  // Done once here, after the check, so that both forms can rely on at least one digit after the
  // point.
  if (aft == 0) aft = 1;
  if (!std::isfinite(x)) return non_finite_image(x, fore, aft, exp);
  return exp > 0 ? scientific_image(x, fore, aft, exp) : fixed_image(x, fore, aft);
}

void place_in(std::string& s, const std::string& text) {
  // Tested before s is touched, which keeps s unchanged on failure. The length of s never changes:
  // a 20-character text in a 24-character string gets 4 blanks in front.
  if (text.size() > s.size()) throw layout_error("string too short for the number");
  s.replace(0, s.size() - text.size(), s.size() - text.size(), ' ');
  s.replace(s.size() - text.size(), text.size(), text);
}

}  // namespace

// ---------------------------------------------------------------- writing

void put(text_files::file_type& file, double_float x, natural fore, natural aft, natural exp) {
  text_files::put(file, image(x, fore, aft, exp));
}
void put(double_float x, natural fore, natural aft, natural exp) {
  put(text_files::current_output(), x, fore, aft, exp);
}
void put(text_files::file_type& file, double_float x) {
  put(file, x, double_fore, double_aft, double_exp);
}
void put(double_float x) { put(text_files::current_output(), x); }
void put(std::string& s, double_float x, natural aft, natural exp) {
  place_in(s, image(x, 1, aft, exp));
}
void put(std::string& s, double_float x) { put(s, x, double_aft, double_exp); }
void put(text_files::file_type& file, double_float x, natural dp) { put(file, x, dp, dp, dp); }
void put(double_float x, natural dp) { put(text_files::current_output(), x, dp); }
void put(std::string& s, double_float x, natural dp) { put(s, x, dp, dp); }

void put(text_files::file_type& file, single_float x, natural fore, natural aft, natural exp) {
  put(file, x.value, fore, aft, exp);
}
void put(single_float x, natural fore, natural aft, natural exp) { put(x.value, fore, aft, exp); }
void put(text_files::file_type& file, single_float x) {
  put(file, x.value, single_fore, single_aft, single_exp);
}
void put(single_float x) { put(text_files::current_output(), x); }
void put(std::string& s, single_float x, natural aft, natural exp) { put(s, x.value, aft, exp); }
void put(std::string& s, single_float x) { put(s, x.value, single_aft, single_exp); }

// ---------------------------------------------------------------- scanning

natural digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 16 is no digit in any base up to 16, so callers need only the test digit_value(c) < base.
  return 16;
}

namespace {

// Looks ahead in a file or a string without consuming.
struct file_source {
  text_files::file_type& f;
  int look(std::size_t k) { return f.look(k); }
  void consume(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) f.skip();
  }
};

struct string_source {
  std::string_view s;
  std::size_t pos = 0;
  int look(std::size_t k) {
    // The cast keeps bytes above 127 from turning negative and being taken for the end, which is
    // -1.
    return pos + k < s.size() ? static_cast<unsigned char>(s[pos + k]) : -1;
  }
  void consume(std::size_t n) { pos += n; }
};

bool is_white(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Matches digits (values below base) with single underscores between them
// at offset k; on success appends the digits to out and returns the offset
// after them, else returns k unchanged with out untouched.
template <class Source>
std::size_t match_numeral(Source& src, std::size_t k, natural base, std::string& out) {
  auto is_digit = [&](int c) { return c >= 0 && digit_value(static_cast<char>(c)) < base; };
  if (!is_digit(src.look(k))) return k;
  std::size_t j = k;
  std::string digits;
  for (;;) {
    digits.push_back(static_cast<char>(src.look(j)));
    ++j;
    if (is_digit(src.look(j))) continue;
    // An underscore is passed over only when a digit follows it. "1_000" yields 1000, while "1__0"
    // and "1_" stop after the 1 and leave the rest unread.
    if (src.look(j) == '_' && is_digit(src.look(j + 1))) {
      ++j;
      continue;
    }
    break;
  }
  out += digits;
  return j;
}

// The based part after the base: delimiter, digits, optional point and
// digits, the same delimiter. Returns the offset after it, or k when the
// text there is no complete based part.
template <class Source>
std::size_t match_based(Source& src, std::size_t k, natural base, literal_kind kind, literal& lit) {
  const int delimiter = src.look(k);
  std::string whole, fraction;
  std::size_t j = match_numeral(src, k + 1, base, whole);
  // An unchanged offset means that no digit was found, and at least one is required after the
  // delimiter.
  if (j == k + 1) return k;
  bool point = false;
  if (kind == literal_kind::real && src.look(j) == '.') {
    const std::size_t f = match_numeral(src, j + 1, base, fraction);
    if (f == j + 1) return k;
    j = f;
    point = true;
  }
  if (src.look(j) != delimiter) return k;
  // lit is written only from here on, once the closing delimiter has matched. On an earlier return
  // it still holds the base as a decimal number, so "16#FF:" is read as 16.
  lit.based = true;
  lit.base = base;
  lit.whole = std::move(whole);
  lit.fraction = std::move(fraction);
  lit.point = point;
  return j + 1;
}

// The longest literal at the source's position; 0 when none starts there.
template <class Source>
std::size_t match_literal(Source& src, literal_kind kind, literal& lit) {
  lit = literal{};
  std::size_t k = 0;
  const int first = src.look(0);
  if (first == '+' || first == '-') {
    lit.negative = first == '-';
    k = 1;
  }
  std::size_t j = match_numeral(src, k, 10, lit.whole);
  if (j > k) {
    const int delimiter = src.look(j);
    if (delimiter == '#' || delimiter == ':') {
      natural base = 0;
      // Stops growing once it exceeds 16, so a long run of digits cannot overflow it. Such a
      // number is then no base, and the text stays decimal.
      for (const char c : lit.whole) base = base > 16 ? base : base * 10 + (c - '0');
      if (base >= 2 && base <= 16) {
        j = match_based(src, j, base, kind, lit);
      }
    }
  }
  if (!lit.based && kind == literal_kind::real && src.look(j) == '.') {
    // "1.", "1.5" and ".5"; a point alone is no number.
    const std::size_t f = match_numeral(src, j + 1, 10, lit.fraction);
    // Digits are needed on at least one side of the point. With none, j stays at k and the scan
    // reports no number.
    if (j > k || f > j + 1) {
      lit.point = true;
      j = f;
    }
  }
  if (j == k) return 0;
  const int e = src.look(j);
  if (e == 'E' || e == 'e') {
    std::size_t x = j + 1;
    const int sign = src.look(x);
    const bool minus = sign == '-';
    // For integers a minus is not stepped over, so no exponent digits are found and "5E-3" reads
    // as 5, leaving "E-3" in the input.
    if (sign == '+' || (minus && kind == literal_kind::real)) ++x;
    const std::size_t end = match_numeral(src, x, 10, lit.exponent);
    // The exponent counts only if it has a digit; otherwise j stays before the E and "2E+" is read
    // as 2.
    if (end > x) {
      lit.exponent_negative = minus;
      j = end;
    }
  }
  return j;
}

template <class Source>
std::size_t read_from(Source& src, literal_kind kind, literal& lit) {
  while (is_white(src.look(0))) src.consume(1);
  if (src.look(0) < 0) throw end_error("end of input before a number");
  const std::size_t length = match_literal(src, kind, lit);
  if (length == 0) {
    const int c = src.look(0);
    // Only a sign is taken on failure. Any other character stays, so a repeated read fails at the
    // same place until the caller skips it.
    if (c == '+' || c == '-') src.consume(1);
    throw data_error("no number in the input");
  }
  src.consume(length);
  return length;
}

}  // namespace

void read_literal(text_files::file_type& file, literal_kind kind, literal& lit) {
  file_source src{file};
  read_from(src, kind, lit);
}

void read_literal(std::string_view s, literal_kind kind, literal& lit, integer& last) {
  string_source src{s};
  read_from(src, kind, lit);
  // pos is one past the number: for " 12 " it is 3 and last becomes 2. When the scan throws, last
  // is not set.
  last = static_cast<integer>(src.pos) - 1;
}

// ---------------------------------------------------------------- values

namespace {

// A saturated exponent: far beyond every double, small enough to add to.
constexpr std::int64_t exponent_bound = 1000000000000000;

std::int64_t exponent_of(const literal& lit) {
  std::int64_t e = 0;
  // Growth stops at the bound, which keeps the result below 10^16 and leaves room for adding a
  // place or multiplying by the bits of a digit.
  for (const char c : lit.exponent) e = e >= exponent_bound ? e : e * 10 + (c - '0');
  return lit.exponent_negative ? -e : e;
}

[[noreturn]] void out_of_range() { throw data_error("number beyond the range of a double"); }

// The place of the leading digit in powers of the base (0 for the units),
// or nothing for a zero mantissa.
bool leading_place(const literal& lit, std::int64_t& place) {
  for (std::size_t i = 0; i < lit.whole.size(); ++i)
    if (lit.whole[i] != '0') {
      // In "0012.5" the first nonzero digit has index 2 of 4, so the place is 1; in "0.003" it is
      // -3.
      place = static_cast<std::int64_t>(lit.whole.size() - i) - 1;
      return true;
    }
  for (std::size_t i = 0; i < lit.fraction.size(); ++i)
    if (lit.fraction[i] != '0') {
      place = -static_cast<std::int64_t>(i) - 1;
      return true;
    }
  return false;
}

// Converts a normalised text with from_chars; a result beyond the range of
// doubles is an overflow when the number's leading place (in binary or
// decimal) is above zero, else it underflows to zero.
double convert_text(const std::string& text, std::chars_format format, bool positive_place,
                    bool negative) {
  double x = 0.0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), x, format);
  // from_chars reports overflow and underflow with the same code, so the caller's estimate of the
  // size decides: 1E400 raises data_error, 1E-400 becomes zero with the sign of the number.
  if (r.ec == std::errc::result_out_of_range) {
    if (positive_place) out_of_range();
    return negative ? -0.0 : 0.0;
  }
  if (r.ec != std::errc() || !std::isfinite(x)) out_of_range();
  return x;
}

double decimal_value(const literal& lit) {
  std::int64_t place = 0;
  // A zero mantissa is settled first, so 0E999 is zero whatever its exponent.
  if (!leading_place(lit, place)) return lit.negative ? -0.0 : 0.0;
  std::string text = lit.negative ? "-" : "";
  // An empty side gets a zero, turning ".5" into "0.5e0". The exponent is written even when it is
  // 0, because the scientific format of from_chars requires one.
  text += lit.whole.empty() ? "0" : lit.whole;
  text += '.';
  text += lit.fraction.empty() ? "0" : lit.fraction;
  const std::int64_t e = exponent_of(lit);
  text += 'e';
  text += std::to_string(e);
  return convert_text(text, std::chars_format::scientific, place + e > 0, lit.negative);
}

// Bases 2, 4, 8 and 16: exact, through a hexadecimal text.
double binary_value(const literal& lit, int bits_per_digit) {
  std::int64_t place = 0;
  if (!leading_place(lit, place)) return lit.negative ? -0.0 : 0.0;
  std::string bits;
  for (const char c : lit.whole + lit.fraction) {
    const natural v = digit_value(c);
    for (int b = bits_per_digit - 1; b >= 0; --b) bits.push_back(((v >> b) & 1) ? '1' : '0');
  }
  // Zeros on the left complete the groups of four without changing the value. The octal 17.4 gives
  // 001111100, padded to 000001111100, which is 07c in hexadecimal.
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  static constexpr char hex[] = "0123456789abcdef";
  std::string text = lit.negative ? "-" : "";
  for (std::size_t i = 0; i < bits.size(); i += 4)
    text.push_back(hex[(bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 +
                       (bits[i + 3] - '0')]);
  const std::int64_t e = exponent_of(lit);
  // The point was dropped when the digits were joined, so each fraction digit lowers the binary
  // exponent. For the octal 17.4 the shift is 3 * (0 - 1) = -3, and 124 / 8 = 15.5.
  const std::int64_t shift = bits_per_digit * (e - static_cast<std::int64_t>(lit.fraction.size()));
  text += 'p';
  text += std::to_string(shift);
  return convert_text(text, std::chars_format::hex, (place + e) > 0, lit.negative);
}

// Other bases: accumulated and scaled in extended precision.
double extended_value(const literal& lit) {
  long double value = 0.0L;
  const long double base = lit.base;
  // The digits are gathered as one integer and the point is restored by the power. In base 3, 12.1
  // gives 16 and the exponent -1, so 16 / 3 = 5.333...
  for (const char c : lit.whole + lit.fraction) value = value * base + digit_value(c);
  const std::int64_t e = exponent_of(lit) - static_cast<std::int64_t>(lit.fraction.size());
  // Zero is left alone because the power may be infinite, and zero times infinity would be NaN.
  if (value != 0.0L) value *= std::pow(base, static_cast<long double>(e));
  const double x = static_cast<double>(value);
  if (!std::isfinite(x)) out_of_range();
  return lit.negative ? -x : x;
}

double value_of(const literal& lit) {
  // A literal such as 10#1.5# takes the decimal route too. In the other bases the exponent is a
  // power of the base: 16#F#E1 is 15 * 16 = 240.
  if (!lit.based || lit.base == 10) return decimal_value(lit);
  switch (lit.base) {
    case 2:
      return binary_value(lit, 1);
    case 4:
      return binary_value(lit, 2);
    case 8:
      return binary_value(lit, 3);
    case 16:
      return binary_value(lit, 4);
    default:
      return extended_value(lit);
  }
}

}  // namespace

// ---------------------------------------------------------------- reading

void get(text_files::file_type& file, double_float& x) {
  literal lit;
  read_literal(file, literal_kind::real, lit);
  // x changes only when the conversion succeeds. A value out of range leaves it alone, though the
  // text has already been consumed.
  x = value_of(lit);
}
void get(double_float& x) { get(text_files::current_input(), x); }
void get(std::string_view s, double_float& x, integer& last) {
  literal lit;
  read_literal(s, literal_kind::real, lit, last);
  // last is already set here, so it is valid even when the value is out of range and x stays
  // unchanged.
  x = value_of(lit);
}

void get(text_files::file_type& file, single_float& x) { get(file, x.value); }
void get(single_float& x) { get(x.value); }
void get(std::string_view s, single_float& x, integer& last) { get(s, x.value, last); }

}  // namespace quellix::standard_floating_numbers_io
