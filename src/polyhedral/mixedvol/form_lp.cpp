/*
 * Builds the linear program of a node straight into the level_tables that the whole walk shares.
 * form_lp1 makes level 1 by subtracting the fixed row from level 0; form_lp makes a later level by
 * copying kept rows from the level above, dropping one variable, and shrinking the parent's basis
 * to match. eliminated_row supplies the rows of a support that joins at a deeper level, by
 * replaying the recorded equations on level 0. A level can therefore be formed only while the
 * levels above it still hold the current path. On status 1 part of the level's tables is already
 * overwritten, so its contents count only after status 0.
 */
#include "polyhedral/mixedvol/form_lp.hpp"

#include <cmath>
#include <memory>

#include "numbers/errors.hpp"

namespace quellix::form_lp {

namespace {

// A coefficient of at most this size counts as zero: it is not taken as a pivot, and a row with
// such an entry in the pivot column is shifted without a subtraction.
constexpr double tiny = 1.0E-12;

// The matrix and the vectors of one level: the vectors hold the entries
// 0..N-1, and every row and point index that form_lp gives them is below
// N (a level has at most one row per point), so it reads them raw.
struct level_view {
  matrix& a;
  integer* active;
  integer* point;
  integer* map;
};

// The view borrows from the tables, so they must outlive it; writing through it changes the level
// itself.
level_view at(level_tables& t, integer level) {
  return {*t.level_matrix(level), t.active_rows(level)->data(), t.row_point(level)->data(),
          t.row_map(level)->data()};
}

// Row r of a level's matrix, r checked against its rows.
double* row(matrix& a, integer r) {
  require(r >= 0 && r <= a.last_row(), "form_lp: a row beyond the level's matrix");
  return a.row(r);
}

std::shared_ptr<ivector> level_vector(integer npoints) {
  return std::make_shared<ivector>(0, npoints - 1);
}

}  // namespace

look_ahead_tables::look_ahead_tables(integer n, integer npoints, integer cell_size)
    : rows(static_cast<std::size_t>(npoints), nullptr),
      height(0, npoints - 1),
      point(0, n - 1),
      cost(0, n - 1),
      direction(0, n - 1),
      order(0, npoints - 1),
      basis(0, n - 1),
      inverse(0, n - 1, 0, n - 1),
      witnesses(0, look_ahead_witnesses - 1, 0, n - 1),
      levels(static_cast<std::size_t>(cell_size)) {
  for (look_ahead_level& at : levels) {
    at.point.assign(static_cast<std::size_t>(npoints), 0);
    at.row.assign(static_cast<std::size_t>(npoints), nullptr);
    // Room for every support: there are fewer supports than labels.
    at.made.assign(static_cast<std::size_t>(cell_size), -1);
    at.begin.assign(static_cast<std::size_t>(cell_size), 0);
    at.end.assign(static_cast<std::size_t>(cell_size), 0);
  }
}

level_tables::level_tables(integer n, integer npoints, integer cell_size, integer row_bound)
    : level_support(0, cell_size - 1),
      level_lp_dim(0, cell_size - 1),
      level_codim(0, cell_size - 1),
      level_min_points(0, cell_size - 1),
      level_first(0, cell_size - 1),
      level_last(0, cell_size - 1),
      fixed_index(0, cell_size - 1),
      fixed_point(0, cell_size - 1),
      first_cand(0, cell_size - 1),
      last_cand(0, cell_size - 1),
      elim_var(0, cell_size - 1),
      elim_rows(0, cell_size - 1, 0, n),
      eliminated(0, cell_size - 1),
      elim_generation(static_cast<std::size_t>(cell_size), 0),
      eliminated_generation(static_cast<std::size_t>(cell_size) * static_cast<std::size_t>(npoints),
                            0),
      formed_generation(static_cast<std::size_t>(cell_size), 0),
      level_matrix(0, cell_size - 1),
      active_rows(0, cell_size - 1),
      row_point(0, cell_size - 1),
      row_map(0, cell_size - 1),
      row_source(0, npoints - 1),
      lp_point(0, n - 1),
      basis_inverse(0, n - 1, 0, n - 1),
      basis_index(0, n - 1),
      scratch(0, n),
      work(n),
      ahead(n, npoints, cell_size) {
  for (integer level = 0; level < cell_size; ++level) {
    // The right-hand side stays in column n at all levels. Removing a variable shifts only the
    // columns before it, so the code reads column dim whatever the current dimension is.
    level_matrix(level) = std::make_shared<matrix>(0, row_bound - 1, 0, n);
    active_rows(level) = level_vector(npoints);
    row_point(level) = level_vector(npoints);
    row_map(level) = level_vector(npoints);
    // Entry 0 gets no matrix, because with no equation applied eliminated_row returns the row of
    // level 0 itself.
    if (level > 0) eliminated(level) = std::make_shared<matrix>(0, npoints - 1, 0, n);
  }
}

// Requires equations 1..k to be recorded already. With k = 3 and the row of q current at j = 1 but
// not at 2 or 3, the work starts from matrix 1 and remakes 2 and 3. The result points into t and
// is overwritten when the row is made again under a new equation.
const double* eliminated_row(level_tables& t, integer dim, integer k, integer q) {
  const double* from = t.level_matrix(0)->row(q);
  if (k == 0) return from;
  // The first equation whose row of q is out of date, then those after it.
  const std::size_t npoints = t.row_source.length();
  // One flat array serves all equations, a block of npoints entries for each: with 10 points,
  // equation 2 and point 3 use entry 23.
  auto made = [&](integer j) -> std::int64_t& {
    return t
        .eliminated_generation[static_cast<std::size_t>(j) * npoints + static_cast<std::size_t>(q)];
  };
  integer j = k;
  while (j > 0 && made(j) != t.elim_generation[static_cast<std::size_t>(j)]) --j;
  if (j > 0) from = t.eliminated(j)->row(q);
  for (++j; j <= k; ++j) {
    double* to = t.eliminated(j)->row(q);
    for (integer c = 0; c <= dim; ++c) to[c] = from[c];
    const integer ej = t.elim_var(j);
    const double* v = t.elim_rows.row(j);
    const double a = to[ej];
    if (std::fabs(a) > tiny) {
      // The columns after ej need no subtraction: the pivot is the last entry above tiny, so the
      // equation counts as zero there.
      for (integer c = 0; c < ej; ++c) to[c] -= a * v[c];
      to[dim] -= a * v[dim];
    }
    // Before equation j the row has dim - j + 1 variables in use. Closing the gap at ej leaves dim
    // - j, and the right-hand side in column dim does not move.
    for (integer c = ej; c <= dim - 1 - j; ++c) to[c] = to[c + 1];
    made(j) = t.elim_generation[static_cast<std::size_t>(j)];
    from = to;
  }
  return from;
}

integer form_lp1(integer dim, integer, const ivector&, const ivector& sup_start,
                 const relation_table::boolean_matrix& relation, level_tables& t) {
  // The number is taken before any early return, so even a node that ends with status 1 does not
  // share a generation with an earlier one.
  t.formed_generation[1] = ++t.generations;
  const integer p = t.fixed_index(1);
  const integer pd = t.level_lp_dim(0);
  level_view one = at(t, 1);
  matrix& a0 = *t.level_matrix(0);
  t.first_cand(1) = 0;
  integer r = 0, after = 0;
  // At this level the map is entered by point, not by row. With points 0..4, p = 2 and 0, 3, 4
  // related to it, the rows 0, 1, 2 hold points 0, 3, 4 and after is 2, as point 0 comes before p.
  for (integer q = sup_start(0); q < sup_start(1); ++q) {
    if (q == p) continue;
    if (relation(p, q)) {
      one.point[r] = q;
      one.map[q] = r++;
      if (q > p) ++after;
    } else {
      one.map[q] = -1;
    }
  }
  one.map[p] = -1;
  const integer last = r - 1;
  if (t.level_last(1) == 0 && after < t.level_min_points(1)) return 1;
  t.last_cand(1) = last;
  const double* ap = row(a0, p);
  // Subtracting the row of p turns the equality at p into a reference for the others, and no
  // variable is removed yet.
  for (integer k = 0; k <= last; ++k) {
    const double* aq = row(a0, one.point[k]);
    double* ar = row(one.a, k);
    for (integer c = 0; c < pd; ++c) ar[c] = aq[c] - ap[c];
    ar[dim] = aq[dim] - ap[dim];
  }
  // form_lp keeps a candidate only when its mark is 1, so with all marks set level 2 filters by
  // the relation alone.
  for (integer k = 0; k <= last; ++k) one.active[k] = 1;
  return 0;
}

integer form_lp(integer dim, integer, const ivector& mixture, const ivector& sup_start,
                const relation_table::boolean_matrix& relation, level_tables& t, integer l,
                const index_tree_lp::lpdata& parent, integer& first_test, integer& last_row,
                integer& lp_dim) {
  require(l >= 2, "form_lp: a level below 2");
  t.formed_generation[static_cast<std::size_t>(l)] = ++t.generations;
  const integer pd = t.level_lp_dim(l - 1);
  const integer d = t.level_lp_dim(l);
  const integer s = t.level_support(l);
  const integer k = t.level_codim(l);
  level_view up = at(t, l - 1);
  level_view cur = at(t, l);
  double* w = t.scratch.data();

  // 1. The fixed point.
  integer f, p;
  // At level 2 the fixed index is a point and needs the map of level 1 to find its row; deeper
  // down it is already a row of the level above.
  if (l == 2) {
    p = t.fixed_index(2);
    f = t.row_map(1)->operator()(p);
    require(f >= 0 && f <= t.last_cand(1), "form_lp: the fixed point is no row of level 1");
  } else {
    f = t.fixed_index(l);
    require(f >= 0 && f <= t.last_cand(l - 1),
            "form_lp: the fixed row is no row of the level above");
    p = up.point[f];
  }
  const auto npts = static_cast<integer>(t.row_source.length());
  // Checking the bounds once here lets the loops below use relation.unchecked without a test per
  // pair.
  require(p >= 0 && p < npts && relation.first_row() == 0 && relation.first_column() == 0 &&
              relation.last_row() >= npts - 1 && relation.last_column() >= npts - 1 &&
              t.first_cand(l - 1) >= 0 && t.last_cand(l - 1) < npts,
          "form_lp: the level above does not fit the points");
  integer* source = t.row_source.data();
  // 2. The rows kept.
  integer r = 0;
  // source remembers the row of the level above that row r is copied from, and map is its inverse.
  // The matrix is filled later, once the pivot is known.
  auto keep = [&](integer q) {
    cur.point[r] = up.point[q];
    source[r] = q;
    cur.map[q] = r++;
  };
  // Rows before the candidates are constraints of supports already completed, so they need the
  // relation to p but no mark.
  for (integer q = 0; q < t.first_cand(l - 1); ++q) {
    if (relation.unchecked(p, up.point[q]))
      keep(q);
    else
      cur.map[q] = -1;
  }
  t.first_cand(l) = r;
  auto candidate = [&](integer q) {
    if (up.active[q] == 1 && relation.unchecked(p, up.point[q]))
      keep(q);
    else
      cur.map[q] = -1;
  };
  for (integer q = t.first_cand(l - 1); q < f; ++q) candidate(q);
  // Candidates before f stay as constraints but are not tested again; the rows from here on are
  // the ones that can still be fixed after f.
  const integer test_row = r;
  for (integer q = f + 1; q <= t.last_cand(l - 1); ++q) candidate(q);
  const integer last = r - 1;
  // 3. Too few candidates.
  if (t.level_last(l) == 0 && last - test_row + 1 < t.level_min_points(l)) return 1;
  // 4.
  t.last_cand(l) = last;
  t.fixed_point(l) = p;
  first_test = test_row;
  // 5. The rows of the next support, at a level that completes support s.
  if (t.level_last(l) == 1) {
    t.first_cand(l) = last + 1;
    first_test = last + 1;
    const integer* fixed = t.fixed_point.data();
    // form_lp writes fixed_point(l) from level 2 on and form_lp1 does not write it, so
    // fixed_point(1) must be set before a support is completed here.
    for (integer j = 1; j <= l; ++j)
      require(fixed[j] >= 0 && fixed[j] < npts, "form_lp: a fixed point beyond the points");
    require(sup_start(s + 1) >= 0 && sup_start(s + 2) <= npts,
            "form_lp: a support beyond the points");
    for (integer q = sup_start(s + 1); q < sup_start(s + 2); ++q) {
      bool related = true;
      for (integer j = 1; j <= l && related; ++j) related = relation.unchecked(q, fixed[j]);
      if (related) {
        cur.point[r] = q;
        source[r] = q;
        cur.map[q] = r++;
      } else {
        cur.map[q] = -1;
      }
    }
    t.last_cand(l) = r - 1;
    // A support needs one point more than its entry in mixture: with an entry of 2, two related
    // points end the node and three go on.
    if (t.last_cand(l) - last <= mixture(s + 1)) return 1;
  }
  // 6. The row of the fixed point.
  const double* af = row(up.a, f);
  // A copy is scaled because the level above is shared by the node's siblings and must keep its
  // row.
  for (integer c = 0; c < pd; ++c) w[c] = af[c];
  w[dim] = af[dim];
  integer e;
  if (t.level_first(l) == 1) {
    // 7. The height variable of support s goes.
    e = pd - 1;
    // The candidates carry the height variable in column pd - 1 and the kept constraints have 0
    // there. Subtracting the scaled row of f cancels the height in the candidates, while the
    // constraints are copied as they are. This step records no equation.
    for (integer c = 0; c <= pd - 2; ++c) w[c] = w[c] / w[pd - 1];
    w[dim] = w[dim] / w[pd - 1];
    for (integer i = 0; i <= last; ++i) {
      const double* aq = row(up.a, source[i]);
      double* ar = row(cur.a, i);
      const bool candidate_row = i >= t.first_cand(l);
      for (integer c = 0; c <= pd - 2; ++c) ar[c] = candidate_row ? aq[c] - w[c] : aq[c];
      ar[dim] = candidate_row ? aq[dim] - w[dim] : aq[dim];
    }
  } else {
    // 8. A coordinate goes with the equation of the fixed point.
    e = pd - 1;
    while (e >= 0 && !(std::fabs(w[e]) > tiny)) --e;
    // The equation is recorded only after this test, so a failure here leaves the earlier equation
    // k and its generation in place.
    if (e < 0) {
      t.work.log.put_line("form_LP : cannot find a variable to eliminate.");
      return 1;
    }
    // For pd = 3, the row (2, 4, 0 | 8) gives e = 1 and the scaled equation (0.5 | 2). A row (1,
    // 2, 5 | 6) then becomes (0, 5 | 2): 2 times the equation is subtracted and column 2 moves
    // into column 1.
    for (integer c = 0; c < e; ++c) w[c] = w[c] / w[e];
    w[dim] = w[dim] / w[e];
    t.elim_var(k) = e;
    for (integer c = 0; c < e; ++c) t.elim_rows(k, c) = w[c];
    t.elim_rows(k, dim) = w[dim];
    // The new generation makes the stored rows of equation k stale, so eliminated_row builds them
    // again from the new equation.
    t.elim_generation[static_cast<std::size_t>(k)] = ++t.generations;
    for (integer i = 0; i <= last; ++i) {
      const double* aq = row(up.a, source[i]);
      double* ar = row(cur.a, i);
      const double ae = aq[e];
      if (std::fabs(ae) > tiny) {
        for (integer c = 0; c < e; ++c) ar[c] = aq[c] - ae * w[c];
        ar[dim] = aq[dim] - ae * w[dim];
      } else {
        for (integer c = 0; c < e; ++c) ar[c] = aq[c];
        ar[dim] = aq[dim];
      }
      for (integer c = e; c <= pd - 2; ++c) ar[c] = aq[c + 1];
    }
  }
  // 9. The rows of the next support with its height variable.
  if (t.level_last(l) == 1) {
    // The column freed by the removed variable is used for the new height variable, which does not
    // occur in the older rows.
    for (integer i = 0; i <= last; ++i) row(cur.a, i)[pd - 1] = 0.0;
    for (integer i = t.first_cand(l); i <= t.last_cand(l); ++i) {
      double* ar = row(cur.a, i);
      // Equation k has to be recorded before this call, so these rows lose the same variables as
      // the rows copied from above.
      const double* from = eliminated_row(t, dim, k, cur.point[i]);
      for (integer c = 0; c <= dim; ++c) ar[c] = from[c];
      ar[pd - 1] = 1.0;
    }
  }
  // 10. The warm start from the parent's record.
  require(parent.dimension == pd, "form_lp: the parent's LP data of another dimension");
  // The parent's basis lists points when the parent is level 1 and rows at deeper levels. The
  // fixed constraint must be in that basis, since its place there is what is given up for the
  // removed variable.
  const integer held = l == 2 ? p : f;
  integer i = 0;
  while (i < pd && parent.basis_indices(i) != held) ++i;
  if (i == pd) {
    t.work.log.put_line("form_LP : no index match for reused info");
    return 1;
  }
  for (integer c = 0, to = 0; c < pd; ++c)
    if (c != i) t.basis_index(to++) = parent.basis_indices(c);
  // Negative entries are kept as they are. The others are renumbered to rows of this level, for a
  // level 1 parent by way of that level's own map, and a row that was not kept becomes -1.
  for (integer c = 0; c <= pd - 2; ++c) {
    integer& b = t.basis_index(c);
    if (b < 0) continue;
    if (l == 2) {
      b = t.row_map(1)->operator()(b);
      if (b >= 0) b = cur.map[b];
    } else {
      require(b < npts, "form_lp: a basis row beyond the level above");
      b = cur.map[b];
    }
  }
  for (integer c = 0, to = 0; c < pd; ++c)
    if (c != e) t.lp_point(to++) = parent.point(c);
  // The inverse loses row i, which belongs to the fixed constraint, and column e, which belongs to
  // the removed variable. With pd = 3, i = 0 and e = 2, rows 1 and 2 with columns 0 and 1 remain.
  for (integer row_from = 0, row_to = 0; row_from < pd; ++row_from) {
    if (row_from == i) continue;
    const double* m = parent.basis_inverse.row(row_from);
    double* to = t.basis_inverse.row(row_to++);
    for (integer c = 0, col = 0; c < pd; ++c)
      if (c != e) to[col++] = m[c];
  }
  // 11. The height variable of the next support enters at position d-1.
  if (t.level_last(l) == 1) {
    double* x = t.lp_point.data();
    x[d - 1] = 1.0E+20;
    integer entering = -1;
    // The height becomes the smallest slack, the largest value that violates none of the new rows,
    // so the start point is feasible for them. Slacks 5, 3, 3 give height 3 and the first row with
    // slack 3 enters.
    for (integer q = first_test; q <= t.last_cand(l); ++q) {
      const double* aq = row(cur.a, q);
      double sum = 0.0;
      for (integer c = 0; c <= d - 2; ++c) sum += x[c] * aq[c];
      const double slack = aq[dim] - sum;
      if (slack < x[d - 1]) {
        x[d - 1] = slack;
        entering = q;
      }
    }
    if (entering == -1) {
      t.work.log.put_line("FormLP : no ell");
      return 1;
    }
    t.basis_index(d - 1) = entering;
    double* last_inverse_row = t.basis_inverse.row(d - 1);
    for (integer c = 0; c < d; ++c) last_inverse_row[c] = 0.0;
    const double* ar = row(cur.a, entering);
    // The older basis rows have 0 in the height column and the entering row has 1. Putting minus
    // the product with the entering row in the last column makes the product of row q of the
    // inverse with that row 0, so no new inversion is needed.
    for (integer q = 0; q <= d - 2; ++q) {
      double* bq = t.basis_inverse.row(q);
      double sum = 0.0;
      for (integer c = 0; c <= d - 2; ++c) sum += bq[c] * ar[c];
      bq[d - 1] = -sum;
    }
    last_inverse_row[d - 1] = 1.0;
  }
  // 12. The marks.
  if (t.level_last(l) == 0)
    for (integer q = t.first_cand(l); q < test_row; ++q) cur.active[q] = 1;
  // Rows still to be tested start at 0, and the next level drops a candidate whose mark is not 1
  // by then.
  for (integer q = first_test; q <= t.last_cand(l); ++q) cur.active[q] = 0;
  last_row = t.last_cand(l);
  lp_dim = d;
  return 0;
}

}  // namespace quellix::form_lp
