#pragma once
// Stacked sample grids over a sample type. The record of one level of a
// grid that moves the constants of k slices, one slice per level, with d + 1
// positions along the moved slice, and what reads it (the errors, the
// distances, the slice values at the samples, the sizes, clearing). The
// double and multiprecision instances are standard_stacked_sample_grids and
// multprec_stacked_sample_grids.
//
// A level with k = 1 holds a rectangular grid 0..m (`grid`); a level with
// k > 1 holds the levels below at sub_grids(0..d) and, in a stacked grid,
// one sample at the last position (`last_sample`, sub_grids(0) null); a full
// grid has every position a sub-grid. The writers and the error functions
// tell the shapes apart by sub_grids(0).
//
// Slices, sub-grids, the grid and the last sample are shared links: a grid
// stays valid when its input list or a parent is cleared. clear frees what
// it drops: at k = 1 the lists of `grid` (deep, the caller's input list
// included when the level holds it) and the array, `grid` null; at k > 1
// every sub-grid with everything below it, every link of sub_grids null,
// `last_sample` kept.
//
// The traversals of a level with k > 1 start at sub_grids(1): a level with
// d = 0, or a null sub-grid where one is read, raises constraint_error.
#include <cstdint>
#include <memory>

#include "components/rectangular_sample_grids.hpp"
#include "components/sample_point_lists.hpp"
#include "numbers/errors.hpp"
#include "numbers/multprec_complex_numbers_io.hpp"
#include "numbers/multprec_floating_numbers_io.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/text_files.hpp"
#include "vectors/generic_matrices_io.hpp"
#include "vectors/generic_vecvecs.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::generic_stacked_sample_grids {

template <class Sample, class List>
struct stacked_sample_grid {
  using sample = Sample;
  using sample_list = List;
  using vector = rectangular_sample_grids::vector_t<Sample>;
  using vecvec = generic_vecvecs::vecvec<vector>;
  using array_of_sample_lists = ranged_arrays::ranged_array<List>;
  using link_to_grid = std::shared_ptr<stacked_sample_grid>;

  // Every link null; sub_grids over 0..d when k > 1, else empty.
  stacked_sample_grid(integer k_, integer d_)
      : k(k_), d(d_), slices(1, k_), abscisses(0, d_), sub_grids(0, k_ > 1 ? d_ : -1) {}

  integer k;
  integer d;
  integer n = 0;
  vecvec slices;                                        // 1..k
  vector abscisses;                                     // 0..d
  std::shared_ptr<array_of_sample_lists> grid;          // k = 1
  ranged_arrays::ranged_array<link_to_grid> sub_grids;  // 0..d when k > 1
  Sample last_sample;                                   // k > 1, stacked grids
};

template <class Grid>
using array_of_stacked_sample_grids = ranged_arrays::ranged_array<typename Grid::link_to_grid>;

inline namespace operations {

// ---------------------------------------------------------------------------
// Sizes.

// The lists and single samples of a stacked grid with k slices, d + 1 at
// k = 1 and 1 + d grid_size(k - 1, d) above (d^2 + d + 1 at k = 2); 1 for
// d <= 0; k <= 0 with d >= 1 raises constraint_error. Wraps like integer.
inline integer grid_size(integer k, integer d) {
  if (d <= 0) return 1;
  if (k <= 0) throw constraint_error("grid_size: no slices");
  std::uint32_t r = static_cast<std::uint32_t>(d) + 1U;
  for (integer i = 2; i <= k; ++i) r = 1U + static_cast<std::uint32_t>(d) * r;
  return static_cast<integer>(r);
}
// d (d + 1)^(k - 1), d for k <= 1. Wraps like integer.
inline integer full_grid_size(integer k, integer d) {
  std::uint32_t r = static_cast<std::uint32_t>(d);
  for (integer i = 2; i <= k; ++i) r *= static_cast<std::uint32_t>(d) + 1U;
  return static_cast<integer>(r);
}

}  // namespace operations

// The grid kernels, shared with the instance builders, the hypersurface
// grids and the trace interpolators: what a link holds, the top level of a
// builder, the moved slices and samples, and a new link to a level.

// What link l holds; constraint_error for a null link.
template <class Link>
const auto& deref(const Link& l) {
  if (!l) throw constraint_error("stacked grids: a null link where a grid or sample is read");
  return *l;
}

