/*
 * Keeps each set as a shared array of flags. Single-element changes go through a check that
 * rejects a null link, while queries treat null as having no elements. The two-set operations loop
 * over the dimension of one operand, so the dimensions may differ as long as no element tested or
 * changed lies beyond the other's array.
 */
#include "start_systems/sets_of_unknowns.hpp"

namespace quellix::sets_of_unknowns {

namespace {

set_rep& array_of(const set& s) {
  if (!s) throw constraint_error("no set of unknowns");
  return *s;
}

}  // namespace

set create(natural n) {
  if (n < 0) throw constraint_error("a set of negative dimension");
  // For n = 0 this is an empty but existing set, distinct from a null link.
  return std::make_shared<set_rep>(1, n);
}

set create(const set& s) { return s ? std::make_shared<set_rep>(*s) : nullptr; }

void add(set& s, natural k) { array_of(s)(k) = true; }

void remove(set& s, natural k) { array_of(s)(k) = false; }

// An element of s2 beyond the dimension of s1 raises constraint_error after the smaller ones have
// been added.
void union_(set& s1, const set& s2) {
  for (natural k = 1; k <= dimension(s2); ++k)
    if (s2->unchecked(k)) add(s1, k);
}

void difference(set& s1, const set& s2) {
  for (natural k = 1; k <= dimension(s2); ++k)
    if (s2->unchecked(k)) remove(s1, k);
}

void intersection(set& s1, const set& s2) {
  for (natural k = 1; k <= dimension(s1); ++k)
    if (s1->unchecked(k) && !is_in(s2, k)) s1->unchecked(k) = false;
}

set union_(const set& s1, const set& s2) {
  // Called only for its check: copying a null s1 gives null, which would be returned unnoticed if
  // s2 had no elements.
  array_of(s1);
  set r = create(s1);
  union_(r, s2);
  return r;
}

set difference(const set& s1, const set& s2) {
  array_of(s1);
  set r = create(s1);
  difference(r, s2);
  return r;
}

set intersection(const set& s1, const set& s2) {
  array_of(s1);
  set r = create(s1);
  intersection(r, s2);
  return r;
}

// A null or empty s1 is a subset of any s2. Membership is asked only for elements of s1, and one
// beyond the dimension of a non-null s2 raises constraint_error instead of giving false.
bool is_subset(const set& s1, const set& s2) {
  for (natural k = 1; k <= dimension(s1); ++k)
    if (s1->unchecked(k) && !is_in(s2, k)) return false;
  return true;
}

bool is_equal(const set& s1, const set& s2) { return is_subset(s1, s2) && is_subset(s2, s1); }

natural dimension(const set& s) { return s ? s->last() : 0; }

natural extent_of(const set& s) {
  natural r = 0;
  for (natural k = 1; k <= dimension(s); ++k)
    if (s->unchecked(k)) ++r;
  return r;
}

bool is_in(const set& s, natural k) {
  if (!s) return false;
  return (*s)(k);
}

void clear(set& s) { s.reset(); }

}  // namespace quellix::sets_of_unknowns
