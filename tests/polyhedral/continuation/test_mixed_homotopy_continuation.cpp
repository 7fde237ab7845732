// Mixed homotopy continuation by implicit lifting: one polynomial, the
// binomial step, degenerate systems, the lines of the useful directions,
// the unmixed solver on a common support, and generic systems solved to
// as many solutions as their mixed volume.
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../implicit_lifting_test_helpers.hpp"
#include "../laurent_test_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/continuation/mixed_homotopy_continuation.hpp"
#include "polyhedral/polytopes/trees_of_vectors.hpp"
#include "polyhedral/subdivisions/supports_of_polynomial_systems.hpp"
#include "polyhedral/subdivisions/volumes.hpp"
#include "polynomials/standard_complex_laur_functions.hpp"

namespace implicit_lifting_test {
namespace test_mixed_homotopy_continuation {

namespace mhc = quellix::mixed_homotopy_continuation;
namespace rnd = quellix::standard_random_numbers;
namespace tov = quellix::trees_of_vectors;
using laurent_test::laur;
using laurent_test::laur_sys;
using laurent_test::terms;
using quellix::natural;
using quellix_test::point;

const complex_number one{1.0, 0.0};
complex_number c(double re, double im = 0.0) { return {re, im}; }

// Every test starts from default continuation parameters and a fixed random seed, writes its
// report into an in-memory string, and collects solutions in a list that TearDown frees. A test
// that fills further solution lists, trees or supports has to clear those itself.
class implicit_lifting : public ::testing::Test {
 protected:
  void SetUp() override {
    quellix::continuation_parameters::initialise();
    rnd::set_seed(4711);
    quellix::text_files::create_string(file);
  }
  void TearDown() override {
    // Resets the parameters once more, since they are global to the process and would otherwise
    // carry over into whatever test runs next.
    quellix::continuation_parameters::initialise();
    quellix::standard_complex_solutions::deep_clear(sols);
  }
  quellix::text_files::file_type file;
  solution_list sols;
};

// A system with the supports given and random coefficients of modulus 1.
laur_sys generic(quellix::test_support::seeded_random& rng,
                 const std::vector<std::vector<point>>& supports) {
  std::vector<terms> ps;
  for (const auto& s : supports) {
    terms ts;
    for (const point& e : s) {
      // One random angle gives both parts of the coefficient, so its modulus is 1: no term
      // vanishes or dwarfs the others, and only the argument varies.
      const double a = 3.141592653589793 * rng.uniform();
      ts.push_back({c(std::cos(a), std::sin(a)), e});
    }
    ps.push_back(ts);
  }
  return laurent_test::system<laur_sys>(ps);
}

// |re| + |im| of every polynomial at every solution is below tol, and the
// solutions are distinct.
void expect_solutions_of(const laur_sys& p, const solution_list& l, double tol) {
  const auto xs = coordinates(l);
  // An empty list passes without a single check, so callers compare the number of solutions
  // separately.
  for (std::size_t k = 0; k < xs.size(); ++k) {
    // The list is addressed from 1 while xs counts from 0, hence k + 1 for the same solution.
    const solution& s = *quellix::standard_complex_solutions::retrieve(l, natural(k + 1));
    for (integer i = p.first(); i <= p.last(); ++i) {
      const complex_number v = quellix::standard_complex_laur_functions::eval(p(i), s.v);
      EXPECT_LT(std::abs(v.re) + std::abs(v.im), tol)
          << "solution " << k + 1 << ", polynomial " << i;
    }
    // Compares with the earlier solutions only, so each pair is measured once. The distance is the
    // sum of the moduli of the coordinate differences, so two paths that ended at the same root
    // would give a value near 0.
    for (std::size_t j = 0; j < k; ++j) {
      double d = 0.0;
      for (std::size_t i = 0; i < xs[k].size(); ++i) d += std::abs(xs[k][i] - xs[j][i]);
      EXPECT_GT(d, 1.0E-6) << "solutions " << j + 1 << " and " << k + 1;
    }
  }
}

// Computes the expected root count from the exponents alone. p.last() is passed as the number of
// unknowns, which requires a square system whose polynomials are numbered from 1.
natural mixed_volume_of(const laur_sys& p) {
  auto s = quellix::supports_of_polynomial_systems::create(p);
  const natural mv = quellix::volumes::mixed_volume(p.last(), s);
  quellix::arrays_of_integer_vector_lists::deep_clear(s);
  return mv;
}

TEST_F(implicit_lifting, one_polynomial_gives_its_roots_and_writes_nothing) {
  // The exponents run from -1 to 3. Multiplying by x1 gives a polynomial of degree 3 + 1 = 4 with
  // a nonzero constant term, hence four nonzero roots.
  const laur_sys p = laurent_test::system<laur_sys>(
      {{{one, {3}}, {c(-2.0, 1.0), {1}}, {c(0.5), {0}}, {c(1.0, 1.0), {-1}}}});
  rnd::set_seed(99);
  owned_list roots{mhc::one_unknown_solve_list(p(1))};
  // The same seed is set before both calls, so that they draw the same random numbers. The
  // comparison of coordinates below is exact, without a tolerance, and depends on this.
  rnd::set_seed(99);
  EXPECT_EQ(mhc::solve(file, p, sols), 4);
  EXPECT_EQ(file.text(), "");
  EXPECT_EQ(coordinates(sols), coordinates(roots.sols));
  for (const auto& ls : items(sols)) {
    EXPECT_EQ(ls->m, 1);
    EXPECT_EQ(ls->t.re, 0.0);
    EXPECT_EQ(ls->t.im, 0.0);
  }
}

TEST_F(implicit_lifting, a_binomial_first_polynomial_is_solved_exactly) {
  // x1^2 - 4, x1*x2 - 1: x1 = -2 and x1 = 2, the roots of x1^2 = 4 in order.
  const laur_sys p = laurent_test::system<laur_sys>(
      {{{one, {2, 0}}, {c(-4.0), {0, 0}}}, {{one, {1, 1}}, {c(-1.0), {0, 0}}}});
  EXPECT_EQ(mhc::solve(file, p, sols), 2);
  const auto x = coordinates(sols);
  ASSERT_EQ(x.size(), 2u);
  // The second equation gives x2 = 1/x1, so x1 = -2 goes with -0.5 and x1 = 2 with 0.5. The order
  // of the two solutions is checked as well.
  simplex_test::expect_near(x[0], {-2.0, -0.5}, 1.0E-12);
  simplex_test::expect_near(x[1], {2.0, 0.5}, 1.0E-12);
  // No direction line may appear: the binomial is solved directly, without following paths along
  // directions.
  EXPECT_EQ(file.text().find("++++"), std::string::npos);
  // The binomial may stand second: the polynomials are exchanged.
  const laur_sys q = laurent_test::system<laur_sys>(
      {{{one, {1, 1}}, {c(-1.0), {0, 0}}, {c(0.5), {1, 0}}}, {{one, {2, 0}}, {c(-4.0), {0, 0}}}});
  solution_list more;
  // Here x1 = 2 leaves 2*x2 = 0 and x1 = -2 leaves -2*x2 - 2 = 0, so the roots are (2, 0) and (-2,
  // -1). The one with a zero coordinate counts too.
  EXPECT_EQ(mhc::solve(file, q, more), 2);
  expect_solutions_of(q, more, 1.0E-10);
  EXPECT_EQ(sl::length_of(more), 2);
  quellix::standard_complex_solutions::deep_clear(more);
}

TEST_F(implicit_lifting, degenerate_systems_count_zero_and_write_nothing) {
  const std::vector<std::vector<terms>> cases{
      // x1^2 + 1E-20: c + 1 = 1.
      {{{one, {2, 0}}, {c(1.0E-20), {0, 0}}}, {{one, {1, 1}}, {c(-1.0), {0, 0}}}},
      // A monomial first: a support of one point.
      {{{c(3.0), {1, 1}}}, {{one, {1, 0}}, {one, {0, 1}}, {c(-1.0), {0, 0}}}},
  };
  for (const auto& ps : cases) {
    const laur_sys p = laurent_test::system<laur_sys>(ps);
    solution_list none;
    // A zero count must come with a list that is still null, so nothing has to be cleared in this
    // loop.
    EXPECT_EQ(mhc::solve(file, p, none), 0);
    EXPECT_TRUE(sl::is_null(none));
  }
  EXPECT_EQ(file.text(), "");
}

TEST_F(implicit_lifting, two_dense_quadrics_give_four_solutions) {
  quellix::test_support::seeded_random rng(20261215);
  const std::vector<point> quadric{{2, 0}, {1, 1}, {0, 2}, {1, 0}, {0, 1}, {0, 0}};
  const laur_sys p = generic(rng, {quadric, quadric});
  // Both Newton polygons are the triangle of side 2 with area 2, so the mixed volume is 2! * 2 =
  // 4, the same as the Bezout number 2 * 2.
  EXPECT_EQ(mhc::solve(file, p, sols), 4);
  EXPECT_EQ(sl::length_of(sols), 4);
  expect_solutions_of(p, sols, 1.0E-8);
  // Searching backwards from position 0 can only match at the start, so this tests that the report
  // begins with a direction line.
  EXPECT_EQ(file.text().rfind("++++  considering direction ", 0), 0u);
}

TEST_F(implicit_lifting, generic_systems_give_as_many_solutions_as_their_mixed_volume) {
  quellix::test_support::seeded_random rng(515);
  const std::vector<std::vector<std::vector<point>>> cases{
      {{{1, 0}, {0, 2}, {0, 0}, {1, 1}}, {{2, 1}, {0, 1}, {1, 0}, {0, 0}}},
      {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}},
       {{1, 1, 0}, {0, 1, 1}, {1, 0, 0}, {0, 0, 0}},
       {{2, 0, 0}, {0, 0, 2}, {0, 1, 0}, {0, 0, 0}}},
      {{{1, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 0}},
       {{0, 2, 0}, {1, 0, 1}, {0, 0, 0}},
       {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}}},
      // The supports of cyclic 4, without a constant term in the first.
      {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}},
       {{1, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 1}, {1, 0, 0, 1}},
       {{1, 1, 1, 0}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1}},
       {{1, 1, 1, 1}, {0, 0, 0, 0}}},
  };
  for (const auto& supports : cases) {
    SCOPED_TRACE(testing::Message() << supports.size() << " unknowns");
    const laur_sys p = generic(rng, supports);
    // By Bernstein's theorem the mixed volume is the number of isolated solutions with nonzero
    // coordinates for generic coefficients, which the random ones stand for. It is computed apart
    // from the solver, as an independent target.
    const natural mv = mixed_volume_of(p);
    solution_list found;
    EXPECT_EQ(mhc::solve(file, p, found), mv);
    EXPECT_EQ(sl::length_of(found), mv);
    expect_solutions_of(p, found, 1.0E-8);
    quellix::standard_complex_solutions::deep_clear(found);
  }
}

