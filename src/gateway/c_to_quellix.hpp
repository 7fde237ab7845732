#pragma once
// The core sub-dispatcher of the gateway: the jobs 10 to 19 on the
// operations state, as local jobs 0 to 9, with no arrays.
//
//   0 (10) writes the menu          5 (15) writes the start solutions
//   1 (11) reads the target system  6 (16) solves by homotopy continuation
//   2 (12) writes the target system 7 (17) writes the target solutions
//   3 (13) reads the start system   8 (18) clears the operations state
//   4 (14) writes the start system  9 (19) defines the output file by
//                                          dialogue
//
// Every job gives 0, but job 16 its own result (1 after an exception);
// another number writes "  Sorry, this operation is not defined." and
// gives 1. Exceptions of the other jobs pass to the gateway.
namespace quellix::c_to_quellix {

// An empty line and the eleven lines of the menu.
void write_menu();

int c_to_quellix(int job);

}  // namespace quellix::c_to_quellix
