#pragma once
// The 34 continuation parameters as a numbered table on a text file, and
// the dialogue on the current input and output that explains them and
// changes them one at a time. Numbers are the parameters' numbers in
// continuation_parameters (the packed order); power_of_t is neither shown
// nor changed.
//
// A caller writes the table and calls get until it returns 0. One pass of
// get reads an answer line of at most 10 characters (the rest of a longer
// line is the next answer): digits give the number k (no digits: 0),
// blanks are passed over, the letter i asks for the help text first; any
// other character, and a number beyond the 32-bit naturals, is answered
// with a message and the prompt again. Values are read again until they
// are of their kind: naturals, positive numbers, doubles above 0 (0, a
// negative number and not-a-number are refused), a predictor type from
// its menu; the order of the extrapolator, which sizes the end game's
// tables, is at most reading_limits::max_order (100), a larger one is
// asked again. A new condition retunes every parameter, a new order of the
// extrapolator the end-game step settings. A number outside 1..34 changes
// nothing and is returned, so the caller shows the table and asks again.
// The end of the input raises end_error.
#include <string>

#include "numbers/standard_natural_numbers.hpp"
#include "numbers/text_files.hpp"

namespace quellix::continuation_parameters_io {

// The table, on the file or on the current output.
void put(text_files::file_type& file);
void put();

// One pass of the dialogue; returns the number typed (0 to leave).
natural get();

// Reads a new value of parameter k (any k outside 1..34 changes nothing).
void get_parameter(natural k);
// Writes the help text of parameter k between empty lines, then (k not 0)
// offers to change it.
void get_parameter_with_info(natural k);
// Shows the menu of predictors and returns the type 0..6 chosen.
natural menu_predictor();
// "( x:Sec,t:Rea )" and the others for the types 0..6, " no predictor  "
// for any other: 15 characters.
std::string predictor_banner(natural type);

// The help texts of parameters 2, 4, 7 and 8, 17 and 18, 19 and 20, 33 and
// 34, on the current output.
void number_of_paths_info();
void distance_info();
void predictor_info();
void expansion_threshold_info();
void number_of_iterations_info();
void infinity_info();

}  // namespace quellix::continuation_parameters_io
