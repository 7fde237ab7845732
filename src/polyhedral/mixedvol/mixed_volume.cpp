#include "polyhedral/mixedvol/mixed_volume.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "linear_algebra/exact_integer_elimination.hpp"
#include "linear_algebra/standard_floating_linear_solvers.hpp"
#include "numbers/communications_with_user.hpp"
#include "numbers/errors.hpp"
#include "numbers/parallel_paths.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/mixedvol/form_lp.hpp"
#include "polyhedral/mixedvol/index_tree_lp.hpp"
#include "polyhedral/mixedvol/one_level_lp.hpp"
#include "polyhedral/mixedvol/simplex_pivoting.hpp"
#include "polyhedral/mixedvol/zero_index_tree.hpp"

namespace quellix::mixed_volume {

namespace {

namespace ex = exact_integer_elimination;

// The largest dimension whose edge matrix cellvol keeps on the stack.
constexpr std::size_t small_cell = 16;

// The checks of a cell against the supports' dimension and type of
// mixture: the cell holds cell_size(nsup, mixture) labels of points that
// have dim coordinates.
void require_cell(integer dim, integer nsup, const vecvec& points, const ivector& mixture,
                  const ivector& cell) {
  require(dim >= 1 && nsup >= 1 && mixture.first() == 0 && mixture.last() >= nsup - 1,
          "mixed_volume: no type of mixture for the supports");
  const integer size = cell_size(nsup, mixture);
  require(size == nsup + dim, "mixed_volume: the type of mixture does not add up to dim");
  require(cell.first() == 0 && cell.last() >= size - 1, "mixed_volume: a cell without labels");
  for (integer i = 0; i < size; ++i) {
    const integer q = cell(i);
    require(q >= points.first() && q <= points.last() && points(q) != nullptr &&
                points(q)->first() == 0 && points(q)->last() >= dim - 1,
            "mixed_volume: a label without its point");
  }
}

}  // namespace

integer cell_size(integer nsup, const ivector& mixture) {
  require(nsup >= 0 && (nsup == 0 || (mixture.first() == 0 && mixture.last() >= nsup - 1)),
          "mixed_volume.cell_size: no type of mixture");
  std::int64_t size = nsup;
  for (integer i = 0; i < nsup; ++i) size += mixture(i);
  require(size <= INT32_MAX, "mixed_volume.cell_size: beyond the 32-bit integers");
  return static_cast<integer>(size);
}

namespace {

// |det| of the cell's edge matrix, and in zero_columns the pivot columns
// without a nonzero entry: cellvol without its messages and its sum, so
// that a worker of a parallel search can leave both to the calling thread.
integer cell_determinant(integer dim, integer nsup, const vecvec& points, const ivector& mixture,
                         const ivector& cell_points, integer& zero_columns) {
  require_cell(dim, nsup, points, mixture, cell_points);
  const std::size_t n = static_cast<std::size_t>(dim);
  const integer det = ex::exactly([&]<class W>() {
    using D = generic_integer_linear_solvers::domain<W>;
    // The edge matrix on the stack up to 16 unknowns, so that the search
    // allocates nothing per cell in 64 bits; beyond, on the heap.
    std::array<W, small_cell * small_cell> local{};
    std::vector<W> heap(n <= small_cell ? 0 : n * n);
    W* e = n <= small_cell ? local.data() : heap.data();
    auto at = [&](std::size_t r, std::size_t c) -> W& { return e[r * n + c]; };
    std::size_t r = 0;
    integer position = 0;
    for (integer i = 0; i < nsup; ++i) {
      const integer* base = points(cell_points(position))->data();
      for (integer j = 1; j <= mixture(i); ++j, ++r) {
        const integer* q = points(cell_points(position + j))->data();
        for (std::size_t c = 0; c < n; ++c)
          at(r, c) = D::minus(ex::widen<W>(q[c]), ex::widen<W>(base[c]));
      }
      position += mixture(i) + 1;
    }
    zero_columns = 0;
    for (std::size_t k = 0; k + 1 < n; ++k) {
      std::size_t p = k;
      while (p < n && D::is_zero(at(p, k))) ++p;
      if (p == n) {
        ++zero_columns;
        continue;
      }
      if (p != k)
        for (std::size_t c = 0; c < n; ++c) std::swap(at(p, c), at(k, c));
      for (std::size_t j = k + 1; j < n; ++j) {
        if (D::is_zero(at(j, k))) continue;
        W u{}, v{}, g{};
        D::gcd(at(k, k), at(j, k), u, v, g);
        const W s = D::negated(D::quotient(at(j, k), g));
        const W t = D::quotient(at(k, k), g);
        for (std::size_t c = k; c < n; ++c) {
          const W ekc = at(k, c);
          at(k, c) = D::sum_of_products(u, ekc, v, at(j, c));
          at(j, c) = D::sum_of_products(s, ekc, t, at(j, c));
        }
      }
    }
    W det = at(n - 1, n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k) det = D::times(det, at(k, k));
    return ex::to_integer(D::magnitude(det));
  });
  return det;
}

// volume + det, after the message of every zero column.
integer add_cell_volume(integer volume, integer det, integer zero_columns) {
  for (integer k = 0; k < zero_columns; ++k)
    text_files::put_line("Volume of a mixed cell is zero!");
  const std::int64_t sum = std::int64_t{volume} + det;
  require(sum >= INT32_MIN && sum <= INT32_MAX, "mixed_volume.cellvol: beyond the 32-bit integers");
  return static_cast<integer>(sum);
}

}  // namespace

integer cellvol(integer dim, integer nsup, const vecvec& points, const ivector& mixture,
                const ivector& cell_points, integer volume) {
  integer zero_columns = 0;
  const integer det = cell_determinant(dim, nsup, points, mixture, cell_points, zero_columns);
  return add_cell_volume(volume, det, zero_columns);
}

bool solve_linear_system(integer n, const matrix& a, fvector& b) {
  require(
      n >= 0 && (n == 0 || (a.first_row() == 0 && a.first_column() == 0 && a.last_row() >= n - 1 &&
                            a.last_column() >= n - 1 && b.first() == 0 && b.last() >= n - 1)),
      "mixed_volume.solve_linear_system: arrays do not cover the system");
  matrix local(1, n, 1, n);
  fvector rhs(1, n);
  for (integer i = 1; i <= n; ++i) {
    for (integer j = 1; j <= n; ++j) local(i, j) = a(i - 1, j - 1);
    rhs(i) = b(i - 1);
  }
  solver_basics::pivot_vector pivots(1, n);
  integer info = 0;
  standard_floating_linear_solvers::lufac(local, n, pivots, info);
  standard_floating_linear_solvers::lusolve(local, n, pivots, rhs);
  for (integer i = 1; i <= n; ++i) b(i - 1) = rhs(i);
  return info == 0;
}

fvector inner_normal(integer dim, integer nsup, const ivector& mixture, const ivector& cell_points,
                     const vecvec& points, const fvector& lifting) {
  require_cell(dim, nsup, points, mixture, cell_points);
  matrix a(0, dim - 1, 0, dim - 1);
  fvector b(0, dim - 1);
  integer r = 0, position = 0;
  for (integer i = 0; i < nsup; ++i) {
    for (integer h = position; h < position + mixture(i); ++h, ++r) {
      const integer p = cell_points(h), q = cell_points(h + 1);
      for (integer c = 0; c < dim; ++c)
        a(r, c) = static_cast<double>(std::int64_t{(*points(q))(c)} - (*points(p))(c));
      b(r) = lifting(p) - lifting(q);
    }
    position += mixture(i) + 1;
  }
  bool regular = false;
  try {
    regular = solve_linear_system(dim, a, b);
  } catch (const constraint_error&) {
    regular = false;
  }
  require(regular, "mixed_volume.inner_normal: the edges of the cell are dependent");
  for (integer c = 0; c < dim; ++c)
    require(std::isfinite(b(c)), "mixed_volume.inner_normal: a normal that is not finite");
  return b;
}

void write_cells(const std::string& file_name, integer dim, integer nsup, const ivector& mixture,
                 const vecvec& points, const fvector& lifting, integer cell_count,
                 cell_stack::cellstack& cells) {
  text_files::file_type file;
  communications_with_user::create_output_file(file, file_name);
  auto line = [&](integer value) { text_files::put_line(file, std::to_string(value)); };
  line(dim);
  line(nsup);
  for (integer i = 0; i < nsup; ++i) text_files::put(file, " " + std::to_string(mixture(i)));
  text_files::new_line(file);
  line(cell_count);
  for (integer k = 0; k < cell_count; ++k) {
    const ivector& labels = *cell_stack::cs_cur(cells);
    const fvector normal = inner_normal(dim, nsup, mixture, labels, points, lifting);
    for (integer c = 0; c < dim; ++c) {
      standard_floating_numbers_io::put(file, normal(c));
      text_files::new_line(file);
    }
    text_files::put_line(file, "1.0");
    integer position = 0;
    for (integer i = 0; i < nsup; ++i) {
      line(mixture(i) + 1);
      for (integer h = position; h <= position + mixture(i); ++h) {
        const integer q = labels(h);
        for (integer c = 0; c < dim; ++c)
          text_files::put(file, " " + std::to_string((*points(q))(c)));
        text_files::put(file, " ");
        standard_floating_numbers_io::put(file, lifting(q));
        text_files::new_line(file);
      }
      position += mixture(i) + 1;
    }
    text_files::put_line(file, "0");
    if (k + 1 < cell_count) cell_stack::cs_pop(cells);
  }
  text_files::close(file);
}

void write_relation_table(const relation_table::boolean_matrix& relation) {
  for (integer i = relation.first_row(); i <= relation.last_row(); ++i) {
    for (integer j = relation.first_column(); j <= relation.last_column(); ++j)
      text_files::put(relation(i, j) ? " 1" : " 0");
    text_files::new_line();
  }
}

void gcd(integer a, integer b, integer& k, integer& l, integer& d) {
  require(b != 0, "mixed_volume.gcd: b is zero");
  std::int64_t x = a, y = b, kx = 1, lx = 0, ky = 0, ly = 1;
  for (;;) {
    const std::int64_t q = x / y, r = x - q * y;
    if (r == 0) break;
    const std::int64_t kr = kx - q * ky, lr = lx - q * ly;
    x = y;
    kx = ky;
    lx = ly;
    y = r;
    ky = kr;
    ly = lr;
  }
  if (y < 0) {
    y = -y;
    ky = -ky;
    ly = -ly;
  }
  require(
      y <= INT32_MAX && ky >= INT32_MIN && ky <= INT32_MAX && ly >= INT32_MIN && ly <= INT32_MAX,
      "mixed_volume.gcd: beyond the 32-bit integers");
  k = static_cast<integer>(ky);
  l = static_cast<integer>(ly);
  d = static_cast<integer>(y);
}

namespace {

// The row bound of the level matrices: N plus, for i = 0 .. nsup-2,
// mixture(i) sup_start(i+1) + sup_start(i+2), plus mixture(nsup-1) N.
integer row_bound(integer nsup, const ivector& mixture, const ivector& sup_start) {
  const std::int64_t npts = sup_start(nsup);
  std::int64_t bound = npts;
  for (integer i = 0; i + 1 < nsup; ++i)
    bound += std::int64_t{mixture(i)} * sup_start(i + 1) + sup_start(i + 2);
  bound += std::int64_t{mixture(nsup - 1)} * npts;
  require(bound <= INT32_MAX, "mixed_volume.mixedvol: too many rows");
  return static_cast<integer>(bound);
}

}  // namespace

// The level table: support, LP dimension, codimension, least number of
// candidates and the first and last marks of every level 0..cs-1.
void level_table(integer dim, integer nsup, integer cs, const ivector& mixture,
                 form_lp::level_tables& t) {
  t.level_lp_dim(0) = dim + 1;
  t.level_codim(0) = 0;
  integer l = 0;
  for (integer i = 0; i < nsup; ++i) {
    ++l;
    t.level_lp_dim(l) = t.level_lp_dim(l - 1) - 1;
    t.level_codim(l) = t.level_codim(l - 1);
    t.level_support(l) = i;
    t.level_min_points(l) = mixture(i);
    t.level_first(l) = 1;
    t.level_last(l) = 0;
    for (integer j = 1; j <= mixture(i); ++j) {
      if (++l == cs) {
        t.level_lp_dim(0) = dim;
        return;
      }
      t.level_lp_dim(l) = t.level_lp_dim(l - 1) - 1;
      t.level_codim(l) = t.level_codim(l - 1) + 1;
      t.level_support(l) = i;
      t.level_min_points(l) = t.level_min_points(l - 1) - 1;
      t.level_first(l) = 0;
      t.level_last(l) = 0;
    }
    t.level_lp_dim(l) = t.level_lp_dim(l) + 1;
    if (i + 1 < nsup) t.level_min_points(l) = mixture(i + 1) + 1;
    t.level_last(l) = 1;
  }
  t.level_lp_dim(0) = dim;
}

namespace {

// The look ahead of the search below a node at level l >= 3, before its
// program is formed: a cell below the node has an inner normal in the
// region of the parent's program (the program of level l - 1, whose rows
// are among the cell's conditions) with the node's own row tight, and at
// that normal mixture(j) + 1 >= 2 points of every later support j are
// lowest together, all of them related to the points fixed so far. When
// the lowest of those points is the same one all over that region, no cell
// lies below the node, and the search may skip it: the cells and their
// order stay the same. The region is the parent's program with the
// position that holds the node's row locked, so that row stays tight; the
// parent's matrix and the rows of the later supports with the parent's
// eliminations are there before the node's program is formed, so a
// skipped node costs no forming at all. Each test starts from the state
// that the parent's program stored with the node and minimises, for one
// other point q, its height above the lowest point v at the state; a
// minimum at or below the tolerance (or no minimum) keeps the node. Every
// doubt (a singular pivot, a run of pivots too long, no locked position)
// keeps it.
//
// A test costs programs and pivots of its own, so the search runs it at a
// level only while it pays there: while the nodes it skipped, times the
// work that the search did per node at and below that level, exceed the
// work of the tests (programs and pivots, weighted). Every level runs the first tests, and one node
// in probe_period keeps running them while the tests do not pay, so that the measures follow the
// search. The choice changes the work, never the cells.
class look_ahead {
 public:
  explicit look_ahead(form_lp::level_tables& t)
      : n_(static_cast<integer>(t.ahead.point.length())), w_(t.ahead) {}

