/*
 * Reads and writes signed integers by handling the sign here and leaving the digits to the
 * natural-number routines. Each reader ends in signed_number, which joins the sign it saw to the
 * natural it read. x is assigned last, so it keeps its old value when reading the digits raises.
 * The writers without a width send the string built by text to a file or into the caller's string.
 */
#include "numbers/multprec_integer_numbers_io.hpp"

#include <cstdint>

#include "numbers/characters_and_numbers.hpp"
#include "numbers/multprec_natural_numbers_io.hpp"

namespace quellix::multprec_integer_numbers_io {

namespace mnn = multprec_natural_numbers;
namespace mnio = multprec_natural_numbers_io;
namespace mint = multprec_integer_numbers;

namespace {

// A new integer of the plus flag and n, negated when a '-' was read.
integer_number signed_number(bool minus, mnn::natural_number n) {
  integer_number x(true, std::move(n));
  if (minus) mint::min(x);
  return x;
}

std::string text(const integer_number& x) {
  if (x.is_null()) return "0";
  std::string out = mint::negative(x) ? "-" : "";
  out += mnio::text(x.magnitude());
  return out;
}

// A count of zero or less writes nothing; cast to size_t, a negative count would become a huge
// length.
void put_blanks(text_files::file_type& file, std::int64_t count) {
  if (count > 0) text_files::put(file, std::string(static_cast<std::size_t>(count), ' '));
}

}  // namespace

void get(text_files::file_type& file, char& c, integer_number& x) {
  if (c == ' ') c = characters_and_numbers::skip_spaces(file);
  bool minus = false;
  if (c == '+' || c == '-') {
    // The sign is noted before c is overwritten, since the natural reader must find the first
    // digit in c: "-12" hands it '1' with minus set.
    minus = c == '-';
    text_files::get(file, c);
  }
  mnn::natural_number n;
  mnio::get(file, c, n);
  x = signed_number(minus, std::move(n));
}

void get(char& c, integer_number& x) { get(text_files::current_input(), c, x); }

void get(text_files::file_type& file, integer_number& x) {
  char c = characters_and_numbers::skip_spaces(file);
  if (c == ' ') c = characters_and_numbers::skip_spaces(file);
  get(file, c, x);
}

void get(integer_number& x) { get(text_files::current_input(), x); }

void get(std::string_view s, integer_number& x) {
  // The digits after a leading sign keep their places: the sign's place
  // belongs to the top group, where only digits count.
  const bool minus = !s.empty() && s.front() == '-';
  mnn::natural_number n;
  mnio::get(s, n);
  x = signed_number(minus, std::move(n));
}

void put(text_files::file_type& file, const integer_number& x) { text_files::put(file, text(x)); }
void put(const integer_number& x) { put(text_files::current_output(), x); }
void put(std::string& s, const integer_number& x) { mnio::put_into(s, text(x)); }

void put(text_files::file_type& file, const integer_number& x, natural dp) {
  if (x.is_null()) {
    put_blanks(file, std::int64_t{dp} - 1);
    text_files::put(file, '0');
  } else if (mint::negative(x)) {
    // The sign takes one place: dp = 6 and x = -123 give 6 - 3 - 1 = 2 blanks. A number wider than
    // dp is written in full.
    put_blanks(file, std::int64_t{dp} - mint::decimal_places(x) - 1);
    put(file, x);
  } else {
    mnio::put(file, x.magnitude(), dp);
  }
}

void put(const integer_number& x, natural dp) { put(text_files::current_output(), x, dp); }

}  // namespace quellix::multprec_integer_numbers_io
