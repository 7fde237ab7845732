#pragma once
// Rectangular grids of samples. A list of witness samples and its images on
// slices that differ from the given ones only in their constant terms, as
// an array 0..m of sample lists; their errors and distances, the abscissae
// of the lists and the rotation onto the normal of the first slice.
//
// List 0 of a standard grid made here has nodes of its own holding the
// caller's samples (shared links), every other list is new; the caller
// frees a grid with sample_point_lists::deep_clear and its own list apart,
// in either order, a sample living on while one of them holds it. The
// builders move samples with the sampling
// machine, whose slices must be those of the given samples (the
// multiprecision ones need its multiprecision part), and leave the
// machine's slices as they were. An empty list of samples raises the
// list's list_is_null.
//
// The diagnostics and the geometry are one template over the sample type:
// the double and multiprecision forms compute the same expressions in the
// same order. Distances are max norms (absval, |Re| + |Im|) of coordinate
// differences. A grid whose first list is empty has maximal error 0.0 and
// minimal distance 1.0e50, and a list without a sample other than the i-th
// is at distance 1.0e50 from anything. No product in the rotations is
// conjugated: q of inverse_rotate is v(1)^2 + v(2)^2.
#include <cstdint>
#include <type_traits>
#include <utility>

#include "components/sample_point_lists.hpp"
#include "components/sample_points.hpp"
#include "numbers/abstract_ring.hpp"
#include "numbers/errors.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "vectors/generic_matrices.hpp"
#include "vectors/generic_norms_equals.hpp"
#include "vectors/generic_vectors.hpp"
#include "vectors/generic_vecvecs.hpp"
#include "vectors/multprec_complex_vectors.hpp"
#include "vectors/multprec_complex_vecvecs.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::rectangular_sample_grids {

using sample_point_lists::array_of_multprec_sample_lists;
using sample_point_lists::array_of_standard_sample_lists;
using sample_point_lists::multprec_sample_list;
using sample_point_lists::standard_sample_list;
using sample_points::multprec_sample;
using sample_points::standard_sample;

// ---------------------------------------------------------------------------
// Builders.

// Entry i of 1..m is cos(2 pi i / m) + sqrt(-1) sin(2 pi i / m); the
// multiprecision roots are refined from 1 at size words.
[[nodiscard]] standard_complex_vectors::vector standard_roots_of_unity(natural m);
[[nodiscard]] multprec_complex_vectors::vector multprec_roots_of_unity(natural m, natural size);

// Every entry converted and, unless its absval is below 1.0e-12, extended
// to size words by random low-order words; the vecvec form makes every
// vector anew (null entries stay null).
[[nodiscard]] multprec_complex_vectors::vector extended_random(
    const standard_complex_vectors::vector& v, natural size);
[[nodiscard]] multprec_complex_vecvecs::vecvec extended_random(
    const standard_complex_vecvecs::vecvec& v, natural size);

// Grid 0..m: list 0 the samples, list i the samples moved onto their
// slices with the constant of slice 1 set to the i-th root of unity.
[[nodiscard]] array_of_standard_sample_lists create1(const standard_sample_list& samples,
                                                     natural m);
// Grid 0..m in multiprecision: list 0 the samples refined on their slices
// at size words, list i moved onto slices whose first constant is a new
// random unit-circle number (extended by extended_random) and refined
// there. The slices of the samples keep their values exactly (zero low
// words, not the random ones of extended_random): random words in a part
// that is 0, such as the imaginary part of a real coefficient, would move
// the slices, and list 0 would be refined onto other slices than its own.
[[nodiscard]] array_of_multprec_sample_lists create1(const standard_sample_list& samples, natural m,
                                                     natural size);
// Both grids (each over 0..m, lists appended to what they hold): lists i of
// both on slices whose every constant is the i-th root of unity, the
// multiprecision list i the refinement of the standard list i.
void create1(const standard_sample_list& samples, natural m, natural size,
             array_of_standard_sample_lists& grid, array_of_multprec_sample_lists& mpgrid);
// As create1, list i moved from the samples i..d only: lists of d, d, d - 1,
// ... samples (empty ones beyond d).
[[nodiscard]] array_of_standard_sample_lists triangular_create1(const standard_sample_list& samples,
                                                                natural m);
[[nodiscard]] array_of_multprec_sample_lists triangular_create1(const standard_sample_list& samples,
                                                                natural m, natural size);

// ---------------------------------------------------------------------------
// Diagnostics and geometry over both kinds of samples.

// The grid kernels, shared with the stacked grids, the trace interpolators
// and the divided differences: the number types of a sample, its point, and
// a vector restricted to the index range of a point.
template <class Sample>
using solution_t = std::remove_cvref_t<decltype(std::declval<const Sample&>()->point)>;
template <class Sample>
using real_t = typename solution_t<Sample>::real;
template <class Sample>
using complex_t = typename solution_t<Sample>::complex_number;
template <class Sample>
using vector_t = generic_vectors::vector<complex_t<Sample>>;

// The point of sample s; constraint_error for a null sample.
template <class Sample>
const solution_t<Sample>& point_of(const Sample& s) {
  if (!s) throw constraint_error("rectangular grids: a null sample");
  return s->point;
}

