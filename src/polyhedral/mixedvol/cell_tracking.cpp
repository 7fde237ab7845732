#include "polyhedral/mixedvol/cell_tracking.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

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

// The least sum of cost(i, s(i)) over the bijections s of 0..n-1 (cost
// row-major), by the method of potentials.
double least_assignment(int n, const std::vector<double>& cost) {
  std::vector<double> u(static_cast<std::size_t>(n) + 1, 0.0), v(u), least(u);
  std::vector<int> row_of(static_cast<std::size_t>(n) + 1, 0), way(row_of);
  std::vector<bool> used(static_cast<std::size_t>(n) + 1);
  auto at = [&](int i, int j) { return cost[static_cast<std::size_t>((i - 1) * n + (j - 1))]; };
  for (int i = 1; i <= n; ++i) {
    row_of[0] = i;
    int j0 = 0;
    std::fill(least.begin(), least.end(), infinity);
    std::fill(used.begin(), used.end(), false);
    do {
      used[static_cast<std::size_t>(j0)] = true;
      const int i0 = row_of[static_cast<std::size_t>(j0)];
      double delta = infinity;
      int j1 = 0;
      for (int j = 1; j <= n; ++j) {
        const auto sj = static_cast<std::size_t>(j);
        if (used[sj]) continue;
        const double reduced = at(i0, j) - u[static_cast<std::size_t>(i0)] - v[sj];
        if (reduced < least[sj]) {
          least[sj] = reduced;
          way[sj] = j0;
        }
        if (least[sj] < delta) {
          delta = least[sj];
          j1 = j;
        }
      }
      for (int j = 0; j <= n; ++j) {
        const auto sj = static_cast<std::size_t>(j);
        if (used[sj]) {
          u[static_cast<std::size_t>(row_of[sj])] += delta;
          v[sj] -= delta;
        } else {
          least[sj] -= delta;
        }
      }
      j0 = j1;
    } while (row_of[static_cast<std::size_t>(j0)] != 0);
    do {
      const int j1 = way[static_cast<std::size_t>(j0)];
      row_of[static_cast<std::size_t>(j0)] = row_of[static_cast<std::size_t>(j1)];
      j0 = j1;
    } while (j0 != 0);
  }
  double sum = 0.0;
  for (int j = 1; j <= n; ++j) sum += at(row_of[static_cast<std::size_t>(j)], j);
  return sum;
}

struct gave_up {};

class tracker {
 public:
  tracker(integer dim, const ivector& sup_start, const vecvec& points, const fvector& lifting,
          std::int64_t bound)
      : n_(static_cast<int>(dim)), bound_(bound) {
    const auto n = static_cast<std::size_t>(n_);
    real_ = static_cast<int>(sup_start(dim));
    const std::size_t total = static_cast<std::size_t>(real_) + n * (n + 1);
    coordinates_.assign(total * n, 0.0);
    w0_.assign(total, 0.0);
    w1_.assign(total, 0.0);
    members_.resize(n);
    degree_.assign(n, 0);
    for (int i = 0; i < n_; ++i) {
      degree_[static_cast<std::size_t>(i)] = static_cast<int>(degree_of(dim, i, sup_start, points));
      for (integer q = sup_start(i); q < sup_start(i + 1); ++q) {
        for (int c = 0; c < n_; ++c)
          coordinates_[static_cast<std::size_t>(q) * n + static_cast<std::size_t>(c)] =
              static_cast<double>((*points(q))(c));
        w0_[static_cast<std::size_t>(q)] = lifting(q);
        members_[static_cast<std::size_t>(i)].push_back(static_cast<int>(q));
      }
    }
    // The vertices of d_i D, lifted at mu + an offset: point k of them is
    // the origin for k = 0, d_i times unit vector k otherwise.
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    for (int i = 0; i < n_; ++i)
      for (int k = 0; k <= n_; ++k) {
        const int p = added(i, k);
        if (k > 0)
          coordinates_[static_cast<std::size_t>(p) * n + static_cast<std::size_t>(k - 1)] =
              degree_[static_cast<std::size_t>(i)];
        w0_[static_cast<std::size_t>(p)] = next_offset(state);
        w1_[static_cast<std::size_t>(p)] = 1.0;
        members_[static_cast<std::size_t>(i)].push_back(p);
      }
    matrix_.resize(n * n);
    alpha_.resize(2 * n);
    edge_.resize(2 * n);
  }

