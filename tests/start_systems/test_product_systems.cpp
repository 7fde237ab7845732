// Product systems in text and in the linear-product system: reading and
// writing, storing linear factors, the evaluation in product form against
// the expanded polynomials, and the random-product and multi-homogeneous
// start systems built in the linear-product system.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../common/seeded_random.hpp"
#include "numbers/standard_complex_numbers_polar.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "product_test_helpers.hpp"
#include "start_systems/m_homogeneous_bezout_numbers.hpp"
#include "start_systems/m_homogeneous_start_systems.hpp"
#include "start_systems/random_product_start_systems.hpp"
#include "start_systems/standard_complex_prod_planes.hpp"
#include "start_systems/standard_complex_prod_systems_io.hpp"
#include "start_systems/standard_linear_product_system.hpp"
#include "start_systems/total_degree_start_systems.hpp"
#include "vectors/standard_complex_norms_equals.hpp"

namespace quellix_test {
namespace {

namespace lps = quellix::standard_linear_product_system;
namespace scps = quellix::standard_complex_prod_systems;
namespace scpsio = quellix::standard_complex_prod_systems_io;
namespace planes = quellix::standard_complex_prod_planes;
namespace rpss = quellix::random_product_start_systems;
namespace mhss = quellix::m_homogeneous_start_systems;
namespace scs = quellix::standard_complex_solutions;
namespace spl = quellix::standard_complex_poly_lists;
namespace lists = spl::lists_of_standard_complex_polynomials;
namespace polys = quellix::standard_complex_polynomials;
using cvector = quellix::standard_complex_vectors::vector;
using cnum = quellix::standard_complex_numbers::complex_number;
using quellix::standard_complex_numbers::create;

// Checks product systems as lists of factors, read and written as text, and as hyperplanes kept in
// the shared linear-product system lps. Text passes through the reader into factor lists, store
// turns linear factors into hyperplanes, and create turns them back. Evaluation and the start
// systems work on the hyperplanes and are compared with the expanded polynomials. Because lps
// outlives a test, the fixture clears it before and after each one, inside the set-up and
// tear-down of the base. Tests that add hyperplanes call init first.
class product_systems : public product_test {
 protected:
  void SetUp() override {
    product_test::SetUp();
    lps::clear();
  }
  void TearDown() override {
    lps::clear();
    product_test::TearDown();
  }
};

// The text starts with the number of equations, optionally followed by the number of unknowns; the
// reader allocates the system itself.
scps::link_to_prod_sys read_with_header(const std::string& text) {
  tf::file_type f;
  tf::open_string(f, text);
  scps::link_to_prod_sys p;
  scpsio::get(f, p);
  return p;
}

// Here n is the number of equations and the text has no header. The names are read against the
// symbol table as the caller left it.
scps::prod_sys read_entries(natural n, const std::string& text) {
  tf::file_type f;
  tf::open_string(f, text);
  scps::prod_sys p(1, n);
  scpsio::get(f, p);
  return p;
}

// The factors of every entry, each as a polynomial.
std::vector<std::vector<polys::poly>> factors(const scps::prod_sys& p) {
  std::vector<std::vector<polys::poly>> r;
  for (const auto& e : p) {
    // The inner vector is added before the walk, so an entry without factors keeps its place and
    // the indices still match the equations.
    r.emplace_back();
    for (auto l = e; !lists::is_null(l); l = lists::tail_of(l))
      r.back().push_back(lists::head_of(l));
  }
  return r;
}

// Compares factor by factor, in order, without expanding: (x)*(y) and (y)*(x) count as different.
// The size checks come first so that the indexing into fb stays in range.
bool same_factors(const scps::prod_sys& a, const scps::prod_sys& b) {
  const auto fa = factors(a), fb = factors(b);
  if (fa.size() != fb.size()) return false;
  for (std::size_t i = 0; i < fa.size(); ++i) {
    if (fa[i].size() != fb[i].size()) return false;
    for (std::size_t j = 0; j < fa[i].size(); ++j)
      if (!polys::equal(fa[i][j], fb[i][j])) return false;
  }
  return true;
}

TEST_F(product_systems, written_and_read_back) {
  use_symbols({"x", "y"});
  const scps::prod_sys p = read_entries(2, "(x - 1)*(x - 2); (y - 3);");
  // The expected file holds both layouts one after the other, so the order of these two calls
  // matters.
  const std::string text = written([&](tf::file_type& f) { scpsio::put_line(f, 2, p); }) +
                           written([&](tf::file_type& f) { scpsio::put(f, 2, 2, p); });
  EXPECT_EQ(text, golden("product_system.expected"));
  // Clearing the names makes the reader build its own table from the header; otherwise the size
  // check below would see the old one.
  st::clear();
  const scps::link_to_prod_sys back =
      read_with_header(written([&](tf::file_type& f) { scpsio::put_line(f, 2, p); }));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->first(), 1);
  EXPECT_EQ(back->last(), 2);
  EXPECT_EQ(st::maximal_size(), 2) << "an empty table made for n symbols";
  EXPECT_TRUE(same_factors(*back, p));
}

TEST_F(product_systems, the_header_gives_the_number_of_unknowns) {
  // Two equations in three unknowns: the second header number sizes the table, which leaves room
  // for z. With one number, as in the read below, the unknowns are taken to be as many as the
  // equations.
  const scps::link_to_prod_sys p = read_with_header("2  3\n(x+1)*(y-2);\n(z);\n");
  EXPECT_EQ(p->last(), 2);
  EXPECT_EQ(st::maximal_size(), 3);
  EXPECT_EQ(st::number(), 3);
  st::clear();
  read_with_header("2\n(x);(y);");
  EXPECT_EQ(st::maximal_size(), 2);
}

TEST_F(product_systems, factors_joined_by_star_blank_or_a_stray_character) {
  use_symbols({"x", "y"});
  const scps::prod_sys star = read_entries(1, "(x + 1)*(y - 2);");
  EXPECT_EQ(planes::degrees(star)(1), 2);
  EXPECT_TRUE(same_factors(read_entries(1, "(x + 1) (y - 2);"), star));
  // The comparison runs inside the capture, so the message of the reader is collected while the
  // factors are checked; the stray character is reported but does not change the result.
  const std::string said = written_on_output(
      [&] { EXPECT_TRUE(same_factors(read_entries(1, "(x + 1)#(y - 2);"), star)); });
  EXPECT_EQ(said, "read character # unexpected, will skip it...");
}

TEST_F(product_systems, expand_copies_and_releases) {
  use_symbols({"x", "y"});
  scps::prod_sys p = read_entries(3, "(x - 1)*(x + y); ; (y);");
  const poly_sys e = scps::expand(p);
  const poly_sys expected =
      quellix::standard_complex_poly_strings::parse(3, 2, "x^2 + x*y - x - y; 0; y;");
  for (integer i = 1; i <= 3; ++i) EXPECT_TRUE(polys::equal(e(i), expected(i))) << i;
  // An entry without factors expands to the zero polynomial, not to 1 as an empty product would.
  // Evaluation on hyperplanes does give 1 in that case.
  EXPECT_TRUE(e(2).is_null()) << "an entry without factors";
  scps::prod_sys copy = p;
  scps::deep_clear(p);
  EXPECT_EQ(spl::number_of_factors(p(1)), 0);
  EXPECT_EQ(spl::number_of_factors(copy(1)), 2) << "copies are deep";
  scps::shallow_clear(copy);
  EXPECT_EQ(spl::number_of_factors(copy(1)), 0);
  auto link = std::make_shared<scps::prod_sys>(read_entries(1, "(x);"));
  auto other = link;
  // Clearing through one shared pointer drops that holder alone, so the system must survive
  // through the other.
  scps::deep_clear(link);
  EXPECT_EQ(link, nullptr);
  EXPECT_EQ(spl::number_of_factors((*other)(1)), 1) << "the other holder keeps its share";
}

// The result is k when the exponents are those of xk alone to the first power, 0 for a constant
// term and -1 for anything not linear. A null exponent vector counts as constant.
TEST_F(product_systems, linear_index) {
  const auto dv = [](std::initializer_list<natural> e) {
    return std::make_shared<quellix::standard_natural_vectors::vector>(1, e);
  };
  EXPECT_EQ(planes::linear_index(dv({0, 0})), 0);
  EXPECT_EQ(planes::linear_index(dv({0, 1})), 2);
  EXPECT_EQ(planes::linear_index(dv({1, 1})), -1);
  EXPECT_EQ(planes::linear_index(dv({2, 0})), -1);
  EXPECT_EQ(planes::linear_index(nullptr), 0);
}

TEST_F(product_systems, store_linear_factors) {
  use_symbols({"x1", "x2"});
  // store returns true on failure, so false is the good outcome. In a hyperplane, index 0 holds
  // the constant and index k the coefficient of xk: 2*x1 + 3 becomes (3, 2, 0).
  EXPECT_FALSE(planes::store(read_entries(2, "(2*x1 + 3); (x2);")));
  ASSERT_EQ(lps::dimension(), 2);
  const cvector h1 = lps::get_hyperplane(1, 1), h2 = lps::get_hyperplane(2, 1);
  EXPECT_EQ(h1(0).re, 3.0);
  EXPECT_EQ(h1(1).re, 2.0);
  EXPECT_EQ(h1(2).re, 0.0);
  EXPECT_EQ(h2(0).re, 0.0);
  EXPECT_EQ(h2(1).re, 0.0);
  EXPECT_EQ(h2(2).re, 1.0);
}

TEST_F(product_systems, a_failed_store_leaves_no_system) {
  use_symbols({"x", "y"});
  // The first entry is linear and the second is not. The failure must also drop what came from the
  // first, hence the check for 0 hyperplanes in equation 1.
  EXPECT_TRUE(planes::store(read_entries(2, "(x - 1)*(x - 2); (x*y - 1);")));
  EXPECT_EQ(lps::dimension(), 0);
  EXPECT_EQ(lps::number_of_hyperplanes(1), 0);
  // Three names are known but there are two equations, so a hyperplane has coefficients for x and
  // y and no place for z.
  use_symbols({"x", "y", "z"});
  tf::file_type f;
  tf::open_string(f, "(x - 1); (z);");
  scps::prod_sys p(1, 2);
  scpsio::get(f, p);
  EXPECT_TRUE(planes::store(p)) << "an unknown beyond n";
  EXPECT_EQ(lps::dimension(), 0);
  EXPECT_FALSE(planes::store(read_entries(2, "; ;")))
      << "no factors: equations without hyperplanes";
  // The dimension tells this success from a failure: 2 with empty equations here, 0 after a failed
  // store.
  EXPECT_EQ(lps::dimension(), 2);
  EXPECT_EQ(lps::number_of_hyperplanes(1), 0);
}

TEST_F(product_systems, create_gives_one_factor_per_hyperplane) {
  use_symbols({"x1", "x2"});
  lps::init(2);
  // The constant comes first, so {-1, 1, 0} is x1 - 1 and {5, 0, 1} is 5 + x2.
  lps::add_hyperplane(1, hyperplane({-1, 1, 0}));
  lps::add_hyperplane(1, hyperplane({0, 2, 3}));
  lps::add_hyperplane(2, hyperplane({5, 0, 1}));
  const scps::prod_sys p = planes::create();
  EXPECT_TRUE(same_factors(p, read_entries(2, "(x1 - 1)*(2*x1 + 3*x2); (5 + x2);")));
  const poly_sys e = scps::expand(p), q = lps::polynomial_system();
  for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(polys::equal(e(i), q(i)));
  EXPECT_FALSE(planes::store(p)) << "what create gives stores back";
  // Storing replaces the system that is already there: equation 1 still has 2 hyperplanes, not 4.
  EXPECT_EQ(lps::number_of_hyperplanes(1), 2);
}

TEST_F(product_systems, evaluation_edge_cases) {
  lps::init(2);
  lps::add_hyperplane(1, hyperplane({0.5, 2, -3}));
  cvector x(1, 2);
  x(1) = create(0.25, 1.0);
  x(2) = create(-2.0, 0.5);
  const cnum e2 = planes::eval(2, x);
  EXPECT_EQ(e2.re, 1.0) << "no hyperplanes";
  EXPECT_EQ(e2.im, 0.0);
  // With a single hyperplane the gradient is its coefficient vector without the constant, whatever
  // x is.
  const cvector g = planes::gradient(1, x);
  EXPECT_EQ(g(1).re, 2.0);
  EXPECT_EQ(g(2).re, -3.0);
  EXPECT_EQ(g(1).im, 0.0);
  // The empty product is the constant 1, so its gradient is zero.
  const cvector z = planes::gradient(2, x);
  EXPECT_EQ(z(1).re, 0.0);
  lps::clear();
  EXPECT_EQ(planes::eval(1, x).re, 1.0) << "no system";
}

TEST_F(product_systems, evaluation_in_product_form_against_the_expansion) {
  quellix::test_support::seeded_random random;
  std::mt19937& rng = random.gen;
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  for (int trial = 0; trial < quellix::test_support::rounds(20); ++trial) {
    const natural n = 1 + trial % 4;
    // init is called in every round with a new n, so the hyperplanes of the round before are
    // removed first.
    lps::clear();
    lps::init(n);
    for (natural i = 1; i <= n; ++i)
      for (int j = 0; j < 1 + (trial + static_cast<int>(i)) % 3; ++j) {
        cvector h(0, n);
        for (auto& c : h) c = create(value(rng), value(rng));
        lps::add_hyperplane(i, h);
      }
    cvector x(1, n);
    // The coordinates lie between -1 and 1, which keeps the products small enough for an absolute
    // tolerance of 1e-12.
    for (auto& c : x) c = create(value(rng), value(rng));
    const poly_sys p = lps::polynomial_system();
    // y multiplies the values of the hyperplanes, while expected goes through the expanded
    // polynomials. The Jacobian matrices below are compared along the same two routes.
    const cvector y = planes::eval(x), expected = quellix::standard_complex_poly_sysfun::eval(p, x);
    const auto jm = quellix::standard_complex_jaco_matrices::create(p);
    const auto a = planes::jacobian(x), b = quellix::standard_complex_jaco_matrices::eval(jm, x);
    for (natural i = 1; i <= n; ++i) {
      EXPECT_NEAR(y(i).re, expected(i).re, 1e-12);
      EXPECT_NEAR(y(i).im, expected(i).im, 1e-12);
      const cvector v = planes::values_at_hyperplanes(i, x);
      EXPECT_EQ(v.last(), lps::number_of_hyperplanes(i));
      for (natural j = 1; j <= n; ++j) {
        EXPECT_NEAR(a(i, j).re, b(i, j).re, 1e-12) << i << "," << j;
        EXPECT_NEAR(a(i, j).im, b(i, j).im, 1e-12) << i << "," << j;
      }
    }
  }
}

// The largest max norm of p over the solutions.
double worst_residual(const poly_sys& p, const scs::solution_list& sols) {
  // An empty list also gives 0, so a small residual proves nothing by itself; the tests check the
  // number of solutions as well.
  double worst = 0.0;
  for (scs::solution_list t = sols; !scs::list_of_solutions::is_null(t);
       t = scs::list_of_solutions::tail_of(t))
    worst = std::max(worst, quellix::standard_complex_norms_equals::max_norm(
                                quellix::standard_complex_poly_sysfun::eval(
                                    p, scs::list_of_solutions::head_of(t)->v)));
  return worst;
}

double modulus(const cnum& c) { return quellix::standard_complex_numbers_polar::radius(c); }

TEST_F(product_systems, random_product_system_of_the_structure_x_y) {
  quellix::test_support::seeded_random random;
  const integer seed = 1 + random.below(1000000);
  quellix::standard_random_numbers::set_seed(seed);
  structure_x_y();
  // The linear-product system must have its dimension before the hyperplanes are built into it.
  lps::init(2);
  rpss::build_random_product_system(2);
  for (natural i = 1; i <= 2; ++i) {
    ASSERT_EQ(lps::number_of_hyperplanes(i), 2);
    const cvector hx = lps::get_hyperplane(i, 1), hy = lps::get_hyperplane(i, 2);
    // The unknown of the set gets the coefficient 1 and the constant a random number of modulus 1.
    EXPECT_EQ(hx(1).re, 1.0);
    EXPECT_EQ(hx(2).re, 0.0);
    EXPECT_EQ(hy(1).re, 0.0);
    EXPECT_EQ(hy(2).re, 1.0);
    EXPECT_NEAR(modulus(hx(0)), 1.0, 1e-15);
  }
  // Of the 2 * 2 choices of one hyperplane per equation, two fix x in one equation and y in the
  // other. The other two ask for two values of the same unknown and have no solution.
  EXPECT_EQ(lps::count_all_solutions(1e-8), 2);
  scs::solution_list sols;
  natural nl = 0;
  lps::solve(sols, nl);
  EXPECT_EQ(scs::list_of_solutions::length_of(sols), 2);
  EXPECT_LT(worst_residual(lps::polynomial_system(), sols), 1e-12);
  scs::deep_clear(sols);
}

TEST_F(product_systems, random_hyperplane_draws_in_order) {
  // Equation 1 gets one set, filled with unknowns 2 and 3, and the other two equations get none.
  quellix::standard_natural_vectors::vector ns(1, {1, 0, 0});
  quellix::set_structure::init(ns);
  quellix::set_structure::add(1, 1, 2);
  quellix::set_structure::add(1, 1, 3);
  quellix::standard_random_numbers::set_seed(4242);
  lps::init(3);
  rpss::build_random_product_system(3);
  // Seeding again replays the same numbers, so exact equality is expected. The first unknown of
  // the set takes 1 without a draw, then comes the coefficient of unknown 3 and last the constant;
  // another order of draws would fail here.
  quellix::standard_random_numbers::set_seed(4242);
  const cnum h3 = quellix::standard_random_numbers::random1();
  const cnum h0 = quellix::standard_random_numbers::random1();
  const cvector h = lps::get_hyperplane(1, 1);
  EXPECT_EQ(h(1).re, 0.0);
  EXPECT_EQ(h(2).re, 1.0);
  EXPECT_EQ(h(2).im, 0.0);
  EXPECT_EQ(h(3).re, h3.re);
  EXPECT_EQ(h(3).im, h3.im);
  EXPECT_EQ(h(0).re, h0.re);
  EXPECT_EQ(h(0).im, h0.im);
  EXPECT_EQ(lps::number_of_hyperplanes(2), 0) << "an equation without sets";
  scs::solution_list sols;
  natural nl = 0;
  lps::solve(sols, nl);
  // Solving needs one hyperplane from each equation, so equations without sets leave no solutions.
  EXPECT_TRUE(scs::list_of_solutions::is_null(sols));
}

TEST_F(product_systems, construct_a_random_product_start_system) {
  use_symbols({"x", "y"});
  const poly_sys p = system_of(2, "x^2 + x*y + 1; x*y + x + y;");
  poly_sys q;
  scs::solution_list qsols;
  rpss::construct(p, q, qsols);
  EXPECT_FALSE(quellix::set_structure::empty()) << "the set structure stays";
  EXPECT_EQ(lps::dimension(), 0) << "the linear-product system is cleared";
  // This reads the set structure that construct left behind. The count 3 is below the total degree
  // 2 * 2 = 4 and must equal the number of start solutions.
  EXPECT_EQ(quellix::set_structure::b(), 3);
  EXPECT_EQ(scs::list_of_solutions::length_of(qsols), 3);
  EXPECT_EQ(q.first(), 1);
  EXPECT_EQ(q.last(), 2);
  EXPECT_EQ(polys::degree(q(1)), 2);
  EXPECT_LT(worst_residual(q, qsols), 1e-12);
  scs::deep_clear(qsols);
}

TEST_F(product_systems, multi_homogeneous_start_system_of_a_bilinear_pair) {
  use_symbols({"x1", "x2"});
  const poly_sys p = system_of(2, "x1*x2 + x1 + 1; x1*x2 + x2 + 2;");
  posu::partition z(1, 2);
  z(1) = set_of(2, {1});
  z(2) = set_of(2, {2});
  // This overload leaves the hyperplanes in lps, where the checks below read them; no init is
  // needed before it.
  mhss::m_homogeneous_start_system(p, z);
  for (natural i = 1; i <= 2; ++i) {
    ASSERT_EQ(lps::number_of_hyperplanes(i), 2);
    const cvector h1 = lps::get_hyperplane(i, 1), h2 = lps::get_hyperplane(i, 2);
    EXPECT_EQ(h1(2).re, 0.0) << "first the hyperplane in x1";
    // Here the coefficient of the unknown is random too, unlike in the set-structure systems,
    // where the first one is 1.
    EXPECT_NEAR(modulus(h1(1)), 1.0, 1e-15);
    EXPECT_EQ(h2(1).re, 0.0) << "then the one in x2";
    EXPECT_NEAR(modulus(h2(2)), 1.0, 1e-15);
  }
  EXPECT_EQ(lps::count_all_solutions(1e-8), 2);
  lps::clear();
  poly_sys q;
  scps::prod_sys rq;
  scs::solution_list qsols;
  // This overload also solves and then clears lps, so its results come back through q, the
  // factored form rq and the solution list.
  mhss::m_homogeneous_start_system(p, z, q, rq, qsols);
  EXPECT_EQ(lps::dimension(), 0);
  EXPECT_EQ(scs::list_of_solutions::length_of(qsols),
            quellix::m_homogeneous_bezout_numbers::bezout_number(p, z));
  EXPECT_LT(worst_residual(q, qsols), 1e-12);
  const poly_sys e = scps::expand(rq);
  // The factored and the expanded form must describe the same system, coefficient for coefficient.
  for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(polys::equal(e(i), q(i)));
  scs::deep_clear(qsols);
}

TEST_F(product_systems, multi_homogeneous_with_one_set_counts_the_total_degree) {
  use_symbols({"x1", "x2"});
  const poly_sys p =
      system_of(2, "x1^2 + 2*x1*x2 + 3*x2^2 + x1 - 1; 4*x1^2 - x1*x2 + x2^2 - x2 + 5;");
  posu::partition z(1, 1);
  z(1) = set_of(2, {1, 2});
  poly_sys q;
  scs::solution_list qsols;
  mhss::m_homogeneous_start_system(p, z, q, qsols);
  // With both unknowns in one set, each quadric gives two hyperplanes in x1 and x2, and the 2 * 2
  // pairs meet in one point each.
  EXPECT_EQ(scs::list_of_solutions::length_of(qsols), 4);
  EXPECT_LT(worst_residual(q, qsols), 1e-12);
  scs::deep_clear(qsols);
}

TEST_F(product_systems, multi_homogeneous_draws_and_a_constant_equation) {
  quellix::standard_random_numbers::set_seed(777);
  lps::init(3);
  mhss::create_random_hyperplanes(1, 3, 1, set_of(3, {2}));
  quellix::standard_random_numbers::set_seed(777);
  // The constant is drawn first here and the coefficient after it, the reverse of the random
  // product system. The order is part of what is tested, as the values are compared exactly.
  const cnum h0 = quellix::standard_random_numbers::random1();
  const cnum h2 = quellix::standard_random_numbers::random1();
  const cvector h = lps::get_hyperplane(1, 1);
  EXPECT_EQ(h(1).re, 0.0);
  EXPECT_EQ(h(3).re, 0.0);
  EXPECT_EQ(h(0).re, h0.re);
  EXPECT_EQ(h(0).im, h0.im);
  EXPECT_EQ(h(2).re, h2.re);
  EXPECT_EQ(h(2).im, h2.im);
  lps::clear();
  use_symbols({"x", "y"});
  const poly_sys p = system_of(2, "x*y - 1; 3;");
  posu::partition z(1, 2);
  z(1) = set_of(2, {1});
  z(2) = set_of(2, {2});
  poly_sys q;
  scs::solution_list qsols;
  mhss::m_homogeneous_start_system(p, z, q, qsols);
  // The constant has degree 0 in both sets and gets no hyperplane, so no choice of one per
  // equation exists and the solution list stays empty.
  EXPECT_TRUE(scs::list_of_solutions::is_null(qsols));
  EXPECT_TRUE(q(2).is_null()) << "no hyperplane for a constant";
}

}  // namespace
}  // namespace quellix_test

