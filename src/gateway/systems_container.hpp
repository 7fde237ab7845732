#pragma once
// The one polynomial system that the gateway keeps between calls: C and
// Java callers build it polynomial by polynomial or term by term, read it
// back term by term and hand it to the solvers.
//
// The container owns its system: every operation that stores one copies
// it, and clear releases it. It is empty after module initialisation and
// after clear. retrieve hands out a link to the stored system, which the
// caller reads in place; a link kept past clear (or past a later
// initialize) keeps the old system alive for its holder.
//
// The operations that take a polynomial index k (number_of_terms on a
// filled container, retrieve_term past its quick answers, add_term,
// add_poly) require k in 1..dimension: another k raises constraint_error
// and changes nothing.
//
// The container counts the exponent slots its terms hold (the entries of
// their exponent vectors, one per declared unknown). add_term and add_poly
// hold it to reading_limits::max_exponent_slots over the whole container,
// not per call: an addition after which it would hold more raises
// reading_limits::beyond_exponent_slots, with the terms of the container
// and the unknowns of the addition in exponent_slots_message, and changes
// nothing. Many texts each within the budget cannot together pass it.
#include <cstdint>

#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"

namespace quellix::systems_container {

using standard_complex_poly_systems::link_to_poly_sys;
using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_polynomials::term;

// Module initialisation: the container is empty.
void initialise();

// The container holds deep copies of the polynomials of p over p's range.
void initialize(const poly_sys& p);
// The container holds n zero polynomials, 1..n (n < 0: constraint_error).
void initialize(integer n);

// The stored system; null when the container is empty.
link_to_poly_sys retrieve();
// The upper index bound of the system; 0 when the container is empty.
integer dimension();
// The number of terms of polynomial k; 0 when the container is empty.
natural number_of_terms(integer k);
// Polynomial k itself; the zero polynomial when the container is empty or
// k lies outside the system's range.
const poly& retrieve_poly(integer k);
// The i-th term of polynomial k (counted from 1 in term order) with its own
// copy of the exponent vector; the zero term (coefficient 0, no exponent
// vector) when the container is empty, i <= 0 or i exceeds the number of
// terms of polynomial k.
term retrieve_term(integer k, integer i);
// The exponent slots the stored terms hold; 0 when the container is empty.
std::int64_t exponent_slots();
// Polynomial k becomes its old value plus t, or plus p; t and p do not
// change.
void add_term(integer k, const term& t);
void add_poly(integer k, const poly& p);
// Releases the system; the container is empty afterwards.
void clear();

}  // namespace quellix::systems_container
