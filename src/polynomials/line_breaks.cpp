/*
 * Keeps a running character count per thread and breaks the line once a finished term brings it to
 * the limit, so terms are never split.
 */
#include "polynomials/line_breaks.hpp"

namespace quellix::line_breaks {

namespace {
thread_local natural count = 0;  // each thread writes its own output
}  // namespace

void initialise() { count = 0; }

void init_line() { count = 0; }

void line(text_files::file_type& f, natural k) {
  count = standard_integer_numbers::plus(count, k);
  if (count >= right) {
    text_files::new_line(f);
    count = 0;
  }
}

natural column() { return count; }

// For example, standard unknown 12 with exponent 3 counts 3 + 1 + 1 = 5 with a caret, as in x12^3,
// and 6 otherwise.
natural length(natural d, integer i, bool standard, symbol_table::power pow) {
  natural k = 0;
  if (standard) {
    k = i <= 9 ? 2 : 3;
  } else {
    k = symbol_table::length(symbol_table::get(static_cast<natural>(i)));
  }
  if (d > 1) k += (pow == symbol_table::power::caret ? 1 : 2) + (d <= 9 ? 1 : 2);
  return k;
}

}  // namespace quellix::line_breaks
