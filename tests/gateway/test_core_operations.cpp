// The core jobs 10 to 19 on the operations state: the menu and the invalid
// numbers of the core sub-dispatcher, solving the stored target system by
// homotopy continuation (job 16) with its reports and its rules for the
// homotopy and the multiplicities, and the readers and writers of the
// operations state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../common/scratch_folder.hpp"
#include "continuation/standard_homotopy.hpp"
#include "gateway/c_to_quellix.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/quellix_operations_io.hpp"
#include "gateway/solutions_container.hpp"
#include "gateway_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/generic_polynomial_arithmetic.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

namespace {

using namespace quellix;
using namespace gateway_test;
namespace qo = quellix_operations;
namespace io = quellix_operations_io;
namespace scs = standard_complex_solutions;
using test_support::scratch_folder;

// The four solutions (+-1, +-1) of x^2 - 1, y^2 - 1 with multiplicity m
// and t as given.
std::string start_solutions_text(int m = 1, const std::string& t = "0.0") {
  // The heading gives 4 solutions of 2 unknowns and has to agree with the two loops below, which
  // run 2 * 2 times.
  std::string s = "4 2\n===========================================\n";
  int k = 0;
  for (const char* x : {"1.0", "-1.0"})
    for (const char* y : {"1.0", "-1.0"}) {
      // The counter steps up before it is written, so the numbers run from 1 to 4 in the order (1,
      // 1), (1, -1), (-1, 1), (-1, -1).
      s += "solution " + std::to_string(++k) + " :\nt : " + t + " 0.0\nm : " + std::to_string(m) +
           "\nthe solution for t :\n x : " + x + " 0.0\n y : " + y +
           " 0.0\n== err : 0.0 = rco : 1.0 = res : 0.0 ==\n";
    }
  return s;
}

// The leading 2 is the number of polynomials, which the reader needs before the polynomials
// themselves.
const std::string start_system_text = "2\n x^2 - 1;\n y^2 - 1;\n";
const std::string target_system_text = "2\n x^2 - 4;\n y^2 - 9;\n";

// The fixture keeps its files in a scratch folder and feeds them to the operations state, which
// the jobs then work on.
class CoreOperations : public Gateway {
 protected:
  scratch_folder folder{"qlx_core"};

  std::string path(const std::string& name) const { return (folder / name).string(); }
  // The start system with its solutions and the target system, by name.
  void store_systems(int m = 1, const std::string& t = "0.0") {
    // The solutions follow the system in the same file under their banner, so reading the start
    // system stores both of them.
    write_file(folder / "start",
               start_system_text + "\nTHE SOLUTIONS :\n" + start_solutions_text(m, t));
    write_file(folder / "target", target_system_text);
    io::read_start_system(path("start"));
    io::read_target_system(path("target"));
  }
  // Job 191 on the file of that name.
  void define_output(const std::string& name) {
    // The name crosses as one integer for each character, with the count in a[0].
    auto b = codes(path(name));
    int a[1] = {static_cast<int>(b.size())};
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(run(191, a, b.data()).result, 0);
  }
  static std::string fixed_gamma_line() {
    // The number is written by the library's own routine, so the expected line has the same digits
    // and layout as the report. Its modulus is 1 to the accuracy of the digits.
    return "  gamma : " + text_capture::written([](text_files::file_type& f) {
             standard_complex_numbers_io::put(
                 f, standard_complex_numbers::create(0.793450603947633, -0.608634651572795));
           }) +
           "\n";
  }
  static const std::string& block_head() {
    // The text is built on the first call and kept for the whole run, so the reference returned
    // stays valid.
    static const std::string head = "\nHOMOTOPY PARAMETERS :\n  k :  2\n";
    return head;
  }
};

// ---------------------------------------------------------------------------
// The core sub-dispatcher.

TEST_F(CoreOperations, TheMenuAndTheInvalidNumbers) {
  // The start value -1 differs from both expected results, so each check sees a value that the
  // call returned.
  int r = -1;
  EXPECT_EQ(text_capture::messages([&] { r = c_to_quellix::c_to_quellix(0); }),
            "\nMENU to the operations in Quellix :\n  0. displays this menu;\n"
            "  1. read target system;\n  2. write target system;\n  3. read start system;\n"
            "  4. write start system;\n  5. write start solutions;\n"
            "  6. solve by homotopy continuation;\n  7. write the target solutions;\n"
            "  8. clear all data;\n  9. define the output file.\n");
  EXPECT_EQ(r, 0);
  // The sub-dispatcher knows the numbers 0 to 9; these two lie just outside at either end.
  for (int job : {10, -1}) {
    EXPECT_EQ(text_capture::messages([&] { r = c_to_quellix::c_to_quellix(job); }),
              "  Sorry, this operation is not defined.\n");
    EXPECT_EQ(r, 1);
  }
  // The gateway numbers these jobs 10 higher, so job 10 is number 0 here. The heading takes up the
  // first 37 characters, its two line breaks included.
  EXPECT_EQ(run(10).output.substr(0, 37), "\nMENU to the operations in Quellix :\n");
}

// Without stored systems the job fails with 1 and prints nothing.
TEST_F(CoreOperations, Job16NeedsTheSystems) {
  const outcome r = run(16);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.output, "");
}

