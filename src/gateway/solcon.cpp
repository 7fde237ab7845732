// The C functions of the solution jobs, and the plain functions for the
// start solutions of diagonal homotopies.
#include "gateway/solcon.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gateway/c_wrapper_support.hpp"
#include "gateway/use_c2qlx.h"
#include "numbers/text_files.hpp"

namespace {

int run(int job) { return use_c2qlx(job, nullptr, nullptr, nullptr); }

// Job 201, 203, 205 or 207: the n codes that the job writes into a local
// array of zeros become the characters of s, closed by a zero byte, after
// a zero result only; s is not touched otherwise.
int write_string(int job, int k, int n, char* s) noexcept {
  try {
    int a[2] = {k, n};
    std::vector<int> b(static_cast<std::size_t>(std::max(n, 0)));
    const int result = use_c2qlx(job, a, b.data(), nullptr);
    if (result == 0 && s != nullptr && n >= 0) {
      for (int i = 0; i < n; ++i) s[i] = static_cast<char>(b[i] & 0xFF);
      s[n] = '\0';
    }
    return result;
  } catch (...) {
    return job;
  }
}

// A solution job with a = [x, y], b = m, c = sol.
int solution_job(int job, int x, int y, int* m, double* sol) {
  int a[2] = {x, y};
  return use_c2qlx(job, a, m, sol);
}

// A writing job with a = k, b = [n, m], c = sol.
int write_next(int job, int* k, int n, int m, double* sol) {
  int b[2] = {n, m};
  return use_c2qlx(job, k, b, sol);
}

}  // namespace

