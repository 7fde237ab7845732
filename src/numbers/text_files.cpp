/*
 * Implements text files over a C stream, the standard input descriptor or a string in memory.
 * Input passes through buffer_: when look finds too little there, look_beyond calls fill to read
 * more, and skip moves pos_ forward. Output goes straight to the stream or to sink_. fill also
 * keeps the dropped counters, from which taken and last_taken compute positions in the whole
 * input. Two pointers shared by the file select the current input and output; the forms without a
 * file argument go through them.
 */
#include "numbers/text_files.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace quellix::text_files {

namespace {

constexpr std::size_t chunk = 1 << 16;

// Neither pointer owns its file: a file set here must outlive its use as current input or output.
// Null stands for the standard one.
file_type* current_in = nullptr;
file_type* current_out = nullptr;

[[noreturn]] void raise_open_error(const std::string& name, int code) {
  const std::string why = name + ": " + std::strerror(code);
  // These codes mean that the name leads to no file; other failures, such as a folder or missing
  // permission, become use_error.
  if (code == ENOENT || code == ENOTDIR || code == ENAMETOOLONG) throw name_error(why);
  throw use_error(why);
}

}  // namespace

file_type::file_type() = default;

file_type::~file_type() {
  // The standard streams are not owned, so destroying their file_type leaves them open.
  if (owns_stream_ && stream_ != nullptr) std::fclose(stream_);
}

// The default member values are in place before the assignment runs, so it finds no old stream to
// close.
file_type::file_type(file_type&& o) noexcept { *this = std::move(o); }

file_type& file_type::operator=(file_type&& o) noexcept {
  if (this != &o) {
    // The stream held so far must be closed before stream_ is overwritten, or its handle would
    // leak. This is also how assigning an empty file_type closes a file.
    if (owns_stream_ && stream_ != nullptr) std::fclose(stream_);
    kind_ = std::exchange(o.kind_, source::closed);
    mode_ = o.mode_;
    name_ = std::move(o.name_);
    stream_ = std::exchange(o.stream_, nullptr);
    fd_ = std::exchange(o.fd_, -1);
    owns_stream_ = std::exchange(o.owns_stream_, false);
    buffer_ = std::move(o.buffer_);
    pos_ = std::exchange(o.pos_, 0);
    dropped_ = std::exchange(o.dropped_, 0);
    dropped_lines_ = std::exchange(o.dropped_lines_, 0);
    dropped_line_start_ = std::exchange(o.dropped_line_start_, 0);
    exhausted_ = std::exchange(o.exhausted_, false);
    sink_ = std::move(o.sink_);
  }
  return *this;
}

void file_type::require(file_mode wanted) const {
  if (kind_ == source::closed) throw status_error("file not open");
  const bool reading = mode_ == file_mode::in_file;
  // Just the direction is compared, so a file opened with append_file passes a request for
  // out_file.
  if (reading != (wanted == file_mode::in_file)) throw mode_error("file in the wrong mode");
}

