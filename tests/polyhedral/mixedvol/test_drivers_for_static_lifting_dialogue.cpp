// The whole static-lifting dialogue on scripted input: computed
// subdivisions in integer and floating-point arithmetic, subdivisions
// supplied on a file (valid, malformed, or of another dimension), the
// results of the polyhedral continuation menu on the output file and on
// the files of their own, and the volumes returned.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../common/scratch_folder.hpp"
#include "../laurent_test_helpers.hpp"
#include "../static_lifting_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/process_io.hpp"
#include "numbers/machines.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polyhedral/mixedvol/drivers_for_static_lifting_dialogue.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

namespace test_drivers_for_static_lifting_dialogue {

using laurent_test::laur_sys;
using laurent_test::poly_sys;
using static_lifting_test::golden;
using static_lifting_test::masked;
using static_lifting_test::occurrences;
using static_lifting_test::transcript;
using static_lifting_test::written;
namespace q = quellix;
namespace tf = quellix::text_files;
namespace dsl = quellix::drivers_for_static_lifting;
namespace scs = quellix::standard_complex_solutions;
namespace sl = quellix::standard_complex_solutions::list_of_solutions;

const std::string criterion_menu = "MENU for removing non-contributing points :";
const std::string lifting_menu = "MENU for Lifting Functions :";
const std::string cells_question = "Do you want the mixed cells on separate file ? (y/n) ";
const std::string ignored = "Data not in correct format.  Will ignore it...\n";

// x^2 + y^2 - 4 and x*y - 1: mixed volume 4.
poly_sys circle_and_hyperbola() {
  return laurent_test::system<poly_sys>(
      {{{{1.0, 0.0}, {2, 0}}, {{1.0, 0.0}, {0, 2}}, {{-4.0, 0.0}, {0, 0}}},
       {{{1.0, 0.0}, {1, 1}}, {{-1.0, 0.0}, {0, 0}}}});
}

// Default continuation settings, the unknowns x and y, a fixed seed and a
// folder of the test's own for the files the dialogue reads and writes.
class StaticLiftingDialogue : public ::testing::Test {
 protected:
  void SetUp() override {
    q::continuation_parameters::initialise();
    q::process_io::initialise();
    q::symbol_table::init(2);
    q::symbol_table::add(q::symbol_table::create("x"));
    q::symbol_table::add(q::symbol_table::create("y"));
    q::standard_random_numbers::set_seed(1234);
    tf::create_string(file);
  }
  void TearDown() override {
    scs::deep_clear(qsols);
    scs::deep_clear(qsols0);
    q::symbol_table::clear();
    q::continuation_parameters::initialise();
    q::process_io::initialise();
  }
  std::string path(const std::string& name) const { return (folder / name).string(); }
  std::string contents(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(path(name), std::ios::binary) << text;
  }
  std::size_t files() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder.path),
                                                  std::filesystem::directory_iterator()));
  }
  template <class S>
  std::string run(const std::string& input, const S& p, S& sys) {
    return transcript(input, [&] {
      dsl::driver_for_mixed_volume_computation(file, p, true, sys, qsols, qsols0, mv, smv, tmv);
    });
  }
  std::string run(const std::string& input) {
    const poly_sys p = circle_and_hyperbola();
    return run(input, p, target);
  }
  // A solution list of one solution at (7, 7), as a caller's list.
  static scs::solution_list one_solution() {
    scs::solution s(2);
    s.v(1) = s.v(2) = {7.0, 0.0};
    scs::solution_list first, last;
    scs::append(first, last, s);
    return first;
  }
  quellix::test_support::scratch_folder folder{"qdsl_"};
  tf::file_type file;
  poly_sys target;
  scs::solution_list qsols, qsols0;
  q::natural mv = 99, smv = 99, tmv = 99;
};

std::string text_of(const scs::solution_list& sols, q::natural n) {
  return written(
      [&](auto& f) { q::standard_complex_solutions_io::put(f, sl::length_of(sols), n, sols); });
}

