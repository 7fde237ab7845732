// The black-box solver killed at random moments of a solve, and two solvers
// appending to one input file at once: the input file always holds its
// bytes alone or its bytes and whole lists, each of which the library's
// solution reader reads back and its writer writes again to the same bytes.
//
// The system is noon-5 (233 roots, a list of 95 kB), solved in about a
// tenth of a second on two threads; QUELLIX_SIGNALS_NOON=<n> takes noon-n
// instead (noon-7: 2,173 roots, a list of 1.1 MB) and QUELLIX_TEST_ITERATIONS
// multiplies the rounds (scripts/kill_solves.sh runs noon-7 with 50 kills
// and 20 pairs of solvers).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../common/scratch_folder.hpp"
#include "../common/seeded_random.hpp"
#include "../common/threads_setting.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

extern char** environ;

namespace test_quellix_solve_signals {

namespace fs = std::filesystem;
namespace tf = quellix::text_files;
using clock_type = std::chrono::steady_clock;
using quellix::test_support::scratch_folder;
using quellix::test_support::seeded_random;

std::string file_text(const fs::path& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// noon-n: xi (the sum of xj^2 over j != i) - 1.1 xi + 1, i = 1..n.
std::string noon(int n) {
  std::string text = std::to_string(n) + "\n";
  for (int i = 1; i <= n; ++i) {
    text += "x" + std::to_string(i) + "*(";
    for (int j = 1, terms = 0; j <= n; ++j)
      if (j != i) text += (terms++ > 0 ? " + x" : "x") + std::to_string(j) + "^2";
    text += ") - 1.1*x" + std::to_string(i) + " + 1;\n";
  }
  return text;
}

int noon_size() {
  const char* text = std::getenv("QUELLIX_SIGNALS_NOON");
  if (text == nullptr || *text == '\0') return 5;
  const int n = std::atoi(text);
  if (n < 2 || n > 8) {
    ADD_FAILURE() << "QUELLIX_SIGNALS_NOON is not a number in 2..8: " << text;
    return 5;
  }
  return n;
}

// The solver started on the input and a new output file, its standard
// input /dev/null, its standard output and error on the file said.
pid_t start_solver(const fs::path& input, const fs::path& output, const fs::path& said) {
  fs::remove(output);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const std::string solver = QUELLIX_SOLVE, in = input.string(), out = output.string();
  char* argv[] = {const_cast<char*>(solver.c_str()), const_cast<char*>(in.c_str()),
                  const_cast<char*>(out.c_str()), nullptr};
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, solver.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(failed, 0) << solver;
  return failed == 0 ? pid : -1;
}

// Whether the solver of the input has begun to append: its input file
// differs in size from its first bytes, or a draft of a new one lies beside.
bool appending_seen(const fs::path& input, std::uintmax_t size) {
  std::error_code ec;
  if (fs::file_size(input, ec) != size && !ec) return true;
  const std::string draft = "." + input.filename().string() + ".appending.";
  for (const auto& entry : fs::directory_iterator(input.parent_path(), ec))
    if (entry.path().filename().string().rfind(draft, 0) == 0) return true;
  return false;
}

// Seconds since a start.
double since(clock_type::time_point start) {
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

// Whether the process has ended (it is not waited for: it stays a zombie).
bool ended(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// Waits for a moment of the run of the solver pid (started at start on the
// input of the given size): delay seconds after the start, or, with
// after_append, after the first sign of its appending, whose time from the
// start goes to appending (when it is not set yet). False when the solver
// ended first.
bool wait_for_moment(pid_t pid, clock_type::time_point start, const fs::path& input,
                     std::uintmax_t size, bool after_append, double delay, double& appending) {
  for (;;) {
    if (appending < 0 && appending_seen(input, size)) appending = since(start);
    const double from = after_append ? appending : 0.0;
    if (from >= 0 && since(start) - from >= delay) return true;
    if (ended(pid)) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

// The exit code of the solver pid once it ended, -1 when a signal ended it.
int exit_code(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What one solver's run came to.
struct run_end {
  int code = -1;          // its exit code, -1 when the signal ended it
  double seconds = 0;     // from the start to its end
  double appending = -1;  // from the start to the first sign of its appending
};

// Runs the solver on the input, watching for its appending. With a signal:
// sends it `delay` seconds after the start, or, with after_append, that
// long after the first sign of the appending; then waits for the end.
run_end run_solver(const fs::path& input, const fs::path& output, const fs::path& said, int signal,
                   bool after_append, double delay) {
  const std::uintmax_t size = fs::file_size(input);
  run_end r;
  const auto start = clock_type::now();
  const pid_t pid = start_solver(input, output, said);
  if (pid < 0) return r;
  if (signal == 0) {  // watched to its end
    wait_for_moment(pid, start, input, size, true, 1.0E9, r.appending);
  } else if (wait_for_moment(pid, start, input, size, after_append, delay, r.appending)) {
    ::kill(pid, signal);
  }
  r.code = exit_code(pid);
  r.seconds = since(start);
  return r;
}

// The number of whole lists after the first bytes of the text (a line end,
// "THE SOLUTIONS :" and a list that the reader reads back and the writer
// writes to the same bytes, one after the other to the end), or -1 after
// reporting what is wrong.
int whole_lists(const std::string& text, const std::string& first) {
  if (text.compare(0, first.size(), first) != 0) {
    ADD_FAILURE() << "the first bytes of the input file changed";
    return -1;
  }
  const std::string banner = "\nTHE SOLUTIONS :\n";
  std::size_t at = first.size();
  int lists = 0;
  while (at < text.size()) {
    if (text.compare(at, banner.size(), banner) != 0) {
      ADD_FAILURE() << "no banner at byte " << at << ": " << text.substr(at, 80);
      return -1;
    }
    at += banner.size();
    namespace sio = quellix::standard_complex_solutions_io;
    quellix::standard_complex_solutions::solution_list sols;
    tf::file_type in, said, again;
    tf::open_string(in, text.substr(at));
    tf::create_string(said);
    tf::create_string(again);
    quellix::symbol_table::clear();
    try {
      const tf::redirect_output quiet(said);
      sio::get(in, sols);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "list " << lists + 1 << " at byte " << at << " does not read: " << e.what()
                    << "\n"
                    << said.text();
      return -1;
    }
    const auto length = quellix::standard_complex_solutions::list_of_solutions::length_of(sols);
    sio::write(again, sols);
    quellix::standard_complex_solutions::deep_clear(sols);
    quellix::symbol_table::clear();
    if (length == 0 || text.compare(at, again.text().size(), again.text()) != 0) {
      ADD_FAILURE() << "list " << lists + 1 << " at byte " << at << " of " << length
                    << " solutions is not the list written again";
      return -1;
    }
    at += again.text().size();
    ++lists;
  }
  return lists;
}

// Drafts of new input files left beside the input.
int drafts_beside(const fs::path& input) {
  const std::string draft = "." + input.filename().string() + ".appending.";
  int found = 0;
  for (const auto& entry : fs::directory_iterator(input.parent_path()))
    found += entry.path().filename().string().rfind(draft, 0) == 0 ? 1 : 0;
  return found;
}

class SolverUnderSignals : public ::testing::Test {
 protected:
  SolverUnderSignals() : dir_("qlx_signals"), system_(noon(noon_size())) {}
  // A fresh input file of the system.
  fs::path fresh_input() const {
    const fs::path input = dir_ / "input";
    std::ofstream(input, std::ios::binary) << system_;
    return input;
  }
  const quellix_test::threads_setting threads_{"2"};
  const scratch_folder dir_;
  const std::string system_;
};

// One run to time the solve and its appending; then, round by round, a
// SIGTERM, SIGINT or SIGKILL at a random moment: of the whole solve in
// half the rounds, of the appending in the others. The input holds its
// bytes alone or with one whole list; a run that ended before the signal
// exited 0. A last run on what the rounds left appends one more whole list
// and removes any draft that a killed run left.
TEST_F(SolverUnderSignals, AKilledSolveLeavesTheInputAloneOrWithAWholeList) {
  seeded_random random;
  const fs::path output = dir_ / "output", said = dir_ / "said";
  fs::path input = fresh_input();
  const run_end timed = run_solver(input, output, said, 0, false, 0);
  ASSERT_EQ(timed.code, 0) << file_text(said);
  ASSERT_EQ(whole_lists(file_text(input), system_), 1);
  const double whole = timed.seconds;
  const double append = timed.appending >= 0 ? timed.seconds - timed.appending : 0.0;
  const int signals[] = {SIGTERM, SIGINT, SIGKILL};
  const int rounds = quellix::test_support::rounds(10);
  int alone = 0, listed = 0, finished = 0;
  for (int round = 0; round < rounds; ++round) {
    input = fresh_input();
    const int signal = signals[random.below(3)];
    const bool after_append = round % 2 == 1;
    const double delay = random.uniform(0.0, 1.1 * (after_append ? append : whole));
    const run_end r = run_solver(input, output, said, signal, after_append, delay);
    const int lists = whole_lists(file_text(input), system_);
    ASSERT_GE(lists, 0) << "round " << round << ", signal " << signal << " after " << delay << " s"
                        << (after_append ? " of the appending" : "");
    ASSERT_LE(lists, 1);
    if (r.code != -1) {  // it ended before the signal
      EXPECT_EQ(r.code, 0) << file_text(said);
      EXPECT_EQ(lists, 1);
      ++finished;
    } else {
      ++(lists == 0 ? alone : listed);
    }
  }
  std::cout << "noon-" << noon_size() << ": solve " << whole << " s, appending (seen) " << append
            << " s; of " << rounds << " kills, " << alone << " left the input alone, " << listed
            << " with a whole list, " << finished << " came after the end\n";
  const std::string before = file_text(input);
  const run_end last = run_solver(input, output, said, 0, false, 0);
  ASSERT_EQ(last.code, 0) << file_text(said);
  EXPECT_EQ(whole_lists(file_text(input), system_), whole_lists(before, system_) + 1);
  EXPECT_EQ(drafts_beside(input), 0);
}

// Two solvers on one input file at once, one of them stopped (SIGSTOP) for
// a while and continued, at a random moment of a solve's time in half the
// rounds, of the first appending in the others: both exit 0 and the input
// holds its bytes and two whole lists.
TEST_F(SolverUnderSignals, TwoSolversOnOneFileAppendTwoWholeLists) {
  seeded_random random;
  const run_end timed = run_solver(fresh_input(), dir_ / "output1", dir_ / "said1", 0, false, 0);
  ASSERT_EQ(timed.code, 0) << file_text(dir_ / "said1");
  const double append = timed.appending >= 0 ? timed.seconds - timed.appending : 0.0;
  const int rounds = quellix::test_support::rounds(4);
  for (int round = 0; round < rounds; ++round) {
    const fs::path input = fresh_input();
    const std::uintmax_t size = fs::file_size(input);
    const auto start = clock_type::now();
    const pid_t paused = start_solver(input, dir_ / "output1", dir_ / "said1");
    const pid_t other = start_solver(input, dir_ / "output2", dir_ / "said2");
    ASSERT_GT(paused, 0);
    ASSERT_GT(other, 0);
    const bool at_append = round % 2 == 1;
    const double delay = random.uniform(0.0, at_append ? 1.1 * append : 1.5 * timed.seconds);
    double appending = -1;
    if (wait_for_moment(paused, start, input, size, at_append, delay, appending)) {
      ::kill(paused, SIGSTOP);
      std::this_thread::sleep_for(std::chrono::duration<double>(random.uniform(0.05, 0.3)));
      ::kill(paused, SIGCONT);
    }
    EXPECT_EQ(exit_code(paused), 0) << file_text(dir_ / "said1");
    EXPECT_EQ(exit_code(other), 0) << file_text(dir_ / "said2");
    EXPECT_EQ(whole_lists(file_text(input), system_), 2) << "round " << round;
    EXPECT_EQ(drafts_beside(input), 0);
  }
}

}  // namespace test_quellix_solve_signals
