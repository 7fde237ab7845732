// The witness-set and diagonal-homotopy jobs 164 to 171 with the cascade
// and diagonal homotopies of the operations state, the double loop of the C
// function get_next_start_product over the points of two witness files,
// and job 292 on the embedding symbols.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../common/scratch_folder.hpp"
#include "components/witness_sets.hpp"
#include "continuation/standard_homotopy.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/solcon.h"
#include "gateway/solutions_container.hpp"
#include "gateway/systems_container.hpp"
#include "gateway_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"

namespace {

using namespace quellix;
using namespace gateway_test;
using test_support::scratch_folder;
namespace qo = quellix_operations;
namespace sps = standard_complex_poly_strings;

// A solution block of x, y, zz1 = 0.
std::string point(int k, double x, double y) {
  return "solution " + std::to_string(k) +
         " :\nt : 0.0 0.0\nm : 1\nthe solution for t :\n x : " + std::to_string(x) +
         " 0.0\n y : " + std::to_string(y) +
         " 0.0\n zz1 : 0.0 0.0\n== err : 0.0 = rco : 1.0 = res : 0.0 ==\n";
}

const std::string bar = "===========================================\n";

// Witness sets of dimension 1 in the plane: a circle of two points and a
// cubic of three.
const std::string witness_circle =
    "3\n x^2 + y^2 - 1 + 0.5*zz1;\n 0.3*x - 0.7*y + 0.2 + zz1;\n zz1;\n\nTHE SOLUTIONS :\n2 3\n" +
    bar + point(1, 1.0, 0.0) + point(2, 0.0, 1.0);
const std::string cubic =
    "3\n x^3 - y + 0.25*zz1;\n 0.6*x + 0.1*y - 0.4 + zz1;\n zz1;\n\nTHE SOLUTIONS :\n3 3\n" + bar +
    point(1, 2.0, 8.0) + point(2, 3.0, 27.0) + point(3, 4.0, 64.0);

class WitnessJobs : public Gateway {
 protected:
  std::string path(const std::string& name) const { return (folder / name).string(); }
  // Job 166 for witness set k from the named file with that text.
  outcome read_set(int k, const std::string& name, const std::string& text, int* a, int* b) {
    std::ofstream(folder / name) << text;
    a[0] = k;
    return run_with_input(path(name) + "\n", 166, a, b);
  }
  void read_both() {
    int a[1], b[2];
    ASSERT_EQ(read_set(1, "w1", witness_circle, a, b).result, 0);
    EXPECT_EQ(a[0], 3);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 2);
    ASSERT_EQ(read_set(2, "w2", cubic, a, b).result, 0);
    EXPECT_EQ(b[1], 3);
  }
  scratch_folder folder{"witness_jobs"};
};

TEST_F(WitnessJobs, Job166RefusesAnotherNumber) {
  int a[1] = {3}, b[2] = {7, 7};
  const outcome r = run(166, a, b);
  EXPECT_EQ(r.result, 16);
  EXPECT_EQ(r.output, "Wrong value on input : 3\n");
  EXPECT_EQ(a[0], 3);
  EXPECT_EQ(b[0], 7);
  EXPECT_EQ(b[1], 7);
}

