#include "black_box/black_box_poly_continuations.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "continuation/affine_chart_paths.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/continuation_parameters_io.hpp"
#include "continuation/increment_and_fix_continuation.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/process_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "newton/standard_reporting_root_refiners.hpp"
#include "newton/standard_root_refiners.hpp"
#include "numbers/errors.hpp"
#include "numbers/parallel_paths.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/continuation/standard_stable_homotopies.hpp"
#include "polynomials/homogenization.hpp"
#include "polynomials/projective_transformations.hpp"
#include "solutions/standard_solution_diagnostics.hpp"

namespace quellix::black_box_poly_continuations {

namespace {

namespace sl = standard_complex_solutions::list_of_solutions;
namespace ssh = standard_stable_homotopies;
namespace ifc = increment_and_fix_continuation;
using ifc::path_class;
using groups = std::vector<std::vector<std::size_t>>;

// The refinement of every black-box end point.
constexpr double epsxa = 1.0E-8;    // on the last Newton correction
constexpr double epsfa = 1.0E-8;    // on the residual
constexpr double tolsing = 1.0E-8;  // on the inverse condition number
constexpr natural max_iterations = 5;

constexpr natural power = 2;  // of the homotopy's (1 - t) and t
constexpr natural silent_level = 2;
constexpr natural reporting_level = 0;

// The rounds of re-runs of the end-point check, each at the next condition
// level, whatever re-runs the tuning allows.
constexpr natural check_rounds = 3;
// The multiplicity that marks an end point the check takes out: a second
// end point at a regular root.
constexpr integer dropped = std::numeric_limits<integer>::min();
// The multiplicity that marks the end point of a path that the check found
// at infinity where the refiner would take it as finite: taken out before
// the refinement.
constexpr integer diverged = dropped + 1;

const complex_number target{1.0, 0.0};

// The product form of the start system, when the caller has one: the
// homotopies of p and q take the linear-product road.
using form_of_q = const std::optional<product_form>&;
const std::optional<product_form> no_form;

// The homotopy of one call, cleared at the end of its scope.
class homotopy_scope {
 public:
  homotopy_scope(const poly_sys& p, const poly_sys& q, const complex_number& gamma,
                 form_of_q form = no_form) {
    if (form)
      standard_homotopy::create(p, q, power, gamma, *form);
    else
      standard_homotopy::create(p, q, power, gamma);
  }
  homotopy_scope(const homotopy_scope&) = delete;
  homotopy_scope& operator=(const homotopy_scope&) = delete;
  ~homotopy_scope() { standard_homotopy::clear(); }
};

// The one path of sol from q to p with gamma, by track (silent or
// reporting list continuation).
template <class Track>
void one_path(const poly_sys& p, const poly_sys& q, const complex_number& gamma, solution& sol,
              Track track) {
  const homotopy_scope h(p, q, gamma);
  solution_list first, last;
  standard_complex_solutions::append(first, last, sol);
  track(first);
  sol = *sl::head_of(first);
  standard_complex_solutions::deep_clear(first);
}

// The first k polynomials of f, taken over; f keeps fewer than k: false.
bool first_polynomials(poly_sys& f, integer k, poly_sys& result) {
  if (f.length() < k) return false;
  result = poly_sys(f.first(), f.first() + k - 1);
  for (integer i = result.first(); i <= result.last(); ++i) result(i) = std::move(f(i));
  return true;
}

// The stable path of sol: its zero unknowns set to 0 and taken away, the
// shortened solution tracked by path on the reduced systems, the zeros put
// back.
template <class Path>
void stable_path(const poly_sys& p, const poly_sys& q, solution& sol, Path path) {
  integer nbz = 0;
  ssh::zero_type_vector z;
  ssh::zero_type(sol.v, nbz, z);
  if (nbz >= sol.n) return;
  const integer k = static_cast<integer>(p.length()) - nbz;
  poly_sys target_system, start_system;
  {
    poly_sys fp = ssh::filter(ssh::substitute_zeroes(p, z, nbz));
    poly_sys fq = ssh::filter(ssh::substitute_zeroes(q, z, nbz));
    if (!first_polynomials(fp, k, target_system) || !first_polynomials(fq, k, start_system)) return;
  }
  solution shortened = ssh::remove_zeroes(sol, nbz, z);
  path(target_system, start_system, shortened);
  sol = ssh::insert_zeroes(shortened, z);
}

duration user_time(timing_package::timing_widget& timer) {
  timing_package::tstop(timer);
  return timing_package::elapsed_user_time(timer);
}

// sols := the end points of its paths on h (silent without a file), with
// the classes of the list continuation, under the parameters cp (those of
// the library unless a job passes its own).
template <class H>
std::vector<path_class> track_with_classes(
    file_type* file, H& h, solution_list& sols,
    continuation_parameters::parameters& cp = continuation_parameters::current()) {
  std::vector<path_class> classes;
  list_continuation::track(cp, file, h, sols, false, target, classes);
  return classes;
}
std::vector<path_class> track_with_classes(file_type* file, solution_list& sols) {
  const standard_homotopy::functions h;
  return track_with_classes(file, h, sols);
}

// A homotopy of one stable path, apart from the module's: the stable paths
// of a round of the end-point check run at once, each on its own reduced
// systems. It keeps no workspace per worker for the list continuation, so
// the path is tracked on the thread that runs it (worker w).
class own_homotopy {
 public:
  own_homotopy(const poly_sys& p, const poly_sys& q, const complex_number& gamma, unsigned w) {
    h_.create(p, q, power, gamma);
    h_.prepare_threads(w + 1);
  }
  using vector = standard_complex_vectors::vector;
  void eval(vector& y, const vector& x, const complex_number& t) const { h_.eval(y, x, t); }
  void diff_t(vector& y, const vector& x, const complex_number& t) const { h_.diff(y, x, t); }
  void diff_x(standard_complex_matrices::matrix& a, const vector& x,
              const complex_number& t) const {
    h_.diff(a, x, t);
  }

