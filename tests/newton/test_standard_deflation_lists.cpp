// Symbolic deflation steps of systems and solutions, the symbolic
// multipliers, and the deflation and clustering of solution lists in
// both representations.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "newton/standard_deflate_singularities.hpp"
#include "newton/standard_deflation_and_clustering.hpp"
#include "newton/standard_deflation_methods.hpp"
#include "newton_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"

namespace test_standard_deflation_lists {

using namespace newton_test;
namespace sdm = quellix::standard_deflation_methods;
using quellix::standard_complex_poly_systems::link_to_poly_sys;
using quellix::standard_complex_poly_systems::poly_sys;
using quellix::standard_complex_vectors::link_to_vector;
using quellix::standard_complex_vectors::vector;

// At the origin the Jacobian matrix has the rows (0, 1) and (0, 0), so its rank is 1 for two
// unknowns.
const char* const singular = "x^2 + y; y^2;";  // the origin, of multiplicity 3
// The roots are (1, 2) and (-1, 2). The Jacobian matrix is diagonal with entries 2x and 1, so both
// roots have full rank and need no multipliers.
const char* const regular = "x^2 - 1; y - 2;";

// The number of times piece occurs in text.
int occurrences(const std::string& text, const std::string& piece) {
  int count = 0;
  // The search resumes one character after the last hit, so overlapping hits count too: "aa"
  // occurs twice in "aaa".
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++count;
  return count;
}

// The random generator and the symbol table are shared state: each test starts from the same seed
// and leaves no symbols to the next one.
class DeflationLists : public ::testing::Test {
 protected:
  void SetUp() override { standard_random_numbers::set_seed(31); }
  void TearDown() override { symbol_table::clear(); }
};

// One level on nq equations in nv unknowns with m multipliers gives 2 nq + 1 equations in nv + m
// unknowns: the system itself, the Jacobian matrix times B times the multipliers, and one equation
// that scales the multipliers by h.
TEST_F(DeflationLists, TheSystemStepsReplaceTheSystemAndLeaveOtherHoldersAlone) {
  link_to_poly_sys f = std::make_shared<poly_sys>(system_of(2, 2, singular));
  // Both pointers hold the same system here. The step has to put a new system in f and not change
  // the shared one, or kept would grow as well.
  const link_to_poly_sys kept = f;
  sdm::deflate(f, 2);
  // 2 * 2 + 1 = 5 equations in 2 + 2 = 4 unknowns.
  EXPECT_EQ(f->last(), 5);
  EXPECT_EQ(quellix::standard_complex_polynomials::number_of_unknowns((*f)(1)), 4);
  EXPECT_EQ(kept->last(), 2);
  sdm::deflate_corank_one(f);
  // From 5 equations in 4 unknowns: 2 * 5 + 1 = 11 equations, and 4 new multipliers make 4 + 4 = 8
  // unknowns.
  EXPECT_EQ(f->last(), 11);
  EXPECT_EQ(quellix::standard_complex_polynomials::number_of_unknowns((*f)(1)), 8);
}

TEST_F(DeflationLists, TheReportingCorankOneStepWritesThreeLines) {
  link_to_poly_sys f = std::make_shared<poly_sys>(system_of(2, 2, singular));
  // The numbers after f are echoed as k, nq and nv; the sizes on the other two lines are those of
  // f before and after the step.
  const std::string said = messages([&] { sdm::deflate_corank_one(f, 1, 2, 2); });
  EXPECT_EQ(said,
            "k = 1  nq = 2  nv = 2\n"
            "dimensions before deflation are 2 by 2\n"
            "dimensions after deflation are 5 by 4\n");
  // With nq and nv still those of the first system, the second step adds nq + 1 = 3 equations and
  // nv = 2 unknowns, which gives 8 by 6. The form without these arguments goes from 5 by 4 to 11
  // by 8.
  EXPECT_EQ(messages([&] { sdm::deflate_corank_one(f, 2, 2, 2); }),
            "k = 2  nq = 2  nv = 2\n"
            "dimensions before deflation are 5 by 4\n"
            "dimensions after deflation are 8 by 6\n");
}

TEST_F(DeflationLists, ADeflatedSolutionKeepsItsFieldsAndCarriesTheMultipliers) {
  const poly_sys f = quellix::standard_deflate_singularities::deflate(system_of(2, 2, singular), 2);
  solution s = make_solution({{0.0, 0.0}, {0.0, 0.0}}, 3);
  s.t = {1.0, 0.0};
  s.err = 1.0E-9;
  s.rco = 1.0E-17;
  s.res = 1.0E-12;
  // The step takes this copy over and leaves ls null, so the result has to be used through r
  // afterwards.
  standard_complex_solutions::link_to_solution ls = standard_complex_solutions::new_copy(s);
  standard_complex_solutions::link_to_solution r;
  const std::string text =
      written([&](auto& file) { r = sdm::deflate_solution(file, 2, true, f, ls); });
  EXPECT_FALSE(ls);
  // Two coordinates of s followed by two multipliers.
  ASSERT_EQ(r->n, 4);
  EXPECT_EQ(r->v(1).re, 0.0);
  EXPECT_EQ(r->t.re, 1.0);
  EXPECT_EQ(r->m, 3);
  EXPECT_EQ(r->err, 1.0E-9);
  EXPECT_EQ(r->rco, 1.0E-17);
  EXPECT_EQ(r->res, 1.0E-12);
  EXPECT_EQ(text.rfind("Values computed for the multipliers :\n", 0), 0u);
  // The residual follows the label without a blank of its own.
  EXPECT_NE(text.find("\nResidual of multiplier computation :  "), std::string::npos);
  // One line break each for the heading, the two multipliers and the residual.
  EXPECT_EQ(occurrences(text, "\n"), 4);
}

TEST_F(DeflationLists, TheSymbolicMultipliersExtendThePointOrAddZeros) {
  const poly_sys f = quellix::standard_deflate_singularities::deflate(system_of(2, 2, singular), 2);
  link_to_vector z = std::make_shared<vector>(real_vector({0.0, 0.0}));
  const link_to_vector old = z;
  double res = 1.0;
  EXPECT_EQ(written([&](auto& file) { res = sdm::add_multipliers(file, false, z, f, 2); }), "");
  // At the origin the fit has an exact solution: the Jacobian matrix gives one condition on the
  // two multipliers and the scaling by h a second one, so only rounding is left.
  EXPECT_LT(res, 1.0E-12);
  ASSERT_EQ(z->first(), 1);
  ASSERT_EQ(z->last(), 4);
  EXPECT_EQ(old->last(), 2);  // the old vector is no longer the caller's
  // Zeros are what a rejected fit leaves. An accepted fit cannot be zero, because h times the
  // multipliers has to be 1.
  EXPECT_FALSE((*z)(3).re == 0.0 && (*z)(3).im == 0.0 && (*z)(4).re == 0.0 && (*z)(4).im == 0.0);
  // Far from the root of the multiplier equations the fit fails: zeros,
  // but the report shows the computed values.
  const poly_sys f1 =
      quellix::standard_deflate_singularities::deflate(system_of(2, 2, singular), 1);
  // The Jacobian matrix at (3, -2) has the rows (6, 1) and (0, -4) and determinant -24. It sends
  // only the zero vector to zero, which contradicts the scaling equation.
  link_to_vector w = std::make_shared<vector>(real_vector({3.0, -2.0}));
  const std::string text =
      written([&](auto& file) { res = sdm::add_multipliers(file, true, w, f1, 1); });
  // The returned residual is that of the computed fit, not of the zeros that replace it from 0.1
  // on.
  EXPECT_GE(res, 0.1);
  EXPECT_EQ((*w)(3).re, 0.0);
  EXPECT_EQ((*w)(3).im, 0.0);
  EXPECT_NE(text.find("Residual of multiplier computation : "), std::string::npos);
}

TEST_F(DeflationLists, AnEmptyListComesBackFromTheAlgorithmicDriverWithNothingWritten) {
  const poly_sys p = system_of(2, 2, singular);
  solution_list sols;
  EXPECT_EQ(written([&](auto& file) {
              sdm::algorithmic_deflation_and_clustering(file, "unused", p, sols, true, 5, 3, 1.0E-8,
                                                        1.0E-8, 1.0E-6);
            }),
            "");
  EXPECT_TRUE(standard_complex_solutions::list_of_solutions::is_null(sols));
}

TEST_F(DeflationLists, TwoCloseSolutionsBecomeOneOfMultiplicityTwo) {
  const poly_sys p = system_of(2, 2, regular);
  // The first two starts lie 1.0E-10 apart and run to the same root (1, 2); the third runs to (-1,
  // 2).
  solution_list sols = list_of({make_solution({{1.0, 0.0}, {2.0, 0.0}}),
                                make_solution({{1.0 + 1.0E-10, 0.0}, {2.0, 0.0}}),
                                make_solution({{-1.1, 0.0}, {2.0, 0.0}})});
  list_guard keep{sols};
  const std::string text = written([&](auto& file) {
    sdm::algorithmic_deflation_and_clustering(file, "unused", p, sols, true, 4, 3, 1.0E-8, 1.0E-8,
                                              1.0E-6);
  });
  const std::vector<solution> r = records(sols);
  // The caller's list itself gets shorter: the record that stays counts the merged one in its
  // multiplicity, 1 + 1 = 2.
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].m, 2);
  EXPECT_EQ(r[1].m, 1);
  // Newton's errors from -1.1 are about 4.5E-3, 1.0E-5, 5.3E-11 and 1.4E-21, so it takes the
  // fourth step to come below 1.0E-12.
  EXPECT_NEAR(r[1].v(1).re, -1.0, 1.0E-12);
  // The report has an entry for each of the three starts, also for the one merged away.
  EXPECT_EQ(occurrences(text, "SOLUTION #"), 3);
  EXPECT_EQ(occurrences(text, "Values computed for the multipliers"), 0);
}

