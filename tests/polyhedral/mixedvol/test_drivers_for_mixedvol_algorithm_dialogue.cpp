#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../common/text_capture.hpp"
#include "../laurent_test_helpers.hpp"
#include "../simplex_test_helpers.hpp"
#include "../static_lifting_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/process_io.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polyhedral/mixedvol/drivers_for_mixedvol_algorithm_dialogue.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions_io.hpp"
#include "polynomials/standard_complex_laur_sysfun.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "polynomials/standard_laur_poly_convertors.hpp"
#include "polynomials/standard_system_and_solutions_io.hpp"

namespace test_drivers_for_mixedvol_algorithm_dialogue {

namespace mv = quellix::drivers_for_mixedvol_algorithm;
namespace tf = quellix::text_files;
namespace sl = quellix::standard_complex_solutions::list_of_solutions;
namespace scs = quellix::standard_complex_solutions;
using quellix::integer;
using quellix::natural;
using quellix::text_files::file_type;
using simplex_test::cplx;
using simplex_test::laur_sys;
using simplex_test::poly_sys;
using simplex_test::solution_list;
using simplex_test::system_of;
using static_lifting_test::golden;
using static_lifting_test::masked;
using static_lifting_test::transcript;

using exponent_set = std::set<std::vector<integer>>;

// The exponent vectors of the terms of p, and its degree.
template <class P>
exponent_set exponents_of(const P& p) {
  exponent_set r;
  for (const auto& m : laurent_test::terms_of(p)) r.insert(m.e);
  return r;
}
template <class P>
integer degree_of(const P& p) {
  integer d = 0;
  for (const auto& e : exponents_of(p)) {
    integer s = 0;
    for (integer x : e) s += x;
    d = std::max(d, s);
  }
  return d;
}

// Every polynomial of q lives on the support of the polynomial of p with
// its index, and has its degree: q is in the equation order of p.
template <class S>
void expect_in_equation_order(const S& q, const S& p) {
  ASSERT_EQ(q.first(), p.first());
  ASSERT_EQ(q.last(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) {
    const exponent_set qe = exponents_of(q(i)), pe = exponents_of(p(i));
    EXPECT_FALSE(qe.empty()) << "polynomial " << i;
    for (const auto& e : qe) EXPECT_TRUE(pe.count(e) == 1) << "polynomial " << i;
    EXPECT_EQ(degree_of(q(i)), degree_of(p(i))) << "polynomial " << i;
  }
}

// The largest residual of the solutions in q.
template <class S>
double largest_residual(const S& q, const solution_list& sols) {
  double r = 0.0;
  for (const auto& ls : items(sols)) {
    const auto y = quellix::generic_poly_system_functions::eval(q, ls->v);
    for (integer i = y.first(); i <= y.last(); ++i)
      r = std::max(r, std::abs(y(i).re) + std::abs(y(i).im));
  }
  return r;
}

// A list of one marker solution, to see a list come back as passed.
solution_list marker_list() {
  scs::solution s(2);
  s.m = 7;
  s.v(1) = {5.0, 0.0};
  s.v(2) = {5.0, 0.0};
  solution_list first, last;
  scs::append(first, last, s);
  return first;
}

std::string text_of(const std::function<void(file_type&)>& writer) {
  return static_lifting_test::written(writer);
}

std::string disk_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// x1^2 + x2 - 2, x1 + x2^2 - 2: two distinct supports, each with the
// origin, mixed volume 4.
poly_sys two_distinct() { return system_of(2, 2, "x1^2 + x2 - 2; x1 + x2^2 - 2;"); }

// A linear, a quadratic and a linear polynomial: two distinct supports,
// mixed volume 2, the quadric moves in MixedVol's order.
poly_sys linear_quadric_linear() {
  return system_of(3, 3, "x1 + x2 + x3 - 1; x1^2 + x2^2 + x3^2 - 1; 2*x1 - x2 + 3*x3 - 5;");
}

class MixedVolDialogue : public ::testing::Test {
 protected:
  void SetUp() override {
    quellix::continuation_parameters::initialise();
    quellix::process_io::initialise();
    quellix::symbol_table::clear();
    quellix::standard_random_numbers::set_seed(2026);
    dir_ = testing::TempDir();
  }
  void TearDown() override {
    quellix::symbol_table::clear();
    for (const std::string& f : made_) std::filesystem::remove(f);
  }
  // The name of a scratch file, removed before and after the test.
  std::string scratch(const std::string& name) {
    const std::string f = dir_ + "/mvx_dialogue_" + name;
    std::filesystem::remove(f);
    made_.push_back(f);
    return f;
  }

  std::string dir_;
  std::vector<std::string> made_;
};

// The chain on the given flags, its results kept.
template <class S>
struct chain {
  std::string report, start;
  S q;
  solution_list sols, sols0 = marker_list();
  natural mv = 99, smv = 99, tmv = 99;

  chain(const S& p, bool stable, bool startsys, bool report_flag) : q(p.first(), p.last()) {
    file_type out, cells, startfile;
    tf::create_string(out);
    tf::create_string(startfile);
    mv::polyhedral_homotopies(out, cells, startfile, stable, false, startsys, report_flag, p, q,
                              sols, sols0, mv, smv, tmv);
    report = masked(out.text());
    start = startfile.text();
  }
  ~chain() {
    scs::deep_clear(sols);
    scs::deep_clear(sols0);
  }
};

TEST_F(MixedVolDialogue, DistinctSupportsGiveTheStartSystemInTheOrderItIsBuilt) {
  const poly_sys p = two_distinct();
  const chain<poly_sys> c(p, false, true, false);
  EXPECT_EQ(c.mv, 4u);
  EXPECT_EQ(c.smv, 0u);
  EXPECT_EQ(c.tmv, 0u);
  expect_in_equation_order(c.q, p);
  EXPECT_EQ(sl::length_of(c.sols), 4u);
  EXPECT_LT(largest_residual(c.q, c.sols), 1.0e-8);
  // Written as returned, with its solutions.
  EXPECT_EQ(c.start, text_of([&](file_type& f) {
              quellix::standard_system_and_solutions_io::put_line(f, c.q, c.sols);
            }));
  // Without stable mixed volumes: no counts, the second list as passed.
  EXPECT_EQ(c.report.find("Number of cells without artificial origin"), std::string::npos);
  EXPECT_EQ(c.report.find("#extra stable cells"), std::string::npos);
  ASSERT_EQ(sl::length_of(c.sols0), 1u);
  EXPECT_EQ(sl::head_of(c.sols0)->m, 7);
  // The stages on the output file, in order.
  std::string::size_type at = 0;
  for (const char* stage : {"TIMING INFORMATION for Running the MixedVol Algorithm",
                            "THE MIXED SUBDIVISION : ", "common mixed volume : 4",
                            "TIMING INFORMATION for Volume computation of mixed cells",
                            "TIMING INFORMATION for Solving a random coefficient start system"}) {
    const auto next = c.report.find(stage, at);
    ASSERT_NE(next, std::string::npos) << stage;
    at = next;
  }
}

TEST_F(MixedVolDialogue, FewerDistinctSupportsGiveTheStartSystemInTheEquationOrder) {
  const poly_sys p = linear_quadric_linear();
  const chain<poly_sys> c(p, false, true, false);
  EXPECT_EQ(c.mv, 2u);
  expect_in_equation_order(c.q, p);
  EXPECT_EQ(sl::length_of(c.sols), 2u);
  EXPECT_LT(largest_residual(c.q, c.sols), 1.0e-8);
  EXPECT_EQ(c.start, text_of([&](file_type& f) {
              quellix::standard_system_and_solutions_io::put_line(f, c.q, c.sols);
            }));
}

TEST_F(MixedVolDialogue, StableMixedVolumesWithoutStableCellsCountZeroExtraCells) {
  const chain<poly_sys> c(two_distinct(), true, true, false);
  EXPECT_NE(c.report.find("\n\n Number of cells without artificial origin : "), std::string::npos);
  EXPECT_NE(c.report.find("\n#extra stable cells with artificial origin : 0\n"), std::string::npos);
  EXPECT_EQ(c.mv, 4u);
  EXPECT_EQ(sl::length_of(c.sols), 4u);
  // The stable continuation ran on no cell: the list it extends is kept.
  ASSERT_EQ(sl::length_of(c.sols0), 1u);
  EXPECT_EQ(sl::head_of(c.sols0)->m, 7);
}

TEST_F(MixedVolDialogue, OnlyTheLaurentChainWritesTheSolutionsWithZeroComponents) {
  // x1^2 - x2 = 0, x2^2 - x1 = 0: three roots with all components nonzero
  // and the origin.
  const poly_sys p = system_of(2, 2, "x1^2 - x2; x2^2 - x1;");
  const laur_sys lp = simplex_test::laurent_of(2, 2, "x1^2 - x2; x2^2 - x1;");
  const chain<poly_sys> c(p, true, true, false);
  const chain<laur_sys> lc(lp, true, true, false);
  for (const auto* r : {&c.report, &lc.report}) {
    EXPECT_NE(r->find("common mixed volume : 3\n"), std::string::npos);
    EXPECT_NE(r->find("stable mixed volume : 4\n"), std::string::npos);
  }
  EXPECT_EQ(c.smv, 4u);
  EXPECT_EQ(lc.smv, 4u);
  EXPECT_EQ(sl::length_of(c.sols), 3u);
  EXPECT_EQ(sl::length_of(lc.sols), 3u);
  // The origin, of multiplicity 1, joins the marker passed in.
  ASSERT_EQ(sl::length_of(lc.sols0), 2u);
  EXPECT_EQ(sl::head_of(sl::tail_of(lc.sols0))->m, 1);
  EXPECT_EQ(sl::head_of(sl::tail_of(lc.sols0))->v(1).re, 0.0);
  EXPECT_EQ(c.start.find("THE SOLUTIONS WITH ZERO COMPONENTS : "), std::string::npos);
  const auto at = lc.start.find("\nTHE SOLUTIONS WITH ZERO COMPONENTS : \n2 2\n");
  EXPECT_NE(at, std::string::npos) << lc.start;
}

TEST_F(MixedVolDialogue, NoStartSolutionsGiveAStartSystemFileWithoutTheBanner) {
  // Parallel segments: mixed volume 0, no cell, no start solution.
  const chain<poly_sys> c(system_of(2, 2, "x1*x2 - 1; x1*x2 - 2;"), false, true, false);
  EXPECT_EQ(c.mv, 0u);
  EXPECT_TRUE(sl::is_null(c.sols));
  EXPECT_FALSE(c.start.empty());
  EXPECT_EQ(c.start.find("THE SOLUTIONS : "), std::string::npos);
}

TEST_F(MixedVolDialogue, WithoutAStartSystemOnlyTheVolumesAreComputed) {
  const poly_sys p = two_distinct();
  const chain<poly_sys> c(p, true, false, true);
  EXPECT_EQ(c.mv, 4u);
  EXPECT_TRUE(c.start.empty());
  EXPECT_TRUE(sl::is_null(c.sols));
  EXPECT_EQ(sl::length_of(c.sols0), 1u);
  for (integer i = c.q.first(); i <= c.q.last(); ++i) EXPECT_TRUE(exponents_of(c.q(i)).empty());
  EXPECT_EQ(c.report.find("Solving a random coefficient start system"), std::string::npos);
}

TEST_F(MixedVolDialogue, TheReportFlagWritesTheReportOfEveryCell) {
  const chain<poly_sys> silent(two_distinct(), false, true, false);
  const chain<poly_sys> reporting(two_distinct(), false, true, true);
  EXPECT_EQ(silent.report.find("*** PROCESSING SUBSYSTEM"), std::string::npos);
  EXPECT_NE(reporting.report.find("*** PROCESSING SUBSYSTEM 1 ***"), std::string::npos);
  EXPECT_EQ(sl::length_of(reporting.sols), 4u);
}

TEST_F(MixedVolDialogue, ThePlainChainWritesTheCellsAndTheStartSystem) {
  file_type cells, start;
  tf::create_string(cells);
  tf::create_string(start);
  const std::string said = text_capture::messages(
      [&] { mv::polyhedral_homotopies(cells, start, linear_quadric_linear()); });
  EXPECT_EQ(said,
            "\nSee the output file for a regular mixed-cell configuration ...\n\n"
            "\nSee the output file for a random coefficient start system ...\n\n");
  EXPECT_FALSE(cells.text().empty());
  EXPECT_NE(start.text().find("\nTHE SOLUTIONS : \n2 3\n"), std::string::npos) << start.text();
}

// The dialogue on the script, with the names of the scratch files put in
// for @CELLS@ and @START@; what it said, the masked output file and its
// results.
template <class S>
struct dialogue_run {
  std::string said, report;
  S q;
  solution_list sols, sols0 = marker_list();
  natural mv = 99, smv = 99, tmv = 99;

  dialogue_run(const S& p, std::string script, const std::string& cells, const std::string& start,
               bool announce = false)
      : q(p.first(), p.last()) {
    for (const auto& [key, name] : {std::pair{"@CELLS@", cells}, std::pair{"@START@", start}}) {
      const auto at = script.find(key);
      if (at != std::string::npos) script.replace(at, std::string(key).size(), name);
    }
    file_type out;
    tf::create_string(out);
    said = transcript(script, [&] {
      mv::driver_for_mixedvol_algorithm(out, p, announce, q, sols, sols0, mv, smv, tmv);
    });
    report = masked(out.text());
  }
  ~dialogue_run() {
    scs::deep_clear(sols);
    scs::deep_clear(sols0);
  }
};

TEST_F(MixedVolDialogue, AnsweringNoToEveryQuestionStillComputesTheVolumes) {
  const poly_sys p = two_distinct();
  const dialogue_run<poly_sys> d(p, golden("mixedvol_dialogue_no.in"), "", "");
  EXPECT_EQ(d.said, golden("mixedvol_dialogue_no.expected"));
  EXPECT_EQ(d.report, golden("mixedvol_dialogue_no_file.expected"));
  EXPECT_EQ(d.mv, 4u);
  EXPECT_EQ(d.smv, 0u);
  EXPECT_EQ(d.tmv, 0u);
  for (integer i = d.q.first(); i <= d.q.last(); ++i) EXPECT_TRUE(exponents_of(d.q(i)).empty());
  EXPECT_TRUE(sl::is_null(d.sols));
  ASSERT_EQ(sl::length_of(d.sols0), 1u);
  EXPECT_EQ(sl::head_of(d.sols0)->m, 7);
}

TEST_F(MixedVolDialogue, AStartSystemWithItsFilesAndTheSilentContinuation) {
  const std::string cells = scratch("cells"), start = scratch("start");
  const poly_sys p = two_distinct();
  const dialogue_run<poly_sys> d(p, golden("mixedvol_dialogue_start.in"), cells, start);
  EXPECT_EQ(d.said, golden("mixedvol_dialogue_start.expected"));
  EXPECT_EQ(d.report, golden("mixedvol_dialogue_start_file.expected"));
  // Output level 0: the silent continuation.
  EXPECT_EQ(d.report.find("*** PROCESSING SUBSYSTEM"), std::string::npos);
  expect_in_equation_order(d.q, p);
  EXPECT_EQ(sl::length_of(d.sols), 4u);
  // The two files are complete on disk when the driver returns.
  EXPECT_EQ(disk_file(start), text_of([&](file_type& f) {
              quellix::standard_system_and_solutions_io::put_line(f, d.q, d.sols);
            }));
  file_type c;
  tf::open(c, tf::file_mode::in_file, cells);
  integer n = 0, r = 0;
  quellix::standard_integer_vectors::vector mix;
  auto read = quellix::floating_mixed_subdivisions_io::get(c, n, r, mix);
  tf::close(c);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(r, 2);
  EXPECT_GE(sl::length_of(read), 1u);
  quellix::floating_mixed_subdivisions::deep_clear(read);
  // The start system is also on the output file.
  EXPECT_NE(d.report.find("\nTHE RANDOM COEFFICIENT START SYSTEM :\n"), std::string::npos);
}

TEST_F(MixedVolDialogue, AnyOutputLevelButZeroSelectsTheReportingContinuation) {
  for (const char level : {'1', '3'}) {
    const std::string start = scratch(std::string("start") + level);
    const dialogue_run<poly_sys> d(two_distinct(),
                                   std::string("n\nn\ny\n@START@\n0\n") + level + "\n", "", start);
    EXPECT_NE(d.report.find("*** PROCESSING SUBSYSTEM 1 ***"), std::string::npos) << level;
    EXPECT_EQ(sl::length_of(d.sols), 4u);
  }
}

TEST_F(MixedVolDialogue, AGenuineLaurentSystemIsNotAskedForStableMixedVolumes) {
  // x1 x2^-1 - 2 = 0, x1 + x2 - 3 = 0.
  using laurent_test::mono;
  const laur_sys genuine = laurent_test::system<laur_sys>(
      {{mono{{1.0, 0.0}, {1, -1}}, mono{{-2.0, 0.0}, {0, 0}}},
       {mono{{1.0, 0.0}, {1, 0}}, mono{{1.0, 0.0}, {0, 1}}, mono{{-3.0, 0.0}, {0, 0}}}});
  const dialogue_run<laur_sys> d(genuine, "n\nn\n", "", "");
  EXPECT_EQ(d.said.find("stable mixed volumes"), std::string::npos);
  EXPECT_EQ(d.said.find("Do you wish the mixed-cell configuration on separate file ? (y/n) "), 1u);
  EXPECT_NE(d.said.find("Do you want a random coefficient start system ? (y/n) "),
            std::string::npos);
  // A Laurent system without negative exponents is asked like a polynomial system.
  const dialogue_run<laur_sys> e(simplex_test::laurent_of(2, 2, "x1^2 + x2 - 2; x1 + x2^2 - 2;"),
                                 golden("mixedvol_dialogue_no.in"), "", "");
  EXPECT_EQ(e.said, golden("mixedvol_dialogue_no.expected"));
}

TEST_F(MixedVolDialogue, TheAnnounceFlagWritesItsLine) {
  const dialogue_run<poly_sys> quiet(two_distinct(), "n\nn\nn\n", "", "", false);
  const dialogue_run<poly_sys> loud(two_distinct(), "n\nn\nn\n", "", "", true);
  EXPECT_EQ(loud.said, quiet.said + "See the output file(s) for results ...\n\n");
}

// Six lines of 65 characters, the last three fixed.
TEST_F(MixedVolDialogue, TheInformationTextHasSixLinesOfSixtyFiveCharacters) {
  const std::string said = text_capture::messages([] { mv::mixedvol_algorithm_info(); });
  std::vector<std::string> lines;
  std::istringstream in(said);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 6u) << said;
  ASSERT_EQ(said.back(), '\n');
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 65u) << line;
  EXPECT_EQ(lines[3], "ACM Transactions on Mathematical Software, 31(4):555-560, 2005.  ");
  EXPECT_EQ(lines[4], "This algorithm computes mixed volumes much faster than the other ");
  EXPECT_EQ(lines[5], "lift-and-prune strategies, but only supports random liftings.    ");
}

