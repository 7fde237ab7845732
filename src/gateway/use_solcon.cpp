#include "gateway/use_solcon.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "continuation/drivers_to_track_paths.hpp"
#include "gateway/assignments_of_solutions.hpp"
#include "gateway/assignments_with_c_arrays.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/solutions_container.hpp"
#include "numbers/file_scanning.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/text_files.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "solutions/standard_solution_strings.hpp"
#include "start_systems/lexicographic_root_enumeration.hpp"
#include "start_systems/total_degree_start_systems.hpp"

namespace quellix {

namespace {

using assignments_with_c_arrays::assign;

// The dimension of a solution that a job is asked for, before it sizes
// anything: 0 to the ceiling of the readers.
integer dimension_from_c(integer n) {
  return reading_limits::bounded<constraint_error>(n, reading_limits::max_dimension,
                                                   "the dimension of a solution from C");
}

int read_solutions(int, int*, int*, double*) {
  standard_complex_solutions::solution_list sols;
  standard_complex_solutions_io::read(sols);
  solutions_container::initialize(sols);
  standard_complex_solutions::deep_clear(sols);
  return 0;
}

int write_solutions(int, int*, int*, double*) {
  const auto sols = solutions_container::retrieve();
  if (!generic_lists::is_null(sols))
    standard_complex_solutions_io::put(quellix_operations::retrieve_output_file(),
                                       solutions_container::length(),
                                       solutions_container::dimension(), sols);
  return 0;
}

int number_of_solutions(int, int*, int* b, double*) {
  assign(static_cast<integer>(solutions_container::length()), b);
  return 0;
}

int dimension_of_solutions(int, int*, int* b, double*) {
  assign(solutions_container::dimension(), b);
  return 0;
}

int retrieve_solution(int, int* a, int* b, double* c) {
  integer k = 0;
  assign(a, k);
  standard_complex_solutions::link_to_solution ls;
  bool fail = true;
  solutions_container::retrieve(k, ls, fail);
  if (fail) return 34;
  // The caller sized c from the dimension of job 33.
  return assignments_of_solutions::assign_solution(*ls, solutions_container::dimension(), b, c)
             ? 0
             : 34;
}

int replace_solution(int, int* a, int* b, double* c) {
  const auto s = assignments_of_solutions::convert_to_solution(b, c);
  integer k = 0;
  assign(a, k);
  bool fail = true;
  solutions_container::replace(k, *s, fail);
  return fail ? 35 : 0;
}

int append_solution(int, int*, int* b, double* c) {
  solutions_container::append(assignments_of_solutions::convert_to_solution(b, c));
  return 0;
}

int clear_solutions(int, int*, int*, double*) {
  solutions_container::clear();
  return 0;
}

// ---------------------------------------------------------------------------
// Local jobs 30 to 39 (gateway 200 to 209): solutions as strings. The
// arrays a and, for the parsing jobs, b are read first, so a failure there
// reaches the gateway; every exception after that gives the job's gateway
// number.

using standard_complex_solutions::link_to_solution;
using standard_complex_solutions::solution;
namespace sss = standard_solution_strings;

constexpr int string_band = 170;  // gateway number = local number + 170

// Solution k of the container, null when there is none.
link_to_solution solution_at(integer k) {
  link_to_solution ls;
  bool fail = true;
  solutions_container::retrieve(k, ls, fail);
  return fail ? nullptr : ls;
}

// 200, 202, 204: b[0] := the length of a part of solution a[0]; without
// that solution b[0] := 0 and the job's number.
template <natural (*Length)(const solution&)>
int part_length(int job, int* a, int* b, double*) {
  const int gateway = job + string_band;
  integer k = 0;
  assign(a, k);
  try {
    const link_to_solution ls = solution_at(k);
    assign(ls ? Length(*ls) : 0, b);
    return ls ? 0 : gateway;
  } catch (...) {
    return gateway;
  }
}

// 206: the diagnostics always take the same number of characters.
int diagnostics_length(int, int*, int* b, double*) {
  assign(sss::length_diagnostics(), b);
  return 0;
}

std::string whole(const solution& s) { return sss::write(s); }
std::string intro(const solution& s) { return sss::write_intro(s); }
std::string coordinates(const solution& s) { return sss::write_vector(s); }
std::string diagnostics(const solution& s) { return sss::write_diagnostics(s); }

// 201, 203, 205, 207: the first a[1] characters of a part of solution a[0]
// into b. A count beyond the part, or a negative one, gives the job's
// number and writes nothing, as a missing solution does.
template <std::string (*Write)(const solution&)>
int part_text(int job, int* a, int* b, double*) {
  const int gateway = job + string_band;
  assignments_with_c_arrays::require_array(a, "a null array a for a solution string");
  const integer k = a[0], nc = a[1];
  try {
    const link_to_solution ls = solution_at(k);
    if (!ls) return gateway;
    const std::string text = Write(*ls);
    if (nc < 0 || static_cast<std::size_t>(nc) > text.size()) return gateway;
    assign(assignments_with_c_arrays::string_to_integer_vector(
               std::string_view(text).substr(0, static_cast<std::size_t>(nc))),
           b);
    return 0;
  } catch (...) {
    return gateway;
  }
}

// The solution of dimension n that the string s gives; fail when it does
// not parse.
void parse_solution(const std::string& s, integer n, link_to_solution& ls, bool& fail) {
  auto sol = std::make_shared<solution>(0);
  integer k = 0;
  sss::parse(s, k, n, *sol, fail);
  if (!fail) ls = std::move(sol);
}

// 208: the solution of dimension a[0] in the a[1] characters of b,
// appended.
int append_string(int, int* a, int* b, double*) {
  assignments_with_c_arrays::require_array(a, "a null array a for a solution string");
  const integer n = a[0];
  const std::string s = assignments_with_c_arrays::c_integer_array_to_string(a[1], b);
  try {
    dimension_from_c(n);
    link_to_solution ls;
    bool fail = true;
    parse_solution(s, n, ls, fail);
    if (fail) return 208;
    solutions_container::append(*ls);
    return 0;
  } catch (...) {
    return 208;
  }
}

// 209: the solution of dimension a[1] in the a[2] characters of b in place
// of solution a[0], which must be there and have dimension a[1].
int replace_string(int, int* a, int* b, double*) {
  assignments_with_c_arrays::require_array(a, "a null array a for a solution string");
  const integer k = a[0], n = a[1];
  const std::string s = assignments_with_c_arrays::c_integer_array_to_string(a[2], b);
  try {
    dimension_from_c(n);
    link_to_solution ls;
    bool fail = true;
    parse_solution(s, n, ls, fail);
    if (fail) return 209;
    solutions_container::replace(k, *ls, fail);
    return fail ? 209 : 0;
  } catch (...) {
    return 209;
  }
}

// ---------------------------------------------------------------------------
// Local jobs 10 to 25 (gateway 130 to 145): solution files read and written
// one solution at a time, and start solutions made one at a time. What a
// job reads of a, b and c before its own handler is left to the gateway;
// every exception after that gives the job's gateway number.

namespace sci = standard_complex_solutions_io;
using text_files::file_type;

int open_input_file(int, int*, int*, double*) {
  solutions_container::open_input_file();
  return 0;
}

int create_output_file(int, int*, int*, double*) {
  solutions_container::create_output_file();
  return 0;
}

int scan_banner(int, int*, int*, double*) {
  try {
    return file_scanning::scan_and_skip(solutions_container::solution_input_file(), "SOLUTIONS")
               ? 0
               : 132;
  } catch (...) {
    return 132;
  }
}

int read_dimensions(int, int* a, int* b, double*) {
  natural len = 0, dim = 0;
  try {
    sci::read_first(solutions_container::solution_input_file(), len, dim);
  } catch (...) {
    assign(0, a);
    assign(0, b);
    return 133;
  }
  assign(static_cast<integer>(len), a);
  assign(static_cast<integer>(dim), b);
  return 0;
}

// 134 and 140: the header len = a[0], dim = b[0] on the file.
template <file_type& (*File)(), int gateway>
int write_dimensions(int, int* a, int* b, double*) {
  integer len = 0, dim = 0;
  assign(a, len);
  assign(b, dim);
  try {
    require(len >= 0 && dim >= 0, "a negative length or dimension of a solution list");
    sci::write_first(File(), static_cast<natural>(len), static_cast<natural>(dim));
    return 0;
  } catch (...) {
    return gateway;
  }
}

// The solution of dimension n read from the file into b and c.
int read_into(file_type& file, integer n, int* b, double* c) {
  const link_to_solution ls = sci::read_next(file, static_cast<natural>(dimension_from_c(n)));
  return assignments_of_solutions::assign_solution(*ls, n, b, c) ? 0 : 135;
}

int read_next_solution(int, int* a, int* b, double* c) {
  integer n = 0;
  assign(a, n);
  try {
    return read_into(solutions_container::solution_input_file(), n, b, c);
  } catch (...) {
    return 135;
  }
}

// 136 and 141: the solution of b and c written as number a[0] + 1, and
// a[0] raised by one; a[0] stays when the writing fails.
template <file_type& (*File)(), int gateway>
int write_next_solution(int, int* a, int* b, double* c) {
  const link_to_solution ls = assignments_of_solutions::convert_to_solution(b, c);
  integer count = 0;
  assign(a, count);
  try {
    require(count >= 0, "a negative count of solutions written");
    natural cnt = static_cast<natural>(count);
    sci::write_next(File(), cnt, *ls);
    assign(static_cast<integer>(cnt), a);
    return 0;
  } catch (...) {
    return gateway;
  }
}

file_type& solution_output_file() { return solutions_container::solution_output_file(); }
file_type& defined_output_file() { return quellix_operations::retrieve_output_file(); }

int close_input_file(int, int* a, int*, double*) {
  integer k = 0;
  assign(a, k);
  try {
    solutions_container::close_input_file(k);
    return 0;
  } catch (...) {
    return 137;
  }
}

int close_output_file(int, int*, int*, double*) {
  solutions_container::close_output_file();
  return 0;
}

int write_banner(int, int*, int*, double*) {
  file_type& file = quellix_operations::retrieve_output_file();
  text_files::new_line(file);
  text_files::put_line(file, "THE SOLUTIONS");
  return 0;
}

// The stored start system with n polynomials; constraint_error without one.
const standard_complex_poly_systems::poly_sys& start_system_of(integer n) {
  const auto q = quellix_operations::retrieve_start_system();
  require(q != nullptr, "no start system stored");
  require(static_cast<integer>(q->length()) == n, "a start system of another dimension");
  return *q;
}

// 142: start solution i (1 to the product of the degrees) of the stored
// total-degree start system x_k^(d_k) - c_k, k = 1..n = a[0].
int total_degree_solution(int, int* a, int* b, double* c) {
  assignments_with_c_arrays::require_array(a, "a null array a for a start solution");
  const integer n = a[0], i = a[1];
  try {
    namespace tds = total_degree_start_systems;
    const auto& q = start_system_of(n);
    const tds::degrees_vector d = tds::degrees(q);
    require(i >= 1 && static_cast<natural>(i) <= tds::product(d),
            "no start solution of that number");
    const tds::degrees_vector index = lexicographic_root_enumeration::root_map(
        static_cast<natural>(n), static_cast<natural>(i), d);
    return assignments_of_solutions::assign_solution(
               tds::create(tds::root(d, index, tds::coefficients(q))), n, b, c)
               ? 0
               : 142;
  } catch (...) {
    return 142;
  }
}

constexpr double rcond_tolerance = 1.0E-10;

// 143: the next nonsingular choice of the linear-product system after the
// a[1] delivered so far (a[1] = 0 starts anew); a[0] and a[1] are written
// back also on failure.
int next_linear_product_solution(int, int* a, int* b, double* c) {
  assignments_with_c_arrays::require_array(a, "a null array a for a start solution");
  const integer n = a[0], given = a[1];
  try {
    require(quellix_operations::retrieve_start_system() != nullptr, "no start system stored");
    require(given >= 0, "a negative count of start solutions");
    dimension_from_c(n);
    natural i = static_cast<natural>(given);
    link_to_solution ls;
    const bool fail = drivers_to_track_paths::get_next_linear_product_start_solution(
        false, static_cast<natural>(n), i, 0, 0, rcond_tolerance, ls);
    a[0] = n;
    a[1] = static_cast<integer>(i);
    // The enumeration is that of the linear-product module, whose start
    // system need not have the dimension the caller announced.
    if (fail) return 143;
    return assignments_of_solutions::assign_solution(*ls, n, b, c) ? 0 : 143;
  } catch (...) {
    return 143;
  }
}

// 144: choice k = a[1] (from 1) of the linear-product system, rco = 1.
int linear_product_solution(int, int* a, int* b, double* c) {
  assignments_with_c_arrays::require_array(a, "a null array a for a start solution");
  const integer n = a[0], k = a[1];
  try {
    const auto d = total_degree_start_systems::degrees(start_system_of(n));
    require(k >= 1, "no start solution of that number");
    const auto cp = lexicographic_root_enumeration::consecutive_products(d);
    link_to_solution ls;
    if (drivers_to_track_paths::get_lex_linear_product_start_solution(
            false, static_cast<natural>(n), d, cp, static_cast<natural>(k), 0, rcond_tolerance, ls))
      return 144;
    return assignments_of_solutions::assign_solution(*ls, n, b, c) ? 0 : 144;
  } catch (...) {
    return 144;
  }
}

// 145: the next point of dimension n = a[1] of witness set k = a[0] (the
// solution input file for another k), its coordinates placed by the names
// of symbol array 0.
int read_next_witness_point(int, int* a, int* b, double* c) {
  assignments_with_c_arrays::require_array(a, "a null array a for a witness point");
  const integer k = a[0], n = a[1];
  try {
    const auto names = solutions_container::retrieve_symbol_table(0);
    require(names != nullptr && names->length() > 0, "no symbols stored for the witness points");
    dimension_from_c(n);
    const link_to_solution ls = sci::read_next(solutions_container::solution_input_file(k),
                                               static_cast<natural>(n), *names);
    require(assignments_of_solutions::assign_solution(*ls, n, b, c),
            "a witness point of another dimension");
    return 0;
  } catch (...) {
    text_files::put_line("Reading next witness point from set " + std::to_string(k) +
                         " raised exception.");
    return 145;
  }
}

int invalid(int, int*, int*, double*) {
  text_files::put_line("invalid operation");
  return 1;
}

using job_entry = int (*)(int, int*, int*, double*);

constexpr std::array<job_entry, 40> make_table() {
  std::array<job_entry, 40> t{};
  for (job_entry& entry : t) entry = invalid;
  const job_entry container_jobs[] = {
      read_solutions,    write_solutions,  number_of_solutions, dimension_of_solutions,
      retrieve_solution, replace_solution, append_solution,     clear_solutions};
  for (std::size_t k = 0; k < std::size(container_jobs); ++k) t[k] = container_jobs[k];
  const job_entry file_jobs[] = {open_input_file,
                                 create_output_file,
                                 scan_banner,
                                 read_dimensions,
                                 write_dimensions<solution_output_file, 134>,
                                 read_next_solution,
                                 write_next_solution<solution_output_file, 136>,
                                 close_input_file,
                                 close_output_file,
                                 write_banner,
                                 write_dimensions<defined_output_file, 140>,
                                 write_next_solution<defined_output_file, 141>,
                                 total_degree_solution,
                                 next_linear_product_solution,
                                 linear_product_solution,
                                 read_next_witness_point};
  for (std::size_t k = 0; k < std::size(file_jobs); ++k) t[10 + k] = file_jobs[k];
  const job_entry string_jobs[] = {part_length<sss::length>,
                                   part_text<whole>,
                                   part_length<sss::length_intro>,
                                   part_text<intro>,
                                   part_length<sss::length_vector>,
                                   part_text<coordinates>,
                                   diagnostics_length,
                                   part_text<diagnostics>,
                                   append_string,
                                   replace_string};
  for (std::size_t k = 0; k < std::size(string_jobs); ++k) t[30 + k] = string_jobs[k];
  return t;
}

constexpr std::array<job_entry, 40> table = make_table();

}  // namespace

int use_solcon(int job, int* a, int* b, double* c) {
  const auto k = static_cast<unsigned>(job);
  if (k >= table.size()) return invalid(job, a, b, c);
  return table[k](job, a, b, c);
}

}  // namespace quellix
