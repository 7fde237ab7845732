// The product form of a linear-product start system handed explicitly from
// its builder to the homotopy: the end points of noon-5 from a random
// product start system, of a 2-homogeneous system from its start system,
// and of the black-box solver on its linear-product and multi-homogeneous
// routes, each bit for bit as the product-form road tracked them when the
// homotopy found the form by matching its start system against one that
// the builder had remembered in module state
// (tests/data/product_form_end_points.txt, written by that road).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "black_box/black_box_poly_continuations.hpp"
#include "black_box/black_box_solvers.hpp"
#include "black_box_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "start_systems/m_homogeneous_start_systems.hpp"
#include "start_systems/random_product_start_systems.hpp"
#include "start_systems/standard_linear_product_forms.hpp"

namespace product_form_handoff {
namespace {

using namespace black_box_test;
namespace scs = quellix::standard_complex_solutions;
namespace st = quellix::symbol_table;
namespace hom = quellix::standard_homotopy;

// The system of m polynomials in the unknowns x1..xn.
poly_sys named_system(natural n, const std::string& text) {
  st::clear();
  st::init(n);
  for (natural i = 1; i <= n; ++i) st::add(st::create("x" + std::to_string(i)));
  return quellix::standard_complex_poly_strings::parse(n, n, text);
}

// Noon's system of n unknowns: x_i (sum over j != i of x_j^2) - 1.1 x_i + 1.
std::string noon(natural n) {
  std::ostringstream s;
  for (natural i = 1; i <= n; ++i) {
    for (natural j = 1; j <= n; ++j)
      if (j != i) s << "x" << i << "*x" << j << "^2 + ";
    s << "1 - 1.1*x" << i << ";";
  }
  return s.str();
}

// The 2-homogeneous system in {x1 x2}{x3 x4} of six roots.
const char* const bilinear =
    "x1*x3 + 2*x1 + 3*x3 - 1 + x2*x4 + x4; x1*x4 - x2 + x3 + 2*x2*x3 + 2;"
    " x1*x3 + x2*x4 - 3*x3 + 5 + x1 ; x2*x3 - x1*x4 + x1 + x2 - 4*x3 + x4 - 7;";

void put_bits(std::ostringstream& s, double x) {
  std::uint64_t u = 0;
  std::memcpy(&u, &x, sizeof u);
  s << ' ' << std::hex << u << std::dec;
}

// One line per solution: its t, m, coordinates, err, rco and res, each
// double as the hexadecimal of its bits.
std::string bits(const solution_list& sols) {
  std::ostringstream s;
  for (auto t = sols; !sl::is_null(t); t = sl::tail_of(t)) {
    const solution& x = *sl::head_of(t);
    put_bits(s, x.t.re);
    put_bits(s, x.t.im);
    s << ' ' << x.m;
    for (integer i = 1; i <= x.n; ++i) {
      put_bits(s, x.v(i).re);
      put_bits(s, x.v(i).im);
    }
    put_bits(s, x.err);
    put_bits(s, x.rco);
    put_bits(s, x.res);
    s << '\n';
  }
  return s.str();
}

const complex_number gamma{0.6, 0.8};

// The end points of the paths of qsols on the homotopy of
// standard_homotopy, silent list continuation at level 2.
std::string tracked(solution_list& qsols) {
  quellix::continuation_parameters::tune(2);
  quellix::black_box_poly_continuations::cont(qsols, false, {1.0, 0.0});
  hom::clear();
  std::string r = bits(qsols);
  scs::deep_clear(qsols);
  return r;
}

std::string noon_from_random_product() {
  const poly_sys p = named_system(5, noon(5));
  quellix::standard_random_numbers::set_seed(70);
  poly_sys q;
  solution_list qsols;
  quellix::standard_linear_product_forms::product_form form;
  quellix::random_product_start_systems::construct(p, q, qsols, form);
  hom::create(p, q, 2, gamma, form);
  return tracked(qsols);
}

std::string bilinear_from_m_homogeneous() {
  const poly_sys p = named_system(4, bilinear);
  quellix::standard_random_numbers::set_seed(71);
  quellix::partitions_of_sets_of_unknowns::partition z(1, 2);
  for (natural k = 1; k <= 2; ++k) {
    z(k) = quellix::sets_of_unknowns::create(4);
    quellix::sets_of_unknowns::add(z(k), 2 * k - 1);
    quellix::sets_of_unknowns::add(z(k), 2 * k);
  }
  poly_sys q;
  solution_list qsols;
  quellix::standard_linear_product_forms::product_form form;
  quellix::m_homogeneous_start_systems::m_homogeneous_start_system(p, z, q, qsols, form);
  quellix::partitions_of_sets_of_unknowns::clear(z);
  hom::create(p, q, 2, gamma, form);
  return tracked(qsols);
}

// The black-box solver's end points of p (seed s).
std::string solved(natural n, const std::string& text, integer s) {
  const poly_sys p = named_system(n, text);
  quellix::standard_random_numbers::set_seed(s);
  natural rc = 0;
  solution_list sols;
  quellix::black_box_solvers::solve(p, rc, sols);
  std::string r = bits(sols);
  scs::deep_clear(sols);
  return r;
}

const char* const noon3 =
    "x1*x2^2 + x1*x3^2 - 1.1*x1 + 1; x2*x1^2 + x2*x3^2 - 1.1*x2 + 1;"
    " x3*x1^2 + x3*x2^2 - 1.1*x3 + 1;";
const char* const two_homogeneous =
    "x1*x2 + 2*x1 + 3*x2 - 1 + x3; x1*x3 - x1 + x2 + 2*x3 + 2; x2*x3 + x1 - 3*x3 + 5;";

std::string all_end_points() {
  std::string r;
  r += "noon-5 from a random product start system\n" + noon_from_random_product();
  r += "2-homogeneous system in {x1 x2}{x3 x4}\n" + bilinear_from_m_homogeneous();
  r += "black box, linear-product route: noon-3\n" + solved(3, noon3, 72);
  r += "black box, 2-homogeneous route\n" + solved(3, two_homogeneous, 73);
  return r;
}

// Each section's lines against the file's, so that a failure names the
// road and the solution.
std::vector<std::string> lines(std::istream& in) {
  std::vector<std::string> r;
  for (std::string line; std::getline(in, line);) r.push_back(line);
  return r;
}

TEST(ProductFormHandoff, EndPointsAreThoseOfTheProductFormRoad) {
  quellix::continuation_parameters::initialise();
  std::istringstream computed(all_end_points());
  std::ifstream stored(std::string(QUELLIX_TEST_DATA) + "/product_form_end_points.txt");
  ASSERT_TRUE(stored) << "no product_form_end_points.txt";
  const std::vector<std::string> got = lines(computed), expected = lines(stored);
  ASSERT_EQ(got.size(), expected.size());
  std::string section;
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (!expected[i].starts_with(' ')) section = expected[i];
    EXPECT_EQ(got[i], expected[i]) << section << ", line " << i + 1;
  }
  st::clear();
}

}  // namespace
}  // namespace product_form_handoff
