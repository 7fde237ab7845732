/*
 * Runs the MixedVol search on a tuple of supports and hands its results over in the types of the
 * subdivision packages. The supports are first flattened into index and coordinate arrays, the
 * search then fills a stack of cells, and that stack is turned into the mixed subdivision.
 */
#include "polyhedral/mixedvol/drivers_for_mixedvol_algorithm.hpp"

#include <memory>

#include "polyhedral/mixedvol/cell_stack.hpp"
#include "polyhedral/mixedvol/mixedvol_algorithm.hpp"

namespace quellix::drivers_for_mixedvol_algorithm {

void mixed_volume_computation(integer n,
                              const arrays_of_integer_vector_lists::array_of_lists& supports,
                              double stlb, integer& r,
                              standard_integer_vectors::link_to_vector& mix,
                              standard_integer_vectors::link_to_vector& perm,
                              floating_mixed_subdivisions::mixed_subdivision& sub, natural& mv) {
  namespace mva = mixedvol_algorithm;
  mva::ivector first_indices, support_sizes, mixture_type, vertex_starts;
  mva::link_to_ivector coordinates;
  integer m = 0;
  mva::extract_supports(n, supports, first_indices, support_sizes, m, coordinates);
  cell_stack::cellstack cells;
  mva::vecvec vertex_points;
  mva::fvector lifting_values;
  integer cell_size = 0, cell_count = 0, volume = 0;
  mva::mv(n, m, first_indices, support_sizes, *coordinates, stlb, cells, r, mixture_type, perm,
          vertex_starts, vertex_points, lifting_values, cell_size, cell_count, volume);
  // Only when all supports are distinct is perm passed on, to put the point lists of a cell back
  // in input order.
  if (r < n)
    mva::create_mixed_cell_configuration(n, r, cell_size, cell_count, mixture_type, vertex_points,
                                         lifting_values, cells, sub);
  else
    mva::create_mixed_cell_configuration(n, r, cell_size, cell_count, mixture_type, *perm,
                                         vertex_points, lifting_values, cells, sub);
  mix = std::make_shared<standard_integer_vectors::vector>(1, r);
  // The search counts from 0 and mix from 1: multiplicities 2, 1 at positions 0, 1 become mix(1) =
  // 2, mix(2) = 1.
  for (integer i = 1; i <= r; ++i) (*mix)(i) = mixture_type(i - 1);
  mv = volume;
}

}  // namespace quellix::drivers_for_mixedvol_algorithm
