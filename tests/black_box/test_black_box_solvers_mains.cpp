#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../common/chandra_9.hpp"
#include "../common/solution_text.hpp"
#include "../common/text_capture.hpp"
#include "../common/threads_setting.hpp"
#include "black_box/black_box_solvers.hpp"
#include "black_box/black_box_solvers_mains.hpp"
#include "black_box_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/time_stamps.hpp"
#include "polynomials/standard_scaling.hpp"

namespace {

using namespace black_box_test;
namespace bs = quellix::black_box_solvers;
namespace tf = quellix::text_files;
using quellix::text_files::file_type;
using std::chrono::milliseconds;

std::string disk_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_disk_file(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

// What the action says on the current output, reading the script.
std::string said(const std::string& script, const std::function<void()>& action) {
  file_type in, out;
  tf::open_string(in, script);
  tf::create_string(out);
  tf::redirect_input reading(in);
  tf::redirect_output writing(out);
  action();
  return out.text();
}

// Every line of elapsed times masked.
std::string times_masked(const std::string& report) {
  static const std::string times = "The elapsed time in seconds was ";
  std::string out;
  for (const std::string& line : lines_of(report))
    out += (line.rfind(times, 0) == 0 ? times + "<masked>" : line) + "\n";
  return out;
}

class FileDrivenMains : public ::testing::Test {
 protected:
  void SetUp() override {
    quellix::symbol_table::clear();
    quellix::standard_random_numbers::set_seed(1702);
  }
  void TearDown() override {
    quellix::symbol_table::clear();
    for (const std::string& f : made_) std::filesystem::remove(f);
  }
  // The name of a scratch file (removed before and after), with its text.
  // The process id keeps test programs of other build trees, run at the same
  // time, off these files.
  std::string scratch(const std::string& name, const std::string& text = "") {
    const std::string f =
        testing::TempDir() + "/mvx_mains_" + std::to_string(::getpid()) + "_" + name;
    std::filesystem::remove(f);
    if (!text.empty()) write_disk_file(f, text);
    made_.push_back(f);
    return f;
  }
  // The system of the file in, read as a user's file is (its names in the
  // symbol table), solved by square_main with its report on out and its
  // solutions appended to in.
  void square_main_on(const std::string& in, const std::string& out) {
    bs::link_to_poly_sys p;
    file_type f;
    bs::read_system(f, in, p);
    tf::close(f);
    ASSERT_NE(p, nullptr);
    said("", [&] { bs::square_main(in, out, quellix::time_stamps::clock(), p, true); });
  }
  std::vector<std::string> made_;
};

TEST_F(FileDrivenMains, LinearMainOnASystemThatIsNotLinearNeitherAsksNorWrites) {
  const poly_sys p = system_of(2, 2, "x1^2 + x2 - 1; x1 - x2;");
  bool fail = false;
  EXPECT_EQ(said("", [&] { fail = bs::linear_main("", "", p, 2, true); }), "");
  EXPECT_TRUE(fail);
}

TEST_F(FileDrivenMains, LinearMainOnASingularMatrixGivesNoSolution) {
  const poly_sys p = system_of(2, 2, "x1 + x2 - 1; 2*x1 + 2*x2 - 2;");
  bool fail = true;
  EXPECT_EQ(said("n\n", [&] { fail = bs::linear_main("", "", p, 2, true); }),
            "\nDo you want the output to file ? (y/n) \nTHE SOLUTIONS :\n0 2\n");
  EXPECT_FALSE(fail);
  // To a file, with appending asked: the empty list, nothing appended.
  const std::string input = "2\n x1 + x2 - 1;\n 2*x1 + 2*x2 - 2;\n";
  const std::string in = scratch("singular_in", input), out = scratch("singular_out");
  EXPECT_EQ(said("", [&] { fail = bs::linear_main(in, out, p, 2, true); }), "");
  EXPECT_FALSE(fail);
  EXPECT_NE(disk_file(out).find("\nTHE SOLUTIONS :\n0 2\n\n"), std::string::npos);
  EXPECT_EQ(disk_file(in), input);
}

TEST_F(FileDrivenMains, LinearMainWritesTheSystemTheSolutionAndTheTimeAndAppends) {
  const poly_sys p = system_of(2, 2, "x1 + x2 - 3; x1 - x2 - 1;");
  const std::string input = "2\n x1 + x2 - 3;\n x1 - x2 - 1;\n";
  const std::string in = scratch("linear_in", input), out = scratch("linear_out");
  bool fail = true;
  EXPECT_EQ(said("", [&] { fail = bs::linear_main(in, out, p, 2, true); }), "");
  EXPECT_FALSE(fail);
  EXPECT_EQ(times_masked(disk_file(out)), text_capture::golden("bb_linear_main.expected"));
  // The input file ends with the banner and the list.
  const std::string appended = disk_file(in);
  ASSERT_EQ(appended.rfind(input, 0), 0u);
  EXPECT_EQ(appended.substr(input.size(), 21), "\nTHE SOLUTIONS :\n1 2\n");
  EXPECT_NE(appended.find(" x1 :  2.00000000000000E+00"), std::string::npos);
  EXPECT_NE(appended.find(" x2 :  1.00000000000000E+00"), std::string::npos);
}

// An input file that is gone, or a name that cannot take the list (a
// folder), is said so and another name is read, as when opening for
// appending; the list goes whole to the file of the name typed, after its
// bytes, and nothing else is made.
TEST_F(FileDrivenMains, AppendingToANameThatCannotTakeTheListAsksForAnother) {
  solution_list sols = list_of({start_point({{2.0, 0.0}, {1.0, 0.0}})});
  const std::string gone = scratch("append_gone"), folder = scratch("append_folder");
  std::filesystem::create_directory(folder);
  const std::string typed = scratch("append_typed", "2\n x1 + x2 - 3;\n x1 - x2 - 1;\n");
  const std::string asked = "Give a string of characters : ";
  EXPECT_EQ(said(typed + "\n", [&] { bs::append_solutions_to_input_file(gone, sols, true); }),
            "The file " + gone + " could not be found, please try again...\n" + asked);
  const std::string told =
      said(typed + "\n", [&] { bs::append_solutions_to_input_file(folder, sols, true); });
  EXPECT_EQ(told.rfind("cannot append to " + folder + ": ", 0), 0u) << told;
  EXPECT_NE(told.find(", please try again...\n" + asked), std::string::npos) << told;
  std::filesystem::remove(folder);
  EXPECT_FALSE(std::filesystem::exists(gone));
  const std::string appended = disk_file(typed);
  const std::string list = "\nTHE SOLUTIONS :\n1 2\n" + solution_text::written(sols);
  EXPECT_EQ(appended, "2\n x1 + x2 - 3;\n x1 - x2 - 1;\n" + list + list);
  quellix::standard_complex_solutions::deep_clear(sols);
}

TEST_F(FileDrivenMains, SingleMainWithoutUnknownsWritesOneLine) {
  const poly constant = poly_of(0, "7;");
  const std::string out = scratch("constant_out");
  EXPECT_EQ(said("", [&] { bs::single_main("", out, constant, true); }), "");
  EXPECT_EQ(disk_file(out), "Number of unknowns = 0...\n");
  EXPECT_EQ(said("n\n", [&] { bs::single_main("", "", constant, true); }),
            "\nDo you want the output to file ? (y/n) Number of unknowns = 0...\n");
}

TEST_F(FileDrivenMains, SingleMainInOneUnknownOnTheScreenAppendsNothing) {
  const std::string input = "1\n x1^2 - 4;\n";
  const std::string in = scratch("single_screen_in", input);
  const std::string text =
      said("n\n", [&] { bs::single_main(in, "", poly_of(1, "x1^2 - 4;"), true); });
  const auto lines = lines_of(text);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[2], "THE SOLUTIONS :");
  EXPECT_EQ(lines[3], "2 1");
  EXPECT_EQ(disk_file(in), input);
}

TEST_F(FileDrivenMains, SingleMainInOneUnknownToAFileAppendsTheRoots) {
  const std::string input = "1\n x1^2 - 4;\n";
  const std::string in = scratch("single_file_in", input), out = scratch("single_file_out");
  EXPECT_EQ(said("", [&] { bs::single_main(in, out, poly_of(1, "x1^2 - 4;"), true); }), "");
  EXPECT_NE(disk_file(out).find("1 1\n"), std::string::npos);
  const std::string appended = disk_file(in);
  EXPECT_EQ(appended.substr(input.size(), 21), "\nTHE SOLUTIONS :\n2 1\n");
  // Without append the input file stays.
  const std::string in2 = scratch("single_file_in2", input), out2 = scratch("single_file_out2");
  said("", [&] { bs::single_main(in2, out2, poly_of(1, "x1^2 - 4;"), false); });
  EXPECT_EQ(disk_file(in2), input);
}

// (x1 - 1)...(x1 - d) in text.
std::string product_of_linear_factors(int d) {
  std::string s;
  for (int k = 1; k <= d; ++k) s += (k > 1 ? "*(x1 - " : "(x1 - ") + std::to_string(k) + ")";
  return s + ";";
}

// The expansion of (x1 - 1)...(x1 - 20) in doubles is rounded; from the
// text of the input file it is expanded exactly, and its roots are the
// integers to the last digit written.
TEST_F(FileDrivenMains, SingleMainSolvesTheExactExpansionOfTheInputFile) {
  const std::string input = "1\n" + product_of_linear_factors(20) + "\n";
  const std::string in = scratch("single_exact_in", input), out = scratch("single_exact_out");
  const poly p = poly_of(1, product_of_linear_factors(20));
  EXPECT_EQ(said("", [&] { bs::single_main(in, out, p, true); }), "");
  const std::string report = disk_file(out);
  EXPECT_NE(report.find("\nResults after "), std::string::npos) << report;
  EXPECT_EQ(report.find(" failed: "), std::string::npos) << report;
  const std::string appended = disk_file(in).substr(input.size());
  EXPECT_EQ(appended.substr(0, 22), "\nTHE SOLUTIONS :\n20 1\n");
  for (int k = 1; k <= 20; ++k) {
    char line[64];
    std::snprintf(line, sizeof line, " x1 :  %.14E", static_cast<double>(k));
    EXPECT_NE(appended.find(line), std::string::npos) << line << appended;
  }
}

// Without an input file the polynomial is solved in doubles, and the
// approximations that are no roots of it are counted as failures, not
// written.
TEST_F(FileDrivenMains, SingleMainWritesOnlyTheRootsThatSatisfyThePolynomial) {
  const poly p = poly_of(1, product_of_linear_factors(30));
  natural failures = 0;
  for (quellix::integer seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    quellix::standard_random_numbers::set_seed(seed);
    const std::string text = said("n\n", [&] { bs::single_main("", "", p, false); });
    const std::size_t at = text.find("THE SOLUTIONS :\n");
    ASSERT_NE(at, std::string::npos) << text;
    const int written = std::stoi(text.substr(at + 16));
    const std::size_t failed = text.find(" failed: ");
    if (written == 30) {
      EXPECT_EQ(failed, std::string::npos) << text;
      continue;
    }
    ASSERT_NE(failed, std::string::npos) << text;
    const std::size_t line = text.rfind('\n', failed) + 1;
    EXPECT_EQ(std::stoi(text.substr(line)), 30 - written) << text.substr(line);
    failures += static_cast<natural>(30 - written);
  }
  EXPECT_GT(failures, 0);
}

// One polynomial in two unknowns is factored: the report on the output
// file (or the current output), the factors next to the input file, which
// gets nothing appended.
TEST_F(FileDrivenMains, SingleMainInSeveralUnknownsFactorsThePolynomial) {
  const std::string given = "1\n (x1 + x2 - 1)*(x1 - x2 + 2);\n";
  const std::string in = scratch("lines", given);
  const std::string f1 = scratch("lines_f1"), f2 = scratch("lines_f2"), f3 = scratch("lines_f3");
  const std::string out = scratch("lines_out");
  EXPECT_EQ(
      said("", [&] { bs::single_main(in, out, poly_of(2, "(x1 + x2 - 1)*(x1 - x2 + 2);"), true); }),
      "");
  const std::string report = disk_file(out);
  EXPECT_EQ(report.rfind("1 2\n", 0), 0u) << report;
  EXPECT_NE(report.find("Validation by multiplied factors :"), std::string::npos);
  EXPECT_NE(report.find("factor 2 :"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(f1));
  EXPECT_TRUE(std::filesystem::exists(f2));
  EXPECT_FALSE(std::filesystem::exists(f3));
  EXPECT_EQ(disk_file(f1).rfind("1  2\n", 0), 0u);
  EXPECT_EQ(disk_file(in), given);

  // The output file declined: all of it on the current output.
  std::filesystem::remove(f1);
  std::filesystem::remove(f2);
  quellix::symbol_table::clear();
  const std::string shown = said(
      "n\n", [&] { bs::single_main(in, "", poly_of(2, "(x1 + x2 - 1)*(x1 - x2 + 2);"), true); });
  const std::string question = "\nDo you want the output to file ? (y/n) ";
  ASSERT_EQ(shown.rfind(question, 0), 0u) << shown;
  const std::string rest = shown.substr(question.size());
  EXPECT_EQ(rest.rfind("1 2\n", 0), 0u) << rest;
  EXPECT_NE(rest.find("Validation by multiplied factors :"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(f1));
  EXPECT_TRUE(std::filesystem::exists(f2));
  EXPECT_EQ(disk_file(in), given);
}

TEST_F(FileDrivenMains, ReadSystemReportsAFileThatDoesNotParse) {
  const std::string bad = scratch("bad", "2\n x1 + (x2;\n x2 - 1;\n");
  file_type f;
  bs::link_to_poly_sys lp = std::make_shared<poly_sys>(1, 1);
  const std::string text = said("", [&] { bs::read_system(f, bad, lp); });
  EXPECT_NE(text.find("Something is wrong with argument file...\n"), std::string::npos);
  EXPECT_EQ(lp, nullptr);
  // Without a name nothing changes.
  bs::link_to_poly_sys kept = std::make_shared<poly_sys>(1, 1);
  const auto before = kept;
  EXPECT_EQ(said("", [&] { bs::read_system(f, "", kept); }), "");
  EXPECT_EQ(kept, before);
  // A good file.
  quellix::symbol_table::clear();
  const std::string good = scratch("good", "2\n x + y - 1;\n x - y;\n");
  file_type g;
  bs::link_to_poly_sys read;
  bs::read_system(g, good, read);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->last(), 2);
}

TEST_F(FileDrivenMains, TheBarsOfTheDurationsStandUnderThoseOfTheHeader) {
  const std::string text = text_capture::written([](file_type& f) {
    bs::timing_summary(f, milliseconds(0), milliseconds(1500), milliseconds(3725500),
                       milliseconds(59999));
  });
  EXPECT_EQ(text, text_capture::golden("bb_timing_summary.expected"));
  const auto lines = lines_of(text);
  ASSERT_EQ(lines.size(), 7u);
  ASSERT_EQ(lines[3].size(), 71u);
  ASSERT_EQ(lines[5].size(), 71u);
  for (std::size_t c = 0; c < 71; ++c)
    EXPECT_EQ(lines[3][c] == '|', lines[5][c] == '|') << "column " << c;
}

// The row of durations of a timing summary in text.
std::string durations_row(const std::string& text) {
  for (const std::string& line : lines_of(text))
    if (line.rfind("  | ", 0) == 0 && line.find('h') != std::string::npos) return line;
  return "";
}

const std::string zero_time = " 0h 0m 0s  0ms";

TEST_F(FileDrivenMains, SquareMainOnASimplexSystemCountsNoRoots) {
  // x1 x2 - 2 = 0, x1 - 3 = 0: two monomials, one solution.
  bs::link_to_poly_sys p = std::make_shared<poly_sys>(system_of(2, 2, "x1*x2 - 2; x1 - 3;"));
  const std::string text =
      said("n\n", [&] { bs::square_main("", "", quellix::time_stamps::clock(), p, true); });
  const auto lines = lines_of(text);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[2], "THE SOLUTIONS :");
  EXPECT_EQ(lines[3], "1 2");
  const std::string row = durations_row(text);
  EXPECT_EQ(row.substr(0, 55), "  | " + zero_time + " | " + zero_time + " | " + zero_time + " | ")
      << row;
  EXPECT_NE(text.find(" x1 :  3.00000000000000E+00"), std::string::npos) << text;
}

TEST_F(FileDrivenMains, SquareMainOnTheGeneralRoadScalesTheCallersSystemAndAppends) {
  const std::string input = "2\n x1^2 + x2^2 - 5;\n x1 - x2 + 1;\n";
  const std::string in = scratch("square_in", input), out = scratch("square_out");
  // Read as a user's file is, with its names in the symbol table.
  bs::link_to_poly_sys p;
  file_type f;
  bs::read_system(f, in, p);
  tf::close(f);
  ASSERT_NE(p, nullptr);
  const poly_sys given = *p;
  const auto before = p;
  EXPECT_EQ(said("", [&] { bs::square_main(in, out, quellix::time_stamps::clock(), p, true); }),
            "");
  EXPECT_EQ(p, before);
  // The caller's polynomials are the scaled ones: the first times 3/7.
  poly_sys scaled = given;
  quellix::standard_scaling::scale(scaled);
  for (integer i = 1; i <= 2; ++i)
    EXPECT_TRUE(quellix::generic_polynomials::equal((*p)(i), scaled(i))) << i;
  EXPECT_FALSE(quellix::generic_polynomials::equal((*p)(1), given(1)));
  // The report starts with the system as given and ends with the times.
  const std::string report = disk_file(out);
  EXPECT_EQ(report.rfind(" 2\nx1^2+x2^2-5;\nx1-x2+1;\n", 0), 0u) << report;
  for (const char* part : {"ROOT COUNTS", "TIMING INFORMATION for Solving the polynomial system",
                           "TIMING INFORMATION SUMMARY", "\nQLX ran from "})
    EXPECT_NE(report.find(part), std::string::npos) << part;
  // The roots (1, 2) and (-2, -1) appended to the input file.
  const std::string appended = disk_file(in);
  ASSERT_EQ(appended.rfind(input, 0), 0u);
  EXPECT_EQ(appended.substr(input.size(), 21), "\nTHE SOLUTIONS :\n2 2\n");
}

// The text from the last "THE SOLUTIONS :" line of text on, up to the
// line that starts with stop (to the end without one).
std::string last_list(const std::string& text, const std::string& stop) {
  const std::size_t at = text.rfind("THE SOLUTIONS :\n");
  if (at == std::string::npos) return "";
  const std::size_t end = stop.empty() ? std::string::npos : text.find("\n" + stop, at);
  return text.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}

// Cyclic-5 with x replaced by 1e-3 x, as text: coefficients 1e-3 to 1e-15
// and the constant -1, the 70 roots of cyclic-5 times 1e3.
std::string cyclic5_in_thousandths() {
  std::string text = "5\n";
  for (int k = 1; k <= 5; ++k) {
    const std::string c = "1.0E-" + std::string(k < 4 ? "0" : "") + std::to_string(3 * k);
    for (int i = 0; i < (k < 5 ? 5 : 1); ++i) {
      text += i == 0 ? " " : " + ";
      text += c;
      for (int j = 0; j < k; ++j) text += "*x" + std::to_string((i + j) % 5 + 1);
    }
    text += k < 5 ? ";\n" : " - 1;\n";
  }
  return text;
}

// Systems whose coefficients span more than 1e6 are solved with their
// unknowns scaled: the report ends with a line that says so and the list of
// the solutions of the system as given, the same as the list appended to the
// input file, with its summary; the roots of x^2 = 1e12, y = x/1e6 and of
// x y = 3e7, x = y/5 + 1 are there, and the 70 roots of cyclic-5 in
// thousandths of its unknowns, each regular. A well-scaled system has no
// such line.
TEST_F(FileDrivenMains, SquareMainOfAScaledSolveReportsTheRootsOfTheGivenSystem) {
  struct one_case {
    std::string input;
    natural roots, real;
    double x, y;  // a root, (-x, -y) the other one for the first system; 0 for none
    bool scaled;
  };
  const one_case cases[] = {
      {"2\n x^2 - 1.0E+12;\n 1.0E+6*y - x;\n", 2, 2, 1.0E+6, 1.0, true},
      {"2\n x*y - 3.0E+7;\n x - 2.0E-1*y - 1;\n", 2, 2, -2448.98979381421, -12249.9489690711, true},
      {"2\n x^2 + y^2 - 5;\n x - y + 1;\n", 2, 2, 1.0, 2.0, false},
      {cyclic5_in_thousandths(), 70, 10, 0.0, 0.0, true},
  };
  const std::string line =
      "The unknowns were scaled, as the coefficients span more than 1.0E+06: x(j) = "
      "2^e(j)*y(j) with e by least squares on the logarithms of the coefficients; the "
      "solutions below are those of the system as given.\n";
  for (const one_case& c : cases) {
    SCOPED_TRACE(c.input);
    quellix::symbol_table::clear();
    const std::string in = scratch("scaled_in", c.input), out = scratch("scaled_out");
    ASSERT_NO_FATAL_FAILURE(square_main_on(in, out));
    const std::string report = disk_file(out), appended = disk_file(in);
    const std::string listed = last_list(appended, "");
    ASSERT_FALSE(listed.empty()) << appended;
    // Every root, each regular, the one of the case among them.
    const std::string dim = c.roots == 2 ? "2" : "5";
    EXPECT_EQ(listed.rfind("THE SOLUTIONS :\n" + std::to_string(c.roots) + " " + dim + "\n", 0),
              0u);
    std::vector<double> xs, ys;
    natural regular = 0;
    for (const std::string& l : lines_of(listed)) {
      if (l.rfind(" x : ", 0) == 0) xs.push_back(std::stod(l.substr(5)));
      if (l.rfind(" y : ", 0) == 0) ys.push_back(std::stod(l.substr(5)));
      if (l == "m : 1") ++regular;
    }
    EXPECT_EQ(regular, c.roots);
    if (c.x != 0.0) {
      ASSERT_EQ(xs.size(), 2u);
      ASSERT_EQ(ys.size(), 2u);
      const std::size_t k = std::abs(xs[0] - c.x) < std::abs(xs[1] - c.x) ? 0 : 1;
      EXPECT_NEAR(xs[k], c.x, 1.0E-10 * std::abs(c.x));
      EXPECT_NEAR(ys[k], c.y, 1.0E-10 * std::abs(c.y));
    }
    if (!c.scaled) {
      EXPECT_EQ(report.find("The unknowns were scaled"), std::string::npos);
      continue;
    }
    const std::size_t said_at = report.find(line);
    ASSERT_NE(said_at, std::string::npos) << report;
    const std::string reported = last_list(report, "TIMING INFORMATION for Solving");
    EXPECT_GT(report.rfind("THE SOLUTIONS :\n"), said_at);
    // The report's list is the appended one, followed by its summary.
    ASSERT_EQ(reported.substr(0, listed.size()), listed) << reported;
    const std::string summary = reported.substr(listed.size());
    const auto count = [](const char* what, natural n) {
      return std::string(what) + std::to_string(n) + ".\n";
    };
    for (const std::string& part :
         {"A list of " + std::to_string(c.roots) + " solutions has been refined :\n",
          count("Number of regular solutions     : ", c.roots),
          count("Number of real solutions        : ", c.real),
          count("Number of failures              : ", 0)})
      EXPECT_NE(summary.find(part), std::string::npos) << part << summary;
  }
}

// Chandra-9 (256 simple roots, the largest with coordinates of 2e6 and a
// Jacobian of condition 1e10) from seeds on which a path stops short of its
// root, off its path. With seed 6, the path to a root of size 8e5 stops a
// few millionths short of t = 1 (a last correction of 5e-2, where the path
// still moves by its own size before the target): taken on from there in
// unknowns scaled to its stop, it reaches its root. With seed 98, a path
// stops far from t = 1 (at t = 0.67) near infinity, with coordinates of 5e6,
// on its way to a root of size 3e3: taken on along the affine chart, it
// comes back to its root. Every root is appended, each regular, and no path
// is written at infinity.
TEST_F(FileDrivenMains, SquareMainKeepsALargeRootWhosePathStoppedOffIt) {
  struct one_case {
    int seed;
    const char* section;
    const char* path;
  };
  for (const one_case c :
       {one_case{6, "FAILED PATHS CONTINUED IN SCALED UNKNOWNS :\n", " torus 217 "},
        one_case{98, "FAILED PATHS CONTINUED ON AN AFFINE CHART :\n", " torus 235 "}}) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    const std::string in = scratch("chandra_in",
                                   std::string("9\n") + quellix_test::chandra_9::system),
                      out = scratch("chandra_out");
    quellix::standard_random_numbers::set_seed(c.seed);
    ASSERT_NO_FATAL_FAILURE(square_main_on(in, out));
    const std::string report = disk_file(out), listed = last_list(disk_file(in), "");
    const std::size_t continued = report.find(c.section);
    ASSERT_NE(continued, std::string::npos) << "the fixture no longer shows " << c.section;
    const std::size_t converged = report.find("converged :", continued);
    const std::string line = report.substr(converged, report.find('\n', converged) - converged);
    EXPECT_NE((line + " ").find(c.path), std::string::npos)
        << "the fixture no longer stops the path of the root off it: " << line;
    EXPECT_EQ(listed.rfind("THE SOLUTIONS :\n256 9\n", 0), 0u) << report;
    natural regular = 0;
    for (const std::string& l : lines_of(listed)) regular += l == "m : 1" ? 1 : 0;
    EXPECT_EQ(regular, 256u);
    EXPECT_EQ(report.find("at infinity, "), std::string::npos);
  }
}

