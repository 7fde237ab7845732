#pragma once
// A linear-product system in product form for the tracking road. Each
// equation the product of its hyperplanes' values, its gradient by the
// product rule, O(n) work per factor, where the expanded polynomial form
// pays for every term of the multiplied-out product. The values agree with
// the expanded form up to rounding, not to the bit.
//
// Each hyperplane keeps its constant and its nonzero coefficients only (the
// hyperplanes of a set structure involve the unknowns of one set). A
// hyperplane's value is h(0) plus the products h(j) x(j) in increasing j;
// an equation's value is the product of its hyperplanes' values in list
// order; the product of the other values of hyperplane k is the product of
// those before k times the product of those after it. The point operations
// write into the caller's storage and allocate nothing: the form carries its
// own workspace, so it is not shared between two callers at once.
//
// The products run four at a time in vector lanes where the processor has
// AVX2 and every coefficient is finite: the products of one unknown by the
// coefficients of the hyperplanes that hold it (the unknown the second
// operand of each, prepared once per point) for the values, those of a
// hyperplane's product of the other values by its coefficients for the
// Jacobian. Each lane does the scalar product's operations, the sums stay
// in the scalar order, so the bits and the raises are those of the scalar
// steps. The values of the hyperplanes are kept with the point they belong
// to: an evaluation at the bits of the last point (the Jacobian after the
// values, as a corrector asks) reads them again.
//
// The module keeps no state: a builder of a linear-product start system
// takes the form of the system it expands (of_linear_product_system, before
// it clears the linear-product system) and hands it to the homotopy with
// the start system, so the route of the tracking is the caller's choice.
#include <vector>

#include "numbers/standard_complex_numbers.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_linear_product_forms {

using standard_complex_matrices::matrix;
using standard_complex_numbers::complex_number;
using standard_complex_vectors::vector;

class product_form {
 public:
  product_form() = default;
  // The module-level linear-product system as it stands: n equations in n
  // unknowns, n its dimension (0 without a system).
  static product_form of_linear_product_system();

  integer dimension() const { return n_; }
  // The form of the same system made homogeneous in one unknown more, the
  // last (each hyperplane's constant its coefficient, but for a hyperplane
  // without unknowns, a constant factor), followed by the
  // equation c . y - 1 of an affine chart, one hyperplane of the n + 1
  // coefficients c(1..n+1): the product form of the start system of a
  // homotopy on that chart. A chart of another size raises
  // constraint_error.
  product_form on_chart(const vector& c) const;
  // y := the values of the equations at x (both indexed 1..n); an equation
  // without hyperplanes has the value 1.
  void eval(vector& y, const vector& x);
  // a := the Jacobian matrix at x (1..n by 1..n).
  void diff(matrix& a, const vector& x);

 private:
  integer n_ = 0;
  // Equation i holds the hyperplanes first_[i-1] .. first_[i]-1; hyperplane
  // k its constant constant_[k] and the coefficients coefficient_[l] of the
  // unknowns index_[l], l = start_[k] .. start_[k+1]-1, in increasing index.
  std::vector<integer> first_{0};
  std::vector<integer> start_{0};
  std::vector<complex_number> constant_;
  std::vector<integer> index_;
  std::vector<complex_number> coefficient_;
  // The tables of the lanes, built with the form where they serve it. The
  // values: the coefficients of unknown j in increasing hyperplane, from
  // unknown_first_[j] in unknown_coefficients_, padded with zeros to a
  // multiple of four; term_of_[l] the place of the product of coefficient l
  // among them. The Jacobian: the hyperplanes of one length four at a time
  // (a group; the last one of a length padded with zero coefficients), the
  // coefficients of group g step by step, four lanes a step, from
  // group_first_[g] in group_coefficients_, the products of the other values
  // of its hyperplanes at 4 g in others_ (other_of_[k] the place of
  // hyperplane k's, -1 for one without unknowns); gradient_of_[l] the place
  // of the product of coefficient l.
  bool lanes_ = false;
  std::vector<integer> unknown_first_, term_of_;
  std::vector<complex_number> unknown_coefficients_;
  std::vector<integer> group_first_, other_of_, gradient_of_;
  std::vector<complex_number> group_coefficients_;
  // The equations of one number of hyperplanes four at a time (the last of
  // a number repeated), equations_[4 g .. 4 g + 3] those of group g, each
  // the product of planes_[g] hyperplanes.
  std::vector<integer> equations_, planes_;
  // The sums of the Jacobian in the order of the scalar steps: entry
  // entry_of_[s] (row by row from 0) plus gradient gradient_of_[coefficient
  // sum_of_[s]].
  std::vector<integer> entry_of_, sum_of_;
  // Workspace: the point's factors, the products of the lanes (terms_,
  // gradients_), the other values they take (others_), the values of the
  // equations and the products before each hyperplane in lanes, the
  // hyperplanes' values and the point they are of (held_: they are), the products of the
  // values before each hyperplane.
  std::vector<standard_complex_numbers::complex_factor> point_;
  std::vector<complex_number> terms_, others_, gradients_, equation_values_, befores_;
  std::vector<complex_number> values_;
  std::vector<complex_number> at_;
  bool held_ = false;
  std::vector<complex_number> before_;

  // The workspace and the tables of a form whose hyperplanes are set.
  void complete();
  void require(const vector& x) const;
  // values_ of the hyperplanes of every equation at x.
  void values_at(const vector& x);
  // The lanes' tables of the hyperplanes as they stand.
  void tables();
  // The equations' values into equation_values_, and others_, from values_
  // in lanes; false (part written) where a check of the lanes fails or a
  // number the Jacobian takes is not finite.
  bool equations_in_lanes();
  bool others_in_lanes();
  // a := the Jacobian from values_ by the scalar steps; from the gradients
  // of the lanes.
  void diff_in_steps(matrix& a);
  void diff_from_gradients(matrix& a) const;
};

}  // namespace quellix::standard_linear_product_forms
