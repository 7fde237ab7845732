/*
 * Fills matrices with random entries and turns a matrix into one with orthonormal columns. The two
 * templates do the work; the public functions fix the entry type, the ranges and the draw. The
 * random orthogonal forms chain both steps, drawing first and orthogonalizing the result.
 */
#include "linear_algebra/standard_random_matrices.hpp"

#include <cstdint>

#include "linear_algebra/generic_qr_least_squares.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"

namespace quellix::standard_random_matrices {

namespace {

// Rows r1..r2 and columns c1..c2, entry after entry in row order from draw().
template <class M, class Draw>
M filled(integer r1, integer r2, integer c1, integer c2, Draw draw) {
  // The storage is asked for without initial values, so the loop below has to write every entry.
  M a(r1, r2, c1, c2, ranged_arrays::for_overwrite);
  auto* p = a.data();
  for (index k = 0, size = a.size(); k < size; ++k) p[k] = draw();
  return a;
}

template <class T>
generic_matrices::matrix<T> orthogonal_columns(const generic_matrices::matrix<T>& a) {
  const index n = a.rows(), m = a.columns();
  using matrix = generic_matrices::matrix<T>;
  // Tested before the shape, so a matrix without rows gives an empty result instead of raising,
  // even when it has columns.
  if (n == 0 || m == 0) return matrix(1, static_cast<integer>(n), 1, static_cast<integer>(m));
  if (m > n) throw constraint_error("more columns than rows");
  const integer rows = static_cast<integer>(n), cols = static_cast<integer>(m);
  // Shifts from indices that start at 1 to the ranges of a: with first_row() = 0, dr is -1 and i =
  // 1 reads row 0.
  const index dr = index{a.first_row()} - 1, dc = index{a.first_column()} - 1;
  matrix w(1, rows, 1, cols, ranged_arrays::for_overwrite);
  for (index i = 1; i <= n; ++i)
    for (index j = 1; j <= m; ++j) w.unchecked(i, j) = a.unchecked(i + dr, j + dc);
  generic_vectors::vector<T> aux(1, rows);
  generic_vectors::vector<integer> pivots(1, rows);
  // The factorization overwrites its argument, so it gets the copy w; basis still needs the
  // columns of a as they were.
  generic_qr_least_squares::qrd(w, aux, pivots, false);
  // b is square, n by n, though just its first m columns receive the factored columns.
  matrix b(1, rows, 1, rows);
  for (index i = 1; i <= n; ++i)
    for (index j = 1; j <= m; ++j) b.unchecked(i, j) = w.unchecked(i, j);
  generic_vectors::vector<T> work(1, rows);
  // basis turns the factors in b into the orthonormal columns in place, reading the original
  // columns from a through the shifted lambda.
  generic_qr_least_squares::basis(
      b, n, m, [&a, dr, dc](index r, index j) -> const T& { return a.unchecked(r + dr, j + dc); },
      work);
  // The columns of b after the first m are dropped here.
  matrix result(1, rows, 1, cols, ranged_arrays::for_overwrite);
  for (index i = 1; i <= n; ++i)
    for (index j = 1; j <= m; ++j) result.unchecked(i, j) = b.unchecked(i, j);
  return result;
}

}  // namespace

standard_integer_matrices::matrix random_integer_matrix(integer n, integer m, integer low,
                                                        integer high) {
  return filled<standard_integer_matrices::matrix>(
      1, n, 1, m, [low, high] { return standard_random_numbers::random(low, high); });
}

standard_floating_matrices::matrix random_floating_matrix(integer n, integer m) {
  return filled<standard_floating_matrices::matrix>(
      1, n, 1, m, [] { return standard_random_numbers::random(); });
}

standard_complex_matrices::matrix random_complex_matrix(integer n, integer m) {
  return random_complex_matrix(1, n, 1, m);
}

standard_complex_matrices::matrix random_complex_matrix(integer r1, integer r2, integer c1,
                                                        integer c2) {
  return filled<standard_complex_matrices::matrix>(
      r1, r2, c1, c2, [] { return standard_random_numbers::random1(); });
}

standard_floating_matrices::matrix orthogonalize(const standard_floating_matrices::matrix& a) {
  return orthogonal_columns(a);
}

standard_complex_matrices::matrix orthogonalize(const standard_complex_matrices::matrix& a) {
  return orthogonal_columns(a);
}

standard_floating_matrices::matrix random_orthogonal_floating_matrix(integer n, integer m) {
  return orthogonalize(random_floating_matrix(n, m));
}

standard_complex_matrices::matrix random_orthogonal_complex_matrix(integer n, integer m) {
  return orthogonalize(random_complex_matrix(n, m));
}

}  // namespace quellix::standard_random_matrices
