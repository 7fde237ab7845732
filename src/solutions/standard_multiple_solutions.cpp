#include "solutions/standard_multiple_solutions.hpp"

#include <cmath>

#include "numbers/errors.hpp"

namespace quellix::standard_multiple_solutions {

using namespace standard_complex_solutions::list_of_solutions;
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

}  // namespace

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

void merge_multiple_solutions(solution_list& sols, double tol) {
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

namespace detail {

solution_list last_of(const solution_list& sols) {
  solution_list last = sols;
  if (is_null(last)) return last;
  for (solution_list t = tail_of(last); !is_null(t); t = tail_of(t)) last = t;
  return last;
}

}  // namespace detail

}  // namespace quellix::standard_multiple_solutions
