#pragma once
// Text of evaluation trees of derivative operators. One line per node,
// indented two blanks per level, with the places that are shared or zero,
// and, in the listing with sizes, the size of every node's value and the
// totals of the deflation matrices and of the Jacobian derivatives.
//
// An operator (m, d) is written "d(" with the entries of d separated by
// commas, ")A(", m and ")", as d(1,0,0)A(1). Integers are written in their
// shortest form; nothing ends a line unless said so. Every operation has a
// form with a file first and one that writes to the current output.
#include "newton/standard_evaluate_deflation.hpp"
#include "numbers/text_files.hpp"

namespace quellix::standard_evaluate_deflation_io {

using standard_evaluate_deflation::eval_tree;
using text_files::file_type;
using naturals = standard_natural_vectors::vector;

// "d(" and the entries of d separated by commas, then ")"; an empty d gives
// "d(" alone.
void write_derivative_operator(file_type& file, const naturals& d);
void write_derivative_operator(const naturals& d);
// The same, then "A(", m and ")".
void write_derivative_operator(file_type& file, const naturals& d, integer m);
void write_derivative_operator(const naturals& d, integer m);
// n indentation units, then the operator with m.
void write_derivative_operator(file_type& file, const naturals& d, integer m, integer n);
void write_derivative_operator(const naturals& d, integer m, integer n);

// n indentation units of two blanks (nothing for n <= 0).
void write_spaces(file_type& file, integer n);
void write_spaces(integer n);
// n indentation units, the digit 0 and a line end.
void write_zero(file_type& file, integer n);
void write_zero(integer n);

// The listing of the tree from its root t: per node its operator, indented
// by its depth and its level, "  Node " and its key, whether an earlier
// node holds its operator, then its places (own children, "occurs as node"
// lines of shared places, a 0 line for a zero place 0).
void write(file_type& file, const eval_tree& t);
void write(const eval_tree& t);
// The same with the size of every value instead of " does not occur yet.",
// then the lines "#numbers in deflation matrices : " and "#numbers in
// Jacobian matrices : " with the totals (every node once). nv and nq hold
// the levels 0..k, nm the levels 1..k.
void write(file_type& file, const eval_tree& t, const naturals& nv, const naturals& nq,
           const naturals& nm);
void write(const eval_tree& t, const naturals& nv, const naturals& nq, const naturals& nm);

}  // namespace quellix::standard_evaluate_deflation_io
