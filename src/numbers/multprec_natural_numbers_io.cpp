/*
 * Converts natural numbers to and from decimal text, eight digits to a word. Input is cut into
 * groups from its right end, so that each group converts to one word; output pads every word below
 * the leading one to eight digits. Forms without a file pass the current input or output to the
 * file form. Numbers are written through text, which drops zero words at the top, and bare arrays
 * through text_of_words, which keeps them.
 */
#include "numbers/multprec_natural_numbers_io.hpp"

#include <algorithm>
#include <cstdint>

#include "numbers/characters_and_numbers.hpp"

namespace quellix::multprec_natural_numbers_io {

namespace can = characters_and_numbers;
namespace mnn = multprec_natural_numbers;

namespace {

// Only expo() reports this value; the grouping and padding here use a fixed 8, so changing it
// would not change the text.
natural digits_per_word = 8;

// Appends the word w as exactly eight digits.
void append_word(std::string& out, natural w) {
  // A larger word would lose its upper digits in the fixed eight places, and a negative one would
  // give characters that are not digits.
  if (w < 0 || w >= mnn::base()) throw constraint_error("coefficient word outside 0 .. 99999999");
  char digits[8];
  for (int i = 7; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + w % 10);
    w /= 10;
  }
  out.append(digits, 8);
}

// The digit string cut into groups of eight from its end, one word each,
// giving ceil(k / 8) words for k digits.
natural_number from_digits(std::string_view digits) {
  const std::size_t groups = (digits.size() + 7) / 8;
  multprec_natural_coefficients::array_of_naturals words(groups, 0);
  for (std::size_t j = 0; j < groups; ++j) {
    const std::size_t end = digits.size() - 8 * j;
    // Only the topmost group can be short: "123456789" gives "23456789" for word 0 and "1" for
    // word 1.
    const std::size_t begin = end >= 8 ? end - 8 : 0;
    words[j] = can::convert(digits.substr(begin, end - begin));
  }
  return natural_number(std::move(words));
}

std::string text_of_words(std::span<const natural> a) {
  std::string out;
  out.reserve(8 * a.size());
  for (std::size_t i = a.size(); i > 0; --i) append_word(out, a[i - 1]);
  return out;
}

}  // namespace

void initialise() { digits_per_word = mnn::exponent(); }
natural expo() { return digits_per_word; }

void get(text_files::file_type& file, char& c, natural_number& n) {
  std::string digits;
  while (can::convert(c) < 10) {
    digits.push_back(c);
    // At the end of the line nothing more is read, so c keeps the last digit; otherwise it ends as
    // the first character that is not part of the number.
    if (text_files::end_of_line(file)) break;
    c = can::skip_underscores(file);
  }
  if (digits.empty()) {
    mnn::clear(n);
  } else {
    n = from_digits(digits);
  }
}

void get(char& c, natural_number& n) { get(text_files::current_input(), c, n); }

void get(text_files::file_type& file, natural_number& n) {
  char c = can::skip_spaces(file);
  get(file, c, n);
}

void get(natural_number& n) { get(text_files::current_input(), n); }

void get(std::string_view s, natural_number& n) {
  // Groups of eight places from the end; every character takes a place.
  const std::size_t count = s.size() / 8 + 1;
  // One word more than needed when the length is a multiple of eight: 16 characters give three
  // words, the top one zero. An empty string gives a single zero word.
  multprec_natural_coefficients::array_of_naturals words(count, 0);
  for (std::size_t j = 0; 8 * j < s.size(); ++j) {
    const std::size_t end = s.size() - 8 * j;
    const std::size_t begin = end >= 8 ? end - 8 : 0;
    words[j] = can::convert(s.substr(begin, end - begin));
  }
  n = natural_number(std::move(words));
}

std::string text(const natural_number& n) {
  std::span<const natural> words = n.words();
  std::string out;
  std::size_t i = words.size();
  while (i > 0 && words[i - 1] == 0) --i;
  if (i == 0) return "0";
  out = can::convert(words[i - 1]);
  // The leading word is written without padding and the rest with it: the words (5, 12) give
  // "1200000005".
  for (--i; i > 0; --i) append_word(out, words[i - 1]);
  return out;
}

// The string keeps its length: the number goes to the front and the characters after it stay as
// they were.
void put_into(std::string& s, std::string_view text) {
  if (text.size() > s.size()) throw constraint_error("string too short for the number");
  std::copy(text.begin(), text.end(), s.begin());
}

void put(text_files::file_type& file, const natural_number& n) { text_files::put(file, text(n)); }
void put(const natural_number& n) { put(text_files::current_output(), n); }
void put(std::string& s, const natural_number& n) { put_into(s, text(n)); }

void put(text_files::file_type& file, std::span<const natural> a) {
  text_files::put(file, text_of_words(a));
}
void put(std::span<const natural> a) { put(text_files::current_output(), a); }
void put(std::string& s, std::span<const natural> a) { put_into(s, text_of_words(a)); }

void put(text_files::file_type& file, const natural_number& n, natural dp) {
  // Pads on the left up to dp places, so 42 with dp = 5 gets three blanks. A number with more
  // digits than dp is written in full.
  const std::int64_t blanks = std::int64_t{dp} - mnn::decimal_places(n);
  if (blanks > 0) text_files::put(file, std::string(static_cast<std::size_t>(blanks), ' '));
  put(file, n);
}

void put(const natural_number& n, natural dp) { put(text_files::current_output(), n, dp); }

}  // namespace quellix::multprec_natural_numbers_io
