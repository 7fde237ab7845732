/* A C program on the C functions of the gateway: it builds a system, solves
   it, reads the solutions back and steps the helpers of the diagonal
   homotopies. It prints every failed check and exits with 1 after any. */
#include <math.h>
#include <stdio.h>
#include <string.h>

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

  check(add_one_to_double_loop_counters(&i, &j, 1, 3) == 1 && i == 1 && j == 0,
        "the double loop ends");
  check(solcon_extrinsic_product(1, 1, 3, 3, s1, s2, 4, ps) == 0, "a product of two points");
  check(ps[0] == 0 && ps[1] == 0 && ps[2] == 1 && ps[5] == 4 && ps[6] == 5 && ps[9] == 8 &&
            ps[10] == 0 && ps[12] == 0,
        "t, two coordinates of each point, then zeros");
  check(solcon_extrinsic_product(1, 1, 3, 3, s1, s2, 3, ps) == 1, "a product that does not fit");
  return failures == 0 ? 0 : 1;
}
