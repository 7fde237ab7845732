#include "polyhedral/mixedvol/cell_tracking.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "numbers/parallel_jobs.hpp"
#include "polyhedral/mixedvol/least_assignments.hpp"
#include "polyhedral/mixedvol/support_order.hpp"

namespace quellix::cell_tracking {

namespace {

// The degree of support i (the largest sum of a point's coordinates), or
// -1 when a coordinate is negative.
integer degree_of(integer dim, integer i, const ivector& sup_start, const vecvec& points) {
  integer degree = 0;
  for (integer q = sup_start(i); q < sup_start(i + 1); ++q) {
    integer sum = 0;
    for (integer c = 0; c < dim; ++c) {
      const integer e = (*points(q))(c);
      if (e < 0) return -1;
      sum += e;
    }
    degree = std::max(degree, sum);
  }
  return degree;
}

}  // namespace

std::int64_t bezout_bound(integer dim, integer nsup, const ivector& mixture,
                          const ivector& sup_start, const vecvec& points) {
  if (nsup != dim || dim < 1) return 0;
  constexpr std::int64_t most = std::int64_t{1} << 40;
  std::int64_t product = 1;
  for (integer i = 0; i < nsup; ++i) {
    if (mixture(i) != 1) return 0;
    const integer degree = degree_of(dim, i, sup_start, points);
    if (degree <= 0) return 0;
    product *= degree;
    if (product > most) return 0;
  }
  return product;
}

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
// Relative tolerance of slopes, slacks and event parameters.
constexpr double tolerance = 1.0E-9;

// The offsets of the added points: a fixed splitmix64 sequence, apart from
// the library's random numbers, which the tracking leaves untouched.
double next_offset(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// The read-only geometry of a tracking: the coordinates of every point
// (the caller's, then the added vertices), their liftings w0 + mu w1, the
// points of each support and the supports' degrees. Every worker reads it;
// nobody writes it once it is made.
class geometry {
 public:
  geometry(integer dim, const ivector& sup_start, const vecvec& points, const fvector& lifting)
      : n(static_cast<int>(dim)), real(static_cast<int>(sup_start(dim))) {
    const auto m = static_cast<std::size_t>(n);
    const std::size_t total = static_cast<std::size_t>(real) + m * (m + 1);
    coordinates_.assign(total * m, 0.0);
    w0.assign(total, 0.0);
    w1.assign(total, 0.0);
    members.resize(m);
    degree.assign(m, 0);
    for (int i = 0; i < n; ++i) {
      degree[static_cast<std::size_t>(i)] = static_cast<int>(degree_of(dim, i, sup_start, points));
      for (integer q = sup_start(i); q < sup_start(i + 1); ++q) {
        for (int c = 0; c < n; ++c)
          coordinates_[static_cast<std::size_t>(q) * m + static_cast<std::size_t>(c)] =
              static_cast<double>((*points(q))(c));
        w0[static_cast<std::size_t>(q)] = lifting(q);
        members[static_cast<std::size_t>(i)].push_back(static_cast<int>(q));
      }
    }
    // The vertices of d_i D, lifted at mu + an offset: point k of them is
    // the origin for k = 0, d_i times unit vector k otherwise.
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    for (int i = 0; i < n; ++i)
      for (int k = 0; k <= n; ++k) {
        const int p = added(i, k);
        if (k > 0)
          coordinates_[static_cast<std::size_t>(p) * m + static_cast<std::size_t>(k - 1)] =
              degree[static_cast<std::size_t>(i)];
        w0[static_cast<std::size_t>(p)] = next_offset(state);
        w1[static_cast<std::size_t>(p)] = 1.0;
        members[static_cast<std::size_t>(i)].push_back(p);
      }
  }

  int added(int i, int k) const { return real + i * (n + 1) + k; }
  const double* point(int p) const {
    return coordinates_.data() + static_cast<std::size_t>(p) * static_cast<std::size_t>(n);
  }
  double dot(int p, const double* x) const {
    const double* c = point(p);
    double s = 0.0;
    for (int k = 0; k < n; ++k) s += c[k] * x[k];
    return s;
  }

  const int n, real;
  std::vector<double> w0, w1;
  std::vector<std::vector<int>> members;
  std::vector<int> degree;

 private:
  std::vector<double> coordinates_;
};

// The scratch of the workers: per worker an edge matrix, a normal (its two
// halves alpha0, alpha1) and the edges of the cell it works on, made once
// for the tracking. A whole cache line at least lies between the parts of
// two workers, so that they never write to one line.
class scratch {
 public:
  scratch(int n, unsigned workers) {
    const auto m = static_cast<std::size_t>(n);
    matrix_stride_ = padded(m * m, 8);
    alpha_stride_ = padded(2 * m, 8);
    edge_stride_ = padded(2 * m, 16);
    matrices_.assign(workers * matrix_stride_, 0.0);
    alphas_.assign(workers * alpha_stride_, 0.0);
    edges_.assign(workers * edge_stride_, 0);
  }
  double* matrix(unsigned w) { return matrices_.data() + w * matrix_stride_; }
  double* alpha(unsigned w) { return alphas_.data() + w * alpha_stride_; }
  int* edge(unsigned w) { return edges_.data() + w * edge_stride_; }

 private:
  // size rounded up to whole lines of `line` entries, plus one line.
  static std::size_t padded(std::size_t size, std::size_t line) {
    return (size + line - 1) / line * line + line;
  }
  std::size_t matrix_stride_ = 0, alpha_stride_ = 0, edge_stride_ = 0;
  std::vector<double> matrices_, alphas_;
  std::vector<int> edges_;
};

// Cells in a row: per cell its 2 n edge labels, its normal (2 n numbers),
// its birth (the event parameter at which it was made, -infinity for the
// start) and the determinant of its edge matrix.
struct cell_row {
  std::size_t width = 0;  // 2 n
  std::vector<int> edges;
  std::vector<double> alpha, birth;
  std::vector<std::int64_t> det;

  std::size_t size() const { return det.size(); }
  const int* edges_of(std::size_t c) const { return edges.data() + c * width; }
  const double* alpha_of(std::size_t c) const { return alpha.data() + c * width; }
  void clear() {
    edges.clear();
    alpha.clear();
    birth.clear();
    det.clear();
  }
  // Room for `count` cells, to be written in place.
  void resize(std::size_t count) {
    edges.resize(count * width);
    alpha.resize(count * width);
    birth.resize(count);
    det.resize(count);
  }
  void set(std::size_t c, const int* e, const double* a, double b, std::int64_t d) {
    std::copy(e, e + width, edges.begin() + static_cast<std::ptrdiff_t>(c * width));
    std::copy(a, a + width, alpha.begin() + static_cast<std::ptrdiff_t>(c * width));
    birth[c] = b;
    det[c] = d;
  }
  void push(const cell_row& from, std::size_t c) {
    edges.insert(edges.end(), from.edges_of(c), from.edges_of(c) + width);
    alpha.insert(alpha.end(), from.alpha_of(c), from.alpha_of(c) + width);
    birth.push_back(from.birth[c]);
    det.push_back(from.det[c]);
  }
};

// The normal of the cell of the given edges as alpha0 + mu alpha1 into
// alpha (its two halves) and the determinant of its edge matrix, rounded;
// 0 when the edges are dependent, -1 (a doubt) when the determinant is not
// near an integer or the normal not finite.
std::int64_t normal(const geometry& g, const int* edge, double* matrix, double* alpha) {
  const int n = g.n;
  const auto m = static_cast<std::size_t>(n);
  double* a0 = alpha;
  double* a1 = alpha + m;
  for (int i = 0; i < n; ++i) {
    const int p = edge[2 * i];
    const int q = edge[2 * i + 1];
    for (int c = 0; c < n; ++c)
      matrix[static_cast<std::size_t>(i) * m + static_cast<std::size_t>(c)] =
          g.point(p)[c] - g.point(q)[c];
    a0[i] = g.w0[static_cast<std::size_t>(q)] - g.w0[static_cast<std::size_t>(p)];
    a1[i] = g.w1[static_cast<std::size_t>(q)] - g.w1[static_cast<std::size_t>(p)];
  }
  double det = 1.0;
  for (int k = 0; k < n; ++k) {
    int best = k;
    for (int i = k + 1; i < n; ++i)
      if (std::abs(matrix[static_cast<std::size_t>(i) * m + static_cast<std::size_t>(k)]) >
          std::abs(matrix[static_cast<std::size_t>(best) * m + static_cast<std::size_t>(k)]))
        best = i;
    double* rk = matrix + static_cast<std::size_t>(k) * m;
    if (best != k) {
      std::swap_ranges(rk, rk + n, matrix + static_cast<std::size_t>(best) * m);
      std::swap(a0[k], a0[best]);
      std::swap(a1[k], a1[best]);
      det = -det;
    }
    const double pivot = rk[k];
    if (std::abs(pivot) < 1.0E-10) return 0;
    det *= pivot;
    for (int i = k + 1; i < n; ++i) {
      double* ri = matrix + static_cast<std::size_t>(i) * m;
      const double f = ri[k] / pivot;
      if (f == 0.0) continue;
      for (int c = k; c < n; ++c) ri[c] -= f * rk[c];
      a0[i] -= f * a0[k];
      a1[i] -= f * a1[k];
    }
  }
  for (int k = n - 1; k >= 0; --k) {
    const double* rk = matrix + static_cast<std::size_t>(k) * m;
    double s0 = a0[k], s1 = a1[k];
    for (int c = k + 1; c < n; ++c) {
      s0 -= rk[c] * a0[c];
      s1 -= rk[c] * a1[c];
    }
    a0[k] = s0 / rk[k];
    a1[k] = s1 / rk[k];
  }
  const double rounded = std::round(det);
  if (rounded == 0.0) return 0;
  if (std::abs(det - rounded) > 1.0E-6 * std::max(1.0, std::abs(det))) return -1;
  for (std::size_t k = 0; k < 2 * m; ++k)
    if (!std::isfinite(alpha[k])) return -1;
  return static_cast<std::int64_t>(std::abs(rounded));
}

// What became of a cell followed to its next event, when no cell lies
// beyond it: the tracking gave up there, or the cell ended.
constexpr int gave_up = -1, ended = 0;

// Follows cell c of `now` to its next event: at none the result is ended
// (a cell of the end); otherwise the one or two cells beyond the event go
// to cells 2 c and 2 c + 1 of `beyond`, born at the event, and their count
// is the result; on a doubt it is gave_up. It reads the geometry and the
// cell alone and writes only the scratch of worker w and its own cells of
// `beyond`, so that the cells of a round can be followed at once.
int follow(const geometry& g, const cell_row& now, std::size_t c, scratch& s, unsigned w,
           cell_row& beyond) {
  const int n = g.n;
  const auto m = static_cast<std::size_t>(n);
  const int* cell = now.edges_of(c);
  const double* a0 = now.alpha_of(c);
  const double* a1 = a0 + m;
  const double birth = now.birth[c];
  double best = infinity, second = infinity;
  int entering = -1, support = -1;
  for (int j = 0; j < n; ++j) {
    const int p = cell[2 * j];
    const int q = cell[2 * j + 1];
    const double b0 = g.dot(p, a0) + g.w0[static_cast<std::size_t>(p)];
    const double b1 = g.dot(p, a1) + g.w1[static_cast<std::size_t>(p)];
    for (const int r : g.members[static_cast<std::size_t>(j)]) {
      if (r == p || r == q) continue;
      const double s0 = g.dot(r, a0) + g.w0[static_cast<std::size_t>(r)] - b0;
      const double s1 = g.dot(r, a1) + g.w1[static_cast<std::size_t>(r)] - b1;
      const double scale = 1.0 + std::abs(s0) + std::abs(b0);
      if (std::abs(s1) <= tolerance * (1.0 + std::abs(b1))) {
        if (s0 <= tolerance * scale) return gave_up;
        continue;
      }
      if (birth > -infinity) {
        const double at_birth = s0 + birth * s1;
        if (at_birth < -tolerance * (scale + std::abs(birth * s1))) return gave_up;
      }
      if (s1 > 0.0) continue;
      const double root = -s0 / s1;
      if (root < best) {
        second = best;
        best = root;
        entering = r;
        support = j;
      } else if (root < second) {
        second = root;
      }
    }
  }
  if (entering < 0) return ended;
  if (birth > -infinity && best - birth <= tolerance * (1.0 + std::abs(best))) return gave_up;
  if (second - best <= tolerance * (1.0 + std::abs(best))) return gave_up;
  int* edge = s.edge(w);
  double* alpha = s.alpha(w);
  std::copy(cell, cell + 2 * m, edge);
  const std::size_t at = 2 * static_cast<std::size_t>(support);
  const int p = cell[at], q = cell[at + 1];
  int count = 0;
  for (const int leaving : {p, q}) {
    const int staying = leaving == p ? q : p;
    edge[at] = std::min(staying, entering);
    edge[at + 1] = std::max(staying, entering);
    const std::int64_t det = normal(g, edge, s.matrix(w), alpha);
    if (det < 0) return gave_up;
    if (det != 0) {
      const double slope = g.dot(leaving, alpha + m) + g.w1[static_cast<std::size_t>(leaving)] -
                           g.dot(staying, alpha + m) - g.w1[static_cast<std::size_t>(staying)];
      if (std::abs(slope) <= tolerance * (1.0 + std::abs(slope))) return gave_up;
      if (slope > 0.0)
        beyond.set(2 * c + static_cast<std::size_t>(count++), edge, alpha, best, det);
    }
  }
  return count == 0 ? gave_up : count;
}

// The cells of the ends of the normal lines followed, in rounds: round 0
// holds the one cell of the added points, round r + 1 the cells beyond the
// events of the cells of round r that were not made before. The cells of a
// round are followed at once on the threads, each into its own slot; the
// outcomes are then taken in on the calling thread in the round's order,
// so that the cells made, the order of the labels and the bits of every
// number are those of one thread, whatever the thread count.
class tracker {
 public:
  tracker(integer dim, const ivector& sup_start, const vecvec& points, const fvector& lifting,
          std::int64_t bound)
      : g_(dim, sup_start, points, lifting),
        bound_(bound),
        workers_(parallel_jobs::workers_for(parallel_jobs::unbounded)),
        scratch_(g_.n, workers_) {
    const std::size_t width = 2 * static_cast<std::size_t>(g_.n);
    now_.width = next_.width = beyond_.width = width;
  }

  bool run(std::vector<integer>& labels, tracking_counts* counts) {
    const std::size_t cells_before = labels.size();
    std::int64_t volume = 0;
    bool tracked = start();
    while (tracked && now_.size() > 0) {
      ++rounds_;
      widest_ = std::max(widest_, static_cast<std::int64_t>(now_.size()));
      tracked = round(volume, labels);
      std::swap(now_, next_);
    }
    if (!tracked || volume != bound_) {
      labels.resize(cells_before);
      return false;
    }
    if (counts != nullptr) {
      counts->made = made_;
      counts->ended = ended_;
      counts->rounds = rounds_;
      counts->widest = widest_;
      counts->mixed = static_cast<std::int64_t>(labels.size() - cells_before) / (2 * g_.n);
    }
    return true;
  }

 private:
  // The cells a worker follows at least in a round that goes to the pool:
  // a cell takes some microseconds, about what waking a thread of the pool
  // costs, so rounds of fewer cells than this per worker run on fewer
  // workers, and those of fewer than twice this on the calling thread.
  static constexpr std::size_t cells_per_worker = 4;

  // The one cell of the added points: the point where the tropical
  // hyperplanes min_k (x_k + e_ik / d_i) meet is x_k = the least assignment
  // of the offsets without column k.
  bool start() {
    const int n = g_.n;
    const auto m = static_cast<std::size_t>(n);
    std::vector<double> gamma(m * (m + 1)), minor(m * m), x(m + 1);
    for (int i = 0; i < n; ++i)
      for (int k = 0; k <= n; ++k)
        gamma[static_cast<std::size_t>(i) * (m + 1) + static_cast<std::size_t>(k)] =
            g_.w0[static_cast<std::size_t>(g_.added(i, k))] /
            g_.degree[static_cast<std::size_t>(i)];
    for (int k = 0; k <= n; ++k) {
      for (int i = 0; i < n; ++i)
        for (int c = 0, j = 0; c <= n; ++c)
          if (c != k)
            minor[static_cast<std::size_t>(i) * m + static_cast<std::size_t>(j++)] =
                gamma[static_cast<std::size_t>(i) * (m + 1) + static_cast<std::size_t>(c)];
      x[static_cast<std::size_t>(k)] = least_assignments::least_assignment(n, minor);
    }
    int* edge = scratch_.edge(0);
    for (int i = 0; i < n; ++i) {
      int first = -1, second = -1;
      auto value = [&](int k) {
        return x[static_cast<std::size_t>(k)] +
               gamma[static_cast<std::size_t>(i) * (m + 1) + static_cast<std::size_t>(k)];
      };
      for (int k = 0; k <= n; ++k) {
        if (first < 0 || value(k) < value(first)) {
          second = first;
          first = k;
        } else if (second < 0 || value(k) < value(second)) {
          second = k;
        }
      }
      edge[2 * i] = g_.added(i, std::min(first, second));
      edge[2 * i + 1] = g_.added(i, std::max(first, second));
    }
    const std::int64_t det = normal(g_, edge, scratch_.matrix(0), scratch_.alpha(0));
    if (det != bound_) return false;
    now_.resize(1);
    now_.set(0, edge, scratch_.alpha(0), -infinity, det);
    made_ = 1;
    return true;
  }

  // Follows the cells of now_ and takes in their outcomes: the volumes of
  // those that ended are summed and the labels of those of real points
  // alone appended; the cells beyond not made before go on next_. A cell
  // that several parents make is born at the event of the parent taken in
  // first: of the earliest round, the first in that round's order. Its
  // birth enters only the checks of follow, which give up or not; the
  // cells made do not depend on it. False on a give-up or when the cells
  // made pass the bound.
  bool round(std::int64_t& volume, std::vector<integer>& labels) {
    const std::size_t count = now_.size();
    outcomes_.resize(count);
    beyond_.resize(2 * count);
    const auto workers =
        static_cast<unsigned>(std::min<std::size_t>(workers_, count / cells_per_worker));
    if (workers < 2) {
      // With worker 0's scratch: inside a running loop, the number of this
      // thread's worker is that loop's.
      for (std::size_t c = 0; c < count; ++c)
        outcomes_[c] = follow(g_, now_, c, scratch_, 0, beyond_);
    } else {
      parallel_jobs::for_each(count, workers, [&](std::size_t c, unsigned w) {
        outcomes_[c] = follow(g_, now_, c, scratch_, w, beyond_);
      });
    }
    next_.clear();
    for (std::size_t c = 0; c < count; ++c) {
      const int got = outcomes_[c];
      if (got == gave_up) return false;
      if (got == ended) {
        ++ended_;
        volume += now_.det[c];
        const int* cell = now_.edges_of(c);
        if (std::all_of(cell, cell + now_.width, [&](int p) { return p < g_.real; }))
          labels.insert(labels.end(), cell, cell + now_.width);
        continue;
      }
      for (std::size_t k = 2 * c; k < 2 * c + static_cast<std::size_t>(got); ++k) {
        if (seen(beyond_.edges_of(k))) continue;
        if (++made_ > 64 * bound_ + 4096) return false;
        next_.push(beyond_, k);
      }
    }
    return true;
  }

  // The hash of the 2 n labels of a cell (FNV-1a over the labels).
  std::uint64_t hash(const int* key) const {
    std::uint64_t h = 1469598103934665603ULL;
    for (int k = 0; k < 2 * g_.n; ++k)
      h = (h ^ static_cast<std::uint64_t>(key[k])) * 1099511628211ULL;
    return h;
  }

  // Whether the cell of the given edges was made before; records it when
  // not.
  bool seen(const int* edge) {
    const std::size_t size = 2 * static_cast<std::size_t>(g_.n);
    const std::uint64_t h = hash(edge);
    const std::size_t count = keys_.size() / size;
    if (2 * (count + 1) > table_.size()) grow();
    const std::size_t mask = table_.size() - 1;
    for (std::size_t slot = h & mask;; slot = (slot + 1) & mask) {
      const std::int64_t entry = table_[slot];
      if (entry < 0) {
        table_[slot] = static_cast<std::int64_t>(count);
        keys_.insert(keys_.end(), edge, edge + size);
        return false;
      }
      if (std::equal(
              edge, edge + size,
              keys_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(entry) * size)))
        return true;
    }
  }

  void grow() {
    const std::size_t size = 2 * static_cast<std::size_t>(g_.n);
    std::vector<std::int64_t> table(std::max<std::size_t>(1024, 2 * table_.size()), -1);
    const std::size_t mask = table.size() - 1;
    for (std::size_t c = 0; c < keys_.size() / size; ++c) {
      std::size_t slot = hash(keys_.data() + c * size) & mask;
      while (table[slot] >= 0) slot = (slot + 1) & mask;
      table[slot] = static_cast<std::int64_t>(c);
    }
    table_.swap(table);
  }

  const geometry g_;
  const std::int64_t bound_;
  const unsigned workers_;
  scratch scratch_;
  // The cells of the round, those of the next, the cells beyond the events
  // of the round (two slots per cell) and the outcomes (one per cell),
  // kept from round to round.
  cell_row now_, next_, beyond_;
  std::vector<int> outcomes_;
  std::int64_t made_ = 0, ended_ = 0, rounds_ = 0, widest_ = 0;
  std::vector<int> keys_;
  std::vector<std::int64_t> table_;
};

}  // namespace

bool find_cells(integer dim, integer nsup, const ivector& mixture, const ivector& sup_start,
                const vecvec& points, const fvector& lifting, std::vector<integer>& labels,
                tracking_counts* counts) {
  const std::int64_t bound = bezout_bound(dim, nsup, mixture, sup_start, points);
  if (bound == 0) return false;
  tracker t(dim, sup_start, points, lifting, bound);
  return t.run(labels, counts);
}

bool mixedvol(integer dim, integer nsup, integer cs, const ivector& mixture,
              const ivector& sup_start, const vecvec& points, const fvector& lifting,
              cell_stack::cellstack& cells, integer& cell_count, integer& volume,
              mixed_volume::search_counts* counts) {
  const std::int64_t bound = bezout_bound(dim, nsup, mixture, sup_start, points);
  if (bound == 0 || bound > route_bound) return false;
  std::vector<integer> all;
  tracking_counts work;
  tracker t(dim, sup_start, points, lifting, bound);
  if (!t.run(all, &work)) return false;
  support_order::push_in_search_order(dim, nsup, cs, mixture, points, all, cells, cell_count,
                                      volume);
  if (counts != nullptr) counts->tracked = work.made;
  return true;
}

}  // namespace quellix::cell_tracking
