// The black-box solver on a table of systems whose isolated roots are
// known, each solved as quellix_solve solves a user's file (the system read
// from it, linear_main and then square_main, the report on an output file,
// the roots appended to the input file), on a fixed seed and 2 threads.
// The appended list is read back with the library's reader and compared
// with the truth of the row: the number of distinct roots, of regular
// records, or the multiplicities and where the roots are. The "Root count"
// line of the report, where there is one, must account for every path.
// A run of minutes: registered in the optimised build only.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <complex>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../common/scratch_folder.hpp"
#include "../common/threads_setting.hpp"
#include "black_box/black_box_solvers_mains.hpp"
#include "continuation/continuation_parameters.hpp"
#include "library/library_initialisation.hpp"
#include "numbers/file_scanning.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "numbers/time_stamps.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

namespace test_solve_table {

namespace bs = quellix::black_box_solvers;
namespace tf = quellix::text_files;
namespace sl = quellix::standard_complex_solutions::list_of_solutions;
using quellix::integer;
using cplx = std::complex<double>;
using equations = std::vector<std::string>;

std::string joined(const std::vector<std::string>& parts, const char* between) {
  std::string s;
  for (const std::string& p : parts) s += (s.empty() ? "" : between) + p;
  return s;
}

// The systems of the families, from their definitions.

// cyclic-n: for k = 1..n-1 the sum over i of the products of the k
// unknowns x(i)..x(i+k-1), indices modulo n; then x1 x2 ... xn - 1.
equations cyclic(int n) {
  const auto product = [n](int i, int k) {
    std::vector<std::string> factors;
    for (int j = i; j < i + k; ++j) factors.push_back("x" + std::to_string(j % n + 1));
    return joined(factors, "*");
  };
  equations eqs;
  for (int k = 1; k < n; ++k) {
    std::vector<std::string> terms;
    for (int i = 0; i < n; ++i) terms.push_back(product(i, k));
    eqs.push_back(joined(terms, " + "));
  }
  eqs.push_back(product(0, n) + " - 1");
  return eqs;
}

// katsura-n in u0..un: u0 + 2 u1 + ... + 2 un - 1, and for m = 0..n-1 the
// sum over l = -n..n of u|l| u|m-l| (where |m-l| <= n), minus um.
equations katsura(int n) {
  const auto u = [](int k) { return "u" + std::to_string(std::abs(k)); };
  std::string first = u(0);
  for (int i = 1; i <= n; ++i) first += " + 2*" + u(i);
  equations eqs = {first + " - 1"};
  for (int m = 0; m < n; ++m) {
    std::vector<std::string> terms;
    for (int l = -n; l <= n; ++l)
      if (std::abs(m - l) <= n) terms.push_back(u(l) + "*" + u(m - l));
    eqs.push_back(joined(terms, " + ") + " - " + u(m));
  }
  return eqs;
}

// noon-n: xi (the sum of xj^2 over j != i) - 1.1 xi + 1, i = 1..n.
equations noon(int n) {
  const auto x = [](int i) { return "x" + std::to_string(i); };
  equations eqs;
  for (int i = 1; i <= n; ++i) {
    std::vector<std::string> squares;
    for (int j = 1; j <= n; ++j)
      if (j != i) squares.push_back(x(j) + "^2");
    eqs.push_back(x(i) + "*(" + joined(squares, " + ") + ") - 1.1*" + x(i) + " + 1");
  }
  return eqs;
}

// The shortest decimal that reads back as d.
std::string decimal(double d) {
  char text[32];
  const auto r = std::to_chars(std::begin(text), std::end(text), d);
  return std::string(text, r.ptr);
}

// chandra-n as scripts/chandrasekhar.py writes it, c = 0.51234: equation i
// is (2n - c) Hi - sum over j = 1..n-1 of c i/(i+j) Hi Hj - 2n, each
// coefficient the double nearest to its exact value (one division of
// integers that a double holds exactly), in the shortest decimal.
equations chandra(int n) {
  const auto h = [](int i) { return "H" + std::to_string(i); };
  equations eqs;
  for (int i = 1; i <= n; ++i) {
    std::string e = decimal((200000.0 * n - 51234.0) / 100000.0) + "*" + h(i);
    for (int j = 1; j < n; ++j)
      e += " - " + decimal(51234.0 * i / (100000.0 * (i + j))) + "*" +
           (i == j ? h(i) + "^2" : h(std::min(i, j)) + "*" + h(std::max(i, j)));
    eqs.push_back(e + " - " + std::to_string(2 * n));
  }
  return eqs;
}

// (a + s b)^k written out (s is 1 or -1, an empty b stands for 1): the
// terms C(k,j) s^(k-j) a^j b^(k-j), j = k down to 0.
std::string power_of_sum(const std::string& a, int s, const std::string& b, int k) {
  const auto factor = [](const std::string& name, int e) -> std::string {
    if (name.empty() || e == 0) return "";
    return e == 1 ? name : name + "^" + std::to_string(e);
  };
  std::string text;
  long binomial = 1;  // C(k, k - j) for the term of j, built up as j falls
  for (int j = k; j >= 0; --j) {
    const long c = (k - j) % 2 == 1 && s < 0 ? -binomial : binomial;
    std::vector<std::string> factors;
    for (const std::string& f : {factor(a, j), factor(b, k - j)})
      if (!f.empty()) factors.push_back(f);
    const std::string monomial = joined(factors, "*");
    const std::string size = std::to_string(std::labs(c));
    const std::string term =
        monomial.empty() ? size : (std::labs(c) == 1 ? "" : size + "*") + monomial;
    text += (text.empty() ? (c < 0 ? "-" : "") : (c < 0 ? " - " : " + ")) + term;
    binomial = binomial * j / (k - j + 1);
  }
  return text;
}

// What a row compares: the distinct roots written, the records with m = 1
// (for a system with curves of roots too, whose points are written with
// other multiplicities), or each multiple root: one record near it, with
// its multiplicity, and no other record.
struct multiple_root {
  integer m;
  std::vector<cplx> x;
};

// Or count distinct roots, each written or admitted: on the Root count
// line as a failed path or one whose root may be missing.
struct truth {
  enum class kind { distinct, regular, multiple, admitted } of;
  std::size_t count = 0;  // of distinct or regular roots
  std::vector<multiple_root> roots{};
};

truth distinct_roots(std::size_t n) { return {truth::kind::distinct, n}; }
truth written_or_admitted(std::size_t n) { return {truth::kind::admitted, n}; }
truth regular_roots(std::size_t n) { return {truth::kind::regular, n}; }
truth multiple_roots(std::vector<multiple_root> roots) {
  return {truth::kind::multiple, roots.size(), std::move(roots)};
}

struct row {
  const char* name;
  equations system;
  integer seed;
  truth expected;
};

std::ostream& operator<<(std::ostream& os, const row& r) { return os << r.name; }

// The rows. Where known multiple roots lie, and why the counts are the
// true ones:
//  - katsura-6: 2^6 = 64 roots, its total degree, none at infinity;
//  - cyclic-5, -6, -7: 70, 156 and 924 isolated roots, their mixed volumes;
//  - cyclic-8: 1,152 isolated regular roots beside curves of roots;
//  - noon-5: 233 of the 3^5 = 243 paths of its total degree reach roots;
//  - chandra-8 and -10: 2^7 = 128 and 2^9 = 512 roots, the mixed volumes,
//    all in the torus (Hi = 0 leaves -2n = 0 in equation i): so many
//    distinct roots are all of them (chandra-10's largest, of 1.3e7, has an
//    equilibrated inverse condition number of 6e-13);
//  - y - x^2, y - x^2 - x^3: x^3 = 0 and y = x^2, the origin with the
//    local ring spanned by 1, x, x^2: multiplicity 3 (4 with x^4);
//  - x y - 1, (x + 1)^5: x = -1, y = -1, where x + 1 restricted to the
//    curve x y = 1 vanishes to order 5: multiplicity 5;
//  - x^2 - 1, (y - x)^6: x = 1 or -1 and y = x; in the local coordinates
//    x - 1 (or x + 1) and y - x the ideal is (u, v^6): two roots of
//    multiplicity 6, the 12 of the total degree, none at infinity
//    (x = z = 0 leaves y^6 = 0);
//  - (x - 1)^a, (y - 2)^b: the ideal of (1, 2) is ((x - 1)^a, (y - 2)^b),
//    whose local ring is spanned by (x - 1)^i (y - 2)^j, i < a and j < b:
//    multiplicity a b, the total degree (8, 25 and 12 below);
//  - y = x^2 - 2 x + 2 and y = 2 x^2 - 4 x + 3: their difference is
//    (x - 1)^2, so (1, 1), where the parabolas touch, is a double root;
//  - the sparse systems in five unknowns: their root counts are 76 and 112,
//    and so many distinct roots (written on other seeds) are all of them.
std::vector<row> table() {
  const cplx zero = 0.0, one = 1.0;
  const equations fivefold = {"x*y - 1", power_of_sum("x", 1, "", 5)};
  const equations eightfold = {"x*y - 1", power_of_sum("x", 1, "", 8)};
  const equations cusp = {"y^2 - x^3", "x + 2*y"};
  const equations sixfolds = {"x^2 - 1", power_of_sum("y", -1, "x", 6)};
  const equations fourfold_by_twofold = {power_of_sum("x", -1, "", 4), "y^2 - 4*y + 4"};
  const equations fivefold_by_fivefold = {power_of_sum("x", -1, "", 5),
                                          "y^5 - 10*y^4 + 40*y^3 - 80*y^2 + 80*y - 32"};
  const equations sixfold_by_twofold = {power_of_sum("x", -1, "", 6), "y^2 - 4*y + 4"};
  const equations sparse = {
      "-1.9933 + 0.4969*x3 + 1.9122*x3*x5 - 0.5294*x3*x4 - 0.6413*x2*x5^2 - 1.1590*x2*x3*x4",
      "-0.7498 + 0.4858*x2*x4*x5 - 1.3459*x1 + 0.7873*x1*x4 - 1.7946*x1*x3*x4 - 1.3151*x1*x2*x5",
      "1.4645 - 0.4576*x4 - 0.7604*x4*x5 - 0.9905*x4^2*x5 - 0.6591*x3^3 - 0.5149*x1^2*x2",
      "-1.5895 + 0.1999*x5 - 1.2878*x4 + 0.7836*x1*x4 - 1.8526*x1*x2*x5 - 0.8938*x1*x2*x4",
      "1.6970 - 0.5432*x4 - 1.2431*x3*x4 + 0.9941*x2*x4 + 1.6482*x2*x3*x4 - 1.9733*x1*x5"};
  const equations sparse_blow_up = {
      "1.2739 + 0.7233*x5 + 0.7842*x1*x2*x4 + 1.6785*x1^2*x2*x3*x4",
      "-1.9374 - 0.9936*x2^2*x4*x5^2 + 1.0543*x1*x5 + 1.3699*x1^2*x4",
      "1.0004 - 1.3383*x3*x4*x5^3 + 1.7650*x1*x3*x5^3 - 1.4450*x1*x3^2*x4^2",
      "0.5650 + 1.4898*x2*x4*x5 - 1.3413*x2*x3*x4^2*x5 + 0.2497*x1^2*x3*x4^2",
      "1.9702 - 0.1431*x2 + 0.4570*x2*x4^2 - 1.7196*x1*x3*x5"};
  const truth at_fivefold = multiple_roots({{5, {-one, -one}}});
  const truth at_eightfold = multiple_roots({{8, {-one, -one}}});
  const truth at_cusp = multiple_roots({{2, {zero, zero}}, {1, {cplx(-0.125), cplx(0.25)}}});
  const truth at_sixfolds = multiple_roots({{6, {one, one}}, {6, {-one, -one}}});
  return {
      {"katsura_6", katsura(6), 11, distinct_roots(64)},
      {"cyclic_5", cyclic(5), 12, distinct_roots(70)},
      {"cyclic_6", cyclic(6), 13, distinct_roots(156)},
      {"cyclic_7", cyclic(7), 14, distinct_roots(924)},
      {"cyclic_8", cyclic(8), 15, regular_roots(1152)},
      {"noon_5", noon(5), 16, distinct_roots(233)},
      {"chandra_8", chandra(8), 17, distinct_roots(128)},
      {"chandra_10", chandra(10), 22, distinct_roots(512)},
      // A seed on which one path grew to 1e11 half-way (t = 0.6), went on
      // along the chart onto a solution at infinity there, and was counted
      // at infinity: its root, of size 5e3, lost without a word.
      {"sparse_seed_3", sparse, 3, distinct_roots(76)},
      // A seed on which one path blew up half-way (t = 0.45) in every
      // track but the last round's, which stopped at t = 0.915, early in
      // the end game, with a size of 1e47, and was counted at infinity:
      // its root lost without a word.
      {"sparse_blow_up_seed_1", sparse_blow_up, 1, written_or_admitted(112)},
      {"triple_root", {"y - x^2", "y - x^2 - x^3"}, 18, multiple_roots({{3, {zero, zero}}})},
      {"fourfold_root", {"y - x^2", "y - x^2 - x^4"}, 19, multiple_roots({{4, {zero, zero}}})},
      {"fivefold_root", fivefold, 20, at_fivefold},
      // Seeds on which a path stopped near the fivefold root was once
      // counted at infinity after a track on the chart jumped.
      {"fivefold_root_seed_97", fivefold, 97, at_fivefold},
      {"fivefold_root_seed_219", fivefold, 219, at_fivefold},
      // Seeds on which one path of the eightfold root reached t = 1 and the
      // others stopped short of it, 3e-2 away, and that path was left out
      // of their cluster: no whole cycle, the root lost.
      {"eightfold_root_seed_450", eightfold, 450, at_eightfold},
      {"eightfold_root_seed_512", eightfold, 512, at_eightfold},
      // The cusp y^2 = x^3 and the line x = -2 y: the origin, of
      // multiplicity 2 (on the stable road), and the one root in the
      // torus, (x, y) = (1/4, -1/8), whose path once ended at the origin
      // on this seed and was counted into it (m : 3, one root lost).
      {"cusp_and_line_seed_7", cusp, 7, at_cusp},
      // Seeds on which the torus path, tracked again in the user's
      // coordinates, ended at the origin in every round.
      {"cusp_and_line_seed_486", cusp, 486, at_cusp},
      {"cusp_and_line_seed_530", cusp, 530, at_cusp},
      // A seed on which the torus path, tracked again on the chart from its
      // start, ended at the origin in every round.
      {"cusp_and_line_seed_640", cusp, 640, at_cusp},
      {"two_sixfold_roots", sixfolds, 21, at_sixfolds},
      // The double root that the scaling of the equations split into two
      // simple roots 3e-8 apart, once written as one simple root and a path
      // whose root may be missing.
      {"tangent_parabolas",
       {"y - x^2 + 2*x - 2", "y - 2*x^2 + 4*x - 3"},
       1,
       multiple_roots({{2, {one, one}}})},
      // Seeds on which the refinement of one path's end point stopped 1e-2
      // from a sixfold root, and its records were written apart.
      {"two_sixfold_roots_seed_412", sixfolds, 412, at_sixfolds},
      {"two_sixfold_roots_seed_495", sixfolds, 495, at_sixfolds},
      // A seed on which one point of the eightfold root (1, 2) looked
      // regular after its refinement (rco 0.42: every entry of the Jacobian
      // is small alike there), 1e-3 from the root, and was written beside
      // it (m : 1 and m : 7).
      {"fourfold_by_twofold_root_seed_21", fourfold_by_twofold, 21,
       multiple_roots({{8, {one, cplx(2.0)}}})},
      // Roots past eightfold, of the same kind: on these seeds every end
      // point (of multiplicity 25), or three of the twelve, looked regular
      // and was written as a root of its own.
      {"fivefold_by_fivefold_root_seed_8", fivefold_by_fivefold, 8,
       multiple_roots({{25, {one, cplx(2.0)}}})},
      {"sixfold_by_twofold_root_seed_2", sixfold_by_twofold, 2,
       multiple_roots({{12, {one, cplx(2.0)}}})},
  };
}

// The text of the input file: the number of polynomials, one a line.
std::string input_text(const equations& system) {
  std::string text = std::to_string(system.size()) + "\n";
  for (const std::string& e : system) text += " " + e + ";\n";
  return text;
}

std::string file_text(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One appended record: its multiplicity and its coordinates.
struct written {
  integer m = 0;
  std::vector<cplx> x;
};

struct outcome {
  std::string raised;  // the message of an exception out of the main, or empty
  std::string said;    // what the main wrote on the current output
  std::string report;  // the output file
  bool appended = false;
  std::vector<written> roots;
};

// The list appended to the input file after its system, read as the
// library reads a list.
void read_appended(const std::string& text, std::size_t system_size, outcome& o) {
  tf::file_type f;
  tf::open_string(f, text.substr(system_size));
  if (!quellix::file_scanning::scan_and_skip(f, "THE SOLUTIONS")) return;
  quellix::standard_complex_solutions::solution_list sols;
  quellix::standard_complex_solutions_io::get(f, sols);
  o.appended = true;
  for (auto t = sols; !sl::is_null(t); t = sl::tail_of(t)) {
    const auto& s = *sl::head_of(t);
    written w{s.m, {}};
    for (integer i = 1; i <= s.n; ++i) w.x.emplace_back(s.v(i).re, s.v(i).im);
    o.roots.push_back(std::move(w));
  }
  quellix::standard_complex_solutions::deep_clear(sols);
}

// The system solved as quellix_solve solves a file of several polynomials,
// in a module state as a new process has it, but for the seed and the
// threads; nothing is read from the current input.
outcome solve_as_a_user(const quellix::test_support::scratch_folder& dir, const std::string& system,
                        integer seed) {
  const std::string in = (dir / "input").string(), out = (dir / "output").string();
  std::ofstream(in, std::ios::binary) << system;
  quellix::library_initialisation::initialise_library();
  quellix::symbol_table::clear();
  quellix::continuation_parameters::initialise();
  quellix::standard_random_numbers::set_seed(seed);
  const quellix_test::threads_setting two("2");
  outcome o;
  tf::file_type nothing, screen;
  tf::open_string(nothing, "");
  tf::create_string(screen);
  {
    const tf::redirect_input reading(nothing);
    const tf::redirect_output writing(screen);
    try {
      bs::link_to_poly_sys p;
      tf::file_type file;
      bs::read_system(file, in, p);
      if (tf::is_open(file)) tf::close(file);
      if (p == nullptr) {
        o.raised = "the system did not read";
      } else {
        const integer n =
            quellix::standard_complex_polynomials::number_of_unknowns((*p)(p->first()));
        if (bs::linear_main(in, out, *p, n, true))
          bs::square_main(in, out, quellix::time_stamps::clock(), p, true);
      }
      read_appended(file_text(in), system.size(), o);
    } catch (const std::exception& e) {
      o.raised = e.what();
    }
  }
  o.said = screen.text();
  o.report = file_text(out);
  quellix::symbol_table::clear();
  return o;
}

// Whether a and b are one point: within tolerance of each other, relative
// to the size of a where it is above 1.
bool same_point(const std::vector<cplx>& a, const std::vector<cplx>& b, double tolerance) {
  double size = 1.0, apart = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    size = std::max(size, std::abs(a[i]));
    apart = std::max(apart, std::abs(a[i] - b[i]));
  }
  return apart <= tolerance * size;
}

constexpr double one_point = 1.0E-6;

// The number of distinct points among the records, each within one_point
// of the first of its kind.
std::size_t distinct_points(const std::vector<written>& roots) {
  std::vector<const std::vector<cplx>*> seen;
  for (const written& w : roots)
    if (std::none_of(seen.begin(), seen.end(),
                     [&](const auto* p) { return same_point(w.x, *p, one_point); }))
      seen.push_back(&w.x);
  return seen.size();
}

// The account of the paths on the report's line "Root count R : <parts>.",
// the parts "<k> <words>" separated by ", ": those that name roots
// written, paths on solution sets of positive dimension, paths at
// infinity, failed paths and roots that may be missing, and any other
// part, which the test cannot place.
struct path_account {
  bool present = false;
  long total = 0, written = -1, on_sets = 0, at_infinity = 0, failed = 0, missing = 0;
  bool missing_on_the_line = false;
  std::string unplaced;
};

path_account account_of(const std::string& report) {
  path_account a;
  std::istringstream lines(report);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("Root count ", 0) == 0) {
      a.present = true;
      a.total = std::atol(line.c_str() + 11);
      std::string rest = line.substr(line.find(" : ") + 3);
      if (!rest.empty() && rest.back() == '.') rest.pop_back();
      for (std::size_t b = 0; b < rest.size();) {
        const std::size_t e = std::min(rest.find(", ", b), rest.size());
        const std::string part = rest.substr(b, e - b);
        const long k = std::atol(part.c_str());
        const auto names = [&](const char* w) { return part.find(w) != std::string::npos; };
        if (names("written")) {
          a.written = k;
        } else if (names("positive dimension")) {
          a.on_sets = k;
        } else if (names("missing")) {
          a.missing_on_the_line = true;
          a.missing = k;
        } else if (names("infinity")) {
          a.at_infinity = k;
        } else if (names("failed")) {
          a.failed = k;
        } else {
          a.unplaced += "'" + part + "' ";
        }
        b = e + 2;
      }
    }
  }
  if (a.missing_on_the_line) return a;
  // Else the lines "<k> root(s) may be missing: ..." of the paths that
  // ended at roots that other paths reached; the line "At most <f> roots may
  // be missing" repeats the failed paths.
  lines.clear();
  lines.seekg(0);
  while (std::getline(lines, line))
    if (line.find(" may be missing: ") != std::string::npos && line.rfind("At most ", 0) != 0)
      a.missing += std::atol(line.c_str());
  return a;
}

