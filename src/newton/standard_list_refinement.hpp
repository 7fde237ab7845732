#pragma once
// The walks of the root refiners over a solution list, in list order or
// with the refinements at once on the threads of parallel_jobs.
//
// Both give the same bits: per solution its start residual, the test at
// infinity and, for a solution worth refining, its refinement by a
// callable of the caller; then its classification by another callable,
// the copy of a success to the output list and its count, in order. What
// one refinement of a list reads and gathers is one record,
// list_refinement. A finite solution of start residual worth_refining or
// more is refined where the caller's test on the size of its terms says it
// is worth it (list_refinement::worth_on_its_terms): the refiners with a
// system, whose judgement is free of the units (standard_root_judgement).
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "newton/generic_root_accounting.hpp"
#include "newton/newton_functions.hpp"
#include "numbers/parallel_jobs.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "solutions/standard_multiple_solutions.hpp"
#include "solutions/standard_solution_diagnostics.hpp"
#include "vectors/standard_complex_norms_equals.hpp"

namespace quellix::standard_list_refinement {

// A solution with a coordinate larger than infinite_coordinate is at
// infinity; a finite one is worth refining below a start residual of
// worth_refining.
inline constexpr double infinite_coordinate = 1.0e8, worth_refining = 0.1;

using standard_complex_solutions::solution, standard_complex_solutions::solution_array,
    standard_complex_solutions::solution_list;

// What the walk of the refiners finds for one solution before it is
// classified: whether it is at infinity, whether its refinement failed and
// the count its refinement adds to numit.
struct point_refined {
  bool infinite = false;
  bool fail = true;
  natural count = 0;
  // A simple root that only the equilibrated Jacobian matrix calls
  // regular: it is classified with a singularity threshold of 0.
  bool simple = false;
};

// The refinement of solution index of a list, as a job of
// refine_list_at_once: run on worker, at once with others or in order on
// the calling thread; a job run at once that must run in order (its
// deflation is to draw random numbers) sets in_order.
struct point_job {
  unsigned worker = 0;
  integer index = 0;
  bool at_once = false;
  bool in_order = false;
};

// How refine_list_at_once may classify the solutions after their
// refinements: on an index of their points within tol and, with at_once,
// one solution a job at once on the workers.
struct late_classes {
  double tol;
  bool at_once = false;
};

// A refinement of the list sols: copies of the successes are appended to
// *refsols when refsols is not null, the counts are added to numit, the
// solutions are refined at once on at most workers threads, and
// classified late as late says (refine_list_at_once). copies and last hold
// the copies of the successes made so far, linked behind *refsols at the
// end.
struct list_refinement {
  solution_list& sols;
  solution_list* refsols = nullptr;
  natural& numit;
  unsigned workers = 1;
  std::optional<late_classes> late = std::nullopt;
  // Whether a finite solution of start residual worth_refining or more is
  // worth refining all the same, on the size of its terms; none: it is not.
  std::function<bool(const solution&)> worth_on_its_terms = nullptr;
  solution_list copies{}, last{};
};

// The start residual of ls (it replaces ls.res), the test at infinity and,
// for a solution worth refining (below worth_refining, or as l's test on
// its terms says), refine_one(w, ls, count) -> fail.
template <class Workspace, class F, class Refine>
point_refined refine_point(const list_refinement& l, F& f, Workspace& w, solution& ls,
                           Refine& refine_one) {
  point_refined r;
  w.prepare(ls.n);
  w.simple = false;
  newton_functions::evaluate(f, w.y, ls.v);
  ls.res = standard_complex_norms_equals::sum_norm(w.y);
  r.infinite = standard_solution_diagnostics::at_infinity(ls, false, infinite_coordinate);
  if (!r.infinite &&
      (ls.res < worth_refining || (l.worth_on_its_terms && l.worth_on_its_terms(ls))))
    r.fail = refine_one(w, ls, r.count);
  r.simple = w.simple;
  return r;
}

// After solution i is refined: classify_one(sa, i, r, near)
// (near: an index of the points of sa, or null), the copy of a success to
// l.copies (when l.refsols is not null), l.numit += count.
template <class Classify>
void account(list_refinement& l, solution_array& sa, integer i, const point_refined& r,
             Classify& classify_one, const standard_multiple_solutions::near_solutions* near) {
  classify_one(sa, i, r, near);
  if (!r.fail && l.refsols != nullptr) standard_complex_solutions::append(l.copies, l.last, *sa(i));
  l.numit += r.count;
}

// l.sols := a list of the records of sa, in order; the records of the old
// list are released, and the copies linked behind *l.refsols.
inline void wrap_up(list_refinement& l, solution_array& sa) {
  generic_root_accounting::wrap_up(l.sols, sa, l.refsols, l.copies);
}

// The walk of the refiners over l.sols, in storage of the type Workspace:
// per solution refine_point and account, in order (l.workers and l.late
// are not read).
template <class Workspace, class F, class Refine, class Classify>
void refine_list(list_refinement& l, F& f, Refine&& refine_one, Classify&& classify_one) {
  solution_array sa = standard_complex_solutions::create(l.sols);
  try {
    Workspace w(sa.empty() ? 0 : sa(1)->n);
    for (integer i = 1; i <= sa.last(); ++i) {
      const point_refined r = refine_point(l, f, w, *sa(i), refine_one);
      account(l, sa, i, r, classify_one, nullptr);
    }
    wrap_up(l, sa);
  } catch (...) {
    standard_complex_solutions::deep_clear(l.copies);
    throw;
  }
}

// The classification of sa(1..upto) on index at once on at most workers
// threads, as refine_list_at_once does it with late->at_once: per solution
// classify_one and the copy of a success (when refsols is not null), then
// in order the copies are linked to copies and the counts of done (its
// entries have a member r, point_refined) added to numit; the first error
// is passed on at its place.
template <class Done, class Classify>
void classify_at_once(list_refinement& l, unsigned workers, solution_array& sa, integer upto,
                      const Done& done, Classify& classify_one,
                      const standard_multiple_solutions::near_solutions& index) {
  const auto n = static_cast<std::size_t>(upto);
  std::vector<standard_complex_solutions::link_to_solution> made(n);
  std::vector<std::exception_ptr> errors(n);
  parallel_jobs::for_each(n, workers, [&](std::size_t j, unsigned) {
    const auto i = static_cast<integer>(j) + 1;
    const point_refined& r = done[j].r;
    try {
      classify_one(sa, i, r, &index);
      if (!r.fail && l.refsols != nullptr) made[j] = standard_complex_solutions::new_copy(*sa(i));
    } catch (...) {
      errors[j] = std::current_exception();
    }
  });
  for (std::size_t j = 0; j < n; ++j) {
    if (errors[j]) std::rethrow_exception(errors[j]);
    if (made[j]) standard_complex_solutions::append(l.copies, l.last, made[j]);
    l.numit += done[j].r.count;
  }
}

// The same walk with the solutions refined at once on at most l.workers
// threads of parallel_jobs, refine_one(w, ls, count, job) (ls = sa(job.index))
// working only on ls, w and what is the worker's own; then, in order,
// every solution is classified and accounted as the walk above does, so
// the results are the same bits. A solution whose job asks to run in order
// is put back and refined at its place on the calling thread (worker 0),
// so the draws come in the order of the solutions; an exception is passed
// on at its place. The records refined are copies of those of sols, made
// by the jobs; a copy that fails raises before anything is refined in
// order, as the walk does.
//
// With l.late, classify_one reads only coordinates, and nothing but
// classify_one reads or writes what it writes: the solutions are then
// classified after the refinements, in order, on an index of their points
// within l.late->tol, the same bits. That holds while no classification can
// raise: as soon as a refined point is not indexable (near_solutions), the
// solutions before it are classified on the index and the others, from
// it on, at their places as above, so an error comes after the same
// refinements. With late->at_once, classify_one(sa, i, ...) writes nothing
// but sa(i), and the classifications on the index, with the copies of the
// successes, are made at once; they are linked and counted in order, and
// an error is passed on at its place.
template <class Workspace, class F, class Refine, class Classify>
void refine_list_at_once(list_refinement& l, F& f, Refine&& refine_one, Classify&& classify_one) {
  solution_list& sols = l.sols;
  const std::optional<late_classes>& late = l.late;
  const auto on_job = [&refine_one](point_job& job) {
    return [&refine_one, &job](Workspace& w, solution& ls, natural& count) {
      return refine_one(w, ls, count, job);
    };
  };
  const auto count =
      static_cast<std::size_t>(standard_complex_solutions::list_of_solutions::length_of(sols));
  unsigned k = l.workers;
  if (count < k) k = static_cast<unsigned>(count);
  std::vector<const solution*> from;  // the records copied by the jobs
  solution_array sa;
  if (k >= 2) {
    from.reserve(count);
    for (const solution& s : standard_complex_solutions::records(sols)) from.push_back(&s);
    sa = solution_array(1, static_cast<integer>(count));
  } else {
    sa = standard_complex_solutions::create(sols);
  }
  try {
    struct outcome {
      point_refined r;
      bool in_order = true;
      bool copied = true;
      std::exception_ptr error;
    };
    std::vector<outcome> done(count);
    std::vector<std::optional<Workspace>> work(k < 2 ? 1 : k);
    if (k >= 2) {
      parallel_jobs::for_each(count, k, [&](std::size_t j, unsigned wk) {
        const auto i = static_cast<integer>(j) + 1;
        try {
          sa(i) = standard_complex_solutions::new_copy(*from[j]);
        } catch (...) {
          done[j].copied = false;
          done[j].error = std::current_exception();
          return;
        }
        solution& ls = *sa(i);
        if (!work[wk]) work[wk].emplace(ls.n);
        const solution before = ls;
        point_job job{wk, i, true, false};
        auto refine = on_job(job);
        try {
          done[j].r = refine_point(l, f, *work[wk], ls, refine);
          if (job.in_order) ls = before;
          done[j].in_order = job.in_order;
        } catch (...) {
          done[j].in_order = false;
          done[j].error = std::current_exception();
        }
      });
      for (const outcome& o : done)
        if (!o.copied) std::rethrow_exception(o.error);
    }
    bool on_index = late.has_value();
    const auto classify_late = [&](integer upto) {
      const standard_multiple_solutions::near_solutions index(sa, late->tol);
      if (late->at_once && k >= 2)
        classify_at_once(l, k, sa, upto, done, classify_one, index);
      else
        for (integer i = 1; i <= upto; ++i)
          account(l, sa, i, done[static_cast<std::size_t>(i - 1)].r, classify_one, &index);
      on_index = false;
    };
    std::exception_ptr error;
    integer refined = 0;  // the solutions refined in order so far
    for (integer i = 1; i <= sa.last(); ++i) {
      outcome& o = done[static_cast<std::size_t>(i - 1)];
      try {
        if (o.error) std::rethrow_exception(o.error);
        if (o.in_order) {
          if (!work[0]) work[0].emplace(sa(i)->n);
          point_job job{0, i, false, false};
          auto refine = on_job(job);
          o.r = refine_point(l, f, *work[0], *sa(i), refine);
        }
      } catch (...) {
        error = std::current_exception();
        break;
      }
      refined = i;
      if (on_index && !standard_multiple_solutions::near_solutions::indexable(*sa(i), sa(1)->n))
        classify_late(i - 1);
      if (!on_index) account(l, sa, i, o.r, classify_one, nullptr);
    }
    if (on_index) classify_late(refined);
    if (error) std::rethrow_exception(error);
    wrap_up(l, sa);
  } catch (...) {
    standard_complex_solutions::deep_clear(l.copies);
    throw;
  }
}

}  // namespace quellix::standard_list_refinement
