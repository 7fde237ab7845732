#pragma once
// The systems and solutions of the operations state between text files and
// memory. The start and target systems with or without their solutions,
// their solution lists alone, a linear-product start system, the two
// witness sets of a diagonal homotopy with the symbol table of the product
// space, and the writers of the stored systems and lists. No state.
//
// The dialogue forms (no argument) write their heading, read a file name on
// the current input and ask again until a file opens; the name forms open
// (or create) the named file and raise when they cannot. The readers store
// deep copies in the operations state. Prompts and reports go to the
// current output; the writers without a name write on the output file of
// the operations state (the current output while none is defined).
//
// Nothing is caught but in read_linear_product_start_system, which turns
// every failure into true with a line of its own, and in
// read_witness_set_for_diagonal_homotopy, which writes its line and raises
// again.
#include <string>

#include "numbers/standard_integer_numbers.hpp"
#include "numbers/symbol_table.hpp"

namespace quellix::quellix_operations_io {

// A system and, after a line with "SOLUTIONS", its solutions; the list is
// stored only when it is not empty ("Reading the start system..." and
// "Reading the target system..." before the dialogue).
void read_start_system();
void read_start_system(const std::string& name);
void read_target_system();
void read_target_system(const std::string& name);

// The start system, its file left open as the solutions container's
// solution input file, positioned after the system.
void read_start_system_without_solutions();
void read_start_system_without_solutions(const std::string& name);
// The target system; the file is closed.
void read_target_system_without_solutions();
void read_target_system_without_solutions(const std::string& name);

// A solution list alone: stored when not empty by the dialogue forms, in
// every case by the name forms (an empty list empties the stored one).
void read_start_solutions();
void read_start_solutions(const std::string& name);
void read_target_solutions();
void read_target_solutions(const std::string& name);

// A linear-product system into the linear-product module and its
// expansion as start system; true after "Storing the system as a
// linear-product system failed!" (a factor of degree above one) or after
// "Exception raised when reading linear-product start system." (any other
// failure), with the operations state unchanged.
bool read_linear_product_start_system();
bool read_linear_product_start_system(const std::string& name);

// Witness set k (1 or 2, else fail and nothing done) of a diagonal
// homotopy from the container's witness file k, asked for by dialogue:
// its embedded system with the slack unknowns (names from "zz") moved to
// the end, n the dimension of its points, dim the number of slack
// unknowns, deg the number of points (0 without a "SOLUTIONS" line, n then
// the number of unknowns); the file stays at the first point. Set 1
// becomes the target system and symbol array 1; set 2, matched to the
// unknowns of set 1 (read first, else constraint_error), the start system
// and symbol arrays 2 and 0, and the symbol table becomes that of the
// product space. An exception writes "Exception raised in
// Read_Witness_Set_for_Diagonal_Homotopy" and passes on.
void read_witness_set_for_diagonal_homotopy(integer k, natural& n, natural& dim, natural& deg,
                                            bool& fail);
// Witness file k rewound to its first point: deg and dim of the header
// after its "SOLUTIONS" line; fail without that line.
void reset_witness_input_file(integer k, natural& deg, natural& dim, bool& fail);
// The symbol table of the diagonal homotopy: the names of s without the
// slack ones, with suffix 1 then with suffix 2, and slack names zz1, zz2,
// ... up to the cascade dimension of n1, dim1 and dim2 (n2 plays no part).
void product_of_symbol_tables(natural n1, natural n2, natural dim1, natural dim2,
                              const symbol_table::array_of_symbols& s);

// The writers; with nothing stored they write nothing and the name forms
// create no file. "THE START SYSTEM :" and the start system; the target
// system alone (the name form after "THE TARGET SYSTEM :"); "THE START
// SOLUTIONS :" and the start solutions; "THE TARGET SOLUTIONS :" followed
// on its line by the header of the target solutions (the name form with
// the header on the next line).
void write_start_system();
void write_start_system(const std::string& name);
void write_target_system();
void write_target_system(const std::string& name);
void write_start_solutions();
void write_start_solutions(const std::string& name);
void write_target_solutions();
void write_target_solutions(const std::string& name);

}  // namespace quellix::quellix_operations_io