std::string seed_and_said(const row& r, const outcome& o) {
  return std::string(r.name) + " on seed " + std::to_string(r.seed) + "\n" + o.said;
}

class SolveTable : public ::testing::TestWithParam<row> {};

TEST_P(SolveTable, WritesEveryRootWithItsMultiplicityAndAccountsForEveryPath) {
  const row& r = GetParam();
  const quellix::test_support::scratch_folder dir("qlx_table");
  const outcome o = solve_as_a_user(dir, input_text(r.system), r.seed);
  const std::string context = seed_and_said(r, o);
  ASSERT_EQ(o.raised, "") << context;
  ASSERT_TRUE(o.appended) << context << o.report;
  const std::vector<written>& roots = o.roots;

  const truth& t = r.expected;
  switch (t.of) {
    case truth::kind::distinct:
      EXPECT_EQ(distinct_points(roots), t.count) << context;
      break;
    case truth::kind::regular: {
      std::vector<written> regular;
      std::copy_if(roots.begin(), roots.end(), std::back_inserter(regular),
                   [](const written& w) { return w.m == 1; });
      EXPECT_EQ(regular.size(), t.count) << context;
      EXPECT_EQ(distinct_points(regular), regular.size()) << context;
      break;
    }
    case truth::kind::admitted: {
      const std::size_t distinct = distinct_points(roots);
      const path_account a = account_of(o.report);
      EXPECT_LE(distinct, t.count) << context;
      EXPECT_GE(static_cast<long>(distinct) + a.failed + a.missing, static_cast<long>(t.count))
          << context << "failed " << a.failed << ", may be missing " << a.missing << "\n"
          << o.report;
      break;
    }
    case truth::kind::multiple:
      EXPECT_EQ(roots.size(), t.count) << context;
      // Near each root one record, with its multiplicity (a cluster's
      // centre may be as far off as the ends of its paths, about
      // eps^(1/m); the roots lie 2 apart).
      for (const multiple_root& x : t.roots) {
        std::vector<integer> near;
        for (const written& w : roots)
          if (same_point(w.x, x.x, 1.0E-2)) near.push_back(w.m);
        EXPECT_EQ(near, std::vector<integer>{x.m}) << context;
      }
      break;
  }

  // R = the paths of the written roots (m of each record, 1 for m below 1)
  // + paths on solution sets of positive dimension + paths at infinity +
  // failed paths + roots that may be missing (from the line itself, else
  // from the other lines that say so); the roots written, where the line
  // names them, are counted as records or as their paths. The records on
  // sets (m : 0, one path each in paths) are those the line does not count
  // among the paths that ended at roots written; at least one path each
  // ended there.
  const path_account a = account_of(o.report);
  if (!a.present) return;
  long paths = 0;
  for (const written& w : roots) paths += std::max<integer>(w.m, 1);
  const long on_set_records = a.on_sets > 0 && a.written >= 0 ? paths - a.written : 0;
  EXPECT_LE(on_set_records, a.on_sets) << context << o.report;
  EXPECT_EQ(a.unplaced, "") << "parts of the Root count line not read\n" << o.report;
  EXPECT_EQ(a.total, paths - on_set_records + a.on_sets + a.at_infinity + a.failed + a.missing)
      << context << "paths of the written roots " << paths << ", on sets " << a.on_sets << " at "
      << on_set_records << " records, at infinity " << a.at_infinity << ", failed " << a.failed
      << ", may be missing " << a.missing << "\n"
      << o.report;
  EXPECT_TRUE(a.written < 0 || a.written == static_cast<long>(roots.size()) - on_set_records ||
              a.written == paths - on_set_records)
      << "roots written " << a.written << ": neither the " << roots.size() << " records nor their "
      << paths << " paths\n"
      << o.report;
}

INSTANTIATE_TEST_SUITE_P(KnownRoots, SolveTable, ::testing::ValuesIn(table()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace test_solve_table
