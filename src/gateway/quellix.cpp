// The C functions of the other jobs of the gateway.
#include "gateway/quellix.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "gateway/c_wrapper_support.hpp"
#include "gateway/monodromy_permutations.hpp"
#include "gateway/use_c2qlx.h"
#include "numbers/text_files.hpp"

namespace {

using quellix::c_wrapper_support::with_codes;

// For jobs that take no arguments: all three array pointers are null, so this must not be used for
// a job that reads or writes an array.
int run(int job) { return use_c2qlx(job, nullptr, nullptr, nullptr); }

// A job with a = &x.
int on(int job, int x) { return use_c2qlx(job, &x, nullptr, nullptr); }

// A job with a = &x and a text of n characters in b.
int named(int job, int n, const char* s) { return with_codes(job, &n, n, s); }

// Jobs 41, 64 and 166: a = n (set to first before the call), b a local
// array holding the codes of s (m of them, at least 2 places), and after
// the call *dim := b[0], *deg := b[1].
int witness_set_job(int job, int first, int m, const char* s, int* n, int* dim, int* deg) noexcept {
  // The function is noexcept and called from C functions, so a failed allocation must not escape.
  // It is reported by returning the job number as a nonzero code.
  try {
    // At least two places are needed because b[0] and b[1] are read after the call. Jobs 41 and
    // 166 pass m = 0 and still get two zeros.
    std::vector<int> b(static_cast<std::size_t>(std::max(m, 2)), 0);
    // The cast fixes the sign on every platform, whatever plain char is: 'A' gives 65 and the byte
    // 0xE9 gives -23. With a null s the codes stay 0.
    for (int i = 0; i < m && s != nullptr; ++i) b[i] = static_cast<signed char>(s[i]);
    if (n != nullptr) *n = first;
    const int result = use_c2qlx(job, n, b.data(), nullptr);
    // These are copied whatever the result was. If the job stored nothing, they still hold the
    // zeros or character codes put in above, so callers should test the result before using dim
    // and deg.
    if (dim != nullptr) *dim = b[0];
    if (deg != nullptr) *deg = b[1];
    return result;
  } catch (...) {
    return job;
  }
}

// Jobs 155 and 156: a local 4 ints for the path's counters, b = [n, *m].
int track_path(int job, int n, int* m, double* sol, int* nbstep, int* nbfail, int* nbiter,
               int* nbsyst) {
  // Starting from zeros gives the caller defined counters even if the job stops before writing
  // them.
  int a[4] = {0, 0, 0, 0};
  // The second entry carries the multiplicity in and out: *m is read here and replaced from b[1]
  // after the call. A null m sends 0.
  int b[2] = {n, m != nullptr ? *m : 0};
  const int result = use_c2qlx(job, a, b, sol);
  // The order of these pointers must match the order of the counters in a, since entry k goes to
  // pointer k. Null pointers are skipped, so a caller may ask for only some of them.
  int* counts[4] = {nbstep, nbfail, nbiter, nbsyst};
  for (int k = 0; k < 4; ++k)
    if (counts[k] != nullptr) *counts[k] = a[k];
  if (m != nullptr) *m = b[1];
  return result;
}

}  // namespace

