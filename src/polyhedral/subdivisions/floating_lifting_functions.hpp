#pragma once
// Floating liftings of supports (the twin of integer_lifting_functions for
// floating mixed subdivisions, MixedVol and the polyhedral continuation).
// Random liftings between bounds, linear liftings of points, lists and
// faces, liftings by the real part of a polynomial (not rounded), and the
// stable lifting, which puts an artificial origin high above random
// liftings in (0, 1], with the bound it uses. Per-support arguments that do
// not cover the supports raise constraint_error.
#include "polyhedral/polytopes/floating_faces_of_polytope.hpp"
#include "polynomials/standard_complex_laur_functions.hpp"
#include "polynomials/standard_complex_laur_sysfun.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_laurentials.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"

namespace quellix::floating_lifting_functions {

using vector = standard_floating_vectors::vector;
using list = lists_of_floating_vectors::list;
using array_of_lists = arrays_of_floating_vector_lists::array_of_lists;
using poly = standard_complex_polynomials::poly;
using laur = standard_complex_laurentials::poly;
using eval_poly = standard_complex_poly_functions::eval_poly;
using eval_laur = standard_complex_laur_functions::eval_poly;
using poly_sys = standard_complex_poly_systems::poly_sys;
using laur_sys = standard_complex_laur_systems::laur_sys;
using eval_poly_sys = standard_complex_poly_sysfun::eval_poly_sys;
using eval_laur_sys = standard_complex_laur_sysfun::eval_laur_sys;

standard_complex_vectors::vector flt2cmplx(const vector& v);

// ((1 + r)/2)*lower + ((1 - r)/2)*upper for the next draw r in [-1, 1).
double random_lift(double lower, double upper);
vector random_lift(const vector& v, double lower, double upper);
list random_lift(const list& l, double lower, double upper);
array_of_lists random_lift(const array_of_lists& a, const vector& lower, const vector& upper);
// n such draws, indexed 1..n.
vector random(integer n, double lower, double upper);

// Lifting v*lf.
vector linear_lift(const vector& v, const vector& lf);
floating_faces_of_polytope::face linear_lift(const floating_faces_of_polytope::face& f,
                                             const vector& lf);
list linear_lift(const list& l, const vector& lf);
floating_faces_of_polytope::faces linear_lift(const floating_faces_of_polytope::faces& fs,
                                              const vector& lf);

// Lifting the real part of lf(v); polynomials evaluated term by term.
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

// Random liftings in (0, 1], and the origin lifted to b in front when it
// is not a point of the support (whose first point gives the dimension:
// an empty support raises the list's list_is_null).
list stable_lift(const list& l, double b);
array_of_lists stable_lift(const array_of_lists& a, double b);

// n (n + 1) d^n for n polynomials of largest degree d, or max when that is
// smaller.
double lifting_bound(const poly_sys& p, double max);
double lifting_bound(const laur_sys& p, double max);
// The largest lifting of a lifted point whose other coordinates are all 0
// (0.0 when there is none).
double lifting_bound(const array_of_lists& lifted);

}  // namespace quellix::floating_lifting_functions
