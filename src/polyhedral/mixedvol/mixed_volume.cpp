/*
 * Turns a mixed cell, given as point labels, into its volume and inner normal, and sets up and
 * starts the search that finds such cells. A cell lists its labels support by support, mixture(i)
 * + 1 of them for support i, and the matrices are built by walking that list with a running
 * position. mixedvol and find_cells both enter search, which checks the input, fills the relation
 * table and the level-zero list, and hands one bundle of data to a walk on one thread or on
 * several. write_cells belongs after a search, since it takes the cells off the stack.
 */
#include "polyhedral/mixedvol/mixed_volume.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "linear_algebra/exact_integer_elimination.hpp"
#include "linear_algebra/standard_floating_linear_solvers.hpp"
#include "numbers/communications_with_user.hpp"
#include "numbers/errors.hpp"
#include "numbers/parallel_jobs.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/mixedvol/form_lp.hpp"
#include "polyhedral/mixedvol/mixedvol_planner.hpp"
#include "polyhedral/mixedvol/mixedvol_search.hpp"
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
  // The edge matrix has one row per label that is not a base point, size - nsup in all, so this
  // equality makes it square. The loops that fill the matrices rely on it and check no row index.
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
  // Summed in 64 bits, so that large entries reach the range check below instead of wrapping
  // around. With nsup = 2 and mixture (2, 1) the size is 2 + 2 + 1 = 5: three labels for the first
  // support, two for the second.
  std::int64_t size = nsup;
  for (integer i = 0; i < nsup; ++i) size += mixture(i);
  require(size <= INT32_MAX, "mixed_volume.cell_size: beyond the 32-bit integers");
  return static_cast<integer>(size);
}

// Brings the edge matrix to triangular form by row steps of determinant 1 and row swaps, then
// multiplies the diagonal. The lambda is generic in the number type W and holds the matrix, the
// row counter and the position itself, so each run of it starts again from the points.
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
      // The first label of a group is its base point; each of the mixture(i) labels after it gives
      // one row, its point minus the base.
      const integer* base = points(cell_points(position))->data();
      for (integer j = 1; j <= mixture(i); ++j, ++r) {
        const integer* q = points(cell_points(position + j))->data();
        // The coordinates are widened before the subtraction, because the difference of two 32-bit
        // integers can need 33 bits.
        for (std::size_t c = 0; c < n; ++c)
          at(r, c) = D::minus(ex::widen<W>(q[c]), ex::widen<W>(base[c]));
      }
      position += mixture(i) + 1;
    }
    // Reset inside the lambda, so that a run with another W does not add to the count of an
    // earlier one.
    zero_columns = 0;
    for (std::size_t k = 0; k + 1 < n; ++k) {
      std::size_t p = k;
      while (p < n && D::is_zero(at(p, k))) ++p;
      // The column is zero from row k down, so the diagonal entry stays zero and the determinant
      // becomes 0. The elimination still goes on to the later columns, so that their zero columns
      // are counted too.
      if (p == n) {
        ++zero_columns;
        continue;
      }
      // A swap changes the sign of the determinant, which does not matter because its magnitude is
      // returned.
      if (p != k)
        for (std::size_t c = 0; c < n; ++c) std::swap(at(p, c), at(k, c));
      // Clears entry (j, k) with the gcd g = u e(k,k) + v e(j,k). The 2 by 2 step (u, v; s, t) has
      // determinant u t - v s = 1, so the determinant stays the same without any fraction. For
      // rows (2, 1) and (4, 5) with u = 1, v = 0: g = 2, s = -2, t = 1, the second row becomes (0,
      // 3), and the product 2 * 3 = 6 equals 2 * 5 - 1 * 4.
      for (std::size_t j = k + 1; j < n; ++j) {
        if (D::is_zero(at(j, k))) continue;
        W u{}, v{}, g{};
        D::gcd(at(k, k), at(j, k), u, v, g);
        const W s = D::negated(D::quotient(at(j, k), g));
        const W t = D::quotient(at(k, k), g);
        // Both rows are already zero to the left of column k. ekc keeps the old entry of row k,
        // which the second assignment needs after the first has overwritten it.
        for (std::size_t c = k; c < n; ++c) {
          const W ekc = at(k, c);
          at(k, c) = D::sum_of_products(u, ekc, v, at(j, c));
          at(j, c) = D::sum_of_products(s, ekc, t, at(j, c));
        }
      }
    }
    // Starting from the last diagonal entry also covers n = 1, where neither loop over k runs and
    // the single edge entry is the determinant.
    W det = at(n - 1, n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k) det = D::times(det, at(k, k));
    return ex::to_integer(D::magnitude(det));
  });
  return det;
}

// The messages come before the range check, so they are written also when the sum raises. The sum
// is formed in 64 bits, so that 2147483647 + 1 is seen to be out of range.
integer add_cell_volume(integer volume, integer det, integer zero_columns) {
  for (integer k = 0; k < zero_columns; ++k)
    text_files::put_line("Volume of a mixed cell is zero!");
  const std::int64_t sum = std::int64_t{volume} + det;
  require(sum >= INT32_MIN && sum <= INT32_MAX, "mixed_volume.cellvol: beyond the 32-bit integers");
  return static_cast<integer>(sum);
}

// The determinant is finished before add_cell_volume writes anything, so a cell that fails its
// checks or leaves the 32-bit range gives no message.
integer cellvol(integer dim, integer nsup, const vecvec& points, const ivector& mixture,
                const ivector& cell_points, integer volume) {
  integer zero_columns = 0;
  const integer det = cell_determinant(dim, nsup, points, mixture, cell_points, zero_columns);
  return add_cell_volume(volume, det, zero_columns);
}