 private:
  mutable generic_homotopy::homotopy<complex_number> h_;
};

// The stable path of sol on worker w under the parameters cp, and the
// class of its end point (none when sol is not tracked).
std::optional<path_class> stable_end_point(
    file_type* file, const poly_sys& p, const poly_sys& q, const complex_number& gamma,
    solution& sol, unsigned w = 0,
    continuation_parameters::parameters& cp = continuation_parameters::current()) {
  std::optional<path_class> c;
  stable_path(p, q, sol, [&](const poly_sys& fp, const poly_sys& fq, solution& s) {
    const own_homotopy h(fp, fq, gamma, w);
    solution_list first, last;
    standard_complex_solutions::append(first, last, s);
    c = track_with_classes(file, h, first, cp).front();
    s = *sl::head_of(first);
    standard_complex_solutions::deep_clear(first);
  });
  return c;
}

void refine(file_type* file, const poly_sys& p, solution_list& sols) {
  if (file)
    reporting_black_box_refine(*file, p, sols);
  else
    silent_black_box_refine(p, sols);
}

// The refinement of sols as refine does it; returns the paths that it
// dropped as failures: the end points that the refiners take as finite
// (every coordinate within their bound on infinity), each one path, less
// the paths of the refined roots (their multiplicities, at least 1 each).
natural refine_counting_failures(file_type* file, const poly_sys& p, solution_list& sols) {
  natural finite = 0;
  for (const solution& s : standard_complex_solutions::records(sols))
    if (!standard_solution_diagnostics::at_infinity(s, false,
                                                    standard_root_refiners::infinite_coordinate))
      ++finite;
  refine(file, p, sols);
  natural roots = 0;
  for (const solution& s : standard_complex_solutions::records(sols))
    roots += static_cast<natural>(std::max(s.m, integer{1}));
  return finite > roots ? finite - roots : 0;
}

// The core up to the refinement: the homotopy of p, q and gamma over the
// nonempty list sols, its end points and their classes; the time is that
// of the tracking.
std::vector<path_class> torus_paths(file_type* file, const poly_sys& p, const poly_sys& q,
                                    form_of_q form, const complex_number& gamma,
                                    solution_list& sols, duration& elapsed) {
  if (file) write_homotopy_parameters(*file, gamma, target);
  const homotopy_scope h(p, q, gamma, form);
  continuation_parameters::tune(file ? reporting_level : silent_level);
  if (file) {
    write_continuation_parameters(*file);
    process_io::set_output_code(process_io::output_code::nil);
    text_files::new_line(*file);
    text_files::put_line(*file, "THE SOLUTIONS :");
    standard_integer_numbers_io::put(*file, static_cast<integer>(sl::length_of(sols)));
    text_files::put(*file, ' ');
    standard_integer_numbers_io::put(*file, sl::head_of(sols)->n);
    text_files::new_line(*file);
  }
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  std::vector<path_class> classes = track_with_classes(file, sols);
  elapsed = user_time(timer);
  if (file) {
    text_files::new_line(*file);
    timing_package::print_times(*file, timer, "continuation");
    file->flush();
  }
  return classes;
}

// The core: the paths of sols, then their refinement.
void core(file_type* file, const poly_sys& p, const poly_sys& q, const complex_number& gamma,
          solution_list& sols, duration& elapsed) {
  elapsed = duration::zero();
  if (sl::is_null(sols)) return;
  (void)torus_paths(file, p, q, no_form, gamma, sols, elapsed);
  refine(file, p, sols);
}

// One path of the two roads: a copy of its start solution, its end point in
// its list, its road, and the class of its end point (none for a start
// solution of the stable road that is not tracked).
struct road_path {
  solution start;
  solution* end = nullptr;
  bool stable = false;
  std::optional<path_class> class_of;
};

// Whether the end point of r takes part in the check: tracked, neither at
// infinity nor a failure (the classes that the list continuation compares).
bool compared(const road_path& r) {
  return r.class_of && *r.class_of != path_class::at_infinity && *r.class_of != path_class::failure;
}

// The groups of coincident end points of paths (indices into paths) that
// are not all ill-conditioned.
groups clusters_of(const std::vector<road_path>& paths) {
  std::vector<const standard_complex_vectors::vector*> x;
  std::vector<std::size_t> index;
  for (std::size_t k = 0; k < paths.size(); ++k) {
    if (!compared(paths[k])) continue;
    x.push_back(&paths[k].end->v);
    index.push_back(k);
  }
  const double tol = continuation_parameters::current().tol_endg_inverse_condition;
  groups result;
  for (std::vector<std::size_t>& g : ifc::coincident_points(x, list_continuation::tolerance)) {
    for (std::size_t& i : g) i = index[i];
    if (std::any_of(g.begin(), g.end(), [&](std::size_t k) { return !(paths[k].end->rco < tol); }))
      result.push_back(std::move(g));
  }
  return result;
}

// The paths whose end points failed (neither at infinity nor within the
// tolerances of the corrector: a step size control that gave up), each
// alone in a group, in increasing order.
groups failures_of(const std::vector<road_path>& paths) {
  groups result;
  for (std::size_t k = 0; k < paths.size(); ++k)
    if (paths[k].class_of == path_class::failure) result.push_back({k});
  return result;
}

// Whether the end points of the cluster g lie at a regular point: one of
// them has an inverse condition number that the refiner would not call
// singular. Two paths of a homotopy with generic gamma never end together
// at a regular root, so one of them jumped.
bool at_regular_point(const std::vector<road_path>& paths, const std::vector<std::size_t>& g) {
  return std::any_of(g.begin(), g.end(),
                     [&](std::size_t k) { return !(paths[k].end->rco < tolsing); });
}

void put_natural(file_type& file, std::size_t x) {
  standard_integer_numbers_io::put(file, static_cast<integer>(x), 1);
}

// The paths of g, each as " stable " or " torus " with its index in its
// list, and the end of the line.
void write_paths(file_type& file, const std::vector<std::size_t>& g, std::size_t stable_paths) {
  for (const std::size_t k : g) {
    const bool stable = k < stable_paths;
    text_files::put(file, stable ? " stable " : " torus ");
    put_natural(file, (stable ? k : k - stable_paths) + 1);
  }
  text_files::new_line(file);
}

// "cluster " c " :" and the paths of the cluster on a line.
void write_cluster(file_type& file, std::size_t c, const std::vector<std::size_t>& g,
                   std::size_t stable_paths) {
  text_files::put(file, "cluster ");
  put_natural(file, c);
  text_files::put(file, " :");
  write_paths(file, g, stable_paths);
}

// The clusters, each on its line, then "failed :" and the failed paths on
// one line when there are any.
void write_groups(file_type& file, const groups& clusters, const groups& failures,
                  std::size_t stable_paths) {
  for (std::size_t c = 0; c < clusters.size(); ++c)
    write_cluster(file, c + 1, clusters[c], stable_paths);
  if (failures.empty()) return;
  std::vector<std::size_t> failed;
  for (const std::vector<std::size_t>& g : failures) failed.push_back(g.front());
  text_files::put(file, "failed :");
  write_paths(file, failed, stable_paths);
}

// p and q in projective coordinates: every polynomial made homogeneous in
// one unknown more (the last), and a last equation, which the projective
// corrector replaces by its own (the updates orthogonal to the point);
// false, with nothing made, where a polynomial of p and its twin in q
// differ in degree (their homotopy would not be homogeneous).
bool projective_systems(const poly_sys& p, const poly_sys& q, poly_sys& pp, poly_sys& pq) {
  for (integer i = p.first(); i <= p.last(); ++i)
    if (standard_complex_polynomials::degree(p(i)) != standard_complex_polynomials::degree(q(i)))
      return false;
  pp = homogenization::add_standard_hyperplanes(
      projective_transformations::projective_transformation(p), 1);
  pq = homogenization::add_standard_hyperplanes(
      projective_transformations::projective_transformation(q), 1);
  return true;
}

// The torus paths of the indices tracked once more, path by path, in
// projective coordinates (a start solution with the coordinate 1
// appended): where a path passes near infinity, its coordinates grow and
// its Jacobian is ill-conditioned, so the step control gives up, while in
// projective coordinates the point keeps its size and the path goes on.
// An end point that did not fail, divided by its last coordinate, and its
// class (at infinity when a coordinate is beyond the end game's bound)
// replace those of the path; a path that fails again keeps its end point.
void projective_paths(file_type* file, const poly_sys& p, const poly_sys& q,
                      const complex_number& gamma, std::vector<road_path>& paths,
                      const std::vector<std::size_t>& torus) {
  poly_sys pp, pq;
  if (!projective_systems(p, q, pp, pq)) return;
  solution_list sols, last;
  for (const std::size_t k : torus)
    standard_complex_solutions::append(
        sols, last, projective_transformations::projective_transformation(paths[k].start));
  std::vector<path_class> classes;
  {
    const homotopy_scope h(pp, pq, gamma);
    continuation_parameters::current().block_size = 1;
    const standard_homotopy::functions f;
    if (file)
      list_continuation::track(*file, f, sols, true, target, classes);
    else
      list_continuation::track(f, sols, true, target, classes);
  }
  std::size_t i = 0;
  for (const solution& s : standard_complex_solutions::records(sols)) {
    const path_class c = classes[i];
    road_path& r = paths[torus[i++]];
    if (c == path_class::failure) continue;
    *r.end = projective_transformations::affine_transformation(s);
    r.class_of = ifc::at_infinity(*r.end, false) ? path_class::at_infinity : c;
  }
  standard_complex_solutions::deep_clear(sols);
}

// The workers of a loop of count independent paths or re-runs: 1 inside a
// running loop of the pool.
unsigned rerun_workers(std::size_t count) {
  if (parallel_paths::inside() || count < 2) return 1;
  return static_cast<unsigned>(std::min<std::size_t>(parallel_paths::threads(), count));
}

// job(i, w, text) for every i of 0..count-1 on k workers at once (w the
// worker; text, null without a file, the report of the job), then the
// reports into file in the order of i, so the file receives the bytes of
// the sequential run; the exception of a job is passed on at its place in
// that order, after the reports before it. A job draws no random number.
template <class Job>
void jobs_in_order(file_type* file, std::size_t count, unsigned k, Job job) {
  struct report {
    std::string text;
    std::exception_ptr error;
  };
  std::vector<report> done(count);
  parallel_paths::for_each(count, k, [&](std::size_t i, unsigned w) {
    file_type text;
    if (file) text_files::create_string(text);
    try {
      job(i, w, file ? &text : nullptr);
    } catch (...) {
      done[i].error = std::current_exception();
    }
    if (file) done[i].text = text.text();
  });
  for (const report& r : done) {
    if (file) text_files::put(*file, r.text);
    if (r.error) std::rethrow_exception(r.error);
  }
}

// The one path of sol on h from its t to tgt under the parameters cp,
// silent, and the class of its end point.
template <class H>
path_class track_to(H& h, solution& sol, continuation_parameters::parameters& cp,
                    const complex_number& tgt) {
  solution_list l, last;
  standard_complex_solutions::append(l, last, sol);
  std::vector<path_class> classes;
  list_continuation::track(cp, nullptr, h, l, false, tgt, classes);
  sol = *sl::head_of(l);
  standard_complex_solutions::deep_clear(l);
  return classes.front();
}

// The failed torus paths of failures continued on the affine chart of
// affine_chart_paths from where they stopped, each in its two legs, at once
// as jobs on the pool (a homotopy of the chart systems per worker), under
// the parameters of the first tracking: an end point judged finite (back in
// affine coordinates) and its class replace those of the path, a path
// judged at infinity is classed so (its end point, where the refiner would
// take it as finite, marked diverged), and a path that fails again keeps
// its end point. With a file, the verdicts on three lines.
void chart_paths(file_type* file, const poly_sys& p, const poly_sys& q, const complex_number& gamma,
                 std::vector<road_path>& paths, const groups& failures, std::size_t stable_paths) {
  namespace acp = affine_chart_paths;
  std::vector<std::size_t> torus;
  for (const std::vector<std::size_t>& g : failures)
    if (!paths[g.front()].stable) torus.push_back(g.front());
  if (torus.empty()) return;
  const acp::vector c = acp::chart(paths[torus.front()].end->n);
  poly_sys cp, cq;
  if (!acp::chart_systems(p, q, c, cp, cq)) return;
  const continuation_parameters::parameters& round = continuation_parameters::current();
  const double threshold = round.tol_endg_at_infinity;
  std::vector<acp::verdict> verdicts(torus.size());
  std::vector<solution> ends(torus.size(), solution(0));
  std::vector<path_class> classes(torus.size(), path_class::failure);
  const unsigned k = rerun_workers(torus.size());
  std::vector<std::unique_ptr<own_homotopy>> homotopies(k);
  jobs_in_order(nullptr, torus.size(), k, [&](std::size_t i, unsigned w, file_type*) {
    if (!homotopies[w]) homotopies[w] = std::make_unique<own_homotopy>(cp, cq, gamma, w);
    const own_homotopy& h = *homotopies[w];
    continuation_parameters::parameters own = round;
    const solution& before = *paths[torus[i]].end;
    solution y = acp::on_chart(before, c);
    const acp::sample start{standard_complex_numbers::absval(target - before.t),
                            acp::affine_size(before)};
    const auto leg = [&](solution& x, const complex_number& to) { return track_to(h, x, own, to); };
    verdicts[i] =
        acp::follow(y, start, target, list_continuation::tolerance, threshold, leg, classes[i]);
    ends[i] = std::move(y);
    if (verdicts[i] != acp::verdict::failed) return;
    // The point where the affine tracker gave up may lie off the path: the
    // path from its start on the chart to that t, and on from there.
    solution z = acp::on_chart(paths[torus[i]].start, c);
    continuation_parameters::tune(own, standard_integer_numbers::plus(round.condition, 1));
    own.max_reruns = 0;
    if (leg(z, before.t) == path_class::failure) return;
    const acp::sample again{standard_complex_numbers::absval(target - z.t),
                            acp::affine_size_on_chart(z)};
    verdicts[i] =
        acp::follow(z, again, target, list_continuation::tolerance, threshold, leg, classes[i]);
    ends[i] = std::move(z);
  });
  std::vector<std::size_t> finite, infinite, failed;
  for (std::size_t i = 0; i < torus.size(); ++i) {
    road_path& r = paths[torus[i]];
    switch (verdicts[i]) {
      case acp::verdict::failed:
        failed.push_back(torus[i]);
        break;
      case acp::verdict::finite:
        *r.end = acp::off_chart(ends[i]);
        r.class_of = classes[i];
        finite.push_back(torus[i]);
        break;
      case acp::verdict::at_infinity:
        r.class_of = path_class::at_infinity;
        if (!standard_solution_diagnostics::at_infinity(
                *r.end, false, standard_root_refiners::infinite_coordinate))
          r.end->m = diverged;
        infinite.push_back(torus[i]);
        break;
    }
  }
  if (!file) return;
  text_files::new_line(*file);
  text_files::put_line(*file, "FAILED PATHS CONTINUED ON AN AFFINE CHART :");
  const auto line = [&](const char* name, const std::vector<std::size_t>& g) {
    text_files::put(*file, name);
    write_paths(*file, g, stable_paths);
  };
  line("at infinity :", infinite);
  line("converged :", finite);
  line("failed :", failed);
  file->flush();
}

// The stable paths of the solutions of sols at once (stable_end_point on
// the worker that runs it), each end point in place of its start solution,
// the reports in list order; the class of every end point. A path draws no
// random number and, alone in its list, re-runs nothing, so the
// parameters stay as they are.
std::vector<std::optional<path_class>> stable_end_points(file_type* file, const poly_sys& p,
                                                         const poly_sys& q,
                                                         const complex_number& gamma,
                                                         solution_list& sols) {
  std::vector<solution*> each;
  for (solution& s : standard_complex_solutions::records(sols)) each.push_back(&s);
  std::vector<std::optional<path_class>> classes(each.size());
  const continuation_parameters::parameters& cp = continuation_parameters::current();
  jobs_in_order(file, each.size(), rerun_workers(each.size()),
                [&](std::size_t i, unsigned w, file_type* text) {
                  continuation_parameters::parameters own = cp;
                  classes[i] = stable_end_point(text, p, q, gamma, *each[i], w, own);
                });
  return classes;
}

// One round of re-runs of the paths of the clusters and of the failed
// paths, all tracked once under the tuning of condition level `level` (no
// re-runs of their own): the stable paths one by one, then the torus paths
// of each cluster in lock step (one alone: by itself) on the homotopy of
// p, q and gamma (a step that brings two of them together is refused, so
// a jump of one onto the path of the other shows), then the failed torus
// paths path by path, and those that fail again once more in projective
// coordinates. The stable paths, and the clusters, are independent: they
// run as jobs on the pool, their reports written in order. The parameters
// are left as the round tuned them.
void rerun(file_type* file, const poly_sys& p, const poly_sys& q, form_of_q form,
           const complex_number& gamma, std::vector<road_path>& paths, const groups& clusters,
           const groups& failures, natural level) {
  continuation_parameters::tune(level);
  continuation_parameters::parameters& cp = continuation_parameters::current();
  cp.max_reruns = 0;
  std::vector<std::size_t> stable, alone;
  groups locked;
  for (const groups* gs : {&clusters, &failures})
    for (const std::vector<std::size_t>& g : *gs) {
      std::vector<std::size_t> torus;
      for (const std::size_t k : g) (paths[k].stable ? stable : torus).push_back(k);
      if (torus.empty()) continue;
      if (gs == &clusters)
        locked.push_back(std::move(torus));
      else
        alone.insert(alone.end(), torus.begin(), torus.end());
    }
  jobs_in_order(file, stable.size(), rerun_workers(stable.size()),
                [&](std::size_t i, unsigned w, file_type* text) {
                  road_path& r = paths[stable[i]];
                  solution s = r.start;
                  continuation_parameters::parameters own = cp;
                  r.class_of = stable_end_point(text, p, q, gamma, s, w, own);
                  *r.end = s;
                });
  if (locked.empty() && alone.empty()) return;
  {
    const homotopy_scope h(p, q, gamma, form);
    const standard_homotopy::functions f;
    // The torus paths of g tracked under the parameters gp on the homotopy
    // view hw (the storage of the worker that runs them), reported into
    // text.
    const auto track = [&](const std::vector<std::size_t>& g, file_type* text, auto hw,
                           continuation_parameters::parameters& gp) {
      solution_list sols, last;
      for (const std::size_t k : g) standard_complex_solutions::append(sols, last, paths[k].start);
      const std::vector<path_class> classes = track_with_classes(text, hw, sols, gp);
      std::size_t i = 0;
      for (const solution& s : standard_complex_solutions::records(sols)) {
        *paths[g[i]].end = s;
        paths[g[i]].class_of = classes[i];
        ++i;
      }
      standard_complex_solutions::deep_clear(sols);
    };
    if (!locked.empty()) {
      // Each cluster in blocks of its own size: its job tracks under a copy
      // of the round's parameters of its own.
      const continuation_parameters::parameters round = cp;
      const unsigned k = rerun_workers(locked.size());
      if (k > 1) f.prepare_threads(k);
      jobs_in_order(file, locked.size(), k, [&](std::size_t i, unsigned w, file_type* text) {
        continuation_parameters::parameters own = round;
        own.block_size = static_cast<natural>(locked[i].size());
        track(locked[i], text, f.view(w), own);
      });
    }
    if (!alone.empty()) {
      cp.block_size = 1;
      track(alone, file, f, cp);
    }
  }
  std::vector<std::size_t> again;
  for (const std::size_t k : alone)
    if (paths[k].class_of == path_class::failure) again.push_back(k);
  if (!again.empty()) projective_paths(file, p, q, gamma, paths, again);
}

// The summary of the end points after the check, as the list continuation
// writes it for a list: the points still clustered counted apart.
void write_check_summary(file_type& file, const std::vector<road_path>& paths,
                         const groups& clusters) {
  std::vector<bool> in_cluster(paths.size(), false);
  for (const std::vector<std::size_t>& g : clusters)
    for (const std::size_t k : g) in_cluster[k] = true;
  const double tol = continuation_parameters::current().tol_endg_inverse_condition;
  ifc::counters n;
  for (std::size_t k = 0; k < paths.size(); ++k) {
    const road_path& r = paths[k];
    if (!r.class_of) continue;
    if (*r.class_of == path_class::at_infinity)
      ++n.at_infinity;
    else if (*r.class_of == path_class::failure)
      ++n.failure;
    else if (in_cluster[k])
      ++n.clustered;
    else if (r.end->rco < tol)
      ++n.singular;
    else
      ++n.regular;
  }
  ifc::write_summary_diagnostics(file, n.at_infinity, n.regular, n.singular, n.failure,
                                 n.clustered);
  text_files::new_line(file);
}

// The failed paths, after those of the torus went on along the affine
// chart (chart_paths, under the current parameters), with the times of
// both.
groups charted_failures(file_type* file, const poly_sys& p, const poly_sys& q,
                        const complex_number& gamma, std::vector<road_path>& paths,
                        std::size_t stable_paths, end_point_check& check) {
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  groups failures = failures_of(paths);
  check.check_time += user_time(timer);
  if (failures.empty()) return failures;
  timing_package::tstart(timer);
  chart_paths(file, p, q, gamma, paths, failures, stable_paths);
  check.rerun_time += user_time(timer);
  timing_package::tstart(timer);
  failures = failures_of(paths);
  check.check_time += user_time(timer);
  return failures;
}

// The check of the end points of both roads and the re-runs of the paths
// of coincident ones and of failed ones; stable_paths is the number of
// paths of the stable road, first in paths. The end points of a cluster
// that stays at a regular point after the rounds are one root: the first
// keeps it, the others are marked dropped (for the caller to take out).
void check_end_points(file_type* file, const poly_sys& p, const poly_sys& q, form_of_q form,
                      const complex_number& gamma, std::vector<road_path>& paths,
                      std::size_t stable_paths, end_point_check& check) {
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  check.failures = static_cast<natural>(failures_of(paths).size());
  check.check_time += user_time(timer);
  groups failures = charted_failures(file, p, q, gamma, paths, stable_paths, check);
  timing_package::tstart(timer);
  groups clusters = clusters_of(paths);
  check.check_time += user_time(timer);
  check.clusters = static_cast<natural>(clusters.size());
  if (clusters.empty() && failures.empty()) return;
  const list_continuation::kept_parameters kept;
  const natural level = continuation_parameters::current().condition;
  if (file) {
    text_files::new_line(*file);
    text_files::put_line(*file, clusters.empty()
                                    ? "FAILED PATHS OF BOTH ROADS :"
                                    : "COINCIDENT END POINTS OF THE PATHS OF BOTH ROADS :");
  }
  while (!(clusters.empty() && failures.empty()) && check.reruns < check_rounds) {
    if (file) {
      text_files::put(*file, "paths tracked again, round ");
      put_natural(*file, check.reruns + 1);
      text_files::put_line(*file, " :");
      write_groups(*file, clusters, failures, stable_paths);
    }
    timing_package::tstart(timer);
    rerun(file, p, q, form, gamma, paths, clusters, failures,
          standard_integer_numbers::plus(level, check.reruns + 1));
    check.rerun_time += user_time(timer);
    ++check.reruns;
    failures = charted_failures(file, p, q, gamma, paths, stable_paths, check);
    timing_package::tstart(timer);
    clusters = clusters_of(paths);
    check.check_time += user_time(timer);
  }
  for (const std::vector<std::size_t>& g : clusters) {
    check.clustered += static_cast<natural>(g.size());
    if (at_regular_point(paths, g)) {
      for (std::size_t i = 1; i < g.size(); ++i) paths[g[i]].end->m = dropped;
      check.missing += static_cast<natural>(g.size() - 1);
      continue;
    }
    const auto size = static_cast<integer>(g.size());
    for (const std::size_t k : g) paths[k].end->m = std::max(paths[k].end->m, size);
  }
  check.failed = static_cast<natural>(failures.size());
  if (!file) return;
  text_files::put_line(*file, "the end points after the check :");
  write_groups(*file, clusters, failures, stable_paths);
  write_check_summary(*file, paths, clusters);
  file->flush();
}

// The paths of the start solutions of sols, on the road of stable, appended
// to paths with copies of their start solutions; then their end points and
// classes, in list order, into the paths from first on.
void record_starts(const solution_list& sols, bool stable, std::vector<road_path>& paths) {
  for (const solution& s : standard_complex_solutions::records(sols))
    paths.push_back({s, nullptr, stable, std::nullopt});
}
void record_ends(solution_list& sols, std::size_t first, std::vector<road_path>& paths,
                 const std::vector<path_class>& classes) {
  std::size_t k = first;
  for (solution& s : standard_complex_solutions::records(sols)) {
    paths[k].end = &s;
    paths[k].class_of = classes[k - first];
    ++k;
  }
}

// The paths at infinity after the check: classed so, or with an end point
// that the refiners take as infinite; a second end point at a regular root
// is none.
natural paths_at_infinity(const std::vector<road_path>& paths) {
  natural n = 0;
  for (const road_path& r : paths)
    if (r.end->m != dropped && (r.class_of == path_class::at_infinity ||
                                standard_solution_diagnostics::at_infinity(
                                    *r.end, false, standard_root_refiners::infinite_coordinate)))
      ++n;
  return n;
}

// The two-list forms: both roads tracked, the end points checked, then
// the refinements; the torus paths on the linear-product road with form.
void two_roads(file_type* file, const poly_sys& p, const poly_sys& q, form_of_q form,
               const complex_number& gamma, solution_list& sols, solution_list& sols0,
               duration& elapsed, end_point_check& check) {
  check = end_point_check{};
  duration t0 = duration::zero(), t1 = duration::zero();
  std::vector<road_path> paths;
  paths.reserve(static_cast<std::size_t>(sl::length_of(sols0) + sl::length_of(sols)));
  if (!sl::is_null(sols0)) {
    continuation_parameters::tune(file ? reporting_level : silent_level);
    if (file) {
      write_continuation_parameters(*file);
      process_io::set_output_code(process_io::output_code::nil);
    }
    timing_package::timing_widget timer;
    timing_package::tstart(timer);
    for (solution& s : standard_complex_solutions::records(sols0))
      paths.push_back({s, &s, true, std::nullopt});
    const std::vector<std::optional<path_class>> classes =
        stable_end_points(file, p, q, gamma, sols0);
    for (std::size_t k = 0; k < classes.size(); ++k) paths[k].class_of = classes[k];
    t0 = user_time(timer);
    if (file) {
      file->flush();
      text_files::new_line(*file);
      timing_package::print_times(*file, timer, "stable continuation");
    }
  }
  const std::size_t stable_paths = paths.size();
  if (!sl::is_null(sols)) {
    record_starts(sols, false, paths);
    const std::vector<path_class> classes = torus_paths(file, p, q, form, gamma, sols, t1);
    record_ends(sols, stable_paths, paths, classes);
  }
  check_end_points(file, p, q, form, gamma, paths, stable_paths, check);
  check.at_infinity = paths_at_infinity(paths);
  for (const integer mark : {dropped, diverged}) {
    standard_complex_solutions::remove_all(sols0, mark);
    standard_complex_solutions::remove_all(sols, mark);
  }
  if (!sl::is_null(sols0)) {
    timing_package::timing_widget timer;
    timing_package::tstart(timer);
    check.refine_failed += refine_counting_failures(file, p, sols0);
    t0 += user_time(timer);
  }
  check.refine_failed += refine_counting_failures(file, p, sols);
  elapsed = t0 + t1;
}

}  // namespace

void write_continuation_parameters(file_type& file) {
  text_files::new_line(file);
  text_files::put_line(file,
                       "****************** CURRENT CONTINUATION PARAMETERS *****************");
  continuation_parameters_io::put(file);
  text_files::put_line(file,
                       "********************************************************************");
}

void write_homotopy_parameters(file_type& file, const complex_number& gamma,
                               const complex_number& target_value) {
  text_files::new_line(file);
  text_files::put_line(file, "HOMOTOPY PARAMETERS :");
  text_files::put(file, "      k : ");
  standard_integer_numbers_io::put(file, static_cast<integer>(power), 2);
  text_files::new_line(file);
  text_files::put(file, "  gamma : ");
  standard_complex_numbers_io::put(file, gamma);
  text_files::new_line(file);
  text_files::put(file, "      t : ");
  standard_complex_numbers_io::put(file, target_value);
  text_files::new_line(file);
  text_files::put_line(file, "  no projective transformation");
}

namespace {

// The threads the refiners refine the end points on (the classification
// and the report stay in order).
unsigned refining_threads() { return parallel_paths::inside() ? 1 : parallel_paths::threads(); }

}  // namespace

void reporting_black_box_refine(file_type& file, const poly_sys& p, solution_list& sols) {
  if (sl::is_null(sols)) return;
  solution_list refined;
  natural numit = 0;
  standard_root_refiners::reporting_root_refiner(refining_threads(), file, p, sols, refined, epsxa,
                                                 epsfa, tolsing, numit, max_iterations, true,
                                                 false);
  standard_complex_solutions::shallow_clear(sols);
  sols = refined;
}

void cont(solution_list& sols, bool proj, const complex_number& target_value) {
  const standard_homotopy::functions h;
  list_continuation::track(h, sols, proj, target_value);
}

void cont(file_type& file, solution_list& sols, bool proj, const complex_number& target_value) {
  const standard_homotopy::functions h;
  list_continuation::track(file, h, sols, proj, target_value);
}

void silent_black_box_refine(const poly_sys& p, solution_list& sols) {
  if (sl::is_null(sols)) return;
  try {
    solution_list refined;
    natural numit = 0;
    standard_root_refiners::silent_root_refiner(refining_threads(), p, sols, refined, epsxa, epsfa,
                                                tolsing, numit, max_iterations, true);
    standard_complex_solutions::shallow_clear(sols);
    sols = refined;
  } catch (...) {
    text_files::put_line("exception raised in silent black box refine");
    throw;
  }
}

void stable_poly_continuation(const poly_sys& p, const poly_sys& q, const complex_number& gamma,
                              solution& sol) {
  one_path(p, q, gamma, sol, [](solution_list& l) { cont(l, false, target); });
}

void stable_poly_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                              const complex_number& gamma, solution& sol) {
  one_path(p, q, gamma, sol, [&](solution_list& l) { cont(file, l, false, target); });
}

