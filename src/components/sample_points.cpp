/*
 * Makes samples, moves them to other slices and refines them, with the sampling machine doing the
 * tracking and the Newton steps. Moving a sample and refining a standard one go through helpers
 * that take a file pointer, null for no report. A helper checks the sample and any slices it is
 * given, lets the machine fill a local result, and wraps that in a new record. The output link is
 * replaced last, so a failing call leaves the output as it was. The multiprecision forms of
 * sampling first make a standard sample and then refine it, which links the two.
 */
#include "components/sample_points.hpp"

#include <utility>

#include "components/sampling_machine.hpp"
#include "continuation/continuation_parameters.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace quellix::sample_points {

namespace {

namespace tf = text_files;

template <class Sample>
const Sample& require_sample(const Sample& s) {
  // The link comes back by reference, so the check can stand inside the expression that
  // dereferences it; the reference is good while the caller's link lives.
  require(s != nullptr, "sample points: no sample");
  return s;
}

// Raises constraint_error unless hyp holds k slices 1..k, each 0..n.
template <class Slices>
void require_slices(const Slices& hyp, integer n, integer k) {
  // The first index is not tested for k = 0, where the range is empty. In the loop each link is
  // tested before it is dereferenced, so a missing slice raises the same error as a wrong range.
  require(hyp.length() == k && (k == 0 || hyp.first() == 1), "sample points: not k slices");
  for (integer i = 1; i <= k; ++i)
    require(hyp(i) && hyp(i)->first() == 0 && hyp(i)->last() == n,
            "sample points: a slice not indexed 0..n");
}

// New vectors with the entries of those of h.
template <class Slices>
Slices copies(const Slices& h) {
  Slices r(h.first(), h.last());
  // A null link of h stays null in the result instead of raising an error.
  for (integer i = h.first(); i <= h.last(); ++i)
    if (h(i)) r(i) = std::make_shared<typename Slices::vector>(*h(i));
  return r;
}

standard_sample make(const standard_solution& s, standard_slices hyp) {
  // Elements of a braced list are evaluated from left to right, so the length is read before hyp
  // is moved away.
  return std::make_shared<standard_sample_rep>(
      standard_sample_rep{s.n, static_cast<integer>(hyp.length()), s, std::move(hyp), {}});
}

multprec_sample make(multprec_solution s, multprec_slices hyp) {
  // n and k are read first because s and hyp are moved into the record below.
  const integer n = s.n;
  const auto k = static_cast<integer>(hyp.length());
  return std::make_shared<multprec_sample_rep>(
      multprec_sample_rep{n, k, std::move(s), std::move(hyp), nullptr});
}

void link(standard_sample& s1, const multprec_sample& s2) {
  // The owning link goes from the refined sample to its original, and the way back is weak; two
  // owning links would form a cycle that keeps both records alive for good.
  s2->original = s1;
  s1->refined = s2;
}

// The machine's one-point sampling, with its report when file is given.
void machine_sample(tf::file_type* file, bool output, const standard_solution& start,
                    const standard_slices& hyp, standard_solution& result) {
  if (file)
    sampling_machine::sample(*file, output, start, hyp, result);
  else
    sampling_machine::sample(start, hyp, result);
}

// Attempts on new slices drawn by slices() until one is accepted or
// max_reruns + 1 attempts are made; the sample of the last one.
template <class Draw>
void sample_on_new_slices(tf::file_type* file, bool output, const standard_sample& s1,
                          standard_sample& s2, Draw slices) {
  // r is last read inside the loop and s2 is assigned after it, so s1 and s2 may be the same
  // variable.
  const standard_sample_rep& r = *require_sample(s1);
  const natural max_reruns = continuation_parameters::current().max_reruns;
  standard_solution result(r.n);
  standard_slices hyp;
  // With max_reruns = 2 the attempts are 0, 1 and 2. The machine also repeats a rejected run by
  // itself, up to the same bound for each set of slices, so at worst 3 * 3 = 9 runs are made here.
  for (natural attempt = 0;; ++attempt) {
    hyp = slices(r);
    machine_sample(file, output, r.point, hyp, result);
    if (sampling_machine::satisfies(result) || attempt >= max_reruns) break;
  }
  s2 = make(result, std::move(hyp));
}

standard_slices random_slices_of(const standard_sample_rep& r) { return new_slices(r.n, r.k); }
// The normals come from the slices of s1 at each attempt, so a rerun changes the constant terms
// alone.
standard_slices parallel_slices_of(const standard_sample_rep& r) {
  return parallel_slices(r.n, r.k, r.hyp);
}

void refine_sample(tf::file_type* file, bool output, standard_sample& s1, multprec_sample& s2) {
  const standard_sample_rep& r = *require_sample(s1);
  multprec_solution mps(r.n);
  multprec_slices mphyp;
  if (file)
    sampling_machine::refine(*file, output, r.point, r.hyp, mps, mphyp);
  else
    sampling_machine::refine(r.point, r.hyp, mps, mphyp);
  multprec_sample s = make(std::move(mps), std::move(mphyp));
  // The local s owns the new record while link stores a weak link to it. An earlier twin of s1 is
  // replaced in s1->refined, but still holds s1 as its original.
  link(s1, s);
  s2 = std::move(s);
}

void refine_sample_on(tf::file_type* file, bool output, standard_sample& s1,
                      const multprec_slices& hyp, multprec_sample& s2) {
  const standard_sample_rep& r = *require_sample(s1);
  require_slices(hyp, r.n, r.k);
  multprec_solution mps(r.n);
  if (file)
    sampling_machine::refine_on_slices(*file, output, r.point, hyp, mps);
  else
    sampling_machine::refine_on_slices(r.point, hyp, mps);
  // The record gets vectors of its own, so the caller may change those of hyp later without
  // changing s2.
  multprec_sample s = make(std::move(mps), copies(hyp));
  link(s1, s);
  s2 = std::move(s);
}

void sample_given(tf::file_type* file, bool output, const standard_sample& s1,
                  const standard_slices& hyp, standard_sample& s2) {
  const standard_sample_rep& r = *require_sample(s1);
  require_slices(hyp, r.n, r.k);
  standard_solution result(r.n);
  machine_sample(file, output, r.point, hyp, result);
  // The slices are fixed, so there are no others to try: the machine's result is stored even when
  // it did not pass the machine's test.
  s2 = make(result, copies(hyp));
}

}  // namespace

