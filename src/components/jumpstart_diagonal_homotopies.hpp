#pragma once
// Jumpstart homotopies: witness sets whose points are read from their files
// one at a time, each when its path needs it, and never held as a list.
//
// A witness set travels as its file (open, standing just before its first
// point), its embedded system (slack unknowns "zz" moved last), n (the
// coordinates per point, the second number of the list header), k (its
// dimension, the number of "zz" names) and d (its degree, the first number
// of the header). Every reading of a witness set makes the symbol table
// anew; a caller that needs the names of a set copies them right after.
//
// Headers are checked against their system: a header whose dimension n is
// not the number of unknowns of the embedded system raises data_error before
// any point is read (its points would not fit the system). A file without a
// "SOLUTIONS" line gives "found no solutions in the input file", d = 0 and
// n = the number of unknowns of the system.
//
// The intersection (jumpstart_diagonal_homotopy) tracks the dA*dB paths of
// the extrinsic diagonal homotopy from two witness sets: path p is the
// product of point i of A (the set of larger dimension, the first set read
// on equal dimensions) and point j of B, p = (i - 1) dB + j; the file of B
// is rewound right after the start solution that uses its last point, while
// points of A remain. The descent (jumpstart_cascade_homotopy) tracks the d
// points of a witness set from its system E to E' = remove_slice(E); a point
// whose last coordinate has |Re| + |Im| <= 1e-8 starts at t = 1 and is only
// corrected there. Both write every end point to the output file as soon as
// its path ends (drivers_to_track_paths::homotopy_track) and leave the
// homotopy of standard_homotopy, the continuation parameters, the output
// code of process_io and the symbol table in place. No file is closed.
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"

namespace quellix::jumpstart_diagonal_homotopies {

using standard_complex_poly_systems::link_to_poly_sys;
using standard_complex_poly_systems::poly_sys;
using symbol_table::array_of_symbols;
using symbol_table::link_to_array_of_symbols;
using text_files::file_type;

// Reading witness sets one point at a time.

// The dialogue: asks for the file, reads its count of equations (the rest
// of that line skipped), the system in a table made anew, moves the slack
// unknowns to the end, writes the count and the dimension, and reads the
// header of the solution list. file stands at the first point.
void read_witness_set(file_type& file, link_to_poly_sys& p, natural& n, natural& k, natural& d);
// d and n from the header after the next "SOLUTIONS" line; d = 0 without it
// (n is then left as it came).
void read_degree_of_witness_set(file_type& file, natural& d, natural& n);
// read_witness_set twice, each set's names copied after it is read.
void read_two_witness_sets(file_type& file1, file_type& file2, link_to_poly_sys& p1,
                           link_to_poly_sys& p2, natural& n1, natural& n2, natural& k1, natural& k2,
                           natural& d1, natural& d2, link_to_array_of_symbols& s1,
                           link_to_array_of_symbols& s2);
// The file read again from its start, to the header after "SOLUTIONS"; the
// next point read is the first again (data_error without that line).
void reset_to_reread_solutions(file_type& file, natural& d, natural& n);
// Shows the points one by one with their residual vectors in p, as long as
// the answer is y; on two sets the second set follows, counted from 1.
void test_read_next(file_type& file, const poly_sys& p);
void test_read_next(file_type& file1, file_type& file2, natural n1, natural n2, const poly_sys& p1,
                    const poly_sys& p2);
// Permutes the unknowns of p2 so that its m = n1 - k1 ambient unknowns come
// in the order of the names of s1, fills the symbol table and returns its
// names: s1 itself when s1 has at least as many names as s2, else the n2
// names of s2 with the first m in the order of s1. Input without a match
// (n1 - k1 /= n2 - k2, or an ambient name of s2 not among the first m of
// s1) raises constraint_error with p2 and the table unchanged; any error is
// reported by "Exception raised in Jumpstart_Diagonal_Homotopies" and
// "in Match_Symbols" on the current output. k2 is not used.
[[nodiscard]] link_to_array_of_symbols match_symbols(natural n1, natural n2, natural k1, natural k2,
                                                     poly_sys& p2,
                                                     const link_to_array_of_symbols& s1,
                                                     const link_to_array_of_symbols& s2);

// Jumpstart intersection of two witness sets.

// The dialogue: both witness sets and the output file asked for.
void jumpstart_diagonal_homotopy();
// The first witness set's file stands just behind its system p, whose
// names fill the symbol table; the second set is asked for.
void jumpstart_diagonal_homotopy(file_type& file, file_type& outfile, poly_sys& p);
// Writes the target and start systems of the diagonal homotopy of A and B,
// runs the two dialogues and the question on progress, and tracks the
// dA*dB paths; s is the matched symbol array, with which every point is
// read.
void intersect_witness_sets(file_type& outfile, file_type& filea, file_type& fileb,
                            const poly_sys& pa, const poly_sys& pb, natural na, natural nb,
                            natural a, natural b, natural da, natural db,
                            const array_of_symbols& s);
// The head "THE SOLUTIONS :" and the loop over the dA*dB paths.
void start_cascade(file_type& outfile, file_type& filea, file_type& fileb, bool report,
                   const poly_sys& start, const poly_sys& target, natural na, natural nb, natural a,
                   natural b, natural da, natural db, const array_of_symbols& s);

// The same products in the same order, without tracking them: per point i
// of A, for each point j of B, the product of the two points and the line
// "Solution path ixj = p ... " on the current output; the file of B is
// rewound after its last point while points of A remain ("Resetting second
// solution file at solution p."). The points are read by the names of s,
// as start_cascade reads them.
void enumerate_products(file_type& filea, file_type& fileb, natural na, natural nb, natural a,
                        natural b, natural da, natural db, const array_of_symbols& s);

// Jumpstart descent of the cascade.

// The dialogue: the witness set and the output file asked for.
void jumpstart_cascade_homotopy();
// The witness set's file stands just behind its system e, whose names fill
// the symbol table.
void jumpstart_cascade_homotopy(file_type& file, file_type& outfile, poly_sys& e);
// Writes E', runs the two dialogues and the question on progress, and
// tracks the d points of file to E'. k is not used.
void track_paths_down(file_type& file, file_type& outfile, const poly_sys& e, natural n, natural k,
                      natural d);

// Removing the last slack unknown.

// From the system p of L equations just read from file, writes to outfile
// the system without its last equation and its last slack unknown, then
// the points of the list of file without their last coordinate. Without
// slack unknowns ("no slack variables to remove ...") the output file gets
// nothing. An empty list is written with dimension L - 1.
void remove_last_slack_variable(file_type& file, file_type& outfile, poly_sys& p);
// The question on progress on screen: true for y.
[[nodiscard]] bool ask_for_monitor();

}  // namespace quellix::jumpstart_diagonal_homotopies
