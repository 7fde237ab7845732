#pragma once
// Solutions over a complex number type: the solution record, lists and
// arrays of links to records, arrays of lists, and comparisons with a
// tolerance. standard_complex_solutions is the double instance,
// multprec_complex_solutions the multiprecision one.
//
// An instance is named by a traits type N that gives
//   complex_number  the numbers of t and of the coordinates,
//   real            the numbers of err, rco, res and of the tolerances,
//   vector          the vector of coordinates (indexed 1..n),
//   where()         the site of the list instance, for its messages (N
//                   derives from generic_lists::made_at);
// N is also the site of the list instance, so every instance has its own
// list type with its own pool of nodes.
//
// A record holds the dimension n, the continuation parameter t, the
// multiplicity m (also a marker that equals, number and remove_all compare
// with a caller's flag), the coordinates v(1..n) and the diagnostics err,
// rco and res. Records are values that own their numbers (a copy is deep);
// on the heap they live behind a link_to_solution, a shared pointer: lists
// and arrays that share a record each hold a share, so releasing a record
// through one holder (clear of a link, deep_clear of a list, clear of an
// array) never frees a record that another holder still reaches. An
// operation that "copies" makes new records; one that "shares" puts the same
// link into the new node or entry.
//
// Two records are equal within tol when their t are equal part by part (a
// NaN equals nothing), their n are equal and every coordinate difference d
// has |Re d| + |Im d| < tol, strictly; m, err, rco and res are never
// compared.
//
// Null links in a list or an array are an error (constraint_error) wherever
// a record is read; deep_clear and the clears skip them.
//
// record(ls) is the checked access to the record of a link; records(sols)
// is a forward view of the records of a list through it, front to back,
// for a range for:
//
//   for (solution<N>& s : records(sols)) s.t = t;
//
// The records of a const list are const; a walk that updates the records
// of a list given as const (records are reached through shared links) goes
// over items(sols) and record(ls).
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

#include "numbers/abstract_ring.hpp"
#include "numbers/errors.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::generic_solutions {

template <class N>
struct solution {
  using complex_number = typename N::complex_number;
  using real = typename N::real;

  // A record of dimension n (n >= 0, else constraint_error), its
  // coordinates indexed 1..n; every number is the number type's default
  // (zero) until the maker fills it.
  explicit solution(integer dimension) : n(dimension) {
    if (dimension < 0) throw constraint_error("a solution of negative dimension");
    v = typename N::vector(1, dimension);
  }

  integer n;  // fixed when the record is made
  complex_number t{};
  integer m = 0;
  typename N::vector v;
  real err{};
  real rco{};
  real res{};
};

template <class N>
using link_to_solution = std::shared_ptr<solution<N>>;

template <class N>
using solution_list = generic_lists::list<link_to_solution<N>, N>;

// An array of links with any index range; entries are null when made.
template <class N>
class solution_array : public ranged_arrays::ranged_array<link_to_solution<N>> {
 public:
  using ranged_arrays::ranged_array<link_to_solution<N>>::ranged_array;
};

// An array of lists with any index range; entries are empty when made. The
// lists are handles: release them with clear before the array goes.
template <class N>
class array_of_solution_lists : public ranged_arrays::ranged_array<solution_list<N>> {
 public:
  using ranged_arrays::ranged_array<solution_list<N>>::ranged_array;
};

template <class N>
using link_to_array_of_solution_lists = std::shared_ptr<array_of_solution_lists<N>>;

// The list template's operations, which an instance's list_of_solutions
// names: clear moves the nodes to the pool (each node drops its share of its
// record), copy makes new nodes sharing the records, is_equal compares the
// links.
namespace list_operations {
using generic_lists::append;
using generic_lists::clear;
using generic_lists::concat;
using generic_lists::construct;
using generic_lists::copy;
using generic_lists::head_of;
using generic_lists::is_equal;
using generic_lists::is_null;
using generic_lists::items;
using generic_lists::length_of;
using generic_lists::set_head;
using generic_lists::swap_tail;
using generic_lists::tail_of;
}  // namespace list_operations

// a <= b through the comparisons that every real type has (the tolerance
// tests of generic_solution_diagnostics too).
template <class R>
bool at_most(const R& a, const R& b) {
  return a < b || abstract_ring::equal(a, b);
}

