#pragma once
// Moves a text file forward to just after a banner, and reads a count that
// follows on the same line. The files of the library are sections introduced
// by banners ("THE SOLUTIONS : " between a system and its solutions); a
// reader scans past whatever precedes the section it wants and decides itself
// what a missing banner means.
//
// A banner is matched exactly, character by character, against the
// characters that reading gives: line ends are passed over and never take
// part in a match, so a banner split over two lines is found. Every
// occurrence is found, also one that starts inside a partial match ("ab" in
// "aab").
#include <string_view>

#include "numbers/standard_natural_numbers.hpp"
#include "numbers/text_files.hpp"

namespace quellix::file_scanning {

// Reads characters until ch has been read (true) or the file has ended
// (false).
bool scan(text_files::file_type& file, char ch);

// Reads characters until the whole banner has been read (true: the file
// stands right after its last character) or the file has ended (false).
// A failure of the input ends the search with false; so does an empty
// banner.
bool scan(text_files::file_type& file, std::string_view banner);

// The same, but gives false at the end of the current line, whose line end
// is not consumed.
bool scan_line(text_files::file_type& file, std::string_view banner);

// scan for the banner; when it is found, also skips the rest of its line,
// so the file stands at the start of the next line.
bool scan_and_skip(text_files::file_type& file, std::string_view banner);

// Reads the rest of the current line (its line end is not consumed) and
// returns the number formed by all its digits: " 12 x3" gives 123, a line
// without digits 0. A number past 2147483647 raises constraint_error.
natural scan_line_for_number(text_files::file_type& file);

}  // namespace quellix::file_scanning
