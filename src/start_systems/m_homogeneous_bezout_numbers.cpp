/*
 * Counts roots from degrees in two ways and searches for a partition of the unknowns with a small
 * count. evaluate enumerates disjoint choices of equations recursively, while the bezout_number
 * forms for a given partition pass the degree table and the cardinalities to a permanent routine.
 * pb grows one partition unknown by unknown and values the partial ones with evaluate. The search
 * forms of bezout_number share exhaustive_search, which hands its best value to the permanent as a
 * bound and keeps a partition only when it gets below that bound.
 */
#include "start_systems/m_homogeneous_bezout_numbers.hpp"

#include <cstdint>
#include <optional>
#include <vector>

#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "start_systems/degrees_in_sets_of_unknowns.hpp"

namespace quellix::m_homogeneous_bezout_numbers {

namespace {

using arithmetic = standard_integer_linear_solvers::arithmetic;

std::int64_t times(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_mul_overflow(a, b, &r)) arithmetic::overflow();
  return r;
}

std::int64_t plus(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r)) arithmetic::overflow();
  return r;
}

// The enumeration of evaluate over one degree table: the equations of set j
// are chosen as combinations in increasing order, set after set, and a
// partial product 0 abandons its branch. Sums and products are exact in 64
// bits; only the result must fit in 32.
class evaluation {
 public:
  evaluation(const partition& z, natural m, const poly_sys& p)
      : d_(degrees_in_sets_of_unknowns::degree_table(p, z)),
        n_(static_cast<natural>(p.length())),
        m_(m),
        first_set_(z.first()),
        first_equation_(p.first()),
        k_(static_cast<std::size_t>(m) + 1, 0),
        used_(static_cast<std::size_t>(n_) + 1, false),
        chosen_(static_cast<std::size_t>(m) + 1) {
    for (natural j = 1; j <= m; ++j) k_[j] = sets_of_unknowns::extent_of(z(first_set_ + j - 1));
  }

  // The sum builds up in res_, which is not reset here, so an object serves one call.
  natural value() {
    if (m_ < 1) return 1;
    open(1);
    return arithmetic::fit(res_);
  }

 private:
  void open(natural j) {
    if (k_[j] > n_) return;
    if (k_[j] == 0)
      close(j);
    else
      choose(j, 1, k_[j]);
  }

  // Picks the remaining left equations for set j from positions from..n_ and calls close while the
  // choice is still marked in used_, so that later sets skip those equations. The loop ends where
  // too few positions remain: with n_ = 4 and left = 2, e stops at 3.
  void choose(natural j, natural from, natural left) {
    if (left == 0) {
      close(j);
      return;
    }
    for (natural e = from; e <= n_ && n_ - e + 1 >= left; ++e) {
      if (used_[e]) continue;
      used_[e] = true;
      chosen_[j].push_back(e);
      choose(j, e + 1, left - 1);
      chosen_[j].pop_back();
      used_[e] = false;
    }
  }

  // Multiplies the degrees of the equations chosen for set j. acc_ carries the product of the sets
  // before j, so it is extended for the deeper sets and restored for the next choice. For two sets
  // of one unknown each and degree rows (2, 1) and (1, 3), the choices add 2 * 3 and 1 * 1, giving
  // 7.
  void close(natural j) {
    std::int64_t prod = 1;
    for (natural e : chosen_[j])
      prod = times(prod, d_(first_equation_ + e - 1, first_set_ + j - 1));
    if (j == m_) {
      res_ = plus(res_, times(prod, acc_));
      return;
    }
    if (prod == 0) return;
    const std::int64_t saved = acc_;
    acc_ = times(acc_, prod);
    open(j + 1);
    acc_ = saved;
  }

  standard_integer_matrices::matrix d_;
  natural n_, m_;
  integer first_set_, first_equation_;
  std::vector<natural> k_;
  std::vector<bool> used_;
  std::vector<std::vector<natural>> chosen_;
  std::int64_t acc_ = 1, res_ = 0;
};

// The set of the unknowns 1..n.
sets_of_unknowns::set all_unknowns(natural n) {
  sets_of_unknowns::set s = sets_of_unknowns::create(n);
  for (natural k = 1; k <= n; ++k) sets_of_unknowns::add(s, k);
  return s;
}

// What an exhaustive search stops at.
struct stops {
  std::optional<natural> max;  // the number of partitions evaluated
  std::optional<natural> min;  // the best value
};