  // The work (programs and pivots) of the search's own programs at a node
  // of level l that it did not skip.
  void searched(integer l, std::int64_t work) {
    form_lp::look_ahead_level& at = w_.levels[static_cast<std::size_t>(l)];
    ++at.searched;
    at.work += work;
  }

  // Whether to test the node at level l now.
  bool worth_testing(integer l) {
    form_lp::look_ahead_level& at = w_.levels[static_cast<std::size_t>(l)];
    ++at.nodes;
    if (at.tests < first_tests || at.nodes % probe_period == 0) return true;
    // The work per searched node at level l and below.
    double below = 0.0;
    for (std::size_t k = static_cast<std::size_t>(l); k < w_.levels.size(); ++k)
      below += static_cast<double>(w_.levels[k].work);
    below /= static_cast<double>(std::max<std::int64_t>(1, at.searched));
    return static_cast<double>(at.skips) * below > test_weight * static_cast<double>(at.spent);
  }

  // Whether no cell lies below the node at level l >= 3, whose fixed row
  // t.fixed_index(l) of level l - 1 the parent's program found with the
  // state parent; supports level_support(l) + 1 .. nsup - 1 are to come.
  bool no_cell_below(integer nsup, const ivector& mixture, const ivector& sup_start,
                     const relation_table::boolean_matrix& relation, form_lp::level_tables& t,
                     integer l, const index_tree_lp::lpdata& parent) {
    const integer up = l - 1;
    const integer f = t.fixed_index(l);
    d_ = parent.dimension;
    lock_ = -1;
    for (integer i = 0; i < d_ && lock_ == -1; ++i)
      if (parent.basis_indices(i) == f) lock_ = i;
    if (lock_ == -1 || d_ > n_ || f < 0 || f > t.last_cand(up)) return false;
    // The region: every row of the parent's program, in its coordinates;
    // the normal is its first alpha_ variables, a last one beyond them is
    // the height of the support that the parent's level begins.
    m_ = t.last_cand(up) + 1;
    a_ = t.level_matrix(up).get();
    k_ = t.level_codim(up);
    alpha_ = n_ - k_;
    p_ = (*t.row_point(up))(f);
    parent_ = &parent;
    fresh_ = false;
    work_ = 0;
    // The supports to come, but the next one at a level that completes a
    // support: the node's own program finds its lowest points.
    const integer from = t.level_support(l) + (t.level_last(l) == 1 ? 2 : 1);
    form_lp::look_ahead_level& at = w_.levels[static_cast<std::size_t>(l)];
    auto fails = [&](integer j) {
      const integer count = rows_of_support(j, sup_start, relation, t, up);
      return count < mixture(j) + 1 || one_lowest(count);
    };
    // The support that failed last at this level first, then the others.
    bool none = at.failed >= from && at.failed < nsup && fails(at.failed);
    for (integer j = from; j < nsup && !none; ++j)
      if (j != at.failed && fails(j)) {
        at.failed = j;
        none = true;
      }
    ++at.tests;
    at.spent += work_;
    if (none) ++at.skips;
    return none;
  }

