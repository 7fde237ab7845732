// Newton-Taylor forms on stacked grids of hypersurfaces: the plane
// x1 + 2 x2 - x3 - 1 (degree 1), the spheres x1^2 + ... + xn^2 - 1 in
// three and four unknowns (surfaces and solids of degree 2), sampled with
// a fixed seed; and the steps on hand-made tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "components/hypersurface_sample_grids.hpp"
#include "components/stacked_newton_taylor_forms.hpp"
#include "components/standard_divided_differences.hpp"
#include "hypersurface_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"

namespace test_newton_taylor_forms {

using namespace hypersurface_test;
namespace hsg = quellix::hypersurface_sample_grids;
namespace sdd = quellix::standard_divided_differences;
namespace spl = quellix::sample_point_lists;
namespace sp = quellix::sample_points;
namespace srn = quellix::standard_random_numbers;
namespace tf = quellix::text_files;
using cd = std::complex<double>;
using text_capture::written;

cd cx(const complex_number& c) { return {c.re, c.im}; }
complex_number qx(const cd& c) { return {c.real(), c.imag()}; }
// Exact comparison without tolerance, for results that must come from the same arithmetic. A NaN
// does not even match itself.
bool same(const complex_number& a, const complex_number& b) { return a.re == b.re && a.im == b.im; }

// Computes b + t v coordinate by coordinate. The result takes the index range of b, and v must
// cover that range.
vector point_on_line(const vector& b, const vector& v, const complex_number& t) {
  vector x(b.first(), b.last());
  for (integer i = b.first(); i <= b.last(); ++i) x(i) = qx(cx(b(i)) + cx(t) * cx(v(i)));
  return x;
}

// Every form reached from q, q included.
void reachable(const sdd::newton_taylor_form& q,
               std::vector<std::weak_ptr<sdd::newton_taylor_form_rep>>& r) {
  // A null coefficient ends the recursion, so forms whose qp slots are empty are leaves.
  if (!q) return;
  // Weak pointers record the form without owning it. Shared ones would keep it alive and the
  // expired() checks after clear would fail.
  r.push_back(q);
  for (integer i = q->qp.first(); i <= q->qp.last(); ++i) reachable(q->qp(i), r);
}

// A random line in n unknowns and the stacked grid of the hypersurface p
// through the given points on it.
class StackedForms : public ::testing::Test {
 protected:
  // Seeding on each call makes the line depend on n alone. All of b is drawn before v, so changing
  // the order of the draws changes every sample that follows.
  void line(natural n) {
    srn::set_seed(3011);
    b = vector(1, static_cast<integer>(n));
    v = vector(1, static_cast<integer>(n));
    for (integer i = 1; i <= b.last(); ++i) b(i) = srn::random1() * complex_number{0.3, 0.0};
    for (integer i = 1; i <= v.last(); ++i) v(i) = srn::random1();
  }
  // stacked_sample is not given the polynomial; it works on the one stored by hsg::initialize,
  // which therefore has to come first. The ordinates come last because their number depends on
  // grid.d.
  void sphere_grid(natural n) {
    line(n);
    hsg::initialize(witness_test::poly_in(xs(n), sphere(n)));
    grid = hsg::stacked_sample(b, v, sphere_points(b, v));
    normalise_and_ordinates();
  }
  void plane_grid() {
    line(3);
    hsg::initialize(witness_test::poly_in(xs(3), "x1 + 2*x2 - x3 - 1;"));
    // b + t v on the plane: t = (1 - b1 - 2 b2 + b3) / (v1 + 2 v2 - v3).
    const cd t =
        (1.0 - cx(b(1)) - 2.0 * cx(b(2)) + cx(b(3))) / (cx(v(1)) + 2.0 * cx(v(2)) - cx(v(3)));
    // A line meets the plane in a single point, so one parameter value is enough for degree 1.
    grid = hsg::stacked_sample(b, v, vec({qx(t)}));
    normalise_and_ordinates();
  }
  // Continues the random stream started by line(). There are d + 1 ordinates, indexed from 0, so
  // the grid must already be sampled.
  void normalise_and_ordinates() {
    c = srn::random1();
    y = vector(0, grid.d);
    for (integer i = 0; i <= grid.d; ++i) y(i) = srn::random1();
  }
  // The sampler and the random generator hold state outside the fixture, so both are put back for
  // the next test. A test may have cleared its grid already; clearing here has to accept that.
  void TearDown() override {
    quellix::standard_stacked_sample_grids::clear(grid);
    hsg::clear();
    srn::initialise();
  }
  // |q| at new points of the sphere, against |q| off it.
  void expect_vanishes_on_the_sphere(const sdd::newton_taylor_form& q, natural n) {
    for (int trial = 0; trial < 2; ++trial) {
      line(n);
      // Replaces the base point with the next draws of the stream while keeping v. The new line is
      // thus parallel to the grid's line and meets the sphere at points that were not sampled.
      for (integer i = 1; i <= b.last(); ++i) b(i) = srn::random1() * complex_number{0.2, 0.0};
      const vector t = sphere_points(b, v);
      // The value at the parameter 0.3 + 0.1i, away from the surface, sets the scale for the
      // zeros. With off = 0.5, for example, values on the sphere must stay below 5.0e-8.
      const double off = std::abs(cx(sdd::eval(q, point_on_line(b, v, {0.3, 0.1}))));
      // Without this lower bound a form that is zero everywhere would give no useful scale.
      ASSERT_GT(off, 1.0e-3);
      // A line meets a surface of degree 2 in two points, so t has the entries 1 and 2.
      for (integer i = 1; i <= 2; ++i)
        EXPECT_LT(std::abs(cx(sdd::eval(q, point_on_line(b, v, t(i))))), 1.0e-7 * off);
    }
  }
  vector b, v, y;
  complex_number c;
  // A placeholder until a test assigns a sampled grid.
  hsg::stacked_sample_grid grid{1, 0};
};

TEST_F(StackedForms, AtDimensionOneTheFormIsTheTaylorFormOfTheRectangularGrid) {
  line(2);
  hsg::initialize(witness_test::poly_in(xs(2), sphere(2)));
  grid = hsg::stacked_sample(b, v, sphere_points(b, v));
  normalise_and_ordinates();
  ASSERT_EQ(grid.k, 1);
  sdd::newton_taylor_form q = sdd::create(grid, c, y);
  // The comparison form takes two steps: the inner create works on the rectangular grid with c,
  // and the outer one adds the ordinates y. Both routes get the same c and y, otherwise the tables
  // could not match exactly.
  const sdd::newton_taylor_form1 t = sdd::create(sdd::create(*grid.grid, c), y);
  ASSERT_EQ(q->k, 1);
  ASSERT_EQ(q->form1.d, t->d);
  // The table is triangular: entries with i + j <= d are the ones in use.
  for (integer i = 0; i <= t->d; ++i)
    for (integer j = 0; j <= t->d - i; ++j)
      EXPECT_TRUE(same(q->form1.dd_table(i, j), t->dd_table(i, j))) << i << " " << j;
  const vector x = sp::sample_point(spl::head_of((*grid.grid)(1))).v;
  EXPECT_TRUE(same(sdd::eval(q, x), sdd::eval(t, x)));
  sdd::clear(q);
  EXPECT_FALSE(q);
}

TEST_F(StackedForms, TheFormOfASphereVanishesOnItsGridAndOnTheSphere) {
  for (natural n : {3U, 4U}) {
    SCOPED_TRACE(n);
    sphere_grid(n);
    // One equation in n unknowns leaves dimension n - 1, so the loop covers k = 2 and k = 3, the
    // latter with one more level of nested forms.
    ASSERT_EQ(grid.k, static_cast<integer>(n) - 1);
    ASSERT_EQ(grid.d, 2);
    sdd::newton_taylor_form q = sdd::create(grid, c, y);
    ASSERT_EQ(q->k, grid.k);
    // Coefficient qp(i) has degree i, qp(0) is a constant form.
    for (integer i = 0; i <= 2; ++i) EXPECT_EQ(q->qp(i)->d, i);
    EXPECT_EQ(q->qp(0)->k, 1);
    const double e = sdd::maximal_error(q, grid);
    // maximal_error returns -1 when it meets no sample, so a value of at least zero shows that
    // samples were really evaluated.
    EXPECT_GE(e, 0.0);
    EXPECT_LT(e, 1.0e-8);
    expect_vanishes_on_the_sphere(q, n);
    sdd::clear(q);
    // The next pass loads another sphere, so the grid and the sampler are emptied here and not
    // left to TearDown.
    quellix::standard_stacked_sample_grids::clear(grid);
    hsg::clear();
  }
}

TEST_F(StackedForms, OfDegreeOneTheTopCoefficientIsFixedByTheLastSample) {
  plane_grid();
  ASSERT_EQ(grid.k, 2);
  ASSERT_EQ(grid.d, 1);
  sdd::newton_taylor_form q = sdd::create(grid, c, y);
  const vector x = sp::sample_point(grid.last_sample).v;
  // Solves qp(1)(x) + constant * (a1 - a0) = 0 for the constant, with a0 and a1 the abscisses. If
  // qp(1)(x) were 6 and the abscisses 1 and 3, the constant would be -6 / 2 = -3.
  const complex_number want = -(sdd::eval(q->qp(1), x) / (grid.abscisses(1) - grid.abscisses(0)));
  EXPECT_TRUE(same(q->qp(0)->form1.dd_table(0, 0), want));
  EXPECT_LT(std::abs(cx(sdd::eval(q, x))), 1.0e-12);
  // Combining one sub-grid's form changes nothing.
  const sdd::newton_taylor_form1_rep before = q->qp(1)->form1;
  sdd::newton_taylor_forms qp = q->qp;
  sdd::combine_divided_differences(2, 1, q->abscisses, qp);
  // The pointer check shows that the slot was not replaced, and the loop after it shows that the
  // shared form was not altered in place.
  EXPECT_EQ(qp(1), q->qp(1));
  for (integer i = 0; i <= 1; ++i)
    for (integer j = 0; j <= 1 - i; ++j)
      EXPECT_TRUE(same(q->qp(1)->form1.dd_table(i, j), before.dd_table(i, j)));
  sdd::clear(q);
}

TEST_F(StackedForms, TruncatingToTheOwnDegreeCutsTheCoefficients) {
  sphere_grid(3);
  // The form of degree 2 over the sub-grids' own forms of degree 2.
  sdd::newton_taylor_form_rep q(2, 3, 2);
  // Built by hand so that both coefficients still have degree 2; create would already have cut
  // qp(1) to degree 1.
  for (integer i = 1; i <= 2; ++i) q.qp(i) = sdd::create(*grid.sub_grids(i), c, y);
  // create_constant reads the other coefficients from q.qp, so they have to be filled first.
  q.qp(0) = sdd::create_constant(3, 2, grid.abscisses, grid.last_sample, q.qp);
  const sdd::newton_taylor_form_rep r = sdd::truncate(2, q);
  ASSERT_EQ(r.d, 2);
  for (integer i = 1; i <= 2; ++i) {
    ASSERT_EQ(r.qp(i)->d, i);
    EXPECT_NE(r.qp(i), q.qp(i));
    EXPECT_EQ(q.qp(i)->form1.d, 2);
    // Entries with a + s <= i survive. For i = 1 these are (0,0), (0,1) and (1,0) out of the six
    // of degree 2; for i = 2 all six stay.
    for (integer a = 0; a <= i; ++a)
      for (integer s = 0; s <= i - a; ++s)
        EXPECT_TRUE(same(r.qp(i)->form1.dd_table(a, s), q.qp(i)->form1.dd_table(a, s)));
  }
  EXPECT_NE(r.qp(0), q.qp(0));
  EXPECT_TRUE(same(r.qp(0)->form1.dd_table(0, 0), q.qp(0)->form1.dd_table(0, 0)));
  // The reporting twin writes the dropped entries, and its remainders
  // heading with nothing after it.
  const std::string text = written([&](tf::file_type& f) { (void)sdd::truncate(f, 2, q); });
  EXPECT_NE(text.find("Truncate on d = 1 on k = 1 and q.d = 2\nHighest order divided differences "
                      "truncated :\n"),
            std::string::npos);
  // The heading with its newline is 23 characters long, so this compares the very end of the text.
  EXPECT_EQ(text.substr(text.size() - 23), "Truncated remainders :\n");
}

TEST_F(StackedForms, ClearAndShiftTruncateLeaveNothingBehind) {
  sphere_grid(4);
  sdd::newton_taylor_form q = sdd::create(grid, c, y);
  std::vector<std::weak_ptr<sdd::newton_taylor_form_rep>> all;
  reachable(q, all);
  // Guards the loop below, which would pass without checking anything if the list were empty.
  EXPECT_GT(all.size(), 6U);
  sdd::clear(q);
  EXPECT_FALSE(q);
  for (const auto& w : all) EXPECT_TRUE(w.expired());
  // shift_truncate of a form of dimension 2 built from its sub-grids.
  const sdd::newton_taylor_form s = sdd::create(*grid.sub_grids(1), c, y);
  std::vector<std::weak_ptr<sdd::newton_taylor_form_rep>> kept;
  // What is needed from s is noted before the shift, because shift_truncate empties its
  // coefficients. The raw pointer in moved is used for comparing identity and owns nothing, while
  // dropped tells whether the old qp(1) was released.
  const complex_number top = s->qp(1)->form1.dd_table(0, 0);
  const sdd::newton_taylor_form_rep* moved = s->qp(2).get();
  std::weak_ptr<sdd::newton_taylor_form_rep> dropped = s->qp(1);
  // Degree 2 becomes 1 and the indices go down by one: s->qp(2) turns into t->qp(1), and s->qp(1)
  // is reduced to its (0,0) entry in t->qp(0).
  sdd::newton_taylor_form t = sdd::shift_truncate(s, 1);
  ASSERT_EQ(t->d, 1);
  // The coefficient of order 0 moves, the one of order 1 becomes a constant.
  EXPECT_EQ(t->qp(1).get(), moved);
  EXPECT_TRUE(dropped.expired());
  EXPECT_TRUE(same(t->qp(0)->form1.dd_table(0, 0), top));
  // The form s itself still exists; its slots 0 to 2 have been emptied, so the moved coefficient
  // has a single owner.
  for (integer i = 0; i <= s->d; ++i) EXPECT_FALSE(s->qp(i)) << i;
  reachable(t, kept);
  sdd::clear(t);
  for (const auto& w : kept) EXPECT_TRUE(w.expired());
}

TEST(NewtonTaylorSteps, AdjustingRescalesDifferencesAndZeroesTheTopDegree) {
  // Two tables of degree 2 (e = 1), T2 = T1 / 2 + a perturbation below
  // the top degree.
  sdd::newton_taylor_form1_rep q1(2, 2), q2(2, 2);
  for (integer r = 0; r <= 2; ++r)
    for (integer s = 0; s <= 2 - r; ++s) {
      // At (0,0), for instance, q1 holds 1 and q2 holds 1/2 + 0.25 = 0.75. On the top degree, r +
      // s = 2, q2 is exactly half of q1.
      q1.dd_table(r, s) = complex_number{1.0 + r, 0.5 * s};
      q2.dd_table(r, s) = complex_number{(1.0 + r) / 2.0 + (r + s < 2 ? 0.25 : 0.0), 0.25 * s};
    }
  const complex_number h{0.0, 2.0};
  // Both overloads overwrite their last argument, so each works on its own copy and q2 keeps the
  // original values.
  sdd::newton_taylor_form1_rep silent = q2, reported = q2;
  sdd::adjust_divided_differences(1, h, q1, silent);
  const std::string text =
      written([&](tf::file_type& f) { sdd::adjust_divided_differences(f, 1, h, q1, reported); });
  // The rescaling factor is the quotient of the (2,0) entries, here 3 / 1.5 = 2.
  const cd ratio = cx(q1.dd_table(2, 0)) / cx(q2.dd_table(2, 0));
  EXPECT_EQ(ratio, cd(2.0, 0.0));
  for (integer r = 0; r <= 1; ++r)
    for (integer s = 0; s <= 1 - r; ++s) {
      // (T1 - 2 T2) / h = -0.5 / (2i) = 0.25i.
      EXPECT_LT(std::abs(cx(silent.dd_table(r, s)) - cd(0.0, 0.25)), 1.0e-15);
      EXPECT_TRUE(same(reported.dd_table(r, s), silent.dd_table(r, s)));
    }
  for (integer r = 0; r <= 2; ++r) {
    // The silent overload sets the top degree to zero, whatever the differences were.
    EXPECT_TRUE(same(silent.dd_table(r, 2 - r), {0.0, 0.0})) << r;
    // The agreeing top degree leaves zero differences in the reported table.
    EXPECT_EQ(cx(reported.dd_table(r, 2 - r)), cd(0.0, 0.0));
  }
  for (const char* s : {"Tables of divided differences before normalization :\n(0,0) at d : ",
                        "Tables of divided differences after normalization :\n",
                        "Test on higher order divided differences : \n(0,2) : "})
    EXPECT_NE(text.find(s), std::string::npos) << s;
}

TEST(NewtonTaylorSteps, TheReportedTopDegreeKeepsTheDifferencesItPrints) {
  sdd::newton_taylor_form1_rep q1(2, 1), q2(2, 1);
  q1.dd_table(0, 0) = {1.0, 0.0};
  q1.dd_table(1, 0) = {2.0, 0.0};
  q1.dd_table(0, 1) = {3.0, 0.0};
  q2.dd_table(0, 0) = {1.0, 0.0};
  q2.dd_table(1, 0) = {1.0, 0.0};
  q2.dd_table(0, 1) = {1.0, 0.0};
  sdd::newton_taylor_form1_rep silent = q2;
  // The factor comes from the (1,0) entries, 2 / 1 = 2. The entries at (0,1), 3 and 1, do not fit
  // that factor, which is what separates the two overloads below.
  sdd::adjust_divided_differences(0, {1.0, 0.0}, q1, silent);
  const std::string text = written([&](tf::file_type& f) {
    sdd::adjust_divided_differences(f, 0, {1.0, 0.0}, q1, q2);
  });
  // Rescaled by 2: (3 - 2) / 1 at (0, 1), (2 - 2) at (1, 0), (1 - 2) at (0, 0).
  EXPECT_EQ(cx(q2.dd_table(0, 0)), cd(-1.0, 0.0));
  EXPECT_EQ(cx(q2.dd_table(0, 1)), cd(1.0, 0.0));
  EXPECT_EQ(cx(q2.dd_table(1, 0)), cd(0.0, 0.0));
  // The reported table keeps 1 at this place, whereas the silent overload has written zero over
  // it. Below the top degree, at (0,0), both give -1.
  EXPECT_EQ(cx(silent.dd_table(0, 1)), cd(0.0, 0.0));
  EXPECT_EQ(cx(silent.dd_table(0, 0)), cd(-1.0, 0.0));
  EXPECT_EQ(text, text_capture::golden("newton_taylor_adjust.txt"));
}

TEST(NewtonTaylorSteps, DegreesAreCreditedThroughTheFirstEntryOnceTheLastWasFound) {
  struct row {
    std::vector<std::pair<integer, integer>> large;
    integer degree;
  };
  // For degree i the entry (i,0) counts by itself; the others are examined when degree i - 1 was
  // not found. In the last row (1,0) gives degree 1, so (1,1) is skipped and degree 2 is not
  // found. That opens all entries of degree 3, and (0,3) raises the result to 3.
  const std::vector<row> cases = {
      {{{0, 0}, {0, 1}}, 0},          // (0, 1) is never examined
      {{{1, 0}}, 1},                  //
      {{{1, 0}, {0, 2}}, 1},          // degree 1 found: (0, 2) is skipped
      {{{1, 0}, {2, 0}}, 2},          //
      {{{1, 0}, {1, 1}}, 1},          // (1, 1) skipped
      {{{1, 0}, {1, 1}, {0, 3}}, 3},  // degree 2 not found: all of degree 3 count
  };
  for (const row& r : cases) {
    auto q = std::make_shared<sdd::newton_taylor_form_rep>(1, 2, 3);
    // The size sits in the imaginary part, so a test of the real part alone would miss it.
    for (const auto& [i, j] : r.large) q->form1.dd_table(i, j) = {0.0, 1.0e-7};
    // Too small to count: the limit lies between 1.0e-9 and 1.0e-7. It is nonzero so that the rows
    // also show that such an entry is ignored.
    q->form1.dd_table(3, 0) = {1.0e-9, 0.0};
    const std::string text = written([&](tf::file_type& f) { sdd::test_degrees(f, q); });
    EXPECT_EQ(text,
              "Testing degrees at q.k = 1 :\nDegree found : " + std::to_string(r.degree) + "\n");
  }
}

TEST(NewtonTaylorSteps, TheWritersWalkEveryFormReached) {
  // A form of dimension 2 and degree 0 reaches one Taylor form 1: one line.
  auto q = std::make_shared<sdd::newton_taylor_form_rep>(2, 2, 0);
  q->qp(0) = std::make_shared<sdd::newton_taylor_form_rep>(1, 2, 0);
  q->qp(0)->form1.dd_table(0, 0) = {1.5, -2.0};
  const std::string text = written([&](tf::file_type& f) { sdd::write_divided_differences(f, q); });
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  // The expected line is produced with the number writer itself, so the check does not depend on
  // how complex numbers are laid out.
  EXPECT_EQ(text, written([&](tf::file_type& f) {
              quellix::standard_complex_numbers_io::put(f, {1.5, -2.0});
              tf::new_line(f);
            }));
  const std::string degrees = written([&](tf::file_type& f) { sdd::test_degrees(f, q); });
  // The heading for dimension 2 stands alone: the constant in qp(0) gets no test of its own.
  EXPECT_EQ(degrees, "Testing degrees at q.k = 2 :\n");
}

TEST(NewtonTaylorSteps, NoSamplesNoError) {
  quellix::standard_stacked_sample_grids::stacked_sample_grid g(1, 2);
  // The three lists 0 to 2 exist but are empty, so there is a grid to walk and no sample in it.
  g.grid = std::make_shared<spl::array_of_standard_sample_lists>(0, 2);
  auto q = std::make_shared<sdd::newton_taylor_form_rep>(1, 2, 0);
  // -1 marks that nothing was measured and cannot be confused with a perfect fit, which would give
  // 0. A null form yields the same value.
  EXPECT_EQ(sdd::maximal_error(q, g), -1.0);
  EXPECT_EQ(sdd::maximal_error(sdd::newton_taylor_form{}, g), -1.0);
  EXPECT_TRUE(same(sdd::eval(sdd::newton_taylor_form{}, vec({{1.0, 0.0}})), {0.0, 0.0}));
}

TEST_F(StackedForms, TheReportingConstructionWritesEveryStepAndBuildsTheSameForm) {
  sphere_grid(3);
  sdd::newton_taylor_form silent = sdd::create(grid, c, y);
  sdd::newton_taylor_form reported;
  const std::string text =
      written([&](tf::file_type& f) { reported = sdd::create(f, grid, c, y); });
  std::size_t at = 0;
  for (const char* s :
       {"Create at dimension 2, for degrees 1 to 2.\n", "Create at dimension 1, for degree 2.\n",
        "Test evaluation of 1-D Taylor form at the grid.\n",
        "Result is Newton-Taylor form of degree 2.\n", "Combined Adjust for i = 1  and j = 1\n",
        "Adjust for k = 2  and d = 2\n", "Testing evaluation for res_rep.\n",
        "Test evaluation of 2-D Taylor form at 2-D grid :\n",
        "Checking the actual degrees of wrk : \nTesting degrees at q.k = 2 :\n",
        "Truncate for d = 2 and q.k = 2\n", "Truncated remainders :\n",
        "Checking the actual degrees of res : \nTesting degrees at q.k = 2 :\n",
        "Testing evaluation after truncation : \nTest evaluation of 2-D Taylor form at 2-D grid "
        ":\n",
        "At the extra sample : "}) {
    // The search resumes at the previous hit, so the strings must occur in the listed order, with
    // any text allowed between them.
    const std::size_t next = text.find(s, at);
    ASSERT_NE(next, std::string::npos) << s;
    at = next;
  }
  // Visits the samples of the sub-grids and then the extra one, which belongs to no sub-grid.
  // Reading sub_grids(i)->grid works because the grid has dimension 2, so its sub-grids have
  // dimension 1 and hold their sample lists directly.
  auto each_sample = [&](const std::function<void(const vector&)>& f) {
    for (integer i = 1; i <= grid.d; ++i)
      for (integer l = 0; l <= grid.d; ++l)
        for (auto t = (*grid.sub_grids(i)->grid)(l); !spl::is_null(t); t = spl::tail_of(t))
          f(sp::sample_point(spl::head_of(t)).v);
    f(sp::sample_point(grid.last_sample).v);
  };
  each_sample([&](const vector& x) {
    // A tolerance and not same(): the reporting steps keep top-degree differences that the silent
    // ones set to zero, so the two forms need not agree bit for bit.
    EXPECT_LT(std::abs(cx(sdd::eval(reported, x)) - cx(sdd::eval(silent, x))), 1.0e-10);
  });
  EXPECT_NE(text.find("Test on higher order divided differences : \n"), std::string::npos);
  sdd::clear(silent);
  sdd::clear(reported);
}

}  // namespace test_newton_taylor_forms
