// Counts that a C or Java caller passes to the gateway, and the headers of
// the readers behind its jobs, far beyond what the rest of the input holds:
// each is refused with the job's failure or the reader's error before it
// sizes storage or drives a loop, under the memory budget of this program.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../common/scratch_folder.hpp"
#include "../common/text_capture.hpp"
#include "black_box/black_box_solvers_mains.hpp"
#include "components/jumpstart_diagonal_homotopies.hpp"
#include "components/sample_point_lists_io.hpp"
#include "fresh_gateway.hpp"
#include "gateway/gateway_initialisation.hpp"
#include "gateway/quellix4java_quellix.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/solutions_container.hpp"
#include "gateway/systems_container.hpp"
#include "gateway/use_c2qlx.h"
#include "memory_budget.hpp"
#include "numbers/errors.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"

namespace {

namespace q = quellix;
namespace tf = quellix::text_files;

// This is 16777216 bytes. A store of the 33'554'432 polynomials of job 23 would break it even at
// one byte apiece, so a count that sizes storage cannot pass unnoticed.
constexpr std::size_t small_peak = std::size_t{16} << 20;

// The action's peak of live bytes and whether the budget refused a request.
void expect_small(const std::string& name, const std::function<void()>& action) {
  std::size_t peak = 0, refused = 0;
  {
    // The scope must be open before the action runs, and both figures are copied out before it
    // closes. The expectations stand after the block, so what they allocate themselves is not
    // measured.
    quellix_test::peak_scope scope;
    // The text returned is dropped here. A case that checks its lines captures them once more
    // inside its own action.
    text_capture::messages(action);
    peak = scope.peak();
    refused = scope.refused();
  }
  EXPECT_LT(peak, small_peak) << name << " allocated " << peak << " bytes at its worst";
  EXPECT_EQ(refused, 0U) << name << " asked for more than the memory budget";
}

// One int per character without a terminator: "x;" becomes {120, 59}. The length therefore has to
// travel separately, in the array a of the jobs that take text.
std::vector<int> codes(const std::string& s) { return {s.begin(), s.end()}; }

class GatewayCounts : public quellix_test::fresh_gateway {
 protected:
  // The stream is a temporary, destroyed at the end of its statement, so the text is flushed and
  // the file closed before the path is returned to a reader.
  std::string file(const std::string& name, const std::string& text) {
    const std::string p = (folder.path / name).string();
    std::ofstream(p) << text;
    return p;
  }
  q::test_support::scratch_folder folder{"gateway_counts"};
};

// A refusal shows in three ways: a small peak, the job's own number as the return code, and a
// systems container that is still null. There is no reset between the cases, so that null is also
// the state in which the next one starts.
TEST_F(GatewayCounts, JobsRefuseCountsBeyondTheLimits) {
  struct job_case {
    const char* name;
    int job;
    std::vector<int> a, b;
  };
  // The text holds one coordinate, x, so it fits dimension 1. In jobs 208 and 209 the declared
  // dimension is thus what does not agree with the rest of the input.
  const std::string solution =
      "t : 0.0 0.0\nm : 1\nthe solution for t :\n x : 1.0 0.0\n== err : 0.0 = rco : 1.0 = "
      "res : 0.0 ==";
  // INT_MAX is the largest count a C caller can pass in an int; 33'554'432 is 2^25, 32 times the
  // limit of 1048576. Negative counts are here because a conversion to an unsigned size would turn
  // them into huge ones. Job 36 takes its dimension from b, so its a is empty.
  const std::vector<job_case> cases = {
      {"job 23: the number of polynomials", 23, {INT_MAX}, {}},
      {"job 23: polynomials enough to stall the cascade", 23, {33'554'432}, {}},
      {"job 23: a negative number", 23, {-1}, {}},
      {"job 76: the number of unknowns", 76, {2, INT_MAX, 1}, codes("x;")},
      {"job 76: the number of characters", 76, {INT_MAX, 1, 1}, codes("x;")},
      {"job 76: a negative number of characters", 76, {-2, 1, 1}, codes("x;")},
      {"job 208: the dimension",
       208,
       {INT_MAX, static_cast<int>(solution.size())},
       codes(solution)},
      {"job 209: the dimension",
       209,
       {1, INT_MAX, static_cast<int>(solution.size())},
       codes(solution)},
      {"job 36: the dimension of the solution", 36, {}, {INT_MAX, 1}},
      {"job 191: the number of characters", 191, {INT_MAX}, codes("x")},
  };
  for (const job_case& k : cases) {
    // Copies, so that a job that writes through its pointers leaves the table as it was.
    std::vector<int> a = k.a, b = k.b;
    std::vector<double> c(7, 0.0);
    int r = 0;
    expect_small(k.name, [&] {
      // An empty vector may return any pointer from data(), so an absent array is passed as an
      // explicit null.
      r = use_c2qlx(k.job, a.empty() ? nullptr : a.data(), b.empty() ? nullptr : b.data(),
                    c.data());
    });
    EXPECT_EQ(r, k.job) << k.name;
    EXPECT_EQ(q::systems_container::retrieve(), nullptr) << k.name;
  }
}

// A refusal names what it refuses. A dimension line past each ceiling (also
// past the 32 bits, named as written) and a file that ends early or inside
// its last polynomial, read by the file road of the solver and by job 161
// of the C gateway; the counts past the ceilings from C (jobs 23 and 76) and
// through the Java bridge, and a serialized system that ends early: each
// writes the line that names the numbers first, then the lines its road
// wrote before.
TEST_F(GatewayCounts, RefusalsNameWhatTheyRefuse) {
  const std::string polynomials =
      "the dimension line declares 2000000 polynomials; at most "
      "1048576 are read\n";
  const std::string unknowns =
      "the dimension line declares 2000000 unknowns; at most 1048576 "
      "are read\n";
  const std::string early = "the file declares 3 polynomials and holds 2\n";
  const std::vector<std::pair<std::string, std::string>> files = {
      {file("polynomials", "2000000 1\n x;\n"), polynomials},
      {file("unknowns", "2 2000000\n x;\n y;\n"), unknowns},
      {file("early", "3\n x + y - 1;\n x - y;\n"), early},
      // Counts past the 32 bits, named as written; a last ";" missing.
      {file("huge", "4294967298\n x;\n"),
       "the dimension line declares 4294967298 polynomials; at most 1048576 are read\n"},
      {file("huge_unknowns", "2 99999999999\n x;\n y;\n"),
       "the dimension line declares 99999999999 unknowns; at most 1048576 are read\n"},
      {file("unfinished", "2\n x + y;\n x - y\n"),
       "the file ends inside polynomial 2 at line 3, column 6, before its \";\"\n"}};
  const std::string system_line =
      "the system declares 2000000 polynomials; at most 1048576 are read\n";
  const std::string polynomial_line =
      "polynomial 1 declares 2000000 unknowns; at most 1048576 are read\n";
  const auto gateway_line = [](int job) {
    return "Exception raised in use_c2qlx handling job " + std::to_string(job) +
           ".  Will not ignore.\n";
  };
  struct refusal {
    std::string name;
    std::function<void()> road;
    std::string lines;
  };
  // The roads are gathered here and run in the loop at the end, when the parameters of the helpers
  // below are gone. Each therefore holds copies of what it uses.
  std::vector<refusal> cases;
  for (const auto& [name, line] : files) {
    cases.push_back({"the file road on " + name,
                     [name] {
                       tf::file_type f;
                       q::black_box_solvers::link_to_poly_sys lp;
                       q::black_box_solvers::read_system(f, name, lp);
                       EXPECT_EQ(lp, nullptr);
                     },
                     line + "Something is wrong with argument file...\n"});
    cases.push_back({"job 161 on " + name,
                     [name] {
                       std::vector<int> a = {static_cast<int>(name.size())}, b = codes(name);
                       EXPECT_EQ(use_c2qlx(161, a.data(), b.data(), nullptr), 161);
                     },
                     line + "Exception raised when opening " + name + " for target system.\n"});
  }
  const auto job = [](int number, std::vector<int> a, std::vector<int> b) {
    // Without mutable the captured vectors would be const, and data() would give pointers to const
    // int.
    return [number, a, b]() mutable {
      EXPECT_EQ(use_c2qlx(number, a.data(), b.data(), nullptr), number);
    };
  };
  cases.push_back({"job 23", job(23, {2'000'000}, {}), system_line + gateway_line(23)});
  cases.push_back(
      {"job 76", job(76, {2, 2'000'000, 1}, codes("x;")), polynomial_line + gateway_line(76)});
  // The serialized form is the number of polynomials, then for each one its number of unknowns and
  // its text, all separated by "$". The bridge reports failure as -1 solutions.
  const auto bridge = [](std::string serialized) {
    return [serialized] {
      EXPECT_EQ(q::quellix4java_quellix::solve_system_with_qlx(serialized).number_of_solutions, -1);
    };
  };
  // 2000000 fits an int, so the bridge hands it to job 23, and that job's two lines come before
  // the bridge's own.
  cases.push_back(
      {"the bridge on N", bridge("2000000$1$x;"),
       system_line + gateway_line(23) + "Quellix ERROR: Could not initialize system container.\n"});
  cases.push_back({"the bridge on n", bridge("1$2000000$x;"),
                   polynomial_line + gateway_line(76) +
                       "Quellix ERROR: Could not store the specified polynomial.\n"});
  // This number does not fit an int, so the bridge refuses it itself: the wording differs and no
  // line of job 23 appears.
  cases.push_back({"the bridge on N past the ints", bridge("4294967298$1$x;"),
                   "the serialized system declares 4294967298 polynomials; at most 1048576 are "
                   "read\nQuellix ERROR: Could not initialize system container.\n"});
  cases.push_back({"the bridge on n past the ints", bridge("1$-4294967298$x;"),
                   "polynomial 1 declares -4294967298 unknowns; a negative count is not read\n"
                   "Quellix ERROR: Could not store the specified polynomial.\n"});
  // After 3 come the pair "2", "x + y;" and a lone "2": one whole polynomial, then a number of
  // unknowns with no text.
  cases.push_back({"the bridge on a system that ends early", bridge("3$2$x + y;$2"),
                   "the serialized system declares 3 polynomials and holds 1, then a number of "
                   "unknowns without its polynomial\nQuellix ERROR: Could not read the serialized "
                   "system.\n"});
  for (const refusal& c : cases) {
    std::string lines;
    // The inner capture keeps the text for an exact comparison, so an extra line, a missing one or
    // another order fails the case.
    expect_small(c.name, [&] { lines = text_capture::messages(c.road); });
    EXPECT_EQ(lines, c.lines) << c.name;
    // A road may get partly through before its refusal, as the bridge on n does when job 23
    // succeeds and job 76 fails. The reset keeps what it left from the next case.
    reset();
  }
}

TEST_F(GatewayCounts, NextSolutionOfAHugeDimensionIsRefused) {
  // The file itself declares one solution of dimension 1 and ends after the solution's heading.
  // The huge dimension comes from the caller alone, in a[0]. The file has to be open before job
  // 135 reads from it.
  const std::string name = file("sols", "THE SOLUTIONS :\n1 1\n====\nsolution 1 :\n");
  q::solutions_container::silent_open_input_file(name);
  int a[1] = {INT_MAX}, m = 0;
  double c[7] = {};
  int r = 0;
  expect_small("job 135", [&] { r = use_c2qlx(135, a, &m, c); });
  EXPECT_EQ(r, 135);
}

// 2147483647 is the largest int, so this count still fits the type, unlike those past the ints in
// the test above.
TEST_F(GatewayCounts, JavaBridgeRefusesAHugeNumberOfPolynomials) {
  q::quellix4java_quellix::solved_system s;
  expect_small("bridge",
               [&] { s = q::quellix4java_quellix::solve_system_with_qlx("2147483647$1$x;"); });
  EXPECT_EQ(s.number_of_solutions, -1);
}

TEST_F(GatewayCounts, ReadersOfTheComponentsRefuseHugeHeaders) {
  const std::string witness = file("witness", "2147483647\n x;\n");
  std::string what;
  expect_small("jumpstart witness set", [&] {
    tf::file_type in, f;
    tf::open_string(in, witness + "\n");
    // The reader takes the name of the witness file from the standard input, so the path and a
    // newline are served as the typed answer. The guard is declared after the file it reads, and
    // so is destroyed before it.
    tf::redirect_input guard(in);
    q::standard_complex_poly_systems::link_to_poly_sys p;
    q::natural n = 0, k = 0, d = 0;
    // The error is caught inside the action so that the peak is still checked. If nothing is
    // thrown, the message stays empty and the comparison below fails.
    try {
      q::jumpstart_diagonal_homotopies::read_witness_set(f, p, n, k, d);
    } catch (const q::data_error& e) {
      what = e.what();
    }
  });
  EXPECT_EQ(what, "the number of equations 2147483647 is beyond the limit 1048576");

  // A header gives the length, the number of unknowns n and the number of slices k. In the first
  // one n and k both stand exactly at the limit of 1048576, and it is the product k * (n + 1) =
  // 1048576 * 1048577 = 1099512676352 that is refused. That product needs more than 32 bits to
  // come out right.
  const std::vector<std::pair<std::string, std::string>> headers = {
      {"1 1048576 1048576\n", "the coefficients of the slices 1099512676352 is beyond"},
      {"1 2000000000 1\n", "the number of unknowns 2000000000 is beyond"},
      {"1 1 2000000000\n", "the number of slices 2000000000 is beyond"},
      {"2000000000 1 1\n", "the length 2000000000 is beyond"}};
  for (const auto& [header, expected] : headers) {
    // Cleared so that the message of the previous header cannot stand in for an error this one
    // failed to raise.
    what.clear();
    expect_small(header, [&] {
      tf::file_type f;
      tf::open_string(f, header + "Sample 1 :\n");
      q::sample_point_lists::standard_sample_list first, last;
      try {
        q::sample_point_lists_io::get(f, first, last);
      } catch (const q::data_error& e) {
        what = e.what();
      }
    });
    EXPECT_NE(what.find(expected), std::string::npos) << header << ": " << what;
  }
}

}  // namespace