// ---------------------------------------------------------------------------
// Solving by homotopy continuation.

TEST_F(CoreOperations, Job16SolvesSilentlyWithoutAnOutputFile) {
  store_systems();
  const outcome r = run(16);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.output, "");
  const scs::solution_list sols = qo::retrieve_target_solutions();
  ASSERT_EQ(generic_lists::length_of(sols), 4);
  std::vector<std::pair<double, double>> ends;
  // The loop moves a second link along the list, so sols still points at the first solution.
  for (auto t = sols; !generic_lists::is_null(t); t = generic_lists::tail_of(t)) {
    const auto& s = *generic_lists::head_of(t);
    // The paths run from t = 0 to t = 1, and a solution that stopped on the way would fail here.
    EXPECT_NEAR(s.t.re, 1.0, 1.0e-12);
    EXPECT_EQ(s.m, 1);
    EXPECT_NEAR(s.v(1).im, 0.0, 1.0e-10);
    EXPECT_NEAR(s.v(2).im, 0.0, 1.0e-10);
    // Rounding to six decimals turns values such as 1.9999999 into 2, so that the pairs can be
    // sorted and compared exactly.
    ends.emplace_back(std::round(s.v(1).re * 1.0e6) / 1.0e6, std::round(s.v(2).re * 1.0e6) / 1.0e6);
  }
  std::sort(ends.begin(), ends.end());
  // The roots are x = 2 or -2 and y = 3 or -3. Sorting makes the test independent of which path
  // ends at which root.
  EXPECT_EQ(ends, (std::vector<std::pair<double, double>>{{-2, -3}, {-2, 3}, {2, -3}, {2, 3}}));
}

// The report with the timing figures masked.
std::string masked(std::string report) {
  const std::string line = "The elapsed time in seconds was";
  // The search runs from the end and finds the last such line; a report without one is returned
  // unchanged.
  const auto at = report.rfind(line);
  if (at != std::string::npos) {
    const auto eol = report.find('\n', at);
    // The line is replaced up to its line break, which stays. If no break follows, the count is
    // larger than what is left and the replacement runs to the end of the report.
    report.replace(at, eol - at, line + " <masked>");
  }
  return report;
}