// The exhaustive search; when z is given it receives the best partition and
// m its number of sets.
natural exhaustive_search(const poly_sys& p, stops when, natural* m, partition* z) {
  natural b = total_degree(p);
  const auto n = static_cast<natural>(p.length());
  sets_of_unknowns::set s = all_unknowns(n);
  bool found = false;
  if (n > 0) {
    natural count = 0;
    partitions_of_sets_of_unknowns::enumerate_partitions(
        s, [&](const partition& candidate, natural sets) {
          // A result of b or more may be a sum cut short at the bound, so only a v below b is
          // exact and may replace it.
          const natural v = bezout_number(p, candidate, b);
          if (v < b) {
            b = v;
            found = true;
            if (z != nullptr) {
              *m = sets;
              *z = partitions_of_sets_of_unknowns::create(candidate);
            }
          }
          // Counting after the evaluation means that the first partition is evaluated even when
          // max is 0 or b already meets min.
          ++count;
          return !((when.max && count >= *when.max) || (when.min && b <= *when.min));
        });
  }
  if (z != nullptr && !found) {
    partitions_of_sets_of_unknowns::clear(*z);
    *m = 0;
    if (!z->empty()) {
      (*z)(z->first()) = s;
      *m = 1;
    }
  }
  return b;
}

}  // namespace

// The product is narrowed only at the end, so degrees 70000, 70000 and 0 give 0 although the
// partial product exceeds 32 bits.
natural total_degree(const poly_sys& p) {
  std::int64_t r = 1;
  for (const auto& f : p) r = times(r, standard_complex_polynomials::degree(f));
  return arithmetic::fit(r);
}

standard_integer_vectors::vector cardinalities(const partition& z) {
  standard_integer_vectors::vector k(z.first(), z.last());
  for (integer j = z.first(); j <= z.last(); ++j)
    k.unchecked(j) = sets_of_unknowns::extent_of(z(j));
  return k;
}

natural evaluate(const partition& z, natural m, const poly_sys& p) {
  // The last index is formed in 64 bits so that a large m cannot wrap before the comparison.
  if (m > 0 && (z.empty() || std::int64_t{z.first()} + m - 1 > z.last()))
    throw constraint_error("more sets than the partition holds");
  return evaluation(z, m, p).value();
}

natural bezout_number(const poly_sys& p, const partition& z) {
  return standard_integer_linear_solvers::per(degrees_in_sets_of_unknowns::degree_table(p, z),
                                              cardinalities(z));
}

natural bezout_number(const poly_sys& p, const partition& z, natural max) {
  return standard_integer_linear_solvers::per(degrees_in_sets_of_unknowns::degree_table(p, z),
                                              cardinalities(z), max);
}

void pb(const poly_sys& p, natural& b, natural& m, partition& z) {
  const auto n = static_cast<natural>(p.length());
  partition w(1, n), best(1, n);
  natural mw = 0, mb = 0;
  b = total_degree(p);
  for (natural i = 1; i <= n; ++i) {
    for (natural j = 1; j <= mw; ++j) {
      sets_of_unknowns::add(w(j), i);
      const natural v = evaluate(w, mw, p);
      // At j = 1, b still belongs to a partition without unknown i, so it is no fair bound and the
      // first placement replaces it unconditionally. Later placements must be strictly smaller, so
      // a tie keeps the earlier set.
      if (j == 1 || v < b) {
        best = partitions_of_sets_of_unknowns::create(w);
        mb = mw;
        b = v;
      }
      sets_of_unknowns::remove(w(j), i);
    }
    w(mw + 1) = sets_of_unknowns::create(n);
    sets_of_unknowns::add(w(mw + 1), i);
    const natural v = evaluate(w, mw + 1, p);
    if (v < b) {
      best = partitions_of_sets_of_unknowns::create(w);
      mb = mw + 1;
      b = v;
    }
    // Starting again from best drops the trial set when it did not win. mw grows by at most one
    // per unknown, which keeps mw + 1 within 1..n.
    w = partitions_of_sets_of_unknowns::create(best);
    mw = mb;
  }
  z = std::move(best);
  m = mb;
}

natural bezout_number(const poly_sys& p) { return exhaustive_search(p, {}, nullptr, nullptr); }

natural bezout_number(natural max, const poly_sys& p) {
  return exhaustive_search(p, {max, std::nullopt}, nullptr, nullptr);
}

natural bezout_number(const poly_sys& p, natural min) {
  return exhaustive_search(p, {std::nullopt, min}, nullptr, nullptr);
}

natural bezout_number(natural max, const poly_sys& p, natural min) {
  return exhaustive_search(p, {max, min}, nullptr, nullptr);
}

void bezout_number(const poly_sys& p, natural& b, natural& m, partition& z) {
  b = exhaustive_search(p, {}, &m, &z);
}

void bezout_number(natural max, const poly_sys& p, natural& b, natural& m, partition& z) {
  b = exhaustive_search(p, {max, std::nullopt}, &m, &z);
}

void bezout_number(const poly_sys& p, natural min, natural& b, natural& m, partition& z) {
  b = exhaustive_search(p, {std::nullopt, min}, &m, &z);
}

void bezout_number(natural max, const poly_sys& p, natural min, natural& b, natural& m,
                   partition& z) {
  b = exhaustive_search(p, {max, min}, &m, &z);
}

}  // namespace quellix::m_homogeneous_bezout_numbers
