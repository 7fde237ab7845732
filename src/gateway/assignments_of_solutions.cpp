/*
 * Copies one solution at a time between the gateway's flat C arrays and the library's record. Both
 * directions use the same offsets into c, so a change in one must be matched in the other. The
 * arrays carry no length: the caller answers for their size, and only the dimension can be tested.
 */
#include "gateway/assignments_of_solutions.hpp"

#include "gateway/assignments_with_c_arrays.hpp"
#include "numbers/reading_limits.hpp"

namespace quellix::assignments_of_solutions {

using standard_complex_numbers::create;
using standard_complex_numbers::imag_part;
using standard_complex_numbers::real_part;

standard_complex_solutions::link_to_solution convert_to_solution(const int* b, const double* c) {
  assignments_with_c_arrays::require_array(b, "a null array b for a solution");
  assignments_with_c_arrays::require_array(c, "a null array c for a solution");
  // The bound comes before the allocation and the loop, since b[0] alone decides how much is
  // allocated and how far c is read.
  const integer n = reading_limits::bounded<constraint_error>(b[0], reading_limits::max_dimension,
                                                              "the dimension of a solution from C");
  auto s = std::make_shared<standard_complex_solutions::solution>(n);
  s->m = b[1];
  s->t = create(c[0], c[1]);
  const index n64 = n;
  // With n = 2, v(1) comes from c[2] and c[3], v(2) from c[4] and c[5], and err, rco and res from
  // c[6], c[7] and c[8].
  for (index i = 1; i <= n64; ++i) s->v.unchecked(i) = create(c[2 * i], c[2 * i + 1]);
  s->err = c[2 * n64 + 2];
  s->rco = c[2 * n64 + 3];
  s->res = c[2 * n64 + 4];
  return s;
}

void assign_solution(const standard_complex_solutions::solution& s, int* b, double* c) {
  assignments_with_c_arrays::require_array(b, "a null array b for a solution");
  assignments_with_c_arrays::require_array(c, "a null array c for a solution");
  b[0] = s.m;
  c[0] = real_part(s.t);
  c[1] = imag_part(s.t);
  const index n = s.n;
  for (index i = 1; i <= n; ++i) {
    c[2 * i] = real_part(s.v.unchecked(i));
    c[2 * i + 1] = imag_part(s.v.unchecked(i));
  }
  c[2 * n + 2] = s.err;
  c[2 * n + 3] = s.rco;
  c[2 * n + 4] = s.res;
}

bool assign_solution(const standard_complex_solutions::solution& s, integer n, int* b, double* c) {
  // Compared before the first write, so a mismatch leaves b and c as they were.
  if (s.n != n) return false;
  assign_solution(s, b, c);
  return true;
}

}  // namespace quellix::assignments_of_solutions
