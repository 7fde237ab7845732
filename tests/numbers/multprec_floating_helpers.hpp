#pragma once
// Helpers of the multiprecision floating tests: numbers made from decimal
// digits or from explicit words, and their fields as text.
#include <string>
#include <vector>

#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/multprec_natural_numbers_io.hpp"
#include "test_multprec_reference.hpp"

namespace quellix::test_multprec {

namespace mf = multprec_floating_numbers;
namespace mi = multprec_integer_numbers;
using mf::floating_number;

// The fraction with exactly these words (least significant first) and sign.
inline mi::integer_number fraction_of_words(const std::vector<std::int32_t>& w, bool plus = true) {
  return mi::integer_number(plus, multprec_natural_numbers::natural_number(w));
}

// d * 10^e for a decimal digit string d with an optional leading '-', made
// with create from two multiprecision integers (so normalised).
inline floating_number number(const std::string& d, integer e) {
  const bool minus = !d.empty() && d[0] == '-';
  return mf::create(fraction_of_words(to_words(minus ? d.substr(1) : d), !minus), e);
}

// The fields as "F e E" by value, for example "-25e-1".
inline std::string fields(const floating_number& f) {
  std::string s = mf::negative(f) ? "-" : "";
  s += multprec_natural_numbers_io::text(mf::fraction(f).magnitude());
  return s + "e" + std::to_string(mi::create(mf::exponent(f)));
}

}  // namespace quellix::test_multprec