  bool run(std::vector<integer>& labels, tracking_counts* counts) {
    const std::size_t cells_before = labels.size();
    try {
      start();
      std::int64_t volume = 0;
      while (!stack_edges_.empty()) {
        pop();
        follow(volume, labels);
      }
      if (volume != bound_) {
        labels.resize(cells_before);
        return false;
      }
      if (counts != nullptr) {
        counts->made = made_;
        counts->ended = ended_;
        counts->mixed = static_cast<std::int64_t>(labels.size() - cells_before) / (2 * n_);
      }
      return true;
    } catch (const gave_up&) {
      labels.resize(cells_before);
      return false;
    }
  }

 private:
  int added(int i, int k) const { return real_ + i * (n_ + 1) + k; }
  const double* point(int p) const {
    return coordinates_.data() + static_cast<std::size_t>(p) * static_cast<std::size_t>(n_);
  }
  double dot(int p, const double* x) const {
    const double* c = point(p);
    double s = 0.0;
    for (int k = 0; k < n_; ++k) s += c[k] * x[k];
    return s;
  }

  // The normal of the cell edge_ as alpha0 + mu alpha1 into alpha_ (its two
  // halves) and the determinant of its edge matrix, rounded; 0 when the
  // edges are dependent.
  std::int64_t normal() {
    const auto n = static_cast<std::size_t>(n_);
    double* a0 = alpha_.data();
    double* a1 = alpha_.data() + n;
    for (int i = 0; i < n_; ++i) {
      const int p = edge_[2 * static_cast<std::size_t>(i)];
      const int q = edge_[2 * static_cast<std::size_t>(i) + 1];
      for (int c = 0; c < n_; ++c)
        matrix_[static_cast<std::size_t>(i) * n + static_cast<std::size_t>(c)] =
            point(p)[c] - point(q)[c];
      a0[i] = w0_[static_cast<std::size_t>(q)] - w0_[static_cast<std::size_t>(p)];
      a1[i] = w1_[static_cast<std::size_t>(q)] - w1_[static_cast<std::size_t>(p)];
    }
    double det = 1.0;
    for (int k = 0; k < n_; ++k) {
      int best = k;
      for (int i = k + 1; i < n_; ++i)
        if (std::abs(matrix_[static_cast<std::size_t>(i) * n + static_cast<std::size_t>(k)]) >
            std::abs(matrix_[static_cast<std::size_t>(best) * n + static_cast<std::size_t>(k)]))
          best = i;
      double* rk = matrix_.data() + static_cast<std::size_t>(k) * n;
      if (best != k) {
        std::swap_ranges(rk, rk + n, matrix_.data() + static_cast<std::size_t>(best) * n);
        std::swap(a0[k], a0[best]);
        std::swap(a1[k], a1[best]);
        det = -det;
      }
      const double pivot = rk[k];
      if (std::abs(pivot) < 1.0E-10) return 0;
      det *= pivot;
      for (int i = k + 1; i < n_; ++i) {
        double* ri = matrix_.data() + static_cast<std::size_t>(i) * n;
        const double f = ri[k] / pivot;
        if (f == 0.0) continue;
        for (int c = k; c < n_; ++c) ri[c] -= f * rk[c];
        a0[i] -= f * a0[k];
        a1[i] -= f * a1[k];
      }
    }
    for (int k = n_ - 1; k >= 0; --k) {
      const double* rk = matrix_.data() + static_cast<std::size_t>(k) * n;
      double s0 = a0[k], s1 = a1[k];
      for (int c = k + 1; c < n_; ++c) {
        s0 -= rk[c] * a0[c];
        s1 -= rk[c] * a1[c];
      }
      a0[k] = s0 / rk[k];
      a1[k] = s1 / rk[k];
    }
    const double rounded = std::round(det);
    if (rounded == 0.0) return 0;
    if (std::abs(det - rounded) > 1.0E-6 * std::max(1.0, std::abs(det))) throw gave_up{};
    for (std::size_t k = 0; k < 2 * n; ++k)
      if (!std::isfinite(alpha_[k])) throw gave_up{};
    return static_cast<std::int64_t>(std::abs(rounded));
  }

