/*
 * Reads and writes a system followed by its solutions, for ordinary and Laurent systems alike. The
 * get functions differ only in the system reader they hand to read_file, and the put and put_line
 * functions only in the system writer they call before put_solutions. Both directions rely on the
 * same order, system first and solutions second.
 */
#include "polynomials/standard_system_and_solutions_io.hpp"

#include "numbers/communications_with_user.hpp"
#include "numbers/file_scanning.hpp"
#include "polynomials/standard_complex_laur_systems_io.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

namespace quellix::standard_system_and_solutions_io {

namespace {

namespace lists = standard_complex_solutions::list_of_solutions;

// Opens the file the user names, reads the system with read_system, then
// the solutions when the file has them. The file is closed when it goes
// out of scope, also when a reader fails.
template <class Link, class Reader>
void read_file(Link& lp, solution_list& sols, Reader read_system) {
  text_files::new_line();
  text_files::put_line("Reading the name of the input file...");
  file_type file;
  communications_with_user::read_name_and_open_file(file);
  // The scan below starts where this reader stops, so the system must be read first.
  read_system(file, lp);
  if (file_scanning::scan_and_skip(file, "SOLUTIONS"))
    standard_complex_solutions_io::get(file, sols);
  text_files::close(file);
}

void put_solutions(file_type& f, const solution_list& sols) {
  // An empty list must leave here, as the dimension below is taken from its first solution.
  if (lists::is_null(sols)) return;
  text_files::new_line(f);
  // The banner has to contain the word that read_file scans for, or get would not find the
  // solutions again.
  text_files::put_line(f, "THE SOLUTIONS : ");
  standard_complex_solutions_io::put(f, lists::length_of(sols), lists::head_of(sols)->n, sols);
}

}  // namespace

void get(link_to_poly_sys& lp, solution_list& sols) {
  read_file(lp, sols,
            [](file_type& f, link_to_poly_sys& l) { standard_complex_poly_systems_io::get(f, l); });
}

void get(link_to_laur_sys& lp, solution_list& sols) {
  read_file(lp, sols,
            [](file_type& f, link_to_laur_sys& l) { standard_complex_laur_systems_io::get(f, l); });
}

void put(file_type& f, const poly_sys& p, const solution_list& sols) {
  // The count passed is the last index, which equals the number of polynomials only when p starts
  // at 1.
  standard_complex_poly_systems_io::put(f, p.last(), p);
  put_solutions(f, sols);
}

void put(file_type& f, const laur_sys& p, const solution_list& sols) {
  standard_complex_laur_systems_io::put(f, p.last(), p);
  put_solutions(f, sols);
}

void put_line(file_type& f, const poly_sys& p, const solution_list& sols) {
  standard_complex_poly_systems_io::put_line(f, p);
  put_solutions(f, sols);
}

void put_line(file_type& f, const laur_sys& p, const solution_list& sols) {
  standard_complex_laur_systems_io::put_line(f, p);
  put_solutions(f, sols);
}

}  // namespace quellix::standard_system_and_solutions_io