TEST_F(WitnessJobs, Job166FailsWithItsLineOnAnUnreadableSet) {
  int a[1], b[2] = {7, 7};
  const outcome r = read_set(2, "w2", cubic, a, b);  // set 1 not read
  EXPECT_EQ(r.result, 16);
  EXPECT_NE(r.output.find("Exception raised in Read_Witness_Set_for_Diagonal_Homotopy\n"
                          "Exception raised when reading a witness set.\n"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(b[0], 7);
}

TEST_F(WitnessJobs, Job168TakesTheLargerDimensionFirst) {
  const struct {
    int na, nb, da, db, top;
  } cases[] = {{10, 12, 2, 3, 20}, {10, 10, 6, 3, 6}, {12, 10, 3, 2, 20}};
  for (const auto& t : cases) {
    int a[2] = {t.na, t.nb}, b[2] = {t.da, t.db};
    EXPECT_EQ(run(168, a, b).result, 0);
    EXPECT_EQ(a[0], t.top) << t.na << " " << t.nb << " " << t.da << " " << t.db;
  }
  int a[2] = {-1, 3}, b[2] = {1, 1};
  const outcome r = run(168, a, b);
  EXPECT_EQ(r.result, 18);
  EXPECT_EQ(r.output, "Exception raised when computing cascade dimension.\n");
}

// Set 1 (two points, dimension 1) is the outer loop, set 2 (three points)
// the inner: the products pair point 1 of set 1 with points 1, 2, 3 of set
// 2, then point 2 with the same three.
TEST_F(WitnessJobs, StartProductsRunOverBothSets) {
  read_both();
  const int n = 3, dim = 1, cd = 5;  // 3 * (3 - 1) - 1
  std::vector<double> s1(2 * n + 5), s2(2 * n + 5);
  std::vector<std::vector<double>> products;
  int i = 0, j = 0, r = 0;
  const std::string said = text_capture::messages([&] {
    do {
      std::vector<double> ps(2 * cd + 5, -1.0);
      r = get_next_start_product(&i, &j, 1, n, n, dim, dim, 2, 3, cd, s1.data(), s2.data(),
                                 ps.data());
      products.push_back(ps);
    } while (r == 0 && products.size() < 10);
  });
  EXPECT_EQ(r, 1);
  ASSERT_EQ(products.size(), 6u);
  EXPECT_EQ(said, "after resetting 2 : n = 3  degree = 3\n");
  const double first[2][2] = {{1.0, 0.0}, {0.0, 1.0}};
  const double second[3][2] = {{2.0, 8.0}, {3.0, 27.0}, {4.0, 64.0}};
  for (std::size_t k = 0; k < 6; ++k) {
    const auto& ps = products[k];
    const double expected[] = {0.0,
                               0.0,
                               first[k / 3][0],
                               0.0,
                               first[k / 3][1],
                               0.0,
                               second[k % 3][0],
                               0.0,
                               second[k % 3][1],
                               0.0,
                               0.0,
                               0.0,
                               0.0,
                               0.0,
                               0.0};
    for (int e = 0; e < 2 * cd + 5; ++e) EXPECT_EQ(ps[e], expected[e]) << k << " " << e;
  }
  // Every point of file 1 was read: job 167 gives its header again and the
  // next point is the first one.
  int k = 1, b[2] = {};
  ASSERT_EQ(run(167, &k, b).result, 0);
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(b[1], 3);
  int m = 0;
  std::vector<double> again(2 * n + 5);
  ASSERT_EQ(solcon_read_next_witness_point(1, n, &m, again.data()), 0);
  EXPECT_EQ(again[2], 1.0);
  EXPECT_EQ(again[4], 0.0);
}

TEST_F(WitnessJobs, Job167FailsWithItsLine) {
  int k = 1, b[2] = {5, 5};
  const outcome r = run(167, &k, b);
  EXPECT_EQ(r.result, 17);
  EXPECT_EQ(r.output, "Exception raised when resetting input file for witness set 1.\n");
  EXPECT_EQ(b[0], 5);
}

// The name of symbol i, without its trailing blanks.
std::string name_of(natural i) {
  const symbol_table::symbol sb = symbol_table::get(i);
  std::string s(sb.places.begin(), sb.places.end());
  return s.substr(0, s.find(' '));
}

// The container holds these polynomials in as many unknowns, named so.
void fill_container(const std::vector<std::string>& names, const std::string& text) {
  const auto n = static_cast<natural>(names.size());
  symbol_table::clear();
  symbol_table::init(n);
  for (const auto& s : names) symbol_table::add(symbol_table::create(s));
  systems_container::initialize(sps::parse(n, n, text));
}

// Solutions of the given coordinates (real parts) appended to the
// container.
void fill_solutions(const std::vector<std::vector<double>>& points) {
  for (const auto& x : points) {
    std::vector<double> c(2 * x.size() + 5, 0.0);
    for (std::size_t k = 0; k < x.size(); ++k) c[2 + 2 * k] = x[k];
    int b[2] = {static_cast<int>(x.size()), 1};
    ASSERT_EQ(run(36, nullptr, b, c.data()).result, 0);
  }
}

std::string container_text() {
  const auto p = systems_container::retrieve();
  return p ? sps::write(*p) : std::string();
}

TEST_F(WitnessJobs, Job171RemovesTheLastSlackUnknown) {
  fill_container({"x", "y", "zz1"}, "x^2 + y - 1 + zz1; x - y + 2*zz1; zz1;");
  fill_solutions({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}});
  const std::string before = container_text();
  int k = 0;
  EXPECT_EQ(run(171, &k).result, 0);
  EXPECT_EQ(container_text(), before);
  EXPECT_EQ(solutions_container::dimension(), 3);
  k = 1;
  ASSERT_EQ(run(171, &k).result, 0);
  const auto p = systems_container::retrieve();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->length(), 2u);
  EXPECT_EQ(container_text(), sps::write(sps::parse(2, 2, "x^2 + y - 1; x - y;")));
  ASSERT_EQ(solutions_container::length(), 2u);
  int m = 0;
  double c[9] = {};
  for (int s = 1; s <= 2; ++s) {
    ASSERT_EQ(run(34, &s, &m, c).result, 0);
    EXPECT_EQ(c[2], 3.0 * s - 2.0);
    EXPECT_EQ(c[4], 3.0 * s - 1.0);
  }
  EXPECT_EQ(solutions_container::dimension(), 2);
}