TEST_F(implicit_lifting, face_systems_without_subtrees_get_trees_of_their_own) {
  quellix::test_support::seeded_random rng(616);
  const laur_sys p = generic(rng, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}},
                                   {{1, 1, 0}, {0, 1, 1}, {1, 0, 0}, {0, 0, 0}},
                                   {{2, 0, 0}, {0, 0, 2}, {0, 1, 0}, {0, 0, 0}}});
  auto s = quellix::supports_of_polynomial_systems::create(p);
  tov::tree_of_vectors tv;
  const natural mv = quellix::volumes::tree_building_mixed_volume(3, s, tv);
  quellix::arrays_of_integer_vector_lists::deep_clear(s);
  // The top level only: every subtree link dropped.
  tov::tree_of_vectors top;
  // Each node gets its own copy of the direction and a null subtree, so top shares no vector with
  // tv and the two trees can be cleared separately.
  for (const auto& item : items(tv))
    tov::link_to_vector_trees::construct(
        tov::node{std::make_shared<quellix::standard_integer_vectors::vector>(*item.d), nullptr},
        top);
  // The expected count comes from the complete tree, so dropping the subtrees must not lose any
  // solutions.
  EXPECT_EQ(mhc::solve(file, p, top, sols), mv);
  EXPECT_EQ(sl::length_of(sols), mv);
  expect_solutions_of(p, sols, 1.0E-8);
  tov::clear(top);
  tov::clear(tv);
}

