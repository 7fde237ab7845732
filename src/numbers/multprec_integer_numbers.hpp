#pragma once
// Unbounded integers: a sign flag and a multiprecision natural magnitude.
//
// An integer_number is either null (default-constructed, the empty integer)
// or a record of a flag (plus for a nonnegative number) and a magnitude that
// the record owns. Zero has several forms, all with the value 0: null, a
// record with an empty magnitude, and a record with a zero magnitude under
// either flag (the quotient of -5 by 7 is a minus-flagged zero). empty() is
// true only for null. Operators return new integers; in-place procedures
// replace or update their first argument; copy makes a deep copy and clear
// leaves null.
//
// Hardware operands i are 32-bit integers; -2147483648 (whose magnitude is no
// natural) raises constraint_error, and so do the operand ranges of the
// naturals (a magnitude below 10^8 in products, quotients and remainders).
// Division and remainder by zero raise constraint_error before anything
// changes, except where a zero dividend is answered first.
#include "numbers/abstract_ring.hpp"
#include "numbers/multprec_natural_numbers.hpp"

namespace quellix::multprec_integer_numbers {

using multprec_natural_coefficients::array_of_naturals;
using multprec_natural_numbers::natural_number;

class integer_number {
 public:
  integer_number() = default;  // null
  // The record (plus, magnitude).
  integer_number(bool plus, natural_number magnitude)
      : record_(true), plus_(plus), magnitude_(std::move(magnitude)) {}
  integer_number(const integer_number&) = default;
  integer_number& operator=(const integer_number&) = default;
  integer_number(integer_number&& other) noexcept
      : record_(std::exchange(other.record_, false)),
        plus_(std::exchange(other.plus_, true)),
        magnitude_(std::move(other.magnitude_)) {}
  integer_number& operator=(integer_number&& other) noexcept {
    record_ = std::exchange(other.record_, false);
    plus_ = std::exchange(other.plus_, true);
    magnitude_ = std::move(other.magnitude_);
    return *this;
  }
  ~integer_number() = default;

  bool is_null() const { return !record_; }
  // The flag: true for plus. A null integer reads as plus.
  bool plus() const { return plus_; }
  void set_plus(bool plus) { plus_ = plus; }
  // Makes x the record (plus, magnitude) over the magnitude it holds, whose
  // storage the caller then fills: the in-place arithmetic reuses it.
  natural_number& make_record(bool plus) {
    record_ = true;
    plus_ = plus;
    return magnitude_;
  }
  // Makes x null, keeping the storage of its magnitude for later reuse.
  void make_null() {
    record_ = false;
    plus_ = true;
    magnitude_.resize(0);
  }
  // The magnitude (empty for null); the mutable form is for records only.
  const natural_number& magnitude() const { return magnitude_; }
  natural_number& magnitude() { return magnitude_; }

