/*
 * Turns path indices and end-point classes into lines of report text. One index runs over the
 * paths of both roads, stable ones first, and the lists print it as a road and a number from 1.
 * The summary reads classes already set on the paths, so it belongs after the check.
 */
#include "black_box/end_point_reports.hpp"

#include "black_box/end_point_checks.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/increment_and_fix_continuation.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "numbers/standard_integer_numbers_io.hpp"

namespace quellix::end_point_reports {

void put_natural(file_type& file, std::size_t x) {
  standard_integer_numbers_io::put(file, static_cast<integer>(x), 1);
}

void write_paths(file_type& file, const std::vector<std::size_t>& g, std::size_t stable_paths) {
  for (const std::size_t k : g) {
    const bool stable = k < stable_paths;
    text_files::put(file, stable ? " stable " : " torus ");
    // With stable_paths 3, index 2 prints as stable 3 and index 3 as torus 1; the subtraction runs
    // only for k at or above stable_paths, so it cannot wrap.
    put_natural(file, (stable ? k : k - stable_paths) + 1);
  }
  text_files::new_line(file);
}

void write_groups(file_type& file, const std::vector<std::vector<std::size_t>>& clusters,
                  const std::vector<std::vector<std::size_t>>& failures, std::size_t stable_paths) {
  for (std::size_t c = 0; c < clusters.size(); ++c) {
    text_files::put(file, "cluster ");
    put_natural(file, c + 1);
    text_files::put(file, " :");
    write_paths(file, clusters[c], stable_paths);
  }
  if (failures.empty()) return;
  std::vector<std::size_t> failed;
  // Taking front() requires that no failure group is empty.
  for (const std::vector<std::size_t>& g : failures) failed.push_back(g.front());
  text_files::put(file, "failed :");
  write_paths(file, failed, stable_paths);
}

void write_budget_spent(file_type& file) {
  text_files::put_line(file,
                       "the paths tracked again took as many steps as the first tracking: "
                       "the paths still failed are counted as failed.");
}

void write_check_summary(file_type& file, const std::vector<road_paths::road_path>& paths,
                         const std::vector<std::vector<std::size_t>>& clusters) {
  using road_paths::path_class;
  namespace ifc = increment_and_fix_continuation;
  // Flags by path index spare a search of the clusters for each path; every index in clusters must
  // be below paths.size().
  std::vector<bool> in_cluster(paths.size(), false);
  for (const std::vector<std::size_t>& g : clusters)
    for (const std::size_t k : g) in_cluster[k] = true;
  const double tol = continuation_parameters::current().tol_endg_inverse_condition;
  ifc::counters n;
  for (std::size_t k = 0; k < paths.size(); ++k) {
    const road_paths::road_path& r = paths[k];
    // A path without a class enters no count, so the counts may sum to less than paths.size().
    if (!r.class_of) continue;
    // The first test that holds decides: a failed path in a cluster counts as a failure, not as
    // clustered.
    if (*r.class_of == path_class::at_infinity)
      ++n.at_infinity;
    else if (end_point_checks::failed_path(r))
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

}  // namespace quellix::end_point_reports
