#pragma once
// Tracks every path of a solution list from its start t to the target and
// returns the end points with their diagnostics (err, rco and res from the
// path records). The list is cut into arrays of at most sia_size paths;
// each array is tracked path by path (the follower, then the end game) when
// continuation_parameters' block_size is 1, else in blocks of block_size
// paths in lock step, whose end games follow path by path; every end point
// is classified, and the start solutions of clustered paths are tracked
// again with the parameters tuned to the next condition level (which stays
// in force, with max_reruns lowered by one). The call takes over the start
// list and clears it; the tolerance on t and of the classification is
// 1E-10. Nothing is caught (but in the forms with classes that contain
// errors): an exception of a path reaches the caller, and the start list is
// then left as it was.
//
// The parameters are one record, read and re-tuned by the tracker through
// a reference it is given: the forms that take one (a job beside others
// with a record of its own) use that record only, the others
// continuation_parameters::current().
//
// The re-run of the clustered paths of an array after the first, or of a
// block after the first, tracks the start solutions of those very paths:
// the classification of each array and block reads the start solutions
// from the part of the list where its paths begin. Re-tracked paths come
// back with the diagnostics of the re-run, and their multiplicity is that
// of their start solution (raised when the re-run finds them multiple).
//
// The reporting form writes, beside the traces of the trackers at the
// output level of process_io, the report of every path (statistics, class,
// solution block), the bars and summaries of every array or block, and in
// lock step the solutions of every block after "The computed solutions :".
// The form with a stop test tracks the list as one array and stops after
// the first path (path by path only) whose end point satisfies it.
//
// Path by path without a stop test, the paths of an array are tracked at
// once on the workers of parallel_jobs (QUELLIX_THREADS) when the
// homotopy keeps a workspace per worker (prepare_threads; a homotopy
// without one is tracked on the calling thread), each path tracked as it
// is alone, so the end points are the same bits as one after the other.
// The report of each path is written into a text of its own while it is
// tracked, and then, in path order, the text, the statistics, class and
// solution block of the path, so the file receives the very bytes of the
// sequential run; an exception of a path is passed on at its place in
// that order. The classification and the re-runs of clustered paths (which
// change the continuation parameters) run on the calling thread, which the
// workers only read from; a silent lock-step block corrects its paths at
// once (multiple_path_follower) and, without path directions, runs its end
// games at once.
//
// The form with path directions also tracks the list as one array; its end
// games run at the order endext_order (read once per call) and path k of
// the list reads and writes direction k and error k of the caller's two
// vectors (the paths of every block, and those of a re-run, their own). In
// the other forms every end game has order 0 and receives the direction
// and error that the previous one left.
#include <type_traits>
#include <vector>

#include "continuation/list_continuation_jobs.hpp"
#include "vectors/standard_floating_vecvecs.hpp"

namespace quellix::list_continuation {

// The silent form: sols := the end points of their paths.
template <path_homotopy::homotopy H>
void track(H& h, solution_list& sols, bool proj, const complex_number& target) {
  const path_reports::silent quiet;
  tracker<H, path_reports::silent, never> t(continuation_parameters::current(), h, quiet, proj,
                                            target, {}, false);
  sols = t.run(sols);
}

// The reporting form.
template <path_homotopy::homotopy H>
void track(text_files::file_type& file, H& h, solution_list& sols, bool proj,
           const complex_number& target) {
  const path_reports::reporting report(file);
  tracker<H, path_reports::reporting, never> t(continuation_parameters::current(), h, report, proj,
                                               target, {}, false);
  sols = t.run(sols);
}

// The forms that also give the class of every end point, in list order
// (a re-run path has the class of its re-run). The first tracks under the
// parameters p, which are all it reads of the settings and which its
// re-runs re-tune, and reports on file unless that is null: the form of a
// job beside others with a record of its own; the others under current().
// With contain, a path tracked path by path whose tracking raises is a
// failure (tracker::contain_errors) and the other paths go on; steps, when
// not null, receives the steps of every path (tracker::steps).
template <path_homotopy::homotopy H>
void track(continuation_parameters::parameters& p, text_files::file_type* file, H& h,
           solution_list& sols, bool proj, const complex_number& target,
           std::vector<increment_and_fix_continuation::path_class>& classes, bool contain = false,
           natural* steps = nullptr) {
  const auto run = [&](const auto& report) {
    tracker<H, std::remove_cvref_t<decltype(report)>, never> t(p, h, report, proj, target, {},
                                                               false);
    if (contain) t.contain_errors();
    sols = t.run(sols);
    classes = t.take_classes();
    if (steps) *steps = t.steps();
  };
  if (file)
    run(path_reports::reporting(*file));
  else
    run(path_reports::silent{});
}

template <path_homotopy::homotopy H>
void track(H& h, solution_list& sols, bool proj, const complex_number& target,
           std::vector<increment_and_fix_continuation::path_class>& classes) {
  track(continuation_parameters::current(), nullptr, h, sols, proj, target, classes);
}

template <path_homotopy::homotopy H>
void track(text_files::file_type& file, H& h, solution_list& sols, bool proj,
           const complex_number& target,
           std::vector<increment_and_fix_continuation::path_class>& classes) {
  track(continuation_parameters::current(), &file, h, sols, proj, target, classes);
}

// The forms with a stop test: stop(solution) true ends the tracking after
// that path (path by path only).
template <path_homotopy::homotopy H, class Stop>
void track_with_stop(H& h, solution_list& sols, bool proj, const complex_number& target,
                     Stop stop) {
  const path_reports::silent quiet;
  tracker<H, path_reports::silent, Stop> t(continuation_parameters::current(), h, quiet, proj,
                                           target, stop, true);
  sols = t.run(sols);
}

template <path_homotopy::homotopy H, class Stop>
void track_with_stop(text_files::file_type& file, H& h, solution_list& sols, bool proj,
                     const complex_number& target, Stop stop) {
  const path_reports::reporting report(file);
  tracker<H, path_reports::reporting, Stop> t(continuation_parameters::current(), h, report, proj,
                                              target, stop, true);
  sols = t.run(sols);
}

// The forms with path directions: v(k) and errv(k) are the direction of
// path k (a vector over its coordinates, one fewer when proj) and its
// error, updated by the end games at the order endext_order. v and errv
// need one entry per path (constraint_error before anything changes).
template <path_homotopy::homotopy H>
void track_with_directions(H& h, solution_list& sols, bool proj,
                           standard_floating_vecvecs::vecvec& v,
                           standard_floating_vectors::vector& errv, const complex_number& target) {
  const path_reports::silent quiet;
  tracker<H, path_reports::silent, never> t(continuation_parameters::current(), h, quiet, proj,
                                            target, {}, false, directions_of(sols, v, errv));
  sols = t.run(sols);
}

template <path_homotopy::homotopy H>
void track_with_directions(text_files::file_type& file, H& h, solution_list& sols, bool proj,
                           standard_floating_vecvecs::vecvec& v,
                           standard_floating_vectors::vector& errv, const complex_number& target) {
  const path_reports::reporting report(file);
  tracker<H, path_reports::reporting, never> t(continuation_parameters::current(), h, report, proj,
                                               target, {}, false, directions_of(sols, v, errv));
  sols = t.run(sols);
}

}  // namespace quellix::list_continuation
