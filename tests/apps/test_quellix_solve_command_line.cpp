// The command line of quellix_solve: --help and -h print the usage, the
// input format and the exit codes and exit with 0, any other argument that
// starts with "-" gives the usage and 2, a file named so is still read as
// ./-x; and the line after the reader's report of a polynomial that does
// not read, which names the line, the column and the text around the place
// where the reading stopped.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "../common/scratch_folder.hpp"

namespace {

std::string text_of(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct outcome {
  int code = -1;
  std::string out, err;
};

// quellix_solve with the arguments (written into the shell command as they
// are) in the folder, standard input empty.
outcome run_in(const quellix::test_support::scratch_folder& dir, const std::string& arguments) {
  const auto out = dir / "stdout", err = dir / "stderr";
  const std::string command = "cd '" + dir.path.string() + "' && '" + QUELLIX_SOLVE + "' " +
                              arguments + " < /dev/null > '" + out.string() + "' 2> '" +
                              err.string() + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text_of(out), text_of(err)};
}

const std::string usage = "usage: quellix_solve [input file [output file]]\n";

TEST(QuellixSolveCommandLine, HelpPrintsUsageFormatAndExitCodes) {
  const quellix::test_support::scratch_folder dir("qlx_help");
  for (const char* arguments : {"--help", "-h", "input --help", "-h -x"}) {
    const outcome r = run_in(dir, arguments);
    EXPECT_EQ(r.code, 0) << arguments;
    EXPECT_EQ(r.out.rfind(usage, 0), 0u) << arguments << ": " << r.out;
    for (const char* part : {"\"n m\"", "ended by \";\"", "Exit codes: 0", " 1 ", " 2 ", "  3 "})
      EXPECT_NE(r.out.find(part), std::string::npos) << arguments << " lacks " << part;
    EXPECT_EQ(r.err, "") << arguments;
  }
}

TEST(QuellixSolveCommandLine, OtherDashArgumentsAreAWrongCommandLine) {
  const quellix::test_support::scratch_folder dir("qlx_dash");
  for (const char* arguments : {"-x", "--output", "-", "input -o", "a b c"}) {
    const outcome r = run_in(dir, arguments);
    EXPECT_EQ(r.code, 2) << arguments;
    EXPECT_EQ(r.err, usage) << arguments;
    EXPECT_EQ(r.out, "") << arguments;
  }
}

TEST(QuellixSolveCommandLine, AFileNamedWithADashIsReadThroughItsPath) {
  const quellix::test_support::scratch_folder dir("qlx_dashfile");
  std::ofstream(dir / "-x", std::ios::binary) << "2\nx^2 + y^2 - 5;\nx - y - 1;\n";
  const outcome r = run_in(dir, "./-x ./-x.out");
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_NE(text_of(dir / "-x").find("\nTHE SOLUTIONS :\n2 2\n"), std::string::npos);
  EXPECT_NE(text_of(dir / "-x.out").find("TIMING INFORMATION SUMMARY"), std::string::npos);
}

// The reader's report, then the place: line and column (from 1) of the
// character the reader could not take, or of the name it could not take
// as an unknown, and the text of the line around it.
TEST(QuellixSolveCommandLine, AParseErrorNamesItsLineAndColumn) {
  struct one_case {
    const char* system;
    const char* report;
  };
  // A "#" in the middle of a long line: 30 characters on either side.
  const std::string long_system =
      "2\nx - 1;\nx + 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 # 11 + 12 + 13 + 1 + 2 + 3 + 4 + 5"
      " + 6 + 7 + 8 + 9 + 10 + 11 + 12 + 13;\n";
  const std::string long_report =
      "ILLEGAL_CHARACTER raised while reading polynomial 2.\n"
      "Stopped at line 3, column 44, on \"#\": ... + 4 + 5 + 6 + 7 + 8 + 9 + 10 # 11 + 12 + "
      "13 + 1 + 2 + 3 + 4 ...\n";
  // A "#" at column 80002 of a line of 160001 characters, beyond the first
  // read-ahead of the file: its column counts every character before it.
  std::string wide = "x";
  for (int k = 0; k < 20000; ++k) wide += " + x";
  const std::string wide_system = "2\nx - 1;\n" + wide + " # " + wide + ";\n";
  const std::string wide_report =
      "ILLEGAL_CHARACTER raised while reading polynomial 2.\n"
      "Stopped at line 3, column 80003, on \"#\": ...x + x + x + x + x + x + x + x # x + x + x + x "
      "+ x + x + x + x...\n";
  const one_case cases[] = {
      {wide_system.c_str(), wide_report.c_str()},
      {"2\nx^2 + y - 2;\nx - y + $;\n",
       "OVERFLOW_OF_UNKNOWNS raised while reading polynomial 2.\nCurrent symbols : x y \n"
       "Stopped at line 3, column 9, on the name \"$\": x - y + $;\n"},
      {"2\nx^2 + y - 2;\n  3x - y;\n",
       "ILLEGAL_CHARACTER raised while reading polynomial 2.\n"
       "Stopped at line 3, column 4, on \"x\":   3x - y;\n"},
      {"1\nx + + y;\n",
       "ILLEGAL_CHARACTER raised while reading polynomial 1.\n"
       "line 2, column 5: the operator \"+\" follows the operator \"+\"\n"
       "Stopped at line 2, column 5, on \"+\": x + + y;\n"},
      // Text the grammar would misread: the term that begins with e.
      {"3\ne + c1 + c2 - 3;\nc1 - 1;\nc2 - 1;\n",
       "ILLEGAL_CHARACTER raised while reading polynomial 1.\n"
       "line 2, column 1: a term cannot begin with the name \"e\", whose first letter would "
       "read as the exponent mark of a number; write 1*e instead\n"
       "Stopped at line 2, column 1, on \"e\": e + c1 + c2 - 3;\n"},
      // The file ends before the last ";".
      {"2\nx + y;\nx - y\n",
       "the file ends inside polynomial 2 at line 3, column 5, before its \";\"\n"},
      {"2\nx*y - 1;\nx - y +\n\n  2 # y;\n",
       "ILLEGAL_CHARACTER raised while reading polynomial 2.\n"
       "Stopped at line 5, column 5, on \"#\":   2 # y;\n"},
      {"2\nx^2 + y;\nx + 2*3;\n",
       "INVALID_SYMBOL raised while reading polynomial 2.\n"
       "Stopped at line 3, column 7, on the name \"3\": x + 2*3;\n"},
      {"2 2\r\nx^2 - 1;\r\nx*y # 1;\r\n",
       "ILLEGAL_CHARACTER raised while reading polynomial 2.\n"
       "Stopped at line 3, column 5, on \"#\": x*y # 1;\n"},
      {long_system.c_str(), long_report.c_str()},
  };
  for (const one_case& c : cases) {
    const quellix::test_support::scratch_folder dir("qlx_stop");
    std::ofstream(dir / "input", std::ios::binary) << c.system;
    const outcome r = run_in(dir, "input output");
    EXPECT_EQ(r.code, 1) << c.system;  // the dialogue that follows finds no input
    const std::string expected =
        std::string(c.report) + "Something is wrong with argument file...\n";
    EXPECT_NE(r.out.find(expected), std::string::npos) << c.system << "\n" << r.out;
  }
}

// One seed, one run: with QUELLIX_SEED set, two solves of one system draw
// the same gamma and append the same solutions, byte for byte; the report
// differs only in its times.
TEST(QuellixSolveCommandLine, OneSeedGivesOneRun) {
  const std::string system = "2\nx^2 + y^2 - 5;\nx*y - 2 + x;\n";
  std::string appended[2], gamma[2];
  ::setenv("QUELLIX_SEED", "2026", 1);
  for (int k = 0; k < 2; ++k) {
    const quellix::test_support::scratch_folder dir("qlx_seed");
    std::ofstream(dir / "input", std::ios::binary) << system;
    const outcome r = run_in(dir, "input output");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    appended[k] = text_of(dir / "input");
    const std::string report = text_of(dir / "output");
    const auto at = report.find("gamma : ");
    ASSERT_NE(at, std::string::npos) << report;
    gamma[k] = report.substr(at, report.find('\n', at) - at);
  }
  ::unsetenv("QUELLIX_SEED");
  EXPECT_NE(appended[0].find("THE SOLUTIONS :"), std::string::npos) << appended[0];
  EXPECT_EQ(appended[1], appended[0]);
  EXPECT_EQ(gamma[1], gamma[0]);
}

}  // namespace
