#pragma once
// The two sources of the number readers of polynomial text: a file with one
// character in hand, and a place in a string. Both readers of numbers,
// standard_parse_numbers and multprec_parse_numbers, walk their text through
// these cursors, so the file and string forms share one reading algorithm.
#include <string_view>

#include "numbers/standard_parse_numbers.hpp"
#include "numbers/text_files.hpp"

namespace quellix::parse_cursors {

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

inline bool is_blank(char c) { return c == ' ' || c == '\r' || c == '\n'; }

// The character in hand of a file: advancing tests for the end of the file
// first, and the end of the file ends what is being read. The characters
// that the file has read ahead are taken in place; a line end, or the end
// of what was read ahead, goes through the file's own reading. The file and
// the caller's character are brought up to date before the file reads and
// when the cursor is done (an exception included).
class file_cursor {
 public:
  file_cursor(text_files::file_type& file, char& ch) : file_(file), out_(ch), ch_(ch) { look(); }
  ~file_cursor() { pass(); }
  file_cursor(const file_cursor&) = delete;
  file_cursor& operator=(const file_cursor&) = delete;

  bool valid() const { return !ended_; }
  char current() const { return ch_; }
  bool advance() {
    if (take()) [[likely]]
      return true;
    pass();
    const bool more = !text_files::end_of_file(file_);
    if (more) {
      text_files::get(file_, out_);
    } else {
      ended_ = true;
    }
    look();
    return more;
  }
  // Takes the next character whatever comes: end_error at the end.
  void consume() {
    if (take()) [[likely]]
      return;
    pass();
    text_files::get(file_, out_);
    look();
  }
  // Blanks, carriage returns and line ends, up to the end of the file.
  void skip() {
    while (is_blank(ch_)) {
      if (take()) [[likely]]
        continue;
      pass();
      standard_parse_numbers::skip_spaces_and_cr(file_, out_);
      look();
      return;
    }
  }
  // Every digit from the one in hand on goes to run.add(d), as advance
  // takes them; the character after them stays in hand (the last digit at
  // the end of the file).
  // The loop works on copies of the run and the place, kept in registers.
  template <class Run>
  void digits(Run& run) {
    Run r = run;
    const char* p = next_;
    char c = ch_;
    while (is_digit(c)) {
      r.add(static_cast<natural>(c - '0'));
      if (p != last_ && *p != '\n') [[likely]] {
        c = *p++;
        continue;
      }
      next_ = p;
      ch_ = c;
      const bool more = advance();
      p = next_;
      c = ch_;
      if (!more) break;
    }
    next_ = p;
    ch_ = c;
    run = r;
  }

 private:
  // The next character read ahead when it is no line end: what get takes.
  bool take() {
    if (next_ == last_ || *next_ == '\n') return false;
    ch_ = *next_++;
    return true;
  }
  void look() {
    const std::string_view v = file_.ahead();
    first_ = next_ = v.data();
    last_ = v.data() + v.size();
    ch_ = out_;
  }
  void pass() {
    file_.skip(static_cast<std::size_t>(next_ - first_));
    first_ = next_;
    out_ = ch_;
  }

  text_files::file_type& file_;
  char& out_;  // the caller's character in hand
  char ch_;
  bool ended_ = false;
  const char* first_ = nullptr;  // the first character ahead not passed yet
  const char* next_ = nullptr;   // the next character to take
  const char* last_ = nullptr;   // the end of what was read ahead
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
  template <class Run>
  void digits(Run& run) {
    while (valid() && is_digit(current())) {
      run.add(static_cast<natural>(current() - '0'));
      if (!advance()) break;
    }
  }
};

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
  c.digits(run);
}

}  // namespace quellix::parse_cursors
