#include "black_box/black_box_solvers_mains.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include "black_box/black_box_solvers.hpp"
#include "black_box/black_box_univariate_solvers.hpp"
#include "black_box/multprec_univariate_solvers.hpp"
#include "black_box/solution_list_release.hpp"
#include "components/black_box_factorization.hpp"
#include "numbers/communications_with_user.hpp"
#include "numbers/errors.hpp"
#include "numbers/file_scanning.hpp"
#include "numbers/locked_appends.hpp"
#include "numbers/multprec_parse_numbers.hpp"
#include "numbers/parse_polynomial_exceptions.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/standard_parse_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polyhedral/binomials/black_box_simplex_solvers.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "polynomials/standard_linear_poly_solvers.hpp"
#include "polynomials/standard_scaling.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

namespace quellix::black_box_solvers {

namespace {

namespace sl = standard_complex_solutions::list_of_solutions;
using solution_list_release::list_release;
namespace tf = text_files;

const char* const dashes =
    "  ---------------------------------------------------------------------";

// "THE SOLUTIONS :" and the list with its length and the dimension dim.
void write_solutions(file_type& file, const solution_list& sols, integer dim) {
  tf::put_line(file, "THE SOLUTIONS :");
  standard_complex_solutions_io::put(file, sl::length_of(sols), static_cast<natural>(dim), sols);
}

// The same on the current output, after a line end.
void show_solutions(const solution_list& sols, integer dim) {
  file_type& out = tf::current_output();
  tf::new_line(out);
  write_solutions(out, sols, dim);
}

// The durations of one solve.
struct durations {
  general_road_times road;
  duration total{};
};

// p solved by the simplex road or the general one; sols the solutions, rc
// the root count once it is known. With a file the reporting routines.
// The general road leaves p scaled (its equations, as the copy it tracks).
void solve_square(file_type* file, poly_sys& p, solution_list& sols, natural& rc, durations& d) {
  if (are_constants_in(p)) {
    bool fail = true;
    if (file != nullptr)
      black_box_simplex_solvers::black_box_simplex_solver(*file, p, sols, fail);
    else
      black_box_simplex_solvers::black_box_simplex_solver(p, sols, fail);
    if (!fail && !sl::is_null(sols)) return;
  }
  natural missing = 0, at_infinity = 0;
  set_points on_sets;
  const natural failed =
      solve_by_continuation(file, p, rc, sols, d.road, missing, at_infinity, on_sets);
  if (rc == 0) return;
  standard_scaling::scale(p);
  write_road_account(file != nullptr ? *file : tf::current_output(), rc, sols, failed, missing,
                     at_infinity, on_sets);
}

// A symbol table for the reading of a file when there is none, as the
// readers of systems make it, taken away again afterwards.
class table_for_reading {
 public:
  table_for_reading(natural n, natural m) : made_(symbol_table::empty()) {
    if (made_) symbol_table::init(m > 0 ? m : n);
  }
  ~table_for_reading() {
    if (made_) symbol_table::clear();
  }
  table_for_reading(const table_for_reading&) = delete;
  table_for_reading& operator=(const table_for_reading&) = delete;