// Integer lifting, the random coefficient system solved: the system is on
// the output file twice, and its own file holds it with its solutions.
TEST_F(StaticLiftingDialogue, TheIntegerPathSolvesARandomCoefficientSystem) {
  qsols0 = one_solution();
  const scs::solution_list given0 = qsols0;
  const std::string said = run("n\nn\n1\n0\ny\nn\nn\nn\n1\n" + path("random") + "\n0\n0\n");
  EXPECT_EQ(said, golden("static_lifting_integer_dialogue.expected"));
  EXPECT_EQ(mv, 4u);
  EXPECT_EQ(smv, 0u);
  EXPECT_EQ(tmv, 0u);
  EXPECT_EQ(sl::length_of(qsols), 4u);
  EXPECT_EQ(qsols0, given0);
  EXPECT_EQ(sl::length_of(qsols0), 1u);
  const std::string out = file.text();
  EXPECT_EQ(occurrences(out, "\nRANDOM COEFFICIENT START SYSTEM :\n\n"), 1);
  EXPECT_EQ(occurrences(out, "\nTHE RANDOM COEFFICIENT START SYSTEM :\n"), 1);
  const std::string system_text =
      written([&](auto& f) { q::standard_complex_poly_systems_io::put_line(f, target); });
  EXPECT_NE(out.find("\nTHE RANDOM COEFFICIENT START SYSTEM :\n" + system_text +
                     "\nTHE START SOLUTIONS :\n" + text_of(qsols, 2)),
            std::string::npos);
  // The caller's solutions with zero components follow, under their banner.
  EXPECT_EQ(contents("random"), system_text + "\nTHE SOLUTIONS : \n" + text_of(qsols, 2) +
                                    "\nTHE SOLUTIONS WITH ZERO COMPONENTS : \n" +
                                    text_of(qsols0, 2));
  const std::string tail = "\nTIMING INFORMATION for All Computations\n";
  const std::string last = masked(out.substr(out.rfind(tail)));
  EXPECT_EQ(last.substr(0, tail.size()), tail);
  EXPECT_EQ(files(), 1u);
}

// Floating-point lifting and no continuation: the cells and volumes only,
// no results section and no file; the lists come back as they were.
TEST_F(StaticLiftingDialogue, NoContinuationWritesNoResultsAndCreatesNoFile) {
  qsols = one_solution();
  const std::string said = run("n\nn\n1\n0\nn\nn\nn\n0\n");
  EXPECT_EQ(occurrences(said, cells_question), 1);
  EXPECT_EQ(said.find("Do you want intermediate output on file"), std::string::npos);
  EXPECT_EQ(mv, 4u);
  EXPECT_EQ(smv, 0u);
  EXPECT_EQ(sl::length_of(qsols), 1u);
  EXPECT_TRUE(sl::is_null(qsols0));
  const std::string out = file.text();
  EXPECT_NE(out.find("THE MIXED SUBDIVISION : "), std::string::npos);
  EXPECT_EQ(out.find("THE START SOLUTIONS"), std::string::npos);
  EXPECT_EQ(out.find("RANDOM COEFFICIENT START SYSTEM"), std::string::npos);
  EXPECT_NE(out.find("\nTIMING INFORMATION for All Computations\n"), std::string::npos);
  EXPECT_EQ(files(), 0u);
}

