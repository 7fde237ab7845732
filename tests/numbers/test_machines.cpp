#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "numbers/machines.hpp"
#include "numbers/system_call.hpp"

namespace test_machines {

using namespace quellix;

// The first line that a shell command prints, or "" when it fails: the
// commands whose answers the queries give without a shell.
std::string command_line(const char* command) {
  std::FILE* p = ::popen(command, "r");
  if (p == nullptr) return "";
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, p) != nullptr) out += buffer;
  // The status is known only once the output has been read and the pipe closed; a nonzero one
  // discards whatever was printed.
  if (::pclose(p) != 0) return "";
  // Without a line end find gives npos, and substr then keeps the whole text. The cut to 80
  // characters applies to the expected side, so a query has to give no more than that to compare
  // equal.
  out = out.substr(0, out.find('\n'));
  return out.substr(0, 80);
}

// Whether s reads like "Tue Dec 15 04:39:27 UTC 2026": A upper case, a lower
// case, d a digit, ' ' a blank, z a zone (letters, digits, signs).
bool matches_date_form(const std::string& s) {
  // The underscore stands for the tens of the day, a blank or 1 to 3: " 5" and "15" pass, "05"
  // does not.
  const std::string head = "Aaa Aaa _d dd:dd:dd ";
  // After the 20 characters of the head come at least a zone of one character, a blank and a year
  // of four digits, hence 6 more.
  if (s.size() < head.size() + 6) return false;
  for (std::size_t k = 0; k < head.size(); ++k) {
    const char c = s[k];
    const bool ok = head[k] == 'A'   ? (c >= 'A' && c <= 'Z')
                    : head[k] == 'a' ? (c >= 'a' && c <= 'z')
                    : head[k] == 'd' ? (c >= '0' && c <= '9')
                    : head[k] == '_' ? (c == ' ' || (c >= '1' && c <= '3'))
                                     : c == head[k];
    if (!ok) return false;
  }
  // The last blank must lie beyond the first zone character and have exactly four characters
  // behind it. In "Tue Dec 15 04:39:27 UTC 2026" it is at 23 of 28, and 28 - 23 = 5 counts the
  // blank and the year.
  const std::size_t blank = s.rfind(' ');
  if (blank <= head.size() || s.size() - blank != 5) return false;
  for (std::size_t k = blank + 1; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return false;
  return true;
}

TEST(Machines, IntegerToString) {
  EXPECT_EQ(machines::integer_to_string(0), "0");
  EXPECT_EQ(machines::integer_to_string(7), "7");
  EXPECT_EQ(machines::integer_to_string(4711), "4711");
  EXPECT_EQ(machines::integer_to_string(1000), "1000");
  EXPECT_EQ(machines::integer_to_string(2147483647), "2147483647");
  EXPECT_THROW(machines::integer_to_string(-1), constraint_error);
}

TEST(Machines, ProcessIdentifier) {
  EXPECT_EQ(machines::process_id(), static_cast<integer>(::getpid()));
  EXPECT_EQ(machines::process_id_string(), std::to_string(::getpid()));
}

TEST(Machines, AnswersAsTheCommandsPrintThem) {
  const std::string suffix = machines::process_id_string();
  const std::string whoami = command_line("whoami 2>/dev/null");
  if (!whoami.empty()) {
    EXPECT_EQ(machines::user_name(suffix), whoami);
  }
  const std::string host = command_line("hostname 2>/dev/null");
  if (!host.empty()) {
    EXPECT_EQ(machines::host_name(suffix), host);
  }
  const std::string uname = command_line("uname -s -n -r -v -m 2>/dev/null");
  if (!uname.empty()) {
    EXPECT_EQ(machines::architecture(suffix), uname);
  }
}

TEST(Machines, DateInTheDefaultFormOfTheDateCommand) {
  const std::string d = machines::date("1");
  EXPECT_TRUE(matches_date_form(d)) << d;
  // The same text as the command, unless a second passed in between.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // LC_ALL=C keeps the command from printing in the form of the user's locale, which would never
    // match.
    const std::string want = command_line("LC_ALL=C date 2>/dev/null");
    if (want.empty()) GTEST_SKIP() << "no date command";
    if (machines::date("1") == want) return;
  }
  ADD_FAILURE() << "date differs from the date command: " << d;
}

TEST(Machines, BadSuffixOrMachineRunsNothing) {
  for (const std::string suffix : {" ", ";", "a b", "1;rm", "$(id)", "a/b"}) {
    EXPECT_EQ(machines::user_name(suffix), "???") << suffix;
    EXPECT_EQ(machines::architecture(suffix), "???") << suffix;
    EXPECT_EQ(machines::architecture("localhost", suffix), "???") << suffix;
    EXPECT_EQ(machines::host_name(suffix), "???") << suffix;
    EXPECT_EQ(machines::date(suffix), "???") << suffix;
  }
  // The suffix is a good one here, so the name alone must cause the refusal; a name with a leading
  // '-' could be read as an option by a command.
  for (const std::string name : {"", "a b", "host;id", "-oProxyCommand", "-v", "h/x"})
    EXPECT_EQ(machines::architecture(name, "1"), "???") << name;
}

TEST(Machines, UnreachableMachineGivesUnknown) {
  const auto start = std::chrono::steady_clock::now();
  // The top-level domain "invalid" is reserved and never resolves, so the query has to fail, and
  // within the time limit below.
  EXPECT_EQ(machines::architecture("no-such-host.invalid", "1"), "???");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST(SystemCall, NonzeroStatusRaises) {
  EXPECT_NO_THROW(system_call::call("true"));
  EXPECT_THROW(system_call::call("false"), system_call::system_error);
  EXPECT_THROW(system_call::call("exit 3"), system_call::system_error);
  // The shell itself reports a program it cannot find through a nonzero status, so this raises
  // just as "false" does.
  EXPECT_THROW(system_call::call("/no/such/program 2>/dev/null"), system_call::system_error);

  // The process identifier in the name keeps test runs at the same time from sharing the file.
  const std::string name =
      ::testing::TempDir() + "quellix_system_call_" + machines::process_id_string();
  system_call::call("echo done > " + name);
  EXPECT_EQ(command_line(("cat " + name).c_str()), "done");
  std::remove(name.c_str());
}

}  // namespace test_machines
