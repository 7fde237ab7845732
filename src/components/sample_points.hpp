#pragma once
// Samples: generic points of a witness set, each with the k slices it lies on,
// in double precision and in multiprecision. A slice is a vector indexed 0..n
// for c(0) + c(1) x(1) + ... + c(n) x(n) = 0; the sampling machine makes, moves
// and refines samples.
//
// A sample is a shared link to its record; the null link is no sample.
// The machine moves a point from the slices it holds itself, so the caller
// keeps the machine's current slices equal to those of the sample it moves
// (sampling_machine::change_slices).
//
// Links between a standard sample and the multiprecision sample refined
// from it: `original` holds its standard sample (which so lives as long as
// the refined one), `refined` is a weak link that reads null once its
// multiprecision sample is freed; neither can dangle. The standard create
// copies what it is given; the multiprecision create takes over the point
// (moved in) and the slice vectors (their links). Every other way of making
// a sample gives it slices of its own.
//
// Reading a null sample where a sample is needed, and slices of another
// shape than the sample's, raise constraint_error before anything is drawn
// or made.
#include <memory>

#include "numbers/text_files.hpp"
#include "solutions/multprec_complex_solutions.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/multprec_complex_vecvecs.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::sample_points {

using standard_slices = standard_complex_vecvecs::vecvec;
using multprec_slices = multprec_complex_vecvecs::vecvec;
using standard_solution = standard_complex_solutions::solution;
using multprec_solution = multprec_complex_solutions::solution;

struct standard_sample_rep;
struct multprec_sample_rep;
using standard_sample = std::shared_ptr<standard_sample_rep>;
using multprec_sample = std::shared_ptr<multprec_sample_rep>;

struct standard_sample_rep {
  integer n, k;
  standard_solution point;
  standard_slices hyp;  // 1..k
  std::weak_ptr<multprec_sample_rep> refined;
};

struct multprec_sample_rep {
  integer n, k;
  multprec_solution point;
  multprec_slices hyp;  // 1..k
  standard_sample original;
};

using array_of_standard_samples = ranged_arrays::ranged_array<standard_sample>;
using array_of_multprec_samples = ranged_arrays::ranged_array<multprec_sample>;

// Slices: k random ones in n unknowns, every coefficient of modulus 1; k
// slices with the normals of hyp and new random constant terms.
[[nodiscard]] standard_slices new_slices(integer n, integer k);
[[nodiscard]] standard_slices parallel_slices(integer n, integer k, const standard_slices& hyp);

// Making and copying.
[[nodiscard]] standard_sample create(const standard_solution& s, const standard_slices& h);
[[nodiscard]] multprec_sample create(multprec_solution s, const multprec_slices& h);
// s2 := a copy of s1 (without its link to a twin); nothing when s1 is null.
void copy(const standard_sample& s1, standard_sample& s2);
void copy(const multprec_sample& s1, multprec_sample& s2);

// s1 moved to new random slices, run again on new slices up to max_reruns
// times while the machine does not accept it; the multiprecision forms
// then refine the new sample, which stays reachable as original(s2).
void sample(const standard_sample& s1, standard_sample& s2);
void sample(text_files::file_type& file, bool output, const standard_sample& s1,
            standard_sample& s2);
void sample(const standard_sample& s1, multprec_sample& s2);
void sample(text_files::file_type& file, bool output, const standard_sample& s1,
            multprec_sample& s2);
// The same on slices parallel to those of s1.
void parallel_sample(const standard_sample& s1, standard_sample& s2);
void parallel_sample(text_files::file_type& file, bool output, const standard_sample& s1,
                     standard_sample& s2);
void parallel_sample(const standard_sample& s1, multprec_sample& s2);
void parallel_sample(text_files::file_type& file, bool output, const standard_sample& s1,
                     multprec_sample& s2);
// s1 moved once to the given slices (copied into s2); the multiprecision
// forms then refine on mphyp, the same slices in multiprecision.
void sample_on_slices(const standard_sample& s1, const standard_slices& hyp, standard_sample& s2);
void sample_on_slices(text_files::file_type& file, bool output, const standard_sample& s1,
                      const standard_slices& hyp, standard_sample& s2);
void sample_on_slices(const standard_sample& s1, const standard_slices& sthyp,
                      const multprec_slices& mphyp, multprec_sample& s2);
void sample_on_slices(text_files::file_type& file, bool output, const standard_sample& s1,
                      const standard_slices& sthyp, const multprec_slices& mphyp,
                      multprec_sample& s2);

// Refining: s2 := s1 refined in multiprecision on s1's slices, or on a copy
// of hyp, linked to s1; or a multiprecision sample refined in place (with
// its slices brought to the machine's size, or only its point).
void refine(standard_sample& s1, multprec_sample& s2);
void refine(text_files::file_type& file, bool output, standard_sample& s1, multprec_sample& s2);
void refine(multprec_sample& s);
void refine(text_files::file_type& file, bool output, multprec_sample& s);
void refine_on_slices(standard_sample& s1, const multprec_slices& hyp, multprec_sample& s2);
void refine_on_slices(text_files::file_type& file, bool output, standard_sample& s1,
                      const multprec_slices& hyp, multprec_sample& s2);
void refine_on_slices(multprec_sample& s);
void refine_on_slices(text_files::file_type& file, bool output, multprec_sample& s);

// Selectors: 0 for a null sample; the point (a copy, or the multiprecision
// sample's own record to read) and the sample's own slice links.
integer number_of_variables(const standard_sample& s);
integer number_of_variables(const multprec_sample& s);
integer number_of_slices(const standard_sample& s);
integer number_of_slices(const multprec_sample& s);
[[nodiscard]] standard_solution sample_point(const standard_sample& s);
const multprec_solution& sample_point(const multprec_sample& s);
[[nodiscard]] standard_slices hyperplane_sections(const standard_sample& s);
[[nodiscard]] multprec_slices hyperplane_sections(const multprec_sample& s);
[[nodiscard]] multprec_sample refined(const standard_sample& s);
[[nodiscard]] standard_sample original(const multprec_sample& s);

// This holder's share of the sample released; s := null. The slices and
// the twin live on while another holder keeps them.
void shallow_clear(standard_sample& s);
void shallow_clear(multprec_sample& s);
void deep_clear(standard_sample& s);
void deep_clear(multprec_sample& s);

}  // namespace quellix::sample_points