  // The one cell of the added points: the point where the tropical
  // hyperplanes min_k (x_k + e_ik / d_i) meet is x_k = the least assignment
  // of the offsets without column k.
  void start() {
    const auto n = static_cast<std::size_t>(n_);
    std::vector<double> gamma(n * (n + 1)), minor(n * n), x(n + 1);
    for (int i = 0; i < n_; ++i)
      for (int k = 0; k <= n_; ++k)
        gamma[static_cast<std::size_t>(i) * (n + 1) + static_cast<std::size_t>(k)] =
            w0_[static_cast<std::size_t>(added(i, k))] / degree_[static_cast<std::size_t>(i)];
    for (int k = 0; k <= n_; ++k) {
      for (int i = 0; i < n_; ++i)
        for (int c = 0, j = 0; c <= n_; ++c)
          if (c != k)
            minor[static_cast<std::size_t>(i) * n + static_cast<std::size_t>(j++)] =
                gamma[static_cast<std::size_t>(i) * (n + 1) + static_cast<std::size_t>(c)];
      x[static_cast<std::size_t>(k)] = least_assignment(n_, minor);
    }
    for (int i = 0; i < n_; ++i) {
      int first = -1, second = -1;
      auto value = [&](int k) {
        return x[static_cast<std::size_t>(k)] +
               gamma[static_cast<std::size_t>(i) * (n + 1) + static_cast<std::size_t>(k)];
      };
      for (int k = 0; k <= n_; ++k) {
        if (first < 0 || value(k) < value(first)) {
          second = first;
          first = k;
        } else if (second < 0 || value(k) < value(second)) {
          second = k;
        }
      }
      edge_[2 * static_cast<std::size_t>(i)] = added(i, std::min(first, second));
      edge_[2 * static_cast<std::size_t>(i) + 1] = added(i, std::max(first, second));
    }
    const std::int64_t det = normal();
    if (det != bound_) throw gave_up{};
    push(-infinity, det);
  }

