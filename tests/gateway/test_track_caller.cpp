// The C program track_caller.c: paths tracked one solution at a time from
// start solutions read from the start file or made one at a time from a
// total-degree or a linear-product start system, written to the defined
// output file or to a solution file written one solution at a time.
#include <gtest/gtest.h>

#include <complex>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../common/scratch_folder.hpp"
#include "gateway_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

extern "C" int track_caller_run(const char* target, const char* start, const char* output,
                                int source, int report, int given_gamma, int to_solution_file);

namespace {

using namespace quellix;
using namespace gateway_test;
using test_support::scratch_folder;

std::size_t occurrences(const std::string& text, const std::string& word) {
  std::size_t n = 0;
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

// x^2 + y^2 = 5, x y = 2: the four solutions (1, 2), (2, 1), (-1, -2),
// (-2, -1).
const std::string target_text = "2\n x^2 + y^2 - 5;\n x*y - 2;\n";

std::string start_text() {
  std::string s = "2\n x^2 - 1;\n y^2 - 1;\n\nTHE SOLUTIONS :\n4 2\n" + std::string(75, '=') + "\n";
  int k = 0;
  for (const char* x : {"1.0", "-1.0"})
    for (const char* y : {"1.0", "-1.0"})
      s += "solution " + std::to_string(++k) +
           " :\nt : 0.0 0.0\nm : 1\nthe solution for t :\n x : " + x + " 0.0\n y : " + y +
           " 0.0\n== err : 0.0 = rco : 1.0 = res : 0.0 ==\n";
  return s;
}

class TrackCaller : public Gateway {
 protected:
  void SetUp() override {
    Gateway::SetUp();
    std::ofstream(folder / "target") << target_text;
    std::ofstream(folder / "start") << start_text();
    std::ofstream(folder / "product") << "2\n (x - 1)*(x + 2);\n (y - 1)*(y + 3);\n";
    standard_random_numbers::set_seed(89);
  }
  std::string path(const std::string& name) const { return (folder / name).string(); }
  int track(const std::string& start, int source, int report, int gamma) {
    int r = 0;
    said = text_capture::messages([&] {
      r = track_caller_run(path("target").c_str(), path(start).c_str(), path("out").c_str(), source,
                           report, gamma, 0);
    });
    return r;
  }
  scratch_folder folder{"track_caller"};
  std::string said;
};

// Every path ends regular and numbered, after the banner of the file.
void expect_four_regular_paths(const std::string& text) {
  EXPECT_EQ(text.rfind("\nTHE SOLUTIONS\n== 1 = ", 0), 0u) << text;
  EXPECT_EQ(occurrences(text, " = regular solution\n"), 4u) << text;
  EXPECT_NE(text.find("\n== 4 = "), std::string::npos);
  EXPECT_EQ(text.find("\n== 5 = "), std::string::npos);
  EXPECT_EQ(occurrences(text, "Length of path : "), 4u);
}

TEST_F(TrackCaller, StartSolutionsFromTheStartFile) {
  for (int report : {0, 1})
    for (int gamma : {0, 1}) {
      ASSERT_EQ(track("start", 0, report, gamma), 4) << said;
      expect_four_regular_paths(contents(folder / "out"));
    }
}

TEST_F(TrackCaller, StartSolutionsOfATotalDegreeStartSystem) {
  ASSERT_EQ(track("start", 1, 0, 0), 4) << said;
  expect_four_regular_paths(contents(folder / "out"));
}

TEST_F(TrackCaller, StartSolutionsOfALinearProductStartSystem) {
  ASSERT_EQ(track("product", 2, 0, 1), 4) << said;
  expect_four_regular_paths(contents(folder / "out"));
}

// The end points written one at a time as a solution list that reads back
// as the four solutions of the target system.
TEST_F(TrackCaller, EndPointsToASolutionFile) {
  text_files::file_type in;
  text_files::open_string(in, path("sols") + "\n");
  int r = 0;
  {
    text_files::redirect_input guard(in);
    said = text_capture::messages([&] {
      r = track_caller_run(path("target").c_str(), path("start").c_str(), "", 0, 0, 1, 1);
    });
  }
  ASSERT_EQ(r, 4) << said;
  text_files::file_type f;
  text_files::open(f, text_files::file_mode::in_file, path("sols"));
  standard_complex_solutions::solution_list sols;
  standard_complex_solutions_io::get(f, sols);
  text_files::close(f);
  ASSERT_EQ(generic_lists::length_of(sols), 4);
  std::vector<std::complex<double>> xs;
  for (auto t = sols; !generic_lists::is_null(t); t = generic_lists::tail_of(t)) {
    const auto& s = *generic_lists::head_of(t);
    const std::complex<double> x{s.v(1).re, s.v(1).im}, y{s.v(2).re, s.v(2).im};
    EXPECT_LT(std::abs(x * x + y * y - 5.0) + std::abs(x * y - 2.0), 1e-10);
    for (const auto& other : xs) EXPECT_GT(std::abs(x - other), 0.5);
    xs.push_back(x);
  }
  standard_complex_solutions::deep_clear(sols);
}

TEST_F(TrackCaller, AMissingTargetStopsAtTheFirstStep) {
  std::filesystem::remove(folder / "target");
  EXPECT_EQ(track("start", 0, 0, 0), -1);
  EXPECT_NE(said.find("for target system.\n"), std::string::npos) << said;
}

}  // namespace

extern "C" int track_caller_diagonal(const char* first, const char* second, const char* output);

namespace {

// The circle x^2 + y^2 = 1 (two witness points) and the line x = y (one)
// meet in two points: the diagonal homotopy from the two products of
// their witness points has two paths, both regular.
TEST_F(TrackCaller, TheDiagonalOfACircleAndALine) {
  symbol_table::init(2);
  quellix::systems_container::initialize(
      quellix::standard_complex_poly_strings::parse(2, 2, "x^2 + y^2 - 1; x - y;"));
  text_files::file_type in;
  text_files::open_string(in, path("w1") + "\n" + path("w2") + "\n");
  int r = 0;
  {
    text_files::redirect_input guard(in);
    said = text_capture::messages([&] {
      r = track_caller_diagonal(path("w1").c_str(), path("w2").c_str(), path("out").c_str());
    });
  }
  EXPECT_EQ(r, 2) << said;
  const std::string text = contents(folder / "out");
  EXPECT_EQ(occurrences(text, " = regular solution\n"), 2u) << text;
  // Each end point has its first copy on the circle and its second copy
  // on the line.
  std::size_t points = 0;
  for (auto at = text.find(" x1 : "); at != std::string::npos; at = text.find(" x1 : ", at + 1)) {
    std::complex<double> z[4];
    const char* p = text.c_str() + at;
    for (int c = 0; c < 4; ++c) {
      p = std::strstr(p, " : ") + 3;
      char* end = nullptr;
      const double re = std::strtod(p, &end);
      z[c] = {re, std::strtod(end, nullptr)};
    }
    EXPECT_LT(std::abs(z[0] * z[0] + z[1] * z[1] - 1.0), 1e-10) << text;
    EXPECT_LT(std::abs(z[2] - z[3]), 1e-10) << text;
    ++points;
  }
  EXPECT_EQ(points, 2u);
  EXPECT_NE(said.find("Intersecting sets of dimension 1 and 1.\n"), std::string::npos) << said;
}

}  // namespace