standard_slices new_slices(integer n, integer k) {
  // k = 0 gives an empty set of slices, and n = 0 gives slices with just a constant term.
  require(n >= 0 && k >= 0, "sample points: negative sizes");
  standard_slices r(1, k);
  for (integer i = 1; i <= k; ++i)
    r(i) = std::make_shared<standard_complex_vectors::vector>(
        standard_random_vectors::random_complex_vector(0, n));
  return r;
}

standard_slices parallel_slices(integer n, integer k, const standard_slices& hyp) {
  require(n >= 0 && k >= 0, "sample points: negative sizes");
  require_slices(hyp, n, k);
  standard_slices r(1, k);
  for (integer i = 1; i <= k; ++i) {
    // The copy keeps c(1), ..., c(n) and then c(0) alone is replaced, so (5, 2, 3) becomes (r, 2,
    // 3) with r random. Writing through hyp(i) itself would change the caller's slices.
    auto c = std::make_shared<standard_complex_vectors::vector>(*hyp(i));
    (*c)(0) = standard_random_numbers::random1();
    r(i) = std::move(c);
  }
  return r;
}

standard_sample create(const standard_solution& s, const standard_slices& h) {
  // The caller must pass slices indexed 0..s.n: n is taken from s and k from the length of h,
  // without comparing them with the vectors.
  return make(s, copies(h));
}

multprec_sample create(multprec_solution s, const multprec_slices& h) {
  return make(std::move(s), h);
}

void copy(const standard_sample& s1, standard_sample& s2) {
  // The new record is complete before s2 is replaced, so s2 may be the same variable as s1.
  if (s1) s2 = make(s1->point, copies(s1->hyp));
}

void copy(const multprec_sample& s1, multprec_sample& s2) {
  if (s1) s2 = make(s1->point, copies(s1->hyp));
}

void sample(const standard_sample& s1, standard_sample& s2) {
  sample_on_new_slices(nullptr, false, s1, s2, random_slices_of);
}

void sample(tf::file_type& file, bool output, const standard_sample& s1, standard_sample& s2) {
  sample_on_new_slices(&file, output, s1, s2, random_slices_of);
}

void sample(const standard_sample& s1, multprec_sample& s2) {
  // The local link ends with this function, but refine stores it as the original of s2, which
  // keeps the standard sample alive.
  standard_sample s;
  sample(s1, s);
  refine(s, s2);
}

void sample(tf::file_type& file, bool output, const standard_sample& s1, multprec_sample& s2) {
  standard_sample s;
  sample(file, output, s1, s);
  refine(file, output, s, s2);
}

void parallel_sample(const standard_sample& s1, standard_sample& s2) {
  sample_on_new_slices(nullptr, false, s1, s2, parallel_slices_of);
}

void parallel_sample(tf::file_type& file, bool output, const standard_sample& s1,
                     standard_sample& s2) {
  sample_on_new_slices(&file, output, s1, s2, parallel_slices_of);
}

