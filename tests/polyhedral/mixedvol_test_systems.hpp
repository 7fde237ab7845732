#pragma once
// The systems on which the MixedVol routes are compared with the reference
// search: cyclic, katsura and noon under a few seeds, random sparse
// supports under a fixed seed; and the labels of a cell stack as text.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "../common/seeded_random.hpp"
#include "polyhedral/mixedvol/cell_stack.hpp"
#include "polyhedral_test_helpers.hpp"
#include "system_supports.hpp"

namespace quellix_test {

struct named_system {
  std::string name;
  quellix::integer n;
  std::vector<std::vector<point>> sups;
  quellix::integer degree;
  std::vector<quellix::integer> seeds;
};

// Cyclic 5 to 8, katsura 3 to last_katsura and noon 3 to 6, under a few
// seeds (one for the largest).
inline std::vector<named_system> known_systems(quellix::integer last_katsura) {
  using quellix::integer;
  std::vector<named_system> systems;
  for (integer n = 5; n <= 8; ++n)
    systems.push_back({"cyclic " + std::to_string(n), n, cyclic_supports(n), n,
                       n < 8 ? std::vector<integer>{3, 11} : std::vector<integer>{3}});
  for (integer n = 3; n <= last_katsura; ++n)
    systems.push_back({"katsura " + std::to_string(n), n + 1, katsura_supports(n), 2,
                       n < 7 ? std::vector<integer>{5, 13, 29} : std::vector<integer>{5}});
  for (integer n = 3; n <= 6; ++n)
    systems.push_back({"noon " + std::to_string(n), n, noon_supports(n), 3, {7, 17}});
  return systems;
}

// Random sparse supports in 2 to 6 unknowns with 2 to 7 distinct points of
// coordinates 0 .. 3 each; after the first, a support is the one before
// it (a type of mixture) once in repeat_one_in (0: never).
inline std::vector<named_system> random_systems(std::uint64_t seed, int trials,
                                                int repeat_one_in = 4) {
  using quellix::integer;
  quellix::test_support::seeded_random rng(seed);
  std::vector<named_system> systems;
  for (int trial = 0; trial < trials; ++trial) {
    named_system s{"random system " + std::to_string(trial), rng.between(2, 6), {}, 3, {}};
    for (integer i = 0; i < s.n; ++i) {
      if (repeat_one_in > 0 && i > 0 && rng.below(repeat_one_in) == 0) {
        s.sups.push_back(s.sups.back());
        continue;
      }
      std::set<point> points;
      const integer size = rng.between(2, 7);
      while (static_cast<integer>(points.size()) < size) {
        point x;
        for (integer c = 0; c < s.n; ++c) x.push_back(rng.between(0, 3));
        points.insert(x);
      }
      s.sups.emplace_back(points.begin(), points.end());
    }
    s.seeds = {rng.between(1, 1000000)};
    systems.push_back(s);
  }
  return systems;
}

// The labels of the cells of a stack, top first, one cell a line; the
// stack is emptied.
inline std::string labels_of(quellix::cell_stack::cellstack& cells) {
  std::string text;
  while (!quellix::cell_stack::cs_isempty(cells)) {
    for (const quellix::integer label : *quellix::cell_stack::cs_cur(cells))
      text += " " + std::to_string(label);
    text += "\n";
    quellix::cell_stack::cs_pop(cells);
  }
  return text;
}

}  // namespace quellix_test
