// The black-box mixed volume in its integer, MixedVol and stable forms, and
// the random coefficient start system solved over the cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "../../common/text_capture.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/continuation_parameters_io.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polyhedral/mixedvol/black_mixed_volume_computations.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"
#include "polyhedral/subdivisions/supports_of_polynomial_systems.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"

namespace quellix_test {
namespace test_black_mixed_volume_computations {

namespace bmv = quellix::black_mixed_volume_computations;
namespace cp = quellix::standard_complex_polynomials;
namespace fms = quellix::floating_mixed_subdivisions;
namespace ims = quellix::integer_mixed_subdivisions;
namespace gl = quellix::generic_lists;
namespace scs = quellix::standard_complex_solutions;
namespace st = quellix::symbol_table;
using poly_sys = quellix::standard_complex_poly_systems::poly_sys;
using solution_list = scs::solution_list;

// The system in x1..xn, unknown i named xi whatever the order of the text.
poly_sys system_of(natural m, natural n, std::string_view text) {
  st::clear();
  st::init(n);
  for (natural i = 1; i <= n; ++i) st::add(st::create("x" + std::to_string(i)));
  poly_sys p = quellix::standard_complex_poly_strings::parse(m, n, text);
  st::clear();
  return p;
}

// The exponent vectors of p, without the coefficients.
std::vector<point> support(const cp::poly& p) {
  ilist s = quellix::supports_of_polynomial_systems::create(p);
  std::vector<point> r = points_of(s);
  quellix::lists_of_integer_vectors::deep_clear(s);
  return r;
}

// The points of a floating list, lifting dropped and rounded.
std::vector<point> unlifted(const quellix::lists_of_floating_vectors::list& l) {
  std::vector<point> r;
  for (const auto& item : items(l)) {
    const auto& v = *item;
    point x;
    for (integer i = v.first(); i < v.last(); ++i)
      x.push_back(static_cast<integer>(std::lround(v(i))));
    r.push_back(x);
  }
  return r;
}

std::vector<point> sorted(std::vector<point> v) {
  std::sort(v.begin(), v.end());
  return v;
}

bool holds(const std::vector<point>& s, const point& x) {
  return std::find(s.begin(), s.end(), x) != s.end();
}

// The results of the stable form, released at the end.
struct stable_run {
  quellix::standard_integer_vectors::link_to_vector mix, perm;
  double stlb = -1.0;
  bmv::floating_lifted lifsup;
  fms::mixed_subdivision mixsub, orgmcc, stbmcc;
  natural mv = 0, smv = 0, tmv = 0, orgcnt = 0, stbcnt = 0;

