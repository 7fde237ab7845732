#pragma once
// Evaluation forms of polynomial systems: the nested Horner form of every
// equation (eval_poly_sys), the coefficient-parametric forms
// (eval_coeff_poly_sys), term-by-term evaluation and substitution, each
// equation by equation over the range of the system.
//
// Beside the value-returning forms, eval(y, f, x) and eval(y, f, c, x)
// evaluate into a caller's vector y (which must have f's range) and, in
// double precision, allocate nothing, nor does eval(y, f, x) in
// multiprecision once y holds values of the working size: the forms the
// path trackers call at every step. Every y(j) is exactly the value of equation j alone.
//
// D is the exponent-vector type of the polynomials; the Laurent forms are
// those over integer vectors.
#include <memory>

#include "polynomials/generic_polynomial_functions.hpp"
#include "polynomials/generic_polynomial_systems.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::generic_poly_system_functions {

using generic_polynomials::degrees;
template <class T, class D = degrees>
using poly_sys = generic_polynomial_systems::poly_sys<T, D>;
template <class T>
using vector = generic_vectors::vector<T>;
template <class T, class D = degrees>
using eval_poly = generic_polynomial_functions::eval_poly<T, D>;
template <class T, class D = degrees>
using eval_coeff_poly = generic_polynomial_functions::eval_coeff_poly<T, D>;

template <class T, class D = degrees>
class eval_poly_sys : public ranged_arrays::ranged_array<eval_poly<T, D>> {
 public:
  using ranged_arrays::ranged_array<eval_poly<T, D>>::ranged_array;
};
template <class T, class D = degrees>
class eval_coeff_poly_sys : public ranged_arrays::ranged_array<eval_coeff_poly<T, D>> {
 public:
  using ranged_arrays::ranged_array<eval_coeff_poly<T, D>>::ranged_array;
};
template <class T, class D = degrees>
using link_to_eval_poly_sys = std::shared_ptr<eval_poly_sys<T, D>>;
template <class T, class D = degrees>
using link_to_eval_coeff_poly_sys = std::shared_ptr<eval_coeff_poly_sys<T, D>>;
template <class T>
class array_of_eval_poly_sys : public ranged_arrays::ranged_array<link_to_eval_poly_sys<T>> {
 public:
  using ranged_arrays::ranged_array<link_to_eval_poly_sys<T>>::ranged_array;
};

inline namespace operations {

template <class T, class D>
eval_poly_sys<T, D> create(const poly_sys<T, D>& p) {
  eval_poly_sys<T, D> f(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i)
    f.unchecked(i) = generic_polynomial_functions::create(p.unchecked(i));
  return f;
}

template <class T, class D>
eval_coeff_poly_sys<T, D> create_coeff(const poly_sys<T, D>& p) {
  eval_coeff_poly_sys<T, D> f(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i)
    f.unchecked(i) = generic_polynomial_functions::create_coeff(p.unchecked(i));
  return f;
}

// x substituted for unknown i in every equation.
template <class T, class D>
poly_sys<T, D> eval(const poly_sys<T, D>& p, const std::type_identity_t<T>& x, integer i) {
  poly_sys<T, D> r(p.first(), p.last());
  for (integer j = p.first(); j <= p.last(); ++j)
    r.unchecked(j) = generic_polynomial_functions::eval(p.unchecked(j), x, i);
  return r;
}

// Term by term.
template <class T, class D>
vector<T> eval(const poly_sys<T, D>& p, const vector<T>& x) {
  vector<T> y(p.first(), p.last());
  for (integer j = p.first(); j <= p.last(); ++j)
    y.unchecked(j) = generic_polynomial_functions::eval(p.unchecked(j), x);
  return y;
}

// y(j) := the nested Horner value of f(j) at x; y must have f's range.
template <class T, class D>
void eval(vector<T>& y, const eval_poly_sys<T, D>& f, const vector<T>& x) {
  if (y.first() != f.first() || y.last() != f.last())
    throw constraint_error("value vector and system have different ranges");
  for (integer j = f.first(); j <= f.last(); ++j)
    generic_polynomial_functions::eval(y.unchecked(j), f.unchecked(j), x);
}

template <class T, class D>
vector<T> eval(const eval_poly_sys<T, D>& f, const vector<T>& x) {
  vector<T> y(f.first(), f.last());
  eval(y, f, x);
  return y;
}

// y(j) := the value of f(j) at x with the coefficient vector c(j); c is a
// vecvec (c(j) a link to a vector) whose range covers f's; y must have f's
// range.
template <class T, class D, class VecVec>
void eval(vector<T>& y, const eval_coeff_poly_sys<T, D>& f, const VecVec& c, const vector<T>& x) {
  if (y.first() != f.first() || y.last() != f.last())
    throw constraint_error("value vector and system have different ranges");
  for (integer j = f.first(); j <= f.last(); ++j) {
    const auto& cj = c(j);
    if (!cj) {
      if (!f.unchecked(j).is_null())
        throw constraint_error("no coefficient vector for an equation");
      y.unchecked(j) = abstract_ring::zero<T>();
      continue;
    }
    y.unchecked(j) = generic_polynomial_functions::eval(f.unchecked(j), *cj, x);
  }
}

template <class T, class D, class VecVec>
vector<T> eval(const eval_coeff_poly_sys<T, D>& f, const VecVec& c, const vector<T>& x) {
  vector<T> y(f.first(), f.last());
  eval(y, f, c, x);
  return y;
}

template <class T, class D>
void clear(eval_poly_sys<T, D>& f) {
  for (auto& fj : f) generic_polynomial_functions::clear(fj);
}
template <class T, class D>
void clear(eval_coeff_poly_sys<T, D>& f) {
  for (auto& fj : f) generic_polynomial_functions::clear(fj);
}
template <class T, class D>
void clear(link_to_eval_poly_sys<T, D>& f) {
  f.reset();
}
template <class T, class D>
void clear(link_to_eval_coeff_poly_sys<T, D>& f) {
  f.reset();
}

}  // namespace operations
}  // namespace quellix::generic_poly_system_functions
