#pragma once
// The supports of polynomials and Laurent polynomials (the exponent vectors
// of their terms, in term order) and the selection of the terms whose
// exponent vectors lie in given point lists. The subsystem of a mixed cell
// cut out of a system. Integer points match an exponent vector when they
// have its index range and its entries; lifted floating points match when
// their coordinates over the exponent vector's range equal the exponents
// exactly, the lifting and any further coordinate unread. With a type of
// mixture, list k selects from the mix(k) polynomials of group k.
// Arguments are never changed; every result is new.
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_laurentials.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::supports_of_polynomial_systems {

using poly = standard_complex_polynomials::poly;
using laur = standard_complex_laurentials::poly;
using poly_sys = standard_complex_poly_systems::poly_sys;
using laur_sys = standard_complex_laur_systems::laur_sys;
using ilist = lists_of_integer_vectors::list;
using flist = lists_of_floating_vectors::list;
using iarray = arrays_of_integer_vector_lists::array_of_lists;
using farray = arrays_of_floating_vector_lists::array_of_lists;
using mixture = standard_integer_vectors::vector;

// One new point per term, in term order; a term without an exponent vector
// gives the empty point (range 1..0). Systems: entry i from p(i).
ilist create(const poly& p);
ilist create(const laur& p);
iarray create(const poly_sys& p);
iarray create(const laur_sys& p);

// x(i) = v(i) exactly for every index i of v (false when x lacks one).
bool is_equal(const standard_floating_vectors::vector& x,
              const standard_natural_vectors::vector& v);
bool is_equal(const standard_floating_vectors::vector& x,
              const standard_integer_vectors::vector& v);
// is_equal holds for some point of l.
bool is_in(const flist& l, const standard_natural_vectors::vector& v);
bool is_in(const flist& l, const standard_integer_vectors::vector& v);

// The terms of p whose exponent vectors are points of s.
poly select_terms(const poly& p, const ilist& s);
poly select_terms(const poly& p, const flist& s);
laur select_terms(const laur& p, const ilist& s);
laur select_terms(const laur& p, const flist& s);
// result(i) selected from p(i) by s(i), over the index range of p.
poly_sys select_terms(const poly_sys& p, const iarray& s);
poly_sys select_terms(const poly_sys& p, const farray& s);
laur_sys select_terms(const laur_sys& p, const iarray& s);
laur_sys select_terms(const laur_sys& p, const farray& s);
// The polynomials counted c = 1, 2, ... in group k selected by s(k); those
// above the sum of mix stay zero. A system or lists that do not cover the
// mixture raise constraint_error.
poly_sys select_terms(const poly_sys& p, const mixture& mix, const iarray& s);
poly_sys select_terms(const poly_sys& p, const mixture& mix, const farray& s);
laur_sys select_terms(const laur_sys& p, const mixture& mix, const iarray& s);
laur_sys select_terms(const laur_sys& p, const mixture& mix, const farray& s);

// As the integer form with a mixture, on the lifted points rounded to the
// nearest integers (halves away from zero) and without their coordinate
// n+1, n the last index of p: points close to integers match.
poly_sys select_lifted(const poly_sys& p, const mixture& mix, const farray& s);
laur_sys select_lifted(const laur_sys& p, const mixture& mix, const farray& s);

}  // namespace quellix::supports_of_polynomial_systems
