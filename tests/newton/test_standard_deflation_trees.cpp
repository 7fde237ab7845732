// Deflation trees: the sizes and levels of children, the listing and the
// node files with their names, the multiplier names, which the writers
// leave as they found them, and the release of a tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "newton/standard_deflation_trees.hpp"
#include "newton/standard_deflation_trees_io.hpp"
#include "newton_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "solutions/standard_multiple_solutions.hpp"

namespace test_standard_deflation_trees {

using namespace newton_test;
namespace sdt = quellix::standard_deflation_trees;
namespace sdtio = quellix::standard_deflation_trees_io;
using quellix::standard_complex_poly_systems::poly_sys;

// Checks trees of deflation nodes from their creation to their release. A test makes a root from a
// small system, adds children by their numbers of multipliers, hangs solutions on chosen nodes and
// compares what the writers produce with fixed texts. The symbol table is state shared by the
// tests and the code under test, so the fixture fills it with x and y before a test and empties it
// afterwards. The node type must also satisfy the concept of a tree of solution lists, because the
// listing test runs compute_multiplicities on a root.
static_assert(quellix::standard_multiple_solutions::tree_of_solution_lists<sdt::node>);

const char* const two_by_two = "x^2 + y; y^2;";

// The names of the symbol table in order.
std::vector<std::string> names() {
  std::vector<std::string> r;
  for (natural i = 1; i <= symbol_table::number(); ++i) {
    const symbol_table::symbol sb = symbol_table::get(i);
    // Symbols count from 1, and the length goes along with the characters, so the string stops at
    // the symbol's own length and needs no terminating zero.
    r.emplace_back(sb.places.data(), symbol_table::length(sb));
  }
  return r;
}

// A fresh table holding x and y.
void table_of_x_and_y() {
  // Clearing first makes repeated calls harmless: the fixture and two_by_two_system both come here
  // within one test, and the table still holds just two names.
  symbol_table::clear();
  symbol_table::init(2);
  symbol_table::add(symbol_table::create("x"));
  symbol_table::add(symbol_table::create("y"));
}

// Gives the whole text of a file, read in binary so that line ends are compared as written. A file
// that does not open is recorded as a failure, but the test goes on with an empty string.
std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in.good()) << "no file " << file;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The system of two_by_two, with x and y in the symbol table.
poly_sys two_by_two_system() {
  poly_sys p = system_of(2, 2, two_by_two);
  // The table is set after the parsing, so the names are x and y whatever the parser did to it.
  table_of_x_and_y();
  return p;
}

// Appends through both the head and the last link of the node, which have to keep describing the
// same list for the next append to work.
void attach(sdt::node& nd, const solution& s) {
  quellix::standard_complex_solutions::append(nd.sols, nd.last, s);
}

class DeflationTrees : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes random draws during a test repeatable from run to run.
    standard_random_numbers::set_seed(2026);
    table_of_x_and_y();  // the tests that parse a system make it again
  }
  void TearDown() override { symbol_table::clear(); }
};

TEST_F(DeflationTrees, ChildrenDoubleTheEquationsPlusOneAndAddTheirMultipliers) {
  sdt::link_to_node root = sdt::create_root(two_by_two_system());
  EXPECT_EQ(root->ne, 2);
  EXPECT_EQ(root->nv, 2);
  EXPECT_EQ(root->d, 0);
  EXPECT_EQ(root->children.first(), 1);
  EXPECT_EQ(root->children.last(), 2);
  // One multiplier turns 2 equations in 2 unknowns into 2*2 + 1 = 5 equations in 2 + 1 = 3
  // unknowns.
  sdt::create_child(*root, 1);
  sdt::node& child = *root->children(1);
  EXPECT_EQ(child.ne, 5);
  EXPECT_EQ(child.nv, 3);
  EXPECT_EQ(child.d, 1);
  EXPECT_EQ(child.s.last(), 5);
  EXPECT_EQ(child.jm.last_column(), 3);
  EXPECT_EQ(child.f.last(), 5);
  // The same rule applied to the child with two multipliers: 2*5 + 1 = 11 equations in 3 + 2 = 5
  // unknowns.
  sdt::create_child(child, 2);
  const sdt::node& grandchild = *child.children(2);
  EXPECT_EQ(grandchild.ne, 11);
  EXPECT_EQ(grandchild.nv, 5);
  EXPECT_EQ(grandchild.d, 2);
  EXPECT_EQ(grandchild.jf.last_row(), 11);
  EXPECT_EQ(grandchild.jf.last_column(), 5);
  // One child per number of multipliers, within 1..nv.
  EXPECT_THROW(sdt::create_child(*root, 1), quellix::constraint_error);
  // The root has 2 unknowns, so 3 multipliers fall outside the range of its children.
  EXPECT_THROW(sdt::create_child(*root, 3), quellix::constraint_error);
  sdt::clear(root);
  EXPECT_FALSE(root);
  sdt::clear(root);  // a null link stays null
  EXPECT_FALSE(root);
}

