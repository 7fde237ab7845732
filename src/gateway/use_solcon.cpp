#include "gateway/use_solcon.hpp"

#include <array>

#include "gateway/assignments_of_solutions.hpp"
#include "gateway/assignments_with_c_arrays.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/solutions_container.hpp"
#include "numbers/text_files.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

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

int invalid(int, int*, int*, double*) {
  text_files::put_line("invalid operation");
  return 1;
}

using job_entry = int (*)(int, int*, int*, double*);

// Local 10 to 25 (the solution files) and 30 to 39 (the solution strings)
// answer as invalid numbers until they are built.
constexpr std::array<job_entry, 40> make_table() {
  std::array<job_entry, 40> t{};
  for (job_entry& entry : t) entry = invalid;
  const job_entry container_jobs[] = {
      read_solutions,    write_solutions,  number_of_solutions, dimension_of_solutions,
      retrieve_solution, replace_solution, append_solution,     clear_solutions};
  for (std::size_t k = 0; k < std::size(container_jobs); ++k) t[k] = container_jobs[k];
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