TEST_F(DeflationLists, TheAlgorithmicDriverMakesAtMostThreeLevels) {
  const poly_sys p = system_of(2, 2, singular);
  // No level allowed, one level, and more than the driver's own limit of three.
  for (natural dmax : {0, 1, 5}) {
    SCOPED_TRACE(dmax);
    // Each pass needs a new list, since the driver changes the one it is given.
    solution_list sols = list_of({make_solution({{1.0E-3, 0.0}, {-1.0E-3, 0.0}})});
    list_guard keep{sols};
    const std::string text = written([&](auto& file) {
      sdm::algorithmic_deflation_and_clustering(file, "unused", p, sols, true, 3, dmax, 1.0E-8,
                                                1.0E-8, 1.0E-6);
    });
    // The heading comes once for each set of multipliers computed, so with a single solution its
    // count is the number of levels.
    const int levels = occurrences(text, "Values computed for the multipliers");
    EXPECT_LE(levels, std::min<int>(dmax, 3));
    if (dmax > 0) {
      EXPECT_GE(levels, 1);
    }
    EXPECT_EQ(records(sols).front().n, 2);  // the coordinates of p's unknowns only
  }
}

TEST_F(DeflationLists, TheSymbolicDriverWritesTheRootAloneForAnEmptyList) {
  const poly_sys p = system_of(2, 2, singular);
  scratch_folder folder;
  const std::string base = (folder.path / "B").string();
  EXPECT_EQ(written([&](auto& file) {
              sdm::symbolic_deflation_and_clustering(file, base, p, solution_list{}, true, 5, 3,
                                                     1.0E-8, 1.0E-8, 1.0E-6);
            }),
            "\n");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path));
}

