#include "continuation/single_path_tracker.hpp"

#include <optional>

#include "continuation/standard_homotopy.hpp"

namespace quellix::single_path_tracker {

namespace {

// The workspace is made for the solution's dimension; a failure to make it
// is reported as a crash like every other exception.
template <class Report>
tracked_path on_standard_homotopy(const Report& report, const link_to_solution& s) {
  std::optional<path_workspace::workspace> w;
  try {
    w.emplace(s ? s->n : 0);
  } catch (...) {
    tracked_path r{s};
    r.crashed = true;
    return r;
  }
  const standard_homotopy::functions h{};
  return track(h, report, *w, s);
}

}  // namespace

tracked_path silent_path_tracker(const link_to_solution& s) {
  return on_standard_homotopy(path_reports::silent{}, s);
}

tracked_path reporting_path_tracker(text_files::file_type& file, const link_to_solution& s) {
  return on_standard_homotopy(path_reports::reporting(file), s);
}

tracked_path reporting_path_tracker(const link_to_solution& s) {
  return reporting_path_tracker(text_files::current_output(), s);
}

}  // namespace quellix::single_path_tracker
