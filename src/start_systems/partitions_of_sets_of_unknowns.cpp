#include "start_systems/partitions_of_sets_of_unknowns.hpp"

#include <cstdint>
#include <vector>

#include "linear_algebra/standard_integer_linear_solvers.hpp"

namespace quellix::partitions_of_sets_of_unknowns {

void create(partition& p, natural n) {
  for (set& s : p) s = sets_of_unknowns::create(n);
}

partition create(const partition& p) {
  partition r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) r.unchecked(i) = sets_of_unknowns::create(p(i));
  return r;
}

void clear(partition& p) {
  for (set& s : p) sets_of_unknowns::clear(s);
}

natural number_of_partitions(natural n) {
  if (n <= 1) return 1;
  using arithmetic = standard_integer_linear_solvers::arithmetic;
  // Bell numbers by the recursion, each computed once; the binomials of a
  // row by the exact multiplicative rule, as every one of them fits.
  std::vector<integer> bell(static_cast<std::size_t>(n) + 1, 1);
  for (natural k = 2; k <= n; ++k) {
    integer sum = 0;
    std::int64_t comb = 1;  // comb(k-1, i)
    for (natural i = 0; i <= k - 1; ++i) {
      sum = arithmetic::plus(sum, arithmetic::times(arithmetic::fit(comb), bell[k - 1 - i]));
      comb = comb * (k - 1 - i) / (i + 1);
    }
    bell[k] = sum;
  }
  return bell[n];
}

}  // namespace quellix::partitions_of_sets_of_unknowns