extern "C" {

int solcon_read_solutions(void) { return run(30); }
int solcon_write_solutions(void) { return run(31); }
int solcon_number_of_solutions(int* len) { return use_c2qlx(32, nullptr, len, nullptr); }
int solcon_dimension_of_solutions(int* n) { return use_c2qlx(33, nullptr, n, nullptr); }

// sol has room for a solution of dimension n: one of another dimension is
// refused as job 34 refuses it.
int solcon_retrieve_solution(int n, int k, int* m, double* sol) {
  int dim = 0;
  if (use_c2qlx(33, nullptr, &dim, nullptr) != 0 || dim != n) return 34;
  return use_c2qlx(34, &k, m, sol);
}

int solcon_replace_solution(int n, int k, int m, double* sol) {
  int b[2] = {n, m};
  return use_c2qlx(35, &k, b, sol);
}

int solcon_append_solution(int n, int m, double* sol) {
  int b[2] = {n, m};
  return use_c2qlx(36, nullptr, b, sol);
}

int solcon_clear_solutions(void) { return run(37); }

int solcon_open_solution_input_file(void) { return run(130); }
int solcon_create_solution_output_file(void) { return run(131); }
int solcon_scan_solution_banner(void) { return run(132); }
int solcon_read_solution_dimensions(int* len, int* dim) {
  return use_c2qlx(133, len, dim, nullptr);
}
int solcon_write_solution_dimensions(int len, int dim) {
  return use_c2qlx(134, &len, &dim, nullptr);
}
int solcon_read_next_solution(int n, int* m, double* sol) { return use_c2qlx(135, &n, m, sol); }
int solcon_write_next_solution(int* k, int n, int m, double* sol) {
  return write_next(136, k, n, m, sol);
}
int solcon_close_solution_input_file(int k) { return use_c2qlx(137, &k, nullptr, nullptr); }
int solcon_close_solution_output_file(void) { return run(138); }
int solcon_write_solution_banner_to_defined_output_file(void) { return run(139); }
int solcon_write_solution_dimensions_to_defined_output_file(int len, int dim) {
  return use_c2qlx(140, &len, &dim, nullptr);
}
int solcon_write_next_solution_to_defined_output_file(int* k, int n, int m, double* sol) {
  return write_next(141, k, n, m, sol);
}
int solcon_compute_total_degree_solution(int n, int i, int* m, double* sol) {
  return solution_job(142, n, i, m, sol);
}
int solcon_next_linear_product_solution(int n, int* i, int* m, double* sol) {
  int a[2] = {n, i != nullptr ? *i : 0};
  const int result = use_c2qlx(143, a, m, sol);
  if (i != nullptr) *i = a[1];
  return result;
}
int solcon_get_linear_product_solution(int n, int i, int* m, double* sol) {
  return solution_job(144, n, i, m, sol);
}
int solcon_read_next_witness_point(int k, int n, int* m, double* sol) {
  return solution_job(145, k, n, m, sol);
}
int solcon_reset_input_file(int k, int* deg, int* n) {
  int b[2] = {0, 0};
  const int result = use_c2qlx(167, &k, b, nullptr);
  if (deg != nullptr) *deg = b[0];
  if (n != nullptr) *n = b[1];
  return result;
}

int solcon_length_solution_string(int k, int* len) { return use_c2qlx(200, &k, len, nullptr); }
int solcon_write_solution_string(int k, int n, char* s) { return write_string(201, k, n, s); }
int solcon_length_solution_intro(int k, int* len) { return use_c2qlx(202, &k, len, nullptr); }
int solcon_write_solution_intro(int k, int n, char* s) { return write_string(203, k, n, s); }
int solcon_length_solution_vector(int k, int* len) { return use_c2qlx(204, &k, len, nullptr); }
int solcon_write_solution_vector(int k, int n, char* s) { return write_string(205, k, n, s); }
int solcon_length_solution_diagnostics(int k, int* len) { return use_c2qlx(206, &k, len, nullptr); }
int solcon_write_solution_diagnostics(int k, int n, char* s) { return write_string(207, k, n, s); }

int solcon_append_solution_string(int n, int nc, char* s) {
  int a[2] = {n, nc};
  return quellix::c_wrapper_support::with_codes(208, a, nc, s);
}

int solcon_replace_solution_string(int k, int n, int nc, char* s) {
  int a[3] = {k, n, nc};
  return quellix::c_wrapper_support::with_codes(209, a, nc, s);
}

int solcon_extrinsic_product(int a, int b, int nvar1, int nvar2, double* s1, double* s2, int pn,
                             double* ps) {
  if (a < 0 || b < 0 || nvar1 < 0 || nvar2 < 0) return 1;
  const std::int64_t k1 = std::int64_t{nvar1} - a, k2 = std::int64_t{nvar2} - b;
  if (k1 < 0 || k2 < 0 || pn < 0 || k1 + k2 > pn || ps == nullptr || (k1 > 0 && s1 == nullptr) ||
      (k2 > 0 && s2 == nullptr))
    return 1;
  ps[0] = 0.0;
  ps[1] = 0.0;
  if (k1 > 0) std::copy_n(s1 + 2, 2 * k1, ps + 2);
  if (k2 > 0) std::copy_n(s2 + 2, 2 * k2, ps + 2 + 2 * k1);
  std::fill(ps + 2 + 2 * (k1 + k2), ps + 2 * std::int64_t{pn} + 5, 0.0);
  return 0;
}

int add_one_to_double_loop_counters(int* i, int* j, int n, int m) {
  *j = *j + 1;
  if (*j >= m) {
    *j = 0;
    *i = *i + 1;
  }
  return *i >= n ? 1 : 0;
}

int get_next_start_product(int* i, int* j, int monitor, int nvar1, int nvar2, int dim1, int dim2,
                           int deg1, int deg2, int cd, double* sol1, double* sol2, double* ps) {
  // The set of the larger dimension is the outer loop.
  struct loop_set {
    int k, nvar, dim, deg;
    int* counter;
    double* sol;
  };
  const loop_set one{1, nvar1, dim1, deg1, i, sol1}, two{2, nvar2, dim2, deg2, j, sol2};
  const loop_set& outer = dim1 >= dim2 ? one : two;
  const loop_set& inner = dim1 >= dim2 ? two : one;
  int m = 0;
  const auto read_point = [&m](const loop_set& s) {
    return solcon_read_next_witness_point(s.k, s.nvar, &m, s.sol);
  };
  if (*i == 0 && *j == 0) {
    if (const int fail = read_point(outer)) return fail;
    if (const int fail = read_point(inner)) return fail;
  }
  (void)solcon_extrinsic_product(outer.dim, inner.dim, outer.nvar, inner.nvar, outer.sol, inner.sol,
                                 cd, ps);
  if (add_one_to_double_loop_counters(outer.counter, inner.counter, outer.deg, inner.deg) != 0)
    return 1;
  // What the next call needs: the next outer point and the inner file read
  // again from its first point when the inner counter wrapped, else the
  // next inner point.
  if (*inner.counter != 0) return read_point(inner);
  if (const int fail = read_point(outer)) return fail;
  int deg = 0, n = 0;
  if (const int fail = solcon_reset_input_file(inner.k, &deg, &n)) return fail;
  if (monitor == 1) {
    try {
      quellix::text_files::put_line("after resetting " + std::to_string(inner.k) + " : n = " +
                                    std::to_string(n) + "  degree = " + std::to_string(deg));
    } catch (...) {
      // The line is a courtesy; a failure to write it does not stop the loop.
    }
  }
  return read_point(inner);
}

}  // extern "C"