  // Follows the cell taken off the stack to its next event: at none it is
  // a cell of the end (its labels go out when its points are all real);
  // otherwise the edges beyond the event go on the stack.
  void follow(std::int64_t& volume, std::vector<integer>& labels) {
    const auto n = static_cast<std::size_t>(n_);
    const double* a0 = alpha_.data();
    const double* a1 = alpha_.data() + n;
    double best = infinity, second = infinity;
    int entering = -1, support = -1;
    for (int j = 0; j < n_; ++j) {
      const int p = edge_[2 * static_cast<std::size_t>(j)];
      const int q = edge_[2 * static_cast<std::size_t>(j) + 1];
      const double b0 = dot(p, a0) + w0_[static_cast<std::size_t>(p)];
      const double b1 = dot(p, a1) + w1_[static_cast<std::size_t>(p)];
      for (const int r : members_[static_cast<std::size_t>(j)]) {
        if (r == p || r == q) continue;
        const double s0 = dot(r, a0) + w0_[static_cast<std::size_t>(r)] - b0;
        const double s1 = dot(r, a1) + w1_[static_cast<std::size_t>(r)] - b1;
        const double scale = 1.0 + std::abs(s0) + std::abs(b0);
        if (std::abs(s1) <= tolerance * (1.0 + std::abs(b1))) {
          if (s0 <= tolerance * scale) throw gave_up{};
          continue;
        }
        if (birth_ > -infinity) {
          const double at_birth = s0 + birth_ * s1;
          if (at_birth < -tolerance * (scale + std::abs(birth_ * s1))) throw gave_up{};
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
    if (entering < 0) {
      ++ended_;
      volume += det_;
      bool real = true;
      for (std::size_t k = 0; k < 2 * n; ++k) real = real && edge_[k] < real_;
      if (real)
        for (std::size_t k = 0; k < 2 * n; ++k) labels.push_back(edge_[k]);
      return;
    }
    if (birth_ > -infinity && best - birth_ <= tolerance * (1.0 + std::abs(best))) throw gave_up{};
    if (second - best <= tolerance * (1.0 + std::abs(best))) throw gave_up{};
    const std::size_t at = 2 * static_cast<std::size_t>(support);
    const int p = edge_[at], q = edge_[at + 1];
    bool beyond = false;
    for (const int leaving : {p, q}) {
      const int staying = leaving == p ? q : p;
      edge_[at] = std::min(staying, entering);
      edge_[at + 1] = std::max(staying, entering);
      const std::int64_t det = normal();
      if (det != 0) {
        const double slope =
            dot(leaving, alpha_.data() + n) + w1_[static_cast<std::size_t>(leaving)] -
            dot(staying, alpha_.data() + n) - w1_[static_cast<std::size_t>(staying)];
        if (std::abs(slope) <= tolerance * (1.0 + std::abs(slope))) throw gave_up{};
        if (slope > 0.0) {
          beyond = true;
          if (!seen()) push(best, det);
        }
      }
      edge_[at] = p;
      edge_[at + 1] = q;
    }
    if (!beyond) throw gave_up{};
  }

  // The hash of the 2 n labels of a cell (FNV-1a over the labels).
  std::uint64_t hash(const int* key) const {
    std::uint64_t h = 1469598103934665603ULL;
    for (int k = 0; k < 2 * n_; ++k)
      h = (h ^ static_cast<std::uint64_t>(key[k])) * 1099511628211ULL;
    return h;
  }

  // Whether the cell edge_ was made before; records it when not.
  bool seen() {
    const std::size_t size = 2 * static_cast<std::size_t>(n_);
    const std::uint64_t h = hash(edge_.data());
    const std::size_t count = keys_.size() / size;
    if (2 * (count + 1) > table_.size()) grow();
    const std::size_t mask = table_.size() - 1;
    for (std::size_t slot = h & mask;; slot = (slot + 1) & mask) {
      const std::int64_t entry = table_[slot];
      if (entry < 0) {
        table_[slot] = static_cast<std::int64_t>(count);
        keys_.insert(keys_.end(), edge_.begin(), edge_.end());
        return false;
      }
      if (std::equal(
              edge_.begin(), edge_.end(),
              keys_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(entry) * size)))
        return true;
    }
  }

  void grow() {
    const std::size_t size = 2 * static_cast<std::size_t>(n_);
    std::vector<std::int64_t> table(std::max<std::size_t>(1024, 2 * table_.size()), -1);
    const std::size_t mask = table.size() - 1;
    for (std::size_t c = 0; c < keys_.size() / size; ++c) {
      std::size_t slot = hash(keys_.data() + c * size) & mask;
      while (table[slot] >= 0) slot = (slot + 1) & mask;
      table[slot] = static_cast<std::int64_t>(c);
    }
    table_.swap(table);
  }

  void push(double birth, std::int64_t det) {
    if (++made_ > 64 * bound_ + 4096) throw gave_up{};
    stack_edges_.insert(stack_edges_.end(), edge_.begin(), edge_.end());
    stack_alpha_.insert(stack_alpha_.end(), alpha_.begin(), alpha_.end());
    stack_birth_.push_back(birth);
    stack_det_.push_back(det);
  }

  void pop() {
    const std::size_t size = 2 * static_cast<std::size_t>(n_);
    std::copy(stack_edges_.end() - static_cast<std::ptrdiff_t>(size), stack_edges_.end(),
              edge_.begin());
    std::copy(stack_alpha_.end() - static_cast<std::ptrdiff_t>(size), stack_alpha_.end(),
              alpha_.begin());
    stack_edges_.resize(stack_edges_.size() - size);
    stack_alpha_.resize(stack_alpha_.size() - size);
    birth_ = stack_birth_.back();
    det_ = stack_det_.back();
    stack_birth_.pop_back();
    stack_det_.pop_back();
  }

  int n_;
  std::int64_t bound_;
  int real_ = 0;
  std::vector<double> coordinates_, w0_, w1_;
  std::vector<std::vector<int>> members_;
  std::vector<int> degree_;
  std::vector<double> matrix_, alpha_;
  std::vector<int> edge_;
  double birth_ = 0.0;
  std::int64_t det_ = 0, made_ = 0, ended_ = 0;
  std::vector<int> stack_edges_, keys_;
  std::vector<double> stack_alpha_, stack_birth_;
  std::vector<std::int64_t> stack_det_, table_;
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
