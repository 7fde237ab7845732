/*
 * Shows and edits the shared settings record returned by cp::current(), so a value typed here is
 * in force as soon as it is stored. Values are mostly reached through cp::numbered, a table of
 * member pointers that lets one number k serve for printing, prompting and storing. One pass of
 * get checks an answer line, then hands its number to get_parameter, directly or by way of the
 * help text. get_parameter picks the reader that suits the parameter, stores the value and, for
 * the condition and the extrapolation order, lets continuation_parameters adjust the settings that
 * depend on it.
 */
#include "continuation/continuation_parameters_io.hpp"

#include <array>
#include <string_view>
#include <type_traits>
#include <variant>

#include "continuation/continuation_parameters.hpp"
#include "continuation/standard_predictors.hpp"
#include "numbers/characters_and_numbers.hpp"
#include "numbers/communications_with_user.hpp"
#include "numbers/numbers_io.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"

namespace quellix::continuation_parameters_io {

namespace cp = continuation_parameters;
using text_files::file_type;

namespace {

// The table.

void put_natural(file_type& file, natural x) { standard_integer_numbers_io::put(file, x, 1); }
void put_double(file_type& file, double x) { standard_floating_numbers_io::put(file, x, 1, 3, 3); }

// k must lie in 1..34, since it indexes the table without a check. The visitor is instantiated
// once for each of the two field types, and if constexpr settles the choice of printer at compile
// time.
void put_value(file_type& file, natural k) {
  std::visit(
      [&](auto member) {
        // The test relies on member being taken by value. With a const auto& parameter, decltype
        // would give a reference type, the comparison would fail for both field types, and
        // naturals would be converted and printed as doubles.
        if constexpr (std::is_same_v<decltype(member), natural cp::parameters::*>)
          put_natural(file, cp::current().*member);
        else
          put_double(file, cp::current().*member);
      },
      cp::numbered[k - 1]);
}

// A line of the global monitor: the label and parameter k.
void put_global(file_type& file, std::string_view label, natural k) {
  text_files::put(file, label);
  put_value(file, k);
  text_files::new_line(file);
}

// A line of a pair: the label, parameter k along the path, k + 1 in the end
// game; integers are followed by blanks up to the width of a double.
void put_pair(file_type& file, std::string_view label, natural k) {
  text_files::put(file, label);
  put_value(file, k);
  // Looking at k alone is enough because both parameters of a pair have the same field type. The
  // padding is a fixed string, so it does not shrink when the first integer has more than one
  // digit.
  const bool whole = std::holds_alternative<natural cp::parameters::*>(cp::numbered[k - 1]);
  text_files::put(file, whole ? "         : " : " : ");
  put_value(file, k + 1);
  text_files::new_line(file);
}

// Reading.

double read_positive_double() {
  double x = numbers_io::read_double_float();
  // The condition is written as a negation because a NaN compares false with everything: x <= 0.0
  // would let it pass, while !(x > 0.0) asks again.
  while (!(x > 0.0)) {
    text_files::put("Zero or negative value not allowed, try again : ");
    x = numbers_io::read_double_float();
  }
  return x;
}

// The kind decides which reader get_parameter uses. The two integer kinds differ in whether 0 is
// accepted, as it is for the re-runs but not for the number of steps.
enum class kind { natural_number, positive_number, positive_double, predictor };

// This classification must agree with the field types in cp::numbered, because get_parameter calls
// std::get with the type that the kind implies and a mismatch would throw. Whatever is not listed
// falls through to a double: 4, 9 to 16 and 21 to 34. Numbers outside 1..34 would land there too,
// so the range has to be checked before.
kind kind_of(natural k) {
  if (k == 7 || k == 8) return kind::predictor;
  if (k == 1 || k == 5 || k == 6) return kind::natural_number;
  if (k == 2 || k == 3 || (k >= 17 && k <= 20)) return kind::positive_number;
  return kind::positive_double;
}

// The prompts of parameters 1 to 6, and the names of the pairs 9:10 to
// 33:34 (an odd number along the path, an even one at the end of it).
constexpr std::array<std::string_view, 6> global_prompts = {
    "  condition parameter : ",
    "  number of paths tracked simultaneously : ",
    "  maximum number of steps along a path : ",
    "  distance from target to start end game : ",
    "  order of extrapolator in end game : ",
    "  maximum number of re-runs : ",
};
constexpr std::array<std::string_view, 13> pair_names = {
    "minimum step size",
    "maximum step size",
    "reduction factor for step size",
    "expansion factor for step size",
    "expansion threshold",
    "maximum number of iterations",
    "relative precision for residual",
    "absolute precision for residual",
    "relative precision for correction",
    "absolute precision for correction",
    "inverse condition of Jacobian",
    "clustering of solutions",
    "solution at infinity",
};

// Not for 7 and 8, whose index into pair_names would come out negative; get_parameter sends those
// two to the predictor menu before any prompt is written.
void put_prompt(natural k) {
  if (k <= 6) {
    text_files::put(global_prompts[k - 1]);
    return;
  }
  text_files::put("  ");
  // Integer division gives both numbers of a pair the same name: 21 gives (21 - 9) / 2 = 6 and 22
  // gives 13 / 2 = 6, the relative precision for the residual. The parity then tells the path from
  // its end.
  text_files::put(pair_names[(k - 9) / 2]);
  text_files::put(k % 2 == 1 ? " along the path : " : " at end of path : ");
}

// Help texts: index 0 for 0 and the numbers beyond 34, 1 to 6 for those
// parameters, 7 to 20 for the pairs 7:8 to 33:34.
constexpr std::string_view typing_zero =
    "By typing 0, the current continuation parameters are used.";
// Entry 0 keeps the index equal to the parameter number for 1 to 6; put_help writes typing_zero
// itself and does not look it up here. A new pair of parameters needs its text at the matching
// place, or the later pairs show the wrong help.
constexpr std::array<std::string_view, 21> help_texts = {
    typing_zero,
    "The condition of the homotopy tunes all continuation parameters at once to the expected "
    "difficulty of the solution paths: a low condition gives a loose and fast tracking, a high "
    "condition tightens the step control and the corrector.",
    "When more than one path is tracked simultaneously, the paths share one sequence of values "
    "of the continuation parameter t, and the clustering of paths is tested among them.  When "
    "one path is tracked at a time, the step size follows the difficulty of each path, so a hard "
    "path does not slow down the others.",
    "This number bounds the work along one path: the path is stopped when its number of steps "
    "exceeds this value.",
    "Paths are tracked in two stages: loosely while t is away from 1, and carefully near 1, where "
    "paths may end at singular solutions or diverge to infinity.  This distance of t to the "
    "target marks the switch from the tracking along the path to the end game.",
    "The direction of a diverging path gives a normal to a face of the system that explains the "
    "lower root count.  The end game extrapolates the points of the path to find this direction "
    "and the winding number of the path.  Order 0 switches this end game off.",
    "Clustered paths at the end can be recomputed by following them more closely.  This number "
    "bounds the re-runs; 0 switches them off.",
    "The predictor extrapolates the solution x and the continuation parameter t.  For x, a secant "
    "predictor extrapolates linearly from the previous solutions, and a tangent predictor uses "
    "the Jacobian matrix at the solution.  For t, a real predictor adds the step size, a complex "
    "predictor moves through the complex plane around badly conditioned values of t, and with a "
    "geometric predictor the distances to the target form a geometric series, for a polyhedral "
    "end game.",
    "The minimum step size is a lower bound on the step size: the path is stopped when a "
    "reduction would make the step smaller than this bound.",
    "The maximum step size is an upper bound on the step size: when an expansion would make the "
    "step larger than this bound, the step is set to the bound.",
    "When the corrector does not reach the required accuracy within the allowed number of "
    "iterations, the step size is multiplied by the reduction factor.",
    "When the corrector reached the required accuracy within the allowed number of iterations "
    "more consecutive times than the expansion threshold, the step size is multiplied by the "
    "expansion factor.",
    "The expansion threshold is the number of consecutive successful steps (the accuracy reached "
    "within the allowed number of iterations) that must pass before the step size grows.  At the "
    "end of a path it also bounds the number of consecutive equal estimates of the winding number "
    "m before the end game may change it.",
    "The corrector stops when the required accuracy is reached or after this many iterations.  A "
    "low limit keeps the tracker close to the paths by demanding quadratic convergence; a higher "
    "limit may be needed near singular ends of paths.",
    "The residual is the norm of the system evaluated at the current approximation.  The "
    "corrector stops when the residual divided by the norm of the approximation is at most this "
    "precision.",
    "The corrector stops when the residual, the norm of the system evaluated at the current "
    "approximation, is at most this precision.",
    "The correction is the norm of the last update of the approximation.  The corrector stops "
    "when the correction divided by the norm of the approximation is at most this precision.",
    "The corrector stops when the correction, the norm of the last update of the approximation, "
    "is at most this precision.",
    "A solution counts as singular when the condition number of the Jacobian matrix at the "
    "solution passes the threshold given by this inverse value.",
    "Two solutions count as clustered when every pair of corresponding components is closer than "
    "this value.",
    "A solution diverges to infinity when its norm passes this value (in affine coordinates) or "
    "when its added coordinate falls below the inverse of this value (in projective "
    "coordinates).  The path is then stopped.",
};

// The width of every line of a help paragraph.
constexpr std::size_t help_width = 65;

// The text in lines of exactly help_width characters: words as they come,
// each line filled as far as the next word fits, padded with blanks.
void put_paragraph(std::string_view text) {
  std::string line;
  const auto flush = [&] {
    // resize pads a short line, but it would also cut a longer one, so a single word of more than
    // help_width characters would lose its end.
    line.resize(help_width, ' ');
    text_files::put_line(line);
    line.clear();
  };
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    std::size_t next = end;
    while (next < text.size() && text[next] == ' ') ++next;
    // Each word is taken together with the blanks after it, so the double blank between two
    // sentences survives inside a line. Every round moves past at least one character, even if the
    // text were to begin with a blank, so the loop ends.
    const std::string_view word = text.substr(at, end - at);
    const std::string_view gap = text.substr(end, next - end);
    // The size of the line includes the blanks after its last word. With 60 characters in place a
    // word of 5 still fits, making exactly 65; its trailing blank brings the line to 66, the next
    // word forces a flush, and the blank is stripped first. A word that meets an empty line is
    // taken without this test, so no blank line is written ahead of it.
    if (!line.empty() && line.size() + word.size() > help_width) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      flush();
    }
    line += word;
    line += gap;
    at = next;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  if (!line.empty()) flush();
}

void put_help(natural k) {
  if (k == 0 || k > cp::number_of_parameters) {
    text_files::put_line(typing_zero);
    return;
  }
  // Both numbers of a pair share one text: 17 and 18 give 7 + 10 / 2 and 7 + 11 / 2, both 12, and
  // the last pair, 33 and 34, gives 20, the last index of the table.
  put_paragraph(help_texts[k <= 6 ? k : 7 + (k - 7) / 2]);
}

}  // namespace

