#include "black_box/end_of_paths.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "black_box/black_box_poly_continuations.hpp"
#include "black_box/end_point_verdicts.hpp"
#include "black_box/root_records.hpp"
#include "black_box/simple_root_copies.hpp"
#include "black_box/winding_end_games.hpp"
#include "newton/standard_root_refiners.hpp"
#include "solutions/standard_solution_diagnostics.hpp"

namespace quellix::end_of_paths {

namespace {

using namespace end_point_checks;
using namespace road_paths;

// A refined point that its path left short of t = 1 and that the refiner
// found alone at a singular point (m = 0) is no root of the target system;
// nor is one that the refinement took past the refiners' bound on infinity
// (deflation along a solution set: a coordinate of 1e62 with a correction
// as large), whose end point was within it. Each is taken out, and its
// path counts as failed.
void remove_no_roots(solution_list& sols) {
  constexpr integer no_root = std::numeric_limits<integer>::min() + 1;
  bool any = false;
  for (solution& s : standard_complex_solutions::records(sols))
    if ((s.m == 0 && !(s.t.re == 1.0 && s.t.im == 0.0)) ||
        standard_solution_diagnostics::at_infinity(s, false,
                                                   standard_root_refiners::infinite_coordinate)) {
      s.m = no_root;
      any = true;
    }
  if (any) standard_complex_solutions::remove_all(sols, no_root);
}

// The end points of paths that go into the refinement (their end points
// not taken out, within the refiners' bound on infinity), each with the
// paths it stands for.
std::vector<root_records::end_point> refined_end_points(const std::vector<road_path>& paths) {
  std::vector<root_records::end_point> ends;
  for (const road_path& r : paths)
    if (r.paths > 0 && r.end->m != dropped && r.end->m != diverged &&
        !standard_solution_diagnostics::at_infinity(*r.end, false,
                                                    standard_root_refiners::infinite_coordinate))
      ends.push_back({r.end->v, r.paths});
  return ends;
}

// The refinement of both lists (refine, then the points that are no roots
// taken out), their records at one singular root joined and those
// refined short of any taken out (root_records), the copies of simple
// roots taken out and added to missing (simple_root_copies); returns the
// paths that the refinement dropped as failures: those of the end points
// that went in, less the paths of the roots that came out (their
// multiplicities, at least 1 each) and of the copies.
natural refine_counting_failures(file_type* file, const poly_sys& p,
                                 const std::vector<solution_list*>& lists,
                                 const std::vector<root_records::end_point>& ends,
                                 natural& missing) {
  natural finite = 0;
  for (const root_records::end_point& e : ends) finite += e.paths;
  for (solution_list* sols : lists) {
    if (file)
      black_box_poly_continuations::reporting_black_box_refine(*file, p, *sols);
    else
      black_box_poly_continuations::silent_black_box_refine(p, *sols);
    remove_no_roots(*sols);
  }
  root_records::join_roots(lists, ends);
  root_records::take_out_refined_short(lists, p);
  natural roots = 0;
  for (solution_list* sols : lists) {
    const natural copies = simple_root_copies::take_out_copies(p, *sols);
    missing += copies;
    roots += copies;
    for (const solution& s : standard_complex_solutions::records(*sols))
      roots += static_cast<natural>(std::max(s.m, integer{1}));
  }
  return finite > roots ? finite - roots : 0;
}

}  // namespace

void settle(const roads& call, std::vector<road_path>& paths, std::size_t stable_paths,
            solution_list& sols0, solution_list& sols, end_point_check& check) {
  // One budget for all re-tracking: the check may take 3/4 of it (a large
  // ill-conditioned system needs its rounds and its chart), and the winding
  // end game what the check left, at least a quarter: the rounds can spend
  // theirs on clusters at multiple roots that only the winding settles.
  roads retrack = call;
  retrack.budget = call.budget / 4 * 3;
  check_end_points(retrack, paths, stable_paths, check);
  roads winding = call;
  winding.budget_from = tracked_steps();
  winding.budget = call.budget - std::min(winding.budget_from - call.budget_from, retrack.budget);
  winding_end_games::wind_end_points(winding, paths, stable_paths, check);
  const natural charted =
      end_point_verdicts::judge_charted_stops(paths, end_point_checks::refined_alone(call.p));
  check.failed -= std::min(check.failed, charted);
  check.at_infinity = paths_at_infinity(paths);
  const std::vector<root_records::end_point> ends = refined_end_points(paths);
  for (const integer mark : {dropped, diverged}) {
    standard_complex_solutions::remove_all(sols0, mark);
    standard_complex_solutions::remove_all(sols, mark);
  }
  check.refine_failed +=
      refine_counting_failures(call.file, call.p, {&sols0, &sols}, ends, check.missing);
}

}  // namespace quellix::end_of_paths
