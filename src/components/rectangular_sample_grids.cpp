/*
 * Builds arrays of sample lists by moving one list of witness samples onto copies of its slices
 * with changed constant terms. List 0 stays on the original slices; the others take roots of unity
 * or random unit-circle numbers as constants. Two templates hold the loops for the grids in one
 * precision, and a callable passed to them picks the start samples of each list, which is all that
 * separates the full grids from the triangular ones. The builder that fills both precisions at
 * once has its own loop, in which each standard list is the start for its multiprecision partner.
 */
#include "components/rectangular_sample_grids.hpp"

#include "numbers/extended_random_numbers.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/multprec_complex_numbers_polar.hpp"
#include "numbers/standard_complex_numbers_polar.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "vectors/multprec_complex_vector_tools.hpp"

namespace quellix::rectangular_sample_grids {

namespace spl = sample_point_lists;
namespace mct = multprec_complex_number_tools;
using standard_slices = sample_points::standard_slices;
using multprec_slices = sample_points::multprec_slices;
using mp_complex = multprec_complex_numbers::complex_number;

namespace {

// The slices of the first sample (list_is_null for an empty list).
standard_slices slices_of(const standard_sample_list& samples) {
  // The first sample speaks for the whole list, so all samples must lie on the same slices.
  return sample_points::hyperplane_sections(spl::head_of(samples));
}

mp_complex extended(const standard_complex_numbers::complex_number& c, natural size) {
  return extended_random_numbers::extended_random(mct::create(c), size);
}

// The slices at size words with their values kept (the new words zero).
multprec_slices exact(const standard_slices& hyp, natural size) {
  multprec_slices res = multprec_complex_vector_tools::create(hyp);
  multprec_complex_vector_tools::set_size(res, size);
  return res;
}

// A list of new nodes sharing the samples of l, so that the caller's list
// and the grid are released apart.
standard_sample_list own_copy(const standard_sample_list& l) {
  standard_sample_list r;
  spl::copy(l, r);
  return r;
}

// The last node of l, to append behind what it holds.
template <class List>
List last_of(List l) {
  // An empty list has no last node, so the null list itself is returned. Otherwise the walk moves
  // only the local handle and costs time linear in the length.
  if (spl::is_null(l)) return l;
  while (!spl::is_null(spl::tail_of(l))) l = spl::tail_of(l);
  return l;
}

// Lists 1..m of a multiprecision grid, list i moved from from(i) onto the
// slices with a new random unit-circle constant of slice 1 and refined on
// their extension to size words; list 0 the samples refined on mphyp.
template <class Source>
array_of_multprec_sample_lists random_constant_grid(const standard_sample_list& samples, natural m,
                                                    natural size, Source from) {
  array_of_multprec_sample_lists mpgrid(0, static_cast<integer>(m));
  const standard_slices hyp = slices_of(samples);
  const multprec_slices mphyp = exact(hyp, size);
  // The refinement gets a local handle to the list, because samples itself is const.
  standard_sample_list all = samples;
  multprec_sample_list last;
  spl::refine_on_slices(all, mphyp, mpgrid(0), last);
  for (integer i = 1; i <= static_cast<integer>(m); ++i) {
    // One random number serves both precisions: r goes into the standard slices and its extension
    // into the multiprecision ones, so the two sets of slices nearly coincide and the standard
    // samples are good starts for the refinement.
    const standard_complex_numbers::complex_number r = standard_random_numbers::random1();
    standard_slices sthyp = standard_complex_vecvecs::create_copy(hyp);
    multprec_slices mpcopy = multprec_complex_vecvecs::create_copy(mphyp);
    (*sthyp(1))(0) = r;
    (*mpcopy(1))(0) = extended(r, size);
    multprec_sample_list mplast;
    // from must be called once per list and in increasing i, because the triangular form passes a
    // callable that advances with each call.
    spl::sample_on_slices(from(i), sthyp, mpcopy, mpgrid(i), mplast);
  }
  return mpgrid;
}

// Lists 1..m of a standard grid, list i moved from from(i) onto the
// slices with the i-th root of unity as constant of slice 1.
template <class Source>
array_of_standard_sample_lists roots_grid(const standard_sample_list& samples, natural m,
                                          Source from) {
  array_of_standard_sample_lists grid(0, static_cast<integer>(m));
  const standard_slices hyp = slices_of(samples);
  const standard_complex_vectors::vector roots = standard_roots_of_unity(m);
  grid(0) = own_copy(samples);
  for (integer i = 1; i <= static_cast<integer>(m); ++i) {
    // The constant of slice 1 is overwritten next, so each list works on its own copy and hyp
    // keeps the original constants for the following lists.
    standard_slices copy = standard_complex_vecvecs::create_copy(hyp);
    (*copy(1))(0) = roots(i);
    standard_sample_list last;
    // For m = 4 the constants of lists 1 to 4 are i, -1, -i and 1, up to rounding. As above, from
    // is called exactly once per list, in order.
    spl::sample(from(i), copy, grid(i), last);
  }
  return grid;
}

// The cursor of the triangular grids: list i is moved from the samples
// i..d of the given list.
struct cursor {
  // The part of the list not yet passed over. For samples a, b, c the successive calls return abc,
  // bc, c and then empty lists.
  standard_sample_list at;
  standard_sample_list operator()(integer) {
    const standard_sample_list r = at;
    // The test keeps an exhausted cursor on the empty list, so that m may exceed the number of
    // samples.
    if (!spl::is_null(at)) at = spl::tail_of(at);
    return r;
  }
};

}  // namespace

standard_complex_vectors::vector standard_roots_of_unity(natural m) {
  standard_complex_vectors::vector res(1, static_cast<integer>(m));
  const standard_complex_numbers::complex_number one = standard_complex_numbers::create(1.0);
  // The last entry, i = m, is the root 1 itself, up to rounding; m = 0 gives an empty vector.
  for (integer i = 1; i <= static_cast<integer>(m); ++i)
    res(i) = standard_complex_numbers_polar::root(one, m, static_cast<natural>(i));
  return res;
}

multprec_complex_vectors::vector multprec_roots_of_unity(natural m, natural size) {
  multprec_complex_vectors::vector res(1, static_cast<integer>(m));
  mp_complex one = multprec_complex_numbers::create(1);
  // The size is set on the number before its roots are taken, as the root call receives no size of
  // its own.
  mct::set_size(one, size);
  for (integer i = 1; i <= static_cast<integer>(m); ++i)
    res(i) = multprec_complex_numbers_polar::root(one, m, static_cast<natural>(i));
  return res;
}

multprec_complex_vectors::vector extended_random(const standard_complex_vectors::vector& v,
                                                 natural size) {
  multprec_complex_vectors::vector res(v.first(), v.last());
  for (integer i = v.first(); i <= v.last(); ++i) {
    mp_complex tmp = mct::create(v(i));
    // Random words would turn an entry that is meant to be zero into a nonzero one, so an entry
    // such as 1.0e-13 is only converted, and is not brought to size words here. This test is what
    // sets the function apart from the helper extended, which extends whatever it gets.
    if (standard_complex_numbers::absval(v(i)) < 1.0e-12)
      res(i) = std::move(tmp);
    else
      res(i) = extended_random_numbers::extended_random(tmp, size);
  }
  return res;
}

multprec_complex_vecvecs::vecvec extended_random(const standard_complex_vecvecs::vecvec& v,
                                                 natural size) {
  multprec_complex_vecvecs::vecvec res(v.first(), v.last());
  for (integer i = v.first(); i <= v.last(); ++i)
    if (v(i)) res(i) = generic_vecvecs::new_entry(extended_random(*v(i), size));
  return res;
}

array_of_standard_sample_lists create1(const standard_sample_list& samples, natural m) {
  // Every list starts from the full set of samples. The reference captured here is used only while
  // roots_grid runs, so it cannot outlive the argument.
  return roots_grid(samples, m, [&samples](integer) { return samples; });
}

array_of_standard_sample_lists triangular_create1(const standard_sample_list& samples, natural m) {
  // The cursor is passed by value and advances its own handle, leaving the caller's list at its
  // first sample.
  return roots_grid(samples, m, cursor{samples});
}

array_of_multprec_sample_lists create1(const standard_sample_list& samples, natural m,
                                       natural size) {
  return random_constant_grid(samples, m, size, [&samples](integer) { return samples; });
}

array_of_multprec_sample_lists triangular_create1(const standard_sample_list& samples, natural m,
                                                  natural size) {
  // List 0 is still refined from all samples; the cursor only shortens the lists from 2 on.
  return random_constant_grid(samples, m, size, cursor{samples});
}

void create1(const standard_sample_list& samples, natural m, natural size,
             array_of_standard_sample_lists& grid, array_of_multprec_sample_lists& mpgrid) {
  const integer last = static_cast<integer>(m);
  // The ranges are checked before anything is written, so a mismatch leaves both grids as they
  // were.
  if (grid.first() != 0 || grid.last() != last || mpgrid.first() != 0 || mpgrid.last() != last)
    throw constraint_error("rectangular grids: the grids are not indexed 0..m");
  const standard_slices hyp = slices_of(samples);
  const multprec_slices mphyp = exact(hyp, size);
  const standard_complex_vectors::vector roots = standard_roots_of_unity(m);
  // Both vectors run over the same roots in the same order, so entry i is one constant at two
  // precisions, and the two slices built for list i agree up to rounding.
  const multprec_complex_vectors::vector mproots = multprec_roots_of_unity(m, size);
  grid(0) = own_copy(samples);
  // Finding the last node first lets the new samples go behind those the list already holds.
  multprec_sample_list mplast = last_of(mpgrid(0));
  spl::refine_on_slices(grid(0), mphyp, mpgrid(0), mplast);
  for (integer i = 1; i <= last; ++i) {
    standard_slices sthyp = standard_complex_vecvecs::create_copy(hyp);
    multprec_slices mpcopy = multprec_complex_vecvecs::create_copy(mphyp);
    // Here every slice receives the root as its constant, whereas the grids in one precision
    // change slice 1 alone.
    for (integer j = sthyp.first(); j <= sthyp.last(); ++j) {
      (*sthyp(j))(0) = roots(i);
      abstract_ring::copy(mproots(i), (*mpcopy(j))(0));
    }
    standard_sample_list stlast = last_of(grid(i));
    spl::sample(samples, sthyp, grid(i), stlast);
    mplast = last_of(mpgrid(i));
    // This has to follow the sampling above: it starts from the standard list i, which must
    // already lie on the slices with the i-th root before it is refined on their multiprecision
    // form.
    spl::refine_on_slices(grid(i), mpcopy, mpgrid(i), mplast);
  }
}

}  // namespace quellix::rectangular_sample_grids
