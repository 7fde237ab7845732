#pragma once
// Places for the mixed partial derivatives of order up to k in n unknowns.
// A derivative is a monomial a(1..n) (differentiate a(j) times by unknown
// j) of degree d = a(1) + ... + a(n). The monomials of one degree are
// enumerated lexicographically decreasing, from (d, 0, ..., 0) to
// (0, ..., 0, d): for n = 3, d = 2 the order is (2,0,0), (1,1,0), (1,0,1),
// (0,2,0), (0,1,1), (0,0,2). The position in that order, from 1, is the
// monomial's index within its degree; there are C(n+d-1, d) of them.
//
// The key of a monomial for a table of maximal degree k is its entries read
// as digits in base k+1, a(1) first (Horner's rule), in 32-bit unsigned
// words modulo 2^32. Keys are one-to-one while (k+1)^n <= 2^32; from then
// on (for k = 3 from 18 unknowns on) distinct monomials of one degree can
// share a key. The table therefore also keeps the monomials, and the search
// of a monomial checks every key it hits against the monomial itself, so it
// finds the monomial's own index for any n. The search of a bare code
// returns the first place holding it.
//
// Searches return 0 for "not found": a degree outside 1..k, a code or a
// monomial that the degree does not hold (a monomial of another length
// included).
#include <cstdint>
#include <vector>

#include "numbers/errors.hpp"
#include "numbers/standard_natural_numbers.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::monomial_hashing {

using monomial = standard_natural_vectors::vector;
using key = std::uint32_t;

// The keys of the monomials of one degree, places 1..count in enumeration
// order, with the monomials themselves.
class degree_keys {
 public:
  degree_keys() = default;
  degree_keys(natural n, natural count) : n_(n), keys_(1, count), exponents_(count * n) {}
  natural count() const { return static_cast<natural>(keys_.length()); }
  natural unknowns() const { return n_; }
  const ranged_arrays::ranged_array<key>& keys() const { return keys_; }
  // The key at place j (checked: 1..count).
  key operator()(natural j) const { return keys_(j); }
  // Whether the monomial of place j is m (m of another length is not).
  bool holds(natural j, const monomial& m) const;
  void store(natural j, key value, const monomial& m);

 private:
  natural n_ = 0;
  ranged_arrays::ranged_array<key> keys_;
  std::vector<natural> exponents_;  // monomial j at (j-1)*n .. j*n-1
};

// Degrees 1..k (empty for k <= 0).
class keys_table {
 public:
  keys_table() = default;
  keys_table(integer k, natural n) : k_(k < 0 ? 0 : k), n_(n), degrees_(1, k_) {}
  integer first() const { return 1; }
  integer last() const { return k_; }
  bool empty() const { return k_ == 0; }
  natural unknowns() const { return n_; }
  const degree_keys& operator()(integer d) const { return degrees_(d); }
  degree_keys& operator()(integer d) { return degrees_(d); }

 private:
  integer k_ = 0;
  natural n_ = 0;
  ranged_arrays::ranged_array<degree_keys> degrees_;
};

// Calls visit(a) for every monomial a(1..n) of degree d in enumeration
// order; a is the accumulator, zero again after the walk. d = 0 visits the
// zero monomial, n = 1 the monomial (d); a negative d visits nothing. n < 1
// raises constraint_error.
template <class Visit>
void enumerate(integer d, natural n, Visit&& visit) {
  if (n < 1) throw constraint_error("monomials need at least one unknown");
  if (d < 0) return;
  monomial a(1, n);
  natural s = 0;
  // Entries i.. of a; s is the sum of a(1..i-1).
  auto inner = [&](auto& self, natural i, natural r) -> void {
    if (s == d) {
      visit(std::as_const(a));
      return;
    }
    if (i == n) {
      a.unchecked(n) = r;
      visit(std::as_const(a));
      a.unchecked(n) = 0;
      return;
    }
    for (natural e = r; e >= 0; --e) {
      s += e;
      a.unchecked(i) = e;
      self(self, i + 1, d - s);
      s -= e;
    }
    a.unchecked(i) = 0;
  };
  if (d == 0 || n == 1) {
    a.unchecked(1) = d;
    visit(std::as_const(a));
    a.unchecked(1) = 0;
    return;
  }
  inner(inner, 1, d);
}

// The number of monomials of degree d in n unknowns, by walking them.
natural monomial_count(integer d, natural n);

// The keys of the degrees 1..k in n unknowns, base k+1.
keys_table monomial_keys(integer k, natural n);

// The Horner value of m over its range in base, modulo 2^32; 0 for an
// empty m.
key monomial_code(integer base, const monomial& m);

// The first place of degree d that holds code.
natural search(const keys_table& keys, key code, integer d);
// The place of m among the monomials of degree d (key in base k+1).
natural search(const keys_table& keys, const monomial& m, integer d);
// The same with d the degree of m.
natural search(const keys_table& keys, const monomial& m);

}  // namespace quellix::monomial_hashing
