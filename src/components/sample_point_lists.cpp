/*
 * Builds, moves, refines, searches and cuts lists of samples. Many public overloads only choose a
 * precision, a file or a refinement and leave the loop to a template at the top. Moving a whole
 * list goes through plain solution lists: the points are copied out, the sampling machine
 * continues them to the new slices, and the results are wrapped as samples on those slices.
 * Solution lists need an explicit deep_clear on each way out, while samples are freed by their
 * last holder.
 */
#include "components/sample_point_lists.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "components/sampling_machine.hpp"
#include "numbers/errors.hpp"
#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace quellix::sample_point_lists {

namespace {

namespace tf = text_files;
namespace scs = standard_complex_solutions;
namespace mcs = multprec_complex_solutions;

// The reference points into the sample itself, so it holds only while some holder keeps s. A null
// handle stops here rather than at the dereference.
const sample_points::standard_solution& point_of(const standard_sample& s) {
  require(s != nullptr, "sample point lists: no sample");
  return s->point;
}

// One sample per solution of sols, made by make, appended to (first, last).
template <class Solutions, class List, class Make>
void append_samples(const Solutions& sols, List& first, List& last, Make make) {
  for (auto& s : generic_solutions::records(sols)) append(first, last, make(s));
}

// The points of samples moved to hyp by move (the machine's list sampling),
// as new samples on hyp appended to (first, last).
template <class Move>
void move_list(const standard_sample_list& samples, const standard_slices& hyp,
               standard_sample_list& first, standard_sample_list& last, Move move) {
  // Here sample_points is the list function below, while sample_points:: names the namespace. It
  // returns copies, so the given samples keep their points.
  scs::solution_list sols = sample_points(samples);
  // Declared outside the try block so that the handler can free it; it is still empty there when
  // move itself throws.
  scs::solution_list newsols;
  try {
    newsols = move(sols);
    // create copies the record and the slices, so newsols can be cleared afterwards without
    // touching the new samples. Samples appended before a throw stay in (first, last).
    append_samples(newsols, first, last,
                   [&](const scs::solution& s) { return sample_points::create(s, hyp); });
  } catch (...) {
    scs::deep_clear(sols);
    scs::deep_clear(newsols);
    throw;
  }
  scs::deep_clear(sols);
  scs::deep_clear(newsols);
}

// m samples of s, each on new random slices of its own (parallel ones when
// parallel holds), through the reporting forms when file is given.
template <class List>
void draw_samples(tf::file_type* file, bool output, bool parallel, const standard_sample& s,
                  natural m, List& first, List& last) {
  for (natural i = 0; i < m; ++i) {
    // A new handle per round, whose type selects the standard or the multiprecision overload
    // below. Each round starts from s again, not from the previous s2, and m = 0 appends nothing.
    typename List::item_type s2;
    if (file && parallel)
      sample_points::parallel_sample(*file, output, s, s2);
    else if (file)
      sample_points::sample(*file, output, s, s2);
    else if (parallel)
      sample_points::parallel_sample(s, s2);
    else
      sample_points::sample(s, s2);
    append(first, last, s2);
  }
}

// Every standard sample refined by refine, which links it to its new
// multiprecision sample; the refinements appended to (first, last).
template <class Refine>
void refine_list(standard_sample_list& samples, multprec_sample_list& first,
                 multprec_sample_list& last, Refine refine) {
  // Taken by reference, so that refine works on the handle in the list and not on a copy of it.
  for (standard_sample& s : items(samples)) {
    multprec_sample mps;
    refine(s, mps);
    append(first, last, mps);
  }
}

// Every multiprecision sample replaced by its refinement in place.
template <class Refine>
void refine_in_place(multprec_sample_list& samples, Refine refine) {
  for (multprec_sample& s : items(samples)) refine(s);
}

// The sample-and-refine forms: the local standard list gives its nodes back;
// its samples live on as the originals of their refinements.
template <class Refine>
void sample_and_refine(const standard_sample_list& samples, const standard_slices& hyp,
                       multprec_sample_list& first, multprec_sample_list& last, Refine refine) {
  // The type of this pair selects the standard overload of sample for the move to hyp. Refinements
  // appended before a throw stay in (first, last).
  standard_sample_list local, local_last;
  try {
    sample(samples, hyp, local, local_last);
    refine_list(local, first, last, refine);
  } catch (...) {
    clear(local);
    throw;
  }
  clear(local);
}

// Every distinct list of a clears once (a list standing at several places
// is one list), then every entry is empty.
template <class Array>
void clear_each_once(Array& a) {
  std::vector<typename Array::value_type> seen;
  for (auto& l : a) {
    if (!is_null(l) && std::find(seen.begin(), seen.end(), l) == seen.end()) {
      // The handle is recorded before the clear, so a second entry with the same handle is found
      // and only emptied. With entries L, M, L the list L is cleared once and the array ends with
      // three empty entries.
      seen.push_back(l);
      clear(l);
    }
    l = {};
  }
}

}  // namespace

standard_sample_list create(const scs::solution_list& sols, const standard_slices& hyp) {
  standard_sample_list first, last;
  append_samples(sols, first, last,
                 [&](const scs::solution& s) { return sample_points::create(s, hyp); });
  return first;
}