TEST_F(MixedVolDialogue, SixBinomialsWhose32BitEliminationOverflowsHaveSevenSolutions) {
  // x^c_j - 1 = 0 for the rows c_j of a matrix of determinant 7.
  const std::vector<std::vector<integer>> c = {{1, 8, 4, 0, 9, 2}, {4, 1, 1, 5, 5, 2},
                                               {0, 3, 9, 7, 6, 8}, {3, 0, 2, 1, 0, 0},
                                               {3, 9, 6, 7, 0, 4}, {3, 3, 3, 9, 4, 5}};
  std::vector<laurent_test::terms> rows;
  for (const auto& e : c)
    rows.push_back(
        {laurent_test::mono{{1.0, 0.0}, e}, laurent_test::mono{{-1.0, 0.0}, {0, 0, 0, 0, 0, 0}}});
  const poly_sys p = quellix::standard_laur_poly_convertors::laurent_to_polynomial_system(
      laurent_test::system<laur_sys>(rows));
  const std::string start = scratch("binomials");
  const dialogue_run<poly_sys> d(p, "n\nn\ny\n@START@\n0\n0\n", "", start);
  EXPECT_EQ(d.mv, 7u);
  EXPECT_NE(d.report.find("common mixed volume : 7\n"), std::string::npos);
  EXPECT_EQ(sl::length_of(d.sols), 7u);
  EXPECT_LT(largest_residual(d.q, d.sols), 1.0e-8);
}

}  // namespace test_drivers_for_mixedvol_algorithm_dialogue