TEST_F(CoreOperations, Job16ReportsOnTheDefinedFile) {
  store_systems();
  define_output("out");
  EXPECT_EQ(run(16).result, 0);
  // The file is closed before it is read, so that all of the output has reached it.
  ASSERT_EQ(run(192).result, 0);
  const std::string report = contents(folder / "out");
  // A search backwards that may start at position 0 alone finds the text just when the report
  // begins with it.
  EXPECT_EQ(report.rfind(block_head() + fixed_gamma_line() + "\n", 0), 0u) << report;
  const auto paths = report.find("== #regu : 4"), refined = report.find("A list of 4 solutions"),
             timing = report.find("\n\nTIMING INFORMATION for Solving by Homotopy Continuation\n");
  EXPECT_LT(paths, refined);
  EXPECT_LT(refined, timing);
  // A missing timing part gives npos, the largest position, and would pass the comparison above;
  // this check catches it. For the other two parts the comparisons themselves fail when the text
  // is missing.
  EXPECT_NE(timing, std::string::npos);
  EXPECT_EQ(masked(report), text_capture::golden("gateway_job16_report.expected"));
}

// The target file brings solutions of its own, so the list is not empty before the run. Job 16 has
// no paths to track and still has to replace that list by an empty one.
TEST_F(CoreOperations, EmptyStartSolutionsGiveEmptyTargets) {
  write_file(folder / "start", start_system_text);
  write_file(folder / "target",
             target_system_text + "\nTHE SOLUTIONS :\n" + start_solutions_text());
  io::read_start_system(path("start"));
  io::read_target_system(path("target"));
  ASSERT_FALSE(generic_lists::is_null(qo::retrieve_target_solutions()));
  EXPECT_EQ(run(16).result, 0);
  EXPECT_TRUE(generic_lists::is_null(qo::retrieve_target_solutions()));
}

// The start solutions have t = 0.5 and multiplicity 3. The end points take over the multiplicity,
// and the start list must show the same two values after the run because the tracking moves
// copies.
TEST_F(CoreOperations, MultiplicitiesAndTheStartParameter) {
  store_systems(3, "0.5");
  EXPECT_EQ(run(16).result, 0);
  for (auto t = qo::retrieve_target_solutions(); !generic_lists::is_null(t);
       t = generic_lists::tail_of(t))
    EXPECT_EQ(generic_lists::head_of(t)->m, 3);
  for (auto t = qo::retrieve_start_solutions(); !generic_lists::is_null(t);
       t = generic_lists::tail_of(t)) {
    EXPECT_EQ(generic_lists::head_of(t)->t.re, 0.5);
    EXPECT_EQ(generic_lists::head_of(t)->m, 3);
  }
}

// Five runs write to one file, and the parameter block marks each run that made its homotopy. The
// second run has new start solutions but the same systems, so it must add no block, which leaves
// four blocks for five runs.
TEST_F(CoreOperations, TheHomotopyIsMadeAgainOnlyWhenItMustBe) {
  store_systems();
  define_output("out");
  ASSERT_EQ(run(16).result, 0);
  // Again with new start solutions: the same homotopy, no block.
  write_file(folder / "sols", start_solutions_text());
  // New start solutions change where the paths begin and leave the two systems alone, so the
  // stored homotopy still fits.
  io::read_start_solutions(path("sols"));
  ASSERT_EQ(run(16).result, 0);
  // A new target system: the homotopy is made anew.
  io::read_target_system(path("target"));
  ASSERT_EQ(run(16).result, 0);
  // The homotopy removed elsewhere: made anew.
  standard_homotopy::clear();
  ASSERT_EQ(run(16).result, 0);
  // A homotopy with a random gamma alone does not count: the fixed gamma.
  qo::clear();
  // The cleared state needs its systems again, while the output file is still open for the last
  // run.
  store_systems();
  qo::create_homotopy();
  ASSERT_EQ(run(16).result, 0);
  ASSERT_EQ(run(192).result, 0);
  const std::string report = contents(folder / "out");
  const std::string block = block_head() + fixed_gamma_line();
  std::vector<std::size_t> at;
  // Each search starts one character behind the last match, so the positions are collected in
  // rising order.
  for (auto k = report.find(block); k != std::string::npos; k = report.find(block, k + 1))
    at.push_back(k);
  const std::string timing = "TIMING INFORMATION for Solving by Homotopy Continuation";
  std::vector<std::size_t> runs;
  for (auto k = report.find(timing); k != std::string::npos; k = report.find(timing, k + 1))
    runs.push_back(k);
  // The counts are asserted before the positions are used as indices below.
  ASSERT_EQ(runs.size(), 5u);
  ASSERT_EQ(at.size(), 4u);
  EXPECT_EQ(at[0], 0u);
  // The timing text comes near the end of a run, so a block between runs[1] and runs[2] belongs to
  // the third run. In the same way at[2] belongs to the fourth run and at[3] to the fifth.
  EXPECT_GT(at[1], runs[1]);  // none in the second run
  EXPECT_LT(at[1], runs[2]);
  EXPECT_GT(at[2], runs[2]);
  EXPECT_LT(at[2], runs[3]);
  EXPECT_GT(at[3], runs[3]);
}

