/*
 * Computes mixed volumes by lifting the supports, building the induced mixed subdivision and
 * adding up the volumes of its cells. Equal supports are first brought together by
 * compute_mixture, whose type of mixture then drives the lifting, the pruning and the volume of a
 * cell. A fine cell is a determinant; a cell that is not fine is stripped of its lifting
 * coordinate and sent through the same process again, so the cell and support forms call each
 * other. The procedure forms store the refinements they make in the cells, while the forms taking
 * const cells leave them unchanged.
 */
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"

#include <algorithm>
#include <memory>
#include <numeric>
#include <utility>

#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "polyhedral/polytopes/integer_faces_of_polytope.hpp"
#include "polyhedral/polytopes/transforming_integer_vector_lists.hpp"
#include "polyhedral/subdivisions/floating_integer_convertors.hpp"
#include "polyhedral/subdivisions/integer_lifting_functions.hpp"
#include "polyhedral/subdivisions/integer_lifting_utilities.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions_io.hpp"
#include "polyhedral/subdivisions/integer_pruning_methods.hpp"
#include "vectors/arrays_of_integer_vector_lists_io.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_matrices.hpp"

namespace quellix::mixed_volume_computation {

namespace {

namespace gl = generic_lists;
namespace aivl = arrays_of_integer_vector_lists;
namespace ims = integer_mixed_subdivisions;
using arithmetic = standard_integer_linear_solvers::arithmetic;
using point_list = lists_of_integer_vectors::list;

// The first and last position of the supports that mix groups.
void require_grouped(const vector& mix, const array_of_lists& supports) {
  require(mix.first() == 1, "a type of mixture not indexed from 1");
  integer total = 0;
  for (const integer m : mix) {
    require(m >= 1, "a type of mixture with an entry below 1");
    total = arithmetic::plus(total, m);
  }
  // The entries of mix must add up to the number of supports: (2, 1) goes with three supports, the
  // first two forming one group. Whether the supports of a group are equal is left to the caller.
  require(total == supports.last() - supports.first() + 1,
          "a type of mixture that does not count the supports");
}

template <class System>
System permuted(const System& p, const vector& perm) {
  // Position i of the result receives p(perm(i)), so perm = (3, 1, 2) puts the third equation
  // first. Entries are checked for range, not for being distinct.
  require(perm.first() == p.first() && perm.last() == p.last(),
          "a permutation over another range than the system");
  System r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) {
    require(p.contains(perm(i)), "a permutation entry outside the system");
    r(i) = p(perm(i));
  }
  return r;
}

}  // namespace

mixture compute_mixture(array_of_lists& supports) {
  const integer f = supports.first(), l = supports.last();
  vector count(f, l);
  std::fill(count.begin(), count.end(), 1);
  auto perm = std::make_shared<vector>(f, l);
  std::iota(perm->begin(), perm->end(), f);
  integer g = f - 1;
  // The step uses the count that sort has just filled for group g, so i jumps to the first support
  // not yet grouped. Supports A B A C B become A A B B C, with mix = (2, 2, 1) and perm = (1, 3,
  // 2, 5, 4).
  for (integer i = f; i <= l; i += count(g)) {
    ++g;
    sort(supports, i, g, l, count, *perm);
  }
  auto mix = std::make_shared<vector>(f, g);
  for (integer k = f; k <= g; ++k) (*mix)(k) = count(k);
  return {mix, perm};
}

// Gathers the supports equal to supports(i) directly behind it. counts(g) must be 1 on entry;
// throughout the loop, positions i to i + counts(g) - 1 hold the equal supports found so far.
// Supports and perm are exchanged together, so perm keeps naming the original positions.
void sort(array_of_lists& supports, integer i, integer g, integer last, vector& counts,
          vector& perm) {
  for (integer j = i + 1; j <= last; ++j) {
    if (!lists_of_integer_vectors::equal(supports(j), supports(i))) continue;
    const integer c = counts(g);
    // When j is already the next place of the group, the support needs no exchange and only the
    // count grows.
    if (i + c != j) {
      std::swap(supports(j), supports(i + c));
      std::swap(perm(j), perm(i + c));
    }
    counts(g) = c + 1;
  }
}

// Finds the group that holds position i by running sums. For mix = (2, 1), positions 1 and 2 give
// 1 and position 3 gives 2; a position past the total falls back to the last group.
integer compute_index(integer i, const vector& mix) {
  integer sum = 0;
  for (integer k = mix.first(); k <= mix.last(); ++k) {
    sum = arithmetic::plus(sum, mix(k));
    if (sum >= i) return k;
  }
  return mix.last();
}

link_to_vector compute_permutation(integer n) {
  require(n >= 0, "a negative number of positions");
  auto perm = std::make_shared<vector>(1, n);
  std::iota(perm->begin(), perm->end(), 1);
  return perm;
}

