#pragma once
// The cells of a MixedVol search written out in the order of its cell
// stack (the last cell found first): a line with the mixed volume and the
// number of cells, then the labels of every cell. Two searches that find
// the same cells in the same order under the same lifting give the same
// text.
#include <string>
#include <vector>

#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/mixedvol/mixedvol_algorithm.hpp"
#include "polyhedral_test_helpers.hpp"

namespace quellix_test {

// The search of the MixedVol entry on the supports with the lifting drawn
// after set_seed(seed), with the stable lifting bound stlb (0: none), and
// its work in counts when given; look_ahead and reorder as
// mixedvol_algorithm::mv takes them (both on: the solvers' route, the
// supports searched in another order; look_ahead off: every node searched
// in the preprocessed order, the reference).
inline std::string mixedvol_cell_listing(quellix::integer n,
                                         const std::vector<std::vector<point>>& sups, double stlb,
                                         quellix::integer seed,
                                         quellix::mixed_volume::search_counts* counts = nullptr,
                                         bool look_ahead = true, bool reorder = true) {
  using namespace quellix;
  namespace mva = mixedvol_algorithm;
  auto a = supports_of(sups);
  mva::ivector first, sizes, mixture, vstarts;
  mva::link_to_ivector coordinates, perm;
  integer m = 0, r = 0, cs = 0, cells = 0, volume = 0;
  mva::extract_supports(n, a, first, sizes, m, coordinates);
  arrays_of_integer_vector_lists::deep_clear(a);
  mva::vecvec vertices;
  mva::fvector lifting;
  cell_stack::cellstack stack;
  standard_random_numbers::set_seed(seed);
  mva::mv(n, m, first, sizes, *coordinates, stlb, stack, r, mixture, perm, vstarts, vertices,
          lifting, cs, cells, volume, counts, look_ahead, reorder);
  std::string text = std::to_string(volume) + " " + std::to_string(cells) + "\n";
  for (integer k = 0; k < cells; ++k) {
    for (const integer label : *cell_stack::cs_cur(stack)) text += " " + std::to_string(label);
    text += "\n";
    if (k + 1 < cells) cell_stack::cs_pop(stack);
  }
  return text;
}

}  // namespace quellix_test
