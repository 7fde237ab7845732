/*
 * Writes the text account of a tracked path and sorts its end point into failure, singular or
 * regular. A bare solution and a path record go through the same two helpers, one for the solution
 * block and one for the class, and differ only in where the diagnostics are read. The counters
 * belong to the caller and are updated in place, so one set of them can run through a whole series
 * of paths.
 */
#include "continuation/standard_continuation_data_io.hpp"

#include <cmath>

#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

namespace quellix::standard_continuation_data_io {

namespace {

// The block and the class both reach the solution of a path record through this check, so a record
// without one raises constraint_error instead of dereferencing a null link.
const solution& record(const solu_info& s) {
  if (!s.solution) throw constraint_error("a path record without its solution");
  return *s.solution;
}

void count(file_type& file, const char* label, natural k, natural width) {
  text_files::put(file, label);
  standard_integer_numbers_io::put(file, k, width);
}

void diagnostic(file_type& file, const char* label, double x) {
  text_files::put(file, label);
  standard_floating_numbers_io::put(file, x, 2, 3, 3);
}

// The diagnostics come in the order they are printed, e, r, q; classify takes e, q, r. All are
// doubles, so a swapped pair would compile unnoticed.
void block(file_type& file, const solution& s, double length, double e, double r, double q) {
  text_files::put(file, "t : ");
  standard_complex_numbers_io::put(file, s.t);
  text_files::new_line(file);
  count(file, "m : ", s.m, 1);
  text_files::put(file, "                  Length of path : ");
  standard_floating_numbers_io::put(file, length);
  text_files::new_line(file);
  text_files::put_line(file, "the solution for t : ");
  standard_complex_solutions_io::put_vector(file, s);
  text_files::put(file, "==");
  diagnostic(file, " err : ", e);
  text_files::put(file, " =");
  diagnostic(file, " rco : ", r);
  text_files::put(file, " =");
  diagnostic(file, " res : ", q);
  text_files::put_line(file, " ==");
}

using standard_integer_numbers::plus;

// The caller's counts of the classes of end points.
struct class_counts {
  natural& failures;
  natural& regulars;
  natural& singulars;
};

// The class of an end point at t with the diagnostics e, q and r.
natural classify(file_type& file, const standard_complex_numbers::complex_number& t, double e,
                 double q, double r, double tol, double tolsing, const class_counts& counts) {
  // The members are references, so the names bound here are the caller's own counters, and
  // assigning to them works although counts is const.
  auto& [failures, regulars, singulars] = counts;
  // Only the real part of t is judged, as the imaginary part may hold the path length after
  // tracking. One small diagnostic is enough to pass: with tol 1.0E-8, e = 1.0E-3 and q = 1.0E-12
  // is no failure, while e = q = 1.0E-3 is.
  if (std::fabs(t.re - 1.0) > tol || (e > tol && q > tol)) {
    text_files::put_line(file, "failure");
    failures = plus(failures, 1);
    return failure_class;
  }
  // Reached only by end points that did not fail, so a small r never turns a failure into a
  // singular solution; r equal to tolsing counts as regular.
  if (r < tolsing) {
    text_files::put_line(file, "singular solution");
    singulars = plus(singulars, 1);
    return singular_class;
  }
  text_files::put_line(file, "regular solution");
  regulars = plus(regulars, 1);
  return regular_class;
}

void statistics_of(file_type& file, natural k, const solu_info& s) {
  write_statistics(file, k, s.step_count, s.failure_count, s.iteration_count, s.system_count);
}

}  // namespace

void write_statistics(file_type& file, natural k, natural steps, natural failures,
                      natural iterations, natural systems) {
  count(file, "== ", k, 1);
  text_files::put(file, " = ");
  count(file, " #step : ", steps, 3);
  count(file, " #fail : ", failures, 2);
  count(file, " #iter : ", iterations, 3);
  if (systems != iterations) count(file, " #syst : ", systems, 3);
  text_files::put(file, " = ");
}

void write_solution(file_type& file, const solution& s, double length) {
  block(file, s, length, s.err, s.rco, s.res);
}

void write_solution(file_type& file, const solu_info& s) {
  // Takes the record's own diagnostics, which can differ from err, rco and res of its solution
  // until they are copied there.
  block(file, record(s), s.path_length, s.abs_correction, s.rcond, s.abs_residual);
}

natural write_diagnostics(file_type& file, const solution& s, double tol, double tolsing,
                          natural& failures, natural& regulars, natural& singulars) {
  return classify(file, s.t, s.err, s.res, s.rco, tol, tolsing, {failures, regulars, singulars});
}

natural write_diagnostics(file_type& file, const solu_info& s, double tol, double tolsing,
                          natural& failures, natural& regulars, natural& singulars) {
  return classify(file, record(s).t, s.abs_correction, s.abs_residual, s.rcond, tol, tolsing,
                  {failures, regulars, singulars});
}

void write_next_solution(file_type& file, natural& counter, const solu_info& s) {
  // Raised before writing, so a counter that starts at 0 labels the first path 1.
  counter = plus(counter, 1);
  statistics_of(file, counter, s);
  text_files::new_line(file);
  write_solution(file, s);
}

natural write_next_solution(file_type& file, natural& counter, const solu_info& s, double tol,
                            double tolsing, natural& failures, natural& regulars,
                            natural& singulars) {
  counter = plus(counter, 1);
  statistics_of(file, counter, s);
  // Has to come between the statistics and the block: the class text ends the open statistics
  // line, which is why no new_line is needed here.
  const natural kind = write_diagnostics(file, s, tol, tolsing, failures, regulars, singulars);
  write_solution(file, s);
  return kind;
}

}  // namespace quellix::standard_continuation_data_io