standard_complex_poly_systems::poly_sys permute(const standard_complex_poly_systems::poly_sys& p,
                                                const vector& perm) {
  return permuted(p, perm);
}
standard_complex_laur_systems::laur_sys permute(const standard_complex_laur_systems::laur_sys& p,
                                                const vector& perm) {
  return permuted(p, perm);
}

array_of_lists typed_lists(const vector& mix, const array_of_lists& supports) {
  require_grouped(mix, supports);
  array_of_lists r(1, mix.last());
  // q is the first position of group k, so one representative is taken per group: for mix = (2, 1)
  // starting at 1, these are positions 1 and 3.
  integer q = supports.first();
  for (integer k = 1; k <= mix.last(); ++k) {
    r(k) = supports(q);
    q += mix(k);
  }
  return r;
}

// Compares point counts alone: a component of mix(k) + 1 points spans at most mix(k) edges.
// Independence of the edges is not tested; dependent ones give a determinant of 0 later.
bool is_fine(const vector& mix, const mixed_cell& c) {
  require(c.pts != nullptr, "a cell without points");
  for (integer k = mix.first(); k <= mix.last(); ++k)
    if (static_cast<integer>(gl::length_of((*c.pts)(k))) != mix(k) + 1) return false;
  return true;
}

// Undoes the grouping for a cell: component k is repeated mix(k) times without coordinate n+1, the
// lifting. With n = 3 and mix = (2, 1), the first component fills positions 1 and 2 and the second
// fills position 3.
array_of_lists reduced_supports(integer n, const vector& mix, const mixed_cell& c) {
  require(c.pts != nullptr, "a cell without points");
  array_of_lists r(1, n);
  try {
    integer q = 1;
    for (integer k = mix.first(); k <= mix.last(); ++k) {
      for (integer t = 0; t < mix(k); ++t) {
        require(q <= n, "a type of mixture that counts more than n supports");
        // reduced is called anew for every repetition instead of assigning one list several times,
        // because the result is later deep-cleared component by component.
        r(q++) = transforming_integer_vector_lists::reduced((*c.pts)(k), n + 1);
      }
    }
  } catch (...) {
    aivl::deep_clear(r);
    throw;
  }
  return r;
}

// Takes the edges from the first point of each component as rows of an n by n matrix; the absolute
// determinant is the volume. Edges (2, 0) and (1, 3) give 6. The lifting coordinate is ignored,
// and the edge count must be exactly n, or require fails.
integer fine_mixed_volume(integer n, const vector& mix, const mixed_cell& c) {
  require(c.pts != nullptr, "a cell without points");
  standard_integer_matrices::matrix e(1, n, 1, n);
  integer row = 0;
  for (integer k = mix.first(); k <= mix.last(); ++k) {
    const point_list& l = (*c.pts)(k);
    if (gl::is_null(l)) continue;
    const vector& b = *gl::head_of(l);
    for (const auto& v : items(gl::tail_of(l))) {
      const vector& p = *v;
      require(++row <= n, "a cell with more edges than unknowns");
      for (integer j = 1; j <= n; ++j) e(row, j) = arithmetic::minus(p(j), b(j));
    }
  }
  require(row == n, "a cell with fewer edges than unknowns");
  return arithmetic::magnitude(standard_integer_linear_solvers::det(e));
}

mixed_subdivision mixed_coherent_subdivision(integer n, const vector& mix,
                                             const array_of_lists& supports, bool linear,
                                             const vector& lower, const vector& upper,
                                             array_of_lists& lifted, counts& success,
                                             counts& failure) {
  require_grouped(mix, supports);
  const integer r = mix.last();
  // The bounds are indexed by distinct support, not by position in supports, so they must cover
  // 1..r.
  require(lower.first() <= 1 && r <= lower.last() && upper.first() <= 1 && r <= upper.last(),
          "lifting bounds shorter than the type of mixture");
  // The lifting is built in l and moved to lifted after the search has succeeded; a throw leaves
  // the caller's lifted as it was.
  array_of_lists l(1, r);
  integer_faces_of_polytope::array_of_faces faces(1, r);
  try {
    integer q = supports.first();
    for (integer k = 1; k <= r; ++k) {
      l(k) = linear ? integer_lifting_functions::random_linear_lift(lower(k), upper(k), supports(q))
                    : integer_lifting_functions::random_lift(lower(k), upper(k), supports(q));
      // Faces of dimension mix(k) have the mix(k) + 1 points that a fine cell needs from support
      // k.
      faces(k) = integer_faces_of_polytope::create_lower(mix(k), n + 1, l(k));
      q += mix(k);
    }
    mixed_subdivision s = integer_pruning_methods::create_cs(n, mix, faces, l, success, failure);
    // The faces are cleared shallowly, leaving the point vectors to l. The former content of
    // lifted is deep-cleared next, so it must not share vectors with lists still in use.
    integer_faces_of_polytope::shallow_clear(faces);
    aivl::deep_clear(lifted);
    lifted = std::move(l);
    return s;
  } catch (...) {
    integer_faces_of_polytope::shallow_clear(faces);
    aivl::deep_clear(l);
    throw;
  }
}

