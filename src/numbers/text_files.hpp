#pragma once
// Text files with the line semantics that every reader and writer of the
// library relies on. A line ends with '\n'; a carriage return is an ordinary
// character (the readers that care pass over it).
//
//  - get(f, ch) passes over line ends and raises end_error at the end;
//  - end_of_line and end_of_file look ahead without consuming anything; a
//    file whose last line ends with a line end is at its end after that line;
//  - skip_line, new_line, put, put_line write and skip as their names say.
//
// A file reads from disk, from standard input or from a string, and writes to
// disk, to standard output or to a string. The "current" input and output
// (standard input and output unless redirected with set_input / set_output)
// serve every operation that the library offers without a file argument.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "numbers/errors.hpp"

namespace quellix::text_files {

enum class file_mode { in_file, out_file, append_file };

class file_type {
 public:
  file_type();
  ~file_type();
  file_type(const file_type&) = delete;
  file_type& operator=(const file_type&) = delete;
  file_type(file_type&&) noexcept;
  file_type& operator=(file_type&&) noexcept;

  bool is_open() const { return kind_ != source::closed; }
  file_mode mode() const { return mode_; }
  const std::string& name() const { return name_; }

  // Raw access for readers: the character k places ahead, line ends
  // included, or -1 past the end; skip consumes one raw character. What is
  // in the read-ahead buffer is served inline (only an input file has one).
  int look(std::size_t k = 0) {
    if (mode_ == file_mode::in_file && pos_ + k < buffer_.size()) [[likely]]
      return static_cast<unsigned char>(buffer_[pos_ + k]);
    return look_beyond(k);
  }
  void skip() {
    if (mode_ == file_mode::in_file && pos_ < buffer_.size()) [[likely]] {
      ++pos_;
      return;
    }
    if (look_beyond(0) >= 0) ++pos_;
  }
  // The characters read ahead and not taken yet, line ends included (what
  // look(0), look(1), ... give while they last), for readers that scan them
  // in place; skip(n) takes the first n of them (n at most their number).
  std::string_view ahead() const {
    if (mode_ != file_mode::in_file || pos_ >= buffer_.size()) return {};
    return std::string_view(buffer_).substr(pos_);
  }
  void skip(std::size_t n) { pos_ += n; }
  // The characters an input file has given since it was opened or reset,
  // line ends included: the offset of the next one (where a reader that
  // failed stopped).
  std::size_t taken() const { return dropped_ + pos_; }
  // The line and the column (both from 1) of the last character taken, as
  // an editor counts them (a line end ends its line); 0 and 0 when nothing
  // was taken. What makes them counts the line ends the file has given.
  struct place {
    std::size_t line = 0, column = 0;
  };
  place last_taken() const;

  // Writing.
  void write(std::string_view text);
  void flush();
  // What a file created with create_string has received so far.
  const std::string& text() const { return sink_; }

 private:
  enum class source { closed, disk, descriptor, memory };
  friend void open_disk_file(file_type&, file_mode, const std::string&, bool);
  friend void open_string(file_type&, std::string);
  friend void create_string(file_type&);
  friend void close(file_type&);
  friend void reset(file_type&);
  friend file_type& standard_input();
  friend file_type& standard_output();
  bool fill(std::size_t wanted);
  int look_beyond(std::size_t k);
  void require(file_mode wanted_in) const;

  source kind_ = source::closed;
  file_mode mode_ = file_mode::in_file;
  std::string name_;
  std::FILE* stream_ = nullptr;  // disk files and standard output
  int fd_ = -1;                  // standard input
  bool owns_stream_ = false;
  std::string buffer_;       // read-ahead (input) or the text (memory)
  std::size_t pos_ = 0;      // next unread character of buffer_
  std::size_t dropped_ = 0;  // the characters taken before buffer_[0]
  // The line ends among the characters before buffer_[0], and the offset
  // just after the last of them (0 when there is none).
  std::size_t dropped_lines_ = 0, dropped_line_start_ = 0;
  bool exhausted_ = false;  // nothing more comes from the source
  std::string sink_;        // the text written to a memory file
};

// Opening and closing. open never makes a file: it raises name_error when
// the file or a folder of its path does not exist, use_error when it exists
// but cannot be opened (a folder included).
void open(file_type& f, file_mode m, const std::string& name);
// Creates (or truncates) a file for writing.
void create(file_type& f, file_mode m, const std::string& name);
// A file that reads the given text.
void open_string(file_type& f, std::string text);
// A file that writes into memory; text() gives what was written.
void create_string(file_type& f);
void close(file_type& f);
// An input file read again from its first character: a disk file from the
// start of the file, a string file from the start of its text. Standard
// input cannot be read again (use_error); a file open for writing raises
// mode_error, a closed file status_error.
void reset(file_type& f);
bool is_open(const file_type& f);

file_type& standard_input();
file_type& standard_output();
file_type& current_input();
file_type& current_output();
void set_input(file_type& f);
void set_output(file_type& f);

// Reading.
[[noreturn]] void raise_end_of_file();
inline void get(file_type& f, char& ch) {
  int c;
  while ((c = f.look()) == '\n') f.skip();
  if (c < 0) [[unlikely]]
    raise_end_of_file();
  f.skip();
  ch = static_cast<char>(c);
}
inline bool end_of_line(file_type& f) {
  const int c = f.look();
  return c < 0 || c == '\n';
}
inline bool end_of_file(file_type& f) {
  const int c = f.look();
  return c < 0 || (c == '\n' && f.look(1) < 0);
}
void skip_line(file_type& f, int spacing = 1);
// The rest of the current line, whose line end is consumed.
std::string get_line(file_type& f);
// The next character without consuming it; eol when at a line end or at the
// end of the file (ch is then unchanged).
void look_ahead(file_type& f, char& ch, bool& eol);

// Writing.
void put(file_type& f, char ch);
void put(file_type& f, std::string_view s);
void put_line(file_type& f, std::string_view s);
void new_line(file_type& f, int spacing = 1);

// The same on the current input and output.
void get(char& ch);
bool end_of_line();
bool end_of_file();
void skip_line(int spacing = 1);
std::string get_line();
void put(char ch);
void put(std::string_view s);
void put_line(std::string_view s);
void new_line(int spacing = 1);

// Redirects the current input or output for the lifetime of the guard.
class redirect_input {
 public:
  explicit redirect_input(file_type& f);
  ~redirect_input();
  redirect_input(const redirect_input&) = delete;
  redirect_input& operator=(const redirect_input&) = delete;

 private:
  file_type* previous_;
};

class redirect_output {
 public:
  explicit redirect_output(file_type& f);
  ~redirect_output();
  redirect_output(const redirect_output&) = delete;
  redirect_output& operator=(const redirect_output&) = delete;

 private:
  file_type* previous_;
};

}  // namespace quellix::text_files
