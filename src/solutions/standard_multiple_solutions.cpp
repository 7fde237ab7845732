#include "solutions/standard_multiple_solutions.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// A part and the position of its record, from 1.
using entry = std::pair<double, integer>;

// The pairs of sorted parts within tol of each other: the differences grow
// as the upper one moves up and as the lower one moves down.
std::int64_t pairs_within(const std::vector<entry>& sorted, double tol) {
  std::int64_t pairs = 0;
  std::size_t q = 0;
  for (std::size_t p = 0; p < sorted.size(); ++p) {
    if (q < p + 1) q = p + 1;
    while (q < sorted.size() && sorted[q].first - sorted[p].first <= tol) ++q;
    pairs += static_cast<std::int64_t>(q - p - 1);
  }
  return pairs;
}

double part_of(const vector& x, integer coordinate, bool imaginary) {
  const standard_complex_numbers::complex_number& c = x(coordinate);
  return imaginary ? c.im : c.re;
}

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

near_solutions::near_solutions(const solution_array& sa, double tol, unsigned workers) : tol_(tol) {
  std::vector<const solution*> points;
  points.reserve(static_cast<std::size_t>(sa.length()));
  for (const auto& ls : sa) points.push_back(&standard_complex_solutions::record(ls));
  index(points, workers);
}

near_solutions::near_solutions(const solution_list& sols, double tol) : tol_(tol) {
  std::vector<const solution*> points;
  for (const solution& s : records(sols)) points.push_back(&s);
  index(points, 1);
}

near_solutions::near_solutions(const std::vector<const solution*>& points, double tol,
                               unsigned workers)
    : tol_(tol) {
  index(points, workers);
}

bool near_solutions::searchable(const vector& x) const { return exact_ > 0 && fits(x, n_); }

bool near_solutions::indexable(const solution& s, integer n) {
  return n >= 1 && s.n == n && fits(s.v, n);
}

double near_solutions::part(const vector& x) const { return part_of(x, coordinate_, imaginary_); }

void near_solutions::index(const std::vector<const solution*>& points, unsigned workers) {
  if (points.empty() || !(tol_ >= 0.0)) return;
  n_ = points.front()->n;
  if (n_ < 1) return;
  for (const solution* s : points) {
    if (!indexable(*s, n_)) break;
    ++exact_;
  }
  const auto count = static_cast<std::size_t>(exact_);
  // The parts in order (part q is that of coordinate q / 2 + 1, imaginary
  // for odd q), sorted in rounds of as many as there are workers: the first
  // with the fewest pairs is kept, and no round starts after a part
  // without pairs.
  const auto parts = static_cast<std::size_t>(2 * n_);
  const std::size_t round = std::clamp<std::size_t>(workers, 1, parts);
  std::vector<std::vector<entry>> tried(round);
  std::vector<std::int64_t> pairs(round);
  std::int64_t fewest = -1;
  for (std::size_t from = 0; from < parts && fewest != 0; from += round) {
    const std::size_t now = std::min(round, parts - from);
    parallel_jobs::for_each(now, workers, [&](std::size_t r, unsigned) {
      const auto coordinate = static_cast<integer>((from + r) / 2 + 1);
      const bool imaginary = (from + r) % 2 == 1;
      std::vector<entry>& sorted = tried[r];
      sorted.resize(count);
      for (std::size_t k = 0; k < count; ++k)
        sorted[k] = {part_of(points[k]->v, coordinate, imaginary), static_cast<integer>(k + 1)};
      std::sort(sorted.begin(), sorted.end());
      pairs[r] = pairs_within(sorted, tol_);
    });
    for (std::size_t r = 0; r < now && fewest != 0; ++r) {
      if (fewest >= 0 && pairs[r] >= fewest) continue;
      fewest = pairs[r];
      coordinate_ = static_cast<integer>((from + r) / 2 + 1);
      imaginary_ = (from + r) % 2 == 1;
      sorted_.swap(tried[r]);
    }
  }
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
  const near_solutions index(all, tol, workers);
  if (!all.empty() && index.exact_up_to() == static_cast<integer>(all.size()))
    merge_indexed(sols, all, index, tol, workers);
  else
    detail::merge_by_all_pairs(sols, tol);
}

namespace detail {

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
