// The BKK bound and the solutions of a polynomial system by implicit
// lifting: the reports of the bound and of the solver, the bound against
// the one of static lifting, the solutions against the bound, the given
// system left as it was.
#include <cmath>
#include <string>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../implicit_lifting_test_helpers.hpp"
#include "../laurent_test_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/continuation/bkk_bound_computations.hpp"
#include "polyhedral/polytopes/trees_of_vectors_io.hpp"
#include "polyhedral/subdivisions/supports_of_polynomial_systems.hpp"
#include "polyhedral/subdivisions/volumes.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"

namespace implicit_lifting_test {
namespace test_bkk_by_implicit_lifting {

namespace bkk = quellix::bkk_bound_computations;
namespace tf = quellix::text_files;
using laurent_test::terms;
using laurent_test::terms_of;
using poly = quellix::standard_complex_polynomials::poly;
using poly_sys = quellix::standard_complex_poly_systems::poly_sys;
using quellix::natural;
using quellix_test::point;

// The parameters and the library's generator start from the same state in every test, so the
// outcome does not depend on which tests ran before. The coefficients come from a second generator
// that each test seeds itself.
class bkk_by_implicit_lifting : public ::testing::Test {
 protected:
  void SetUp() override {
    quellix::continuation_parameters::initialise();
    quellix::standard_random_numbers::set_seed(1789);
  }
  void TearDown() override { quellix::continuation_parameters::initialise(); }
};

// All six monomials of degree at most 2 in two unknowns; a pair of such polynomials has the bound
// 2 * 2 = 4.
const std::vector<point> quadric{{2, 0}, {1, 1}, {0, 2}, {1, 0}, {0, 1}, {0, 0}};

// The tree of useful directions of the supports of p as the tree writer
// puts it.
std::string tree_text(const poly_sys& p) {
  // The tree is computed afresh from the supports of p, so the expected text does not come from
  // the report under test. The volume that the call also yields is not needed here.
  auto s = quellix::supports_of_polynomial_systems::create(p);
  quellix::trees_of_vectors::tree_of_vectors tv;
  quellix::volumes::tree_building_mixed_volume(p.last(), s, tv);
  tf::file_type f;
  tf::create_string(f);
  quellix::trees_of_vectors_io::put(f, tv);
  // The tree is already written to f as text, so it and the supports can be released before the
  // text is returned.
  quellix::trees_of_vectors::clear(tv);
  quellix::arrays_of_integer_vector_lists::deep_clear(s);
  return f.text();
}

// Keeps the polynomials in their order, so comparing two results compares the systems polynomial
// by polynomial.
std::vector<std::vector<terms>> terms_of_system(const poly_sys& p) {
  std::vector<std::vector<terms>> r;
  for (integer i = p.first(); i <= p.last(); ++i) r.push_back({terms_of(p(i))});
  return r;
}

TEST_F(bkk_by_implicit_lifting, the_solver_writes_the_bound_and_the_tree_first) {
  quellix::test_support::seeded_random rng(404);
  const poly_sys p = generic(rng, {quadric, quadric});
  const auto given = terms_of_system(p);
  tf::file_type f;
  tf::create_string(f);
  owned_list l{bkk::solve_by_implicit_lifting(f, p)};
  const std::string head =
      "\nThe BKK bound equals 4\n with tree of useful directions : \n" + tree_text(p) + "\n";
  EXPECT_EQ(f.text().substr(0, head.size()), head);
  // The search starts where the head ends and must hit at that very position, so nothing may stand
  // between the tree and the first direction.
  EXPECT_EQ(f.text().find("++++  considering direction ", head.size()), head.size());
  // Has to stop the test on a wrong count, because the loops below index the solutions by
  // position.
  ASSERT_EQ(sl::length_of(l.sols), 4);
  const auto xs = coordinates(l.sols);
  for (std::size_t k = 0; k < xs.size(); ++k) {
    // The list counts from 1 and xs from 0, hence k + 1.
    const solution& s = *quellix::standard_complex_solutions::retrieve(l.sols, natural(k + 1));
    for (integer i = 1; i <= 2; ++i) {
      const auto v = quellix::standard_complex_poly_functions::eval(p(i), s.v);
      EXPECT_LT(std::abs(v.re) + std::abs(v.im), 1.0E-8);
    }
    // Looking only at earlier solutions compares each pair once, and a root found twice fails here
    // although the count is right.
    for (std::size_t j = 0; j < k; ++j)
      EXPECT_GT(std::abs(xs[k][0] - xs[j][0]) + std::abs(xs[k][1] - xs[j][1]), 1.0E-6);
  }
  EXPECT_EQ(terms_of_system(p), given);
}

TEST_F(bkk_by_implicit_lifting, the_bound_writes_the_tree_but_no_number) {
  quellix::test_support::seeded_random rng(405);
  const poly_sys p = generic(rng, {quadric, quadric});
  tf::file_type f;
  tf::create_string(f);
  EXPECT_EQ(bkk::bkk_by_implicit_lifting(f, p), 4);
  // Comparing the whole text, not just searching in it, is what rules out a written number: the 4
  // may only be returned.
  EXPECT_EQ(f.text(), "\nThe tree of useful directions : \n" + tree_text(p) + "\n");
  EXPECT_EQ(bkk::bkk_by_implicit_lifting(p), 4);
}

TEST_F(bkk_by_implicit_lifting, the_bound_is_that_of_static_lifting) {
  quellix::test_support::seeded_random rng(406);
  // No bounds are written down except the 0 of the last case, where a single point as support
  // leaves no volume to mix. The others are checked by letting two different algorithms compute
  // the same mixed volume.
  const std::vector<std::vector<std::vector<point>>> cases{
      {quadric, quadric},
      {{{1, 0}, {0, 2}, {0, 0}, {1, 1}}, {{2, 1}, {0, 1}, {1, 0}, {0, 0}}},
      {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}},
       {{1, 1, 0}, {0, 1, 1}, {1, 0, 0}, {0, 0, 0}},
       {{2, 0, 0}, {0, 0, 2}, {0, 1, 0}, {0, 0, 0}}},
      {{{3, 0, 0}, {0, 2, 1}, {1, 1, 1}, {0, 0, 0}},
       {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}},
       {{2, 2, 0}, {0, 1, 2}, {1, 0, 0}, {0, 0, 1}}},
      {{{1, 1}}, {{1, 0}, {0, 1}, {0, 0}}},  // a monomial: bound 0
  };
  for (const auto& supports : cases) {
    // Both methods get the same system. The random lifting of the static one does not matter, as
    // the mixed volume is the same for every lifting.
    const poly_sys p = generic(rng, supports);
    EXPECT_EQ(bkk::bkk_by_implicit_lifting(p), bkk::bkk_by_static_lifting(p))
        << supports.size() << " unknowns";
  }
}

