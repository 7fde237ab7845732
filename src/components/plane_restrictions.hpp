#pragma once
// A polynomial restricted to a plane or a line, as the dense coefficients
// of g(s, t) = q(b + s w + t v) in s and t. Root finding and the following
// of points on parallel lines then evaluate (d + 1)^2 coefficients (d + 1
// on a line) instead of q and its n partial derivatives.
//
// The coefficients come from the terms of q, each the product of its
// coefficient by the linear forms b(j) + s w(j) + t v(j) of its unknowns,
// so they carry the rounding of those products; values of g near a root
// are accurate relative to the sizes of the terms of g there, which is
// what Newton steps and root finding need. The caller that needs a point on
// q to the rounding of q itself ends with Newton steps on q.
#include <vector>

#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::plane_restrictions {

using standard_complex_numbers::complex_number;
using standard_complex_vectors::vector;

// The coefficient of s^i t^k at c[i (d + 1) + k], 0 <= i <= ds, i + k <= d;
// ds = 0 on a line.
struct restriction {
  integer d = 0, ds = 0;
  std::vector<complex_number> c;
};

// q(b + s w + t v), with d the degree of q.
[[nodiscard]] restriction on_plane(const standard_complex_polynomials::poly& q, integer d,
                                   const vector& b, const vector& w, const vector& v);
// q(b + t v), with d the degree of q.
[[nodiscard]] restriction on_line(const standard_complex_polynomials::poly& q, integer d,
                                  const vector& b, const vector& v);

// g, dg/ds and dg/dt at (s, t).
struct values {
  complex_number g;
  complex_number gs;
  complex_number gt;
};
[[nodiscard]] values evaluate(const restriction& r, const complex_number& s,
                              const complex_number& t);

// Durand-Kerner sweeps on g(0, t) with leading coefficient lc, from z,
// until the largest |g(0, z(i)) / lc| after a sweep is at most eps, at most
// maxit sweeps; res(i) receives g(0, z(i)) / lc. An update that raises
// restarts z(i) at a random point of the unit circle. True when the sweeps
// stop short of eps.
[[nodiscard]] bool durand_kerner(const restriction& r, const complex_number& lc, vector& z,
                                 vector& res, natural maxit, double eps);

}  // namespace quellix::plane_restrictions