 private:
  bool made_;
};

// True when the one polynomial of the file of the name, expanded from its
// text in multiprecision, has coefficients that a double does not hold:
// then p is that expansion. Without a name, or where the file does not read
// as it did in double precision, false.
bool exact_expansion(const std::string& name, multprec_univariate_solvers::poly& p) {
  if (name.empty()) return false;
  try {
    file_type file;
    communications_with_user::open_input_file(file, name);
    integer n = 0;  // 1, as the double-precision reading found
    standard_integer_numbers_io::get(file, n);
    const table_for_reading table(static_cast<natural>(n),
                                  file_scanning::scan_line_for_number(file));
    p = multprec_univariate_solvers::read_polynomial(file);
    tf::close(file);
  } catch (const error&) {
    return false;
  }
  return multprec_univariate_solvers::needs_multiprecision(p);
}

// What the polynomial reader stopped on when it raised the exception e:
// a character it could not take, a name it could not take as an unknown
// (the reader then took the name and the character after it), or nothing
// of the reader's.
enum class stop_kind { none, character, name };
stop_kind stop_of(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const parse_polynomial_exceptions::overflow_of_unknowns&) {
    return stop_kind::name;
  } catch (const symbol_table::invalid_symbol&) {
    return stop_kind::name;
  } catch (const parse_polynomial_exceptions::parse_exception&) {
    return stop_kind::character;
  } catch (const standard_parse_numbers::infinite_number&) {
    return stop_kind::character;
  } catch (const multprec_parse_numbers::infinite_number&) {
    return stop_kind::character;
  } catch (...) {
    return stop_kind::none;
  }
}

// Whether c ends a name in the text of a polynomial.
bool ends_name(char c) {
  return c == ' ' || c == '\r' || c == '(' || c == ')' || c == '*' || c == '+' || c == '-' ||
         c == ';' || c == '^';
}

// The place of the last character, not a line end, of the first `taken`
// characters of a file: its line and column (from 1), and its line around
// it, at most `around` characters on either side (`cut_before`,
// `cut_after`: the line goes on beyond them). For a reader that stopped on
// a name, the place is that of the name before the character (the name is
// then `name`). Line 0: the file no longer opens or holds fewer characters.
struct stop_place {
  static constexpr std::size_t around = 30;
  natural line = 0;
  std::size_t column = 0;
  std::string before, at, after, name;
  bool cut_before = false, cut_after = false;
};

stop_place locate_stop(const std::string& file_name, std::size_t taken, stop_kind kind) {
  // What a line keeps of its last characters: the text shown before the
  // character and a name that runs into it.
  constexpr std::size_t kept = stop_place::around + symbol_table::symbol_size + 1;
  stop_place p;
  file_type f;
  try {
    tf::open(f, tf::file_mode::in_file, file_name);
  } catch (const error&) {
    return p;
  }
  std::string tail, last_tail;  // the ends of the current line and of the last one not empty
  natural line = 1, last_line = 0;
  std::size_t column = 0, last_column = 0;
  for (std::size_t k = 0; k < taken; ++k) {
    const int c = f.look();
    if (c < 0) return p;
    f.skip();
    if (c == '\n') {
      if (column > 0) {
        std::swap(last_tail, tail);
        last_line = line;
        last_column = column;
      }
      tail.clear();
      ++line;
      column = 0;
      continue;
    }
    if (tail.size() >= 2 * kept) tail.erase(0, tail.size() - kept);
    tail += static_cast<char>(c);
    ++column;
  }
  const bool on_this_line = column > 0;
  if (!on_this_line) {
    if (last_line == 0) return p;
    std::swap(tail, last_tail);
    line = last_line;
    column = last_column;
  } else {  // the rest of the line (after a line end nothing followed it)
    while (f.look() >= 0 && f.look() != '\n' && p.after.size() <= stop_place::around) {
      p.after += static_cast<char>(f.look());
      f.skip();
    }
  }
  if (!p.after.empty() && p.after.back() == '\r') p.after.pop_back();  // a line end of DOS
  p.cut_after = p.after.size() > stop_place::around;
  if (p.cut_after) p.after.resize(stop_place::around);
  p.line = line;
  p.column = column;
  p.at = tail.substr(tail.size() - 1);
  p.before = tail.substr(0, tail.size() - 1);
  if (kind == stop_kind::name && ends_name(p.at[0])) {
    std::size_t begin = p.before.size();
    while (begin > 0 && !ends_name(p.before[begin - 1])) --begin;
    if (begin < p.before.size()) {
      p.name = p.before.substr(begin);
      p.after = p.at + p.after;
      p.at = p.name;
      p.before.resize(begin);
      p.column -= p.name.size();
    }
  }
  const std::size_t shown_before = std::min(p.before.size(), stop_place::around);
  p.cut_before = p.column - 1 > shown_before;
  p.before.erase(0, p.before.size() - shown_before);
  return p;
}

// Where the reading of the file of the name stopped when the reader had
// taken its first `taken` characters (locate_stop), as the lines
//   Stopped at line 3, column 4, on "x":   3x - y;
//   Stopped at line 3, column 9, on the name "$": x - y + $;
// with "..." where the line goes on beyond what is shown.
void write_stop(const std::string& name, std::size_t taken, stop_kind kind) {
  const stop_place p = locate_stop(name, taken, kind);
  if (p.line == 0) return;
  tf::put("Stopped at line ");
  standard_integer_numbers_io::put(static_cast<integer>(p.line));
  tf::put(", column ");
  standard_integer_numbers_io::put(static_cast<integer>(p.column));
  tf::put(", on ");
  const auto code = static_cast<unsigned char>(p.at[0]);
  if (!p.name.empty()) {
    tf::put("the name \"" + p.name + '"');
  } else if (code < ' ' || code == 0x7f) {
    tf::put("the character of code ");
    standard_integer_numbers_io::put(static_cast<integer>(code));
  } else {
    tf::put('"' + p.at + '"');
  }
  tf::put(": ");
  tf::put_line((p.cut_before ? "..." : "") + p.before + p.at + p.after +
               (p.cut_after ? "..." : ""));
}

}  // namespace

