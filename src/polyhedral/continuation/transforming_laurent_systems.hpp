#pragma once
// Changes of the supports of Laurent polynomials and systems, term by term,
// coefficients untouched. The shift that makes the first term constant, a
// change of unknowns d -> T*d, the faces d(i) = m and d*v = m, the removal
// of unknown i and the insertion of an unknown at position i with one
// exponent e in every term, and the maximal support along a direction.
//
// The in-place forms rebuild their polynomial from changed copies of its
// terms (dropping the terms whose coefficient became zero) and restore the
// term order by adding the terms anew, which merges equal exponent vectors.
// The forms that return a new value are named in the past tense (shifted,
// transformed, faced, reduced, inserted): a copy changed in place; the new
// shift and transform2, face2, reduce2, insert2 add the changed terms one
// at a time into the zero polynomial, with equal results. Systems go
// polynomial by polynomial in index order and keep their index range.
//
// A term without an exponent vector counts as the zero vector of the range
// of the other terms (1..0 when no term has one). Inner products and the
// shift are those of the integer vectors; differing index ranges raise
// constraint_error, and so does a transformation whose products leave 32
// bits.
#include "polyhedral/polytopes/transformations.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_laurentials.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::transforming_laurent_systems {

using poly = standard_complex_laurentials::poly;
using laur_sys = standard_complex_laur_systems::laur_sys;
using vector = standard_integer_vectors::vector;
using link_to_vector = standard_integer_vectors::link_to_vector;
using transformations::transformation;

// A heap copy of the exponent vector of the first term; null for zero.
link_to_vector initial_link_to_vector(const poly& p);

// Every exponent vector minus that of the first term of its polynomial.
void shift(poly& p);
poly shifted(const poly& p);
void shift(laur_sys& s);
laur_sys shifted(const laur_sys& s);

// d becomes t*d.
void transform(const transformation& t, poly& p);
poly transformed(const transformation& t, const poly& p);
poly transform2(const transformation& t, const poly& p);
void transform(const transformation& t, laur_sys& s);
laur_sys transformed(const transformation& t, const laur_sys& s);

// The largest d*v over the terms; the zero polynomial raises
// constraint_error.
integer maximal_support(const poly& p, const vector& v);
integer maximal_support(const poly& p, const link_to_vector& v);

// Only the terms with d(i) = m.
void face(integer i, integer m, poly& p);
poly faced(integer i, integer m, const poly& p);
poly face2(integer i, integer m, const poly& p);
void face(integer i, integer m, laur_sys& s);
laur_sys faced(integer i, integer m, const laur_sys& s);
// Only the terms with d*v = m; for a system, d*v = m(k) in polynomial k.
void face(const vector& v, integer m, poly& p);
poly faced(const vector& v, integer m, const poly& p);
poly face2(const vector& v, integer m, const poly& p);
void face(const vector& v, const vector& m, laur_sys& s);
laur_sys faced(const vector& v, const vector& m, const laur_sys& s);

// Entry i of every exponent vector removed.
void reduce(integer i, poly& p);
poly reduced(integer i, const poly& p);
poly reduce2(integer i, const poly& p);
void reduce(integer i, laur_sys& s);
laur_sys reduced(integer i, const laur_sys& s);

// Exponent e inserted at position i (first .. last+1) of every vector.
void insert(integer i, integer e, poly& p);
poly inserted(integer i, integer e, const poly& p);
poly insert2(integer i, integer e, const poly& p);
void insert(integer i, integer e, laur_sys& s);
laur_sys inserted(integer i, integer e, const laur_sys& s);

}  // namespace quellix::transforming_laurent_systems
