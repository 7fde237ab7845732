/*
 * Computes extreme inner products and faces by handing generic_support_functions a small lambda,
 * which is the only part that differs between the three functions.
 */
#include "polyhedral/polytopes/floating_support_functions.hpp"

#include <cmath>

#include "polyhedral/polytopes/generic_support_functions.hpp"

namespace quellix::floating_support_functions {

double maximal_support(const list& l, const vector& v) {
  return generic_support_functions::support(l, v, [](double p, double s) { return p > s; });
}

double minimal_support(const list& l, const vector& v) {
  return generic_support_functions::support(l, v, [](double p, double s) { return p < s; });
}

list face(const list& l, const vector& v, double m, double tol) {
  // The comparison is strict, so a tol of zero selects nothing, not even an exact match.
  return generic_support_functions::face(l, v,
                                         [m, tol](double p) { return std::fabs(p - m) < tol; });
}

}  // namespace quellix::floating_support_functions
