#pragma once
// Norms and equality within a tolerance of multiprecision complex vectors:
// magnitudes are |re| + |im| and norms and tolerances are multiprecision
// floating numbers; only norm2 is Euclidean.
#include "vectors/generic_norms_equals.hpp"
#include "vectors/multprec_complex_vectors.hpp"

namespace quellix::multprec_complex_norms_equals {

using namespace generic_norms_equals::operations;
using multprec_floating_numbers::floating_number;

// The square root of the sum, from the first entry on, of re*re and then
// im*im of every entry, from the zero create(0); 0 for an empty vector.
floating_number norm2(const multprec_complex_vectors::vector& v);

}  // namespace quellix::multprec_complex_norms_equals
