#pragma once
// Solutions carried across the two changes of unknowns of the mixed
// homotopy continuation. The unimodular change x = monomial map of T at z
// (when every exponent vector d of a system became T*d, a solution z of
// the new system gives the solution x of the old one, x(k) the product
// over the rows j of z(j)^T(j,k), with the very T that transformed the
// system), and the removal of one unknown (a solution of the smaller
// system and a value c give a solution of the whole one, c inserted as
// coordinate i).
//
// The forms on a link or a list in out change records in place (transform
// keeps the records and nodes of its list; insert replaces its list by new
// records and releases the old nodes); the forms that return a value make
// new records and leave their argument unchanged (the list forms named in
// the past tense, as the in-place ones take the same operands). Lists keep
// the order of their argument.
//
// The rows and columns of T must be those of the coordinates (1..n) and
// an insertion position i must lie in 1..n+1: otherwise the checked
// accessors raise constraint_error, as does a solution of the in-place
// insertion into a list whose dimension is not that of the first. An exception leaves the list
// given in out as it was; nothing half built is returned.
#include "numbers/standard_complex_numbers.hpp"
#include "polyhedral/polytopes/transformations.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::transforming_solutions {

using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using transformations::transformation;

// s.v := the monomial map of t at s.v; n, t, m, err, rco and res stay.
void transform(const transformation& t, solution& s);
// A new record: s with v the monomial map of t at s.v.
solution transformed(const transformation& t, const solution& s);
// Every record of l transformed in place: the same records and nodes.
void transform(const transformation& t, solution_list& l);
// A new list of new records, transformed(t, s) for every s of l.
solution_list transformed(const transformation& t, const solution_list& l);

// A new record of dimension n+1: v(1..i-1) of s, c at i, v(i..n) of s
// moved up one place; t, m, err, rco and res of s.
solution insert(const complex_number& c, integer i, const solution& s);
// l := new records, c inserted at i into every solution of l, in order;
// the nodes of the old list go back to the pool.
void insert(const complex_number& c, integer i, solution_list& l);
// A new list of the records insert(c, i, s), s over l.
solution_list inserted(const complex_number& c, integer i, const solution_list& l);
// A new list of the records insert(c(j), i, s), j over the range of c in
// increasing order; the empty list for an empty c.
solution_list insert(const standard_complex_vectors::vector& c, integer i, const solution& s);

}  // namespace quellix::transforming_solutions