// The solver of job 77 works on another system and leaves the homotopy of the first run unusable.
// Job 16 has to notice this even though its own start and target systems have not changed.
TEST_F(CoreOperations, AfterTheBlackBoxSolverTheHomotopyIsMadeAgain) {
  store_systems();
  ASSERT_EQ(run(16).result, 0);
  store_system(2, {"x^2 + y^2 - 5;", "x - y - 1;"});
  int a[1] = {0};
  ASSERT_EQ(run(77, a).result, 0);
  // The file is defined after the first run, so a block at its start can come from the second run
  // alone.
  define_output("out");
  EXPECT_EQ(run(16).result, 0);
  ASSERT_EQ(run(192).result, 0);
  EXPECT_EQ(contents(folder / "out").rfind(block_head(), 0), 0u);
  EXPECT_EQ(generic_lists::length_of(qo::retrieve_target_solutions()), 4);
}

TEST_F(CoreOperations, AClosedOutputFileEndsJob16) {
  store_systems();
  define_output("out");
  ASSERT_EQ(run(192).result, 0);
  // A closed file is not the same as no file: without one the job runs silently and gives 0, but
  // here it fails with 1.
  EXPECT_EQ(run(16).result, 1);
}

// ---------------------------------------------------------------------------
// Reading.

TEST_F(CoreOperations, ASystemWithoutSolutionsKeepsTheStoredOnes) {
  store_systems();
  write_file(folder / "other", "2\n x^2 - 2;\n y - 1;\n");
  io::read_start_system(path("other"));
  // The file has no solutions, and the reader then leaves the four stored earlier in place instead
  // of emptying the list.
  EXPECT_EQ(generic_lists::length_of(qo::retrieve_start_solutions()), 4);
  EXPECT_EQ(generic_polynomials::number_of_terms((*qo::retrieve_start_system())(2)), 2);
}

// The same file with a count of 0 is read in two ways. The dialogue keeps the four stored
// solutions, while reading by name replaces them with an empty list.
TEST_F(CoreOperations, AnEmptyListEmptiesByNameOnly) {
  store_systems();
  write_file(folder / "none", "0 2\n");
  const std::string said = text_capture::messages([&] {
    text_files::file_type in;
    text_files::open_string(in, path("none") + "\n");
    // The text stands in for the keyboard as long as the guard lives; the old input comes back at
    // the end of the lambda.
    text_files::redirect_input guard(in);
    io::read_start_solutions();
  });
  EXPECT_EQ(said.rfind("\nReading the start solutions...\n", 0), 0u) << said;
  EXPECT_EQ(generic_lists::length_of(qo::retrieve_start_solutions()), 4);
  io::read_start_solutions(path("none"));
  EXPECT_TRUE(generic_lists::is_null(qo::retrieve_start_solutions()));
}

