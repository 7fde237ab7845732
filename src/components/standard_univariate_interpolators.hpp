#pragma once
// Interpolation of complex values at complex nodes by a polynomial in one
// variable: the Newton form (divided differences f(0..n) at the nodes
// x(0..n)), its power form c(0..n) and the evaluation of either.
//
// The forms run over 0..n whatever else the vectors hold; the nodes must
// be distinct (equal nodes divide by zero, which raises). Results are new
// vectors; nothing given changes.
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_univariate_interpolators {

using standard_complex_numbers::complex_number;
using standard_complex_vectors::vector;

// f with y's range: f(i) = f[x(0), ..., x(i)].
[[nodiscard]] vector create(const vector& x, const vector& y);
// The coefficients with f's range of f(0) + f(1)(t - x(0)) + ...
[[nodiscard]] vector expand(const vector& f, const vector& x);
[[nodiscard]] complex_number evalf(const vector& f, const vector& x, const complex_number& a);
[[nodiscard]] complex_number evalc(const vector& c, const complex_number& a);

}  // namespace quellix::standard_univariate_interpolators
