#pragma once
// Raw access to the arrays of the MixedVol linear programs, checked once.
// Every vector and matrix of these programs is indexed from 0; the kernels
// check at entry that an array starts at 0 and covers the indices they will
// read (constraint_error otherwise), then read and write its entries through
// a pointer, row r of a matrix starting at r times its column count.
#include <cstdint>
#include <utility>

#include "numbers/errors.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::mixedvol_arrays {

// The entries 0..n-1 of v, which must start at 0 and hold them.
template <class V>
auto* entries(V& v, index n, const char* what) {
  require(n <= 0 || (v.first() == 0 && v.last() >= n - 1), what);
  return v.data();
}

// Rows 0..rows-1 and columns 0..columns-1 of a matrix that starts at (0, 0).
template <class M>
struct rows_of {
  decltype(std::declval<M&>().data()) base;
  index stride;
  auto* operator[](index r) const { return base + r * stride; }
};

template <class M>
rows_of<M> rows(M& a, index nrows, index ncolumns, const char* what) {
  require(nrows <= 0 || ncolumns <= 0 ||
              (a.first_row() == 0 && a.first_column() == 0 && a.last_row() >= nrows - 1 &&
               a.last_column() >= ncolumns - 1),
          what);
  return {a.data(), a.columns()};
}

// The number of columns that a row of a program of dimension d with its
// right-hand side in column h must hold: 0..d-1 and h.
inline index columns_read(integer d, integer h) { return (h >= d ? index{h} : index{d} - 1) + 1; }

// Whether row r is held by one of the positions 0..d-1 of the basis list.
inline bool held(const integer* basis, index d, integer r) {
  for (index q = 0; q < d; ++q)
    if (basis[q] == r) return true;
  return false;
}

// The inner product of the d entries of u and v, summed from index 0 on.
inline double dot(const double* u, const double* v, index d) {
  double s = 0.0;
  for (index j = 0; j < d; ++j) s += u[j] * v[j];
  return s;
}

}  // namespace quellix::mixedvol_arrays