// Makes at least `wanted` unread characters available, unless the source
// ends first; returns whether they are.
bool file_type::fill(std::size_t wanted) {
  // One read may bring fewer characters than wanted, hence the loop.
  while (buffer_.size() - pos_ < wanted && !exhausted_) {
    // The whole text of a string file is in buffer_ from the start, so there is nothing to fetch
    // and nothing is dropped.
    if (kind_ == source::memory) {
      exhausted_ = true;
      break;
    }
    // With pos_ at 5, four characters go, dropped_ grows by 4 and pos_ becomes 1, so their sum,
    // which taken returns, is unchanged.
    if (pos_ > 1) {
      // Drop what was consumed before growing the buffer, all but the last
      // character taken, whose place last_taken finds in the buffer.
      const std::size_t gone_count = pos_ - 1;
      const std::string_view gone = std::string_view(buffer_).substr(0, gone_count);
      // The line ends must be counted, and the last one located, before erase, because gone is a
      // view into buffer_. The offset also needs dropped_ as it was before this drop.
      dropped_lines_ += static_cast<std::size_t>(std::count(gone.begin(), gone.end(), '\n'));
      if (const auto last = gone.rfind('\n'); last != std::string_view::npos)
        dropped_line_start_ = dropped_ + last + 1;
      buffer_.erase(0, gone_count);
      dropped_ += gone_count;
      pos_ = 1;
    }
    const std::size_t old = buffer_.size();
    buffer_.resize(old + chunk);
    std::size_t got = 0;
    if (kind_ == source::disk) {
      got = std::fread(buffer_.data() + old, 1, chunk, stream_);
      // A short read does not end the source; an empty one does.
      if (got == 0) exhausted_ = true;
    } else {
      // Standard input: a prompt written before must be seen first.
      std::fflush(stdout);
      if (current_out != nullptr) current_out->flush();
      ssize_t n;
      // read returns once some input is there, so a typed line is served without waiting for a
      // full chunk. An interrupting signal is not the end of input, so the call is repeated.
      do n = ::read(fd_, buffer_.data() + old, chunk);
      while (n < 0 && errno == EINTR);
      if (n <= 0) exhausted_ = true;
      got = n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    // Cuts off the part of the chunk that was not filled, so that buffer_.size() counts real
    // characters.
    buffer_.resize(old + got);
  }
  return buffer_.size() - pos_ >= wanted;
}

file_type::place file_type::last_taken() const {
  if (mode_ != file_mode::in_file || pos_ == 0) return {};
  // The last character taken is buffer_[pos_ - 1] (the buffer keeps it when
  // it drops what was taken); the line ends before it count.
  const std::string_view before = std::string_view(buffer_).substr(0, pos_ - 1);
  std::size_t start = dropped_line_start_;
  if (const auto last = before.rfind('\n'); last != std::string_view::npos)
    start = dropped_ + last + 1;
  const std::size_t lines =
      dropped_lines_ + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  return {lines + 1, dropped_ + pos_ - start};
}

int file_type::look_beyond(std::size_t k) {
  require(file_mode::in_file);
  if (!fill(k + 1)) return -1;
  // Going through unsigned char keeps codes above 127 from turning negative and being mistaken for
  // the -1 of the end.
  return static_cast<unsigned char>(buffer_[pos_ + k]);
}

void file_type::write(std::string_view text) {
  require(file_mode::out_file);
  if (kind_ == source::memory) {
    sink_.append(text);
  } else if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) {
    throw use_error(name_ + ": write failed");
  }
}

void file_type::flush() {
  if (stream_ != nullptr && mode_ != file_mode::in_file) std::fflush(stream_);
}

// Opens the named file in mode m; only create may make a new file.
void open_disk_file(file_type& f, file_mode m, const std::string& name, bool may_create) {
  if (f.is_open()) throw status_error(name + ": file already open");
  // fopen with "w" or "a" would make a missing file, so its existence is tested first.
  if (!may_create) {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) raise_open_error(name, errno);
  }
  const char* how = m == file_mode::in_file ? "r" : m == file_mode::out_file ? "w" : "a";
  std::FILE* s = std::fopen(name.c_str(), how);
  if (s == nullptr) raise_open_error(name, errno);
  // fopen can succeed on a folder opened for reading, so the open stream is tested too. f does not
  // own s yet, which is why s is closed by hand before raising.
  struct stat info {};
  if (::fstat(::fileno(s), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(s);
    raise_open_error(name, EISDIR);
  }
  // All failures are raised above this point and leave f as it was. The assignment clears what an
  // earlier use left behind, such as the text kept by close.
  f = file_type();
  f.kind_ = file_type::source::disk;
  f.mode_ = m;
  f.name_ = name;
  f.stream_ = s;
  f.owns_stream_ = true;
}

void open(file_type& f, file_mode m, const std::string& name) { open_disk_file(f, m, name, false); }

void create(file_type& f, file_mode m, const std::string& name) {
  // Mode "r" makes no file, so a request to create with in_file is treated as out_file.
  open_disk_file(f, m == file_mode::in_file ? file_mode::out_file : m, name, true);
}

void open_string(file_type& f, std::string text) {
  // Unlike open, this accepts a file that is already open and closes it through the assignment.
  f = file_type();
  f.kind_ = file_type::source::memory;
  f.mode_ = file_mode::in_file;
  f.buffer_ = std::move(text);
}

void create_string(file_type& f) {
  f = file_type();
  f.kind_ = file_type::source::memory;
  f.mode_ = file_mode::out_file;
}

void close(file_type& f) {
  if (!f.is_open()) throw status_error("file not open");
  // The text is moved out first because the assignment below replaces sink_ as well.
  std::string kept = std::move(f.sink_);
  f = file_type();
  f.sink_ = std::move(kept);  // what a memory file received stays readable
}