TEST_F(DeflationLists, TheSymbolicDriverSharesNodesAndClustersOnThem) {
  const poly_sys p = system_of(2, 2, singular);
  scratch_folder folder;
  const std::string base = (folder.path / "B").string();
  // Two copies of one start: the same steps on the same node.
  solution_list sols = list_of({make_solution({{1.0E-3, 0.0}, {-1.0E-3, 0.0}}),
                                make_solution({{1.0E-3, 0.0}, {-1.0E-3, 0.0}})});
  list_guard keep{sols};
  const std::vector<solution> before = records(sols);
  const std::string text = written([&](auto& file) {
    sdm::symbolic_deflation_and_clustering(file, base, p, sols, true, 8, 1, 1.0E-10, 1.0E-10,
                                           1.0E-6);
  });
  EXPECT_EQ(occurrences(text, "Deflation #1 for solution 1\n"), 1);
  EXPECT_EQ(occurrences(text, "Deflation #1 for solution 2\n"), 1);
  EXPECT_EQ(occurrences(text, "Deflation #2"), 0);  // dmax = 1
  // Both solutions end on one node of level 1, so its file is named once.
  EXPECT_EQ(occurrences(text, "See the file " + base + "_d1R"), 1);
  // Neither solution stays at the root, hence no file for level 0.
  EXPECT_EQ(occurrences(text, "See the file " + base + "_d0"), 0);
  // The caller's records are as they were.
  const std::vector<solution> after = records(sols);
  EXPECT_EQ(after[0].v(1).re, before[0].v(1).re);
  // Still the two coordinates of p: the multipliers do not reach the caller's solutions.
  EXPECT_EQ(after[1].n, 2);
  // Both end on the same node as one solution of multiplicity 2.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
    // Each file in the folder has to pass, so a file written for another level would fail here.
    std::ifstream in(entry.path());
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_NE(s.str().find("THE SOLUTIONS OF DEFLATION LEVEL 1 :\n1 "), std::string::npos);
    EXPECT_NE(s.str().find("m : 2\n"), std::string::npos);
  }
}

TEST_F(DeflationLists, ARegularSolutionStaysAtTheRootAndStepsUsedUpAreReported) {
  const poly_sys p = system_of(2, 2, regular);
  scratch_folder folder;
  const std::string base = (folder.path / "B").string();
  solution_list sols = list_of({make_solution({{1.1, 0.0}, {2.0, 0.0}})});
  list_guard keep{sols};
  std::string text = written([&](auto& file) {
    sdm::symbolic_deflation_and_clustering(file, base, p, sols, true, 10, 3, 1.0E-12, 1.0E-12,
                                           1.0E-6);
  });
  EXPECT_EQ(occurrences(text, "Convergence criteria are reached for solution 1.\n"), 1);
  EXPECT_EQ(occurrences(text, "Deflation #"), 0);
  EXPECT_NE(text.find("\nSee the file " + base + "_d0\n"), std::string::npos);
  text = written([&](auto& file) {
    // One step takes x from 1.1 to 1.1 - 0.21 / 2.2 = 1.00455, which cannot meet tolerances of 0,
    // so the only step allowed is used up. The list serves again because the driver leaves the
    // caller's solutions as they were.
    sdm::symbolic_deflation_and_clustering(file, base, p, sols, true, 1, 3, 0.0, 0.0, 1.0E-6);
  });
  EXPECT_EQ(occurrences(text, "Convergence criteria NOT reached for solution 1.\n"), 1);
  // Missing the criteria does not drop the solution: the report still names the root's file.
  EXPECT_NE(text.find("See the file " + base + "_d0\n"), std::string::npos);
}

}  // namespace test_standard_deflation_lists
