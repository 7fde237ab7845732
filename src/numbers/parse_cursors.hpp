#pragma once
// The two sources of the number readers of polynomial text: a file with one
// character in hand, and a place in a string. Both readers of numbers,
// standard_parse_numbers and multprec_parse_numbers, walk their text through
// these cursors, so the file and string forms share one reading algorithm.
#include <string_view>

#include "numbers/characters_and_numbers.hpp"
#include "numbers/standard_parse_numbers.hpp"
#include "numbers/text_files.hpp"

namespace quellix::parse_cursors {

// The character in hand of a file: advancing tests for the end of the file
// first, and the end of the file ends what is being read.
struct file_cursor {
  text_files::file_type& file;
  char& ch;
  bool ended = false;

  bool valid() const { return !ended; }
  char current() const { return ch; }
  bool advance() {
    if (text_files::end_of_file(file)) {
      ended = true;
      return false;
    }
    text_files::get(file, ch);
    return true;
  }
  // Takes the next character whatever comes: end_error at the end.
  void consume() { text_files::get(file, ch); }
  void skip() { standard_parse_numbers::skip_spaces_and_cr(file, ch); }
};

// A place in a string.
struct string_cursor {
  std::string_view s;
  integer& p;

  bool valid() const { return p >= 0 && static_cast<std::size_t>(p) < s.size(); }
  char current() const { return s[static_cast<std::size_t>(p)]; }
  bool advance() {
    ++p;
    return valid();
  }
  void consume() { ++p; }
  void skip() { standard_parse_numbers::skip_spaces_and_cr(s, p); }
};

inline bool is_digit(char c) { return characters_and_numbers::convert(c) < 10; }

// Blanks, an optional sign, blanks, digits: the sign is '+' when none is
// read, and every digit goes to run.add(d); the end of the text ends the
// number.
template <class Cursor, class Run>
void read_integer(Cursor& c, char& sign, Run& run) {
  sign = '+';
  run = Run{};
  c.skip();
  if (!c.valid()) return;
  if (c.current() == '+' || c.current() == '-') {
    sign = c.current();
    if (!c.advance()) return;
    c.skip();
  }
  while (c.valid() && is_digit(c.current())) {
    run.add(characters_and_numbers::convert(c.current()));
    if (!c.advance()) break;
  }
}

}  // namespace quellix::parse_cursors
