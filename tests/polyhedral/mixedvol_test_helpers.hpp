/*
 * Runs the mixed volume computation once, in the constructor, so that a test can build one record
 * and read its outputs from the fields.
 */
#pragma once
// The results of the MixedVol entry on supports given as brace lists, the
// subdivision released with the record.
#include <vector>

#include "polyhedral/mixedvol/drivers_for_mixedvol_algorithm.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "polyhedral_test_helpers.hpp"

namespace quellix_test {

struct mixedvol_computation {
  integer r = 0;
  natural mv = -1;
  quellix::standard_integer_vectors::link_to_vector mix, perm;
  quellix::floating_mixed_subdivisions::mixed_subdivision sub;

  mixedvol_computation(integer n, const std::vector<std::vector<point>>& sups, double bound) {
    auto a = supports_of(sups);
    quellix::drivers_for_mixedvol_algorithm::mixed_volume_computation(n, a, bound, r, mix, perm,
                                                                      sub, mv);
    // The lists in a were built only for this call, and nothing else holds them once the
    // constructor returns.
    quellix::arrays_of_integer_vector_lists::deep_clear(a);
  }
  ~mixedvol_computation() { quellix::floating_mixed_subdivisions::deep_clear(sub); }
  // The destructor deep-clears sub, so a second record holding the same subdivision would release
  // its cells twice.
  mixedvol_computation(const mixedvol_computation&) = delete;
  mixedvol_computation& operator=(const mixedvol_computation&) = delete;
};

}  // namespace quellix_test
