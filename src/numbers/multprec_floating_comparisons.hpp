#pragma once
// Comparisons of multiprecision floating numbers by value: first the signs,
// then the positions of the leading digits (digits of the fraction plus
// exponent), then the fractions scaled to the same number of digits, word
// by word from the top.
#include <span>

#include "numbers/multprec_floating_normal_forms.hpp"

namespace quellix::multprec_floating_comparisons {

using multprec_floating_normal_forms::index;
using multprec_floating_numbers::floating_number;

// Compares |a| 10^pa with |b| 10^pb (one of pa, pb zero), which have the
// same number of digits, word by word from the top word down.
int compare_scaled(std::span<const natural> a, index pa, std::span<const natural> b, index pb,
                   index top);

// -1, 0 or 1 as f1 is below, equal to or above f2 in value.
int compare(const floating_number& f1, const floating_number& f2);

}  // namespace quellix::multprec_floating_comparisons
