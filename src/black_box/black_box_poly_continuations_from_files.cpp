#include "black_box/black_box_poly_continuations_from_files.hpp"

#include <memory>
#include <utility>

#include "black_box/solution_list_release.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/process_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/errors.hpp"
#include "numbers/file_scanning.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "polynomials/standard_scaling.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::black_box_poly_continuations {

namespace {

namespace sl = standard_complex_solutions::list_of_solutions;
using solution_list_release::list_release;
namespace io = standard_complex_poly_systems_io;

constexpr natural power = 2;            // of the homotopy's (1 - t) and t
constexpr integer parameter_index = 2;  // of the natural-parameter homotopy
constexpr natural scaling_basis = 2;
constexpr natural level = 0;  // of the tuning of the continuation parameters

const complex_number one{1.0, 0.0};

// Clears the one homotopy when the scope of a continuation ends.
struct homotopy_release {
  homotopy_release() = default;
  homotopy_release(const homotopy_release&) = delete;
  homotopy_release& operator=(const homotopy_release&) = delete;
  ~homotopy_release() { standard_homotopy::clear(); }
};

integer unknowns_of(const poly_sys& p) {
  return p.empty() ? 0 : standard_complex_polynomials::number_of_unknowns(p(p.first()));
}

// The target system from file, echoed with its number of polynomials.
link_to_poly_sys read_target(file_type& infile, file_type& outfile) {
  link_to_poly_sys p;
  io::get(infile, p);
  io::put(outfile, static_cast<natural>(p->last()), *p);
  return p;
}

// The start system from where the file stands, echoed one term per line.
link_to_poly_sys read_start(file_type& infile, file_type& outfile) {
  link_to_poly_sys q;
  io::get(infile, q);
  text_files::new_line(outfile);
  text_files::put_line(outfile, "THE START SYSTEM : ");
  text_files::new_line(outfile);
  io::put_line(outfile, *q);
  return q;
}

// The start solutions after the banner "SOLUTIONS", when it is found, and
// their echo; an empty list is written with the dimension dim.
void read_start_solutions(file_type& infile, file_type& outfile, integer dim, solution_list& sols) {
  if (!file_scanning::scan_and_skip(infile, "SOLUTIONS")) return;
  standard_complex_solutions_io::get(infile, sols);
  text_files::new_line(outfile);
  text_files::put_line(outfile, "THE START SOLUTIONS : ");
  text_files::new_line(outfile);
  const integer n = sl::is_null(sols) ? dim : sl::head_of(sols)->n;
  standard_complex_solutions_io::put(outfile, sl::length_of(sols), static_cast<natural>(n), sols);
  text_files::new_line(outfile);
}

// Tunes and writes the continuation parameters, silences the trackers,
// then tracks sols to target with the report of every path and writes the
// timing; the result is the time of the tracking.
duration track(file_type& outfile, solution_list& sols, const complex_number& target, bool scaled) {
  continuation_parameters::tune(level);
  write_continuation_parameters(outfile);
  process_io::set_output_code(process_io::output_code::nil);
  if (scaled) {
    text_files::new_line(outfile);
    text_files::put_line(outfile, "THE SCALED SOLUTIONS :");
    text_files::new_line(outfile);
  }
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  cont(outfile, sols, false, target);
  timing_package::tstop(timer);
  text_files::new_line(outfile);
  timing_package::print_times(outfile, timer, "continuation");
  return timing_package::elapsed_user_time(timer);
}

// The end points of the natural-parameter road as points of the target's
// space: each record gets its t, the parameter's value where its path
// ended, as coordinate parameter_index.
void insert_parameter(solution_list& sols) {
  for (auto& ls : items(sols)) {
    const solution& s = standard_complex_solutions::record(ls);
    auto r = std::make_shared<solution>(s.n + 1);
    r->t = s.t;
    r->m = s.m;
    for (integer i = 1; i <= s.n + 1; ++i)
      r->v(i) = i < parameter_index ? s.v(i) : i == parameter_index ? s.t : s.v(i - 1);
    r->err = s.err;
    r->rco = s.rco;
    r->res = s.res;
    ls = std::move(r);
  }
}

// The target p with one more equation, x(parameter_index) - lambda: a
// square system whose solutions are those of p with the parameter fixed at
// lambda, so that the refiner's report shows the parameter in its place.
poly_sys with_parameter_fixed(const poly_sys& p, const complex_number& lambda) {
  const integer n = unknowns_of(p);
  poly_sys r(1, p.last() + 1);
  for (integer i = 1; i <= p.last(); ++i) r(i) = p(i);
  standard_complex_polynomials::term t;
  t.dg = std::make_shared<standard_natural_vectors::vector>(1, n);
  for (natural& e : *t.dg) e = 0;
  t.cf = -lambda;
  standard_complex_polynomials::add(r(r.last()), t);
  (*t.dg)(parameter_index) = 1;
  t.cf = one;
  standard_complex_polynomials::add(r(r.last()), t);
  return r;
}

// The end points of the natural-parameter road, tracked on the scaled
// target to the parameter's value target, scaled back with the target's
// scaling vector on points of the target's length and refined with the
// parameter fixed at the scaled-back target value.
void refine_on_the_parameter(file_type& outfile, const poly_sys& p,
                             const standard_complex_vectors::vector& scaling,
                             const complex_number& target, solution_list& sols) {
  if (sl::is_null(sols)) return;
  insert_parameter(sols);
  standard_scaling::scale(scaling_basis, scaling, sols);
  solution at_target(unknowns_of(p));
  for (complex_number& e : at_target.v) e = one;
  at_target.v(parameter_index) = target;
  standard_scaling::scale(scaling_basis, scaling, at_target);
  outfile.flush();
  reporting_black_box_refine(outfile, with_parameter_fixed(p, at_target.v(parameter_index)), sols);
}

}  // namespace

