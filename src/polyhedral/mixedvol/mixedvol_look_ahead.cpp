/*
 * Decides whether the search may skip a node, by finding a later support that has too few related
 * points or one lowest point over the whole region of the parent's program. The counts that
 * searched and no_cell_below leave per level in the shared tables steer the answers of
 * worth_testing. no_cell_below first sets the members that describe the region, and the private
 * methods rely on them. For each support it gathers the rows, compares heights at the current
 * point and at earlier ones, and only then runs linear programs, whose pivots move the point from
 * which the next support starts.
 */
#include "polyhedral/mixedvol/mixedvol_look_ahead.hpp"

#include <algorithm>
#include <cmath>

#include "polyhedral/mixedvol/simplex_pivoting.hpp"

namespace quellix::mixedvol_look_ahead {

// Feeds the estimate in worth_testing: without these counts the work saved by a skip would look
// like zero, and after the first tests only the periodic probes would run.
void look_ahead::searched(integer l, std::int64_t work) {
  form_lp::look_ahead_level& at = w_.levels[static_cast<std::size_t>(l)];
  ++at.searched;
  at.work += work;
}

// Counts the node, then weighs the estimated saving against the cost. With 10 skips, work 300 at
// this level and below, and 20 searched nodes, a skip saves about 15, so the tests pay while they
// have spent less than 150.
bool look_ahead::worth_testing(integer l) {
  form_lp::look_ahead_level& at = w_.levels[static_cast<std::size_t>(l)];
  ++at.nodes;
  if (at.tests < first_tests || at.nodes % probe_period == 0) return true;
  // The work per searched node at level l and below.
  double below = 0.0;
  for (std::size_t k = static_cast<std::size_t>(l); k < w_.levels.size(); ++k)
    below += static_cast<double>(w_.levels[k].work);
  // The maximum with 1 avoids a division by zero while no node of this level has been searched.
  below /= static_cast<double>(std::max<std::int64_t>(1, at.searched));
  return static_cast<double>(at.skips) * below > test_weight * static_cast<double>(at.spent);
}

// Sets up the region, then looks for one later support that rules out every cell; a single one
// suffices. False means only that nothing was proved.
bool look_ahead::no_cell_below(integer nsup, const ivector& mixture, const ivector& sup_start,
                               const relation_table::boolean_matrix& relation,
                               form_lp::level_tables& t, integer l,
                               const index_tree_lp::lpdata& parent) {
  const integer up = l - 1;
  const integer f = t.fixed_index(l);
  d_ = parent.dimension;
  lock_ = -1;
  for (integer i = 0; i < d_ && lock_ == -1; ++i)
    if (parent.basis_indices(i) == f) lock_ = i;
  // Without a locked position the node's row could not be kept tight. This exit comes before the
  // counters, so such a node is not counted as a test.
  if (lock_ == -1 || d_ > n_ || f < 0 || f > t.last_cand(up)) return false;
  // The region: every row of the parent's program, in its coordinates;
  // the normal is its first alpha_ variables, a last one beyond them is
  // the height of the support that the parent's level begins.
  m_ = t.last_cand(up) + 1;
  a_ = t.level_matrix(up).get();
  k_ = t.level_codim(up);
  alpha_ = n_ - k_;
  // The point behind the node's row; rows_of_support keeps only the points related to it.
  p_ = (*t.row_point(up))(f);
  parent_ = &parent;
  // The state is loaded only when one_lowest first needs it, so a node settled by point counts
  // alone copies nothing. The flag must be cleared here, or the state and witnesses of the
  // previous node would be used in the wrong region.
  fresh_ = false;
  work_ = 0;
  // The supports to come, but the next one at a level that completes a
  // support: the node's own program finds its lowest points.
  const integer from = t.level_support(l) + (t.level_last(l) == 1 ? 2 : 1);
  form_lp::look_ahead_level& at = w_.levels[static_cast<std::size_t>(l)];
  // The count is checked first, as it needs no program; it also guarantees that one_lowest gets at
  // least one point.
  auto fails = [&](integer j) {
    const integer count = rows_of_support(j, sup_start, relation, t, up);
    return count < mixture(j) + 1 || one_lowest(count);
  };
  // The support that failed last at this level first, then the others.
  bool none = at.failed >= from && at.failed < nsup && fails(at.failed);
  for (integer j = from; j < nsup && !none; ++j)
    if (j != at.failed && fails(j)) {
      // Remembered across nodes, since it is stored with the level: the next node there tries this
      // support first.
      at.failed = j;
      none = true;
    }
  ++at.tests;
  at.spent += work_;
  if (none) ++at.skips;
  return none;
}

// Works in two stages: a list per support, cached for the parent, then a filter by the node's own
// point. The result is a list of row pointers in w_.rows that the next call overwrites, so one
// support must be finished before another is fetched.
integer look_ahead::rows_of_support(integer j, const ivector& sup_start,
                                    const relation_table::boolean_matrix& relation,
                                    form_lp::level_tables& t, integer up) {
  form_lp::look_ahead_level& at = w_.levels[static_cast<std::size_t>(up)];
  const std::int64_t parent = t.formed_generation[static_cast<std::size_t>(up)];
  const auto sj = static_cast<std::size_t>(j);
  // A new generation number means that the parent's program was formed anew. The lists of the
  // supports share one storage, so the fill restarts at 0 and the old segments are dead.
  if (at.parent != parent) {
    at.parent = parent;
    at.fill = 0;
  }
  // Each support is gathered on first use only, in the segment from begin to end; a support that
  // is never asked for costs nothing.
  if (at.made[sj] != parent) {
    const integer* fixed = t.fixed_point.data();
    at.begin[sj] = at.fill;
    for (integer q = sup_start(j); q < sup_start(j + 1); ++q) {
      bool related = true;
      for (integer i = 1; i <= up && related; ++i) related = relation.unchecked(q, fixed[i]);
      if (!related) continue;
      const auto f = static_cast<std::size_t>(at.fill++);
      at.point[f] = q;
      at.row[f] = form_lp::eliminated_row(t, n_, k_, q);
    }
    at.end[sj] = at.fill;
    at.made[sj] = parent;
  }
  integer count = 0;
  // Kept rows are packed from 0 on, so the indices p, q and v in the methods below are positions
  // in this list, not point numbers.
  for (integer i = at.begin[sj]; i < at.end[sj]; ++i)
    if (relation.unchecked(at.point[static_cast<std::size_t>(i)], p_))
      w_.rows[static_cast<std::size_t>(count++)] = at.row[static_cast<std::size_t>(i)];
  return count;
}

// Column n_ holds the lifting after the eliminations, from which the product with the normal is
// subtracted: entries 1 and 2 with lifting 5 give, at x = (1, 1), 5 - 3 = 2.
double look_ahead::height(integer p, const double* x) const {
  const double* r = w_.rows[static_cast<std::size_t>(p)];
  double sum = 0.0;
  for (integer c = 0; c < alpha_; ++c) sum += r[c] * x[c];
  return r[n_] - sum;
}

// Reads four rows, so the callers need p + 3 below the count and finish the remainder with height.
void look_ahead::heights(integer p, const double* x, double* h) const {
  const double* r0 = w_.rows[static_cast<std::size_t>(p)];
  const double* r1 = w_.rows[static_cast<std::size_t>(p + 1)];
  const double* r2 = w_.rows[static_cast<std::size_t>(p + 2)];
  const double* r3 = w_.rows[static_cast<std::size_t>(p + 3)];
  double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
  for (integer c = 0; c < alpha_; ++c) {
    s0 += r0[c] * x[c];
    s1 += r1[c] * x[c];
    s2 += r2[c] * x[c];
    s3 += r3[c] * x[c];
  }
  h[0] = r0[n_] - s0;
  h[1] = r1[n_] - s1;
  h[2] = r2[n_] - s2;
  h[3] = r3[n_] - s3;
}

void look_ahead::witness() {
  double* to = w_.witnesses.row(next_witness_);
  const double* x = w_.point.data();
  for (integer c = 0; c < alpha_; ++c) to[c] = x[c];
  // The slots are used in a ring: once all are taken, the oldest witness is overwritten.
  at_state_ = next_witness_;
  next_witness_ = (next_witness_ + 1) % most_witnesses;
  witnesses_ = std::min(witnesses_ + 1, most_witnesses);
}

bool look_ahead::witnessed_below(integer count, integer v, const double* h) const {
  for (integer i = 0; i < witnesses_; ++i) {
    // The heights at this witness are already in h, so only the comparison is left.
    if (i == at_state_) {
      for (integer q = 0; q < count; ++q)
        if (q != v && h[q] - h[v] <= tolerance) return true;
      continue;
    }
    const double* x = w_.witnesses.row(i);
    const double hv = height(v, x);
    double hq[4];
    integer q = 0;
    for (; q + 4 <= count; q += 4) {
      heights(q, x, hq);
      for (integer k = 0; k < 4; ++k)
        if (q + k != v && hq[k] - hv <= tolerance) return true;
    }
    for (; q < count; ++q)
      if (q != v && height(q, x) - hv <= tolerance) return true;
  }
  return false;
}

void look_ahead::sort(integer count, const double* h, integer* order) {
  for (integer p = 0; p < count; ++p) {
    integer i = p;
    // The strict comparison keeps equal heights in index order: heights 3, 1, 2, 1 give the order
    // 1, 3, 2, 0.
    while (i > 0 && h[order[i - 1]] > h[p]) {
      order[i] = order[i - 1];
      --i;
    }
    order[i] = p;
  }
}

// Takes the lowest point v at the state as the only candidate and tries to refute it, cheapest
// test first: the runner-up at the state, the earlier witnesses, then one program per other point.
// True needs every program to confirm v.
bool look_ahead::one_lowest(integer count) {
  if (!fresh_) restart();
  double* h = w_.height.data();
  integer* order = w_.order.data();
  const double* x = w_.point.data();
  integer p = 0;
  for (; p + 4 <= count; p += 4) heights(p, x, h + p);
  for (; p < count; ++p) h[p] = height(p);
  bool comparable = true;
  for (p = 0; p < count; ++p) comparable = comparable && !std::isnan(h[p]);
  // Without a NaN the sort is stable, so that its first two are the first
  // lowest point and the first lowest of the others, and the sort waits
  // until the tests below need more.
  integer v = 0, next = -1;
  if (comparable) {
    for (p = 1; p < count; ++p)
      if (h[p] < h[v]) v = p;
    for (p = 0; p < count; ++p)
      if (p != v && (next == -1 || h[p] < h[next])) next = p;
  } else {
    sort(count, h, order);
    v = order[0];
    next = count > 1 ? order[1] : -1;
  }
  // With a single point next is -1, and the test of the count keeps it from being used as an
  // index.
  if (count > 1 && h[next] - h[v] <= tolerance) return false;
  if (witnessed_below(count, v, h)) return false;
  if (comparable) sort(count, h, order);
  // Position 0 of the order is v itself. The heights h remain those at entry, although the
  // programs move the state.
  for (integer i = 1; i < count; ++i) {
    const integer q = order[i];
    if (h[q] - h[v] <= tolerance) return false;
    ++work_;
    const bool above = stays_above(q, v);
    // Recorded before the result is looked at, because a point that refutes v here may also refute
    // the candidate of a later support without a program.
    witness();
    if (!above) return false;
  }
  return true;
}

// The height of q minus that of v is a constant plus the product of rv - rq with x, so minimising
// that product minimises the gap. For one variable with rq = 2, rv = 1 and liftings 5 and 1, the
// gap at x = 1 is 4 - 1 = 3.
bool look_ahead::stays_above(integer q, integer v) {
  if (!based_) take_basis();
  const double* rq = w_.rows[static_cast<std::size_t>(q)];
  const double* rv = w_.rows[static_cast<std::size_t>(v)];
  double* cost = w_.cost.data();
  for (integer c = 0; c < alpha_; ++c) cost[c] = rv[c] - rq[c];
  for (integer c = alpha_; c < d_; ++c) cost[c] = 0.0;
  // After a move the last gap, which exceeded the tolerance, is the one
  // at the optimum: the optimal step does not move.
  int pivots = 0;
  try {
    for (;; ++pivots) {
      if (pivots == most_pivots) return false;
      const step moved = pivot();
      if (moved == step::unbounded) return false;
      if (moved == step::optimal) break;
      // The minimum can only be lower still, so the descent stops at the first gap within the
      // tolerance.
      if (gap(rq, rv) <= tolerance) return false;
    }
  } catch (const simplex_pivoting::singular_base&) {
    // The point has already moved when the basis update throws, so point and basis no longer
    // belong together; both go back to the parent's state.
    restart();
    return false;
  }
  // Without a move no gap has been computed yet, so it is checked here.
  return pivots > 0 || gap(rq, rv) > tolerance;
}

double look_ahead::gap(const double* rq, const double* rv) const {
  const double* x = w_.point.data();
  double sq = 0.0, sv = 0.0;
  for (integer c = 0; c < alpha_; ++c) {
    sq += rq[c] * x[c];
    sv += rv[c] * x[c];
  }
  return (rq[n_] - sq) - (rv[n_] - sv);
}

look_ahead::step look_ahead::pivot() {
  ++work_;
  const integer* basis = w_.basis.data();
  integer p = -1;
  double s = 0.0;
  // Free positions, marked -1, come first, and the largest reduced cost in absolute value wins.
  // Held positions are considered only when no free one can improve.
  for (integer q = 0; q < d_; ++q) {
    if (basis[q] != -1) continue;
    const double sq = reduced_cost(q);
    if (std::fabs(sq) > simplex_pivoting::eps && (p == -1 || std::fabs(sq) > std::fabs(s))) {
      p = q;
      s = sq;
    }
  }
  double sign = 1.0;
  if (p != -1) {
    sign = s >= 0.0 ? 1.0 : -1.0;
  } else {
    double best = -simplex_pivoting::dbl_max;
    for (integer q = 0; q < d_; ++q) {
      // Releasing the locked position would let the node's row go slack and leave the region.
      if (q == lock_ || basis[q] == -1) continue;
      const double sq = reduced_cost(q);
      if (sq > best) {
        best = sq;
        p = q;
      }
    }
    if (p == -1 || best < simplex_pivoting::eps) return step::optimal;
  }
  double* dir = w_.direction.data();
  const double* inverse_row = w_.inverse.row(p);
  // The point moves against dir, so the sign makes the cost fall: with a reduced cost of -3 at a
  // free position the sign is -1, and a step of 2 lowers the cost by 6.
  for (integer c = 0; c < d_; ++c) dir[c] = sign * inverse_row[c];
  double step;
  const integer row = blocking_row(step);
  if (row == -1) return step::unbounded;
  double* x = w_.point.data();
  for (integer c = 0; c < d_; ++c) x[c] -= step * dir[c];
  // The point has left its witness, so h no longer stands for any stored one until witness is
  // called again.
  at_state_ = -1;
  simplex_pivoting::update_base(w_.basis, w_.inverse, d_, p, row, *a_);
  return step::moved;
}

// The rows hold as product with x at most the entry in column n_. Moving against dir raises the
// product of rows with a negative rate, and the smallest ratio of slack to rate is the longest
// step that keeps them all.
integer look_ahead::blocking_row(double& step) const {
  constexpr integer block = 64;
  const double* dir = w_.direction.data();
  const double* x = w_.point.data();
  const integer* basis = w_.basis.data();
  const double* a = a_->data();
  const auto stride = static_cast<std::size_t>(a_->columns());
  double tmin = simplex_pivoting::dbl_max;
  integer k = -1;
  for (integer first = 0; first < m_; first += block) {
    const integer last = std::min(m_, first + block);
    std::uint64_t held = 0;
    // The block size equals the bits of the mask: row 70 in the block from 64 sets bit 6. Free
    // positions, being -1, fall in no block.
    for (integer p = 0; p < d_; ++p)
      if (basis[p] >= first && basis[p] < last) held |= std::uint64_t{1} << (basis[p] - first);
    integer rows[block];
    double rate[block];
    integer count = 0;
    // Written always, kept when the row blocks: no branch to mispredict.
    auto keep = [&](integer r, double delta) {
      // A rejected entry is overwritten by the next one. The count never exceeds the rows already
      // seen in the block, so the write stays within the arrays.
      rate[count] = delta;
      rows[count] = r;
      count += static_cast<integer>(delta < -simplex_pivoting::eps) &
               static_cast<integer>(((held >> (r - first)) & 1U) == 0);
    };
    integer r = first;
    for (; r + 4 <= last; r += 4) {
      const double* a0 = a + static_cast<std::size_t>(r) * stride;
      const double *a1 = a0 + stride, *a2 = a1 + stride, *a3 = a2 + stride;
      double d0 = 0.0, d1 = 0.0, d2 = 0.0, d3 = 0.0;
      for (integer c = 0; c < d_; ++c) {
        d0 += dir[c] * a0[c];
        d1 += dir[c] * a1[c];
        d2 += dir[c] * a2[c];
        d3 += dir[c] * a3[c];
      }
      keep(r, d0);
      keep(r + 1, d1);
      keep(r + 2, d2);
      keep(r + 3, d3);
    }
    for (; r < last; ++r) {
      const double* ar = a + static_cast<std::size_t>(r) * stride;
      double delta = 0.0;
      for (integer c = 0; c < d_; ++c) delta += dir[c] * ar[c];
      keep(r, delta);
    }
    auto ratio = [&](integer i, double sum, const double* ar) {
      // Slack and rate are both negative for a row not yet tight: product 1, bound 3 and rate -0.5
      // give a step of 4.
      const double t = (sum - ar[n_]) / rate[i];
      if (t < tmin) {
        tmin = t;
        k = rows[i];
      }
    };
    integer i = 0;
    for (; i + 4 <= count; i += 4) {
      const double* a0 = a + static_cast<std::size_t>(rows[i]) * stride;
      const double* a1 = a + static_cast<std::size_t>(rows[i + 1]) * stride;
      const double* a2 = a + static_cast<std::size_t>(rows[i + 2]) * stride;
      const double* a3 = a + static_cast<std::size_t>(rows[i + 3]) * stride;
      double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
      for (integer c = 0; c < d_; ++c) {
        s0 += x[c] * a0[c];
        s1 += x[c] * a1[c];
        s2 += x[c] * a2[c];
        s3 += x[c] * a3[c];
      }
      ratio(i, s0, a0);
      ratio(i + 1, s1, a1);
      ratio(i + 2, s2, a2);
      ratio(i + 3, s3, a3);
    }
    for (; i < count; ++i) {
      const double* ar = a + static_cast<std::size_t>(rows[i]) * stride;
      double sum = 0.0;
      for (integer c = 0; c < d_; ++c) sum += x[c] * ar[c];
      ratio(i, sum, ar);
    }
  }
  // When no row blocks this is still the largest double, so the caller must check the returned row
  // before using the step.
  step = tmin;
  return k;
}

double look_ahead::reduced_cost(integer p) const {
  double sum = 0.0;
  const double* row = w_.inverse.row(p);
  const double* cost = w_.cost.data();
  for (integer c = 0; c < d_; ++c) sum += row[c] * cost[c];
  return sum;
}

void look_ahead::restart() {
  const index_tree_lp::lpdata& from = *parent_;
  for (integer i = 0; i < d_; ++i) w_.point(i) = from.point(i);
  fresh_ = true;
  based_ = false;
  // The witnesses are cleared before witness is called, so that the parent's point becomes the
  // first of the new set.
  witnesses_ = 0;
  next_witness_ = 0;
  witness();
}

// Fits the state only while the point is still the parent's. That holds because only pivot moves
// the point, and stays_above calls this before its first pivot.
void look_ahead::take_basis() {
  const index_tree_lp::lpdata& from = *parent_;
  for (integer i = 0; i < d_; ++i) {
    w_.basis(i) = from.basis_indices(i);
    for (integer c = 0; c < d_; ++c) w_.inverse(i, c) = from.basis_inverse(i, c);
  }
  based_ = true;
}

}  // namespace quellix::mixedvol_look_ahead
