/*
 * Writes the trace and statistics of a path tracking run to a file the caller passes. One output
 * code, shared by all files, is set through set_output_code and read afresh at each call of a
 * gated writer, so a change takes effect with the next line written. Each gated writer tests the
 * code before its first output, so a trace line appears whole or not at all. The double and
 * multiprecision forms differ in the number printing they call; the corrector line is one template
 * for both.
 */
#include "continuation/process_io.hpp"

#include <string>

#include "numbers/multprec_complex_numbers_io.hpp"
#include "numbers/multprec_floating_numbers_io.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "solutions/multprec_complex_solutions_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

namespace quellix::process_io {

namespace {

// Holds one level for the whole program, not one per file: raising it for one output file raises
// it for the others too.
output_code out_code = output_code::nil;

// Four codes are compared because each letter occurs in four of the eight. The enumerators count
// up from nil = 0 and are not bit flags: s is 1 and p is 2, yet 1 | 2 = 3 is c, not sp, so a mask
// test would give wrong answers.
bool has(output_code code, output_code a, output_code b, output_code c, output_code d) {
  return code == a || code == b || code == c || code == d;
}

void short_double(file_type& file, double x) {
  standard_floating_numbers_io::put(file, x, 3, 3, 3);
}

// Both overloads stand before measures because ordinary lookup from a template finds only the
// names declared before its definition.
void short_double(file_type& file, const multprec_floating_numbers::floating_number& x) {
  multprec_floating_numbers_io::put(file, x, 3, 3, 3);
}

// The corrector line of either precision.
template <class R>
void measures(file_type& file, const R& a_corr, const R& r_corr, const R& a_res, const R& r_res) {
  if (!traces_corrector(out_code)) return;
  text_files::put(file, "correction (a&r):");
  short_double(file, a_corr);
  short_double(file, r_corr);
  text_files::put(file, " residual (a&r):");
  short_double(file, a_res);
  short_double(file, r_res);
  text_files::new_line(file);
}

// The two arrays are paired by index. The 4 in the parameter types is not checked by the compiler,
// since they decay to pointers, so a caller must supply at least four entries in each.
void counts(file_type& file, const char* const labels[4], const natural values[4]) {
  for (int k = 0; k < 4; ++k) {
    text_files::put(file, labels[k]);
    standard_integer_numbers_io::put(file, values[k], 11);
    text_files::new_line(file);
  }
}

}  // namespace

void initialise() { out_code = output_code::nil; }
void set_output_code(output_code code) { out_code = code; }
output_code get_output_code() { return out_code; }

// Tests the code it is given, not the current one, so a caller can ask about a code without
// setting it. For nil the answer is false, as nil is not among the four.
bool traces_solutions(output_code code) {
  return has(code, output_code::s, output_code::sp, output_code::sc, output_code::spc);
}
bool traces_predictor(output_code code) {
  return has(code, output_code::p, output_code::sp, output_code::pc, output_code::spc);
}
bool traces_corrector(output_code code) {
  return has(code, output_code::c, output_code::sc, output_code::pc, output_code::spc);
}

// Any letter is enough here: with c alone the heading still appears, so the corrector lines can be
// told apart by path.
void write_path(file_type& file, natural k) {
  if (out_code == output_code::nil) return;
  text_files::put(file, "*****       path");
  standard_integer_numbers_io::put(file, k, 11);
  text_files::put_line(file, "       *****");
}

void write_block(file_type& file, natural k) {
  text_files::put(file, "#####       block");
  standard_integer_numbers_io::put(file, k, 11);
  text_files::put_line(file, "       #####");
}

void swrite(file_type& file, const solution& s) {
  if (!traces_solutions(out_code)) return;
  standard_complex_solutions_io::put(file, s);
  text_files::new_line(file);
}

// The gate is wider than that of swrite: under p, c or pc the list is written although single
// solutions are not.
void swrite_solutions(file_type& file, const standard_complex_solutions::solution_list& sols) {
  if (out_code == output_code::nil) return;
  standard_complex_solutions_io::put(file, sols);
}

void pwrite(file_type& file, double step, const complex_number& t) {
  if (!traces_predictor(out_code)) return;
  text_files::put(file, "step :   ");
  standard_floating_numbers_io::put(file, step);
  text_files::put(file, "  t : ");
  standard_complex_numbers_io::put(file, t);
  text_files::new_line(file);
}

void pwrite(file_type& file, double step, const complex_number& t, const solution& s) {
  if (!traces_predictor(out_code)) return;
  pwrite(file, step, t);
  // The code is known to hold p here, so sp and spc are the two left that also hold s. Under p or
  // pc the output ends with the step line.
  if (out_code == output_code::sp || out_code == output_code::spc) {
    text_files::put_line(file, "the predicted solution for t :");
    standard_complex_solutions_io::put_vector(file, s);
  }
}

void cwrite(file_type& file, double a_corr, double r_corr, double a_res, double r_res) {
  measures(file, a_corr, r_corr, a_res, r_res);
}

void cwrite(file_type& file, double rcond, integer m) {
  if (!traces_corrector(out_code)) return;
  text_files::put(file, "rcond : ");
  standard_floating_numbers_io::put(file, rcond);
  text_files::put(file, "  multiplicity : ");
  standard_integer_numbers_io::put(file, m, 1);
  text_files::new_line(file);
}

// The natural k in second place selects this overload over the gated ones. It does not consult the
// output code, so a caller that wants silence must not call it.
void pwrite(file_type& file, natural k, double step, const complex_number& t) {
  text_files::put(file, "step# ");
  standard_integer_numbers_io::put(file, k, 1);
  text_files::put(file, "  t = ");
  // The real part alone is printed; an imaginary part of t does not show in this line.
  short_double(file, t.re);
  text_files::put(file, "  step = ");
  short_double(file, step);
  text_files::new_line(file);
}

void write_statistics(file_type& file, natural steps, natural failures, natural iterations,
                      natural systems) {
  text_files::put_line(file, std::string(54, '#'));
  const char* const labels[4] = {"number of steps      :", "number of failures   :",
                                 "number of iterations :", "number of systems    :"};
  // The order must match the labels above. All four are naturals, so swapped arguments would
  // compile and print under the wrong label.
  const natural values[4] = {steps, failures, iterations, systems};
  counts(file, labels, values);
}

// Unlike write_statistics it writes no line of number signs first, and its labels are padded to a
// common length of their own, so that the four counts line up.
void write_total_statistics(file_type& file, natural steps, natural failures, natural iterations,
                            natural systems) {
  const char* const labels[4] = {"total number of steps      :", "total number of failures   :",
                                 "total number of iterations :", "total number of systems    :"};
  const natural values[4] = {steps, failures, iterations, systems};
  counts(file, labels, values);
}

void swrite(file_type& file, const multprec_complex_solutions::solution& s) {
  if (!traces_solutions(out_code)) return;
  multprec_complex_solutions_io::put(file, s);
  text_files::new_line(file);
}

void swrite_solutions(file_type& file, const multprec_complex_solutions::solution_list& sols) {
  if (out_code == output_code::nil) return;
  multprec_complex_solutions_io::put(file, sols);
}

void pwrite(file_type& file, const multprec_floating_numbers::floating_number& step,
            const multprec_complex_numbers::complex_number& t) {
  if (!traces_predictor(out_code)) return;
  text_files::put(file, "step :   ");
  multprec_floating_numbers_io::put(file, step);
  text_files::put(file, "  t : ");
  multprec_complex_numbers_io::put(file, t);
  text_files::new_line(file);
}

void pwrite(file_type& file, const multprec_floating_numbers::floating_number& step,
            const multprec_complex_numbers::complex_number& t,
            const multprec_complex_solutions::solution& s) {
  if (!traces_predictor(out_code)) return;
  // The argument types pick the multiprecision step line, which tests the code again and ends its
  // own line before the heading below.
  pwrite(file, step, t);
  if (out_code == output_code::sp || out_code == output_code::spc) {
    text_files::put_line(file, "the predicted solution for t :");
    multprec_complex_solutions_io::put_vector(file, s);
  }
}

void cwrite(file_type& file, const multprec_floating_numbers::floating_number& a_corr,
            const multprec_floating_numbers::floating_number& r_corr,
            const multprec_floating_numbers::floating_number& a_res,
            const multprec_floating_numbers::floating_number& r_res) {
  // Instantiates the same template as the double form, so a change to the corrector line there
  // changes both precisions.
  measures(file, a_corr, r_corr, a_res, r_res);
}

void cwrite(file_type& file, const multprec_floating_numbers::floating_number& rcond, integer m) {
  if (!traces_corrector(out_code)) return;
  text_files::put(file, "rcond : ");
  multprec_floating_numbers_io::put(file, rcond);
  text_files::put(file, "  multiplicity : ");
  standard_integer_numbers_io::put(file, m, 1);
  text_files::new_line(file);
}

}  // namespace quellix::process_io
