#pragma once
// Vectors of matrices: an array, over an index range of its own, of links to
// heap matrices, each with ranges of its own, and a heap link to such an
// array. Links are shared pointers, so releasing an array, deeply or
// shallowly, leaves valid every matrix that another holder still points to.
#include <memory>

#include "vectors/ranged_arrays.hpp"

namespace quellix::generic_vecmats {

template <class Matrix>
class vecmat : public ranged_arrays::ranged_array<std::shared_ptr<Matrix>> {
 public:
  using matrix = Matrix;
  using link_to_matrix = std::shared_ptr<Matrix>;
  using ranged_arrays::ranged_array<link_to_matrix>::ranged_array;
};

template <class Matrix>
using link_to_vecmat = std::shared_ptr<vecmat<Matrix>>;

inline namespace operations {

// Every entry released and set to null, in increasing index order; the range
// stays.
template <class M>
void clear(vecmat<M>& v) {
  for (auto& entry : v) entry.reset();
}

// Frees the array and sets v to null; the matrices are not touched.
template <class M>
void shallow_clear(link_to_vecmat<M>& v) {
  v.reset();
}

// Releases every matrix of the array, then the array, and sets v to null.
template <class M>
void deep_clear(link_to_vecmat<M>& v) {
  if (!v) return;
  clear(*v);
  v.reset();
}

}  // namespace operations
}  // namespace quellix::generic_vecmats
