/* A C program that breaks up a witness set into its irreducible factors
   through the C functions of the factorization jobs: the witness set read
   from a named file, its labelled points stored, the trace grid completed
   on two slice sets parallel to the witness set's slices, then monodromy
   loops of whole lists to random slices and back, each followed by the
   permutation, the merge, the linear trace test and the groups, until the
   test certifies them. A second function tries the single jobs. */
#include <stdlib.h>
#include <string.h>

#include "gateway/quellix.h"
#include "gateway/solcon.h"
#include "gateway/use_c2qlx.h"

int fac_caller_breakup(const char* name, unsigned seed, int max_rounds, int* rounds);

/* What fac_caller_probe finds. */
struct fac_probe {
  int equations, dimension, degree;
  int position_of_2, position_in_empty_slot;
  int own_label; /* sample_loop from section 0 to 0 */
  double maximal_error, minimal_distance;
  double difference_of_all; /* trace_sum_difference of 1..degree */
  double section[8];        /* section 1 as read back */
  int copied_points;        /* after retrieve_solutions_on_grid(0) */
  int written;              /* write_witness_set_to_file */
};

int fac_caller_probe(const char* name, const char* copy, struct fac_probe* p);

/* Gamma constants of modulus 1 for the n equations. */
static int random_gammas(int n) {
  double re[64], im[64];
  int i;
  if (n > 64) return 1;
  for (i = 0; i < n; ++i) random_complex(&re[i], &im[i]);
  return store_gamma(n, re, im);
}

/* The new slices := the 2 k (n + 1) doubles of s. */
static int assign_slices(int k, int n, double* s) {
  int i, j;
  for (i = 0; i < k; ++i)
    for (j = 0; j <= n; ++j)
      if (assign_coefficient_of_slice(i, j, &s[2 * (i * (n + 1) + j)]) != 0) return 1;
  return 0;
}

/* The steps up to the complete trace grid; s0 receives the witness set's
   slices (2 k (n + 1) doubles). 0 or the negative number of the step that
   failed. */
static int prepare(const char* name, int loops, int* n, int* k, int* d, double** s0) {
  const double shifts[2] = {0.25, -0.5};
  int i, r, m;
  if (read_witness_set_from_file((int)strlen(name), (char*)name, n, k, d) != 0) return -1;
  if (initialize_sampler(*k) != 0) return -2;
  if (initialize_monodromy(loops, *d, *k) != 0) return -3;
  if (store_solutions() != 0) return -3;
  if (retrieve_solutions_on_grid(0) != 0) return -4; /* the labelled points */
  if (initialize_sampler(*k) != 0) return -4;
  if (initialize_hyperplane_sections(1) != 0) return -5;
  m = 2 * *k * (*n + 1);
  *s0 = (double*)malloc(sizeof(double) * (size_t)m);
  if (*s0 == NULL) return -5;
  if (retrieve_hyperplane_sections(m, *k, *n, 0, *s0) != 0) return -5;
  for (r = 0; r < 2; ++r) {
    for (i = 0; i < *k; ++i) {
      double c[2];
      c[0] = (*s0)[2 * i * (*n + 1)] + shifts[r];
      c[1] = (*s0)[2 * i * (*n + 1) + 1];
      if (assign_coefficient_of_slice(i, 0, c) != 0) return -6;
    }
    if (random_gammas(*n) != 0) return -6;
    if (track_paths() != 0) return -6;
    if (store_solutions() != 0) return -6;
  }
  return 0;
}

/* The number of groups certified, or the negative number of the step that
   failed; *rounds := the loops it took. */
int fac_caller_breakup(const char* name, unsigned seed, int max_rounds, int* rounds) {
  int n = 0, k = 0, d = 0, done = 0, fail;
  double* s0 = NULL;
  set_random_seed((int)seed);
  *rounds = 0;
  fail = prepare(name, max_rounds, &n, &k, &d, &s0);
  while (fail == 0 && !done && *rounds < max_rounds) {
    *rounds = *rounds + 1;
    if (new_slices(k, n) != 0 || random_gammas(n) != 0 || track_paths() != 0)
      fail = -7;
    else if (assign_slices(k, n, s0) != 0 || random_gammas(n) != 0 || track_paths() != 0)
      fail = -8;
    else if (store_solutions() != 0)
      fail = -9;
    else if (monodromy_permutation(d, &done) != 0)
      fail = -10;
  }
  free(s0);
  if (fail != 0) return fail;
  return done ? 1 : 0;
}

/* The single jobs on the witness set of name (after the trace grid). */
int fac_caller_probe(const char* name, const char* copy, struct fac_probe* p) {
  int n = 0, k = 0, d = 0, i, fail, len = 0;
  int labels[64];
  double* s0 = NULL;
  double v[8];
  memset(p, 0, sizeof *p);
  fail = prepare(name, 1, &n, &k, &d, &s0);
  free(s0);
  if (fail != 0) return fail;
  p->equations = n;
  p->dimension = k;
  p->degree = d;
  if (in_slice(2, 0, &p->position_of_2) != 0) return -11;
  if (in_slice(1, 3, &p->position_in_empty_slot) != 0) return -11;
  if (sample_loop(0, 0, 1, &p->own_label) != 0) return -12;
  if (trace_grid_diagnostics(&p->maximal_error, &p->minimal_distance) != 0) return -13;
  if (d > 64) return -14;
  for (i = 0; i < d; ++i) labels[i] = d - i;
  if (trace_sum_difference(d, labels, &p->difference_of_all) != 0) return -14;
  if (2 * k * (n + 1) != 8) return -15;
  for (i = 0; i < 8; ++i) v[i] = 0.125 * (i + 1);
  if (store_new_hyperplane_sections(8, k, n, v) != 0) return -15;
  if (retrieve_hyperplane_sections(8, k, n, 1, p->section) != 0) return -15;
  if (set_target_hyperplane_sections(1) != 0) return -16;
  if (witness_set_to_system_container() != 0) return -17;
  if (restore_solutions() != 0) return -17;
  if (retrieve_solutions_on_grid(0) != 0) return -18;
  if (solcon_number_of_solutions(&len) != 0) return -18;
  p->copied_points = len;
  p->written = write_witness_set_to_file((int)strlen(copy), (char*)copy);
  return 0;
}
