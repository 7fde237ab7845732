/*
 * Picks one of 26 local jobs by number from a table, unpacks its arguments from three C arrays,
 * passes them to the sampler, the monodromy state or the containers, and writes the results back
 * into the same arrays. The state that survives between calls lives in those modules, so jobs
 * build on each other. A system and its solutions must be in the containers before job 2 starts
 * the sampler, and job 10 sets up the state that jobs 11 to 18 use. One monodromy step chains job
 * 5 (sample), 11 (store the points), 12 (get the permutation) and 13 (merge groups), with job 15
 * testing the outcome.
 */
#include "gateway/use_c2fac.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "components/monodromy_partitions.hpp"
#include "components/sampling_machine.hpp"
#include "components/witness_sets_io.hpp"
#include "gateway/assignments_with_c_arrays.hpp"
#include "gateway/exception_lines.hpp"
#include "gateway/monodromy_permutations.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/sampling_operations.hpp"
#include "gateway/solutions_container.hpp"
#include "gateway/systems_container.hpp"
#include "numbers/errors.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_system_and_solutions_io.hpp"
#include "vectors/generic_lists.hpp"

namespace quellix {

namespace {

namespace so = sampling_operations;
namespace mp = monodromy_permutations;
using assignments_with_c_arrays::assign;
using assignments_with_c_arrays::require_array;
using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution_list;
using standard_complex_vecvecs::vecvec;

// Element j of a C array, which must be there.
integer element(const int* a, int j) {
  // Only the pointer can be checked: C passes no length, so the caller must supply at least j + 1
  // ints.
  require_array(a, "a null array where a factorization job reads an int");
  return a[j];
}

// A count, index or slot from C, which must not be negative.
natural nonnegative(integer x, const char* what) {
  // Zero passes. There is no upper limit here, so a value that sizes a vector of labels goes
  // through entries instead.
  require(x >= 0, what);
  return x;
}

// A number of entries that the caller passes in b, before it sizes a
// vector: 0 to the ceiling of the readers.
natural entries(integer x, const char* what) {
  return reading_limits::bounded<constraint_error>(x, reading_limits::max_count, what);
}

// The complex number c[0] + c[1] i.
complex_number number_of(const double* c) {
  complex_number z{};
  assign(c, z);
  return z;
}

// The grid slot of section s of the sampling operations: 0 for s = 0,
// else s + 2, held at the largest int (a slot beyond every grid) rather
// than wrapped.
natural slot_of(natural section) {
  if (section == 0) return 0;
  // The comparison comes before the addition, so a sum that does not fit is never formed. Section
  // 3 gives slot 5; slots 1 and 2 are never returned, as they belong to no section.
  return section > std::numeric_limits<natural>::max() - 2 ? std::numeric_limits<natural>::max()
                                                           : section + 2;
}

// Job 40: a line end, then the menu.
constexpr const char* menu = R"(
General MENU to use factorization in Quellix from C :
  0. display this menu;
  1. read an embedding of a polynomial system;
  2. initialize the sampling machine;
  3. assign coefficient of a slice;
  4. store a random gamma constant in Quellix;
  5. compute a new witness set on the new slices;
  6. swaps slices and solution sets to turn back;
  7. copy embedded system from sampler to systems container;
  8. copy original solutions from sampler to container;
  9. copy solutions from monodromy grid in container;
 10. initialize maximum number of monodromy loops;
 11. copy solutions in container to Monodromy_Permutations;
 12. compute permutation by last stored solution list;
 13. update the monodromy breakup with a new permutation;
 14. write the current monodromy breakup;
 15. apply the linear trace to certify the monodromy breakup;
 16. returns the diagnostics of the trace grid;
 17. compute the difference in the trace sum for a factor;
 18. find the index of a solution label in a slice;
 19. initialize number of slices in Sampling_Operations;
 20. adds a new slice to Sampling_Operations;
 21. retrieves a slice from Sampling_Operations;
 22. sets target slices to a previously stored set of slices;
 23. completes one loop starting at one solution;
 24. read a witness set from file, given by name;
 25. writes system and solutions as a witness set to file.
)";

int job0(int*, int*, double*) {
  text_files::put(menu);
  return 0;
}

// ---------------------------------------------------------------------------
// Jobs 41 and 64: a witness set into the containers, the solutions
// appended behind those the container holds.

void store_witness_set(const standard_complex_poly_systems::link_to_poly_sys& lp,
                       solution_list& sols, natural dim, int* a, int* b) {
  // The list is freed on both paths, so callers must not use sols afterwards. Nothing is written
  // to a or b until both containers have taken their data, so a failure leaves the caller's arrays
  // as they were.
  try {
    systems_container::initialize(*lp);
    solutions_container::initialize(sols);
  } catch (...) {
    standard_complex_solutions::deep_clear(sols);
    throw;
  }
  a[0] = lp->last();
  b[0] = dim;
  // The length has to be taken before the deep_clear below, which empties the list.
  b[1] = generic_lists::length_of(sols);
  standard_complex_solutions::deep_clear(sols);
}

// Both arrays are checked before the dialogue starts, so a null one fails before the user is asked
// for input.
int job1(int* a, int* b, double*) {
  require_array(a, "a null array a for the equations of a witness set");
  require_array(b, "a null array b for the dimension and degree of a witness set");
  standard_complex_poly_systems::link_to_poly_sys lp;
  solution_list sols;
  natural dim = 0;
  witness_sets_io::standard_read_embedding(lp, sols, dim);
  store_witness_set(lp, sols, dim, a, b);
  return 0;
}

// The file is closed also when the reading fails.
int job24(int* a, int* b, double*) {
  const integer nc = element(a, 0);
  require_array(b, "a null array b for the name and the sizes of a witness set");
  // The array b is input and output: the name is copied into a string first, because b[0] and b[1]
  // are later overwritten with the dimension and the degree. Even for a name of one character, b
  // needs room for two ints.
  const std::string name = assignments_with_c_arrays::c_integer_array_to_string(nc, b);
  text_files::file_type file;
  text_files::open(file, text_files::file_mode::in_file, name);
  standard_complex_poly_systems::link_to_poly_sys lp;
  solution_list sols;
  natural dim = 0;
  try {
    witness_sets_io::standard_read_embedding(file, lp, sols, dim);
  } catch (...) {
    text_files::close(file);
    throw;
  }
  // The file is closed before the containers are touched, so a failure while storing cannot leave
  // it open.
  text_files::close(file);
  store_witness_set(lp, sols, dim, a, b);
  return 0;
}

int job25(int* a, int* b, double*) {
  const integer nc = element(a, 0);
  const std::string name = assignments_with_c_arrays::c_integer_array_to_string(nc, b);
  const auto p = systems_container::retrieve();
  // Tested before the file is created, so an empty systems container does not leave a new file
  // behind.
  require(p != nullptr, "no system in the systems container to write as a witness set");
  text_files::file_type file;
  text_files::create(file, text_files::file_mode::out_file, name);
  standard_system_and_solutions_io::put(file, *p, solutions_container::retrieve());
  text_files::close(file);
  return 0;
}

// ---------------------------------------------------------------------------
// Jobs 42 to 48: the sampling operations.

int job2(int* a, int*, double*) {
  const natural dim = nonnegative(element(a, 0), "a negative dimension for the sampler");
  const auto p = systems_container::retrieve();
  require(p != nullptr, "no system in the systems container for the sampler");
  // Takes the system and the solutions as the containers hold them now. Since jobs 1 and 24 append
  // solutions, points left from an earlier witness set would be passed along too.
  so::initialize(*p, solutions_container::retrieve(), dim);
  return 0;
}

int job3(int* a, int* b, double* c) {
  const integer i = element(a, 0), j = element(b, 0);
  so::assign_slice(number_of(c), i, j);
  return 0;
}

int job4(int* a, int*, double* c) {
  const integer i = element(a, 0);
  so::store_gamma(number_of(c), i);
  return 0;
}

int job5(int*, int*, double*) {
  so::sample();
  return 0;
}

int job6(int*, int*, double*) {
  so::swap_slices();
  return 0;
}

// Only the system moves here; the solutions container keeps its list until job 8 replaces it.
int job7(int*, int*, double*) {
  systems_container::initialize(sampling_machine::embedded_system());
  return 0;
}

int job8(int*, int*, double*) {
  // Initializing appends to what the container holds, so without this clear the witness points
  // would end up behind the old solutions.
  solutions_container::clear();
  solutions_container::initialize(so::retrieve_first_solutions());
  return 0;
}

// ---------------------------------------------------------------------------
// Jobs 49 to 58: the monodromy state.

int job9(int* a, int*, double*) {
  const natural slot = nonnegative(element(a, 0), "a negative grid slot");
  solution_list copy;
  // The copy is made before the container is cleared, so a slot that cannot be retrieved leaves
  // the container's solutions in place. The local list is then freed on success and on failure
  // alike.
  standard_complex_solutions::copy(mp::retrieve(slot), copy);
  try {
    solutions_container::clear();
    solutions_container::initialize(copy);
  } catch (...) {
    standard_complex_solutions::deep_clear(copy);
    throw;
  }
  standard_complex_solutions::deep_clear(copy);
  return 0;
}

// The number of points given here is the bound that job 13 later holds permutations to, so it
// should agree with the number of solutions that job 11 stores.
int job10(int* a, int* b, double*) {
  const natural n = nonnegative(element(a, 0), "a negative number of monodromy loops");
  const natural d = nonnegative(element(b, 0), "a negative number of witness points");
  const natural k = nonnegative(element(b, 1), "a negative dimension of a witness set");
  mp::initialize(n, d, k);
  return 0;
}

int job11(int*, int*, double*) {
  mp::store(solutions_container::retrieve());
  return 0;
}

int job12(int*, int* b, double*) {
  require_array(b, "a null array b for a permutation");
  // No length is passed back: b must have room for one int per witness point, the number given to
  // job 10.
  assign(mp::permutation(), b);
  return 0;
}

int job13(int* a, int* b, double*) {
  const integer n = element(a, 0);
  // The permutation names the witness points: its length is checked
  // against them before the vector is made.
  const natural points = mp::witness_points();
  // With 4 witness points and n = 5 this prints "a permutation of 5 entries for 4 witness points";
  // the throw then makes the dispatcher print its own line and return 53. A shorter permutation,
  // even an empty one, passes this test.
  if (n < 0 || n > points) {
    const std::string line = "a permutation of " + std::to_string(n) + " entries for " +
                             std::to_string(points) + " witness points";
    text_files::put_line(line);
    throw constraint_error(line);
  }
  standard_natural_vectors::vector p(1, n);
  assign(n, b, p);
  natural nf0 = 0, nf1 = 0;
  mp::update_decomposition(p, nf0, nf1);
  // a[0] held the length of the permutation and is overwritten, so a caller that loops must set it
  // again before each call. The array needs two ints although only one is read.
  a[0] = nf0;
  a[1] = nf1;
  return 0;
}

int job14(int*, int*, double*) {
  // Without a decomposition the output file is not even asked for, and the job still succeeds.
  const auto deco = mp::decomposition();
  if (deco) monodromy_partitions::write_factors(quellix_operations::retrieve_output_file(), *deco);
  return 0;
}

int job15(int* a, int*, double*) {
  require_array(a, "a null array a for the certification");
  // The verdict is in a[0] alone. The return value is 0 for a breakup that is not certified too,
  // since it only tells that the test ran.
  a[0] = mp::certify_with_linear_trace() ? 1 : 0;
  return 0;
}

int job16(int*, int*, double* c) {
  require_array(c, "a null array c for the diagnostics of the trace grid");
  // The locals keep c unchanged when the diagnostics fail.
  double e = 0.0, d = 0.0;
  mp::trace_grid_diagnostics(e, d);
  c[0] = e;
  c[1] = d;
  return 0;
}

int job17(int* a, int* b, double* c) {
  const integer n = element(a, 0);
  require_array(c, "a null array c for a trace sum difference");
  // The count is limited before the vector is allocated, so an absurd n fails as an exception of
  // this job instead of asking for a huge block.
  standard_natural_vectors::vector f(1, entries(n, "the number of labels"));
  assign(n, b, f);
  c[0] = mp::trace_sum_difference(f);
  return 0;
}

int job18(int* a, int* b, double*) {
  const integer label = element(a, 0);
  const natural slot = nonnegative(element(a, 1), "a negative grid slot");
  require_array(b, "a null array b for the position of a label");
  b[0] = mp::in_slice(label, slot);
  return 0;
}

// ---------------------------------------------------------------------------
// Jobs 59 to 63: the table of sections and the loops between them.

int job19(int* a, int*, double*) {
  so::initialize_slices(nonnegative(element(a, 0), "a negative number of sections"));
  return 0;
}

// The k slices of n + 1 coefficients each in the 2 k (n + 1) doubles of
// v, slice after slice, each coefficient as (re, im); new vectors.
vecvec convert_to_hyperplanes(const double* v, natural k, natural n) {
  // The pointer runs on across slices. With k = 2 and n = 1, v holds 8 doubles: slice 1 takes
  // v[0..3] and slice 2 takes v[4..7]. With k = 0 nothing is read, so v may then be null.
  vecvec s(1, k);
  const double* next = v;
  for (integer r = 1; r <= k; ++r) {
    auto slice = std::make_shared<standard_complex_vectors::vector>(0, n);
    for (complex_number& z : *slice) {
      z = complex_number{next[0], next[1]};
      next += 2;
    }
    s(r) = std::move(slice);
  }
  return s;
}

// Twice the number of coefficients of the slices of s.
std::int64_t doubles_of(const vecvec& s) {
  std::int64_t m = 0;
  // Absent slices are skipped here exactly as in convert_to_coefficients. The two must stay in
  // step, because job 21 relies on this count to keep the writes within the caller's m doubles.
  for (const auto& slice : s)
    if (slice) m += 2 * static_cast<std::int64_t>(slice->length());
  return m;
}

// The coefficients of s into c[0..m-1], slice after slice, each as (re,
// im).
void convert_to_coefficients(const vecvec& s, double* c) {
  for (const auto& slice : s) {
    if (!slice) continue;
    for (const complex_number& z : *slice) {
      c[0] = z.re;
      c[1] = z.im;
      c += 2;
    }
  }
}

int job20(int* a, int*, double* c) {
  require_array(a, "a null array a for the size of a slice set");
  const integer m = a[0];
  const natural k = nonnegative(a[1], "a negative number of slices");
  const natural n = nonnegative(a[2], "a negative number of unknowns");
  // For k = 2 and n = 3, m must be 16. The product is formed in 64 bits, where it fits for all
  // 32-bit k and n; in 32 bits, k = 65536 and n = 32767 would wrap to 0 and match m = 0. Once this
  // holds, m = 0 means k = 0, which is why c may be null then.
  require(static_cast<std::int64_t>(m) == 2 * static_cast<std::int64_t>(k) * (n + std::int64_t{1}),
          "the doubles of a slice set are not 2 k (n + 1)");
  if (m > 0) require_array(c, "a null array c for a slice set");
  so::add_slices(convert_to_hyperplanes(c, k, n));
  return 0;
}

// Only a[0] is read of a.
int job21(int* a, int* b, double* c) {
  const integer m = element(a, 0);
  const natural i = nonnegative(element(b, 0), "a negative section");
  const auto s = so::retrieve_slices(i);
  // A section that is not there gives 0 and leaves c untouched, so the result alone does not tell
  // the caller whether coefficients were written.
  if (!s) return 0;
  require(static_cast<std::int64_t>(m) == doubles_of(*s),
          "the doubles asked for are not twice the coefficients of the section");
  if (m > 0) require_array(c, "a null array c for a slice set");
  convert_to_coefficients(*s, c);
  return 0;
}

int job22(int* a, int*, double*) {
  so::set_target_slices(nonnegative(element(a, 0), "a negative section"));
  return 0;
}

int job23(int* a, int* b, double*) {
  require_array(a, "a null array a for the sections of a loop");
  const natural start = nonnegative(a[0], "a negative start section");
  const natural target = nonnegative(a[1], "a negative target section");
  const integer label = element(b, 0);
  // Sections and grid slots are numbered differently, so both ends are translated. For start 0,
  // target 1 and label 2, the point labelled 2 is looked up in slot 0, tracked to section 1 and
  // matched against the points in slot 3.
  const auto x = mp::retrieve(label, slot_of(start));
  require(x != nullptr, "no point of that label on the start section");
  const auto y = so::sample_loop(start, target, x);
  // b[0] changes from the start label to the label reached, so repeated calls can follow a point
  // around without resetting it. It keeps the start label when the job fails.
  b[0] = mp::match(*y, slot_of(target), 1.0E-8);
  return 0;
}

// ---------------------------------------------------------------------------
// The table: a job, the line for an exception of it and its result then;
// jobs 40, 45 and 46 have no handler of their own.

struct job_entry {
  // Every job takes all three arrays, used or not, so that one pointer type fits the whole table.
  int (*run)(int* a, int* b, double* c);
  const char* failure;
  int code;
};

// The position in the table is the local job number, so entries must not be reordered. A null
// failure line means that exceptions of the job pass through to the caller of the dispatcher.
constexpr std::array<job_entry, 26> table = {{
    {job0, nullptr, 0},
    {job1, "Exception raised when reading witness set.", 41},
    {job2, "Exception raised when initializing sampling machine.", 42},
    {job3, "Exception raised when assigning gamma constant.", 43},
    {job4, "Exception raised when storing gamma constant.", 44},
    {job5, nullptr, 0},
    {job6, nullptr, 0},
    {job7, "Exception raised when copying from sampler to container.", 47},
    {job8, "Exception raised when copying first solutions to container.", 48},
    {job9, "Exception when copying from grid to container.", 59},
    {job10, "Exception when initializing Monodromy_Permutations.", 50},
    {job11, "Exception when storing solutions to Monodromy_Permutations.", 51},
    {job12, "Exception when computing a monodromy permutation.", 52},
    {job13, "Exception raised when updating with permutation", 53},
    {job14, "Exception raised when writing the decomposition.", 54},
    {job15, "Exception raised when applying linear trace test.", 55},
    {job16, "Exception when returning diagnostics from trace grid.", 56},
    {job17, "Exception when comparing trace sum differences.", 57},
    {job18, "Exception when finding index of a solution label.", 58},
    {job19, "Exception when initializing slices in Sampling_Operations", 59},
    {job20, "Exception when adding new slice to Sampling_Operations", 60},
    {job21, "Exception when returning coefficients of a slice.", 61},
    {job22, "Exception raised when setting target slices.", 62},
    {job23, "Exception raised when sampling one loop.", 63},
    {job24, "Exception when reading witness set from file.", 64},
    {job25, "Exception when writing witness set to file.", 65},
}};

}  // namespace

int use_c2fac(int job, int* a, int* b, double* c) {
  // As unsigned, a negative job becomes a huge number (-1 becomes 4294967295), so the single
  // comparison below rejects both ends of the range.
  const auto k = static_cast<unsigned>(job);
  if (k >= table.size()) return exception_lines::invalid_operation();
  const job_entry& entry = table[k];
  if (entry.failure == nullptr) return entry.run(a, b, c);
  try {
    return entry.run(a, b, c);
  } catch (...) {
    // The exception ends here, whatever its type, and its own message is not printed; the caller
    // sees only this fixed line and the code from the table.
    text_files::put_line(entry.failure);
    return entry.code;
  }
}

}  // namespace quellix