 private:
  static constexpr double tolerance = 1.0E-6;
  static constexpr int most_pivots = 1000;
  static constexpr std::int64_t first_tests = 64, probe_period = 16;
  // A program or pivot of a test against one of the search (measured on
  // katsura 8 and cyclic 8: 0.5 to 1.5 cost about the same).
  static constexpr double test_weight = 1.0;

  // The points of support j related to the points fixed at levels 1..up
  // and to the node's point, each row the point's row of level 0 with the
  // eliminations of level up applied as form_lp applies them; their number.
  // All but the node's point are the same for the siblings below one
  // parent, so they are kept with the parent's level.
  integer rows_of_support(integer j, const ivector& sup_start,
                          const relation_table::boolean_matrix& relation, form_lp::level_tables& t,
                          integer up) {
    form_lp::look_ahead_level& at = w_.levels[static_cast<std::size_t>(up)];
    const std::int64_t parent = t.formed_generation[static_cast<std::size_t>(up)];
    const auto sj = static_cast<std::size_t>(j);
    if (at.parent != parent) {
      at.parent = parent;
      at.fill = 0;
    }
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
    for (integer i = at.begin[sj]; i < at.end[sj]; ++i)
      if (relation.unchecked(at.point[static_cast<std::size_t>(i)], p_))
        w_.rows[static_cast<std::size_t>(count++)] = at.row[static_cast<std::size_t>(i)];
    return count;
  }