void put(file_type& file) {
  text_files::put_line(file, "GLOBAL MONITOR : ");
  put_global(file, "  1. the condition of the homotopy           : ", 1);
  put_global(file, "  2. number of paths tracked simultaneously  : ", 2);
  put_global(file, "  3. maximum number of steps along a path    : ", 3);
  put_global(file, "  4. distance from target to start end game  : ", 4);
  put_global(file, "  5. order of extrapolator in end game       : ", 5);
  put_global(file, "  6. maximum number of re-runs               : ", 6);
  text_files::put_line(file, "STEP CONTROL (PREDICTOR) :                    along path : end game");
  const cp::parameters& p = cp::current();
  // This row is composed here and not by put_pair because it shows the names of both predictor
  // types before their numbers. The names have one width, also for an unknown type, which keeps
  // the columns in place.
  text_files::put(file, "  7: 8. type ");
  text_files::put(file, predictor_banner(p.predictor_path_type));
  text_files::put(file, ':');
  text_files::put(file, predictor_banner(p.predictor_endg_type));
  text_files::put(file, " : ");
  put_natural(file, p.predictor_path_type);
  text_files::put(file, "         : ");
  put_natural(file, p.predictor_endg_type);
  text_files::new_line(file);
  put_pair(file, "  9:10. minimum step size                    : ", 9);
  put_pair(file, " 11:12. maximum step size                    : ", 11);
  put_pair(file, " 13:14. reduction factor for step size       : ", 13);
  put_pair(file, " 15:16. expansion factor for step size       : ", 15);
  put_pair(file, " 17:18. expansion threshold                  : ", 17);
  text_files::put_line(file, "PATH CLOSENESS (CORRECTOR) :                  along path : end game");
  put_pair(file, " 19:20. maximum number of iterations         : ", 19);
  put_pair(file, " 21:22. relative precision for residuals     : ", 21);
  put_pair(file, " 23:24. absolute precision for residuals     : ", 23);
  put_pair(file, " 25:26. relative precision for corrections   : ", 25);
  put_pair(file, " 27:28. absolute precision for corrections   : ", 27);
  text_files::put_line(file, "SOLUTION TOLERANCES :                         along path : end game");
  put_pair(file, " 29:30. inverse condition of Jacobian        : ", 29);
  put_pair(file, " 31:32. clustering of solutions              : ", 31);
  put_pair(file, " 33:34. solution at infinity                 : ", 33);
}

