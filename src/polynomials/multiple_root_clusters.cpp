/*
 * Groups indices of points by Euclidean distance and averages a group; split_into_roots narrows
 * its clusters with the first, and is_multiple_root starts its Newton steps from the second.
 */
#include "polynomials/multiple_root_clusters.hpp"

namespace quellix::multiple_root_clusters {

std::vector<group> clusters(const vector& t, const group& g, double tol) {
  return classes(g, [&](integer i, integer j) {
    return standard_complex_numbers_polar::radius(t(i) - t(j)) <= tol;
  });
}

complex_number mean(const vector& t, const group& g) {
  complex_number m{0.0, 0.0};
  for (const integer i : g) m = m + t(i);
  // g must not be empty, as its size is the divisor.
  return m / standard_complex_numbers::create(static_cast<double>(g.size()));
}

}  // namespace quellix::multiple_root_clusters