  // The lifted height of point p (a row of the support's rows) at the normal x.
  double height(integer p, const double* x) const {
    const double* r = w_.rows[static_cast<std::size_t>(p)];
    double sum = 0.0;
    for (integer c = 0; c < alpha_; ++c) sum += r[c] * x[c];
    return r[n_] - sum;
  }
  double height(integer p) const { return height(p, w_.point.data()); }

  // The heights of points p .. p + 3 at x, each sum in the order of height's,
  // the four at once so that their products overlap.
  void heights(integer p, const double* x, double* h) const {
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

  // The state is kept as a witness: a point of the region, the state's
  // own until the state moves.
  void witness() {
    double* to = w_.witnesses.row(next_witness_);
    const double* x = w_.point.data();
    for (integer c = 0; c < alpha_; ++c) to[c] = x[c];
    at_state_ = next_witness_;
    next_witness_ = (next_witness_ + 1) % most_witnesses;
    witnesses_ = std::min(witnesses_ + 1, most_witnesses);
  }

  // Whether some witness has a point of the count within the tolerance of
  // v or below it: then v is not the one lowest point over the region.
  // The heights h at the state are those at its witness.
  bool witnessed_below(integer count, integer v, const double* h) const {
    for (integer i = 0; i < witnesses_; ++i) {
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

  // The points by height h, the lowest first, ties by index (an insertion sort).
  static void sort(integer count, const double* h, integer* order) {
    for (integer p = 0; p < count; ++p) {
      integer i = p;
      while (i > 0 && h[order[i - 1]] > h[p]) {
        order[i] = order[i - 1];
        --i;
      }
      order[i] = p;
    }
  }

  // Whether one of the count points is lowest over the whole region.
  bool one_lowest(integer count) {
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
    if (count > 1 && h[next] - h[v] <= tolerance) return false;
    if (witnessed_below(count, v, h)) return false;
    if (comparable) sort(count, h, order);
    for (integer i = 1; i < count; ++i) {
      const integer q = order[i];
      if (h[q] - h[v] <= tolerance) return false;
      ++work_;
      const bool above = stays_above(q, v);
      witness();
      if (!above) return false;
    }
    return true;
  }

  // Whether point q stays above point v over the region: the minimum of
  // its height above v, from the current state.
  bool stays_above(integer q, integer v) {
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
        if (gap(rq, rv) <= tolerance) return false;
      }
    } catch (const simplex_pivoting::singular_base&) {
      restart();
      return false;
    }
    return pivots > 0 || gap(rq, rv) > tolerance;
  }

  // The height of the point of row rq above that of row rv at the state,
  // both sums as height makes them, side by side.
  double gap(const double* rq, const double* rv) const {
    const double* x = w_.point.data();
    double sq = 0.0, sv = 0.0;
    for (integer c = 0; c < alpha_; ++c) {
      sq += rq[c] * x[c];
      sv += rv[c] * x[c];
    }
    return (rq[n_] - sq) - (rv[n_] - sv);
  }

  // One step of the minimisation of <cost, x>: a free position moves either
  // way, a held one other than the locked one only where it loosens its
  // row. No exception where no row blocks, since that is a common answer:
  // raising it would allocate.
  enum class step { moved, optimal, unbounded };
  step pivot() {
    ++work_;
    const integer* basis = w_.basis.data();
    integer p = -1;
    double s = 0.0;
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
    for (integer c = 0; c < d_; ++c) dir[c] = sign * inverse_row[c];
    double step;
    const integer row = blocking_row(step);
    if (row == -1) return step::unbounded;
    double* x = w_.point.data();
    for (integer c = 0; c < d_; ++c) x[c] -= step * dir[c];
    at_state_ = -1;
    simplex_pivoting::update_base(w_.basis, w_.inverse, d_, p, row, *a_);
    return step::moved;
  }

  // The ratio test along the direction over the rows of the region that
  // no position holds, as the programs of the search make it (a row blocks
  // below -eps, ties to the earlier row); -1 when no row blocks. The rows go
  // in blocks of 64, in order: a mask of the rows that positions hold, the
  // rate of every row along the direction, then the slack and ratio of the
  // rows that block. The sums go four rows at a time, each in its own order,
  // so that the products of one row overlap those of the next and every sum
  // keeps its bits; no storage beyond the stack.
  integer blocking_row(double& step) const {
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
      for (integer p = 0; p < d_; ++p)
        if (basis[p] >= first && basis[p] < last) held |= std::uint64_t{1} << (basis[p] - first);
      integer rows[block];
      double rate[block];
      integer count = 0;
      // Written always, kept when the row blocks: no branch to mispredict.
      auto keep = [&](integer r, double delta) {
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
    step = tmin;
    return k;
  }

  double reduced_cost(integer p) const {
    double sum = 0.0;
    const double* row = w_.inverse.row(p);
    const double* cost = w_.cost.data();
    for (integer c = 0; c < d_; ++c) sum += row[c] * cost[c];
    return sum;
  }

  // The state := the one the parent's program stored with the node: its
  // point now, its basis when a program first needs it.
  void restart() {
    const index_tree_lp::lpdata& from = *parent_;
    for (integer i = 0; i < d_; ++i) w_.point(i) = from.point(i);
    fresh_ = true;
    based_ = false;
    witnesses_ = 0;
    next_witness_ = 0;
    witness();
  }

  static constexpr integer most_witnesses = form_lp::look_ahead_witnesses;
  void take_basis() {
    const index_tree_lp::lpdata& from = *parent_;
    for (integer i = 0; i < d_; ++i) {
      w_.basis(i) = from.basis_indices(i);
      for (integer c = 0; c < d_; ++c) w_.inverse(i, c) = from.basis_inverse(i, c);
    }
    based_ = true;
  }

  integer n_, d_ = 0, m_ = 0, k_ = 0, alpha_ = 0, lock_ = -1, p_ = 0;
  integer witnesses_ = 0, next_witness_ = 0, at_state_ = -1;
  std::int64_t work_ = 0;
  const matrix* a_ = nullptr;
  const index_tree_lp::lpdata* parent_ = nullptr;
  bool fresh_ = false, based_ = false;
  form_lp::look_ahead_tables& w_;
};

}  // namespace

namespace {

// What every walk of one search reads and none writes: the supports, the
// lifting and the relation table. A quiet search (lines not null) sums no
// volumes and writes no lines: it counts them in *lines.
struct search_data {
  integer dim, nsup, cs;
  const ivector& mixture;
  const ivector& sup_start;
  const vecvec& points;
  const fvector& lifting;
  const relation_table::boolean_matrix& relation;
  integer rows;
  bool look_ahead_on, counting;
  std::int64_t* lines;
};

// How a walk runs. In turn (depth 0): the whole subtree of the first point
// at level 1, as the search on one thread walks it. As a planner: down to
// level depth only, every node there reported (with the candidate taken at
// each level 2..depth on its path, counted from 0 among the candidates that
// the walk takes there) instead of searched. As a job: only the path to one
// such node (path(l) the candidate to take at level l) and its subtree.
// A job searches the nodes on its path without the look ahead (the planner
// kept them), so that it sees the very candidates that the planner saw
// there, and counts only its work from depth down; the planner counts that
// above.
struct route {
  integer depth = 0;
  const std::vector<integer>* path = nullptr;
};

// The working storage of one walk over the index tree, made once per
// search and thread: the level tables with the matrix of level 0, the
// tree, the look ahead, the cell's labels, and the work counts with the
// state that counts the productive nodes.
class walker {
 public:
  explicit walker(const search_data& in)
      : in_(in),
        t(in.dim, in.sup_start(in.nsup), in.cs, in.rows),
        ahead(t),
        cell_points(0, in.cs - 1) {
    index_tree_lp::it_lp_init(tree, in.nsup, in.mixture);
    level_table(in.dim, in.nsup, in.cs, in.mixture, t);
    matrix& a0 = *t.level_matrix(0);
    for (integer k = 0; k < in.sup_start(in.nsup); ++k) {
      double* row = a0.row(k);
      for (integer j = 0; j < in.dim; ++j) row[j] = -static_cast<double>((*in.points(k))(j));
      row[in.dim] = in.lifting(k);
    }
    reset_counts();
  }
  walker(const walker&) = delete;
  walker& operator=(const walker&) = delete;

