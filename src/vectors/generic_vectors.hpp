#pragma once
// Vectors over a number ring: an array of numbers indexed by a range
// first..last of its own (ranged_arrays), a heap link to such a vector, and
// the entrywise arithmetic of both.
//
// The ring is reached through abstract_ring. The second template parameter
// names the check that the instance applies to the values it hands to its
// ring at fixed places: ring_checks checks that doubles are finite and
// nothing else; the natural instance checks that its values are nonnegative.
// The operators compute unchecked.
//
// Two-operand operations require the same range (same first, same last) and
// raise constraint_error before they read, write or allocate anything.
//
// A link_to_vector is a shared pointer: where an operation returns an operand
// link itself, the two holders share one heap vector, and clearing one of
// them leaves the other valid.
#include <memory>
#include <type_traits>
#include <utility>

#include "numbers/abstract_ring.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::generic_vectors {

// The check of every instance but the natural one: a double handed to the
// ring must be finite; other number types have nothing to check.
struct ring_checks {
  template <class T>
  static void check(const T& x) {
    abstract_ring::check_finite(x);
  }
};

template <class T, class Checks = ring_checks>
class vector : public ranged_arrays::ranged_array<T> {
 public:
  using number = T;
  using checks = Checks;
  using ranged_arrays::ranged_array<T>::ranged_array;
};

template <class T, class Checks = ring_checks>
using link_to_vector = std::shared_ptr<vector<T, Checks>>;

namespace detail {

template <class T, class C>
void require_same_range(const vector<T, C>& v, const vector<T, C>& w) {
  if (!v.same_range(w)) throw constraint_error("vectors with different index ranges");
}

template <class T, class C>
vector<T, C> like(const vector<T, C>& v) {
  return vector<T, C>(v.first(), v.last(), ranged_arrays::for_overwrite);
}

// A new vector with v's range, entry k = op(v(k)).
template <class T, class C, class Op>
vector<T, C> map(const vector<T, C>& v, Op op) {
  vector<T, C> r = like(v);
  const T* pv = v.data();
  T* pr = r.data();
  const std::int64_t n = v.length();
  for (std::int64_t k = 0; k < n; ++k) pr[k] = op(pv[k]);
  return r;
}

// A new vector with v's range, entry k = op(v(k), w(k)); same ranges.
template <class T, class C, class Op>
vector<T, C> zip(const vector<T, C>& v, const vector<T, C>& w, Op op) {
  require_same_range(v, w);
  vector<T, C> r = like(v);
  const T* pv = v.data();
  const T* pw = w.data();
  T* pr = r.data();
  const std::int64_t n = v.length();
  for (std::int64_t k = 0; k < n; ++k) pr[k] = op(pv[k], pw[k]);
  return r;
}

// v(k) updated in place by op(v(k), w(k)) after the check of w(k).
template <class T, class C, class Op>
void update(vector<T, C>& v, const vector<T, C>& w, Op op) {
  require_same_range(v, w);
  T* pv = v.data();
  const T* pw = w.data();
  const std::int64_t n = v.length();
  for (std::int64_t k = 0; k < n; ++k) {
    C::check(pw[k]);
    op(pv[k], pw[k]);
  }
}

template <class T, class C>
link_to_vector<T, C> on_heap(vector<T, C>&& v) {
  try {
    return std::make_shared<vector<T, C>>(std::move(v));
  } catch (const std::bad_alloc&) {
    throw storage_error();
  }
}

// A new heap vector with v's range holding the ring's copies of v's entries,
// unchecked by the instance.
template <class T, class C>
link_to_vector<T, C> heap_copy(const vector<T, C>& v) {
  vector<T, C> r(v.first(), v.last());
  const T* pv = v.data();
  T* pr = r.data();
  const std::int64_t n = v.length();
  for (std::int64_t k = 0; k < n; ++k) abstract_ring::copy(pv[k], pr[k]);
  return on_heap(std::move(r));
}

inline void require_entries(std::int64_t n) {
  if (n == 0) throw constraint_error("operation needs at least one entry");
}

template <class L>
const auto& deref(const L& v) {
  if (!v) throw constraint_error("null link to a vector");
  return *v;
}

}  // namespace detail