void put() { put(text_files::current_output()); }

natural get() {
  for (;;) {
    text_files::put("Type a number to change (0 to exit), preceded by i for info : ");
    const std::string answer = communications_with_user::read_line(text_files::current_input(), 10);
    bool info = false;
    bool valid = true;
    // The letter i may stand before or after the digits, and it is tested first because it is no
    // digit itself. The whole line is scanned before anything is converted, so an answer with a
    // foreign character changes no parameter.
    for (char c : answer) {
      if (c == 'i')
        info = true;
      else if (c != ' ' && characters_and_numbers::convert(c) > 9)
        valid = false;
    }
    if (!valid) {
      text_files::put_line("Invalid answer.  Please try again.");
      continue;
    }
    // Naturals start at 0, so -1 can stand for no number. Ten characters are enough to overflow:
    // 9999999999 passes the scan above but exceeds 2147483647, the conversion raises, and k keeps
    // its -1.
    natural k = -1;
    try {
      k = characters_and_numbers::convert(std::string_view(answer));
    } catch (const constraint_error&) {
      // More than the 32-bit naturals hold: no natural number either.
    }
    if (k < 0) {
      text_files::put_line("No natural number.  Please try again.");
      text_files::put("The current string is :");
      text_files::put_line(answer);
      continue;
    }
    // For k equal to 0 or beyond 34 get_parameter returns at once, so the number goes back to the
    // caller with the settings as they were.
    if (!info) {
      get_parameter(k);
      return k;
    }
    get_parameter_with_info(k);
    if (k != 0) return k;
    text_files::put("Do you want to leave this menu ? (y/n) ");
    // The 1 merely tells the caller not to stop. Parameter 1 is not touched, since get_parameter
    // is not called on this way out.
    return communications_with_user::ask_yes_or_no() == 'n' ? 1 : 0;
  }
}