void read_system(file_type& file, const std::string& name, link_to_poly_sys& lp) {
  if (name.empty()) return;
  try {
    communications_with_user::open_input_file(file, name);
    link_to_poly_sys read;
    standard_complex_poly_systems_io::get(file, read);
    lp = read;
  } catch (...) {
    const stop_kind kind = stop_of(std::current_exception());
    if (file.is_open() && kind != stop_kind::none) write_stop(name, file.taken(), kind);
    tf::put_line("Something is wrong with argument file...");
    lp = nullptr;
  }
}

bool ask_output_file(file_type& file, const std::string& name) {
  char answer = 'y';
  if (name.empty()) {
    tf::new_line();
    tf::put("Do you want the output to file ? (y/n) ");
    answer = communications_with_user::ask_yes_or_no();
  }
  if (answer == 'y') communications_with_user::create_output_file(file, name);
  return answer == 'y';
}

void append_solutions_to_input_file(const std::string& name, const solution_list& sols,
                                    bool append) {
  if (sl::is_null(sols) || !append) return;
  file_type text;
  tf::create_string(text);
  tf::new_line(text);
  write_solutions(text, sols, sl::head_of(sols)->n);
  // The file is replaced by its bytes and the list in one step, under its
  // lock: a signal leaves it whole, and a solver appending to it at the same
  // time appends before or after this list. A file that cannot take it is
  // said so, and another name is asked for, as when opening for appending.
  std::string target = name;
  for (;;) {
    try {
      locked_appends::append(target, text.text());
      return;
    } catch (const name_error&) {
      tf::put_line("The file " + target + " could not be found, please try again...");
    } catch (const use_error& e) {
      tf::put_line(std::string(e.what()) + ", please try again...");
    }
    target = communications_with_user::read_string();
  }
}

void timing_summary(file_type& file, duration roco, duration hoco, duration poco, duration total) {
  tf::put_line(file, dashes);
  tf::put_line(file, "  |                    TIMING INFORMATION SUMMARY                     |");
  tf::put_line(file, dashes);
  tf::put_line(file, "  |   root counts  |  start system  |  continuation  |   total time   |");
  tf::put_line(file, dashes);
  tf::put(file, "  | ");
  timing_package::print_hms(file, roco);
  tf::put(file, " | ");
  timing_package::print_hms(file, hoco);
  tf::put(file, " | ");
  timing_package::print_hms(file, poco);
  tf::put(file, " | ");
  timing_package::print_hms(file, total);
  tf::put_line(file, " |");
  tf::put_line(file, dashes);
}