extern "C" {

int copy_target_system_to_container(void) { return run(1); }
int copy_container_to_target_system(void) { return run(2); }
int copy_start_system_to_container(void) { return run(3); }
int copy_container_to_start_system(void) { return run(4); }
int copy_target_solutions_to_container(void) { return run(5); }
int copy_container_to_target_solutions(void) { return run(6); }
int copy_start_solutions_to_container(void) { return run(7); }
int copy_container_to_start_solutions(void) { return run(8); }
int validate_solutions(void) { return run(9); }
// Jobs 11 to 19 belong to a band that the dispatcher rebases by 10, so this call arrives there as
// job 1. The wrappers pass the gateway's number, never the rebased one.
int read_target_system(void) { return run(11); }
int write_target_system(void) { return run(12); }
int read_start_system(void) { return run(13); }
int write_start_system(void) { return run(14); }
int write_start_solutions(void) { return run(15); }
int solve_by_homotopy_continuation(void) { return run(16); }
int write_target_solutions(void) { return run(17); }
int clear_data(void) { return run(18); }
int define_output_file(void) { return run(19); }
int print_system(void) { return run(21); }

int read_witness_set(int* n, int* dim, int* deg) {
  // The present *n is handed over as the starting value, so the helper's assignment leaves it
  // unchanged before the job runs.
  return witness_set_job(41, n != nullptr ? *n : 0, 0, nullptr, n, dim, deg);
}
int initialize_sampler(int dim) { return on(42, dim); }
// The indices are parameters passed by value, so the job receives the addresses of local copies
// and cannot alter the caller's variables. The array r is handed over directly.
int assign_coefficient_of_slice(int i, int j, double* r) { return use_c2qlx(43, &i, &j, r); }
int sample_to_new_slices(void) { return run(45); }
int swap_slices(void) { return run(46); }
int witness_set_to_system_container(void) { return run(47); }
int restore_solutions(void) { return run(48); }
int retrieve_solutions_on_grid(int i) { return on(49, i); }
int initialize_monodromy(int n, int d, int k) {
  // The number of slice sets travels alone in a, while b holds the number of witness points and
  // then the dimension. Swapping the two would change the initial partition.
  int b[2] = {d, k};
  return use_c2qlx(50, &n, b, nullptr);
}
int store_solutions(void) { return run(51); }
int trace_grid_diagnostics(double* err, double* dis) {
  double c[2] = {0.0, 0.0};
  const int result = use_c2qlx(56, nullptr, nullptr, c);
  if (err != nullptr) *err = c[0];
  if (dis != nullptr) *dis = c[1];
  return result;
}
int trace_sum_difference(int n, int* f, double* d) { return use_c2qlx(57, &n, f, d); }
int in_slice(int label, int slice, int* pos) {
  int a[2] = {label, slice};
  return use_c2qlx(58, a, pos, nullptr);
}
int initialize_hyperplane_sections(int m) { return on(59, m); }
int store_new_hyperplane_sections(int m, int k, int n, double* c) {
  int a[3] = {m, k, n};
  return use_c2qlx(60, a, nullptr, c);
}
int retrieve_hyperplane_sections(int m, int k, int n, int i, double* c) {
  int a[3] = {m, k, n};
  return use_c2qlx(61, a, &i, c);
}
int set_target_hyperplane_sections(int i) { return on(62, i); }
int sample_loop(int start, int target, int label, int* newlabel) {
  int a[2] = {start, target};
  // The same int takes the start label into the job and brings the new label back, so it has to be
  // set before the call.
  if (newlabel != nullptr) *newlabel = label;
  return use_c2qlx(63, a, newlabel, nullptr);
}
int read_witness_set_from_file(int m, char* s, int* n, int* dim, int* deg) {
  // The length m is given twice: once as the initial *n, which tells the job how long the text is,
  // and once as the number of characters to convert. Afterwards *n holds what the job left there.
  return witness_set_job(64, m, m, s, n, dim, deg);
}
int write_witness_set_to_file(int m, char* s) { return named(65, m, s); }
int tune_continuation_parameters(void) { return run(70); }
int determine_output_during_continuation(void) { return run(71); }
int retrieve_continuation_parameters(double* c) { return use_c2qlx(72, nullptr, nullptr, c); }
int set_continuation_parameters(double* c) { return use_c2qlx(73, nullptr, nullptr, c); }
int solve_system(int* rc) { return use_c2qlx(77, rc, nullptr, nullptr); }
int mixed_volume(int* mv) { return use_c2qlx(78, mv, nullptr, nullptr); }
int set_random_seed(int seed) { return on(79, seed); }
int read_target_system_without_solutions(void) { return run(150); }
int read_start_system_without_solutions(void) { return run(151); }
int create_homotopy(void) { return run(152); }
int create_homotopy_with_given_gamma(double re, double im) {
  double c[2] = {re, im};
  return use_c2qlx(153, nullptr, nullptr, c);
}
int clear_homotopy(void) { return run(154); }
int silent_path_tracker(int n, int* m, double* sol, int* nbstep, int* nbfail, int* nbiter,
                        int* nbsyst) {
  return track_path(155, n, m, sol, nbstep, nbfail, nbiter, nbsyst);
}
int reporting_path_tracker(int n, int* m, double* sol, int* nbstep, int* nbfail, int* nbiter,
                           int* nbsyst) {
  return track_path(156, n, m, sol, nbstep, nbfail, nbiter, nbsyst);
}
int write_next_solution_with_diagnostics(int* k, int n, int m, double* sol, int nbstep, int nbfail,
                                         int nbiter, int nbsyst) {
  // The solution number goes last, after the four counters, and is a copy. The job therefore
  // cannot change the caller's *k.
  int a[5] = {nbstep, nbfail, nbiter, nbsyst, k != nullptr ? *k : 0};
  int b[2] = {n, m};
  const int result = use_c2qlx(157, a, b, sol);
  // Only a written solution advances the number: *k = 3 becomes 4 on success and stays 3 on
  // failure, so a repeated call uses the same number.
  if (result == 0 && k != nullptr) *k = *k + 1;
  return result;
}
int write_string_to_defined_output_file(int n, char* s) { return named(158, n, s); }
int write_integers_to_defined_output_file(int n, int* v) { return use_c2qlx(159, &n, v, nullptr); }
int write_doubles_to_defined_output_file(int n, double* v) {
  return use_c2qlx(160, &n, nullptr, v);
}
int read_named_target_without_solutions(int n, char* s) { return named(161, n, s); }
int read_named_start_without_solutions(int n, char* s) { return named(162, n, s); }
int read_named_linear_product_start_system(int n, char* s) { return named(163, n, s); }
int create_cascade_homotopy(void) { return run(164); }
int create_diagonal_homotopy(int a, int b) { return use_c2qlx(165, &a, &b, nullptr); }
int read_a_witness_set(int k, int* n, int* dim, int* deg) {
  return witness_set_job(166, k, 0, nullptr, n, dim, deg);
}
int extrinsic_top_diagonal_dimension(int nvar1, int nvar2, int a, int b, int* d) {
  int aa[2] = {nvar1, nvar2};
  int bb[2] = {a, b};
  const int result = use_c2qlx(168, aa, bb, nullptr);
  // The job returns its answer in the place where nvar1 went in. After a failure *d may still be
  // nvar1, so the result has to be tested first.
  if (d != nullptr) *d = aa[0];
  return result;
}
int hypersurface_witness_set(int k, int n, char* s) {
  // The text length is the second entry here, after k, which is why this wrapper builds its own
  // array instead of using named.
  int a[2] = {k, n};
  return with_codes(169, a, n, s);
}
int collapse_diagonal(int k, int d) {
  int a[2] = {k, d};
  return use_c2qlx(170, a, nullptr, nullptr);
}
int remove_last_slack(int k) { return on(171, k); }
int define_output_file_with_string(int n, char* s) { return named(191, n, s); }
int close_output_file(void) { return run(192); }

int track_paths(void) {
  // The order matters, as these jobs work on shared state. Only the validation's result is
  // returned, so a 0 says nothing about the three jobs before it.
  run(45);
  run(46);
  run(47);
  return run(9);
}

int monodromy_permutation(int d, int* done) {
  try {
    // Job 52 writes one entry per point of the first stored list, whatever
    // d says, and job 53 reads d of them: a d outside 0..points would read
    // entries no job wrote (and size the array by the caller's word alone),
    // so it is refused before anything is allocated or run.
    const auto points = static_cast<int>(
        quellix::generic_lists::length_of(quellix::monodromy_permutations::retrieve(0)));
    // Without a grid, retrieve(0) gives the null list and points is 0, so only d = 0 passes.
    if (d < 0 || d > points) {
      quellix::text_files::put_line("monodromy_permutation: d = " + std::to_string(d) +
                                    " is not a count of the " + std::to_string(points) +
                                    " witness points stored (0.." + std::to_string(points) + ")");
      return 53;
    }
    // The array is sized by points rather than d because job 52 fills it completely: with 5 stored
    // points and d = 3, it writes 5 ints and job 53 reads the first 3. The minimum of 1 keeps the
    // pointer valid when nothing is stored.
    std::vector<int> p(static_cast<std::size_t>(std::max(points, 1)), 0);
    use_c2qlx(52, nullptr, p.data(), nullptr);
    int a[2] = {d, 0};
    use_c2qlx(53, a, p.data(), nullptr);
    // The certification flag is fetched after the partition has been updated, so it describes the
    // merged groups. The value returned below is that of job 54 and does not carry the flag.
    use_c2qlx(55, done, nullptr, nullptr);
    return run(54);
  } catch (...) {
    // Exceptions must not pass into C callers, so a failed allocation, for example, becomes the
    // code 52.
    return 52;
  }
}

int new_slices(int k, int n) {
  int result = 0;
  for (int i = 0; i < k; ++i) {
    // The index j runs through n as well, so each slice gets n + 1 coefficients: k = 2 and n = 3
    // make 8 calls. The result is overwritten each time, and only the last call's code is
    // returned.
    for (int j = 0; j <= n; ++j) {
      double c[2];
      // Draws follow the order of the loops, so exchanging them would give other slices for the
      // same seed.
      random_complex(&c[0], &c[1]);
      int slice = i, coefficient = j;  // the job's arrays, apart from the counters
      result = use_c2qlx(43, &slice, &coefficient, c);
    }
  }
  return result;
}

int store_gamma(int n, double* re, double* im) {
  // Null arrays are refused before any gamma is stored, with the job's own number as code. For n
  // <= 0 they are accepted, since nothing is read.
  if (n > 0 && (re == nullptr || im == nullptr)) return 44;
  int result = 0;
  for (int i = 0; i < n; ++i) {
    double c[2] = {re[i], im[i]};
    int k = i;
    result = use_c2qlx(44, &k, nullptr, c);
  }
  return result;
}

void random_complex(double* re, double* im) {
  // The division is done in double; in integers it would give 0 for every draw below RAND_MAX. A
  // draw of 0 gives the number 1, and RAND_MAX gives about 0.540 + 0.841 i. The modulus is 1 up to
  // rounding, so the number is never zero. Both pointers must be valid.
  const double angle = std::rand() / static_cast<double>(RAND_MAX);
  *re = std::cos(angle);
  *im = std::sin(angle);
}

}  // extern "C"
