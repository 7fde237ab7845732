#pragma once
// Sets of unknowns: which of the unknowns 1..n belong to a set. A set is a
// link to a heap array of flags indexed 1..n, entry k true when unknown k
// belongs to the set; the dimension n is fixed when the set is made. A null
// link is no set at all: it has dimension 0 and no elements.
//
// The operations that change a set work in place on its array; those that
// return a set return a new array. Links are shared pointers, so clear drops
// only this holder's share and a set that another holder keeps stays valid.
//
// An index outside 1..dimension, and a null set where an array is changed or
// copied from, raise constraint_error.
#include <memory>

#include "numbers/standard_natural_numbers.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::sets_of_unknowns {

using set_rep = ranged_arrays::ranged_array<bool>;
using set = std::shared_ptr<set_rep>;

// A new set of dimension n (n >= 0) without elements.
set create(natural n);
// A new copy of s; null for null.
set create(const set& s);

void add(set& s, natural k);
void remove(set& s, natural k);

// In place on s1: every element of s2 is added to, respectively removed
// from, s1; intersection removes from s1 every element that is not in s2.
void union_(set& s1, const set& s2);
void difference(set& s1, const set& s2);
void intersection(set& s1, const set& s2);
// The same on a new copy of s1, which is returned.
set union_(const set& s1, const set& s2);
set difference(const set& s1, const set& s2);
set intersection(const set& s1, const set& s2);

// The same elements (two sets without elements are equal, null or not).
bool is_equal(const set& s1, const set& s2);
// Every element of s1 is in s2.
bool is_subset(const set& s1, const set& s2);

natural dimension(const set& s);
// The number of elements.
natural extent_of(const set& s);
// Whether unknown k belongs to s; false for a null set.
bool is_in(const set& s, natural k);

void clear(set& s);

}  // namespace quellix::sets_of_unknowns
