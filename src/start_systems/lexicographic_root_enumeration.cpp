/*
 * Converts a number into its index vector by repeated division, and steps from one index vector to
 * the next. root_map needs the results of consecutive_products as divisors, while add_one needs
 * only the degrees and the current vector.
 */
#include "start_systems/lexicographic_root_enumeration.hpp"

#include "linear_algebra/standard_integer_linear_solvers.hpp"

namespace quellix::lexicographic_root_enumeration {

vector consecutive_products(const vector& d) {
  vector cp(d.first(), d.last() - 1);
  if (cp.empty()) return cp;
  cp(d.last() - 1) = d(d.last());
  for (integer i = d.last() - 1; i >= d.first() + 1; --i)
    cp(i - 1) = standard_integer_linear_solvers::arithmetic::times(d(i), cp(i));
  return cp;
}

vector root_map(natural n, natural k, const vector& d, const vector& cp) {
  vector a(1, n);
  natural r = k;
  for (natural i = 1; i <= n - 1; ++i) {
    if (cp(i) == 0) throw constraint_error("a consecutive product is zero");
    a(i) = r / cp(i) + 1;
    r = r % cp(i);
  }
  if (n < 1) return a;
  if (r >= 1) {
    a(n) = r;
    return a;
  }
  // Remainder 0 means k is the last number of its block, so the last entry takes its maximum and
  // one is borrowed from the left. With d = (2, 2, 2) and k = 4, the quotients a(1) = 2, a(2) = 1
  // become (1, 2, 2).
  a(n) = d(d.last());
  for (natural i = n - 1; i >= 1; --i) {
    a(i) = a(i) - 1;
    if (a(i) >= 1) break;
    a(i) = d(i);
  }
  return a;
}

vector root_map(natural n, natural k, const vector& d) {
  return root_map(n, k, d, consecutive_products(d));
}

void add_one(const vector& d, vector& a, natural& index, bool& fail) {
  for (integer i = a.last(); i >= a.first(); --i)
    if (a(i) < d(i)) {
      a(i) = a(i) + 1;
      for (integer j = i + 1; j <= a.last(); ++j) a(j) = 1;
      index = i;
      fail = false;
      return;
    }
  index = 0;
  fail = true;
}

}  // namespace quellix::lexicographic_root_enumeration
