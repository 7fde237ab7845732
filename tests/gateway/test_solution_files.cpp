// The solution files of the gateway read and written one solution at a
// time (jobs 130 to 141), the start solutions made one at a time from a
// total-degree or a linear-product start system (jobs 142 to 144) and the
// witness points read by the names of symbol array 0 (job 145).
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

#include "../common/scratch_folder.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/solcon.h"
#include "gateway/solutions_container.hpp"
#include "gateway_test_helpers.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"

namespace {

using namespace quellix;
using namespace gateway_test;
using test_support::scratch_folder;

// The first line gives the length 2 and the dimension 2. The text has no banner, so a test that
// runs job 132 puts one in front, and the others start at job 133. The two solutions differ in t,
// multiplicity and coordinates, so a read that returns the wrong block shows up.
const std::string two_solutions =
    "2 2\n===========================================\n"
    "solution 1 :\nt : 0.0 0.0\nm : 1\nthe solution for t :\n x : 1.5 -0.5\n y : 2.0 0.0\n"
    "== err : 1.0E-16 = rco : 0.5 = res : 2.0E-15 ==\n"
    "solution 2 :\nt : 1.0 0.0\nm : 3\nthe solution for t :\n x : -1.0 0.0\n y : 0.0 4.0\n"
    "== err : 0.0 = rco : 1.0 = res : 0.0 ==\n";

class SolutionFiles : public Gateway {
 protected:
  std::string path(const std::string& name) const { return (folder / name).string(); }
  // The named file opened as the solution input file.
  void open_input(const std::string& name, const std::string& text) {
    // The file must be written first, because silent_open_input_file throws name_error when the
    // name does not exist.
    write_file(folder / name, text);
    solutions_container::silent_open_input_file(path(name));
  }
  // The solution output file created by the dialogue of job 131.
  void create_output(const std::string& name) {
    // The name and its newline are the typed answer to the question of job 131. A failed ASSERT
    // here leaves only this helper, and the calling test goes on.
    const outcome r = run_with_input(path(name) + "\n", 131);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.output.rfind("Reading the name of the output file for solutions.\n", 0), 0u);
  }
  scratch_folder folder{"solution_files"};
};

// The jobs follow the layout of the file: 132 moves past the banner, 133 reads the length and
// dimension, and each call of 135 reads the next block. The polynomial in front of the banner has
// to be skipped.
TEST_F(SolutionFiles, ReadsAListOneSolutionAtATime) {
  open_input("sols", "x + y;\nTHE SOLUTIONS :\n" + two_solutions);
  EXPECT_EQ(run(132).result, 0);
  int len = 0, dim = 0;
  EXPECT_EQ(run(133, &len, &dim).result, 0);
  EXPECT_EQ(len, 2);
  EXPECT_EQ(dim, 2);
  int n = 2, m = 0;
  // A solution of dimension n takes 2n + 5 doubles: t as a real and imaginary part, n coordinates
  // as pairs, then err, rco and res. For n = 2 that is 9, with x in c[2] and c[3] and y in c[4]
  // and c[5].
  double c[9] = {};
  ASSERT_EQ(run(135, &n, &m, c).result, 0);
  const double first[9] = {0.0, 0.0, 1.5, -0.5, 2.0, 0.0, 1.0E-16, 0.5, 2.0E-15};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(c[i], first[i]) << i;
  EXPECT_EQ(m, 1);
  ASSERT_EQ(run(135, &n, &m, c).result, 0);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(c[0], 1.0);
  EXPECT_EQ(c[5], 4.0);
  // The header announced two solutions and both are read, so a third call finds no block. It
  // returns its own job number and reports the exception.
  const outcome past = run(135, &n, &m, c);
  EXPECT_EQ(past.result, 135);
  EXPECT_NE(past.output.find("Exception raised while reading next solution."), std::string::npos)
      << past.output;
}

