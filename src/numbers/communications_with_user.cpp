#include "numbers/communications_with_user.hpp"

#include <sys/stat.h>

#include <cerrno>

namespace quellix::communications_with_user {

namespace {

using text_files::file_mode;
using text_files::file_type;

constexpr const char* invalid_alternative = "Invalid alternative.  Please try again : ";

file_type& input() { return text_files::current_input(); }

// Skips the rest of the current line and its line end; quietly does nothing
// when the input has ended (the answer just read still counts).
void skip_rest_of_line(file_type& f) {
  if (!text_files::end_of_file(f)) text_files::skip_line(f);
}

// The first position at or after `from` that holds no blank, or npos.
std::size_t first_non_blank(const std::string& s, std::size_t from) {
  return s.find_first_not_of(' ', from);
}

// Whether a file system object of that name exists that is not a folder,
// whether it can be read or not: creating a file of that name destroys it.
bool file_exists(const std::string& name) {
  struct stat info {};
  return ::stat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void open_for_reading(file_type& f, const std::string& name) {
  text_files::open(f, file_mode::in_file, name);
}

// Opening for appending does not bring a missing file into existence: the
// user is told that no file has the name, as when opening for reading.
void open_for_appending(file_type& f, const std::string& name) {
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0 &&
      (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG)) {
    throw name_error(name + ": no such file");
  }
  text_files::open(f, file_mode::append_file, name);
}

using opener = void (*)(file_type&, const std::string&);

// Opens the file. When no file has the name or the file refuses the access,
// tells the user so (naming the file when it was given rather than typed)
// and gives false.
bool try_open(file_type& file, const std::string& name, opener open_it, bool given) {
  try {
    open_it(file, name);
    return true;
  } catch (const name_error&) {
    text_files::put("The file ");
    text_files::put(name);
    text_files::put_line(" could not be found, please try again...");
  } catch (const use_error&) {
    if (given) {
      text_files::put("The file ");
      text_files::put(name);
      text_files::put_line(" is not readable, please try again...");
    } else {
      text_files::put_line("File is not readable, please try again...");
    }
  }
  return false;
}

// Reads names until one opens; returns that name.
std::string read_name_and_open(file_type& file, opener open_it) {
  for (;;) {
    std::string name = read_string();
    if (try_open(file, name, open_it, false)) return name;
  }
}

// Opens the given name, else falls back on names read from the user.
std::string open_named(file_type& file, const std::string& name, opener open_it) {
  if (try_open(file, name, open_it, true)) return name;
  return read_name_and_open(file, open_it);
}

// Asks whether the existing file may be destroyed.
bool may_destroy(const std::string& name) {
  text_files::put("There exists already a file named ");
  text_files::put_line(name);
  text_files::put("Do you want to destroy this file ? (y/n) ");
  return ask_yes_or_no() == 'y';
}

// Creates the file for writing. When the name cannot be a file or the file
// refuses the access, tells the user so (naming the file when it was given
// rather than typed) and gives false.
bool try_create(file_type& file, const std::string& name, bool given) {
  const auto say = [&](const char* why) {
    if (given) {
      text_files::put("Could not create file ");
      text_files::put(name);
      text_files::put(", ");
    } else {
      text_files::put("Could not create file, ");
    }
    text_files::put_line(why);
    text_files::put_line("Please, try again...");
  };
  try {
    text_files::create(file, file_mode::out_file, name);
    return true;
  } catch (const name_error&) {
    say("perhaps wrong directory ?");
  } catch (const use_error&) {
    say("file already in use.");
  }
  return false;
}

// Reads names until a file of that name is created; returns that name.
std::string read_name_and_create(file_type& file) {
  for (;;) {
    std::string name = read_string();
    if (file_exists(name) && !may_destroy(name)) continue;
    if (try_create(file, name, false)) return name;
  }
}

std::string create_output(file_type& file, const std::string& name) {
  if (name.empty()) {
    text_files::new_line();
    text_files::put_line("Reading the name of the output file.");
    return read_name_and_create(file);
  }
  if (file_exists(name)) {
    text_files::new_line();
    if (!may_destroy(name)) return read_name_and_create(file);
  }
  if (try_create(file, name, true)) return name;
  return read_name_and_create(file);
}

void hand_over(const std::string& used, link_to_string& name) {
  name = std::make_unique<std::string>(used);
}

}  // namespace

std::string read_line(text_files::file_type& f, std::size_t max) {
  if (f.look() < 0) throw end_error("end of input while reading an answer");
  std::string line;
  for (int c = f.look(); line.size() < max && c >= 0 && c != '\n'; c = f.look()) {
    line.push_back(static_cast<char>(c));
    f.skip();
  }
  if (f.look() == '\n') f.skip();
  return line;
}

std::string read_string() {
  text_files::put("Give a string of characters : ");
  return read_line(input(), 80);
}

char ask_yes_or_no() { return ask_alternative("yn"); }

char ask_alternative(std::string_view valid) {
  for (;;) {
    char answer = 0;
    text_files::get(input(), answer);
    skip_rest_of_line(input());
    if (is_in(valid, answer)) return answer;
    text_files::put(invalid_alternative);
  }
}

std::string ask_alternative(std::string_view valid, char prefix) {
  for (;;) {
    const std::string line = read_line(input(), 10);
    std::string answer = "  ";
    const std::size_t first = first_non_blank(line, 0);
    if (first != std::string::npos) answer[0] = line[first];
    bool ok;
    if (first != std::string::npos && answer[0] == prefix) {
      const std::size_t second = first_non_blank(line, first + 1);
      if (second != std::string::npos) answer[1] = line[second];
      ok = is_in(valid, answer[1]);
    } else {
      ok = is_in(valid, answer[0]);
    }
    if (ok) return answer;
    text_files::put(invalid_alternative);
  }
}

void read_name_and_open_file(file_type& file) { read_name_and_open(file, open_for_reading); }

void read_name_and_open_file(file_type& file, link_to_string& name) {
  hand_over(read_name_and_open(file, open_for_reading), name);
}

void read_name_and_create_file(file_type& file) { read_name_and_create(file); }

void read_name_and_create_file(file_type& file, link_to_string& name) {
  hand_over(read_name_and_create(file), name);
}

void read_name_and_append_file(file_type& file) { read_name_and_open(file, open_for_appending); }

void open_input_file(file_type& file, const std::string& name) {
  open_named(file, name, open_for_reading);
}

void open_input_file(file_type& file, const std::string& name, link_to_string& new_name) {
  hand_over(open_named(file, name, open_for_reading), new_name);
}

void create_output_file(file_type& file, const std::string& name) { create_output(file, name); }

void create_output_file(file_type& file, const std::string& name, link_to_string& new_name) {
  hand_over(create_output(file, name), new_name);
}

void open_append_file(file_type& file, const std::string& name) {
  open_named(file, name, open_for_appending);
}

bool is_in(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

void clear(link_to_string& s) { s.reset(); }

}  // namespace quellix::communications_with_user
