#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "../polyhedral/static_lifting_test_helpers.hpp"
#include "black_box/black_box_poly_continuations_from_files.hpp"
#include "black_box_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/process_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

namespace {

using namespace black_box_test;
namespace bb = quellix::black_box_poly_continuations;
namespace tf = quellix::text_files;
using quellix::text_files::file_type;
using static_lifting_test::golden;
using static_lifting_test::masked;

// x^2 + y^2 - 5 = 0, x - y + 1 = 0 with the roots (1, 2) and (-2, -1),
// from the start system x^2 - 1 = 0, y - 1 = 0 with (1, 1) and (-1, 1).
const std::string target_text = "2\n x^2 + y^2 - 5;\n x - y + 1;\n";
const std::string start_text = "2\n x^2 - 1;\n y - 1;\n";
const std::string start_solutions_text =
    "2 2\n"
    "===========================================================================\n"
    "solution 1 :\n"
    "t :  0.00000000000000E+00   0.00000000000000E+00\n"
    "m : 1\n"
    "the solution for t :\n"
    " x :  1.00000000000000E+00   0.00000000000000E+00\n"
    " y :  1.00000000000000E+00   0.00000000000000E+00\n"
    "== err :  0.000E+00 = rco :  1.000E+00 = res :  0.000E+00 ==\n"
    "solution 2 :\n"
    "t :  0.00000000000000E+00   0.00000000000000E+00\n"
    "m : 1\n"
    "the solution for t :\n"
    " x : -1.00000000000000E+00   0.00000000000000E+00\n"
    " y :  1.00000000000000E+00   0.00000000000000E+00\n"
    "== err :  0.000E+00 = rco :  1.000E+00 = res :  0.000E+00 ==\n";

// The report of the one-file continuation on input, its times masked.
std::string one_file_report(const std::string& input) {
  file_type in, out;
  tf::open_string(in, input);
  tf::create_string(out);
  bb::black_box_polynomial_continuation(in, out);
  return masked(out.text());
}

std::string three_file_report(const std::string& target, const std::string& start) {
  file_type tin, sin, out;
  tf::open_string(tin, target);
  tf::open_string(sin, start);
  tf::create_string(out);
  bb::black_box_polynomial_continuation(tin, sin, out);
  return masked(out.text());
}

// The text of a complex number as the report writes it.
std::string complex_text(const complex_number& c) {
  file_type f;
  tf::create_string(f);
  quellix::standard_complex_numbers_io::put(f, c);
  return f.text();
}

// The last two lines are the timing report of the tracking.
bool ends_with_the_timing(const std::string& report) {
  const auto lines = lines_of(report);
  return lines.size() >= 2 && lines[lines.size() - 2] == "TIMING INFORMATION for continuation";
}

class ContinuationFromFiles : public black_box_test::fresh_continuation_state {
 protected:
  void SetUp() override {
    fresh_continuation_state::SetUp();
    quellix::standard_random_numbers::set_seed(1963);
  }
};

// The gamma the next call draws, the generator left as it was.
complex_number next_gamma(int seed) {
  quellix::standard_random_numbers::set_seed(seed);
  const complex_number g = quellix::standard_random_numbers::random1();
  quellix::standard_random_numbers::set_seed(seed);
  return g;
}

TEST_F(ContinuationFromFiles, SquareTargetWithStartSystemAndSolutionsGivesTheFullReport) {
  const std::string input =
      target_text + "\nSTART SYSTEM\n" + start_text + "\nTHE SOLUTIONS :\n" + start_solutions_text;
  const std::string report = one_file_report(input);
  EXPECT_EQ(report, golden("bb_continuation_one_file.expected"));
  // The refined roots (1, 2) and (-2, -1).
  EXPECT_NE(report.find("Number of regular solutions     : 2."), std::string::npos);
  EXPECT_NE(report.find(" x :  1.00000000000000E+00   0.00000000000000E+00\n"
                        " y :  2.00000000000000E+00   0.00000000000000E+00\n"),
            std::string::npos);
  EXPECT_NE(report.find(" x : -2.00000000000000E+00   0.00000000000000E+00\n"
                        " y : -1.00000000000000E+00   0.00000000000000E+00\n"),
            std::string::npos);
  // The stages in their order.
  std::string::size_type at = 0;
  for (const char* stage : {"THE START SYSTEM : ", "THE START SOLUTIONS : ",
                            "HOMOTOPY PARAMETERS :", "CURRENT CONTINUATION PARAMETERS",
                            "THE SCALED SOLUTIONS :", "TIMING INFORMATION for continuation"}) {
    const auto next = report.find(stage, at);
    ASSERT_NE(next, std::string::npos) << stage;
    at = next;
  }
  // The power line, a field of two for the 2.
  EXPECT_NE(report.find("\n      k :  2\n"), std::string::npos);
  EXPECT_EQ(quellix::continuation_parameters::current().condition, 0u);
  EXPECT_EQ(quellix::process_io::get_output_code(), quellix::process_io::output_code::nil);
  EXPECT_FALSE(quellix::standard_homotopy::exists());
}

TEST_F(ContinuationFromFiles, SolutionsBeforeTheStartSystemAreNotFound) {
  // The scan for the start system passes over the solutions.
  const std::string input =
      target_text + "\nSOLUTIONS\n" + start_solutions_text + "\nSTART SYSTEM\n" + start_text;
  const std::string report = one_file_report(input);
  EXPECT_EQ(report, golden("bb_continuation_solutions_first.expected"));
  EXPECT_NE(report.find("THE START SYSTEM : "), std::string::npos);
  EXPECT_EQ(report.find("THE START SOLUTIONS : "), std::string::npos);
  // Nothing tracked, nothing refined: the report ends with the timing.
  EXPECT_TRUE(ends_with_the_timing(report));
}

TEST_F(ContinuationFromFiles, ThreeFilesNeitherScaleNorWriteTheScaledHeading) {
  const std::string start = start_text + "\nSOLUTIONS :\n" + start_solutions_text;
  const std::string report = three_file_report(target_text, start);
  EXPECT_EQ(report, golden("bb_continuation_three_files.expected"));
  EXPECT_EQ(report.find("THE SCALED SOLUTIONS :"), std::string::npos);
  EXPECT_NE(report.find("\n      k :  2\n"), std::string::npos);
  EXPECT_FALSE(quellix::standard_homotopy::exists());
}

TEST_F(ContinuationFromFiles, AnEmptyListIsEchoedWithLengthZeroAndTracksNothing) {
  const std::string input = target_text + "\nSTART SYSTEM\n" + start_text + "\nSOLUTIONS\n0 2\n";
  const std::string report = one_file_report(input);
  EXPECT_EQ(report, golden("bb_continuation_empty_list.expected"));
  EXPECT_NE(report.find("THE START SOLUTIONS : \n\n0 2\n\n"), std::string::npos);
  EXPECT_TRUE(ends_with_the_timing(report));
}

TEST_F(ContinuationFromFiles, ASquareTargetWithoutStartSystemRaisesBeforeAnyHomotopy) {
  // A homotopy made before the call stays: none was made in it.
  const poly_sys p = system_of(1, 1, "x1 - 2;");
  const poly_sys q = system_of(1, 1, "x1 - 1;");
  quellix::standard_homotopy::create(p, q, 2, complex_number{1.0, 0.0});
  quellix::symbol_table::clear();
  const std::string input = target_text + "\nSOLUTIONS\n" + start_solutions_text;
  file_type in, out;
  tf::open_string(in, input);
  tf::create_string(out);
  EXPECT_THROW(bb::black_box_polynomial_continuation(in, out), quellix::data_error);
  EXPECT_TRUE(quellix::standard_homotopy::exists());
  // The target system was echoed, nothing after it.
  EXPECT_EQ(out.text(), " 2\nx^2+y^2-5;\nx-y+1;\n");
}

// A start list of one solution at t = t0 with the coordinates given.
std::string one_start_solution(const std::string& t0, const std::string& coordinates, int n) {
  return "SOLUTIONS\n1 " + std::to_string(n) +
         "\n"
         "===========================================================================\n"
         "solution 1 :\n"
         "t : " +
         t0 +
         "   0.00000000000000E+00\n"
         "m : 1\n"
         "the solution for t :\n" +
         coordinates + "== err :  0.000E+00 = rco :  1.000E+00 = res :  0.000E+00 ==\n";
}

// The coordinate of the unknown name in the first solution of the
// refiner's report (after its heading "THE SOLUTIONS :").
complex_number refined_coordinate(const std::string& report, const std::string& name) {
  const std::size_t refined = report.rfind("THE SOLUTIONS :");
  EXPECT_NE(refined, std::string::npos) << report;
  const std::size_t at = report.find("\n " + name + " : ", refined);
  EXPECT_NE(at, std::string::npos) << report;
  std::istringstream line(report.substr(at + name.size() + 5));
  complex_number c{0.0, 0.0};
  line >> c.re >> c.im;
  return c;
}

// The report of the one-file continuation of the target from one start
// solution at t = t0, unmasked; the call raises nothing.
std::string natural_parameter_report(const std::string& target, const std::string& t0,
                                     const std::string& coordinates, int n) {
  file_type in, out;
  tf::open_string(in, target + one_start_solution(t0, coordinates, n));
  tf::create_string(out);
  EXPECT_NO_THROW(bb::black_box_polynomial_continuation(in, out));
  return out.text();
}

const std::string one_in_x = " x :  1.00000000000000E+00   0.00000000000000E+00\n";

double distance(const complex_number& a, const complex_number& b) {
  return std::abs(a.re - b.re) + std::abs(a.im - b.im);
}

// The continuation in the natural parameter, unknown 2 of the target, ends
// at t = gamma; each end point is refined as a point of the target's space
// with the parameter fixed at gamma, and the report shows it so. The seed
// gives a gamma near -i: the straight road from t = 1 keeps away from the
// branch point t = 0 of x = sqrt(t).
constexpr int seed_away_from_zero = 31415;

TEST_F(ContinuationFromFiles, TheNaturalParameterRoadEndsOnTheTargetAtGamma) {
  const complex_number gamma = next_gamma(seed_away_from_zero);
  const std::string report =
      natural_parameter_report("1 2\n x^2 - l;\n", " 1.00000000000000E+00", one_in_x, 1);
  EXPECT_NE(report.find("\nt : " + complex_text(gamma) + "\n"), std::string::npos) << report;
  EXPECT_NE(report.find("THE SOLUTIONS :\n\n1 2\n"), std::string::npos) << report;
  const complex_number x = refined_coordinate(report, "x");
  const complex_number l = refined_coordinate(report, "l");
  EXPECT_LT(distance(l, gamma), 1.0E-10) << report;
  EXPECT_LT(distance(x * x, gamma), 1.0E-10) << report;
  EXPECT_NE(report.find("#regu : 1 ="), std::string::npos);
  EXPECT_FALSE(quellix::standard_homotopy::exists());
}

TEST_F(ContinuationFromFiles, TheNaturalParameterRoadOfTwoEquationsInThreeUnknowns) {
  // x^2 = l and y = x l, from (x, y) = (1, 1) at l = 1 to l = gamma. The
  // reader places the coordinates of a start point by the positions of
  // their names in the symbol table, so the point (x, y) without the
  // parameter is written with the names of unknowns 1 and 2.
  const complex_number gamma = next_gamma(seed_away_from_zero);
  const std::string report =
      natural_parameter_report("2 3\n x^2 - l;\n y - x*l;\n", " 1.00000000000000E+00",
                               " x :  1.00000000000000E+00   0.00000000000000E+00\n"
                               " l :  1.00000000000000E+00   0.00000000000000E+00\n",
                               2);
  EXPECT_NE(report.find("THE SOLUTIONS :\n\n1 3\n"), std::string::npos) << report;
  const complex_number x = refined_coordinate(report, "x");
  const complex_number l = refined_coordinate(report, "l");
  const complex_number y = refined_coordinate(report, "y");
  EXPECT_LT(distance(l, gamma), 1.0E-10) << report;
  EXPECT_LT(distance(x * x, gamma), 1.0E-10) << report;
  EXPECT_LT(distance(y, x * gamma), 1.0E-10) << report;
}

TEST_F(ContinuationFromFiles, TheNaturalParameterRoadWithoutStartSolutionsEndsWithTheTiming) {
  const std::string report = one_file_report("1 2\n x - y - 1;\nSOLUTIONS\n0 1\n");
  EXPECT_TRUE(ends_with_the_timing(report)) << report;
  EXPECT_EQ(report.find("THE SOLUTIONS :"), std::string::npos);
}

TEST_F(ContinuationFromFiles, TheNaturalParameterRoadOfALineRefinesItsEndPoint) {
  // x - y - 1 = 0 with y the continuation parameter: x = 1 + t, from x = 1
  // at t = 0 to x = 1 + gamma, y = gamma.
  const complex_number gamma = next_gamma(1963);
  const std::string report =
      natural_parameter_report("1 2\n x - y - 1;\n", " 0.00000000000000E+00", one_in_x, 1);
  // The parameter block shows the target of the paths, and they reach it.
  EXPECT_NE(report.find("\n      t : " + complex_text(gamma) + "\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\nt : " + complex_text(gamma) + "\n"), std::string::npos) << report;
  EXPECT_LT(distance(refined_coordinate(report, "x"), complex_number{1.0, 0.0} + gamma), 1.0E-10);
  EXPECT_LT(distance(refined_coordinate(report, "y"), gamma), 1.0E-10);
  EXPECT_EQ(report.find("THE START SYSTEM : "), std::string::npos);
}

}  // namespace
