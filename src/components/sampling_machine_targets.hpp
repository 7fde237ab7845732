#pragma once
// The slice rows of a sampling machine's targets and the targets as
// Newton's storing functions, shared by the sampling onto new slices and
// the refinement of samples in multiprecision.
//
// A target is the system in use with its last k rows replaced by the
// hyperplane polynomials of new slices; it is evaluated in place, the kept
// rows from the machine's own forms and the slice rows from forms made for
// the target, so that only the k slice rows are built.
#include "numbers/errors.hpp"
#include "polynomials/generic_polynomial_functions.hpp"
#include "polynomials/generic_polynomial_systems.hpp"
#include "polynomials/planes_and_polynomials.hpp"

namespace quellix::sampling_machine {

// The k hyperplane polynomials of the slices hyp (1..k, each indexed
// 0..n) over the rows n - k + 1 .. n; slices indexed otherwise, or more
// than n of them, raise constraint_error.
template <class VecVec>
auto hyperplanes(const VecVec& hyp, integer n) {
  const integer k = static_cast<integer>(hyp.length());
  if (k > 0 && (hyp.first() != 1 || k > n))
    throw constraint_error("sampling machine: slices not indexed 1..k with k <= n");
  generic_polynomial_systems::poly_sys<typename VecVec::vector::number> r(n - k + 1, n);
  for (integer i = 1; i <= k; ++i) {
    const auto& c = hyp(i);
    if (!c || c->first() != 0 || c->last() != n)
      throw constraint_error("sampling machine: a slice not indexed 0..n");
    r(n - k + i) = planes_and_polynomials::hyperplane(*c);
  }
  return r;
}

// The target as Newton's storing functions: the machine's rows 1..n - k
// (forms f, jf) and the k slice rows (g, jg), evaluated in place.
template <class Eval>
struct target_values {
  const Eval& f;
  const Eval& g;
  integer n, k;
  template <class Vector>
  void operator()(Vector& y, const Vector& x) const {
    for (integer i = 1; i <= n; ++i)
      generic_polynomial_functions::eval(y.unchecked(i), (i <= n - k ? f : g).unchecked(i), x);
  }
};
template <class Jacobian>
struct target_jacobian {
  const Jacobian& jf;
  const Jacobian& jg;
  integer n, k;
  template <class Matrix, class Vector>
  void operator()(Matrix& a, const Vector& x) const {
    for (integer i = 1; i <= n; ++i) {
      const Jacobian& j = i <= n - k ? jf : jg;
      for (integer c = 1; c <= n; ++c)
        generic_polynomial_functions::eval(a.unchecked(i, c), j.unchecked(i, c).get(), x);
    }
  }
};

}  // namespace quellix::sampling_machine
