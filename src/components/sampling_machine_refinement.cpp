/*
 * Corrects sample points in multiprecision by Newton's method on a target made of the machine's
 * system in use with its last k rows replaced by the caller's slices. The public overloads only
 * choose the file and report arguments and forward to one of four internal routines, split by
 * whether point and slices arrive in double precision or already in multiprecision. Each routine
 * checks its input, brings the point to mpsize and hands over to multprec_correct. Tolerances,
 * iteration limit and mpsize come from the machine's shared settings at call time, so the
 * multiprecision machine must be loaded and the refiner tuned beforehand.
 */
#include "components/sampling_machine_refinement.hpp"

#include <string>
#include <utility>

#include "components/sampling_machine.hpp"
#include "components/sampling_machine_targets.hpp"
#include "newton/multprec_root_refiners.hpp"
#include "numbers/multprec_floating_numbers_io.hpp"
#include "vectors/multprec_complex_vector_tools.hpp"

namespace quellix::sampling_machine {

namespace tf = text_files;

namespace {

namespace mcs = multprec_complex_solutions;

// Newton's method in multiprecision on mps over the machine's rows and the
// slice rows of mphyp; the steps on file when report holds, then the line
// of diagnostics on file when one is given.
void multprec_correct(tf::file_type* file, bool report, mcs::solution& mps,
                      const multprec_complex_vecvecs::vecvec& mphyp) {
  const multprec_forms m = multprec_forms_in_use();
  const integer n = m.n;
  // The slices become rows n - k + 1 .. n: with n = 5 and k = 2 the machine supplies equations 1
  // to 3 and h supplies 4 and 5.
  const mcps::poly_sys h = hyperplanes(mphyp, n);
  const integer k = static_cast<integer>(h.length());
  const multprec_eval_poly_sys ep = multprec_evaluator(h);
  const multprec_eval_jaco_mat jf = multprec_jacobi_evaluator(h);
  const target_values<multprec_eval_poly_sys> f{m.eval, ep, n, k};
  const target_jacobian<multprec_eval_jaco_mat> j{m.jacobian, jf, n, k};
  const refiner_settings& t = settings();
  natural numit = 0;
  // The outcome of Newton's method is not passed on, so a caller judges the point by the err, rco
  // and res left in mps.
  if (file && report)
    (void)multprec_root_refiners::reporting_newton(*file, f, j, mps, t.mpepsxa, t.mpepsfa, numit,
                                                   t.mpmaxit);
  else
    (void)multprec_root_refiners::silent_newton(f, j, mps, t.mpepsxa, t.mpepsfa, numit, t.mpmaxit);
  // Without a file report has no effect; with one, the diagnostics line is written even when
  // report is false.
  if (!file) return;
  tf::put(*file, "  err : ");
  multprec_floating_numbers_io::put(*file, mps.err, 3);
  tf::put(*file, "  rco : ");
  multprec_floating_numbers_io::put(*file, mps.rco, 3);
  tf::put(*file, "  res : ");
  multprec_floating_numbers_io::put(*file, mps.res, 3);
  tf::put(*file, "  #it : ");
  tf::put(*file, std::to_string(numit));
  tf::new_line(*file);
}

// The checks before anything is built: the multiprecision machine, slices
// hyp over its n unknowns and a point of n coordinates.
template <class VecVec>
void require_sample(const VecVec& hyp, integer dimension) {
  // This raises constraint_error when no multiprecision system is held. The hyperplanes built next
  // serve only to check hyp; multprec_correct builds its own.
  const integer n = multprec_forms_in_use().n;
  (void)hyperplanes(hyp, n);
  require(dimension == n, "sampling machine: a point without n coordinates");
}

// s converted and brought to mpsize.
mcs::solution converted(const standard_complex_solutions::solution& s) {
  mcs::solution mps = mcs::create(s);
  // Resizing adds room but no accuracy, as the value still has double precision; the further
  // correct digits come from the Newton steps.
  mcs::set_size(mps, settings().mpsize);
  return mps;
}

// Works on the locals r and v and moves them out last, so an exception leaves mps and mphyp as
// they were.
void refine_sample(tf::file_type* file, bool report, const standard_complex_solutions::solution& s,
                   const standard_complex_vecvecs::vecvec& hyp, mcs::solution& mps,
                   multprec_complex_vecvecs::vecvec& mphyp) {
  require_sample(hyp, s.n);
  mcs::solution r = converted(s);
  multprec_complex_vecvecs::vecvec v = multprec_complex_vector_tools::create(hyp);
  multprec_complex_vector_tools::set_size(v, settings().mpsize);
  multprec_correct(file, report, r, v);
  mps = std::move(r);
  mphyp = std::move(v);
}

void refine_in_place(tf::file_type* file, bool report, mcs::solution& mps,
                     multprec_complex_vecvecs::vecvec& mphyp) {
  // Checked before any resizing, so a rejected call leaves both arguments unchanged.
  require_sample(mphyp, mps.n);
  mcs::set_size(mps, settings().mpsize);
  multprec_complex_vector_tools::set_size(mphyp, settings().mpsize);
  multprec_correct(file, report, mps, mphyp);
}

// The slices are read only and keep the size the caller gave them; just the converted point is
// brought to mpsize.
void refine_on(tf::file_type* file, bool report, const standard_complex_solutions::solution& s,
               const multprec_complex_vecvecs::vecvec& mphyp, mcs::solution& mps) {
  require_sample(mphyp, s.n);
  mcs::solution r = converted(s);
  multprec_correct(file, report, r, mphyp);
  mps = std::move(r);
}

// Overwrites the point directly, without a working copy, so an exception during the correction can
// leave mps already resized.
void refine_on_in_place(tf::file_type* file, bool report, mcs::solution& mps,
                        const multprec_complex_vecvecs::vecvec& mphyp) {
  require_sample(mphyp, mps.n);
  mcs::set_size(mps, settings().mpsize);
  multprec_correct(file, report, mps, mphyp);
}

}  // namespace

void refine(const standard_complex_solutions::solution& s,
            const standard_complex_vecvecs::vecvec& hyp, mcs::solution& mps,
            multprec_complex_vecvecs::vecvec& mphyp) {
  refine_sample(nullptr, false, s, hyp, mps, mphyp);
}

void refine(tf::file_type& file, bool report, const standard_complex_solutions::solution& s,
            const standard_complex_vecvecs::vecvec& hyp, mcs::solution& mps,
            multprec_complex_vecvecs::vecvec& mphyp) {
  refine_sample(&file, report, s, hyp, mps, mphyp);
}

// The current mps is the starting point, so a further call after tuning to a larger size continues
// from the digits already gained.
void refine(mcs::solution& mps, multprec_complex_vecvecs::vecvec& mphyp) {
  refine_in_place(nullptr, false, mps, mphyp);
}

void refine(tf::file_type& file, bool report, mcs::solution& mps,
            multprec_complex_vecvecs::vecvec& mphyp) {
  refine_in_place(&file, report, mps, mphyp);
}

void refine_on_slices(const standard_complex_solutions::solution& s,
                      const multprec_complex_vecvecs::vecvec& mphyp, mcs::solution& mps) {
  refine_on(nullptr, false, s, mphyp, mps);
}

void refine_on_slices(tf::file_type& file, bool report,
                      const standard_complex_solutions::solution& s,
                      const multprec_complex_vecvecs::vecvec& mphyp, mcs::solution& mps) {
  refine_on(&file, report, s, mphyp, mps);
}

void refine_on_slices(mcs::solution& mps, const multprec_complex_vecvecs::vecvec& mphyp) {
  refine_on_in_place(nullptr, false, mps, mphyp);
}

void refine_on_slices(tf::file_type& file, bool report, mcs::solution& mps,
                      const multprec_complex_vecvecs::vecvec& mphyp) {
  refine_on_in_place(&file, report, mps, mphyp);
}

}  // namespace quellix::sampling_machine
