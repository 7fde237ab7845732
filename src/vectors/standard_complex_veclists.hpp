#pragma once
// Lists of complex vectors.
#include "vectors/generic_lists_of_vectors.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::standard_complex_veclists {

using made_in = generic_lists::made_at<"standard_complex_veclists", 6>;
using vector_lists =
    generic_lists_of_vectors::vector_lists<standard_complex_vectors::vector, made_in>;
using list = vector_lists::list;
inline constexpr list null_list{};

using namespace generic_lists::operations;
using namespace generic_lists_of_vectors::operations;

// Lists from arrays of links and back (in index order, arrays from 1).
inline constexpr generic_lists_of_vectors::create_fn<list, true> deep_create{};
inline constexpr generic_lists_of_vectors::create_fn<list, false> shallow_create{};

}  // namespace quellix::standard_complex_veclists
