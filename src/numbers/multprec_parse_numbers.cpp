/*
 * Builds multiprecision integers, reals and complex numbers from text with one set of templates,
 * run over a file cursor or a string cursor. Each parse wraps the caller's position in such a
 * cursor and hands it to the reader for its type. The readers nest: a complex number is one or two
 * reals, a real is up to three integers (whole part, fraction, exponent), and an integer gathers
 * its digits in a digits accumulator.
 */
#include "numbers/multprec_parse_numbers.hpp"

#include "numbers/parse_cursors.hpp"

namespace quellix::multprec_parse_numbers {

namespace mf = multprec_floating_numbers;
namespace mi = multprec_integer_numbers;
using mf::floating_number;
using mi::integer_number;
using parse_cursors::file_cursor;
using parse_cursors::string_cursor;

namespace {

// Every digit: value := 10 value + d, counted.
struct digits {
  integer_number value = mi::create(0);
  natural count = 0;

  void add(natural d) {
    mi::mul(value, 10);
    mi::add(value, d);
    // The count stops at INT32_MAX instead of overflowing; the value goes on growing.
    if (count < INT32_MAX) ++count;
  }
};

template <class Cursor>
void read_integer(Cursor& c, integer_number& i, natural& ni, char& sign) {
  digits run;
  parse_cursors::read_integer(c, sign, run);
  // For "-0.5" the whole part stays a plain zero, so the minus survives only in sign, which
  // read_real needs later.
  if (sign == '-' && mi::sign(run.value) != 0) mi::min(run.value);
  i = std::move(run.value);
  ni = run.count;
}

template <class Cursor>
floating_number read_real(Cursor& c) {
  char sign = '+';
  integer_number whole, fraction, exponent = mi::create(0);
  natural nw = 0, d = 0;
  read_integer(c, whole, nw, sign);
  auto read_exponent = [&] {
    // An 'E' that ends the text leaves the exponent at 0.
    if (!c.advance()) return;
    char exponent_sign = '+';
    natural ne = 0;
    read_integer(c, exponent, ne, exponent_sign);
  };
  auto at_exponent = [&] { return c.valid() && (c.current() == 'E' || c.current() == 'e'); };
  if (at_exponent()) {
    read_exponent();
  } else if (c.valid() && c.current() == '.') {
    // Checked before reading because read_integer would also take blanks and a sign: in "1.-2" the
    // "-2" must not become a fraction.
    if (c.advance() && parse_cursors::is_digit(c.current())) {
      char unused = '+';
      read_integer(c, fraction, d, unused);
    }
    if (at_exponent()) read_exponent();
  }
  // A lone minus sign, with no digit before or after the point, stands for
  // the coefficient -1.
  if (sign == '-' && nw == 0 && d == 0) return mf::create(-1);
  // All the digits make one integer, the point and the exponent one power
  // of ten, so no digit is rounded away.
  if (d > 0) {
    // "-12.5e3" has whole -12, fraction 5, d 1 and exponent 3: whole becomes -120, then -125, and
    // the exponent 2, giving -12500.
    mi::mul_radix(whole, d);
    if (sign == '-')
      mi::sub(whole, fraction);
    else
      mi::add(whole, fraction);
    mi::sub(exponent, d);
  }
  return mf::create(whole, exponent);
}

template <class Cursor>
multprec_complex_numbers::complex_number read_complex(Cursor& c) {
  try {
    floating_number f = read_real(c);
    // At most one quotient is taken: in "1/2/3" reading stops at the second slash.
    if (c.valid() && c.current() == '/') {
      c.consume();
      const floating_number g = read_real(c);
      f = f / g;
    }
    return multprec_complex_numbers::create(f);
  } catch (const constraint_error&) {
    throw infinite_number();
  }
}

}  // namespace

void parse(text_files::file_type& file, char& ch, integer_number& i, natural& ni, char& sign) {
  file_cursor c{file, ch};
  read_integer(c, i, ni, sign);
}
void parse(std::string_view s, integer& p, integer_number& i, natural& ni, char& sign) {
  string_cursor c{s, p};
  read_integer(c, i, ni, sign);
}

void parse(text_files::file_type& file, char& ch, floating_number& f) {
  file_cursor c{file, ch};
  f = read_real(c);
}
void parse(std::string_view s, integer& p, floating_number& f) {
  string_cursor c{s, p};
  f = read_real(c);
}

void parse(text_files::file_type& file, char& ch, multprec_complex_numbers::complex_number& c) {
  file_cursor cursor{file, ch};
  c = read_complex(cursor);
}
void parse(std::string_view s, integer& p, multprec_complex_numbers::complex_number& c) {
  string_cursor cursor{s, p};
  c = read_complex(cursor);
}

}  // namespace quellix::multprec_parse_numbers
