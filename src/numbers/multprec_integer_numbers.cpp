/*
 * Implements signed arithmetic on top of the multiprecision naturals: each operation settles the
 * sign from the flags and leaves the digits to the magnitude routines. Sums and differences,
 * returned or in place, meet in the sum and add_in_place helpers, and the comparisons meet in
 * compare. Null and empty magnitudes are mostly answered before the naturals are called, while a
 * record with a zero magnitude passes through to them. Hardware operands go through magnitude_of,
 * which refuses the one value that cannot be negated.
 */
#include "numbers/multprec_integer_numbers.hpp"

#include <limits>

namespace quellix::multprec_integer_numbers {

namespace mnn = multprec_natural_numbers;

namespace {

// A zero operand in the sense of the arithmetic: null or an empty magnitude.
// A record with a zero magnitude is not such a zero; it computes through the
// naturals.
bool is_zero(const integer_number& x) { return x.is_null() || x.magnitude().is_empty(); }

// Every zero form, for the comparisons and sign.
bool value_zero(const integer_number& x) { return is_zero(x) || mnn::equal(x.magnitude(), 0); }

// The magnitude of a hardware integer operand.
natural magnitude_of(integer i) {
  // Negating this value would overflow the 32-bit integer, so it is refused before the negation
  // below.
  if (i == std::numeric_limits<integer>::min())
    throw constraint_error("integer operand -2147483648 has no natural magnitude");
  return i < 0 ? -i : i;
}

void check_divisor(integer i) {
  if (i == 0) throw constraint_error("division by zero");
}

// The signs decide first, so magnitudes are compared only for nonzero numbers of equal sign. For
// negatives the result is reversed: -7 against -3 has the larger magnitude, c = 1, and returns -1.
int compare(const integer_number& x, const integer_number& y) {
  const integer sx = sign(x), sy = sign(y);
  if (sx != sy) return sx < sy ? -1 : 1;
  if (sx == 0) return 0;
  int c = mnn::operator<(x.magnitude(), y.magnitude())   ? -1
          : mnn::operator>(x.magnitude(), y.magnitude()) ? 1
                                                         : 0;
  return sx > 0 ? c : -c;
}

int compare(const integer_number& x, integer i) {
  // Runs before the signs are looked at, so comparing with -2147483648 raises constraint_error
  // even when the signs would settle the answer.
  const natural m = magnitude_of(i);
  const integer sx = sign(x), si = i > 0 ? 1 : (i < 0 ? -1 : 0);
  if (sx != si) return sx < si ? -1 : 1;
  if (sx == 0) return 0;
  int c = x.magnitude() < m ? -1 : (x.magnitude() > m ? 1 : 0);
  return sx > 0 ? c : -c;
}

// x + (plus, m) for a nonzero x and a nonzero operand of magnitude m (a
// natural number or a hardware natural); same tells whether the two count
// as of the same sign.
template <class Magnitude>
integer_number sum(const integer_number& x, bool same, bool plus, const Magnitude& m) {
  if (same) return integer_number(x.plus(), x.magnitude() + m);
  if (mnn::equal(x.magnitude(), m)) return integer_number();
  if (x.magnitude() > m) return integer_number(x.plus(), x.magnitude() - m);
  return integer_number(plus, m - x.magnitude());
}

// The same in place: equal signs add the magnitudes, a cancelling sum makes
// x null, and a larger operand gives x the difference and its sign.
template <class Magnitude>
void add_in_place(integer_number& x, bool same, bool plus, const Magnitude& m) {
  if (same) {
    mnn::add(x.magnitude(), m);
  } else if (mnn::equal(x.magnitude(), m)) {
    // m may refer to the magnitude of x itself, as in sub(x, x), so it must not be read after this
    // assignment.
    x = integer_number();
  } else if (x.magnitude() > m) {
    mnn::sub(x.magnitude(), m);
  } else {
    x = integer_number(plus, m - x.magnitude());
  }
}

// -i for a hardware operand i (whose magnitude must be a natural).
integer negated_operand(integer i) {
  // Called only for its exception; the result is dropped. It must come first because the negation
  // below would overflow for the same operand.
  magnitude_of(i);
  return -i;
}

// Whether x and the hardware operand j count as of the same sign: x plus and
// j >= 0, or x minus and j <= 0 (so 0 agrees with both).
bool same_sign(const integer_number& x, integer j) { return x.plus() ? j >= 0 : j <= 0; }

// x + j and x := x + j for a hardware operand j; a zero x gives j.
integer_number sum(const integer_number& x, integer j) {
  const natural m = magnitude_of(j);
  // The shared sum expects a nonzero x, so the operand alone is the answer here. The result is a
  // record even for j = 0.
  if (is_zero(x)) return integer_number(j >= 0, mnn::create(m));
  return sum(x, same_sign(x, j), j >= 0, m);
}

void add_in_place(integer_number& x, integer j) {
  const natural m = magnitude_of(j);
  if (is_zero(x)) {
    x = integer_number(j >= 0, mnn::create(m));
  } else {
    add_in_place(x, same_sign(x, j), j >= 0, m);
  }
}

// The same for a nonzero multiprecision operand (plus, m).
integer_number sum(const integer_number& x, bool plus, const natural_number& m) {
  return sum(x, x.plus() == plus, plus, m);
}

void add_in_place(integer_number& x, bool plus, const natural_number& m) {
  add_in_place(x, x.plus() == plus, plus, m);
}

integer_number negated(integer_number x) {
  min(x);
  return x;
}

// The flag of a power: minus only for a negative base and an odd exponent.
bool power_flag(bool base_plus, bool odd) { return base_plus || !odd; }

// No overflow is possible: a nonnegative m always has a negative of the same width.
integer signed_value(bool plus, natural m) { return plus ? m : -m; }

}  // namespace

integer_number shallow_create(natural_number n) { return integer_number(true, std::move(n)); }
integer_number convert(natural_number n) { return integer_number(true, std::move(n)); }
integer_number create(const natural_number& n) { return integer_number(true, n); }
integer_number create(std::span<const natural> a) { return integer_number(true, mnn::create(a)); }

integer_number create(integer i) {
  const natural m = magnitude_of(i);
  return integer_number(i >= 0, mnn::create(m));
}

integer create(const integer_number& x) {
  if (is_zero(x)) return 0;
  // Whether the value fits is decided on the magnitude alone, before the sign is applied.
  return signed_value(x.plus(), mnn::create(x.magnitude()));
}

bool empty(const integer_number& x) { return x.is_null(); }
natural size(const integer_number& x) { return mnn::size(x.magnitude()); }
natural decimal_places(const integer_number& x) { return mnn::decimal_places(x.magnitude()); }
natural coefficient(const integer_number& x, natural k) {
  return mnn::coefficient(x.magnitude(), k);
}
array_of_naturals coefficients(const integer_number& x) { return mnn::coefficients(x.magnitude()); }
// Goes by the flag once a magnitude is present, even a zero one: a plus-flagged zero record is
// positive here although sign returns 0. Use sign where the value matters.
bool positive(const integer_number& x) { return !is_zero(x) && x.plus(); }
bool negative(const integer_number& x) { return !is_zero(x) && !x.plus(); }

integer sign(const integer_number& x) {
  if (value_zero(x)) return 0;
  return x.plus() ? 1 : -1;
}

const natural_number& unsigned_(const integer_number& x) { return x.magnitude(); }

void copy(integer i, integer_number& x) { x = create(i); }
void copy(const integer_number& x, integer_number& y) {
  if (&x != &y) y = x;
}

natural_number shallow_clear(integer_number& x) {
  // The magnitude is moved out before x is reset, since the reset would otherwise discard it.
  natural_number m = std::move(x.magnitude());
  x = integer_number();
  return m;
}

void clear(integer_number& x) { x = integer_number(); }

bool equal(const integer_number& x, integer i) { return compare(x, i) == 0; }
bool equal(const integer_number& x, const integer_number& y) { return compare(x, y) == 0; }
bool operator<(const integer_number& x, integer i) { return compare(x, i) < 0; }
// With the hardware operand on the left the test is mirrored: i < x holds exactly when x compares
// greater than i.
bool operator<(integer i, const integer_number& x) { return compare(x, i) > 0; }
bool operator<(const integer_number& x, const integer_number& y) { return compare(x, y) < 0; }
bool operator>(const integer_number& x, integer i) { return compare(x, i) > 0; }
bool operator>(integer i, const integer_number& x) { return compare(x, i) < 0; }
bool operator>(const integer_number& x, const integer_number& y) { return compare(x, y) > 0; }

integer_number operator+(const integer_number& x, integer i) { return sum(x, i); }

integer_number operator+(integer i, const integer_number& x) { return x + i; }

integer_number operator+(const integer_number& x, const integer_number& y) {
  // Zero operands are answered before sum, which expects both to be nonzero. If both are zero, y
  // is returned in whatever zero form it has.
  if (is_zero(x)) return y;
  if (is_zero(y)) return x;
  return sum(x, y.plus(), y.magnitude());
}

integer_number operator+(const integer_number& x) { return x; }

integer_number operator-(const integer_number& x, integer i) { return sum(x, negated_operand(i)); }

// Computes i - x as -(x - i): for 3 - 5 the inner difference is 2 and the flipped flag gives -2.
integer_number operator-(integer i, const integer_number& x) { return negated(x - i); }

integer_number operator-(const integer_number& x, const integer_number& y) {
  if (is_zero(y)) return x;
  if (is_zero(x)) return -y;
  // Subtracts by adding y with its flag reversed. For 3 - 8 the operand becomes (minus, 8), the
  // signs differ, and the result is (minus, 5).
  return sum(x, !y.plus(), y.magnitude());
}

integer_number operator-(const integer_number& x) {
  if (x.is_null()) return integer_number();
  // A zero record also gets its flag flipped, so minus-flagged zeros can arise here; the
  // comparisons and sign still read them as 0.
  return integer_number(!x.plus(), x.magnitude());
}

integer_number operator*(const integer_number& x, integer i) {
  const natural m = magnitude_of(i);
  if (is_zero(x) || i == 0) return integer_number();
  // The result is plus when both signs agree: for -4 * -3 both sides of the test are false, which
  // makes them equal.
  return integer_number(x.plus() == (i > 0), x.magnitude() * m);
}

integer_number operator*(integer i, const integer_number& x) { return x * i; }

integer_number operator*(const integer_number& x, const integer_number& y) {
  if (is_zero(x) || is_zero(y)) return integer_number();
  const bool plus = x.plus() == y.plus();
  // A zero magnitude gives a zero record with an empty magnitude.
  if (mnn::equal(x.magnitude(), 0) || mnn::equal(y.magnitude(), 0)) return integer_number(plus, {});
  return integer_number(plus, x.magnitude() * y.magnitude());
}

integer_number power(const integer_number& x, natural h) {
  if (h < 0) throw constraint_error("negative exponent");
  // Must precede the zero test, so that a zero base to the exponent 0 gives 1 and not null.
  if (h == 0) return create(1);
  if (is_zero(x)) return integer_number();
  return integer_number(power_flag(x.plus(), h % 2 == 1), mnn::power(x.magnitude(), h));
}

integer_number power(integer i, const natural_number& e) {
  const natural m = magnitude_of(i);
  if (mnn::equal(e, 0)) return create(1);
  if (i == 0) return integer_number();
  // The remainder of e by 2 gives the parity, which is all the sign needs: (-2)^3 is minus, (-2)^4
  // plus.
  return integer_number(power_flag(i > 0, mnn::rmd(e, 2) == 1), mnn::power(m, e));
}

integer_number power(const integer_number& x, const natural_number& e) {
  if (mnn::equal(e, 0)) return create(1);
  if (is_zero(x)) return integer_number();
  return integer_number(power_flag(x.plus(), mnn::rmd(e, 2) == 1), mnn::power(x.magnitude(), e));
}

integer_number operator/(const integer_number& x, integer i) {
  // The divisor is checked before the zero dividend is answered, so 0 / 0 raises constraint_error
  // here, unlike in the form with two multiprecision operands.
  check_divisor(i);
  const natural m = magnitude_of(i);
  if (is_zero(x)) return integer_number();
  // Dividing magnitudes is what truncates toward zero: -7 / 2 gives 7 / 2 = 3 with a minus flag,
  // so -3 and not -4.
  return integer_number(x.plus() == (i > 0), x.magnitude() / m);
}

integer operator/(integer i, const integer_number& x) {
  if (is_zero(x)) throw constraint_error("division by zero");
  const natural m = magnitude_of(i);
  // The quotient is never larger than m, so it fits a hardware natural however large x is.
  const natural q = m / x.magnitude();
  return signed_value((i >= 0) == x.plus(), q);
}

integer_number operator/(const integer_number& x, const integer_number& y) {
  // A zero dividend is answered first, so a null x over a null y returns null instead of raising
  // constraint_error.
  if (is_zero(x)) return integer_number();
  if (is_zero(y)) throw constraint_error("division by zero");
  return integer_number(x.plus() == y.plus(), x.magnitude() / y.magnitude());
}

integer rmd(const integer_number& x, integer i) {
  check_divisor(i);
  const natural m = magnitude_of(i);
  if (is_zero(x)) return 0;
  // Only the dividend's flag matters: -17 by 5 leaves 2, returned as -2, which matches the
  // quotient -3 since -3 * 5 - 2 = -17.
  return signed_value(x.plus(), mnn::rmd(x.magnitude(), m));
}

integer rmd(integer i, const integer_number& x) {
  if (i == 0) return 0;
  if (is_zero(x)) throw constraint_error("division by zero");
  const natural m = magnitude_of(i);
  return signed_value(i > 0, mnn::rmd(m, x.magnitude()));
}

integer_number rmd(const integer_number& x, const integer_number& y) {
  if (is_zero(x)) return integer_number();
  if (is_zero(y)) throw constraint_error("division by zero");
  return integer_number(x.plus(), mnn::rmd(x.magnitude(), y.magnitude()));
}

void div(const integer_number& x, integer i, integer_number& q, integer& r) {
  check_divisor(i);
  const natural m = magnitude_of(i);
  if (is_zero(x)) {
    q = integer_number();
    r = 0;
    return;
  }
  // The results go into locals and the flag is read before q is assigned, so q may be the same
  // object as x.
  natural_number quotient;
  natural remainder = 0;
  mnn::div(x.magnitude(), m, quotient, remainder);
  const bool plus = x.plus();
  q = integer_number(plus == (i > 0), std::move(quotient));
  r = signed_value(plus, remainder);
}

void div(const integer_number& x, const integer_number& y, integer_number& q, integer_number& r) {
  // Here the divisor is tested first, so 0 by 0 raises constraint_error, while operator/ and rmd
  // on the same operands return null.
  if (is_zero(y)) throw constraint_error("division by zero");
  if (is_zero(x)) {
    q = integer_number();
    r = integer_number();
    return;
  }
  natural_number quotient, remainder;
  mnn::div(x.magnitude(), y.magnitude(), quotient, remainder);
  // Both flags are worked out before q and r are written, because either may be the same object as
  // x or y.
  const bool plus = x.plus(), quotient_plus = x.plus() == y.plus();
  q = integer_number(quotient_plus, std::move(quotient));
  r = integer_number(plus, std::move(remainder));
}

void add(integer_number& x, integer i) { add_in_place(x, i); }

void add(integer_number& x, const integer_number& y) {
  if (is_zero(x)) {
    x = y;
  } else if (!is_zero(y)) {
    // y enters only as flag and magnitude, so the helper can decide between adding, cancelling and
    // swapping the sign.
    add_in_place(x, y.plus(), y.magnitude());
  }
}

void sub(integer_number& x, integer i) { add_in_place(x, negated_operand(i)); }

void sub(integer_number& x, const integer_number& y) {
  if (is_zero(y)) return;
  if (is_zero(x)) {
    // x becomes a negated copy; y itself keeps its flag.
    x = -y;
    return;
  }
  add_in_place(x, !y.plus(), y.magnitude());
}

void mul(integer_number& x, integer i) {
  // Validates i before the zero test, so -2147483648 is refused even when x is zero.
  const natural m = magnitude_of(i);
  if (is_zero(x)) return;
  if (i == 0) {
    x = integer_number();
    return;
  }
  mnn::mul(x.magnitude(), m);
  // Only the flag is left to set, as the product was formed in the storage of x.
  x.set_plus(x.plus() == (i > 0));
}

void mul(integer_number& x, const integer_number& y) {
  if (is_zero(x)) return;
  if (is_zero(y)) {
    x = integer_number();
    return;
  }
  const bool plus = x.plus() == y.plus();
  mnn::mul(x.magnitude(), y.magnitude());
  x.set_plus(plus);
}

void min(integer_number& x) {
  if (!x.is_null()) x.set_plus(!x.plus());
}

// The remainder passes through a hardware integer, so x ends as a record even when it was null;
// the multiprecision form below leaves null for a zero x.
void rmd_in_place(integer_number& x, integer i) { x = create(rmd(x, i)); }
void rmd_in_place(integer_number& x, const integer_number& y) { x = rmd(x, y); }

integer div(integer_number& x, integer i) {
  check_divisor(i);
  const natural m = magnitude_of(i);
  if (is_zero(x)) return 0;
  const natural remainder = mnn::div(x.magnitude(), m);
  // The dividend's flag is saved before set_plus overwrites it, as the remainder needs it: x = -17
  // by 5 becomes -3 and returns -2.
  const bool plus = x.plus();
  x.set_plus(plus == (i > 0));
  return signed_value(plus, remainder);
}

void div(integer_number& x, const integer_number& y) {
  if (is_zero(y)) throw constraint_error("division by zero");
  if (is_zero(x)) return;
  const bool plus = x.plus() == y.plus();
  mnn::div(x.magnitude(), y.magnitude());
  x.set_plus(plus);
}

void div(integer_number& x, const integer_number& y, integer_number& r) {
  if (is_zero(y)) throw constraint_error("division by zero");
  if (is_zero(x)) {
    r = integer_number();
    return;
  }
  // Both flags are taken before x changes, since after set_plus the dividend's sign, which r must
  // carry, is gone.
  const bool dividend_plus = x.plus(), quotient_plus = x.plus() == y.plus();
  natural_number remainder;
  mnn::div(x.magnitude(), y.magnitude(), remainder);
  x.set_plus(quotient_plus);
  r = integer_number(dividend_plus, std::move(remainder));
}

void mul_radix(integer_number& x, natural k) {
  // The guard keeps null consistent: its magnitude must stay empty, and the mutable access is
  // meant for records only.
  if (!x.is_null()) mnn::mul_radix(x.magnitude(), k);
}

// Both shifts change the magnitude in place, leave the flag alone, and return the result of the
// natural routine.
natural shift_left(integer_number& x) { return x.is_null() ? 0 : mnn::shift_left(x.magnitude()); }
natural shift_right(integer_number& x) { return x.is_null() ? 0 : mnn::shift_right(x.magnitude()); }

}  // namespace quellix::multprec_integer_numbers
