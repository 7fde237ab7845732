#pragma once
// What one path needs besides its record, made once per path so that the
// steps allocate nothing: the accepted points that step control keeps
// (assigned, never made anew) and the storage of the predictors and
// correctors (Jacobian, pivots, values, update, the work vector of the
// condition estimate).
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::path_workspace {

using standard_complex_numbers::complex_number;
using standard_complex_vectors::vector;

// The last accepted point (old_t, old_x), the one before it (prev_t,
// prev_x), and the derivative vectors of the Hermite predictor: v from the
// last prediction, old_v and prev_v saved at the last two acceptances.
struct path_points {
  explicit path_points(integer n) : old_x(1, n), prev_x(1, n), old_v(1, n), prev_v(1, n), v(1, n) {}
  complex_number old_t{};
  complex_number prev_t{};
  vector old_x, prev_x, old_v, prev_v, v;
};

// The step state of a stage: the step (for the geometric predictors the
// ratio of the series), the consecutive successes and failures, and
// whether the last step was accepted.
struct step_state {
  double step = 0.0;
  natural nb_success = 0;
  natural trial = 0;
  bool success = true;
};

struct workspace {
  explicit workspace(integer dimension)
      : n(dimension),
        points(dimension),
        jacobian(1, dimension, 1, dimension),
        pivots(1, dimension),
        y(1, dimension),
        dx(1, dimension),
        work(1, dimension) {}
  integer n;
  path_points points;
  standard_complex_matrices::matrix jacobian;  // dH/dx, then its LU factors
  standard_integer_vectors::vector pivots;
  vector y;     // H(x, t), or dH/dt
  vector dx;    // the Newton update
  vector work;  // of the condition estimate
};

}  // namespace quellix::path_workspace
