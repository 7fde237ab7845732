/*
 * Reads and writes symbols one character at a time on top of text_files. The get forms read a
 * plain word and all end in the one that takes f, ch, sb and dlm. The parse_symbol forms read a
 * name of polynomial text from a file or a string and share ends_name and store_name_character.
 * The forms without a file pass on the current input or output.
 */
#include "numbers/symbol_table_io.hpp"

#include <cstdint>

namespace quellix::symbol_table_io {

namespace {

constexpr char no_delimiter = ' ';  // a blank ends a word anyway

// Stores ch at the next free place of sb, after checking that the name is
// neither a call nor longer than a symbol holds.
void store_name_character(symbol& sb, natural& k, char ch) {
  if (ch == '(') throw symbol_table::invalid_symbol("'(' in a name");
  // k counts the places already filled, so the 80th character is stored and the 81st raises.
  if (k == symbol_table::symbol_size)
    throw symbol_table::invalid_symbol("name longer than 80 characters");
  sb(++k) = ch;
}

}  // namespace

bool ends_name(char ch) {
  switch (ch) {
    case '\n':
    case '\r':
    case ' ':
    case ')':
    case '*':
    case '+':
    case '-':
    case ';':
    case '^':
      return true;
    default:
      return false;
  }
}

void get(file_type& f, symbol& sb) { get(f, sb, no_delimiter); }

void get(file_type& f, char& ch, symbol& sb) { get(f, ch, sb, no_delimiter); }

// The blank or dlm that ends the word is taken from f and lost here, since ch is local.
void get(file_type& f, symbol& sb, char dlm) {
  char ch = ' ';
  text_files::get(f, ch);
  get(f, ch, sb, dlm);
}

void get(file_type& f, char& ch, symbol& sb, char dlm) {
  sb = symbol();
  while (ch == ' ') text_files::get(f, ch);
  natural k = 1;
  sb(k) = ch;
  if (text_files::end_of_line(f)) return;
  // A word of more than 80 characters is split: the rest stays unread and starts the next word.
  while (k < symbol_table::symbol_size) {
    text_files::get(f, ch);
    if (ch == ' ' || ch == dlm) return;
    sb(++k) = ch;
    if (text_files::end_of_line(f)) return;
  }
}

void get(symbol& sb) { get(text_files::current_input(), sb); }
void get(char& ch, symbol& sb) { get(text_files::current_input(), ch, sb); }
void get(symbol& sb, char dlm) { get(text_files::current_input(), sb, dlm); }
void get(char& ch, symbol& sb, char dlm) { get(text_files::current_input(), ch, sb, dlm); }

// ch must already have been taken from f. With ch = 'x' and "\ny+" still ahead, the name becomes
// "xy" and ch ends as '+'. When ch itself ends a name, sb is left blank and nothing is read.
void parse_symbol(file_type& f, char& ch, symbol& sb) {
  sb = symbol();
  natural k = 0;
  while (!ends_name(ch)) {
    store_name_character(sb, k, ch);
    // The next raw character, when it is neither a line end nor the end,
    // is the one that get takes.
    const int next = f.look();
    if (next >= 0 && next != '\n') [[likely]] {
      f.skip();
      ch = static_cast<char>(next);
      continue;
    }
    if (text_files::end_of_file(f)) return;
    text_files::get(f, ch);
  }
}

void parse_symbol(std::string_view s, integer& p, symbol& sb) {
  const auto size = static_cast<std::int64_t>(s.size());
  // p may finish at s.size(), so the size itself must not exceed 2147483647.
  if (p < 0 || p >= size || size > 2147483647)
    throw constraint_error("position outside the string");
  sb = symbol();
  natural k = 0;
  // p moves on after a character is stored, so when storing throws, p still indexes the rejected
  // character.
  for (; p < size; ++p) {
    const char ch = s[static_cast<std::size_t>(p)];
    if (ends_name(ch)) return;
    store_name_character(sb, k, ch);
  }
}

void put(file_type& f, const symbol& sb) {
  text_files::put(
      f, std::string_view(sb.places.data(), static_cast<std::size_t>(symbol_table::length(sb))));
}

void put(const symbol& sb) { put(text_files::current_output(), sb); }

void write(file_type& f) {
  for (natural i = 1; i <= symbol_table::number(); ++i) {
    text_files::put(f, ' ');
    put(f, symbol_table::get(i));
  }
}

void write() { write(text_files::current_output()); }

}  // namespace quellix::symbol_table_io
