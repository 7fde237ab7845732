#include "gateway/handle_jobs.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "black_box/black_box_solvers.hpp"
#include "components/witness_sets_io.hpp"
#include "continuation/drivers_for_poly_continuation.hpp"
#include "continuation/pack_continuation_parameters.hpp"
#include "gateway/assignments_with_c_arrays.hpp"
#include "gateway/c_to_quellix.hpp"
#include "gateway/cells_container.hpp"
#include "gateway/exception_lines.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/solutions_container.hpp"
#include "gateway/systems_container.hpp"
#include "gateway/use_c2fac.hpp"
#include "gateway/use_celcon.hpp"
#include "gateway/use_solcon.hpp"
#include "gateway/use_syscon.hpp"
#include "gateway/use_track.hpp"
#include "newton/standard_reporting_root_refiners.hpp"
#include "newton/standard_root_refiners.hpp"
#include "numbers/parse_polynomial_exceptions.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/mixedvol/black_mixed_volume_computations.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"

namespace quellix::handle_jobs {

namespace {

using assignments_with_c_arrays::assign;

// Job 0: a new line, then the menu.
constexpr const char* menu = R"(
General MENU to use Quellix from C :
  0. display this menu;
MENU to move data from Quellix from and to containers :
  1. copy target system to systems container;
  2. copy system in container to target system;
  3. copy start system to systems container;
  4. copy system in container to start system;
  5. copy target solutions to solutions container;
  6. copy solutions in container to target solutions;
  7. copy start solutions to solutions container;
  8. copy solutions in container to start solutions;
  9. validate solutions container using systems container.
MENU to the core operations in Quellix :
 10. displays the menu of available operations;
 11. read target polynomial system;
 12. write target polynomial system;
 13. read start polynomial system;
 14. write start polynomial system;
 15. write start solutions;
 16. solve by homotopy continuation;
 17. write the target solutions;
 18. clear the data in Quellix_Operations;
 19. define the output file.
191. define the output file from a string.
192. close the defined output file.
MENU to the operations in the systems container :
 20. read polynomial system and put in container;
 21. write the polynomial system in the container;
 22. return the dimension of the polynomial system;
 23. initializes the container with a dimension;
 24. return the number of terms in a polynomial;
 25. return a term in a polynomial;
 26. add a term to a polynomial;
 27. the systems container is cleared;
 28. returns the total degree of the system;
 29. clears the symbol table.
MENU to the operations in the solutions container :
 30. read solutions from file and put in container;
 31. write solutions in the container;
 32. return the length of the container;
 33. return the dimension of the solution vectors;
 34. return a solution from the container;
 35. changes a solution in the container;
 36. append a solution to the container;
 37. clears all solutions from the container;
MENU to the monodromy factorization :
 40. displays menu of the factorization operations;
 41. reads a witness set respresented as embedded system;
 42. initialize the sampling machine;
 43. assign coefficient of a slice;
 44. store a random gamma constant in Quellix;
 45. compute a new witness set on the new slices;
 46. swaps slices and solution sets to turn back;
 47. copy embedded system from sampler to systems container;
 48. copy original solutions from sampler to container;
 49. put solutions from monodromy grid in container;
 50. initialize maximum number of monodromy loops;
 51. copy solutions in container to Monodromy_Permutations;
 52. compute permutation by last stored solution list;
 53. update the breakup with a new permutation;
 54. write the current monodromy breakup;
 55. applies the linear trace to certify the decomposition.
 56. returns the diagnostics of the trace grid;
 57. compute the difference in the trace sum for a factor;
 58. find the index of a solution label in a slice;
 59. initialize number of slices in Sampling_Operations;
 60. adds a new slice to Sampling_Operations;
 61. retrieves a slice from Sampling_Operations;
 62. sets target slices to a previously stored set of slices;
 63. completes one loop starting at one solution;
 64. reads one witness set from file;
 65. reads one witness set to file.
MENU for tuning continuation parameters and output settings :
 70. interactive tuning of the continuation parameters;
 71. interactive setting of output level during continuation;
 72. retrieve the values of the continuation parameters;
 73. set the continuation parameters with given values.
ACCESS to the blackbox solver of Quellix :
 76. pass a polynomial as string to the system container;
 77. solves the system in the system container;
MENU for the operations in the cells container :
 80. read a mixed-cell configuration, store in container;
 81. write the mixed-cell configuration in the container;
 82. return the number of cells in the container;
 83. return the dimension of the lifted points;
 84. return number of different supports and occurrences;
 85. return number of different supports and cardinalities;
 86. return point of i-th support at position j;
 87. return inner normal for the i-th cell;
 88. return the number of points in each support of cell i;
 89. return k-th point from j-th list of cell i;
 90. return the mixed volume of the i-th cell;
 91. sets the number of different supports and occurrences;
 92. appends a point to the i-th support;
 93. appends a mixed cell to the cells container;
 94. clears the cells container;
 95. retrieves a mixed cell from the container;
 96. creation of a random coefficient system;
 97. read a random coefficient system, store in container;
 98. writes the random coefficient system;
 99. copy random coefficient system to systems container;
100. copy system in systems container to cells container;
101. create a polyhedral homotopy to solve a random system;
102. solve start system corresponding to a mixed cell;
103. track a path starting at a solution for a mixed cell;
104. copy a target solution to the solutions container.
MENU for incremental read/write of solutions :
130. prompt user for input file for solution and open it;
131. prompt user for output file for solution and create it;
132. scan solution input file for banner SOLUTIONS;
133. read from solution input file dimensions of solutions;
134. write to solution output file dimensions of solutions;
135. read the next solution from solution input file;
136. write the next solution to solution output file;
137. close solution input file;
138. close solution output file;
139. write solution banner to the defined output file;
140. write solution dimensions to the defined output file;
141. write next solution to the defined output file;
142. compute next solution of total degree start system;
143. compute next solution of linear product start system;
144. retrieve a solution of linear product start system.
MENU for operations for track with incremental read/write :
150. read target system without its solutions;
151. read start system without start solutions;
152. create homotopy with random gamma constant;
153. create homotopy with gamma given in c;
154. clear the homotopy;
155. track one solution path with a silent homotopy;
156. track one solution path with a reporting homotopy;
157. writes next solution with diagnostics to defined output;
158. writes a string of characters to the defined output file;
159. writes an integer sequence to the defined output file;
160. writes a sequence of doubles to the defined output file;
161. file name given to read target system without solutions;
162. file name given to read start system without solutions;
163. file name given to read linear-product start system;
MENU for diagonal homotopy implementation :
164. create a cascade homotopy from the stored systems;
165. create a diagonal homotopy from the stored systems;
166. reads first or second witness set from file;
167. resets the input file to read in a witness set;
168. returns dimension of the diagonal homotopy at start;
169. create witness set for polynomial k in container;
170. collapse the diagonal after intersecting witness sets;
171. remove the last slack variable when going down cascade.
MENU for writing solutions to strings :
200. returns size of solution string;
201. returns string representation of a solution;
202. returns size of solution introduction string;
203. returns solution introduction string;
204. returns size of solution vector string;
205. returns solution vector string;
206. returns size of solution diagnostics string;
207. returns solution diagnostics string;
208. append a solution string to the solution container;
209. replace a solution string in the solution container.
)";

int write_menu(int, int*, int*, double*) {
  text_files::put(menu);
  return 0;
}

// ---------------------------------------------------------------------------
// Jobs 1 to 4: copies between the operations state and the systems
// container; a missing source gives the job's own number and changes nothing.

int copy_system(const standard_complex_poly_systems::link_to_poly_sys& source,
                void (*store)(const standard_complex_poly_systems::poly_sys&), int job) {
  if (!source) return job;
  store(*source);
  return 0;
}

int copy_target_system_to_container(int, int*, int*, double*) {
  return copy_system(quellix_operations::retrieve_target_system(), systems_container::initialize,
                     1);
}

int copy_container_to_target_system(int, int*, int*, double*) {
  return copy_system(systems_container::retrieve(), quellix_operations::store_target_system, 2);
}

int copy_start_system_to_container(int, int*, int*, double*) {
  return copy_system(quellix_operations::retrieve_start_system(), systems_container::initialize, 3);
}

int copy_container_to_start_system(int, int*, int*, double*) {
  return copy_system(systems_container::retrieve(), quellix_operations::store_start_system, 4);
}

// ---------------------------------------------------------------------------
// Jobs 5 to 8: copies between the operations state and the solutions
// container; the copies into the container append. An empty source gives
// the job's own number and changes nothing.

int copy_solutions(const standard_complex_solutions::solution_list& source,
                   void (*store)(const standard_complex_solutions::solution_list&), int job) {
  if (generic_lists::is_null(source)) return job;
  store(source);
  return 0;
}

int copy_target_solutions_to_container(int, int*, int*, double*) {
  return copy_solutions(quellix_operations::retrieve_target_solutions(),
                        solutions_container::initialize, 5);
}

int copy_container_to_target_solutions(int, int*, int*, double*) {
  return copy_solutions(solutions_container::retrieve(), quellix_operations::store_target_solutions,
                        6);
}

int copy_start_solutions_to_container(int, int*, int*, double*) {
  return copy_solutions(quellix_operations::retrieve_start_solutions(),
                        solutions_container::initialize, 7);
}

int copy_container_to_start_solutions(int, int*, int*, double*) {
  return copy_solutions(solutions_container::retrieve(), quellix_operations::store_start_solutions,
                        8);
}

// Whether every solution has as many coordinates as the polynomials of p
// have exponents; the line of the first that has not, when there is one.
// Checked before the refiner sizes its workspace by the solutions.
bool fit_the_system(const standard_complex_poly_systems::poly_sys& p,
                    const standard_complex_solutions::solution_list& sols) {
  integer widest = 0;
  for (integer i = p.first(); i <= p.last(); ++i)
    widest = std::max(widest, standard_complex_polynomials::number_of_unknowns(p.unchecked(i)));
  integer k = 0;
  for (const standard_complex_solutions::solution& s : standard_complex_solutions::records(sols)) {
    ++k;
    if (s.n == widest) continue;
    text_files::put_line("solution " + std::to_string(k) + " has " + std::to_string(s.n) +
                         " coordinates, the system " + std::to_string(widest) +
                         " unknowns: no validation");
    return false;
  }
  return true;
}

// Job 9: the solutions of the container refined by Newton's method on the
// system of the systems container, with a report on the output file when
// one is defined; the refined list takes the container's place.
int validate_solutions(int, int*, int*, double*) {
  const auto p = systems_container::retrieve();
  const auto sols = solutions_container::retrieve();
  if (!p || generic_lists::is_null(sols)) return 9;
  if (!fit_the_system(*p, sols)) return 9;
  standard_complex_solutions::solution_list work;
  standard_complex_solutions::copy(sols, work);
  constexpr double epsxa = 1.0e-12, epsfa = 1.0e-12, tolsing = 1.0e-8;
  constexpr natural max = 5;
  natural numit = 0;
  try {
    if (quellix_operations::is_file_defined()) {
      text_files::file_type& file = quellix_operations::retrieve_output_file();
      standard_complex_poly_systems_io::put(file, static_cast<natural>(p->length()), *p);
      standard_root_refiners::reporting_root_refiner(file, *p, work, epsxa, epsfa, tolsing, numit,
                                                     max, false, false);
    } else {
      standard_root_refiners::silent_root_refiner(*p, work, epsxa, epsfa, tolsing, numit, max,
                                                  false);
    }
    solutions_container::clear();
    solutions_container::initialize(work);
  } catch (...) {
    standard_complex_solutions::deep_clear(work);
    throw;
  }
  standard_complex_solutions::deep_clear(work);
  return 0;
}

// Job 77: the black-box solver on the system of the systems container; the
// root count to a[0] and the solutions appended to the solutions container.
int solve_system(int, int* a, int*, double*) {
  const auto p = systems_container::retrieve();
  require(p != nullptr, "no system in the systems container to solve");
  assignments_with_c_arrays::require_array(a, "a null array a for the root count");
  natural rc = 0;
  standard_complex_solutions::solution_list sols;
  try {
    black_box_solvers::solve(*p, rc, sols);
    assign(rc, a);
    solutions_container::initialize(sols);
  } catch (...) {
    standard_complex_solutions::deep_clear(sols);
    throw;
  }
  standard_complex_solutions::deep_clear(sols);
  return 0;
}

// The supports of a mixed volume, checked before one is made: a zero
// polynomial has no support, and the supports lie in as many dimensions as
// the polynomials have exponents, which must be as many as there are
// polynomials. A refusal writes its line and raises constraint_error.
void require_supports(const standard_complex_poly_systems::poly_sys& p) {
  const auto refuse = [](const std::string& line) {
    text_files::put_line(line);
    throw constraint_error(line);
  };
  integer widest = 0;
  for (integer i = p.first(); i <= p.last(); ++i) {
    if (p.unchecked(i).is_null())
      refuse("polynomial " + std::to_string(i) + " is zero: it has no support for a mixed volume");
    widest = std::max(widest, standard_complex_polynomials::number_of_unknowns(p.unchecked(i)));
  }
  if (widest != static_cast<integer>(p.length()))
    refuse("the system has " + std::to_string(p.length()) + " polynomials in " +
           std::to_string(widest) + " unknowns: a mixed volume needs as many of each");
}

// Job 78: the black-box mixed volume of the system of the systems
// container to a[0], and its type of mixture, lifted supports and cells
// into the cells container. The computation moves the container's
// polynomials with equal supports next to each other, in the order of the
// type of mixture; the permutation is not kept. A failure changes nothing.
int mixed_volume(int, int* a, int*, double*) {
  const auto p = systems_container::retrieve();
  require(p != nullptr, "no system in the systems container for its mixed volume");
  assignments_with_c_arrays::require_array(a, "a null array a for the mixed volume");
  require_supports(*p);
  standard_integer_vectors::link_to_vector mix, perm;
  arrays_of_floating_vector_lists::link_to_array_of_lists lifsup;
  floating_mixed_subdivisions::mixed_subdivision cells;
  natural mv = 0;
  black_mixed_volume_computations::black_box_mixed_volume_computation(*p, mix, perm, lifsup, cells,
                                                                      mv);
  assign(mv, a);
  cells_container::initialize(mix, lifsup, cells);
  return 0;
}

// ---------------------------------------------------------------------------
// Jobs 70 to 73: the continuation parameters and the output level.

int tune_continuation_parameters(int, int*, int*, double*) {
  if (quellix_operations::is_file_defined())
    drivers_for_poly_continuation::driver_for_continuation_parameters(
        quellix_operations::retrieve_output_file());
  else
    drivers_for_poly_continuation::driver_for_continuation_parameters();
  return 0;
}

int choose_output_level(int, int*, int*, double*) {
  drivers_for_poly_continuation::driver_for_process_io(quellix_operations::retrieve_output_file());
  return 0;
}

constexpr integer number_of_parameters = 34;

int get_continuation_parameters(int, int*, int*, double* c) {
  assign(pack_continuation_parameters::get(), c);
  return 0;
}

int set_continuation_parameters(int, int*, int*, double* c) {
  standard_floating_vectors::vector v(1, number_of_parameters);
  assign(number_of_parameters, c, v);
  pack_continuation_parameters::set(v);
  return 0;
}

// ---------------------------------------------------------------------------
// Job 76: one polynomial from its text, added to polynomial k of the
// container; a text that does not parse, an index outside the container and
// an unknown that finds no place leave the container as it was. A text
// whose terms need more exponent slots than the budget (terms times the n
// unknowns declared) is refused as the parsing reaches the budget, and one
// after which the container would hold more than the budget, with all it
// holds already, is refused by the container; both with the line of the
// limit on the current output, the container left as it was. A number of
// unknowns beyond 2^20 writes "polynomial <k> declares <n> unknowns; at
// most 1048576 are read" first; a text that the grammar would misread,
// "polynomial <k>, line 1, column 4: " and what is at fault, before the
// job's failure.

int store_polynomial(int, int* a, int* b, double*) {
  assignments_with_c_arrays::require_array(a, "a null array a for a polynomial");
  const integer nc = a[0], n = a[1], k = a[2];
  reading_limits::declared<constraint_error>(n, reading_limits::max_dimension,
                                             "polynomial " + std::to_string(k), "unknowns",
                                             "the number of unknowns of a polynomial from C");
  const std::string s = assignments_with_c_arrays::c_integer_array_to_string(nc, b);
  if (symbol_table::empty()) symbol_table::init(n);
  standard_complex_poly_strings::poly p;
  try {
    p = standard_complex_poly_strings::parse(n, s);
    systems_container::add_poly(k, p);
  } catch (const reading_limits::beyond_exponent_slots& e) {
    text_files::put_line(e.what());
    return 76;
  } catch (const parse_polynomial_exceptions::parse_exception& e) {
    // A refusal that names its place in the text and what to write.
    if (std::string_view(e.what()) != e.name())
      text_files::put_line("polynomial " + std::to_string(k) + ", " + e.what());
    throw;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Jobs 191 and 192: the defined output file; each catches its own failures.

int define_output_file(int, int* a, int* b, double*) {
  try {
    integer nc = 0;
    assign(a, nc);
    quellix_operations::define_output_file(
        assignments_with_c_arrays::c_integer_array_to_string(nc, b));
    return 0;
  } catch (...) {
    text_files::put_line("Exception raised when defining output file from string.");
    return 191;
  }
}

int close_output_file(int, int*, int*, double*) {
  try {
    quellix_operations::close_output_file();
    return 0;
  } catch (...) {
    text_files::put_line("Exception raised when closing defined output file.");
    return 192;
  }
}

// ---------------------------------------------------------------------------
// Job 291: removes symbol a[0] and shrinks the table by one place, but only
// when that place is free: shrinking a full table would drop its last
// symbol, which the polynomials may still use.

int remove_symbol(int, int* a, int*, double*) {
  try {
    integer i = 0;
    assign(a, i);
    require(!symbol_table::empty(), "no symbol table to remove a symbol from");
    symbol_table::remove(i);
    if (symbol_table::number() < symbol_table::maximal_size()) symbol_table::downsize(1);
    return 0;
  } catch (...) {
    text_files::put_line("Exception raised when removing a symbol from the table");
    return 291;
  }
}

// ---------------------------------------------------------------------------
// Job 292: the unknowns named from "zz" among the first n of the symbol
// table (n the polynomials of the container) moved to the end, in the
// system and the table together, and put in the order of their numbers;
// a[0] := their count, -1 for an empty container.

int sort_embed_symbols(int, int* a, int*, double*) {
  try {
    const auto p = systems_container::retrieve();
    if (!p) {
      assign(-1, a);
      return 0;
    }
    const auto n = static_cast<natural>(p->length());
    const natural m = witness_sets_io::count_embed_symbols(n, "zz");
    if (m > 0) witness_sets_io::swap_symbols_to_end(n, m, "zz", *p);
    if (m > 1) witness_sets_io::sort_embed_symbols(n, n - m, m, *p);
    assign(static_cast<integer>(m), a);
    return 0;
  } catch (...) {
    text_files::put_line("Exception raised when sorting the embed symbols");
    return 292;
  }
}

// ---------------------------------------------------------------------------
// The sub-dispatchers and the table.

// The invalid numbers.
int invalid_job(int, int*, int*, double*) { return exception_lines::invalid_operation(); }

using job_entry = int (*)(int, int*, int*, double*);

// A job of the band of fn, handed on with its number less the band's offset.
template <job_entry fn, int offset>
int band_job(int number, int* a, int* b, double* c) {
  return fn(number - offset, a, b, c);
}

int core_job(int number, int*, int*, double*) { return c_to_quellix::c_to_quellix(number - 10); }

template <job_entry fn, int offset>
constexpr void fill(std::array<job_entry, 293>& t, int first, int last) {
  for (int k = first; k <= last; ++k) t[k] = band_job<fn, offset>;
}

// Job 79: a[0] becomes the seed of both generators that the jobs and the
// C functions draw from: the library's (standard_random_numbers) and the C
// library's rand(), which random_complex and new_slices use; so one seed
// gives one run of every job.
int set_seed(int, int* a, int*, double*) {
  assignments_with_c_arrays::require_array(a, "a null array a for a seed");
  standard_random_numbers::set_seed(a[0]);
  std::srand(static_cast<unsigned>(a[0]));
  return 0;
}

constexpr std::array<job_entry, 293> make_table() {
  std::array<job_entry, 293> t{};
  for (job_entry& entry : t) entry = invalid_job;
  t[0] = write_menu;
  t[1] = copy_target_system_to_container;
  t[2] = copy_container_to_target_system;
  t[3] = copy_start_system_to_container;
  t[4] = copy_container_to_start_system;
  t[5] = copy_target_solutions_to_container;
  t[6] = copy_container_to_target_solutions;
  t[7] = copy_start_solutions_to_container;
  t[8] = copy_container_to_start_solutions;
  t[9] = validate_solutions;
  for (int k = 10; k <= 19; ++k) t[k] = core_job;
  fill<use_syscon, 20>(t, 20, 29);
  fill<use_solcon, 30>(t, 30, 37);
  fill<use_c2fac, 40>(t, 40, 65);
  t[70] = tune_continuation_parameters;
  t[71] = choose_output_level;
  t[72] = get_continuation_parameters;
  t[73] = set_continuation_parameters;
  t[76] = store_polynomial;
  t[77] = solve_system;
  t[78] = mixed_volume;
  t[79] = set_seed;
  fill<use_celcon, 80>(t, 80, 104);
  fill<use_solcon, 120>(t, 130, 145);
  fill<use_track, 150>(t, 150, 171);
  t[191] = define_output_file;
  t[192] = close_output_file;
  fill<use_solcon, 170>(t, 200, 209);
  t[291] = remove_symbol;
  t[292] = sort_embed_symbols;
  return t;
}

constexpr std::array<job_entry, 293> table = make_table();

}  // namespace

int handle_jobs(int job, int* a, int* b, double* c) {
  const auto k = static_cast<unsigned>(job);
  if (k >= table.size()) return exception_lines::invalid_operation();
  return table[k](job, a, b, c);
}

}  // namespace quellix::handle_jobs
