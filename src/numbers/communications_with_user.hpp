#pragma once
// The dialogue of the interactive drivers with a user: yes/no questions,
// menus of one-character answers, and the names of the files to read and to
// write. All reading is from the current input, all writing to the current
// output. A wrong answer or a file that cannot be opened never ends the
// dialogue: the user is told why and asked again. The end of the input while
// the dialogue reads raises end_error.
//
// A name typed by the user opens exactly the file of that name; it is never
// handed to a shell.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "numbers/text_files.hpp"

namespace quellix::communications_with_user {

// A string on the heap; null stands for no string. The operations that
// report the name of the file they opened hand over a new one.
using link_to_string = std::unique_ptr<std::string>;

// Reads at most max characters of the next line of the file. A line that
// fits is read with its line end; the rest of a longer line is left for the
// next read. At the end of the file raises end_error.
std::string read_line(text_files::file_type& file, std::size_t max);

// Writes "Give a string of characters : " and reads one line of at most 80
// characters (the rest of a longer line is left for the next read).
std::string read_string();

// Reads answers until one is 'y' or 'n'; the rest of each answer's line is
// skipped, so "yes" counts as 'y'.
char ask_yes_or_no();

// Reads answers until one is a character of valid.
char ask_alternative(std::string_view valid);

// Reads answers of at most 10 characters such as "i2": when the first
// non-blank character is the prefix, the answer is that character and the
// next non-blank one (a blank if none), valid when the second occurs in
// valid; otherwise the first non-blank character and a blank, valid when the
// first occurs in valid. Returns the two characters.
std::string ask_alternative(std::string_view valid, char prefix);

// Read a name and open that file for reading / create it for writing (after
// asking before destroying a file that exists) / open it for appending; the
// forms with a name give back the name finally used.
void read_name_and_open_file(text_files::file_type& file);
void read_name_and_open_file(text_files::file_type& file, link_to_string& name);
void read_name_and_create_file(text_files::file_type& file);
void read_name_and_create_file(text_files::file_type& file, link_to_string& name);
void read_name_and_append_file(text_files::file_type& file);

// Open, create or append to the named file; when that fails the user is told
// why and a name is read instead. The forms with new_name give back the name
// finally used.
void open_input_file(text_files::file_type& file, const std::string& name);
void open_input_file(text_files::file_type& file, const std::string& name,
                     link_to_string& new_name);
void create_output_file(text_files::file_type& file, const std::string& name);
void create_output_file(text_files::file_type& file, const std::string& name,
                        link_to_string& new_name);
void open_append_file(text_files::file_type& file, const std::string& name);

// True when c occurs in s.
bool is_in(std::string_view s, char c);

// Releases the string and sets the link to null; nothing for null.
void clear(link_to_string& s);

}  // namespace quellix::communications_with_user
