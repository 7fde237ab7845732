// The reporting root refiners in double precision: the report of a list,
// the class texts of both forms, the counts, the tables and the Newton
// lines, and that they refine as the silent refiners do.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "deflation_test_data.hpp"
#include "newton/standard_deflation_trees_io.hpp"
#include "newton/standard_reporting_root_refiners.hpp"
#include "newton_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"

namespace test_standard_reporting_root_refiners {

using namespace newton_test;
namespace srr = quellix::standard_root_refiners;
using quellix::standard_complex_matrices::matrix;
using quellix::standard_complex_vectors::vector;

struct parameters {
  double epsxa = 1.0e-8, epsfa = 1.0e-8, tolsing = 1.0e-8;
  natural max = 5;
};

// A report of the refinement of given by the system in text (n equations in
// n unknowns), by one of the four forms, with the refined records and the
// output list.
struct reported {
  std::string text;
  std::vector<solution> sols;
  std::vector<solution> refsols;
  natural numit = 0;
};

enum class form { system, system_with_list, functions, functions_with_list };

reported report_of(form how, natural n, const char* system, const std::vector<solution>& given,
                   bool write_steps = false, const parameters& c = {}) {
  const auto p = system_of(n, n, system);
  forms s(p);
  auto values = [&](const vector& x) { return standard_complex_poly_sysfun::eval(s.f, x); };
  auto jacobian = [&](const vector& x) { return standard_complex_jaco_matrices::eval(s.jf, x); };
  solution_list sols, refsols;
  for (const solution& g : given) standard_complex_solutions::add(sols, g);
  list_guard g1{sols}, g2{refsols};
  reported r;
  r.text = written([&](text_files::file_type& file) {
    switch (how) {
      case form::system:
        srr::reporting_root_refiner(file, p, sols, c.epsxa, c.epsfa, c.tolsing, r.numit, c.max,
                                    false, write_steps);
        break;
      case form::system_with_list:
        srr::reporting_root_refiner(file, p, sols, refsols, c.epsxa, c.epsfa, c.tolsing, r.numit,
                                    c.max, false, write_steps);
        break;
      case form::functions:
        srr::reporting_root_refiner(file, values, jacobian, sols, c.epsxa, c.epsfa, c.tolsing,
                                    r.numit, c.max, write_steps);
        break;
      case form::functions_with_list:
        srr::reporting_root_refiner(file, values, jacobian, sols, refsols, c.epsxa, c.epsfa,
                                    c.tolsing, r.numit, c.max, write_steps);
        break;
    }
  });
  r.sols = records(sols);
  r.refsols = records(refsols);
  return r;
}

bool with_system(form how) { return how == form::system || how == form::system_with_list; }

const std::vector<form> all_forms = {form::system, form::system_with_list, form::functions,
                                     form::functions_with_list};

std::vector<integer> multiplicities(const std::vector<solution>& sols) {
  std::vector<integer> m;
  for (const solution& s : sols) m.push_back(s.m);
  return m;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// x - 1 = 0, y^2 - 4 = 0, with exact roots: one Newton step lands on them.
const char* const exact = "x - 1; y^2 - 4;";

TEST(reporting_root_refiners, the_report_of_an_empty_list) {
  const reported r = report_of(form::system, 2, exact, {});
  EXPECT_EQ(r.text, golden("root_refiner_report_empty.expected"));
  EXPECT_EQ(r.numit, 0);
  EXPECT_TRUE(r.sols.empty());
  for (form how : {form::functions, form::functions_with_list})
    EXPECT_THROW(report_of(how, 2, exact, {}),
                 quellix::standard_complex_solutions::list_of_solutions::list_is_null);
}

// Five solutions: the root (1, 2) reached twice, a point whose residual is
// 8 (not refined), the root (1, -2) that came with m = 0, and a point at
// infinity.
const std::vector<solution> five = {
    make_solution({{1, 0}, {2, 0}}), make_solution({{1, 0}, {2, 0}}),
    make_solution({{1, 0}, {0, 2}}), make_solution({{1, 0}, {-2, 0}}, 0),
    make_solution({{1, 0}, {2.0e8, 0}}, 4)};

TEST(reporting_root_refiners, the_report_of_a_list_with_the_system) {
  const reported r = report_of(form::system, 2, exact, five);
  EXPECT_EQ(r.text, golden("root_refiner_report.expected"));
  EXPECT_EQ(r.numit, 3);
  EXPECT_EQ(multiplicities(r.sols), (std::vector<integer>{-2, -1, 0, 0, 4}));
}

TEST(reporting_root_refiners, the_report_of_a_list_with_two_functions) {
  const reported r = report_of(form::functions, 2, exact, five);
  EXPECT_EQ(r.text, golden("root_refiner_report_functions.expected"));
  EXPECT_EQ(r.numit, 3);
  EXPECT_EQ(multiplicities(r.sols), (std::vector<integer>{-2, -1, 0, 0, 4}));
}

// Two regular solutions converging to (1, 2), and one that comes with m = 0
// alone at its point.
TEST(reporting_root_refiners, class_texts_of_clustered_and_regular_solutions) {
  const std::vector<solution> given = {make_solution({{1.01, 0}, {1.99, 0}}),
                                       make_solution({{0.99, 0}, {2.01, 0}}),
                                       make_solution({{1.001, 0.001}, {-2.002, 0}}, 0)};
  for (form how : all_forms) {
    SCOPED_TRACE(static_cast<int>(how));
    const reported r = report_of(how, 2, exact, given);
    EXPECT_TRUE(contains(r.text, "= real regular ==\nsolution 2 :")) << r.text;
    EXPECT_TRUE(contains(
        r.text, with_system(how) ? "= real clustered : -1 ==\n" : "= real clustered : 1 ==\n"))
        << r.text;
    EXPECT_TRUE(contains(r.text, "= real regular ==\n=====")) << r.text;
    EXPECT_TRUE(contains(r.text,
                         "Number of regular solutions     : 2.\n"
                         "Number of singular solutions    : 0.\n"
                         "Number of real solutions        : 3.\n"
                         "Number of complex solutions     : 0.\n"
                         "Number of clustered solutions   : 1.\n"))
        << r.text;
    EXPECT_EQ(multiplicities(r.sols), (std::vector<integer>{-2, -1, 0}));
    // The block of solution 2 shows m as the system form sets it before
    // writing, and as it came in the function forms.
    EXPECT_TRUE(contains(r.text, with_system(how) ? "success\nt :  0.00000000000000E+00   "
                                                    "0.00000000000000E+00\nm : -1\n"
                                                  : "success\nt :  0.00000000000000E+00   "
                                                    "0.00000000000000E+00\nm : 1\n"))
        << r.text;
  }
}

TEST(reporting_root_refiners, singular_solutions) {
  // x^2 = 0, y = 0 from (2^-10, 0) twice: rco about 1E-4 < tolsing.
  parameters c;
  c.tolsing = 1.0e-3;
  const double start = std::ldexp(1.0, -10);
  const std::vector<solution> given = {make_solution({{start, 0}, {0, 0}}),
                                       make_solution({{start, 0}, {0, 0}})};
  for (form how : all_forms) {
    const reported r = report_of(how, 2, "x^2; y;", given, false, c);
    EXPECT_EQ(multiplicities(r.sols), (std::vector<integer>{0, 2})) << static_cast<int>(how);
    EXPECT_TRUE(contains(r.text, "Number of singular solutions    : 2.\n")) << r.text;
  }
}

TEST(reporting_root_refiners, the_steps_of_newton_come_before_the_solution_line) {
  for (form how : all_forms) {
    const reported r = report_of(how, 2, exact, {make_solution({{1.01, 0}, {2.01, 0}})}, true);
    const auto step = r.text.find("Step    1\n |errxa| : ");
    const auto line = r.text.find("solution 1 :");
    ASSERT_NE(step, std::string::npos) << r.text;
    EXPECT_LT(step, line);
    EXPECT_EQ(contains(r.text, "zero.rco : "), with_system(how)) << r.text;
    const reported quiet = report_of(how, 2, exact, {make_solution({{1.01, 0}, {2.01, 0}})});
    EXPECT_FALSE(contains(quiet.text, "Step ")) << quiet.text;
    EXPECT_FALSE(contains(quiet.text, "zero.rco")) << quiet.text;
  }
}

bool same_bits(const solution& a, const solution& b) {
  if (a.n != b.n || a.m != b.m) return false;
  for (integer k = 1; k <= a.n; ++k)
    if (a.v(k).re != b.v(k).re || a.v(k).im != b.v(k).im) return false;
  return a.err == b.err && a.rco == b.rco && a.res == b.res;
}

TEST(reporting_root_refiners, they_refine_as_the_silent_refiners_do) {
  const char* text = "x^2 - 1; y^2 - 4 + x*y;";
  const std::vector<solution> given = {
      make_solution({{1.01, 0}, {1.56, 0}}), make_solution({{0.99, 0.001}, {1.57, 0}}),
      make_solution({{1.9, 0}, {2, 0}}), make_solution({{-1.02, 0}, {-1.55, 0.01}}),
      make_solution({{3.0e8, 0}, {2, 0}}, 7)};
  const auto p = system_of(2, 2, text);
  solution_list silent, silent_refsols;
  for (const solution& g : given) standard_complex_solutions::add(silent, g);
  list_guard g1{silent}, g2{silent_refsols};
  natural numit = 0;
  srr::silent_root_refiner(p, silent, silent_refsols, 1.0e-8, 1.0e-8, 1.0e-8, numit, 5, false);
  const std::vector<solution> expected = records(silent), expected_out = records(silent_refsols);
  for (form how : all_forms) {
    SCOPED_TRACE(static_cast<int>(how));
    const reported r = report_of(how, 2, text, given);
    EXPECT_EQ(r.numit, numit);
    ASSERT_EQ(r.sols.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
      EXPECT_TRUE(same_bits(r.sols[k], expected[k])) << k;
    if (how == form::system_with_list || how == form::functions_with_list) {
      ASSERT_EQ(r.refsols.size(), expected_out.size());
      // The copies are made when each solution is refined: the system
      // form has set m already, the function forms set it after the copy.
      for (std::size_t k = 0; k < expected_out.size(); ++k)
        EXPECT_EQ(r.refsols[k].v(1).re, expected_out[k].v(1).re) << k;
    } else {
      EXPECT_TRUE(r.refsols.empty());
    }
  }
}

TEST(reporting_root_refiners, class_texts_with_deflation) {
  // Three solutions at one point and one elsewhere, as a deflating refiner
  // leaves them: m counts the copies so far.
  std::vector<solution> given = {
      make_solution({{1, 0}, {2, 0}}, 1), make_solution({{1, 0}, {2, 0}}, 2),
      make_solution({{1, 0}, {2, 0}}, 2), make_solution({{3, 0}, {1, 1}}, 2)};
  solution_list sols = list_of({given[0], given[1], given[2], given[3]});
  list_guard guard{sols};
  auto sa = standard_complex_solutions::create(sols);
  srr::counters c;
  std::string text = written([&](text_files::file_type& file) {
    for (integer i = 1; i <= 4; ++i)
      srr::write_type(file, *sa(i), i, sa, false, false, true, 1.0e-8, 1.0e-8, c);
  });
  EXPECT_EQ(text,
            " real single ==\n real multiple: 1 ==\n real multiple: 1 ==\n"
            " complex multiple ==\n");
  EXPECT_EQ(c.regular, 1);
  EXPECT_EQ(c.singular, 3);
  EXPECT_EQ(c.complex, 1);
  // root_accounting counts the copies among the solutions so far.
  for (integer i = 1; i <= 4; ++i) sa(i)->m = 1;
  srr::counters d;
  text = written([&](text_files::file_type& file) {
    for (integer i = 1; i <= 4; ++i)
      srr::root_accounting(file, *sa(i), i, sa, false, false, true, 1.0e-8, 1.0e-8, d);
  });
  EXPECT_EQ(text, " real single ==\n real multiple ==\n real multiple ==\n complex single ==\n");
  std::vector<integer> m;
  for (integer i = 1; i <= 4; ++i) m.push_back(sa(i)->m);
  EXPECT_EQ(m, (std::vector<integer>{1, 2, 3, 1}));
  EXPECT_EQ(d.regular, 2);
  EXPECT_EQ(d.singular, 2);
}

// With deflation, as the black-box solver's continuation calls them.

struct deflated_report {
  std::string text;
  std::vector<solution> sols, refsols;
  natural numit = 0;
};

deflated_report deflating_report(const char* system, const std::vector<solution>& given,
                                 integer seed, bool write_steps = false) {
  const auto p = system_of(2, 2, system);
  solution_list sols, refsols;
  for (const solution& g : given) standard_complex_solutions::add(sols, g);
  list_guard g1{sols}, g2{refsols};
  deflated_report r;
  // The table of a caller that read the system: its unknowns first, the
  // multipliers after them.
  symbol_table::init(2);
  symbol_table::add(symbol_table::create("x"));
  symbol_table::add(symbol_table::create("y"));
  standard_random_numbers::set_seed(seed);
  r.text = written([&](text_files::file_type& file) {
    srr::reporting_root_refiner(file, p, sols, refsols, 1.0e-8, 1.0e-8, 1.0e-8, r.numit, 5, true,
                                write_steps);
  });
  symbol_table::clear();
  r.sols = records(sols);
  r.refsols = records(refsols);
  return r;
}

const char* const circle = "x^2 + y^2 - 5; x*y - 2;";
const char* const singular_system = "x^2 + y; y^2;";  // rank 1 at (0, 0)
// From (1E-3, 1E-3) with this seed the deflation of the singular root adds
// two levels, of 2 and 4 multipliers (shown below with silent_deflate).
constexpr integer two_levels_seed = 11;

// The two lines of the summary with the counts of regular and singular
// solutions.
std::string regular_and_singular(natural regular, natural singular) {
  return "Number of regular solutions     : " + std::to_string(regular) +
         ".\nNumber of singular solutions    : " + std::to_string(singular) + ".\n";
}

// Points on the curve x y = 1, where the deflation cannot restore the
// rank: each is singular and alone, written "singular ==" with m = 0 and
// counted singular, in the report as in the lists.
TEST(reporting_root_refiners, points_on_a_curve_with_deflation_are_singular) {
  const std::vector<solution> given = {make_solution({{2.0, 0.0}, {0.5001, 0.0}}),
                                       make_solution({{-4.0, 0.0}, {-0.25, 0.0}})};
  const deflated_report r = deflating_report("x*y - 1; 2*x*y - 2;", given, 55);
  EXPECT_TRUE(contains(r.text, regular_and_singular(0, 2))) << r.text;
  EXPECT_FALSE(contains(r.text, "single ==")) << r.text;
  EXPECT_TRUE(contains(r.text, "= real singular ==\nsolution 2 :")) << r.text;
  ASSERT_EQ(r.refsols.size(), 2u);
  for (const solution& s : r.refsols) {
    EXPECT_LT(s.rco, 1.0e-8);
    EXPECT_EQ(s.m, 0);
  }
  EXPECT_EQ(multiplicities(r.sols), (std::vector<integer>{0, 0}));
}

TEST(reporting_root_refiners, a_root_reached_twice_with_deflation) {
  const std::vector<solution> given = {make_solution({{2.001, 0.0}, {1.0, 0.001}}),
                                       make_solution({{1.999, 0.0}, {1.0, -0.001}}),
                                       make_solution({{-1.0, 0.0}, {-2.0, 0.0}})};
  const deflated_report r = deflating_report(circle, given, 55);
  EXPECT_EQ(r.text, golden("root_refiner_report_deflation.expected"));
  EXPECT_TRUE(contains(r.text, "= real single ==\nsolution 2 :")) << r.text;
  EXPECT_TRUE(contains(r.text, "= real multiple: 1 ==\nsolution 3 :")) << r.text;
  EXPECT_TRUE(contains(r.text, "= real single ==\n=====")) << r.text;
  EXPECT_TRUE(contains(r.text, regular_and_singular(2, 1))) << r.text;
  EXPECT_TRUE(contains(r.text, "   #iterations : 1   success\n")) << r.text;
  EXPECT_FALSE(contains(r.text, "#deflations")) << r.text;
  EXPECT_EQ(r.numit, 3);
  ASSERT_EQ(r.sols.size(), 2u);
  EXPECT_EQ(multiplicities(r.sols), (std::vector<integer>{2, 1}));
  EXPECT_EQ(multiplicities(r.refsols), (std::vector<integer>{2, 1}));
  // The distances of the tables are those of the merged list.
  EXPECT_TRUE(contains(r.text, "FreqDist :  2 0")) << r.text;
}

TEST(reporting_root_refiners, they_deflate_as_the_silent_refiners_do) {
  const std::vector<solution> given = {make_solution({{1.0e-3, 0.0}, {1.0e-3, 0.0}}),
                                       make_solution({{2.001, 0.0}, {0.999, 0.0}}),
                                       make_solution({{1.0e-3, 0.0}, {-1.0e-3, 0.0}})};
  for (const char* system : {singular_system, circle}) {
    const deflated_report r = deflating_report(system, given, two_levels_seed);
    const auto p = system_of(2, 2, system);
    solution_list sols, refsols;
    for (const solution& g : given) standard_complex_solutions::add(sols, g);
    list_guard g1{sols}, g2{refsols};
    natural numit = 0;
    standard_random_numbers::set_seed(two_levels_seed);
    srr::silent_root_refiner(p, sols, refsols, 1.0e-8, 1.0e-8, 1.0e-8, numit, 5, true);
    EXPECT_EQ(r.numit, numit);
    const std::vector<solution> expected = records(sols), expected_out = records(refsols);
    ASSERT_EQ(r.sols.size(), expected.size()) << system;
    for (std::size_t k = 0; k < expected.size(); ++k)
      EXPECT_TRUE(same_bits(r.sols[k], expected[k])) << system << " " << k;
    ASSERT_EQ(r.refsols.size(), expected_out.size()) << system;
    for (std::size_t k = 0; k < expected_out.size(); ++k)
      EXPECT_TRUE(same_bits(r.refsols[k], expected_out[k])) << system << " " << k;
  }
}

TEST(reporting_root_refiners, a_solution_deflated_twice_shows_its_levels) {
  {
    deflation_data dd(2, 2, singular_system);
    standard_random_numbers::set_seed(two_levels_seed);
    solution ls = make_solution({{1.0e-3, 0.0}, {1.0e-3, 0.0}});
    natural count = 0, levels = 0;
    bool fail = true;
    srr::silent_deflate(5, dd.fj.f, dd.fj.jf, ls, 3, 1.0e-6, dd.remember, dd.keys, dd.nv, dd.nq,
                        dd.nm, count, levels, fail);
    ASSERT_EQ(levels, 2);
    ASSERT_EQ(dd.nm(1), 2);
    ASSERT_EQ(dd.nm(2), 4);
  }
  const deflated_report r = deflating_report(
      singular_system, {make_solution({{1.0e-3, 0.0}, {1.0e-3, 0.0}})}, two_levels_seed);
  EXPECT_TRUE(contains(r.text, "solution 1 :    start residual :  1.002E-03   #deflations : 2   "))
      << r.text;
  EXPECT_TRUE(contains(r.text, "the solution for t :\n x : ")) << r.text;
  EXPECT_EQ(r.numit, 1);
}

TEST(reporting_root_refiners, reporting_deflate_names_the_multipliers) {
  for (bool output : {false, true}) {
    deflation_data dd(2, 2, singular_system);
    symbol_table::clear();
    standard_random_numbers::set_seed(two_levels_seed);
    solution ls = make_solution({{1.0e-3, 0.0}, {1.0e-3, 0.0}});
    natural count = 0, levels = 0;
    bool fail = true;
    const std::string text = written([&](text_files::file_type& file) {
      srr::reporting_deflate(file, output, 5, dd.fj.f, dd.fj.jf, ls, 3, 1.0e-6, dd.remember,
                             dd.keys, dd.nv, dd.nq, dd.nm, count, levels, fail);
    });
    EXPECT_EQ(text.empty(), !output) << text;
    ASSERT_EQ(levels, 2);
    std::vector<std::string> names;
    for (natural i = 1; i <= symbol_table::number(); ++i) {
      const symbol_table::symbol sb = symbol_table::get(i);
      names.emplace_back(sb.places.data(), symbol_table::length(sb));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"lm[1,1]", "lm[1,2]", "lm[2,1]", "lm[2,2]",
                                               "lm[2,3]", "lm[2,4]"}))
        << output;
    symbol_table::clear();
  }
}

TEST(reporting_root_refiners, deflation_lines_come_before_the_solution_line) {
  for (bool write_steps : {false, true}) {
    const deflated_report r =
        deflating_report(singular_system, {make_solution({{1.0e-3, 0.0}, {1.0e-3, 0.0}})},
                         two_levels_seed, write_steps);
    const std::string bar(75, '=');
    const auto header = r.text.find(bar + "\n") + bar.size() + 1;
    const auto line = r.text.find("solution 1 :");
    EXPECT_EQ(line == header, !write_steps) << r.text;
  }
}

TEST(reporting_root_refiners, multiplier_symbols_follow_the_symbols_of_the_table) {
  symbol_table::clear();
  symbol_table::init(2);
  symbol_table::add(symbol_table::create("x"));
  symbol_table::add(symbol_table::create("y"));
  quellix::standard_deflation_trees_io::add_multiplier_symbols(1, 3);
  quellix::standard_deflation_trees_io::add_multiplier_symbols(12, 10);
  ASSERT_EQ(symbol_table::number(), 15);
  const auto name = [](natural i) {
    const symbol_table::symbol sb = symbol_table::get(i);
    return std::string(sb.places.data(), symbol_table::length(sb));
  };
  EXPECT_EQ(name(1), "x");
  EXPECT_EQ(name(3), "lm[1,1]");
  EXPECT_EQ(name(5), "lm[1,3]");
  EXPECT_EQ(name(6), "lm[12,1]");
  EXPECT_EQ(name(15), "lm[12,10]");
  symbol_table::clear();
}

TEST(reporting_root_refiners, the_summary_labels) {
  srr::counters c;
  c.regular = 1;
  c.singular = 2;
  c.real = 3;
  c.complex = 4;
  c.clustered = 5;
  c.infinite = 6;
  c.failures = 7;
  const std::string text =
      written([&](text_files::file_type& file) { srr::write_global_info(file, 28, c); });
  const std::string bar(75, '=');
  EXPECT_EQ(text, bar +
                      "\nA list of 28 solutions has been refined :\n"
                      "Number of regular solutions     : 1.\n"
                      "Number of singular solutions    : 2.\n"
                      "Number of real solutions        : 3.\n"
                      "Number of complex solutions     : 4.\n"
                      "Number of clustered solutions   : 5.\n"
                      "Number of solutions at infinity : 6.\n"
                      "Number of failures              : 7.\n" +
                      bar + "\n");
}

}  // namespace test_standard_reporting_root_refiners
