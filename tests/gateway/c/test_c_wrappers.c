/* A C program on the C functions of the gateway: it builds a system, solves
   it, reads the solutions back, continues a thousand zero polynomials (which
   job 16 refuses at once) and steps the helpers of the diagonal homotopies.
   It prints every failed check and exits with 1 after any. */
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "gateway/quellix.h"
#include "gateway/solcon.h"
#include "gateway/syscon.h"

static int failures = 0;

static void check(int holds, const char* what) {
  if (!holds) {
    printf("FAILED: %s\n", what);
    ++failures;
  }
}

/* Job 16 with standard output caught in a temporary file: its result, and
   the first line it wrote in line (of size places). */
static int solve_and_catch_line(char* line, int size) {
  FILE* caught = tmpfile();
  int saved, result;
  line[0] = '\0';
  if (caught == NULL) return -1;
  fflush(stdout);
  saved = dup(1);
  dup2(fileno(caught), 1);
  result = solve_by_homotopy_continuation();
  fflush(stdout);
  dup2(saved, 1);
  close(saved);
  rewind(caught);
  if (fgets(line, size, caught) == NULL) line[0] = '\0';
  fclose(caught);
  return result;
}

int main(void) {
  char p1[] = "x^2 + y^2 - 5;";
  char p2[] = "x - y - 1;";
  int n = -1, len = -1, dim = -1, rc = -1, m = -1, d = -1, k;
  double sol[9];
  double sum = 0.0;
  double s1[11] = {9, 9, 1, 2, 3, 4, 9, 9, 9, 9, 9};
  double s2[11] = {9, 9, 5, 6, 7, 8, 9, 9, 9, 9, 9};
  double ps[13];
  int i = 0, j = 2;
  char line[200];

  check(syscon_initialize_number(2) == 0, "job 23 through syscon_initialize_number");
  check(syscon_store_polynomial((int)strlen(p1), 2, 1, p1) == 0, "the first polynomial");
  check(syscon_store_polynomial((int)strlen(p2), 2, 2, p2) == 0, "the second polynomial");
  check(syscon_number_of_polynomials(&n) == 0 && n == 2, "two polynomials");
  check(syscon_total_degree(&d) == 0 && d == 2, "total degree 2");
  check(solve_system(&rc) == 0 && rc == 2, "root count 2");
  check(solcon_number_of_solutions(&len) == 0 && len == 2, "two solutions");
  check(solcon_dimension_of_solutions(&dim) == 0 && dim == 2, "of dimension 2");
  for (k = 1; k <= len; ++k) {
    check(solcon_retrieve_solution(2, k, &m, sol) == 0 && m == 1, "solution k");
    check(fabs(sol[2] - sol[4] - 1.0) < 1e-10, "x - y = 1");
    sum += sol[2];
  }
  check(fabs(sum - 1.0) < 1e-10, "the x coordinates 2 and -1");
  check(solcon_clear_solutions() == 0 && syscon_clear_system() == 0, "clearing");
  check(syscon_store_polynomial(0, 1, 1, p1) == 76, "an empty text is refused");

  check(syscon_initialize_number(1000) == 0, "a thousand zero polynomials");
  check(copy_container_to_target_system() == 0 && copy_container_to_start_system() == 0,
        "as the target and the start system");
  check(solve_and_catch_line(line, (int)sizeof line) == 1, "job 16 refuses");
  check(strcmp(line,
               "polynomial 1 is zero in the start and the target system: the homotopy has no "
               "equation there\n") == 0,
        "with the line of the equation zero in both systems");
  check(clear_data() == 0 && syscon_clear_system() == 0, "clearing the systems");

  check(add_one_to_double_loop_counters(&i, &j, 1, 3) == 1 && i == 1 && j == 0,
        "the double loop ends");
  check(solcon_extrinsic_product(1, 1, 3, 3, s1, s2, 4, ps) == 0, "a product of two points");
  check(ps[0] == 0 && ps[1] == 0 && ps[2] == 1 && ps[5] == 4 && ps[6] == 5 && ps[9] == 8 &&
            ps[10] == 0 && ps[12] == 0,
        "t, two coordinates of each point, then zeros");
  check(solcon_extrinsic_product(1, 1, 3, 3, s1, s2, 3, ps) == 1, "a product that does not fit");
  return failures == 0 ? 0 : 1;
}
