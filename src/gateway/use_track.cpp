#include "gateway/use_track.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "components/extrinsic_diagonal_homotopies.hpp"
#include "components/extrinsic_diagonal_solvers.hpp"
#include "components/hypersurface_witness_sets_io.hpp"
#include "components/witness_sets.hpp"
#include "continuation/single_path_tracker.hpp"
#include "continuation/standard_continuation_data_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "gateway/assignments_of_solutions.hpp"
#include "gateway/assignments_with_c_arrays.hpp"
#include "gateway/exception_lines.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/quellix_operations_io.hpp"
#include "gateway/solutions_container.hpp"
#include "gateway/systems_container.hpp"
#include "numbers/errors.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/text_files.hpp"

namespace quellix {

namespace {

using assignments_with_c_arrays::require_array;
using standard_complex_solutions::link_to_solution;
using standard_complex_solutions::solution_list;
using text_files::file_type;
namespace qo = quellix_operations;
namespace qoi = quellix_operations_io;

int invalid(int, int*, int*, double*) { return exception_lines::invalid_operation(); }

// ---------------------------------------------------------------------------
// Jobs 0 to 4: the systems of the operations state and their homotopy.

int read_target_system(int, int*, int*, double*) {
  qoi::read_target_system_without_solutions();
  return 0;
}

int read_start_system(int, int*, int*, double*) {
  qoi::read_start_system_without_solutions();
  return 0;
}

int create_homotopy(int, int*, int*, double*) {
  qo::create_homotopy();
  return 0;
}

int create_homotopy_with_gamma(int, int*, int*, double* c) {
  standard_complex_numbers::complex_number gamma{};
  assignments_with_c_arrays::assign(c, gamma);
  qo::create_homotopy(gamma);
  return 0;
}

int clear_homotopy(int, int*, int*, double*) {
  standard_homotopy::clear();
  return 0;
}

// ---------------------------------------------------------------------------
// Jobs 5 and 6: one path from the start solution of b and c, tracked from
// t = 0; its four counters to a[0..3], the end point to b[0] and c (re t
// and the length of the path in c[0], c[1]), also after a crash, which
// gives the job's number. A missing homotopy is such a crash.

template <single_path_tracker::tracked_path (*Track)(const link_to_solution&), int failed>
int track_path(int, int* a, int* b, double* c) {
  const link_to_solution s = assignments_of_solutions::convert_to_solution(b, c);
  require_array(a, "a null array a for the counters of a path");
  const single_path_tracker::tracked_path r = Track(s);
  a[0] = static_cast<integer>(r.steps);
  a[1] = static_cast<integer>(r.failures);
  a[2] = static_cast<integer>(r.iterations);
  a[3] = static_cast<integer>(r.systems);
  assignments_of_solutions::assign_solution(*s, b, c);
  return r.crashed ? failed : 0;
}

single_path_tracker::tracked_path reporting(const link_to_solution& s) {
  return single_path_tracker::reporting_path_tracker(qo::retrieve_output_file(), s);
}

// Job 7: path a[4] with its counters a[0..3], its class against 1e-12 and
// 1e-8 and the solution of b and c, whose t is (re t, length of the path),
// written on the output file with t real.
int write_next_solution_with_diagnostics(int, int* a, int* b, double* c) {
  const link_to_solution s = assignments_of_solutions::convert_to_solution(b, c);
  require_array(a, "a null array a for the counters of a path");
  const double length = s->t.im;
  for (int i = 0; i < 5; ++i) require(a[i] >= 0, "a negative counter of a path");
  const auto counter = [a](int i) { return static_cast<natural>(a[i]); };
  file_type& file = qo::retrieve_output_file();
  standard_continuation_data_io::write_statistics(file, counter(4), counter(0), counter(1),
                                                  counter(2), counter(3));
  natural failures = 0, regulars = 0, singulars = 0;
  (void)standard_continuation_data_io::write_diagnostics(file, *s, 1.0E-12, 1.0E-8, failures,
                                                         regulars, singulars);
  s->t.im = 0.0;
  standard_continuation_data_io::write_solution(file, *s, length);
  return 0;
}

// ---------------------------------------------------------------------------
// Jobs 8 to 10: n = a[0] characters of b, ints of b or doubles of c on the
// output file, with no line end; nothing for n <= 0.

integer count_of(const int* a) {
  require_array(a, "a null array a for the number of values");
  return a[0];
}

int write_string(int, int* a, int* b, double*) {
  const integer n = count_of(a);
  if (n <= 0) return 0;
  text_files::put(qo::retrieve_output_file(),
                  assignments_with_c_arrays::c_integer_array_to_string(n, b));
  return 0;
}

int write_integers(int, int* a, int* b, double*) {
  const integer n = count_of(a);
  if (n <= 0) return 0;
  require_array(b, "a null array b of integers to write");
  std::string line = std::to_string(b[0]);
  for (integer i = 1; i < n; ++i) line += ' ' + std::to_string(b[i]);
  text_files::put(qo::retrieve_output_file(), line);
  return 0;
}

int write_doubles(int, int* a, int*, double* c) {
  const integer n = count_of(a);
  if (n <= 0) return 0;
  require_array(c, "a null array c of doubles to write");
  file_type& file = qo::retrieve_output_file();
  for (integer i = 0; i < n; ++i) {
    if (i > 0) text_files::put(file, " ");
    standard_floating_numbers_io::put(file, c[i]);
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Jobs 11 to 13: the systems from the file named by the a[0] codes of b (an
// empty name for a[0] <= 0, which fails at opening like a missing file).

std::string file_name(const int* a, const int* b) {
  return assignments_with_c_arrays::c_integer_array_to_string(std::max(count_of(a), 0), b);
}

void opening_failed(const std::string& name, const char* system) {
  text_files::put_line("Exception raised when opening " + name + " for " + system + " system.");
}

// Jobs 11 and 12: the system read by read, else the line and failed.
template <void (*Read)(const std::string&), int failed>
int read_named(int, int* a, int* b, double*) {
  const std::string name = file_name(a, b);
  try {
    Read(name);
    return 0;
  } catch (...) {
    opening_failed(name, failed == 161 ? "target" : "start");
    return failed;
  }
}

int read_named_linear_product(int, int* a, int* b, double*) {
  const std::string name = file_name(a, b);
  try {
    return qoi::read_linear_product_start_system(name) ? 163 : 0;
  } catch (...) {
    opening_failed(name, "start");
    return 13;
  }
}

// ---------------------------------------------------------------------------
// Jobs 14 to 18: the cascade and the diagonal homotopy, the witness sets
// they start from and the top dimension of the diagonal cascade.

int create_cascade_homotopy(int, int*, int*, double*) {
  qo::create_cascade_homotopy();
  return 0;
}

int create_diagonal_homotopy(int, int* a, int* b, double*) {
  integer da = 0, db = 0;
  assignments_with_c_arrays::assign(a, da);
  assignments_with_c_arrays::assign(b, db);
  try {
    qo::create_diagonal_homotopy(da, db);
    return 0;
  } catch (...) {
    text_files::put_line("Exception raised when creating a diagonal homotopy.");
    return 15;
  }
}

int read_witness_set(int, int* a, int* b, double*) {
  require_array(a, "a null array a for a witness set");
  const integer k = a[0];
  if (k != 1 && k != 2) {
    text_files::put_line("Wrong value on input : " + std::to_string(k));
    return 16;
  }
  require_array(b, "a null array b for a witness set");
  try {
    natural n = 0, dim = 0, deg = 0;
    bool fail = true;
    qoi::read_witness_set_for_diagonal_homotopy(k, n, dim, deg, fail);
    if (fail) return 16;
    a[0] = static_cast<integer>(n);
    b[0] = static_cast<integer>(dim);
    b[1] = static_cast<integer>(deg);
    return 0;
  } catch (...) {
    text_files::put_line("Exception raised when reading a witness set.");
    return 16;
  }
}

int reset_witness_file(int, int* a, int* b, double*) {
  integer k = 0;
  assignments_with_c_arrays::assign(a, k);
  require_array(b, "a null array b for a witness set");
  try {
    natural deg = 0, dim = 0;
    bool fail = true;
    qoi::reset_witness_input_file(k, deg, dim, fail);
    if (fail) return 17;
    b[0] = static_cast<integer>(deg);
    b[1] = static_cast<integer>(dim);
    return 0;
  } catch (...) {
    text_files::put_line("Exception raised when resetting input file for witness set " +
                         std::to_string(k) + ".");
    return 17;
  }
}

// The larger dimension first: the unknowns and the dimension of that set
// make the top dimension, with the other dimension.
int top_diagonal_dimension(int, int* a, int* b, double*) {
  require_array(a, "a null array a for the cascade dimension");
  require_array(b, "a null array b for the cascade dimension");
  integer na = a[0], nb = a[1], da = b[0], db = b[1];
  try {
    // Within the ceilings no sum or product of the formula leaves an int,
    // and a set cannot have more dimensions than its unknowns.
    constexpr integer most = reading_limits::max_dimension;
    require(reading_limits::within(na, most) && reading_limits::within(nb, most) &&
                reading_limits::within(da, na) && reading_limits::within(db, nb),
            "a count for a cascade out of range");
    if (da < db) {
      std::swap(na, nb);
      std::swap(da, db);
    }
    const auto nat = [](integer x) { return static_cast<natural>(x); };
    a[0] = static_cast<integer>(
        extrinsic_diagonal_homotopies::cascade_dimension(nat(na), nat(nb), nat(da), nat(db)));
    return 0;
  } catch (...) {
    text_files::put_line("Exception raised when computing cascade dimension.");
    return 18;
  }
}

// ---------------------------------------------------------------------------
// Job 19: the file is made before the witness set is computed, so a failure
// of the computation leaves it empty; it is closed either way. The root
// finder's own failure (accuracy not reached) gives 19 after the witness
// set and the verdict were written; so does a witness point off the curve.
// The inputs in a are read before the job's own handler, as in every job of
// the band; a null a reaches the gateway's.
int hypersurface_witness_set(int, int* a, int* b, double*) {
  require_array(a, "a null array a for the witness set of a hypersurface");
  const integer k = a[0], n = a[1];
  try {
    require(1 <= k && k <= systems_container::dimension(), "no polynomial of that number");
    require(n >= 1, "no file name");
    require_array(b, "a null array b for the name of the file");
    const std::string name = assignments_with_c_arrays::c_integer_array_to_string(n, b);
    text_files::file_type file;
    text_files::create(file, text_files::file_mode::out_file, name);
    const bool fail = hypersurface_witness_sets_io::call_root_finder(
        file, systems_container::retrieve_poly(k), false, 1.0E-10);
    text_files::close(file);
    return fail ? 19 : 0;
  } catch (...) {
    text_files::put_line("Exception raised at hypersurface witness set computation.");
    return 19;
  }
}

// ---------------------------------------------------------------------------
// Jobs 20 and 21 make the new system and the new solutions apart from the
// containers and put both in only when both are made: a failure leaves the
// containers as they were.

standard_complex_poly_systems::link_to_poly_sys stored_system() {
  const auto p = systems_container::retrieve();
  require(p != nullptr, "no system in the systems container");
  return p;
}

solution_list stored_solutions() {
  const solution_list sols = solutions_container::retrieve();
  require(!generic_lists::is_null(sols), "no solutions in the solutions container");
  return sols;
}

// The containers take p and sols, which are released.
void replace_containers(const standard_complex_poly_systems::poly_sys& p, solution_list& sols) {
  systems_container::clear();
  systems_container::initialize(p);
  solutions_container::clear();
  solutions_container::initialize(sols);
  standard_complex_solutions::deep_clear(sols);
}

int collapse_diagonal(int, int* a, int*, double*) {
  require_array(a, "a null array a for the collapse of the diagonal");
  const integer k = a[0], d = a[1];
  solution_list sols;
  try {
    require(k >= 0 && d >= 0, "a negative count of slack unknowns");
    const auto p = stored_system();
    standard_complex_solutions::copy(stored_solutions(), sols);
    standard_complex_poly_systems::link_to_poly_sys cp;
    extrinsic_diagonal_solvers::collapse_system(*p, sols, static_cast<natural>(k),
                                                static_cast<natural>(d), cp);
    replace_containers(*cp, sols);
    return 0;
  } catch (...) {
    standard_complex_solutions::deep_clear(sols);
    text_files::put_line("Exception raised at collapsing of extrinsic diagonal.");
    return 20;
  }
}

int remove_last_slack(int, int* a, int*, double*) {
  integer k = 0;
  assignments_with_c_arrays::assign(a, k);
  if (k <= 0) return 0;
  solution_list sols;
  try {
    const auto p = stored_system();
    sols = witness_sets::removed_component(stored_solutions());
    const auto q = witness_sets::remove_embedding1(*p, 1);
    replace_containers(q, sols);
    return 0;
  } catch (...) {
    standard_complex_solutions::deep_clear(sols);
    text_files::put_line("Exception raised when removing last slack variable.");
    return 21;
  }
}

using job_entry = int (*)(int, int*, int*, double*);

constexpr std::array<job_entry, 22> table = {
    read_target_system,
    read_start_system,
    create_homotopy,
    create_homotopy_with_gamma,
    clear_homotopy,
    track_path<single_path_tracker::silent_path_tracker, 5>,
    track_path<reporting, 6>,
    write_next_solution_with_diagnostics,
    write_string,
    write_integers,
    write_doubles,
    read_named<qoi::read_target_system_without_solutions, 161>,
    read_named<qoi::read_start_system_without_solutions, 12>,
    read_named_linear_product,
    create_cascade_homotopy,
    create_diagonal_homotopy,
    read_witness_set,
    reset_witness_file,
    top_diagonal_dimension,
    hypersurface_witness_set,
    collapse_diagonal,
    remove_last_slack};

}  // namespace

int use_track(int job, int* a, int* b, double* c) {
  const auto k = static_cast<unsigned>(job);
  if (k >= table.size()) return invalid(job, a, b, c);
  return table[k](job, a, b, c);
}

}  // namespace quellix
