#pragma once
// The dialogue in which a user chooses how the supports of a system are
// lifted before its mixed cells are computed by static lifting. Seven
// liftings, in integer and in floating-point arithmetic (the last floating
// only): a random value per point between bounds per support, values typed
// per point, a random or a typed linear function per support, the
// polynomials of the system or typed ones (polynomial i lifts support i),
// and the stable lifting, which puts the origin, lifted to a bound, in
// front of every support that lacks it.
//
// Questions go to the current output and answers come from the current
// input; the choice, the bounds used and the lifted supports go to the
// caller's file. Lifted supports have the index range of the supports,
// every point followed by its lifting value. Lifting vectors are links to
// vecvecs over that range, entry i the n coefficients (n the number of
// polynomials) of the function lifting support i: a linear lifting hands a
// new array to the caller, whose old array is released unless another
// holder keeps it; every other choice passes the caller's array back.
//
// A system for choice 4 or 5 that has no polynomial for some support
// raises constraint_error before anything is lifted. Nothing is caught: a
// vector of choice 3 that does not parse, or an error while a typed system
// is read, passes to the caller.
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_floating_vecvecs.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::drivers_for_lifting_functions {

using file_type = text_files::file_type;
using poly_sys = standard_complex_poly_systems::poly_sys;
using laur_sys = standard_complex_laur_systems::laur_sys;
using integer_vector = standard_integer_vectors::vector;
using float_vector = standard_floating_vectors::vector;
using integer_list = lists_of_integer_vectors::list;
using float_list = lists_of_floating_vectors::list;
using integer_lists = arrays_of_integer_vector_lists::array_of_lists;
using float_lists = arrays_of_floating_vector_lists::array_of_lists;
using integer_vecvec = standard_integer_vecvecs::link_to_vecvec;
using float_vecvec = standard_floating_vecvecs::link_to_vecvec;

// Every entry of v on the current output in the layout fore, aft, exp.
void put(const float_vector& v, natural fore, natural aft, natural exp);

// Shows the bounds, asks whether to change them and reads all lower, then
// all upper bounds until the answer is n; then writes the bounds on file.
void set_integer_bounds(file_type& file, integer_vector& lower, integer_vector& upper);
void set_float_bounds(file_type& file, float_vector& lower, float_vector& upper);

// Every point of l with a lifting value typed for it.
integer_list read_integer_lifting(const integer_list& l);
float_list read_float_lifting(const float_list& l);

// Choice 0: a random value per point between the bounds of its support,
// 0 and min(3 * number of points, 23) unless the user changes them.
void integer_random_point_wise_lifting(file_type& file, const integer_lists& supports,
                                       integer_lists& lifted);
void float_random_point_wise_lifting(file_type& file, const float_lists& supports,
                                     float_lists& lifted);
// Choice 1: the values typed per point (nothing is written on file).
void integer_user_point_wise_lifting(file_type& file, const integer_lists& supports,
                                     integer_lists& lifted);
void float_user_point_wise_lifting(file_type& file, const float_lists& supports,
                                   float_lists& lifted);
// Choice 2: per support a random vector of n entries between its bounds;
// every point x becomes (x, <v, x>).
void integer_random_linear_lifting(file_type& file, integer n, const integer_lists& supports,
                                   integer_lists& lifted, integer_vecvec& vectors);
void float_random_linear_lifting(file_type& file, integer n, const float_lists& supports,
                                 float_lists& lifted, float_vecvec& vectors);
// Choice 3: per support a vector of n entries typed by the user, written
// on file.
void integer_user_linear_lifting(file_type& file, integer n, const integer_lists& supports,
                                 integer_lists& lifted, integer_vecvec& vectors);
void float_user_linear_lifting(file_type& file, integer n, const float_lists& supports,
                               float_lists& lifted, float_vecvec& vectors);
// Choice 5: a polynomial system typed by the user, written on file, lifts
// support i by the real part of its polynomial i (rounded in integers).
void integer_polynomial_lifting(file_type& file, const integer_lists& supports,
                                integer_lists& lifted);
void float_polynomial_lifting(file_type& file, const float_lists& supports, float_lists& lifted);
// Choice 6: random liftings in (0, 1], the missing origin lifted to stlb.
void float_stable_lifting(file_type& file, double stlb, const float_lists& supports,
                          float_lists& lifted);

// The menu; without choice 6 for a genuine Laurent system. Returns the
// choice, a digit.
char menu_for_lifting_functions(bool laurent);

// The lifting of the choice under "INTEGER LIFTING FUNCTION : " or
// "FLOATING-POINT LIFTING FUNCTION : ", then the lifted supports on file;
// a choice without a lifting (6 in integers) leaves lifted as received.
void dispatch_integer_lifting(file_type& file, const poly_sys& p, char choice,
                              const integer_lists& supports, integer_lists& lifted,
                              integer_vecvec& vectors);
void dispatch_integer_lifting(file_type& file, const laur_sys& p, char choice,
                              const integer_lists& supports, integer_lists& lifted,
                              integer_vecvec& vectors);
void dispatch_float_lifting(file_type& file, const poly_sys& p, char choice, double stlb,
                            const float_lists& supports, float_lists& lifted,
                            float_vecvec& vectors);
void dispatch_float_lifting(file_type& file, const laur_sys& p, char choice, double stlb,
                            const float_lists& supports, float_lists& lifted,
                            float_vecvec& vectors);

// The menu with all seven choices, then the integer lifting of the choice.
void driver_for_lifting_functions(file_type& file, const poly_sys& p, const integer_lists& supports,
                                  integer_lists& lifted, integer_vecvec& vectors);
// The menu with all seven choices, then the floating lifting of the
// choice, the stable one with the caller's bound stlb.
void driver_for_lifting_functions(file_type& file, const poly_sys& p, double stlb,
                                  const float_lists& supports, float_lists& lifted,
                                  float_vecvec& vectors);
// The menu, then floating-point lifting unless the user asks for integer
// lifting (never after choice 6). float_lifting tells which was taken and
// only that path's out parameters are set: fsupports (the supports as
// doubles) and flifted, or ilifted. stlb is min(1.0E+8, n (n + 1) d^n) for
// n polynomials of largest degree d after choice 6, else 0.0.
void driver_for_lifting_functions(file_type& file, const poly_sys& p, const integer_lists& supports,
                                  float_lists& fsupports, integer_lists& ilifted,
                                  float_lists& flifted, bool& float_lifting, double& stlb,
                                  integer_vecvec& ivectors, float_vecvec& fvectors);
void driver_for_lifting_functions(file_type& file, const laur_sys& p, const integer_lists& supports,
                                  float_lists& fsupports, integer_lists& ilifted,
                                  float_lists& flifted, bool& float_lifting, double& stlb,
                                  integer_vecvec& ivectors, float_vecvec& fvectors);

}  // namespace quellix::drivers_for_lifting_functions
