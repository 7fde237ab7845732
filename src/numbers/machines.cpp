/*
 * Answers questions about the running process and its machine from system calls, and about a
 * remote machine by running ssh as a child process. The text queries share one path: the suffix is
 * checked first, the raw answer is fetched, and first_line cuts it to its final form. Helpers
 * signal failure with an empty string, which first_line turns into unknown, so their callers need
 * no error branch of their own.
 */
#include "numbers/machines.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <vector>

namespace quellix::machines {

namespace {

constexpr std::size_t line_limit = 80;

bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

// True for an empty string, since all_of holds on an empty range: an empty suffix is accepted, and
// a machine name needs its own test for emptiness.
bool is_plain_name(const std::string& s) {
  return std::all_of(s.begin(), s.end(), is_name_character);
}

// The first line of text, cut at 80 characters; an empty answer is a failure.
std::string first_line(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (line.size() > line_limit) line.resize(line_limit);
  return line.empty() ? unknown : line;
}

std::string joined_uname() {
  struct utsname u {};
  if (::uname(&u) != 0) return "";
  std::string s = u.sysname;
  for (const char* field : {u.nodename, u.release, u.version, u.machine}) {
    s += ' ';
    s += field;
  }
  return s;
}

// Runs the program with the arguments, its standard input and error on
// /dev/null, and returns what it wrote to standard output; an empty string
// when it could not run or ended with a nonzero status.
std::string run_program(const std::vector<std::string>& args) {
  // The pointers borrow the strings of args, which outlive the exec. The array is built before the
  // fork because allocating memory in the child would not be async-signal-safe.
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int fds[2];
  if (::pipe(fds) != 0) return "";
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return "";
  }
  if (child == 0) {  // only async-signal-safe calls until exec
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, STDIN_FILENO);
      ::dup2(null, STDERR_FILENO);
    }
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string out;
  char buffer[512];
  // Reads until end of file even when out is full, as a child blocked on a full pipe would never
  // exit and waitpid would hang. The size is tested before each append, so out can reach 4095 +
  // 512 = 4607 bytes.
  for (;;) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n > 0) {
      if (out.size() < 4096) out.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return "";
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
  return out;
}

}  // namespace

integer process_id() { return static_cast<integer>(::getpid()); }

std::string process_id_string() { return integer_to_string(process_id()); }

std::string integer_to_string(integer i) {
  if (i < 0) throw constraint_error("integer_to_string of a negative number");
  std::string digits;
  // The digits come out lowest first: 305 gives "503", reversed below. Testing after the step lets
  // 0 give "0" instead of an empty string.
  do {
    digits.push_back(static_cast<char>('0' + i % 10));
    i /= 10;
  } while (i > 0);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

std::string user_name(const std::string& suffix) {
  if (!is_plain_name(suffix)) return unknown;
  // Holds the strings that entry points to, so it must live until first_line has copied the name.
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_name == nullptr)
    return unknown;
  return first_line(found->pw_name);
}

std::string architecture(const std::string& suffix) {
  if (!is_plain_name(suffix)) return unknown;
  return first_line(joined_uname());
}

std::string architecture(const std::string& machine, const std::string& suffix) {
  // ssh would take a name with a leading hyphen as an option.
  if (!is_plain_name(suffix) || machine.empty() || machine.front() == '-' ||
      !is_plain_name(machine))
    return unknown;
  return first_line(run_program({"ssh", "-o", "BatchMode=yes", machine, "uname", "-a"}));
}

std::string host_name(const std::string& suffix) {
  if (!is_plain_name(suffix)) return unknown;
  // The last byte is kept from gethostname and stays zero, so a truncated name is still
  // terminated.
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return unknown;
  return first_line(name);
}

std::string date(const std::string& suffix) {
  if (!is_plain_name(suffix)) return unknown;
  const std::time_t now = std::time(nullptr);
  struct tm local {};
  if (now == static_cast<std::time_t>(-1) || ::localtime_r(&now, &local) == nullptr) return unknown;
  char text[128];
  // The default form of the date command: "Tue Dec 15 04:39:27 UTC 2026".
  const std::size_t n = std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Z %Y", &local);
  return first_line(std::string(text, n));
}

}  // namespace quellix::machines
