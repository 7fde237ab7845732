/*
 * Writes and reads samples as text, in double precision and in multiprecision, through one pair of
 * templates that take the number-specific writers and readers as lambdas. Writing puts the point,
 * ends its line and puts the slices; reading takes the parts in the same order and then builds the
 * record. The text does not carry n and k for the readers, so the caller must pass the values the
 * sample was written with.
 */
#include "components/sample_points_io.hpp"

#include <memory>
#include <utility>

#include "numbers/errors.hpp"
#include "solutions/multprec_complex_solutions_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "vectors/multprec_complex_vectors_io.hpp"
#include "vectors/multprec_complex_vecvecs_io.hpp"
#include "vectors/standard_complex_vectors_io.hpp"
#include "vectors/standard_complex_vecvecs_io.hpp"

namespace quellix::sample_points_io {

namespace {

namespace tf = text_files;
namespace sp = sample_points;

// The point, the end of its diagnostics line, the slices.
template <class Sample, class PutPoint, class PutSlices>
void put_sample(tf::file_type& file, const Sample& s, PutPoint put_point, PutSlices put_slices) {
  // sample_point raises constraint_error for a null sample before a character is written.
  put_point(file, sp::sample_point(s));
  tf::new_line(file);
  put_slices(file, sp::hyperplane_sections(s));
}

// The point of n coordinates up to its res value, the rest of the
// diagnostics line (at least one character) passed over, then k slices.
template <class Solution, class Slices, class GetPoint, class GetVector>
std::pair<Solution, Slices> get_parts(tf::file_type& file, integer n, integer k, GetPoint get_point,
                                      GetVector get_vector) {
  // Tested before n and k serve as index ranges and loop bounds.
  if (n < 0 || k < 0) throw data_error("sample points: a negative number of unknowns or slices");
  Solution point(n);
  get_point(file, point);
  char c = 0;
  // Without this step the first slice would be read from what is left of the diagnostics line.
  tf::get(file, c);
  tf::skip_line(file);
  Slices hyp(1, k);
  for (integer i = 1; i <= k; ++i) {
    // Each slice needs a new vector because hyp keeps the link to it. With n = 2 and k = 3 the
    // loop reads 3 vectors of 3 coefficients, c(0) to c(2).
    auto v = std::make_shared<typename Slices::vector>(0, n);
    get_vector(file, *v);
    hyp(i) = std::move(v);
  }
  // The parts are handed over only when all of them are read, so a reader that throws leaves the
  // caller's sample as it was.
  return {std::move(point), std::move(hyp)};
}

}  // namespace

void put(tf::file_type& file, const sp::standard_sample& s) {
  put_sample(
      file, s, [](tf::file_type& f, const auto& p) { standard_complex_solutions_io::put(f, p); },
      [](tf::file_type& f, const auto& h) { standard_complex_vecvecs_io::put_line(f, h); });
}

void put(const sp::standard_sample& s) { put(tf::current_output(), s); }

void put(tf::file_type& file, const sp::multprec_sample& s) {
  put_sample(
      file, s, [](tf::file_type& f, const auto& p) { multprec_complex_solutions_io::put(f, p); },
      [](tf::file_type& f, const auto& h) { multprec_complex_vecvecs_io::put_line(f, h); });
}

void put(const sp::multprec_sample& s) { put(tf::current_output(), s); }

void get(tf::file_type& file, integer n, integer k, sp::standard_sample& s) {
  auto [point, hyp] = get_parts<sp::standard_solution, sp::standard_slices>(
      file, n, k, [](tf::file_type& f, auto& p) { standard_complex_solutions_io::get(f, p); },
      [](tf::file_type& f, auto& v) { standard_complex_vectors_io::get(f, v); });
  // The record is built directly because the standard create would copy the slices just read; the
  // weak link to a twin starts out null.
  s = std::make_shared<sp::standard_sample_rep>(
      sp::standard_sample_rep{n, k, std::move(point), std::move(hyp), {}});
}

void get(integer n, integer k, sp::standard_sample& s) { get(tf::current_input(), n, k, s); }

void get(tf::file_type& file, integer n, integer k, sp::multprec_sample& s) {
  auto [point, hyp] = get_parts<sp::multprec_solution, sp::multprec_slices>(
      file, n, k, [](tf::file_type& f, auto& p) { multprec_complex_solutions_io::get(f, p); },
      [](tf::file_type& f, auto& v) { multprec_complex_vectors_io::get(f, v); });
  // This create shares the slice vectors by their links, so no vector is copied although hyp is
  // not moved.
  s = sp::create(std::move(point), hyp);
}

void get(integer n, integer k, sp::multprec_sample& s) { get(tf::current_input(), n, k, s); }

}  // namespace quellix::sample_points_io