TEST_F(SolutionFiles, TheBannerAndTheHeaderCanBeMissing) {
  // Without a banner job 132 fails, even though a valid dimension line is there.
  open_input("plain", "x + y;\n2 2\n");
  EXPECT_EQ(run(132).result, 132);
  solutions_container::close_input_file();
  EXPECT_EQ(run(132).result, 132);  // no file open
  // Finding the banner does not check what follows it, so job 132 succeeds here and the unreadable
  // header is caught by job 133.
  open_input("bad", "THE SOLUTIONS\nabc def\n");
  ASSERT_EQ(run(132).result, 0);
  // Starting from 7 shows that the failing job sets both values to 0 and does not leave them as
  // they were.
  int len = 7, dim = 7;
  const outcome r = run(133, &len, &dim);
  EXPECT_EQ(r.result, 133);
  EXPECT_NE(r.output.find("Exception raised when reading dimensions."), std::string::npos);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(dim, 0);
}

// The counter in a[0] numbers the blocks: 0 gives block 1, 5 block 6.
TEST_F(SolutionFiles, WritesAListOneSolutionAtATime) {
  create_output("out");
  int len = 2, dim = 1;
  ASSERT_EQ(run(134, &len, &dim).result, 0);
  // Here b holds the dimension 1 and the multiplicity 2, and c needs 2 * 1 + 5 = 7 doubles.
  int count = 0, b[2] = {1, 2};
  double c[7] = {0.0, 0.0, 3.0, -1.0, 0.0, 1.0, 0.0};
  ASSERT_EQ(run(136, &count, b, c).result, 0);
  EXPECT_EQ(count, 1);
  // The number comes from the caller's counter and not from a count kept between calls, so a jump
  // to 5 makes the next block solution 6 and no block 2 appears.
  count = 5;
  ASSERT_EQ(run(136, &count, b, c).result, 0);
  EXPECT_EQ(count, 6);
  // Job 138 closes the output file. It runs before the contents are read back, and the two failing
  // writes at the end of the test depend on it.
  ASSERT_EQ(run(138).result, 0);
  const std::string text = contents(folder / "out");
  EXPECT_EQ(text.rfind("2 1\n" + std::string(75, '=') + "\nsolution 1 :\n", 0), 0u) << text;
  EXPECT_NE(text.find("\nsolution 6 :\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("solution 2 :"), std::string::npos);
  EXPECT_NE(text.find("m : 2"), std::string::npos);
  // Written on a closed file: the job's number, the count as it was.
  const outcome closed = run(136, &count, b, c);
  EXPECT_EQ(closed.result, 136);
  EXPECT_EQ(count, 6);
  EXPECT_EQ(run(134, &len, &dim).result, 134);
}

TEST_F(SolutionFiles, ClosingTwiceFailsAndOtherNumbersCloseNothing) {
  open_input("sols", two_solutions);
  // With 3 the job reports success but leaves the file open. The proof is that closing with 0
  // still succeeds afterwards, and only the second close with 0 fails.
  int k = 3;
  EXPECT_EQ(run(137, &k).result, 0);
  k = 0;
  EXPECT_EQ(run(137, &k).result, 0);
  EXPECT_EQ(run(137, &k).result, 137);
}

// Jobs 139, 140 and 141 write the banner, the header and one solution. No file is defined here, so
// their text arrives in the captured output of each run.
TEST_F(SolutionFiles, TheDefinedOutputFileIsTheCurrentOutputUntilOneIsDefined) {
  EXPECT_EQ(run(139).output, "\nTHE SOLUTIONS\n");
  int len = 1, dim = 1;
  EXPECT_EQ(run(140, &len, &dim).output, "1 1\n" + std::string(75, '=') + "\n");
  int count = 0, b[2] = {1, 1};
  double c[7] = {1.0, 0.0, 2.0, 0.0, 0.0, 1.0, 0.0};
  const outcome r = run(141, &count, b, c);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.output.rfind("solution 1 :\n", 0), 0u) << r.output;
  EXPECT_EQ(count, 1);
}

// The d-th roots of c numbered as the roots of the unit: root j has the
// argument (arg c + 2 pi j) / d.
std::complex<double> root(std::complex<double> c, int d, int j) {
  // The modulus is the real d-th root of |c|, and each step of j turns the argument by 2 pi / d.
  // For j = d the turn is a full circle, so the last root is the principal one: with d = 3, j = 3
  // gives the argument arg(c) / 3.
  return std::polar(std::pow(std::abs(c), 1.0 / d), (std::arg(c) + 2.0 * std::numbers::pi * j) / d);
}

class StartSolutions : public SolutionFiles {
 protected:
  static void store_start(const std::string& text, natural n) {
    // The symbol table gets room for n names before the parser meets the unknowns of the text.
    symbol_table::init(n);
    quellix_operations::store_start_system(standard_complex_poly_strings::parse(n, n, text));
  }
};

TEST_F(StartSolutions, TotalDegreeSolutionsByTheirNumber) {
  const std::complex<double> c1{0.6, 0.8}, c2{-2.0, 1.0};
  store_start("x^2 - (0.6 + 0.8*i); y^3 - (-2 + i);", 2);
  // The number i less one is split by the degrees 2 and 3 with the last unknown running fastest: i
  // - 1 = 3 (j1 - 1) + (j2 - 1). For i = 6 this is 5 = 3 * 1 + 2, so (j1, j2) = (2, 3); for i = 4
  // it is 3 = 3 * 1 + 0, so (2, 1).
  const struct { int i, j1, j2; } cases[] = {{1, 1, 1}, {6, 2, 3}, {2, 1, 2}, {4, 2, 1}};
  for (const auto& t : cases) {
    int a[2] = {2, t.i}, m = 0;
    double c[9] = {};
    ASSERT_EQ(run(142, a, &m, c).result, 0) << t.i;
    EXPECT_EQ(m, 1);
    const std::complex<double> x{c[2], c[3]}, y{c[4], c[5]};
    EXPECT_NEAR(std::abs(x - root(c1, 2, t.j1)), 0.0, 1e-14) << t.i;
    EXPECT_NEAR(std::abs(y - root(c2, 3, t.j2)), 0.0, 1e-14) << t.i;
    // The fields beside the coordinates are fixed for these solutions: t, err and res are 0 and
    // rco is 1.
    EXPECT_EQ(c[0], 0.0);
    EXPECT_EQ(c[6], 0.0);
    EXPECT_EQ(c[7], 1.0);
    EXPECT_EQ(c[8], 0.0);
  }
  // The degrees 2 and 3 give 2 * 3 = 6 solutions, so 0, 7 and -1 lie outside the range. The preset
  // 9 and 5.0 show that a refused number leaves m and c untouched.
  for (int i : {0, 7, -1}) {
    int a[2] = {2, i}, m = 9;
    double c[9] = {5.0};
    EXPECT_EQ(run(142, a, &m, c).result, 142) << i;
    EXPECT_EQ(m, 9);
    EXPECT_EQ(c[0], 5.0);
  }
  int other[2] = {3, 1}, m = 0;
  double c[11] = {};
  EXPECT_EQ(run(142, other, &m, c).result, 142);  // not 3 polynomials
}

TEST_F(StartSolutions, TotalDegreeWithoutAStartSystemFails) {
  int a[2] = {1, 1}, m = 0;
  double c[7] = {};
  EXPECT_EQ(run(142, a, &m, c).result, 142);
  EXPECT_EQ(run(143, a, &m, c).result, 143);
  EXPECT_EQ(run(144, a, &m, c).result, 144);
}

// (x - 1)(y + 2) = 0 and (x - 3)(y - 1) = 0: choices (1, 2) and (2, 1) are
// regular, (1, 1) and (2, 2) singular.
TEST_F(StartSolutions, LinearProductSolutionsOneAfterTheOther) {
  write_file(folder / "product", "2\n (x - 1)*(y + 2);\n (x - 3)*(y - 1);\n");
  std::string name = path("product");
  // Job 163 takes the file name as one integer per character, with the count passed through na.
  auto b = codes(name);
  int na = static_cast<int>(b.size());
  ASSERT_EQ(run(163, &na, b.data()).result, 0);
  // A zero in a[1] starts the enumeration. After each success the job puts the number of the
  // solution found there.
  int a[2] = {2, 0}, m = 0;
  double c[9] = {};
  ASSERT_EQ(run(143, a, &m, c).result, 0);
  // Choice (1, 1) is skipped as singular, so the first solution is choice (1, 2) with x = 1 and y
  // = 1. The number in a[1] counts solutions found, not choices tried.
  EXPECT_EQ(a[1], 1);
  EXPECT_NEAR(c[2], 1.0, 1e-14);
  EXPECT_NEAR(c[4], 1.0, 1e-14);
  EXPECT_GT(c[7], 1e-10);  // the condition estimate
  ASSERT_EQ(run(143, a, &m, c).result, 0);
  EXPECT_EQ(a[1], 2);
  EXPECT_NEAR(c[2], 3.0, 1e-14);
  EXPECT_NEAR(c[4], -2.0, 1e-14);
  // Once the regular choices are used up the job fails and leaves a as it was. Setting a[1] back
  // to 0 starts again from the first solution.
  const outcome done = run(143, a, &m, c);
  EXPECT_EQ(done.result, 143);
  EXPECT_EQ(a[0], 2);
  EXPECT_EQ(a[1], 2);
  a[1] = 0;
  ASSERT_EQ(run(143, a, &m, c).result, 0);
  EXPECT_EQ(a[1], 1);
  EXPECT_NEAR(c[2], 1.0, 1e-14);

  // Job 144 counts all choices, singular ones included, with the last equation running fastest.
  // Number 1 is (1, 1), which has no solution, and number 3 is (2, 1), since 3 - 1 = 2 * 1 + 0.
  int k[2] = {2, 1};
  EXPECT_EQ(run(144, k, &m, c).result, 144);  // x = 1 and x = 3
  k[1] = 3;
  ASSERT_EQ(run(144, k, &m, c).result, 0);
  EXPECT_NEAR(c[2], 3.0, 1e-14);
  EXPECT_NEAR(c[4], -2.0, 1e-14);
  // Job 144 sets rco to exactly 1, where job 143 gives an estimate.
  EXPECT_EQ(c[7], 1.0);
  // Job 144 leaves the enumeration of job 143 where it was.
  ASSERT_EQ(run(143, a, &m, c).result, 0);
  EXPECT_EQ(a[1], 2);
  EXPECT_NEAR(c[2], 3.0, 1e-14);
}

TEST_F(StartSolutions, LinearProductSolutionsNeedAStartedEnumeration) {
  store_start("x - 1; y - 2;", 2);
  // With 1 in a[1] the call asks for the solution after the first, but no call with 0 came before
  // it.
  int a[2] = {2, 1}, m = 0;
  double c[9] = {};
  EXPECT_EQ(run(143, a, &m, c).result, 143);
  EXPECT_EQ(a[1], 1);
}

TEST_F(SolutionFiles, WitnessPointsNeedTheSymbolsOfArrayZero) {
  open_input("sols", two_solutions);
  int len = 0, dim = 0;
  // The header has to be read first, so that the next read starts at the first solution.
  ASSERT_EQ(run(133, &len, &dim).result, 0);
  int a[2] = {0, 2}, m = 0;
  double c[9] = {};
  // No names are stored for set 0 yet, so the job fails. The successful call further down still
  // returns solution 1, so this failure does not use up a solution.
  const outcome r = run(145, a, &m, c);
  EXPECT_EQ(r.result, 145);
  EXPECT_EQ(r.output, "Reading next witness point from set 0 raised exception.\n");
  // With the names y, x the coordinates come in that order.
  symbol_table::array_of_symbols names(1, 2);
  // The file lists x before y, but the stored names put y first. So c[2] holds y = 2.0, and x =
  // 1.5 - 0.5i goes to c[4] and c[5].
  names(1) = symbol_table::create("y");
  names(2) = symbol_table::create("x");
  solutions_container::store_symbol_table(0, names);
  ASSERT_EQ(run(145, a, &m, c).result, 0);
  EXPECT_EQ(c[2], 2.0);
  EXPECT_EQ(c[4], 1.5);
  EXPECT_EQ(c[5], -0.5);
}

}  // namespace