// v restricted to the index range of x.
template <class T, class C>
generic_vectors::vector<T, C> restricted(const generic_vectors::vector<T, C>& v,
                                         const generic_vectors::vector<T, C>& x) {
  generic_vectors::vector<T, C> r(x.first(), x.last());
  for (integer i = x.first(); i <= x.last(); ++i) abstract_ring::copy(v(i), r(i));
  return r;
}

namespace detail {

template <class List>
using item_t = typename List::item_type;

inline double real_of(double x, double) { return x; }
inline multprec_floating_numbers::floating_number real_of(
    double x, const multprec_floating_numbers::floating_number&) {
  return multprec_floating_numbers::create(x);
}
// The number x in the real type R.
template <class R>
R real_number(double x) {
  return real_of(x, R{});
}

template <class Sample>
const complex_t<Sample>& first_constant(const Sample& s) {
  if (!s || s->hyp.empty() || !s->hyp(s->hyp.first()))
    throw constraint_error("rectangular grids: a sample without slices");
  return (*s->hyp(s->hyp.first()))(0);
}

// The number of samples of the first list of a grid, 0 for no lists.
template <class Grid>
integer first_length(const Grid& grid) {
  return grid.empty() ? 0 : static_cast<integer>(generic_lists::length_of(grid(grid.first())));
}

}  // namespace detail

// An array of sample lists.
template <class Grid>
concept sample_grid = requires {
  typename Grid::value_type::item_type;
};

// Rows over the grid's range, columns 1..len with len the length of the
// first list; entry (i, j) the err of sample j of list i, 0 where list i is
// shorter (an empty list reached with len > 0 raises list_is_null).
template <sample_grid Grid>
[[nodiscard]] auto errors(const Grid& grid) {
  using real = real_t<detail::item_t<typename Grid::value_type>>;
  const integer len = detail::first_length(grid);
  generic_matrices::matrix<real> res(grid.first(), grid.last(), 1, len);
  if (len == 0) return res;
  for (integer i = grid.first(); i <= grid.last(); ++i) {
    const auto& l = grid(i);
    abstract_ring::copy(point_of(generic_lists::head_of(l)).err, res(i, 1));
    integer j = 2;
    for (const auto& s : generic_lists::items(generic_lists::tail_of(l))) {
      if (j > len) break;
      abstract_ring::copy(point_of(s).err, res(i, j++));
    }
  }
  return res;
}

// The largest (smallest) entry, scanned row by row from entry (first row,
// first column) on and replaced only by a strictly greater (smaller) one;
// 0.0 (1.0e50) for a matrix without entries.
template <class R>
[[nodiscard]] R maximal_error(const generic_matrices::matrix<R>& a) {
  if (a.first_row() > a.last_row() || a.first_column() > a.last_column())
    return abstract_ring::zero<R>();
  R res = a(a.first_row(), a.first_column());
  for (integer i = a.first_row(); i <= a.last_row(); ++i)
    for (integer j = a.first_column(); j <= a.last_column(); ++j)
      if (a(i, j) > res) abstract_ring::copy(a(i, j), res);
  return res;
}
template <class R>
[[nodiscard]] R minimal_distance(const generic_matrices::matrix<R>& a) {
  if (a.first_row() > a.last_row() || a.first_column() > a.last_column())
    return detail::real_number<R>(1.0e50);
  R res = a(a.first_row(), a.first_column());
  for (integer i = a.first_row(); i <= a.last_row(); ++i)
    for (integer j = a.first_column(); j <= a.last_column(); ++j)
      if (a(i, j) < res) abstract_ring::copy(a(i, j), res);
  return res;
}
template <sample_grid Grid>
[[nodiscard]] auto maximal_error(const Grid& grid) -> decltype(maximal_error(errors(grid))) {
  return maximal_error(errors(grid));
}

// The max norm of the difference of the points of two samples.
template <class Sample>
[[nodiscard]] real_t<Sample> distance(const Sample& s1, const Sample& s2) {
  return generic_norms_equals::max_norm(point_of(s1).v - point_of(s2).v);
}

// The smallest distance from s to the samples of l at the positions k != i
// (counted from 1), the first one found replaced only by a strictly
// smaller one.
template <class List>
[[nodiscard]] real_t<detail::item_t<List>> distance(const List& l, natural i,
                                                    const detail::item_t<List>& s) {
  using real = real_t<detail::item_t<List>>;
  real res = detail::real_number<real>(1.0e50);
  bool found = false;
  natural k = 1;
  for (const auto& x : generic_lists::items(l)) {
    if (k++ == i) continue;
    real d = distance(x, s);
    if (!found || d < res) res = std::move(d);
    found = true;
  }
  return res;
}

