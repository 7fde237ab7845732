#include "black_box/black_box_poly_continuations.hpp"

#include <utility>

#include "continuation/continuation_parameters.hpp"
#include "continuation/continuation_parameters_io.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/process_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "newton/standard_reporting_root_refiners.hpp"
#include "newton/standard_root_refiners.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/continuation/standard_stable_homotopies.hpp"

namespace quellix::black_box_poly_continuations {

namespace {

namespace sl = standard_complex_solutions::list_of_solutions;
namespace ssh = standard_stable_homotopies;

// The refinement of every black-box end point.
constexpr double epsxa = 1.0E-8;    // on the last Newton correction
constexpr double epsfa = 1.0E-8;    // on the residual
constexpr double tolsing = 1.0E-8;  // on the inverse condition number
constexpr natural max_iterations = 5;

constexpr natural power = 2;  // of the homotopy's (1 - t) and t
constexpr natural silent_level = 2;
constexpr natural reporting_level = 0;

const complex_number target{1.0, 0.0};

// The homotopy of one call, cleared at the end of its scope.
class homotopy_scope {
 public:
  homotopy_scope(const poly_sys& p, const poly_sys& q, const complex_number& gamma) {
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

// f(record) on every record of sols, in list order.
template <class F>
void for_each_solution(solution_list& sols, F f) {
  for (solution_list t = sols; !sl::is_null(t); t = sl::tail_of(t)) f(*sl::head_of(t));
}

duration user_time(timing_package::timing_widget& timer) {
  timing_package::tstop(timer);
  return timing_package::elapsed_user_time(timer);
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

void reporting_black_box_refine(file_type& file, const poly_sys& p, solution_list& sols) {
  if (sl::is_null(sols)) return;
  solution_list refined;
  natural numit = 0;
  standard_root_refiners::reporting_root_refiner(file, p, sols, refined, epsxa, epsfa, tolsing,
                                                 numit, max_iterations, true, false);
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
    standard_root_refiners::silent_root_refiner(p, sols, refined, epsxa, epsfa, tolsing, numit,
                                                max_iterations, true);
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
  stable_path(p, q, sol, [&](const poly_sys& fp, const poly_sys& fq, solution& s) {
    stable_poly_continuation(fp, fq, gamma, s);
  });
}

void black_box_stable_poly_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                        const complex_number& gamma, solution& sol) {
  stable_path(p, q, sol, [&](const poly_sys& fp, const poly_sys& fq, solution& s) {
    stable_poly_continuation(file, fp, fq, gamma, s);
  });
}

void black_box_stable_poly_continuation(const poly_sys& p, const poly_sys& q,
                                        const complex_number& gamma, solution_list& sols,
                                        duration& elapsed) {
  continuation_parameters::tune(silent_level);
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  for_each_solution(sols, [&](solution& s) { black_box_stable_poly_continuation(p, q, gamma, s); });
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
  for_each_solution(sols,
                    [&](solution& s) { black_box_stable_poly_continuation(file, p, q, gamma, s); });
  file.flush();
  reporting_black_box_refine(file, p, sols);
  elapsed = user_time(timer);
  text_files::new_line(file);
  timing_package::print_times(file, timer, "stable continuation");
}

void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       duration& elapsed) {
  elapsed = duration::zero();
  if (sl::is_null(sols)) return;
  const homotopy_scope h(p, q, gamma);
  continuation_parameters::tune(silent_level);
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  cont(sols, false, target);
  elapsed = user_time(timer);
  silent_black_box_refine(p, sols);
}

void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       duration& elapsed) {
  elapsed = duration::zero();
  if (sl::is_null(sols)) return;
  write_homotopy_parameters(file, gamma, target);
  const homotopy_scope h(p, q, gamma);
  continuation_parameters::tune(reporting_level);
  write_continuation_parameters(file);
  process_io::set_output_code(process_io::output_code::nil);
  text_files::new_line(file);
  text_files::put_line(file, "THE SOLUTIONS :");
  standard_integer_numbers_io::put(file, static_cast<integer>(sl::length_of(sols)));
  text_files::put(file, ' ');
  standard_integer_numbers_io::put(file, sl::head_of(sols)->n);
  text_files::new_line(file);
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  cont(file, sols, false, target);
  elapsed = user_time(timer);
  text_files::new_line(file);
  timing_package::print_times(file, timer, "continuation");
  file.flush();
  reporting_black_box_refine(file, p, sols);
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
                                       solution_list& sols0, duration& elapsed) {
  duration t0 = duration::zero(), t1 = duration::zero();
  if (!sl::is_null(sols0)) black_box_stable_poly_continuation(p, q, gamma, sols0, t0);
  black_box_polynomial_continuation(p, q, gamma, sols, t1);
  elapsed = t0 + t1;
}

void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       solution_list& sols0, duration& elapsed) {
  duration t0 = duration::zero(), t1 = duration::zero();
  if (!sl::is_null(sols0)) black_box_stable_poly_continuation(file, p, q, gamma, sols0, t0);
  black_box_polynomial_continuation(file, p, q, gamma, sols, t1);
  elapsed = t0 + t1;
}

void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q, solution_list& sols,
                                       solution_list& sols0, duration& elapsed) {
  const complex_number gamma = standard_random_numbers::random1();
  black_box_polynomial_continuation(p, q, gamma, sols, sols0, elapsed);
}

void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       solution_list& sols, solution_list& sols0,
                                       duration& elapsed) {
  const complex_number gamma = standard_random_numbers::random1();
  black_box_polynomial_continuation(file, p, q, gamma, sols, sols0, elapsed);
}

}  // namespace quellix::black_box_poly_continuations
