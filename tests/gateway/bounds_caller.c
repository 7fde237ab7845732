/* A C caller whose arrays are exactly as long as the jobs' headers say.
   Every array of doubles that a job writes is followed by guard values,
   which no job may change (an overflow shows in the optimised build too);
   arrays that a job only reads are allocated exactly, so that a read past
   them shows under the address sanitizer. */
#include <stdlib.h>
#include <string.h>

#include "gateway/quellix.h"
#include "gateway/solcon.h"
#include "gateway/use_c2qlx.h"

int bounds_caller_linear_product(const char* product, const char* start, int* intact);
int bounds_caller_mixed_dimensions(int k, int* intact);
int bounds_caller_permutation(const char* witness, int d, int* done);
int bounds_caller_negative_product(int* intact);

enum { guards = 4 };
static const double guard = 12345.0;

/* n doubles, each set to the guard value, followed by the guards. */
static double* guarded(int n) {
  double* c = (double*)malloc(sizeof(double) * (size_t)(n + guards));
  int i;
  if (c != NULL)
    for (i = 0; i < n + guards; ++i) c[i] = guard;
  return c;
}

/* Whether the guards after n doubles are as they were, and with untouched
   also the n doubles themselves. */
static int unchanged(const double* c, int n, int untouched) {
  int i;
  for (i = untouched ? 0 : n; i < n + guards; ++i)
    if (c[i] != guard) return 0;
  return 1;
}

/* Job 143 with a = {2, 0} and c of 2 * 2 + 5 doubles after the linear-product
   start system of the file product (job 163) and the start system of
   dimension 2 of the file start (job 162). */
int bounds_caller_linear_product(const char* product, const char* start, int* intact) {
  int a[2] = {2, 0};
  int m = 0, r;
  double* c;
  if (read_named_linear_product_start_system((int)strlen(product), (char*)product) != 0) return -1;
  if (read_named_start_without_solutions((int)strlen(start), (char*)start) != 0) return -2;
  c = guarded(9);
  if (c == NULL) return -3;
  r = use_c2qlx(143, a, &m, c);
  *intact = unchanged(c, 9, r != 0);
  free(c);
  return r;
}

/* Solutions of dimensions 1 and 3 appended (job 36), then solution k
   retrieved (job 34) into 2n + 5 doubles for the n of job 33. */
int bounds_caller_mixed_dimensions(int k, int* intact) {
  double one[7] = {0, 0, 1, 2, 0, 0, 0};
  double three[11] = {0, 0, 1, 2, 3, 4, 5, 6, 0, 0, 0};
  int n = -1, m = 0, r;
  double* c;
  if (solcon_append_solution(1, 1, one) != 0 || solcon_append_solution(3, 1, three) != 0) return -1;
  if (solcon_dimension_of_solutions(&n) != 0 || n != 1) return -2;
  c = guarded(2 * n + 5);
  if (c == NULL) return -3;
  r = use_c2qlx(34, &k, &m, c);
  *intact = unchanged(c, 2 * n + 5, r != 0);
  free(c);
  return r;
}

/* The witness set of the file stored as the first monodromy list, then
   the wrapper that computes and applies a permutation with the given d. */
int bounds_caller_permutation(const char* witness, int d, int* done) {
  int n = 0, dim = 0, deg = 0;
  if (read_witness_set_from_file((int)strlen(witness), (char*)witness, &n, &dim, &deg) != 0)
    return -1;
  if (initialize_sampler(dim) != 0) return -2;
  if (initialize_monodromy(1, deg, dim) != 0 || store_solutions() != 0) return -3;
  return monodromy_permutation(d, done);
}

/* The product with a negative count on points of dimension 1, each held
   in exactly 2 * 1 + 5 doubles. */
int bounds_caller_negative_product(int* intact) {
  double* s1 = (double*)malloc(sizeof(double) * 7);
  double* s2 = (double*)malloc(sizeof(double) * 7);
  double* ps = guarded(15);
  int i, r = -1;
  if (s1 != NULL && s2 != NULL && ps != NULL) {
    for (i = 0; i < 7; ++i) s1[i] = s2[i] = i;
    r = solcon_extrinsic_product(-3, 0, 1, 1, s1, s2, 5, ps);
    *intact = unchanged(ps, 15, 1);
  }
  free(s1);
  free(s2);
  free(ps);
  return r;
}