TEST_F(DeflationTrees, TheRootReadsTheUnknownsFromTheLastPolynomial) {
  poly_sys p(1, 2);
  quellix::standard_complex_polynomials::term constant;
  constant.cf = {3.0, 0.0};
  p(1) = quellix::standard_complex_polynomials::create(constant);  // no exponents
  p(2) = system_of(1, 2, "x*y - 1;")(1);
  table_of_x_and_y();
  // Guards the premise of the test: the first polynomial knows of 0 unknowns, so a root that asked
  // it would get nv = 0 instead of 2.
  ASSERT_EQ(quellix::standard_complex_polynomials::number_of_unknowns(p(1)), 0);
  sdt::link_to_node root = sdt::create_root(p);
  EXPECT_EQ(root->nv, 2);
  EXPECT_EQ(root->children.last(), 2);
}

TEST_F(DeflationTrees, MultiplierSymbolsFollowTheSymbolsThereAndStay) {
  sdtio::add_multiplier_symbols(1, 3);
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y", "lm[1,1]", "lm[1,2]", "lm[1,3]"}));
  sdtio::add_multiplier_symbols(12, 10);
  EXPECT_EQ(names().back(), "lm[12,10]");
  quellix::symbol_table::symbol s;
  // Digits go in behind the given position and the position of the last one comes back: after 3,
  // the number 407 fills places 4 to 6 and the result is 6. The places around it stay blank.
  EXPECT_EQ(sdtio::detail::append_number(s, 3, 407), 6);
  EXPECT_EQ(std::string(s.places.data(), 7), "   407 ");
}

