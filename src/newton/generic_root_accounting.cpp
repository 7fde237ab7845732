/*
 * Writes the texts of the refinement reports and keeps the class counts in step with them. The
 * kind and the verdict of a solution share one line: write_kind leaves it open and write_verdict
 * ends it. The same counters object has to go through all solutions of a list, and its totals then
 * reach write_summary as pairs of label and count chosen by the caller.
 */
#include "newton/generic_root_accounting.hpp"

#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "solutions/generic_solutions_io.hpp"

namespace quellix::generic_root_accounting {

void write_header(file_type& file, natural nb, natural n) {
  text_files::new_line(file);
  text_files::put_line(file, "THE SOLUTIONS :");
  text_files::new_line(file);
  standard_integer_numbers_io::put(file, nb, 1);
  text_files::put(file, ' ');
  standard_integer_numbers_io::put(file, n, 1);
  text_files::new_line(file);
  generic_solutions_io::put_bar(file);
}

// The label and the outcome are the caller's words; the multiprecision refiner passes
// "#iterations" with "failure" or "success".
void write_solution_line(file_type& file, integer i, double start_residual, std::string_view label,
                         natural count, std::string_view outcome) {
  text_files::put(file, "solution ");
  standard_integer_numbers_io::put(file, i, 1);
  text_files::put(file, " : ");
  text_files::put(file, "   start residual : ");
  standard_floating_numbers_io::put(file, start_residual, 2, 3, 3);
  text_files::put(file, "   ");
  text_files::put(file, label);
  text_files::put(file, " : ");
  standard_integer_numbers_io::put(file, count, 1);
  text_files::put(file, "   ");
  text_files::put(file, outcome);
  text_files::new_line(file);
}

// The kind is counted apart from the verdict, so one solution can raise two counters: a real
// regular one adds to both real and regular.
void write_kind(file_type& file, bool real, counters& c) {
  if (real) {
    text_files::put(file, " real ");
    ++c.real;
  } else {
    text_files::put(file, " complex ");
    ++c.complex;
  }
}

// Each case raises one counter and ends the line, so a new kind needs its own case with both.
void write_verdict(file_type& file, const verdict& v, counters& c) {
  switch (v.kind) {
    case verdict_kind::failure:
      text_files::put_line(file, " no solution ==");
      ++c.failures;
      return;
    case verdict_kind::infinite:
      text_files::put_line(file, " at infinity ==");
      ++c.infinite;
      return;
    case verdict_kind::singular:
      text_files::put_line(file, "singular ==");
      ++c.singular;
      return;
    case verdict_kind::regular:
      text_files::put_line(file, "regular ==");
      ++c.regular;
      return;
    // A solution found at the point of solution 2 prints "clustered : 2 ==" and is not counted as
    // regular, although it passed the singularity test.
    case verdict_kind::clustered:
      text_files::put(file, "clustered : ");
      standard_integer_numbers_io::put(file, v.partner, 1);
      text_files::put_line(file, " ==");
      ++c.clustered;
      return;
    case verdict_kind::single:
      text_files::put_line(file, "single ==");
      ++c.regular;
      return;
    case verdict_kind::multiple:
      if (v.partner == 0) {
        text_files::put_line(file, "multiple ==");
      } else {
        text_files::put(file, "multiple: ");
        standard_integer_numbers_io::put(file, v.partner, 1);
        text_files::put_line(file, " ==");
      }
      ++c.singular;
      return;
  }
}

// The lines come out in the order given, zero counts included.
void write_summary(file_type& file, natural nb, std::initializer_list<summary_line> lines) {
  generic_solutions_io::put_bar(file);
  text_files::put(file, "A list of ");
  standard_integer_numbers_io::put(file, nb, 1);
  text_files::put_line(file, " solutions has been refined :");
  for (const summary_line& line : lines) {
    text_files::put(file, line.label);
    standard_integer_numbers_io::put(file, line.count, 1);
    text_files::put_line(file, ".");
  }
  generic_solutions_io::put_bar(file);
}

}  // namespace quellix::generic_root_accounting
