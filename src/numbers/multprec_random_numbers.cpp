/*
 * Builds random numbers in layers, all resting on the word draws of random_natural: the integer
 * adds a sign, the float scales by a power of ten, the complex number pairs two floats.
 */
#include "numbers/multprec_random_numbers.hpp"

#include "numbers/standard_random_numbers.hpp"

namespace quellix::multprec_random_numbers {

namespace mf = multprec_floating_numbers;
namespace mi = multprec_integer_numbers;
namespace mn = multprec_natural_numbers;

mn::natural_number random_natural(natural s) {
  if (s < 0) throw constraint_error("a negative size");
  multprec_natural_coefficients::array_of_naturals w(static_cast<std::size_t>(s) + 1);
  for (natural& x : w) x = standard_random_numbers::random(0, mn::base() - 1);
  return mn::natural_number(std::move(w));
}

mi::integer_number random_integer(natural s) {
  const bool plus = standard_random_numbers::random() >= 0.0;
  return mi::integer_number(plus, random_natural(s));
}

mf::floating_number random_floating(natural s) {
  mn::natural_number n = random_natural(s);
  // Counted before n is moved from: n = 123 gives d = 3 and the value 0.123.
  const natural d = mn::decimal_places(n);
  return mf::create(mi::integer_number(true, std::move(n)), -d);
}

multprec_complex_numbers::complex_number random_complex(natural s) {
  // Drawn in its own statement, since C++ leaves the evaluation order of arguments open.
  mf::floating_number re = random_floating(s);
  return multprec_complex_numbers::create(re, random_floating(s));
}

}  // namespace quellix::multprec_random_numbers