TEST_F(WitnessJobs, Jobs170And171OnEmptyContainersFail) {
  int a[2] = {1, 0};
  const outcome collapse = run(170, a);
  EXPECT_EQ(collapse.result, 20);
  EXPECT_EQ(collapse.output, "Exception raised at collapsing of extrinsic diagonal.\n");
  const outcome remove = run(171, a);
  EXPECT_EQ(remove.result, 21);
  EXPECT_EQ(remove.output, "Exception raised when removing last slack variable.\n");
  fill_container({"x", "y", "zz1"}, "x; y; zz1;");
  EXPECT_EQ(run(171, a).result, 21);  // no solutions
}

// Symbols without the suffixes of a diagonal: the collapse raises, and
// both containers stay as they were.
TEST_F(WitnessJobs, Job170ThatFailsChangesNothing) {
  fill_container({"x", "y", "zz1"}, "x^2 + y - 1 + zz1; x - y + 2*zz1; zz1;");
  fill_solutions({{1.0, 2.0, 3.0}});
  const std::string before = container_text();
  int a[2] = {1, 0};
  const outcome r = run(170, a);
  EXPECT_EQ(r.result, 20);
  EXPECT_EQ(r.output, "Exception raised at collapsing of extrinsic diagonal.\n");
  EXPECT_EQ(container_text(), before);
  EXPECT_EQ(solutions_container::length(), 1u);
  EXPECT_EQ(solutions_container::dimension(), 3);
}

// Two copies x1, y1 and x2, y2 with one slack unknown: the collapse keeps
// the first copy and embeds with k + d = 1 slack unknown.
TEST_F(WitnessJobs, Job170CollapsesTheDiagonal) {
  fill_container({"x1", "y1", "x2", "y2", "zz1"},
                 "x1^2 + y1^2 - 1 + zz1; x2 - y2 + zz1; x1 - x2 + zz1; y1 - y2 + zz1; zz1;");
  fill_solutions({{0.6, 0.8, 0.6, 0.8, 0.0}});
  int a[2] = {1, 0};
  const outcome r = run(170, a);
  ASSERT_EQ(r.result, 0) << r.output;
  ASSERT_EQ(solutions_container::length(), 1u);
  EXPECT_EQ(solutions_container::dimension(), 3);
  int k = 1, m = 0;
  double c[11] = {};
  ASSERT_EQ(run(34, &k, &m, c).result, 0);
  EXPECT_EQ(c[2], 0.6);
  EXPECT_EQ(c[4], 0.8);
  EXPECT_EQ(c[6], 0.0);
  EXPECT_EQ(name_of(1), "x");
  EXPECT_EQ(name_of(2), "y");
  EXPECT_EQ(name_of(3), "zz1");
}

TEST_F(WitnessJobs, Job292MovesAndSortsTheEmbeddingSymbols) {
  int a = 5;
  EXPECT_EQ(run(292, &a).result, 0);
  EXPECT_EQ(a, -1);
  fill_container({"zz2", "x", "zz1", "y"}, "zz2 + x; x - zz1; zz1 + 2*y; y - zz2;");
  ASSERT_EQ(run(292, &a).result, 0);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(name_of(3), "zz1");
  EXPECT_EQ(name_of(4), "zz2");
  // The unknowns moved with their names: the texts name the same terms.
  const std::string text = container_text();
  EXPECT_EQ(sps::write(sps::parse(4, 4, text)), text);
  EXPECT_NE(text.find("zz2"), std::string::npos);
  fill_container({"x", "y"}, "x; y;");
  ASSERT_EQ(run(292, &a).result, 0);
  EXPECT_EQ(a, 0);
}

