/*
 * Turns the flattened supports into sorted, duplicate-free, vertex-reduced and grouped ones, with
 * pre4mv driving the other routines in a fixed order. Sorting comes first because both the
 * duplicate check and the later comparison of supports rely on it. The vertex test builds one
 * tableau for all supports and takes them block by block: lowertriangular gives a starting basis,
 * exchange brings the tested point in, and rsimplex looks for a weight on the artificial row. The
 * surviving points are then copied to the vertex array, and reorder moves both arrays, first by
 * size and then, through rearrangespt, by equality. Data moves by overwriting coordinates behind
 * the links, so every entry of a point array needs a vector of its own.
 */
#include "polyhedral/mixedvol/prepare_for_mv.hpp"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/mixedvol/mixedvol_arrays.hpp"

namespace quellix::prepare_for_mv {

namespace {

namespace ma = mixedvol_arrays;

// Supports of this many vertices or more are not ordered by size.
constexpr integer vertex_limit = 1000000;
// The pivots of one run of the revised simplex per row of its block.
constexpr integer pivots_per_row = 50;

// The n coordinates of point k, whose vector must be indexed 0..n-1.
integer* coordinates(const vecvec& v, integer k, integer n) {
  // The pointer is writable even though v is const, because constness covers the links and not the
  // vectors behind them; sorting and reordering write through it.
  const auto& p = v(k);
  require(p != nullptr && p->first() == 0 && p->last() == n - 1,
          "prepare_for_mv: a point without its coordinates 0..n-1");
  return p->data();
}

// The starts of s supports: from 0, nondecreasing, over entries 0..s.
void check_starts(integer s, const ivector& starts, const char* what) {
  // The first and last index are tested before any entry is read, so the loop below stays within
  // the array. Equal neighbouring starts pass, which allows an empty support.
  require(s >= 0 && starts.first() == 0 && starts.last() >= s, what);
  require(starts(0) == 0, what);
  for (integer i = 0; i < s; ++i) require(starts(i) <= starts(i + 1), what);
}

// The points 0..m-1 of an array indexed from 0.
void check_points(const vecvec& v, integer m, integer n, const char* what) {
  require(m == 0 || (v.first() == 0 && v.last() >= m - 1), what);
  for (integer k = 0; k < m; ++k) coordinates(v, k, n);
}

// p before q in decreasing lexicographic order.
bool larger(const integer* p, const integer* q, integer n) {
  for (integer j = 0; j < n; ++j)
    if (p[j] != q[j]) return p[j] > q[j];
  return false;
}

bool same(const integer* p, const integer* q, integer n) {
  for (integer j = 0; j < n; ++j)
    if (p[j] != q[j]) return false;
  return true;
}

void copy_point(const integer* from, integer* to, integer n) {
  for (integer j = 0; j < n; ++j) to[j] = from[j];
}

// Rebuilds the supports so that position l holds the old support order[l],
// its points and vertices in their order; source_indices follows the
// vertices and moves with the start of their support.
void reorder(integer n, integer s, const std::vector<integer>& order, vecvec& support_points,
             ivector& support_starts, vecvec& vertex_points, ivector& vertex_starts,
             ivector& source_indices) {
  const integer m = support_starts(s), nv = vertex_starts(s);
  // Both arrays are copied out completely before anything is written back, since a support may
  // land on entries whose old contents belong to a support still to be moved. The cast makes the
  // product with n a size_t product, so it is not limited by the range of integer.
  std::vector<integer> points(static_cast<std::size_t>(m) * n);
  std::vector<integer> vertices(static_cast<std::size_t>(nv) * n), sources(nv);
  for (integer k = 0; k < m; ++k)
    copy_point(coordinates(support_points, k, n), &points[static_cast<std::size_t>(k) * n], n);
  for (integer k = 0; k < nv; ++k) {
    copy_point(coordinates(vertex_points, k, n), &vertices[static_cast<std::size_t>(k) * n], n);
    sources[k] = source_indices(k);
  }
  // The old starts are kept aside because the loop below overwrites them while it still needs the
  // old range of each support.
  const std::vector<integer> starts(support_starts.begin(), support_starts.begin() + s + 1);
  const std::vector<integer> vstarts(vertex_starts.begin(), vertex_starts.begin() + s + 1);
  integer next = 0, next_vertex = 0;
  for (integer l = 0; l < s; ++l) {
    const integer q = order[l];
    support_starts(l) = next;
    vertex_starts(l) = next_vertex;
    for (integer k = starts[q]; k < starts[q + 1]; ++k)
      copy_point(&points[static_cast<std::size_t>(k) * n], coordinates(support_points, next++, n),
                 n);
    for (integer k = vstarts[q]; k < vstarts[q + 1]; ++k) {
      copy_point(&vertices[static_cast<std::size_t>(k) * n],
                 coordinates(vertex_points, next_vertex, n), n);
      // A source index moves by the same distance as its support: if the support started at 4 and
      // now starts at 0, source 5 becomes 1. This needs support_starts(l) to be set already.
      source_indices(next_vertex++) = sources[k] + (support_starts(l) - starts[q]);
    }
  }
  support_starts(s) = next;
  vertex_starts(s) = next_vertex;
}

// Step 3 of one point brought into the basis at the best position p of
// 1..rho-1: the rank-one update of the basis inverse. False when there is
// no such position (rho <= 1 or every candidate entry is 0).
bool exchange(ma::rows_of<matrix> t, ma::rows_of<matrix> inverse, integer j, integer rho, double* w,
              integer& p) {
  // Row k of the array inverse yields, by a dot product with a tableau row, the coefficient of
  // that row at basis position k. So w holds the coordinates of row j in the current basis, and
  // w[p] must be nonzero for j to replace the row at p.
  for (integer k = 0; k < rho; ++k) w[k] = ma::dot(t[j], inverse[k], rho);
  p = -1;
  double best = 0.0;
  // Position 0 is left out of the choice because lowertriangular puts the artificial row there.
  // The largest entry is taken since the update divides by it.
  for (integer q = 1; q < rho; ++q)
    if (std::abs(w[q]) > best) {
      best = std::abs(w[q]);
      p = q;
    }
  if (rho <= 1 || p < 0) return false;
  // w[p] itself stays undivided, because it is still the divisor for row p below.
  for (integer l = 0; l < rho; ++l)
    if (l != p) w[l] /= w[p];
  for (integer l = 0; l < rho; ++l) {
    // The old entry of row p is saved before the column is updated, as the other rows need it and
    // the last statement overwrites it.
    const double q = inverse[p][l];
    for (integer r = 0; r < rho; ++r)
      if (r != p) inverse[r][l] -= q * w[r];
    inverse[p][l] = q / w[p];
  }
  return true;
}

}  // namespace

void sortspt(integer n, integer s, vecvec& support_points, const ivector& support_starts) {
  check_starts(s, support_starts, "prepare_for_mv.sortspt: starts do not match the supports");
  check_points(support_points, support_starts(s), n,
               "prepare_for_mv.sortspt: points do not match the starts");
  // An empty or one-point support makes no pass, since the bound start(i+1) - 1 is then not above
  // the start.
  for (integer i = 0; i < s; ++i)
    for (integer j = support_starts(i); j < support_starts(i + 1) - 1; ++j) {
      integer best = j;
      for (integer q = j + 1; q < support_starts(i + 1); ++q)
        if (larger(coordinates(support_points, q, n), coordinates(support_points, best, n), n))
          best = q;
      if (best == j) continue;
      integer* a = coordinates(support_points, j, n);
      integer* b = coordinates(support_points, best, n);
      for (integer k = 0; k < n; ++k) std::swap(a[k], b[k]);
    }
}

integer lowertriangular(matrix& tableau, integer e, integer l, integer na, ivector& basis) {
  require(e >= 0 && l >= e && na >= 1, "prepare_for_mv.lowertriangular: empty block");
  const auto t = ma::rows(tableau, l + 1, na, "prepare_for_mv.lowertriangular: tableau too small");
  integer* b = ma::entries(basis, na, "prepare_for_mv.lowertriangular: basis too short");
  b[0] = e;
  for (integer q = 1; q < na; ++q) b[q] = -1;
  integer rho = 1;
  for (integer k = e + 1; rho < na && k <= l; ++k) {
    // Only columns from rho on are searched, as the earlier ones belong to rows already taken. A
    // row with no entry above 1.0E-13 there depends on those rows and is skipped, so the rank does
    // not grow.
    double best = 1.0E-13;
    integer pivot = -1;
    for (integer c = rho; c < na; ++c)
      if (std::abs(t[k][c]) > best) {
        best = std::abs(t[k][c]);
        pivot = c;
      }
    if (pivot < 0) continue;
    const double value = t[k][pivot];
    // Column operations make row k a unit row and apply the same change to the later rows. With k
    // = (2, 4, 0), rho = 1 and pivot column 1, row k gets 0.5 in column 0, and a later row (1, 8,
    // 3) becomes (1 - 8*0.5, 8/4, 3) = (-3, 2, 3): -3 times the artificial row plus 2 times row k,
    // with 3 left for a further basis row.
    for (integer c = 0; c < na; ++c)
      if (c != pivot) t[k][c] /= value;
    for (integer r = k + 1; r <= l; ++r) {
      const double factor = t[r][pivot];
      for (integer c = 0; c < na; ++c)
        if (c != pivot) t[r][c] -= factor * t[k][c];
      t[r][pivot] = factor / value;
    }
    // The swap covers the whole block so that all rows keep the same column order; position rho of
    // the basis then matches column rho.
    if (pivot != rho)
      for (integer r = e; r <= l; ++r) std::swap(t[r][rho], t[r][pivot]);
    // The unit row is written exactly, which clears the quotients left by the division; nonvertex
    // relies on this when it starts from an identity inverse.
    for (integer c = 0; c < na; ++c) t[k][c] = c == rho ? 1.0 : 0.0;
    b[rho++] = k;
  }
  return rho;
}

integer rsimplex(const matrix& tableau, const fvector& c, integer e, integer l, integer rho,
                 fvector& x, fvector& d, ivector& basis, matrix& inverse) {
  require(e >= 0 && l >= e && rho >= 1, "prepare_for_mv.rsimplex: empty block");
  const char* what = "prepare_for_mv.rsimplex: arrays too short";
  const auto t = ma::rows(tableau, l + 1, rho, what);
  const auto binv = ma::rows(inverse, rho, rho, what);
  const double* cost = ma::entries(c, rho, what);
  double* xs = ma::entries(x, rho, what);
  double* ds = ma::entries(d, rho, what);
  integer* b = ma::entries(basis, rho, what);
  integer k = -1;
  // k follows the position of the artificial row, with -1 meaning that it is outside the basis.
  for (integer q = 0; q < rho; ++q)
    if (b[q] == e) {
      k = q;
      break;
    }
  const integer bound = pivots_per_row * (l - e + 1);
  for (integer pivots = 0; pivots < bound; ++pivots) {
    // While the artificial row is outside the basis, it is itself the entering row; otherwise the
    // entering row is chosen by price.
    integer f = e;
    if (k != -1) {
      double best = 1.0E20;
      f = -1;
      for (integer i = e; i <= l; ++i) {
        if (ma::held(b, rho, i)) continue;
        // sigma is the coefficient of row i at the artificial position. Entering row i with step s
        // changes the artificial weight by -s*sigma, so the most negative sigma raises it fastest:
        // sigma = -0.5 and s = 0.2 add 0.1.
        const double sigma = ma::dot(binv[k], t[i], rho);
        if (sigma < best) {
          best = sigma;
          f = i;
        }
      }
      // Either every row is in the basis or no row can raise the artificial weight beyond the
      // tolerance, so the weight in x(k) is final.
      if (f < 0 || best > -1.0E-6) return k;
    }
    for (integer i = 0; i < rho; ++i) ds[i] = ma::dot(t[f], binv[i], rho);
    integer g = 0;
    double best = 1.0E20;
    // The ratio test keeps the weights nonnegative: for xs = (0.6, 0.4) and ds = (2, 1) the ratios
    // are 0.3 and 0.4, so position 0 leaves.
    for (integer i = 0; i < rho; ++i)
      if (ds[i] > 1.0E-6 && xs[i] / ds[i] < best) {
        best = xs[i] / ds[i];
        g = i;
      }
    const double pivot = ds[g];
    if (std::abs(pivot) <= 1.0E-6) return k;
    // Row g is scaled first, because the elimination of the other rows uses the scaled row.
    for (integer j = 0; j < rho; ++j) binv[g][j] /= pivot;
    for (integer r = 0; r < rho; ++r)
      if (r != g)
        for (integer j = 0; j < rho; ++j) binv[r][j] -= ds[r] * binv[g][j];
    // The weights are computed afresh from the cost and the new inverse instead of being updated
    // by the step.
    for (integer i = 0; i < rho; ++i) xs[i] = ma::dot(cost, binv[i], rho);
    if (b[g] == e) k = 0;
    b[g] = f;
    if (f == e) {
      k = g;
      // A positive weight already settles the caller's question, so no further pivots are made; a
      // zero weight from a degenerate step goes on to pricing.
      if (xs[g] > 1.0E-10) return k;
    }
  }
  return -1;
}

void nonvertex(integer n, integer s, const ivector& support_starts, const vecvec& support_points,
               ivector& flags) {
  require(n >= 1, "prepare_for_mv.nonvertex: no unknowns");
  check_starts(s, support_starts, "prepare_for_mv.nonvertex: starts do not match the supports");
  const integer m = support_starts(s);
  check_points(support_points, m, n, "prepare_for_mv.nonvertex: points do not match the starts");
  integer* flag = ma::entries(flags, m, "prepare_for_mv.nonvertex: too few flags");
  // Points start as vertices and only a completed test clears a flag, so a test that ends without
  // an answer keeps its point.
  for (integer k = 0; k < m; ++k) flag[k] = 1;
  const integer na = n + 2;
  std::vector<double> u(static_cast<std::size_t>(n));
  for (double& entry : u) entry = standard_random_numbers::random();
  // Point k sits in row k + 1, which leaves row 0 free for the artificial row of the first
  // support.
  matrix tableau(0, m, 0, na - 1);
  const auto t = ma::rows(tableau, m + 1, na, "");
  for (integer k = 0; k < m; ++k) {
    const integer* p = coordinates(support_points, k, n);
    double distance = 0.0;
    for (integer j = 0; j < n; ++j) distance += (p[j] - u[j]) * (p[j] - u[j]);
    double* row = t[k + 1];
    // Distance is convex, so a point inside the hull is nearer to u than the weighted mean of the
    // others, and the artificial row makes up the gap. On a line with u = 0.3, the points 0, 2 and
    // 1 have distances 0.3, 1.7 and 0.7; 1 is the mean of 0 and 2, whose mean distance is 1.0, so
    // the artificial weight is 0.3.
    row[0] = -std::sqrt(distance);
    for (integer j = 0; j < n; ++j) row[j + 1] = p[j];
    // The column of ones forces the weights of the points to add up to 1, since the artificial row
    // has 0 there.
    row[n + 1] = 1.0;
  }
  ivector basis(0, na - 1), marks(0, na - 1);
  matrix inverse(0, na - 1, 0, na - 1);
  fvector x(0, na - 1), d(0, na - 1), c(0, na - 1), w(0, na - 1);
  const auto binv = ma::rows(inverse, na, na, "");
  for (integer i = 0; i < s; ++i) {
    const integer e = support_starts(i), l = support_starts(i + 1);
    // The artificial row of support i overwrites the last point of support i - 1, which has been
    // tested by then, so the supports must be taken in increasing order. With starts 0, 3, 5 the
    // blocks are rows 0..3 and 3..5.
    for (integer col = 0; col < na; ++col) t[e][col] = col == 0 ? 1.0 : 0.0;
    // Column operations keep every linear relation between the rows, so weights found in the
    // triangulated block hold for the points themselves. When the points span less than the full
    // dimension, rho is below na and the first rho columns suffice.
    const integer rho = lowertriangular(tableau, e, l, na, basis);
    for (integer r = 0; r < rho; ++r)
      for (integer col = 0; col < rho; ++col) binv[r][col] = r == col ? 1.0 : 0.0;
    for (integer j = e + 1; j <= l; ++j) {
      // marks becomes the basis for this test: j at one position, and the rows of the previous
      // basis at the others.
      for (integer q = 0; q < rho; ++q) marks(q) = -1;
      integer position = -1;
      for (integer q = 0; q < rho && position < 0; ++q)
        if (basis(q) == j) position = q;
      if (position >= 0) {
        marks(position) = j;
      } else {
        integer p = -1;
        if (!exchange(t, binv, j, rho, w.data(), p)) return;
        marks(p) = j;
      }
      for (integer q = 0; q < rho; ++q) {
        if (marks(q) == -1) {
          // The simplex starts from the trivial combination, the point with weight 1 and all other
          // rows with weight 0, which is feasible for any point.
          x(q) = 0.0;
          marks(q) = basis(q);
        } else {
          x(q) = 1.0;
        }
        c(q) = t[j][q];
      }
      const integer k = rsimplex(tableau, c, e, l, rho, x, d, marks, inverse);
      if (k != -1 && std::abs(x(k)) > 1.0E-10) flag[j - 1] = 0;
      // The final basis goes with the inverse, which rsimplex updated in place; the next point
      // starts from this pair, so both must be carried over together.
      for (integer q = 0; q < rho; ++q) basis(q) = marks(q);
    }
  }
}

void rearrangespt(integer s, vecvec& support_points, ivector& support_starts, vecvec& vertex_points,
                  ivector& vertex_starts, ivector& mixture_type, ivector& source_indices) {
  require(s >= 1 && mixture_type.first() == 0 && mixture_type.last() >= s - 1,
          "prepare_for_mv.rearrangespt: type of mixture too short");
  check_starts(s, support_starts, "prepare_for_mv.rearrangespt: starts do not match");
  check_starts(s, vertex_starts, "prepare_for_mv.rearrangespt: vertex starts do not match");
  // The dimension is read from the first vector in use; without points or vertices it stays 0 and
  // there is nothing to move.
  const integer n = support_starts(s) > 0  ? support_points(0)->last() + 1
                    : vertex_starts(s) > 0 ? vertex_points(0)->last() + 1
                                           : 0;
  std::vector<integer> order, copies;
  for (integer i = 0; i < s; ++i)
    if (mixture_type(i) == -1) order.push_back(i);
  const integer r = static_cast<integer>(order.size());
  copies.assign(static_cast<std::size_t>(r), 0);
  // For types (-1, -1, 0, 1, 0) the order becomes 0, 1, 2, 4, 3 and the copies 2 and 1, so the
  // final types are 3 and 2.
  for (integer k = 0; k < r; ++k)
    for (integer j = order[k] + 1; j < s; ++j)
      if (mixture_type(j) == order[k]) {
        order.push_back(j);
        ++copies[k];
      }
  // A support marked as a copy of another copy is never placed, so a short order reveals a broken
  // marking before any data moves.
  require(static_cast<integer>(order.size()) == s,
          "prepare_for_mv.rearrangespt: a copy of a support that is no distinct support");
  if (n > 0)
    reorder(n, s, order, support_points, support_starts, vertex_points, vertex_starts,
            source_indices);
  // Written last because the loops above still read the markings; entries from r on keep their old
  // values.
  for (integer k = 0; k < r; ++k) mixture_type(k) = 1 + copies[k];
}

integer pre4mv(integer n, integer s, ivector& mixture_type, vecvec& support_points,
               ivector& support_starts, vecvec& vertex_points, ivector& vertex_starts,
               ivector& source_indices, link_to_ivector& permutation) {
  require(n >= 1 && s >= 1, "prepare_for_mv.pre4mv: no supports");
  check_starts(s, support_starts, "prepare_for_mv.pre4mv: starts do not match the supports");
  const integer m = support_starts(s);
  check_points(support_points, m, n, "prepare_for_mv.pre4mv: points do not match the starts");
  check_points(vertex_points, m, n, "prepare_for_mv.pre4mv: too few vertex vectors");
  require(vertex_starts.first() == 0 && vertex_starts.last() >= s,
          "prepare_for_mv.pre4mv: vertex starts too short");
  require(mixture_type.first() == 0 && mixture_type.last() >= s - 1,
          "prepare_for_mv.pre4mv: type of mixture too short");
  require(m == 0 || (source_indices.first() == 0 && source_indices.last() >= m - 1),
          "prepare_for_mv.pre4mv: source indices too short");
  // 1, 2: sorting makes equal points neighbours.
  sortspt(n, s, support_points, support_starts);
  // Looking at neighbours is enough, since after sorting equal points stand next to each other.
  for (integer i = 0; i < s; ++i)
    for (integer j = support_starts(i); j < support_starts(i + 1) - 1; ++j)
      if (same(coordinates(support_points, j, n), coordinates(support_points, j + 1, n), n)) {
        const std::string message = "points " + std::to_string(j + 1) + " and " +
                                    std::to_string(j + 2) + " of support " + std::to_string(i + 1) +
                                    " are the same!";
        text_files::put_line(message);
        throw data_error("prepare_for_mv.pre4mv: " + message);
      }
  // 3, 6: the vertices, then the supports by increasing number of vertices.
  nonvertex(n, s, support_starts, support_points, source_indices);
  integer nv = 0;
  vertex_starts(0) = 0;
  for (integer i = 0; i < s; ++i) {
    for (integer j = support_starts(i); j < support_starts(i + 1); ++j)
      if (source_indices(j) == 1) {
        copy_point(coordinates(support_points, j, n), coordinates(vertex_points, nv, n), n);
        // source_indices holds the flags and receives the indices in one pass. This works because
        // nv never exceeds j, so only flags already read are overwritten.
        source_indices(nv++) = j;
      }
    vertex_starts(i + 1) = nv;
    // The selection below looks for a count under this same limit, so this check guarantees that
    // each round finds a support.
    require(vertex_starts(i + 1) - vertex_starts(i) < vertex_limit,
            "prepare_for_mv.pre4mv: a support of a million vertices or more");
  }
  permutation = std::make_shared<ivector>(0, s - 1);
  ivector& perm = *permutation;
  std::vector<bool> chosen(static_cast<std::size_t>(s), false);
  bool identity = true;
  for (integer l = 0; l < s; ++l) {
    integer fewest = vertex_limit, pick = -1;
    for (integer q = 0; q < s; ++q)
      if (!chosen[q] && vertex_starts(q + 1) - vertex_starts(q) < fewest) {
        fewest = vertex_starts(q + 1) - vertex_starts(q);
        pick = q;
      }
    chosen[pick] = true;
    perm(l) = pick;
    identity = identity && pick == l;
  }
  if (!identity)
    reorder(n, s, std::vector<integer>(perm.begin(), perm.end()), support_points, support_starts,
            vertex_points, vertex_starts, source_indices);
  // 7: equal supports, by their vertices in order.
  for (integer i = 0; i < s; ++i) mixture_type(i) = -1;
  // The vertices are compared one by one in stored order, which decides equality of the sets
  // because sorting gave equal sets the same order.
  auto equal_vertices = [&](integer i, integer j) {
    const integer size = vertex_starts(i + 1) - vertex_starts(i);
    if (vertex_starts(j + 1) - vertex_starts(j) != size) return false;
    for (integer k = 0; k < size; ++k)
      if (!same(coordinates(vertex_points, vertex_starts(i) + k, n),
                coordinates(vertex_points, vertex_starts(j) + k, n), n))
        return false;
    return true;
  };
  for (integer i = 0; i + 1 < s; ++i) {
    // Copies are passed over, so each marking points to the first support of its group and never
    // to another copy.
    if (mixture_type(i) != -1) continue;
    for (integer j = i + 1; j < s; ++j)
      if (mixture_type(j) == -1 && equal_vertices(i, j)) mixture_type(j) = i;
  }
  integer r = 0;
  for (integer i = 0; i < s; ++i)
    if (mixture_type(i) == -1) ++r;
  if (r == s) {
    for (integer i = 0; i < s; ++i) mixture_type(i) = 1;
    return r;
  }
  // Regrouping reads entries of perm that it may already have overwritten, hence the copy.
  const ivector before = perm;
  integer q = 0;
  // Here the copies follow their distinct support directly, whereas rearrangespt stores them after
  // all distinct ones. Types (-1, -1, 0) turn perm (2, 0, 1) into (2, 1, 0). This must run before
  // rearrangespt, which replaces the markings with counts.
  for (integer i = 0; i < s; ++i) {
    if (mixture_type(i) != -1) continue;
    perm(q++) = before(i);
    for (integer j = i + 1; j < s; ++j)
      if (mixture_type(j) == i) perm(q++) = before(j);
  }
  rearrangespt(s, support_points, support_starts, vertex_points, vertex_starts, mixture_type,
               source_indices);
  return r;
}

}  // namespace quellix::prepare_for_mv
