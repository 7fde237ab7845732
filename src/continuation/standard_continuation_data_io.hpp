#pragma once
// The account of one path written after it was tracked. The statistics
// line of its counters, the solution block (t, multiplicity, length of
// path, coordinates, diagnostics), and the class of a path expected to end
// at t = 1 judged against plain tolerances.
#include "continuation/standard_continuation_data.hpp"
#include "numbers/text_files.hpp"

namespace quellix::standard_continuation_data_io {

using standard_continuation_data::solu_info;
using standard_continuation_data::solution;
using text_files::file_type;

// The class of an end point.
inline constexpr natural failure_class = 0;
inline constexpr natural regular_class = 1;
inline constexpr natural singular_class = 2;

// "== " k " = " " #step : " steps (width 3) " #fail : " failures (width 2)
// " #iter : " iterations (width 3), " #syst : " systems (width 3) only when
// they differ from the iterations, and " = "; no line end, so the class
// completes the line.
void write_statistics(file_type& file, natural k, natural steps, natural failures,
                      natural iterations, natural systems);
// The solution block: "t : " t; "m : " m and the length of the path; "the
// solution for t : "; the coordinates; "== err : " e " = rco : " r " = res : "
// q " ==", the diagnostics with 2 places before the point, 3 after it and
// exponent 3. From a solution: its err, rco and res and the given length;
// from a path record: abs_correction, rcond, abs_residual, path_length.
void write_solution(file_type& file, const solution& s, double length);
void write_solution(file_type& file, const solu_info& s);
// "failure" when |Re t - 1| > tol or both e > tol and q > tol; otherwise
// "singular solution" when r < tolsing; otherwise "regular solution"; the
// count of the class grows by one and the class is returned.
natural write_diagnostics(file_type& file, const solution& s, double tol, double tolsing,
                          natural& failures, natural& regulars, natural& singulars);
natural write_diagnostics(file_type& file, const solu_info& s, double tol, double tolsing,
                          natural& failures, natural& regulars, natural& singulars);
// counter := counter + 1; the statistics with it; a line end, or the class
// line; then the solution block.
void write_next_solution(file_type& file, natural& counter, const solu_info& s);
natural write_next_solution(file_type& file, natural& counter, const solu_info& s, double tol,
                            double tolsing, natural& failures, natural& regulars,
                            natural& singulars);

}  // namespace quellix::standard_continuation_data_io
