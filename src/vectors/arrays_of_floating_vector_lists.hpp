#pragma once
// Arrays of lists of floating vectors: the supports of a polynomial system.
#include "vectors/generic_arrays_of_vector_lists.hpp"
#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/standard_floating_vecvecs.hpp"

namespace quellix::arrays_of_floating_vector_lists {

using array_of_lists =
    generic_arrays_of_vector_lists::array_of_lists<lists_of_floating_vectors::list>;
using link_to_array_of_lists =
    generic_arrays_of_vector_lists::link_to_array_of_lists<lists_of_floating_vectors::list>;

using namespace generic_arrays_of_vector_lists::operations;

// Arrays of lists from arrays of vecvecs and back, over the same range.
inline constexpr generic_arrays_of_vector_lists::create_fn<lists_of_floating_vectors::list, true>
    deep_create{};
inline constexpr generic_arrays_of_vector_lists::create_fn<lists_of_floating_vectors::list, false>
    shallow_create{};

}  // namespace quellix::arrays_of_floating_vector_lists