// A root with a solution, a child 1 with two equal solutions and a child 2
// without solutions whose child 1 has one; the listing, then the files.
TEST_F(DeflationTrees, TheListingAndTheNodeFilesAreTheGoldenTexts) {
  sdt::link_to_node root = sdt::create_root(two_by_two_system());
  sdt::create_child(*root, 1);
  sdt::create_child(*root, 2);
  sdt::create_child(*root->children(2), 1);
  // Each solution has as many coordinates as its node has unknowns: 2 at the root, 2 + 1 = 3 at
  // child 1, and 2 + 2 + 1 = 5 at child 1 of child 2.
  attach(*root, make_solution({{1.0, 0.0}, {-1.0, 0.0}}));
  attach(*root->children(1), make_solution({{0.0, 0.0}, {0.0, 0.0}, {0.5, -0.5}}));
  // This point differs from the one before by 1.0E-10 in y, which is below the tolerance 1.0E-8
  // given to compute_multiplicities, so the two count as equal.
  attach(*root->children(1), make_solution({{0.0, 0.0}, {1.0E-10, 0.0}, {0.5, -0.5}}));
  attach(*root->children(2)->children(1),
         make_solution({{0.0, 0.0}, {0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {2.0, 0.0}}));
  quellix::standard_multiple_solutions::compute_multiplicities(*root, 1.0E-8, 2);
  // Taken before both writers run, so that multiplier names left behind by either of them would
  // show up as a difference.
  const std::vector<std::string> before = names();
  EXPECT_EQ(written([&](auto& f) { sdtio::write(f, *root); }),
            golden("deflation_tree_listing.expected"));
  EXPECT_EQ(names(), before);

  scratch_folder folder;
  const std::string base = (folder.path / "B").string();
  const std::string report = written([&](auto& f) { sdtio::write(f, base, *root); });
  EXPECT_EQ(names(), before);
  // A file name spells the path from the root: d gives the level and R the child's number less
  // one. Child 1 of child 2 thus becomes _d1R1_d2R0, and it is written although its parent has no
  // solutions.
  EXPECT_EQ(report, "\nSee the file " + base + "_d0\nSee the file " + base +
                        "_d1R0\nSee the file " + base + "_d1R1_d2R0\n");
  EXPECT_EQ(contents(base + "_d0"), golden("deflation_tree_B_d0.expected"));
  EXPECT_EQ(contents(base + "_d1R0"), golden("deflation_tree_B_d1R0.expected"));
  EXPECT_EQ(contents(base + "_d1R1_d2R0"), golden("deflation_tree_B_d1R1_d2R0.expected"));
  // The node without solutions has no file.
  EXPECT_FALSE(std::filesystem::exists(base + "_d1R1"));
  // Writing again replaces the files.
  (void)written([&](auto& f) { sdtio::write(f, base, *root); });
  EXPECT_EQ(contents(base + "_d0"), golden("deflation_tree_B_d0.expected"));
}

TEST_F(DeflationTrees, ARootAndItsFirstChildWithSolutionsGiveTwoFilesInOrder) {
  sdt::link_to_node root = sdt::create_root(two_by_two_system());
  sdt::create_child(*root, 1);
  sdt::create_child(*root, 2);  // without solutions: no file
  attach(*root, make_solution({{1.0, 0.0}, {-1.0, 0.0}}));
  attach(*root->children(1), make_solution({{0.0, 0.0}, {0.0, 0.0}, {0.5, -0.5}}));
  scratch_folder folder;
  const std::string base = (folder.path / "B").string();
  EXPECT_EQ(written([&](auto& f) { sdtio::write(f, base, *root); }),
            "\nSee the file " + base + "_d0\nSee the file " + base + "_d1R0\n");
  EXPECT_TRUE(std::filesystem::exists(base + "_d0"));
  EXPECT_TRUE(std::filesystem::exists(base + "_d1R0"));
  // Counting the directory entries also catches a file under an unexpected name, which the two
  // checks above would not notice.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path),
                          std::filesystem::directory_iterator()),
            2);
}

TEST_F(DeflationTrees, ATreeWithoutSolutionsWritesNoFile) {
  sdt::link_to_node root = sdt::create_root(two_by_two_system());
  sdt::create_child(*root, 2);
  scratch_folder folder;
  const std::string base = (folder.path / "B").string();
  // The leading line feed of the report is written even when no file follows.
  EXPECT_EQ(written([&](auto& f) { sdtio::write(f, base, *root); }), "\n");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path));
}

TEST_F(DeflationTrees, ClearingANodeReleasesItsChildrenAndSolutions) {
  sdt::link_to_node root = sdt::create_root(two_by_two_system());
  sdt::create_child(*root, 1);
  attach(*root->children(1), make_solution({{0.0, 0.0}, {0.0, 0.0}, {1.0, 0.0}}));
  // Holds a second share of the solution record, taken before the clearing so that its survival
  // can be checked afterwards.
  auto kept =
      quellix::standard_complex_solutions::list_of_solutions::head_of(root->children(1)->sols);
  // This overload takes the node, not the link, so root itself stays usable and its emptied fields
  // can be inspected below.
  sdt::clear(*root);
  EXPECT_FALSE(root->children(1));
  EXPECT_TRUE(quellix::standard_complex_solutions::list_of_solutions::is_null(root->sols));
  // A record that another holder shares stays valid.
  EXPECT_EQ(kept->n, 3);
}

}  // namespace test_standard_deflation_trees