// The target is read before the start system here, the reverse of store_systems, and the job
// solves the same problem.
TEST_F(CoreOperations, Jobs11And13ReadByDialogue) {
  write_file(folder / "start", start_system_text + "\nTHE SOLUTIONS :\n" + start_solutions_text());
  write_file(folder / "target", target_system_text);
  const outcome target = run_with_input(path("target") + "\n", 11);
  EXPECT_EQ(target.result, 0);
  EXPECT_EQ(target.output.rfind("\nReading the target system...\n", 0), 0u) << target.output;
  const outcome start = run_with_input(path("start") + "\n", 13);
  EXPECT_EQ(start.result, 0);
  EXPECT_EQ(start.output.rfind("\nReading the start system...\n", 0), 0u) << start.output;
  EXPECT_EQ(generic_lists::length_of(qo::retrieve_start_solutions()), 4);
  EXPECT_EQ(run(16).result, 0);
  EXPECT_EQ(generic_lists::length_of(qo::retrieve_target_solutions()), 4);
}

// The dialogue of job 19 has to leave the same state as job 191 with the name in its arguments: a
// defined file that receives the report.
TEST_F(CoreOperations, Job19DefinesTheOutputFileByDialogue) {
  store_systems();
  const outcome r = run_with_input(path("report") + "\n", 19);
  EXPECT_EQ(r.result, 0);
  EXPECT_TRUE(qo::is_file_defined());
  EXPECT_EQ(run(16).result, 0);
  ASSERT_EQ(run(192).result, 0);
  EXPECT_EQ(contents(folder / "report").rfind(block_head(), 0), 0u);
}

TEST_F(CoreOperations, LinearProductStartSystems) {
  // The factor x^2 - 1 is not linear, so the system cannot be stored as a product of linear
  // factors although the file reads well as polynomials.
  write_file(folder / "quadratic", "2\n (x^2 - 1)*(y + 2);\n (x - 3)*(y - 1);\n");
  bool fail = false;
  std::string said = text_capture::messages(
      [&] { fail = io::read_linear_product_start_system(path("quadratic")); });
  EXPECT_TRUE(fail);
  EXPECT_EQ(said, "Storing the system as a linear-product system failed!\n");
  // The failed attempt leaves no start system behind.
  EXPECT_EQ(qo::retrieve_start_system(), nullptr);
  said =
      text_capture::messages([&] { fail = io::read_linear_product_start_system(path("missing")); });
  // A missing file is reported through the result and a message, not by an exception that reaches
  // the caller.
  EXPECT_TRUE(fail);
  EXPECT_EQ(said, "Exception raised when reading linear-product start system.\n");
  write_file(folder / "linear", "2\n (x - 1)*(y + 2);\n (x - 3)*(y - 1);\n");
  EXPECT_FALSE(io::read_linear_product_start_system(path("linear")));
  ASSERT_NE(qo::retrieve_start_system(), nullptr);
  // Multiplied out, (x - 1)*(y + 2) is x*y + 2*x - y - 2, which has four terms.
  EXPECT_EQ(generic_polynomials::number_of_terms((*qo::retrieve_start_system())(1)), 4);
}

// A witness set of the circle x^2 + y^2 - 1 in the plane: one slack
// unknown, two points.
const std::string circle_system =
    "3\n x^2 + y^2 - 1 + 0.5*zz1;\n 0.3*x - 0.7*y + 0.2 + zz1;\n zz1;\n";
// The heading 2 3 counts two points in three unknowns, because zz1 is listed with the coordinates
// and is 0 at both.
const std::string circle_witness =
    circle_system +
    "\nTHE SOLUTIONS :\n2 3\n"
    "===========================================\n"
    "solution 1 :\nt : 0.0 0.0\nm : 1\nthe solution for t :\n x : 1.0 0.0\n y : 0.0 0.0\n"
    " zz1 : 0.0 0.0\n== err : 0.0 = rco : 1.0 = res : 0.0 ==\n"
    "solution 2 :\nt : 0.0 0.0\nm : 1\nthe solution for t :\n x : 0.0 0.0\n y : 1.0 0.0\n"
    " zz1 : 0.0 0.0\n== err : 0.0 = rco : 1.0 = res : 0.0 ==\n";

