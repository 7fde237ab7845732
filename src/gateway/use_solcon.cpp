#include "gateway/use_solcon.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "gateway/assignments_of_solutions.hpp"
#include "gateway/assignments_with_c_arrays.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/solutions_container.hpp"
#include "numbers/text_files.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "solutions/standard_solution_strings.hpp"

namespace quellix {

namespace {

using assignments_with_c_arrays::assign;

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
  assignments_of_solutions::assign_solution(*ls, b, c);
  return 0;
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

int invalid(int, int*, int*, double*) {
  text_files::put_line("invalid operation");
  return 1;
}

using job_entry = int (*)(int, int*, int*, double*);

// Local 10 to 25 (the solution files) answer as invalid numbers until they
// are built.
constexpr std::array<job_entry, 40> make_table() {
  std::array<job_entry, 40> t{};
  for (job_entry& entry : t) entry = invalid;
  const job_entry container_jobs[] = {
      read_solutions,    write_solutions,  number_of_solutions, dimension_of_solutions,
      retrieve_solution, replace_solution, append_solution,     clear_solutions};
  for (std::size_t k = 0; k < std::size(container_jobs); ++k) t[k] = container_jobs[k];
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
