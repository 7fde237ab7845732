#pragma once
// The assignment problem: the least sum of cost(i, s(i)) over the
// bijections s of 0..n-1, by the method of potentials (shortest augmenting
// paths, O(n^3)), in a fixed order of operations. Cell tracking meets the
// tropical hyperplanes of its added points through it.
#include <vector>

namespace quellix::least_assignments {

// The least sum for the n x n costs, row-major.
double least_assignment(int n, const std::vector<double>& cost);

}  // namespace quellix::least_assignments
