#include "numbers/standard_parse_numbers.hpp"

#include <cmath>
#include <cstdint>

#include "numbers/characters_and_numbers.hpp"
#include "numbers/parse_cursors.hpp"

namespace quellix::standard_parse_numbers {

namespace {

using parse_cursors::file_cursor;
using parse_cursors::string_cursor;

constexpr int kept_digits = 18;  // significant digits that one run holds
constexpr integer saturated = INT32_MAX;

void count_up(integer& n) {
  if (n < saturated) ++n;
}

// A run of decimal digits: its value is that of the first kept_digits
// significant digits (leading zeros do not use them up).
struct digit_run {
  integer count = 0;          // digits read, leading zeros included
  integer leading_zeros = 0;  // zeros before the first nonzero digit
  integer kept = 0;           // significant digits in value
  integer dropped = 0;        // significant digits after the kept ones
  std::uint64_t value = 0;

  void add(natural d) {
    count_up(count);
    if (kept == 0 && d == 0) {
      count_up(leading_zeros);
    } else if (kept < kept_digits) {
      value = value * 10 + static_cast<std::uint64_t>(d);
      ++kept;
    } else {
      count_up(dropped);
    }
  }
};

using parse_cursors::is_digit;
using parse_cursors::read_integer;

void to_integer(const digit_run& run, char sign, integer& i, natural& ni) {
  const std::uint64_t limit = sign == '-' ? std::uint64_t{1} << 31 : INT32_MAX;
  if (run.dropped > 0 || run.value > limit)
    throw constraint_error("integer outside the 32-bit range");
  const auto magnitude = static_cast<std::int64_t>(run.value);
  i = static_cast<integer>(sign == '-' ? -magnitude : magnitude);
  ni = run.count;
}

void to_double_length(const digit_run& run, char sign, integer& i1, integer& i2, natural& ni1,
                      natural& ni2) {
  if (run.dropped > 0) throw constraint_error("integer of more than 18 significant digits");
  const integer total = run.count < kept_digits ? run.count : kept_digits;
  ni1 = total < 9 ? total : 9;
  ni2 = total - ni1;
  std::uint64_t scale = 1;
  for (integer k = 0; k < ni2; ++k) scale *= 10;
  i1 = static_cast<integer>(run.value / scale);
  i2 = static_cast<integer>(run.value % scale);
  if (sign == '-') {
    i1 = -i1;
    i2 = -i2;
  }
}

// 10^n by repeated squaring in extended precision.
long double power_of_ten(std::uint64_t n) {
  long double result = 1.0L;
  long double base = 10.0L;
  while (n > 0) {
    if (n & 1) result *= base;
    n >>= 1;
    if (n > 0) base *= base;
  }
  return result;
}

// The powers 10^-307 .. 10^308 as times_power_of_ten uses them: 10^n by
// power_of_ten, rounded to a double, a negative one as the reciprocal of the
// positive one. Made once; entry 307 + e holds 10^e.
struct double_powers {
  double at[307 + 308 + 1];
  double_powers() {
    for (std::uint64_t n = 0; n <= 308; ++n) {
      const long double p = power_of_ten(n);
      at[307 + n] = static_cast<double>(p);
      if (n > 0 && n <= 307) at[307 - n] = static_cast<double>(1.0L / p);
    }
  }
};

// v * 10^e. Within the range of doubles the power is rounded to a double
// before it is used (a negative one as the reciprocal of the positive one);
// beyond it the product is formed in extended precision, so that a power
// that no double holds still gives the magnitude of the product.
double times_power_of_ten(double v, std::int64_t e) {
  const std::uint64_t n = static_cast<std::uint64_t>(e < 0 ? -e : e);
  if (e >= -307 && e <= 308) {
    static const double_powers powers;
    return v * powers.at[307 + e];
  }
  if (v == 0.0) return v;
  const long double p = power_of_ten(n < 6000 ? n : 6000);  // beyond every long double
  return static_cast<double>(e < 0 ? v / p : v * p);
}

std::int64_t exponent_value(const digit_run& run, char sign) {
  constexpr std::uint64_t bound = 1000000000000000;  // far beyond every double
  const std::int64_t e =
      static_cast<std::int64_t>(run.dropped > 0 || run.value > bound ? bound : run.value);
  return sign == '-' ? -e : e;
}

template <class Cursor>
double read_real(Cursor& c) {
  char sign = '+';
  digit_run whole, fraction;
  read_integer(c, sign, whole);
  std::int64_t e = 0;
  auto read_exponent = [&] {
    if (!c.advance()) return;
    char exponent_sign = '+';
    digit_run exponent;
    read_integer(c, exponent_sign, exponent);
    e = exponent_value(exponent, exponent_sign);
  };
  auto at_exponent = [&] { return c.valid() && (c.current() == 'E' || c.current() == 'e'); };
  if (at_exponent()) {
    read_exponent();
  } else if (c.valid() && c.current() == '.') {
    if (c.advance() && is_digit(c.current())) {
      char unused = '+';
      read_integer(c, unused, fraction);
    }
    if (at_exponent()) read_exponent();
  }
  // A lone minus sign stands for the coefficient -1.
  if (sign == '-' && whole.count == 0 && fraction.count == 0) return -1.0;
  double value;
  if (whole.dropped > 0) {
    // More integer digits than are kept: they scale the value, beside which
    // the fraction does not count.
    const double kept = static_cast<double>(whole.value);
    value = times_power_of_ten(sign == '-' ? -kept : kept,
                               static_cast<std::int64_t>(whole.dropped) + e);
  } else {
    const double integer_part = whole.value == 0 ? 0.0
                                                 : (sign == '-' ? -static_cast<double>(whole.value)
                                                                : static_cast<double>(whole.value));
    const std::int64_t d = static_cast<std::int64_t>(fraction.leading_zeros) + fraction.kept;
    const double tail = times_power_of_ten(static_cast<double>(fraction.value), -d);
    value = sign == '-' ? integer_part - tail : integer_part + tail;
    value = times_power_of_ten(value, e);
  }
  if (!std::isfinite(value)) throw constraint_error("number beyond the range of doubles");
  return value;
}

template <class Cursor>
standard_complex_numbers::complex_number read_complex(Cursor& c) {
  try {
    double f = read_real(c);
    if (c.valid() && c.current() == '/') {
      c.consume();
      const double g = read_real(c);
      f = f / g;
      if (!std::isfinite(f)) throw constraint_error("quotient beyond the range of doubles");
    }
    return standard_complex_numbers::create(f);
  } catch (const constraint_error&) {
    throw infinite_number();
  }
}

template <class Cursor, class Read>
void with_brackets(Cursor& c, Read read) {
  c.skip();
  const bool bracket = c.valid() && c.current() == '(';
  if (bracket) {
    c.consume();
    c.skip();
  }
  read();
  if (bracket) {
    c.skip();
    if (c.valid() && c.current() == ')') {
      c.consume();
      c.skip();
    }
  }
}

}  // namespace

bool is_to_skip(char c) { return c == ' ' || c == '\r' || c == '\n'; }

void skip_spaces_and_cr(text_files::file_type& file, char& ch) {
  while (is_to_skip(ch) && !text_files::end_of_file(file)) text_files::get(file, ch);
}

void skip_spaces_and_cr(std::string_view s, integer& p) {
  if (p < 0 || static_cast<std::size_t>(p) >= s.size()) return;
  while (static_cast<std::size_t>(p) + 1 < s.size() && is_to_skip(s[static_cast<std::size_t>(p)]))
    ++p;
}

// Each reader in both forms, over one cursor each.

namespace {

template <class Cursor>
void read_32(Cursor& c, integer& i, natural& ni, char& sign) {
  digit_run run;
  read_integer(c, sign, run);
  to_integer(run, sign, i, ni);
}

template <class Cursor>
void read_64(Cursor& c, integer& i1, integer& i2, natural& ni1, natural& ni2, char& sign) {
  digit_run run;
  read_integer(c, sign, run);
  to_double_length(run, sign, i1, i2, ni1, ni2);
}

}  // namespace

void parse(text_files::file_type& file, char& ch, integer& i, natural& ni, char& sign) {
  file_cursor c{file, ch};
  read_32(c, i, ni, sign);
}
void parse(std::string_view s, integer& p, integer& i, natural& ni, char& sign) {
  string_cursor c{s, p};
  read_32(c, i, ni, sign);
}

void parse(text_files::file_type& file, char& ch, integer& i1, integer& i2, natural& ni1,
           natural& ni2, char& sign) {
  file_cursor c{file, ch};
  read_64(c, i1, i2, ni1, ni2, sign);
}
void parse(std::string_view s, integer& p, integer& i1, integer& i2, natural& ni1, natural& ni2,
           char& sign) {
  string_cursor c{s, p};
  read_64(c, i1, i2, ni1, ni2, sign);
}

void parse_also_brackets(text_files::file_type& file, char& ch, integer& i, natural& ni,
                         char& sign) {
  file_cursor c{file, ch};
  with_brackets(c, [&] { read_32(c, i, ni, sign); });
}
void parse_also_brackets(std::string_view s, integer& p, integer& i, natural& ni, char& sign) {
  string_cursor c{s, p};
  with_brackets(c, [&] { read_32(c, i, ni, sign); });
}

void parse_also_brackets(text_files::file_type& file, char& ch, integer& i1, integer& i2,
                         natural& ni1, natural& ni2, char& sign) {
  file_cursor c{file, ch};
  with_brackets(c, [&] { read_64(c, i1, i2, ni1, ni2, sign); });
}
void parse_also_brackets(std::string_view s, integer& p, integer& i1, integer& i2, natural& ni1,
                         natural& ni2, char& sign) {
  string_cursor c{s, p};
  with_brackets(c, [&] { read_64(c, i1, i2, ni1, ni2, sign); });
}

void parse(text_files::file_type& file, char& ch, double& f) {
  file_cursor c{file, ch};
  f = read_real(c);
}
void parse(std::string_view s, integer& p, double& f) {
  string_cursor c{s, p};
  f = read_real(c);
}

void parse(text_files::file_type& file, char& ch, standard_complex_numbers::complex_number& x) {
  file_cursor c{file, ch};
  x = read_complex(c);
}
void parse(std::string_view s, integer& p, standard_complex_numbers::complex_number& x) {
  string_cursor c{s, p};
  x = read_complex(c);
}

}  // namespace quellix::standard_parse_numbers