multprec_sample_list create(const mcs::solution_list& sols, const multprec_slices& hyp) {
  multprec_sample_list first, last;
  append_samples(sols, first, last, [&](const mcs::solution& s) {
    return sample_points::create(mcs::solution(s), hyp);
  });
  return first;
}

// The caller owns the returned list and frees it with scs::deep_clear, as move_list does.
scs::solution_list sample_points(const standard_sample_list& l) {
  scs::solution_list first, last;
  for (const auto& sample : items(l)) scs::append(first, last, sample_points::sample_point(sample));
  return first;
}

mcs::solution_list sample_points(const multprec_sample_list& l) {
  mcs::solution_list first, last;
  for (const auto& sample : items(l)) mcs::append(first, last, sample_points::sample_point(sample));
  return first;
}

void sample(const standard_sample_list& samples, const standard_slices& hyp,
            standard_sample_list& first, standard_sample_list& last) {
  // hyp serves twice, as the target of the run and as the slices stored in the new samples, so the
  // two cannot differ.
  move_list(samples, hyp, first, last,
            [&](const scs::solution_list& sols) { return sampling_machine::sample(sols, hyp); });
}

void sample(tf::file_type& file, const standard_sample_list& samples, const standard_slices& hyp,
            standard_sample_list& first, standard_sample_list& last) {
  move_list(samples, hyp, first, last, [&](const scs::solution_list& sols) {
    return sampling_machine::sample(file, sols, hyp);
  });
}

void sample(const standard_sample_list& samples, const standard_slices& hyp,
            multprec_sample_list& first, multprec_sample_list& last) {
  sample_and_refine(samples, hyp, first, last, [](standard_sample& s, multprec_sample& mps) {
    sample_points::refine(s, mps);
  });
}

void sample_on_slices(const standard_sample_list& samples, const standard_slices& sthyp,
                      const multprec_slices& mphyp, multprec_sample_list& first,
                      multprec_sample_list& last) {
  sample_and_refine(samples, sthyp, first, last, [&](standard_sample& s, multprec_sample& mps) {
    sample_points::refine_on_slices(s, mphyp, mps);
  });
}

void sample_with_stop(const standard_sample_list& samples,
                      const standard_complex_vectors::vector& x, double tol,
                      const standard_slices& hyp, standard_sample_list& first,
                      standard_sample_list& last) {
  move_list(samples, hyp, first, last, [&](const scs::solution_list& sols) {
    return sampling_machine::sample_with_stop(sols, x, tol, hyp);
  });
}

void sample(const standard_sample& s, natural m, standard_sample_list& first,
            standard_sample_list& last) {
  // The null pointer chooses the forms without a file, and the output flag is then never read.
  draw_samples(nullptr, false, false, s, m, first, last);
}

void sample(tf::file_type& file, bool output, const standard_sample& s, natural m,
            standard_sample_list& first, standard_sample_list& last) {
  draw_samples(&file, output, false, s, m, first, last);
}

void sample(const standard_sample& s, natural m, multprec_sample_list& first,
            multprec_sample_list& last) {
  draw_samples(nullptr, false, false, s, m, first, last);
}

void sample(tf::file_type& file, bool output, const standard_sample& s, natural m,
            multprec_sample_list& first, multprec_sample_list& last) {
  draw_samples(&file, output, false, s, m, first, last);
}

void parallel_sample(const standard_sample& s, natural m, standard_sample_list& first,
                     standard_sample_list& last) {
  draw_samples(nullptr, false, true, s, m, first, last);
}

void parallel_sample(tf::file_type& file, bool output, const standard_sample& s, natural m,
                     standard_sample_list& first, standard_sample_list& last) {
  draw_samples(&file, output, true, s, m, first, last);
}

void parallel_sample(const standard_sample& s, natural m, multprec_sample_list& first,
                     multprec_sample_list& last) {
  draw_samples(nullptr, false, true, s, m, first, last);
}

void parallel_sample(tf::file_type& file, bool output, const standard_sample& s, natural m,
                     multprec_sample_list& first, multprec_sample_list& last) {
  draw_samples(&file, output, true, s, m, first, last);
}

void refine(standard_sample_list& samples, multprec_sample_list& first,
            multprec_sample_list& last) {
  refine_list(samples, first, last,
              [](standard_sample& s, multprec_sample& mps) { sample_points::refine(s, mps); });
}

void refine(tf::file_type& file, bool output, standard_sample_list& samples,
            multprec_sample_list& first, multprec_sample_list& last) {
  refine_list(samples, first, last, [&](standard_sample& s, multprec_sample& mps) {
    sample_points::refine(file, output, s, mps);
  });
}

// No pair is passed: the list keeps its length and order, and the work happens on the handles in
// its nodes.
void refine(multprec_sample_list& samples) {
  refine_in_place(samples, [](multprec_sample& s) { sample_points::refine(s); });
}

void refine(tf::file_type& file, bool output, multprec_sample_list& samples) {
  refine_in_place(samples, [&](multprec_sample& s) { sample_points::refine(file, output, s); });
}