TEST_F(bkk_by_implicit_lifting, the_solver_without_a_file_reports_on_the_current_output) {
  quellix::test_support::seeded_random rng(407);
  const poly_sys p =
      generic(rng, {{{1, 0}, {0, 2}, {0, 0}, {1, 1}}, {{2, 1}, {0, 1}, {1, 0}, {0, 0}}});
  const auto given = terms_of_system(p);
  // Computed before the output is redirected, so that out receives only what the solver writes.
  const natural bound = bkk::bkk_by_implicit_lifting(p);
  tf::file_type out;
  tf::create_string(out);
  solution_list sols;
  {
    // The inner block limits the redirection to the solver call; sols is declared outside it to
    // outlive the block.
    tf::redirect_output to(out);
    sols = bkk::solve_by_implicit_lifting(p);
  }
  owned_list l{sols};
  EXPECT_EQ(out.text().find("The BKK bound"), std::string::npos);
  // Unlike the form with a file, this one puts neither bound nor tree first: its output must open
  // with a direction.
  EXPECT_EQ(out.text().rfind("++++  considering direction ", 0), 0u) << out.text().substr(0, 80);
  EXPECT_EQ(sl::length_of(l.sols), bound);
  EXPECT_EQ(terms_of_system(p), given);
}

}  // namespace test_bkk_by_implicit_lifting
}  // namespace implicit_lifting_test
