#pragma once
// The one list of solutions that the gateway keeps between calls, with the
// text files and the symbol arrays that the incremental reading and writing
// of solutions needs. The black-box solver's results land here; C and Java
// callers read solutions out one at a time and fill it one at a time.
//
// The records of the list belong to the container: initialize and the
// append of a record store copies; the append and replace of a link keep
// the caller's record itself (a shared link). Appending takes constant
// time. A position that names no solution is reported through fail, never
// by an exception. The files raise the errors of text_files (no such file,
// file not open), which the container does not catch.
#include <string>

#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::solutions_container {

using standard_complex_solutions::link_to_solution;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using symbol_table::link_to_array_of_symbols;
using text_files::file_type;

// Module initialisation: an empty list, closed files, empty symbol arrays.
void initialise();

// The list.

// Appends a copy of every solution of sols, in order, behind the stored
// ones.
void initialize(const solution_list& sols);
natural length();
// The dimension of the first stored solution; 0 when the list is empty.
integer dimension();
// The stored list itself.
solution_list retrieve();
// The k-th stored solution (from 1); fail when there is none (ls unchanged).
void retrieve(integer k, link_to_solution& ls, bool& fail);
// A copy of the k-th solution into s, which has its dimension (another
// dimension: fail, s unchanged).
void retrieve(integer k, solution& s, bool& fail);
// The k-th stored solution takes t, m, the coordinates, err, rco and res of
// s; fail and nothing changed when there is no k-th solution or s has
// another dimension than it.
void replace(integer k, const solution& s, bool& fail);
// The k-th node takes the link ls; fail when there is no k-th solution.
void replace(integer k, const link_to_solution& ls, bool& fail);
void append(const solution& s);
void append(const link_to_solution& ls);
// Empties the list.
void clear();

// The text files. k = 1 and 2 name the files of the first and second
// witness set; the forms with k do nothing for another k.

// Reads a name from the current input and opens the solution input file
// (asking again while it cannot be opened), with no heading of its own.
void silent_open_input_file();
void silent_open_input_file(integer k);
// Opens by name; a name that cannot be opened raises.
void silent_open_input_file(const std::string& name);
void silent_open_input_file(integer k, const std::string& name);
// "Reading the name of the input file for solutions." and the dialogue.
void open_input_file();
// "Reading the name of the input file for witness set k." and the dialogue
// (the line also for another k, which opens nothing).
void open_input_file(integer k);
// "Reading the name of the output file for solutions." and the dialogue that
// creates the solution output file.
void create_output_file();
file_type& solution_input_file();
// The witness file k, the solution input file for another k.
file_type& solution_input_file(integer k);
file_type& solution_output_file();
// Witness file k read again from its first character (the file reopened by
// its name).
void reset_input_file(integer k);
void close_input_file();
// k = 0 the solution input file, 1 and 2 the witness files.
void close_input_file(integer k);
void close_output_file();

// The symbol arrays 0 (the symbols of the solutions), 1 and 2 (those of
// the first and second witness set).

// Keeps a copy of sbs as array k (0, 1, 2), replacing the one before.
void store_symbol_table(integer k, const symbol_table::array_of_symbols& sbs);
// Array k itself; an empty array for another k or when none is stored.
link_to_array_of_symbols retrieve_symbol_table(integer k);
void clear_symbol_table(integer k);

}  // namespace quellix::solutions_container
