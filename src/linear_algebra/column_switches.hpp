#pragma once
// Column interchanges on matrices over any number type, shared by the
// floating and the integer linear solvers: a row brought into the column
// order of a pivot vector, and two columns exchanged over a range of rows.
// Both check the indices they use before they change anything.
#include <cstdint>
#include <utility>

#include "numbers/errors.hpp"
#include "vectors/generic_matrices.hpp"
#include "vectors/generic_vectors.hpp"

namespace quellix::column_switches {

// Row r of a becomes a(r, p(j)) (old values) at every index j of p; the
// entries of row r outside p's range stay.
template <class T, class C>
void permute_row(const generic_vectors::vector<integer>& p, integer r,
                 generic_matrices::matrix<T, C>& a) {
  if (p.empty()) return;
  if (!a.contains(r, p.first()) || !a.contains(r, p.last()))
    throw constraint_error("pivot vector outside the matrix");
  for (const integer j : p)
    if (!a.contains(r, j)) throw constraint_error("pivot entry outside the columns");
  generic_vectors::vector<T, C> old(a.first_column(), a.last_column(),
                                    ranged_arrays::for_overwrite);
  for (std::int64_t j = a.first_column(); j <= a.last_column(); ++j)
    old.unchecked(j) = a.unchecked(r, j);
  for (std::int64_t j = p.first(); j <= p.last(); ++j)
    a.unchecked(r, j) = old.unchecked(p.unchecked(j));
}

// Exchanges the columns c1 and c2 of a over the rows first..last; nothing
// when c1 = c2 or the range is empty.
template <class T, class C>
void exchange_columns(integer c1, integer c2, integer first, integer last,
                      generic_matrices::matrix<T, C>& a) {
  if (c1 == c2 || last < first) return;
  if (!a.contains(first, c1) || !a.contains(last, c1) || !a.contains(first, c2) ||
      !a.contains(last, c2))
    throw constraint_error("columns or rows outside the matrix");
  for (std::int64_t i = first; i <= last; ++i) std::swap(a.unchecked(i, c1), a.unchecked(i, c2));
}

}  // namespace quellix::column_switches
