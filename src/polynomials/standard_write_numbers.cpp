/*
 * Writes coefficients as text and works out, from their values alone, the widths that count
 * towards the line breaks. Each kind of number has a writer and a length function that split into
 * the same cases, so a change to the text of one case has to be made in both and in the returned
 * sum. Integral doubles go through the integer versions, and complex numbers are put together from
 * the real ones. Zero passes both the real and the imaginary test; the real one comes first, which
 * makes it the plain digit 0.
 */
#include "polynomials/standard_write_numbers.hpp"

#include <cmath>

#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"

namespace quellix::standard_write_numbers {

namespace {

// The count of the double layout, whatever its exponent.
constexpr natural double_layout_count = 21;

bool is_unit(double x) { return x == 1.0 || x == -1.0; }

}  // namespace

bool is_integer(double_float x) {
  // The rounding of x stays inside the 32-bit integers exactly when x lies
  // strictly between these halves; NaN fails both comparisons.
  if (!(x > -2147483648.5 && x < 2147483647.5)) return false;
  return std::round(x) == x;
}

bool is_real(const complex_number& c) { return c.im == 0.0; }
bool is_imag(const complex_number& c) { return c.re == 0.0; }

natural length(integer i) {
  if (i < 10) return 1;
  if (i >= 1000000000) return 11;
  natural k = 1;
  // Values from 10^9 on have returned already, so bound goes no further than 10^9 and does not
  // overflow. For 250 it takes 10, 100 and 1000, which gives 3.
  for (integer bound = 10; i >= bound; bound *= 10) ++k;
  return k;
}

natural length(double_float x) {
  return is_integer(x) ? length(static_cast<integer>(x)) : double_layout_count;
}

natural length(const complex_number& c) {
  if (is_real(c)) return length(c.re);
  if (is_imag(c)) return length(c.im) + 2;
  const natural im = is_unit(c.im) ? 1 : length(std::fabs(c.im)) + 2;
  return 1 + length(c.re) + 2 + im + 1;
}

natural write_number(file_type& f, integer i) {
  standard_integer_numbers_io::put(f, i);
  return length(i);
}

natural write_number(file_type& f, double_float x) {
  if (is_integer(x)) return write_number(f, static_cast<integer>(x));
  standard_floating_numbers_io::put(f, x);
  return double_layout_count;
}

natural write_number(file_type& f, const complex_number& c) {
  if (is_real(c)) return write_number(f, c.re);
  if (is_imag(c)) {
    // The factor is kept even for a unit: i comes out as 1*i here, but as a bare i within
    // brackets.
    const natural k = write_number(f, c.im);
    text_files::put(f, "*i");
    return k + 2;
  }
  text_files::put(f, '(');
  // The sum for (3 -2*i) is 1 + 1 + 2, then 1 + 2 for the magnitude and "*i", then 1, which makes
  // 8.
  natural k = 1 + write_number(f, c.re) + 2;
  text_files::put(f, c.im > 0.0 ? " +" : " -");
  if (is_unit(c.im)) {
    text_files::put(f, 'i');
    k += 1;
  } else {
    k += write_number(f, std::fabs(c.im)) + 2;
    text_files::put(f, "*i");
  }
  text_files::put(f, ')');
  return k + 1;
}

natural write_plus(file_type& f, const complex_number& c) {
  const bool plus = is_real(c) ? c.re > 0.0 : (is_imag(c) ? c.im > 0.0 : true);
  if (!plus) return 0;
  text_files::put(f, '+');
  return 1;
}

natural write_coefficient(file_type& f, const complex_number& c) {
  if (is_real(c)) {
    if (c.re == 1.0) return 0;
    if (c.re == -1.0) {
      text_files::put(f, '-');
      return 1;
    }
  } else if (is_imag(c)) {
    if (c.im == 1.0) {
      text_files::put(f, "i*");
      return 2;
    }
    if (c.im == -1.0) {
      text_files::put(f, "-i*");
      return 3;
    }
  }
  const natural k = write_number(f, c);
  text_files::put(f, '*');
  return k + 1;
}

}  // namespace quellix::standard_write_numbers