  explicit stable_run(poly_sys& p) {
    bmv::black_box_mixed_volume_computation(p, mix, perm, stlb, lifsup, mixsub, orgmcc, stbmcc, mv,
                                            smv, tmv, orgcnt, stbcnt);
  }
  ~stable_run() {
    fms::shallow_clear(orgmcc);
    fms::shallow_clear(stbmcc);
    fms::deep_clear(mixsub);
    if (lifsup) quellix::arrays_of_floating_vector_lists::deep_clear(*lifsup);
  }
};

// The mixed volume of the supports of p by static lifting.
natural reference_volume(const poly_sys& p) {
  auto s = quellix::supports_of_polynomial_systems::create(p);
  const natural v =
      quellix::mixed_volume_computation::mixed_volume(static_cast<integer>(p.length()), s);
  quellix::arrays_of_integer_vector_lists::deep_clear(s);
  return v;
}

class BlackMixedVolume : public ::testing::Test {
 protected:
  void SetUp() override {
    quellix::standard_random_numbers::set_seed(5150);
    quellix::continuation_parameters::initialise();
  }
};

// {x1^d - 1, x2 - 1, ..., xn - 1}: the bound from n and the largest degree;
// with a constant in every polynomial all cells are original.
TEST_F(BlackMixedVolume, StableBoundAndSystemsWithConstants) {
  struct row {
    integer n, d;
    double b;
  };
  for (const row& r :
       std::vector<row>{{2, 2, 24.0}, {3, 3, 324.0}, {4, 4, 5120.0}, {10, 10, 1.0E+8}}) {
    std::ostringstream text;
    text << "x1^" << r.d << " - 2;";
    for (integer i = 2; i <= r.n; ++i) text << "x" << i << " - 1;";
    poly_sys p = system_of(r.n, r.n, text.str());
    stable_run s(p);
    EXPECT_EQ(s.stlb, r.b) << r.n;
    EXPECT_EQ(s.mv, r.d) << r.n;
    EXPECT_EQ(s.smv, s.mv) << r.n;
    EXPECT_EQ(s.tmv, 0) << r.n;
    EXPECT_TRUE(gl::is_null(s.stbmcc)) << r.n;
    EXPECT_EQ(s.stbcnt, 0) << r.n;
    EXPECT_EQ(s.orgcnt, static_cast<natural>(gl::length_of(s.mixsub))) << r.n;
  }
}

TEST_F(BlackMixedVolume, StableMixedVolumeCountsTheRootsWithZeros) {
  poly_sys p = system_of(2, 2, "x1^2 - x1; x2^2 - x2;");
  stable_run s(p);
  EXPECT_EQ(s.stlb, 24.0);
  EXPECT_EQ(s.mv, 1);
  EXPECT_EQ(s.smv, 4);
  EXPECT_EQ(s.orgcnt, 1);
  EXPECT_EQ(s.stbcnt, static_cast<natural>(gl::length_of(s.stbmcc)));
  EXPECT_GE(s.stbcnt, 1);
  // The lifted supports hold the points of the supports only.
  ASSERT_EQ(s.lifsup->length(), 2);
  EXPECT_EQ(sorted(unlifted((*s.lifsup)(1))), (std::vector<point>{{1, 0}, {2, 0}}));
  EXPECT_EQ(sorted(unlifted((*s.lifsup)(2))), (std::vector<point>{{0, 1}, {0, 2}}));
}

TEST_F(BlackMixedVolume, MixedVolFormsKeepOrRegroupTheSystem) {
  // All supports distinct: the order stays.
  for (const bool stable : {false, true}) {
    const char* text = "x1^2 + x2 - 1; x1*x2 - 3; x3^2 - x1 - 2;";
    poly_sys p = system_of(3, 3, text);
    const poly_sys old = p;
    natural mv = 0;
    if (stable) {
      stable_run s(p);
      mv = s.mv;
      EXPECT_EQ(s.mix->length(), 3);
    } else {
      quellix::standard_integer_vectors::link_to_vector mix, perm;
      bmv::floating_lifted lifsup;
      fms::mixed_subdivision mixsub;
      bmv::black_box_mixed_volume_computation(p, mix, perm, lifsup, mixsub, mv);
      EXPECT_EQ(mix->length(), 3);
      fms::deep_clear(mixsub);
      quellix::arrays_of_floating_vector_lists::deep_clear(*lifsup);
    }
    for (integer i = 1; i <= 3; ++i) EXPECT_TRUE(cp::equal(p(i), old(i))) << i;
    EXPECT_EQ(mv, reference_volume(old));
  }
  // Polynomials 1 and 3 share a support: they become the first group.
  for (const bool stable : {false, true}) {
    poly_sys p = system_of(3, 3, "x1*x2 + x3 - 1; x1^2 + x3 - 2; 2*x1*x2 + 3*x3 - 5;");
    const poly_sys old = p;
    quellix::standard_integer_vectors::link_to_vector mix, perm;
    bmv::floating_lifted lifsup;
    fms::mixed_subdivision mixsub;
    natural mv = 0;
    if (stable) {
      stable_run s(p);
      mix = s.mix;
      perm = s.perm;
      lifsup = s.lifsup;
      mixsub = s.mixsub;
      mv = s.mv;
      ASSERT_EQ(perm->first(), 0);
      for (integer i = 1; i <= 3; ++i) EXPECT_TRUE(cp::equal(p(i), old((*perm)(i - 1) + 1))) << i;
      EXPECT_EQ(entries(*mix), (point{2, 1}));
      // Every cell spans points of the supports of its groups.
      for (const auto& c : items(mixsub)) {
        for (const point& x : unlifted((*c.pts)(1)))
          EXPECT_TRUE(holds(support(p(1)), x) || x == (point{0, 0, 0}));
        for (const point& x : unlifted((*c.pts)(2)))
          EXPECT_TRUE(holds(support(p(3)), x) || x == (point{0, 0, 0}));
      }
      for (const point& x : unlifted((*lifsup)(1))) EXPECT_TRUE(holds(support(p(1)), x));
      for (const point& x : unlifted((*lifsup)(2))) EXPECT_TRUE(holds(support(p(3)), x));
      s.lifsup.reset();
      s.mixsub = fms::mixed_subdivision{};
      fms::shallow_clear(s.orgmcc);
      fms::shallow_clear(s.stbmcc);
      s.orgmcc = s.stbmcc = fms::mixed_subdivision{};
    } else {
      bmv::black_box_mixed_volume_computation(p, mix, perm, lifsup, mixsub, mv);
      for (integer i = 1; i <= 3; ++i) EXPECT_TRUE(cp::equal(p(i), old((*perm)(i - 1) + 1))) << i;
      EXPECT_EQ(entries(*mix), (point{2, 1}));
    }
    EXPECT_TRUE(cp::equal(p(1), old(1)));
    EXPECT_TRUE(cp::equal(p(2), old(3)));
    EXPECT_TRUE(cp::equal(p(3), old(2)));
    EXPECT_EQ(mv, reference_volume(old));
    fms::deep_clear(mixsub);
    quellix::arrays_of_floating_vector_lists::deep_clear(*lifsup);
  }
}

TEST_F(BlackMixedVolume, ShapeIsCheckedBeforeAnyReordering) {
  poly_sys p = system_of(2, 3, "x1*x2 + x3 - 1; x1 + x3 - 2;");
  const poly_sys old = p;
  quellix::standard_integer_vectors::link_to_vector mix, perm;
  bmv::floating_lifted lifsup;
  fms::mixed_subdivision mixsub;
  natural mv = 0;
  EXPECT_THROW(bmv::black_box_mixed_volume_computation(p, mix, perm, lifsup, mixsub, mv),
               quellix::constraint_error);
  EXPECT_THROW(stable_run{p}, quellix::constraint_error);
  EXPECT_FALSE(mix);
  EXPECT_FALSE(lifsup);
  for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(cp::equal(p(i), old(i)));
}

// ---------------------------------------------------------------------------
// The integer form.

struct integer_run {
  quellix::standard_integer_vectors::link_to_vector mix;
  bmv::integer_lifted lifsup;
  ims::mixed_subdivision mixsub;
  natural mv = -1;
  explicit integer_run(poly_sys& p) {
    bmv::black_box_mixed_volume_computation(p, mix, lifsup, mixsub, mv);
  }
  ~integer_run() {
    ims::deep_clear(mixsub);
    if (lifsup) quellix::arrays_of_integer_vector_lists::deep_clear(*lifsup);
  }
};

TEST_F(BlackMixedVolume, IntegerFormGroupsEqualVertexSets) {
  struct row {
    integer n;
    const char* text;
    std::vector<integer> order, mix;
  };
  const std::vector<row> table{
      // S1, S2, S1, S2: the Cayley trick (r = 2 = 4/2).
      {4,
       "x1 + x2 + x3 + x4 + 1; x1*x2 + x3*x4 + x1 + 1; 2*x1 + x2 + x3 + x4 + 3; 3*x1*x2 + x3*x4 + "
       "x1 + 2;",
       {1, 3, 2, 4},
       {2, 2}},
      // S1, S2, S1: static lifting (r = 2 > 3/2).
      {3, "x1 + x2 + x3 + 1; x1^2 + x2^2 + x3^2 + 1; 2*x1 + x2 + x3 + 5;", {1, 3, 2}, {2, 1}},
      // One vertex set (an interior point dropped): dynamic lifting.
      {3,
       "x1^2 + x2^2 + x3^2 + 1; x1^2 + x2^2 + x3^2 + x1*x2 + 2; 3*x1^2 + x2^2 + x3^2 + 1;",
       {1, 2, 3},
       {3}},
  };
  for (const row& r : table) {
    poly_sys p = system_of(r.n, r.n, r.text);
    const poly_sys old = p;
    const natural expected = reference_volume(p);
    integer_run run(p);
    EXPECT_EQ(entries(*run.mix), r.mix) << r.text;
    for (integer i = 1; i <= r.n; ++i)
      EXPECT_TRUE(cp::equal(p(i), old(r.order[static_cast<std::size_t>(i - 1)])))
          << r.text << " " << i;
    EXPECT_EQ(run.mv, expected) << r.text;
    EXPECT_EQ(run.lifsup->length(), static_cast<integer>(r.mix.size()));
    EXPECT_FALSE(gl::is_null(run.mixsub));
  }
}

TEST_F(BlackMixedVolume, IntegerFormOnACollinearSupport) {
  poly_sys p = system_of(2, 2, "1 + x1*x2 + x1^2*x2^2; 2 + 3*x1*x2 + x1^2*x2^2;");
  integer_run run(p);
  EXPECT_EQ(run.mv, 0);
  EXPECT_EQ(entries(*run.mix), (point{2}));
  EXPECT_TRUE(gl::is_null(run.mixsub));
  ASSERT_EQ(run.lifsup->length(), 1);
  EXPECT_TRUE(gl::is_null((*run.lifsup)(1)));
}

// Two polynomials in two unknowns on the support pts (coefficients 1 and
// 2), so that form A lifts one vertex set dynamically.
poly_sys system_on(const std::vector<point>& pts) {
  poly_sys p(1, 2);
  for (integer i = 1; i <= 2; ++i)
    for (const point& x : pts) {
      auto dg = std::make_shared<quellix::standard_natural_vectors::vector>(1, 2);
      (*dg)(1) = x[0];
      (*dg)(2) = x[1];
      cp::add(p(i), cp::term{{static_cast<double>(i), 0.0}, dg});
    }
  return p;
}

// The lifted points of the one component, lifting dropped.
std::vector<point> lifted_points(const integer_run& run) {
  std::vector<point> lifted;
  for (const point& x : points_of((*run.lifsup)(1))) lifted.push_back({x[0], x[1]});
  return lifted;
}

// Points (k, k^2) and one far point, in the random orders of a dozen
// seeds: every vertex ends in the lifted list, and the volume is twice the
// area of the hull.
TEST_F(BlackMixedVolume, IntegerFormLiftsEveryVertexOfAFarSupport) {
  std::vector<point> pts;
  for (integer k = 0; k <= 10; ++k) pts.push_back({k, k * k});
  pts.push_back({0, 100000000});
  for (unsigned seed = 1; seed <= 12; ++seed) {
    quellix::standard_random_numbers::set_seed(static_cast<integer>(seed));
    poly_sys p = system_on(pts);
    integer_run run(p);
    EXPECT_EQ(sorted(lifted_points(run)), sorted(pts)) << "seed " << seed;
    EXPECT_EQ(run.mv, twice_area(pts)) << "seed " << seed;
  }
}

// The far vertex f = (0, 10^8) and the origin are the initial simplex with
// (20, f2 - 420); the points (k, f2 - k^2 - k) between them see its edge at
// f, so the simplices they make hold f with a lifting that grows. Their
// normals then carry entries of about lifting * f2, and the inner product
// with a later point leaves 32 bits well before the volume (about 2*10^9)
// does: the placement raises, the triangulation is flattened (its cells
// kept in the flat cell at the head of the subdivision) and the point is
// placed again. Bound 0 makes no flattening of its own, so the flat cell
// shows that an error was raised and overcome, in every order tried.
TEST_F(BlackMixedVolume, IntegerFormFlattensAfterAFailedPlacement) {
  const integer f = 100000000;
  std::vector<point> pts{{0, 0}, {0, f}};
  for (integer k = 1; k <= 20; ++k) pts.push_back({k, f - k * k - k});
  for (unsigned seed = 1; seed <= 12; ++seed) {
    quellix::standard_random_numbers::set_seed(static_cast<integer>(seed));
    poly_sys p = system_on(pts);
    integer_run run(p);
    ASSERT_FALSE(gl::is_null(run.mixsub)) << "seed " << seed;
    EXPECT_TRUE(gl::head_of(run.mixsub).sub) << "seed " << seed;
    EXPECT_EQ(sorted(lifted_points(run)), sorted(pts)) << "seed " << seed;
    EXPECT_EQ(run.mv, twice_area(pts)) << "seed " << seed;
  }
}

// (1, m) and (2, m + 1) are the extremes of x1 + x2 and (0, m + 2) the
// farthest point on the side of them that the initial simplex takes, so
// x = (m + 2, 0), far on the other side, is placed last, on a flat
// triangulation. Its triangle with the edge from (1, m) to (2, m + 1) has
// twice the area 2m + 1, which its position and the normal of its new
// simplex carry. For m = 10^9 that fits and every vertex is lifted; for
// m = 1.1 * 10^9 it does not, after the flattening either, so the second
// failure on x reaches the caller rather than x being left out (which
// would give the volume 3), and no result is handed out.
TEST_F(BlackMixedVolume, IntegerFormPassesOnAFailureThatRecurs) {
  for (const integer m : {1000000000, 1100000000}) {
    const std::vector<point> pts{{1, m}, {2, m + 1}, {0, m + 2}, {m + 2, 0}};
    const bool fits = 2L * m + 1 <= 2147483647L;
    for (unsigned seed = 1; seed <= 4; ++seed) {
      quellix::standard_random_numbers::set_seed(static_cast<integer>(seed));
      poly_sys p = system_on(pts);
      if (fits) {
        integer_run run(p);
        EXPECT_EQ(sorted(lifted_points(run)), sorted(pts)) << m << " seed " << seed;
        EXPECT_EQ(run.mv, twice_area(pts)) << m << " seed " << seed;
        continue;
      }
      quellix::standard_integer_vectors::link_to_vector mix;
      bmv::integer_lifted lifsup;
      ims::mixed_subdivision mixsub;
      natural mv = -1;
      EXPECT_THROW(bmv::black_box_mixed_volume_computation(p, mix, lifsup, mixsub, mv),
                   quellix::constraint_error)
          << m << " seed " << seed;
      EXPECT_FALSE(mix);
      EXPECT_FALSE(lifsup);
      EXPECT_TRUE(gl::is_null(mixsub));
      EXPECT_EQ(mv, -1);
    }
  }
}

// ---------------------------------------------------------------------------
// Black-box polyhedral continuation.

double modulus(const quellix::standard_complex_numbers::complex_number& c) {
  return std::hypot(c.re, c.im);
}

double largest_residual(const poly_sys& q, const solution_list& sols) {
  double worst = 0.0;
  for (const auto& ls : items(sols))
    for (integer i = q.first(); i <= q.last(); ++i)
      worst = std::max(worst, modulus(quellix::standard_complex_poly_functions::eval(q(i), ls->v)));
  return worst;
}

TEST_F(BlackMixedVolume, PolyhedralContinuationOverOriginalAndStableCells) {
  poly_sys p = system_of(2, 2, "x1^2 - x1; x2^2 - x2;");
  stable_run s(p);
  poly_sys q(1, 2);
  solution_list qsols, qsols0;
  bmv::black_box_polyhedral_continuation(p, *s.mix, s.perm, s.stlb, *s.lifsup, s.orgmcc, s.stbmcc,
                                         q, qsols, qsols0);
  for (integer i = 1; i <= 2; ++i) {
    EXPECT_EQ(sorted(support(q(i))), sorted(unlifted((*s.lifsup)(i)))) << i;
    cp::walk_terms(q(i), [](const auto& t) { EXPECT_NEAR(modulus(t.cf), 1.0, 1e-14); });
  }
  EXPECT_EQ(gl::length_of(qsols), 1u);
  EXPECT_EQ(gl::length_of(qsols0), 3u);
  bool origin = false;
  for (const solution_list& l : {qsols, qsols0})
    for (const auto& item : items(l)) {
      const auto& x = *item;
      EXPECT_EQ(x.t.re, 0.0);
      EXPECT_EQ(x.t.im, 0.0);
      origin =
          origin || (x.v(1).re == 0.0 && x.v(1).im == 0.0 && x.v(2).re == 0.0 && x.v(2).im == 0.0);
    }
  EXPECT_TRUE(origin);
  EXPECT_LT(largest_residual(q, qsols), 1e-8);
  EXPECT_LT(largest_residual(q, qsols0), 1e-8);
  scs::deep_clear(qsols);
  scs::deep_clear(qsols0);
}

TEST_F(BlackMixedVolume, WithoutStableCellsTheZeroListIsUntouched) {
  poly_sys p = system_of(2, 2, "x1^2 + x2 - 3; x1*x2 - 2;");
  stable_run s(p);
  ASSERT_TRUE(gl::is_null(s.stbmcc));
  poly_sys q(1, 2);
  solution_list qsols, qsols0;
  scs::solution kept(2);
  kept.t = {0.5, 0.25};
  kept.m = 3;
  scs::solution_list last;
  scs::append(qsols0, last, kept);
  bmv::black_box_polyhedral_continuation(p, *s.mix, s.perm, s.stlb, *s.lifsup, s.orgmcc, s.stbmcc,
                                         q, qsols, qsols0);
  ASSERT_EQ(gl::length_of(qsols0), 1u);
  EXPECT_EQ(gl::head_of(qsols0)->t.re, 0.5);
  EXPECT_EQ(gl::head_of(qsols0)->t.im, 0.25);
  EXPECT_EQ(gl::head_of(qsols0)->m, 3);
  EXPECT_EQ(gl::length_of(qsols), static_cast<std::size_t>(s.mv));
  EXPECT_LT(largest_residual(q, qsols), 1e-8);
  scs::deep_clear(qsols);
  scs::deep_clear(qsols0);
}

TEST_F(BlackMixedVolume, IntegerPolyhedralContinuationTunesLevelZero) {
  const auto parameters = [] {
    return text_capture::written(
        [](quellix::text_files::file_type& f) { quellix::continuation_parameters_io::put(f); });
  };
  quellix::continuation_parameters::tune(0);
  const std::string level0 = parameters();
  quellix::continuation_parameters::tune(2);
  ASSERT_NE(parameters(), level0);
  poly_sys p = system_of(2, 2, "x1^2 + x2 - 3; x1*x2 - 2;");
  integer_run run(p);
  poly_sys q(1, 2);
  solution_list qsols;
  bmv::black_box_polyhedral_continuation(p, *run.mix, *run.lifsup, run.mixsub, q, qsols);
  EXPECT_EQ(parameters(), level0);
  EXPECT_EQ(gl::length_of(qsols), static_cast<std::size_t>(run.mv));
  EXPECT_LT(largest_residual(q, qsols), 1e-8);
  for (const auto& ls : items(qsols)) EXPECT_EQ(ls->t.re, 0.0);
  scs::deep_clear(qsols);
}

}  // namespace test_black_mixed_volume_computations
}  // namespace quellix_test