  static std::array<std::vector<std::int64_t>*, 8> counted_vectors(search_counts& c) {
    return {&c.formed,
            &c.pruned,
            &c.programs,
            &c.implied,
            &c.pivots,
            &c.productive,
            &c.productive_programs,
            &c.skipped};
  }

  void reset_counts() {
    if (!in_.counting) return;
    const auto size = static_cast<std::size_t>(in_.cs);
    for (auto* v : counted_vectors(counts)) v->assign(size, 0);
    on_path.assign(size, 0);
    path_programs.assign(size, 0);
    counted.assign(size, 0);
  }

  // The walk below the first point that stands at level 1 of the tree, with
  // its candidates linked behind it, along route r: on_cell(cell_points)
  // for every cell and, for a planner, on_node(ordinals) for every node at
  // its depth (ordinals(l) the candidate taken at level l), in the order of
  // the search.
  template <class Cell, class Node>
  void walk(const route& r, Cell&& on_cell, Node&& on_node) {
    const bool planner = r.depth != 0 && r.path == nullptr;
    const bool job = r.path != nullptr;
    // (The walk in turn, the one of one thread, needs no path.)
    if (r.depth != 0) taken_.assign(static_cast<std::size_t>(in_.cs) + 1, 0);
    while (!index_tree_lp::it_isempty(tree)) {
      const integer l = index_tree_lp::it_level(tree);
      if (planner && l == r.depth) {
        on_node(static_cast<const std::vector<integer>&>(taken_));
        index_tree_lp::it_stepback(tree);
      } else if (!index_tree_lp::it_isfull(tree)) {
        const bool above = r.depth != 0 && l < r.depth;
        // A job forms the nodes of its path again: the planner wrote their lines.
        t.work.log.muted = job && above;
        form(l, !(job && above), !(job && above));
        t.work.log.muted = false;
      }
      for (;;) {
        const integer at = index_tree_lp::it_level(tree);
        if (job && at >= 1 && at < r.depth) {
          // The job's node at level at + 1: skip the candidates before it
          // as the search skips them (each taken and left again), take it,
          // and end where the search would take the next.
          if (taken_[static_cast<std::size_t>(at)] != 0) return;
          taken_[static_cast<std::size_t>(at)] = 1;
          for (integer s = 0; s < (*r.path)[static_cast<std::size_t>(at) + 1]; ++s) {
            if (!index_tree_lp::it_nextlevel(tree)) return;
            index_tree_lp::it_stepback(tree);
          }
          if (!index_tree_lp::it_nextlevel(tree)) return;
          break;
        }
        if (index_tree_lp::it_nextlevel(tree)) {
          if (planner) {
            // The ordinal of the candidate taken at level at + 1 (taken_
            // counts at level at + 1 the candidates taken below it so far).
            const auto below = static_cast<std::size_t>(at) + 1;
            taken_[below] = next_[static_cast<std::size_t>(at)]++;
            if (below < next_.size()) next_[below] = 0;
          }
          break;
        }
        if (index_tree_lp::it_isempty(tree)) break;
        if (index_tree_lp::it_isfull(tree)) {
          const ivector& cell = index_tree_lp::it_cell(tree);
          cell_points(0) = cell(1);
          cell_points(1) = cell(2);
          for (integer k = 2; k < in_.cs; ++k) cell_points(k) = (*t.row_point(k))(cell(k + 1));
          on_cell(static_cast<const ivector&>(cell_points));
          if (in_.counting) count_cell(r.depth != 0 ? static_cast<std::size_t>(r.depth) : 1);
        }
        index_tree_lp::it_stepback(tree);
      }
    }
  }

