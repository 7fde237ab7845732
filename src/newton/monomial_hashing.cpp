/*
 * Builds tables of monomial keys, one entry per degree, and searches them. The builder forms its
 * keys in base k + 1 and the search of a monomial in base last() + 1; the two must stay equal, or
 * stored monomials would no longer be found.
 */
#include "newton/monomial_hashing.hpp"

#include <algorithm>
#include <cstddef>

namespace quellix::monomial_hashing {

bool degree_keys::holds(natural j, const monomial& m) const {
  // These tests keep the offset below inside the storage and the comparison at n_ entries.
  if (m.first() != 1 || m.last() != n_ || j < 1 || j > count()) return false;
  const natural* e = exponents_.data() + static_cast<std::size_t>(j - 1) * n_;
  return std::equal(e, e + n_, m.begin());
}

void degree_keys::store(natural j, key value, const monomial& m) {
  keys_(j) = value;
  std::copy(m.begin(), m.end(), exponents_.begin() + static_cast<std::ptrdiff_t>(j - 1) * n_);
}

natural monomial_count(integer d, natural n) {
  natural count = 0;
  enumerate(d, n, [&](const monomial&) { ++count; });
  return count;
}

keys_table monomial_keys(integer k, natural n) {
  keys_table table(k, n);
  for (integer d = 1; d <= table.last(); ++d) {
    // A first walk counts the monomials to size the entry; the second one fills it.
    degree_keys& entry = table(d) = degree_keys(n, monomial_count(d, n));
    natural place = 0;
    enumerate(d, n, [&](const monomial& a) { entry.store(++place, monomial_code(k + 1, a), a); });
  }
  return table;
}

key monomial_code(integer base, const monomial& m) {
  key code = 0;
  const key b = static_cast<key>(base);
  // In base 4, (2, 0, 1) runs through 2, 8 and 33.
  for (natural e : m) code = code * b + static_cast<key>(e);
  return code;
}

natural search(const keys_table& keys, key code, integer d) {
  if (d < 1 || d > keys.last()) return 0;
  const degree_keys& entry = keys(d);
  for (natural j = 1; j <= entry.count(); ++j)
    if (entry(j) == code) return j;
  return 0;
}

natural search(const keys_table& keys, const monomial& m, integer d) {
  if (d < 1 || d > keys.last()) return 0;
  const degree_keys& entry = keys(d);
  const key code = monomial_code(keys.last() + 1, m);
  // The cheap key comparison comes first, so the entries are compared on a hit alone.
  for (natural j = 1; j <= entry.count(); ++j)
    if (entry(j) == code && entry.holds(j, m)) return j;
  return 0;
}

natural search(const keys_table& keys, const monomial& m) {
  return search(keys, m, standard_natural_vectors::sum(m));
}

}  // namespace quellix::monomial_hashing