// chandra-9 on seeds where paths end at one large root. On some (5, 7,
// 17), two paths end there after the first tracking (5, 7) or after the
// failed ones went on from their stops in scaled unknowns (17): tracked
// from their starts on the chart, in small steps, they reach roots of their
// own. On another (360; 1 seed of 1,200) two paths still end at one root
// after the three rounds of the end-point check: tracked once more in
// unknowns scaled to that root, or to the root of a third path that one of
// them reaches there, they end at the root nobody reached. Every root is
// appended once, each regular, and no root is reported missing.
TEST_F(FileDrivenMains, SquareMainFindsTheRootOfAPathThatJumpedOntoAnother) {
  const quellix_test::threads_setting two("2");
  const std::pair<int, const char*> cases[] = {
      {5, "PATHS AT ONE ROOT TRACKED AGAIN ON AN AFFINE CHART :\n"},
      {7, "PATHS AT ONE ROOT TRACKED AGAIN ON AN AFFINE CHART :\n"},
      {17, "PATHS AT ONE ROOT TRACKED AGAIN ON AN AFFINE CHART :\n"},
      {360, "paths tracked again, round 3 :\ncluster 1 :"}};
  for (const auto& [seed, premise] : cases) {
    const std::string in = scratch("jumped_in",
                                   std::string("9\n") + quellix_test::chandra_9::system),
                      out = scratch("jumped_out");
    quellix::standard_random_numbers::set_seed(seed);
    ASSERT_NO_FATAL_FAILURE(square_main_on(in, out));
    const std::string report = disk_file(out), listed = last_list(disk_file(in), "");
    EXPECT_NE(report.find(premise), std::string::npos)
        << "seed " << seed << ": the fixture no longer shows " << premise;
    EXPECT_EQ(listed.rfind("THE SOLUTIONS :\n256 9\n", 0), 0u) << "seed " << seed;
    natural regular = 0;
    for (const std::string& l : lines_of(listed)) regular += l == "m : 1" ? 1 : 0;
    EXPECT_EQ(regular, 256u) << "seed " << seed;
    EXPECT_EQ(report.find("may be missing"), std::string::npos) << "seed " << seed;
  }
}

