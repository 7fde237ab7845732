#pragma once
// One solution record as a string, and the parsing of such a string back
// into a record. The exchange form of single solutions with a calling
// program that first asks for the length of a string, makes room for it and
// then asks for the text.
//
// A string is three pieces, each line ended by '\n':
//   introduction   "t : " t '\n' "m : " m '\n' "the solution for t :" '\n'
//   coordinates    ' ' name(k) " : " v(k) '\n'        for k = 1..n
//   diagnostics    "== err : " err " = rco : " rco " = res : " res " ="
// with no line end after the diagnostics. A complex number is its real part,
// two blanks and its imaginary part; a part is a double with 14 digits after
// the point and an exponent of at least two digits, 21 characters, or 22
// when the exponent needs three digits. m is written in decimal, a negative
// m as "0". The name of unknown k is symbol k of the symbol table when the
// table holds at least k symbols, otherwise "x" followed by k; the choice is
// made for each coordinate by itself. err, rco and res take 10 characters
// each, with 3 digits after the point, so the diagnostics have 59.
//
// Every writer has a length function that gives exactly the number of
// characters the writer produces, computed without building the text; the
// writers check that they produce that many. Strings are indexed from 0.
//
// The parsers raise nothing: an error of a number reader sets fail, keeping
// the fields read so far; missing labels and colons leave zeros. Positions
// are indices of the string; k comes back where a parser stopped.
#include <string>
#include <string_view>

#include "numbers/standard_complex_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_solution_strings {

using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution;
using standard_complex_vectors::vector;

// The number of characters of m as written: 1 up to 9, negative values
// included, and 1 + number_of_digits(i / 10) above.
natural number_of_digits(integer i);

// The length of x written as a part (21 or 22), and of c (both parts and
// the two blanks between them).
natural length_number(double x);
natural length_number(const complex_number& c);
std::string write_number(const complex_number& c);

// The introduction: 31 + length_number(s.t) + number_of_digits(s.m).
natural length_intro(const solution& s);
std::string write_intro(const solution& s);

// The name of unknown k, k >= 1 (else constraint_error).
natural length_symbol(natural k);
std::string write_symbol(natural k);

// The coordinate lines of v(1)..v(k), in that order, followed by what was
// accumulated (its length, or the text itself). Line i has
// 5 + length_symbol(i) + length_number(v(i)) characters.
natural length_components(natural k, const vector& v, natural accu);
std::string write_components(natural k, const vector& v, const std::string& accu);

// All coordinate lines of v (v indexed from 1), or of s.v.
natural length_vector(const vector& v);
natural length_vector(const solution& s);
std::string write_vector(const vector& v);
std::string write_vector(const solution& s);

// The diagnostics: always 59 characters. A value that does not fit its 10
// characters (only a negative one with a three-digit exponent) raises
// layout_error.
natural length_diagnostics();
std::string write_diagnostics(double err, double rco, double res);
std::string write_diagnostics(const solution& s);

// The whole string of s.
natural length(const solution& s);
std::string write(const solution& s);

// From the first ':' at or after k: t as two doubles, then after the next
// ':' the integer m, k becoming the index of its last digit. Without the
// first ':' t = 0, m = 0 and k stays; without the second m = 0 and k stays.
void parse_intro(std::string_view s, integer& k, complex_number& t, integer& m, bool& fail);
// Passes over blanks, line ends and carriage returns from k, then takes the
// characters up to the next blank (or the end of s) as the name, padded with
// blanks, and moves k to the next ':' (or to s.size()). A name longer than
// a symbol holds sets fail.
void parse_symbol(std::string_view s, integer& k, symbol_table::symbol& name, bool& fail);
// Reads n coordinate lines into v, made anew with range 1..n and zeros:
// a name, then the complex value after its ':'. When the symbol table holds
// at least n symbols a value goes to the index of its name, or to its own
// position i when the name is not in the table or its index exceeds n;
// otherwise to position i. The table is never changed. After each value k
// moves to the next line end (or to the last character of s).
void parse_vector(std::string_view s, integer& k, natural n, vector& v, bool& fail);
// err, rco and res after the labels "err :", "rco :" and "res :", each
// looked for from the last character of the value before it; a missing
// label leaves its value and the later ones at 0.0. k becomes the index of
// the last character read.
void parse_diagnostics(std::string_view s, integer& k, double& err, double& rco, double& res,
                       bool& fail);
// The whole string into sol, made anew with dimension n (n >= 0, else
// constraint_error): the introduction, then after the ':' that ends the
// line "the solution for t :" the coordinates, then the diagnostics.
void parse(std::string_view s, integer& k, natural n, solution& sol, bool& fail);

}  // namespace quellix::standard_solution_strings