void black_box_stable_poly_continuation(const poly_sys& p, const poly_sys& q,
                                        const complex_number& gamma, solution& sol) {
  (void)stable_end_point(nullptr, p, q, gamma, sol);
}

void black_box_stable_poly_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                        const complex_number& gamma, solution& sol) {
  (void)stable_end_point(&file, p, q, gamma, sol);
}

void black_box_stable_paths(const poly_sys& p, const poly_sys& q, const complex_number& gamma,
                            solution_list& sols) {
  (void)stable_end_points(nullptr, p, q, gamma, sols);
}

void black_box_stable_paths(file_type& file, const poly_sys& p, const poly_sys& q,
                            const complex_number& gamma, solution_list& sols) {
  (void)stable_end_points(&file, p, q, gamma, sols);
}

void black_box_stable_poly_continuation(const poly_sys& p, const poly_sys& q,
                                        const complex_number& gamma, solution_list& sols,
                                        duration& elapsed) {
  continuation_parameters::tune(silent_level);
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  black_box_stable_paths(p, q, gamma, sols);
  silent_black_box_refine(p, sols);
  elapsed = user_time(timer);
}

void black_box_stable_poly_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                        const complex_number& gamma, solution_list& sols,
                                        duration& elapsed) {
  continuation_parameters::tune(reporting_level);
  write_continuation_parameters(file);
  process_io::set_output_code(process_io::output_code::nil);
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  black_box_stable_paths(file, p, q, gamma, sols);
  file.flush();
  reporting_black_box_refine(file, p, sols);
  elapsed = user_time(timer);
  text_files::new_line(file);
  timing_package::print_times(file, timer, "stable continuation");
}

