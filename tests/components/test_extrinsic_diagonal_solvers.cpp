// The collapse of diagonal systems and the drivers of diagonal cascades.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../common/scratch_folder.hpp"
#include "../common/text_capture.hpp"
#include "components/extrinsic_diagonal_homotopies_io.hpp"
#include "components/extrinsic_diagonal_solvers.hpp"
#include "components/witness_sets.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_system_and_solutions_io.hpp"
#include "witness_test_helpers.hpp"

namespace test_extrinsic_diagonal_solvers {

using namespace witness_test;
namespace eds = quellix::extrinsic_diagonal_solvers;
namespace ws = quellix::witness_sets;
namespace scs = quellix::standard_complex_solutions;
namespace tf = quellix::text_files;
using quellix::constraint_error;
using link_to_poly_sys = quellix::standard_complex_poly_systems::link_to_poly_sys;

// The diagonal system of the two copies of (x, y) with two slack unknowns:
// an equation of each set, the two diagonal equations and two slack
// equations, in the names given (which become the table).
poly_sys diagonal_system(const std::vector<std::string>& vars, const std::string& text, natural m) {
  return system_in(vars, m, text);
}

// One solution whose coordinates are 1, 2, ... in table order.
solution_list counting_solution(integer n) {
  solution s = record(n, 0.0);
  // Each coordinate carries its own table place as its value, so after a collapse or a permutation
  // the value tells where the coordinate came from. The caller clears the list with deep_clear.
  for (integer i = 1; i <= n; ++i) s.v(i) = {static_cast<double>(i), 0.0};
  return list_of({s});
}

// The polynomials without their d slack unknowns, written in the names of
// the table's first n places (a dummy equation becomes ";").
std::vector<std::string> without_slack(const poly_sys& q, natural d) {
  std::vector<std::string> r;
  // A null polynomial is reported as 0 and is not passed to remove_embedding, which keeps an
  // unused slot apart from a dummy equation written as ";".
  for (const poly& f : q)
    r.push_back(f.is_null() ? "0" : strings::write(ws::remove_embedding(f, d)));
  return r;
}

class DiagonalCollapse : public ::testing::Test {
 protected:
  // The slack coefficients of a collapsed system are drawn at random. The fixed seed makes runs
  // repeatable, and the tests check moduli and term counts, not the coefficients themselves.
  void SetUp() override { quellix::standard_random_numbers::set_seed(99); }
  // Once x2 is identified with x1 and y2 with y1, the third and fourth equations vanish, which
  // leaves two equations of the sets and the two slack equations.
  const std::string equations =
      "x1^2 + y1 - 1 + zz1; x2 + y2^2 - 2 + zz2; x1 - x2; y1 - y2; zz1; zz2;";
};

TEST_F(DiagonalCollapse, InterleavedCopiesCollapseOntoTheFirst) {
  const poly_sys p = diagonal_system({"x1", "x2", "y1", "y2", "zz1", "zz2"}, equations, 6);
  solution_list sols = counting_solution(6);
  link_to_poly_sys q;
  eds::collapse_system(p, sols, 2, 0, q);
  // The table is part of the result: the suffix 1 is dropped from the first copy, the second copy
  // is gone, and the slack names follow. The polynomials of q are read in these names.
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y", "zz1", "zz2"}));
  ASSERT_TRUE(q);
  // Two unknowns and two slack unknowns give 2 + 2 = 4 slots.
  ASSERT_EQ(q->length(), 4);
  EXPECT_EQ(without_slack(*q, 2),
            (std::vector<std::string>{"x^2 + y - 1;", "y^2 + x - 2;", ";", ";"}));
  // The first equation came in with zz1 alone and the second with zz2 alone. Both now have a term
  // in each slack unknown with a coefficient of modulus 1, so the old slack terms were replaced
  // and not carried over.
  for (integer i = 1; i <= 2; ++i) {
    EXPECT_NEAR(modulus(coeff_at((*q)(i), {0, 0, 1, 0})), 1.0, 1.0E-14);
    EXPECT_NEAR(modulus(coeff_at((*q)(i), {0, 0, 0, 1})), 1.0, 1.0E-14);
  }
  EXPECT_EQ(exponents((*q)(3)), (std::vector<std::vector<natural>>{{0, 0, 1, 0}}));
  EXPECT_EQ(exponents((*q)(4)), (std::vector<std::vector<natural>>{{0, 0, 0, 1}}));
  const auto r = records(sols);
  ASSERT_EQ(r.size(), 1u);
  ASSERT_EQ(r[0].n, 4);
  // The kept coordinates are those of the first copy: x1 stood at place 1 and y1 at place 3. The
  // slack coordinates, 5 and 6 on input, are set to zero.
  EXPECT_TRUE(same(r[0].v(1), {1.0, 0.0}));  // x1
  EXPECT_TRUE(same(r[0].v(2), {3.0, 0.0}));  // y1
  EXPECT_TRUE(same(r[0].v(3), {0.0, 0.0}));
  EXPECT_TRUE(same(r[0].v(4), {0.0, 0.0}));
  // A fresh record holds the values that the input solution started with, so these comparisons
  // show that everything besides the coordinates is carried over unchanged.
  const solution model = record(6, 0.0);
  EXPECT_TRUE(same(r[0].t, model.t));
  EXPECT_EQ(r[0].m, model.m);
  EXPECT_EQ(r[0].err, model.err);
  EXPECT_EQ(r[0].rco, model.rco);
  EXPECT_EQ(r[0].res, model.res);
  scs::deep_clear(sols);
  // The diagonal system itself is left as it was.
  EXPECT_EQ(p.length(), 6);
  // The third equation is x1 - x2, which vanishes in the collapse. It is still there in p, so the
  // substitution was made on a copy.
  EXPECT_FALSE(p(3).is_null());
}

TEST_F(DiagonalCollapse, SecondCopyInAnotherOrderGivesTheSameEquations) {
  // The second copy is listed as y2, x2 while the first is x1, y1. The copies have to be paired by
  // name: pairing by position would put y2 on x and give other equations.
  const poly_sys p = diagonal_system({"x1", "y1", "y2", "x2", "zz1", "zz2"}, equations, 6);
  solution_list sols = counting_solution(6);
  link_to_poly_sys q;
  eds::collapse_system(p, sols, 2, 0, q);
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y", "zz1", "zz2"}));
  EXPECT_EQ(without_slack(*q, 2),
            (std::vector<std::string>{"x^2 + y - 1;", "y^2 + x - 2;", ";", ";"}));
  EXPECT_TRUE(same(records(sols).at(0).v(2), {2.0, 0.0}));  // y1 at place 2
  scs::deep_clear(sols);
}

TEST_F(DiagonalCollapse, DummiesSlotsAndAddedDimensions) {
  // One slack unknown: three equations vanish, one becomes zz1 = 0.
  const poly_sys one =
      diagonal_system({"x1", "x2", "y1", "y2", "zz1"},
                      "x1^2 + y1 - 1 + zz1; x2 + y2^2 - 2; x1 - x2; y1 - y2; zz1;", 5);
  solution_list sols = counting_solution(5);
  link_to_poly_sys q;
  eds::collapse_system(one, sols, 1, 0, q);
  // Two unknowns and one slack unknown give three slots, the last of them filled by the dummy
  // equation in zz1.
  ASSERT_EQ(q->length(), 3);
  EXPECT_EQ(exponents((*q)(3)), (std::vector<std::vector<natural>>{{0, 0, 1}}));
  scs::deep_clear(sols);
  // e = 1: three slack unknowns, each surviving equation with three slack
  // terms, three dummies.
  const poly_sys two = diagonal_system({"x1", "x2", "y1", "y2", "zz1", "zz2"}, equations, 6);
  // The list was cleared just before, so a new one is made. The link q still holds the previous
  // system and is handed in again to receive the next one.
  sols = counting_solution(6);
  eds::collapse_system(two, sols, 2, 1, q);
  // The added dimension brings a new name zz3 into the table, after the slack names that were
  // there.
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y", "zz1", "zz2", "zz3"}));
  ASSERT_EQ(q->length(), 5);
  // The terms x^2, y and -1 together with one term in each of zz1, zz2 and zz3 make 6.
  EXPECT_EQ(scp::number_of_terms((*q)(1)), 6);
  for (integer i = 3; i <= 5; ++i) EXPECT_EQ(scp::number_of_terms((*q)(i)), 1) << i;
  // The solution grows along with the system: 2 kept coordinates and 3 slack coordinates.
  EXPECT_EQ(records(sols).at(0).n, 5);
  scs::deep_clear(sols);
  // Fewer equations than slots: the last slots stay zero.
  const poly_sys few =
      diagonal_system({"x1", "x2", "y1", "y2", "zz1", "zz2"}, "x1 + y2 - 1; x1 - x2;", 2);
  sols = counting_solution(6);
  eds::collapse_system(few, sols, 2, 1, q);
  ASSERT_EQ(q->length(), 5);
  // x1 - x2 vanishes on the diagonal, but its slot is not left empty, unlike the slots that have
  // no equation of p behind them.
  EXPECT_FALSE((*q)(2).is_null());
  EXPECT_TRUE((*q)(3).is_null() && (*q)(4).is_null() && (*q)(5).is_null());
  scs::deep_clear(sols);
}

TEST_F(DiagonalCollapse, DimensionZeroKeepsTheCollapsedEquationsAndPoints) {
  const poly_sys p = diagonal_system({"x1", "x2", "y1", "y2"},
                                     "x1^2 + y1 - 1; x2 + y2^2 - 2; x1 - x2; y1 - y2;", 4);
  solution_list sols = counting_solution(4);
  link_to_poly_sys q;
  // Without slack unknowns a vanished equation has nothing to become, so the two diagonal
  // equations are dropped and 2 of the 4 equations remain.
  eds::collapse_system(p, sols, 0, 0, q);
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y"}));
  ASSERT_EQ(q->length(), 2);
  // The whole text can be compared here, since no random slack terms are added in dimension zero.
  EXPECT_EQ(strings::write(*q), "x^2 + y - 1;y^2 + x - 2;");
  const solution s = records(sols).at(0);
  ASSERT_EQ(s.n, 2);
  EXPECT_TRUE(same(s.v(2), {3.0, 0.0}));
  scs::deep_clear(sols);
}

TEST_F(DiagonalCollapse, MalformedInputChangesNothing) {
  struct bad_case {
    std::vector<std::string> vars;
    std::string text;
    natural m, k, e;
  };
  // In the second case 5 names less 2 slack unknowns leave 3, which cannot be split into two equal
  // copies. In the last case none of the 3 equations vanishes, and they do not fit into 4 / 2 = 2
  // slots.
  const std::vector<bad_case> cases = {
      {{"x1", "x2", "y1", "w2", "zz1", "zz2"},  // w2 matches nothing
       "x1^2 + y1 - 1 + zz1; x2 + w2^2 - 2 + zz2; x1 - x2; y1 - w2; zz1; zz2;",
       6,
       2,
       0},
      {{"x1", "x2", "y1", "y2", "zz1"}, "x1 - x2;", 1, 2, 0},          // 5 names, k = 2
      {{"x1", "x2", "y1", "zz1", "y2", "zz2"}, equations, 6, 2, 0},    // slack names not last
      {{"x1", "x2", "y1", "y2"}, "x1 - 1; x2 - 2; y1 - 3;", 3, 0, 0},  // 3 equations, 2 slots
  };
  for (const bad_case& c : cases) {
    const poly_sys p = diagonal_system(c.vars, c.text, c.m);
    solution_list sols = counting_solution(static_cast<integer>(c.vars.size()));
    link_to_poly_sys q;
    // The input has to be checked before anything is written: after the throw the table, the
    // solutions and the link q are all as they were.
    EXPECT_THROW(eds::collapse_system(p, sols, c.k, c.e, q), constraint_error) << c.text;
    EXPECT_EQ(names(), c.vars);
    EXPECT_FALSE(q);
    EXPECT_EQ(records(sols).at(0).n, static_cast<integer>(c.vars.size()));
    // In each case y1 stands at place 3, so a collapse that had already touched the solutions
    // would show 3 at place 2.
    EXPECT_TRUE(same(records(sols).at(0).v(2), {2.0, 0.0}));
    scs::deep_clear(sols);
  }
}

TEST(DiagonalSolvers, DummiesAreCountedAndEmptyListsPermuted) {
  const poly_sys p = system_in({"x", "zz1"}, 4, "0*x; 3; x; zz1;");
  // An equation counts as a dummy when it has no unknown besides the slack ones: the zero
  // polynomial, the constant 3 and zz1 do, x does not.
  EXPECT_EQ(eds::number_of_dummies(p, 1), 3);
  solution_list empty;
  EXPECT_TRUE(sls::is_null(eds::permute(quellix::standard_integer_vectors::vector(1, 2), empty)));
  solution_list sols = counting_solution(2);
  quellix::standard_integer_vectors::vector swap(1, 2);
  swap(1) = 2;
  swap(2) = 1;
  (void)eds::permute(swap, sols);
  // The returned list was ignored, so this shows that the swap is made in sols itself: the
  // coordinate from place 2 now stands first.
  EXPECT_TRUE(same(records(sols).at(0).v(1), {2.0, 0.0}));
  EXPECT_THROW((void)eds::permute(quellix::standard_integer_vectors::vector(1, 3), sols),
               constraint_error);
  scs::deep_clear(sols);
}

TEST(DiagonalSolvers, SecondSystemIsBroughtIntoTheOrderOfTheFirst) {
  namespace edio = quellix::extrinsic_diagonal_homotopies_io;
  set_names({"x", "y", "zz1"});
  // The symbols of the first system must be read now, because system_in below puts the names of
  // the second system into the table.
  const auto s1 = edio::get_symbols();
  poly_sys p2 = system_in({"y", "x", "zz1"}, 1, "y^2 + 2*x + 3*zz1;");
  auto s2 = edio::get_symbols();
  solution_list sols = counting_solution(3);
  tf::file_type report;
  tf::create_string(report);
  solution_list permuted = eds::permute_by_symbols(report, p2, sols, s1, s2, 1, 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y", "zz1"}));
  // The text is the same although the table went from y, x to x, y: the exponents moved together
  // with the names. With the names alone exchanged it would read x^2 + 2*y.
  EXPECT_EQ(strings::write(p2), "y^2 + 2*x + 3*zz1;");
  EXPECT_TRUE(same(records(permuted).at(0).v(1), {2.0, 0.0}));  // x stood second
  // The permutation covers the two names that are not slack. zz1 keeps its place at the end and is
  // not listed.
  EXPECT_NE(report.text().find("The matching permutation :  2 1\n"), std::string::npos);
  EXPECT_NE(report.text().find("The permuted second symbols :  x y\n"), std::string::npos);
  // A name without its match changes nothing.
  poly_sys q2 = system_in({"y", "w", "zz1"}, 1, "y + w;");
  auto t2 = edio::get_symbols();
  // w has no partner among x and y. The throw comes before the table or the polynomial is changed,
  // as the next two checks show.
  EXPECT_THROW((void)eds::permute_by_symbols(report, q2, sols, s1, t2, 1, 1), constraint_error);
  EXPECT_EQ(names(), (std::vector<std::string>{"y", "w", "zz1"}));
  EXPECT_EQ(strings::write(q2), "y + w;");
  scs::deep_clear(sols);
}

TEST(DiagonalSolvers, CascadeHomotopyOfSetsWhoseDimensionsFillTheSpace) {
  quellix::test_support::scratch_folder folder("edsc");
  quellix::standard_random_numbers::set_seed(3);
  sample_witness_set one, two;
  // The second equation is a multiple of the first, so each system describes a line in the plane,
  // a component of dimension 1.
  make(one, system_in({"x1", "x2"}, 2, "x1 - x2; 2*x1 - 2*x2;"), 1, true);
  make(two, system_in({"x1", "x2"}, 2, "x1 + x2 - 4; 3*x1 + 3*x2 - 12;"), 1, true);
  // Both sets use the same names, so the table is set and read once and the array is passed for
  // both.
  const st::array_of_symbols s = [] {
    set_names({"x1", "x2", "zz1"});
    return quellix::extrinsic_diagonal_homotopies_io::get_symbols();
  }();
  const std::string target = (folder / "target").string(), start = (folder / "start").string();
  tf::file_type in;
  // The names of the two output files are read from the redirected input, the target system first
  // and the start system second.
  tf::open_string(in, target + "\n" + start + "\n");
  tf::redirect_input guard(in);
  (void)text_capture::messages([&] {
    eds::build_cascade_homotopy(one.embedded, two.embedded, 1, 1, one.with_slack, two.with_slack, s,
                                s);
  });
  // The copy number is added to each name, so x1 becomes x11 and x12, and x2 becomes x21 and x22.
  // With the slack unknown zz1 that makes 5 names.
  EXPECT_EQ(names(), (std::vector<std::string>{"x11", "x21", "x12", "x22", "zz1"}));
  std::stringstream text;
  text << std::ifstream(start).rdbuf();
  // a + b = N = 2: the second case, N - a = 1 zero appended, 5 coordinates.
  EXPECT_NE(text.str().find("THE SOLUTIONS :\n1 5\n"), std::string::npos) << text.str();
  // The coordinate appended to the start solution is the slack one, and it is exactly zero.
  EXPECT_NE(text.str().find(" zz1 :  0.00000000000000E+00   0.00000000000000E+00"),
            std::string::npos);
  std::stringstream t;
  t << std::ifstream(target).rdbuf();
  // rfind with position 0 can match at the very beginning alone, so this checks that the file
  // opens with its 5 equations.
  EXPECT_EQ(t.str().rfind(" 5\n", 0), 0u) << t.str();
}

}  // namespace test_extrinsic_diagonal_solvers

namespace test_extrinsic_diagonal_solvers {

// The whole content of a file.
std::string content(const std::string& name) {
  std::stringstream text;
  text << std::ifstream(name).rdbuf();
  return text.str();
}

// The witness set written in the plain layout, in the given names.
void write_witness_set(const std::string& name, const std::vector<std::string>& vars,
                       const poly_sys& p, const solution_list& sols) {
  // The polynomials are written in the names of the current table, so it has to be set before put.
  // It stays set after the call.
  set_names(vars);
  tf::file_type f;
  tf::create(f, tf::file_mode::out_file, name);
  quellix::standard_system_and_solutions_io::put(f, p, sols);
  // The file has to be closed before the code under test opens it, so that everything written is
  // on disk.
  tf::close(f);
}

// What the current output receives while action runs on the given input.
template <class F>
std::string dialogue(const std::string& input, F action) {
  // The guard is declared after the input file and so is destroyed first, which ends the
  // redirection while the file still exists.
  tf::file_type in;
  tf::open_string(in, input);
  tf::redirect_input guard(in);
  return text_capture::messages(action);
}

TEST(DiagonalDialogues, CollapseOfADiagonalSystemOnAFile) {
  quellix::test_support::scratch_folder folder("edcd");
  const std::vector<std::string> vars = {"x1", "x2", "y1", "y2", "zz1", "zz2"};
  const poly_sys p =
      system_in(vars, 6, "x1^2 + y1 - 1 + zz1; x2 + y2^2 - 2 + zz2; x1 - x2; y1 - y2; zz1; zz2;");
  solution_list sols = counting_solution(6);
  const std::string in = (folder / "diag").string(), out = (folder / "collapsed").string();
  write_witness_set(in, vars, p, sols);
  scs::deep_clear(sols);
  // The answers come in the order of the questions: the input file, the output file, and the
  // number 1 to add to the dimension.
  const std::string said =
      dialogue(in + "\n" + out + "\n1\n", [] { eds::collapse_diagonal_system(); });
  EXPECT_EQ(said.rfind("\nReading the diagonal system...\n", 0), 0u);
  EXPECT_NE(said.find("\nThe dimension is 2\nGive a natural number to add to the dimension : "),
            std::string::npos);
  // The dimension 2 raised by 1 gives three slack names. With x and y that makes the 5 equations
  // and 5 coordinates found in the file below.
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y", "zz1", "zz2", "zz3"}));
  const std::string text = content(out);
  EXPECT_EQ(text.rfind(" 5\n", 0), 0u) << text;
  EXPECT_NE(text.find("\nTHE SOLUTIONS :\n1 5\n"), std::string::npos) << text;
}

TEST(DiagonalDialogues, RandomizedSystemOfAGivenCodimension) {
  quellix::test_support::scratch_folder folder("edrs");
  const std::string in = (folder / "sys").string(), out = (folder / "random").string();
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // when randomize_system reads it.
  std::ofstream(in) << "3\nx - 1;\ny - 2;\nz - x;\n";
  // An empty table lets the names x, y and z come from the file and not from an earlier test. The
  // same is done before the second run.
  st::clear();
  const std::string said =
      dialogue("y\n" + in + "\n1\n" + out + "\n", [] { eds::randomize_system(); });
  EXPECT_EQ(said.rfind("\nReading the polynomial system...\n", 0), 0u);
  EXPECT_NE(said.find("\nGive the dimension of the solution component : "), std::string::npos);
  // A component of dimension 1 in 3 unknowns has codimension 2, so the three equations become 2
  // equations in 3 unknowns.
  EXPECT_EQ(content(out).rfind(" 2 3\n", 0), 0u) << content(out);
  st::clear();
  (void)dialogue("y\n" + in + "\nabc\n",
                 [] { EXPECT_THROW(eds::randomize_system(), quellix::data_error); });
}

TEST(DiagonalDialogues, DiagonalCascadeFromTwoWitnessSetFiles) {
  quellix::test_support::scratch_folder folder("edbc");
  quellix::standard_random_numbers::set_seed(8);
  sample_witness_set point, line;
  make(point, system_in({"x1", "x2"}, 2, "x1 - 1; x2 - 2;"), 0, true);
  make(line, system_in({"x1", "x2"}, 2, "x1 + x2 - 4; 3*x1 + 3*x2 - 12;"), 1, true);
  const std::string first = (folder / "a").string(), second = (folder / "b").string();
  // The point has dimension 0, so its file is written without a slack name, while the line needs
  // zz1.
  write_witness_set(first, {"x1", "x2"}, point.embedded, point.with_slack);
  write_witness_set(second, {"x1", "x2", "zz1"}, line.embedded, line.with_slack);
  const std::string report = (folder / "report").string(), target = (folder / "t").string(),
                    start = (folder / "s").string();
  // The answers are the two witness set files, the report, the target system and the start system,
  // in this order.
  const std::string said =
      dialogue(first + "\n" + second + "\n" + report + "\n" + target + "\n" + start + "\n",
               [] { eds::build_diagonal_cascade(); });
  // The warning is a message and does not stop the run: the report and both systems are still
  // written.
  EXPECT_NE(said.find("\nWARNING: dim(component-1) = 0, dim(component-2) = 1, and 0<1.\n"
                      "This will cause too many variables in the homotopies.\n"
                      "Be advised to stop program and switch order of systems.\n"),
            std::string::npos)
      << said;
  const std::string r = content(report);
  EXPECT_EQ(r.rfind("The first polynomial system :\n", 0), 0u) << r;
  EXPECT_NE(r.find("Dimension of component 1  : 0\nNumber of dummy slackvars : 0\n"),
            std::string::npos);
  EXPECT_NE(r.find("Dimension of component 2  : 1\n"), std::string::npos);
  // The two symbol lists have different lengths because each is taken from its own file, and the
  // slack name belongs to the second set alone.
  EXPECT_NE(r.find("1st Symbols : x1 x2\n2nd Symbols : x1 x2 zz1\n"), std::string::npos) << r;
  EXPECT_EQ(names(), (std::vector<std::string>{"x11", "x21", "x12", "x22", "zz1"}));
  // Case 1 (a + b < 2): b = 1 slack unknown, 2n + b = 5 coordinates.
  EXPECT_NE(content(start).find("THE SOLUTIONS :\n1 5\n"), std::string::npos) << content(start);
  EXPECT_EQ(content(target).rfind(" 5\n", 0), 0u) << content(target);
}

}  // namespace test_extrinsic_diagonal_solvers