// b is overwritten also when the result is false, so a caller has to look at the result before
// using b.
bool solve_linear_system(integer n, const matrix& a, fvector& b) {
  require(
      n >= 0 && (n == 0 || (a.first_row() == 0 && a.first_column() == 0 && a.last_row() >= n - 1 &&
                            a.last_column() >= n - 1 && b.first() == 0 && b.last() >= n - 1)),
      "mixed_volume.solve_linear_system: arrays do not cover the system");
  // The factorisation works in place on arrays indexed from 1; the copy shifts the indices by one
  // and keeps a unchanged.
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

// Solves one equation per pair of neighbouring labels p, q in a group: <q - p, a> = lifting(p) -
// lifting(q), which says that both points have the same <x, a> + lifting(x). Chaining the pairs
// carries the equality through the group. For p = (0, 0) lifted to 1 and q = (1, 0) lifted to 3,
// the first coordinate of a is -2, and both points give 1.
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
  // A constraint_error from the solver and a zero pivot reported as false end in the same message
  // below.
  try {
    regular = solve_linear_system(dim, a, b);
  } catch (const constraint_error&) {
    regular = false;
  }
  require(regular, "mixed_volume.inner_normal: the edges of the cell are dependent");
  // A nearly dependent system can pass the pivot test and still overflow, so each coordinate is
  // checked as well.
  for (integer c = 0; c < dim; ++c)
    require(std::isfinite(b(c)), "mixed_volume.inner_normal: a normal that is not finite");
  return b;
}

// The file starts with dim, nsup, the type of mixture and the count. A cell then takes dim + 1
// lines for its normal, for each support a count and that many lifted points, and a closing "0".
// With dim = 2 and one support of mixture 2 that is 3 + 1 + 3 + 1 = 8 lines. A cell_count of 0
// leaves the stack untouched.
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
    // labels refers to the current cell on the stack, so it has to be read in full before the pop
    // at the end of the round.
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

// Each round keeps x = kx a + lx b and y = ky a + ly b, and the loop ends when y divides x. For a
// = 12, b = 18 the values of y are 18, 12 and 6, giving k = -1, l = 1, d = 6.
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
  // Division truncates toward zero, so a remainder can be negative; changing all three signs keeps
  // k a + l b = d.
  if (y < 0) {
    y = -y;
    ky = -ky;
    ly = -ly;
  }
  // The bounds can fail for 32-bit input: a = 0, b = -2147483648 gives d = 2147483648.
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
  // With mixture (1, 1) and sup_start (0, 3, 7) the bound is 7 + (1 * 3 + 7) + 1 * 7 = 24.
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
  // Level 0 starts at dim + 1 so that the step down gives level 1 the dimension dim; both exits
  // then set it to dim. For dim = 2 and mixture (1, 1), cs is 4 and levels 1 to 3 get dimensions
  // 2, 2, 1 and codimensions 0, 1, 1. The support, least number and marks of level 0 are not
  // written here.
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
      // Level cs does not exist: the last support ends one level early, and this return keeps the
      // writes inside the tables.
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
    // The level that closes a group gets one dimension back, and the next level counts down from
    // there. Its least number of candidates is that of the following support, mixture(i + 1) + 1,
    // the size of that support's whole group.
    t.level_lp_dim(l) = t.level_lp_dim(l) + 1;
    if (i + 1 < nsup) t.level_min_points(l) = mixture(i + 1) + 1;
    t.level_last(l) = 1;
  }
  t.level_lp_dim(0) = dim;
}

namespace {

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
  // Only the count and the volume are reset; cells already on the stack are not removed here.
  cell_count = 0;
  volume = 0;
  // The relation table and the level-zero list (reltable checks the points).
  relation_table::boolean_matrix relation(0, npts - 1, 0, npts - 1);
  zero_index_tree::l0_iml level_zero;
  zero_index_tree::l0_iml_init(level_zero);
  // The walk reads both structures, so they have to be filled before the search data is handed on.
  relation_table::reltable(dim, nsup, points, sup_start, lifting, relation, level_zero);
  const mixedvol_search::search_data in{dim,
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
  // Every counted vector gets cs zeros, so counts left from an earlier search do not add up with
  // the new ones.
  if (counts != nullptr)
    for (auto* v : mixedvol_search::walker::counted_vectors(*counts))
      v->assign(static_cast<std::size_t>(cs), 0);
  // A call inside a running parallel loop stays on its own thread, whatever number of workers was
  // asked for.
  unsigned k = workers != 0 ? workers : parallel_jobs::threads();
  if (parallel_jobs::inside()) k = 1;
  if (k <= 1)
    mixedvol_search::search_in_turn(in, level_zero, cells, cell_count, volume, counts);
  else
    mixedvol_planner::search_on_threads(in, level_zero, k, cells, cell_count, volume, counts);
}

}  // namespace

// The null pointer for lines selects the search with volumes and written messages.
void mixedvol(integer dim, integer nsup, integer cs, const ivector& mixture,
              const ivector& sup_start, const vecvec& points, const fvector& lifting,
              cell_stack::cellstack& cells, integer& cell_count, integer& volume,
              search_counts* counts, bool look_ahead_on, unsigned workers) {
  search(dim, nsup, cs, mixture, sup_start, points, lifting, cells, cell_count, volume, counts,
         look_ahead_on, workers, nullptr);
}

// Passing the address of lines selects the search that counts lines instead of writing them;
// volume is there to fill the argument and is dropped.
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
