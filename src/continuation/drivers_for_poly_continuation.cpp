/*
 * Leads a user through a continuation run, from the start system and parameters to the end points,
 * in double precision or multiprecision. The longest dialogue reads a start system and its
 * solutions, builds the homotopy, then passes the list to the run dialogue of the chosen
 * precision; the natural-parameter form joins at that same run dialogue. The steps communicate
 * through module state as well as arguments: the current homotopy, the continuation parameters,
 * the output code and the symbol table. A homotopy must therefore exist before a run dialogue
 * starts, and the parameters must be settled before tracking.
 */
#include "continuation/drivers_for_poly_continuation.hpp"

#include <array>
#include <string>
#include <string_view>

#include "continuation/continuation_parameters.hpp"
#include "continuation/continuation_parameters_io.hpp"
#include "continuation/drivers_for_homotopy_creation.hpp"
#include "continuation/drivers_for_path_directions.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/multprec_homotopy.hpp"
#include "continuation/multprec_incfix_continuation.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/communications_with_user.hpp"
#include "numbers/errors.hpp"
#include "numbers/file_scanning.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/numbers_io.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/symbol_table_io.hpp"
#include "numbers/timing_package.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

namespace quellix::drivers_for_poly_continuation {

namespace {

namespace tf = text_files;

// Indexed directly by the answer 0..8, so the order here must stay in step with the table of codes
// in output_code_of and with the digits accepted in driver_for_process_io.
constexpr std::array<std::string_view, 9> levels = {
    "  0 : no intermediate output information during continuation",
    "  1 : only the final solutions at the end of the paths",
    "  2 : intermediate solutions at each step along the paths",
    "  3 : information of the predictor: t and step length",
    "  4 : information of the corrector: corrections and residuals",
    "  5 : intermediate solutions and information of the predictor",
    "  6 : intermediate solutions and information of the corrector",
    "  7 : information of predictor and corrector",
    "  8 : intermediate solutions, info of predictor and corrector",
};

// A menu line padded with blanks to 65 characters.
std::string padded(std::string_view line) {
  std::string s(line);
  // The size test protects the unsigned subtraction: for a line longer than 65 characters, 65 -
  // s.size() would wrap to a huge count. A line of 60 characters gets 5 blanks, and one of 65 or
  // more is returned as it is.
  if (s.size() < 65) s.append(65 - s.size(), ' ');
  return s;
}

constexpr std::string_view banner =
    "****************** CURRENT CONTINUATION PARAMETERS *****************";
const std::string stars(68, '*');

void show_parameters(tf::file_type& file) {
  tf::put_line(file, banner);
  continuation_parameters_io::put(file);
  tf::put_line(file, stars);
}

// Runs the continuation between a timer's start and stop, then writes the
// times on file.
template <class Run>
void timed(tf::file_type& file, Run run) {
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  // An exception from the run leaves at once, so no times are written for a run that failed.
  run();
  timing_package::tstop(timer);
  tf::new_line(file);
  timing_package::print_times(file, timer, "continuation");
}

// The questions before a run: the parameters, shown and changed, and the
// output level; true for the reporting continuation.
bool ask_for_the_run(tf::file_type& file) {
  // The parameter loop comes first because the callers act on its outcome once this returns, as
  // with the order of the end game that decides whether directions are estimated.
  driver_for_continuation_parameters(file);
  tf::new_line();
  // Levels 0 and 1 set the same output code; this test is what separates them. Level 1 still
  // selects the reporting tracker, while 0 selects the silent one.
  const bool report = driver_for_process_io(file) != 0;
  tf::new_line();
  tf::put_line("No more input expected.  See output file for results.");
  tf::new_line();
  return report;
}

namespace sl = standard_complex_solutions::list_of_solutions;
using standard_complex_poly_systems::poly_sys;

// One attempt at the start system: a file name, then q from that file,
// whose first line (the number of equations) is passed over. True when q
// read, and the file stays open for the solutions that may follow; false
// after the refusal line, with the file closed, for another attempt. Only
// the reading of the file is guarded: the end of the input of the
// dialogue itself ends the dialogue rather than asking again.
bool read_start_system(poly_sys& q, tf::file_type& infile) {
  tf::put_line("Reading the name of the file for start system.");
  communications_with_user::read_name_and_open_file(infile);
  try {
    file_scanning::scan_line_for_number(infile);
    standard_complex_poly_systems_io::get(infile, q);
    return true;
  } catch (const error&) {
    tf::put_line("The system on the file is not correct.  Try again...");
    // Closed so that the caller's loop can open another file through the same object.
    tf::close(infile);
    return false;
  }
}

// The start solutions: after "SOLUTIONS" on the file of the start system,
// else from a file the user names.
standard_complex_solutions::solution_list read_start_solutions(tf::file_type& infile) {
  standard_complex_solutions::solution_list sols;
  // The file isn't rewound, so the search goes on from where the reading of the system stopped,
  // and the solutions have to follow the system.
  if (file_scanning::scan_and_skip(infile, "SOLUTIONS")) {
    standard_complex_solutions_io::get(infile, sols);
  } else {
    tf::new_line();
    standard_complex_solutions_io::read(sols);
  }
  return sols;
}

// The title, the list with its length and the dimension of its first
// solution (after the title, list_is_null for an empty list), and an empty
// line, on file.
void write_start_solutions(tf::file_type& file, std::string_view title,
                           const standard_complex_solutions::solution_list& sols) {
  tf::put_line(file, title);
  const natural dim = sl::head_of(sols)->n;
  standard_complex_solutions_io::put(file, sl::length_of(sols), dim, sols);
  tf::new_line(file);
}

// A name for the unknown that the projective transformation added, read
// from the current input into a new place of the symbol table.
void add_symbol_for_the_added_unknown() {
  tf::put("Give symbol to display additional unknown : ");
  // Room for one more symbol has to be made before the add below.
  symbol_table::enlarge(1);
  symbol_table::symbol sb = symbol_table::create("");
  symbol_table_io::get(sb);
  // The rest of the answer's line, so that the next question reads a new
  // answer.
  if (!tf::end_of_file()) tf::skip_line();
  symbol_table::add(sb);
}

}  // namespace

process_io::output_code output_code_of(natural answer) {
  using process_io::output_code;
  constexpr std::array<output_code, 9> codes = {
      output_code::nil, output_code::nil, output_code::s,  output_code::p,  output_code::c,
      output_code::sp,  output_code::sc,  output_code::pc, output_code::spc};
  // Checked before the cast: a negative answer converted to size_t would become a huge index. An
  // answer of 5, for example, passes and yields sp.
  require(answer >= 0 && answer <= 8, "output level outside 0..8");
  return codes[static_cast<std::size_t>(answer)];
}

natural driver_for_process_io(tf::file_type& file) {
  tf::put_line("MENU for Output Information during Continuation : ");
  for (std::string_view line : levels) tf::put_line(padded(line));
  tf::put("Type a number between 0 and 8 to select output information : ");
  const char answer = communications_with_user::ask_alternative("012345678");
  // The question accepts just the nine listed digits, so the difference is within 0..8 and is a
  // valid index for levels: '7' - '0' is 7.
  const natural chosen = answer - '0';
  tf::new_line(file);
  tf::put_line(file, "OUTPUT INFORMATION DURING CONTINUATION :");
  tf::put_line(file, padded(levels[static_cast<std::size_t>(chosen)]));
  process_io::set_output_code(output_code_of(chosen));
  return chosen;
}

void driver_for_continuation_parameters() {
  // The table is shown before each question, so the user sees the effect of a change before
  // answering 0, and sees the values once even when nothing is changed.
  do {
    show_parameters(tf::current_output());
  } while (continuation_parameters_io::get() != 0);
}

void driver_for_continuation_parameters(tf::file_type& file) {
  driver_for_continuation_parameters();
  tf::new_line(file);
  show_parameters(file);
}

void check_continuation_parameter(standard_complex_solutions::solution_list& sols) {
  namespace sl = standard_complex_solutions::list_of_solutions;
  if (sl::is_null(sols)) return;
  const auto& t = sl::head_of(sols)->t;
  // The comparison is exact, so a t that is merely close to 1 raises no question. The first
  // solution alone is examined, yet a new value is given to the whole list below.
  if (!(t.re == 1.0 && t.im == 0.0)) return;
  tf::put_line("The first solution has continuation parameter t = 1.0.");
  tf::put_line("By default, the continuation goes from t = 0.0 to 1.0.");
  tf::put("Do you want to change t ? (y/n) ");
  if (communications_with_user::ask_yes_or_no() != 'y') return;
  tf::put("Give real part of t (by default, type 0) : ");
  const double re = numbers_io::read_double_float();
  tf::put("Give imaginary part of t (by default, type 0) : ");
  const double im = numbers_io::read_double_float();
  standard_complex_solutions::set_continuation_parameter(sols, {re, im});
}

void continue_(tf::file_type& file, standard_complex_solutions::solution_list& sols, bool proj,
               bool report, const standard_complex_numbers::complex_number& target) {
  // The list is captured by reference, so the end points that track leaves in sols reach the
  // caller.
  timed(file, [&] {
    const standard_homotopy::functions h;
    if (report)
      list_continuation::track(file, h, sols, proj, target);
    else
      list_continuation::track(h, sols, proj, target);
  });
}

void continue_(tf::file_type& file, multprec_complex_solutions::solution_list& sols, bool proj,
               bool report, const multprec_complex_numbers::complex_number& target) {
  timed(file, [&] {
    // The functions come from multprec_homotopy here, so that is the homotopy that must have been
    // set up, not the standard one.
    const multprec_homotopy::functions h;
    if (report)
      multprec_incfix_continuation::track(file, h, sols, proj, target);
    else
      multprec_incfix_continuation::track(h, sols, proj, target);
  });
}

void driver_for_polynomial_continuation(tf::file_type& file,
                                        standard_complex_solutions::solution_list& sols, bool proj,
                                        const standard_complex_numbers::complex_number& target) {
  namespace sl = standard_complex_solutions::list_of_solutions;
  // An empty list gets dimension 0, since asking for its head would raise an exception. After a
  // projective transformation the start solutions already carry the added coordinate, so n counts
  // it too.
  const natural n = sl::is_null(sols) ? 0 : sl::head_of(sols)->n;
  const natural m = sl::length_of(sols);
  standard_floating_vecvecs::vecvec directions;
  standard_floating_vectors::vector errors;
  tf::new_line();
  const bool report = ask_for_the_run(file);
  // The order as the parameter loop left it.
  const bool directed = continuation_parameters::current().endext_order > 0;
  if (directed) {
    // Must precede the tracking, which needs one slot per solution. Three solutions of dimension 2
    // give three zero vectors over 1..2 and three errors of 1.0.
    drivers_for_path_directions::init_path_directions(n, m, directions, errors);
    drivers_for_path_directions::toric_continue(file, sols, proj, report, directions, errors,
                                                target);
    drivers_for_path_directions::write_directions(file, directions, errors);
  } else {
    continue_(file, sols, proj, report, target);
  }
}

void driver_for_polynomial_continuation(tf::file_type& file,
                                        multprec_complex_solutions::solution_list& sols, bool proj,
                                        natural d,
                                        const standard_complex_numbers::complex_number& target) {
  tf::new_line();
  // Tuned ahead of the questions so that the loop shows the values fitted to d and the user can
  // still change them; tuning afterwards could overwrite those answers.
  continuation_parameters::tune(0, d);
  const bool report = ask_for_the_run(file);
  // The target arrives in double precision and is converted here, because the multiprecision
  // tracker takes its own number type.
  continue_(file, sols, proj, report, multprec_complex_number_tools::create(target));
}

void driver_for_polynomial_continuation(tf::file_type& file, const poly_sys& p,
                                        standard_complex_solutions::solution_list& sols,
                                        multprec_complex_solutions::solution_list& mpsols,
                                        standard_complex_numbers::complex_number& target) {
  // The number of equations, which is also the number of unknowns before any projective
  // transformation; the test for proj below relies on this.
  const integer n = p.length();
  poly_sys q(p.first(), p.last());
  tf::new_line();
  tf::file_type infile;
  // All the work is in the condition. The loop ends with q filled and infile still open, as
  // read_start_solutions needs it.
  while (!read_start_system(q, infile)) {
  }
  tf::put_line(file, "THE START SYSTEM : ");
  standard_complex_poly_systems_io::put(file, n, q);
  tf::new_line(file);
  standard_complex_solutions::solution_list start = read_start_solutions(infile);
  tf::close(infile);
  // Asked before the solutions are written on file and before the homotopy is built, so the file
  // shows the t with which the paths really start.
  check_continuation_parameter(start);
  write_start_solutions(file, "THE START SOLUTIONS : ", start);
  poly_sys pp = p;  // the caller's p is never transformed
  const natural d =
      drivers_for_homotopy_creation::driver_for_homotopy_construction(file, pp, q, start, target);
  // The settings dialogue returns just d, so the projective choice is recovered from q, which it
  // homogenized in place. With n = 2, a polynomial in 3 unknowns means that the transformation was
  // made. The test for an empty q comes first because q(q.first()) needs an element.
  const bool proj =
      !q.empty() && standard_complex_polynomials::number_of_unknowns(q(q.first())) > n;
  if (proj) add_symbol_for_the_added_unknown();
  tf::new_line();
  // The same bound as in the homotopy settings: 16 places or fewer run in double precision, 17 or
  // more in multiprecision.
  if (d <= 16) {
    driver_for_polynomial_continuation(file, start, proj, target);
    sols = start;
  } else {
    multprec_complex_solutions::solution_list mp = multprec_complex_solutions::create(start);
    standard_complex_solutions::deep_clear(start);
    // Widens the numbers to the size for d places before tracking. This adds room for digits, not
    // accuracy: the start values were read in double precision.
    multprec_complex_solutions::set_size(mp, multprec_floating_numbers::decimal_to_size(d));
    driver_for_polynomial_continuation(file, mp, proj, d, target);
    mpsols = mp;
  }
}

standard_complex_solutions::solution_list driver_for_polynomial_continuation(
    tf::file_type& file, const poly_sys& p, integer k,
    const standard_complex_numbers::complex_number& target) {
  tf::new_line();
  standard_complex_solutions::solution_list sols;
  standard_complex_solutions_io::read(sols);
  // An empty list raises list_is_null here, before the homotopy is created or any question about
  // the run is asked.
  write_start_solutions(file, "THE START SOLUTIONS :", sols);
  // The run dialogue takes no homotopy argument and tracks on the current one, so this has to come
  // before it.
  standard_homotopy::create(p, k);
  tf::put_line(file, "HOMOTOPY PARAMETERS :");
  tf::put(file, "  k : ");
  standard_integer_numbers_io::put(file, k, 2);
  tf::new_line(file);
  tf::put(file, "  t : ");
  standard_complex_numbers_io::put(file, target);
  tf::new_line(file);
  // No projective transformation is offered on this route, hence false. The run replaces sols by
  // the end points, which are then returned.
  driver_for_polynomial_continuation(file, sols, false, target);
  return sols;
}

}  // namespace quellix::drivers_for_poly_continuation
