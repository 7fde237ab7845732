#pragma once
// Integer liftings of supports: every point gets one more coordinate, its
// lifting value, appended after its last index. Random liftings between
// bounds, linear liftings by an inner product, random linear liftings,
// liftings by the rounded real part of a polynomial and point-wise values.
// Results are new points, lists and arrays; list forms keep the order of
// the points, array forms take the per-support argument of the same index.
//
// No lifting is changed silently: an inner product outside 32 bits, a
// rounded polynomial value outside them or a NaN, a per-support argument
// that does not cover the supports and too few point-wise values raise
// constraint_error.
#include "polynomials/standard_complex_laur_functions.hpp"
#include "polynomials/standard_complex_laur_sysfun.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_laurentials.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::integer_lifting_functions {

using vector = standard_integer_vectors::vector;
using list = lists_of_integer_vectors::list;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;
using vecvec = standard_integer_vecvecs::vecvec;
using poly = standard_complex_polynomials::poly;
using laur = standard_complex_laurentials::poly;
using eval_poly = standard_complex_poly_functions::eval_poly;
using eval_laur = standard_complex_laur_functions::eval_poly;
using poly_sys = standard_complex_poly_systems::poly_sys;
using laur_sys = standard_complex_laur_systems::laur_sys;
using eval_poly_sys = standard_complex_poly_sysfun::eval_poly_sys;
using eval_laur_sys = standard_complex_laur_sysfun::eval_laur_sys;

// v as a complex vector with zero imaginary parts.
standard_complex_vectors::vector convert(const vector& v);
// n random integers in [lower, upper], indexed 1..n.
vector random_vector(integer n, integer lower, integer upper);

// Lifting lf*v.
vector linear_lift(const vector& lf, const vector& v);
list linear_lift(const vector& lf, const list& l);
array_of_lists linear_lift(const vecvec& lf, const array_of_lists& a);

// Lifting the real part of lf(v), rounded to the nearest integer, halves
// away from zero; a polynomial of a list is made an evaluation form once.
vector polynomial_lift(const poly& lf, const vector& v);
vector polynomial_lift(const laur& lf, const vector& v);
vector polynomial_lift(const eval_poly& lf, const vector& v);
vector polynomial_lift(const eval_laur& lf, const vector& v);
list polynomial_lift(const poly& lf, const list& l);
list polynomial_lift(const laur& lf, const list& l);
list polynomial_lift(const eval_poly& lf, const list& l);
list polynomial_lift(const eval_laur& lf, const list& l);
array_of_lists polynomial_lift(const poly_sys& lf, const array_of_lists& a);
array_of_lists polynomial_lift(const laur_sys& lf, const array_of_lists& a);
array_of_lists polynomial_lift(const eval_poly_sys& lf, const array_of_lists& a);
array_of_lists polynomial_lift(const eval_laur_sys& lf, const array_of_lists& a);

// A random integer in [lower, upper] per point.
vector random_lift(integer lower, integer upper, const vector& v);
list random_lift(integer lower, integer upper, const list& l);
array_of_lists random_lift(const vector& lower, const vector& upper, const array_of_lists& a);

// Lifting w*v for a random w with entries in [lower, upper]: a new w per
// point, one w (of the first point's range) per list, one per support.
vector random_linear_lift(integer lower, integer upper, const vector& v);
list random_linear_lift(integer lower, integer upper, const list& l);
array_of_lists random_linear_lift(const vector& lower, const vector& upper,
                                  const array_of_lists& a);

// Lifting lf; point k of a list (from 1) gets lf(lf'first + k - 1).
vector point_lift(integer lf, const vector& v);
list point_lift(const vector& lf, const list& l);
array_of_lists point_lift(const vecvec& lf, const array_of_lists& a);

}  // namespace quellix::integer_lifting_functions