void refine_on_slices(standard_sample_list& samples, const multprec_slices& hyp,
                      multprec_sample_list& first, multprec_sample_list& last) {
  refine_list(samples, first, last, [&](standard_sample& s, multprec_sample& mps) {
    sample_points::refine_on_slices(s, hyp, mps);
  });
}

void refine_on_slices(tf::file_type& file, bool output, standard_sample_list& samples,
                      const multprec_slices& hyp, multprec_sample_list& first,
                      multprec_sample_list& last) {
  refine_list(samples, first, last, [&](standard_sample& s, multprec_sample& mps) {
    sample_points::refine_on_slices(file, output, s, hyp, mps);
  });
}

void refine_on_slices(multprec_sample_list& samples) {
  refine_in_place(samples, [](multprec_sample& s) { sample_points::refine_on_slices(s); });
}

void refine_on_slices(tf::file_type& file, bool output, multprec_sample_list& samples) {
  refine_in_place(samples,
                  [&](multprec_sample& s) { sample_points::refine_on_slices(file, output, s); });
}

natural is_in(const standard_sample_list& samples, double tol,
              const standard_complex_vectors::vector& x) {
  // Counting from 1 leaves 0 free for not found. A match at the third sample gives 3, even if a
  // later one is closer. A null handle met before a match stops the search through point_of.
  natural i = 1;
  for (const auto& sample : items(samples)) {
    if (standard_complex_norms_equals::equal(x, point_of(sample).v, tol)) return i;
    ++i;
  }
  return 0;
}

natural is_in(const standard_sample_list& samples, double tol, const standard_sample& s) {
  return is_in(samples, tol, point_of(s).v);
}

void membership_test(const standard_sample_list& samples, const standard_complex_vectors::vector& x,
                     double tol, natural& isin, standard_sample_list& first,
                     standard_sample_list& last) {
  // The first sample alone decides k, so the samples are expected to have the same number of
  // slices.
  const integer k = sample_points::number_of_slices(head_of(samples));
  const integer n = x.last();
  standard_slices hyp(1, k);
  for (integer i = 1; i <= k; ++i) {
    const standard_complex_vectors::vector v = standard_random_vectors::random_complex_vector(1, n);
    // A vector is allocated per slice because hyp(i) keeps it; one reused vector would make the k
    // slices the same. Index 0 holds the constant, chosen so that the slice vanishes at x: for x =
    // (2, 3) and v = (1, 1) it is -5, and -5 + 2 + 3 = 0.
    auto c = std::make_shared<standard_complex_vectors::vector>(0, n);
    (*c)(0) = -(x * v);
    for (integer j = 1; j <= n; ++j) (*c)(j) = v(j);
    hyp(i) = std::move(c);
  }
  sample_with_stop(samples, x, tol, hyp, first, last);
  // The search uses the same tol as the stop test. If first already held 4 samples that do not
  // match and the second new one ends at x, isin is 6.
  isin = is_in(first, tol, x);
}

standard_sample_list select_sub_list(const standard_sample_list& l,
                                     const standard_integer_vectors::vector& f) {
  standard_sample_list first, last;
  if (f.length() == 0) return first;
  // One pass serves both sequences: cursor moves only on a match, i on each sample. With f = (2,
  // 4) samples 2 and 4 are taken and the walk stops at 5. With f = (3, 1) only sample 3 is taken,
  // because i has passed 1 when the cursor gets there; a repeated position blocks the entries
  // after it in the same way.
  integer cursor = f.first();
  natural i = 1;
  for (const standard_sample& s : items(l)) {
    if (cursor > f.last()) break;
    if (f(cursor) == i) {
      // The new node shares the sample, so l and the result can be cleared in either order.
      append(first, last, s);
      ++cursor;
    }
    ++i;
  }
  return first;
}

array_of_standard_sample_lists select_sub_grid(const array_of_standard_sample_lists& grid,
                                               const standard_integer_vectors::vector& f) {
  array_of_standard_sample_lists r(grid.first(), grid.last());
  // The same f is applied to every list of the grid. A list too short for some positions gives a
  // shorter result, or an empty one, and its index stays in place.
  for (integer i = grid.first(); i <= grid.last(); ++i) r(i) = select_sub_list(grid(i), f);
  return r;
}

void shallow_clear(standard_sample_list& l) { clear(l); }
void shallow_clear(multprec_sample_list& l) { clear(l); }
// Handles to the same lists kept outside the array are not reset, so they must not be used after
// this.
void shallow_clear(array_of_standard_sample_lists& a) { clear_each_once(a); }
void shallow_clear(array_of_multprec_sample_lists& a) { clear_each_once(a); }
// The nodes drop their shares of the samples in the pool; a sample goes
// when no other holder keeps it.
void deep_clear(standard_sample_list& l) { clear(l); }
void deep_clear(multprec_sample_list& l) { clear(l); }
void deep_clear(array_of_standard_sample_lists& a) { clear_each_once(a); }
void deep_clear(array_of_multprec_sample_lists& a) { clear_each_once(a); }

}  // namespace quellix::sample_point_lists