integer mixed_volume(integer n, const vector& mix, const mixed_cell& c) {
  // The order of cases matters: an existing refinement already divides the cell, so summing it
  // avoids lifting the cell again.
  if (c.sub && !gl::is_null(*c.sub)) return mixed_volume(n, mix, *c.sub);
  if (is_fine(mix, c)) return fine_mixed_volume(n, mix, c);
  array_of_lists reduced = reduced_supports(n, mix, c);
  try {
    // This form groups the reduced supports afresh, so components that have become equal without
    // their lifting are merged. The subdivision made on the way is discarded and c stays
    // unchanged.
    const integer mv = mixed_volume(n, reduced);
    aivl::deep_clear(reduced);
    return mv;
  } catch (...) {
    aivl::deep_clear(reduced);
    throw;
  }
}

void mixed_volume(integer n, const vector& mix, mixed_cell& c, integer& mv) {
  if ((c.sub && !gl::is_null(*c.sub)) || is_fine(mix, c)) {
    mv = mixed_volume(n, mix, static_cast<const mixed_cell&>(c));
    return;
  }
  array_of_lists reduced = reduced_supports(n, mix, c);
  array_of_lists lifted;
  mixed_subdivision s;
  try {
    // Passes the mix of the cell instead of regrouping, so that the refinement stored in c has the
    // same type of mixture as c itself.
    mixed_volume(n, mix, reduced, lifted, s, mv);
  } catch (...) {
    aivl::deep_clear(reduced);
    throw;
  }
  aivl::deep_clear(reduced);
  aivl::deep_clear(lifted);
  // The old refinement is replaced after the volume is known, so an exception above leaves c as it
  // was.
  ims::deep_clear(c.sub);
  c.sub = std::make_shared<mixed_subdivision>(s);
}

void mixed_volume(integer n, const vector& mix, floating_cell& c, integer& mv) {
  if (c.sub) {
    // An existing floating refinement is measured through an integer copy. Refinements that the
    // copy's cells gain on the way are released with it and do not reach c.
    mixed_subdivision s = floating_integer_convertors::convert(*c.sub);
    try {
      mixed_volume(n, mix, s, mv);
    } catch (...) {
      ims::deep_clear(s);
      throw;
    }
    ims::deep_clear(s);
    return;
  }
  mixed_cell ic = floating_integer_convertors::convert(c);
  try {
    mixed_volume(n, mix, ic, mv);
    // ic gains a refinement when it is not fine; it is converted back to floating form, so that a
    // later call can start from c.sub.
    if (ic.sub)
      c.sub = std::make_shared<floating_subdivision>(floating_integer_convertors::convert(*ic.sub));
  } catch (...) {
    ims::deep_clear(ic);
    throw;
  }
  ims::deep_clear(ic);
}

integer mixed_volume(integer n, const vector& mix, const mixed_subdivision& s) {
  integer sum = 0;
  for (const auto& c : items(s)) sum = arithmetic::plus(sum, mixed_volume(n, mix, c));
  return sum;
}

namespace {
// The procedure form of every cell of s written back into its node.
template <class Subdivision>
void sum_and_write_back(integer n, const vector& mix, Subdivision& s, integer& mv) {
  integer sum = 0;
  // The cells are taken by reference, so a refinement made for one lands in its node of s. mv is
  // set after the loop and keeps its old value if a cell throws.
  for (auto& c : items(s)) {
    integer v = 0;
    mixed_volume(n, mix, c, v);
    sum = arithmetic::plus(sum, v);
  }
  mv = sum;
}
}  // namespace

void mixed_volume(integer n, const vector& mix, mixed_subdivision& s, integer& mv) {
  sum_and_write_back(n, mix, s, mv);
}
void mixed_volume(integer n, const vector& mix, floating_subdivision& s, integer& mv) {
  sum_and_write_back(n, mix, s, mv);
}

namespace {
// typed(mix, copy) on a grouped copy of the supports, the copy released.
template <class Typed>
integer on_grouped_copy(const array_of_lists& supports, Typed typed) {
  // compute_mixture reorders its argument in place, so grouping works on a deep copy and the
  // caller's supports keep their order.
  array_of_lists copy(supports.first(), supports.last());
  try {
    aivl::copy(supports, copy);
    const mixture m = compute_mixture(copy);
    const integer mv = typed(*m.mix, copy);
    aivl::deep_clear(copy);
    return mv;
  } catch (...) {
    aivl::deep_clear(copy);
    throw;
  }
}
}  // namespace

