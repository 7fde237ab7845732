#pragma once
// Reading a name from text and writing names. Every form without a file
// works on the current input or output.
//
// A name read by parse_symbol has at most 80 characters: a longer one raises
// symbol_table::invalid_symbol (rather than being cut, which could make two
// different names one unknown); the characters read so far stay consumed.
#include <string_view>

#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"

namespace quellix::symbol_table_io {

using symbol_table::symbol;
using text_files::file_type;

// Reads a word: blanks (and line ends) before it are passed over, its first
// character is always stored, and it ends before the next blank (or dlm), at
// the end of its line or after 80 characters. ch gives back the last
// character read; the line end that ended the word is not consumed.
void get(file_type& f, symbol& sb);
void get(file_type& f, char& ch, symbol& sb);
void get(file_type& f, symbol& sb, char dlm);
void get(file_type& f, char& ch, symbol& sb, char dlm);
void get(symbol& sb);
void get(char& ch, symbol& sb);
void get(symbol& sb, char dlm);
void get(char& ch, symbol& sb, char dlm);

// Reads the name of polynomial text that starts at ch: it ends before a line
// end, carriage return, blank or one of ) * + - ; ^, which ch then holds, or
// at the end of the file (ch is then its last character). '(' raises
// symbol_table::invalid_symbol. Reading passes over line ends.
void parse_symbol(file_type& f, char& ch, symbol& sb);
// The same over s from s[p]; p gives back the index of the character that
// ended the name, or s.size() at the end of s. p must index a character of s
// (else constraint_error).
void parse_symbol(std::string_view s, integer& p, symbol& sb);
// True for the characters that end a name of polynomial text (a line end
// among them, which the file form passes over).
bool ends_name(char ch);

// The name: the characters before the first blank.
void put(file_type& f, const symbol& sb);
void put(const symbol& sb);
// Each symbol of the table in order, each after one blank; no line end.
void write(file_type& f);
void write();

}  // namespace quellix::symbol_table_io
