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

// The largest over the equations of |p_i(x)| / max(sum |terms of p_i at
// x|, smallest |coefficient|) in long double, from the system as parsed
// from its text (the floor keeps a point near an axis of x y = 0 a
// solution).
long double relative_residual(const std::string& text, natural n, const std::vector<cld>& x) {
  namespace st = quellix::symbol_table;
  st::clear();
  st::init(n);
  const auto p = quellix::standard_complex_poly_strings::parse(n, n, text);
  st::clear();
  long double largest = 0;
  for (integer i = p.first(); i <= p.last(); ++i) {
    cld value = 0;
    long double size = 0, smallest = -1;
    quellix::generic_polynomials::walk_terms(p(i), [&](const auto& t) {
      cld term(t.cf.re, t.cf.im);
      const long double c = std::abs(t.cf.re) + std::abs(t.cf.im);
      smallest = smallest < 0 ? c : std::min(smallest, c);
      if (t.dg)
        for (integer j = t.dg->first(); j <= t.dg->last(); ++j)
          term *= std::pow(x.at(static_cast<std::size_t>(j - 1)), static_cast<int>((*t.dg)(j)));
      value += term;
      size += std::abs(term.real()) + std::abs(term.imag());
    });
    size = std::max(size, smallest);
    if (size > 0) largest = std::max(largest, std::abs(value) / size);
  }
  return largest;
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

// Badly scaled systems with 4 roots: what is written satisfies the system
// as given; the roots that are not written are failed paths, reported.
TEST(QuellixSolveTable, BadlyScaledSystemsWriteNoWrongPoint) {
  for (const char* polynomials :
       {"1e16*x^2 + y - 1;\nx - y^2;\n", "x^2 + 1e16*y^2 - 1;\nx - y;\n",
        "1e8*x^2 + y - 1;\n1e8*x - y^2;\n", "1e308*x^2 + y - 1;\nx - y^2;\n"}) {
    const quellix::test_support::scratch_folder dir("qlx_scaled");
    const std::string system = std::string("2\n") + polynomials;
    const run_result r = run(dir, system);
    ASSERT_EQ(r.code, 0) << system << r.said;
    natural paths = 0;
    for (const written& s : r.solutions) {
      EXPECT_LT(relative_residual(polynomials, 2, s.x), 1.0E-8L) << system;
      paths += static_cast<natural>(std::max(s.m, integer{1}));
    }
    const std::size_t failed = r.report.find(" failed: ");
    if (paths < 4) {
      EXPECT_NE(failed, std::string::npos) << system << r.report;
    }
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

// (x - 1)(x - 2)...(x - 30): the parser expands it in double precision,
// into coefficients up to 30! that are rounded, and the roots of that
// polynomial are no longer the integers (from 9 on they are complex); its
// 30 roots are found and written, finite (the iteration ends on its limit
// of sweeps; with most start values every relative residual is below
// 1e-6, but about one run in 25 leaves an approximation near 1e-2: double
// precision and one Newton step do not settle this polynomial).
TEST(QuellixSolveTable, DegreeThirtyGivesItsThirtyRoots) {
  std::string product;
  for (int k = 1; k <= 30; ++k) product += (k > 1 ? "*(x - " : "(x - ") + std::to_string(k) + ")";
  product += ";\n";
  const quellix::test_support::scratch_folder dir("qlx_degree30");
  const run_result r = run(dir, "1\n" + product);
  ASSERT_EQ(r.code, 0) << r.said;
  ASSERT_EQ(r.solutions.size(), 30u);
  for (const written& s : r.solutions) EXPECT_TRUE(std::isfinite(std::abs(s.x.at(0))));
  // The smallest roots are the least sensitive: 1, 2 and 3 come out close.
  for (int k = 1; k <= 3; ++k) {
    long double best = 1.0E300L;
    for (const written& s : r.solutions) best = std::min(best, std::abs(s.x.at(0) - cld(k, 0)));
    EXPECT_LT(best, 1.0E-6L) << k;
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
