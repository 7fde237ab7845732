/* The circle x^2 + y^2 = 5 and the line y = x + 1 through the C gateway:
   each polynomial stored from its text, the system solved by the
   black-box solver, and every root printed with its multiplicity m and
   its rco (below 1.0E-8: singular). */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "gateway/quellix.h"
#include "gateway/solcon.h"
#include "gateway/syscon.h"

/* A number to 6 decimals, without the sign of a zero. */
static double shown(double v) { return floor(v * 1.0E6 + 0.5) / 1.0E6 + 0.0; }

int main(void) {
  static const char* const text[] = {"x^2 + y^2 - 5;", "x - y + 1;"};
  int k, rc = 0, len = 0, n = 0;
  double sol[2 * 2 + 5];
  if (syscon_initialize_number(2) != 0) return 1;
  for (k = 0; k < 2; ++k)
    if (syscon_store_polynomial((int)strlen(text[k]), 2, k + 1, (char*)text[k]) != 0) return 1;
  if (solve_system(&rc) != 0) return 1;
  solcon_number_of_solutions(&len);
  solcon_dimension_of_solutions(&n);
  printf("root count %d, %d roots\n", rc, len);
  for (k = 1; k <= len && n == 2; ++k) {
    int m = 0;
    solcon_retrieve_solution(n, k, &m, sol);
    /* t, then x and y (real and imaginary parts), then err, rco, res */
    printf("m = %d  x = %.6f %+.6f*i  y = %.6f %+.6f*i  %s\n", m, shown(sol[2]), shown(sol[3]),
           shown(sol[4]), shown(sol[5]), sol[7] < 1.0E-8 ? "singular" : "regular");
  }
  return 0;
}
