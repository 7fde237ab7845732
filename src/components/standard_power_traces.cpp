/*
 * Turns power sums into polynomial coefficients and back by solving Newton's identity for one
 * unknown per degree. The vector forms fill the result upwards, since each degree reads the lower
 * entries already built.
 */
#include "components/standard_power_traces.hpp"

namespace quellix::standard_power_traces {

namespace {

// a + sum over j = 1..i-1 of s(j) t(i-j), from left to right.
complex_number with_products(complex_number a, const vector& s, const vector& t, integer i) {
  for (integer j = 1; j < i; ++j) a = a + s(j) * t(i - j);
  return a;
}

complex_number as_complex(integer i) { return {static_cast<double>(i), 0.0}; }

}  // namespace

complex_number power_sums_to_trace(const vector& s, const vector& t, integer i) {
  return -with_products(s(i), s, t, i) / as_complex(i);
}

complex_number traces_to_power_sum(const vector& t, const vector& s, integer i) {
  return -with_products(as_complex(i) * t(i), s, t, i);
}

vector power_sums_to_traces(const vector& s) {
  vector t(s.first(), s.last());
  // Roots 1 and 2 have s = (3, 5), so t(1) = -3 and t(2) = -(5 + 3*(-3))/2 = 2.
  for (integer i = s.first(); i <= s.last(); ++i) t(i) = power_sums_to_trace(s, t, i);
  return t;
}

vector traces_to_power_sums(const vector& t) {
  vector s(t.first(), t.last());
  for (integer i = t.first(); i <= t.last(); ++i) s(i) = traces_to_power_sum(t, s, i);
  return s;
}

}  // namespace quellix::standard_power_traces
