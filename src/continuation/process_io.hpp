#pragma once
// The output level of the reporting path trackers: one module-level output
// code telling whether the solutions (s), the predictor's steps (p) and the
// corrector's iterations (c) are traced, and the writers that consult it,
// each taking the output file first. A writer whose letter is not in the
// code writes nothing; write_block, the second pwrite and the statistics
// always write.
#include "numbers/multprec_complex_numbers.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "numbers/text_files.hpp"
#include "solutions/multprec_complex_solutions.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::process_io {

enum class output_code { nil, s, p, c, sp, sc, pc, spc };

using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution;
using text_files::file_type;

// Module initialisation: nil.
void initialise();

void set_output_code(output_code code);
output_code get_output_code();

// Whether the code holds the letter.
bool traces_solutions(output_code code);
bool traces_predictor(output_code code);
bool traces_corrector(output_code code);

// "*****       path" k (width 11) "       *****" and a line end; not at nil.
void write_path(file_type& file, natural k);
// "#####       block" k (width 11) "       #####" and a line end; always.
void write_block(file_type& file, natural k);
// With s: the solution in the solution-list layout and a line end.
void swrite(file_type& file, const solution& s);
// Not at nil: the solution list.
void swrite_solutions(file_type& file, const standard_complex_solutions::solution_list& sols);
// With p: "step :   " step "  t : " t and a line end.
void pwrite(file_type& file, double step, const complex_number& t);
// With p: the line above; with sp or spc also "the predicted solution for
// t :" and the coordinates of s.
void pwrite(file_type& file, double step, const complex_number& t, const solution& s);
// With c: "correction (a&r):" a_corr r_corr " residual (a&r):" a_res r_res,
// each double with 3 places before the point, 3 after and exponent 3.
void cwrite(file_type& file, double a_corr, double r_corr, double a_res, double r_res);
// With c: "rcond : " rcond "  multiplicity : " m.
void cwrite(file_type& file, double rcond, integer m);
// Always: "step# " k "  t = " Re t "  step = " step, the doubles as in cwrite.
void pwrite(file_type& file, natural k, double step, const complex_number& t);
// Always: 54 number signs, then the four counts with their labels.
void write_statistics(file_type& file, natural steps, natural failures, natural iterations,
                      natural systems);
void write_total_statistics(file_type& file, natural steps, natural failures, natural iterations,
                            natural systems);

// The multiprecision forms, under the same letters and with the same
// texts: the solution in the multiprecision solution layout; the step and
// t in full precision; the four measures in the layout of 3 places before
// the point, 3 after it and exponent 3; rcond in full precision.
void swrite(file_type& file, const multprec_complex_solutions::solution& s);
void swrite_solutions(file_type& file, const multprec_complex_solutions::solution_list& sols);
void pwrite(file_type& file, const multprec_floating_numbers::floating_number& step,
            const multprec_complex_numbers::complex_number& t);
void pwrite(file_type& file, const multprec_floating_numbers::floating_number& step,
            const multprec_complex_numbers::complex_number& t,
            const multprec_complex_solutions::solution& s);
void cwrite(file_type& file, const multprec_floating_numbers::floating_number& a_corr,
            const multprec_floating_numbers::floating_number& r_corr,
            const multprec_floating_numbers::floating_number& a_res,
            const multprec_floating_numbers::floating_number& r_res);
void cwrite(file_type& file, const multprec_floating_numbers::floating_number& rcond, integer m);

}  // namespace quellix::process_io
