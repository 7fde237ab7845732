// The geometric predictors (types 2 and 5) on the homotopies of the cells
// of a floating lifting, whose paths start at t = 0. Along the path the
// ratio of the series moves t away from 0: the first trial goes to 1 less
// the maximal step, and after a failure the ratio grows towards 1, which
// shortens the steps; every path reaches the end game. A geometric end
// game halts, as its stop rule says, once t is within the minimal end-game
// step of 1, on a regular point of the path short of t = 1 itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "../laurent_test_helpers.hpp"
#include "../polyhedral_continuation_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/increment_and_fix_continuation.hpp"
#include "continuation/list_continuation.hpp"
#include "polyhedral/binomials/standard_simpomial_solvers.hpp"
#include "polyhedral/continuation/floating_polyhedral_continuation.hpp"
#include "polyhedral/subdivisions/supports_of_polynomial_systems.hpp"

namespace test_geometric_predictors {

namespace cp = quellix::continuation_parameters;
namespace fpc = quellix::floating_polyhedral_continuation;
namespace scs = quellix::standard_complex_solutions;
namespace gl = quellix::generic_lists;
namespace ifc = quellix::increment_and_fix_continuation;
using namespace polyhedral_continuation_test;

const complex_number one{1.0, 0.0};

// The end points of the cells with the continuation parameters as they
// are.
solution_list roots(const random_system& q, const coefficient_form& f) {
  solution_list sols;
  fpc::mixed_solve(q.p, q.lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac, q.mix, q.cells,
                   sols);
  return sols;
}

// The number of points of sols within tol of some point of reference, in
// every coordinate.
std::size_t near(const solution_list& sols, const solution_list& reference, double tol) {
  std::size_t count = 0;
  for (const auto& s : scs::records(sols)) {
    bool found = false;
    for (const auto& r : scs::records(reference)) {
      bool close = true;
      for (integer i = s.v.first(); i <= s.v.last(); ++i)
        close = close && std::hypot(s.v(i).re - r.v(i).re, s.v(i).im - r.v(i).im) <= tol;
      found = found || close;
    }
    if (found) ++count;
  }
  return count;
}

// The continuation parameters of a test, restored when it ends.
struct saved_parameters {
  const cp::parameters saved = cp::current();
  ~saved_parameters() { cp::current() = saved; }
};

// The random system on two dense quadrics, its cells, and its four roots
// by the default (secant) predictors.
class geometric_predictors : public ::testing::Test {
 protected:
  void SetUp() override {
    reference = roots(q, f);
    ASSERT_EQ(gl::length_of(reference), 4u);
  }
  void TearDown() override { scs::deep_clear(reference); }

  random_system q{44, 2, quellix_test::vec({2}), {quadric}};
  const coefficient_form f{q.p};
  solution_list reference;
};

// A geometric predictor along the path, the real one in the end game: the
// same four roots, at t = 1.
TEST_F(geometric_predictors, along_the_paths_from_t_zero) {
  for (const quellix::natural kind : {2u, 5u}) {
    const saved_parameters restore;
    cp::current().predictor_path_type = kind;
    solution_list sols = roots(q, f);
    EXPECT_EQ(gl::length_of(sols), 4u) << "predictor " << kind;
    EXPECT_EQ(near(sols, reference, 1.0E-8), 4u) << "predictor " << kind;
    for (const auto& s : scs::records(sols)) {
      EXPECT_EQ(s.t.re, 1.0) << "predictor " << kind;
      EXPECT_EQ(s.t.im, 0.0) << "predictor " << kind;
    }
    scs::deep_clear(sols);
  }
}

// Geometric along the path and in the end game, the cells solved one by
// one: every path is kept, near the root the secant predictor finds, its t
// short of 1 by less than the minimal end-game step.
TEST_F(geometric_predictors, the_cell_solver_keeps_the_end_points_of_a_geometric_end_game) {
  for (const quellix::natural kind : {2u, 5u}) {
    const saved_parameters restore;
    cp::current().predictor_path_type = kind;
    cp::current().predictor_endg_type = kind;
    solution_list sols = roots(q, f);
    EXPECT_EQ(gl::length_of(sols), 4u) << "predictor " << kind;
    EXPECT_EQ(near(sols, reference, 1.0E-6), 4u) << "predictor " << kind;
    scs::deep_clear(sols);
  }
}

// Geometric along the path and in the end game, the list continuation of
// every cell from its simplex solutions: each path ends regular, within the
// minimal end-game step of t = 1 and not beyond it, near one of the roots
// that the secant predictor finds.
TEST_F(geometric_predictors, a_geometric_end_game_halts_within_its_minimal_step) {
  for (const quellix::natural kind : {2u, 5u}) {
    const saved_parameters restore;
    cp::current().predictor_path_type = kind;
    cp::current().predictor_endg_type = kind;
    const double min_step = cp::current().min_endg_step_size;
    std::size_t ends = 0;
    for (const mixed_cell& cell : items(q.cells)) {
      const laur_sys start =
          quellix::supports_of_polynomial_systems::select_terms(q.p, q.mix, *cell.pts);
      solution_list sols;
      bool fail = false, zero_y = false;
      quellix::standard_simpomial_solvers::solve(start, fpc::simplex_tolerance, sols, fail, zero_y);
      ASSERT_FALSE(fail) << "a cell of two quadrics is a simplex system";
      scs::set_continuation_parameter(sols, complex_number{0.0, 0.0});
      fpc::cell_homotopy h(q.mix, q.lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac,
                           *cell.nor);
      std::vector<ifc::path_class> classes;
      quellix::list_continuation::track(h, sols, false, one, classes);
      for (const ifc::path_class c : classes)
        EXPECT_EQ(c, ifc::path_class::regular) << "predictor " << kind;
      for (const auto& s : scs::records(sols)) {
        EXPECT_LT(std::fabs(s.t.re - 1.0) + std::fabs(s.t.im), min_step) << "predictor " << kind;
        EXPECT_LE(s.t.re, 1.0) << "predictor " << kind;
      }
      EXPECT_EQ(near(sols, reference, 1.0E-6), gl::length_of(sols)) << "predictor " << kind;
      ends += gl::length_of(sols);
      scs::deep_clear(sols);
    }
    EXPECT_EQ(ends, 4u) << "predictor " << kind;
  }
}

}  // namespace test_geometric_predictors