TEST_F(CoreOperations, WitnessSetsForADiagonalHomotopy) {
  natural n = -1, dim = -1, deg = -1;
  bool fail = false;
  // The index of a witness set is 1 or 2. Values on either side are refused before anything is
  // asked, so no input has to be supplied.
  for (integer k : {0, 3}) {
    const std::string said = text_capture::messages(
        [&] { io::read_witness_set_for_diagonal_homotopy(k, n, dim, deg, fail); });
    EXPECT_TRUE(fail);
    EXPECT_EQ(said, "");
  }
  write_file(folder / "w1", circle_witness);
  // Reads a witness set as the second one while no first one has been read, which ends in an
  // exception after the file was opened.
  const auto second_first = [&] {
    text_files::file_type in;
    text_files::open_string(in, path("w1") + "\n");
    text_files::redirect_input guard(in);
    io::read_witness_set_for_diagonal_homotopy(2, n, dim, deg, fail);
  };
  // The exception in the next call leaves this text empty, so the reading is repeated below to get
  // at the message.
  std::string said;
  EXPECT_THROW(said = text_capture::messages(second_first), constraint_error);
  // The input file of set 2 is closed after each failed attempt, so the second attempt starts
  // without one.
  solutions_container::close_input_file(2);
  // The exception is caught inside the captured function, so the capture returns normally with the
  // text written so far.
  said = text_capture::messages([&] {
    try {
      second_first();
    } catch (const constraint_error&) {
    }
  });
  solutions_container::close_input_file(2);
  EXPECT_NE(said.find("Exception raised in Read_Witness_Set_for_Diagonal_Homotopy\n"),
            std::string::npos)
      << said;

  text_files::file_type in;
  text_files::open_string(in, path("w1") + "\n");
  {
    text_files::redirect_input guard(in);
    said = text_capture::messages(
        [&] { io::read_witness_set_for_diagonal_homotopy(1, n, dim, deg, fail); });
  }
  EXPECT_FALSE(fail);
  // The ambient dimension 3 includes zz1. The one slack unknown gives the dimension 1 of the set,
  // and the two points give its degree 2.
  EXPECT_EQ(n, 3);
  EXPECT_EQ(dim, 1);
  EXPECT_EQ(deg, 2);
  EXPECT_NE(said.find("The ambient dimension : 3\n  dimension of the witness set : 1\n"
                      "  degree of the solution set : 2\n"),
            std::string::npos)
      << said;
  ASSERT_NE(qo::retrieve_target_system(), nullptr);
  natural again_deg = 0, again_dim = 0;
  // The file is still open from the reading and is set back to its solutions. The two numbers come
  // from the heading 2 3, so the second is the length of the solution vectors, 3, and not the
  // dimension 1 of the set.
  io::reset_witness_input_file(1, again_deg, again_dim, fail);
  EXPECT_FALSE(fail);
  EXPECT_EQ(again_deg, 2);
  EXPECT_EQ(again_dim, 3);
  solutions_container::close_input_file(1);
}

// A file with the system alone is no failure: the dimensions still come from the unknowns, the
// degree is 0, and the message says that no solutions were found.
TEST_F(CoreOperations, AWitnessFileWithoutSolutionsHasDegreeZero) {
  write_file(folder / "w", circle_system);
  natural n = -1, dim = -1, deg = -1;
  bool fail = true;
  text_files::file_type in;
  text_files::open_string(in, path("w") + "\n");
  std::string said;
  {
    text_files::redirect_input guard(in);
    said = text_capture::messages(
        [&] { io::read_witness_set_for_diagonal_homotopy(1, n, dim, deg, fail); });
  }
  EXPECT_FALSE(fail);
  EXPECT_EQ(deg, 0);
  EXPECT_EQ(dim, 1);
  EXPECT_EQ(n, 3);
  EXPECT_NE(said.find("found no solutions in the input file\n  degree of the solution set : 0\n"),
            std::string::npos)
      << said;
  // The reading leaves the file open for later use, so the test has to close it.
  solutions_container::close_input_file(1);
}

