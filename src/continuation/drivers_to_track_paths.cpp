/*
 * Tracks solution paths one by one from start solutions produced on demand, and runs the dialogue
 * that sets such a run up. homotopy_track owns the loop and the counts; the three drivers each
 * hand it a closure whose captured counter, and for linear products the current choice, is the
 * only driver state kept between paths. The homotopy, the continuation parameters and the
 * linear-product hyperplanes live in other modules, not in arguments. The order of calls therefore
 * matters: a linear-product system must be stored before it is written, enumerated or solved, and
 * the parameters must be set before a driver starts.
 */
#include "continuation/drivers_to_track_paths.hpp"

#include <memory>
#include <optional>
#include <string>

#include "continuation/continuation_parameters.hpp"
#include "continuation/drivers_for_poly_continuation.hpp"
#include "continuation/path_reports.hpp"
#include "continuation/path_workspace.hpp"
#include "continuation/single_path_end_game.hpp"
#include "continuation/single_path_follower.hpp"
#include "continuation/standard_continuation_data_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/communications_with_user.hpp"
#include "numbers/errors.hpp"
#include "numbers/file_scanning.hpp"
#include "numbers/numbers_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/timing_package.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "start_systems/lexicographic_root_enumeration.hpp"
#include "start_systems/standard_complex_prod_planes.hpp"
#include "start_systems/standard_complex_prod_systems.hpp"
#include "start_systems/standard_complex_prod_systems_io.hpp"
#include "start_systems/standard_linear_product_system.hpp"
#include "start_systems/total_degree_start_systems.hpp"
#include "vectors/standard_natural_vectors_io.hpp"

