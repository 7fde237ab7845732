/*
 * Builds nested grids of sample lists by shifting the constant terms of the slices. Each level
 * shifts one slice, passes the moved samples to a recursive call for the remaining slices, and the
 * recursion ends in a level of plain sample lists. One form works from the last slice to the first
 * and keeps a single sample for the last constant; the full form works from the first to the last
 * with a sub grid for every constant. The slices set in the sampling machine are shared state, so
 * the order of changes and recursive calls matters.
 */
#include "components/standard_stacked_sample_grids.hpp"

#include <memory>

#include "components/sampling_machine.hpp"
#include "linear_algebra/standard_random_matrices.hpp"
#include "vectors/standard_complex_matrices.hpp"

namespace quellix::standard_stacked_sample_grids {

namespace spl = sample_point_lists;
namespace sp = sample_points;
using standard_complex_matrices::matrix;
using standard_complex_vecvecs::vecvec;

namespace {

using generic_stacked_sample_grids::moved;
using generic_stacked_sample_grids::moved_list;
using generic_stacked_sample_grids::on_heap;

// The bottom level on slice r of s: grid(0) the samples, grid(j) the
// samples on s with the constant of slice r := c(r, j).
void bottom(stacked_sample_grid& res, integer r, const standard_sample_list& samples,
            const vecvec& s, const matrix& c) {
  // The number of samples, not d, fixes how many shifted lists are made, so row r of c needs at
  // least that many columns.
  const integer m = static_cast<integer>(spl::length_of(samples));
  res.grid = std::make_shared<stacked_sample_grid::array_of_sample_lists>(0, m);
  (*res.grid)(0) = samples;
  for (integer j = 1; j <= m; ++j) (*res.grid)(j) = moved_list(samples, moved(s, r, c(r, j)));
}

// abscisses(0) := -s(r)(0), abscisses(j) := -c(r, j).
void fill_abscisses(stacked_sample_grid& res, integer r, const vecvec& s, const matrix& c) {
  res.abscisses(0) = -(*s(r))(0);
  for (integer j = 1; j <= res.d; ++j) res.abscisses(j) = -c(r, j);
}

stacked_sample_grid create(integer k, integer n, integer d, const standard_sample_list& samples,
                           const vecvec& s, const matrix& c) {
  stacked_sample_grid res(k, d);
  res.n = n;
  for (integer i = 1; i <= k; ++i) res.slices(i) = s(i);
  fill_abscisses(res, k, s, c);
  if (k == 1) {
    bottom(res, 1, samples, s, c);
    return res;
  }
  standard_sample_list current = samples;
  // For d = 3, sub grid 3 stays on s, sub grids 2 and 1 use c(k, 1) and c(k, 2), and last_sample
  // uses c(k, 3). Abscissa j below d thus belongs to sub grid d - j.
  for (integer i = d; i >= 1; --i) {
    if (i == d) {
      res.sub_grids(i) = on_heap(create(k - 1, n, d, samples, s, c));
    } else {
      // The slices are always shifted from s, so only slice k differs, while the samples continue
      // from the list moved last.
      const vecvec next = moved(s, k, c(k, d - i));
      current = moved_list(current, next);
      sampling_machine::change_slices(next);
      res.sub_grids(i) = on_heap(create(k - 1, n, d, current, next, c));
    }
  }
  // The loop can leave the machine on shifted slices; the last sample starts from a point on s, so
  // s is set again first.
  sampling_machine::change_slices(s);
  sp::sample_on_slices(spl::head_of(samples), moved(s, k, c(k, d)), res.last_sample);
  return res;
}

stacked_sample_grid create_full(integer i, integer n, integer d,
                                const standard_sample_list& samples, const vecvec& s,
                                const matrix& c) {
  const integer last = s.last();
  stacked_sample_grid res(last - i + 1, d);
  res.n = n;
  for (integer j = i; j <= last; ++j) res.slices(j - i + 1) = s(j);
  fill_abscisses(res, i, s, c);
  if (i == last) {
    bottom(res, last, samples, s, c);
    return res;
  }
  standard_sample_list current = samples;
  // Sub grid j pairs directly with abscissa j here, and 0 holds the samples that were not moved.
  for (integer j = 0; j <= d; ++j) {
    if (j == 0) {
      res.sub_grids(j) = on_heap(create_full(i + 1, n, d, samples, s, c));
    } else {
      const vecvec next = moved(s, i, c(i, j));
      current = moved_list(current, next);
      sampling_machine::change_slices(next);
      res.sub_grids(j) = on_heap(create_full(i + 1, n, d, current, next, c));
    }
  }
  sampling_machine::change_slices(s);
  return res;
}

}  // namespace

stacked_sample_grid create(text_files::file_type& file, const standard_sample_list& samples) {
  const auto t = generic_stacked_sample_grids::prepare(file, samples, [](integer k, integer d) {
    return standard_random_matrices::random_complex_matrix(k, d);
  });
  return create(t.k, t.n, t.d, samples, t.s, t.c);
}

stacked_sample_grid create_full(text_files::file_type& file, const standard_sample_list& samples) {
  const auto t = generic_stacked_sample_grids::prepare(file, samples, [](integer k, integer d) {
    return standard_random_matrices::random_complex_matrix(k, d);
  });
  // The depth follows from the last index of the slices, so only the starting slice is passed, not
  // t.k.
  return create_full(1, t.n, t.d, samples, t.s, t.c);
}

standard_complex_vectors::vector rotate(const vecvec& slices,
                                        const standard_complex_vectors::vector& x) {
  standard_complex_vectors::vector res(slices.first(), slices.last());
  for (integer i = slices.first(); i <= slices.last(); ++i)
    res(i) =
        rectangular_sample_grids::restricted(generic_stacked_sample_grids::deref(slices(i)), x) * x;
  return res;
}

}  // namespace quellix::standard_stacked_sample_grids