namespace detail {

namespace tf = text_files;

inline void put_value(tf::file_type& file, const standard_complex_numbers::complex_number& c) {
  standard_complex_numbers_io::put(file, c);
}
inline void put_value(tf::file_type& file, const multprec_complex_numbers::complex_number& c) {
  multprec_complex_numbers_io::put(file, c);
}
inline void put_error(tf::file_type& file, double x) {
  standard_floating_numbers_io::put(file, x, 3, 3, 3);
}
inline void put_error(tf::file_type& file, const multprec_floating_numbers::floating_number& x) {
  multprec_floating_numbers_io::put(file, x, 3, 3, 3);
}

inline void put_header(tf::file_type& file, const char* what, integer d, integer k) {
  tf::put(file, what);
  standard_integer_numbers_io::put(file, d);
  tf::put(file, " and dimension ");
  standard_integer_numbers_io::put(file, k);
  tf::put_line(file, " :");
}

// For every slice of T in order, its linear part at the sample's point, a
// line each.
template <class Slices, class Sample>
void write_value(tf::file_type& file, const Slices& t, const Sample& s) {
  const auto& x = rectangular_sample_grids::point_of(s).v;
  for (integer i = t.first(); i <= t.last(); ++i) {
    put_value(file, rectangular_sample_grids::restricted(deref(t(i)), x) * x);
    tf::new_line(file);
  }
}

template <class Grid>
void write_values(tf::file_type& file, const typename Grid::vecvec& t, const Grid& g, bool full) {
  put_header(file, "Values at grid points at degree ", g.d, g.k);
  if (g.k == 1) {
    const auto& grid = deref(g.grid);
    const natural p = grid.empty() ? 0 : generic_lists::length_of(grid(grid.first()));
    for (integer i = grid.first(); i <= grid.last(); ++i) {
      tf::put(file, "At sample list ");
      standard_integer_numbers_io::put(file, i);
      tf::put_line(file, " :");
      auto l = grid(i);
      for (natural j = 1; j <= p; ++j) {
        tf::put(file, "Values at sample ");
        standard_integer_numbers_io::put(file, static_cast<integer>(j));
        tf::put_line(file, " :");
        write_value(file, t, generic_lists::head_of(l));
        l = generic_lists::tail_of(l);
      }
    }
    return;
  }
  if (full) {
    for (integer i = 0; i <= g.d; ++i) write_values(file, t, deref(g.sub_grids(i)), full);
    return;
  }
  for (integer i = g.d; i >= 1; --i) write_values(file, t, deref(g.sub_grids(i)), full);
  if (g.sub_grids(0)) {
    write_values(file, t, *g.sub_grids(0), full);
  } else {
    tf::put_line(file, "Value at last sample :");
    write_value(file, t, g.last_sample);
  }
}

}  // namespace detail

// The sizes and slices of the first sample of a builder's input and the
// K x d constants, drawn by random(K, d) and written to file.
struct top_level {
  integer d, n, k;
  standard_complex_vecvecs::vecvec s;
  standard_complex_matrices::matrix c;
};

template <class Random>
top_level prepare(text_files::file_type& file,
                  const sample_point_lists::standard_sample_list& samples, Random random) {
  const sample_points::standard_sample& first = sample_point_lists::head_of(samples);
  top_level t{static_cast<integer>(sample_point_lists::length_of(samples)),
              sample_points::number_of_variables(first), sample_points::number_of_slices(first),
              sample_points::hyperplane_sections(first), standard_complex_matrices::matrix()};
  if (t.k < 1) throw constraint_error("stacked grids: samples without slices");
  t.c = random(t.k, t.d);
  text_files::put_line(file, "The matrix of random constant coefficients : ");
  generic_matrices_io::put(file, t.c, 3);
  return t;
}

// A copy of s whose slice r has the constant c.
inline standard_complex_vecvecs::vecvec moved(const standard_complex_vecvecs::vecvec& s, integer r,
                                              const standard_complex_numbers::complex_number& c) {
  standard_complex_vecvecs::vecvec res = standard_complex_vecvecs::create_copy(s);
  (*res(r))(0) = c;
  return res;
}

// The samples moved from the machine's slices onto s, a new list.
inline sample_point_lists::standard_sample_list moved_list(
    const sample_point_lists::standard_sample_list& samples,
    const standard_complex_vecvecs::vecvec& s) {
  sample_point_lists::standard_sample_list first, last;
  sample_point_lists::sample(samples, s, first, last);
  return first;
}