void get_parameter(natural k) {
  // This check has to come first: kind_of would take a number outside the range for a double, and
  // numbered[k - 1] would then be read outside the table.
  if (k < 1 || k > cp::number_of_parameters) return;
  cp::parameters& p = cp::current();
  switch (kind_of(k)) {
    case kind::predictor:
      (k == 7 ? p.predictor_path_type : p.predictor_endg_type) = menu_predictor();
      return;
    case kind::positive_double:
      put_prompt(k);
      // The value is read completely before the field is written, so if the input ends during the
      // reading the exception leaves the old setting in place.
      p.*std::get<double cp::parameters::*>(cp::numbered[k - 1]) = read_positive_double();
      return;
    case kind::natural_number:
    case kind::positive_number:
      break;
  }
  put_prompt(k);
  natural x = 0;
  if (k == 5)  // the order sizes the tables of the end game
    x = numbers_io::read_natural(reading_limits::max_order);
  else if (kind_of(k) == kind::natural_number)
    x = numbers_io::read_natural();
  else
    x = numbers_io::read_positive();
  p.*std::get<natural cp::parameters::*>(cp::numbered[k - 1]) = x;
  // Tuning comes after the store because it works from the new value. It also overwrites settings
  // changed by hand earlier in the dialogue, so someone who wants both has to give the condition
  // first and the single changes after it.
  if (k == 1) cp::tune(p.condition);
  if (k == 5) cp::tune_endgm_pred(p.endext_order);
}

void get_parameter_with_info(natural k) {
  text_files::new_line();
  put_help(k);
  text_files::new_line();
  // For 0 there is nothing to change, and get follows with its own question about leaving the
  // menu.
  if (k == 0) return;
  text_files::put("Do you want to change the value of this parameter ? (y/n) ");
  if (communications_with_user::ask_yes_or_no() == 'y') {
    text_files::new_line();
    get_parameter(k);
  }
}

natural menu_predictor() {
  text_files::put_line("MENU with Predictors for Solution x & Continuation Parameter t : ");
  text_files::put_line("  0. Secant  : linear extrapolation & Real      increment for t; ");
  text_files::put_line("  1. Secant  :  based on 2 previous & Complex   increment for t; ");
  text_files::put_line("  2. Secant  :    solution values   & Geometric series    for t; ");
  text_files::put_line("  3. Tangent : linear extrapolation & Real      increment for t; ");
  text_files::put_line("  4. Tangent :   based on Jacobi    & Complex   increment for t; ");
  text_files::put_line("  5. Tangent :  matrix at solution  & Geometric series    for t; ");
  text_files::put_line("  6. Hermite : cubic extrapolation  & Real      increment for t; ");
  text_files::put("Select predictor by typing number between 0 and 6 : ");
  // The choice is confined to the seven listed characters, so the converted digit can be stored as
  // a type without a range check.
  return characters_and_numbers::convert(communications_with_user::ask_alternative("0123456"));
}

std::string predictor_banner(natural type) {
  const std::string_view b = standard_predictors::banner(type);
  // An empty banner marks a type without a name; the substitute text keeps the columns of the
  // table.
  return b.empty() ? std::string(" no predictor  ") : std::string(b);
}

// Either number of a pair would serve as the argument in these functions, as put_help maps both to
// the same text.
void number_of_paths_info() { put_help(2); }
void distance_info() { put_help(4); }
void predictor_info() { put_help(7); }
void expansion_threshold_info() { put_help(17); }
void number_of_iterations_info() { put_help(19); }
void infinity_info() { put_help(33); }

}  // namespace quellix::continuation_parameters_io