// Job 169 on a polynomial whose roots on the line lie near radius 1e6,
// too far from the roots of unity that the sweeps start from to be reached
// in the 10 d sweeps allowed: the witness set and the verdict are written,
// and the job says 19.
TEST_F(WitnessJobs, Job169ReportsTheAccuracyNotReached) {
  symbol_table::init(2);
  systems_container::initialize(sps::parse(1, 2, "x^4 + 1.0E+24;"));
  standard_random_numbers::set_seed(169);
  const std::string name = path("hyper");
  auto b = codes(name);
  int a[2] = {1, static_cast<int>(b.size())};
  const outcome r = run(169, a, b.data());
  EXPECT_EQ(r.result, 19);
  EXPECT_EQ(r.output, "");
  std::ifstream in(name);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("The required accuracy is not reached."), std::string::npos) << text;
  EXPECT_NE(text.find("THE SOLUTIONS :\n4 3\n"), std::string::npos);
}

// ---------------------------------------------------------------------------
// The cascade and the diagonal homotopy.

TEST_F(WitnessJobs, TheCascadeWithoutSystemsDoesNothing) {
  const outcome r = run(164);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.output, "");
  EXPECT_FALSE(standard_homotopy::exists());
  EXPECT_EQ(qo::retrieve_start_system(), nullptr);
  EXPECT_EQ(qo::retrieve_target_system(), nullptr);
}

TEST_F(WitnessJobs, TheCascadeFromATargetSystemAlone) {
  fill_container({"x", "y", "zz1"}, "x^2 + y - 1 + zz1; x - y + 2*zz1; zz1 + x + y - 3;");
  qo::store_target_system(*systems_container::retrieve());
  ASSERT_EQ(run(164).result, 0);
  ASSERT_NE(qo::retrieve_start_system(), nullptr);
  EXPECT_EQ(sps::write(*qo::retrieve_start_system()), container_text());
  EXPECT_EQ(sps::write(*qo::retrieve_target_system()),
            sps::write(sps::parse(3, 3, "x^2 + y - 1 + zz1; x - y + 2*zz1; zz1;")));
  EXPECT_TRUE(standard_homotopy::exists());
  // Once more: the start system stays, the target is made from it again.
  qo::store_start_system(sps::parse(3, 3, "x - 1; y - 2; zz1 + x;"));
  ASSERT_EQ(run(164).result, 0);
  EXPECT_EQ(sps::write(*qo::retrieve_target_system()),
            sps::write(sps::parse(3, 3, "x - 1; y - 2; zz1;")));
}

// The embedded systems of a surface (dimension 2) and of a curve
// (dimension 1) in 3-space.
void store_surface_and_curve(bool surface_first) {
  symbol_table::init(3);
  const auto surface =
      witness_sets::embed_with_dummies(sps::parse(3, 3,
                                                  "x^2 + y^2 + z^2 - 1; x^2 + y^2 + z^2 - 1; "
                                                  "x^2 + y^2 + z^2 - 1;"),
                                       2);
  const auto curve = witness_sets::embed_with_dummies(sps::parse(3, 3, "x - y; z - 1; z - 1;"), 1);
  qo::store_target_system(surface_first ? surface : curve);
  qo::store_start_system(surface_first ? curve : surface);
}

TEST_F(WitnessJobs, TheDiagonalHomotopyWritesTheCascadeOnlyForTheLargerFirst) {
  store_surface_and_curve(true);
  int a = 2, b = 1;
  const outcome larger = run(165, &a, &b);
  EXPECT_EQ(larger.result, 0) << larger.output;
  // 5 unknowns, a = 2: n = 3, a + b = 3 is not below 3, so 3n - a = 7.
  EXPECT_EQ(larger.output,
            "\nIntersecting sets of dimension 2 and 1.\nThe dimension of the cascade : 7\n"
            "before extrinsic cascade homotopy...\nafter extrinsic cascade : \n");
  EXPECT_EQ(qo::retrieve_start_system()->length(), 7u);
  EXPECT_EQ(qo::retrieve_target_system()->length(), 7u);
  EXPECT_TRUE(standard_homotopy::exists());

  store_surface_and_curve(false);
  a = 1;
  b = 2;
  const outcome smaller = run(165, &a, &b);
  EXPECT_EQ(smaller.result, 0) << smaller.output;
  EXPECT_EQ(smaller.output, "\nIntersecting sets of dimension 1 and 2.\n");
  EXPECT_EQ(qo::retrieve_start_system()->length(), 7u);
}

TEST_F(WitnessJobs, TheDiagonalHomotopyWithoutSystemsFails) {
  int a = 1, b = 1;
  const outcome r = run(165, &a, &b);
  EXPECT_EQ(r.result, 15);
  EXPECT_EQ(r.output,
            "\nIntersecting sets of dimension 1 and 1.\n"
            "Exception raised when creating a diagonal homotopy.\n");
}

}  // namespace
