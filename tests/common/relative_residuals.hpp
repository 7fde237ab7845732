#pragma once
// The residual of a polynomial system at a point relative to the size of
// its terms there, in long double: the reference against which tests judge
// the solutions that the solver writes.
#include <algorithm>
#include <complex>
#include <vector>

#include "polynomials/standard_complex_poly_systems.hpp"

namespace relative_residuals {

using cld = std::complex<long double>;

// The largest over the equations of |p_i(x)| / max(sum |terms of p_i at
// x|, smallest |coefficient|), sizes |re| + |im| (the floor keeps a point
// near an axis of x y = 0 a solution).
inline long double relative_residual(const quellix::standard_complex_poly_systems::poly_sys& p,
                                     const std::vector<cld>& x) {
  long double largest = 0;
  for (quellix::integer i = p.first(); i <= p.last(); ++i) {
    cld value = 0;
    long double size = 0, smallest = -1;
    quellix::generic_polynomials::walk_terms(p(i), [&](const auto& t) {
      cld term(t.cf.re, t.cf.im);
      const long double c = std::abs(term.real()) + std::abs(term.imag());
      smallest = smallest < 0 ? c : std::min(smallest, c);
      if (t.dg)
        for (quellix::integer j = t.dg->first(); j <= t.dg->last(); ++j)
          term *= std::pow(x.at(static_cast<std::size_t>(j - 1)), static_cast<int>((*t.dg)(j)));
      value += term;
      size += std::abs(term.real()) + std::abs(term.imag());
    });
    size = std::max(size, smallest);
    if (size > 0) largest = std::max(largest, std::abs(value) / size);
  }
  return largest;
}

}  // namespace relative_residuals
