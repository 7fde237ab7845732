#pragma once
// Partitions of a set of unknowns: arrays of sets with the caller's bounds,
// every entry null when made. A partition into m sets uses the first m
// entries; the others stay null.
//
// enumerate_partitions hands every partition of a set to a procedure, in the
// order of the recursion below, for {1, 2, 3}:
//   {1}{2}{3}, {1}{2,3}, {1,2}{3}, {1,2,3}, {1,3}{2}.
#include <utility>

#include "start_systems/sets_of_unknowns.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::partitions_of_sets_of_unknowns {

using sets_of_unknowns::set;

class partition : public ranged_arrays::ranged_array<set> {
 public:
  using ranged_arrays::ranged_array<set>::ranged_array;
};

// Every entry of p becomes a new empty set of dimension n.
void create(partition& p, natural n);
// A deep copy with the bounds of p: every set copied, null stays null.
partition create(const partition& p);
// Every entry cleared (null).
void clear(partition& p);

// The number of partitions of n unknowns, the Bell number: 1 for n at most 1,
// else the sum over i = 0..n-1 of comb(n-1, i) times the number for n-1-i.
// A number beyond the 32-bit integers (n >= 16) raises constraint_error.
natural number_of_partitions(natural n);

namespace detail {

// The state of one enumeration: z(1..m) the sets of the partition being
// built, z(m) the open one.
template <class Process>
class enumeration {
 public:
  enumeration(natural n, Process& process) : z_(1, n), n_(n), process_(process) {}

  void partition_of(const set& r) {
    natural u = 1;
    while (!sets_of_unknowns::is_in(r, u)) ++u;
    z_(++m_) = sets_of_unknowns::create(n_);
    sets_of_unknowns::add(z_(m_), u);
    set rest = sets_of_unknowns::create(r);
    sets_of_unknowns::remove(rest, u);
    close_or_divide(rest);
    if (go_) extend(rest, u);
    sets_of_unknowns::clear(z_(m_--));
  }

 private:
  // The open set is complete when nothing of r remains; else r is divided.
  void close_or_divide(const set& r) {
    if (sets_of_unknowns::extent_of(r) == 0)
      go_ = process_(std::as_const(z_), m_);
    else
      partition_of(r);
  }

  // Adds to the open set every nonempty subset of the elements of rest above
  // last, depth first in increasing order, handing on what remains of rest.
  void extend(set& rest, natural last) {
    for (natural a = last + 1; a <= n_ && go_; ++a) {
      if (!sets_of_unknowns::is_in(rest, a)) continue;
      sets_of_unknowns::add(z_(m_), a);
      sets_of_unknowns::remove(rest, a);
      close_or_divide(rest);
      if (go_) extend(rest, a);
      sets_of_unknowns::add(rest, a);
      sets_of_unknowns::remove(z_(m_), a);
    }
  }

  partition z_;
  natural n_;
  natural m_ = 0;
  bool go_ = true;
  Process& process_;
};

}  // namespace detail

// Calls process(z, m) for every partition of the nonempty set s, z(1..m)
// its sets (of the dimension of s), until process returns false. The sets
// belong to the enumeration: process copies what it keeps.
template <class Process>
void enumerate_partitions(const set& s, Process&& process) {
  if (sets_of_unknowns::extent_of(s) == 0) throw constraint_error("no unknowns to partition");
  detail::enumeration<std::remove_reference_t<Process>> e(sets_of_unknowns::dimension(s), process);
  e.partition_of(s);
}

}  // namespace quellix::partitions_of_sets_of_unknowns
