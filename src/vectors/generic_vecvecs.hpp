#pragma once
// Vectors of vectors: a vecvec is an array, over an index range of its own,
// of links to heap vectors, each with a range of its own; an
// array_of_vecvecs is an array of links to heap vecvecs.
//
// Links are shared pointers: a deep clear releases this container's share of
// every vector, a shallow clear only the array; either way a vector that
// another holder still points to stays valid, and the last holder frees it.
#include <memory>
#include <new>

#include "numbers/errors.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::generic_vecvecs {

template <class Vector>
class vecvec : public ranged_arrays::ranged_array<std::shared_ptr<Vector>> {
 public:
  using vector = Vector;
  using link_to_vector = std::shared_ptr<Vector>;
  using ranged_arrays::ranged_array<link_to_vector>::ranged_array;
};

template <class Vector>
using link_to_vecvec = std::shared_ptr<vecvec<Vector>>;

template <class Vector>
class array_of_vecvecs : public ranged_arrays::ranged_array<link_to_vecvec<Vector>> {
 public:
  using ranged_arrays::ranged_array<link_to_vecvec<Vector>>::ranged_array;
};

template <class Vector>
using link_to_array_of_vecvecs = std::shared_ptr<array_of_vecvecs<Vector>>;

// A new link to x moved onto the heap, for an entry of a vecvec;
// storage_error when out of memory.
template <class T>
std::shared_ptr<T> new_entry(T&& x) {
  try {
    return std::make_shared<T>(std::move(x));
  } catch (const std::bad_alloc&) {
    throw storage_error();
  }
}

inline namespace operations {

// A new vecvec with v's range: null entries stay null, every other entry
// points to a new heap vector with the same range and entries.
template <class V>
vecvec<V> create_copy(const vecvec<V>& v) {
  vecvec<V> r(v.first(), v.last());
  auto* pr = r.data();
  for (const auto& entry : v) {
    if (entry) *pr = new_entry(V(*entry));
    ++pr;
  }
  return r;
}

template <class V>
array_of_vecvecs<V> create_copy(const array_of_vecvecs<V>& v) {
  array_of_vecvecs<V> r(v.first(), v.last());
  auto* pr = r.data();
  for (const auto& entry : v) {
    if (entry) *pr = new_entry(create_copy(*entry));
    ++pr;
  }
  return r;
}

// Every entry released and set to null, in increasing index order; the range
// stays.
template <class V>
void clear(vecvec<V>& v) {
  for (auto& entry : v) entry.reset();
}

template <class V>
void deep_clear(link_to_vecvec<V>& v) {
  if (!v) return;
  clear(*v);
  v.reset();
}

template <class V>
void clear(array_of_vecvecs<V>& v) {
  for (auto& entry : v) deep_clear(entry);
}

template <class V>
void deep_clear(link_to_array_of_vecvecs<V>& v) {
  if (!v) return;
  clear(*v);
  v.reset();
}

// Frees the array only and sets v to null.
template <class V>
void shallow_clear(link_to_vecvec<V>& v) {
  v.reset();
}
template <class V>
void shallow_clear(link_to_array_of_vecvecs<V>& v) {
  v.reset();
}

}  // namespace operations
}  // namespace quellix::generic_vecvecs
