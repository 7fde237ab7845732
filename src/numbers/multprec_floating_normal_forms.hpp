#pragma once
// The words of multiprecision floating numbers, read and written in place.
// Here are the word arrays of the fractions, the exponents on their
// hardware path (a value within one word, else the multiprecision
// integers), the decimal shifts of words, the normal forms and the removal
// of words that brings a result to its size. The conversions, the
// comparisons and the arithmetic of multprec_floating_numbers are built on
// these forms.
#include <cstddef>
#include <cstdint>
#include <span>

#include "numbers/multprec_floating_numbers.hpp"

namespace quellix::multprec_floating_normal_forms {

using multprec_floating_numbers::floating_number;
using multprec_integer_numbers::integer_number;

using wide = std::int64_t;
using index = std::ptrdiff_t;

// The base of the words, its half and its tenth, and the powers of ten
// within a word.
inline constexpr wide word_base = 100000000;
inline constexpr natural half_base = 50000000;
inline constexpr natural sub_base_word = 10000000;
inline constexpr wide power_of_ten_word[9] = {1,      10,      100,      1000,     10000,
                                              100000, 1000000, 10000000, 100000000};

// ---------------------------------------------------------------- words

inline std::span<const natural> words_of(const integer_number& x) { return x.magnitude().words(); }

// The index of the highest nonzero word, -1 for none.
inline index highest(std::span<const natural> a) {
  for (index i = static_cast<index>(a.size()) - 1; i >= 0; --i)
    if (a[static_cast<std::size_t>(i)] != 0) return i;
  return -1;
}

inline bool all_zero(std::span<const natural> a) { return highest(a) < 0; }

inline bool zero_fraction(const integer_number& x) { return all_zero(words_of(x)); }

// The words of x, made count long in x's own storage, as the record (plus,
// words).
std::span<natural> fraction_words(integer_number& x, bool plus, std::size_t count);
void assign_fraction(integer_number& x, bool plus, std::span<const natural> w);

// ------------------------------------------------------------- exponents

// The value of an exponent whose nonzero words fit in word 0 (null counts
// as 0): the hardware path of the arithmetic.
inline bool hardware(const integer_number& e, wide& v) {
  const auto w = words_of(e);
  const index h = highest(w);
  if (h > 0) return false;
  v = h < 0 ? 0 : (e.plus() ? w[0] : -static_cast<wide>(w[0]));
  return true;
}

// e := v in e's storage, with the words the integer of that value gets from
// create: one word below 10^8, two up to the 32-bit range, as many as it
// needs beyond.
void set_exponent(integer_number& e, wide v);
// e := e + k, in place on the hardware path.
void add_to_exponent(integer_number& e, wide k);

// The exponent of a result: e := E + shift, then + up, then + places, as
// the steps of the arithmetic add them one after the other (the removal of
// words, its carry into a new place, the normal form); E is a + b or a - b.
// While every partial value stays within one word the exponent is set once
// by its value, which is what each step would leave; otherwise the steps
// run on the multiprecision integers as they come.
struct exponent_steps {
  wide shift = 0;
  bool shifted = false;  // the shift is a step of its own, even when 0
  wide up = 0;
  wide places = 0;
};

void set_result_exponent(integer_number& e, const integer_number& a, const integer_number& b,
                         bool difference, const exponent_steps& s);

// ----------------------------------------------------------- normal forms

// Digits of a nonzero word below 10^8 that it lacks to have eight.
inline int missing_digits(natural x) {
  int t = 0;
  for (; x <= 9999999; x *= 10) ++t;
  return t;
}

// w := w + 1 in its lowest word, carrying up; false when the carry leaves
// the top word (every word was 99999999 and is now 0).
inline bool increment(std::span<natural> w) {
  for (natural& x : w) {
    if (++x < word_base) return true;
    x = 0;
  }
  return false;
}

// shift_up[t], 0 < t < 8: out := w times 10^t, word i being
// (w(i) mod 10^(8 - t)) 10^t + w(i - 1) div 10^(8 - t), w(-1) being `below`;
// the words go from the top down, so out may be w.
using shift_up_form = void (*)(const natural* w, std::size_t n, natural below, natural* out);
extern const shift_up_form shift_up[8];

// The normal form of the nonzero words w in place, as the integer
// shift_right makes it: the zero words at the bottom moved out, then the
// trailing decimal zeros of word 0 divided away from the whole array.
// Returns the number of decimal places removed.
natural normal_form(std::span<natural> w);
// The left normal form of the words w in place, as the integer shift_left
// makes it: the highest nonzero word moved to the top, then the whole array
// times 10^t until that word has eight digits. Returns the number of
// decimal places shifted; a zero array stays as it is.
natural left_normal_form(std::span<natural> w);

// Removes the trailing decimal zeros of a nonzero fraction into the
// exponent; the fraction keeps its word array.
void normalise(floating_number& f);
// f := the zero of create(0.0): fraction 0 and exponent 0, in f's storage.
void set_zero(floating_number& f);
floating_number zero_number();

// ------------------------------------------------------ precision control

// f with its k lowest words removed from the left-normalised fraction,
// rounded from 50000000 on in the first dropped word or chopped, in place
// and not normalised.
void remove_words(floating_number& f, natural k, bool rounding);
// Rounds a result to size S when its fraction grew beyond it, else
// normalises it.
void fit(floating_number& f, natural S);

}  // namespace quellix::multprec_floating_normal_forms
