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
#include <cstdint>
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
  // Up to four coefficients in lanes, their parts apart, and the places
  // their products go to (the rest of the lanes repeat the last one).
  struct quad {
    double re[4], im[4];
    std::int64_t place[4];
    std::int64_t count;
  };
  // Built with the form when the lanes serve it: the quads of unknown j,
  // by_unknown_[j] .. by_unknown_[j+1]-1 of unknown_quads_, places in
  // coefficient_ (the coefficients of j in increasing hyperplane); the quads
  // of hyperplane k, by_plane_[k] .. by_plane_[k+1]-1 of plane_quads_,
  // places the columns 0..n-1 of its unknowns.
  bool lanes_ = false;
  std::vector<integer> by_unknown_, by_plane_;
  std::vector<quad> unknown_quads_, plane_quads_;
  // Workspace: the point's factors, the products of the coefficients by the
  // point in the order of coefficient_, the hyperplanes' values and the
  // point they are of (held_: they are), the products of the values before
  // each hyperplane.
  std::vector<standard_complex_numbers::complex_factor> point_;
  std::vector<complex_number> terms_;
  std::vector<complex_number> values_;
  std::vector<complex_number> at_;
  bool held_ = false;
  std::vector<complex_number> before_;

  // The workspace and the quads of a form whose hyperplanes are set.
  void complete();
  void require(const vector& x) const;
  // values_ of the hyperplanes of every equation at x.
  void values_at(const vector& x);
  // row := row + c h for the coefficients h of hyperplane k.
  void add_plane(complex_number* row, integer k, const complex_number& c) const;
};

}  // namespace quellix::standard_linear_product_forms
