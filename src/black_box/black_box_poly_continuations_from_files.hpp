#pragma once
// The continuations of black_box_poly_continuations that read their
// systems and start solutions from text files and write every stage on an
// output file. The target system, the start system, the start solutions,
// the homotopy and continuation parameters, the report of every path, the
// timing "continuation" and the report of the refiner.
//
// The homotopy is H(x, t) = gamma (1 - t)^2 q(x) + t^2 p(x) with one
// random gamma of modulus one per call, tracked from the t of the start
// solutions to t = 1 + 0i without projective transformation, with the
// continuation parameters tuned to condition level 0 and the output code
// of process_io set to nil (both stay so). The end points are refined on
// p by Newton's method with deflation (the tolerances of the silent
// refinement), with the refiner's report. The one homotopy of
// standard_homotopy is cleared before a call returns. Files are opened
// and closed by the caller; nothing is caught.
//
// The input file of the one-file form holds the target system, then, when
// the target system is square (its first polynomial has as many unknowns as
// there are polynomials), a line with the banner "START SYSTEM" and the
// start system on the next line, then a line with "SOLUTIONS" and the start
// solutions on the next line. A banner is found by scanning forward, past
// anything before it, and the rest of its line is skipped; a banner not
// found leaves the file at its end. A target system of n polynomials in
// another number of unknowns needs no start system: its unknown 2 is the
// continuation parameter of a natural-parameter homotopy, which runs from
// the t of the start solutions (points without the parameter) to gamma.
// Each end point then gets its t as coordinate 2, is scaled back on the
// target's unknowns, and is refined on the target with the one equation
// more x2 - lambda, lambda the scaled-back gamma: the parameter stays
// fixed and the report shows every point in the target's unknowns.
#include "black_box/black_box_poly_continuations.hpp"

namespace quellix::black_box_poly_continuations {

using standard_complex_poly_systems::link_to_poly_sys;

// Reads the target system into p (echoed on outfile with its number of
// polynomials in a field of 2), the start system into q when the target
// system is square (echoed after "THE START SYSTEM : ", one term per line),
// and the start solutions into sols (echoed after "THE START SOLUTIONS : "
// with their number and dimension; an empty list with dimension the number
// of unknowns of the target system). Whether the target system is square
// is the result. q stays null and sols empty when they are not read.
bool scan_input(file_type& infile, file_type& outfile, link_to_poly_sys& p, link_to_poly_sys& q,
                solution_list& sols);

// The continuation of the one input file. A copy of the target system is
// scaled (equations and unknowns, basis 2, no reduction of variability),
// the paths are tracked on it after the heading "THE SCALED SOLUTIONS :",
// the end points are scaled back and refined on the target system itself.
// A square target system without a start system raises data_error after
// the echo, before any homotopy is made. The result is the time of the
// tracking.
duration black_box_polynomial_continuation(file_type& infile, file_type& outfile);

// The continuation of the target system of targetfile from the start
// system at the beginning of startfile and the solutions after its banner
// "SOLUTIONS", without scaling. The result is the time of the tracking.
duration black_box_polynomial_continuation(file_type& targetfile, file_type& startfile,
                                           file_type& outfile);

}  // namespace quellix::black_box_poly_continuations