template <class Grid>
std::shared_ptr<Grid> on_heap(Grid&& g) {
  return std::make_shared<Grid>(std::move(g));
}

inline namespace operations {

// "Errors in grid at degree d and dimension k :", then at k = 1 the error
// matrix of the grid (3 decimal places), at k > 1 the sub-grids d down to 1,
// then sub_grids(0), or "Error at last sample : " and the error of the last
// sample on the next line.
template <class Grid>
void write_errors(text_files::file_type& file, const Grid& g) {
  detail::put_header(file, "Errors in grid at degree ", g.d, g.k);
  if (g.k == 1) {
    generic_matrices_io::put(file, rectangular_sample_grids::errors(deref(g.grid)), 3);
    return;
  }
  for (integer i = g.d; i >= 1; --i) write_errors(file, deref(g.sub_grids(i)));
  if (g.sub_grids(0)) {
    write_errors(file, *g.sub_grids(0));
  } else {
    text_files::put_line(file, "Error at last sample : ");
    detail::put_error(file, rectangular_sample_grids::point_of(g.last_sample).err);
    text_files::new_line(file);
  }
}

// The largest error of a sample, the last sample included; replaced only
// by a strictly greater one, sub-grids 1..d first.
template <class Grid>
[[nodiscard]] auto maximal_error(const Grid& g) {
  if (g.k == 1) return rectangular_sample_grids::maximal_error(deref(g.grid));
  auto m = maximal_error(deref(g.sub_grids(1)));
  for (integer i = 2; i <= g.d; ++i) {
    auto r = maximal_error(deref(g.sub_grids(i)));
    if (r > m) m = std::move(r);
  }
  if (g.sub_grids(0)) {
    auto r = maximal_error(*g.sub_grids(0));
    if (r > m) m = std::move(r);
  } else {
    const auto& e = rectangular_sample_grids::point_of(g.last_sample).err;
    if (e > m) abstract_ring::copy(e, m);
  }
  return m;
}

// The smallest distance between two samples of one list over the bottom
// levels; the last sample takes no part.
template <class Grid>
[[nodiscard]] auto minimal_distance(const Grid& g) {
  if (g.k == 1) return rectangular_sample_grids::minimal_distance(deref(g.grid));
  auto m = minimal_distance(deref(g.sub_grids(1)));
  for (integer i = 2; i <= g.d; ++i) {
    auto r = minimal_distance(deref(g.sub_grids(i)));
    if (r < m) m = std::move(r);
  }
  if (g.sub_grids(0)) {
    auto r = minimal_distance(*g.sub_grids(0));
    if (r < m) m = std::move(r);
  }
  return m;
}

// Every sample with the values of the top level's slices at its point,
// under a header per level; the stacked form visits sub_grids(d) .. (1),
// then sub_grids(0) or the last sample ("Value at last sample :"), the full
// form sub_grids(0) .. (d).
template <class Grid>
void write_grid_values(text_files::file_type& file, const Grid& g) {
  detail::write_values(file, g.slices, g, false);
}
template <class Grid>
void write_full_grid_values(text_files::file_type& file, const Grid& g) {
  detail::write_values(file, g.slices, g, true);
}

// ---------------------------------------------------------------------------
// Clearing.

template <class List>
void clear(std::shared_ptr<ranged_arrays::ranged_array<List>>& grid) {
  if (!grid) return;
  sample_point_lists::deep_clear(*grid);
  grid.reset();
}

template <class Sample, class List>
void clear(stacked_sample_grid<Sample, List>& g);

template <class Sample, class List>
void clear(std::shared_ptr<stacked_sample_grid<Sample, List>>& g) {
  if (!g) return;
  clear(*g);
  g.reset();
}

template <class Sample, class List>
void clear(ranged_arrays::ranged_array<std::shared_ptr<stacked_sample_grid<Sample, List>>>& a) {
  for (auto& g : a) clear(g);
}

template <class Sample, class List>
void clear(stacked_sample_grid<Sample, List>& g) {
  if (g.k == 1)
    clear(g.grid);
  else
    clear(g.sub_grids);
}

}  // namespace operations

}  // namespace quellix::generic_stacked_sample_grids
