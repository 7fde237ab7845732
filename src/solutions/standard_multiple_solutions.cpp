#include "solutions/standard_multiple_solutions.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "numbers/errors.hpp"
#include "numbers/parallel_jobs.hpp"
#include "solutions/generic_solution_diagnostics.hpp"

namespace quellix::standard_multiple_solutions {

using namespace standard_complex_solutions::list_of_solutions;
using standard_complex_solutions::link_to_solution;
using standard_complex_solutions::records;

namespace {

// Every record is there and holds coordinates 1..n.
void require_dimension(const solution_list& sols, natural n) {
  for (const solution& s : records(sols))
    if (n > 0 && (s.v.first() > 1 || s.v.last() < n))
      throw constraint_error("fewer coordinates than compared");
}

// Builds the kept copies in (first, last) while the input is scanned; when
// anything raises, the copies made so far are released and the input stays.
template <class Keep>
void thin_out(solution_list& sols, Keep keep) {
  solution_list first;
  solution_list last;
  try {
    for (const solution& s : records(sols))
      if (keep(first, s)) standard_complex_solutions::append(first, last, s);
  } catch (...) {
    standard_complex_solutions::deep_clear(first);
    throw;
  }
  standard_complex_solutions::deep_clear(sols);
  sols = first;
}

// The size up to which the parts of two coordinates have a difference in
// range.
constexpr double largest_part = 0x1p1022;

bool in_range(double part) { return std::fabs(part) <= largest_part; }

// The merge of merge_multiple_solutions on records indexed by index, all of
// them: the first kept record equal to a record is the smallest kept
// position among its neighbours equal to it. The earliest neighbour equal
// to each record, kept or not, is found for all records at once on
// workers; only where that one is not kept is the search made again, in
// order, among the kept ones.
void merge_indexed(solution_list& sols, const std::vector<const solution*>& points,
                   const near_solutions& index, double tol, unsigned workers) {
  const std::size_t count = points.size();
  const auto first_equal = [&](std::size_t j, const auto& admits) {
    const solution& s = *points[j];
    std::size_t first = count;
    index.near(s.v, [&](integer k) {
      const auto r = static_cast<std::size_t>(k - 1);
      if (r < j && r < first && admits(r) && equal(s.n, tol, points[r]->v, s.v)) first = r;
    });
    return first;
  };
  std::vector<std::size_t> earliest(count);
  parallel_jobs::for_each(count, workers, [&](std::size_t j, unsigned) {
    earliest[j] = first_equal(j, [](std::size_t) { return true; });
  });
  std::vector<integer> m(count);
  std::vector<bool> kept(count, false);
  for (std::size_t j = 0; j < count; ++j) {
    std::size_t first = earliest[j];
    if (first < count && !kept[first])
      first = first_equal(j, [&](std::size_t r) { return static_cast<bool>(kept[r]); });
    if (first == count) {
      kept[j] = true;
      m[j] = points[j]->m;
    } else if (m[first] < points[j]->m) {
      m[first] = points[j]->m;
    }
  }
  // The kept records in order: one that the list alone holds is kept
  // itself, any other is copied; the multiplicities are set and the list
  // released once all are linked.
  solution_list first, last;
  try {
    std::size_t j = 0;
    for (const link_to_solution& ls : items(sols))
      if (kept[j++])
        standard_complex_solutions::append(
            first, last, ls.use_count() == 1 ? ls : standard_complex_solutions::new_copy(*ls));
  } catch (...) {
    standard_complex_solutions::shallow_clear(first);
    throw;
  }
  std::size_t j = 0;
  for (solution& r : records(first)) {
    while (!kept[j]) ++j;
    r.m = m[j++];
  }
  standard_complex_solutions::deep_clear(sols);
  sols = first;
}

// Whether x has the coordinates 1..n, all in range.
bool fits(const vector& x, integer n) {
  if (x.first() != 1 || x.last() != n) return false;
  for (const auto& c : x)
    if (!in_range(c.re) || !in_range(c.im)) return false;
  return true;
}

}  // namespace

near_solutions::near_solutions(const solution_array& sa, double tol) : tol_(tol) {
  std::vector<const solution*> points;
  points.reserve(static_cast<std::size_t>(sa.length()));
  for (const auto& ls : sa) points.push_back(&standard_complex_solutions::record(ls));
  index(points);
}

near_solutions::near_solutions(const solution_list& sols, double tol) : tol_(tol) {
  std::vector<const solution*> points;
  for (const solution& s : records(sols)) points.push_back(&s);
  index(points);
}

near_solutions::near_solutions(const std::vector<const solution*>& points, double tol) : tol_(tol) {
  index(points);
}

bool near_solutions::searchable(const vector& x) const { return exact_ > 0 && fits(x, n_); }

bool near_solutions::indexable(const solution& s, integer n) {
  return n >= 1 && s.n == n && fits(s.v, n);
}

double near_solutions::window(double size) const {
  // Each part of a point equal to x differs from x's by at most tol / (1 -
  // eps) before rounding, so the exact keys by at most W tol (1 + eps); each
  // computed key lies within 2n + 1 roundings, a few units in the last place
  // of its weighted size, of its exact one, and the other point's size
  // exceeds x's by at most the bound. Twice the bound and four times the
  // rounding cover both.
  const double bound = 2.0 * weights_ * tol_;
  const double terms = 2.0 * static_cast<double>(n_ + 1);
  return bound + 4.0 * terms * std::numeric_limits<double>::epsilon() * (size + bound);
}

void near_solutions::index(const std::vector<const solution*>& points) {
  if (points.empty() || !(tol_ >= 0.0)) return;
  n_ = points.front()->n;
  if (n_ < 1) return;
  for (const solution* s : points) {
    if (!indexable(*s, n_)) break;
    ++exact_;
  }
  for (integer q = 0; q < 2 * n_; ++q) weights_ += key_weight(q);
  sorted_.reserve(static_cast<std::size_t>(exact_));
  for (integer k = 1; k <= exact_; ++k) {
    const detail::keyed_point p = detail::keyed(points[static_cast<std::size_t>(k - 1)]->v);
    if (std::isfinite(p.size))
      sorted_.emplace_back(p.key, k);
    else
      unkeyed_.push_back(k);
  }
  std::sort(sorted_.begin(), sorted_.end());
}

namespace {

// Whether the search for s among records 1..i within tol may use the index.
bool searched_by(const near_solutions& index, const solution& s, integer i, double tol) {
  return i <= index.exact_up_to() && tol <= index.tolerance() && index.searchable(s.v);
}

}  // namespace

natural multiplicity_among(const near_solutions& index, const solution& s, integer i,
                           const solution_array& sa, double tol) {
  natural count = 0;
  if (searched_by(index, s, i, tol)) {
    index.near(s.v, [&](integer k) {
      if (k <= i && generic_solution_diagnostics::equal(s, *sa(k), tol)) ++count;
    });
  } else {
    for (integer k = 1; k <= i; ++k)
      if (generic_solution_diagnostics::equal(s, *sa(k), tol)) ++count;
  }
  return count;
}

integer clustered_among(const near_solutions& index, const solution& s, integer i,
                        const solution_array& sa, double tol) {
  if (!searched_by(index, s, i, tol)) {
    for (integer k = 1; k < i; ++k)
      if (generic_solution_diagnostics::equal(s, *sa(k), tol)) return k;
    return i;
  }
  integer first = i;
  index.near(s.v, [&](integer k) {
    if (k < first && generic_solution_diagnostics::equal(s, *sa(k), tol)) first = k;
  });
  return first;
}

bool equal(natural n, double tol, const vector& x, const vector& y) {
  for (natural i = 1; i <= n; ++i) {
    const standard_complex_numbers::complex_number& a = x(i);
    const standard_complex_numbers::complex_number& b = y(i);
    // Not negated: a size that is not a number does not exceed tol.
    if (std::fabs(a.re - b.re) + std::fabs(a.im - b.im) > tol) return false;
  }
  return true;
}

bool is_in(const solution_list& sols, const vector& x, double tol, natural n) {
  for (const solution& s : records(sols))
    if (equal(n, tol, s.v, x)) return true;
  return false;
}

natural number_of_occurrences(const solution_list& sols, const solution& s, double tol, natural n) {
  natural count = 0;
  for (const solution& r : records(sols))
    if (equal(n, tol, r.v, s.v)) ++count;
  return count;
}

void set_multiplicity(solution_list& sols, const solution& s, double tol, natural n, integer m) {
  require_dimension(sols, n);
  for (solution& r : records(sols))
    if (equal(n, tol, r.v, s.v)) r.m = m;
}

void compute_multiplicities(solution_list& sols, double tol, natural n) {
  require_dimension(sols, n);
  for (const solution& s : records(sols)) {
    const natural count = number_of_occurrences(sols, s, tol, n);
    for (solution& r : records(sols))
      if (equal(n, tol, r.v, s.v)) r.m = count;
  }
}

void remove_duplicates(solution_list& sols, double tol, natural n) {
  require_dimension(sols, n);
  thin_out(sols,
           [&](const solution_list& kept, const solution& s) { return !is_in(kept, s.v, tol, n); });
}

void merge_multiple_solutions(solution_list& sols, double tol, unsigned workers) {
  std::vector<const solution*> all;
  for (const solution& s : records(sols)) all.push_back(&s);
  const near_solutions index(all, tol);
  if (!all.empty() && index.exact_up_to() == static_cast<integer>(all.size()))
    merge_indexed(sols, all, index, tol, workers);
  else
    detail::merge_by_all_pairs(sols, tol);
}

double key_weight(integer q) {
  // The finaliser of the splitmix generator, a bijection of 64-bit words
  // that scatters consecutive arguments; its 53 high bits as a fraction.
  auto z = static_cast<std::uint64_t>(q) + 0x9e3779b97f4a7c15u;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  z ^= z >> 31;
  return 0.5 + 0.5 * std::ldexp(static_cast<double>(z >> 11), -53);
}

double weighted_key(const vector& x) { return detail::keyed(x).key; }

namespace detail {

keyed_point keyed(const vector& x) {
  keyed_point p;
  integer q = 0;
  for (const auto& c : x) {
    const double wr = key_weight(q++), wi = key_weight(q++);
    p.key += wr * c.re;
    p.key += wi * c.im;
    p.size += wr * std::fabs(c.re) + wi * std::fabs(c.im);
  }
  return p;
}

void merge_by_all_pairs(solution_list& sols, double tol) {
  thin_out(sols, [&](solution_list& kept, const solution& s) {
    for (solution& r : records(kept)) {
      if (r.n == s.n && r.v.same_range(s.v) && equal(s.n, tol, r.v, s.v)) {
        if (r.m < s.m) r.m = s.m;
        return false;
      }
    }
    return true;
  });
}

solution_list last_of(const solution_list& sols) {
  solution_list last = sols;
  if (is_null(last)) return last;
  for (solution_list t = tail_of(last); !is_null(t); t = tail_of(t)) last = t;
  return last;
}

}  // namespace detail

}  // namespace quellix::standard_multiple_solutions
