// Total-degree start systems and the lexicographic root enumeration: the
// root map and odometer on the examples of their design and against the
// order of solve, the roots against the start system, the k-th solution
// alone against the list, and the text outputs.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../common/seeded_random.hpp"
#include "numbers/standard_complex_numbers_polar.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "product_test_helpers.hpp"
#include "start_systems/lexicographic_root_enumeration.hpp"
#include "start_systems/total_degree_start_systems.hpp"
#include "vectors/standard_complex_norms_equals.hpp"

namespace quellix_test {
namespace {

namespace tdss = quellix::total_degree_start_systems;
namespace lre = quellix::lexicographic_root_enumeration;
namespace scs = quellix::standard_complex_solutions;
using nvector = quellix::standard_natural_vectors::vector;
using cvector = quellix::standard_complex_vectors::vector;
using cnum = quellix::standard_complex_numbers::complex_number;
using quellix::standard_complex_numbers::create;

// The 1 is the first index of the vector, so d(i) is the degree of equation i, counted from 1 as
// in the rest of the tests.
nvector naturals(std::initializer_list<natural> v) { return nvector(1, v); }
std::vector<natural> vector_entries(const nvector& v) { return {v.begin(), v.end()}; }

// Root numbers run from 1 to the product of the degrees and enumerate the digit vectors with the
// last digit moving fastest. The consecutive products are the place values of the digits before
// the last one.
TEST(lexicographic_root_enumeration, products_and_root_map_of_degrees_2_3) {
  const nvector d = naturals({2, 3});
  EXPECT_EQ(tdss::product(d), 6);
  const nvector cp = lre::consecutive_products(d);
  EXPECT_EQ(vector_entries(cp), (std::vector<natural>{3}));
  EXPECT_EQ(vector_entries(lre::root_map(2, 6, d, cp)), (std::vector<natural>{2, 3}));
  // Number 4 is 3 when counted from zero, and 3 = 1*3 + 0, so the digits are 1 and 0 from zero, or
  // 2 and 1 from one.
  EXPECT_EQ(vector_entries(lre::root_map(2, 4, d, cp)), (std::vector<natural>{2, 1}));
  // Without cp the map must give the same digits. Number 3 is 2 from zero, and 2 = 0*3 + 2 gives 1
  // and 3.
  EXPECT_EQ(vector_entries(lre::root_map(2, 3, d)), (std::vector<natural>{1, 3}));
  // Entry i is the product of the degrees after i: 3*4*5 = 60, 4*5 = 20 and 5. The first degree
  // takes no part, and there is one entry fewer than there are degrees.
  EXPECT_EQ(vector_entries(lre::consecutive_products(naturals({2, 3, 4, 5}))),
            (std::vector<natural>{60, 20, 5}));
}

TEST(lexicographic_root_enumeration, one_degree) {
  const nvector d = naturals({5});
  // With one degree there is no digit before the last, so there are no place values and the root
  // number is itself the digit.
  EXPECT_TRUE(lre::consecutive_products(d).empty());
  for (natural k = 1; k <= 5; ++k)
    EXPECT_EQ(vector_entries(lre::root_map(1, k, d)), (std::vector<natural>{k}));
}

TEST(lexicographic_root_enumeration, odometer_step) {
  const nvector d = naturals({2, 3});
  nvector a = naturals({1, 3});
  // Both index and fail start with values that differ from the expected ones, so the checks show
  // that add_one sets them.
  natural index = -1;
  bool fail = true;
  // The last digit 3 has reached its degree, so it falls back to 1 and the carry raises digit 1.
  // The index reports the position that was raised.
  lre::add_one(d, a, index, fail);
  EXPECT_EQ(vector_entries(a), (std::vector<natural>{2, 1}));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(fail);
  // At the last combination there is no digit left to raise: the vector keeps its value instead of
  // wrapping to 1, 1, the index is 0 and fail is true.
  a = naturals({2, 3});
  lre::add_one(d, a, index, fail);
  EXPECT_EQ(vector_entries(a), (std::vector<natural>{2, 3}));
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(fail);
}

TEST(lexicographic_root_enumeration, root_map_and_odometer_count_alike) {
  // Degrees equal to 1 give digits that cannot move, so a carry has to pass over them. They stand
  // here at the front, in the middle and at the end.
  for (const nvector& d : {naturals({2, 2}), naturals({3, 1, 4}), naturals({2, 3, 2, 2}),
                           naturals({1, 1}), naturals({4, 3, 1})}) {
    const natural n = static_cast<natural>(d.length());
    nvector a(1, n);
    // All ones is root number 1, the point from which the odometer has to start to stay level with
    // the root map.
    for (natural& x : a) x = 1;
    const natural total = tdss::product(d);
    for (natural k = 1; k <= total; ++k) {
      // The comparison comes before the step, so a holds combination k here after k - 1 steps.
      EXPECT_EQ(vector_entries(lre::root_map(n, k, d)), vector_entries(a)) << "number " << k;
      natural index = 0;
      bool fail = false;
      lre::add_one(d, a, index, fail);
      EXPECT_EQ(fail, k == total);
    }
  }
}

TEST(lexicographic_root_enumeration, products_beyond_32_bits_raise) {
  // The full product is 2^32. The first consecutive product leaves out one degree and is 2^31,
  // still one above the largest signed 32-bit number, so both calls raise.
  nvector d(1, 32);
  for (natural& x : d) x = 2;
  EXPECT_THROW(tdss::product(d), quellix::constraint_error);
  EXPECT_THROW(lre::consecutive_products(d), quellix::constraint_error);
  nvector e(1, 31);
  for (natural& x : e) x = 2;
  // With 31 degrees equal to 2 the first entry multiplies the 30 degrees after the first, which
  // gives 2^30 and fits.
  EXPECT_EQ(lre::consecutive_products(e)(1), 1 << 30);
}

// The expected values fit the angle (arg c + 2*pi*k)/d for root k. For c = 1 and d = 2 this is pi
// and then 2*pi, so root 1 is -1 and root 2 is 1. For c = -1 the angles are 3*pi/2 and 5*pi/2, so
// -i comes before i.
TEST(total_degree_start_systems, roots_of_unit_constants) {
  const nvector d = naturals({2});
  cvector c(1, 1);
  c(1) = create(1.0);
  // Sine and cosine at rounded multiples of pi do not give exact zeros, so the parts are compared
  // within a tolerance.
  const double eps = 1e-15;
  cvector x = tdss::root(d, naturals({1}), c);
  EXPECT_NEAR(x(1).re, -1.0, eps);
  EXPECT_NEAR(x(1).im, 0.0, eps);
  x = tdss::root(d, naturals({2}), c);
  EXPECT_NEAR(x(1).re, 1.0, eps);
  EXPECT_NEAR(x(1).im, 0.0, eps);
  c(1) = create(-1.0);
  x = tdss::root(d, naturals({1}), c);
  EXPECT_NEAR(x(1).re, 0.0, eps);
  EXPECT_NEAR(x(1).im, -1.0, eps);
  x = tdss::root(d, naturals({2}), c);
  EXPECT_NEAR(x(1).re, 0.0, eps);
  EXPECT_NEAR(x(1).im, 1.0, eps);
}

TEST(total_degree_start_systems, root_is_the_polar_root) {
  const nvector d = naturals({3, 4});
  cvector c(1, 2);
  c(1) = create(0.3, -0.7);
  c(2) = create(-2.0, 0.5);
  // The vector 2, 4 chooses the second cube root of c(1) and the fourth fourth root of c(2). The
  // parts must equal those of the polar root exactly, with no tolerance.
  const cvector x = tdss::root(d, naturals({2, 4}), c);
  const cnum r1 = quellix::standard_complex_numbers_polar::root(c(1), 3, 2);
  const cnum r2 = quellix::standard_complex_numbers_polar::root(c(2), 4, 4);
  EXPECT_EQ(x(1).re, r1.re);
  EXPECT_EQ(x(1).im, r1.im);
  EXPECT_EQ(x(2).re, r2.re);
  EXPECT_EQ(x(2).im, r2.im);
}

class start_systems : public product_test {};

// Every field the same, to the bit.
bool same_solution(const scs::solution& a, const scs::solution& b) {
  // The dimensions are compared first, so the loop below can read both vectors over the range 1 to
  // a.n.
  if (a.n != b.n || a.m != b.m || a.t.re != b.t.re || a.t.im != b.t.im) return false;
  if (a.err != b.err || a.rco != b.rco || a.res != b.res) return false;
  for (integer i = 1; i <= a.n; ++i)
    if (a.v(i).re != b.v(i).re || a.v(i).im != b.v(i).im) return false;
  return true;
}

TEST_F(start_systems, built_from_degrees_and_constants) {
  use_symbols({"x", "y", "z"});
  cvector c(1, 3);
  c(1) = create(0.5, 0.25);
  c(2) = create(-1.0);
  c(3) = create(2.0);
  // Polynomial i is x_i^d(i) - c(i). Degree 0 leaves the constant 1 - 2 = -1 in the third place.
  const poly_sys q = tdss::start_system(naturals({2, 3, 0}), c);
  const poly_sys expected = system_of(3, "x^2 - (0.5 + 0.25*i); y^3 + 1; -1;");
  for (integer i = 1; i <= 3; ++i)
    EXPECT_TRUE(quellix::standard_complex_polynomials::equal(q(i), expected(i))) << i;
  // For a polynomial with a power and a constant, the negated constant term comes back. The
  // constant polynomial -1 gives -1 itself, so c(3) = 2 does not survive the round trip.
  const cvector back = tdss::coefficients(q);
  EXPECT_EQ(back(1).re, 0.5);
  EXPECT_EQ(back(1).im, 0.25);
  EXPECT_EQ(back(2).re, -1.0);
  EXPECT_EQ(back(3).re, -1.0) << "one term gives its coefficient";
  EXPECT_EQ(back(3).im, 0.0);
}

TEST_F(start_systems, coefficients_of_a_given_system) {
  use_symbols({"x", "y"});
  const cvector c = tdss::coefficients(system_of(2, "x^3 - 0.5*i; 0;"));
  EXPECT_EQ(c(1).re, 0.0);
  EXPECT_EQ(c(1).im, 0.5);
  EXPECT_EQ(c(2).re, 0.0);
  EXPECT_EQ(c(2).im, 0.0);
}

TEST_F(start_systems, solutions_solve_the_start_system_in_order) {
  use_symbols({"x", "y", "z"});
  quellix::test_support::seeded_random random;
  // Adding 1 keeps the seed away from zero. The tolerances below have to hold for whatever seed is
  // drawn.
  const unsigned seed = 1 + random.below(100000);
  quellix::standard_random_numbers::set_seed(static_cast<integer>(seed));
  const poly_sys p = system_of(3, "x^2*y + 1; y^3 - x*z; z - x + 2;");
  poly_sys q;
  scs::solution_list sols;
  tdss::start_system(p, q, sols);
  const nvector d = tdss::degrees(p);
  // The total degrees are 3 for x^2*y, 3 for y^3 and 1 for the linear equation, so the list must
  // hold 3*3*1 = 9 solutions.
  ASSERT_EQ(vector_entries(d), (std::vector<natural>{3, 3, 1}));
  ASSERT_EQ(scs::list_of_solutions::length_of(sols), 9);
  const cvector c = tdss::coefficients(q);
  // The random constants lie on the unit circle, so the roots have modulus 1 up to rounding as
  // well.
  for (integer i = 1; i <= 3; ++i)
    EXPECT_NEAR(quellix::standard_complex_numbers_polar::radius(c(i)), 1.0, 1e-15);
  EXPECT_LT(tdss::sum_residuals(q, sols), 1e-13);
  natural k = 0;
  for (const auto& ls : items(sols)) {
    const scs::solution& s = *ls;
    ++k;
    EXPECT_EQ(s.t.re, 0.0);
    EXPECT_EQ(s.t.im, 0.0);
    EXPECT_EQ(s.m, 1);
    EXPECT_EQ(s.err, 0.0);
    EXPECT_EQ(s.rco, 1.0);
    EXPECT_EQ(s.res, 0.0);
    // Rebuilding solution k from its number alone ties the order of the list to the root map. With
    // degrees 3, 3, 1, number 4 has the digits 2, 1, 1.
    const cvector x = tdss::root(d, lre::root_map(3, k, d), c);
    for (integer i = 1; i <= 3; ++i) {
      EXPECT_EQ(s.v(i).re, x(i).re) << "solution " << k;
      EXPECT_EQ(s.v(i).im, x(i).im) << "solution " << k;
    }
    const cvector y = tdss::eval(d, c, s.v);
    EXPECT_LT(quellix::standard_complex_norms_equals::max_norm(y), 1e-14);
  }
  scs::deep_clear(sols);
}

TEST_F(start_systems, the_kth_solution_alone_equals_entry_k) {
  const nvector d = naturals({2, 3});
  cvector c(1, 2);
  c(1) = create(-1.0);
  c(2) = create(0.6, 0.8);
  scs::solution_list sols = tdss::solve(d, c);
  const nvector cp = lre::consecutive_products(d);
  natural k = 0;
  for (const auto& ls : items(sols)) {
    // The increment happens before root_map reads k, so the first entry is compared with root 1
    // and the message below shows the same number.
    const scs::solution alone = tdss::create(tdss::root(d, lre::root_map(2, ++k, d, cp), c));
    const scs::solution& s = *ls;
    EXPECT_TRUE(same_solution(alone, s)) << "solution " << k;
  }
  // The count 2*3 = 6 also shows that the loop did run.
  EXPECT_EQ(k, 6);
  scs::deep_clear(sols);
}

TEST_F(start_systems, a_degree_zero_gives_no_solutions) {
  use_symbols({"x", "y"});
  const poly_sys p = system_of(2, "x^2 - 1; 3;");
  poly_sys q;
  scs::solution_list sols;
  // The constant 3 has degree 0, so the product is 2*0 = 0 and the list stays empty, without an
  // exception.
  tdss::start_system(p, q, sols);
  EXPECT_TRUE(scs::list_of_solutions::is_null(sols));
  EXPECT_EQ(tdss::product(tdss::degrees(p)), 0);
}

TEST_F(start_systems, the_zero_polynomial_has_no_start_polynomial) {
  use_symbols({"x", "y"});
  const poly_sys p = system_of(2, "x^2 - 1; 0;");
  // The product 2*(-1) = -2 shows that the zero polynomial counts with degree -1. Building the
  // start system raises on it, while solve returns an empty list.
  EXPECT_EQ(tdss::product(tdss::degrees(p)), -2);
  EXPECT_THROW(tdss::start_system(p), quellix::constraint_error);
  cvector c(1, 2);
  c(1) = create(1.0);
  c(2) = create(1.0);
  EXPECT_TRUE(scs::list_of_solutions::is_null(tdss::solve(tdss::degrees(p), c)));
}

TEST_F(start_systems, eval_by_repeated_multiplication) {
  const nvector d = naturals({3, 0});
  cvector c(1, 2);
  c(1) = create(1.0, 1.0);
  c(2) = create(0.25);
  cvector x(1, 2);
  x(1) = create(0.5, -2.0);
  x(2) = create(7.0);
  const cvector y = tdss::eval(d, c, x);
  // The numbers here are exact in binary: the cube is -5.875 + 6.5*i, and subtracting 1 + i leaves
  // -6.875 + 5.5*i, so plain equality is enough.
  const cnum cube = x(1) * x(1) * x(1) - c(1);
  EXPECT_EQ(y(1).re, cube.re);
  EXPECT_EQ(y(1).im, cube.im);
  // Degree 0 makes the power 1 whatever x(2) is, so the value is 1 - 0.25 = 0.75 and the 7 has no
  // effect.
  EXPECT_EQ(y(2).re, 0.75);
  EXPECT_EQ(y(2).im, 0.0);
}

TEST_F(start_systems, create_with_an_estimate) {
  cvector x(1, 1);
  x(1) = create(2.0);
  // The second argument is stored in rco, while the multiplicity stays 1.
  const scs::solution s = tdss::create(x, 0.125);
  EXPECT_EQ(s.n, 1);
  EXPECT_EQ(s.rco, 0.125);
  EXPECT_EQ(s.m, 1);
  EXPECT_EQ(s.v(1).re, 2.0);
}

TEST_F(start_systems, residuals_written_line_by_line) {
  use_symbols({"x"});
  const poly_sys p = system_of(1, "x^2 - 4;");
  // Residuals 0, 0 and 5 at -2, 2 and 3, and 2.75 at 0.5*i.
  scs::solution_list sols, last;
  for (const cnum& v : {create(-2.0), create(2.0), create(3.0), create(0.0, 0.5)}) {
    cvector x(1, 1);
    x(1) = v;
    scs::append(sols, last, tdss::create(x));
  }
  // No sum of residuals can be negative, so -1 shows whether the call inside the lambda assigned
  // its result.
  double sum = -1.0;
  const std::string text =
      written([&](tf::file_type& f) { sum = tdss::write_residuals(f, p, sols); });
  // At 3 the residual is 9 - 4 = 5. At 0.5*i the value is -0.25 - 4 = -4.25, with residual 4.25,
  // and 5 + 4.25 = 9.25 exactly.
  EXPECT_EQ(sum, 9.25);
  EXPECT_EQ(sum, tdss::sum_residuals(p, sols));
  EXPECT_EQ(text, golden("total_degree_residuals.expected"));
  scs::deep_clear(sols);
}

TEST_F(start_systems, information_text) {
  EXPECT_EQ(written_on_output([] { tdss::total_degree_info(); }),
            golden("total_degree_info.expected"));
}

}  // namespace
}  // namespace quellix_test
