/*
 * Lets one typed test body run in double and in multiprecision arithmetic. Both cases offer the
 * same static members, so a test states its inputs and settings in doubles, converts them through
 * its case, runs the kernel and reads the results back as doubles. A member added to one case is
 * needed in the other as soon as a shared test uses it.
 */
#pragma once
// The two precisions of the path kernels as cases of typed test suites:
// numbers made from doubles, read back as doubles, and whether the
// precision's tests against tolerances are strict.
#include <gtest/gtest.h>

#include <string>

#include "continuation/multprec_continuation_data.hpp"
#include "continuation/multprec_path_numbers.hpp"
#include "continuation/standard_continuation_data.hpp"
#include "continuation/standard_path_numbers.hpp"
#include "numbers/multprec_complex_numbers.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "solutions/multprec_complex_solutions.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix_test {

struct standard_case {
  using complex_number = quellix::standard_complex_numbers::complex_number;
  using real = double;
  using numbers = quellix::standard_complex_solutions::solution_numbers;
  // A test at the exact tolerance needs this flag to choose the outcome it expects.
  static constexpr bool strict = false;
  static real r(double x) { return x; }
  static complex_number c(double re, double im = 0.0) { return {re, im}; }
  static double d(real x) { return x; }
  // The identity, present so that shared tests can convert settings without asking for the
  // precision.
  static quellix::standard_continuation_data::pred_pars pred(
      const quellix::standard_continuation_data::pred_pars& p) {
    return p;
  }
  static quellix::standard_continuation_data::corr_pars corr(
      const quellix::standard_continuation_data::corr_pars& p) {
    return p;
  }
};

struct multprec_case {
  using complex_number = quellix::multprec_complex_numbers::complex_number;
  using real = quellix::multprec_floating_numbers::floating_number;
  using numbers = quellix::multprec_complex_solutions::solution_numbers;
  static constexpr bool strict = true;
  static real r(double x) { return quellix::multprec_floating_numbers::create(x); }
  static complex_number c(double re, double im = 0.0) { return {r(re), r(im)}; }
  // Rounds to a double, so comparisons made on the result see no more than double accuracy.
  static double d(const real& x) { return quellix::multprec_floating_numbers::round(x); }
  // Starts from the standard record, so both precisions run with the same settings.
  static quellix::multprec_continuation_data::pred_pars pred(
      const quellix::standard_continuation_data::pred_pars& p) {
    return quellix::multprec_continuation_data::convert(p);
  }
  static quellix::multprec_continuation_data::corr_pars corr(
      const quellix::standard_continuation_data::corr_pars& p) {
    return quellix::multprec_continuation_data::convert(p);
  }
};

using precisions_of_kernels = ::testing::Types<standard_case, multprec_case>;

class precision_names {
 public:
  template <class T>
  static std::string GetName(int) {
    // The name hangs on strict alone: a third case would share a name with one of these two unless
    // this choice is extended. The index passed in is ignored.
    return T::strict ? "multprec" : "standard";
  }
};

}  // namespace quellix_test
