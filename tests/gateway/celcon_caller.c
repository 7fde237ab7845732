/* A C program's use of the cell jobs: a system stored by text, its mixed
   cells by the black-box mixed volume (job 78), a random coefficient system
   made on its supports (96) or taken from the systems container (100), the
   polyhedral homotopy (101), and every cell solved path by path (102, 103)
   with the end points moved to the solutions container (104). */
#include <stddef.h>
#include <string.h>

#include "gateway/use_c2qlx.h"

int celcon_caller_solve(int n, const char* const* polynomials, int take_system, int* mv,
                        int* solutions);

static int store(int n, int k, const char* text) {
  int a[3];
  int b[256];
  size_t i;
  const size_t len = strlen(text);
  if (len > 256) return -1;
  for (i = 0; i < len; ++i) b[i] = (signed char)text[i];
  a[0] = (int)len;
  a[1] = n;
  a[2] = k;
  return use_c2qlx(76, a, b, NULL);
}

/* 0 on success, else the negative step that failed. */
int celcon_caller_solve(int n, const char* const* polynomials, int take_system, int* mv,
                        int* solutions) {
  int a[1], b[2];
  int cells = 0, k, i, m;
  a[0] = n;
  if (use_c2qlx(23, a, NULL, NULL) != 0) return -1;
  for (k = 1; k <= n; ++k)
    if (store(n, k, polynomials[k - 1]) != 0) return -2;
  if (use_c2qlx(78, mv, NULL, NULL) != 0) return -3;
  if (use_c2qlx(take_system ? 100 : 96, NULL, NULL, NULL) != 0) return -4;
  if (use_c2qlx(101, NULL, NULL, NULL) != 0) return -5;
  if (use_c2qlx(82, &cells, NULL, NULL) != 0) return -6;
  for (k = 1; k <= cells; ++k) {
    a[0] = k;
    if (use_c2qlx(102, a, b, NULL) != 0) return -7;
    m = b[0];
    for (i = 1; i <= m; ++i) {
      b[0] = i;
      b[1] = 0;
      if (use_c2qlx(103, a, b, NULL) != 0) return -8;
    }
    for (i = 1; i <= m; ++i) {
      b[0] = i;
      if (use_c2qlx(104, a, b, NULL) != 0) return -9;
    }
  }
  if (use_c2qlx(32, NULL, solutions, NULL) != 0) return -10;
  return 0;
}
