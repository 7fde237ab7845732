/*
 * Creates grids of samples on parallel slices, in standard or multiprecision arithmetic, and
 * writes their timings and quality figures to a file. Each public creator wraps its construction
 * in a lambda and hands it to a shared template: create_and_report for rectangular and triangular
 * grids, create_stacked for stacked ones. The first fills a grid whose range the caller has fixed
 * and returns error and distance as doubles; the second replaces the caller's grid. Separate test
 * samples are computed on slices moved parallel to the given ones, with their errors written at
 * once.
 */
#include "components/drivers_to_grid_creators.hpp"

#include <memory>
#include <string>
#include <utility>

#include "components/rectangular_sample_grids.hpp"
#include "components/sample_points.hpp"
#include "numbers/errors.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/multprec_floating_numbers_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/timing_package.hpp"

namespace quellix::drivers_to_grid_creators {

namespace {

namespace rsg = rectangular_sample_grids;
namespace tf = text_files;

// Turns a null sample into a constraint_error instead of dereferencing it; the multiprecision
// overload does the same.
const sample_points::standard_sample_rep& rep_of(const sample_points::standard_sample& s) {
  if (!s) throw constraint_error("write_errors: a null sample");
  return *s;
}
const sample_points::multprec_sample_rep& rep_of(const sample_points::multprec_sample& s) {
  if (!s) throw constraint_error("write_errors: a null sample");
  return *s;
}

// The two overloads let the templates below print a figure without knowing its precision.
void put3(tf::file_type& file, double x) { standard_floating_numbers_io::put(file, x, 3, 3, 3); }
void put3(tf::file_type& file, const multprec_floating_numbers::floating_number& x) {
  multprec_floating_numbers_io::put(file, x, 3, 3, 3);
}

// A line end, the timing block of the stage and a line end.
void report_time(tf::file_type& file, const timing_package::timing_widget& timer,
                 std::string_view tag) {
  tf::new_line(file);
  timing_package::print_times(file, timer, tag);
  tf::new_line(file);
}

// The caller must supply m + 1 lists: for m = 3 a grid over 0..3 passes, while 1..3 or 0..4 throws
// with both ranges in the message.
template <class Grid>
void check_range(const Grid& grid, natural m) {
  if (grid.first() != 0 || grid.last() != m)
    throw constraint_error("grid creator: the grid must range over 0.." + std::to_string(m) +
                           ", not " + std::to_string(grid.first()) + ".." +
                           std::to_string(grid.last()));
}

// Copies list by list over the range of grid, so made must cover at least that range. The
// temporary returned by build lives until this call ends.
template <class Grid>
void copy_into(const Grid& made, Grid& grid) {
  for (integer i = grid.first(); i <= grid.last(); ++i) grid(i) = made(i);
}

// One body for the rectangular and triangular creators of both precisions:
// build times the construction, then the figures are written and timed.
template <class Grid, class Build>
void create_and_report(tf::file_type& file, natural m, Grid& grid, double& eps, double& dist,
                       std::string_view quality_tag, Build build) {
  // Checked before build runs, so a grid of the wrong range costs no sampling and leaves the file
  // untouched.
  check_range(grid, m);
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  copy_into(build(), grid);
  timing_package::tstop(timer);
  report_time(file, timer, "Creation of the grid of samples");
  // The same timer is started again; this second interval covers computing both figures and
  // writing them.
  timing_package::tstart(timer);
  const auto maxerr = rsg::maximal_error(grid);
  tf::put(file, "Maximal error of the samples in the grid : ");
  put3(file, maxerr);
  tf::new_line(file);
  const auto mindist = rsg::minimal_distance(grid);
  tf::put(file, "Minimal distance between samples in grid : ");
  put3(file, mindist);
  tf::new_line(file);
  timing_package::tstop(timer);
  report_time(file, timer, quality_tag);
  // The branch is chosen at compile time by the type of the error figure. maxerr is declared
  // const, so its qualifier has to be removed before the comparison with double. Multiprecision
  // figures are rounded, since eps and dist are doubles for both precisions; the file has already
  // received the unrounded values.
  if constexpr (std::is_same_v<std::remove_cvref_t<decltype(maxerr)>, double>) {
    eps = maxerr;
    dist = mindist;
  } else {
    eps = multprec_floating_numbers::round(maxerr);
    dist = multprec_floating_numbers::round(mindist);
  }
}

// These tags are printed in the timing blocks and differ in wording, so merging them would change
// the reports of one precision.
constexpr std::string_view standard_quality = "Testing the quality of the grid.";
constexpr std::string_view multprec_quality = "Testing quality of the grid";

template <class Grid, class Create>
void create_stacked(tf::file_type& file, bool full, Grid& grid, Create create) {
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  // The grid is assigned as a whole, so unlike in create_and_report its earlier range does not
  // matter.
  grid = create(full);
  timing_package::tstop(timer);
  report_time(file, timer, "Creation of the grid of samples");
  tf::put_line(file, "The errors on samples in the grid : ");
  generic_stacked_sample_grids::write_errors(file, grid);
  tf::put(file, "The maximal error on samples : ");
  put3(file, generic_stacked_sample_grids::maximal_error(grid));
  tf::new_line(file);
  // The flag that selected the creator must also select the writer, as full grids have a writer of
  // their own.
  if (full)
    generic_stacked_sample_grids::write_full_grid_values(file, grid);
  else
    generic_stacked_sample_grids::write_grid_values(file, grid);
}

// Replaces the first coefficient of each slice by a random number and keeps the others, which fix
// its direction: (c0, c1, c2) becomes (random, c1, c2).
standard_complex_vecvecs::vecvec parallel_unit_slices(const standard_complex_vecvecs::vecvec& hyp) {
  standard_complex_vecvecs::vecvec res(hyp.first(), hyp.last());
  for (integer i = hyp.first(); i <= hyp.last(); ++i) {
    if (!hyp(i)) throw constraint_error("test samples: a null slice");
    // Copies the vector itself and not just the pointer; otherwise the next line would alter the
    // caller's slices.
    auto c = std::make_shared<standard_complex_vectors::vector>(*hyp(i));
    (*c)(c->first()) = standard_random_numbers::random1();
    res(i) = std::move(c);
  }
  return res;
}

// List appears in no parameter, so callers must name it. It selects the precision through the
// overloads of sample and write_errors.
template <class List>
List test_samples(tf::file_type& file, const standard_sample_list& samples,
                  const standard_complex_vecvecs::vecvec& slices) {
  const standard_complex_vecvecs::vecvec hyp = parallel_unit_slices(slices);
  List first, last;
  // The call fills both ends of the new list; the front is what gets returned, and last is not
  // needed afterwards.
  sample_point_lists::sample(samples, hyp, first, last);
  tf::put(file, "Errors on the test samples : ");
  write_errors(file, first);
  tf::new_line(file);
  return first;
}

}  // namespace

// Adds no line end, which is left to the caller, as in test_samples. A null sample throws after
// the errors before it have been written.
void write_errors(tf::file_type& file, const standard_sample_list& samples) {
  for (const auto& s : generic_lists::items(samples)) put3(file, rep_of(s).point.err);
}

void write_errors(tf::file_type& file, const multprec_sample_list& samples) {
  for (const auto& s : generic_lists::items(samples)) put3(file, rep_of(s).point.err);
}

void standard_rectangular_grid_creator(tf::file_type& file, const standard_sample_list& samples,
                                       natural m, array_of_standard_sample_lists& grid, double& eps,
                                       double& dist) {
  // The lambda captures by reference, which holds because create_and_report calls it before
  // returning.
  create_and_report(file, m, grid, eps, dist, standard_quality,
                    [&] { return rsg::create1(samples, m); });
}

void standard_triangular_grid_creator(tf::file_type& file, const standard_sample_list& samples,
                                      natural m, array_of_standard_sample_lists& grid, double& eps,
                                      double& dist) {
  create_and_report(file, m, grid, eps, dist, standard_quality,
                    [&] { return rsg::triangular_create1(samples, m); });
}

// samples is taken by non-const reference here, unlike in the standard creators, so a caller
// cannot pass a constant list or a temporary. size is handed on to the construction.
void multprec_rectangular_grid_creator(tf::file_type& file, standard_sample_list& samples,
                                       natural m, natural size,
                                       array_of_multprec_sample_lists& grid, double& eps,
                                       double& dist) {
  create_and_report(file, m, grid, eps, dist, multprec_quality,
                    [&] { return rsg::create1(samples, m, size); });
}

void multprec_triangular_grid_creator(tf::file_type& file, standard_sample_list& samples, natural m,
                                      natural size, array_of_multprec_sample_lists& grid,
                                      double& eps, double& dist) {
  create_and_report(file, m, grid, eps, dist, multprec_quality,
                    [&] { return rsg::triangular_create1(samples, m, size); });
}

void standard_stacked_grid_creator(tf::file_type& file, const standard_sample_list& samples,
                                   bool full,
                                   standard_stacked_sample_grids::stacked_sample_grid& grid) {
  // The creators receive the file too, so anything they write comes before the timing block. f
  // carries the value of full.
  create_stacked(file, full, grid, [&](bool f) {
    return f ? standard_stacked_sample_grids::create_full(file, samples)
             : standard_stacked_sample_grids::create(file, samples);
  });
}

void multprec_stacked_grid_creator(tf::file_type& file, const standard_sample_list& samples,
                                   bool full, natural size,
                                   multprec_stacked_sample_grids::stacked_sample_grid& grid) {
  create_stacked(file, full, grid, [&](bool f) {
    return f ? multprec_stacked_sample_grids::create_full(file, samples, size)
             : multprec_stacked_sample_grids::create(file, samples, size);
  });
}

standard_sample_list standard_test_samples(tf::file_type& file, const standard_sample_list& samples,
                                           const standard_complex_vecvecs::vecvec& slices) {
  return test_samples<standard_sample_list>(file, samples, slices);
}

// Starts from standard samples and standard slices; the multiprecision part is the list that
// sample fills.
multprec_sample_list multprec_test_samples(tf::file_type& file, const standard_sample_list& samples,
                                           const standard_complex_vecvecs::vecvec& slices) {
  return test_samples<multprec_sample_list>(file, samples, slices);
}

}  // namespace quellix::drivers_to_grid_creators