// The shape of errors; entry (i, j) the distance of sample j of list i to
// the other samples of list i, 1.0e50 for a list of one sample.
template <sample_grid Grid>
[[nodiscard]] auto distances(const Grid& grid) {
  using real = real_t<detail::item_t<typename Grid::value_type>>;
  const integer len = detail::first_length(grid);
  generic_matrices::matrix<real> res(grid.first(), grid.last(), 1, len);
  for (integer i = grid.first(); i <= grid.last(); ++i)
    for (integer j = 1; j <= len; ++j) res(i, j) = detail::real_number<real>(1.0e50);
  if (len == 0) return res;
  for (integer i = grid.first(); i <= grid.last(); ++i) {
    const auto& l = grid(i);
    if (generic_lists::is_null(generic_lists::tail_of(l))) continue;
    integer j = 1;
    for (const auto& s : generic_lists::items(l)) {
      if (j > len) break;
      res(i, j) = distance(l, static_cast<natural>(j), s);
      ++j;
    }
  }
  return res;
}

template <sample_grid Grid>
[[nodiscard]] auto minimal_distance(const Grid& grid)
    -> decltype(minimal_distance(distances(grid))) {
  return minimal_distance(distances(grid));
}

// Entry j of 0..i: minus the constant of the first slice of list j.
template <sample_grid Grid>
[[nodiscard]] auto abscisses(const Grid& grid, natural i) {
  using sample = detail::item_t<typename Grid::value_type>;
  vector_t<sample> res(0, static_cast<integer>(i));
  for (integer j = 0; j <= static_cast<integer>(i); ++j)
    res(j) = abstract_ring::negated(detail::first_constant(generic_lists::head_of(grid(j))));
  return res;
}

// Over 1..d (d + 1), d the grid's last index: the first two coordinates of
// every sample, list by list, sample j of list i at 1 + i d + (j - 1)
// wrapped past the end (entries 1, 1 + d, ..., 2, 2 + d, ... of a full grid
// of d + 1 lists of d samples); entries no sample reaches stay null.
template <sample_grid Grid>
[[nodiscard]] auto extract_samples(const Grid& grid) {
  using sample = detail::item_t<typename Grid::value_type>;
  using vector = vector_t<sample>;
  const std::int64_t d = grid.last();
  const std::int64_t len = d * (d + 1);
  generic_vecvecs::vecvec<vector> res(1, static_cast<integer>(len));
  std::int64_t ind = 1;
  for (integer i = grid.first(); i <= grid.last(); ++i) {
    for (const auto& sample : generic_lists::items(grid(i))) {
      const auto& x = point_of(sample).v;
      vector v(1, 2);
      abstract_ring::copy(x(1), v(1));
      abstract_ring::copy(x(2), v(2));
      res(static_cast<integer>(ind)) = generic_vecvecs::new_entry(std::move(v));
      ind += d;
      if (ind > len) ind = (ind % len) + 1;
    }
  }
  return res;
}

// (v x, v(2) x(1) - v(1) x(2)), v x over x's index range.
template <class T, class C>
[[nodiscard]] T rotate_and_project2(const generic_vectors::vector<T, C>& v,
                                    const generic_vectors::vector<T, C>& x) {
  return abstract_ring::minus(abstract_ring::times(v(2), x(1)), abstract_ring::times(v(1), x(2)));
}
template <class T, class C>
[[nodiscard]] generic_vectors::vector<T, C> rotate_and_project(
    const generic_vectors::vector<T, C>& v, const generic_vectors::vector<T, C>& x) {
  generic_vectors::vector<T, C> res(1, 2);
  res(1) = restricted(v, x) * x;
  res(2) = rotate_and_project2(v, x);
  return res;
}
// ((v(1) z(1) + v(2) z(2)) / q, (v(2) z(1) - v(1) z(2)) / q), with
// q = v(1)^2 + v(2)^2.
template <class T, class C>
[[nodiscard]] generic_vectors::vector<T, C> inverse_rotate(const generic_vectors::vector<T, C>& v,
                                                           const generic_vectors::vector<T, C>& z) {
  using abstract_ring::divided;
  using abstract_ring::minus;
  using abstract_ring::plus;
  using abstract_ring::times;
  const T q = plus(times(v(1), v(1)), times(v(2), v(2)));
  generic_vectors::vector<T, C> res(1, 2);
  res(1) = divided(plus(times(v(1), z(1)), times(v(2), z(2))), q);
  res(2) = divided(minus(times(v(2), z(1)), times(v(1), z(2))), q);
  return res;
}

// Over (1..d, 0..i): entry (k, j) the rotate_and_project2 of v and sample k
// of list j, 0 where list j is shorter than d.
template <sample_grid Grid, class T, class C>
[[nodiscard]] generic_matrices::matrix<T, C> rotate_samples(natural d, natural i,
                                                            const generic_vectors::vector<T, C>& v,
                                                            const Grid& grid) {
  generic_matrices::matrix<T, C> res(1, static_cast<integer>(d), 0, static_cast<integer>(i));
  for (integer j = 0; j <= static_cast<integer>(i); ++j) {
    auto t = grid(j);
    for (integer k = 1; k <= static_cast<integer>(d); ++k) {
      res(k, j) = rotate_and_project2(v, point_of(generic_lists::head_of(t)).v);
      t = generic_lists::tail_of(t);
      if (generic_lists::is_null(t)) break;
    }
  }
  return res;
}

}  // namespace quellix::rectangular_sample_grids