 private:
  bool record_ = false;
  bool plus_ = true;
  natural_number magnitude_;
};

// Construction. shallow_create and convert take over the natural they are
// given (move it in to hand over its storage); create copies.
integer_number shallow_create(natural_number n);
integer_number convert(natural_number n);
integer_number create(const natural_number& n);
integer_number create(std::span<const natural> a);
integer_number create(integer i);
// The value as a hardware integer: 0 for null or an empty magnitude;
// constraint_error when it does not fit.
integer create(const integer_number& x);

// Queries.
bool empty(const integer_number& x);
natural size(const integer_number& x);            // of the magnitude; 0 for null
natural decimal_places(const integer_number& x);  // of the magnitude; 0 for null
natural coefficient(const integer_number& x, natural k);
array_of_naturals coefficients(const integer_number& x);  // (0) for null
bool positive(const integer_number& x);                   // magnitude present, flag plus
bool negative(const integer_number& x);                   // magnitude present, flag minus
integer sign(const integer_number& x);                    // 0 for every zero form, else -1 or +1
// The magnitude itself, not a copy (empty for null).
const natural_number& unsigned_(const integer_number& x);

// Copy and release. shallow_clear makes x null and hands its magnitude back
// to the caller, who becomes its owner.
void copy(integer i, integer_number& x);
void copy(const integer_number& x, integer_number& y);
natural_number shallow_clear(integer_number& x);
void clear(integer_number& x);

// Comparisons by value; every zero form is 0.
bool equal(const integer_number& x, integer i);
bool equal(const integer_number& x, const integer_number& y);
bool operator<(const integer_number& x, integer i);
bool operator<(integer i, const integer_number& x);
bool operator<(const integer_number& x, const integer_number& y);
bool operator>(const integer_number& x, integer i);
bool operator>(integer i, const integer_number& x);
bool operator>(const integer_number& x, const integer_number& y);

// Arithmetic returning new numbers.
integer_number operator+(const integer_number& x, integer i);
integer_number operator+(integer i, const integer_number& x);
integer_number operator+(const integer_number& x, const integer_number& y);
integer_number operator+(const integer_number& x);
integer_number operator-(const integer_number& x, integer i);
integer_number operator-(integer i, const integer_number& x);
integer_number operator-(const integer_number& x, const integer_number& y);
integer_number operator-(const integer_number& x);
integer_number operator*(const integer_number& x, integer i);
integer_number operator*(integer i, const integer_number& x);
integer_number operator*(const integer_number& x, const integer_number& y);
// Powers by repeated multiplication: x^h for a hardware natural h, i^e and
// x^e for a multiprecision natural e. Any base to the exponent 0 gives 1.
integer_number power(const integer_number& x, natural h);
integer_number power(integer i, const natural_number& e);
integer_number power(const integer_number& x, const natural_number& e);
// Quotients truncated toward zero.
integer_number operator/(const integer_number& x, integer i);
integer operator/(integer i, const integer_number& x);
integer_number operator/(const integer_number& x, const integer_number& y);
// Remainders with the sign of the dividend: quotient * divisor + remainder
// = dividend.
integer rmd(const integer_number& x, integer i);
integer rmd(integer i, const integer_number& x);
integer_number rmd(const integer_number& x, const integer_number& y);
// Quotient and remainder at once.
void div(const integer_number& x, integer i, integer_number& q, integer& r);
void div(const integer_number& x, const integer_number& y, integer_number& q, integer_number& r);

// In-place procedures.
void add(integer_number& x, integer i);
void add(integer_number& x, const integer_number& y);
void sub(integer_number& x, integer i);
void sub(integer_number& x, const integer_number& y);
void mul(integer_number& x, integer i);
void mul(integer_number& x, const integer_number& y);
void min(integer_number& x);  // flips the flag; null stays null
// x := rmd(x, i) and x := rmd(x, y); the suffix tells them from the function
// forms with the same arguments.
void rmd_in_place(integer_number& x, integer i);
void rmd_in_place(integer_number& x, const integer_number& y);
// x := the quotient; returns the remainder (with the dividend's sign).
integer div(integer_number& x, integer i);
void div(integer_number& x, const integer_number& y);
void div(integer_number& x, const integer_number& y, integer_number& r);
void mul_radix(integer_number& x, natural k);  // magnitude := magnitude * 10^k
// The decimal normalisations on the magnitude; 0 for null.
natural shift_left(integer_number& x);
natural shift_right(integer_number& x);

}  // namespace quellix::multprec_integer_numbers

namespace quellix::abstract_ring {

template <>
struct number_traits<multprec_integer_numbers::integer_number>
    : real_traits<multprec_integer_numbers::integer_number> {
  static constexpr bool field = false;
  static bool is_zero(const multprec_integer_numbers::integer_number& x) noexcept {
    return multprec_integer_numbers::equal(x, integer{0});
  }
  static multprec_integer_numbers::integer_number zero() {
    return multprec_integer_numbers::create(0);
  }
  static multprec_integer_numbers::integer_number one() {
    return multprec_integer_numbers::create(1);
  }
  static multprec_integer_numbers::integer_number create(integer i) {
    return multprec_integer_numbers::create(i);
  }
};

}  // namespace quellix::abstract_ring
