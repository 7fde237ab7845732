#pragma once
// Polynomials over a coefficient ring T, stored sparsely as lists of terms.
//
// A term is a coefficient and an exponent vector (a link to a heap vector of
// naturals indexed 1..n; null means that every exponent is zero). A poly is a
// value that owns its term list: the terms stand in strictly decreasing
// graded lexicographic order, their exponent vectors are pairwise different
// (a null vector and an all-zero one count as different), no coefficient is
// zero, and the empty list is the zero polynomial. Copying a poly copies its
// terms deeply; destroying or clearing it returns its nodes to the pool of
// the term-list type.
//
// The term lists are instances of the list template made here; each instance
// module names its list by deriving term_list_site<T> from
// term_list_made_at<its own site>, so that the messages of the list read
// "... instantiated at generic_polynomials:16 instantiated at <module>:<line>".
// The ring is reached through abstract_ring only.
//
// The templates take the exponent-vector type D as a second parameter, the
// natural vectors by default. exponent_traits<D> gives what depends on it:
// the term order and the start of the search for the largest exponent. The
// Laurent polynomials instantiate the same templates over integer vectors
// (generic_laurent_polynomials).
//
// Zero tests: add (and everything built on it) takes a coefficient for zero
// when it is zero in value, which for the hardware rings means that every
// part compares equal to 0.0 (a part that is not finite is simply not zero);
// create, "-"(t, p) and the term rewriting use the ring's equal against zero,
// which for the double rings raises constraint_error on a non-finite part.
//
// The operations are in the inline namespace operations: an instance module
// takes them all with one using-directive.
#include "polynomials/generic_polynomial_arithmetic.hpp"
#include "polynomials/generic_polynomial_terms.hpp"
