/*
 * Rows are placed one at a time: each search grows a tree of tight columns until it reaches a free
 * one, then shifts the matches along that path.
 */
#include "polyhedral/mixedvol/least_assignments.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace quellix::least_assignments {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

}  // namespace

double least_assignment(int n, const std::vector<double>& cost) {
  std::vector<double> u(static_cast<std::size_t>(n) + 1, 0.0), v(u), least(u);
  std::vector<int> row_of(static_cast<std::size_t>(n) + 1, 0), way(row_of);
  std::vector<bool> used(static_cast<std::size_t>(n) + 1);
  // Rows and columns count from 1 here, so that 0 can mean "no row" in row_of and the root column
  // in way.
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
      // Shifting both potentials by delta keeps matched pairs at reduced cost zero and the other
      // reduced costs nonnegative, up to rounding.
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
    // Walks back to column 0, which holds row i. For costs 1 2 / 1 4, row 2 takes column 1 and row
    // 1 moves to column 2, giving 3.
    do {
      const int j1 = way[static_cast<std::size_t>(j0)];
      row_of[static_cast<std::size_t>(j0)] = row_of[static_cast<std::size_t>(j1)];
      j0 = j1;
    } while (j0 != 0);
  }
  // Summed from the original costs, not the potentials; n = 0 gives 0.
  double sum = 0.0;
  for (int j = 1; j <= n; ++j) sum += at(row_of[static_cast<std::size_t>(j)], j);
  return sum;
}

}  // namespace quellix::least_assignments