void parallel_sample(const standard_sample& s1, multprec_sample& s2) {
  standard_sample s;
  parallel_sample(s1, s);
  refine(s, s2);
}

void parallel_sample(tf::file_type& file, bool output, const standard_sample& s1,
                     multprec_sample& s2) {
  standard_sample s;
  parallel_sample(file, output, s1, s);
  refine(file, output, s, s2);
}

void sample_on_slices(const standard_sample& s1, const standard_slices& hyp, standard_sample& s2) {
  sample_given(nullptr, false, s1, hyp, s2);
}

void sample_on_slices(tf::file_type& file, bool output, const standard_sample& s1,
                      const standard_slices& hyp, standard_sample& s2) {
  sample_given(&file, output, s1, hyp, s2);
}

void sample_on_slices(const standard_sample& s1, const standard_slices& sthyp,
                      const multprec_slices& mphyp, multprec_sample& s2) {
  // mphyp is tested ahead of the move, so slices of the wrong shape stop the call before a path is
  // tracked; refine_on_slices would find them only afterwards.
  require_slices(mphyp, require_sample(s1)->n, s1->k);
  standard_sample s;
  sample_on_slices(s1, sthyp, s);
  refine_on_slices(s, mphyp, s2);
}

void sample_on_slices(tf::file_type& file, bool output, const standard_sample& s1,
                      const standard_slices& sthyp, const multprec_slices& mphyp,
                      multprec_sample& s2) {
  require_slices(mphyp, require_sample(s1)->n, s1->k);
  standard_sample s;
  sample_on_slices(file, output, s1, sthyp, s);
  refine_on_slices(file, output, s, mphyp, s2);
}

void refine(standard_sample& s1, multprec_sample& s2) { refine_sample(nullptr, false, s1, s2); }

void refine(tf::file_type& file, bool output, standard_sample& s1, multprec_sample& s2) {
  refine_sample(&file, output, s1, s2);
}

void refine(multprec_sample& s) {
  // r is the shared record itself, so the refined point and slices show through the other links to
  // this sample too.
  multprec_sample_rep& r = *require_sample(s);
  sampling_machine::refine(r.point, r.hyp);
}

void refine(tf::file_type& file, bool output, multprec_sample& s) {
  multprec_sample_rep& r = *require_sample(s);
  sampling_machine::refine(file, output, r.point, r.hyp);
}

void refine_on_slices(standard_sample& s1, const multprec_slices& hyp, multprec_sample& s2) {
  refine_sample_on(nullptr, false, s1, hyp, s2);
}

void refine_on_slices(tf::file_type& file, bool output, standard_sample& s1,
                      const multprec_slices& hyp, multprec_sample& s2) {
  refine_sample_on(&file, output, s1, hyp, s2);
}

void refine_on_slices(multprec_sample& s) {
  multprec_sample_rep& r = *require_sample(s);
  sampling_machine::refine_on_slices(r.point, r.hyp);
}

void refine_on_slices(tf::file_type& file, bool output, multprec_sample& s) {
  multprec_sample_rep& r = *require_sample(s);
  sampling_machine::refine_on_slices(file, output, r.point, r.hyp);
}

integer number_of_variables(const standard_sample& s) { return s ? s->n : 0; }
integer number_of_variables(const multprec_sample& s) { return s ? s->n : 0; }
integer number_of_slices(const standard_sample& s) { return s ? s->k : 0; }
integer number_of_slices(const multprec_sample& s) { return s ? s->k : 0; }

// The standard form returns a copy that may outlive s. The reference of the multiprecision form is
// good while its record lives, and shows a later refinement in place.
standard_solution sample_point(const standard_sample& s) { return require_sample(s)->point; }
const multprec_solution& sample_point(const multprec_sample& s) { return require_sample(s)->point; }

// The links are copied and not the vectors, so writing through a returned link changes the
// sample's slice.
standard_slices hyperplane_sections(const standard_sample& s) { return require_sample(s)->hyp; }
multprec_slices hyperplane_sections(const multprec_sample& s) { return require_sample(s)->hyp; }

// lock returns an owning link, so the refined sample stays alive while the caller holds the
// result.
multprec_sample refined(const standard_sample& s) { return require_sample(s)->refined.lock(); }
standard_sample original(const multprec_sample& s) { return require_sample(s)->original; }

// Shallow and deep clearing are the same reset, since shared links free the slices and the twin
// when their last holder goes.
void shallow_clear(standard_sample& s) { s.reset(); }
void shallow_clear(multprec_sample& s) { s.reset(); }
void deep_clear(standard_sample& s) { s.reset(); }
void deep_clear(multprec_sample& s) { s.reset(); }

}  // namespace quellix::sample_points
