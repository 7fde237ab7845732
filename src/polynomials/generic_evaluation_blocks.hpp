#pragma once
// The nested Horner forms of a system, or of a system and its Jacobian
// matrix, evaluated as one block (nested_horner_forms::form_block): the
// forms are copied once into one contiguous block and one program, and an
// evaluation runs that program once, reading the coefficients in place,
// without a call per equation or per entry. This is the evaluation that a
// path tracker or a Newton step repeats at every point. Every value is bit
// for bit the nested Horner value of its form alone (eval of
// generic_poly_system_functions and generic_jacobian_matrices), exceptions
// included; the block allocates nothing when it evaluates.
//
// The ranges are those of the forms the block was made from; eval checks,
// before it writes anything, that y (and a) have them and that x holds the
// unknowns of every form (constraint_error).
#include <cstdint>

#include "numbers/abstract_ring.hpp"
#include "polynomials/generic_jacobian_matrices.hpp"
#include "polynomials/generic_poly_system_functions.hpp"
#include "polynomials/nested_horner_forms.hpp"

namespace quellix::generic_evaluation_blocks {

using generic_polynomials::degrees;
template <class T, class D = degrees>
using eval_poly_sys = generic_poly_system_functions::eval_poly_sys<T, D>;
template <class T, class D = degrees>
using eval_jaco_mat = generic_jacobian_matrices::eval_jaco_mat<T, D>;
template <class T>
using vector = generic_vectors::vector<T>;
template <class T>
using matrix = generic_matrices::matrix<T>;

template <abstract_ring::ring_number T, class D = degrees>
class eval_block {
 public:
  // An empty block: no equations, no Jacobian.
  eval_block() = default;
  // The forms of a system.
  explicit eval_block(const eval_poly_sys<T, D>& f) : first_(f.first()), last_(f.last()) {
    for (const auto& fi : f) block_.append(fi);
  }
  // The forms of a system and then those of its Jacobian matrix, row after
  // row.
  eval_block(const eval_poly_sys<T, D>& f, const eval_jaco_mat<T, D>& j) : eval_block(f) {
    jacobian_ = true;
    r1_ = j.first_row();
    r2_ = j.last_row();
    c1_ = j.first_column();
    c2_ = j.last_column();
    const auto* e = j.data();
    for (std::int64_t k = 0; k < j.size(); ++k) block_.append(e[k]);
  }

  bool has_jacobian() const { return jacobian_; }
  integer number_of_unknowns() const { return block_.number_of_unknowns(); }

  // y := the values of the equations at x.
  void eval(vector<T>& y, const vector<T>& x) const {
    require_values(y);
    require_point(x);
    T* py = y.data();
    const std::int64_t ny = y.length();
    block_.values(x.data(), in_place, [py, ny](std::int32_t slot, const T& v) {
      if (slot < ny) py[slot] = v;
    });
  }

  // y := the values of the equations, a := the Jacobian matrix at x.
  void eval(vector<T>& y, matrix<T>& a, const vector<T>& x) const {
    require(jacobian_, "the block holds no Jacobian matrix");
    require_values(y);
    require(a.first_row() == r1_ && a.last_row() == r2_ && a.first_column() == c1_ &&
                a.last_column() == c2_,
            "matrix and Jacobian have different ranges");
    require_point(x);
    T* py = y.data();
    T* pa = a.data();
    const std::int64_t ny = y.length();
    block_.values(x.data(), in_place, [py, pa, ny](std::int32_t slot, const T& v) {
      if (slot < ny)
        py[slot] = v;
      else
        pa[slot - ny] = v;
    });
  }

 private:
  static constexpr auto in_place = [](const T& c) -> const T& { return c; };

  void require_values(const vector<T>& y) const {
    require(y.first() == first_ && y.last() == last_,
            "value vector and system have different ranges");
  }
  void require_point(const vector<T>& x) const {
    require(x.length() >= block_.number_of_unknowns(), "point has too few coordinates");
  }

  nested_horner_forms::form_block<T, generic_polynomials::exponent_traits<D>::signed_exponents>
      block_;
  integer first_ = 1, last_ = 0;
  bool jacobian_ = false;
  integer r1_ = 1, r2_ = 0, c1_ = 1, c2_ = 0;
};

}  // namespace quellix::generic_evaluation_blocks
