#pragma once
// Small homotopies for the tracker tests, bound through the homotopy
// concept: each writes into the caller's storage as the trackers expect.
#include <stdexcept>

#include "continuation/path_homotopy.hpp"
#include "continuation_test_helpers.hpp"

namespace quellix_test {

// H(x, t) = x - (1 + 2t): the path x(t) = 1 + 2t, tangent 2.
struct line_homotopy {
  void eval(cvector& y, const cvector& x, const complex_number& t) const {
    y(1) = x(1) - (complex_number{1.0, 0.0} + 2.0 * t);
  }
  void diff_t(cvector& y, const cvector&, const complex_number&) const { y(1) = {-2.0, 0.0}; }
  void diff_x(cmatrix& a, const cvector&, const complex_number&) const { a(1, 1) = {1.0, 0.0}; }
};
static_assert(quellix::path_homotopy::homotopy<line_homotopy>);

// y = g (x - 1) with the Jacobian given as j: Newton multiplies the error
// by 1 - g / j each iteration (g = 3, j = 1 doubles it and flips its sign).
struct scaled_homotopy {
  complex_number g{3.0, 0.0};
  complex_number j{1.0, 0.0};
  void eval(cvector& y, const cvector& x, const complex_number&) const {
    y(1) = g * (x(1) - complex_number{1.0, 0.0});
  }
  void diff_t(cvector& y, const cvector&, const complex_number&) const { y(1) = {0.0, 0.0}; }
  void diff_x(cmatrix& a, const cvector&, const complex_number&) const { a(1, 1) = j; }
};

// Homogeneous coordinates: x1 - 2 x2 = 0 and a placeholder second equation.
struct projective_line {
  void eval(cvector& y, const cvector& x, const complex_number&) const {
    y(1) = x(1) - 2.0 * x(2);
    y(2) = {0.0, 0.0};
  }
  void diff_t(cvector& y, const cvector&, const complex_number&) const { y(1) = y(2) = {0.0, 0.0}; }
  void diff_x(cmatrix& a, const cvector&, const complex_number&) const {
    a(1, 1) = {1.0, 0.0};
    a(1, 2) = {-2.0, 0.0};
    a(2, 1) = a(2, 2) = {0.0, 0.0};
  }
};

}  // namespace quellix_test

namespace quellix_test {

// A homotopy that counts the calls of its three functions.
template <class H>
struct counted {
  H h{};
  mutable int evals = 0, diffs_t = 0, diffs_x = 0;
  void eval(cvector& y, const cvector& x, const complex_number& t) const {
    ++evals;
    h.eval(y, x, t);
  }
  void diff_t(cvector& y, const cvector& x, const complex_number& t) const {
    ++diffs_t;
    h.diff_t(y, x, t);
  }
  void diff_x(cmatrix& a, const cvector& x, const complex_number& t) const {
    ++diffs_x;
    h.diff_x(a, x, t);
  }
};

// H(x, t) = x^2 - (1/2 - t): real roots +-sqrt(1/2 - t) meet at t = 1/2 and
// leave the real line; a real path cannot pass.
struct meeting_roots {
  void eval(cvector& y, const cvector& x, const complex_number& t) const {
    y(1) = x(1) * x(1) - (complex_number{0.5, 0.0} - t);
  }
  void diff_t(cvector& y, const cvector&, const complex_number&) const { y(1) = {1.0, 0.0}; }
  void diff_x(cmatrix& a, const cvector& x, const complex_number&) const { a(1, 1) = 2.0 * x(1); }
};

// The line homotopy whose evaluation raises once Re t passes the limit.
struct raising_line {
  double limit = 0.95;
  void eval(cvector& y, const cvector& x, const complex_number& t) const {
    if (t.re > limit) throw std::runtime_error("evaluation beyond the limit");
    line_homotopy{}.eval(y, x, t);
  }
  void diff_t(cvector& y, const cvector& x, const complex_number& t) const {
    line_homotopy{}.diff_t(y, x, t);
  }
  void diff_x(cmatrix& a, const cvector& x, const complex_number& t) const {
    line_homotopy{}.diff_x(a, x, t);
  }
};

// H(x, t) = x^2 - (1 + 2t)^2: the paths x = 1 + 2t and x = -1 - 2t; the
// evaluation raises where Re x passes 2, so only the first path raises.
// prepare_threads lets its paths run at once on the workers of a loop.
struct raising_branch {
  void prepare_threads(unsigned) const {}
  const raising_branch& view(unsigned) const { return *this; }
  void eval(cvector& y, const cvector& x, const complex_number& t) const {
    if (x(1).re > 2.0) throw std::runtime_error("evaluation beyond the branch point");
    const complex_number r = complex_number{1.0, 0.0} + 2.0 * t;
    y(1) = x(1) * x(1) - r * r;
  }
  void diff_t(cvector& y, const cvector&, const complex_number& t) const {
    y(1) = -4.0 * (complex_number{1.0, 0.0} + 2.0 * t);
  }
  void diff_x(cmatrix& a, const cvector& x, const complex_number&) const { a(1, 1) = 2.0 * x(1); }
};

}  // namespace quellix_test
