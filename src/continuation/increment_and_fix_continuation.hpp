#pragma once
// What a list continuation does with the end point of each path after its
// end game. At infinity, failed, or else regular, singular, multiple (on
// the point of an earlier path, ill-conditioned) or clustered (on the point
// of an earlier path, well-conditioned); the start solutions of clustered
// paths are gathered for a re-run with tighter settings, and the re-run's
// end points go back to their own paths. Also the texts of the reporting
// list continuation: bar, statistics, solution block and summary; and the
// search in one pass for the points of several lists that coincide.
//
// Magnitudes are |re| + |im|. A diagnostic that is not a number meets no
// tolerance: such a path is a failure, and an rcond that is not a number
// makes a lone path singular and a meeting one clustered.
//
// The clustered list keeps, beside the copies of the start solutions, the
// index of each one's path in the array, in list order; the multiplicity
// field of a start solution is left as it is, so that each re-tracked end
// point goes back to its own path.
#include <cstddef>
#include <map>
#include <vector>

#include "continuation/continuation_parameters.hpp"
#include "continuation/standard_continuation_data.hpp"
#include "continuation/standard_continuation_data_io.hpp"
#include "numbers/text_files.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::increment_and_fix_continuation {

using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using standard_continuation_data::corr_pars;
using standard_continuation_data::solu_info_array;
using text_files::file_type;
// The tolerances of the classification are those of a parameters record:
// the forms without one read continuation_parameters::current().
using continuation_parameters::parameters;

// The size of the arrays a list continuation cuts its list into.
inline constexpr natural sia_size = 20000;

// The five counters of the classes, in the order of the classification.
struct counters {
  natural at_infinity = 0;
  natural regular = 0;
  natural singular = 0;
  natural clustered = 0;
  natural failure = 0;
};

// The class of one end point: multiple is counted among the singular ones.
enum class path_class { at_infinity, regular, singular, multiple, clustered, failure };

// Copies of the start solutions of clustered paths and their path indices.
struct clustered_list {
  solution_list sols;
  solution_list last;
  std::vector<integer> paths;
};
void clear(clustered_list& c);

// Affine: a coordinate of magnitude above tol_endg_at_infinity; projective:
// a last coordinate of magnitude below its inverse.
bool at_infinity(const solution& s, bool proj, const parameters& p);
bool at_infinity(const solution& s, bool proj);
// The first j before i (from the first index) whose end point, not at
// infinity, equals x within d in every coordinate (projective: both divided
// by their last coordinate); i when there is none or i is the first index.
integer equals(const solu_info_array& s, const standard_complex_vectors::vector& x, integer i,
               double d, bool proj);

// The end points of one array classified so far, in path order from its
// first index, kept sorted by a weighted sum of their coordinates (as
// coincident_points sorts): the search for the first earlier end point at a
// point (what equals finds for the classification) then looks only at the
// end points whose sums lie close enough, not at every earlier one, with
// the same answer and the same exceptions. Where that answer could differ (projective points, end
// points of other ranges than the first one's, a path classified out of order) the search scans
// every earlier end point as equals does. Fresh for every array.
class earlier_end_points {
 public:
  // equals(s, x, i, d, proj) under the tolerances of p, x the end point of path i.
  integer first_equal(const solu_info_array& s, const standard_complex_vectors::vector& x,
                      integer i, double d, bool proj, const parameters& p);
  // Path i of s classified: its end point joins the earlier ones.
  void add(const solu_info_array& s, integer i);

 private:
  bool sorted(const solu_info_array& s, const standard_complex_vectors::vector& x, integer i) const;
  std::multimap<double, integer> keys_;  // the weighted sum of an end point, its path
  std::vector<integer> unkeyed_;         // the paths of coordinates that are not finite
  std::vector<integer> near_;            // the candidates of one search
  integer next_ = 0;                     // the path expected next (0: none classified yet)
  integer from_ = 0, to_ = 0;            // the range of the end points
  bool scan_ = false;                    // the search scans every earlier end point
};