namespace detail {

// |Re (x - y)| + |Im (x - y)|, formed part by part so that the magnitude is
// the same for every number type.
template <class C>
auto distance(const C& x, const C& y) {
  using abstract_ring::absval;
  return absval(abstract_ring::minus(x.re, y.re)) + absval(abstract_ring::minus(x.im, y.im));
}

// The list template's operations on the list type of N.
template <class N>
bool is_null(const solution_list<N>& l) {
  return generic_lists::is_null(l);
}
template <class N>
solution_list<N> tail_of(const solution_list<N>& l) {
  return generic_lists::tail_of(l);
}

// The node after prev, which must exist, goes to the pool with its share of
// its record; prev is linked to the node after it.
template <class N>
void drop_after(solution_list<N> prev) {
  solution_list<N> rest = tail_of(tail_of(prev));
  generic_lists::swap_tail(prev, rest);  // prev is linked to the rest; rest := the dropped node
  solution_list<N> none;
  generic_lists::swap_tail(rest, none);  // the dropped node stands alone
  generic_lists::clear(rest);
}

// The first node of sols goes to the pool; sols continues with its second.
template <class N>
void drop_first(solution_list<N>& sols) {
  solution_list<N> rest;
  generic_lists::swap_tail(sols, rest);
  generic_lists::clear(sols);
  sols = rest;
}

}  // namespace detail

