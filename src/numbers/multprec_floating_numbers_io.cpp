/*
 * Converts multiprecision floating numbers to and from text. Reading gathers the integer and
 * fraction digits into one natural m while n counts the decimals as a negative exponent, then
 * joins sign, m and exponent into the number. Writing goes the other way: pieces splits a nonzero
 * number into digits and exponent, full_form and layout_form build a string from them, and the put
 * overloads pass that string on. Both forms answer zero before they call pieces.
 */
#include "numbers/multprec_floating_numbers_io.hpp"

#include "numbers/characters_and_numbers.hpp"
#include "numbers/multprec_integer_numbers_io.hpp"
#include "numbers/multprec_natural_numbers_io.hpp"

namespace quellix::multprec_floating_numbers_io {

namespace mf = multprec_floating_numbers;
namespace mi = multprec_integer_numbers;
namespace mn = multprec_natural_numbers;
namespace mnio = multprec_natural_numbers_io;
using mi::integer_number;
using mn::natural_number;

namespace {

// The pieces of the scientific form a.tail * 10^e of a nonzero number.
struct scientific {
  bool minus = false;
  std::string digits;    // all digits of |F|, the leading one first
  integer_number e;      // E + d - 1
  std::string exponent;  // the digits of |e|
};

// The digit string must not be empty, as size() - 1 would wrap around. For 12345e-2 the five
// digits give e = -2 + 4 = 2.
scientific pieces(const floating_number& f) {
  scientific s;
  s.minus = mf::negative(f);
  s.digits = mnio::text(mf::fraction(f).magnitude());
  s.e = mf::exponent(f) + static_cast<integer>(s.digits.size() - 1);
  s.exponent = mnio::text(s.e.magnitude());
  return s;
}

bool only_zeros(const std::string& s) { return s.find_first_not_of('0') == std::string::npos; }

std::string blanks(std::int64_t n) {
  return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, ' ');
}

}  // namespace

void get(text_files::file_type& file, char& c, floating_number& f) {
  integer_number I;
  multprec_integer_numbers_io::get(file, c, I);
  // Takes the flag itself, not mi::sign, which is 0 for a zero integer part and would lose the
  // minus of -0.5.
  const bool minus = !I.is_null() && !I.plus();
  natural_number m = I.magnitude();
  integer n = 0;
  if (c == '.') {
    text_files::get(file, c);
    // Zeros right after the point are counted one by one, because the value v read below cannot
    // show them. For 1.05 this leaves m = 10 and n = -1.
    while (c == '0') {
      mn::mul(m, 10);
      --n;
      if (text_files::end_of_line(file)) break;
      text_files::get(file, c);
    }
    if (characters_and_numbers::convert(c) < 10) {
      natural_number v;
      mnio::get(file, c, v);
      const natural places = mn::decimal_places(v);
      // Makes room for the digits of v and appends them: 1.05 goes from m = 10 to 10 * 10 + 5 =
      // 105, with n = -2.
      m = m * mn::power(mn::create(10), places) + v;
      n -= places;
    }
  }
  // Tested here because m is moved away before the number is built.
  const bool zero = mn::equal(m, 0);
  integer_number expo = mi::create(n);
  if (c == 'E' || c == 'e') {
    integer_number x;
    char blank = ' ';
    multprec_integer_numbers_io::get(file, blank, x);
    c = blank;
    // The written exponent is shifted by the decimals already absorbed into m: 1.05E+3 becomes 105
    // with exponent 3 - 2 = 1.
    expo = x + n;
  }
  if (zero) expo = mi::create(0);
  integer_number fraction(true, std::move(m));
  if (minus) mi::min(fraction);
  f = mf::create(fraction, expo);
}

void get(char& c, floating_number& f) { get(text_files::current_input(), c, f); }

void get(text_files::file_type& file, floating_number& f) {
  char c = ' ';
  get(file, c, f);
}

void get(floating_number& f) { get(text_files::current_input(), f); }

std::string full_form(const floating_number& f) {
  if (mf::is_zero(f)) return "0";
  const scientific s = pieces(f);
  std::string out = s.minus ? "-" : "";
  out += s.digits[0];
  out += '.';
  const std::string tail = s.digits.substr(1);
  // An empty tail counts as only zeros, so one "0" follows the point; 1000e0 likewise shortens to
  // 1.0E+3.
  out += only_zeros(tail) ? "0" : tail;
  const integer sign = mi::sign(s.e);
  if (sign != 0) out += (sign > 0 ? "E+" : "E-") + s.exponent;
  return out;
}

std::string layout_form(const floating_number& f, natural fore, natural aft, natural exp) {
  if (mf::is_zero(f))
    return blanks(std::int64_t{fore} - 1) + "0." + std::string(aft > 0 ? aft : 0, '0') + "E+" +
           std::string(exp > 1 ? exp - 1 : 0, '0');
  const scientific s = pieces(f);
  std::string out = blanks(std::int64_t{fore} - (s.minus ? 2 : 1));
  if (s.minus) out += '-';
  out += s.digits[0];
  out += '.';
  std::string tail = s.digits.substr(1);
  if (aft > 0) {
    tail.resize(static_cast<std::size_t>(aft), '0');
    out += tail;
  }
  const integer sign = mi::sign(s.e);
  out += sign < 0 ? "E-" : "E+";
  if (sign == 0) return out + std::string(exp > 1 ? exp - 1 : 0, '0');
  // Zeros needed to reach exp - 1 digits: exponent 12 with exp = 4 gives one, hence E+012. A
  // longer exponent makes pad negative and is written whole.
  const std::int64_t pad = std::int64_t{exp} - 1 - static_cast<std::int64_t>(s.exponent.size());
  if (pad > 0) out += std::string(static_cast<std::size_t>(pad), '0');
  return out + s.exponent;
}

natural character_size(const floating_number& f) {
  return static_cast<natural>(full_form(f).size());
}

void put(text_files::file_type& file, const floating_number& f) {
  text_files::put(file, full_form(f));
}
void put(const floating_number& f) { put(text_files::current_output(), f); }

void put(std::string& s, const floating_number& f) {
  const std::string text = full_form(f);
  if (s.size() < text.size()) throw layout_error("string too short for the number");
  // Replaces equal lengths, so s keeps its size and the characters after the number.
  s.replace(0, text.size(), text);
}

void put(text_files::file_type& file, const floating_number& f, natural fore, natural aft,
         natural exp) {
  text_files::put(file, layout_form(f, fore, aft, exp));
}
void put(const floating_number& f, natural fore, natural aft, natural exp) {
  put(text_files::current_output(), f, fore, aft, exp);
}
void put(text_files::file_type& file, const floating_number& f, natural dp) {
  put(file, f, dp, dp, dp);
}
void put(const floating_number& f, natural dp) { put(text_files::current_output(), f, dp); }

}  // namespace quellix::multprec_floating_numbers_io
