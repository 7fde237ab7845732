#include <gtest/gtest.h>

#include <vector>

#include "../index_tree_helpers.hpp"
#include "polyhedral/mixedvol/form_lp.hpp"
#include "polyhedral/mixedvol/mixed_volume.hpp"

namespace test_form_lp {

using namespace quellix;
using namespace quellix::form_lp;
using index_tree_test::values;
using index_tree_test::written_by;
using V = std::vector<integer>;
using D = std::vector<double>;

// Tables of a search in dim unknowns over npts points, every pair related.
struct setup {
  integer dim, nsup;
  ivector mixture, starts;
  relation_table::boolean_matrix relation;
  level_tables t;
  index_tree_lp::lpdata parent;

  setup(integer n, const V& mix, const V& st)
      : dim(n),
        nsup(static_cast<integer>(mix.size())),
        mixture(0, nsup - 1),
        starts(0, nsup),
        relation(0, st.back() - 1, 0, st.back() - 1),
        t(n, st.back(), static_cast<integer>(mix.size()) + n, st.back()) {
    for (integer i = 0; i < nsup; ++i) mixture(i) = mix[static_cast<std::size_t>(i)];
    for (integer i = 0; i <= nsup; ++i) starts(i) = st[static_cast<std::size_t>(i)];
    for (integer i = 0; i < st.back(); ++i)
      for (integer j = 0; j < st.back(); ++j) relation(i, j) = i != j;
    mixed_volume::level_table(n, nsup, nsup + n, mixture, t);
  }
  matrix& a(integer level) { return *t.level_matrix(level); }
  ivector& point(integer level) { return *t.row_point(level); }
  ivector& map(integer level) { return *t.row_map(level); }
  ivector& active(integer level) { return *t.active_rows(level); }
  void row(integer level, integer r, const D& entries) {
    for (integer c = 0; c < dim; ++c) a(level)(r, c) = entries[static_cast<std::size_t>(c)];
    a(level)(r, dim) = entries.back();
  }
  // The parent's LP data: basis b, point y, inverse with entry (i, j) =
  // 10 i + j.
  void record(const V& b, const D& y) {
    const integer d = static_cast<integer>(b.size());
    ivector basis(0, d - 1);
    fvector x(0, d - 1);
    matrix m(0, d - 1, 0, d - 1);
    for (integer i = 0; i < d; ++i) {
      basis(i) = b[static_cast<std::size_t>(i)];
      x(i) = y[static_cast<std::size_t>(i)];
      for (integer j = 0; j < d; ++j) m(i, j) = 10.0 * i + j;
    }
    index_tree_lp::lpdata_init(parent, d, basis, x, m);
  }
  integer form(integer level, integer& first, integer& last, integer& d) {
    return form_lp::form_lp(dim, nsup, mixture, starts, relation, t, level, parent, first, last, d);
  }
};

D row_of(const matrix& a, integer r, integer columns, integer dim) {
  D v;
  for (integer c = 0; c < columns; ++c) v.push_back(a(r, c));
  v.push_back(a(r, dim));
  return v;
}

// Three unknowns, type of mixture (2, 1): level 2 eliminates a coordinate
// with the row (0.5, 2.0, 1.0E-13 | 3.0) of its fixed point 1 (row 0 of
// level 1, whose fixed point is 0).
setup eliminating() {
  setup s(3, {2, 1}, {0, 4, 7});
  s.t.fixed_point(1) = 0;
  s.t.fixed_index(1) = 0;
  s.t.first_cand(1) = 0;
  s.t.last_cand(1) = 2;
  const V points = {1, 2, 3};
  for (integer r = 0; r < 3; ++r) {
    s.point(1)(r) = points[static_cast<std::size_t>(r)];
    s.map(1)(points[static_cast<std::size_t>(r)]) = r;
    s.active(1)(r) = 1;
  }
  s.map(1)(0) = -1;
  s.row(1, 0, {0.5, 2.0, 1.0E-13, 3.0});
  s.row(1, 1, {1.0, 1.0, 1.0, 1.0});
  s.row(1, 2, {1.0, 0.0, 0.5, 2.0});
  s.t.fixed_index(2) = 1;
  return s;
}

TEST(FormLp, EliminatesTheLastCoefficientAboveTheTolerance) {
  setup s = eliminating();
  // The parent's basis holds the fixed point 1, point 3 (kept) and point 0
  // (the fixed point of level 1, not kept).
  s.record({3, 1, 0}, {10.0, 20.0, 30.0});
  integer first = -1, last = -1, d = -1;
  ASSERT_EQ(s.form(2, first, last, d), 0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(d, 2);
  EXPECT_EQ(s.t.elim_var(1), 1);
  EXPECT_EQ(s.t.elim_rows(1, 0), 0.25);
  EXPECT_EQ(s.t.elim_rows(1, 3), 3.0 / 2.0);
  EXPECT_EQ(s.t.fixed_point(2), 1);
  EXPECT_EQ(s.point(2)(0), 2);
  EXPECT_EQ(s.point(2)(1), 3);
  // Row 1 (point 2) loses 1 times the equation; row 2 (point 3) has a zero
  // coefficient of variable 1 and keeps its entries; the column closes up.
  EXPECT_EQ(row_of(s.a(2), 0, 2, 3), (D{0.75, 1.0, -0.5}));
  EXPECT_EQ(row_of(s.a(2), 1, 2, 3), (D{1.0, 0.5, 2.0}));
  EXPECT_EQ(values(s.t.basis_index), (V{1, -1, s.t.basis_index(2)}));
  EXPECT_EQ(s.t.lp_point(0), 10.0);
  EXPECT_EQ(s.t.lp_point(1), 30.0);
  EXPECT_EQ(s.t.basis_inverse(0, 0), 0.0);
  EXPECT_EQ(s.t.basis_inverse(0, 1), 2.0);
  EXPECT_EQ(s.t.basis_inverse(1, 0), 20.0);
  EXPECT_EQ(s.t.basis_inverse(1, 1), 22.0);
  EXPECT_EQ(s.active(2)(0), 0);
  EXPECT_EQ(s.active(2)(1), 0);
}

TEST(FormLp, MessagesAndTooFewCandidates) {
  {
    setup s = eliminating();
    s.record({3, 2, 0}, {1.0, 2.0, 3.0});
    integer first, last, d;
    integer status = -1;
    EXPECT_EQ(written_by([&] { status = s.form(2, first, last, d); }),
              "form_LP : no index match for reused info\n");
    EXPECT_EQ(status, 1);
  }
  {
    setup s = eliminating();
    s.row(1, 0, {1.0E-12, -1.0E-13, 0.0, 3.0});
    s.record({3, 1, 0}, {1.0, 2.0, 3.0});
    integer first, last, d;
    integer status = -1;
    EXPECT_EQ(written_by([&] { status = s.form(2, first, last, d); }),
              "form_LP : cannot find a variable to eliminate.\n");
    EXPECT_EQ(status, 1);
  }
  {
    // Points 2 and 3 unrelated to the fixed point 1: no candidate after it.
    setup s = eliminating();
    s.relation(1, 2) = s.relation(2, 1) = false;
    s.relation(1, 3) = s.relation(3, 1) = false;
    s.record({3, 1, 0}, {1.0, 2.0, 3.0});
    integer first, last, d;
    EXPECT_EQ(written_by([&] { EXPECT_EQ(s.form(2, first, last, d), 1); }), "");
    EXPECT_EQ(s.map(2)(1), -1);
    EXPECT_EQ(s.map(2)(2), -1);
  }
}

// Two unknowns, type of mixture (1, 1): level 2 completes support 0 and
// adds the rows of support 1 with its height variable; level 3 fixes the
// first point of support 1 and removes that variable again.
// Two unknowns, type of mixture (1, 1), support 1 lifted by w: level 1
// fixed at point 0, level 2 at point 1 (row 0 of level 1).
setup completing(const D& w) {
  setup s(2, {1, 1}, {0, 3, 6});
  matrix& a0 = s.a(0);
  const std::vector<V> pts = {{0, 0}, {1, 0}, {0, 1}, {0, 0}, {1, 0}, {2, 0}};
  for (integer q = 0; q < 6; ++q) {
    a0(q, 0) = -pts[q][0];
    a0(q, 1) = -pts[q][1];
    a0(q, 2) = w[q];
  }
  s.t.fixed_point(1) = 0;
  s.t.first_cand(1) = 0;
  s.t.last_cand(1) = 1;
  s.point(1)(0) = 1;
  s.point(1)(1) = 2;
  s.map(1)(0) = -1;
  s.map(1)(1) = 0;
  s.map(1)(2) = 1;
  s.active(1)(0) = s.active(1)(1) = 1;
  s.row(1, 0, {1.0, 1.0, 1.0});
  s.row(1, 1, {1.0, -1.0, 0.5});
  s.t.fixed_index(2) = 1;
  s.record({1, 2}, {0.0, 7.0});
  return s;
}

TEST(FormLp, CompletingASupportAndStartingTheNext) {
  setup s = completing({0.0, 0.1, 0.2, 0.5, 0.25, 0.25});
  integer first = -1, last = -1, d = -1;
  ASSERT_EQ(s.form(2, first, last, d), 0);
  EXPECT_EQ(d, 2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 3);
  EXPECT_EQ(s.t.first_cand(2), 1);
  EXPECT_EQ(values(s.point(2)), (V{2, 3, 4, 5, s.point(2)(4), s.point(2)(5)}));
  // The completed support's row, then the new rows (p1 - p0, 1 | w + p1).
  EXPECT_EQ(row_of(s.a(2), 0, 2, 2), (D{2.0, 0.0, 1.5}));
  EXPECT_EQ(row_of(s.a(2), 1, 2, 2), (D{-0.0, 1.0, 0.5}));
  EXPECT_EQ(row_of(s.a(2), 2, 2, 2), (D{-1.0, 1.0, 0.25}));
  EXPECT_EQ(row_of(s.a(2), 3, 2, 2), (D{-2.0, 1.0, 0.25}));
  // Rows 2 and 3 start the height at the same slack 0.25: row 2 enters.
  EXPECT_EQ(s.t.basis_index(0), 0);
  EXPECT_EQ(s.t.basis_index(1), 2);
  EXPECT_EQ(s.t.lp_point(0), 0.0);
  EXPECT_EQ(s.t.lp_point(1), 0.25);
  EXPECT_EQ(s.t.basis_inverse(0, 0), 10.0);
  EXPECT_EQ(s.t.basis_inverse(0, 1), 10.0);
  EXPECT_EQ(s.t.basis_inverse(1, 0), 0.0);
  EXPECT_EQ(s.t.basis_inverse(1, 1), 1.0);
  for (integer r = 1; r <= 3; ++r) EXPECT_EQ(s.active(2)(r), 0);

  // Level 3 fixes point 3 (row 1): the height variable goes, no equation.
  s.active(2)(1) = s.active(2)(2) = s.active(2)(3) = 1;
  s.t.fixed_index(3) = 1;
  s.t.elim_var(1) = 77;
  s.t.elim_rows(1, 0) = 5.5;
  s.record({1, 0}, {3.0, 4.0});
  ASSERT_EQ(s.form(3, first, last, d), 0);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(s.t.elim_var(1), 77);
  EXPECT_EQ(s.t.elim_rows(1, 0), 5.5);
  EXPECT_EQ(s.t.first_cand(3), 1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);
  // The completed row is copied; the candidates lose the fixed row.
  EXPECT_EQ(row_of(s.a(3), 0, 1, 2), (D{2.0, 1.5}));
  EXPECT_EQ(row_of(s.a(3), 1, 1, 2), (D{-1.0, -0.25}));
  EXPECT_EQ(row_of(s.a(3), 2, 1, 2), (D{-2.0, -0.25}));
  EXPECT_EQ(s.t.basis_index(0), 0);
  EXPECT_EQ(s.t.lp_point(0), 3.0);
  EXPECT_EQ(s.t.basis_inverse(0, 0), 10.0);
}

// No row of the next support starts the height below 1.0E+20.
TEST(FormLp, NoRowToStartTheHeight) {
  setup s = completing({0.0, 0.1, 0.2, 2.0E+20, 3.0E+20, 2.0E+20});
  integer first, last, d;
  integer status = -1;
  EXPECT_EQ(written_by([&] { status = s.form(2, first, last, d); }), "FormLP : no ell\n");
  EXPECT_EQ(status, 1);
}

}  // namespace test_form_lp
