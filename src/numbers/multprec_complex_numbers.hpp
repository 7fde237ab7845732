#pragma once
// Multiprecision complex numbers: the complex-number template over the
// multiprecision floating numbers. Every operation is the template's; each
// number owns its two parts (copies are deep), and the precision of a result
// follows the rules of the floating operations.
#include "numbers/generic_complex_numbers.hpp"
#include "numbers/multprec_floating_numbers.hpp"

// The in-place sums, differences, products, quotients and negations of the
// template, written for
// the multiprecision parts: every intermediate lives in a workspace of the
// module and every result in the first operand's own storage, so that they
// allocate nothing once the numbers are sized. They give the very numbers of
// the template's forms.
namespace quellix::generic_complex_numbers {
using multprec_floating_numbers::floating_number;
template <>
void add<floating_number>(complex_number<floating_number>& a,
                          const complex_number<floating_number>& b);
template <>
void sub<floating_number>(complex_number<floating_number>& a,
                          const complex_number<floating_number>& b);
template <>
void mul<floating_number>(complex_number<floating_number>& a,
                          const complex_number<floating_number>& b);
template <>
void div<floating_number>(complex_number<floating_number>& a,
                          const complex_number<floating_number>& b);
template <>
void min<floating_number>(complex_number<floating_number>& c);
// r := absval(c) = |re| + |im|, number for number, in r's storage: once r
// has the words of the parts it allocates nothing.
void absval(const complex_number<floating_number>& c, floating_number& r);
}  // namespace quellix::generic_complex_numbers

namespace quellix::abstract_ring {
template <>
inline constexpr bool reuses_storage<
    generic_complex_numbers::complex_number<multprec_floating_numbers::floating_number>> = true;
}  // namespace quellix::abstract_ring

namespace quellix::multprec_complex_numbers {

using multprec_floating_numbers::floating_number;
using complex_number = generic_complex_numbers::complex_number<floating_number>;

// (n, 0): the field's zero and one for n = 0 and 1, otherwise create(n).
inline complex_number create(integer n) {
  return generic_complex_numbers::create<floating_number>(n);
}
// (x, 0) and (x, y) from copies of the parts.
inline complex_number create(const floating_number& x) {
  return {x, abstract_ring::zero<floating_number>()};
}
inline complex_number create(const floating_number& x, const floating_number& y) { return {x, y}; }

// one + one, the den = c * two of the division when |re| = |im|.
extern const floating_number& two;
// Module initialisation: makes two again. Calling it again changes nothing.
void initialise();

using generic_complex_numbers::absval;
using generic_complex_numbers::add;
using generic_complex_numbers::clear;
using generic_complex_numbers::conjugate;
using generic_complex_numbers::copy;
using generic_complex_numbers::div;
using generic_complex_numbers::equal;
using generic_complex_numbers::imag_part;
using generic_complex_numbers::min;
using generic_complex_numbers::mul;
using generic_complex_numbers::power;
using generic_complex_numbers::real_part;
using generic_complex_numbers::sub;

}  // namespace quellix::multprec_complex_numbers
