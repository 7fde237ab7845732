#pragma once
// The nearest distances of solutions by the walk over all pairs: for each
// solution the least standard_condition_tables::distance to every other
// one, from 1.0E16 and replaced only by a smaller one, each solution a job
// on at most workers threads of parallel_jobs. The reference of
// standard_root_refiners::detail::nearest_at_once in its test and its
// benchmark.
#include <cstddef>
#include <vector>

#include "numbers/parallel_jobs.hpp"
#include "solutions/standard_condition_tables.hpp"

namespace quellix_test {

inline std::vector<double> nearest_over_all_pairs(
    const std::vector<const quellix::standard_condition_tables::solution*>& all,
    unsigned workers = 1) {
  std::vector<double> nearest(all.size());
  quellix::parallel_jobs::for_each(all.size(), workers, [&](std::size_t i, unsigned) {
    double min = 1.0E16;
    for (std::size_t j = 0; j < all.size(); ++j) {
      if (j == i) continue;
      const double d = quellix::standard_condition_tables::distance(all[i]->v, all[j]->v);
      if (d < min) min = d;
    }
    nearest[i] = min;
  });
  return nearest;
}

}  // namespace quellix_test
