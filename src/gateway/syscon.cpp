// The C functions of the systems container's jobs.
#include "gateway/syscon.h"

#include "gateway/c_wrapper_support.hpp"
#include "gateway/use_c2qlx.h"

extern "C" {

int syscon_read_system(void) { return use_c2qlx(20, nullptr, nullptr, nullptr); }
int syscon_write_system(void) { return use_c2qlx(21, nullptr, nullptr, nullptr); }
// The caller's pointer itself serves as the first job array, so the job writes its answer straight
// into *n.
int syscon_number_of_polynomials(int* n) { return use_c2qlx(22, n, nullptr, nullptr); }
int syscon_initialize_number(int n) { return use_c2qlx(23, &n, nullptr, nullptr); }

int syscon_number_of_terms(int i, int* nt) {
  // The index goes in through a[1] and the count comes back in a[0]. As a[0] starts at 0, *nt
  // becomes 0 if the job writes nothing, and it is set whatever the result.
  int a[2] = {0, i};
  const int result = use_c2qlx(24, a, nullptr, nullptr);
  if (nt != nullptr) *nt = a[0];
  return result;
}

int syscon_retrieve_term(int i, int j, int n, int* exp, double* c) {
  // The job wants the dimension first, unlike the argument order: i = 2, j = 3, n = 4 gives {4, 2,
  // 3}.
  int a[3] = {n, i, j};
  return use_c2qlx(25, a, exp, c);
}

int syscon_add_term(int i, int n, int* exp, double* c) {
  int a[2] = {n, i};
  return use_c2qlx(26, a, exp, c);
}

int syscon_clear_system(void) { return use_c2qlx(27, nullptr, nullptr, nullptr); }
int syscon_total_degree(int* d) { return use_c2qlx(28, d, nullptr, nullptr); }
int syscon_clear_symbol_table(void) { return use_c2qlx(29, nullptr, nullptr, nullptr); }

int syscon_store_polynomial(int nc, int n, int k, char* s) {
  int a[3] = {nc, n, k};
  return quellix::c_wrapper_support::with_codes(76, a, nc, s);
}

int syscon_remove_symbol_from_table(int i) { return use_c2qlx(291, &i, nullptr, nullptr); }
int syscon_sort_embed_symbols(int* nzz) { return use_c2qlx(292, nzz, nullptr, nullptr); }

}  // extern "C"