void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       duration& elapsed) {
  core(nullptr, p, q, gamma, sols, elapsed);
}

void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       duration& elapsed) {
  core(&file, p, q, gamma, sols, elapsed);
}

void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q, solution_list& sols,
                                       duration& elapsed) {
  const complex_number gamma = standard_random_numbers::random1();
  black_box_polynomial_continuation(p, q, gamma, sols, elapsed);
}

void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       solution_list& sols, duration& elapsed) {
  const complex_number gamma = standard_random_numbers::random1();
  black_box_polynomial_continuation(file, p, q, gamma, sols, elapsed);
}

void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       solution_list& sols0, duration& elapsed,
                                       end_point_check& check) {
  two_roads(nullptr, p, q, no_form, gamma, sols, sols0, elapsed, check);
}

void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       solution_list& sols0, duration& elapsed,
                                       end_point_check& check) {
  two_roads(&file, p, q, no_form, gamma, sols, sols0, elapsed, check);
}

void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       solution_list& sols0, duration& elapsed) {
  end_point_check check;
  two_roads(nullptr, p, q, no_form, gamma, sols, sols0, elapsed, check);
}

void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       solution_list& sols0, duration& elapsed) {
  end_point_check check;
  two_roads(&file, p, q, no_form, gamma, sols, sols0, elapsed, check);
}

void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q, solution_list& sols,
                                       solution_list& sols0, duration& elapsed) {
  end_point_check check;
  black_box_polynomial_continuation(p, q, no_form, sols, sols0, elapsed, check);
}

void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       solution_list& sols, solution_list& sols0,
                                       duration& elapsed) {
  end_point_check check;
  black_box_polynomial_continuation(file, p, q, no_form, sols, sols0, elapsed, check);
}

void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q,
                                       const std::optional<product_form>& qform,
                                       solution_list& sols, solution_list& sols0, duration& elapsed,
                                       end_point_check& check) {
  const complex_number gamma = standard_random_numbers::random1();
  two_roads(nullptr, p, q, qform, gamma, sols, sols0, elapsed, check);
}

void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       const std::optional<product_form>& qform,
                                       solution_list& sols, solution_list& sols0, duration& elapsed,
                                       end_point_check& check) {
  const complex_number gamma = standard_random_numbers::random1();
  two_roads(&file, p, q, qform, gamma, sols, sols0, elapsed, check);
}

}  // namespace quellix::black_box_poly_continuations