// The operations, which the instance modules name with one using-directive.
inline namespace operations {

// ---------------------------------------------------------------------------
// Vectors.

// True when v and w have the same range and every pair of entries is equal;
// false at the first unequal pair.
template <class T, class C>
bool equal(const vector<T, C>& v, const vector<T, C>& w) {
  if (!v.same_range(w)) return false;
  const T* pv = v.data();
  const T* pw = w.data();
  const std::int64_t n = v.length();
  for (std::int64_t k = 0; k < n; ++k) {
    C::check(pv[k]);
    C::check(pw[k]);
    if (!abstract_ring::equal(pv[k], pw[k])) return false;
  }
  return true;
}

// w becomes a copy of v: every entry of w is cleared, then w(i) receives the
// ring's copy of v(i). Copying a vector onto itself keeps its entries.
template <class T, class C>
void copy(const vector<T, C>& v, vector<T, C>& w) {
  detail::require_same_range(v, w);
  if (&v == &w) return;
  for (T& x : w) abstract_ring::clear(x);
  const T* pv = v.data();
  T* pw = w.data();
  const std::int64_t n = v.length();
  for (std::int64_t k = 0; k < n; ++k) {
    C::check(pv[k]);
    abstract_ring::copy(pv[k], pw[k]);
  }
}

template <class T, class C>
vector<T, C> operator+(const vector<T, C>& v, const vector<T, C>& w) {
  return detail::zip(v, w, abstract_ring::plus);
}
template <class T, class C>
vector<T, C> operator+(const vector<T, C>& v) {
  return detail::map(v, [](const T& x) { return T(x); });
}
template <class T, class C>
vector<T, C> operator-(const vector<T, C>& v) {
  return detail::map(v, abstract_ring::negated);
}
template <class T, class C>
vector<T, C> operator-(const vector<T, C>& v, const vector<T, C>& w) {
  return detail::zip(v, w, abstract_ring::minus);
}
// Entry i is v(i) * a, the entry being the first operand.
template <class T, class C>
vector<T, C> operator*(const vector<T, C>& v, const std::type_identity_t<T>& a) {
  return detail::map(v, [&a](const T& x) { return abstract_ring::times(x, a); });
}
template <class T, class C>
vector<T, C> operator*(const std::type_identity_t<T>& a, const vector<T, C>& v) {
  return v * a;
}

// The inner product without conjugation, summed from left to right, each
// product formed separately. An empty range raises constraint_error.
template <class T, class C>
T operator*(const vector<T, C>& v, const vector<T, C>& w) {
  detail::require_same_range(v, w);
  const std::int64_t n = v.length();
  detail::require_entries(n);
  const T* pv = v.data();
  const T* pw = w.data();
  T result = abstract_ring::times(pv[0], pw[0]);
  for (std::int64_t k = 1; k < n; ++k) {
    T p = abstract_ring::times(pv[k], pw[k]);
    C::check(p);
    abstract_ring::add(result, p);
    abstract_ring::clear(p);
  }
  return result;
}

// The entrywise product: entry i is v(i) * w(i).
template <class T, class C>
vector<T, C> entrywise_product(const vector<T, C>& v, const vector<T, C>& w) {
  return detail::zip(v, w, abstract_ring::times);
}

// The sum of the entries from left to right. An empty range raises
// constraint_error.
template <class T, class C>
T sum(const vector<T, C>& v) {
  const std::int64_t n = v.length();
  detail::require_entries(n);
  const T* pv = v.data();
  T result = abstract_ring::zero<T>();
  C::check(pv[0]);
  abstract_ring::copy(pv[0], result);
  for (std::int64_t k = 1; k < n; ++k) {
    C::check(pv[k]);
    abstract_ring::add(result, pv[k]);
  }
  return result;
}

template <class T, class C>
void add(vector<T, C>& v, const vector<T, C>& w) {
  detail::update(v, w, abstract_ring::add);
}
template <class T, class C>
void sub(vector<T, C>& v, const vector<T, C>& w) {
  detail::update(v, w, abstract_ring::sub);
}
template <class T, class C>
void min(vector<T, C>& v) {
  for (T& x : v) abstract_ring::min(x);
}
// Every entry multiplied by a; a is taken by value, so an entry of v may be
// the factor.
// The factor is checked once, before the first entry, and prepared once
// (abstract_ring::multiplier); an empty vector checks nothing.
template <class T, class C>
void mul(vector<T, C>& v, std::type_identity_t<T> a) {
  if (v.empty()) return;
  C::check(a);
  const abstract_ring::multiplier<T> m(a);
  for (T& x : v) m.mul(x);
}
template <class T, class C>
void mul(vector<T, C>& v, const vector<T, C>& w) {
  detail::update(v, w, abstract_ring::mul);
}
// Every entry cleared by the ring (zero, or the null number); the range stays.
template <class T, class C>
void clear(vector<T, C>& v) {
  for (T& x : v) abstract_ring::clear(x);
}

// ---------------------------------------------------------------------------
// Links. A result marked new is a heap vector of its own; the null rules are
// tested first.

template <class T, class C>
bool equal(const link_to_vector<T, C>& v, const link_to_vector<T, C>& w) {
  if (!v || !w) return !v && !w;
  return equal(*v, *w);
}

// w becomes a new heap vector holding the ring's copies of v's entries, or
// null when v is null. v may be w itself.
template <class T, class C>
void copy(const link_to_vector<T, C>& v, link_to_vector<T, C>& w) {
  const link_to_vector<T, C> source = v;
  w.reset();
  if (source) w = detail::heap_copy(*source);
}

template <class T, class C>
link_to_vector<T, C> operator+(const link_to_vector<T, C>& v, const link_to_vector<T, C>& w) {
  if (!v) return w;
  if (!w) return v;
  return detail::on_heap(*v + *w);
}
template <class T, class C>
link_to_vector<T, C> operator+(const link_to_vector<T, C>& v) {
  if (!v) return nullptr;
  return detail::on_heap(+*v);
}
template <class T, class C>
link_to_vector<T, C> operator-(const link_to_vector<T, C>& v) {
  if (!v) return nullptr;
  return detail::on_heap(-*v);
}
template <class T, class C>
link_to_vector<T, C> operator-(const link_to_vector<T, C>& v, const link_to_vector<T, C>& w) {
  if (!w) return v;
  if (!v) return detail::on_heap(-*w);
  return detail::on_heap(*v - *w);
}
template <class T, class C>
link_to_vector<T, C> operator*(const link_to_vector<T, C>& v, const std::type_identity_t<T>& a) {
  if (!v) return nullptr;
  return detail::on_heap(*v * a);
}
template <class T, class C>
link_to_vector<T, C> operator*(const std::type_identity_t<T>& a, const link_to_vector<T, C>& v) {
  return v * a;
}
// The inner product; both links must be non-null (constraint_error).
template <class T, class C>
T operator*(const link_to_vector<T, C>& v, const link_to_vector<T, C>& w) {
  return detail::deref(v) * detail::deref(w);
}
template <class T, class C>
link_to_vector<T, C> entrywise_product(const link_to_vector<T, C>& v,
                                       const link_to_vector<T, C>& w) {
  if (!v || !w) return nullptr;
  return detail::on_heap(entrywise_product(*v, *w));
}
// The sum of the entries; the link must be non-null (constraint_error).
template <class T, class C>
T sum(const link_to_vector<T, C>& v) {
  return sum(detail::deref(v));
}

// A null w leaves v unchanged; a null v becomes a copy of w.
template <class T, class C>
void add(link_to_vector<T, C>& v, const link_to_vector<T, C>& w) {
  if (!w) return;
  if (!v) {
    copy(w, v);
    return;
  }
  add(*v, *w);
}
// A null w leaves v unchanged; a null v becomes a new vector holding -w.
template <class T, class C>
void sub(link_to_vector<T, C>& v, const link_to_vector<T, C>& w) {
  if (!w) return;
  if (!v) {
    link_to_vector<T, C> r = detail::heap_copy(*w);
    min(*r);
    v = std::move(r);
    return;
  }
  sub(*v, *w);
}
template <class T, class C>
void min(link_to_vector<T, C>& v) {
  if (v) min(*v);
}
template <class T, class C>
void mul(link_to_vector<T, C>& v, std::type_identity_t<T> a) {
  if (v) mul(*v, std::move(a));
}
template <class T, class C>
void mul(link_to_vector<T, C>& v, const link_to_vector<T, C>& w) {
  if (v && w) mul(*v, *w);
}
// Releases this holder's share of the heap vector and sets v to null; the
// vector is freed with its numbers when no other holder remains.
template <class T, class C>
void clear(link_to_vector<T, C>& v) {
  v.reset();
}

}  // namespace operations
}  // namespace quellix::generic_vectors