// The operations, which the instance modules name with one using-directive.
inline namespace operations {

// The record of a link that must not be null (else constraint_error).
// Records are reached through shared links, so a record of a list given as
// const may be updated.
template <class N>
solution<N>& record(const link_to_solution<N>& ls) {
  if (!ls) throw constraint_error("null link to a solution");
  return *ls;
}

// A forward view of the records of a list through record: Value is
// solution<N> or const solution<N>.
template <class Value, class N>
class records_view {
  using links = generic_lists::items_view<const link_to_solution<N>, N>;

 public:
  class iterator {
   public:
    using value_type = solution<N>;
    using difference_type = std::ptrdiff_t;
    using reference = Value&;
    using pointer = Value*;
    using iterator_category = std::forward_iterator_tag;

    iterator() = default;
    explicit iterator(typename links::iterator i) : i_(i) {}
    Value& operator*() const { return record(*i_); }
    Value* operator->() const { return &record(*i_); }
    iterator& operator++() {
      ++i_;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++i_;
      return old;
    }
    friend bool operator==(const iterator&, const iterator&) = default;

   private:
    typename links::iterator i_;
  };

  explicit records_view(const solution_list<N>& sols) : links_(sols) {}
  iterator begin() const { return iterator(links_.begin()); }
  iterator end() const { return iterator(links_.end()); }

 private:
  links links_;
};

// records(sols): the records of sols, changeable in place, or read only
// when sols is const; sols may be a temporary handle, as tail_of(sols) is.
// An object rather than a function, so that argument-dependent lookup never
// brings it into a scope where a function of that name is meant.
struct records_of {
  template <class N>
  records_view<solution<N>, N> operator()(solution_list<N>& sols) const {
    return records_view<solution<N>, N>(sols);
  }
  template <class N>
  records_view<solution<N>, N> operator()(solution_list<N>&& sols) const {
    return records_view<solution<N>, N>(sols);
  }
  template <class N>
  records_view<const solution<N>, N> operator()(const solution_list<N>& sols) const {
    return records_view<const solution<N>, N>(sols);
  }
};
inline constexpr records_of records{};

// A new record on the heap holding a (deep) copy of s.
template <class N>
link_to_solution<N> new_copy(const solution<N>& s) {
  try {
    return std::make_shared<solution<N>>(s);
  } catch (const std::bad_alloc&) {
    throw storage_error();
  }
}

// Comparisons.
template <class N>
bool equal(const solution<N>& s1, const solution<N>& s2, const typename N::real& tol) {
  if (!(abstract_ring::equal(s1.t.re, s2.t.re) && abstract_ring::equal(s1.t.im, s2.t.im)))
    return false;
  if (s1.n != s2.n) return false;
  for (integer i = 1; i <= s1.n; ++i)
    if (!(detail::distance(s1.v(i), s2.v(i)) < tol)) return false;
  return true;
}

template <class N>
bool equal(const solution_list<N>& s1, const solution_list<N>& s2, const typename N::real& tol) {
  solution_list<N> a = s1, b = s2;
  for (; !detail::is_null(a) && !detail::is_null(b); a = detail::tail_of(a), b = detail::tail_of(b))
    if (!equal(record(generic_lists::head_of(a)), record(generic_lists::head_of(b)), tol))
      return false;
  return detail::is_null(a) && detail::is_null(b);
}

// Same first and same last index and pairwise equal records.
template <class N>
bool equal(const solution_array<N>& s1, const solution_array<N>& s2, const typename N::real& tol) {
  if (!s1.same_range(s2)) return false;
  for (std::int64_t k = 0; k < s1.length(); ++k)
    if (!equal(record(s1.data()[k]), record(s2.data()[k]), tol)) return false;
  return true;
}

// For every equal pair of positions i < j, m := flag in both records and
// same := true; same is false when no pair is equal.
template <class N>
void equals(solution_list<N>& sols, integer flag, const typename N::real& tol, bool& same) {
  same = false;
  for (solution_list<N> i = sols; !detail::is_null(i); i = detail::tail_of(i)) {
    solution<N>& si = record(generic_lists::head_of(i));
    for (solution<N>& sj : records(detail::tail_of(i))) {
      if (equal(si, sj, tol)) {
        si.m = flag;
        sj.m = flag;
        same = true;
      }
    }
  }
}

// From the given j on, while j < i: stop at the first j whose record has
// every coordinate within tol of x (|Re d| + |Im d| <= tol, over the range
// of x); else j := j + 1. j ends at that index, or at i.
template <class N>
void equals(const solution_array<N>& sa, const typename N::vector& x, integer i,
            const typename N::real& tol, integer& j) {
  for (; j < i; ++j) {
    const solution<N>& s = record(sa(j));
    bool close = true;
    for (std::int64_t k = 0; k < x.length() && close; ++k)
      close = at_most(detail::distance(s.v(static_cast<integer>(x.first() + k)), x.data()[k]), tol);
    if (close) return;
  }
}

template <class N>
bool is_in(const solution_list<N>& sols, const solution<N>& s, const typename N::real& tol) {
  for (const solution<N>& r : records(sols))
    if (equal(r, s, tol)) return true;
  return false;
}

template <class N>
bool is_in(const solution_array<N>& sa, const solution<N>& s, const typename N::real& tol) {
  for (const link_to_solution<N>& ls : sa)
    if (equal(record(ls), s, tol)) return true;
  return false;
}

// Releasing: each drops its holder's share; a record is freed with its last
// share, and with it all its numbers.
template <class N>
void clear(solution_array<N>& sa) {
  for (link_to_solution<N>& ls : sa) ls.reset();
}

template <class N>
void clear(link_to_solution<N>& ls) {
  ls.reset();
}

template <class N>
void shallow_clear(solution_list<N>& sols) {
  generic_lists::clear(sols);
}

template <class N>
void deep_clear(solution_list<N>& sols) {
  for (link_to_solution<N>& ls : items(sols)) ls = nullptr;
  generic_lists::clear(sols);
}

template <class N>
void clear(array_of_solution_lists<N>& a) {
  for (solution_list<N>& l : a) deep_clear(l);
}

template <class N>
void clear(link_to_array_of_solution_lists<N>& a) {
  if (a) clear(*a);
  a.reset();
}

// A node for ls itself (shared), after last in constant time.
template <class N>
void append(solution_list<N>& first, solution_list<N>& last, const link_to_solution<N>& ls) {
  generic_lists::append(first, last, ls);
}

// A node for a new copy of s, after last in constant time.
template <class N>
void append(solution_list<N>& first, solution_list<N>& last, const solution<N>& s) {
  generic_lists::append(first, last, new_copy(s));
}

// Conversions, copying new records: an array indexed 1..length, and a list
// in index order.
template <class N>
solution_array<N> create(const solution_list<N>& sols) {
  solution_array<N> sa(1, generic_lists::length_of(sols));
  integer k = 1;
  for (const solution<N>& s : records(sols)) sa(k++) = new_copy(s);
  return sa;
}

template <class N>
solution_list<N> create(const solution_array<N>& sa) {
  solution_list<N> first, last;
  try {
    for (const link_to_solution<N>& ls : sa) append(first, last, record(ls));
  } catch (...) {
    deep_clear(first);
    throw;
  }
  return first;
}

// to is released as by deep_clear and becomes a list of new copies of the
// records of from, in order. The copies are made first, so from may be to.
template <class N>
void copy(const solution_list<N>& from, solution_list<N>& to) {
  solution_list<N> first, last;
  try {
    for (const solution<N>& s : records(from)) append(first, last, s);
  } catch (...) {
    deep_clear(first);
    throw;
  }
  deep_clear(to);
  to = first;
}

// to(k) becomes a new copy of from(k) (null for null) for every k of the
// range of from; the other entries of to are released. The range of to must
// contain that of from (else constraint_error, before anything changes).
template <class N>
void copy(const solution_array<N>& from, solution_array<N>& to) {
  if (!from.empty() && !(to.contains(from.first()) && to.contains(from.last())))
    throw constraint_error("the target array does not hold the range of the source");
  for (std::int64_t k = 0; k < to.length(); ++k) {
    const auto i = static_cast<integer>(to.first() + k);
    if (from.contains(i))
      to(i) = from(i) ? new_copy(*from(i)) : nullptr;
    else
      to(i).reset();
  }
}

// A new copy of s appended after walking to the last node.
template <class N>
void add(solution_list<N>& sols, const solution<N>& s) {
  link_to_solution<N> copy = new_copy(s);
  if (detail::is_null(sols)) {
    generic_lists::construct(std::move(copy), sols);
    return;
  }
  solution_list<N> last = sols;
  while (!detail::is_null(detail::tail_of(last))) last = detail::tail_of(last);
  generic_lists::append(sols, last, std::move(copy));
}

// The position (from 1) of the first record equal to s, with nothing
// added; else position 0 and a new copy of s appended at the end.
template <class N>
void add(solution_list<N>& sols, const solution<N>& s, const typename N::real& tol,
         natural& position) {
  natural count = 0;
  for (const solution<N>& r : records(sols)) {
    ++count;
    if (equal(r, s, tol)) {
      position = count;
      return;
    }
  }
  add(sols, s);
  position = 0;
}

// Walks positions 1, 2, ...: a record equal to s before pos gives other :=
// its position and nothing changes; at pos the record takes copies of v, t
// and m of s (which must have its dimension, else constraint_error) and
// other := 0. Nothing changes when pos exceeds the length.
template <class N>
void change(solution_list<N>& sols, natural pos, const solution<N>& s, const typename N::real& tol,
            natural& other) {
  other = 0;
  if (pos > generic_lists::length_of(sols)) return;
  natural i = 1;
  for (solution<N>& r : records(sols)) {
    if (i == pos) {
      if (s.n != r.n) throw constraint_error("a solution of another dimension");
      r.v = s.v;
      r.t = s.t;
      r.m = s.m;
      return;
    }
    if (equal(r, s, tol)) {
      other = i;
      return;
    }
    ++i;
  }
}

// Removes the i-th solution (from 1) and its node; nothing for i = 0 or
// beyond the length.
template <class N>
void remove(solution_list<N>& sols, natural i) {
  if (i == 0 || i > generic_lists::length_of(sols)) return;
  if (i == 1) {
    detail::drop_first(sols);
    return;
  }
  solution_list<N> prev = sols;
  for (natural k = 2; k < i; ++k) prev = detail::tail_of(prev);
  detail::drop_after(prev);
}

// Removes every solution whose m equals flag; the others keep their order.
template <class N>
void remove_all(solution_list<N>& sols, integer flag) {
  using generic_lists::head_of;
  while (!detail::is_null(sols) && record(head_of(sols)).m == flag) detail::drop_first(sols);
  if (detail::is_null(sols)) return;
  solution_list<N> kept = sols;
  while (!detail::is_null(detail::tail_of(kept))) {
    if (record(head_of(detail::tail_of(kept))).m == flag)
      detail::drop_after(kept);
    else
      kept = detail::tail_of(kept);
  }
}

// The number of records whose m equals flag.
template <class N>
natural number(const solution_list<N>& sols, integer flag) {
  natural count = 0;
  for (const solution<N>& s : records(sols)) count += s.m == flag ? 1 : 0;
  return count;
}

// The link to the pos-th record (pos 0 as pos 1), null beyond the length.
template <class N>
link_to_solution<N> retrieve(const solution_list<N>& sols, natural pos) {
  natural k = 1;
  for (const link_to_solution<N>& ls : items(sols))
    if (k++ >= pos) return ls;
  return nullptr;
}

// Every record's t becomes a copy of t.
template <class N>
void set_continuation_parameter(solution_list<N>& sols, const typename N::complex_number& t) {
  for (solution<N>& s : records(sols)) s.t = t;
}

// m of the pos-th record (pos 0 as pos 1); nothing beyond the length.
template <class N>
void change_multiplicity(solution_list<N>& sols, natural pos, integer m) {
  if (link_to_solution<N> ls = retrieve(sols, pos)) ls->m = m;
}

}  // namespace operations

}  // namespace quellix::generic_solutions