TEST_F(implicit_lifting, every_top_level_direction_writes_its_line_first) {
  quellix::test_support::seeded_random rng(8);
  const laur_sys p = generic(rng, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}},
                                   {{1, 1, 0}, {0, 1, 1}, {1, 0, 0}, {0, 0, 0}},
                                   {{0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 0, 0}}});
  // A tree of one direction (0, 1, -1) without subtree: its face system
  // gets a tree of its own.
  tov::tree_of_vectors tv;
  tov::link_to_vector_trees::construct(
      tov::node{std::make_shared<quellix::standard_integer_vectors::vector>(
                    quellix_test::vec({0, 1, -1})),
                nullptr},
      tv);
  // The count is ignored, because a tree of one chosen direction need not account for the whole
  // mixed volume. Only the start of the report matters here.
  mhc::solve(file, p, tv, sols);
  EXPECT_EQ(file.text().rfind("++++  considering direction  0 1 -1  ++++\n", 0), 0u)
      << file.text().substr(0, 80);
  tov::clear(tv);

  // Along the tree of the system: one line per top-level direction, each
  // before the lines of the directions of its face system (two entries).
  quellix::text_files::file_type g;
  // A second output keeps the lines of the first run out of the text searched below.
  quellix::text_files::create_string(g);
  auto s = quellix::supports_of_polynomial_systems::create(p);
  tov::tree_of_vectors own;
  quellix::volumes::tree_building_mixed_volume(3, s, own);
  quellix::arrays_of_integer_vector_lists::deep_clear(s);
  solution_list found;
  mhc::solve(g, p, own, found);
  std::vector<std::string> lines;
  const std::string text = g.text();
  // The search string has 27 characters and two blanks follow it. Skipping 28 keeps one blank, so
  // a line for (0, 1, -1) is stored as " 0 1 -1", the form that the loop over the tree builds
  // below.
  for (std::size_t at = text.find("++++  considering direction"); at != std::string::npos;
       at = text.find("++++  considering direction", at + 1))
    lines.push_back(text.substr(at + 28, text.find("  ++++", at) - at - 28));
  std::vector<std::string> top;
  for (const auto& item : items(own)) {
    std::string d;
    for (integer x : *item.d) d += " " + std::to_string(x);
    top.push_back(d);
  }
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], top[0]);
  // Walks through the lines and advances only on the next expected top-level direction. Lines of
  // face systems have two entries and cannot equal a string of three, so they are passed over.
  // Reaching top.size() proves that the top-level directions appear in tree order.
  std::size_t next = 0;
  for (const std::string& l : lines)
    if (next < top.size() && l == top[next]) ++next;
  EXPECT_EQ(next, top.size());
  tov::clear(own);
  quellix::standard_complex_solutions::deep_clear(found);
}