namespace quellix::drivers_to_track_paths {

namespace {

namespace slps = standard_linear_product_system;
namespace tdss = total_degree_start_systems;
using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution;

file_type& screen() { return text_files::current_output(); }

// One line of the summary: the label and the count in decimal.
void write_count(file_type& file, std::string_view label, natural count) {
  text_files::put(file, label);
  standard_integer_numbers_io::put(file, count, 1);
  text_files::new_line(file);
}

}  // namespace

// Runs both stages of a path on one solu_info, so the end game starts from the point and t that
// the follower left there. The settings are fetched before the loop, so a change made to the
// parameters during a run does not reach its later paths.
void homotopy_track(file_type& file, bool report, const poly_sys& p, const poly_sys& q, natural len,
                    natural n, const start_step& next, bool from_zero) {
  namespace cp = continuation_parameters;
  const complex_number gamma = standard_random_numbers::random1();
  const complex_number target{1.0, 0.0};
  const auto path_pred = cp::create_for_path_pred();
  const auto endg_pred = cp::create_end_game_pred();
  const auto path_corr = cp::create_for_path_corr();
  const auto endg_corr = cp::create_end_game_corr();
  path_counts counts;
  standard_floating_vectors::link_to_vector direction;  // none at order 0
  double direction_error = 0.0;
  // The power 2 and gamma go into the module's homotopy. The object h below is built without
  // arguments, so this call has to come before the first path is followed.
  standard_homotopy::create(p, q, 2, gamma);
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  const standard_homotopy::functions h{};
  const path_reports::reporting trace(file);
  std::optional<path_workspace::workspace> w;  // made for the first path's dimension
  // The index i only bounds the number of start solutions tracked; the number written with a path
  // is s.k. The two differ once a choice is skipped: if choice 2 of 4 fails, the pass with i = 2
  // writes path 3.
  for (natural i = 1; i <= len; ++i) {
    start_solution s = next(n);
    // Added before the null test, so that choices skipped at the very end still count. With len =
    // 4 and choices 3 and 4 failing, the third call returns no solution but skipped = 2, and both
    // enter the failures before the loop breaks.
    counts.failures += s.skipped;
    if (!s.ls) break;
    if (from_zero) s.ls->t = {0.0, 0.0};
    // The info shares the record of s.ls, so the tracker's results land in that record. Both
    // holders are local to this pass, and they let go of the record before the next start solution
    // is asked for.
    solu_info info = standard_continuation_data::shallow_create(s.ls);
    // The workspace is kept from path to path and rebuilt only when the dimension of the solution
    // differs from the one it was made for.
    if (!w || w->n != s.ls->n) w.emplace(s.ls->n);
    single_path_follower::follow(h, trace, *w, info, target, tracking_tolerance, false, path_pred,
                                 path_corr);
    single_path_end_game::end_game(h, trace, *w, info, target, tracking_tolerance, false, 0,
                                   direction, direction_error, endg_pred, endg_corr);
    write_path_end(file, report, s.k, info, counts);
    // Tested after the path end is written, so a step that returns cont = false still has its own
    // path tracked and counted.
    if (!s.cont) break;
  }
  timing_package::tstop(timer);
  write_count(file, "Number of path failures      : ", counts.failures);
  write_count(file, "Number of regular solutions  : ", counts.regulars);
  write_count(file, "Number of singular solutions : ", counts.singulars);
  text_files::new_line(file);
  // The tag carries len, the bound given by the caller, also when a step ended the loop earlier.
  timing_package::print_times(file, timer, "tracking " + std::to_string(len) + " paths");
}

namespace {

// The field width of the numbers on the screen; not needed without report.
natural screen_width(bool report, natural len) {
  // For len = 120 the width is 3, so the numbers of paths 7 and 120 end in the same column.
  return report ? numbers_io::number_of_decimal_places(len) : 0;
}

void put_number(natural k, natural width) { standard_integer_numbers_io::put(screen(), k, width); }

// The screen line of a choice handed to the linear solve (see the header).
void report_choice(natural number, natural width, std::string_view separator,
                   const natural_vector& s, bool fail, double rcond, std::string_view no_path) {
  put_number(number, width);
  text_files::put(screen(), separator);
  standard_natural_vectors_io::put(screen(), s);
  text_files::put(screen(), fail ? " fail " : " okay ");
  text_files::put(screen(), " rcond =");
  standard_floating_numbers_io::put(screen(), rcond, 3, 3, 3);
  // Only a failed choice ends the screen line here. After a successful one the line stays open,
  // and report_kind completes it once the path of that start solution has ended.
  if (fail) text_files::put_line(screen(), no_path);
}

// Solves the linear system of choice s: x, rcond and the failure flag.
struct solved_choice {
  standard_complex_vectors::vector x;
  double rcond = 0.0;
  bool fail = true;
};

solved_choice solve_choice(const natural_vector& s, double tol) {
  solved_choice r;
  // Only the choice and the tolerance are passed in: the hyperplanes come from the module, which
  // must hold the system by now.
  slps::solve(s, tol, r.x, r.rcond, r.fail);
  return r;
}

// The steps after the enumeration found choice s: the count, the solve, the
// report line and the new start solution.
bool solve_enumerated(bool report, const natural_vector& s, natural& i, natural width, double tol,
                      link_to_solution& ls) {
  // The number grows before the solve, so a choice that fails has still used it up and the next
  // call continues after it.
  i = i + 1;
  const solved_choice c = solve_choice(s, tol);
  if (report) report_choice(i, width, "  s =", s, c.fail, c.rcond, " no path");
  // Assigned only on success; callers that find ls still null know that this choice gave no start
  // solution.
  if (!c.fail) ls = std::make_shared<solution>(tdss::create(c.x, c.rcond));
  return c.fail;
}

// Whether the exponents of t are all zero except entry i, which is then
// set in degree (0 when t is a constant).
bool power_of_one_unknown(const standard_complex_polynomials::term& t, integer i, natural& degree) {
  // With i = 2, the exponents (0, 3) give true and degree 3, while (1, 3) give false at the first
  // entry. After false the degree has no meaning. A term without an exponent vector counts as a
  // constant.
  degree = 0;
  if (!t.dg) return true;
  for (integer j = t.dg->first(); j <= t.dg->last(); ++j) {
    const natural e = (*t.dg)(j);
    if (j == i)
      degree = e;
    else if (e != 0)
      return false;
  }
  return true;
}

// Examines at most two terms, in the order in which they are stored. For i = 1, 2*x1^3 - 5 passes
// with lead = 3 and constant = 0, but the same terms with -5 first fail because lead is 0. A lone
// x1^3 fails too, since it has no constant term, and so does a polynomial without terms.
bool of_total_degree_form(const standard_complex_polynomials::poly& f, integer i) {
  const auto& l = f.terms();
  if (generic_lists::is_null(l)) return false;
  natural lead = 0, constant = 0;
  if (!power_of_one_unknown(generic_lists::head_of(l), i, lead)) return false;
  const auto rest = generic_lists::tail_of(l);
  if (generic_lists::is_null(rest)) return lead == 0;  // a nonzero constant
  // The second tail must be null, which limits the equation to two terms; the last test rejects a
  // second power of the same unknown, as in x1^3 + x1.
  return lead >= 1 && generic_lists::is_null(generic_lists::tail_of(rest)) &&
         power_of_one_unknown(generic_lists::head_of(rest), i, constant) && constant == 0;
}

// Only writes the message; the catch blocks that call it raise the exception again themselves.
void write_system_read_failure(std::string_view what) {
  text_files::put_line(screen(), "Exception raised while reading " + std::string(what) + ".");
}

}  // namespace

// The leading blanks set the word apart from the number or choice that the start-solution step
// left on the same screen line.
void report_kind(integer kind) {
  switch (kind) {
    case 0:
      text_files::put_line(screen(), "  diverged");
      break;
    case 1:
      text_files::put_line(screen(), "  regular");
      break;
    case 2:
      text_files::put_line(screen(), "  singular");
      break;
    default:
      text_files::put_line(screen(), "  kind unknown");
  }
}

natural write_path_end(file_type& file, bool report, natural k, const solu_info& s,
                       path_counts& counts) {
  // The writer takes the number of solutions already written and labels the next one, so path 3
  // passes 2. It gets a local copy, which keeps the numbering tied to k even when numbers were
  // skipped.
  natural written = k - 1;
  const natural kind = standard_continuation_data_io::write_next_solution(
      file, written, s, classification_tolerance, classification_tolerance, counts.failures,
      counts.regulars, counts.singulars);
  if (report) report_kind(kind);
  return kind;
}

void cheater_track(file_type& file, file_type& infile, bool report, const poly_sys& p,
                   const poly_sys& q, natural len, natural n) {
  natural counter = 0;
  const natural width = screen_width(report, len);
  // The closure captures locals by reference, which holds because homotopy_track calls it only
  // while this function is still running.
  homotopy_track(file, report, p, q, len, n, [&](natural dim) {
    counter = counter + 1;
    if (report) put_number(counter, width);
    // Each call moves infile on by one solution. cont stays true, so the bound len in the loop
    // decides how many are read.
    return start_solution{standard_complex_solutions_io::read_next(infile, dim), counter, true};
  });
}

natural equation_not_of_total_degree_form(const poly_sys& q) {
  // Equation i is the i-th of q, whatever q's first index.
  for (integer i = 1; i <= q.length(); ++i)
    if (!of_total_degree_form(q(q.first() + i - 1), i)) return i;
  return 0;
}

void report_not_of_total_degree_form(file_type& file, natural i) {
  const std::string k = std::to_string(i);
  text_files::put_line(file, "Equation " + k +
                                 " of the start system is not of the form a*x^d + b in unknown " +
                                 k + "; no path is tracked.");
}

void total_degree_track(file_type& file, bool report, const poly_sys& p, const poly_sys& q,
                        natural len, natural n) {
  // Comes before the degrees and coefficients are taken and before the homotopy is replaced, so a
  // refused system leaves the module's homotopy as it was. The dialogue makes the same test
  // earlier; this one covers direct callers.
  if (const natural bad = equation_not_of_total_degree_form(q); bad != 0) {
    report_not_of_total_degree_form(screen(), bad);
    report_not_of_total_degree_form(file, bad);
    return;
  }
  const natural_vector d = tdss::degrees(q);
  const natural_vector cp = lexicographic_root_enumeration::consecutive_products(d);
  const standard_complex_vectors::vector c = tdss::coefficients(q);
  natural count = 0;
  const natural width = screen_width(report, len);
  homotopy_track(file, report, p, q, len, n, [&](natural dim) {
    count = count + 1;
    // The choice is computed from the number alone, with no state besides count. For d = (2, 3)
    // there are 6 numbers: 1 to 3 differ only in the second entry, and 4 is the first to change
    // the first entry.
    const natural_vector s = lexicographic_root_enumeration::root_map(dim, count, d, cp);
    if (report) {
      put_number(count, width);
      text_files::put(screen(), "  s = ");
      standard_natural_vectors_io::put(screen(), s);
    }
    return start_solution{std::make_shared<solution>(tdss::create(tdss::root(d, s, c))), count,
                          true};
  });
}

// The choice s and count persist across the calls of the closure and together mark the place in
// the enumeration: count = 0 starts it, and later calls continue from s.
void linear_product_track(file_type& file, bool report, const poly_sys& p, const poly_sys& q,
                          natural len, natural n) {
  const natural_vector d = tdss::degrees(q);
  natural_vector s(q.first(), q.last());
  natural count = 0;
  const natural width = screen_width(report, len);
  homotopy_track(file, report, p, q, len, n, [&](natural dim) {
    start_solution r;
    // A choice whose linear system is ill conditioned uses up its number
    // and gives no start solution: the enumeration goes on after it.
    while (count < len) {
      // A null r.ls has two causes, and only count tells them apart: it grew when a choice was
      // examined and failed, and stayed when the enumeration had no more choices.
      const natural before = count;
      get_next_linear_product_start_solution(report, dim, s, d, count, len, width,
                                             linear_product_tolerance, r.ls);
      if (r.ls || count == before) break;
      // If count is 1 and choice 2 fails, skipped becomes 1 and the loop examines choice 3; when
      // that one succeeds, the step returns number 3 with one skipped choice.
      r.skipped = r.skipped + 1;
    }
    r.k = count;
    // The entry test count < len keeps count from passing len, so this holds on each call. The run
    // ends through the null ls that a call returns once count equals len or the enumeration is
    // exhausted.
    r.cont = count <= len;
    return r;
  });
}

// Needs no earlier call of an enumeration: i is taken by value and the choice is derived from it
// directly, so numbers can be asked for in any order.
bool get_lex_linear_product_start_solution(bool report, natural n, const natural_vector& d,
                                           const natural_vector& cp, natural i, natural width,
                                           double tol, link_to_solution& ls) {
  const natural_vector s = lexicographic_root_enumeration::root_map(n, i, d, cp);
  const solved_choice c = solve_choice(s, tol);
  if (report) report_choice(i, width, "  s = ", s, c.fail, c.rcond, "  no path");
  if (!c.fail) ls = std::make_shared<solution>(tdss::create(c.x));
  return c.fail;
}

bool next_lex_linear_product_start_solution(bool report, natural n, const natural_vector& d,
                                            const natural_vector& cp, natural& i, natural len,
                                            natural width, double tol, link_to_solution& ls) {
  // From i = 2 with len = 5, if choice 3 fails and 4 succeeds, both are reported, i becomes 4 and
  // the result is false. The caller's ls is untouched when the loop runs out.
  while (i < len) {
    i = i + 1;
    const natural_vector s = lexicographic_root_enumeration::root_map(n, i, d, cp);
    const solved_choice c = solve_choice(s, tol);
    if (report) report_choice(i, width, "  s =", s, c.fail, c.rcond, "  no path");
    if (!c.fail) {
      ls = std::make_shared<solution>(tdss::create(c.x, c.rcond));
      return false;
    }
  }
  return true;
}

bool get_next_linear_product_start_solution(bool report, natural, natural_vector& s,
                                            const natural_vector& d, natural& i, natural,
                                            natural width, double tol, link_to_solution& ls) {
  // The module refuses get_next when no enumeration was started.
  const bool none = i == 0 ? slps::get_first(tol, s) : slps::get_next(tol, d, s);
  // Returns before the number grows; linear_product_track relies on the unchanged number to
  // recognise the end of the enumeration.
  if (none) return true;
  return solve_enumerated(report, s, i, width, tol, ls);
}

bool get_next_linear_product_start_solution(bool report, natural n, natural& i, natural,
                                            natural width, double tol, link_to_solution& ls) {
  // Only receives the choice for the solve and the report. It is lost on return, so the position
  // between calls is kept by the module and by the caller's i.
  natural_vector s(1, n);
  const bool none = i == 0 ? slps::get_first(tol, s) : slps::get_next(tol, s);
  if (none) return true;
  return solve_enumerated(report, s, i, width, tol, ls);
}

void read_target_system(file_type& file, link_to_poly_sys& p) {
  try {
    standard_complex_poly_systems_io::get(file, p);
  } catch (...) {
    write_system_read_failure("target system");
    // A throw without operand passes on the same exception object, so callers can still catch it
    // by its original type.
    throw;
  }
}

void read_start_system(file_type& file, link_to_poly_sys& q) {
  try {
    standard_complex_poly_systems_io::get(file, q);
  } catch (...) {
    write_system_read_failure("start system");
    throw;
  }
}

void read_linear_product_start_system(file_type& file, link_to_poly_sys& q, bool& fail) {
  try {
    standard_complex_prod_systems::link_to_prod_sys lq;
    standard_complex_prod_systems_io::get(file, lq);
    // Fills the module that the later writing and solving of the linear-product system read from,
    // so it is needed even though the caller only receives q.
    fail = standard_complex_prod_planes::store(*lq);
    if (fail) {
      text_files::put_line(screen(), "Storing the system as a linear product-system failed!");
      text_files::put_line(screen(), "Please check start system on file and try again later.");
      return;
    }
    // The expanded polynomials serve the homotopy, while the factors stay in the module for
    // solving choices.
    q = std::make_shared<poly_sys>(standard_complex_prod_systems::expand(*lq));
  } catch (...) {
    write_system_read_failure("linear-product start system");
    throw;
  }
}

void write_linear_product_start_system(file_type& file, natural n) {
  // The product form is rebuilt from the stored hyperplanes, so a successful
  // read_linear_product_start_system has to come first.
  standard_complex_prod_systems_io::put_line(file, n, standard_complex_prod_planes::create());
}

void scan_for_start_solutions(file_type& file, natural& len, natural& dim) {
  len = 0;
  dim = 0;
  try {
    if (!file_scanning::scan_and_skip(file, "SOLUTIONS")) return;
    standard_integer_numbers_io::get(file, len);
    standard_integer_numbers_io::get(file, dim);
    // Thrown inside the try block on purpose of the shared handler: a negative number gives the
    // same screen message as a malformed one.
    if (len < 0 || dim < 0) throw data_error("a negative number of solutions or dimension");
  } catch (...) {
    text_files::put_line(screen(), "Exception raised while scanning for solutions.");
    throw;
  }
}

void read_systems_and_track(file_type& target, file_type& start, file_type& out) {
  link_to_poly_sys p;
  read_target_system(target, p);
  standard_integer_numbers_io::put(out, p->last(), 1);
  text_files::new_line(out);
  standard_complex_poly_systems_io::put(out, *p);
  text_files::new_line(screen());
  text_files::put_line(screen(), "MENU for type of start system : ");
  text_files::put_line(screen(), "  1. start system is based on total degree;");
  text_files::put_line(screen(), "  2. a linear-product start system will be given;");
  text_files::put_line(screen(), "  3. start system and start solutions are provided.");
  text_files::put(screen(), "Type 1, 2, or 3 to select type of start system : ");
  const char kind = communications_with_user::ask_alternative("123");
  read_systems_and_track(*p, start, out, kind);
}

void read_systems_and_track(const poly_sys& p, file_type& start, file_type& out, char kind) {
  // Tested before anything is read or written, since a direct caller may pass any character,
  // unlike the menu of the other form.
  if (kind != '1' && kind != '2' && kind != '3')
    throw constraint_error("a kind of start system other than 1, 2 or 3");
  link_to_poly_sys q;
  if (kind == '2') {
    bool fail = false;
    read_linear_product_start_system(start, q, fail);
    if (fail) return;
  } else {
    read_start_system(start, q);
  }
  if (kind == '1') {
    // Stops here, before further questions are asked and before the start system is written to
    // out; the message goes to the screen only.
    if (const natural bad = equation_not_of_total_degree_form(*q); bad != 0) {
      report_not_of_total_degree_form(screen(), bad);
      return;
    }
  }
  text_files::put(screen(), "Do you want to monitor progress of solver on screen ? (y/n) ");
  const bool report = communications_with_user::ask_yes_or_no() == 'y';
  text_files::new_line(out);
  text_files::put_line(out, "THE START SYSTEM :");
  if (kind == '2')
    write_linear_product_start_system(out, q->last());
  else
    standard_complex_poly_systems_io::put_line(out, *q);
  natural len = 0, n = 0;
  if (kind == '3') {
    // Continues in the same stream behind the start system and leaves it behind the two numbers,
    // from where cheater_track reads the solutions. Without the "SOLUTIONS" text len is 0, and the
    // run writes a summary of zero counts.
    scan_for_start_solutions(start, len, n);
  } else {
    n = q->last();
    // Degrees 2 and 3 give len = 6. For kind 1 this is the number of start solutions; for kind 2
    // it bounds the choices examined, some of which may yield none.
    len = tdss::product(tdss::degrees(*q));
  }
  text_files::new_line(screen());
  // The driver called at the end picks up its path and end-game settings from the continuation
  // parameters when it starts, so this dialogue has to be finished by then.
  drivers_for_poly_continuation::driver_for_continuation_parameters(out);
  text_files::new_line(screen());
  drivers_for_poly_continuation::driver_for_process_io(out);
  text_files::new_line(screen());
  text_files::put_line(screen(), "See the output file for results...");
  text_files::new_line(screen());
  text_files::new_line(out);
  text_files::put_line(out, "THE SOLUTIONS :");
  standard_complex_solutions_io::write_first(out, len, n);
  if (kind == '1')
    total_degree_track(out, report, p, *q, len, n);
  else if (kind == '2')
    linear_product_track(out, report, p, *q, len, n);
  else
    cheater_track(out, start, report, p, *q, len, n);
}

}  // namespace quellix::drivers_to_track_paths
