/*
 * Builds grids of multiprecision samples by recursion over the slices. A level moves one slice
 * through d + 1 parallel positions, carries the double-precision list from one position to the
 * next and hands it to the level below; the bottom level refines the lists on converted slices.
 * The levels share the slices set in the sampling machine, so a level sets them before it descends
 * and restores its own before it returns.
 */
#include "components/multprec_stacked_sample_grids.hpp"

#include <memory>

#include "components/sampling_machine.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "vectors/multprec_complex_vector_tools.hpp"

namespace quellix::multprec_stacked_sample_grids {

namespace spl = sample_point_lists;
namespace sp = sample_points;
namespace mct = multprec_complex_number_tools;
namespace mvt = multprec_complex_vector_tools;
using standard_complex_matrices::matrix;
using stvecvec = standard_complex_vecvecs::vecvec;
using mpvecvec = multprec_complex_vecvecs::vecvec;
using mp_complex = multprec_complex_numbers::complex_number;

namespace {

using generic_stacked_sample_grids::moved;
using generic_stacked_sample_grids::moved_list;
using generic_stacked_sample_grids::on_heap;

mp_complex converted(const standard_complex_numbers::complex_number& c, natural size) {
  mp_complex r = mct::create(c);
  mct::set_size(r, size);
  return r;
}

// A copy of m whose slice r has the constant c at size words, every other
// number at size words too when all_sized.
mpvecvec moved(const mpvecvec& m, integer r, const standard_complex_numbers::complex_number& c,
               natural size, bool all_sized) {
  // The constant is written through the entry res(r), so a copy is needed to keep m in place for
  // the constants that follow.
  mpvecvec res = multprec_complex_vecvecs::create_copy(m);
  (*res(r))(0) = mct::create(c);
  if (all_sized)
    mvt::set_size(res, size);
  else
    mct::set_size((*res(r))(0), size);
  return res;
}

// The level's slices and abscisses from m, the conversion of its slices s.
void fill(stacked_sample_grid& res, integer first, const mpvecvec& m, integer r, const matrix& c,
          natural size) {
  for (integer i = 1; i <= res.k; ++i) res.slices(i) = m(first + i - 1);
  // Position 0 is the unmoved slice. On a slice c0 + a x = 0 the linear part a x equals -c0, hence
  // the change of sign.
  res.abscisses(0) = -(*m(r))(0);
  for (integer j = 1; j <= res.d; ++j) res.abscisses(j) = -converted(c(r, j), size);
}

// grid(0) the samples refined on m, grid(j) the samples moved onto s with
// constant c(r, j) of slice r and refined on m with the same constant.
void bottom(stacked_sample_grid& res, integer r, const standard_sample_list& samples,
            const stvecvec& s, const mpvecvec& m, const matrix& c, natural size) {
  const integer len = static_cast<integer>(spl::length_of(samples));
  res.grid = std::make_shared<stacked_sample_grid::array_of_sample_lists>(0, len);
  standard_sample_list l = samples;
  multprec_sample_list last;
  spl::refine_on_slices(l, m, (*res.grid)(0), last);
  // Every moved list starts from samples again, not from list j - 1, so the machine's slices stay
  // as they are. Row r of c must reach column len.
  for (integer j = 1; j <= len; ++j) {
    multprec_sample_list jlast;
    spl::sample_on_slices(samples, moved(s, r, c(r, j)), moved(m, r, c(r, j), size, true),
                          (*res.grid)(j), jlast);
  }
}

// The list of the next position, moved from current, whose nodes are
// released unless it is the level's own list.
standard_sample_list next_list(standard_sample_list& current, const standard_sample_list& own,
                               const stvecvec& s) {
  standard_sample_list next = moved_list(current, s);
  // The move above starts from these nodes, so they go only after it; the level's own list is
  // still needed by the caller.
  if (current != own) spl::shallow_clear(current);
  return next;
}

// Moves slice k and leaves slices 1 to k - 1 to the recursion. Sub grid i stands at position d -
// i: with d = 3, sub grid 3 is on s, 2 on c(k, 1), 1 on c(k, 2), and c(k, 3) gets the single last
// sample.
stacked_sample_grid create(integer k, integer n, integer d, natural size,
                           const standard_sample_list& samples, const stvecvec& s,
                           const matrix& c) {
  stacked_sample_grid res(k, d);
  res.n = n;
  mpvecvec m = mvt::create(s);
  mvt::set_size(m, size);
  fill(res, 1, m, k, c, size);
  if (k == 1) {
    bottom(res, 1, samples, s, m, c, size);
    return res;
  }
  standard_sample_list current = samples;
  for (integer i = d; i >= 1; --i) {
    if (i == d) {
      res.sub_grids(i) = on_heap(create(k - 1, n, d, size, samples, s, c));
    } else {
      const stvecvec next = moved(s, k, c(k, d - i));
      // Moves while the machine still holds the slices of current; they change to next only
      // afterwards, for the level below.
      current = next_list(current, samples, next);
      sampling_machine::change_slices(next);
      res.sub_grids(i) = on_heap(create(k - 1, n, d, size, current, next, c));
    }
  }
  if (current != samples) spl::shallow_clear(current);
  // Must precede the last sample, whose path starts at the head of samples on s, not where the
  // loop ended.
  sampling_machine::change_slices(s);
  sp::sample_on_slices(spl::head_of(samples), moved(s, k, c(k, d)),
                       moved(m, k, c(k, d), size, false), res.last_sample);
  return res;
}

// Moves slice i and leaves the later ones to the recursion; all d + 1 positions get a whole sub
// grid. With three slices, level 1 has k = 3 and level 3 is the bottom.
stacked_sample_grid create_full(integer i, integer n, integer d, natural size,
                                const standard_sample_list& samples, const stvecvec& s,
                                const matrix& c) {
  const integer last = s.last();
  stacked_sample_grid res(last - i + 1, d);
  res.n = n;
  const mpvecvec m = mvt::create(s);
  fill(res, i, m, i, c, size);
  if (i == last) {
    bottom(res, last, samples, s, m, c, size);
    return res;
  }
  standard_sample_list current = samples;
  for (integer j = 0; j <= d; ++j) {
    if (j == 0) {
      res.sub_grids(j) = on_heap(create_full(i + 1, n, d, size, samples, s, c));
    } else {
      const stvecvec next = moved(s, i, c(i, j));
      current = next_list(current, samples, next);
      sampling_machine::change_slices(next);
      res.sub_grids(j) = on_heap(create_full(i + 1, n, d, size, current, next, c));
    }
  }
  if (current != samples) spl::shallow_clear(current);
  sampling_machine::change_slices(s);
  return res;
}

}  // namespace

// Row i serves slice i. The matrix is drawn once, before the recursion, so all sub grids of one
// level share their abscisses.
matrix random_coefficients(integer k, integer d) {
  matrix res(1, k, 1, d);
  for (integer i = 1; i <= k; ++i)
    for (integer j = 1; j <= d; ++j) res(i, j) = standard_random_numbers::random1();
  return res;
}

stacked_sample_grid create(text_files::file_type& file, const standard_sample_list& samples,
                           natural size) {
  const auto t = generic_stacked_sample_grids::prepare(file, samples, random_coefficients);
  return create(t.k, t.n, t.d, size, samples, t.s, t.c);
}

stacked_sample_grid create_full(text_files::file_type& file, const standard_sample_list& samples,
                                natural size) {
  const auto t = generic_stacked_sample_grids::prepare(file, samples, random_coefficients);
  return create_full(1, t.n, t.d, size, samples, t.s, t.c);
}

}  // namespace quellix::multprec_stacked_sample_grids