// The groups of points of x that coincide: two points coincide when each
// of their coordinates differs by at most tol (|re| + |im|), and a group
// holds every point linked to one of its points by such a pair. Groups of
// two points or more, each in increasing order of index, the groups in the
// order of their first points. One pass over the points sorted by a
// weighted sum of their coordinates, each compared with the neighbours
// whose sums lie close enough; a point with a coordinate that is not a
// finite number coincides with none. Points of different dimensions raise
// constraint_error.
std::vector<std::vector<std::size_t>> coincident_points(
    const std::vector<const standard_complex_vectors::vector*>& x, double tol);

// Classifies path i against the end-game settings cp, the distance d and
// the tolerances of p, counting it and gathering clustered start solutions
// from start; returns its class.
path_class diagnostics(solu_info_array& s, const corr_pars& cp, double d, integer i, bool proj,
                       counters& n, const solution_list& start, clustered_list& clustered,
                       const parameters& p);
path_class diagnostics(solu_info_array& s, const corr_pars& cp, double d, integer i, bool proj,
                       counters& n, const solution_list& start, clustered_list& clustered);
// The same, writing the class of the path on file.
path_class write_diagnostics(file_type& file, solu_info_array& s, const corr_pars& cp, double d,
                             integer i, bool proj, counters& n, const solution_list& start,
                             clustered_list& clustered, const parameters& p);
path_class write_diagnostics(file_type& file, solu_info_array& s, const corr_pars& cp, double d,
                             integer i, bool proj, counters& n, const solution_list& start,
                             clustered_list& clustered);
// Both with the end points of s classified before (seen), to which path i
// then belongs: the same classes, the search for an equal end point by seen.
path_class diagnostics(solu_info_array& s, const corr_pars& cp, double d, integer i, bool proj,
                       counters& n, const solution_list& start, clustered_list& clustered,
                       const parameters& p, earlier_end_points& seen);
path_class write_diagnostics(file_type& file, solu_info_array& s, const corr_pars& cp, double d,
                             integer i, bool proj, counters& n, const solution_list& start,
                             clustered_list& clustered, const parameters& p,
                             earlier_end_points& seen);
// The class of a path that ended at a point that is not finite (its
// tracking raised): a failure, counted, and written on file unless it is
// null; the point is compared with none.
path_class failure_at_no_point(file_type* file, counters& n);
// Start solution i (when the list has it) joins the clustered list unless
// an equal one (within 1E-12) is there already.
void add_clustered(integer i, const solution_list& start, clustered_list& clustered);
// The k-th re-tracked solution of r replaces, as a new copy, the solution
// of the path clustered.paths[k], and the path record takes its err, rco
// and res as its abs_correction, rcond and abs_residual, so the end point
// keeps the diagnostics of the re-run. An index outside s, or fewer indices
// than solutions, raises constraint_error before anything changes.
void merge_clustered(solu_info_array& s, const solution_list& r, const clustered_list& clustered);

// True when t is the target or lies within the end game's minimal step
// size of it (in modulus): an end game that halts on its minimal step, as
// the geometric predictors do in front of the target, stops short of it by
// less than that step, at a point of the path as good as any.
bool reached(const standard_complex_numbers::complex_number& t,
             const standard_complex_numbers::complex_number& target, const parameters& p);
bool reached(const standard_complex_numbers::complex_number& t,
             const standard_complex_numbers::complex_number& target);

// Frees the end points that did not reach target (see reached) or whose
// class is at infinity or failure, records and
// nodes, keeping the others in their order; classes holds the class of
// every end point of sols in list order (constraint_error, before anything
// changes, when it has another length).
void remove_unfinished(solution_list& sols, const std::vector<path_class>& classes,
                       const standard_complex_numbers::complex_number& target, const parameters& p);
void remove_unfinished(solution_list& sols, const std::vector<path_class>& classes,
                       const standard_complex_numbers::complex_number& target);

// A line of 75 "=".
void write_bar(file_type& file);
using standard_continuation_data_io::write_statistics;
// The solution block of a path record.
void write_solution(file_type& file, const standard_continuation_data::solu_info& s);
// "== #regu : " .. " = #sing : " .. " = #clus : " .. " = #infi : " .. " = #fail : " .. " == ".
void write_summary_diagnostics(file_type& file, natural at_infinity, natural regular,
                               natural singular, natural failure, natural clustered);

}  // namespace quellix::increment_and_fix_continuation
