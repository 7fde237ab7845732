/* A C program that tracks paths one solution at a time through the
   gateway: the target system and the start system read from named files
   (the start file left open), the homotopy made with a random or a given
   gamma, the start solutions read one by one from the start file or made
   one by one from a total-degree or a linear-product start system, each
   tracked silently or with a report and written with its statistics and
   diagnosis to the defined output file, or to a solution file written one
   solution at a time. */
#include <stdlib.h>
#include <string.h>

#include "gateway/quellix.h"
#include "gateway/solcon.h"
#include "gateway/syscon.h"

/* Where the start solutions come from. */
enum track_caller_source { from_file = 0, total_degree = 1, linear_product = 2 };

int track_caller_run(const char* target, const char* start, const char* output, int source,
                     int report, int given_gamma, int to_solution_file);

/* The next start solution of the source into sol; nonzero when there is
   none. *i counts the ones delivered. */
static int next_start(int source, int n, int* i, int* m, double* sol) {
  switch (source) {
    case from_file:
      return solcon_read_next_solution(n, m, sol);
    case total_degree:
      *i = *i + 1;
      return solcon_compute_total_degree_solution(n, *i, m, sol);
    default:
      return solcon_next_linear_product_solution(n, i, m, sol);
  }
}

/* Tracks every start solution; the number of paths written, or a negative
   number for the step that failed. With to_solution_file the end points
   go to the solution output file, whose name the dialogue of job 131 reads
   on standard input; else to the output file named output. */
int track_caller_run(const char* target, const char* start, const char* output, int source,
                     int report, int given_gamma, int to_solution_file) {
  int len = 0, n = 0, m = 0, i = 0, k = 0, written = 0;
  int counts[4];
  double* sol;
  if (read_named_target_without_solutions((int)strlen(target), (char*)target) != 0) return -1;
  if (source == linear_product) {
    if (read_named_linear_product_start_system((int)strlen(start), (char*)start) != 0) return -2;
  } else if (read_named_start_without_solutions((int)strlen(start), (char*)start) != 0) {
    return -2;
  }
  if ((given_gamma ? create_homotopy_with_given_gamma(0.6, -0.8) : create_homotopy()) != 0)
    return -3;
  if (source == from_file) {
    if (solcon_scan_solution_banner() != 0) return -4;
    if (solcon_read_solution_dimensions(&len, &n) != 0) return -4;
  } else {
    len = -1; /* as many as the source gives */
    if (copy_start_system_to_container() != 0) return -4;
    if (syscon_number_of_polynomials(&n) != 0) return -4;
  }
  if (to_solution_file) {
    if (solcon_create_solution_output_file() != 0) return -5;
    if (len >= 0 && solcon_write_solution_dimensions(len, n) != 0) return -5;
  } else {
    if (define_output_file_with_string((int)strlen(output), (char*)output) != 0) return -5;
    if (solcon_write_solution_banner_to_defined_output_file() != 0) return -5;
  }
  k = to_solution_file ? 0 : 1; /* solution blocks count from 0, paths from 1 */
  sol = (double*)malloc(sizeof(double) * (size_t)(2 * n + 5));
  if (sol == NULL) return -6;
  while ((len < 0 || written < len) && next_start(source, n, &i, &m, sol) == 0) {
    const int fail =
        report ? reporting_path_tracker(n, &m, sol, &counts[0], &counts[1], &counts[2], &counts[3])
               : silent_path_tracker(n, &m, sol, &counts[0], &counts[1], &counts[2], &counts[3]);
    (void)fail; /* a failed path is written all the same, as a failure */
    if (to_solution_file) {
      if (solcon_write_next_solution(&k, n, m, sol) != 0) break;
    } else if (write_next_solution_with_diagnostics(&k, n, m, sol, counts[0], counts[1], counts[2],
                                                    counts[3]) != 0) {
      break;
    }
    ++written;
  }
  free(sol);
  if (to_solution_file) {
    if (solcon_close_solution_output_file() != 0) return -7;
  } else if (close_output_file() != 0) {
    return -7;
  }
  if (source != linear_product && solcon_close_solution_input_file(0) != 0) return -8;
  return written;
}

int track_caller_diagonal(const char* first, const char* second, const char* output);

/* The witness sets of the hypersurfaces 1 and 2 of the systems container
   written to the files named first and second (job 169), read back as the
   two witness sets of a diagonal homotopy (job 166: the names on standard
   input), the diagonal homotopy of the top dimension made (jobs 168, 165)
   and its start solutions, the products of the witness points, tracked
   one at a time and written to the output file. The number of paths that
   ended without a crash, or a negative number for the step that failed. */
int track_caller_diagonal(const char* first, const char* second, const char* output) {
  int n1 = 0, n2 = 0, dim1 = 0, dim2 = 0, deg1 = 0, deg2 = 0, cd = 0;
  int i = 0, j = 0, k = 1, done = 0, ends = 0, m = 1, paths = 0;
  int counts[4];
  double *s1, *s2, *ps;
  if (hypersurface_witness_set(1, (int)strlen(first), (char*)first) != 0) return -1;
  if (hypersurface_witness_set(2, (int)strlen(second), (char*)second) != 0) return -1;
  if (read_a_witness_set(1, &n1, &dim1, &deg1) != 0) return -2;
  if (read_a_witness_set(2, &n2, &dim2, &deg2) != 0) return -2;
  if (extrinsic_top_diagonal_dimension(n1, n2, dim1, dim2, &cd) != 0) return -3;
  if (create_diagonal_homotopy(dim1, dim2) != 0) return -3;
  if (define_output_file_with_string((int)strlen(output), (char*)output) != 0) return -4;
  s1 = (double*)malloc(sizeof(double) * (size_t)(2 * n1 + 5));
  s2 = (double*)malloc(sizeof(double) * (size_t)(2 * n2 + 5));
  ps = (double*)malloc(sizeof(double) * (size_t)((2 * cd + 5) * deg1 * deg2));
  if (s1 == NULL || s2 == NULL || ps == NULL) {
    free(s1);
    free(s2);
    free(ps);
    return -5;
  }
  while (!done) {
    double* sol = ps + (size_t)((2 * cd + 5) * paths);
    const int r =
        get_next_start_product(&i, &j, 0, n1, n2, dim1, dim2, deg1, deg2, cd, s1, s2, sol);
    if (r != 0 && r != 1) break;
    done = r;
    m = 1;
    if (silent_path_tracker(cd, &m, sol, &counts[0], &counts[1], &counts[2], &counts[3]) == 0)
      ++ends;
    if (write_next_solution_with_diagnostics(&k, cd, m, sol, counts[0], counts[1], counts[2],
                                             counts[3]) != 0)
      break;
    ++paths;
  }
  free(s1);
  free(s2);
  free(ps);
  if (close_output_file() != 0) return -6;
  return done ? ends : -7;
}
