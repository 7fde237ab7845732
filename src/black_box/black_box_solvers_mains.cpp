#include "black_box/black_box_solvers_mains.hpp"

#include "black_box/black_box_univariate_solvers.hpp"
#include "black_box/solution_list_release.hpp"
#include "numbers/communications_with_user.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "polynomials/standard_linear_poly_solvers.hpp"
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

}  // namespace

void read_system(file_type& file, const std::string& name, link_to_poly_sys& lp) {
  if (name.empty()) return;
  try {
    communications_with_user::open_input_file(file, name);
    link_to_poly_sys read;
    standard_complex_poly_systems_io::get(file, read);
    lp = read;
  } catch (...) {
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
  file_type file;
  communications_with_user::open_append_file(file, name);
  tf::new_line(file);
  write_solutions(file, sols, sl::head_of(sols)->n);
  tf::close(file);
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

void single_main(const std::string& infilename, const std::string& outfilename, const poly& p,
                 bool append) {
  const integer k = standard_complex_polynomials::number_of_unknowns(p);
  file_type file;
  const bool tofile = ask_output_file(file, outfilename);
  if (k > 1)
    throw constraint_error(
        "one polynomial in several unknowns needs the factorization, which is not built");
  file_type& out = tofile ? file : tf::current_output();
  if (k == 0) {
    tf::put(out, "Number of unknowns = ");
    standard_integer_numbers_io::put(out, k, 1);
    tf::put_line(out, "...");
    return;
  }
  solution_list sols;
  const list_release held(sols);
  if (tofile) {
    black_box_univariate_solvers::black_box_durand_kerner(file, p, sols);
    tf::close(file);
    append_solutions_to_input_file(infilename, sols, append);
  } else {
    black_box_univariate_solvers::black_box_durand_kerner(p, sols);
    show_solutions(sols, 1);
  }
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

}  // namespace quellix::black_box_solvers