  // The walk in turn below the first point at level 1.
  template <class Cell>
  void walk(Cell&& on_cell) {
    walk(route{}, on_cell, [](const std::vector<integer>&) {});
  }

  // The planner's numbers of the nodes on the current path (levels 1 ..
  // depth - 1) and their programs, for the productive counts of a job.
  const std::vector<std::int64_t>& path_nodes() const { return on_path; }
  const std::vector<std::int64_t>& path_node_programs() const { return path_programs; }

  // Prepares a planner's walk: no candidate taken yet at level 1.
  void start_plan() { next_.assign(static_cast<std::size_t>(in_.cs) + 1, 0); }

 private:
  // Forms the program of the node at level l and, unless forming pruned
  // it or the look ahead (when asked) skips it, solves it for the
  // candidates of the level below; its work counted when asked.
  void form(integer l, bool look, bool counting) {
    const search_data& in = in_;
    const index_tree_lp::indexnode* fixed = index_tree_lp::it_fixedidxndptr(tree);
    t.fixed_index(l) = fixed->point_index;
    counting = counting && in.counting;
    if (l == 1) {
      t.fixed_point(1) = t.fixed_index(1);
      const integer status =
          form_lp::form_lp1(in.dim, in.nsup, in.mixture, in.sup_start, in.relation, t);
      if (counting) count(1, status != 0, t.work.done);
      return;
    }
    require(fixed->lp_data != nullptr, "mixed_volume.mixedvol: a node without LP data");
    integer first = 0, last = 0, d = 0;
    const one_level_lp::tally before = t.work.done;
    integer status = 0;
    if (look && in.look_ahead_on && l >= 3 &&
        t.level_support(l) + (t.level_last(l) == 1 ? 2 : 1) < in.nsup && ahead.worth_testing(l) &&
        ahead.no_cell_below(in.nsup, in.mixture, in.sup_start, in.relation, t, l,
                            *fixed->lp_data)) {
      if (counting) ++counts.skipped[static_cast<std::size_t>(l)];
    } else {
      status = form_lp::form_lp(in.dim, in.nsup, in.mixture, in.sup_start, in.relation, t, l,
                                *fixed->lp_data, first, last, d);
      if (status == 0) {
        const one_level_lp::tally start = t.work.done;
        one_level_lp::one_level_lp(first, last, *t.active_rows(l), d, *t.level_matrix(l), in.dim,
                                   t.lp_point, t.basis_inverse, t.basis_index, tree, t.work);
        ahead.searched(l,
                       t.work.done.programs - start.programs + t.work.done.pivots - start.pivots);
      }
    }
    if (counting) count(l, status != 0, before);
  }

  // The work of one node at level l, added to the counts.
  void count(integer l, bool pruned, const one_level_lp::tally& before) {
    const auto at = static_cast<std::size_t>(l);
    on_path[at] = ++counts.formed[at];
    if (pruned) ++counts.pruned[at];
    path_programs[at] = t.work.done.programs - before.programs;
    counts.programs[at] += path_programs[at];
    counts.implied[at] += t.work.done.implied - before.implied;
    counts.pivots[at] += t.work.done.pivots - before.pivots;
  }
  // A cell: the nodes on its path from first_level down not yet counted
  // become productive.
  void count_cell(std::size_t first_level) {
    for (std::size_t at = first_level; at < on_path.size(); ++at) {
      if (counted[at] == on_path[at]) continue;
      counted[at] = on_path[at];
      ++counts.productive[at];
      counts.productive_programs[at] += path_programs[at];
    }
  }

  const search_data& in_;

 public:
  form_lp::level_tables t;
  index_tree_lp::it_lp tree;
  look_ahead ahead;
  ivector cell_points;
  search_counts counts;