bool scan_input(file_type& infile, file_type& outfile, link_to_poly_sys& p, link_to_poly_sys& q,
                solution_list& sols) {
  p = read_target(infile, outfile);
  const bool artificial = unknowns_of(*p) == p->last();
  if (artificial && file_scanning::scan_and_skip(infile, "START SYSTEM"))
    q = read_start(infile, outfile);
  read_start_solutions(infile, outfile, unknowns_of(*p), sols);
  return artificial;
}

duration black_box_polynomial_continuation(file_type& infile, file_type& outfile) {
  link_to_poly_sys p, q;
  solution_list sols;
  const list_release held(sols);
  const bool artificial = scan_input(infile, outfile, p, q, sols);
  if (artificial && q == nullptr) throw data_error("no start system for the square target system");
  poly_sys sp = *p;
  standard_complex_vectors::vector scaling;
  double rcond = 0.0;
  standard_scaling::scale(sp, scaling_basis, false, rcond, scaling);
  const complex_number gamma = standard_random_numbers::random1();
  const complex_number target = artificial ? one : gamma;
  write_homotopy_parameters(outfile, gamma, target);
  const homotopy_release release;
  if (artificial)
    standard_homotopy::create(sp, *q, power, gamma);
  else
    standard_homotopy::create(sp, parameter_index);
  const duration elapsed = track(outfile, sols, target, true);
  if (!artificial) {
    refine_on_the_parameter(outfile, *p, scaling, target, sols);
    return elapsed;
  }
  standard_scaling::scale(scaling_basis, scaling, sols);
  outfile.flush();
  reporting_black_box_refine(outfile, *p, sols);
  return elapsed;
}

duration black_box_polynomial_continuation(file_type& targetfile, file_type& startfile,
                                           file_type& outfile) {
  const link_to_poly_sys p = read_target(targetfile, outfile);
  const link_to_poly_sys q = read_start(startfile, outfile);
  solution_list sols;
  const list_release held(sols);
  read_start_solutions(startfile, outfile, unknowns_of(*p), sols);
  const complex_number gamma = standard_random_numbers::random1();
  write_homotopy_parameters(outfile, gamma, one);
  const homotopy_release release;
  standard_homotopy::create(*p, *q, power, gamma);
  const duration elapsed = track(outfile, sols, one, false);
  outfile.flush();
  reporting_black_box_refine(outfile, *p, sols);
  return elapsed;
}

}  // namespace quellix::black_box_poly_continuations
