/*
 * Prints one row of success count, failure count and ratio per index, adding up both columns on
 * the way, then a totals line and a legend. The index check comes before the first write, so a
 * rejected call leaves no partial table.
 */
#include "polyhedral/mixedvol/pruning_statistics.hpp"

#include "numbers/errors.hpp"
#include "numbers/standard_floating_numbers_io.hpp"

namespace quellix::pruning_statistics {

namespace {

namespace tf = text_files;

void put_number(file_type& file, double x) { standard_floating_numbers_io::put(file, x, 2, 3, 3); }

}  // namespace

void pruning_statistics(file_type& file, const counts& successes, const counts& failures) {
  // Testing the two ends is enough because the indices form one interval. Empty successes skip the
  // test and give a table with no rows and zero totals.
  if (!successes.empty() &&
      !(failures.contains(successes.first()) && failures.contains(successes.last())))
    throw constraint_error("the failures lack an index of the successes");
  tf::new_line(file);
  tf::put_line(file, "STATISTICS OF #FACE-FACE COMBINATIONS :");
  tf::new_line(file);
  tf::put_line(file, "           #Success      #Fail       Ratio ");
  double total_successes = 0.0;
  double total_failures = 0.0;
  for (integer i = successes.first(); i <= successes.last(); ++i) {
    tf::put(file, "          ");
    put_number(file, successes(i));
    tf::put(file, "   ");
    put_number(file, failures(i));
    tf::put(file, "   ");
    // True for zero and for a count too small to change 1.0, so the division below has a usable
    // divisor; 4 successes and 12 failures print the ratio 3.
    if (successes(i) + 1.0 == 1.0)
      tf::put(file, "1/0");
    else
      put_number(file, failures(i) / successes(i));
    tf::new_line(file);
    total_successes += successes(i);
    total_failures += failures(i);
  }
  tf::put_line(file, " ----------------------------------------------");
  tf::put(file, "  Total : ");
  put_number(file, total_successes);
  tf::put(file, " + ");
  put_number(file, total_failures);
  tf::put(file, " = ");
  put_number(file, total_successes + total_failures);
  tf::new_line(file, 2);
  tf::put_line(file, "  Success = successful face-face combinations");
  tf::put_line(file, "  Fail    = unsuccessful face-face combinations");
  tf::put_line(file, "  Ratio   = #Fail / #Success");
  tf::put_line(file, "  Total   = total number of Linear-Programming problems");
}

}  // namespace quellix::pruning_statistics