TEST_F(FileDrivenMains, SquareMainWithRootCountZeroTracksNothing) {
  poly_sys s = system_of(2, 2, "x1 + x2 - 1; x1 - x2;");
  s(2) = poly();
  bs::link_to_poly_sys p = std::make_shared<poly_sys>(s);
  const std::string input = "2\n x1 + x2 - 1;\n 0;\n";
  const std::string in = scratch("zero_in", input), out = scratch("zero_out");
  said("", [&] { bs::square_main(in, out, quellix::time_stamps::clock(), p, true); });
  const std::string row = durations_row(disk_file(out));
  EXPECT_EQ(row.substr(38, 14), zero_time) << row;
  EXPECT_EQ(disk_file(in), input);
}

TEST_F(FileDrivenMains, SquareMainReportsAnExceptionWithTheRootCountAndRaisesIt) {
  // x y - z, x - y: two polynomials in three unknowns, without constants.
  bs::link_to_poly_sys p = std::make_shared<poly_sys>(system_of(2, 3, "x1*x2 - x3; x1 - x2;"));
  file_type in, out;
  tf::open_string(in, "n\n");
  tf::create_string(out);
  bool raised = false;
  {
    tf::redirect_input reading(in);
    tf::redirect_output writing(out);
    try {
      bs::square_main("", "", quellix::time_stamps::clock(), p, false);
    } catch (const quellix::error&) {
      raised = true;
    }
  }
  EXPECT_TRUE(raised);
  EXPECT_NE(out.text().find("Exception raised in Black_Box_Solvers.Square_Main\nrc = 0\n"),
            std::string::npos)
      << out.text();
}

