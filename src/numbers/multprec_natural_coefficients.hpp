#pragma once
// The digit engine beneath every multiprecision number: arithmetic on bare
// arrays of words, each word holding eight decimal digits (base 10^8), the
// least significant word first, indexed from 0. The module knows nothing of
// signs, exponents or heap records and keeps no state.
//
// Arrays may carry zero words at the top; the comparisons work by value and
// the operations that must know the true length look for the highest nonzero
// word first. Word products are formed in 64-bit arithmetic, so no
// intermediate can overflow. Preconditions that the arithmetic relies on
// (factor and divisor ranges, room for a product, a divisor of at least two
// words with a nonzero top word, a nonzero dividend) are checked and a
// violation raises constraint_error: no call reads or writes outside the
// arrays it is given.
#include <span>
#include <vector>

#include "numbers/errors.hpp"
#include "numbers/standard_natural_numbers.hpp"

namespace quellix::multprec_natural_coefficients {

using array_of_naturals = std::vector<natural>;
using words = std::span<natural>;
using const_words = std::span<const natural>;

constexpr natural radix() { return 10; }
constexpr natural exponent() { return 8; }
constexpr natural base() { return 100000000; }

// Same index range and the same words.
bool equal(const_words a, const_words b);
// Value comparisons of arrays of any lengths (zero words at the top count
// for nothing); equal values give false.
bool less(const_words a, const_words b);
bool greater(const_words a, const_words b);

// Moves the value up until the top word has eight digits; returns the number
// of decimal places shifted (0 for an all-zero array, which is unchanged).
natural shift_left(words a);
// Moves the value down until word 0 is not divisible by 10; returns the
// number of decimal places shifted. The array keeps its length.
natural shift_right(words a);

// a := a + d, the carry running up from word 0 and stopping as soon as it is
// 0; a carry out of the last word is dropped. d >= 0.
void add(words a, natural d);
// a := a + b over a's words; a carry out of a's last word is dropped.
void add(words a, const_words b);
// a := a - b for a >= b; words of b above a's last index are not read and a
// borrow out of a's last word is dropped.
void sub(words a, const_words b);

// Every word in order: t := f*a(i) + carry, a(i) := t mod 10^8, carry :=
// t div 10^8; returns the carry out of the last word. 0 <= f <= 21.
natural mul_fact(words a, natural f);
// a := a * f for 0 <= f < 10^8; the last two words of a are not read, they
// are room for the product (an array of one or two words becomes zero).
void mul(words a, natural f);
// The product of two nonempty arrays, indexed 0 .. max(h, a's last index)
// with h the highest nonzero word of the product: never shorter than a.
array_of_naturals mul(const_words a, const_words b);
// The same product in full into r, which has at least la + lb + 2 words
// (la, lb the last indices): every word of r is written, and r may not
// overlap a or b. Allocates nothing.
void mul(const_words a, const_words b, words r);
// a(i) += lo with carry into a(i+1); a(i+1) += hi with carry into a(i+2);
// a(i+2) += that carry and c, without reduction. Needs i + 2 <= a's last.
void acc_add(words a, natural i, natural hi, natural lo, natural c);

// a := a div d for 1 <= d <= 21; returns a mod d.
natural small_div(words a, natural d);
// q := a div d (q has a's length), returns a mod d; 1 <= d <= 21.
natural small_div(const_words a, natural d, words q);
// q := a div d for a nonzero a and 1 <= d < 10^8, returns a mod d. q must
// hold the quotient (at least up to a's highest nonzero word); its higher
// words become 0.
natural big_div(const_words a, natural d, words q);
// The same with the quotient written back into a.
natural big_div(words a, natural d);

// Long division of a nonzero a by b, b of at least two words whose last word
// is nonzero: q := a div b within q's range (the caller sizes q; the steps
// stop at a quotient word above q's last index), r := a mod b with b's range.
void div(const_words a, const_words b, words q, array_of_naturals& r);
// The same with the quotient written back into a (q taken with a's range).
void div(words a, const_words b, array_of_naturals& r);

}  // namespace quellix::multprec_natural_coefficients
