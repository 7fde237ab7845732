#pragma once
// The one linear-product system of the program: n equations in n unknowns,
// equation i a product of linear factors, each a hyperplane h indexed 0..n
// standing for h(0) + h(1) x_1 + ... + h(n) x_n. Choosing one factor per
// equation (a choice: a natural vector 1..n of positions from 1, in the
// order of insertion) gives a linear system; every nonsingular choice gives
// one solution. Choices are ordered lexicographically, equation 1 slowest.
//
// The system is module-level state: init makes it, add_hyperplane fills
// it, clear releases it; without a system dimension and the numbers of
// hyperplanes are 0. The same module counts the nonsingular choices by
// incremental row reduction and hands them out one at a time; the state of
// that enumeration is module-level too and independent of clear.
//
// Solutions made here have t = 0, m = 1, err = 0, res = 0 and rco the
// estimated inverse condition number of their linear system. Equation
// numbers outside 1..n, and add_hyperplane, the solvers of all or listed
// choices and polynomial_system without a system, raise constraint_error.
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::standard_linear_product_system {

using standard_complex_matrices::matrix;
using standard_complex_solutions::solution_list;
using standard_complex_vectors::link_to_vector;
using standard_complex_vectors::vector;
using choice_vector = standard_natural_vectors::vector;

using list_site = generic_lists::made_at<"standard_linear_product_system", 17>;

// The hyperplanes of one equation, in insertion order.
namespace list_of_vectors {
using instance = generic_lists::instance<link_to_vector, list_site>;
using list = instance::list;
using overflow = instance::overflow;
using list_is_null = instance::list_is_null;
using namespace generic_lists::operations;
}  // namespace list_of_vectors

using equation_list = list_of_vectors::list;

// The first and the last node of the hyperplanes of an equation.
struct equation {
  equation_list first, last;
};

class equations : public ranged_arrays::ranged_array<equation> {
 public:
  using ranged_arrays::ranged_array<equation>::ranged_array;
};

// The bound below which the solver of all choices rejects a choice.
inline constexpr double bad_condition = 1.0E-12;

// Module initialisation: no system, no enumeration.
void initialise();

// A new system of n empty equations (none for n = 0); the one held before
// is released.
void init(natural n);
natural dimension();
natural number_of_hyperplanes(natural i);
// Appends a heap copy of h to equation i.
void add_hyperplane(natural i, const vector& h);
// The hyperplanes of equation i, to walk in order with the list operations
// (the nodes stay the module's); empty without a system.
equation_list hyperplanes(natural i);
// A copy of hyperplane j of equation i; the vector 0..0 holding zero when
// there is no system or no such hyperplane.
vector get_hyperplane(natural i, natural j);
// The stored hyperplane itself (shared, so it stays valid after clear);
// null in the same cases.
link_to_vector get_hyperplane_link(natural i, natural j);

// A x = b, the system of the chosen factors: row i the coefficients h(1..)
// of the chosen hyperplane of equation i, b(i) = -h(0). Fails (true) when
// there is no system, the choice is not indexed 1..n or names a hyperplane
// that equation i does not have.
bool linear_system(const choice_vector& choice, matrix& a, vector& b);
// x (1..n) solves the linear system of the choice when it can be formed and
// its estimate rcond is at least tol (fail = false); a NaN estimate fails.
// Errors of the arithmetic in the factorisation or the solve are passed on.
void solve(const choice_vector& choice, double tol, vector& x, double& rcond, bool& fail);
// Appends to sols the solution of every choice, in lexicographic order,
// whose estimate exceeds bad_condition; nl the number of choices whose
// factorisation completed. A choice that meets a value that is not finite
// is left out.
void solve(solution_list& sols, natural& nl);
// The same for the choices listed in pl, in strictly increasing order (a
// choice that does not follow its predecessor, or names a missing
// hyperplane, is never reached).
void solve(solution_list& sols, const lists_of_integer_vectors::list& pl, natural& nl);

// The linear polynomial of h: a term for every h(j) that is not exactly 0.
standard_complex_polynomials::poly polynomial(const vector& h);
// Equation i the product of the polynomials of its hyperplanes (zero for an
// equation without hyperplanes).
standard_complex_poly_systems::poly_sys polynomial_system();

// Releases the system; nothing without one.
void clear();
// Releases the hyperplanes and nodes of every equation of s.
void clear(equations& s);

// The number of nonsingular choices at tolerance tol (1 without a system).
natural count_all_solutions(double tol);
// The first nonsingular choice into lpos (fail = false), or fail = true
// when there is none; sets up the enumeration of get_next. The tracing
// form writes its progress to file and leaves the current choice and
// degrees of the module form as they were.
bool get_first(double tol, choice_vector& lpos);
bool get_first(text_files::file_type& file, double tol, choice_vector& lpos);
// The nonsingular choice after lpos, d the numbers of hyperplanes per
// equation; fail = true at the end. Refused (fail, nothing read) without a
// get_first that found a choice.
bool get_next(double tol, const choice_vector& d, choice_vector& lpos);
bool get_next(text_files::file_type& file, double tol, const choice_vector& d, choice_vector& lpos);
// The next choice after the one held by the module, copied into lpos.
bool get_next(double tol, choice_vector& lpos);
// Releases the enumeration state.
void get_clear();

}  // namespace quellix::standard_linear_product_system
