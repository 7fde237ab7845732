#pragma once
// Text forms of multiprecision naturals: plain decimal digits, on text files
// (the forms without a file use the current input or output) and in strings.
//
// Reading from a file starts with a character c already read: while c is a
// decimal digit it is taken, and the next character is read passing over
// underscores ('123_456' reads as 123456); a number never continues onto the
// next line. c comes back as the first non-digit read (already consumed), or
// as the last digit when the number ended at a line end. A number of any
// length is read whole. When c is not a digit, n becomes the empty number.
//
// A string of digits is cut into groups of eight from its end, each group one
// word; the string counts as indexed from 1, so it gives size() / 8 + 1 words
// (the top one zero when the length is a multiple of 8), and an empty string
// gives the one-word zero. Every character takes its place in its group and
// only the digits count.
//
// Writing: the digits without leading zeros, "0" for zero. The string forms
// write from index 0 on and leave the rest of the string as it was; a string
// too short for the text raises constraint_error and is left unchanged.
#include <span>
#include <string>
#include <string_view>

#include "numbers/multprec_natural_numbers.hpp"
#include "numbers/text_files.hpp"

namespace quellix::multprec_natural_numbers_io {

using multprec_natural_numbers::natural_number;

// Module initialisation: the number of digits per word from the natural
// numbers' exponent. Calling it again changes nothing.
void initialise();
natural expo();

void get(text_files::file_type& file, char& c, natural_number& n);
void get(char& c, natural_number& n);
// Skips blanks first; the character that ends the number is not handed back.
void get(text_files::file_type& file, natural_number& n);
void get(natural_number& n);
void get(std::string_view s, natural_number& n);

void put(text_files::file_type& file, const natural_number& n);
void put(const natural_number& n);
void put(std::string& s, const natural_number& n);
// Every word as exactly eight digits, from the last index down.
void put(text_files::file_type& file, std::span<const natural> a);
void put(std::span<const natural> a);
void put(std::string& s, std::span<const natural> a);
// dp - decimal_places(n) blanks (none when that is not positive), then n.
void put(text_files::file_type& file, const natural_number& n, natural dp);
void put(const natural_number& n, natural dp);

// The text that put writes for n (shared with the integer text forms).
std::string text(const natural_number& n);
// Writes text into s from index 0, or raises constraint_error when s is
// shorter than text.
void put_into(std::string& s, std::string_view text);

}  // namespace quellix::multprec_natural_numbers_io
