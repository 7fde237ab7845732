#pragma once
// What a path tracker sees of a homotopy H(x, t) between polynomial systems
// in double precision: three functions at a point x (n complex unknowns)
// and a complex t, each writing into the caller's storage passed first,
//   h.eval(y, x, t)    y := H(x, t)            (vector, n entries)
//   h.diff_t(y, x, t)  y := dH/dt at (x, t)    (vector, n entries)
//   h.diff_x(a, x, t)  a := dH/dx at (x, t)    (matrix, n by n)
// The trackers are templates over any type that offers them, so the calls
// inline and nothing is allocated per step by the tracker itself.
#include <concepts>

#include "numbers/standard_complex_numbers.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::path_homotopy {

template <class H>
concept homotopy = requires(H& h, standard_complex_vectors::vector& y,
                            standard_complex_matrices::matrix& a,
                            const standard_complex_vectors::vector& x,
                            const standard_complex_numbers::complex_number& t) {
  h.eval(y, x, t);
  h.diff_t(y, x, t);
  h.diff_x(a, x, t);
};

}  // namespace quellix::path_homotopy
