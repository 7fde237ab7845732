/*
 * Moves the continuation parameters between the shared current settings and one vector of doubles
 * indexed 1..34, and prints such a vector. The table of member pointers decides for each entry
 * whether it is a natural or a floating parameter, and getting, setting and writing all follow its
 * order. Setting checks the entire vector first and assigns afterwards, so a rejected vector
 * leaves the settings as they were.
 */
#include "continuation/pack_continuation_parameters.hpp"

#include <cmath>
#include <type_traits>
#include <variant>

#include "continuation/continuation_parameters.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"

namespace quellix::pack_continuation_parameters {

namespace cp = continuation_parameters;

namespace {

void require_range(const standard_floating_vectors::vector& c) {
  if (c.first() != 1 || c.last() != cp::number_of_parameters)
    throw constraint_error("packed continuation parameters not indexed 1..34");
}

bool is_natural(integer k) {
  // The variant's alternative gives the parameter's type; the table counts from 0, the packed
  // entries from 1.
  return std::holds_alternative<natural cp::parameters::*>(cp::numbered[k - 1]);
}

// x rounded to the nearest integer, halves away from zero.
integer rounded(double x) {
  const double r = std::round(x);
  // The negated form also rejects NaN, for which both comparisons are false. The test follows the
  // rounding: 2147483647.4 passes, 2147483647.5 does not.
  if (!(r >= -2147483648.0 && r <= 2147483647.0))
    throw constraint_error("a natural continuation parameter outside the integers");
  return static_cast<integer>(r);
}

}  // namespace

standard_floating_vectors::vector get() {
  const cp::parameters& p = cp::current();
  standard_floating_vectors::vector c(1, cp::number_of_parameters);
  for (integer k = 1; k <= cp::number_of_parameters; ++k)
    std::visit([&](auto member) { c(k) = static_cast<double>(p.*member); }, cp::numbered[k - 1]);
  return c;
}

void set(const standard_floating_vectors::vector& c) {
  require_range(c);
  // Called only for its exception, so that the assigning loop below cannot fail halfway on a
  // natural entry.
  for (integer k = 1; k <= cp::number_of_parameters; ++k)
    if (is_natural(k)) rounded(c(k));
  // Judged after rounding: 0.5 becomes 1 and passes, 0.4 becomes 0 and throws.
  if (rounded(c(2)) < 1) throw constraint_error("a block size below 1");
  if (c(29) == 0.0 || std::isnan(c(29)))
    throw constraint_error("a zero or undefined tolerance on the inverse condition");
  cp::parameters& p = cp::current();
  for (integer k = 1; k <= cp::number_of_parameters; ++k) {
    std::visit(
        [&](auto member) {
          // Chosen at compile time for each member type, so only natural members take the rounded
          // value.
          if constexpr (std::is_same_v<decltype(member), natural cp::parameters::*>)
            p.*member = rounded(c(k));
          else
            p.*member = c(k);
        },
        cp::numbered[k - 1]);
  }
}

void write(text_files::file_type& file, const standard_floating_vectors::vector& c) {
  require_range(c);
  const auto entry = [&](integer k) {
    if (is_natural(k)) {
      standard_integer_numbers_io::put(file, rounded(c(k)), 1);
      text_files::put(file, ' ');
    } else {
      standard_floating_numbers_io::put(file, c(k), 2);
      // Among floating entries only the fourth gets a blank after it here.
      if (k == 4) text_files::put(file, ' ');
    }
  };
  const integer ends[] = {8, 16, 27, 34};
  // k lives outside the loops, so each line resumes after the last: 1..8, 9..16, 17..27, 28..34.
  integer k = 1;
  for (integer last : ends) {
    for (; k <= last; ++k) entry(k);
    text_files::new_line(file);
  }
}

void write(const standard_floating_vectors::vector& c) { write(text_files::current_output(), c); }

}  // namespace quellix::pack_continuation_parameters
