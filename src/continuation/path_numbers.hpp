#pragma once
// The numbers of one precision of the path trackers, keyed by its complex
// number type C. path_numbers::precision<C> names the types the kernels
// work with and holds every rule in which the precisions differ, so that
// the predictors, correctors and step control are written once over C.
// standard_path_numbers specialises it for the doubles, multprec_path_numbers
// for the multiprecision numbers. A specialisation gives
//   real, numbers                the real type (step sizes, tolerances,
//                                measures) and the solution numbers of
//                                generic_solutions
//   create(x), to_double(r)      the real of a double (a constant of a
//                                formula), and the nearest double of a real
//   within(a, b)                 a test of a value against its tolerance
//                                or bound: a <= b in double precision,
//                                strictly a < b in multiprecision
//   short_of(c, target, tol)     whether the real step of t to Re c stays
//                                short of Re target (else t snaps to it)
//   real_candidate(t, h, pow)    the candidate of the real step
//   circle_moves_x(d, tol)       whether the circular secant moves x
//   block_keeps_previous(type)   whether a block keeps its previous t
//   unmatched(i, j)              the clash test's answer without a clash
//   quarter_pi(), slope_angle(d), sin(a), cos(a)  the complex step's angle
//   unmeasured()                 a relative measure that fails every test
//   off_origin(nx)               whether 1 + nx differs from 1
//   homotopy_at_zero(t), homotopy_at_one(t), exactly_zero(t)
//                                the homotopy's tests of the ends of t
//   hermite_moves_x(prev_t, t_old, t, tol)
//                                whether the Hermite predictor moves x
//   predicts_x_after_failure     whether a path's predictor moves x (not
//                                only t) after a rejected step
//   norm1, lufac, lusolve, estco the linear algebra of the correctors
//   end_game_corr()              the end-game corrector settings
#include "numbers/abstract_ring.hpp"
#include "vectors/generic_matrices.hpp"
#include "vectors/generic_vectors.hpp"

namespace quellix::path_numbers {

template <class C>
struct precision;

template <class C>
using real = abstract_ring::real_of<C>;
template <class C>
using vector = generic_vectors::vector<C>;
template <class C>
using matrix = generic_matrices::matrix<C>;

}  // namespace quellix::path_numbers
