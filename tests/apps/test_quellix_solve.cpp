// The black-box solver as a user runs it, quellix_solve INPUT OUTPUT, on
// systems that are ill-posed, badly scaled or malformed: the exit code, the
// counts of the refiner's summary and the solutions appended to the input
// file, each tested on the system as written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../common/relative_residuals.hpp"
#include "../common/scratch_folder.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"

namespace {

using quellix::integer;
using quellix::natural;
using cld = std::complex<long double>;

std::string file_text(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One solution as appended: its multiplicity and coordinates.
struct written {
  integer m = 0;
  std::vector<cld> x;
};

struct run_result {
  int code = -1;
  std::string said;    // standard output and error
  std::string report;  // the output file
  std::vector<written> solutions;
  bool appended = false;
};

// The solutions after "THE SOLUTIONS :" in the input file, read line by
// line: "m : " starts a solution, the lines "name :  re  im" after "the
// solution for t :" are its coordinates, up to the diagnostics "==".
std::vector<written> appended_solutions(const std::string& text, std::size_t from) {
  std::vector<written> sols;
  std::istringstream in(text.substr(from));
  std::string line;
  bool coordinates = false;
  while (std::getline(in, line)) {
    if (line.rfind("m : ", 0) == 0) {
      sols.push_back({std::stoi(line.substr(4)), {}});
    } else if (line == "the solution for t :") {
      coordinates = true;
    } else if (line.rfind("==", 0) == 0) {
      coordinates = false;
    } else if (coordinates && !sols.empty()) {
      std::istringstream parts(line.substr(line.find(':') + 1));
      long double re = 0, im = 0;
      parts >> re >> im;
      sols.back().x.emplace_back(re, im);
    }
  }
  return sols;
}

run_result run(const quellix::test_support::scratch_folder& dir, const std::string& system) {
  const auto in = dir / "input", out = dir / "output", said = dir / "said";
  std::ofstream(in, std::ios::binary) << system;
  const std::string command = std::string("'") + QUELLIX_SOLVE + "' '" + in.string() + "' '" +
                              out.string() + "' < /dev/null > '" + said.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  run_result r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.said = file_text(said);
  r.report = file_text(out);
  const std::string text = file_text(in);
  const std::size_t at =
      text.find("\nTHE SOLUTIONS :\n", system.size() > 0 ? system.size() - 1 : 0);
  r.appended = at != std::string::npos;
  if (r.appended) r.solutions = appended_solutions(text, at);
  return r;
}

// The count after the last label of the refiner's summary in the report.
long count_after(const std::string& report, const std::string& label) {
  const std::size_t at = report.rfind(label);
  if (at == std::string::npos) return -1;
  return std::stol(report.substr(at + label.size()));
}

// The relative residual of the system as parsed from its text.
long double relative_residual(const std::string& text, natural n, const std::vector<cld>& x) {
  namespace st = quellix::symbol_table;
  st::clear();
  st::init(n);
  const auto p = quellix::standard_complex_poly_strings::parse(n, n, text);
  st::clear();
  return relative_residuals::relative_residual(p, x);
}

const std::string regular = "Number of regular solutions     : ";
const std::string singular = "Number of singular solutions    : ";
const std::string failures = "Number of failures              : ";

// Systems without isolated solutions: the end points that reach the curve
// are classed singular by the refiner, counted singular and written so,
// never with m = 1; a path that ends too far from the curve (a start
// residual of 0.1 or more, which happens for some gammas) is a failure:
// the two paths are singular solutions or failures, none regular.
TEST(QuellixSolveTable, CurvesGiveSingularPointsCountedSingular) {
  for (const char* polynomials : {"x*y - 1;\n2*x*y - 2;\n", "x*y;\nx*y;\n"}) {
    const quellix::test_support::scratch_folder dir("qlx_curve");
    const std::string system = std::string("2\n") + polynomials;
    const run_result r = run(dir, system);
    ASSERT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(count_after(r.report, regular), 0) << r.report;
    const long singulars = count_after(r.report, singular);
    EXPECT_EQ(singulars + count_after(r.report, failures), 2) << r.report;
    EXPECT_EQ(static_cast<long>(r.solutions.size()), singulars) << system;
    for (const written& s : r.solutions) {
      EXPECT_NE(s.m, 1) << system;
      EXPECT_LT(relative_residual(polynomials, 2, s.x), 1.0E-8L) << system;
    }
  }
}

// The number that the report's line holding tag begins with, 0 without it.
long count_before(const std::string& report, const char* tag) {
  const std::size_t at = report.find(tag);
  if (at == std::string::npos) return 0;
  return std::stol(report.substr(report.rfind('\n', at) + 1));
}

// The paths that the report says gave no root of their own: the failed
// ones, and those that ended at a regular root another path reached.
long failed_paths(const std::string& report) {
  return count_before(report, " failed: ") +
         count_before(report, " may be missing: its path ended") +
         count_before(report, " may be missing: their paths ended");
}

// Badly scaled systems: what is written satisfies the system as given, and
// every path either gives a written root or is reported as failed or as
// ending at a root another path reached. The solver seeds its random
// numbers with its process id, so the gammas vary from run to run: the
// first and third systems have their four roots found for most gammas (the
// first loses one or all four for about one process id in a thousand), the
// others lose roots; the lost paths are reported. The black-box tests check
// the roots found for fixed seeds.
TEST(QuellixSolveTable, BadlyScaledSystemsWriteNoWrongPoint) {
  struct one_case {
    const char* polynomials;
    long paths;
  };
  const one_case cases[] = {
      {"1e16*x^2 + y - 1;\nx - y^2;\n", 4},
      {"x^2 + 1e16*y^2 - 1;\nx - y;\n", 2},  // x = y: two roots
      {"1e8*x^2 + y - 1;\n1e8*x - y^2;\n", 4},
      {"1e308*x^2 + y - 1;\nx - y^2;\n", 4},
  };
  for (const one_case& c : cases) {
    const quellix::test_support::scratch_folder dir("qlx_scaled");
    const std::string system = std::string("2\n") + c.polynomials;
    const run_result r = run(dir, system);
    ASSERT_EQ(r.code, 0) << system << r.said;
    long paths = failed_paths(r.report);
    for (const written& s : r.solutions) {
      EXPECT_LT(relative_residual(c.polynomials, 2, s.x), 1.0E-8L) << system;
      paths += std::max(s.m, integer{1});
    }
    EXPECT_EQ(paths, c.paths) << system << r.report;
  }
}

TEST(QuellixSolveTable, FourEquationsInThreeUnknownsAreRefusedWithBothNumbers) {
  const quellix::test_support::scratch_folder dir("qlx_nonsquare");
  const run_result r = run(dir, "4\nx^2 - 1;\ny^2 - 0;\nz - 0;\nx^3 - 1;\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.said.find("quellix_solve: the system has 4 equations in 3 unknowns"),
            std::string::npos)
      << r.said;
  EXPECT_EQ(r.said.find("index_out_of_range"), std::string::npos) << r.said;
  EXPECT_FALSE(r.appended);
}

// (x - 1)(x - 2)...(x - 30): expanded in double precision its coefficients
// from 19! on are rounded and the roots of the rounded polynomial from 9 on
// are complex; the solver expands it from the text of the input file in
// multiprecision and writes its 30 roots, each within 1e-6 of its integer.
TEST(QuellixSolveTable, DegreeThirtyGivesItsThirtyRoots) {
  std::string product;
  for (int k = 1; k <= 30; ++k) product += (k > 1 ? "*(x - " : "(x - ") + std::to_string(k) + ")";
  product += ";\n";
  const quellix::test_support::scratch_folder dir("qlx_degree30");
  const run_result r = run(dir, "1\n" + product);
  ASSERT_EQ(r.code, 0) << r.said;
  EXPECT_EQ(r.report.find(" failed: "), std::string::npos) << r.report;
  ASSERT_EQ(r.solutions.size(), 30u);
  std::vector<bool> hit(31, false);
  for (const written& s : r.solutions) {
    ASSERT_EQ(s.x.size(), 1u);
    const long double re = s.x[0].real();
    const long k = std::lround(static_cast<double>(re));
    ASSERT_TRUE(k >= 1 && k <= 30) << re;
    EXPECT_LT(std::abs(s.x[0] - cld(k, 0)), 1.0E-6L) << k;
    EXPECT_FALSE(hit[static_cast<std::size_t>(k)]) << "twice " << k;
    hit[static_cast<std::size_t>(k)] = true;
    EXPECT_EQ(s.m, 1);
  }
}

// Roots of size 1e300, where the monic polynomial overflows the doubles:
// (-1 +- i sqrt(3)) / 2 times 1e300, in place of "number is not finite".
TEST(QuellixSolveTable, RootsBeyondTheMonicPolynomialInDoubles) {
  const quellix::test_support::scratch_folder dir("qlx_monic");
  const run_result r = run(dir, "1\n1e-300*x^2 + x + 1e300;\n");
  ASSERT_EQ(r.code, 0) << r.said;
  ASSERT_EQ(r.solutions.size(), 2u);
  for (const written& s : r.solutions) {
    EXPECT_NEAR(static_cast<double>(s.x.at(0).real() / 1.0E300L), -0.5, 1.0E-13);
    EXPECT_NEAR(static_cast<double>(std::abs(s.x.at(0).imag()) / 1.0E300L), std::sqrt(3.0) / 2,
                1.0E-13);
  }
}

TEST(QuellixSolveTable, DegreeBeyondTheSolverIsRefusedNamingIt) {
  const quellix::test_support::scratch_folder dir("qlx_degree");
  const run_result r = run(dir, "1\nx^100000 - 1;\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.said.find("degree 100000"), std::string::npos) << r.said;
  EXPECT_EQ(r.said.find("not finite"), std::string::npos) << r.said;
  EXPECT_FALSE(r.appended);
}

}  // namespace