bool single_main(const std::string& infilename, const std::string& outfilename, const poly& p,
                 bool append) {
  const integer k = standard_complex_polynomials::number_of_unknowns(p);
  file_type file;
  const bool tofile = ask_output_file(file, outfilename);
  file_type& out = tofile ? file : tf::current_output();
  if (k > 1) return black_box_factorization::black_box_factorization(infilename, out, p);
  if (k == 0) {
    tf::put(out, "Number of unknowns = ");
    standard_integer_numbers_io::put(out, k, 1);
    tf::put_line(out, "...");
    return true;
  }
  black_box_univariate_solvers::require_degree(standard_complex_polynomials::degree(p));
  multprec_univariate_solvers::poly exact;
  const bool multprec = exact_expansion(infilename, exact);
  solution_list sols;
  const list_release held(sols);
  if (multprec && tofile)
    multprec_univariate_solvers::black_box_durand_kerner(file, exact, sols);
  else if (multprec)
    multprec_univariate_solvers::black_box_durand_kerner(exact, sols);
  else if (tofile)
    black_box_univariate_solvers::black_box_durand_kerner(file, p, sols);
  else
    black_box_univariate_solvers::black_box_durand_kerner(p, sols);
  poly_sys given(1, 1);
  given(1) = p;
  const natural failed = keep_solutions_of(given, sols);
  if (tofile) {
    write_failed_paths(file, failed);
    tf::close(file);
    append_solutions_to_input_file(infilename, sols, append);
  } else {
    show_solutions(sols, 1);
    write_failed_paths(out, failed);
  }
  return true;
}

bool linear_main(const std::string& infilename, const std::string& outfilename, const poly_sys& p,
                 integer n, bool append) {
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  standard_complex_solutions::solution s(n);
  bool fail = true;
  standard_linear_poly_solvers::solve(p, s, fail);
  timing_package::tstop(timer);
  if (fail) return true;
  solution_list sols, last;
  const list_release held(sols);
  // A singular matrix leaves the record of multiplicity 0: no solution.
  if (s.m != 0) standard_complex_solutions::append(sols, last, s);
  file_type file;
  if (ask_output_file(file, outfilename)) {
    standard_complex_poly_systems_io::put(file, static_cast<natural>(p.last()), p);
    append_solutions_to_input_file(infilename, sols, append);
    tf::new_line(file);
    write_solutions(file, sols, n);
    tf::new_line(file);
    timing_package::print_times(file, timer, "Solving the polynomial system");
    tf::close(file);
  } else {
    show_solutions(sols, n);
  }
  return false;
}

void square_main(const std::string& infilename, const std::string& outfilename,
                 const time_stamps::calendar_time& start_moment, link_to_poly_sys& p, bool append) {
  natural rc = 0;
  try {
    require_square(*p);
    file_type file;
    const bool tofile = ask_output_file(file, outfilename);
    if (tofile) standard_complex_poly_systems_io::put(file, static_cast<natural>(p->last()), *p);
    timing_package::timing_widget timer;
    timing_package::tstart(timer);
    solution_list sols;
    const list_release held(sols);
    durations d;
    solve_square(tofile ? &file : nullptr, *p, sols, rc, d);
    timing_package::tstop(timer);
    d.total = timing_package::elapsed_user_time(timer);
    const time_stamps::calendar_time end_moment = time_stamps::clock();
    if (tofile) {
      tf::new_line(file);
      timing_package::print_times(file, timer, "Solving the polynomial system");
      tf::new_line(file);
      timing_summary(file, d.road.roco, d.road.hoco, d.road.poco, d.total);
      tf::put(file, "QLX ran from ");
      time_stamps::write_time_stamp(file, start_moment);
      tf::put(file, " till ");
      time_stamps::write_time_stamp(file, end_moment);
      tf::put_line(file, ".");
      time_stamps::write_elapsed_time(file, start_moment, end_moment);
      tf::close(file);
      append_solutions_to_input_file(infilename, sols, append);
    } else {
      show_solutions(sols, p->last());
      timing_summary(tf::current_output(), d.road.roco, d.road.hoco, d.road.poco, d.total);
    }
  } catch (...) {
    tf::put_line("Exception raised in Black_Box_Solvers.Square_Main");
    tf::put("rc = ");
    standard_integer_numbers_io::put(tf::current_output(), static_cast<integer>(rc), 1);
    tf::new_line();
    throw;
  }
}

}  // namespace quellix::black_box_solvers
