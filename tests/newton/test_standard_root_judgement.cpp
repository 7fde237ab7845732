// The second opinion of the refiners with a system: large simple roots
// refined and written regular, classes that do not depend on the units,
// and no point written as a root whose residual is not small.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../common/chandra_10.hpp"
#include "../common/chandra_9.hpp"
#include "newton/standard_reporting_root_refiners.hpp"
#include "newton/standard_root_judgement.hpp"
#include "newton/standard_root_refiners.hpp"
#include "newton_test_helpers.hpp"
#include "polynomials/standard_scaling.hpp"

namespace test_standard_root_judgement {

using namespace newton_test;
namespace srr = quellix::standard_root_refiners;
namespace srj = quellix::standard_root_judgement;

// The midpoint form of the H-equation in 7 unknowns, cleared of
// denominators: its 128 roots are simple, some with coordinates of 7e4.
const char* const h_equation_7 =
    "39200*H1 - 1260*H1^2 - 630*H1*H2 - 420*H1*H3 - 315*H1*H4 - 252*H1*H5 - 210*H1*H6 - 180*H1*H7 "
    "- 39200; 78400*H2 - 3780*H1*H2 - 2520*H2^2 - 1890*H2*H3 - 1512*H2*H4 - 1260*H2*H5 - "
    "1080*H2*H6 - 945*H2*H7 - 78400; 15680*H3 - 840*H1*H3 - 630*H2*H3 - 504*H3^2 - 420*H3*H4 - "
    "360*H3*H5 - 315*H3*H6 - 280*H3*H7 - 15680; 11200*H4 - 630*H1*H4 - 504*H2*H4 - 420*H3*H4 - "
    "360*H4^2 - 315*H4*H5 - 280*H4*H6 - 252*H4*H7 - 11200; 862400*H5 - 49896*H1*H5 - 41580*H2*H5 - "
    "35640*H3*H5 - 31185*H4*H5 - 27720*H5^2 - 24948*H5*H6 - 22680*H5*H7 - 862400; 78400*H6 - "
    "4620*H1*H6 - 3960*H2*H6 - 3465*H3*H6 - 3080*H4*H6 - 2772*H5*H6 - 2520*H6^2 - 2310*H6*H7 - "
    "78400; 862400*H7 - 51480*H1*H7 - 45045*H2*H7 - 40040*H3*H7 - 36036*H4*H7 - 32760*H5*H7 - "
    "30030*H6*H7 - 27720*H7^2 - 862400; ";

// An end point of a path of h_equation_7 near its root
// (179.06, -2128.76, 11148.17, -27980.13, 35772.38, -22407.70, 5427.61).
solution large_root_end_point() {
  return make_solution({{1.79060124343760E+02, 0.0},
                        {-2.12875960906075E+03, 0.0},
                        {1.11481699480600E+04, 0.0},
                        {-2.79801315670334E+04, 0.0},
                        {3.57723785031062E+04, 0.0},
                        {-2.24076957184803E+04, 0.0},
                        {5.42761477601965E+03, 0.0}});
}

// A point of a fixture, with m = 1.
solution point_of(const std::vector<std::pair<double, double>>& x) {
  solution s(static_cast<integer>(x.size()));
  integer i = 0;
  for (const auto& [re, im] : x) s.v(++i) = {re, im};
  s.m = 1;
  return s;
}

// The real parts of the largest root of chandra-10: from there relative
// Newton's method converges quadratically, though its equilibrated inverse
// condition number is below the end game's 1e-12.
std::vector<double> largest_chandra_10_root() {
  std::vector<double> root;
  for (const auto& [re, im] : quellix_test::chandra_10::largest_root) root.push_back(re);
  return root;
}

// The largest root of chandra-10 moved by a relative 1e-9, in turn up and
// down: an end point whose residual in double precision (near 1e5) is far
// above the refiners' gate of 0.1, but a billionth of the size of its terms.
solution near_largest_chandra_10_root() {
  solution s = point_of(quellix_test::chandra_10::largest_root);
  for (integer i = 1; i <= s.n; ++i)
    s.v(i) = s.v(i) * complex_number{1.0 + (i % 2 == 1 ? 1.0e-9 : -1.0e-9), 0.0};
  return s;
}

// A large simple root, the end point of a path near it, and how near the
// refined point must be: within relative |root(i)| + absolute.
struct large_root_case {
  const char* what;
  natural n;
  const char* text;
  solution point;
  std::vector<double> root;
  double relative, absolute;
};

std::vector<large_root_case> large_root_cases() {
  return {
      {"the midpoint form of the H-equation",
       7,
       h_equation_7,
       large_root_end_point(),
       {179.06, -2128.76, 11148.17, -27980.13, 35772.38, -22407.70, 5427.61},
       0.0,
       0.01},
      {"chandra-9, a dropped end point", 9, quellix_test::chandra_9::system,
       point_of(quellix_test::chandra_9::dropped_end_point), quellix_test::chandra_9::root, 1.0e-10,
       0.0},
      {"chandra-10, its largest root", 10, quellix_test::chandra_10::system,
       point_of(quellix_test::chandra_10::largest_root), largest_chandra_10_root(), 1.0e-6, 0.0},
      {"chandra-10, a start residual above the gate", 10, quellix_test::chandra_10::system,
       near_largest_chandra_10_root(), largest_chandra_10_root(), 1.0e-6, 0.0}};
}

TEST(root_judgement, a_large_simple_root_is_refined_and_regular) {
  for (const large_root_case& c : large_root_cases()) {
    const auto p = system_of(c.n, c.n, c.text);
    for (const bool deflate : {false, true})
      for (const bool reporting : {false, true}) {
        const std::string what =
            std::string(c.what) + (deflate ? ", deflate" : "") + (reporting ? ", reporting" : "");
        solution_list sols = list_of({c.point});
        solution_list refsols;
        list_guard g1{sols}, g2{refsols};
        natural numit = 0;
        // The black box's tolerances.
        std::string report;
        if (reporting)
          report = written([&](text_files::file_type& file) {
            srr::reporting_root_refiner(file, p, sols, refsols, 1.0e-8, 1.0e-8, 1.0e-8, numit, 5,
                                        deflate, false);
          });
        else
          srr::silent_root_refiner(p, sols, refsols, 1.0e-8, 1.0e-8, 1.0e-8, numit, 5, deflate);
        ASSERT_EQ(standard_complex_solutions::list_of_solutions::length_of(refsols), 1) << what;
        const solution s = records(refsols)[0];
        EXPECT_EQ(s.m, 1) << what;
        EXPECT_GE(s.rco, srj::simple_rco) << what;
        for (integer i = 1; i <= s.n; ++i) {
          const double root = c.root[static_cast<std::size_t>(i - 1)];
          EXPECT_LT(standard_complex_numbers::absval(s.v(i) - complex_number{root, 0.0}),
                    c.relative * std::abs(root) + c.absolute)
              << what << ", coordinate " << i;
        }
        const srj::residual r = srj::accurate_residual(p, s.v);
        EXPECT_LT(r.value, 1.0e-8 * r.size) << what;
        EXPECT_EQ(s.res, r.value) << what;
        if (!reporting) continue;
        EXPECT_NE(report.find(deflate ? " single ==" : " regular =="), std::string::npos)
            << what << "\n"
            << report;
        EXPECT_NE(report.find("Number of regular solutions     : 1."), std::string::npos) << what;
      }
  }
}

// Points near infinity on the line x1 = x2 of the systems
// sum_i (-1)^(i+1) 2 x_i^k - 1 = 0 (k = 2..n+1): the terms in x1 and x2
// cancel, the small ones are absorbed by them in double precision, and
// the residual evaluated there is 0 or tiny, but the point is no root.
struct diverging_case {
  const char* what;
  natural n;
  const char* text;
  solution point;
};

const char* const reimer_4 =
    "2*x1^2 - 2*x2^2 + 2*x3^2 - 2*x4^2 - 1; 2*x1^3 - 2*x2^3 + 2*x3^3 - 2*x4^3 - 1;"
    "2*x1^4 - 2*x2^4 + 2*x3^4 - 2*x4^4 - 1; 2*x1^5 - 2*x2^5 + 2*x3^5 - 2*x4^5 - 1;";
const char* const reimer_5 =
    "2*x1^2 - 2*x2^2 + 2*x3^2 - 2*x4^2 + 2*x5^2 - 1;"
    "2*x1^3 - 2*x2^3 + 2*x3^3 - 2*x4^3 + 2*x5^3 - 1;"
    "2*x1^4 - 2*x2^4 + 2*x3^4 - 2*x4^4 + 2*x5^4 - 1;"
    "2*x1^5 - 2*x2^5 + 2*x3^5 - 2*x4^5 + 2*x5^5 - 1;"
    "2*x1^6 - 2*x2^6 + 2*x3^6 - 2*x4^6 + 2*x5^6 - 1;";

std::vector<diverging_case> diverging_cases() {
  return {{"reimer-4, a start residual of 0", 4, reimer_4,
           make_solution(
               {{-14415.0, -18459.3}, {-14415.0, -18459.3}, {-0.4750, 0.3970}, {0.2660, -0.7090}})},
          {"reimer-5, once written singular with a residual of 9e-9", 5, reimer_5,
           make_solution({{-1.24239626403028E+03, -8.67213718656537E+02},
                          {-1.24239626403028E+03, -8.67213718656537E+02},
                          {3.07525117579641E-01, 6.58980184501175E-04},
                          {6.34566221394010E-01, 7.14581415732615E-04},
                          {8.98945266702324E-01, 2.78989810693272E-04}})}};
}

TEST(root_judgement, no_point_near_infinity_is_written_as_a_root) {
  for (const diverging_case& c : diverging_cases()) {
    const auto p = system_of(c.n, c.n, c.text);
    for (const bool deflate : {false, true}) {
      solution_list sols = list_of({c.point});
      solution_list refsols;
      list_guard g1{sols}, g2{refsols};
      natural numit = 0;
      srr::silent_root_refiner(p, sols, refsols, 1.0e-8, 1.0e-8, 1.0e-8, numit, 5, deflate);
      EXPECT_TRUE(standard_complex_solutions::list_of_solutions::is_null(refsols))
          << c.what << ", deflate " << deflate;
      const solution s = records(sols)[0];
      EXPECT_EQ(s.m, 0) << c.what;
      // The residual shown is that of the point written, not 0.
      const srj::residual r = srj::accurate_residual(p, s.v);
      EXPECT_GT(r.value, 1.0e-2) << c.what;
      EXPECT_EQ(s.res, r.value) << c.what;
    }
  }
}

// The unknown x_i written as (scale*x_i).
std::string unknown(const char* name, integer i, const std::string& scale) {
  return "(" + scale + "*" + name + std::to_string(i) + ")";
}

// cyclic-n with every unknown x replaced by scale*x.
std::string scaled_cyclic(integer n, const std::string& scale) {
  std::string text;
  for (integer k = 1; k <= n; ++k) {
    for (integer s = 0; s < (k < n ? n : 1); ++s) {
      if (s > 0) text += " + ";
      for (integer j = 0; j < k; ++j)
        text += (j > 0 ? "*" : "") + unknown("x", (s + j) % n + 1, scale);
    }
    text += k < n ? ";" : " - 1;";
  }
  return text;
}

// katsura-n in u0..un with every unknown u replaced by scale*u.
std::string scaled_katsura(integer n, const std::string& scale) {
  const auto u = [&](integer i) { return unknown("u", i < 0 ? -i : i, scale); };
  std::string text = u(0);
  for (integer i = 1; i <= n; ++i) text += " + 2*" + u(i);
  text += " - 1;";
  for (integer m = 0; m < n; ++m) {
    for (integer i = -n; i <= n; ++i)
      if (m - i >= -n && m - i <= n)
        text += (i > -n && text.back() != ';' ? " + " : "") + u(i) + "*" + u(m - i);
    text += " - " + u(m) + ";";
  }
  return text;
}

// Roots of the scaled systems, read from the fixture: per system a line
// "name n scale count", then count roots of one coordinate a line.
struct scaled_roots {
  std::string name, scale;
  integer n = 0;
  std::vector<solution> roots;
};

std::vector<scaled_roots> read_scaled_roots() {
  std::istringstream in(golden("scaled_roots.txt"));
  std::vector<scaled_roots> all;
  scaled_roots r;
  integer count = 0;
  while (in >> r.name >> r.n >> r.scale >> count) {
    const integer dim = r.name == "cyclic" ? r.n : r.n + 1;
    r.roots.clear();
    for (integer k = 0; k < count; ++k) {
      solution s(dim);
      s.m = 1;
      for (integer i = 1; i <= dim; ++i) in >> s.v(i).re >> s.v(i).im;
      r.roots.push_back(s);
    }
    all.push_back(r);
  }
  return all;
}

TEST(root_judgement, the_class_of_a_root_does_not_depend_on_the_units) {
  // Regular roots of cyclic-6 and katsura-8 with their unknowns scaled by
  // 1e-3 or 1e3, from points off by a relative 1e-12, on the system the
  // black box refines: all refined and regular.
  const std::vector<scaled_roots> all = read_scaled_roots();
  ASSERT_EQ(all.size(), 3u);
  for (const scaled_roots& c : all) {
    const integer dim = c.roots.front().n;
    const std::string text =
        c.name == "cyclic" ? scaled_cyclic(c.n, c.scale) : scaled_katsura(c.n, c.scale);
    auto p = system_of(static_cast<natural>(dim), static_cast<natural>(dim), text);
    // What the black box refines: its unknowns scaled (base 2) and its
    // coefficients scaled; the roots in the scaled unknowns.
    double rcond = 0.0;
    standard_complex_vectors::vector exponents;
    ASSERT_TRUE(standard_scaling::scale(p, 2, false, rcond, exponents)) << c.name;
    standard_scaling::scale(p);
    std::vector<solution> roots = c.roots;
    for (solution& root : roots)
      for (integer i = 1; i <= dim; ++i)
        root.v(i) = root.v(i) * complex_number{std::pow(2.0, -exponents(i).re), 0.0};
    for (const bool deflate : {false, true}) {
      solution_list sols, last, refsols;
      for (const solution& root : roots) {
        solution s = root;
        for (integer i = 1; i <= dim; ++i) s.v(i) = s.v(i) * complex_number{1.0 + 1.0e-12, 0.0};
        standard_complex_solutions::append(sols, last, s);
      }
      list_guard g1{sols}, g2{refsols};
      natural numit = 0;
      srr::silent_root_refiner(p, sols, refsols, 1.0e-8, 1.0e-8, 1.0e-8, numit, 5, deflate);
      const std::string what = c.name + " scaled by " + c.scale + (deflate ? ", deflate" : "");
      EXPECT_EQ(standard_complex_solutions::list_of_solutions::length_of(refsols), c.roots.size())
          << what;
      integer k = 0;
      for (const solution& s : records(sols)) {
        const solution& root = roots[static_cast<std::size_t>(k++)];
        EXPECT_EQ(s.m, 1) << what << ", root " << k << ", rco " << s.rco << " err " << s.err
                          << " res " << s.res;
        EXPECT_GE(s.rco, 1.0e-8) << what << ", root " << k;
        for (integer i = 1; i <= dim; ++i)
          EXPECT_LT(standard_complex_numbers::absval(s.v(i) - root.v(i)),
                    1.0e-8 * (1.0 + standard_complex_numbers::absval(root.v(i))))
              << what << ", root " << k;
      }
    }
  }
}

}  // namespace test_standard_root_judgement