TEST_F(implicit_lifting, the_unmixed_solver_on_one_support_stored_n_times) {
  // The support of a dense quadric moved by (1, 1), without the origin:
  // the system is divided by its first monomials before the directions.
  quellix::test_support::seeded_random rng(31);
  const std::vector<point> shifted{{3, 1}, {2, 2}, {1, 3}, {2, 1}, {1, 2}, {1, 1}};
  const laur_sys p = generic(rng, {shifted, shifted});
  quellix_test::ilist l = quellix_test::list_of(shifted);
  laur_sys q;
  bool moved = false;
  // The steps below use q and l together, so both have to come from this call: the tree is built
  // on l, and the solver gets q with the same l and tree.
  mhc::normalize(p, l, q, moved);
  EXPECT_TRUE(moved);
  tov::tree_of_vectors tv;
  // The triangle of side 2 has area 2, and the volume is scaled by 2!, which gives 4. Moving the
  // support does not change it.
  const natural volume = quellix::volumes::tree_building_volume(2, l, tv);
  EXPECT_EQ(volume, 4);
  EXPECT_EQ(mhc::unmixed_solve(file, q, l, tv, sols), 4);
  EXPECT_EQ(sl::length_of(sols), 4);
  // Checked against p rather than q: dividing a polynomial by a monomial leaves its roots with
  // nonzero coordinates unchanged.
  expect_solutions_of(p, sols, 1.0E-8);
  EXPECT_EQ(file.text().rfind("++++  considering direction ", 0), 0u);
  tov::clear(tv);
  quellix::lists_of_integer_vectors::deep_clear(l);
}

TEST_F(implicit_lifting, a_direction_counts_in_full_when_its_paths_end_badly) {
  // Two parallel lines x1 + x2 + 1 and x1 + x2 + 2: mixed volume 1, no
  // solution; the path of the direction diverges.
  const laur_sys p =
      laurent_test::system<laur_sys>({{{one, {1, 0}}, {one, {0, 1}}, {one, {0, 0}}},
                                      {{one, {1, 0}}, {one, {0, 1}}, {c(2.0), {0, 0}}}});
  // Subtracting the two equations leaves 1 = 0, so there is no root. The returned number counts
  // the paths belonging to the direction, not the solutions stored, and can therefore exceed the
  // length of the list.
  EXPECT_EQ(mhc::solve(file, p, sols), 1);
  EXPECT_TRUE(sl::is_null(sols)) << file.text();
}

}  // namespace test_mixed_homotopy_continuation
}  // namespace implicit_lifting_test