TEST_F(CoreOperations, TheProductOfTwoSymbolTables) {
  symbol_table::init(3);
  for (const char* name : {"x", "y", "zz1"}) symbol_table::add(symbol_table::create(name));
  // The symbols are taken out first because the product replaces the contents of the table they
  // come from.
  const symbol_table::array_of_symbols s = symbol_table::content();
  // Two sets of 3 unknowns with 1 slack unknown each give 2 + 2 numbered coordinates and one
  // shared zz1, so the new table has 5 symbols.
  io::product_of_symbol_tables(3, 3, 1, 1, s);
  ASSERT_EQ(symbol_table::number(), 5);
  std::vector<std::string> names;
  for (natural i = 1; i <= 5; ++i) {
    const symbol_table::symbol sb = symbol_table::get(i);
    // A symbol has a fixed number of places, so its length tells how many of them belong to the
    // name.
    names.emplace_back(sb.places.data(), static_cast<std::size_t>(symbol_table::length(sb)));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"x1", "y1", "x2", "y2", "zz1"}));
}

// ---------------------------------------------------------------------------
// Writing.

TEST_F(CoreOperations, WritersOfAnEmptyState) {
  using writer = void (*)();
  // The writers also have forms that take a file name; the casts pick the ones without arguments.
  for (writer write :
       {static_cast<writer>(io::write_start_system), static_cast<writer>(io::write_target_system),
        static_cast<writer>(io::write_start_solutions),
        static_cast<writer>(io::write_target_solutions)})
    EXPECT_EQ(text_capture::messages([&] { write(); }), "");
  // With nothing to write, the writers by name must not even create the file.
  io::write_start_solutions(path("sols"));
  io::write_start_system(path("system"));
  EXPECT_FALSE(std::filesystem::exists(folder / "sols"));
  EXPECT_FALSE(std::filesystem::exists(folder / "system"));
  EXPECT_EQ(run(12).result, 0);
  EXPECT_EQ(run(14).result, 0);
}

TEST_F(CoreOperations, WritersOnTheDefinedFileAndByName) {
  store_systems();
  ASSERT_EQ(run(16).result, 0);
  define_output("out");
  // The order of the jobs is the order in the file: target system, start system, start solutions,
  // target solutions.
  for (int job : {12, 14, 15, 17}) ASSERT_EQ(run(job).result, 0) << job;
  ASSERT_EQ(run(192).result, 0);
  const std::string out = contents(folder / "out");
  EXPECT_EQ(out.rfind(" 2\n", 0), 0u) << out;  // the target system without a title
  EXPECT_NE(out.find("THE START SYSTEM :\n 2\n"), std::string::npos);
  EXPECT_NE(out.find("THE START SOLUTIONS :\n4 2\n"), std::string::npos);
  // On the defined file the count follows the heading on the same line, whereas the writer by name
  // below puts it on a new line.
  EXPECT_NE(out.find("THE TARGET SOLUTIONS :4 2\n"), std::string::npos);

  io::write_target_solutions(path("named"));
  EXPECT_EQ(contents(folder / "named").rfind("THE TARGET SOLUTIONS :\n4 2\n", 0), 0u);
  io::write_target_system(path("system"));
  EXPECT_EQ(contents(folder / "system").rfind("THE TARGET SYSTEM :\n 2\n", 0), 0u);
  // What the writers give reads back.
  scs::solution_list back;
  text_files::file_type f;
  text_files::open(f, text_files::file_mode::in_file, path("named"));
  // The title line has to be skipped, as the reader expects the two counts first.
  text_files::skip_line(f);
  standard_complex_solutions_io::get(f, back);
  text_files::close(f);
  // The tolerance allows for the digits lost when the numbers are written as text and read again.
  EXPECT_TRUE(scs::equal(back, qo::retrieve_target_solutions(), 1.0e-12));
  // This list was read by the test itself and is separate from the stored one, so clearing it does
  // not touch the operations state.
  scs::deep_clear(back);
}

}  // namespace
