/* A C program's use of the gateway: the header compiles as C, and a system
   built job by job gives its total degree. */
#include <stddef.h>
#include <string.h>

#include "gateway/use_c2qlx.h"

int c_caller_total_degree(void);
int c_caller_invalid_job(void);

static int store(int k, const char* text) {
  int a[3];
  int b[64];
  size_t i;
  const size_t n = strlen(text);
  if (n > 64) return -1;
  for (i = 0; i < n; ++i) b[i] = (signed char)text[i];
  a[0] = (int)n;
  a[1] = 2;
  a[2] = k;
  return use_c2qlx(76, a, b, NULL);
}

int c_caller_total_degree(void) {
  int n = 2;
  int d = -1;
  if (use_c2qlx(23, &n, NULL, NULL) != 0) return -1;
  if (store(1, "x^3 + y - 1;") != 0) return -2;
  if (store(2, "x*y - 2;") != 0) return -3;
  if (use_c2qlx(28, &d, NULL, NULL) != 0) return -4;
  if (use_c2qlx(27, NULL, NULL, NULL) != 0) return -5;
  return d;
}

int c_caller_invalid_job(void) { return use_c2qlx(-1, NULL, NULL, NULL); }
