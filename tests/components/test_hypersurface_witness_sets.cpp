// The root finder of one polynomial on a random line and the witness set
// file of its hypersurface.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../common/scratch_folder.hpp"
#include "../common/text_capture.hpp"
#include "components/hypersurface_witness_sets.hpp"
#include "components/hypersurface_witness_sets_io.hpp"
#include "hypersurface_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"

namespace test_hypersurface_witness_sets {

using namespace hypersurface_test;
namespace tf = quellix::text_files;
namespace hws = quellix::hypersurface_witness_sets;
namespace hio = quellix::hypersurface_witness_sets_io;
using text_capture::written;

// The search resumes one character after each match, so overlapping occurrences would be counted
// too.
std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The values at the nodes are 2, 4 and 6. The first differences are (4 - 2)/1 = 2 and (6 - 4)/(-2)
// = -1, the second is (-1 - 2)/(-1) = 3. The table is overwritten in place, and its last entry is
// the leading coefficient.
TEST(HypersurfaceRootFinder, DividedDifferencesGiveTheLeadingCoefficient) {
  // 3 t^2 - t + 2 at the nodes 0, 1, -1: f[0,1,-1] = 3.
  vector x(0, 2), f(0, 2);
  x(0) = {0.0, 0.0};
  x(1) = {1.0, 0.0};
  x(2) = {-1.0, 0.0};
  for (integer i = 0; i <= 2; ++i)
    f(i) = complex_number{3.0, 0.0} * x(i) * x(i) - x(i) + complex_number{2.0, 0.0};
  hws::divided_differences(x, f);
  EXPECT_EQ(f(0).re, 2.0);
  EXPECT_EQ(f(1).re, 2.0);
  EXPECT_EQ(f(2).re, 3.0);
  // With a single root there are no differences to multiply, and the empty product is 1.
  EXPECT_TRUE(witness_test::same(hws::compute_q(1, vec({{2.0, 0.0}})), {1.0, 0.0}));
}

TEST(HypersurfaceRootFinder, LinearPolynomialEndsWellBeforeTheCap) {
  quellix::standard_random_numbers::set_seed(11);
  const poly p = witness_test::poly_in(xs(2), "x1 + x2 - 1;");
  std::string text;
  text = written([&](tf::file_type& f) { EXPECT_FALSE(hio::call_root_finder(f, p, true, 1e-10)); });
  // Even a linear polynomial needs a second sweep to show that the first one has settled. The
  // upper bound of 10 catches a loop that runs on after convergence.
  EXPECT_GE(count_of(text, "The results after step "), 2u);
  EXPECT_LT(count_of(text, "The results after step "), 10u);
  EXPECT_NE(text.find("Witness set computation succeeded.\n"), std::string::npos);
}

TEST(HypersurfaceRootFinder, ResidualThatStaysZeroStopsAtTheSecondSweep) {
  // f = x1 - 2 on 0 + t*1: the sweeps land on 2 and stay there.
  const auto f = [](const vector& x) { return x(1) - complex_number{2.0, 0.0}; };
  vector t(1, 1), err(1, 1), res(1, 1);
  // The finder takes any callable as the polynomial. The reporting variant below returns only the
  // roots, without the error and residual vectors.
  const auto r =
      hws::silent_root_finder(f, 1, 1e-10, 10, vec({{0.0, 0.0}}), vec({{1.0, 0.0}}), t, err, res);
  EXPECT_FALSE(r.fail);
  EXPECT_EQ(r.maxres, 0.0);
  const std::string text = written([&](tf::file_type& file) {
    (void)hws::reporting_root_finder(file, f, 1, 1e-10, 10, vec({{0.0, 0.0}}), vec({{1.0, 0.0}}),
                                     t);
  });
  // Sweep 1 reaches 2 with residual 0, and sweep 2 sees no change and ends the loop, well before
  // the cap of 10.
  EXPECT_EQ(count_of(text, "The results after step "), 2u);
  EXPECT_NE(text.find("The results after step 2 : \n 1 : "), std::string::npos) << text;
}

TEST(HypersurfaceWitnessSetFiles, ThreeUnknownsDegreeTwo) {
  quellix::standard_random_numbers::set_seed(5);
  const poly p = witness_test::poly_in(xs(3), "x1^2 + x2*x3 - 1;");
  const std::string text =
      written([&](tf::file_type& f) { EXPECT_FALSE(hio::call_root_finder(f, p, false, 1e-10)); });
  // The file starts with the size of the embedded system: a surface in 3 unknowns has dimension 2,
  // so two slack unknowns bring it to 5. The solution header "2 5" then means 2 points, the
  // degree, with 5 coordinates each.
  EXPECT_EQ(text.rfind(" 5\n", 0), 0u);
  EXPECT_NE(text.find("\nTHE SOLUTIONS :\n2 5\n"), std::string::npos) << text;
  // The names are read from the shared symbol table, which the call has extended by the slack
  // names.
  EXPECT_EQ(witness_test::names(), (std::vector<std::string>{"x1", "x2", "x3", "zz1", "zz2"}));
  EXPECT_NE(text.find("The input polynomial : "), std::string::npos);
  EXPECT_EQ(count_of(text, "The results after step "), 0u);
}

// In one unknown the hypersurface is a set of points of dimension 0. No slack unknown is added, so
// the system has size 1 and the list holds the 3 roots with 1 coordinate each.
TEST(HypersurfaceWitnessSetFiles, OneUnknownHoldsThePolynomialAlone) {
  quellix::standard_random_numbers::set_seed(6);
  const poly p = witness_test::poly_in(xs(1), "x1^3 - 2;");
  const std::string text =
      written([&](tf::file_type& f) { EXPECT_FALSE(hio::call_root_finder(f, p, false, 1e-10)); });
  EXPECT_EQ(text.rfind(" 1\n", 0), 0u);
  EXPECT_NE(text.find("\nTHE SOLUTIONS :\n3 1\n"), std::string::npos) << text;
  EXPECT_EQ(witness_test::names(), (std::vector<std::string>{"x1"}));
}

TEST(HypersurfaceWitnessSetFiles, SweepReportsComeBeforeTheEmbeddedSystem) {
  quellix::standard_random_numbers::set_seed(7);
  const poly p = witness_test::poly_in(xs(2), "x1^2 + x2^2 - 1;");
  const std::string text =
      written([&](tf::file_type& f) { EXPECT_FALSE(hio::call_root_finder(f, p, true, 1e-10)); });
  EXPECT_EQ(text.rfind("The results after step 1 : \n", 0), 0u);
  // The embedded system has 2 + 1 = 3 unknowns. Searching backwards for the last sweep report
  // shows that all of them come before it.
  const auto system = text.find("\n 3\n");
  ASSERT_NE(system, std::string::npos);
  EXPECT_LT(text.rfind("The results after step "), system);
}

TEST(HypersurfaceWitnessSetFiles, ConstantHasNoWitnessPoints) {
  const poly p = witness_test::poly_in(xs(2), "3;");
  tf::file_type f;
  tf::create_string(f);
  // The constant is refused before anything is written, so the file stays empty.
  EXPECT_THROW((void)hio::call_root_finder(f, p, true, 1e-10), quellix::constraint_error);
  EXPECT_EQ(f.text(), "");
}

// The whole file of the unit circle: the points lie on the circle and on
// the hyperplane of the line (checked by hand), with zero slack values.
TEST(HypersurfaceWitnessSetFiles, MatchesTheGoldenFile) {
  // The line is drawn at random, so the stored file matches only for this seed and an unchanged
  // order and number of draws.
  quellix::standard_random_numbers::set_seed(2026);
  const poly p = witness_test::poly_in(xs(2), "x1^2 + x2^2 - 1;");
  const std::string text =
      written([&](tf::file_type& f) { EXPECT_FALSE(hio::call_root_finder(f, p, false, 1e-10)); });
  EXPECT_EQ(text, text_capture::golden("hypersurface_witness_set_circle.txt"));
}
TEST(HypersurfaceWitnessSetFiles, DialogueWritesTheFileItAsksFor) {
  quellix::test_support::scratch_folder folder("hws");
  quellix::standard_random_numbers::set_seed(8);
  const poly p = witness_test::poly_in(xs(2), "x1*x2 - 1;");
  const std::string name = (folder / "witness").string();
  tf::file_type in;
  // The two answers in the order of the questions: no intermediate output, then the name of the
  // output file.
  tf::open_string(in, "n\n" + name + "\n");
  // Declared after the input, so it is destroyed first, while the string file it refers to still
  // exists.
  tf::redirect_input guard(in);
  const std::string dialogue = text_capture::messages([&] { hio::call_root_finder(p); });
  const auto asked = dialogue.find("Do you want intermediate output ? (y/n) ");
  const auto listed = dialogue.find("A witness set for the polynomial : \n");
  const auto verdict = dialogue.find("Witness set computation succeeded.\n");
  const auto named = dialogue.find("Reading the name of the output file.\n");
  EXPECT_EQ(dialogue.rfind("\nThe polynomial : x1*x2-1;\n\n", 0), 0u) << dialogue;
  EXPECT_LT(asked, listed);
  EXPECT_LT(listed, verdict);
  EXPECT_LT(verdict, named);
  // Closes the chain of comparisons: each position is smaller than the next, so if the last was
  // found, all were.
  EXPECT_NE(named, std::string::npos);
  std::stringstream text;
  text << std::ifstream(name).rdbuf();
  EXPECT_EQ(text.str().rfind(" 3\n", 0), 0u) << text.str();
  EXPECT_NE(text.str().find("THE SOLUTIONS :\n2 3\n"), std::string::npos);
}

}  // namespace test_hypersurface_witness_sets