integer mixed_volume(integer n, const array_of_lists& supports) {
  return on_grouped_copy(supports, [n](const vector& mix, const array_of_lists& grouped) {
    return mixed_volume(n, mix, grouped);
  });
}

integer mixed_volume(integer n, const vector& mix, const array_of_lists& supports) {
  array_of_lists lifted;
  mixed_subdivision s;
  integer mv = 0;
  // Runs the full procedure form on empty lifted and s, keeps the number and releases both.
  mixed_volume(n, mix, supports, lifted, s, mv);
  aivl::deep_clear(lifted);
  ims::deep_clear(s);
  return mv;
}

namespace {

// Steps 1 and 2 of the full forms: the lifting up to the adaptive bounds
// (distinct support k up to the bound at position k) and the subdivision.
mixed_subdivision lifted_subdivision(integer n, const vector& mix, const array_of_lists& supports,
                                     array_of_lists& lifted) {
  require_grouped(mix, supports);
  const integer r = mix.last();
  vector lower(1, r);
  const vector adaptive = integer_lifting_utilities::adaptive_lifting(supports);
  vector upper(1, r);
  for (integer k = 1; k <= r; ++k) upper(k) = adaptive(supports.first() + k - 1);
  // mixed_coherent_subdivision needs these counters for its search; they end here and are not
  // passed on.
  counts success(1, r), failure(1, r);
  return mixed_coherent_subdivision(n, mix, supports, false, lower, upper, lifted, success,
                                    failure);
}

// The full form with the volumes summed by measure(result, mv).
template <class Measure>
void full_form(integer n, const vector& mix, const array_of_lists& supports, array_of_lists& lifted,
               mixed_subdivision& s, integer& mv, Measure measure) {
  // From here on lifted already holds the new lifting, which measure may read. s is replaced after
  // measure has succeeded; until then the new subdivision is held in result and released on a
  // throw.
  mixed_subdivision result = lifted_subdivision(n, mix, supports, lifted);
  try {
    measure(result, mv);
  } catch (...) {
    ims::deep_clear(result);
    throw;
  }
  ims::deep_clear(s);
  s = result;
}

}  // namespace

void mixed_volume(integer n, const vector& mix, const array_of_lists& supports,
                  array_of_lists& lifted, mixed_subdivision& s, integer& mv) {
  full_form(n, mix, supports, lifted, s, mv,
            [&](mixed_subdivision& r, integer& v) { sum_and_write_back(n, mix, r, v); });
}

integer put(text_files::file_type& file, const array_of_lists& lifted, integer n, const vector& mix,
            mixed_subdivision& s) {
  text_files::new_line(file);
  text_files::put_line(file, "THE LIFTED SUPPORTS :");
  text_files::new_line(file);
  arrays_of_integer_vector_lists_io::put(file, lifted);
  text_files::new_line(file);
  text_files::put_line(file, "THE MIXED SUBDIVISION :");
  text_files::new_line(file);
  // Writing and measuring are one pass: put_user returns the sum of the cell volumes and may add
  // refinements to s, hence the non-const argument.
  return integer_mixed_subdivisions_io::put_user(file, n, mix, s);
}

void mixed_volume(text_files::file_type& file, integer n, const vector& mix,
                  const array_of_lists& supports, array_of_lists& lifted, mixed_subdivision& s,
                  integer& mv) {
  // The lambda captures lifted by reference and runs after full_form has filled it, so the
  // supports written are those that induced r.
  full_form(n, mix, supports, lifted, s, mv,
            [&](mixed_subdivision& r, integer& v) { v = put(file, lifted, n, mix, r); });
}

integer mixed_volume(text_files::file_type& file, integer n, const vector& mix,
                     const array_of_lists& supports) {
  array_of_lists lifted;
  mixed_subdivision s;
  integer mv = 0;
  // The lifted supports and the subdivision go to the file during this call, so both can be
  // released afterwards and the volume alone is returned.
  mixed_volume(file, n, mix, supports, lifted, s, mv);
  aivl::deep_clear(lifted);
  ims::deep_clear(s);
  return mv;
}

integer mixed_volume(text_files::file_type& file, integer n, const array_of_lists& supports) {
  // The supports written by this form appear in grouped order, one per distinct support, since the
  // work is done on the grouped copy.
  return on_grouped_copy(supports, [&file, n](const vector& mix, const array_of_lists& grouped) {
    return mixed_volume(file, n, mix, grouped);
  });
}

}  // namespace quellix::mixed_volume_computation
