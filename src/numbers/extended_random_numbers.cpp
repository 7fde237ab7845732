/*
 * Resizes complex numbers part by part, floating numbers through their fraction and integers
 * through their magnitude, so the natural version alone draws or drops words and rejects a
 * negative s.
 */
#include "numbers/extended_random_numbers.hpp"

#include "numbers/standard_random_numbers.hpp"

namespace quellix::extended_random_numbers {

namespace mf = multprec_floating_numbers;
namespace mi = multprec_integer_numbers;
namespace mn = multprec_natural_numbers;

mn::natural_number extended_random(const mn::natural_number& n, natural s) {
  if (s < 0) throw constraint_error("a negative size");
  const auto c = mn::coefficients(n);
  // A size is the index of the top word: size t means t + 1 words.
  const natural t = static_cast<natural>(c.size()) - 1;
  multprec_natural_coefficients::array_of_naturals w(static_cast<std::size_t>(s) + 1, 0);
  if (s < t) {
    // With t = 3 and s = 1 this keeps c[2] and c[3].
    std::copy(c.end() - (s + 1), c.end(), w.begin());
  } else {
    const std::size_t k = static_cast<std::size_t>(s - t);
    for (std::size_t j = 0; j < k; ++j) w[j] = standard_random_numbers::random(0, mn::base() - 1);
    std::copy(c.begin(), c.end(), w.begin() + static_cast<std::ptrdiff_t>(k));
  }
  return mn::natural_number(std::move(w));
}

mi::integer_number extended_random(const mi::integer_number& i, natural s) {
  // Null counts as positive, since random words can make it nonzero.
  return mi::integer_number(i.is_null() || i.plus(), extended_random(i.magnitude(), s));
}

mf::floating_number extended_random(const mf::floating_number& f, natural s) {
  const natural t = mf::size_fraction(f);
  const mi::integer_number fraction = extended_random(mf::fraction(f), s);
  // Going from size 1 to 3 gives 8 * (1 - 3) = -16, offsetting the two words added below.
  const mi::integer_number shift = mi::create(8 * (t - s));
  return mf::create(fraction, mf::exponent(f) + shift);
}

multprec_complex_numbers::complex_number extended_random(
    const multprec_complex_numbers::complex_number& c, natural s) {
  // Computed before the call because argument evaluation order is unspecified: the real part must
  // draw its random words first.
  mf::floating_number re = extended_random(c.re, s);
  return multprec_complex_numbers::create(re, extended_random(c.im, s));
}

}  // namespace quellix::extended_random_numbers
