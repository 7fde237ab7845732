#pragma once
// What one path needs besides its record, made once per path so that the
// steps allocate nothing but the words of their numbers. The accepted
// points that step control keeps (assigned, never made anew) and the
// storage of the predictors and correctors (Jacobian, pivots, values,
// update, the work vector of the condition estimate, the factors of the
// corrections whose estimate waits in the end game, the measures of the
// corrections). Written over the
// complex number type C of a precision; path_points, step_state and
// workspace are the double-precision instances.
#include <cstdint>
#include <type_traits>
#include <utility>

#include "numbers/abstract_ring.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "vectors/generic_matrices.hpp"
#include "vectors/generic_vectors.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::path_workspace {

// The last accepted point (old_t, old_x), the one before it (prev_t,
// prev_x), and the derivative vectors of the Hermite predictor: v from the
// last prediction, old_v and prev_v saved at the last two acceptances.
template <class C>
struct basic_path_points {
  using vector = generic_vectors::vector<C>;
  explicit basic_path_points(integer n)
      : old_x(1, n), prev_x(1, n), old_v(1, n), prev_v(1, n), v(1, n) {}
  C old_t{};
  C prev_t{};
  vector old_x, prev_x, old_v, prev_v, v;
};

// The step state of a stage: the step (for the geometric predictors the
// ratio of the series), the consecutive successes and failures, and
// whether the last step was accepted.
template <class R>
struct basic_step_state {
  R step{};
  natural nb_success = 0;
  natural trial = 0;
  bool success = true;
};

// The LU factors (with pivots and the 1-norm before factoring) of the last
// end-game corrections of a path, at most `slots`, whose condition
// estimates wait until the one that the path keeps is known (see
// single_path_end_game): in double precision n by n, empty over other
// numbers. Four copies of a Jacobian are worth keeping while they are small
// beside the rest of the path's storage; a Jacobian of more than
// `largest_kept` entries (n > 256) gets no slots, and its corrections
// estimate at once (the same rcond, at the price of one estimate a
// correction in place of four copies of n^2 entries).
template <class C>
struct basic_kept_factors {
  static constexpr int most = 4;
  static constexpr std::int64_t largest_kept = std::int64_t{256} * 256;
  static int slots_for(integer dimension) {
    const bool kept = std::is_same_v<C, standard_complex_numbers::complex_number> &&
                      std::int64_t{dimension} * dimension <= largest_kept;
    return kept ? most : 0;
  }
  explicit basic_kept_factors(integer dimension)
      : basic_kept_factors(dimension, slots_for(dimension)) {}
  // With the given number of slots, 0 to most (for the tests that set the
  // two ways side by side); another number raises constraint_error.
  basic_kept_factors(integer dimension, int count_of_slots) : slots(count_of_slots) {
    require(0 <= slots && slots <= most, "a number of slots for factors outside 0..4");
    const integer m = slots > 0 ? dimension : 0;
    for (int k = 0; k < slots; ++k) {
      lu[k] = generic_matrices::matrix<C>(1, m, 1, m);
      pivots[k] = standard_integer_vectors::vector(1, m);
    }
  }
  int slots;
  generic_matrices::matrix<C> lu[most];
  standard_integer_vectors::vector pivots[most];
  double anorm[most] = {};
  int count = 0;
};

// The measures of the corrections of a path (generic_correctors), over
// the real numbers R of its precision: over numbers that own storage they
// keep their words from one correction to the next, so that a correction
// allocates nothing after the first. unmeasured and zero are the
// precision's constants, set by the first correction (ready).
template <class R>
struct basic_correction_measures {
  R a_corr{}, a_res{}, nx{}, r_corr{}, r_res{}, anorm{}, size{};
  R unmeasured{}, zero{};
  bool ready = false;
};

template <class C>
struct basic_workspace {
  using complex_number = C;
  using vector = generic_vectors::vector<C>;
  using kept_factors = basic_kept_factors<C>;
  explicit basic_workspace(integer dimension)
      : basic_workspace(dimension, kept_factors::slots_for(dimension)) {}
  // With kept_slots slots for the factors of the end game.
  basic_workspace(integer dimension, int kept_slots)
      : n(dimension),
        points(dimension),
        jacobian(1, dimension, 1, dimension),
        pivots(1, dimension),
        y(1, dimension),
        dx(1, dimension),
        work(1, dimension),
        kept(dimension, kept_slots) {}
  integer n;
  basic_path_points<C> points;
  generic_matrices::matrix<C> jacobian;  // dH/dx, then its LU factors
  standard_integer_vectors::vector pivots;
  vector y;     // H(x, t), or dH/dt
  vector dx;    // the Newton update
  vector work;  // of the condition estimate
  kept_factors kept;
  basic_correction_measures<std::remove_cvref_t<decltype(std::declval<C&>().re)>> measures;
};

using standard_complex_numbers::complex_number;
using vector = generic_vectors::vector<complex_number>;
using path_points = basic_path_points<complex_number>;
using step_state = basic_step_state<double>;
using workspace = basic_workspace<complex_number>;

}  // namespace quellix::path_workspace
