#pragma once
// Lists of integer vectors: the supports of polynomial systems, the points
// of faces and mixed cells.
#include "vectors/generic_lists_of_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::lists_of_integer_vectors {

using made_in = generic_lists::made_at<"lists_of_integer_vectors", 6>;
using vector_lists =
    generic_lists_of_vectors::vector_lists<standard_integer_vectors::vector, made_in>;
using list = vector_lists::list;
inline constexpr list null_list{};

using namespace generic_lists::operations;
using namespace generic_lists_of_vectors::operations;

// Lists from arrays of links and back (in index order, arrays from 1).
inline constexpr generic_lists_of_vectors::create_fn<list, true> deep_create{};
inline constexpr generic_lists_of_vectors::create_fn<list, false> shallow_create{};

}  // namespace quellix::lists_of_integer_vectors