void reset(file_type& f) {
  f.require(file_mode::in_file);
  if (f.kind_ == file_type::source::descriptor) throw use_error(f.name_ + ": cannot be read again");
  // A disk file must also forget its buffer and its end, so that fill reads again. A string file
  // keeps buffer_, which still holds its whole text, and needs just the position set back.
  if (f.kind_ == file_type::source::disk) {
    if (std::fseek(f.stream_, 0, SEEK_SET) != 0) throw use_error(f.name_ + ": cannot be rewound");
    f.buffer_.clear();
    f.exhausted_ = false;
  }
  f.pos_ = 0;
  f.dropped_ = 0;
  f.dropped_lines_ = 0;
  f.dropped_line_start_ = 0;
}

bool is_open(const file_type& f) { return f.is_open(); }

file_type& standard_input() {
  static file_type in = [] {
    file_type f;
    f.kind_ = file_type::source::descriptor;
    f.mode_ = file_mode::in_file;
    f.name_ = "standard input";
    f.fd_ = STDIN_FILENO;
    return f;
  }();
  return in;
}

file_type& standard_output() {
  static file_type out = [] {
    file_type f;
    // Marked as disk so that write uses the stream; owns_stream_ stays false, so stdout is not
    // closed with it.
    f.kind_ = file_type::source::disk;
    f.mode_ = file_mode::out_file;
    f.name_ = "standard output";
    f.stream_ = stdout;
    return f;
  }();
  return out;
}

file_type& current_input() { return current_in != nullptr ? *current_in : standard_input(); }
file_type& current_output() { return current_out != nullptr ? *current_out : standard_output(); }
void set_input(file_type& f) { current_in = &f; }
void set_output(file_type& f) { current_out = &f; }

void raise_end_of_file() { throw end_error("end of file"); }

void skip_line(file_type& f, int spacing) {
  for (int k = 0; k < spacing; ++k) {
    int c = f.look();
    // Raises when a line to skip has nothing left at its start: on "ab\n" with spacing 2, the
    // first pass takes the line and the second raises.
    if (c < 0) raise_end_of_file();
    while (c >= 0 && c != '\n') {
      f.skip();
      c = f.look();
    }
    // Takes the line end; when the last line has none, skip finds the end of the file and does
    // nothing.
    f.skip();
  }
}

std::string get_line(file_type& f) {
  int c = f.look();
  // An empty line gives an empty string, while the end of the file raises, so a caller can tell
  // them apart.
  if (c < 0) raise_end_of_file();
  std::string line;
  while (c >= 0 && c != '\n') {
    line.push_back(static_cast<char>(c));
    f.skip();
    c = f.look();
  }
  f.skip();
  return line;
}

void look_ahead(file_type& f, char& ch, bool& eol) {
  const int c = f.look();
  eol = c < 0 || c == '\n';
  if (!eol) ch = static_cast<char>(c);
}

void put(file_type& f, char ch) { f.write(std::string_view(&ch, 1)); }
void put(file_type& f, std::string_view s) { f.write(s); }
void put_line(file_type& f, std::string_view s) {
  f.write(s);
  f.write("\n");
}
void new_line(file_type& f, int spacing) {
  for (int k = 0; k < spacing; ++k) f.write("\n");
}

void get(char& ch) { get(current_input(), ch); }
bool end_of_line() { return end_of_line(current_input()); }
bool end_of_file() { return end_of_file(current_input()); }
void skip_line(int spacing) { skip_line(current_input(), spacing); }
std::string get_line() { return get_line(current_input()); }
void put(char ch) { put(current_output(), ch); }
void put(std::string_view s) { put(current_output(), s); }
void put_line(std::string_view s) { put_line(current_output(), s); }
void new_line(int spacing) { new_line(current_output(), spacing); }

// The guard saves the old pointer before replacing it, so nested guards restore correctly when
// destroyed in reverse order. f must outlive the guard.
redirect_input::redirect_input(file_type& f) : previous_(current_in) { current_in = &f; }
redirect_input::~redirect_input() { current_in = previous_; }
redirect_output::redirect_output(file_type& f) : previous_(current_out) { current_out = &f; }
redirect_output::~redirect_output() { current_out = previous_; }

}  // namespace quellix::text_files
