#pragma once
// What the linear solvers over every number type share. Their matrix,
// vector and pivot-vector types, the check that raises constraint_error, and
// the column interchanges (a row brought into the column order of a pivot
// vector, two columns exchanged over a range of rows), which check the
// indices they use before they change anything.
#include <cstdint>
#include <utility>

#include "numbers/errors.hpp"
#include "vectors/generic_matrices.hpp"
#include "vectors/generic_vectors.hpp"

namespace quellix::solver_basics {

template <class T, class C>
using matrix = generic_matrices::matrix<T, C>;
template <class T, class C>
using vector = generic_vectors::vector<T, C>;
// Pivot vectors: entry j names a row or a column by its index.
using pivot_vector = generic_vectors::vector<integer>;
// Loop indices run in 64 bits (quellix::index), so that no bound of a range
// overflows them; checks raise through quellix::require.
using quellix::index;
using quellix::require;

// Row r of a becomes a(r, p(j)) (old values) at every index j of p; the
// entries of row r outside p's range stay.
template <class T, class C>
void permute_row(const pivot_vector& p, integer r, matrix<T, C>& a) {
  if (p.empty()) return;
  require(a.contains(r, p.first()) && a.contains(r, p.last()), "pivot vector outside the matrix");
  for (const integer j : p) require(a.contains(r, j), "pivot entry outside the columns");
  vector<T, C> old(a.first_column(), a.last_column(), ranged_arrays::for_overwrite);
  for (index j = a.first_column(); j <= a.last_column(); ++j) old.unchecked(j) = a.unchecked(r, j);
  for (index j = p.first(); j <= p.last(); ++j) a.unchecked(r, j) = old.unchecked(p.unchecked(j));
}

// Exchanges the columns c1 and c2 of a over the rows first..last; nothing
// when c1 = c2 or the range is empty.
template <class T, class C>
void exchange_columns(integer c1, integer c2, integer first, integer last, matrix<T, C>& a) {
  if (c1 == c2 || last < first) return;
  require(a.contains(first, c1) && a.contains(last, c1) && a.contains(first, c2) &&
              a.contains(last, c2),
          "columns or rows outside the matrix");
  for (index i = first; i <= last; ++i) std::swap(a.unchecked(i, c1), a.unchecked(i, c2));
}

}  // namespace quellix::solver_basics
