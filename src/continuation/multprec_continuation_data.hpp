#pragma once
// The records that the path trackers pass around, in multiprecision. The
// instance of generic_continuation_data over the multiprecision solutions
// (records, conversions, copies, statistics, clearing; see there), with
// every double of the double-precision records a multiprecision floating
// number, and the conversion of the double-precision settings records.
// There are no lists of arrays: a multiprecision continuation tracks one
// solution at a time.
//
// Numbers are values: assigning a number field, or copying a record,
// copies the numbers. A new record holds zeros (null numbers) and its
// counters 0.
#include "continuation/generic_continuation_data.hpp"
#include "continuation/standard_continuation_data.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "solutions/multprec_complex_solutions.hpp"

namespace quellix::multprec_continuation_data {

using multprec_complex_solutions::link_to_solution;
using multprec_complex_solutions::solution;
using multprec_complex_solutions::solution_array;
using multprec_complex_solutions::solution_list;
using multprec_floating_numbers::floating_number;

using pred_pars = generic_continuation_data::pred_pars<floating_number>;
using corr_pars = generic_continuation_data::corr_pars<floating_number>;
using solu_info =
    generic_continuation_data::solu_info<multprec_complex_solutions::solution_numbers>;
using solu_info_array =
    generic_continuation_data::solu_info_array<multprec_complex_solutions::solution_numbers>;

using namespace generic_continuation_data::operations;

// The double-precision settings as multiprecision ones: every double made a
// multiprecision float of 16 significant digits (the create from a double,
// whatever precision the tracker works in), the naturals copied.
pred_pars convert(const standard_continuation_data::pred_pars& p);
corr_pars convert(const standard_continuation_data::corr_pars& c);

}  // namespace quellix::multprec_continuation_data
