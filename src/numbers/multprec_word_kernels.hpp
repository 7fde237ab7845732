#pragma once
// The fast exact kernels beneath the multiprecision numbers: the product
// and the quotient of arrays of words of base 10^8 (least significant
// first, every word in 0 .. 10^8 - 1). They give the very words of the
// schoolbook product and of the long division developed step by step,
// reached by other routes:
// - products of short operands by columns of pairs of words (digits of
//   base 10^16, 128-bit products), each column split into digits on its
//   own and carried once; of long ones by Karatsuba's three half products
//   above karatsuba_threshold words, and by blocks of the shorter operand's
//   length when the lengths differ;
// - quotients by Knuth's long division below division_threshold divisor
//   words (by pairs of words from three divisor words), and above it by
//   recursive division (two half quotients of three halves by two, each a
//   half division and one product), so a quotient costs a small multiple of
//   a product.
// Scratch space comes from thread_local arrays that keep their capacity: once
// they have grown to the operands' sizes, nothing allocates.
#include <cstddef>
#include <span>

#include "numbers/standard_natural_numbers.hpp"

namespace quellix::multprec_word_kernels {

using words = std::span<natural>;
using const_words = std::span<const natural>;

// Operand lengths in words from which the recursive forms take over.
constexpr std::size_t karatsuba_threshold = 40;
constexpr std::size_t division_threshold = 40;
// Routes of the short products: both operands of up to column_limit words,
// or the shorter one of up to column_short words, by columns of words;
// equal counts of pairs, up to square_limit words, by kernels unrolled for
// their length; others by rows of pairs, the longer operand taken chunk
// words at a time.
constexpr std::size_t column_limit = 5;
constexpr std::size_t column_short = 2;
constexpr std::size_t square_limit = 24;
constexpr std::size_t chunk = 256;

// r := a * b for nonempty a and b; r has at least a.size() + b.size()
// words, all of which are written, and overlaps neither operand.
void multiply(const_words a, const_words b, words r);

// q := u div v. v has n >= 2 words with a nonzero top word; u has
// q.size() + n words, of which the top one is zero (room for the scaling
// that normalises v). u and v are overwritten: below division_threshold
// divisor words, with the remainder in u(0 .. n) (zero words above it) and
// the divisor, both scaled by the same factor.
void divide(words u, words v, words q);

}  // namespace quellix::multprec_word_kernels