 private:
  // Per level, the node on the current path (its number among the formed
  // nodes of the level) and its programs, and the last node counted
  // productive: a node is counted once, at the first cell below it.
  std::vector<std::int64_t> on_path, path_programs, counted;
  // Per level: for a planner, the ordinal of the candidate taken there
  // (entries 2 .. depth, what on_node gets); for a job, whether the path
  // has been taken from there.
  std::vector<integer> taken_;
  // The planner's count of the candidates taken below the node at each level.
  std::vector<integer> next_;
};

void add_counts(search_counts& to, search_counts& from) {
  const auto a = walker::counted_vectors(to);
  const auto b = walker::counted_vectors(from);
  for (std::size_t k = 0; k < a.size(); ++k)
    for (std::size_t l = 0; l < a[k]->size() && l < b[k]->size(); ++l) (*a[k])[l] += (*b[k])[l];
}

// The search on the calling thread: the level-zero points one after the
// other, each migrated into the tree's level 1, the cells pushed at once.
void search_in_turn(const search_data& in, zero_index_tree::l0_iml& level_zero,
                    cell_stack::cellstack& cells, integer& cell_count, integer& volume,
                    search_counts* counts) {
  walker w(in);
  w.t.work.log.keeping = in.lines != nullptr;
  auto push = [&](const ivector& cell) {
    cell_stack::cs_push(cells, cell);
    if (in.lines == nullptr) volume = cellvol(in.dim, in.nsup, in.points, in.mixture, cell, volume);
    ++cell_count;
  };
  for (;;) {
    index_tree_lp::indexnode* head = index_tree_lp::it_resetcurlevelto1(w.tree);
    if (!zero_index_tree::l0_migrate(level_zero, head)) break;
    index_tree_lp::it_renewnp1(w.tree);
    w.walk(push);
  }
  if (in.lines != nullptr) *in.lines += static_cast<std::int64_t>(w.t.work.log.lines.size());
  if (counts != nullptr) add_counts(*counts, w.counts);
}

// The level-zero points taken from the list, each with its chain of second
// points; the chains are released on the calling thread.
struct first_point {
  integer point = 0;
  index_tree_lp::indexnode* chain = nullptr;
};
struct first_points {
  std::vector<first_point> all;
  first_points() = default;
  first_points(const first_points&) = delete;
  first_points& operator=(const first_points&) = delete;
  ~first_points() {
    for (first_point& f : all)
      while (f.chain != nullptr) index_tree_lp::clear(std::exchange(f.chain, f.chain->next));
  }
};

// Stands the walker's tree on level 1 with first point f and a copy of its
// chain behind it, as l0_migrate and it_renewnp1 leave it.
void stand_on(walker& w, const first_point& f) {
  index_tree_lp::indexnode* head = index_tree_lp::it_resetcurlevelto1(w.tree);
  head->point_index = f.point;
  index_tree_lp::indexnode** tail = &head->next;
  for (const index_tree_lp::indexnode* s = f.chain; s != nullptr; s = s->next) {
    *tail = index_tree_lp::new_indexnode(s->point_index, s->lp_data);
    tail = &(*tail)->next;
  }
  index_tree_lp::it_renewnp1(w.tree);
}

// One job of the parallel search: the subtree of one node at the planned
// depth, given by its first point and its path. It gets its own stack of
// cells and, per cell, the determinant and the zero columns that cellvol
// would add and report; a failure is kept with the cells pushed before it.
// With counts, the planner's numbers of the nodes above it and their
// programs.
struct subtree_job {
  std::size_t first = 0;
  std::vector<integer> path;
  std::vector<std::int64_t> above, above_programs;
  cell_stack::cellstack cells;
  std::vector<std::pair<integer, integer>> volumes;  // determinant, zero columns
  // The lines of its walk, each after the number of its cells given.
  std::vector<std::pair<std::int64_t, const char*>> messages;
  std::exception_ptr error;
};

// Writes the lines at from.. whose position is at most position onto the
// current output, or counts them in *quiet; from moves past them.
void write_lines(const std::vector<std::pair<std::int64_t, const char*>>& lines, std::size_t& from,
                 std::int64_t position, std::int64_t* quiet) {
  for (; from < lines.size() && lines[from].first <= position; ++from)
    if (quiet != nullptr)
      ++*quiet;
    else
      text_files::put_line(lines[from].second);
}

// The jobs a search on k threads is split into: the nodes at the first
// depth (2, 3, ... up to the level above the cells) that has at least
// jobs_per_worker times k of them, or the deepest.
constexpr std::size_t jobs_per_worker = 16;

// The search on k threads. The planner walks the top levels on the
// calling thread and makes one job per node at its depth; each job is
// walked on the tree of the worker that runs it. The stacks of the jobs are
// then put on cells in the order of the jobs, the volumes summed in that
// order, and the nodes above the cells of a job counted productive, so
// cells, order, count, volume and work counts are those of the search in
// turn; a failure passes on as there, after the cells the search in turn
// pushes before it.
void search_on_threads(const search_data& in, zero_index_tree::l0_iml& level_zero, unsigned k,
                       cell_stack::cellstack& cells, integer& cell_count, integer& volume,
                       search_counts* counts) {
  first_points firsts;
  for (;;) {
    index_tree_lp::indexnode taken;
    if (!zero_index_tree::l0_migrate(level_zero, &taken)) break;
    firsts.all.push_back({taken.point_index, taken.next});
  }
  std::vector<std::unique_ptr<walker>> walkers(k);
  walkers[0] = std::make_unique<walker>(in);
  walker& planner = *walkers[0];
  // The planner keeps its lines, each after the number of jobs made before it.
  one_level_lp::message_log& planned_lines = planner.t.work.log;
  planned_lines.keeping = true;
  std::deque<subtree_job> jobs;  // a deque: a job's cell stack does not move
  integer depth = 1;
  // A failure of the planner ends the jobs: the search in turn meets it
  // after the subtrees of the nodes planned before it.
  bool planned = true;
  do {
    ++depth;
    planner.reset_counts();
    jobs.clear();
    planned_lines.lines.clear();
    planned_lines.position = 0;
    for (std::size_t f = 0; f < firsts.all.size() && planned; ++f) {
      try {
        stand_on(planner, firsts.all[f]);
        planner.start_plan();
        planner.walk(
            route{depth, nullptr}, [](const ivector&) {},
            [&](const std::vector<integer>& ordinals) {
              subtree_job& job = jobs.emplace_back();
              job.first = f;
              job.path.assign(ordinals.begin(), ordinals.begin() + depth + 1);
              if (in.counting) {
                job.above.assign(planner.path_nodes().begin(),
                                 planner.path_nodes().begin() + depth);
                job.above_programs.assign(planner.path_node_programs().begin(),
                                          planner.path_node_programs().begin() + depth);
              }
              planned_lines.position = static_cast<std::int64_t>(jobs.size());
            });
      } catch (...) {
        subtree_job& end = jobs.emplace_back();
        end.error = std::current_exception();
        planned = false;
      }
    }
  } while (planned && jobs.size() < jobs_per_worker * k && depth + 1 < in.cs);
  const std::vector<std::pair<std::int64_t, const char*>> planner_lines =
      std::move(planned_lines.lines);
  if (!planned) walkers[0].reset();  // its tree stands inside the walk
  std::atomic<std::size_t> failed{planned ? jobs.size() : jobs.size() - 1};
  for (subtree_job& job : jobs) cell_stack::cs_init(job.cells, in.cs);
  parallel_paths::for_each(jobs.size(), k, [&](std::size_t i, unsigned w) {
    if (i >= failed.load()) return;  // the search in turn stops at the first failure
    subtree_job& job = jobs[i];
    try {
      if (walkers[w] == nullptr) walkers[w] = std::make_unique<walker>(in);
      walker& wk = *walkers[w];
      one_level_lp::message_log& lines = wk.t.work.log;
      lines.keeping = true;
      lines.position = 0;
      lines.lines.clear();
      stand_on(wk, firsts.all[job.first]);
      wk.walk(
          route{depth, &job.path},
          [&](const ivector& cell) {
            cell_stack::cs_push(job.cells, cell);
            integer zero_columns = 0;
            const integer det =
                in.lines != nullptr
                    ? 0
                    : cell_determinant(in.dim, in.nsup, in.points, in.mixture, cell, zero_columns);
            job.volumes.emplace_back(det, zero_columns);
            lines.position = static_cast<std::int64_t>(job.volumes.size());
          },
          [](const std::vector<integer>&) {});
      job.messages = std::move(lines.lines);
      lines.lines.clear();
    } catch (...) {
      if (walkers[w] != nullptr) job.messages = std::move(walkers[w]->t.work.log.lines);
      job.error = std::current_exception();
      // The tree stands somewhere inside the walk: a next job gets a new one.
      walkers[w].reset();
      for (std::size_t f = failed.load(); i < f && !failed.compare_exchange_weak(f, i);) {
      }
    }
  });
  // The walkers of the pool's threads give their storage back to the heap.
  for (unsigned w = 1; w < k; ++w)
    if (walkers[w] != nullptr) index_tree_lp::it_lp_del_to_heap(walkers[w]->tree);
  if (counts != nullptr) {
    for (auto& w : walkers)
      if (w != nullptr) add_counts(*counts, w->counts);
    // The nodes above the planned depth with a cell below them, once each.
    std::vector<std::int64_t> marked(static_cast<std::size_t>(depth), 0);
    for (const subtree_job& job : jobs) {
      if (job.cells.count == 0) continue;
      for (std::size_t l = 1; l < job.above.size(); ++l)
        if (marked[l] != job.above[l]) {
          marked[l] = job.above[l];
          ++counts->productive[l];
          counts->productive_programs[l] += job.above_programs[l];
        }
    }
  }
  walkers.clear();
  // The lines in the order of the search in turn: the planner's before the
  // job they precede, a job's before the cell they precede.
  std::size_t planner_next = 0;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    subtree_job& job = jobs[i];
    write_lines(planner_lines, planner_next, static_cast<std::int64_t>(i), in.lines);
    std::size_t next = 0;
    const integer pushed = job.cells.count;
    cell_stack::cs_append(cells, job.cells);
    for (integer c = 0; c < pushed; ++c) {
      write_lines(job.messages, next, c, in.lines);
      if (static_cast<std::size_t>(c) == job.volumes.size()) std::rethrow_exception(job.error);
      const auto [det, zero_columns] = job.volumes[static_cast<std::size_t>(c)];
      try {
        if (in.lines == nullptr) volume = add_cell_volume(volume, det, zero_columns);
      } catch (...) {
        // The search in turn stops at this cell.
        for (integer later = c + 1; later < pushed; ++later) cell_stack::cs_pop(cells);
        throw;
      }
      ++cell_count;
    }
    write_lines(job.messages, next, pushed, in.lines);
    if (job.error) std::rethrow_exception(job.error);
  }
  write_lines(planner_lines, planner_next, static_cast<std::int64_t>(jobs.size()), in.lines);
}

// mixedvol, or with lines find_cells.
void search(integer dim, integer nsup, integer cs, const ivector& mixture, const ivector& sup_start,
            const vecvec& points, const fvector& lifting, cell_stack::cellstack& cells,
            integer& cell_count, integer& volume, search_counts* counts, bool look_ahead_on,
            unsigned workers, std::int64_t* lines) {
  require(dim >= 1 && nsup >= 1 && mixture.first() == 0 && mixture.last() >= nsup - 1 &&
              sup_start.first() == 0 && sup_start.last() >= nsup,
          "mixed_volume.mixedvol: no supports");
  std::int64_t sum = 0;
  for (integer i = 0; i < nsup; ++i) {
    require(mixture(i) >= 1, "mixed_volume.mixedvol: an entry of the type of mixture below 1");
    sum += mixture(i);
  }
  require(sum == dim, "mixed_volume.mixedvol: the type of mixture does not add up to dim");
  require(cs == cell_size(nsup, mixture) && cells.size == cs,
          "mixed_volume.mixedvol: a cell size that does not fit the type of mixture");
  const integer npts = sup_start(nsup);
  cell_count = 0;
  volume = 0;
  // The relation table and the level-zero list (reltable checks the points).
  relation_table::boolean_matrix relation(0, npts - 1, 0, npts - 1);
  zero_index_tree::l0_iml level_zero;
  zero_index_tree::l0_iml_init(level_zero);
  relation_table::reltable(dim, nsup, points, sup_start, lifting, relation, level_zero);
  const search_data in{dim,
                       nsup,
                       cs,
                       mixture,
                       sup_start,
                       points,
                       lifting,
                       relation,
                       row_bound(nsup, mixture, sup_start),
                       look_ahead_on,
                       counts != nullptr,
                       lines};
  if (counts != nullptr)
    for (auto* v : walker::counted_vectors(*counts)) v->assign(static_cast<std::size_t>(cs), 0);
  unsigned k = workers != 0 ? workers : parallel_paths::threads();
  if (parallel_paths::inside()) k = 1;
  if (k <= 1)
    search_in_turn(in, level_zero, cells, cell_count, volume, counts);
  else
    search_on_threads(in, level_zero, k, cells, cell_count, volume, counts);
}

}  // namespace

void mixedvol(integer dim, integer nsup, integer cs, const ivector& mixture,
              const ivector& sup_start, const vecvec& points, const fvector& lifting,
              cell_stack::cellstack& cells, integer& cell_count, integer& volume,
              search_counts* counts, bool look_ahead_on, unsigned workers) {
  search(dim, nsup, cs, mixture, sup_start, points, lifting, cells, cell_count, volume, counts,
         look_ahead_on, workers, nullptr);
}

std::int64_t find_cells(integer dim, integer nsup, integer cs, const ivector& mixture,
                        const ivector& sup_start, const vecvec& points, const fvector& lifting,
                        cell_stack::cellstack& cells, integer& cell_count, search_counts* counts,
                        bool look_ahead_on, unsigned workers) {
  std::int64_t lines = 0;
  integer volume = 0;
  search(dim, nsup, cs, mixture, sup_start, points, lifting, cells, cell_count, volume, counts,
         look_ahead_on, workers, &lines);
  return lines;
}

}  // namespace quellix::mixed_volume