namespace quellix_test {
namespace {

// The output of the dialogue run on the given input.
std::string dialogue(const std::string& input, scps::link_to_prod_sys& p) {
  tf::file_type in;
  tf::open_string(in, input);
  // The redirection needs a name: a temporary object would be destroyed at the end of this line,
  // before the dialogue reads its input.
  tf::redirect_input reading(in);
  return written_on_output([&] { scpsio::get(p); });
}

TEST_F(product_systems, dialogue_with_the_system_typed_in) {
  scps::link_to_prod_sys p;
  // The answers are n for not on file, 2 equations, 2 unknowns, and then the polynomials. Typed
  // answers are not echoed, so the prompts follow each other directly in the expected output.
  const std::string said = dialogue("n\n2\n2\n(x - 1)*(x + y);\n(y - 3);\n", p);
  EXPECT_EQ(said,
            "Is the product system on file ? (y/n) Give the number of equations : Give the number "
            "of unknowns : Give 2 product polynomials in 2 unknowns, terminate by semicolon :\n");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(st::maximal_size(), 2);
  // The entries are read with the symbol table that the dialogue has just filled, which is why no
  // symbols are set here.
  EXPECT_TRUE(same_factors(*p, read_entries(2, "(x - 1)*(x + y); (y - 3);")));
}

TEST_F(product_systems, dialogue_with_the_system_on_a_file) {
  scps::link_to_prod_sys p;
  const std::string name = std::string(QUELLIX_TEST_DATA) + "/product_system_dialogue.in";
  const std::string said = dialogue("y\n" + name + "\n", p);
  // Searching backwards from position 0 can match at the start alone, so this is a prefix test;
  // what the dialogue writes after the prefix is left open.
  EXPECT_EQ(said.rfind(
                "Is the product system on file ? (y/n) \nReading the name of the input file.\n", 0),
            0u)
      << said;
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->last(), 2);
  EXPECT_TRUE(same_factors(*p, read_entries(2, "(x - 1)*(x + y); (y - 3);")));
}

}  // namespace
}  // namespace quellix_test