// The cells written by one run are the subdivision supplied to the next:
// no criterion, lifting or cells-file question; without constant terms
// the extracted bound is 0.0 and the stable lifting bound stays 0.0.
TEST_F(StaticLiftingDialogue, ASuppliedFloatingSubdivisionIsTakenAsGiven) {
  // x^2 + x*y + y and x + y^2: no constant term.
  const poly_sys p = laurent_test::system<poly_sys>(
      {{{{1.0, 0.0}, {2, 0}}, {{1.0, 0.0}, {1, 1}}, {{1.0, 0.0}, {0, 1}}},
       {{{1.0, 0.0}, {1, 0}}, {{1.0, 0.0}, {0, 2}}}});
  run("n\nn\n1\n0\nn\nn\ny\n" + path("cells") + "\n0\n", p, target);
  const q::natural computed = mv;
  ASSERT_GT(computed, 0u);
  tf::create_string(file);
  mv = smv = tmv = 99;
  const std::string said = run("y\nf\n" + path("cells") + "\n0\n", p, target);
  EXPECT_EQ(said.find(criterion_menu), std::string::npos);
  EXPECT_EQ(said.find(lifting_menu), std::string::npos);
  EXPECT_EQ(said.find(cells_question), std::string::npos);
  EXPECT_NE(said.find("The extracted lifting bound : 0.00000000000000E+00\n"
                      " the computed lifting bound : 2.40000000000000E+01\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(file.text().rfind("\nMixed subdivision supplied by user.\n\n", 0), 0u);
  EXPECT_EQ(mv, computed);
  EXPECT_EQ(smv, 0u);
  EXPECT_EQ(tmv, 0u);
  // With constant terms the origins carry a lifting below the computed
  // bound: the bound stays 0.0 all the same.
  run("n\nn\n1\n0\nn\nn\ny\n" + path("cells2") + "\n0\n");
  ASSERT_EQ(mv, 4u);
  tf::create_string(file);
  const std::string again = run("y\nf\n" + path("cells2") + "\n0\n");
  EXPECT_NE(again.find("The extracted lifting bound : "), std::string::npos);
  EXPECT_EQ(mv, 4u);
  EXPECT_EQ(smv, 0u);
}

// The given system solved over floating cells: its solutions alone on
// their file, the system under the start-system heading all the same.
TEST_F(StaticLiftingDialogue, TheGivenSystemSolvedHasItsSolutionsAloneOnTheirFile) {
  const std::string said = run("n\nn\n1\n0\nn\nn\nn\n2\n" + path("sols") + "\n0\n0\n");
  EXPECT_NE(said.find("Reading a name of a file to write start solutions on.\n"),
            std::string::npos);
  EXPECT_EQ(mv, 4u);
  EXPECT_EQ(sl::length_of(qsols), 4u);
  const poly_sys p = circle_and_hyperbola();
  const std::string system_text =
      written([&](auto& f) { q::standard_complex_poly_systems_io::put_line(f, p); });
  EXPECT_NE(file.text().find("\nTHE RANDOM COEFFICIENT START SYSTEM :\n" + system_text),
            std::string::npos);
  EXPECT_EQ(contents("sols"), text_of(qsols, 2));
  EXPECT_EQ(files(), 1u);
}

// The stable lifting of a system without constant terms: the original
// cells and the stable ones are counted on the file, and the solutions
// with zero components go to qsols0 and after their banner.
TEST_F(StaticLiftingDialogue, TheStableLiftingSolvesTheStableCellsIntoTheirOwnList) {
  const poly_sys p = laurent_test::system<poly_sys>(
      {{{{1.0, 0.0}, {2, 0}}, {{1.0, 0.0}, {1, 1}}, {{1.0, 0.0}, {0, 1}}},
       {{{1.0, 0.0}, {1, 0}}, {{1.0, 0.0}, {0, 2}}}});
  run("n\nn\n1\n6\nn\n1\n" + path("random") + "\n0\n0\n", p, target);
  EXPECT_GT(smv, mv);
  EXPECT_NE(file.text().find("\n Number of cells without artificial origin : "), std::string::npos);
  EXPECT_NE(file.text().find("\n#extra stable cells with artificial origin : "), std::string::npos);
  EXPECT_EQ(sl::length_of(qsols), mv);
  ASSERT_FALSE(sl::is_null(qsols0));
  EXPECT_NE(
      contents("random").find("\nTHE SOLUTIONS WITH ZERO COMPONENTS : \n" + text_of(qsols0, 2)),
      std::string::npos);
}

// Letters where numbers belong, and a valid subdivision of dimension 3 for
// a system in 2 unknowns: both ignored, the subdivision is computed.
TEST_F(StaticLiftingDialogue, ASubdivisionFileThatDoesNotFitIsIgnored) {
  write("letters", "2\n2\n1 1\nabc\n");
  const std::string rest = "1\n0\nn\nn\nn\n0\n";
  std::string said = run("y\nf\n" + path("letters") + "\n" + rest);
  EXPECT_NE(said.find("Reading the name of the input file.\n"
                      "Give a string of characters : " +
                      ignored + "\n" + criterion_menu),
            std::string::npos);
  EXPECT_EQ(said.find("Do you want to enforce a type mixture"), std::string::npos);
  EXPECT_EQ(mv, 4u);
  EXPECT_EQ(file.text().find("Mixed subdivision supplied by user."), std::string::npos);
  // The cells of x - 1, y - 1, z - 1 in three unknowns.
  const poly_sys three =
      laurent_test::system<poly_sys>({{{{1.0, 0.0}, {1, 0, 0}}, {{-1.0, 0.0}, {0, 0, 0}}},
                                      {{{1.0, 0.0}, {0, 1, 0}}, {{-1.0, 0.0}, {0, 0, 0}}},
                                      {{{1.0, 0.0}, {0, 0, 1}}, {{-1.0, 0.0}, {0, 0, 0}}}});
  poly_sys sys;
  run("n\nn\n1\n0\nn\nn\ny\n" + path("cells3") + "\n0\n", three, sys);
  ASSERT_EQ(mv, 1u);
  tf::create_string(file);
  said = run("y\nf\n" + path("cells3") + "\n" + rest);
  EXPECT_NE(said.find(ignored + "\n" + criterion_menu), std::string::npos);
  EXPECT_EQ(mv, 4u);
  // The same for an integer subdivision of dimension 3.
  run("n\nn\n1\n0\ny\nn\nn\ny\n" + path("icells3") + "\n0\n", three, sys);
  ASSERT_EQ(mv, 1u);
  said = run("y\ni\n" + path("icells3") + "\n" + rest);
  EXPECT_NE(said.find(ignored + "\n" + criterion_menu), std::string::npos);
  EXPECT_EQ(mv, 4u);
}

// An integer subdivision written by one run and supplied to the next: the
// integer stage, the lifting induced by the cells.
TEST_F(StaticLiftingDialogue, ASuppliedIntegerSubdivisionTakesTheIntegerStage) {
  run("n\nn\n1\n0\ny\nn\nn\ny\n" + path("cells") + "\n0\n");
  ASSERT_EQ(mv, 4u);
  tf::create_string(file);
  mv = 99;
  const std::string said = run("y\ni\n" + path("cells") + "\n1\n" + path("random") + "\n0\n0\n");
  EXPECT_EQ(said.find(lifting_menu), std::string::npos);
  EXPECT_EQ(said.find(cells_question), std::string::npos);
  EXPECT_EQ(mv, 4u);
  EXPECT_EQ(sl::length_of(qsols), 4u);
  EXPECT_NE(contents("random").find("\nTHE SOLUTIONS : \n"), std::string::npos);
}

// A type of mixture typed by the user is kept: two polynomials on the
// unit square, mixed volume 2 (integer lifting).
TEST_F(StaticLiftingDialogue, AnEnforcedTypeOfMixtureIsKept) {
  const poly_sys p = laurent_test::system<poly_sys>(
      {{{{1.0, 0.0}, {1, 1}}, {{1.0, 0.0}, {1, 0}}, {{2.0, 0.0}, {0, 1}}, {{-1.0, 0.0}, {0, 0}}},
       {{{2.0, 0.0}, {1, 1}}, {{3.0, 0.0}, {1, 0}}, {{1.0, 0.0}, {0, 1}}, {{-2.0, 0.0}, {0, 0}}}});
  const std::string said = run("n\ny\n1\n2\n1\n0\ny\nn\nn\nn\n0\n", p, target);
  EXPECT_NE(said.find("Give number of different supports : Give vector indicating occurrences : "),
            std::string::npos);
  EXPECT_EQ(mv, 2u) << file.text();
  EXPECT_NE(file.text().find("TYPE OF MIXTURE :"), std::string::npos);
}

// x^{c_j} - 1 for the rows c_j of a matrix of determinant 7, whose 32-bit
// elimination overflows: the integer path counts 7.
TEST_F(StaticLiftingDialogue, TheIntegerPathCountsSevenOnBinomialsThatOverflow32Bits) {
  const std::vector<std::vector<q::integer>> c = {{1, 8, 4, 0, 9, 2}, {4, 1, 1, 5, 5, 2},
                                                  {0, 3, 9, 7, 6, 8}, {3, 0, 2, 1, 0, 0},
                                                  {3, 9, 6, 7, 0, 4}, {3, 3, 3, 9, 4, 5}};
  std::vector<laurent_test::terms> ps;
  for (const auto& row : c) ps.push_back({{{1.0, 0.0}, row}, {{-1.0, 0.0}, {0, 0, 0, 0, 0, 0}}});
  const poly_sys p = laurent_test::system<poly_sys>(ps);
  poly_sys sys;
  run("n\nn\n1\n0\ny\nn\nn\nn\n0\n", p, sys);
  EXPECT_EQ(mv, 7u);
  EXPECT_NE(file.text().find("The total mixed volume equals 7\n"), std::string::npos);
}

// The Laurent overload on the same system counts the same.
TEST_F(StaticLiftingDialogue, TheLaurentOverloadFollowsThePolynomialOne) {
  const laur_sys p = laurent_test::system<laur_sys>(
      {{{{1.0, 0.0}, {2, 0}}, {{1.0, 0.0}, {0, 2}}, {{-4.0, 0.0}, {0, 0}}},
       {{{1.0, 0.0}, {1, 1}}, {{-1.0, 0.0}, {0, 0}}}});
  laur_sys sys;
  const std::string said = run("n\nn\n1\n6\nn\n0\n", p, sys);
  EXPECT_EQ(said.find("Change default floating-point lifting to integer? (y/n) "),
            std::string::npos);
  EXPECT_EQ(mv, 4u);
  EXPECT_GE(smv, mv);
}

}  // namespace test_drivers_for_static_lifting_dialogue
