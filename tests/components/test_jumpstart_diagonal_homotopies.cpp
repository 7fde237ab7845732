// The jumpstart homotopies on witness set files written here: the reading
// protocol (one point at a time, rewinding, matching of the names), the
// descent one level down, the intersection by the diagonal cascade and the
// removal of the last slack unknown.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../common/scratch_folder.hpp"
#include "../common/text_capture.hpp"
#include "components/extrinsic_diagonal_homotopies_io.hpp"
#include "components/jumpstart_diagonal_homotopies.hpp"
#include "numbers/errors.hpp"
#include "numbers/file_scanning.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "witness_test_helpers.hpp"

namespace test_jumpstart_diagonal_homotopies {

using namespace witness_test;
namespace jdh = quellix::jumpstart_diagonal_homotopies;
namespace tf = quellix::text_files;
namespace scsio = quellix::standard_complex_solutions_io;
using link_to_poly_sys = quellix::standard_complex_poly_systems::link_to_poly_sys;
using quellix::symbol_table::link_to_array_of_symbols;
using quellix::test_support::scratch_folder;

// A point of a witness set file: t and the named coordinates (real parts).
struct point {
  double t;
  std::vector<std::pair<std::string, double>> x;
};

// A witness set file: the system text (count first), then "THE SOLUTIONS :"
// and a list with the header "len dim" and the points, or no list at all.
std::string witness_text(const std::string& system, bool list, int len, int dim,
                         const std::vector<point>& pts) {
  std::ostringstream s;
  s << system;
  if (!list) return s.str();
  s << "\nTHE SOLUTIONS :\n" << len << " " << dim << "\n" << std::string(75, '=') << "\n";
  int i = 0;
  for (const point& p : pts) {
    s << "solution " << ++i << " :\nt : " << p.t << " 0.0\nm : 1\nthe solution for t :\n";
    for (const auto& [name, v] : p.x) s << " " << name << " : " << v << " 0.0\n";
    s << "== err : 0.0 = rco : 1.0 = res : 0.0 ==\n";
  }
  return s.str();
}

void write_file(const std::string& name, const std::string& text) { std::ofstream(name) << text; }

std::string content(const std::string& name) {
  std::ifstream in(name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

template <class F>
std::string dialogue(const std::string& input, F action) {
  tf::file_type in;
  tf::open_string(in, input);
  tf::redirect_input guard(in);
  return text_capture::messages(action);
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// x = 1 - z, y = 2 + z on the slice x + y + z = 3.5: the witness point
// (0.5, 2.5, 0.5); one level down z = 0 gives (1, 2, 0). The slack name
// comes first in the file, so reading moves it last.
const std::string descent_system = "3\nzz1 + x - 1;\ny - 2 - zz1;\nx + y + zz1 - 3.5;\n";
const point tracked{1.0, {{"x", 0.5}, {"y", 2.5}, {"zz1", 0.5}}};     // t = 1 stored
const point on_target{0.0, {{"x", 1.0}, {"y", 2.0}, {"zz1", 1e-8}}};  // |z| exactly 1e-8

// The elapsed time of the timing report, which no two runs share.
std::string without_time(std::string text) {
  const std::string label = "The elapsed time in seconds was ";
  for (auto at = text.find(label); at != std::string::npos; at = text.find(label, at + 1))
    text.replace(at + label.size(), text.find('\n', at) - at - label.size(), "...");
  return text;
}

// Two witness sets read by read_two_witness_sets from the named files.
struct two_sets {
  tf::file_type f1, f2;
  link_to_poly_sys p1, p2;
  natural n1 = 0, n2 = 0, k1 = 0, k2 = 0, d1 = 0, d2 = 0;
  link_to_array_of_symbols s1, s2;

  void read(const std::string& first, const std::string& second) {
    (void)dialogue(first + "\n" + second + "\n", [&] {
      jdh::read_two_witness_sets(f1, f2, p1, p2, n1, n2, k1, k2, d1, d2, s1, s2);
    });
  }
};

// The reading protocol on one file: dimension and degree, the points one
// at a time, the rewind that gives the first point again, and the refusal
// of a header whose points do not fit the system.
TEST(JumpstartReading, WitnessSetReadOnePointAtATime) {
  scratch_folder folder("jdhr");
  const std::string in = (folder / "w").string();
  write_file(in, witness_text(descent_system, true, 2, 3, {tracked, on_target}));
  tf::file_type file;
  link_to_poly_sys p;
  natural n = 0, k = 0, d = 0;
  const std::string said = dialogue(in + "\n", [&] { jdh::read_witness_set(file, p, n, k, d); });
  EXPECT_EQ(said.rfind("\nReading the name of a file for a witness set.\n", 0), 0u) << said;
  EXPECT_NE(said.find("\ntotal number of equations and variables : 3\n"
                      "dimension of the witness set : 1\n"),
            std::string::npos)
      << said;
  EXPECT_EQ((std::vector<natural>{n, k, d}), (std::vector<natural>{3, 1, 2}));
  EXPECT_EQ(names(), (std::vector<std::string>{"y", "x", "zz1"}));  // zz1 swapped last
  auto first = scsio::read_next(file, n);
  EXPECT_DOUBLE_EQ(first->v(3).re, 0.5);  // placed by name: zz1 is last
  auto second = scsio::read_next(file, n);
  EXPECT_DOUBLE_EQ(second->v(3).re, 1e-8);
  natural d2 = 0, n2 = 0;
  jdh::reset_to_reread_solutions(file, d2, n2);
  EXPECT_EQ(d2, d);
  EXPECT_EQ(n2, n);
  EXPECT_DOUBLE_EQ(scsio::read_next(file, n)->v(3).re, 0.5);
  tf::close(file);

  // No "SOLUTIONS" line, no slack names: degree 0, dimension 0, and n the
  // number of unknowns of the system.
  write_file(in, "2\nx - 1;\ny - 2;\n");
  const std::string none = dialogue(in + "\n", [&] { jdh::read_witness_set(file, p, n, k, d); });
  EXPECT_NE(none.find("dimension of the witness set : 0\nfound no solutions in the input file\n"),
            std::string::npos)
      << none;
  EXPECT_EQ((std::vector<natural>{n, k, d}), (std::vector<natural>{2, 0, 0}));
  tf::close(file);

  write_file(in, witness_text(descent_system, true, 1, 2, {tracked}));
  (void)dialogue(in + "\n", [&] {
    EXPECT_THROW(jdh::read_witness_set(file, p, n, k, d), quellix::data_error);
  });
}

// test_read_next shows a point, its residuals and the question; the first
// answer other than y ends the loop, and the second set counts from 1.
TEST(JumpstartReading, TestReadNextOnTwoSets) {
  scratch_folder folder("jdht");
  const std::string in = (folder / "w").string();
  write_file(in, witness_text(descent_system, true, 2, 3, {tracked, on_target}));
  two_sets w;
  w.read(in, in);
  ASSERT_TRUE(w.s1 && w.s2);
  const std::string said =
      dialogue("y\nn\nn\n", [&] { jdh::test_read_next(w.f1, w.f2, w.n1, w.n2, *w.p1, *w.p2); });
  EXPECT_EQ(occurrences(said, " of the 1st witness set :\n"), 2u) << said;
  EXPECT_EQ(occurrences(said, " of the 2nd witness set :\n"), 1u) << said;
  EXPECT_NE(said.find("\nSolution 2 of the 1st witness set :\n"), std::string::npos);
  EXPECT_NE(said.find("\nSolution 1 of the 2nd witness set :\n"), std::string::npos);
  EXPECT_EQ(occurrences(said, "Residual vector :\n"), 3u);
}

// The matching of a second set to the order of the first: the permuted
// unknowns of p2, the names of the table and the array returned, and the
// refusal of names without a match, which leaves p2 and the table alone.
TEST(JumpstartReading, MatchSymbols) {
  const auto array = [](const std::vector<std::string>& v) {
    set_names(v);
    return quellix::extrinsic_diagonal_homotopies_io::get_link_to_symbols();
  };
  const link_to_array_of_symbols s1 = array({"x", "y", "zz1"});
  // Same names in the same order: p2 unchanged, s1 itself returned.
  poly_sys p2 = system_in({"x", "y", "zz1"}, 1, "x + 2*y^2 + zz1;");
  const poly before = p2(1);
  link_to_array_of_symbols r = jdh::match_symbols(3, 3, 1, 1, p2, s1, array({"x", "y", "zz1"}));
  EXPECT_EQ(r, s1);
  EXPECT_TRUE(scp::equal(p2(1), before));
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y", "zz1"}));
  // Swapped ambient names and one more slack name: the first m in the order
  // of s1, then the embedding names of the second set.
  p2 = system_in({"y", "x", "zz1", "zz2"}, 1, "y - 5 + x^2*zz2;");
  r = jdh::match_symbols(3, 4, 1, 2, p2, s1, array({"y", "x", "zz1", "zz2"}));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->length(), 4);
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y", "zz1", "zz2"}));
  EXPECT_EQ(scp::degree(p2(1), 1), 2);  // x
  EXPECT_EQ(scp::degree(p2(1), 2), 1);  // y
  EXPECT_EQ(scp::degree(p2(1), 4), 1);  // zz2
  // Unmatched: a name not in the first set, or other numbers of ambient
  // unknowns.
  for (const auto& [v, n2, k2] : {std::tuple{std::vector<std::string>{"x", "w", "zz1"}, 3, 1},
                                  std::tuple{std::vector<std::string>{"x", "y", "z"}, 3, 0}}) {
    p2 = system_in(v, 1, "x + 2*" + v[1] + ";");
    const link_to_array_of_symbols s2 = array(v);
    const poly kept = p2(1);
    const std::string said = text_capture::messages([&] {
      EXPECT_THROW((void)jdh::match_symbols(3, n2, 1, k2, p2, s1, s2), quellix::constraint_error);
    });
    EXPECT_EQ(said, "Exception raised in Jumpstart_Diagonal_Homotopies\nin Match_Symbols\n");
    EXPECT_TRUE(scp::equal(p2(1), kept));
    EXPECT_EQ(names(), v);
  }
}

// The descent: a point with |z| > 1e-8 is tracked from t = 0 although its
// file stores t = 1, a point with |z| = 1e-8 starts at t = 1 and is only
// corrected, only the d points of the header are read, and the report flag
// changes the screen only.
TEST(JumpstartDescent, PointsReadTrackedAndWrittenOneAtATime) {
  scratch_folder folder("jdhd");
  const std::string in = (folder / "w").string();
  write_file(in, witness_text(descent_system, true, 2, 3, {tracked, on_target, tracked}));
  std::vector<std::string> outputs;
  for (const char* answer : {"y", "n"}) {
    const std::string out = (folder / answer).string();
    quellix::standard_random_numbers::set_seed(5);
    const std::string said = dialogue(in + "\n" + out + "\n0\n0\n" + answer + "\n",
                                      [] { jdh::jumpstart_cascade_homotopy(); });
    EXPECT_EQ(said.rfind("\nJumpstarting a cascade homotopy to go down one level.\n", 0), 0u);
    const std::string text = content(out);
    EXPECT_NE(text.find("TITLE : target system in the cascade one level down\n"),
              std::string::npos);
    EXPECT_NE(text.find("THE SOLUTIONS :\n2 3\n" + std::string(75, '=') + "\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("== 1 ="), std::string::npos);
    EXPECT_NE(text.find("== 2 ="), std::string::npos);
    EXPECT_EQ(text.find("== 3 ="), std::string::npos);
    EXPECT_NE(text.find("Number of regular solutions  : 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("tracking 2 paths"), std::string::npos);
    // The tracked path takes steps, the point on the target none.
    const std::size_t first = text.find("== 1 ="), second = text.find("== 2 =");
    EXPECT_EQ(text.substr(first, text.find('\n', first) - first).find("#step :   0"),
              std::string::npos);
    EXPECT_NE(text.substr(second, text.find('\n', second) - second).find("#step :   0"),
              std::string::npos)
        << text;
    if (std::string(answer) == "y") {
      EXPECT_NE(said.find(" > "), std::string::npos) << said;
      EXPECT_NE(said.find(" path 1  regular\n"), std::string::npos) << said;
      EXPECT_NE(said.find(" <= "), std::string::npos);
      EXPECT_NE(said.find(" no path 2  regular\n"), std::string::npos) << said;
    } else {
      EXPECT_EQ(said.find("Start solution with |z| ="), std::string::npos);
    }
    outputs.push_back(text.substr(0, text.find("Number of path failures")));
  }
  EXPECT_EQ(outputs[0], outputs[1]);
}

// d = 0: the head of the empty list, zero counts, "tracking 0 paths".
TEST(JumpstartDescent, NoPointsNoPaths) {
  scratch_folder folder("jdh0");
  const std::string in = (folder / "w").string(), out = (folder / "o").string();
  write_file(in, witness_text(descent_system, true, 0, 3, {}));
  (void)dialogue(in + "\n" + out + "\n0\n0\nn\n", [] { jdh::jumpstart_cascade_homotopy(); });
  const std::string text = content(out);
  EXPECT_EQ(without_time(text), text_capture::golden("jumpstart_descent_no_points.expected"));
  EXPECT_NE(text.find("THE SOLUTIONS :\n0 3\n" + std::string(75, '=') +
                      "\nNumber of path failures      : 0\nNumber of regular solutions  : 0\n"
                      "Number of singular solutions : 0\n\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("tracking 0 paths"), std::string::npos);
}

// Points that lie on E' already (|z| <= 1e-8) follow no path: every one of
// them is corrected at t = 1, numbered, classified and counted.
TEST(JumpstartDescent, PointsOnTheTargetFollowNoPath) {
  scratch_folder folder("jdha");
  const std::string in = (folder / "w").string(), out = (folder / "o").string();
  const point on_slice{0.0, {{"x", 1.0}, {"y", 2.0}, {"zz1", 0.0}}};
  write_file(in, witness_text(descent_system, true, 2, 3, {on_target, on_slice}));
  const std::string said =
      dialogue(in + "\n" + out + "\n0\n0\ny\n", [] { jdh::jumpstart_cascade_homotopy(); });
  EXPECT_EQ(occurrences(said, " no path "), 2u) << said;
  EXPECT_EQ(said.find(" > "), std::string::npos);
  const std::string text = content(out);
  for (const std::string k : {"1", "2"}) {
    const std::size_t at = text.find("== " + k + " =");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NE(text.substr(at, text.find('\n', at) - at).find("#step :   0"), std::string::npos)
        << text;
  }
  EXPECT_NE(text.find("Number of regular solutions  : 2\n"), std::string::npos) << text;
}

// Without slack unknowns (k = 0) the last equation gives way to the one of
// the last unknown, y = 0, and the point is tracked to (3, 0).
TEST(JumpstartDescent, WitnessSetWithoutSlackUnknowns) {
  scratch_folder folder("jdhk");
  const std::string in = (folder / "w").string(), out = (folder / "o").string();
  write_file(in, witness_text("2\nx + y - 3;\nx - y - 1;\n", true, 1, 2,
                              {{0.0, {{"x", 2.0}, {"y", 1.0}}}}));
  const std::string said =
      dialogue(in + "\n" + out + "\n0\n0\ny\n", [] { jdh::jumpstart_cascade_homotopy(); });
  EXPECT_NE(said.find("dimension of the witness set : 0\n"), std::string::npos) << said;
  EXPECT_NE(said.find(" > "), std::string::npos) << said;
  EXPECT_NE(said.find(" path 1  regular\n"), std::string::npos) << said;
  tf::file_type file;
  tf::open(file, tf::file_mode::in_file, out);
  ASSERT_TRUE(quellix::file_scanning::scan_and_skip(file, "THE SOLUTIONS"));
  natural len = 0, dim = 0;
  scsio::read_first(file, len, dim);
  ASSERT_EQ(len, 1u);
  const auto end = scsio::read_next(file, dim);
  EXPECT_NEAR(end->v(1).re, 3.0, 1e-10);
  EXPECT_NEAR(end->v(2).re, 0.0, 1e-10);
  EXPECT_DOUBLE_EQ(end->t.re, 1.0);
}

// The entry points on an open file refuse a header whose points do not
// fit the system, before a point is read or a file written.
TEST(JumpstartDescent, EntryPointsOnAnOpenFileCheckTheHeader) {
  scratch_folder folder("jdhh");
  const std::string in = (folder / "w").string(), out = (folder / "o").string();
  write_file(in, witness_text(descent_system, true, 1, 2, {{0.0, {{"x", 1.0}, {"y", 2.0}}}}));
  for (const bool descent : {true, false}) {
    tf::file_type file, outfile;
    tf::open(file, tf::file_mode::in_file, in);
    tf::create(outfile, tf::file_mode::out_file, out);
    poly_sys e(1, 3);
    natural n = 0;
    st::clear();
    st::init(3);
    quellix::standard_complex_poly_systems_io::get(file, n, e);
    (void)text_capture::messages([&] {
      if (descent)
        EXPECT_THROW(jdh::jumpstart_cascade_homotopy(file, outfile, e), quellix::data_error);
      else
        EXPECT_THROW(jdh::jumpstart_diagonal_homotopy(file, outfile, e), quellix::data_error);
    });
    tf::close(outfile);
    EXPECT_EQ(content(out), "") << descent;
  }
}

// The intersection of a curve (dimension 1, degree 2) and a set of
// dimension 0 and degree 3: path p is the product of point i of A and
// point j of B, p = (i - 1) 3 + j, whichever file is read first; B's file
// is rewound once, right after the third start solution.
// A curve of dimension 1 (up to three points) and a set of dimension 0 (up
// to three points), whose files hold the first len of them.
const std::string curve_system = "3\nx^2 - 1 + zz1;\ny - 2*x + 0.3*zz1;\nx + y + zz1 - 0.5;\n";
const std::vector<point> curve_points = {{0.0, {{"x", 0.9}, {"y", 1.7}, {"zz1", 0.1}}},
                                         {0.0, {{"x", -1.1}, {"y", -2.1}, {"zz1", -0.2}}},
                                         {0.0, {{"x", -0.9}, {"y", -1.7}, {"zz1", 0.2}}}};
const std::string cubic_system = "2\nx^3 - 1;\ny - 1;\n";
const std::vector<point> cubic_points = {{0.0, {{"x", 1.0}, {"y", 1.0}}},
                                         {0.0, {{"x", -0.5}, {"y", 1.0}}},
                                         {0.0, {{"x", -0.4}, {"y", 1.0}}}};

std::string curve_file(int len) { return witness_text(curve_system, true, len, 3, curve_points); }
std::string cubic_file(int len) { return witness_text(cubic_system, true, len, 2, cubic_points); }

TEST(JumpstartIntersection, PathsEnumerateThePairsOfPoints) {
  scratch_folder folder("jdhi");
  const std::string a = (folder / "a").string(), b = (folder / "b").string();
  write_file(a, curve_file(2));
  write_file(b, cubic_file(3));
  for (const bool a_first : {true, false}) {
    const std::string out = (folder / (a_first ? "o1" : "o2")).string();
    const std::string files = a_first ? a + "\n" + b + "\n" : b + "\n" + a + "\n";
    quellix::standard_random_numbers::set_seed(3);
    const std::string said =
        dialogue(files + out + "\n0\n0\ny\n", [] { jdh::jumpstart_diagonal_homotopy(); });
    EXPECT_NE(said.find("Intersecting sets of dimension 1 and 0 of degrees 2 and 3.\n"),
              std::string::npos)
        << said;
    std::size_t at = 0;
    for (const char* line :
         {"Solution path 1x1 = 1", "Solution path 1x2 = 2",
          "Resetting second solution file for next solution 4.\nSolution path 1x3 = 3",
          "Solution path 2x1 = 4", "Solution path 2x2 = 5", "Solution path 2x3 = 6"}) {
      at = said.find(line, at);
      ASSERT_NE(at, std::string::npos) << line << "\n" << said;
    }
    EXPECT_EQ(occurrences(said, "Resetting"), 1u);
    const std::string text = content(out);
    EXPECT_NE(text.find("TITLE : start system to start diagonal homotopy cascade\n"),
              std::string::npos);
    for (int p = 1; p <= 6; ++p)
      EXPECT_NE(text.find("== " + std::to_string(p) + " ="), std::string::npos) << p;
    EXPECT_EQ(text.find("== 7 ="), std::string::npos);
    EXPECT_NE(text.find("tracking 6 paths"), std::string::npos);
  }
}

// The file of B is rewound right after the start solution that uses its
// last point, while points of A remain: after every path but the last when
// dB = 1, never when dA = 1. On equal dimensions the first set read plays
// A. The output file is the same whatever the answer on progress.
TEST(JumpstartIntersection, FileOfBRewoundAfterItsLastPoint) {
  scratch_folder folder("jdhw");
  const std::string a = (folder / "a").string(), b = (folder / "b").string();
  const std::string c = (folder / "c").string();
  write_file(c,
             witness_text("2\nx^2 - 4;\ny + 1;\n", true, 2, 2,
                          {{0.0, {{"x", 2.0}, {"y", -1.0}}}, {0.0, {{"x", -2.0}, {"y", -1.0}}}}));
  const struct {
    std::string first, second;
    int curve, cubic;         // the numbers of points of the files a and b
    int da, db;               // the degrees of A and B
    std::vector<int> resets;  // the numbers of the solutions after a rewind
  } cases[] = {{a, b, 3, 1, 3, 1, {2, 3}},
               {a, b, 1, 3, 1, 3, {}},
               {b, a, 2, 3, 2, 3, {4}},  // a plays A, the first file is rewound
               {b, c, 0, 3, 3, 2, {3, 5}},
               {c, b, 0, 3, 2, 3, {4}}};
  int run = 0;
  for (const auto& k : cases) {
    ++run;
    write_file(a, curve_file(k.curve));
    write_file(b, cubic_file(k.cubic));
    std::vector<std::string> outputs;
    for (const char* answer : {"y", "n"}) {
      const std::string out = (folder / (answer + std::to_string(run))).string();
      quellix::standard_random_numbers::set_seed(17);
      const std::string said =
          dialogue(k.first + "\n" + k.second + "\n" + out + "\n0\n0\n" + answer + "\n",
                   [] { jdh::jumpstart_diagonal_homotopy(); });
      const std::string tag = k.first + " " + std::to_string(k.da) + "x" + std::to_string(k.db);
      if (std::string(answer) == "y") {
        EXPECT_EQ(occurrences(said, "Resetting"), k.resets.size()) << tag << "\n" << said;
        for (int r : k.resets) {
          const std::string line = "Resetting second solution file for next solution " +
                                   std::to_string(r) + ".\nSolution path " +
                                   std::to_string((r - 2) / k.db + 1) + "x" + std::to_string(k.db) +
                                   " = " + std::to_string(r - 1) + " ";
          EXPECT_NE(said.find(line), std::string::npos) << tag << "\n" << line << "\n" << said;
        }
        const int total = k.da * k.db;
        const std::string last = "Solution path " + std::to_string(k.da) + "x" +
                                 std::to_string(k.db) + " = " + std::to_string(total) + " ";
        EXPECT_NE(said.find(last), std::string::npos) << tag << "\n" << said;
      } else {
        EXPECT_EQ(said.find("Solution path"), std::string::npos);
        EXPECT_EQ(said.find("Resetting"), std::string::npos);
      }
      outputs.push_back(without_time(content(out)));
    }
    EXPECT_EQ(outputs[0], outputs[1]);
  }
}

// A total of 0 paths: the head of the empty list with the dimension of the
// cascade, zero counts and "tracking 0 paths"; nothing is tracked.
TEST(JumpstartIntersection, NoPathsWithoutPoints) {
  scratch_folder folder("jdhn");
  const std::string a = (folder / "a").string(), b = (folder / "b").string();
  const std::string out = (folder / "o").string();
  write_file(a, curve_file(2));
  write_file(b, cubic_file(0));
  const std::string said = dialogue(a + "\n" + b + "\n" + out + "\n0\n0\ny\n",
                                    [] { jdh::jumpstart_diagonal_homotopy(); });
  EXPECT_NE(said.find("The dimension of the cascade : 4\n"), std::string::npos) << said;
  EXPECT_EQ(said.find("Solution path"), std::string::npos);
  const std::string text = without_time(content(out));
  EXPECT_NE(
      text.find("THE SOLUTIONS :\n0 4\n" + std::string(75, '=') +
                "\nNumber of path failures      : 0\nNumber of regular solutions  : 0\n"
                "Number of singular solutions : 0\n\nTIMING INFORMATION for tracking 0 paths\n"
                "The elapsed time in seconds was ...\n"),
      std::string::npos)
      << text;
}

// enumerate_products goes through the products of the paths in their
// order, the file of B rewound after its last point while points of A
// remain.
TEST(JumpstartIntersection, EnumerateProductsInTheOrderOfThePaths) {
  scratch_folder folder("jdhe");
  const std::string a = (folder / "a").string(), b = (folder / "b").string();
  write_file(a, curve_file(2));
  write_file(b, cubic_file(3));
  two_sets w;
  w.read(a, b);
  const link_to_array_of_symbols s = jdh::match_symbols(w.n1, w.n2, w.k1, w.k2, *w.p2, w.s1, w.s2);
  const std::string said = text_capture::messages(
      [&] { jdh::enumerate_products(w.f1, w.f2, w.n1, w.n2, w.k1, w.k2, w.d1, w.d2, *s); });
  EXPECT_EQ(said, text_capture::golden("jumpstart_enumerate_products.expected"));
  // Both files stand behind their last point.
  (void)text_capture::messages(
      [&] { EXPECT_THROW((void)scsio::read_next(w.f2, w.n2, *s), quellix::error); });
}

// remove_last_slack_variable on the witness set file in, whose system of
// L equations is read first; returns the screen, out holds the output file.
std::string remove_slack(const std::string& in, const std::string& out, natural L) {
  tf::file_type file, outfile;
  tf::open(file, tf::file_mode::in_file, in);
  tf::create(outfile, tf::file_mode::out_file, out);
  poly_sys p(1, static_cast<integer>(L));
  natural n = 0;
  st::clear();
  st::init(L);
  quellix::standard_complex_poly_systems_io::get(file, n, p);
  const std::string said =
      text_capture::messages([&] { jdh::remove_last_slack_variable(file, outfile, p); });
  tf::close(outfile);
  tf::close(file);
  return said;
}

// The removal of the last slack unknown: L - 1 equations, one coordinate
// fewer, no slack name among the first L - 1; no slack unknown writes
// nothing; an empty list has the dimension L - 1.
TEST(JumpstartRemoval, LastSlackVariableRemoved) {
  scratch_folder folder("jdhs");
  const std::string in = (folder / "w").string(), out = (folder / "o").string();
  const std::string system = "3\nzz1 + x - 1;\ny - 2 - zz1;\nzz1;\n";
  for (const int len : {2, 0}) {
    std::vector<point> pts;
    if (len > 0) pts = {tracked, on_target};
    write_file(in, witness_text(system, true, len, 3, pts));
    const std::string said = remove_slack(in, out, 3);
    EXPECT_NE(said.find("dimension of the witness set : 1\n"), std::string::npos);
    EXPECT_NE(said.find("degree of the witness set : " + std::to_string(len) + "\n"),
              std::string::npos)
        << said;
    const std::string text = content(out);
    EXPECT_EQ(text.rfind(" 2\n", 0), 0u) << text;
    EXPECT_EQ(text.find("zz1"), std::string::npos) << text;
    EXPECT_NE(text.find("\nTHE SOLUTIONS :\n" + std::to_string(len) + " 2\n"), std::string::npos)
        << text;
    if (len > 0) {
      EXPECT_EQ(text, text_capture::golden("jumpstart_last_slack_removed.expected"));
    }
  }
  // Points of another length than the system's unknowns are refused, and
  // the output file holds the shortened system alone.
  write_file(in, witness_text(system, true, 1, 2, {{0.0, {{"x", 1.0}, {"y", 2.0}}}}));
  EXPECT_THROW((void)remove_slack(in, out, 3), quellix::data_error);
  EXPECT_EQ(content(out).find("THE SOLUTIONS"), std::string::npos);
  write_file(in, "2\nx - 1;\ny - 2;\n");
  const std::string said = remove_slack(in, out, 2);
  EXPECT_NE(said.find("dimension of the witness set : 0\nno slack variables to remove ...\n"),
            std::string::npos);
  EXPECT_EQ(content(out), "");
}

TEST(JumpstartRemoval, AskForMonitor) {
  bool answer = false;
  EXPECT_EQ(dialogue("y\n", [&] { answer = jdh::ask_for_monitor(); }),
            "\nDo you want to see the progress of the tracking on screen ? (y/n) ");
  EXPECT_TRUE(answer);
  (void)dialogue("n\n", [&] { answer = jdh::ask_for_monitor(); });
  EXPECT_FALSE(answer);
}

}  // namespace test_jumpstart_diagonal_homotopies
