// Solving a random coefficient system cell by cell over a floating mixed
// subdivision: simplex cells, refined cells, the coefficients and the
// lifting of a refinement, the reports of the cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../../common/text_capture.hpp"
#include "../laurent_test_helpers.hpp"
#include "../polyhedral_continuation_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/continuation/floating_polyhedral_continuation.hpp"
#include "polyhedral/continuation/random_coefficient_systems.hpp"
#include "polyhedral/mixedvol/drivers_for_mixedvol_algorithm.hpp"
#include "polyhedral/subdivisions/floating_lifting_utilities.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"

namespace test_floating_polyhedral_cells {

namespace fpc = quellix::floating_polyhedral_continuation;
namespace scs = quellix::standard_complex_solutions;
namespace gl = quellix::generic_lists;
namespace fms = quellix::floating_mixed_subdivisions;
namespace afl = quellix::arrays_of_floating_vector_lists;
using namespace polyhedral_continuation_test;

const complex_number one{1.0, 0.0};

double magnitude(const complex_number& z) { return std::hypot(z.re, z.im); }

bool same_bits(const complex_number& a, const complex_number& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The largest residual of p at the solutions.
double largest_residual(const laur_sys& p, const solution_list& sols) {
  double r = 0.0;
  for (const auto& s : scs::records(sols)) {
    const cvector y = quellix::standard_complex_laur_sysfun::eval(p, s.v);
    for (integer i = y.first(); i <= y.last(); ++i) r = std::max(r, magnitude(y(i)));
  }
  return r;
}

// The whole subdivision: one simplex system per cell, the cells' end points
// in cell order, each cell's report after its heading; four regular roots.
TEST(floating_mixed_solve, two_quadrics_cell_by_cell) {
  random_system q(91, 2, quellix_test::vec({2}), {quadric});
  const coefficient_form f(q.p);
  ASSERT_FALSE(gl::is_null(q.cells));
  solution_list by_cells, last;
  std::vector<std::size_t> counts;
  for (const auto& c : items(q.cells)) {
    const std::size_t before = gl::length_of(by_cells);
    fpc::mixed_solve(q.p, q.lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac, q.mix, c,
                     by_cells, last);
    counts.push_back(gl::length_of(by_cells) - before);
  }
  solution_list sols;
  const std::string report = text_capture::written([&](quellix::text_files::file_type& file) {
    fpc::mixed_solve(file, q.p, q.lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac, q.mix,
                     q.cells, sols);
  });
  ASSERT_EQ(gl::length_of(sols), 4u);
  EXPECT_TRUE(scs::equal(sols, by_cells, 1.0E-8));
  EXPECT_LE(largest_residual(q.p, sols), 1.0E-8);
  for (const auto& s : scs::records(sols)) {
    EXPECT_EQ(s.t.re, 1.0);
    EXPECT_EQ(s.t.im, 0.0);
    EXPECT_EQ(s.m, 1);
  }
  // every cell: heading between empty lines, simplex, its count
  std::size_t at = 0;
  for (std::size_t k = 0; k < counts.size(); ++k) {
    const std::string head = "\n*** PROCESSING SUBSYSTEM " + std::to_string(k + 1) +
                             " ***\n\nIt is a simplex system.\n" + std::to_string(counts[k]) +
                             " solutions found.\n";
    const std::size_t found = report.find(head, at);
    ASSERT_NE(found, std::string::npos) << "cell " << k + 1;
    at = found + head.size();
  }
  EXPECT_EQ(report.find("No simplex system."), std::string::npos);
  EXPECT_EQ(report.rfind("\n*** PROCESSING SUBSYSTEM ", 0), 0u);
  // The cells again, their homotopies evaluating in one shared workspace
  // (built once for all of them): the same end points, bit for bit.
  fpc::cell_workspaces shared(f.hq, f.coeffv, f.jacmat, f.mulfac, 1);
  solution_list in_shared, shared_last;
  for (const auto& c : items(q.cells))
    fpc::mixed_solve(q.p, q.lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac, q.mix, c,
                     in_shared, shared_last, &shared);
  EXPECT_EQ(shared.made(), 1u);
  std::vector<const scs::solution*> a, b;
  for (const auto& s : scs::records(by_cells)) a.push_back(&s);
  for (const auto& s : scs::records(in_shared)) b.push_back(&s);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t k = 0; k < a.size(); ++k) {
    EXPECT_TRUE(same_bits(a[k]->t, b[k]->t)) << "solution " << k;
    EXPECT_EQ(a[k]->m, b[k]->m) << "solution " << k;
    for (integer i = 1; i <= a[k]->n; ++i)
      EXPECT_TRUE(same_bits(a[k]->v(i), b[k]->v(i))) << "solution " << k << " coordinate " << i;
    for (const auto& [x, y] : {std::pair{a[k]->err, b[k]->err}, std::pair{a[k]->rco, b[k]->rco},
                               std::pair{a[k]->res, b[k]->res}})
      EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << "solution " << k;
  }
  scs::deep_clear(in_shared);
  scs::deep_clear(sols);
  scs::deep_clear(by_cells);
}

// The cells of the MixedVol entry on the supports of two generic quadrics:
// the random coefficient system on their lifted points has 4 regular roots
// at t = 1.
TEST(floating_mixed_solve, two_quadrics_over_the_cells_of_mixedvol) {
  quellix::test_support::seeded_random rnd(606);
  quellix::standard_random_numbers::set_seed(static_cast<integer>(rnd.seed % 1000000));
  const auto supports = quellix_test::supports_of({quadric, quadric});
  integer r = 0;
  quellix::standard_integer_vectors::link_to_vector mix, perm;
  mixed_subdivision cells;
  quellix::natural mv = 0;
  quellix::drivers_for_mixedvol_algorithm::mixed_volume_computation(2, supports, 0.0, r, mix, perm,
                                                                    cells, mv);
  ASSERT_EQ(mv, 4);
  ASSERT_EQ(r, 1);
  farray lifted = quellix::floating_lifting_utilities::lifted_supports(r, cells);
  const laur_sys p = quellix::random_coefficient_systems::create_laurent(2, *mix, lifted);
  const coefficient_form f(p);
  solution_list sols;
  fpc::mixed_solve(p, lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac, *mix, cells, sols);
  EXPECT_EQ(gl::length_of(sols), 4u);
  for (const auto& s : scs::records(sols)) {
    EXPECT_EQ(s.t.re, 1.0);
    EXPECT_EQ(s.t.im, 0.0);
    EXPECT_EQ(s.m, 1);
  }
  EXPECT_LE(largest_residual(p, sols), 1.0E-8);
  scs::deep_clear(sols);
  fms::deep_clear(cells);
  afl::deep_clear(lifted);
}

// The tangent predictors with the real and the complex step and the
// Hermite predictor start with dH/dt at t = 0.
TEST(floating_mixed_solve, predictors_that_read_the_derivative_in_t) {
  namespace cp = quellix::continuation_parameters;
  const cp::parameters saved = cp::current();
  for (const quellix::natural kind : {3u, 4u, 6u}) {
    random_system q(44, 2, quellix_test::vec({2}), {quadric});
    const coefficient_form f(q.p);
    cp::current().predictor_path_type = kind;
    cp::current().predictor_endg_type = kind;
    solution_list sols;
    fpc::mixed_solve(q.p, q.lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac, q.mix, q.cells,
                     sols);
    EXPECT_EQ(gl::length_of(sols), 4u) << "predictor " << kind;
    EXPECT_LE(largest_residual(q.p, sols), 1.0E-8) << "predictor " << kind;
    scs::deep_clear(sols);
    cp::current() = saved;
  }
}

// Six supports {0, c_j} whose exponent matrix overflows 32-bit elimination
// in either orientation: one cell, a simplex system of 7 solutions, all
// tracked to t = 1.
TEST(floating_mixed_solve, a_simplex_cell_beyond_32_bit_elimination) {
  const std::vector<std::vector<integer>> c = {{1, 8, 4, 0, 9, 2}, {4, 1, 1, 5, 5, 2},
                                               {0, 3, 9, 7, 6, 8}, {3, 0, 2, 1, 0, 0},
                                               {3, 9, 6, 7, 0, 4}, {3, 3, 3, 9, 4, 5}};
  std::vector<std::vector<std::vector<integer>>> supports;
  for (const auto& cj : c) supports.push_back({{0, 0, 0, 0, 0, 0}, cj});
  random_system q(8, 6, quellix_test::vec({1, 1, 1, 1, 1, 1}), supports);
  const coefficient_form f(q.p);
  ASSERT_EQ(gl::length_of(q.cells), 1u);
  solution_list sols;
  const std::string report = text_capture::written([&](quellix::text_files::file_type& file) {
    fpc::mixed_solve(file, q.p, q.lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac, q.mix,
                     q.cells, sols);
  });
  EXPECT_EQ(report.rfind("\n*** PROCESSING SUBSYSTEM 1 ***\n\nIt is a simplex system.\n7 "
                         "solutions found.\n",
                         0),
            0u);
  EXPECT_EQ(gl::length_of(sols), 7u);
  for (const auto& s : scs::records(sols)) {
    EXPECT_EQ(s.t.re, 1.0);
    EXPECT_EQ(s.t.im, 0.0);
  }
  EXPECT_LE(largest_residual(q.p, sols), 1.0E-8);
  scs::deep_clear(sols);
}

// No cell: the list stays as it was and nothing is written.
TEST(floating_mixed_solve, an_empty_subdivision) {
  random_system q(5, 2, quellix_test::vec({2}), {quadric});
  const coefficient_form f(q.p);
  solution_list sols = cell_test::solutions({{one, one}}, {}, one);
  const mixed_subdivision none;
  EXPECT_EQ(text_capture::written([&](quellix::text_files::file_type& file) {
              fpc::mixed_solve(file, q.p, q.lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac,
                               q.mix, none, sols);
            }),
            "");
  fpc::mixed_solve(q.p, q.lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac, q.mix, none, sols);
  EXPECT_EQ(gl::length_of(sols), 1u);
  scs::deep_clear(sols);
}

// The one cell of a flat lifting holds every point and is no simplex
// system; refined by the mixed volume, its subsystem (the system itself) is
// solved over the refinement and tracked along the flat cell.
TEST(floating_mixed_solve, a_refined_cell) {
  random_system q(17, 2, quellix_test::vec({2}), {quadric}, {{0, 0, 0, 0, 0, 0}});
  const coefficient_form f(q.p);
  fms::mixed_cell coarse = fms::create(q.lifted, laurent_test::fvec({0.0, 0.0, 1.0}), 1.0E-12);
  ASSERT_EQ(gl::length_of((*coarse.pts)(1)), 6u);
  integer mv = 0;
  quellix::mixed_volume_computation::mixed_volume(2, q.mix, coarse, mv);
  EXPECT_EQ(mv, 4);
  ASSERT_TRUE(coarse.sub && !gl::is_null(*coarse.sub));
  solution_list sols, last;
  const std::string report = text_capture::written([&](quellix::text_files::file_type& file) {
    fpc::mixed_solve(file, q.p, q.lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac, q.mix,
                     coarse, sols, last);
  });
  EXPECT_EQ(report.rfind("No simplex system.\nUsing the refinement of the cell.\n\n*** PROCESSING "
                         "SUBSYSTEM 1 ***\n\nIt is a simplex system.\n",
                         0),
            0u);
  EXPECT_NE(report.find("\n4 solutions found.\n"), std::string::npos);
  ASSERT_EQ(gl::length_of(sols), 4u);
  EXPECT_LE(largest_residual(q.p, sols), 1.0E-8);
  scs::deep_clear(sols);
  fms::deep_clear(coarse);
}

// The flat cell without its refinement goes to the static-lifting black
// box: its report, then the count of its solutions, then the report of
// the tracking.
TEST(floating_mixed_solve, the_black_box_for_a_cell_without_refinement) {
  random_system q(23, 2, quellix_test::vec({2}), {quadric}, {{0, 0, 0, 0, 0, 0}});
  const coefficient_form f(q.p);
  fms::mixed_cell coarse = fms::create(q.lifted, laurent_test::fvec({0.0, 0.0, 1.0}), 1.0E-12);
  solution_list sols, last;
  const std::string report = text_capture::written([&](quellix::text_files::file_type& file) {
    fpc::mixed_solve(file, q.p, q.lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac, q.mix,
                     coarse, sols, last);
  });
  EXPECT_EQ(report.rfind("No simplex system.\nCalling the black box solver.\n", 0), 0u);
  const std::size_t subdivision = report.find("THE MIXED SUBDIVISION :");
  const std::size_t homotopy = report.find("POLYHEDRAL HOMOTOPY CONTINUATION", subdivision);
  const std::size_t count = report.find("\n4 solutions found.\n", homotopy);
  ASSERT_NE(subdivision, std::string::npos);
  ASSERT_NE(homotopy, std::string::npos);
  ASSERT_NE(count, std::string::npos);
  EXPECT_NE(report.find(std::string(75, '='), count), std::string::npos);
  ASSERT_EQ(gl::length_of(sols), 4u);
  EXPECT_LE(largest_residual(q.p, sols), 1.0E-8);
  scs::deep_clear(sols);
  fms::deep_clear(coarse);
}

// A cell whose subsystem has a one-term polynomial and is no simplex
// system: the black box finds nothing, the count line says 0 and no path
// is tracked.
TEST(floating_mixed_solve, a_black_box_without_solutions) {
  const complex_number a{0.5, 0.5}, c{1.0, -1.0};
  const laur_sys p = laurent_test::system<laur_sys>(
      {{{a, {1, 0}}, {c, {0, 1}}}, {{a, {0, 0}}, {c, {1, 0}}, {one, {0, 1}}, {a, {1, 1}}}});
  const coefficient_form f(p);
  fms::mixed_cell cell;
  cell.nor = std::make_shared<fvector>(laurent_test::fvec({0.0, 0.0, 1.0}));
  cell.pts = std::make_shared<farray>(1, 2);
  (*cell.pts)(1) = laurent_test::flist_of({{1, 0, 0.0}});
  (*cell.pts)(2) = laurent_test::flist_of({{0, 0, 0.0}, {1, 0, 0.0}, {0, 1, 0.0}, {1, 1, 0.0}});
  farray lifted(1, 2);
  lifted(1) = laurent_test::flist_of({{1, 0, 0.0}, {0, 1, 1.0}});
  lifted(2) = laurent_test::flist_of({{0, 0, 0.0}, {1, 0, 0.0}, {0, 1, 0.0}, {1, 1, 0.0}});
  solution_list sols, last;
  const std::string report = text_capture::written([&](quellix::text_files::file_type& file) {
    fpc::mixed_solve(file, p, lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac,
                     quellix_test::vec({1, 1}), cell, sols, last);
  });
  EXPECT_EQ(report.rfind("No simplex system.\nCalling the black box solver.\n", 0), 0u);
  const std::string tail = "\n0 solutions found.\n";
  ASSERT_GE(report.size(), tail.size());
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
  EXPECT_TRUE(gl::is_null(sols));
  afl::deep_clear(lifted);
  afl::deep_clear(*cell.pts);
}

// mix = (2, 1): polynomials 1 and 2 keep their coefficients on the cell's
// first point list, polynomial 3 on its second; the lifting of the refined
// cell's points comes from its refinement, one list per distinct support.
TEST(floating_mixed_solve, coefficients_and_lifting_of_a_refined_cell) {
  using laurent_test::terms;
  const complex_number a{1.0, 2.0}, b{3.0, -1.0}, c{-2.0, 0.5}, d{0.5, 0.25};
  const laur_sys p = laurent_test::system<laur_sys>(
      {{{a, {0, 0, 0}}, {b, {1, 0, 0}}, {c, {0, 1, 0}}, {d, {0, 0, 1}}},
       {{b, {0, 0, 0}}, {c, {1, 0, 0}}, {d, {0, 1, 0}}, {a, {0, 0, 1}}},
       {{c, {0, 0, 0}}, {d, {1, 1, 0}}, {a, {0, 0, 2}}}});
  const coefficient_form f(p);
  fms::mixed_cell cell;
  cell.nor = std::make_shared<fvector>(laurent_test::fvec({0.0, 0.0, 0.0, 1.0}));
  cell.pts = std::make_shared<farray>(1, 2);
  (*cell.pts)(1) = laurent_test::flist_of({{0, 0, 0, 0.0}, {1, 0, 0, 0.0}, {0, 1, 0, 0.0}});
  (*cell.pts)(2) = laurent_test::flist_of({{0, 0, 0, 0.0}, {0, 0, 2, 0.0}});
  const fpc::coefficient_vectors r =
      fpc::sub_polyhedral_homotopy(quellix_test::vec({2, 1}), cell, f.expvec, f.coeffv);
  const auto kept = [&](integer i) {
    std::vector<std::vector<integer>> on;
    for (integer k = r(i)->first(); k <= r(i)->last(); ++k) {
      const complex_number x = (*r(i))(k), y = (*f.coeffv(i))(k);
      if (x.re == 0.0 && x.im == 0.0) continue;
      EXPECT_TRUE(x.re == y.re && x.im == y.im);
      on.emplace_back((*f.expvec(i))(k)->begin(), (*f.expvec(i))(k)->end());
    }
    std::sort(on.begin(), on.end());
    return on;
  };
  const std::vector<std::vector<integer>> first = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  EXPECT_EQ(kept(1), first);
  EXPECT_EQ(kept(2), first);
  EXPECT_EQ(kept(3), (std::vector<std::vector<integer>>{{0, 0, 0}, {0, 0, 2}}));
  fpc::point_list bare = fpc::remove_lifting((*cell.pts)(2));
  EXPECT_EQ(gl::length_of(bare), 2u);
  EXPECT_EQ(gl::head_of(bare)->last(), 3);
  EXPECT_EQ((*gl::head_of(gl::tail_of(bare)))(3), 2.0);
  quellix::lists_of_floating_vectors::deep_clear(bare);
  afl::deep_clear(*cell.pts);
}

}  // namespace test_floating_polyhedral_cells
