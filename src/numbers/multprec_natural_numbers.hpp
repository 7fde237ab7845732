#pragma once
// Unbounded natural numbers over the coefficient arrays of
// multprec_natural_coefficients (words of base 10^8, least significant
// first).
//
// A natural_number owns its words. A default-constructed number is the empty
// number (no words), which counts as zero everywhere; a number with words has
// size + 1 of them and may carry zero words at its top: sizes are not trimmed,
// and the size of a result follows from the sizes of its operands as each
// operation says. Comparisons, conversions and the text forms work by value;
// size, empty and coefficients show the representation.
//
// Operators return new numbers; the in-place procedures replace their first
// argument; copy makes a deep copy and clear leaves the empty number.
//
// Hardware operands h are naturals: a negative h raises constraint_error, and
// so does h >= 10^8 in products, quotients and remainders, a difference whose
// first operand is smaller than the second, and a value too large for a
// hardware natural. Division by zero raises constraint_error and changes
// nothing.
#include <span>
#include <utility>

#include "numbers/multprec_natural_coefficients.hpp"

namespace quellix::multprec_natural_numbers {

using multprec_natural_coefficients::array_of_naturals;

class natural_number {
 public:
  natural_number() = default;
  // A number with exactly these words (an empty array gives the empty
  // number). Words outside 0 .. 10^8 - 1 raise constraint_error.
  explicit natural_number(array_of_naturals words);
  natural_number(const natural_number&) = default;
  natural_number& operator=(const natural_number&) = default;
  natural_number(natural_number&& other) noexcept : words_(std::exchange(other.words_, {})) {}
  natural_number& operator=(natural_number&& other) noexcept {
    words_ = std::exchange(other.words_, {});
    return *this;
  }
  ~natural_number() = default;

  bool is_empty() const { return words_.empty(); }
  // The words 0 .. size, for the kernels of the number modules; an empty
  // number has none.
  std::span<const natural> words() const { return words_; }
  std::span<natural> words() { return words_; }
  // Appends a word at the top (a number that grows by one word).
  void extend(natural word) { words_.push_back(word); }
  // Makes the number count words long, new words zero, in the storage it
  // has when that is large enough: the in-place arithmetic of the number
  // modules writes its results so and allocates only to grow.
  void resize(std::size_t count) { words_.resize(count, 0); }
  // Makes the words a copy of w, in the storage the number has.
  void assign(std::span<const natural> w) { words_.assign(w.begin(), w.end()); }

 private:
  array_of_naturals words_;
};

// Module initialisation: sets the constants below from the coefficient
// module. Calling it again changes nothing.
void initialise();
natural radix();     // 10
natural base();      // 10^8
natural exponent();  // 8, decimal digits per word

// Construction and queries.
array_of_naturals create_coefficients(natural h);  // one word below 10^8, else two
natural_number create(natural h);
natural_number create(std::span<const natural> a);        // a's words, not trimmed
natural create(const natural_number& n);                  // the value; empty gives 0
array_of_naturals coefficients(const natural_number& n);  // (0) for empty
natural coefficient(const natural_number& n, natural i);  // 0 beyond the size
natural size(const natural_number& n);                    // last index; 0 when empty
bool empty(const natural_number& n);
natural decimal_places(natural h);  // digits of h, 0 for 0
natural decimal_places(const natural_number& n);

// Comparisons by value.
bool equal(const natural_number& n, natural h);
bool equal(const natural_number& x, const natural_number& y);
bool operator<(const natural_number& n, natural h);
bool operator<(natural h, const natural_number& n);
bool operator<(const natural_number& x, const natural_number& y);
bool operator>(const natural_number& n, natural h);
bool operator>(natural h, const natural_number& n);
bool operator>(const natural_number& x, const natural_number& y);

// Copy and release.
void copy(const natural_number& x, natural_number& y);
void copy(natural h, natural_number& n);
void clear(natural_number& n);

// Arithmetic returning new numbers.
natural_number operator+(const natural_number& n, natural h);
natural_number operator+(natural h, const natural_number& n);
natural_number operator+(const natural_number& x, const natural_number& y);
natural_number operator+(const natural_number& n);
natural_number operator-(const natural_number& n, natural h);
natural_number operator-(natural h, const natural_number& n);
natural_number operator-(const natural_number& x, const natural_number& y);
natural_number operator-(const natural_number& n);  // a copy: a natural has no sign
natural_number operator*(const natural_number& n, natural h);
natural_number operator*(natural h, const natural_number& n);
natural_number operator*(const natural_number& x, const natural_number& y);
// Powers by repeated multiplication, base first.
natural_number power(const natural_number& n, natural h);
natural_number power(natural h, const natural_number& e);
natural_number power(const natural_number& x, const natural_number& e);
natural_number operator/(const natural_number& n, natural h);
natural operator/(natural h, const natural_number& n);
natural_number operator/(const natural_number& x, const natural_number& y);
natural rmd(const natural_number& n, natural h);
natural rmd(natural h, const natural_number& n);
natural_number rmd(const natural_number& x, const natural_number& y);
void div(const natural_number& n, natural h, natural_number& q, natural& r);
void div(const natural_number& x, const natural_number& y, natural_number& q, natural_number& r);

// In-place procedures.
void add(natural_number& n, natural h);
void add(natural_number& x, const natural_number& y);
void sub(natural_number& n, natural h);
void sub(natural_number& x, const natural_number& y);
void mul(natural_number& n, natural h);
void mul(natural_number& x, const natural_number& y);
void min(natural_number& n);  // no effect
// n := n div h; returns n mod h.
natural div(natural_number& n, natural h);
void div(natural_number& x, const natural_number& y);
void div(natural_number& x, const natural_number& y, natural_number& r);
void mul_radix(natural_number& n, natural k);  // n := n * 10^k
// The decimal normalisations of the coefficient module on n's words;
// 0 for an empty n.
natural shift_left(natural_number& n);
natural shift_right(natural_number& n);

}  // namespace quellix::multprec_natural_numbers
