#pragma once
// Newton's identities between the power sums of d complex numbers and their
// traces, the coefficients of the monic polynomial with these roots. The power
// sums are s(i) = z_1^i + ... + z_d^i and the traces t(i) = (-1)^i e_i, the
// polynomial is z^d + t(1) z^(d-1) + ... + t(d), and s(i) + t(1) s(i-1) + ... +
// t(i-1) s(1) + i t(i) = 0. The vectors run over 1..d (the index is the
// degree); results are new vectors.
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_power_traces {

using standard_complex_numbers::complex_number;
using standard_complex_vectors::vector;

// The trace (power sum) of degree i from the power sums (traces) and the
// traces (power sums) of degrees 1..i-1.
[[nodiscard]] complex_number power_sums_to_trace(const vector& s, const vector& t, integer i);
[[nodiscard]] complex_number traces_to_power_sum(const vector& t, const vector& s, integer i);
// All of them, by increasing degree, over the given range.
[[nodiscard]] vector power_sums_to_traces(const vector& s);
[[nodiscard]] vector traces_to_power_sums(const vector& t);

}  // namespace quellix::standard_power_traces
