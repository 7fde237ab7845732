#pragma once
// Decimal multiprecision floating-point numbers: a multiprecision integer
// fraction times ten to a multiprecision integer exponent. Each number
// carries its own precision, the size of its fraction (the index of the top
// word of its words of base 10^8): a number of size s holds up to 8(s + 1)
// significant digits.
//
// A default-constructed number has both fields null and is zero; any number
// with a null or zero fraction is zero, whatever its exponent. Results are
// normalised: the trailing decimal zeros of the fraction move into the
// exponent, while the fraction keeps its word array, so normalising never
// lowers a number's size.
//
// Precision of results: a sum, difference or product never has more words
// than its larger operand (extra words are rounded away, halves up), a sum
// drops an operand that lies 16(S + 1) or more decimal places below the other
// (S the larger size), and a quotient is developed digit by digit until it
// fills the larger operand's precision. Double operands are converted with
// create(double) first: 16 significant digits, truncated.
//
// The in-place sums, differences, products, quotients, negations and
// magnitudes write into the first operand's words and keep their
// intermediates in per-thread workspaces (a sum is brought to its size there
// before it is stored), so that a kernel whose numbers have the working size
// allocates nothing after its first call; the results are those of the value
// forms, number for number.
//
// Values own their fields: the copy constructor and copy() make deep copies,
// moves leave the null number, clear() releases both fields. Division of a
// nonzero number by zero raises constraint_error; zero divided by anything
// is the zero with exponent 0.
#include "numbers/multprec_integer_numbers.hpp"
#include "numbers/multprec_natural_numbers.hpp"

namespace quellix::multprec_floating_numbers {

using multprec_integer_numbers::integer_number;
using multprec_natural_numbers::natural_number;

struct floating_number {
  integer_number frac;  // the fraction
  integer_number expo;  // the exponent: the value is frac * 10^expo
};

// Module initialisation: the constants below from the coefficient module.
// Calling it again changes nothing.
void initialise();
natural rdx();       // 10
natural the_base();  // 10^8
natural the_expo();  // 8 decimal digits per word
natural sub_base();  // the_base / rdx = 10^7

// Precision in decimal places.
natural decimal_to_size(natural d);  // ceil(d / 8) - 1, for d >= 1
natural size_to_decimal(natural s);  // 8 (s + 1)

// 10^n formed in extended precision by repeated squaring (a negative power
// as the reciprocal of the positive one) and rounded to a double: the powers
// of ten of the conversions, the tolerances and the readers. Beyond the
// doubles it is an infinity or 0.0.
double power_of_ten(integer n);

// Creation; every result is new and normalised.
floating_number create(integer i);
floating_number create(const integer_number& i);
// 16 significant digits of x, truncated; a NaN or an infinity raises
// constraint_error.
floating_number create(double x);
floating_number create(integer f, integer e);
floating_number create(const integer_number& f, integer e);
floating_number create(integer f, const integer_number& e);
floating_number create(const integer_number& f, const integer_number& e);

// Selectors: the fields themselves, valid while f is unchanged.
const integer_number& fraction(const floating_number& f);
const integer_number& exponent(const floating_number& f);
natural size_fraction(const floating_number& f);
natural size_exponent(const floating_number& f);
natural decimal_places_fraction(const floating_number& f);
natural decimal_places_exponent(const floating_number& f);
bool positive(const floating_number& f);
bool negative(const floating_number& f);
integer sign(const floating_number& f);
// Whether the fraction is null or zero.
bool is_zero(const floating_number& f);
floating_number absval(const floating_number& f);

// Comparisons by value.
bool equal(const floating_number& f1, const floating_number& f2);
bool equal(const floating_number& f, double x);
bool operator<(const floating_number& f1, const floating_number& f2);
bool operator<(double x, const floating_number& f);
bool operator<(const floating_number& f, double x);
bool operator>(const floating_number& f1, const floating_number& f2);
bool operator>(double x, const floating_number& f);
bool operator>(const floating_number& f, double x);

// Conversions to doubles: from the top three words of the fraction, the
// third rounding up only when it exceeds 50000000 (round) or never (trunc).
// Magnitudes beyond the doubles give an infinity, below them 0.0.
double round(const floating_number& f);
double trunc(const floating_number& f);

// Precision control: k words (at most the size, else constraint_error)
// removed from the bottom of the left-normalised fraction, rounded (halves
// up) or chopped; expand adds k zero words on top; set_size rounds or
// expands to size s. The in-place trunc does not normalise its result.
floating_number round(const floating_number& f, natural k);
void round_in_place(floating_number& f, natural k);
floating_number trunc(const floating_number& f, natural k);
void trunc_in_place(floating_number& f, natural k);
floating_number expand(const floating_number& f, natural k);
void expand_in_place(floating_number& f, natural k);
void set_size(floating_number& f, natural s);

void copy(const floating_number& f1, floating_number& f2);
void clear(floating_number& f);

// Arithmetic returning new numbers.
floating_number operator+(const floating_number& f1, const floating_number& f2);
floating_number operator+(const floating_number& f, double x);
floating_number operator+(double x, const floating_number& f);
floating_number operator+(const floating_number& f);
floating_number operator-(const floating_number& f1, const floating_number& f2);
floating_number operator-(const floating_number& f, double x);
floating_number operator-(double x, const floating_number& f);
floating_number operator-(const floating_number& f);
floating_number operator*(const floating_number& f1, const floating_number& f2);
floating_number operator*(const floating_number& f, double x);
floating_number operator*(double x, const floating_number& f);
floating_number operator/(const floating_number& f1, const floating_number& f2);
floating_number operator/(const floating_number& f, double x);
floating_number operator/(double x, const floating_number& f);

// Integer powers by repeated multiplication (n > 0) or division of one
// (n < 0). f ** 0 is one: of size 2 (create(1.0)) for a hardware exponent,
// of size 0 (create(1, 0)) for a multiprecision one. A multiprecision
// exponent beyond the 32-bit range raises constraint_error.
floating_number power(const floating_number& f, const natural_number& n);
floating_number power(const floating_number& f, integer n);
floating_number power(const floating_number& f, const integer_number& n);
floating_number power(double x, const natural_number& n);
floating_number power(double x, const integer_number& n);

// In-place arithmetic.
void add(floating_number& f1, const floating_number& f2);
void add(floating_number& f, double x);
void sub(floating_number& f1, const floating_number& f2);
void sub(floating_number& f, double x);
void mul(floating_number& f1, const floating_number& f2);
void mul(floating_number& f, double x);
void div(floating_number& f1, const floating_number& f2);
void div(floating_number& f, double x);
void min(floating_number& f);

}  // namespace quellix::multprec_floating_numbers

namespace quellix::abstract_ring {

// zero is create(0.0): fraction 0 and exponent 0; one is create(1.0):
// fraction 1 of size 2 and exponent 0.
template <>
struct number_traits<multprec_floating_numbers::floating_number>
    : real_traits<multprec_floating_numbers::floating_number> {
  static constexpr bool field = true;
  static bool is_zero(const multprec_floating_numbers::floating_number& f) noexcept {
    return multprec_floating_numbers::is_zero(f);
  }
  static multprec_floating_numbers::floating_number zero();
  static multprec_floating_numbers::floating_number one();
  static multprec_floating_numbers::floating_number create(integer i) {
    return multprec_floating_numbers::create(i);
  }
};

template <>
inline constexpr bool reuses_storage<multprec_floating_numbers::floating_number> = true;

}  // namespace quellix::abstract_ring
