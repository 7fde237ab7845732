/*
 * Writes one complex coefficient, choosing between a real, an imaginary and a bracketed form by
 * which parts are zero. The same tests decide in write_plus whether a "+" must go in front, so the
 * two functions have to agree on when a number brings its own sign.
 */
#include "polynomials/multprec_write_numbers.hpp"

#include "numbers/multprec_floating_numbers_io.hpp"

namespace quellix::multprec_write_numbers {

namespace mfn = multprec_floating_numbers;
using mfn::floating_number;

namespace {

bool is_zero_part(const floating_number& x) { return mfn::equal(x, 0.0); }
bool is_positive_part(const floating_number& x) { return mfn::operator>(x, 0.0); }

}  // namespace

bool is_real(const complex_number& c) { return is_zero_part(c.im); }
bool is_imag(const complex_number& c) { return is_zero_part(c.re); }
bool is_positive_real(const complex_number& c) { return is_real(c) && is_positive_part(c.re); }
bool is_positive_imag(const complex_number& c) { return is_imag(c) && is_positive_part(c.im); }

void write_number(text_files::file_type& file, const complex_number& c) {
  // Zero is both real and imaginary by these tests; asking for real first writes it as a plain
  // number without "*i".
  if (is_real(c)) {
    multprec_floating_numbers_io::put(file, c.re);
  } else if (is_imag(c)) {
    multprec_floating_numbers_io::put(file, c.im);
    text_files::put(file, "*i");
  } else {
    text_files::put(file, '(');
    multprec_floating_numbers_io::put(file, c.re);
    // A negative imaginary part brings its own minus sign: (2.0-3.0*i).
    if (!mfn::negative(c.im)) text_files::put(file, '+');
    multprec_floating_numbers_io::put(file, c.im);
    text_files::put(file, "*i)");
  }
}

// Brackets hide the sign of the real part, so -2.0+3.0*i still needs a plus and becomes
// +(-2.0+3.0*i), while a plain -2.0 gets none.
void write_plus(text_files::file_type& file, const complex_number& c) {
  if (is_positive_real(c) || is_positive_imag(c) || (!is_real(c) && !is_imag(c)))
    text_files::put(file, '+');
}

}  // namespace quellix::multprec_write_numbers