TEST_F(FileDrivenMains, SolveWithAFileTakesTheSameRoadsAndReportsTheGeneralOne) {
  const std::string in = scratch("solve_in", "2\n x1^2 + x2^2 - 5;\n x1 - x2 + 1;\n");
  bs::link_to_poly_sys p;
  file_type f;
  bs::read_system(f, in, p);
  tf::close(f);
  ASSERT_NE(p, nullptr);
  natural rc = 0, rcf = 0;
  solution_list sols, solsf;
  quellix::standard_random_numbers::set_seed(77);
  bs::solve(*p, rc, sols);
  quellix::standard_random_numbers::set_seed(77);
  const std::string report =
      text_capture::written([&](file_type& out) { bs::solve(out, *p, rcf, solsf); });
  EXPECT_EQ(rcf, rc);
  EXPECT_EQ(rc, 2u);
  const auto a = records(sols), b = records(solsf);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t k = 0; k < a.size(); ++k)
    // The reporting continuation tunes its parameters otherwise: the same
    // roots, not the same bits.
    for (integer i = 1; i <= a[k].n; ++i) {
      EXPECT_NEAR(a[k].v(i).re, b[k].v(i).re, 1.0e-8);
      EXPECT_NEAR(a[k].v(i).im, b[k].v(i).im, 1.0e-8);
    }
  EXPECT_NE(report.find("ROOT COUNTS :"), std::string::npos);
  EXPECT_NE(report.find("TIMING INFORMATION for continuation"), std::string::npos);
  quellix::standard_complex_solutions::deep_clear(sols);
  quellix::standard_complex_solutions::deep_clear(solsf);
  // The linear road writes nothing.
  natural rl = 0;
  solution_list sl;
  EXPECT_EQ(text_capture::written([&](file_type& out) {
              bs::solve(out, system_of(2, 2, "x1 + x2 - 3; x1 - x2 - 1;"), rl, sl);
            }),
            "");
  EXPECT_EQ(rl, 1u);
  quellix::standard_complex_solutions::deep_clear(sl);
}

}  // namespace
